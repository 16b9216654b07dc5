#include "Units/reports/national_statistics/StateStik_SleepOversLogViewer.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/DBTableView.h"
#include "Platform/widgets/DisplayTextDelegate.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/CurrentModuleCL.h"
#include "Units/foundation/DateTimeKL.h"
#include "Units/foundation/SearchKL.h"
#include "Units/gui/DialogCL.h"
#include "Units/gui/fehTitleHeader.h"
#include "Units/reportframework/cxGridDbTableViewCL.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/statistics/DKStatSubmitLogMX.h"
#include "Units/statistics/DKStatSubmitLogXX.h"
#include "Units/statistics/NOStatIntegrationService.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The right panel's share of the window's width beside the list.
constexpr int ListStretch = 3;
constexpr int RightStretch = 2;
constexpr int DetailThirds = 3;
// The room a cell's text leaves for the cell's padding on both sides.
constexpr int CellTextMargin = 12;

// A yes/no column drawn as a check box, ticked for yes.
class TCheckDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* AOption, const QModelIndex& AIndex) const override
    {
        QStyledItemDelegate::initStyleOption(AOption, AIndex);
        const QString value = AIndex.data(Qt::DisplayRole).toString();
        AOption->features |= QStyleOptionViewItem::HasCheckIndicator;
        AOption->checkState = IsYes(value) ? Qt::Checked : Qt::Unchecked;
        AOption->text.clear();
    }

private:
    static bool IsYes(const QString& AValue)
    {
        return AValue.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || AValue == QLatin1String("1");
    }
};

struct TColumnSpec {
    const char* Field;
    const char* Caption;   // nullptr: the field's name
    int Width;             // 0: as it is
};

TDKStatLogType LogTypeOf(TDKStatSubmitLogXX* AXX)
{
    return AXX ? AXX->LogType() : TDKStatLogType::DKsltDKStat;
}

void HideFields(TDBTableView* AView, std::initializer_list<const char*> AFields)
{
    for (const char* field : AFields)
        TcxGridDBTableViewCL::HideColumn(AView, QString::fromLatin1(field), true);
}

void SortDescending(TDBTableView* AView, const char* AField)
{
    const int column = AView->ColumnOfField(QString::fromLatin1(AField));
    if (column >= 0)
        AView->SetSortColumns({{column, Qt::DescendingOrder}});
}

// Every view: the program's style sheet, read only.
void ReadOnlyView(TDBTableView* AView)
{
    AView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; AView->DataModel() && c < AView->DataModel()->columnCount(); ++c)
        AView->SetColumnEditable(c, false);
}

}   // namespace

TLogViewerFrm::TLogViewerFrm(QWidget* AOwner) : TFormChild(AOwner)
{
    setObjectName(QStringLiteral("LogViewerFrm"));
    setWindowTitle(tr("Log Viewer"));
    SetSaveQuestion(SearchKL::SaveChangesBeforeClosing);
    SetChildCaptionColor(false);
    auto* panel = qobject_cast<QVBoxLayout*>(PanelMain()->layout());
    auto* body = new QWidget(PanelMain());
    body->setObjectName(QStringLiteral("pnlBody"));
    auto* columns = new QHBoxLayout(body);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    panel->addWidget(body, 1);

    pnlList = new QWidget(body);
    pnlList->setObjectName(QStringLiteral("pnlList"));
    auto* list = new QVBoxLayout(pnlList);
    list->setContentsMargins(0, 0, 0, 0);
    cxGridList = new TDBGrid(pnlList);
    cxGridList->setObjectName(QStringLiteral("cxGridList"));
    cxGridList->View()->setObjectName(QStringLiteral("cxGridListDBTableView1"));
    cxGridList->View()->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridList->View()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->addWidget(cxGridList);
    columns->addWidget(pnlList, ListStretch);

    // The three detail grids are placed by FormResize, not by a layout.
    pnlRight = new QWidget(body);
    pnlRight->setObjectName(QStringLiteral("pnlRight"));
    cxGridDetail = new TDBGrid(pnlRight);
    cxGridDetail->setObjectName(QStringLiteral("cxGridDetail"));
    cxGridDetail->View()->setObjectName(QStringLiteral("cxGridDetailDBTableView1"));
    cxGridAccoommondation = new TDBGrid(pnlRight);
    cxGridAccoommondation->setObjectName(QStringLiteral("cxGridAccoommondation"));
    cxGridAccoommondation->View()->setObjectName(QStringLiteral("cxGridAccommondationDBTableView1"));
    cxGridArrival = new TDBGrid(pnlRight);
    cxGridArrival->setObjectName(QStringLiteral("cxGridArrival"));
    cxGridArrival->View()->setObjectName(QStringLiteral("cxGridArrivalDBTableView1"));
    columns->addWidget(pnlRight, RightStretch);
    pnlRight->installEventFilter(this);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Checklog1 = PopupMenu1->addAction(tr("Check log"));
    Checklog1->setObjectName(QStringLiteral("Checklog1"));
    connect(Checklog1, &QAction::triggered, this, [this] { Checklog1Click(); });
    TDBTableView* listView = cxGridList->View();
    listView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(listView, &QWidget::customContextMenuRequested, this,
            [this, listView](const QPoint& APoint) { PopupMenu1->popup(listView->viewport()->mapToGlobal(APoint)); });

    FMonthDelegate = new TDisplayTextDelegate(this, [](const QString& AText) { return MonthText(AText); });
    FSuccessDelegate = new TCheckDelegate(this);
    for (TDBGrid* grid : {cxGridList, cxGridDetail, cxGridAccoommondation, cxGridArrival})
        TcxGridDBTableViewCL::SetupVelkadoStyleSheet(grid->View(), TProgramPart::ppReports);
}

TLogViewerFrm::~TLogViewerFrm()
{
    // The views let go of the rows before the second cursor goes.
    for (TDBGrid* grid : {cxGridList, cxGridDetail, cxGridAccoommondation, cxGridArrival})
        grid->View()->SetDataSet(nullptr);
}

TDBTableView* TLogViewerFrm::cxGridListDBTableView1() const
{
    return cxGridList->View();
}

TDBTableView* TLogViewerFrm::cxGridDetailDBTableView1() const
{
    return cxGridDetail->View();
}

TDBTableView* TLogViewerFrm::cxGridAccommondationDBTableView1() const
{
    return cxGridAccoommondation->View();
}

TDBTableView* TLogViewerFrm::cxGridArrivalDBTableView1() const
{
    return cxGridArrival->View();
}

TDKStatSubmitLogXX* TLogViewerFrm::GetDKStatSubmitLogXX() const
{
    return FXXTyped;
}

void TLogViewerFrm::SetXX(TBaseXX* AValue)
{
    FXXTyped = dynamic_cast<TDKStatSubmitLogXX*>(AValue);
    TFormChild::SetXX(AValue);
    if (AValue)
        AValue->SetHandleInvalidData(
            [this](TDataSet* ADataSet, TValidateDataSet* AErrorDataSet) { return HandleInvalidData(ADataSet, AErrorDataSet); });
}

bool TLogViewerFrm::HandleInvalidData(TDataSet* /*ADataSet*/, TValidateDataSet* /*AErrorDataSet*/)
{
    return true;
}

void TLogViewerFrm::RefreshChild()
{
    TFormChild::RefreshChild();
    // Only the hostel association's report is kept in a form the viewer reads back.
    pnlRight->setVisible(LogTypeOf(FXXTyped) == TDKStatLogType::DKsltHostrava);
    FHotelBoxConnected = false;
    UpdateHotelBox({}, false);
    FHotelBoxConnected = true;
    lblTitle()->SetTitleCaption(windowTitle());
    BindGrids();
    for (QPushButton* button : {bbZoom(), bbEdit(), bbDelete(), bbInsert()})
        button->hide();
    SetGridEditing(false);
    FormResize();
}

void TLogViewerFrm::SetGridEditing(bool AEnable)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QApplication::palette().color(AEnable ? QPalette::Window : QPalette::ToolTipBase));
    setPalette(colours);
    setAutoFillBackground(true);
    for (TDBGrid* grid : {cxGridList, cxGridDetail, cxGridAccoommondation, cxGridArrival})
        grid->View()->setEditTriggers(AEnable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                              : QAbstractItemView::NoEditTriggers);
}

void TLogViewerFrm::BindGrids()
{
    TDKStatSubmitLogMX* mx = FXXTyped ? FXXTyped->MX() : nullptr;
    TBasicClient* master = mx ? mx->GetMasterDataset() : nullptr;
    TDBTableView* listView = cxGridList->View();
    listView->SetDataSet(nullptr);
    FListRows.reset();
    if (master && master->Active()) {
        FListRows = std::make_unique<TClientDataSet>();
        FListRows->CloneCursor(*master, true);
    }
    listView->SetDataSet(FListRows.get());
    SetupListView();
    connect(listView->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { ListRowChanged(); });
    if (listView->model() && listView->model()->rowCount() > 0)
        listView->setCurrentIndex(listView->model()->index(0, listView->header()->logicalIndex(0)));
    else
        ListRowChanged();
}

void TLogViewerFrm::SetupListView()
{
    TDBTableView* view = cxGridList->View();
    if (!FListRows)
        return;
    if (TField* date = FListRows->FindField(QStringLiteral("DateStamp")))
        date->SetDisplayFormat(FormatSettings().ShortDateFormat);
    view->setUpdatesEnabled(false);
    // The month's name is never cut: the column is widened to the longest name in the grid's font.
    int monthWidth = NarrowWidth;
    for (const QString& name : LongMonthNames)
        monthWidth = std::max(monthWidth, view->fontMetrics().horizontalAdvance(name) + CellTextMargin);
    const TColumnSpec columns[] = {
        {"DateStamp", "Date", DateWidth}, {"UserIdCode", "User", UserWidth}, {"Year", nullptr, NarrowWidth},
        {"Month", nullptr, monthWidth},   {"Success", nullptr, NarrowWidth},
    };
    int position = 0;
    for (const TColumnSpec& spec : columns) {
        const QString field = QString::fromLatin1(spec.Field);
        TcxGridDBTableViewCL::ColumnSetup(view, field, position++, spec.Width, spec.Caption ? tr(spec.Caption) : field);
    }
    HideFields(view, {"Id", "XML", "ExternalReceiptId"});
    view->setItemDelegateForColumn(view->ColumnOfField(QStringLiteral("Month")), FMonthDelegate);
    view->setItemDelegateForColumn(view->ColumnOfField(QStringLiteral("Success")), FSuccessDelegate);
    SortDescending(view, "DateStamp");
    ReadOnlyView(view);
    view->header()->setStretchLastSection(false);
    view->setUpdatesEnabled(true);
}

void TLogViewerFrm::SetupDetailViews()
{
    TDKStatSubmitLogMX* mx = FXXTyped ? FXXTyped->MX() : nullptr;
    TDBTableView* detail = cxGridDetail->View();
    TDBTableView* accommodation = cxGridAccoommondation->View();
    TDBTableView* arrival = cxGridArrival->View();
    // A new model per filter: the views count the rows the filter lets through.
    detail->SetDataSet(mx ? mx->GetDetailDataset() : nullptr);
    accommodation->SetDataSet(mx ? mx->DetailAccommondation() : nullptr);
    arrival->SetDataSet(mx ? mx->DetailArrival() : nullptr);
    HideFields(detail, {TDKStatSubmitLogMX::FKIdField, "HostelId", "SystemId"});

    // Captions only: the columns keep their places and widths.
    constexpr int KeepPlace = -1;
    TcxGridDBTableViewCL::ColumnSetup(arrival, QStringLiteral("AccommodationType"), KeepPlace, 0, tr("Segment"));
    TcxGridDBTableViewCL::ColumnSetup(arrival, QStringLiteral("ArrivalType"), KeepPlace, 0, tr("Arrivals"));
    TcxGridDBTableViewCL::ColumnSetup(arrival, QStringLiteral("Count"), KeepPlace, 0, tr("Pieces"));
    HideFields(arrival, {TDKStatSubmitLogMX::FKIdField});
    SortDescending(arrival, "AccommodationType");

    TcxGridDBTableViewCL::ColumnSetup(accommodation, QStringLiteral("ISO2"), 0, 0, tr("Country"));
    TcxGridDBTableViewCL::ColumnSetup(accommodation, QStringLiteral("AccommodationType"), 1, 0, tr("Segment"));
    TcxGridDBTableViewCL::ColumnSetup(accommodation, QStringLiteral("Count"), 2, 0, tr("Pieces"));
    HideFields(accommodation, {TDKStatSubmitLogMX::FKIdField});
    SortDescending(accommodation, "ISO2");

    // The detail views fit their columns to the width: each column as wide as its caption and
    // cells, the last one taking what is left; a panel too narrow for the captions scrolls
    // rather than cut them.
    for (TDBTableView* view : {detail, accommodation, arrival}) {
        ReadOnlyView(view);
        view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        view->header()->setStretchLastSection(true);
    }
}

void TLogViewerFrm::ListRowChanged()
{
    TDKStatSubmitLogMX* mx = FXXTyped ? FXXTyped->MX() : nullptr;
    if (!mx)
        return;
    TBasicClient* master = mx->GetMasterDataset();
    TDBTableView* view = cxGridList->View();
    const int record = view->currentIndex().isValid() ? view->RecordIndex(view->currentIndex()) : -1;
    // A move of the manager's row runs its after-scroll handler; staying on it does not.
    if (master && master->Active() && record >= 0 && master->RecNo() != record + 1)
        master->SetRecNo(record + 1);
    else
        mx->MasterAfterScroll();
    SetupDetailViews();
}

void TLogViewerFrm::HotelBoxChange(QComboBox* Sender)
{
    TFormChild::HotelBoxChange(Sender);
    if (!FHotelBoxConnected || !FXXTyped || !Sender || Sender->currentIndex() < 0)
        return;
    // The next receipt lookup signs in as the hotel now shown.
    FNOStat.reset();
    cxGridList->View()->SetDataSet(nullptr);
    FListRows.reset();
    FXXTyped->SetHotelCustomerNumber(HotelCustomerNumber());
    FXXTyped->RefreshData();
    BindGrids();
}

void TLogViewerFrm::FormResize()
{
    const int third = int(std::lround(pnlRight->height() / double(DetailThirds)));
    const int width = pnlRight->width();
    cxGridDetail->setGeometry(0, 0, width, third);
    cxGridAccoommondation->setGeometry(0, third, width, third);
    cxGridArrival->setGeometry(0, 2 * third, width, std::max(0, pnlRight->height() - 2 * third));
}

void TLogViewerFrm::resizeEvent(QResizeEvent* AEvent)
{
    TFormChild::resizeEvent(AEvent);
    FormResize();
}

bool TLogViewerFrm::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // The panel gets its size from the window's layout after the window's own resize.
    if (AWatched == pnlRight && AEvent->type() == QEvent::Resize)
        FormResize();
    return TFormChild::eventFilter(AWatched, AEvent);
}

QString TLogViewerFrm::MonthText(const QString& AMonth)
{
    bool number = false;
    const int month = AMonth.toInt(&number);
    return number && month >= 1 && month <= int(LongMonthNames.size()) ? LongMonthNames[std::size_t(month - 1)] : QString();
}

void TLogViewerFrm::Checklog1Click()
{
    if (!FNOStat) {
        const TNOStatAddresses addresses = NOStatServiceAddresses();
        FNOStat = std::make_unique<TNOStatIntegrationService>(QString(), QString(), addresses.Receipt);
        const int hotel = FXXTyped ? FXXTyped->HotelCustomerNumber() : 0;
        FNOStat->SetUseVersion2020(THotelSetupTX::SettingBool(TSetting::hsNOStatVersion2020, hotel));
        FNOStat->SetHotelCustomerNumber(hotel);
    }
    TDBTableView* view = cxGridList->View();
    QModelIndexList rows = view->selectionModel() ? view->selectionModel()->selectedRows() : QModelIndexList();
    if (rows.isEmpty() || !FListRows)
        return;
    // The first selected row as the list shows them.
    std::sort(rows.begin(), rows.end(), [view](const QModelIndex& A, const QModelIndex& B) {
        return view->VisibleRowIndex(A) < view->VisibleRowIndex(B);
    });
    const int record = view->RecordIndex(rows.first());
    if (record < 0)
        return;
    const Variant receipt = TcxGridDBTableViewCL::GetRecordValue(view, record, QStringLiteral("ExternalReceiptId"));
    // A text that is no whole number raises, as the receipt id's conversion does.
    FNOStat->SetReceiptId(StrToInt(receipt.AsString()));
    const QString text = FNOStat->GetReceiptLog();
    TDialog::MessageDLGCenter(this, text, TMsgDlgType::mtInformation, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
}

#include "Units/reports/economy/HMAdditional.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/DBTableView.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/SearchKL.h"
#include "Units/gui/DialogCL.h"
#include "Units/gui/MiscSMX.h"
#include "Units/gui/fehTitleHeader.h"
#include "Units/login/LoginSMX.h"
#include "Units/reportframework/cxGridDbTableViewCL.h"
#include "Units/settings/HotelSetupMX.h"
#include "Units/shell/HourGlass.h"
#include "Units/statistics/HotelManagerAdditionalMX.h"
#include "Units/statistics/HotelManagerAdditionalXX.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString IdField = QStringLiteral("Id");
const QString HotelField = QStringLiteral("FK_HotelCustomerNumber");
const QString DateField = QStringLiteral("Datestamp");
const QString TurnoverField = QStringLiteral("Turnover");
const QString HotelKeyField = QStringLiteral("CustomerNumber");
const QString HotelNameField = QStringLiteral("LASTNAME");

THotelManagerAdditional::TConfirmDelete& ConfirmDelete()
{
    static THotelManagerAdditional::TConfirmDelete confirm;
    return confirm;
}

}   // namespace

THotelManagerAdditional::THotelManagerAdditional(QWidget* AOwner) : TFormChild(AOwner)
{
    setObjectName(QStringLiteral("HotelManagerAdditional"));
    setWindowTitle(tr("Hotel Manager Additional"));
    SetSaveQuestion(SearchKL::SaveChangesBeforeClosing);
    SetChildCaptionColor(false);
    FGrid = new TDBGrid(PanelMain());
    FGrid->setObjectName(QStringLiteral("cxGrid1"));
    FGrid->View()->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    FGrid->View()->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid->View()->installEventFilter(this);
    qobject_cast<QVBoxLayout*>(PanelMain()->layout())->addWidget(FGrid, 1);
    connect(bbInsert(), &QPushButton::clicked, this, [this] { bbInsertClick(); });
}

THotelManagerAdditionalXX* THotelManagerAdditional::GetHotelManagerAdditionalXX() const
{
    return dynamic_cast<THotelManagerAdditionalXX*>(GetXX());
}

TDBTableView* THotelManagerAdditional::View() const
{
    return FGrid->View();
}

void THotelManagerAdditional::SetConfirmDelete(TConfirmDelete AConfirm)
{
    ConfirmDelete() = std::move(AConfirm);
}

void THotelManagerAdditional::SetXX(TBaseXX* AValue)
{
    TFormChild::SetXX(AValue);
    if (AValue)
        AValue->SetHandleInvalidData(
            [this](TDataSet* ADataSet, TValidateDataSet* AErrorDataSet) { return HandleInvalidData(ADataSet, AErrorDataSet); });
}

bool THotelManagerAdditional::HandleInvalidData(TDataSet*, TValidateDataSet*)
{
    return true;
}

void THotelManagerAdditional::RefreshChild()
{
    TFormChild::RefreshChild();
    setWindowTitle(tr("Hotel Manager Additional"));
    lblTitle()->SetTitleCaption(windowTitle());
    BuildGrid();
    for (QPushButton* button : {bbZoom(), bbEdit(), bbDelete()})
        button->hide();
    THotelManagerAdditionalXX* xx = GetHotelManagerAdditionalXX();
    const bool readWrite = GetLoginSMX().HasAccess(TSelectorAreaFunctions::afExecReports, AccessFunction) == TAccessLevel::alReadWrite;
    bbInsert()->setEnabled(readWrite);
    SetGridEditing(readWrite, GridEditAll);
    // Cells are edited only while the unit may save them.
    if (readWrite && !(xx && xx->Editable())) {
        FCanEdit = false;
        ApplyCellEditing();
    }
}

void THotelManagerAdditional::ApplyCellEditing()
{
    TDBTableView* view = View();
    view->setEditTriggers(FCanEdit ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                   : QAbstractItemView::NoEditTriggers);
    for (int c = 0; view->DataModel() && c < view->DataModel()->columnCount(); ++c)
        view->SetColumnEditable(c, FCanEdit);
}

void THotelManagerAdditional::BuildGrid()
{
    THotelManagerAdditionalXX* xx = GetHotelManagerAdditionalXX();
    TDataSet* rows = xx ? xx->MX()->GetDetailDataset() : nullptr;
    TDataSet* hotels = TCustomerFX::SharedHotelsLogin()->Client();
    TDBTableView* view = View();
    view->SetDataSet(rows);
    if (!rows)
        return;
    view->setUpdatesEnabled(false);
    TDataSetModel* model = view->DataModel();
    for (int c = 0; c < model->columnCount(); ++c) {
        const TField* field = model->FieldOfColumn(c);
        // Only the table's visible columns and the hotel show; the hotel's name is the lookup's.
        TcxGridDBTableViewCL::HideColumn(view, field->FieldName(),
                                         field->FieldName().compare(HotelField, Qt::CaseInsensitive) != 0
                                             && (field->FieldName().compare(IdField, Qt::CaseInsensitive) == 0
                                                 || field->FieldKind() != TFieldKind::fkData));
    }
    // Amounts as the hotel shows prices.
    if (TField* turnover = rows->FindField(TurnoverField))
        turnover->SetDisplayFormat(TMiscSMX::PriceDisplayFormat());
    const int hotel = view->ColumnOfField(HotelField);
    const int date = view->ColumnOfField(DateField);
    model->setHeaderData(hotel, Qt::Horizontal, tr("Hotel"), Qt::DisplayRole);
    model->setHeaderData(hotel, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    view->SetColumnLookup(hotel, hotels, HotelKeyField, HotelNameField);
    view->SetSortColumns({{hotel, Qt::AscendingOrder}, {date, Qt::DescendingOrder}});
    TcxGridDBTableViewCL::SetupVelkadoStyleSheet(view, TProgramPart::ppReports);
    view->header()->setStretchLastSection(false);
    view->header()->setSectionResizeMode(QHeaderView::Stretch);
    view->setUpdatesEnabled(true);
    ApplyCellEditing();
    if (view->model()->rowCount() > 0)
        view->setCurrentIndex(view->model()->index(0, hotel));
}

void THotelManagerAdditional::SetGridEditing(bool AEnable, int AFlags)
{
    if (AFlags & GridEditAll) {
        QPalette colours = palette();
        colours.setColor(QPalette::Window, QApplication::palette().color(AEnable ? QPalette::Base : QPalette::ToolTipBase));
        setPalette(colours);
        setAutoFillBackground(true);
        FCanDelete = AEnable;
        FCanEdit = AEnable;
    }
    if (AFlags & (GridEditAll | GridEditAppend))
        FCanAppend = AEnable;
    ApplyCellEditing();
}

void THotelManagerAdditional::bbInsertClick()
{
    THotelManagerAdditionalXX* xx = GetHotelManagerAdditionalXX();
    TDataSet* rows = xx ? xx->MX()->GetDetailDataset() : nullptr;
    if (!FCanAppend || !rows || !rows->Active())
        return;
    THourGlass busy;
    // The grid writes each cell as it is edited, so the row is posted at once: it starts as
    // the login hotel's on the system date, which the user then changes.
    rows->Append();
    try {
        rows->FieldByName(HotelField)->SetAsInteger(GetLoginSMX().HotelCustomerNumber());
        rows->FieldByName(DateField)->SetAsDateTime(THotelSetupMX::SystemDate());
        rows->Post();
    } catch (...) {
        rows->Cancel();
        throw;
    }
    // The grid reads rows by moving the dataset: the new record is taken first.
    const int record = rows->RecNo() - 1;
    BuildGrid();
    const QModelIndex row = View()->RecordRow(record, View()->ColumnOfField(DateField));
    if (row.isValid())
        View()->setCurrentIndex(row);
    View()->setFocus();
}

bool THotelManagerAdditional::DeleteFocusedRow()
{
    TDBTableView* view = View();
    const int record = view->RecordIndex(view->currentIndex());
    TDataSet* rows = view->DataModel() ? view->DataModel()->DataSet() : nullptr;
    if (!FCanDelete || !rows || record < 0)
        return false;
    const bool yes = ConfirmDelete() ? ConfirmDelete()(this)
                                     : TDialog::MessageDLGCenter(this, tr("Delete record?"), TMsgDlgType::mtConfirmation,
                                                                 {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0)
                                           == mrYes;
    if (!yes)
        return false;
    rows->SetRecNo(record + 1);
    rows->Delete();
    BuildGrid();
    return true;
}

bool THotelManagerAdditional::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == View() && AEvent->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(AEvent);
        if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
            bbInsertClick();
            return true;
        }
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
            DeleteFocusedRow();
            return true;
        }
    }
    return TFormChild::eventFilter(AWatched, AEvent);
}

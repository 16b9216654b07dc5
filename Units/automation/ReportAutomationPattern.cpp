#include "Units/automation/ReportAutomationPattern.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/rtl/Variant.h"
#include "Platform/gui/Graphics.h"
#include "Platform/widgets/CheckListBox.h"
#include "Platform/widgets/DBTableView.h"
#include "Platform/widgets/DisplayTextDelegate.h"
#include "Units/automation/ReportAutomationCustomerXTabFX.h"
#include "Units/automation/ReportAutomationFTPSettingFX.h"
#include "Units/automation/ReportAutomationMX.h"
#include "Units/automation/ReportAutomationSetup.h"
#include "Units/automation/ReportAutomationXX.h"
#include "Units/automation/ReportGenerator.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DBState.h"
#include "Units/dataclasses/RecurringPatternFX.h"
#include "Units/foundation/TranslationTL.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/DialogCL.h"
#include "Units/gui/FormCL.h"
#include "Units/gui/fehTitleHeader.h"
#include "Units/login/LoginSMX.h"
#include "Units/login/PersonelAccessFX.h"
#include "Units/login/PersonnelFX.h"
#include "Units/reportframework/cxGridDbTableViewCL.h"
#include "Units/reportframework/qxhReportMDIFormUnit_W10.h"
#include "Units/shell/DmMaxInstanceUnit.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using RAKind = TReportAutomationReportType;

const TResString DigitalReportsRes = {"ReportAutomation.DigitalReports", "Digital Reports"};
const TResString WorklistRes = {"ReportAutomation.Worklist", "Worklist"};
const TResString RunRes = {"ReportAutomation.Run", "Run"};
const TResString PrintRes = {"ReportAutomation.Print", "Print"};
const TResString PreviewRes = {"ReportAutomation.Preview", "Preview"};
const TResString PreviewHintRes = {"ReportAutomation.PreviewHint", "Preview as PDF"};
const TResString CustomPeriodRes = {"ReportAutomation.CustomPeriod", "Custom Period"};
const TResString CustomPeriodHintRes = {"ReportAutomation.CustomPeriodHint", "Select dates in calender"};
const TResString EditRes = {"ReportAutomation.Edit", "Edit"};
const TResString DeleteRes = {"ReportAutomation.Delete", "Delete"};
const TResString DeleteQuestionRes = {"ReportAutomation.DeleteQuestion", "Are you sure you want to delete the Digital Report?"};
const TResString GenerateErrorRes = {"ReportAutomation.GenerateError", "Error generate the following Reports: %s"};
const TResString GeneratedRes = {"ReportAutomation.Generated", "Report(s) sucessfully generated"};
const TResString NoneSelectedRes = {
    "ReportAutomation.NoneSelected",
    "No Digital reports is selected.\r\nPlease select the reports you want to generate by mark in column Run"};
const TResString GeneratingRes = {"ReportAutomation.Generating", "Generating Digital reports ..."};
const TResString ReportItemRes = {"ReportAutomation.ReportItem", "Report: %s"};
const TResString ManuallyGeneratedRes = {"ReportAutomation.ManuallyGenerated", "Report %s manually generated"};

QString Text(const TResString& AText)
{
    return TResourceStrings::Load(AText);
}

// The job list's fields.
const QString JobIdField = QStringLiteral("PK_ReportAutomationId");
const QString JobNameField = QStringLiteral("Name");
const QString SelectedField = QStringLiteral("Selected");
const QString HotelsField = QStringLiteral("HotelCustomerNumberCSV");
const QString UserField = QStringLiteral("FK_DSLUserIdNumber");
const QString FTPField = QStringLiteral("FK_ReportAutomationFTPSetting");
const QString PatternField = QStringLiteral("FK_RecurringPatternId");
const QString ActiveField = QStringLiteral("Active");
const QString OverwriteField = QStringLiteral("AllowOverwriteExisting");
// The log's fields.
const QString LogDateField = QStringLiteral("DateStamp");
// The personnel list's fields.
const QString UserIDNumberField = QStringLiteral("UserIDNumber");
const QString FirstNameField = QStringLiteral("FirstName");

// The width of a column the set-up leaves as it is.
constexpr int DefaultColumnWidth = 100;
// The grids' background.
constexpr TColor GridColor = 0xE8E8E8;
// The "Hotels" values: the indexes of the checked items, as the check combo writes them.
const QChar HotelIndexSeparator = QLatin1Char(',');
const QString HotelTextSeparator = QStringLiteral(", ");

struct TJobColumn {
    const char* Field;
    const char* Caption;   // nullptr: the field's name; "" hidden
    int Width;             // 0: as it is
};

// The job list's fields in their order, as the grid shows them.
const TJobColumn JobColumns[] = {
    {"PK_ReportAutomationId", "", 0},
    {"Name", "Report name", 100},
    {"BasedOnReport", "Based on report", 0},
    {"FK_DSLUserIdNumber", "User ID", 100},
    {"ExportType", "Export type", 0},
    {"ExportName", "Export name", 100},
    {"MailType", "File type", 0},
    {"ScheduleType", "Schedule", 0},
    {"FK_RecurringPatternId", "Schedule name", 150},
    {"DateType", "Date type", 0},
    {"Active", nullptr, 0},
    {"EmailBody", "", 0},
    {"FK_ReportAutomationFTPSetting", "FTP Settings", 150},
    {"AllowOverwriteExisting", "Allow overwrite", 100},
    {"ReportAutomationType", "", 0},
    {"HotelCustomerNumberCSV", "Hotels", 100},
    {"Selected", "Run", 0},
};

struct TLogColumn {
    const char* Field;
    const char* Caption;   // nullptr: hidden
    int Width;
};

const TLogColumn LogColumns[] = {
    {"DateStamp", "Date", 90},
    {"Text", "Text", 150},
    {"LogNumber", nullptr, 0},
    {"UserIdNumber", nullptr, 0},
    {"FK_ReportAutomationId", nullptr, 0},
    {"FK_LogVelkadoId", nullptr, 0},
    {"FK_RecurringPatternSpecifiedId", nullptr, 0},
};

bool IsYes(const QString& AValue)
{
    return AValue.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || AValue == QLatin1String("1");
}

// A yes/no column drawn as a check box; with AToggle a click or the space key ticks it.
class TJobCheckDelegate : public QStyledItemDelegate {
public:
    TJobCheckDelegate(QObject* AParent, bool AToggle) : QStyledItemDelegate(AParent), FToggle(AToggle) {}

    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }

    bool editorEvent(QEvent* AEvent, QAbstractItemModel* AModel, const QStyleOptionViewItem& AOption,
                     const QModelIndex& AIndex) override
    {
        if (!FToggle)
            return false;
        const bool click = AEvent->type() == QEvent::MouseButtonRelease &&
                           static_cast<QMouseEvent*>(AEvent)->button() == Qt::LeftButton &&
                           AOption.rect.contains(static_cast<QMouseEvent*>(AEvent)->position().toPoint());
        const bool key = AEvent->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(AEvent)->key() == Qt::Key_Space;
        if (!click && !key)
            return AEvent->type() == QEvent::MouseButtonDblClick;
        const bool ticked = IsYes(AIndex.data(Qt::EditRole).toString());
        return AModel->setData(AIndex, ticked ? QStringLiteral("False") : QStringLiteral("True"), Qt::EditRole);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* AOption, const QModelIndex& AIndex) const override
    {
        QStyledItemDelegate::initStyleOption(AOption, AIndex);
        AOption->features |= QStyleOptionViewItem::HasCheckIndicator;
        AOption->checkState = IsYes(AIndex.data(Qt::EditRole).toString()) ? Qt::Checked : Qt::Unchecked;
        AOption->text.clear();
    }

private:
    bool FToggle;
};

TAccessLevel PartAccess(TProgramPart APart, int AFunction)
{
    TLoginSMX& login = GetLoginSMX();
    if (!login.SignedIn())
        return TAccessLevel::alNoAccess;
    TPersonelAccessFX* access = TPersonelAccessFX::Shared();
    access->LoadAccessForUser(login.UserIDNumber());
    return access->HasAccess(AFunction, APart);
}

// The right to create, edit and delete jobs.
TAccessLevel EditAccess()
{
    if (GetLoginSMX().IsMasterLogin())
        return TAccessLevel::alReadWrite;
    return PartAccess(TProgramPart::ppReports, TReportAutoPatternFrm::ReportsFunction);
}

const TReportAutomationReportTypeSet& KindsOfTag(int ATag)
{
    switch (ATag) {
    case int(TProgramPart::ppMarketing): return MarketingReportTypes;
    case int(TProgramPart::ppCashier): return CashierReportTypes;
    case int(TProgramPart::ppManagement): return ManagementReportTypes;
    case int(TProgramPart::ppReports): return ReportsModuleReportTypes;
    default: return DigitalExportReportTypes;
    }
}

// The manager's log filter off for a scope, and as it was again however the scope ends.
class TLogFilterOff {
public:
    explicit TLogFilterOff(TReportAutomationMX* AMX) : FMX(AMX), FOld(AMX && AMX->DoRunAfterScroll())
    {
        if (FMX)
            FMX->SetDoRunAfterScroll(false);
    }
    ~TLogFilterOff()
    {
        if (FMX)
            FMX->SetDoRunAfterScroll(FOld);
    }
    TLogFilterOff(const TLogFilterOff&) = delete;
    TLogFilterOff& operator=(const TLogFilterOff&) = delete;

private:
    TReportAutomationMX* FMX;
    bool FOld;
};

}   // namespace

const QString TReportAutoPatternFrm::IDField = QStringLiteral("ID");
const QString TReportAutoPatternFrm::NameField = QStringLiteral("Name");
const QString TReportAutoPatternFrm::GenerateStateName = QStringLiteral("TfrmMain.GenerateReports");

TReportAutoPatternFrm::TReportAutoPatternFrm(QWidget* AOwner) : TFormChild(AOwner)
{
    setObjectName(QStringLiteral("ReportAutoPatternFrm"));
    setWindowTitle(Text(DigitalReportsRes));
    SetChildCaptionColor(false);

    // --- the top line, on the title band
    cxccbProgramPart = new TCheckedComboBox(lblTitle());
    cxccbProgramPart->setObjectName(QStringLiteral("cxccbProgramPart"));
    cxccbProgramPart->setFixedWidth(200);
    btnRun = new QPushButton(Text(RunRes), lblTitle());
    btnRun->setObjectName(QStringLiteral("btnRun"));
    btnPreview = new QPushButton(Text(PreviewRes), lblTitle());
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setToolTip(Text(PreviewHintRes));
    btnPreview->hide();
    cbCustomPeriod = new QCheckBox(Text(CustomPeriodRes), lblTitle());
    cbCustomPeriod->setObjectName(QStringLiteral("cbCustomPeriod"));
    cbCustomPeriod->setToolTip(Text(CustomPeriodHintRes));
    cbCustomPeriod->hide();
    for (QWidget* w : {static_cast<QWidget*>(btnRun), static_cast<QWidget*>(btnPreview), static_cast<QWidget*>(cbCustomPeriod)})
        w->adjustSize();

    // --- the job panel and the log panel
    auto* body = new QWidget(PanelMain());
    auto* bodyLayout = new QHBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(0);
    Panel1 = new QWidget(body);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* jobLayout = new QVBoxLayout(Panel1);
    jobLayout->setContentsMargins(0, 0, 0, 0);
    FJobGrid = new TDBGrid(Panel1);
    FJobGrid->setObjectName(QStringLiteral("cxGrid1"));
    FJobGrid->View()->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    FJobGrid->View()->setWordWrap(false);
    jobLayout->addWidget(FJobGrid);
    pnlLog = new QWidget(body);
    pnlLog->setObjectName(QStringLiteral("pnlLog"));
    auto* logLayout = new QVBoxLayout(pnlLog);
    logLayout->setContentsMargins(0, 0, 0, 0);
    FLogGrid = new TDBGrid(pnlLog);
    FLogGrid->setObjectName(QStringLiteral("cxGridLog"));
    FLogGrid->View()->setObjectName(QStringLiteral("cxGridLogDBTableView1"));
    FLogGrid->View()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    logLayout->addWidget(FLogGrid);
    bodyLayout->addWidget(Panel1);
    bodyLayout->addWidget(pnlLog, 1);
    qobject_cast<QVBoxLayout*>(PanelMain()->layout())->addWidget(body, 1);
    for (TDBGrid* grid : {FJobGrid, FLogGrid}) {
        TcxGridDBTableViewCL::SetupVelkadoStyleSheet(grid->View(), TProgramPart::ppReports);
        QPalette palette = grid->View()->palette();
        palette.setColor(QPalette::Base, ColorToQColor(GridColor));
        grid->View()->setPalette(palette);
    }

    PopupMenuMainGrid = new QMenu(this);
    PopupMenuMainGrid->setObjectName(QStringLiteral("PopupMenuMainGrid"));
    miEdit = PopupMenuMainGrid->addAction(Text(EditRes));
    miEdit->setObjectName(QStringLiteral("miEdit"));
    miDelete = PopupMenuMainGrid->addAction(Text(DeleteRes));
    miDelete->setObjectName(QStringLiteral("miDelete"));
    FJobGrid->View()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FJobGrid->View(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& APos) { PopupMenuMainGrid->popup(FJobGrid->View()->viewport()->mapToGlobal(APos)); });

    // The columns fit the grids' widths; the top line follows the title's.
    JobView()->viewport()->installEventFilter(this);
    LogView()->viewport()->installEventFilter(this);
    lblTitle()->installEventFilter(this);

    FFTPDelegate = new TDisplayTextDelegate(this, [](const QString& AValue) { return FTPSettingText(AValue); });
    FPatternDelegate = new TDisplayTextDelegate(this, [](const QString& AValue) { return RecurringPatternText(AValue); });
    FHotelsDelegate = new TDisplayTextDelegate(this, [this](const QString& AValue) { return HotelsText(AValue); });
    FCheckDelegate = new TJobCheckDelegate(this, false);
    FRunDelegate = new TJobCheckDelegate(this, true);

    // --- FormCreate: the program parts, the code lists, the right to edit
    AddProgramPart(TDmMaxInstance::ModuleName(TProgramPart::ppMarketing), int(TProgramPart::ppMarketing),
                   PartAccess(TProgramPart::ppMarketing, MarketingFunction) != TAccessLevel::alNoAccess, false);
    AddProgramPart(TDmMaxInstance::ModuleName(TProgramPart::ppCashier), int(TProgramPart::ppCashier),
                   PartAccess(TProgramPart::ppCashier, CashierFunction) != TAccessLevel::alNoAccess, false);
    AddProgramPart(TDmMaxInstance::ModuleName(TProgramPart::ppManagement), int(TProgramPart::ppManagement),
                   PartAccess(TProgramPart::ppManagement, ManagementFunction) != TAccessLevel::alNoAccess, false);
    AddProgramPart(TDmMaxInstance::ModuleName(TProgramPart::ppReports), int(TProgramPart::ppReports),
                   PartAccess(TProgramPart::ppReports, ReportsFunction) != TAccessLevel::alNoAccess, true);
    AddProgramPart(ReportAutomationKindNames[1], DigitalExportTag, true, true);
    cxccbProgramPart->OnCloseUp = [this](QWidget*) { cxccbProgramPartPropertiesCloseUp(); };

    const auto list = [] {
        auto l = std::make_unique<TClientDataSet>();
        l->FieldDefs().Add(IDField, TFieldType::ftInteger);
        l->FieldDefs().Add(NameField, TFieldType::ftString, 100);
        l->CreateDataSet();
        return l;
    };
    FCLExportType = list();
    FCLFileFormat = list();
    FCLScheduleType = list();
    FCLDateType = list();
    FillCodeList(*FCLExportType, int(TReportAutomationExportType::raetPrint), int(TReportAutomationExportType::raetFTP),
                 ReportAutomationExportTypeNames.data());
    FillCodeList(*FCLFileFormat, int(TReportAutomationMailType::ramtHTML), int(TReportAutomationMailType::ramtXLSData),
                 ReportAutomationMailTypeNames.data());
    FillCodeList(*FCLScheduleType, 0, int(ReportAutomationRecurringTypeCount) - 1, ReportAutomationRecurringTypeNames.data());
    FillCodeList(*FCLDateType, 0, int(ReportAutomationDateTypeCount) - 1, ReportAutomationDateTypeNames.data());

    fal = EditAccess();
    for (QPushButton* button : {bbEdit(), bbInsert(), bbDelete()})
        button->setEnabled(fal == TAccessLevel::alReadWrite);

    // The base's buttons lead to this window's handlers.
    connect(bbInsert(), &QPushButton::clicked, this, [this] { bbInsertClick(); });
    connect(bbEdit(), &QPushButton::clicked, this, [this] { bbEditClick(); });
    connect(bbDelete(), &QPushButton::clicked, this, [this] { bbDeleteClick(); });
    connect(miEdit, &QAction::triggered, this, [this] { bbEditClick(); });
    connect(miDelete, &QAction::triggered, this, [this] { bbDeleteClick(); });
    connect(FJobGrid->View(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& AIndex) {
        // A double click on the marks ticks them; anywhere else it edits.
        if (AIndex.column() != JobView()->ColumnOfField(SelectedField))
            bbEditClick();
    });
    connect(btnRun, &QPushButton::clicked, this, [this] { btnRunClick(false); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { btnRunClick(true); });
}

TReportAutoPatternFrm::~TReportAutoPatternFrm()
{
    // The grids read the lists while they go; the lists go after them.
    FJobGrid->View()->SetDataSet(nullptr);
    FLogGrid->View()->SetDataSet(nullptr);
}

void TReportAutoPatternFrm::AddProgramPart(const QString& AText, int ATag, bool AEnabled, bool AChecked)
{
    const int index = cxccbProgramPart->AddItem(AText, ATag);
    cxccbProgramPart->CheckListBox()->SetItemEnabled(index, AEnabled);
    if (AChecked)
        cxccbProgramPart->SetChecked(index, true);
}

void TReportAutoPatternFrm::FillCodeList(TClientDataSet& AList, int AFirst, int ALast, const QString* ANames)
{
    for (int code = AFirst; code <= ALast; ++code)
        AList.AppendRecord({code, ANames[code]});
    AList.MergeChangeLog();
    AList.First();
}

TReportAutomationXX* TReportAutoPatternFrm::AutomationXX() const
{
    return dynamic_cast<TReportAutomationXX*>(GetXX());
}

bool TReportAutoPatternFrm::WorkList() const
{
    const TReportAutomationXX* xx = AutomationXX();
    return xx && xx->OnlyWorklist();
}

TDBTableView* TReportAutoPatternFrm::JobView() const
{
    return FJobGrid->View();
}

TDBTableView* TReportAutoPatternFrm::LogView() const
{
    return FLogGrid->View();
}

bool TReportAutoPatternFrm::MayEdit() const
{
    return fal == TAccessLevel::alReadWrite;
}

TReportAutomationReportTypeSet TReportAutoPatternFrm::CheckedKinds() const
{
    TReportAutomationReportTypeSet kinds;
    for (int i = 0; i < cxccbProgramPart->Count(); ++i)
        if (cxccbProgramPart->IsChecked(i))
            kinds += KindsOfTag(cxccbProgramPart->Objects(i));
    return kinds;
}

void TReportAutoPatternFrm::SetXX(TBaseXX* AValue)
{
    TFormChild::SetXX(AValue);
    if (!AValue)
        return;
    // The list is never saved: every row is valid.
    AValue->SetHandleInvalidData([](TDataSet*, TValidateDataSet*) { return true; });
    cbCustomPeriod->setVisible(WorkList());
    PlaceTopLine();
}

void TReportAutoPatternFrm::RefreshChild()
{
    TFormChild::RefreshChild();
    TReportAutomationXX* xx = AutomationXX();
    if (!xx)
        return;
    TReportAutomationMX* mx = xx->MX();
    // 1. to 3. The chosen report kinds listed.
    mx->SetDoRunAfterScroll(false);
    FRepAutSet = CheckedKinds();
    xx->SetRepAutSet(FRepAutSet);
    xx->RefreshData();
    // 4. The hotels of the "Hotels" column.
    if (!FCustomerFX) {
        FCustomerFX = std::make_unique<TCustomerFX>(nullptr, TXState::GetDefaultState());
        FCustomerFX->SelectHotelsOnly();
    }
    FCustomerFX->Client()->Close();
    FCustomerFX->Client()->Open();
    FHotelItems.clear();
    TBasicClient* hotels = FCustomerFX->Client();
    for (hotels->First(); !hotels->Eof(); hotels->Next())
        FHotelItems.append({FCustomerFX->Properties->CustomerNumber(), FCustomerFX->Properties->LASTNAME()});
    // 5.1. The mode's caption.
    const QString caption = Text(WorkList() ? WorklistRes : DigitalReportsRes);
    setWindowTitle(caption);
    lblTitle()->SetTitleCaption(caption);
    // 5.2. The hotels, the login hotel chosen; its change reloads from now on.
    FHotelBoxBound = false;
    UpdateHotelBox(TExtQueryAsStringsTypes{TExtQueryAsStringsType::eqastAll}, false);
    // After an edit the box shows the hotel the list was chosen for, not the login hotel.
    int hotel = ExtQueryAsStringsNumber(TExtQueryAsStringsType::eqastAll);
    if (xx->HotelCustomerNumber() > 0)
        TCustomerFX::GetHotelNumberFromCustomerNumber(xx->HotelCustomerNumber(), hotel);
    if (const int index = HotelBox()->findData(hotel); index >= 0)
        HotelBox()->setCurrentIndex(index);
    FHotelBoxBound = true;
    // 5.3. The users a job may run as.
    if (!FPersonnelFX)
        FPersonnelFX = std::make_unique<TPersonnelFX>(nullptr, TXState::GetDefaultState());
    else
        FPersonnelFX->Client()->Close();
    FPersonnelFX->SelectForReportAutomationSetup(TPersonelTypeSet{TUserType::utOrdinary, TUserType::utSystem,
                                                                  TUserType::utAutoDay, TUserType::utAutoNight,
                                                                  TUserType::utVelkadoOnline, TUserType::utHotel});
    FPersonnelFX->Client()->Open();
    // 5.6. The buttons by the right to edit.
    bbZoom()->hide();
    bbEdit()->show();
    bbDelete()->show();
    const bool mayEdit = EditAccess() == TAccessLevel::alReadWrite;
    for (QPushButton* button : {bbEdit(), bbInsert(), bbDelete()})
        button->setEnabled(mayEdit);
    miEdit->setEnabled(mayEdit);
    miDelete->setEnabled(mayEdit);
    // The work list has no New, Edit or Delete.
    for (QPushButton* button : {bbEdit(), bbInsert(), bbDelete()})
        button->setVisible(!WorkList());
    bbSave()->setEnabled(false);
    bbSaveClose()->setEnabled(false);
    bbSave()->hide();
    bbSaveClose()->hide();
    // 5.8. The work list prints and previews.
    btnRun->setText(Text(WorkList() ? PrintRes : RunRes));
    btnRun->adjustSize();
    btnPreview->setVisible(WorkList());
    // 5.4., 5.5. and 6.
    ShowLists();
    PlaceTopLine();
}

void TReportAutoPatternFrm::ShowLists()
{
    BuildJobGrid();
    BuildLogGrid();
    UpdateHotelColumn();
    TReportAutomationXX* xx = AutomationXX();
    if (xx && xx->MX()->GetMasterDataset())
        xx->MX()->GetMasterDataset()->First();
    TDBTableView* view = JobView();
    if (view->model() && view->model()->rowCount() > 0)
        view->setCurrentIndex(view->model()->index(0, view->ColumnOfField(JobNameField)));
    ShowRunsOfFocusedJob();
}

void TReportAutoPatternFrm::BuildJobGrid()
{
    TReportAutomationXX* xx = AutomationXX();
    TDataSet* jobs = xx ? xx->MX()->GetMasterDataset() : nullptr;
    TDBTableView* view = JobView();
    if (view->selectionModel())
        disconnect(view->selectionModel(), nullptr, this, nullptr);
    for (int c = 0; view->DataModel() && c < view->DataModel()->columnCount(); ++c) {
        view->SetColumnLookup(c, nullptr, QString(), QString());
        view->setItemDelegateForColumn(c, nullptr);
    }
    view->SetDataSet(jobs);
    if (!jobs)
        return;
    view->setUpdatesEnabled(false);
    // Every field of the list is read-only but the marks.
    for (int i = 0; i < jobs->FieldCount(); ++i)
        jobs->Fields(i)->SetReadOnly(jobs->Fields(i)->FieldName().compare(SelectedField, Qt::CaseInsensitive) != 0);
    int position = 0;
    for (const TJobColumn& spec : JobColumns) {
        const QString field = QString::fromLatin1(spec.Field);
        const int column = view->ColumnOfField(field);
        if (column < 0)
            continue;
        const QString caption = spec.Caption ? QString::fromLatin1(spec.Caption) : field;
        TcxGridDBTableViewCL::ColumnSetup(view, field, position++, spec.Width > 0 ? spec.Width : DefaultColumnWidth, caption);
        TcxGridDBTableViewCL::HideColumn(view, field, spec.Caption && caption.isEmpty());
        view->SetColumnEditable(column, field == SelectedField);
    }
    const auto lookup = [view](const char* AField, TDataSet* AList, const QString& AKey, const QString& AShown) {
        const int column = view->ColumnOfField(QString::fromLatin1(AField));
        view->SetColumnLookup(column, AList, AKey, AShown);
        view->SetColumnEditable(column, false);
        view->SetColumnGrouping(column, false);
        view->DataModel()->setHeaderData(column, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    };
    if (FPersonnelFX)
        lookup("FK_DSLUserIdNumber", FPersonnelFX->Client(), UserIDNumberField, FirstNameField);
    lookup("ExportType", FCLExportType.get(), IDField, NameField);
    lookup("MailType", FCLFileFormat.get(), IDField, NameField);
    lookup("ScheduleType", FCLScheduleType.get(), IDField, NameField);
    lookup("DateType", FCLDateType.get(), IDField, NameField);
    view->setItemDelegateForColumn(view->ColumnOfField(FTPField), FFTPDelegate);
    view->setItemDelegateForColumn(view->ColumnOfField(PatternField), FPatternDelegate);
    view->setItemDelegateForColumn(view->ColumnOfField(HotelsField), FHotelsDelegate);
    view->setItemDelegateForColumn(view->ColumnOfField(ActiveField), FCheckDelegate);
    view->setItemDelegateForColumn(view->ColumnOfField(OverwriteField), FCheckDelegate);
    view->setItemDelegateForColumn(view->ColumnOfField(SelectedField), FRunDelegate);
    for (const QString& field : {FTPField, PatternField, ActiveField, OverwriteField, SelectedField})
        view->DataModel()->setHeaderData(view->ColumnOfField(field), Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter),
                                         Qt::TextAlignmentRole);
    // Fitted to the panel, some columns are narrower than their captions: those wrap to a
    // second line rather than being cut.
    for (int c = 0; c < view->DataModel()->columnCount(); ++c) {
        const QVariant alignment = view->DataModel()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole);
        const int flags = alignment.isValid() ? alignment.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter);
        view->DataModel()->setHeaderData(c, Qt::Horizontal, flags | int(Qt::TextWordWrap), Qt::TextAlignmentRole);
    }
    view->header()->setMinimumHeight(view->header()->sizeHint().height() + view->header()->fontMetrics().lineSpacing());
    view->header()->setStretchLastSection(false);
    KeepColumnWidths(view, FJobWidths);
    view->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    view->setUpdatesEnabled(true);
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { ShowRunsOfFocusedJob(); });
}

void TReportAutoPatternFrm::BuildLogGrid()
{
    TReportAutomationXX* xx = AutomationXX();
    TDataSet* log = xx ? xx->MX()->GetDetailDataset() : nullptr;
    TDBTableView* view = LogView();
    view->SetDataSet(log);
    if (!log)
        return;
    view->setUpdatesEnabled(false);
    // The fields the table does not list stay out of sight as well.
    TcxGridDBTableViewCL::HideColumn(view, QString(), true);
    for (int c = 0; c < view->DataModel()->columnCount(); ++c)
        view->SetColumnEditable(c, false);
    int position = 0;
    for (const TLogColumn& spec : LogColumns) {
        const QString field = QString::fromLatin1(spec.Field);
        const int column = view->ColumnOfField(field);
        if (column < 0)
            continue;
        if (spec.Caption)
            TcxGridDBTableViewCL::ColumnSetup(view, field, position++, spec.Width, QString::fromLatin1(spec.Caption));
        TcxGridDBTableViewCL::HideColumn(view, field, !spec.Caption);
        view->SetColumnEditable(column, false);
    }
    view->SetSortColumns({{view->ColumnOfField(LogDateField), Qt::DescendingOrder}});
    view->setWordWrap(true);
    view->header()->setStretchLastSection(false);
    KeepColumnWidths(view, FLogWidths);
    view->setUpdatesEnabled(true);
}

int TReportAutoPatternFrm::FocusedJob() const
{
    const TDBTableView* view = JobView();
    if (!view->model() || !view->currentIndex().isValid())
        return -1;
    const int record = view->RecordIndex(view->currentIndex());
    return record < 0 ? -1 : TcxGridDBTableViewCL::GetRecordValue(view, record, JobIdField).AsInteger();
}

QList<int> TReportAutoPatternFrm::SelectedJobs() const
{
    const TDBTableView* view = JobView();
    QList<int> jobs;
    if (view->selectionModel())
        for (const QModelIndex& row : view->selectionModel()->selectedRows()) {
            const int record = view->RecordIndex(row);
            if (record >= 0)
                jobs << TcxGridDBTableViewCL::GetRecordValue(view, record, JobIdField).AsInteger();
        }
    if (jobs.isEmpty() && FocusedJob() > 0)
        jobs << FocusedJob();
    return jobs;
}

void TReportAutoPatternFrm::ShowRunsOfFocusedJob()
{
    TReportAutomationXX* xx = AutomationXX();
    if (!xx)
        return;
    TReportAutomationMX* mx = xx->MX();
    TDataSet* jobs = mx->GetMasterDataset();
    TDataSet* log = mx->GetDetailDataset();
    if (!jobs || !log || !jobs->Active())
        return;
    // No job, no runs to show.
    if (jobs->IsEmpty()) {
        LogView()->SetDataSet(nullptr);
        return;
    }
    const int record = JobView()->currentIndex().isValid() ? JobView()->RecordIndex(JobView()->currentIndex()) : 0;
    // Moving to the first row always scrolls, so the filter follows the job also when the
    // list stands on it already.
    mx->SetDoRunAfterScroll(true);
    try {
        jobs->First();
        if (record > 0)
            jobs->SetRecNo(record + 1);
    } catch (...) {
        mx->SetDoRunAfterScroll(false);
        throw;
    }
    mx->SetDoRunAfterScroll(false);
    LogView()->DataModel()->Refresh();
    BuildLogGrid();
    if (LogView()->model() && LogView()->model()->rowCount() > 0)
        LogView()->setCurrentIndex(LogView()->model()->index(0, LogView()->ColumnOfField(LogDateField)));
}

void TReportAutoPatternFrm::UpdateHotelColumn()
{
    TReportAutomationXX* xx = AutomationXX();
    TDataSet* jobs = xx ? xx->MX()->GetMasterDataset() : nullptr;
    if (!jobs || !jobs->Active())
        return;
    TLogFilterOff filterOff(xx->MX());
    TField* hotels = jobs->FieldByName(HotelsField);
    TField* id = jobs->FieldByName(JobIdField);
    const bool readOnly = hotels->ReadOnly();
    hotels->SetReadOnly(false);
    for (jobs->First(); !jobs->Eof(); jobs->Next()) {
        QStringList checked;
        for (int i = 0; i < FHotelItems.size(); ++i)
            if (TReportAutomationCustomerXTabFX::Exists(id->AsInteger(), FHotelItems.at(i).first))
                checked << QString::number(i);
        jobs->Edit();
        hotels->SetAsString(checked.join(HotelIndexSeparator));
        jobs->Post();
    }
    hotels->SetReadOnly(readOnly);
    jobs->First();
    if (JobView()->model())
        JobView()->viewport()->update();
}

QString TReportAutoPatternFrm::FTPSettingText(const QString& AValue)
{
    bool number = false;
    const int id = AValue.toInt(&number);
    if (AValue.trimmed().isEmpty() || !number)
        return AValue;
    TReportAutomationFTPSettingFX* targets = TReportAutomationFTPSettingFX::Shared();
    TBasicClient* rows = targets->Client();
    if (rows->Active() && rows->Locate(QStringLiteral("PK_ReportAutomationFTPSettingId"), Variant(id)))
        return targets->Properties->Name();
    return AValue;
}

QString TReportAutoPatternFrm::RecurringPatternText(const QString& AValue)
{
    bool number = false;
    const int id = AValue.toInt(&number);
    return number ? TRecurringPatternFX::GetPatternString(id, false) : QString();
}

QString TReportAutoPatternFrm::HotelsText(const QString& AValue) const
{
    QStringList names;
    for (const QString& part : AValue.split(HotelIndexSeparator, Qt::SkipEmptyParts)) {
        bool number = false;
        const int index = part.toInt(&number);
        if (number && index >= 0 && index < FHotelItems.size())
            names << FHotelItems.at(index).second;
    }
    return names.join(HotelTextSeparator);
}

void TReportAutoPatternFrm::KeepColumnWidths(TDBTableView* AView, QList<std::pair<int, int>>& AWidths)
{
    AWidths.clear();
    for (int c = 0; c < AView->header()->count(); ++c)
        if (!AView->isColumnHidden(c))
            AWidths.append({c, std::max(1, AView->columnWidth(c))});
    FitColumns(AView, AWidths);
}

void TReportAutoPatternFrm::FitColumns(TDBTableView* AView, const QList<std::pair<int, int>>& AWidths)
{
    int total = 0;
    for (const auto& [column, width] : AWidths)
        total += width;
    const int room = AView->viewport()->width();
    if (total <= 0 || room <= 0)
        return;
    // Each column keeps its share of the set-up widths; the last takes the rounding.
    int used = 0;
    for (int i = 0; i < AWidths.size(); ++i) {
        const auto& [column, width] = AWidths.at(i);
        const int fitted = i + 1 == AWidths.size() ? std::max(1, room - used) : std::max(1, width * room / total);
        AView->setColumnWidth(column, fitted);
        used += fitted;
    }
}

bool TReportAutoPatternFrm::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AEvent->type() == QEvent::Resize) {
        if (AWatched == JobView()->viewport())
            FitColumns(JobView(), FJobWidths);
        else if (AWatched == LogView()->viewport())
            FitColumns(LogView(), FLogWidths);
        else if (AWatched == lblTitle())
            PlaceTopLine();
    }
    return TFormChild::eventFilter(AWatched, AEvent);
}

void TReportAutoPatternFrm::resizeEvent(QResizeEvent* AEvent)
{
    TFormChild::resizeEvent(AEvent);
    Panel1->setFixedWidth(std::max(0, width() - LogPanelWidth));
    PlaceTopLine();
}

void TReportAutoPatternFrm::PlaceTopLine()
{
    QWidget* title = lblTitle();
    const auto middle = [title](QWidget* AWidget) { return (title->height() - AWidget->height()) / 2; };
    HotelBox()->move(title->width() - HotelBox()->width() - TopLineGap, middle(HotelBox()));
    const int comboRight = HotelBox()->isVisibleTo(this) ? HotelBox()->x() - TopLineGap : HotelBox()->x() + HotelBox()->width();
    cxccbProgramPart->move(comboRight - cxccbProgramPart->width(), middle(cxccbProgramPart));
    const int panelRight = std::max(0, width() - LogPanelWidth);
    btnRun->move(panelRight - btnRun->width(), middle(btnRun));
    btnPreview->move(btnRun->x() - TopLineGap - btnPreview->width(), middle(btnPreview));
    const int leftOfRun = btnPreview->isVisibleTo(this) ? btnPreview->x() : btnRun->x();
    cbCustomPeriod->move(leftOfRun - TopLineGap - cbCustomPeriod->width(), middle(cbCustomPeriod));
}

void TReportAutoPatternFrm::HotelBoxChange(QComboBox* Sender)
{
    TFormChild::HotelBoxChange(Sender);
    TReportAutomationXX* xx = AutomationXX();
    if (!FHotelBoxBound || !xx || !Sender || Sender->currentIndex() < 0)
        return;
    int customer = -1;
    TCustomerFX::GetCustomerNumberFromHotelNumber(Sender->currentData().toInt(), customer);
    xx->SetHotelCustomerNumber(customer);
    xx->RefreshData();
    ShowLists();
}

void TReportAutoPatternFrm::cxccbProgramPartPropertiesCloseUp()
{
    FRepAutSet = CheckedKinds();
    TReportAutomationXX* xx = AutomationXX();
    if (!xx)
        return;
    xx->SetRepAutSet(FRepAutSet);
    xx->RefreshData();
    ShowLists();
}

void TReportAutoPatternFrm::bbInsertClick()
{
    EditReportAutomation(-1);
}

void TReportAutoPatternFrm::bbEditClick()
{
    if (!MayEdit())
        return;
    for (int id : SelectedJobs())
        EditReportAutomation(id);
}

bool TReportAutoPatternFrm::EditReportAutomation(int AId)
{
    TReportAutomationXX* xx = AutomationXX();
    if (!MayEdit() || !xx)
        return false;
    // The set-up window begins the state's transaction when it writes the job: the engine
    // keeps one transaction per thread, and the window commits patterns and FTP targets in
    // states of their own meanwhile.
    TDbState* state = xx->State();
    bool saved = false;
    try {
        TReportAutomationSetupFrm window(this);
        window.SetXState(state);
        window.SetReportAutomationTypeSet(FRepAutSet);
        window.SetReportAutomationId(AId);
        TTForm::CenterOverParent(this, &window);
        window.exec();
        saved = window.ModalResult() == mrOk;
    } catch (...) {
        TXState::Drop(state, false, true);
        throw;
    }
    TXState::Drop(state, saved, true);
    if (saved)
        RefreshChild();
    return saved;
}

void TReportAutoPatternFrm::bbDeleteClick()
{
    TReportAutomationXX* xx = AutomationXX();
    const int id = FocusedJob();
    if (!MayEdit() || !xx || id < 1)
        return;
    if (TDialog::MessageDLGCenter(window(), Text(DeleteQuestionRes), TMsgDlgType::mtInformation,
                                  TMsgDlgButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0) != mrYes)
        return;
    TDbState* state = xx->State();
    TXState::StartTransaction(state, QStringLiteral("TReportAutoPatternFrm.bbDeleteClick"));
    try {
        TReportAutomationMX::DeleteReportAutomation(state, id);
        TXState::Drop(state, true, true);
    } catch (...) {
        TXState::Drop(state, false, true);
        throw;
    }
    xx->ReloadData();
    ShowLists();
}

bool TReportAutoPatternFrm::GenerateReport(int AId, const QString& AName, bool APreview)
{
    // 1. The job's hotels.
    const QString customers = TReportAutomationCustomerXTabFX::GetHotelCustomerNumberCSV(AId);
    const QString hotels = TCustomerFX::GetHotelNumbersFromCustomerNumbers(customers);
    // 2. A generator for the job alone.
    TReportGenerator generator(nullptr, AId, hotels, customers);
    // 3. The work list's output and period.
    if (WorkList()) {
        generator.SetDigitalReportType(APreview ? TDigitalReportType::drtWorkListPreview : TDigitalReportType::drtWorkListPrint);
        if (cbCustomPeriod->isChecked()) {
            generator.SetFromDate(FFromDate);
            generator.SetToDate(FToDate);
        }
    }
    // 4. The run; the job's confirmation mail is its own affair.
    QString error;
    int exitCode = ReportGeneratorExitCodeNone;
    bool generated = false;
    try {
        generated = generator.GenerateTheReport(error, exitCode, false);
    } catch (const std::exception&) {
        // A run that ended in an exception failed like any other: the batch goes on and
        // names it at the end.
        generated = false;
    }
    if (!generated)
        return false;
    // 5. The log entry; a failure to write it leaves the run successful.
    const QString text = Format(Text(ManuallyGeneratedRes), {AName});
    TDbState* state = TXState::Get(GenerateStateName, nullptr, true);
    try {
        TReportAutomationMX::CreateReportAutomationLog(state, AId, generator.FK_DSLUserIdNumber(), text, Now(), -1);
        TXState::Drop(state, true);
    } catch (const std::exception&) {
        TXState::Drop(state, false);
    }
    return true;
}

void TReportAutoPatternFrm::btnRunClick(bool APreview)
{
    TReportAutomationXX* xx = AutomationXX();
    if (!xx)
        return;
    TDataSet* jobs = xx->MX()->GetMasterDataset();
    // 1. No errors, nothing marked yet.
    QString errors;
    bool marked = false;
    {
        // 2. The progress window.
        std::unique_ptr<TVelkadoSplash> splash(TFormVelkado::Create<TVelkadoSplash>(this));
        splash->SetCenterOver(this);
        splash->SetCaption(Text(GeneratingRes));
        splash->SetShowGauge(false);
        splash->show();
        splash->repaint();
        // 3. The marked jobs, one after the other, the grid's painting frozen meanwhile.
        QList<std::pair<int, QString>> chosen;
        if (jobs && jobs->Active()) {
            TLogFilterOff filterOff(xx->MX());
            for (jobs->First(); !jobs->Eof(); jobs->Next())
                if (jobs->FieldByName(SelectedField)->AsBoolean())
                    chosen.append({jobs->FieldByName(JobIdField)->AsInteger(), jobs->FieldByName(JobNameField)->AsString()});
        }
        JobView()->setUpdatesEnabled(false);
        try {
            for (const auto& [id, name] : chosen) {
                marked = true;
                splash->SetCurrentItem(Format(Text(ReportItemRes), {name}));
                splash->repaint();
                // 4. One job; its name joins the errors when it fails.
                if (!GenerateReport(id, name, APreview))
                    errors += QStringLiteral("\r\n") + name;
            }
        } catch (...) {
            JobView()->setUpdatesEnabled(true);
            throw;
        }
        JobView()->setUpdatesEnabled(true);
        // 5. The progress window goes.
        splash->close();
    }
    // 6. The outcome.
    if (!errors.isEmpty())
        TDialog::MessageDLGCenter(this, Format(Text(GenerateErrorRes), {errors}), TMsgDlgType::mtError,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
    else if (marked)
        TDialog::MessageDLGCenter(this, Text(GeneratedRes), TMsgDlgType::mtInformation, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
    else
        TDialog::MessageDLGCenter(this, Text(NoneSelectedRes), TMsgDlgType::mtInformation, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
    // 7. The marks go with the refresh.
    xx->RefreshData();
    ShowLists();
}

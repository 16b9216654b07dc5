#include "Units/automation/ReportAutomationSetup.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/reporting/PrinterList.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/RadioGroup.h"
#include "Units/automation/RecurringPattern.h"
#include "Units/automation/RecurringPatternMX.h"
#include "Units/automation/ReportAutomationCustomerXTabFX.h"
#include "Units/automation/ReportAutomationFTPSettingFX.h"
#include "Units/automation/ReportAutomationFX.h"
#include "Units/automation/ReportAutomationSelect.h"
#include "Units/automation/ReportAutomationSetupFTP.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DBState.h"
#include "Units/dataclasses/RecurringPatternFX.h"
#include "Units/foundation/CurrentModuleCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/SystemCL.h"
#include "Units/foundation/TranslationTL.h"
#include "Units/gui/DialogCL.h"
#include "Units/gui/FormCL.h"
#include "Units/gui/FoundationWidgets.h"
#include "Units/gui/fehTitleHeader.h"
#include "Units/login/LoginSMX.h"
#include "Units/login/PersonelAccessFX.h"
#include "Units/login/PersonnelFX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/qxhReportMDIFormUnit_W10.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/DmMaxInstanceUnit.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using RAKind = TReportAutomationReportType;
using RASchedule = TReportAutomationRecurringType;
using RAExport = TReportAutomationExportType;
using RAMail = TReportAutomationMailType;
using RADate = TReportAutomationDateType;

const TResString CaptionRes = {"ReportAutomationSetup.Caption", "Digital Reports Setup"};
const TResString FirstTitleRes = {"ReportAutomationSetup.FirstTitle", "Digital Reports Setup - [ReportName]"};
const TResString TitleRes = {"ReportAutomationSetup.Title", "Digital Report Setup - [%s]"};
const TResString RequiredRes = {"ReportAutomationSetup.Required", "%s is required."};
const TResString InvalidMailRes = {"ReportAutomationSetup.InvalidMail",
                                   "Please enter a valid mail address\r\n - or remove mail address"};
const TResString TextPrintRes = {"ReportAutomationSetup.TextPrint", "Not possible to use File type Text when Export type is Print"};
const TResString NoHotelsRes = {"ReportAutomationSetup.NoHotels", "No hotels selected"};
const TResString NoReportAccessRes = {"ReportAutomationSetup.NoReportAccess", "No access for user %s to report: %s."};
const TResString NoHotelAccessRes = {"ReportAutomationSetup.NoHotelAccess", "No access for user %s to hotel: %s"};
const TResString XMLKindRes = {"ReportAutomationSetup.XMLKind", "Not possible to use XML File type for selected Base on report"};
const TResString XLSKindRes = {"ReportAutomationSetup.XLSKind",
                               "Not possible to use XLS Data File type for selected Base on report"};
const TResString XLSPrintRes = {"ReportAutomationSetup.XLSPrint", "Not possible to print report for  XLS Data File type"};
const TResString ScheduleUsedRes = {"ReportAutomationSetup.ScheduleUsed", "Schedule can not be deleted. It is used for %s."};
const TResString FTPUsedRes = {"ReportAutomationSetup.FTPUsed", "FTP setting can not be deleted. It is used for %s."};
const TResString SavingScheduleRes = {"ReportAutomationSetup.SavingSchedule", "Saving schedule"};
const TResString ScheduleCaptionRes = {"ReportAutomationSetup.ScheduleCaption", "Schedule"};
const TResString FolderCaptionRes = {"ReportAutomationSetup.FolderCaption", "Select a Directory for File Location"};
const TResString PickerNotAvailableRes = {"ReportAutomationSetup.PickerNotAvailable",
                                          "Choosing one of several jobs of a report is not available yet."};

const QString NewItemText = QStringLiteral("<NEW>");
const QString FTPCaptionPrefix = QStringLiteral("Report Automation");
// The captions the checks name.
const QString NameCaption = QStringLiteral("Name");
const QString UserIdCaption = QStringLiteral("User ID");
const QString ScheduleCaption = QStringLiteral("Schedule");
const QString PatternCaption = QStringLiteral("Pattern");
const QString EmailAddressCaption = QStringLiteral("Email address");
const QString FolderNameCaption = QStringLiteral("Folder name");
const QString FTPSettingCaption = QStringLiteral("FTP Setting");
const QString ExportTypeCaption = QStringLiteral("Export type");
const QString FileTypeCaption = QStringLiteral("File type");

// The states of the window's own commits, named as the design names them.
const QString ScheduleStateName = QStringLiteral("TReportAutomationSetupFrm.spbtnScheduleClick");
const QString DeleteScheduleStateName = QStringLiteral("TReportAutomationFX.spbtnDeleteScheduleClick");
const QString FTPStateName = QStringLiteral("TReportAutomationSetupFrm.spbtnFTPClick");
const QString DeleteFTPStateName = QStringLiteral("TReportAutomationFX.spbtnFTPDeleteClick");
const QString SaveStateName = QStringLiteral("TReportAutomationSetupFrm.btnSaveCloseClick");
// What a report window's opener calls its state: the window's class and this.
const QString OpenerStateSuffix = QStringLiteral(".spbtnDeleteScheduleClick");

// The selector's rights (PersonelAccess.AreaNumber ppSelector) decide who may run a kind.
constexpr int SelectorArea = int(TProgramPart::ppSelector);
// The job kind of column ReportAutomationType for the data exports.
constexpr int DigitalExportJobKind = 1;
constexpr int ModuleColumnWidth = 60;
constexpr int ReportColumnWidth = 100;
constexpr int ButtonPanelHeight = 41;
constexpr int ButtonMargin = 8;
constexpr int PanelGap = 8;
constexpr int DetailPanelWidth = 400;
constexpr int RowPitch = 34;

const TReportAutomationReportTypeSet& NoKinds()
{
    static const TReportAutomationReportTypeSet none;
    return none;
}

QString Required(const QString& ACaption)
{
    return Format(TResourceStrings::Load(RequiredRes), {ACaption});
}

template <typename T>
T* Named(T* AWidget, const char* AName)
{
    AWidget->setObjectName(QLatin1String(AName));
    return AWidget;
}

QToolButton* ToolButton(QWidget* AParent, const char* AName, const QString& AText, const QString& AHint)
{
    auto* button = Named(new QToolButton(AParent), AName);
    button->setText(AText);
    button->setToolTip(AHint);
    return button;
}

QSpinBox* DaySpin(QWidget* AParent, const char* AName)
{
    auto* spin = Named(new QSpinBox(AParent), AName);
    spin->setRange(0, TReportAutomationSetupFrm::MaxDays);
    spin->setEnabled(false);
    return spin;
}

// The code kept beside the shown text of the current item; -1 for none.
int CurrentCode(const QComboBox* ABox)
{
    const int index = ABox->currentIndex();
    return index < 0 ? -1 : ABox->itemData(index).toInt();
}

void SelectCode(QComboBox* ABox, int ACode)
{
    ABox->setCurrentIndex(ABox->findData(ACode));
}

bool IsKind(const TReportAutomationReportTypeSet& ASet, int AKind)
{
    return AKind >= 0 && AKind < int(ReportAutomationReportTypeCount) && ASet.Contains(RAKind(AKind));
}

// The selector function that gives the right to run a kind.
TSelectorAreaFunctions SelectorFunction(int AKind)
{
    if (IsKind(CashierReportTypes, AKind))
        return TSelectorAreaFunctions::afExecCashier;
    if (IsKind(MarketingReportTypes, AKind))
        return TSelectorAreaFunctions::afExecMarketing;
    if (IsKind(ManagementReportTypes, AKind))
        return TSelectorAreaFunctions::afExecManagement;
    if (IsKind(ReportsModuleReportTypes, AKind))
        return TSelectorAreaFunctions::afExecReports;
    return TSelectorAreaFunctions::afExecDummy;
}

// The group a kind is shown under.
QString ModuleName(RAKind AKind)
{
    const std::pair<const TReportAutomationReportTypeSet*, TProgramPart> parts[] = {
        {&CashierReportTypes, TProgramPart::ppCashier},
        {&MarketingReportTypes, TProgramPart::ppMarketing},
        {&ManagementReportTypes, TProgramPart::ppManagement},
        {&ReportsModuleReportTypes, TProgramPart::ppReports}};
    for (const auto& [set, part] : parts)
        if (set->Contains(AKind))
            return TDmMaxInstance::ModuleName(part);
    if (DigitalExportReportTypes.Contains(AKind))
        return ReportAutomationKindNames[DigitalExportJobKind];
    return TDmMaxInstance::ModuleName(TProgramPart::ppUnknown);
}

TReportAutomationSetupFrm::TJobPicker& JobPicker()
{
    static TReportAutomationSetupFrm::TJobPicker picker;
    return picker;
}

// Runs AWork in a state of its own with a transaction, committed at once; rolled back
// when AWork raises, and the exception passes on.
template <typename TWork>
void InOwnState(const QString& AStateName, TWork AWork)
{
    TDbState* state = TXState::GetIndependent(AStateName, true);
    bool commit = false;
    try {
        commit = AWork(state);
    } catch (...) {
        TXState::Drop(state, false);
        throw;
    }
    TXState::Drop(state, commit);
}

}   // namespace

const QString TReportAutomationSetupFrm::IDField = QStringLiteral("ID");
const QString TReportAutomationSetupFrm::VelkadoModuleField = QStringLiteral("VelkadoModule");
const QString TReportAutomationSetupFrm::ReportTypeNameField = QStringLiteral("ReportTypeName");

TReportAutomationSetupFrm::TReportAutomationSetupFrm(QWidget* AParent)
    : QDialog(AParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("ReportAutomationSetupFrm"));
    BuildControls();

    // 1. The title bar in the reports' colours.
    TColor background = lblTitle->BackGroundColor();
    TColor text = lblTitle->TextColor();
    TSystemCL::GetFixedColors(background, text, TProgramPart::ppReports);
    lblTitle->SetBackGroundColor(background);
    lblTitle->SetTextColor(text);
    // 2. The users.
    FillUsers();
    // 3. The export types, each with its ordinal (item index + 1).
    QStringList exports;
    for (int t = int(RAExport::raetPrint); t <= int(RAExport::raetFTP); ++t)
        exports << ReportAutomationExportTypeNames[t];
    rgExportType->SetItems(exports);
    for (int i = 0; i < exports.size(); ++i)
        rgExportType->Buttons(i)->setFixedWidth(ExportButtonWidth);
    // 4. The file types, "PDF" selected.
    for (int t = int(RAMail::ramtHTML); t <= int(RAMail::ramtXLSData); ++t)
        cbFileFormat->addItem(ReportAutomationMailTypeNames[t], t);
    SelectCode(cbFileFormat, int(RAMail::ramtPDF));
    // 5. The installed printers.
    cbPrinterName->addItems(TppPrinterList::Shared().Printers());
    cbPrinterName->setCurrentIndex(cbPrinterName->count() > 0 ? 0 : -1);
    // 6. The schedule types, each with its ordinal (the item index).
    QStringList schedules;
    for (const QString& name : ReportAutomationRecurringTypeNames)
        schedules << name;
    rgSchedule->SetItems(schedules);
    for (int i = 0; i < schedules.size(); ++i)
        rgSchedule->Buttons(i)->setFixedWidth(ScheduleButtonWidth);
    // 7. Every date type in both boxes.
    for (QComboBox* box : {cbDateType, cbDateType2})
        for (int t = 0; t < int(ReportAutomationDateTypeCount); ++t)
            box->addItem(ReportAutomationDateTypeNames[t], t);
    // 8. The patterns and FTP targets.
    FillPatternList();
    FillFTPSettingList();
    // 9. Saving needs the right to use report automation.
    btnSaveClose->setEnabled(TqxhReportMDIForm_W10::ReportAutomationAccess() == TAccessLevel::alReadWrite);
    // 10. The report-kind list.
    FclBasedOnReport = std::make_unique<TClientDataSet>();
    FclBasedOnReport->FieldDefs().Add(IDField, TFieldType::ftInteger);
    FclBasedOnReport->FieldDefs().Add(VelkadoModuleField, TFieldType::ftString, 100);
    FclBasedOnReport->FieldDefs().Add(ReportTypeNameField, TFieldType::ftString, 100);
    FclBasedOnReport->CreateDataSet();
    FclBasedOnReport->SetIndexFieldNames(VelkadoModuleField + QLatin1Char(';') + ReportTypeNameField);

    rgExportType->OnClick = [this](TRadioGroup&) { rgExportTypeClick(); };
    rgSchedule->OnClick = [this](TRadioGroup&) { rgScheduleClick(); };
    connect(cmbBasedOnReport, &QComboBox::currentIndexChanged, this, [this] { cmbBasedOnReportChange(); });
    connect(cbDateType, &QComboBox::currentIndexChanged, this, [this] { cbDateTypeChange(); });
    connect(cbDateType2, &QComboBox::currentIndexChanged, this, [this] { cbDateType2Change(); });
    connect(edName, &QLineEdit::editingFinished, this, [this] { RefreshTitle(); });
    connect(edConfMailAddress, &QLineEdit::editingFinished, this, [this] { RefreshTitle(); });
    connect(btnHotelsAll, &QPushButton::clicked, this, [this] { btnHotelsAllClick(); });
    connect(btnHotelsNone, &QPushButton::clicked, this, [this] { btnHotelsNoneClick(); });
    connect(spbtnFileBackupPath, &QToolButton::clicked, this, [this] { spbtnFileBackupPathClick(); });
    connect(spbtnSchedule, &QToolButton::clicked, this, [this] { spbtnScheduleClick(); });
    connect(spbtnDeleteSchedule, &QToolButton::clicked, this, [this] { spbtnDeleteScheduleClick(); });
    connect(spbtnFTP, &QToolButton::clicked, this, [this] { spbtnFTPClick(); });
    connect(spbtnFTPDelete, &QToolButton::clicked, this, [this] { spbtnFTPDeleteClick(); });
    connect(btnSaveClose, &QPushButton::clicked, this, [this] { btnSaveCloseClick(); });
    // Close has no handler of its own: it is the Cancel kind.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

TReportAutomationSetupFrm::~TReportAutomationSetupFrm()
{
    // Closing moves the focus, which ends an edit and emits its signals while QDialog's own
    // destructor runs: by then this window's handlers would run on a half-destroyed object.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
}

void TReportAutomationSetupFrm::BuildControls()
{
    const QString caption = TResourceStrings::Load(CaptionRes);
    setWindowTitle(caption);
    lblTitle = Named(new TTitleLabel(this), "lblTitle");
    lblTitle->SetTitleCaption(TResourceStrings::Load(FirstTitleRes));

    auto* body = new QWidget(this);
    // --- the job's fields
    auto* fields = Named(new QWidget(body), "pnlFields");
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    const auto label = [&](const char* AName, const QString& AText) { return Named(new QLabel(AText, fields), AName); };
    lblName = label("lblName", NameCaption);
    edName = Named(new QLineEdit(fields), "edName");
    lblUserIdCode = label("lblUserIdCode", UserIdCaption);
    cbUserIdCode = Named(new QComboBox(fields), "cbUserIdCode");
    cbUserIdCode->setEditable(true);
    cbUserIdCode->setInsertPolicy(QComboBox::NoInsert);
    lblBasedOnReport = label("lblBasedOnReport", QStringLiteral("Based on report"));
    cmbBasedOnReport = Named(new QComboBox(fields), "cmbBasedOnReport");
    lblFileFormat = label("lblFileFormat", FileTypeCaption);
    cbFileFormat = Named(new QComboBox(fields), "cbFileFormat");
    lblDateType = label("lblDateType", QStringLiteral("Date type"));
    cbDateType = Named(new QComboBox(fields), "cbDateType");
    lblDaysBackward = label("lblDaysBackward", QStringLiteral("Days back"));
    spedDaysBackward = DaySpin(fields, "spedDaysBackward");
    lblDaysForward = label("lblDaysForward", QStringLiteral("Days forward"));
    spedDaysForward = DaySpin(fields, "spedDaysForward");
    lblDateType2 = label("lblDateType2", QStringLiteral("Date type (Create/Modify/Cancel)"));
    cbDateType2 = Named(new QComboBox(fields), "cbDateType2");
    lblDaysBackward2 = label("lblDaysBackward2", QStringLiteral("Days back"));
    spedDaysBackward2 = DaySpin(fields, "spedDaysBackward2");
    lblDaysForward2 = label("lblDaysForward2", QStringLiteral("Days forward"));
    spedDaysForward2 = DaySpin(fields, "spedDaysForward2");
    lblConfMailAddress = label("lblConfMailAddress", QStringLiteral("Confirmation main adress"));
    edConfMailAddress = Named(new QLineEdit(fields), "edConfMailAddress");
    edConfMailAddress->setToolTip(QStringLiteral("Send confirmation mail to this mail adress when report is generated"));

    // The report kinds: the shown report name, with the module beside it in the list.
    FdsBasedOnReport = new QStandardItemModel(0, 2, this);
    FdsBasedOnReport->setHorizontalHeaderLabels({QStringLiteral("Module"), QStringLiteral("Report")});
    auto* kindView = new QTreeView(cmbBasedOnReport);
    kindView->setRootIsDecorated(false);
    kindView->setItemsExpandable(false);
    kindView->setAllColumnsShowFocus(true);
    kindView->header()->setStretchLastSection(true);
    cmbBasedOnReport->setModel(FdsBasedOnReport);
    cmbBasedOnReport->setView(kindView);
    cmbBasedOnReport->setModelColumn(1);
    kindView->setColumnWidth(0, ModuleColumnWidth);
    kindView->setColumnWidth(1, ReportColumnWidth);
    kindView->setMinimumWidth(ModuleColumnWidth + ReportColumnWidth * 2);

    int row = 0;
    const auto line = [&](QLabel* ALabel, QWidget* AInput) {
        grid->addWidget(ALabel, row, 0);
        grid->addWidget(AInput, row, 1, 1, 5);
        ++row;
    };
    line(lblName, edName);
    line(lblUserIdCode, cbUserIdCode);
    line(lblBasedOnReport, cmbBasedOnReport);
    line(lblFileFormat, cbFileFormat);
    const auto dates = [&](QLabel* ALabel, QComboBox* ABox, QLabel* ABackLabel, QSpinBox* ABack, QLabel* AForwardLabel,
                           QSpinBox* AForward) {
        grid->addWidget(ALabel, row, 0);
        grid->addWidget(ABox, row, 1);
        grid->addWidget(ABackLabel, row, 2);
        grid->addWidget(ABack, row, 3);
        grid->addWidget(AForwardLabel, row, 4);
        grid->addWidget(AForward, row, 5);
        ++row;
    };
    dates(lblDateType, cbDateType, lblDaysBackward, spedDaysBackward, lblDaysForward, spedDaysForward);
    dates(lblDateType2, cbDateType2, lblDaysBackward2, spedDaysBackward2, lblDaysForward2, spedDaysForward2);
    line(lblConfMailAddress, edConfMailAddress);
    grid->setColumnStretch(1, 1);

    // --- the delivery: each detail panel level with its radio button, placed by hand
    FExportPanel = Named(new QWidget(body), "pnlExport");
    rgExportType = Named(new TRadioGroup(FExportPanel), "rgExportType");
    rgExportType->setTitle(ExportTypeCaption);
    const auto panel = [&](const char* AName) {
        auto* p = Named(new QWidget(FExportPanel), AName);
        auto* layout = new QHBoxLayout(p);
        layout->setContentsMargins(0, 0, 0, 0);
        p->setFixedWidth(DetailPanelWidth);
        p->setEnabled(false);
        return p;
    };
    const auto fill = [](QWidget* APanel, QLabel* ALabel, const QList<QWidget*>& AInputs) {
        auto* layout = static_cast<QHBoxLayout*>(APanel->layout());
        ALabel->setFixedWidth(90);
        layout->addWidget(ALabel);
        for (QWidget* input : AInputs) {
            layout->addWidget(input, qobject_cast<QToolButton*>(input) ? 0 : 1);
            input->setEnabled(false);
        }
        ALabel->setEnabled(false);
    };
    pnlPrinter = panel("pnlPrinter");
    lblPrinter = Named(new QLabel(QStringLiteral("Printer name"), pnlPrinter), "lblPrinter");
    cbPrinterName = Named(new QComboBox(pnlPrinter), "cbPrinterName");
    cbPrinterName->setEditable(true);
    cbPrinterName->setInsertPolicy(QComboBox::NoInsert);
    fill(pnlPrinter, lblPrinter, {cbPrinterName});
    pnlMail = panel("pnlMail");
    lblMailAddress = Named(new QLabel(EmailAddressCaption, pnlMail), "lblMailAddress");
    edEmailAddress = Named(new QLineEdit(pnlMail), "edEmailAddress");
    fill(pnlMail, lblMailAddress, {edEmailAddress});
    pnlFileName = panel("pnlFileName");
    lblFolderName = Named(new QLabel(FolderNameCaption, pnlFileName), "lblFolderName");
    edFolderName = Named(new QLineEdit(pnlFileName), "edFolderName");
    spbtnFileBackupPath = ToolButton(pnlFileName, "spbtnFileBackupPath", QStringLiteral("..."), QStringLiteral("Backup file location"));
    fill(pnlFileName, lblFolderName, {edFolderName, spbtnFileBackupPath});
    pnlFTPSetup = panel("pnlFTPSetup");
    lblFtpSetting = Named(new QLabel(FTPSettingCaption, pnlFTPSetup), "lblFtpSetting");
    cbFTPSetting = Named(new QComboBox(pnlFTPSetup), "cbFTPSetting");
    spbtnFTP = ToolButton(pnlFTPSetup, "spbtnFTP", QStringLiteral("..."), QStringLiteral("Create/edit FTP settings for report automation"));
    spbtnFTPDelete = ToolButton(pnlFTPSetup, "spbtnFTPDelete", QStringLiteral("X"), QStringLiteral("Delete ftp settings for report automation"));
    fill(pnlFTPSetup, lblFtpSetting, {cbFTPSetting, spbtnFTP, spbtnFTPDelete});
    FExportPanel->installEventFilter(this);

    // --- when it runs, its hotels and switches
    auto* right = Named(new QWidget(body), "pnlRight");
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rgSchedule = Named(new TRadioGroup(right), "rgSchedule");
    rgSchedule->setTitle(ScheduleCaption);
    rgSchedule->setToolTip(QStringLiteral("Setup schedule for report generate"));
    gbPattern = Named(new QGroupBox(PatternCaption, right), "gbPattern");
    auto* patternLayout = new QHBoxLayout(gbPattern);
    cbSchedule = Named(new QComboBox(gbPattern), "cbSchedule");
    pnlPattern = Named(new QWidget(gbPattern), "pnlPattern");
    auto* patternButtons = new QHBoxLayout(pnlPattern);
    patternButtons->setContentsMargins(0, 0, 0, 0);
    spbtnSchedule = ToolButton(pnlPattern, "spbtnSchedule", QStringLiteral("..."), QStringLiteral("Create/edit schedule for report automation"));
    spbtnDeleteSchedule = ToolButton(pnlPattern, "spbtnDeleteSchedule", QStringLiteral("X"),
                                     QStringLiteral("Delete schedule for report automation"));
    patternButtons->addWidget(spbtnSchedule);
    patternButtons->addWidget(spbtnDeleteSchedule);
    patternLayout->addWidget(cbSchedule, 1);
    patternLayout->addWidget(pnlPattern);
    gbHotel = Named(new QGroupBox(QStringLiteral("Hotel"), right), "gbHotel");
    auto* hotelLayout = new QGridLayout(gbHotel);
    clbHotel = Named(new THotelCheckListBox(gbHotel), "clbHotel");
    clbHotel->setMinimumHeight(90);
    btnHotelsAll = Named(new QPushButton(QStringLiteral("All"), gbHotel), "btnHotelsAll");
    btnHotelsNone = Named(new QPushButton(QStringLiteral("None"), gbHotel), "btnHotelsNone");
    hotelLayout->addWidget(clbHotel, 0, 0, 1, 2);
    hotelLayout->addWidget(btnHotelsAll, 1, 0);
    hotelLayout->addWidget(btnHotelsNone, 1, 1);
    gbHotel->setVisible(false);
    cbAllowOverwriteExistingFile = Named(new QCheckBox(QStringLiteral("Allow overwrite of existing file"), right),
                                         "cbAllowOverwriteExistingFile");
    cbAllowOverwriteExistingFile->setChecked(true);
    cbWorklist = Named(new QCheckBox(QStringLiteral("Worklist"), right), "cbWorklist");
    cbWorklist->setToolTip(QStringLiteral("Show on worklist overview"));
    cbActive = Named(new QCheckBox(QStringLiteral("Active"), right), "cbActive");
    cbActive->setChecked(true);
    rightLayout->addWidget(rgSchedule);
    rightLayout->addWidget(gbPattern);
    rightLayout->addWidget(gbHotel, 1);
    rightLayout->addWidget(cbAllowOverwriteExistingFile);
    rightLayout->addWidget(cbWorklist);
    rightLayout->addWidget(cbActive);
    rightLayout->addStretch();
    right->setFixedWidth(ScheduleButtonWidth + 160);

    auto* left = new QVBoxLayout;
    left->addWidget(fields);
    left->addWidget(FExportPanel);
    left->addStretch();
    auto* bodyLayout = new QHBoxLayout(body);
    bodyLayout->addLayout(left, 1);
    bodyLayout->addWidget(right);

    // The buttons are placed by hand on every resize.
    FButtonPanel = Named(new QWidget(this), "pnlButtons");
    FButtonPanel->setFixedHeight(ButtonPanelHeight);
    btnSaveClose = Named(new QPushButton(QStringLiteral("Save/Cl&ose"), FButtonPanel), "btnSaveClose");
    btnSaveClose->setDefault(true);
    btnClose = Named(new QPushButton(QStringLiteral("&Close"), FButtonPanel), "btnClose");
    const int width = std::max(btnSaveClose->sizeHint().width(), btnClose->sizeHint().width());
    for (QPushButton* button : {btnSaveClose, btnClose})
        button->resize(width, button->sizeHint().height());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblTitle);
    layout->addWidget(body, 1);
    layout->addWidget(FButtonPanel);
    // A fixed border: the window takes the size its contents need.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The export group's height gives each button a row as high as its panel.
    const int rows = int(ReportAutomationExportTypeCount) - 1;
    rgExportType->setFixedSize(ExportButtonWidth + 20, rows * RowPitch + 24);
    FExportPanel->setFixedSize(rgExportType->width() + PanelGap + DetailPanelWidth, rgExportType->height());
}

void TReportAutomationSetupFrm::FillUsers()
{
    TPersonnelFX users(nullptr, TXState::GetDefaultState());
    users.SelectForReportAutomationSetup(TPersonelTypeSet{TUserType::utOrdinary, TUserType::utSystem, TUserType::utAutoDay,
                                                          TUserType::utAutoNight, TUserType::utVelkadoOnline, TUserType::utHotel});
    TBasicClient* client = users.Client();
    client->Open();
    QList<std::pair<QString, int>> items;
    for (client->First(); !client->Eof(); client->Next())
        items.append({client->FieldByName(QStringLiteral("UserIdCode"))->AsString(),
                      client->FieldByName(QStringLiteral("UserIDNumber"))->AsInteger()});
    client->Close();
    std::stable_sort(items.begin(), items.end(), [](const auto& A, const auto& B) {
        return QString::compare(A.first, B.first, Qt::CaseInsensitive) < 0;
    });
    cbUserIdCode->clear();
    for (const auto& [code, number] : items)
        cbUserIdCode->addItem(code, number);
}

void TReportAutomationSetupFrm::FillPatternList()
{
    cbSchedule->clear();
    cbSchedule->addItem(NewItemText, NewItemKey);
    TRecurringPatternFX patterns(nullptr, TXState::GetDefaultState());
    patterns.SelectByRuleType(TRecurringRule::rtReportAutomationSchedule, TDateTime(0));
    TBasicClient* client = patterns.Client();
    client->Open();
    for (client->First(); !client->Eof(); client->Next())
        cbSchedule->addItem(patterns.Properties->Name(), patterns.Properties->Id());
    client->Close();
    cbSchedule->setCurrentIndex(0);
}

void TReportAutomationSetupFrm::FillFTPSettingList()
{
    cbFTPSetting->clear();
    cbFTPSetting->addItem(NewItemText, NewItemKey);
    // Read afresh: a target added from this window is listed at once.
    TReportAutomationFTPSettingFX settings(nullptr, TXState::GetDefaultState());
    settings.SetOrderBySQL(QStringLiteral("ORDER BY PK_ReportAutomationFTPSettingId"));
    TBasicClient* client = settings.Client();
    client->Open();
    for (client->First(); !client->Eof(); client->Next())
        cbFTPSetting->addItem(settings.Properties->Name(), settings.Properties->PK_ReportAutomationFTPSettingId());
    client->Close();
    cbFTPSetting->setCurrentIndex(0);
}

void TReportAutomationSetupFrm::AddReportKindRow(RAKind AKind)
{
    FclBasedOnReport->AppendRecord({Variant(int(AKind)), Variant(ModuleName(AKind)),
                                    Variant(ReportAutomationReportTypeNames[std::size_t(AKind)])});
}

void TReportAutomationSetupFrm::FillReportKindBox()
{
    const QSignalBlocker blocker(cmbBasedOnReport);
    FdsBasedOnReport->removeRows(0, FdsBasedOnReport->rowCount());
    TClientDataSet& list = *FclBasedOnReport;
    for (list.First(); !list.Eof(); list.Next()) {
        auto* module = new QStandardItem(list.FieldByName(VelkadoModuleField)->AsString());
        auto* report = new QStandardItem(list.FieldByName(ReportTypeNameField)->AsString());
        for (QStandardItem* item : {module, report}) {
            item->setData(list.FieldByName(IDField)->AsInteger(), Qt::UserRole);
            item->setEditable(false);
        }
        FdsBasedOnReport->appendRow({module, report});
    }
    cmbBasedOnReport->setCurrentIndex(-1);
}

void TReportAutomationSetupFrm::SetReportAutomationTypeSet(const TReportAutomationReportTypeSet& Value)
{
    FReportAutomationTypeSet = Value;
    FclBasedOnReport->EmptyDataSet();
    for (int kind = 0; kind < int(ReportAutomationReportTypeCount); ++kind)
        if (Value.Contains(RAKind(kind)))
            AddReportKindRow(RAKind(kind));
    FillReportKindBox();
}

int TReportAutomationSetupFrm::ReportKind() const
{
    const int index = cmbBasedOnReport->currentIndex();
    return index < 0 ? -1 : FdsBasedOnReport->item(index, 1)->data(Qt::UserRole).toInt();
}

void TReportAutomationSetupFrm::SelectReportKind(int AKind)
{
    int index = -1;
    for (int row = 0; row < FdsBasedOnReport->rowCount(); ++row)
        if (FdsBasedOnReport->item(row, 1)->data(Qt::UserRole).toInt() == AKind)
            index = row;
    {
        const QSignalBlocker blocker(cmbBasedOnReport);
        cmbBasedOnReport->setCurrentIndex(index);
    }
    // The rule runs for every value the box takes, also the one it had.
    cmbBasedOnReportChange();
}

int TReportAutomationSetupFrm::UserIdNumber() const
{
    // Text the user typed counts only when it names a listed user.
    const int index = cbUserIdCode->findText(cbUserIdCode->currentText(), Qt::MatchFixedString);
    return index < 0 ? -1 : cbUserIdCode->itemData(index).toInt();
}

int TReportAutomationSetupFrm::FileType() const { return CurrentCode(cbFileFormat); }
int TReportAutomationSetupFrm::PatternId() const { return CurrentCode(cbSchedule); }
int TReportAutomationSetupFrm::FTPSettingId() const { return CurrentCode(cbFTPSetting); }
int TReportAutomationSetupFrm::DateType() const { return CurrentCode(cbDateType); }
int TReportAutomationSetupFrm::DateType2() const { return CurrentCode(cbDateType2); }

bool TReportAutomationSetupFrm::HotelGroupShown() const { return !gbHotel->isHidden(); }

// --- loading

void TReportAutomationSetupFrm::SetReportAutomationId(int Value)
{
    FReportAutomationId = Value;
    // 1. The job row, made on first use in the opener's state.
    if (!FRepAutFX)
        FRepAutFX = std::make_unique<TReportAutomationFX>(nullptr, FXState);
    else {
        FRepAutFX->Client()->Close();
        FRepAutFX->Close();
    }
    FRepAutFX->Properties->SetPK_ReportAutomationId(Value);
    FRepAutFX->Client()->Open();
    if (Value < 0 || FRepAutFX->Client()->IsEmpty())
        LoadNewJob();
    else
        LoadExistingJob();
    LoadHotels();
}

void TReportAutomationSetupFrm::LoadNewJob()
{
    // 2. The first kind, named after itself.
    SelectReportKind(FdsBasedOnReport->rowCount() > 0 ? FdsBasedOnReport->item(0, 1)->data(Qt::UserRole).toInt() : -1);
    edName->setText(cmbBasedOnReport->currentText());
    RefreshTitle();
    edConfMailAddress->clear();
    cbUserIdCode->setCurrentIndex(cbUserIdCode->count() > 0 ? 0 : -1);
    SelectCode(cbFileFormat, int(RAMail::ramtPDF));
    const int kind = ReportKind();
    SelectCode(cbDateType, int(RADate::radtToday));
    cbDateType->setEnabled(!IsKind(TodayOnlyReportTypes, kind));
    for (QSpinBox* spin : {spedDaysBackward, spedDaysForward, spedDaysBackward2, spedDaysForward2})
        spin->setValue(0);
    cbDateType2->setEnabled(cbDateType->isEnabled() && IsKind(SecondPeriodReportTypes, kind));
    SelectCode(cbDateType2, DateType());
    DateTypeRule(cbDateType, spedDaysBackward, spedDaysForward);
    DateTypeRule(cbDateType2, spedDaysBackward2, spedDaysForward2);
}

void TReportAutomationSetupFrm::LoadExistingJob()
{
    TReportAutomationAccess& p = *FRepAutFX->Properties;
    // 3. A kind the list does not offer (the empty set of a report window) becomes its only row.
    const int kind = p.BasedOnReport();
    if (kind >= 0 && kind < int(ReportAutomationReportTypeCount) && !FclBasedOnReport->Locate(IDField, QList<Variant>{Variant(kind)})) {
        FclBasedOnReport->EmptyDataSet();
        AddReportKindRow(RAKind(kind));
        FillReportKindBox();
    }
    edName->setText(p.Name());
    RefreshTitle();
    edConfMailAddress->setText(p.ConfirmationMail());
    SelectReportKind(kind);
    SelectCode(cbUserIdCode, p.FK_DSLUserIdNumber());
    rgExportType->SetItemIndex(p.ExportType() - 1);
    rgExportTypeClick();
    rgSchedule->SetItemIndex(p.ScheduleType());
    rgScheduleClick();
    if (cbSchedule->findData(p.FK_RecurringPatternId()) >= 0)
        SelectCode(cbSchedule, p.FK_RecurringPatternId());
    SelectCode(cbFileFormat, p.MailType());
    cbActive->setChecked(p.Active());
    cbWorklist->setChecked(p.IsWorkList());
    cbAllowOverwriteExistingFile->setChecked(p.AllowOverwriteExisting());
    if (cbFTPSetting->findData(p.FK_ReportAutomationFTPSetting()) >= 0)
        SelectCode(cbFTPSetting, p.FK_ReportAutomationFTPSetting());
    switch (RAExport(p.ExportType())) {
    case RAExport::raetPrint: {
        const int printer = cbPrinterName->findText(p.ExportName(), Qt::MatchFixedString);
        if (printer >= 0)
            cbPrinterName->setCurrentIndex(printer);
        else
            cbPrinterName->setEditText(p.ExportName());   // no longer installed: kept by name
        break;
    }
    case RAExport::raetMail: edEmailAddress->setText(p.ExportName()); break;
    case RAExport::raetFile: edFolderName->setText(p.ExportName()); break;
    default: break;
    }
    SelectCode(cbDateType, p.DateType());
    cbDateType->setEnabled(!IsKind(TodayOnlyReportTypes, kind));
    DateTypeRule(cbDateType, spedDaysBackward, spedDaysForward);
    spedDaysBackward->setValue(p.DaysBackward());
    spedDaysForward->setValue(p.DaysForward());
    SelectCode(cbDateType2, p.DateType2());
    cbDateType2->setEnabled(cbDateType->isEnabled() && IsKind(SecondPeriodReportTypes, kind));
    DateTypeRule(cbDateType2, spedDaysBackward2, spedDaysForward2);
    spedDaysBackward2->setValue(p.DaysBackward2());
    spedDaysForward2->setValue(p.DaysForward2());
}

void TReportAutomationSetupFrm::LoadHotels()
{
    // 4. The job's hotels, or the signed-in hotel for a job without any.
    TLoginSMX& login = GetLoginSMX();
    QStringList hotels;
    if (FReportAutomationId >= 0) {
        TReportAutomationCustomerXTabFX links(nullptr, FXState);
        links.Properties->SetFK_ReportAutomationId(FReportAutomationId);
        TBasicClient* client = links.Client();
        client->Open();
        for (client->First(); !client->Eof(); client->Next()) {
            int hotel = 0;
            if (TCustomerFX::GetHotelNumberFromCustomerNumber(links.Properties->FK_CustomerNumber(), hotel))
                hotels << QString::number(hotel);
        }
        client->Close();
    }
    if (hotels.isEmpty())
        hotels << QString::number(login.HotelNumber());
    const QString csv = hotels.join(QLatin1Char(','));
    if (!FHotelList)
        FHotelList = std::make_unique<TCustomerFX>(nullptr, TXState::GetDefaultState());
    else
        FHotelList->Client()->Close();
    const auto order = THotelSortOrder(THotelSetupTX::SettingInt(TSetting::hsSortHotelList, login.HotelCustomerNumber()));
    FHotelList->SelectWithHotelsChecked(csv, login.UserIDNumber(), order);
    FHotelList->Client()->Open();
    THotelSelect* hotelSelect = clbHotel->Controller();
    hotelSelect->SetCheckedHotels(FHotelList->Client());
    hotelSelect->SetHotelNumbersSelected(csv);
    // 5. The group shows when the list does.
    gbHotel->setVisible(!clbHotel->isHidden());
}

// --- the rules

void TReportAutomationSetupFrm::cmbBasedOnReportChange()
{
    const int kind = ReportKind();
    // 1. The file types the kind may be written as; the first selected.
    cbFileFormat->clear();
    for (int t = int(RAMail::ramtHTML); t <= int(RAMail::ramtTxt); ++t)
        cbFileFormat->addItem(ReportAutomationMailTypeNames[t], t);
    if (IsKind(DigitalExportReportTypes, kind))
        cbFileFormat->addItem(ReportAutomationMailTypeNames[int(RAMail::ramtXML)], int(RAMail::ramtXML));
    if (IsKind(XLSDataReportTypes, kind))
        cbFileFormat->addItem(ReportAutomationMailTypeNames[int(RAMail::ramtXLSData)], int(RAMail::ramtXLSData));
    cbFileFormat->setCurrentIndex(0);
    // 2. A today-only kind has its date type fixed.
    if (IsKind(TodayOnlyReportTypes, kind)) {
        SelectCode(cbDateType, int(RADate::radtToday));
        cbDateType->setEnabled(false);
    } else {
        cbDateType->setEnabled(true);
    }
    DateTypeRule(cbDateType, spedDaysBackward, spedDaysForward);
    // 3. The second period only for the kinds that take one.
    cbDateType2->setEnabled(IsKind(SecondPeriodReportTypes, kind));
    DateTypeRule(cbDateType2, spedDaysBackward2, spedDaysForward2);
    // 4. A data export is not printed.
    rgExportType->Buttons(int(RAExport::raetPrint) - 1)->setEnabled(!IsKind(DigitalExportReportTypes, kind));
}

void TReportAutomationSetupFrm::rgExportTypeClick()
{
    struct TDetail {
        QWidget* Panel;
        QLabel* Label;
        QWidget* Input;
        QList<QWidget*> Buttons;
    };
    const TDetail details[] = {{pnlPrinter, lblPrinter, cbPrinterName, {}},
                               {pnlMail, lblMailAddress, edEmailAddress, {}},
                               {pnlFileName, lblFolderName, edFolderName, {spbtnFileBackupPath}},
                               {pnlFTPSetup, lblFtpSetting, cbFTPSetting, {spbtnFTP, spbtnFTPDelete}}};
    const int chosen = rgExportType->ItemIndex();
    for (int i = 0; i < int(std::size(details)); ++i) {
        const TDetail& d = details[i];
        const bool on = i == chosen;
        d.Panel->setEnabled(on);
        d.Label->setEnabled(on);
        d.Input->setEnabled(on);
        for (QWidget* button : d.Buttons)
            button->setEnabled(on);
        if (on)
            d.Input->setFocus();
    }
}

void TReportAutomationSetupFrm::rgScheduleClick()
{
    const int chosen = rgSchedule->ItemIndex();
    const bool pattern = chosen >= 0 && RASchedule(chosen) != RASchedule::rarptFirewarningList;
    cbSchedule->setEnabled(pattern);
    gbPattern->setEnabled(pattern);
    pnlPattern->setEnabled(pattern);
}

void TReportAutomationSetupFrm::DateTypeRule(QComboBox* ABox, QSpinBox* ABack, QSpinBox* AForward)
{
    const bool custom = ABox->isEnabled() && CurrentCode(ABox) == int(RADate::radtCustom);
    ABack->setEnabled(custom);
    AForward->setEnabled(ABack->isEnabled());
}

void TReportAutomationSetupFrm::cbDateTypeChange() { DateTypeRule(cbDateType, spedDaysBackward, spedDaysForward); }

void TReportAutomationSetupFrm::cbDateType2Change() { DateTypeRule(cbDateType2, spedDaysBackward2, spedDaysForward2); }

void TReportAutomationSetupFrm::RefreshTitle()
{
    const QString title = Format(TResourceStrings::Load(TitleRes), {edName->text()});
    lblTitle->SetTitleCaption(title);
    setWindowTitle(title);
}

void TReportAutomationSetupFrm::btnHotelsAllClick() { clbHotel->Controller()->SetAllHotelsChecked(true); }

void TReportAutomationSetupFrm::btnHotelsNoneClick()
{
    clbHotel->Controller()->SetHotelNumbersSelected(QString::number(GetLoginSMX().HotelNumber()));
}

QString TReportAutomationSetupFrm::FolderStart(const QString& AFolderText)
{
    if (AFolderText.isEmpty())
        return QString();
    if (QFileInfo(AFolderText).isDir())
        return AFolderText;
    // Linux has no drive letters: the user's own folder stands in for the first fixed drive.
    return QDir::homePath();
}

void TReportAutomationSetupFrm::spbtnFileBackupPathClick()
{
    QString folder = FolderStart(edFolderName->text());
    if (FoundationWidgets::FolderBrowseFor(TResourceStrings::Load(FolderCaptionRes), folder))
        edFolderName->setText(folder);
}

// --- patterns and FTP targets

void TReportAutomationSetupFrm::spbtnScheduleClick()
{
    if (cbSchedule->currentIndex() < 0)
        return;
    const int oldId = PatternId();
    // The dialog releases itself once control returns to the event loop.
    QPointer<TFormRecurringPattern> form = new TFormRecurringPattern(this);
    const QString caption = TResourceStrings::Load(ScheduleCaptionRes);
    form->setWindowTitle(caption);
    form->lblTitle->SetTitleCaption(caption);
    form->SetRecurrencePatternId(oldId);
    form->SetWareNumber(-1);
    form->SetRecurringRuleSet(TRecurringRuleSet{TRecurringRule::rtReportAutomationSchedule});
    const int schedule = rgSchedule->ItemIndex();
    if (schedule == int(RASchedule::rarptBeforeNightAudit) || schedule == int(RASchedule::rarptAfterNightAudit))
        form->SetRecurringPeriodSet(TRecurringPeriodSet{TRecurringPeriod::rpNone, TRecurringPeriod::rpDaily, TRecurringPeriod::rpWeekly,
                                                        TRecurringPeriod::rpMonthly, TRecurringPeriod::rpYearly});
    form->LoadSettings();
    TTForm::CenterOverParentMDIForm(this, form);
    form->exec();
    if (!form || form->ModalResult() != mrOk)
        return;
    int newId = -1;
    {
        std::unique_ptr<TVelkadoSplash> splash(TFormVelkado::Create<TVelkadoSplash>(this));
        const QString saving = TResourceStrings::Load(SavingScheduleRes);
        splash->SetCaption(saving);
        splash->SetCurrentItem(saving);
        splash->SetShowGauge(false);
        splash->SetCenterOver(this);
        splash->show();
        splash->repaint();
        InOwnState(ScheduleStateName, [&](TDbState* AState) {
            TRecurringPatternMX::DeleteRecurringPattern(AState, oldId);
            TRecurringPatternMX::SaveRecurringPattern(AState, -1, form->RecurringPatternRecord(), form->RecurringValue(), newId);
            if (oldId > 0)
                TReportAutomationFX::UpdateRecurring(AState, oldId, newId);
            return true;
        });
    }
    FillPatternList();
    SelectCode(cbSchedule, newId);
}

void TReportAutomationSetupFrm::spbtnDeleteScheduleClick()
{
    const int id = PatternId();
    if (id == NewItemKey || cbSchedule->currentIndex() < 0)
        return;
    QString job;
    if (TReportAutomationFX::FirstJobWithPattern(id, job)) {
        TDialog::MessageDLGCenter(this, Format(TResourceStrings::Load(ScheduleUsedRes), {job}), TMsgDlgType::mtInformation,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return;
    }
    InOwnState(DeleteScheduleStateName, [&](TDbState* AState) { return TRecurringPatternMX::DeleteRecurringPattern(AState, id); });
    FillPatternList();
}

void TReportAutomationSetupFrm::spbtnFTPClick()
{
    const bool wasNew = cbFTPSetting->currentIndex() < 0 || FTPSettingId() == NewItemKey;
    const int key = wasNew ? NewItemKey : FTPSettingId();
    bool saved = false;
    InOwnState(FTPStateName, [&](TDbState* AState) {
        TReportAutomationSetupFTPFrm form(this);
        form.SetXState(AState);
        form.SetCaptionPrefix(FTPCaptionPrefix);
        TTForm::CenterOverParentMDIForm(this, &form);
        form.SetPK_ReportAutomationFTPSettingId(key);
        form.exec();
        saved = form.ModalResult() == mrOk;
        return saved;
    });
    if (!saved)
        return;
    // Refilled once committed, so that the list reads the new target.
    FillFTPSettingList();
    if (wasNew)
        cbFTPSetting->setCurrentIndex(cbFTPSetting->count() - 1);
    else
        SelectCode(cbFTPSetting, key);
}

void TReportAutomationSetupFrm::spbtnFTPDeleteClick()
{
    const int key = FTPSettingId();
    if (key == NewItemKey || cbFTPSetting->currentIndex() < 0)
        return;
    QString job;
    if (TReportAutomationFX::FirstJobWithFTPSetting(key, job)) {
        TDialog::MessageDLGCenter(this, Format(TResourceStrings::Load(FTPUsedRes), {job}), TMsgDlgType::mtInformation,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return;
    }
    InOwnState(DeleteFTPStateName, [&](TDbState* AState) {
        TReportAutomationFTPSettingFX fx(nullptr, AState);
        fx.Delete();
        fx.Properties->SetPK_ReportAutomationFTPSettingId(key);
        fx.ExecSQL();
        return true;
    });
    FillFTPSettingList();
}

// --- checking and saving

QString TReportAutomationSetupFrm::ValidateJob(QWidget*& AFocus)
{
    QString message;
    AFocus = nullptr;
    const auto fail = [&](const QString& AMessage, QWidget* AControl) {
        message = AMessage;
        AFocus = AControl;
    };
    // 1. The name.
    if (edName->text().isEmpty())
        fail(Required(lblName->text()), edName);
    // 2. A confirmation address must be one.
    const QString confirmation = edConfMailAddress->text().trimmed();
    if (message.isEmpty() && !confirmation.isEmpty() && !TString::ValidEmailAddress(confirmation))
        fail(TResourceStrings::Load(InvalidMailRes), edConfMailAddress);
    // 3. and 4. What starts it.
    const int schedule = rgSchedule->ItemIndex();
    if (message.isEmpty() && schedule < 0)
        fail(Required(ScheduleCaption), nullptr);
    if (message.isEmpty() && (schedule == int(RASchedule::rarptPattern) || schedule == int(RASchedule::rarptSecurity)) &&
        PatternId() == NewItemKey)
        fail(Required(PatternCaption), cbSchedule);
    // 5. Where it goes.
    if (message.isEmpty()) {
        switch (rgExportType->ItemIndex() + 1) {
        case int(RAExport::raetPrint):
            if (FileType() == int(RAMail::ramtTxt))
                fail(TResourceStrings::Load(TextPrintRes), nullptr);
            break;
        case int(RAExport::raetMail):
            if (edEmailAddress->text().isEmpty())
                fail(Required(EmailAddressCaption), edEmailAddress);
            break;
        case int(RAExport::raetFile):
            if (edFolderName->text().isEmpty())
                fail(Required(FolderNameCaption), edFolderName);
            break;
        case int(RAExport::raetFTP):
            if (FTPSettingId() == NewItemKey)
                fail(Required(FTPSettingCaption), cbFTPSetting);
            break;
        default: fail(Required(ExportTypeCaption), nullptr); break;
        }
    }
    // 6. The hotels, when the user chooses them.
    if (message.isEmpty() && HotelGroupShown() && clbHotel->Controller()->CheckedCount() == 0)
        fail(TResourceStrings::Load(NoHotelsRes), clbHotel);
    // The user must be one of the list.
    if (message.isEmpty() && UserIdNumber() < 0)
        fail(Required(lblUserIdCode->text()), cbUserIdCode);
    // 7. The user's rights.
    if (message.isEmpty()) {
        QWidget* focus = nullptr;
        const QString access = AccessCheck(focus);
        if (!access.isEmpty())
            fail(access, focus);
    }
    // 8. The file type, whatever came before.
    const int kind = ReportKind();
    const int fileType = FileType();
    if (fileType < 0)
        fail(Required(FileTypeCaption), cbFileFormat);
    else if (fileType == int(RAMail::ramtXML) && !IsKind(DigitalExportReportTypes, kind))
        fail(TResourceStrings::Load(XMLKindRes), cbFileFormat);
    else if (fileType == int(RAMail::ramtXLSData) && !IsKind(XLSDataReportTypes, kind))
        fail(TResourceStrings::Load(XLSKindRes), cbFileFormat);
    else if (fileType == int(RAMail::ramtXLSData) && rgExportType->ItemIndex() + 1 == int(RAExport::raetPrint))
        fail(TResourceStrings::Load(XLSPrintRes), cbFileFormat);
    return message;
}

QString TReportAutomationSetupFrm::AccessCheck(QWidget*& AFocus)
{
    AFocus = nullptr;
    const int kind = ReportKind();
    if (IsKind(DigitalExportReportTypes, kind))
        return QString();
    const int user = UserIdNumber();
    const QString code = cbUserIdCode->currentText();
    TPersonelAccessFX access(nullptr, TXState::GetDefaultState());
    access.Properties->SetUserIdNumber(user);
    access.Properties->SetAreaNumber(SelectorArea);
    access.Properties->SetAreaFunctionNumber(int(SelectorFunction(kind)));
    access.Client()->Open();
    const bool denied = access.Client()->IsEmpty() || TAccessLevel(access.Properties->Access()) == TAccessLevel::alNoAccess;
    access.Client()->Close();
    if (denied) {
        const QString name = kind >= 0 && kind < int(ReportAutomationReportTypeCount) ? ReportAutomationReportTypeNames[kind] : QString();
        return Format(TResourceStrings::Load(NoReportAccessRes), {code, name});
    }
    for (int i = 0; i < clbHotel->Count(); ++i) {
        if (!clbHotel->Checked(i))
            continue;
        TPersonnelFX staff(nullptr, TXState::GetDefaultState());
        staff.SelectUserForLogin(user, clbHotel->Objects(i));
        staff.Client()->Open();
        const bool found = !staff.Client()->IsEmpty();
        staff.Client()->Close();
        if (!found)
            return Format(TResourceStrings::Load(NoHotelAccessRes), {code, clbHotel->Items(i)});
    }
    return QString();
}

void TReportAutomationSetupFrm::btnSaveCloseClick()
{
    // 1. The checks.
    QWidget* focus = nullptr;
    const QString message = ValidateJob(focus);
    if (!message.isEmpty()) {
        TDialog::MessageDLGCenter(nullptr, message, TMsgDlgType::mtError, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        if (focus)
            focus->setFocus();
        return;
    }
    if (!FRepAutFX)
        SetReportAutomationId(FReportAutomationId);
    // The opener's transaction begins with the first write.
    if (!FXState->HoldsTransaction())
        TXState::StartTransaction(FXState, SaveStateName);
    // 2. The row in edit state.
    TBasicClient* client = FRepAutFX->Client();
    const bool isNew = FReportAutomationId < 1 || client->IsEmpty();
    if (client->IsEmpty())
        client->Append();
    else
        client->Edit();
    // 3. The row takes the controls.
    TReportAutomationAccess& p = *FRepAutFX->Properties;
    const int kind = ReportKind();
    const int exportType = rgExportType->ItemIndex() + 1;
    const int schedule = rgSchedule->ItemIndex();
    p.SetName(edName->text());
    p.SetConfirmationMail(edConfMailAddress->text().trimmed());
    p.SetBasedOnReport(kind);
    p.SetFK_DSLUserIdNumber(UserIdNumber());
    p.SetExportType(exportType);
    switch (RAExport(exportType)) {
    case RAExport::raetPrint: p.SetExportName(cbPrinterName->currentText()); break;
    case RAExport::raetMail: p.SetExportName(edEmailAddress->text()); break;
    case RAExport::raetFile: p.SetExportName(edFolderName->text()); break;
    case RAExport::raetFTP: p.SetFK_ReportAutomationFTPSetting(FTPSettingId()); break;
    default: break;
    }
    p.SetMailType(FileType());
    p.SetScheduleType(schedule);
    p.SetFK_RecurringPatternId(RASchedule(schedule) == RASchedule::rarptFirewarningList ? NewItemKey : PatternId());
    p.SetActive(cbActive->isChecked());
    p.SetIsWorkList(cbWorklist->isChecked());
    p.SetDateType(DateType());
    p.SetDaysBackward(spedDaysBackward->value());
    p.SetDaysForward(spedDaysForward->value());
    p.SetAllowOverwriteExisting(cbAllowOverwriteExistingFile->isChecked());
    if (IsKind(DigitalExportReportTypes, kind))
        p.SetReportAutomationType(DigitalExportJobKind);
    p.SetDateType2(DateType2());
    p.SetDaysBackward2(spedDaysBackward2->value());
    p.SetDaysForward2(spedDaysForward2->value());
    // 4. Posted and applied; a new job's key read back.
    client->Post();
    if (!client->ApplyUpdates())
        throw Exception(QStringLiteral("TReportAutomationSetupFrm.btnSaveCloseClick: the job was not saved"));
    int job = FReportAutomationId;
    if (isNew) {
        Variant identity;
        if (!FRepAutFX->GetIdentity(identity, false))
            throw Exception(QStringLiteral("TReportAutomationSetupFrm.btnSaveCloseClick: the new job has no key"));
        job = identity.AsInteger();
        FReportAutomationId = job;
    }
    // 5. The hotel links.
    SaveHotelLinks(job);
    // 6. Done.
    done(mrOk);
}

void TReportAutomationSetupFrm::SaveHotelLinks(int AReportAutomationId)
{
    for (int i = 0; i < clbHotel->Count(); ++i) {
        int customer = 0;
        if (!TCustomerFX::GetCustomerNumberFromHotelNumber(clbHotel->Objects(i), customer))
            continue;
        TReportAutomationCustomerXTabFX existing(nullptr, FXState);
        existing.Properties->SetFK_ReportAutomationId(AReportAutomationId);
        existing.Properties->SetFK_CustomerNumber(customer);
        existing.Client()->Open();
        const bool linked = !existing.Client()->IsEmpty();
        existing.Client()->Close();
        const bool checked = clbHotel->Checked(i);
        if (linked == checked)
            continue;
        TReportAutomationCustomerXTabFX link(nullptr, FXState);
        if (checked)
            link.Insert();
        else
            link.Delete();
        link.Properties->SetFK_ReportAutomationId(AReportAutomationId);
        link.Properties->SetFK_CustomerNumber(customer);
        link.ExecSQL(false, true);
    }
}

void TReportAutomationSetupFrm::done(int AResult)
{
    FModalResult = AResult == QDialog::Rejected ? mrCancel : AResult;
    QDialog::done(FModalResult);
    // Closing frees the job, the hotels and the report-kind list.
    FRepAutFX.reset();
    FHotelList.reset();
    FclBasedOnReport.reset();
}

// --- placing

void TReportAutomationSetupFrm::resizeEvent(QResizeEvent* AEvent)
{
    QDialog::resizeEvent(AEvent);
    PlaceButtons();
}

bool TReportAutomationSetupFrm::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == FExportPanel && (AEvent->type() == QEvent::Resize || AEvent->type() == QEvent::Show))
        PlaceDetailPanels();
    return QDialog::eventFilter(AWatched, AEvent);
}

void TReportAutomationSetupFrm::PlaceButtons()
{
    const int top = (FButtonPanel->height() - btnClose->height()) / 2;
    btnClose->move(FButtonPanel->width() - ButtonMargin - btnClose->width(), top);
    btnSaveClose->move(btnClose->x() - btnClose->width() - ButtonGap, top);
}

void TReportAutomationSetupFrm::PlaceDetailPanels()
{
    if (QLayout* layout = rgExportType->layout())
        layout->activate();
    const QWidget* panels[] = {pnlPrinter, pnlMail, pnlFileName, pnlFTPSetup};
    const int left = rgExportType->x() + rgExportType->width() + PanelGap;
    for (int i = 0; i < int(std::size(panels)); ++i) {
        QRadioButton* button = rgExportType->Buttons(i);
        QWidget* panel = const_cast<QWidget*>(panels[i]);
        const int height = panel->sizeHint().height();
        // Level with the button: their middles on one line.
        const int middle = rgExportType->y() + button->y() + button->height() / 2;
        panel->setGeometry(left, middle - height / 2, DetailPanelWidth, height);
    }
}

// --- the report windows' automation button

void TReportAutomationSetupFrm::SetJobPicker(TJobPicker APicker)
{
    JobPicker() = std::move(APicker);
}

void TReportAutomationSetupFrm::OpenForReportWindow(TqxhReportMDIForm_W10& AForm, int AReportType)
{
    if (AReportType < 0 || AReportType >= int(ReportAutomationReportTypeCount))
        return;
    const RAKind kind = RAKind(AReportType);
    // 1. and 2. The jobs of the kind: none gives a new one, one that job, several a choice.
    QList<std::pair<QString, int>> jobs;
    {
        TReportAutomationFX fx(nullptr, TXState::GetDefaultState());
        fx.SelectForReportAutomationView(TReportAutomationReportTypeSet{kind}, 0, false);
        TBasicClient* client = fx.Client();
        client->Open();
        for (client->First(); !client->Eof(); client->Next())
            jobs.append({fx.Properties->Name(), fx.Properties->PK_ReportAutomationId()});
        client->Close();
    }
    int id = -1;
    if (jobs.size() == 1)
        id = jobs.first().second;
    else if (jobs.size() > 1) {
        if (!JobPicker()) {
            TReportBuilderComponent::ShowMessage(TResourceStrings::Load(PickerNotAvailableRes));
            return;
        }
        if (!JobPicker()(&AForm, jobs, id))
            return;
    }
    // 3. to 5. The window in a state of the opener's, committed on OK.
    TDbState* state = TXState::Get(QString::fromLatin1(AForm.metaObject()->className()) + OpenerStateSuffix);
    TModalResult result = mrCancel;
    try {
        TReportAutomationSetupFrm window(&AForm);
        window.SetXState(state);
        window.SetReportAutomationTypeSet(id < 0 ? TReportAutomationReportTypeSet{kind} : NoKinds());
        window.SetReportAutomationId(id);
        TTForm::CenterOverParent(&AForm, &window);
        window.exec();
        result = window.ModalResult();
    } catch (...) {
        TXState::Drop(state, false);
        throw;
    }
    TXState::Drop(state, result == mrOk);
}

namespace ReportAutomationSetup {

void TUnitController::Initialization()
{
    TqxhReportMDIForm_W10::SetReportAutomationSetup(
        [](TqxhReportMDIForm_W10& AForm, int AReportType) { TReportAutomationSetupFrm::OpenForReportWindow(AForm, AReportType); });
    TReportAutomationSetupFrm::SetJobPicker(&TReportAutomationSelectFrm::PickJob);
}

void TUnitController::Finalization()
{
    TqxhReportMDIForm_W10::SetReportAutomationSetup({});
    TReportAutomationSetupFrm::SetJobPicker({});
}

}   // namespace ReportAutomationSetup

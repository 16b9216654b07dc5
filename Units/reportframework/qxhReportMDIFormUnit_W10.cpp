#include "Units/reportframework/qxhReportMDIFormUnit_W10.h"

#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/Application.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/customers/CustomerFX.h"
#include "Units/gui/CaptionButton.h"
#include "Units/reportframework/ProductSearchUnit.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/login/LoginSMX.h"
#include "Units/output/OutputRuleClientMX.h"
#include "Units/products/ProductFX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportProgress.h"
#include "Units/reportframework/rbPrvDlg.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTime>
#include <QValidator>
#include <QWidget>

namespace {

constexpr int FormHeight = 592;
constexpr int FormWidth = 743;
constexpr QChar Backspace = QChar(8);
// What a typed number list is made of besides its digits: "," and blanks between the
// numbers ("1, 3, 5-12"), and "-" in a range.
constexpr QChar ListSeparator = QLatin1Char(',');
constexpr QChar Blank = QLatin1Char(' ');
// The engine's plain-text device: the whole report, each page a grid of characters (the
// export-file device writes only components flagged for it, which the layouts have none of).
const QString TextFileDevice = QStringLiteral("PrinterFile");
constexpr QChar RangeSign = QLatin1Char('-');
const QString VATFactorFormat = QStringLiteral("0.####");
// The reports' function of report automation in the access rights.
constexpr int ReportAutomationFunction = 14;

QSet<QChar> WithDigits(QSet<QChar> AChars)
{
    for (char c = '0'; c <= '9'; ++c)
        AChars.insert(QLatin1Char(c));
    return AChars;
}

// Takes a text only when each of its characters is in the set, whether typed or pasted.
class TCharSetValidator : public QValidator {
public:
    TCharSetValidator(const QSet<QChar>& AValid, QObject* AParent) : QValidator(AParent), FValid(AValid) {}
    State validate(QString& AInput, int&) const override
    {
        for (const QChar c : AInput)
            if (!FValid.contains(c))
                return Invalid;
        return Acceptable;
    }

private:
    QSet<QChar> FValid;
};

}   // namespace

namespace ReportFormTexts {
QString MultipleHotels() { return QObject::tr("Multiple hotels"); }
QString MultibleHotels() { return QObject::tr("Multible hotels"); }
QString AllHotels() { return QObject::tr("All hotels"); }
QString VATFactorReport() { return QObject::tr("Prices corrected with the following VAT factor: %s"); }
QString VATFactorCheckBox() { return QObject::tr("Correct w. VAT Factor: %s"); }
QString ReportAutomationNotAvailable() { return QObject::tr("Report automation is not available yet."); }
}   // namespace ReportFormTexts

TqxhReportMDIForm_W10::TqxhReportMDIForm_W10(QWidget* AOwner, const QString& AReportName)
    : TUIsettingForm(AOwner, AReportName),
      // Known from the start, so that the windows' constructors can give them to their edits.
      FValidHallChars(WithDigits({Backspace, ListSeparator, Blank, RangeSign})),
      FValidCustomerNumberChars(WithDigits({Backspace, ListSeparator, Blank}))
{
}

TqxhReportMDIForm_W10::~TqxhReportMDIForm_W10() = default;

TVelkadoSplash* TqxhReportMDIForm_W10::Splash() const
{
    return fSplash.data();
}

namespace {
TqxhReportMDIForm_W10::TReportAutomationSetup& AutomationSetup()
{
    static TqxhReportMDIForm_W10::TReportAutomationSetup setup;
    return setup;
}
}   // namespace

void TqxhReportMDIForm_W10::SetReportAutomationSetup(TReportAutomationSetup ASetup)
{
    AutomationSetup() = std::move(ASetup);
}

void TqxhReportMDIForm_W10::CreateOpenReportAutomation(int AReportAutomationReportType)
{
    if (!AutomationSetup()) {
        TReportBuilderComponent::ShowMessage(ReportFormTexts::ReportAutomationNotAvailable());
        return;
    }
    AutomationSetup()(*this, AReportAutomationReportType);
}

TAccessLevel TqxhReportMDIForm_W10::ReportAutomationAccess()
{
    TLoginSMX& login = GetLoginSMX();
    if (!login.SignedIn())
        return TAccessLevel::alNoAccess;
    if (login.IsMasterLogin())
        return TAccessLevel::alReadWrite;
    return login.HasAccess(TSelectorAreaFunctions::afExecReports, ReportAutomationFunction);
}

void TqxhReportMDIForm_W10::SetupReportAutomationStuff(QWidget* AbtnReportAutomation, QWidget* ApnlReportAutomation)
{
    TLoginSMX& login = GetLoginSMX();
    const bool enabled = ReportAutomationAccess() == TAccessLevel::alReadWrite &&
                         THotelSetupTX::SettingBool(TSetting::hsReportAutomationEnable, login.HotelCustomerNumber());
    for (QWidget* w : {AbtnReportAutomation, ApnlReportAutomation})
        if (w)
            w->setEnabled(enabled);
}

void TqxhReportMDIForm_W10::ShowReportAutomationStuff()
{
    SetupReportAutomation(ReportAutomationAccess());
    if (QWidget* button = CaptionButtonReportAutomation())
        button->setVisible(true);
}

void TqxhReportMDIForm_W10::SetHotelList(THotelCheckListBox* AList)
{
    TLoginSMX& login = GetLoginSMX();
    if (!AList || !login.SignedIn() || FHotelList)
        return;
    FHotelList = std::make_unique<TCustomerFX>(nullptr, TXState::GetDefaultState());
    const auto order = THotelSortOrder(THotelSetupTX::SettingInt(TSetting::hsSortHotelList, login.HotelCustomerNumber()));
    FHotelList->SelectWithHotelsChecked(QString::number(login.HotelNumber()), login.UserIDNumber(), order);
    FHotelList->Client()->Open();
    AList->Controller()->SetCheckedHotels(FHotelList->Client());
}

void TqxhReportMDIForm_W10::Creating()
{
    FHotelNumberCSV.clear();
    FTxtFileName.clear();
    resize(FormWidth, FormHeight);
    TLoginSMX& login = GetLoginSMX();
    FAmountIn1000 = login.SignedIn() &&
                    THotelSetupTX::SettingBool(TSetting::hsShowPricesInThousands, login.HotelCustomerNumber());
}

void TqxhReportMDIForm_W10::AcceptNumberList(QLineEdit* AEdit) const
{
    AEdit->setValidator(new TCharSetValidator(FValidHallChars, AEdit));
}

void TqxhReportMDIForm_W10::AcceptCustomerNumbers(QLineEdit* AEdit) const
{
    AEdit->setValidator(new TCharSetValidator(FValidCustomerNumberChars, AEdit));
}

void TqxhReportMDIForm_W10::closeEvent(QCloseEvent* AEvent)
{
    TUIsettingForm::closeEvent(AEvent);
    if (AEvent->isAccepted())
        setAttribute(Qt::WA_DeleteOnClose);
}

void TqxhReportMDIForm_W10::RunOutput(TReportOutputType AType, const std::function<void(TppReport&)>& ASend)
{
    fReportOutputType = AType;
    // The window freed on every way out, exceptions included; they go on to the caller.
    struct TSplashGuard {
        QPointer<TVelkadoSplash>& Splash;
        ~TSplashGuard() { delete Splash.data(); Splash = nullptr; }
    } guard{fSplash};
    // Owned by this window and centred over it; the report window shows it when it wants.
    fSplash = TFormVelkado::Create<TVelkadoSplash>(this);
    fSplash->SetCenterOver(this);
    // Its Cancel ends a preparation that checks for it, silently.
    ReportProgress::StartOutput(*this);
    TppReport* report = nullptr;
    try {
        report = PrepareNew();
    } catch (const EReportCancelled&) {
        return;
    }
    if (!report)
        return;
    ASend(*report);
}

void TqxhReportMDIForm_W10::Preview()
{
    QElapsedTimer timer;
    timer.start();
    RunOutput(TReportOutputType::rotPreview, [&](TppReport& report) {
        report.Reset();
        report.SetDeviceType(ppScreenDevice);
        report.SetShowPrintDialog(false);
        const TEmailInfo* mail = GetEmailInfo();
        if (!mail->Subject.isEmpty())
            report.SetDocumentName(mail->Subject);
        report.Print();
        if (GetLoginSMX().SignedIn() && GetLoginSMX().IsMarolindLogin())
            if (TrbPrintPreview* preview = TrbPrintPreview::LastOpened())
                preview->setWindowTitle(preview->windowTitle() + TimeSpentCaption(timer.elapsed()));
    });
}

QString TqxhReportMDIForm_W10::TimeSpentCaption(qint64 AMilliseconds)
{
    return QStringLiteral(" [Time spent: ") + QTime::fromMSecsSinceStartOfDay(int(AMilliseconds)).toString(QStringLiteral("hh:mm:ss.zzz")) +
           QStringLiteral("]");
}

void TqxhReportMDIForm_W10::Print()
{
    RunOutput(TReportOutputType::rotPrint, [&](TppReport& report) {
        report.Reset();
        report.SetDeviceType(ppPrinterDevice);
        QString printer;
        TOutputRuleClientMX rules;
        const bool found = rules.GetReportPrinterName(printer);
        bool showDialog = !found;
        report.SetPrinterName(printer);
        // A rule printer that is not installed leaves the default printer: ask.
        if (!showDialog && report.PrinterName().compare(printer, Qt::CaseInsensitive) != 0)
            showDialog = true;
        report.SetShowPrintDialog(showDialog);
        report.SetAllowPrintToFile(false);
        report.SetAllowPrintToArchive(false);
        report.Print();
    });
}

void TqxhReportMDIForm_W10::Save2File()
{
    RunOutput(TReportOutputType::rotFile, [&](TppReport& report) {
        report.Reset();
        report.SetDeviceType(ppPrinterDevice);
        report.SetShowPrintDialog(true);
        report.SetAllowPrintToFile(true);
        report.SetAllowPrintToArchive(false);
        Save2File(&report);
    });
}

bool TqxhReportMDIForm_W10::PrintToTxtFile(TppReport& AReport)
{
    if (fReportOutputType != TReportOutputType::rotFile || FTxtFileName.isEmpty())
        return false;
    AReport.Reset();
    AReport.SetShowPrintDialog(false);
    AReport.SetAllowPrintToFile(true);
    AReport.SetAllowPrintToArchive(false);
    AReport.SetDeviceType(TextFileDevice);
    AReport.SetTextFileName(FTxtFileName);
    AReport.Print();
    return true;
}

void TqxhReportMDIForm_W10::Save2File(TppProducer* ppProducer)
{
    TReportBuilderComponent::Save2File(ppProducer);
}

void TqxhReportMDIForm_W10::Excel()
{
    RunOutput(TReportOutputType::rotExcel, [&](TppReport& report) {
        report.SetAllowPrintToArchive(false);
        report.SetShowPrintDialog(false);
        if (fReportOutputType == TReportOutputType::rotExcelData)
            TReportBuilderComponent::ExcelData(&report);
        else
            Excel(&report);
    });
}

void TqxhReportMDIForm_W10::Excel(TppProducer* ppProducer)
{
    TReportBuilderComponent::Excel(ppProducer);
}

void TqxhReportMDIForm_W10::Email()
{
    RunOutput(TReportOutputType::rotMail, [&](TppReport& report) { Email(&report); });
}

void TqxhReportMDIForm_W10::Email(TppProducer* ppProducer)
{
    TReportBuilderComponent::Email(ppProducer);
}

QString TqxhReportMDIForm_W10::GetHotelNameString(const TCheckListBox* AHotelList, bool AMultibleSpelling)
{
    if (!AHotelList || !AHotelList->isVisible()) {
        const TLoginSMX& login = GetLoginSMX();
        if (!login.SignedIn())
            return {};
        TCustomerFX* hotels = TCustomerFX::SharedHotels();
        if (!hotels || !hotels->LocateByHotelCustomerNumber(GetLoginSMX().HotelCustomerNumber()))
            return {};
        return hotels->Properties->LASTNAME();
    }
    const int n = AHotelList->Count();
    int checked = 0;
    int first = -1;
    for (int i = 0; i < n; ++i)
        if (AHotelList->Checked(i)) {
            ++checked;
            if (first < 0)
                first = i;
        }
    if (checked > 1 && checked < n)
        return AMultibleSpelling ? ReportFormTexts::MultibleHotels() : ReportFormTexts::MultipleHotels();
    if (checked == 1 && n == 1)
        return AHotelList->Items(0);
    if (checked == 0 || checked == n)
        return ReportFormTexts::AllHotels();
    return AHotelList->Items(first);
}

double TqxhReportMDIForm_W10::VATFactor()
{
    const TLoginSMX& login = GetLoginSMX();
    const int hotel = login.SignedIn() ? GetLoginSMX().HotelCustomerNumber() : 0;
    const double percent = THotelSetupTX::SettingFloat(TSetting::hsVATFactor, hotel);
    return percent == 0 ? 1.0 : percent / 100.0;
}

QString TqxhReportMDIForm_W10::GetReportVATFactorString(bool AChecked, double AVATFactor)
{
    if (!AChecked)
        return {};
    return Format(ReportFormTexts::VATFactorReport(), {FormatFloat(VATFactorFormat, AVATFactor)});
}

QString TqxhReportMDIForm_W10::GetVatFactorcbString(double AVATFactor)
{
    return Format(ReportFormTexts::VATFactorCheckBox(), {FormatFloat(VATFactorFormat, AVATFactor)});
}

QString TqxhReportMDIForm_W10::GetProductNumberCSV(const QString& AProductNames)
{
    return TProductFX::GetProductNumbers(AProductNames);
}

QString TqxhReportMDIForm_W10::SearchForProduct()
{
    if (TfrmSearchCriteriaProduct::FocusExisting(this))
        return {};
    auto* search = TFormVelkado::Create<TfrmSearchCriteriaProduct>(this, QStringLiteral("TformSearchResultProduct"), true);
    search->OpenMultiSelEvent = [this](const QString& ANames, const QString&) { SetProductNames(ANames); };
    search->SearchEvent = [this](TformBaseSearchCriteria* ACriteria, TDateTime ATimeSpent) {
        OpenProductSearchResult(ACriteria, ATimeSpent);
    };
    // The search belongs to this window: it goes with it.
    connect(this, &QObject::destroyed, search, &QObject::deleteLater);
    search->ChangeFormStyle(TFormStyle::fsMDIChild);
    search->show();
    return {};
}

void TqxhReportMDIForm_W10::OpenProductSearchResult(TformBaseSearchCriteria* ACriteria, TDateTime ATimeSpent)
{
    auto* result = TFormVelkado::Create<TformSearchResultProduct>(ACriteria);
    result->ChangeFormStyle(TFormStyle::fsMDIChild);
    result->show();
    result->Maximize(TApplication::MainForm(), false);
    result->SetXX(ACriteria->XX());
    result->SetTimeSpent(ATimeSpent);
    result->SetMultiSelect(true);
    result->SetAlwaysCloseForms(true);
}

bool TqxhReportMDIForm_W10::IsExcelFormat() const
{
    if (fReportOutputType == TReportOutputType::rotExcel)
        return true;
    if (fReportOutputType != TReportOutputType::rotFile)
        return false;
    const QString device = GetFileInfo()->DeviceType();
    return device == ReportDevice::XlsxData || device == ReportDevice::XLSData;
}

QString TqxhReportMDIForm_W10::GetSystemInfoText()
{
    return GetLoginSMX().GetSystemInfoText();
}

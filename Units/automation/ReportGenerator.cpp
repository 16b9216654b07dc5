#include "Units/automation/ReportGenerator.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/automation/FTPPassword.h"
#include "Units/automation/JobOutputFile.h"
#include "Units/automation/ReportGeneratorLog.h"
#include "Units/automation/ReportAutomationFTPSettingFX.h"
#include "Units/automation/ReportAutomationFX.h"
#include "Units/foundation/FileCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/StringsCL.h"
#include "Units/foundation/TranslationTL.h"
#include "Units/gui/LanguageUnit.h"
#include "Units/login/CredentialCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/login/PersonnelFX.h"
#include "Units/mail/MailCL.h"
#include "Units/mail/MailTL.h"
#include "Units/reportframework/qxhReportMDIFormUnit_W10.h"
#include "Units/settings/HotelSetupMX.h"
#include "Units/settings/HotelSetupTX.h"

#include <QDate>
#include <QDir>

#include <cmath>
#include <utility>

const QString TReportGenerator::ErrJobMissing =
    QStringLiteral("TReportGenerator.LoadTheAutomationSettings: ReportAutomation does not exists.");
const QString TReportGenerator::ErrNotAbleToLogin = QStringLiteral("TReportGenerator.LoginAsDSLUser: Not able to login as ");
const QString TReportGenerator::ErrReportChildMissing = QStringLiteral("ReportChild not assigned");
const QString TReportGenerator::ErrPrepareNew =
    QStringLiteral("TReportGenerator.DoGenerateReport(0): Unknown error calling ReportChild.PrepareNew");

namespace {

using RAKind = TReportAutomationReportType;
using RADate = TReportAutomationDateType;
using RAMail = TReportAutomationMailType;
using RAExport = TReportAutomationExportType;

// The whole range of radtAll: 30 December 1899 to 25 November 4637.
constexpr double AllFrom = 0;
constexpr double AllTo = 999999;
// The FTP port when the setting holds no number.
constexpr int DefaultFTPPort = 21;
// The months of a year and of a quarter.
constexpr int MonthsPerYear = 12;
constexpr int MonthsPerQuarter = 3;
constexpr int DaysPerWeek = 7;
// ZORP bookings start a week back, PriceYourRoom two days back.
constexpr int ZORPDaysBack = 7;
constexpr int PriceYourRoomDaysBack = 2;

TReportGenerator::TSteps& InstalledSteps()
{
    static TReportGenerator::TSteps Steps;
    return Steps;
}

using ReportGeneratorLog::Log;
using ReportGeneratorLog::LogValues;

// The day counts of the radtPre... and radtNext... types.
struct TRelativeDays {
    RADate Type;
    int Days;
};
constexpr TRelativeDays PreDays[] = {
    {RADate::radtPre2, 2},     {RADate::radtPre3, 3},     {RADate::radtPre4, 4},     {RADate::radtPre5, 5},
    {RADate::radtPre6, 6},     {RADate::radtPre7, 7},     {RADate::radtPre8, 8},     {RADate::radtPre14, 14},
    {RADate::radtPre30, 30},   {RADate::radtPre40, 40},   {RADate::radtPre60, 60},   {RADate::radtPre90, 90},
    {RADate::radtPre180, 180}, {RADate::radtPre365, 365}, {RADate::radtPre730, 730},
};
constexpr TRelativeDays NextDays[] = {
    {RADate::radtNext2, 2},     {RADate::radtNext3, 3},     {RADate::radtNext4, 4},     {RADate::radtNext5, 5},
    {RADate::radtNext6, 6},     {RADate::radtNext7, 7},     {RADate::radtNext8, 8},     {RADate::radtNext14, 14},
    {RADate::radtNext30, 30},   {RADate::radtNext40, 40},   {RADate::radtNext60, 60},   {RADate::radtNext90, 90},
    {RADate::radtNext180, 180}, {RADate::radtNext365, 365}, {RADate::radtNext730, 730},
};

int RelativeDays(const TRelativeDays (&ATable)[15], RADate AType)
{
    for (const TRelativeDays& row : ATable)
        if (row.Type == AType)
            return row.Days;
    return 0;
}

// The first of the quarter that holds ADay.
TDateTime QuarterStart(TDateTime ADay)
{
    int year = 0, month = 0, day = 0;
    DecodeDate(ADay, year, month, day);
    const int quarter = (month - 1) / MonthsPerQuarter + 1;
    return EncodeDate(year, MonthsPerQuarter * quarter - 2, 1);
}

void QuarterOf(TDateTime AFirst, TDateTime& AFrom, TDateTime& ATo)
{
    AFrom = AFirst;
    ATo = EndOfTheMonth(IncMonth(AFirst, MonthsPerQuarter - 1));
}

void YearOf(int AYear, TDateTime& AFrom, TDateTime& ATo)
{
    AFrom = EncodeDate(AYear, 1, 1);
    ATo = EncodeDate(AYear, MonthsPerYear, 31);
}

void MonthOf(TDateTime AFirst, TDateTime& AFrom, TDateTime& ATo)
{
    AFrom = AFirst;
    ATo = EndOfTheMonth(AFirst);
}

// Sets a flag of the login manager for a scope and sets it back to true however it ends.
class TNoLastLoginRecord {
public:
    explicit TNoLastLoginRecord(TLoginSMX& ALogin) : FLogin(ALogin) { FLogin.SetRegLastLoginInfo(false); }
    ~TNoLastLoginRecord() { FLogin.SetRegLastLoginInfo(true); }
    TNoLastLoginRecord(const TNoLastLoginRecord&) = delete;
    TNoLastLoginRecord& operator=(const TNoLastLoginRecord&) = delete;

private:
    TLoginSMX& FLogin;
};

}   // namespace

void TReportGenerator::SetSteps(TSteps ASteps) { InstalledSteps() = std::move(ASteps); }

const TReportGenerator::TSteps& TReportGenerator::Steps() { return InstalledSteps(); }

TReportGenerator::TReportGenerator(TComponent* AOwner, int APK_ReportAutomationId, const QString& AHotelNumberCSV,
                                   const QString& AHotelCustomerNumberCSV)
    : TComponent(AOwner),
      FPK_ReportAutomationId(APK_ReportAutomationId),
      FHotelNumberCSV(AHotelNumberCSV),
      FHotelCustomerNumberCSV(AHotelCustomerNumberCSV)
{
    FFromDate = FToDate = FFromDate2 = FToDate2 = TDateTime(0);
    const std::unique_ptr<TStringList> numbers =
        TTStrings::GetNumbersStringList(AHotelCustomerNumberCSV, QLatin1Char(','), QLatin1Char('-'));
    if (numbers && numbers->Count() > 0)
        FHotelCustomerNumber = StrToIntDef(numbers->Strings(0), -1);
    if (FHotelCustomerNumber < 1) {
        TLoginSMX& login = GetLoginSMX();
        // The hotel of the sign-in; nobody signed in gives none rather than the sign-in hook.
        FHotelCustomerNumber = login.SignedIn() ? login.HotelCustomerNumber() : -1;
    }
}

TReportGenerator::~TReportGenerator() = default;

void TReportGenerator::SetFieldListCSV(const QString& Value)
{
    FFieldListCSV = Value;
    FFieldListsl.reset();
    if (!Value.isEmpty()) {
        FFieldListsl = std::make_unique<TStringList>();
        FFieldListsl->SetCommaText(Value);
    }
}

// ---------------------------------------------------------------------------------------
// The run

bool TReportGenerator::GenerateTheReport(QString& AErrMsg, int& AExitCode, bool /*ASendConfirmationMain*/)
{
    Log(QStringLiteral("Generating report Start"));
    AExitCode = ReportGeneratorExitCodeNone;
    AErrMsg.clear();
    std::exception_ptr failure;
    try {
        LoadTheAutomationSettings();
        Log(QStringLiteral("Report Name: ") + FReportName);
        if (FErrMsg.isEmpty()) {
            TLoginSMX& login = GetLoginSMX();
            FLanguageId = login.SignedIn() ? login.PreferredLanguageID() : 0;
            const TNoLastLoginRecord noRecord(login);
            if (LoginAsDSLUser()) {
                try {
                    DoGenerateReport();
                } catch (...) {
                    RestoreLogin();
                    throw;
                }
                RestoreLogin();
            }
        }
    } catch (const std::exception& e) {
        // The confirmation and the caller must not read an interrupted run as a success.
        if (FErrMsg.isEmpty())
            FErrMsg = ExceptionMessage(e);
        failure = std::current_exception();
    }
    AErrMsg = FErrMsg;
    AExitCode = FExitCode;
    const bool result = AErrMsg.isEmpty();
    if (!FConMail.isEmpty()) {
        const auto& send = Steps().SendConfirmationMail;
        if (send && send(*this, result, AErrMsg))
            Log(QStringLiteral("Confirmation mail is send"));
        else
            Log(QStringLiteral("Error sending Confirmation mail"));
    }
    Log(QStringLiteral("Generating report End. AErrMsg: ") + AErrMsg);
    if (failure)
        std::rethrow_exception(failure);
    return result;
}

bool TReportGenerator::LoadTheAutomationSettings()
{
    TReportAutomationFX job;
    job.Properties->SetPK_ReportAutomationId(FPK_ReportAutomationId);
    job.Open();
    if (job.Eof()) {
        FErrMsg = ErrJobMissing;
        return false;
    }
    const auto& row = *job.Properties;
    FBasedOnReport = static_cast<RAKind>(row.BasedOnReport());
    if (FBasedOnReport == RAKind::rartPriceYourRoom)
        FReportName = QStringLiteral("PMS_Auto_") + THotelSetupTX::Setting(TSetting::hsPriceYourRoomHotelCode, FHotelCustomerNumber) +
                      QLatin1Char('_') + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("_1.csv");
    else
        FReportName = row.Name();
    FFK_DSLUserIdNumber = row.FK_DSLUserIdNumber();
    FExportType = static_cast<RAExport>(row.ExportType());
    SetExportName(row.ExportName());
    FMailType = static_cast<RAMail>(row.MailType());
    FScheduleType = static_cast<TReportAutomationRecurringType>(row.ScheduleType());
    FFK_RecurringPatternId = row.FK_RecurringPatternId();
    FDateType = static_cast<RADate>(row.DateType());
    FDaysBackward = row.DaysBackward();
    FDaysForward = row.DaysForward();
    FDateType2 = static_cast<RADate>(row.DateType2());
    FDaysBackward2 = row.DaysBackward2();
    FDaysForward2 = row.DaysForward2();
    FActive = row.Active();
    FAllowOverwriteExisting = row.AllowOverwriteExisting();
    FConMail = row.ConfirmationMail();

    if (FExportType == RAExport::raetFTP) {
        TReportAutomationFTPSettingFX ftp;
        ftp.Properties->SetPK_ReportAutomationFTPSettingId(row.FK_ReportAutomationFTPSetting());
        ftp.Open();
        if (!ftp.Eof()) {
            FHost = ftp.Properties->Host();
            FPort = StrToIntDef(ftp.Properties->Port(), DefaultFTPPort);
            FUserName = ftp.Properties->UserName();
            FPassword = UnprotectPassword(ftp.Properties->Password());
            FRemoteDir = ftp.Properties->RemoteDir();
            FPassiveMode = ftp.Properties->PassiveMode();
            FSSLMode = ftp.Properties->SSLMode();
            FTLSMode = ftp.Properties->TLSMode();
        }
    }

    FMailBody.clear();
    if (TPersonnelFX::Shared()->GetByPk(FFK_DSLUserIdNumber)) {
        FMailBody = TMailCL::GetMailSignature(FFK_DSLUserIdNumber, TMailType::mltAutoReport);
        if (THotelSetupTX::SettingInt(TSetting::hsMAPIFormat, 0) != 0)
            FMailBody = QStringLiteral("<html><head></head><body>") + FMailBody + QStringLiteral("</body></html>");
    }

    switch (FMailType) {
        case RAMail::ramtHTML: FFileExt = QStringLiteral("htm"); FDeviceType = TExtraDevicesFormat::edfHTML; break;
        case RAMail::ramtRTF: FFileExt = QStringLiteral("rtf"); FDeviceType = TExtraDevicesFormat::edfRTF; break;
        case RAMail::ramtExcel: FFileExt = QStringLiteral("xls"); FDeviceType = TExtraDevicesFormat::edfXLS; break;
        case RAMail::ramtTxt: FFileExt = QStringLiteral("txt"); FDeviceType = TExtraDevicesFormat::edfPDF; break;
        case RAMail::ramtXLSData: FFileExt = QStringLiteral("xlsx"); FDeviceType = TExtraDevicesFormat::edfXLS; break;
        case RAMail::ramtPDF:
        case RAMail::ramtUnknown:
        case RAMail::ramtXML:
        default: FFileExt = QStringLiteral("pdf"); FDeviceType = TExtraDevicesFormat::edfPDF; break;
    }
    return true;
}

void TReportGenerator::SetExportName(const QString& AValue)
{
    FExportName = AValue;
    // An absolute path stands where a value with a drive part would; any other value names
    // a folder under the data folder, never one under whatever the current directory is.
    if (!AValue.isEmpty() && QDir::isAbsolutePath(AValue))
        FExportNameFile = JobOutputFile::WithDelimiter(AValue);
    else
        FExportNameFile = JobOutputFile::WithDelimiter(JobOutputFile::WithDelimiter(TFileCL::AppPath()) + TString::StripInvalidComponentNameChars(AValue, QString()));
}

TSelectorAreaFunctions TReportGenerator::AreaForKind(TReportAutomationReportType AKind)
{
    if (CashierReportTypes.Contains(AKind))
        return TSelectorAreaFunctions::afExecCashier;
    if (MarketingReportTypes.Contains(AKind))
        return TSelectorAreaFunctions::afExecMarketing;
    if (ManagementReportTypes.Contains(AKind))
        return TSelectorAreaFunctions::afExecManagement;
    if (ReportsModuleReportTypes.Contains(AKind))
        return TSelectorAreaFunctions::afExecReports;
    return TSelectorAreaFunctions::afExecDummy;
}

bool TReportGenerator::LoginAsDSLUser()
{
    TLoginSMX& login = GetLoginSMX();
    FLoginSaved = login.SignedIn();
    if (FLoginSaved) {
        FLoginSelectorAreaFunction = login.Area();
        // The support login may have no staff row, and so no user code, of its own.
        FLoginUserIdCode = login.IsMasterLogin() ? TCredentialCL::SupportUserCode() : login.UserName();
        FLoginDepartment = login.PK_Department();
        FLoginHotelNumber = login.HotelNumber();
    }
    const TSelectorAreaFunctions area = AreaForKind(FBasedOnReport);
    const int hotel = StrToIntDef(FHotelNumberCSV.section(QLatin1Char(','), 0, 0).trimmed(), 0);
    TPersonnelFX staff;
    staff.SelectUserForLogin(FFK_DSLUserIdNumber, FHotelNumberCSV);
    staff.Open();
    TLoginError result = TLoginError::erUnspecifiedError;
    int preferred = 0;
    if (!staff.Eof()) {
        // Identified by the job, not by a password: the manager is handed no password or hash.
        preferred = staff.IsNull(QStringLiteral("LanguageIDPrefered")) ? 0 : staff.GetAsInteger(QStringLiteral("LanguageIDPrefered"));
        result = login.LoginIdentified(area, staff.GetAsString(QStringLiteral("UserIDCode")),
                                       staff.GetAsInteger(QStringLiteral("PK_Department")), hotel, 0);
    }
    if (result != TLoginError::erNone) {
        FErrMsg = ErrNotAbleToLogin + QString::number(FFK_DSLUserIdNumber);
        return false;
    }
    LogValues(QStringLiteral("Going to change language"), QStringLiteral("FLanguageId;PreferredLanguageId"),
              TConstArray{TLogValue(FLanguageId), TLogValue(preferred)});
    try {
        if (preferred != FLanguageId && preferred > 0 && LanguageChange(preferred, false) == lcSwitched) {
            FLanguageSwitched = true;
            TRessourceHandlerList::ChangeLanguage();
        }
    } catch (const std::exception&) {
        // The run goes on in the language it has.
    }
    return true;
}

void TReportGenerator::RestoreLogin()
{
    TLoginSMX& login = GetLoginSMX();
    login.Logout(false, false);
    login.ForgetPreviousDepartment();
    // The result is not consulted: the run's outcome is the job's.
    if (FLoginSaved)
        login.LoginIdentified(FLoginSelectorAreaFunction, FLoginUserIdCode, FLoginDepartment, FLoginHotelNumber, 0);
    if (FLanguageSwitched) {
        FLanguageSwitched = false;
        try {
            if (LanguageChange(FLanguageId, false) == lcSwitched)
                TRessourceHandlerList::ChangeLanguage();
        } catch (const std::exception&) {
            // As when switching to the job user's language.
        }
    }
}

void TReportGenerator::RunStep(const std::function<void(TReportGenerator&)>& AStep, const char* AName)
{
    if (AStep)
        AStep(*this);
    else
        FErrMsg = QStringLiteral("TReportGenerator.%1 is not available yet.").arg(QLatin1String(AName));
}

void TReportGenerator::DoGenerateReport()
{
    Log(QStringLiteral("DoGenerateReport Start"));
    CalculatePeriod();
    LogValues(QStringLiteral("Selected date"), QStringLiteral("FromDate;ToDate"), TConstArray{TLogValue(FFromDate), TLogValue(FToDate)});
    if (DigitalExportReportTypes.Contains(FBasedOnReport)) {
        Log(QStringLiteral("Report is a Digital export - Using EMS."));
        RunStep(Steps().DigitalExport, "PrepareDigitalExportData");
    } else {
        Log(QStringLiteral("DoGenerateReport: AFter create Report Form"));
        const auto freeWindow = [this] {
            FppRep = nullptr;
            try {
                FReportChild_W10.reset();
            } catch (const std::exception&) {
                // Freeing the window does not change the run's outcome.
            }
        };
        try {
            if (Steps().CreateReportWindow)
                FReportChild_W10 = Steps().CreateReportWindow(*this);
            if (!FReportChild_W10) {
                Log(ErrReportChildMissing);
                // A window step that could not make the kind's window has said why.
                if (FErrMsg.isEmpty())
                    FErrMsg = ErrReportChildMissing;
            } else {
                const bool handled = Steps().PrepareReportWindow && Steps().PrepareReportWindow(*this, *FReportChild_W10);
                if (!handled) {
                    const bool prepared = RunPrepareNew();
                    if (Fdrt == TDigitalReportType::drtWorkListPrint || Fdrt == TDigitalReportType::drtWorkListPreview) {
                        if (FppRep)
                            RunStep(Steps().PrintReport, "PrintReport");
                    } else if (FMailType == RAMail::ramtTxt && !FRealFileName.isEmpty()) {
                        RunStep(Steps().DeliverTextFile, "DeliverTextFile");
                    } else if (FppRep) {
                        Output();
                    } else if (prepared) {
                        // Nothing to report counts as done; a window that raised does not.
                        FErrMsg.clear();
                    }
                }
            }
        } catch (...) {
            freeWindow();
            throw;
        }
        Log(QStringLiteral("DoGenerateReport end"));
        freeWindow();
    }
    if (!FErrMsg.isEmpty())
        Log(QStringLiteral("ErrorMsg: ") + FErrMsg);
}

bool TReportGenerator::RunPrepareNew()
{
    FppRep = nullptr;
    Log(QStringLiteral("DoGenerateReport: Before prepareNew"));
    bool prepared = true;
    try {
        FppRep = FReportChild_W10->PrepareNew();
        // A text-output window in file output writes the report's text into its text file.
        if (FppRep)
            FReportChild_W10->PrintToTxtFile(*FppRep);
        Log(QStringLiteral("DoGenerateReport: After prepareNew"));
    } catch (const Exception& e) {
        Log(e.Message());
        FErrMsg = ErrPrepareNew;
        FppRep = nullptr;
        prepared = false;
    }
    Log(QStringLiteral("DoGenerateReport: Start generating output"));
    return prepared;
}

void TReportGenerator::Output()
{
    switch (FExportType) {
        case RAExport::raetPrint: RunStep(Steps().PrintReport, "PrintReport"); break;
        case RAExport::raetMail:
        case RAExport::raetFile:
        case RAExport::raetFTP: RunStep(Steps().OutputReportFile, "OutputReportFile"); break;
        case RAExport::raetUnknown:
        default: break;
    }
}

// ---------------------------------------------------------------------------------------
// The period

void TReportGenerator::GetPeriodDates(TReportAutomationReportType AKind, TReportAutomationDateType ADateType, int ADaysBackward,
                                      int ADaysForward, TDateTime AToday, TDateTime& AFromDate, TDateTime& AToDate)
{
    const TDateTime today = DateOf(AToday);
    const double t = today.Value();
    const auto days = [](double AValue) { return TDateTime(AValue); };
    int year = 0, month = 0, day = 0;
    DecodeDate(today, year, month, day);
    const TDateTime monday = days(t - (DayOfTheWeek(today) - 1));
    const TDateTime firstOfMonth = EncodeDate(year, month, 1);
    if (AKind == RAKind::rartZORPBookings) {
        if (ADateType == RADate::radtAll) {
            AFromDate = days(AllFrom);
            AToDate = days(AllTo);
        } else {
            AFromDate = days(t - ZORPDaysBack);
            AToDate = IncMonth(today, MonthsPerYear);
        }
    } else if (AKind == RAKind::rartPriceYourRoom) {
        AFromDate = days(t - PriceYourRoomDaysBack);
        AToDate = IncMonth(today, MonthsPerYear);
    } else {
        switch (ADateType) {
            case RADate::radtAll: AFromDate = days(AllFrom); AToDate = days(AllTo); break;
            case RADate::radtToday: AFromDate = AToDate = today; break;
            case RADate::radtYesterDay: AFromDate = AToDate = days(t - 1); break;
            case RADate::radtTomorrow: AFromDate = AToDate = days(t + 1); break;
            case RADate::radtThisWeek:
                AFromDate = monday;
                AToDate = days(monday.Value() + DaysPerWeek - 1);
                break;
            case RADate::radtLastWeek:
                AFromDate = days(monday.Value() - DaysPerWeek);
                AToDate = days(monday.Value() - 1);
                break;
            case RADate::radtNextWeek:
                AFromDate = days(monday.Value() + DaysPerWeek);
                AToDate = days(monday.Value() + 2 * DaysPerWeek - 1);
                break;
            case RADate::radtThisMonth: MonthOf(firstOfMonth, AFromDate, AToDate); break;
            case RADate::radtLastMonth: MonthOf(IncMonth(firstOfMonth, -1), AFromDate, AToDate); break;
            case RADate::radtNextMonth: MonthOf(IncMonth(firstOfMonth, 1), AFromDate, AToDate); break;
            case RADate::radtThisYear: YearOf(year, AFromDate, AToDate); break;
            case RADate::radtLastYear: YearOf(year - 1, AFromDate, AToDate); break;
            case RADate::radtNextYear: YearOf(year + 1, AFromDate, AToDate); break;
            case RADate::radtThisQuater: QuarterOf(QuarterStart(today), AFromDate, AToDate); break;
            case RADate::radtLastQuater: QuarterOf(IncMonth(QuarterStart(today), -MonthsPerQuarter), AFromDate, AToDate); break;
            case RADate::radtNextQuater: QuarterOf(IncMonth(QuarterStart(today), MonthsPerQuarter), AFromDate, AToDate); break;
            case RADate::radtCustom:
                AFromDate = days(t - ADaysBackward);
                AToDate = days(t + ADaysForward);
                break;
            default:
                if (const int back = RelativeDays(PreDays, ADateType); back > 0) {
                    AFromDate = days(t - back);
                    AToDate = days(t - 1);
                } else if (const int ahead = RelativeDays(NextDays, ADateType); ahead > 0) {
                    AFromDate = days(t + 1);
                    AToDate = days(t + ahead);
                }
                break;
        }
    }
    AFromDate = DateOf(AFromDate);
    AToDate = DateOf(AToDate);
}

void TReportGenerator::GetPeriodDates(TReportAutomationDateType ADateType, int ADaysBackward, int ADaysForward,
                                      TDateTime& AFromDate, TDateTime& AToDate) const
{
    GetPeriodDates(FBasedOnReport, ADateType, ADaysBackward, ADaysForward, THotelSetupMX::SystemDate(), AFromDate, AToDate);
}

void TReportGenerator::CalculatePeriod()
{
    if (FFromDate.Value() == 0)
        GetPeriodDates(FDateType, FDaysBackward, FDaysForward, FFromDate, FToDate);
}

void TReportGenerator::CalculateSecondPeriod()
{
    GetPeriodDates(FDateType2, FDaysBackward2, FDaysForward2, FFromDate2, FToDate2);
}

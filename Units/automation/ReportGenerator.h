#pragma once
// TReportGenerator: runs one report-automation job once. It loads the job, signs the job's
// user in (the process-wide sign-in is his for the run), works out the job's period from
// its date type and the system date, produces the output through the job's report window
// or a data export, signs the user who started the run in again (his language too) and
// mails the outcome to the job's confirmation recipients. The caller gets an error text
// (empty on success) and an exit code, and writes the job log itself.
//
// The report windows of the kinds, the output and delivery of a prepared report with the
// confirmation mail, and the data exports are steps that units above this one install at
// start-up (SetSteps); a step that nobody installed answers with its "not available yet"
// text, a kind without a window with "ReportChild not assigned".
//
// A run changes the process-wide sign-in and may change the interface language, so runs
// are made one after the other on the main thread.
#include "Platform/reporting/FileDevices.h"
#include "Platform/rtl/Component.h"
#include "Platform/rtl/DateTime.h"
#include "Units/automation/ReportAutomationTL.h"
#include "Units/foundation/SystemCL.h"

#include <QString>

#include <functional>
#include <memory>

class TppReport;
class TqxhReportMDIForm_W10;
class TStringList;

// The output mode of a run: by the job's export type, or the work list's print on the
// default printer with dialogs or preview as a PDF.
enum class TDigitalReportType { drtNormal, drtWorkListPrint, drtWorkListPreview };

// The exit code of a run without a statistics submission.
inline constexpr int ReportGeneratorExitCodeNone = 0;

class TReportGenerator : public TComponent {
public:
    // The error texts of a run.
    static const QString ErrJobMissing;          // "TReportGenerator.LoadTheAutomationSettings: ReportAutomation does not exists."
    static const QString ErrNotAbleToLogin;      // "TReportGenerator.LoginAsDSLUser: Not able to login as " and the user number
    static const QString ErrReportChildMissing;  // "ReportChild not assigned"
    static const QString ErrPrepareNew;          // "TReportGenerator.DoGenerateReport(0): Unknown error calling ReportChild.PrepareNew"

    // The steps that later units install. Each gets the generator, whose run state it reads
    // and whose error text, exit code and file names it sets.
    struct TSteps {
        // The report window of the job's kind, not shown; null when the kind has none.
        std::function<std::unique_ptr<TqxhReportMDIForm_W10>(TReportGenerator& AGenerator)> CreateReportWindow;
        // Hands the job to the window and runs its kind-specific preparation; true when
        // that handled the kind completely (no report is prepared or output then).
        std::function<bool(TReportGenerator& AGenerator, TqxhReportMDIForm_W10& AWindow)> PrepareReportWindow;
        // The prepared report (Report()) to the printer, to a file delivered by the job's
        // export type, and the text file of a text-output kind delivered.
        std::function<void(TReportGenerator& AGenerator)> PrintReport;
        std::function<void(TReportGenerator& AGenerator)> OutputReportFile;
        std::function<void(TReportGenerator& AGenerator)> DeliverTextFile;
        // The confirmation mail of the outcome; true when it was sent.
        std::function<bool(TReportGenerator& AGenerator, bool ASuccess, const QString& AErrMsg)> SendConfirmationMail;
        // A data-export kind's data selected, written and delivered.
        std::function<void(TReportGenerator& AGenerator)> DigitalExport;
    };
    // Installs the steps (an empty member: that step is not available yet).
    static void SetSteps(TSteps ASteps);
    static const TSteps& Steps();

    // AHotelNumberCSV and AHotelCustomerNumberCSV: the job's hotels, as numbers and as
    // customer numbers joined by ",".
    TReportGenerator(TComponent* AOwner, int APK_ReportAutomationId, const QString& AHotelNumberCSV,
                     const QString& AHotelCustomerNumberCSV);
    ~TReportGenerator() override;

    // Runs the job once; true when AErrMsg comes back empty. AExitCode: the run's exit code.
    // ASendConfirmationMain is not consulted: the job's ConfirmationMail decides. An
    // exception that ended the run reaches the caller after the closing step, with its
    // message as AErrMsg when the run had no error text of its own.
    bool GenerateTheReport(QString& AErrMsg, int& AExitCode, bool ASendConfirmationMain);

    // --- properties
    int FK_DSLUserIdNumber() const { return FFK_DSLUserIdNumber; }
    QString ReportName() const { return FReportName; }
    int ReferenceNumber() const { return FReferenceNumber; }
    void SetReferenceNumber(int Value) { FReferenceNumber = Value; }
    int GuestNumber() const { return FGuestNumber; }
    void SetGuestNumber(int Value) { FGuestNumber = Value; }
    int CustomerNumber() const { return FCustomerNumber; }
    void SetCustomerNumber(int Value) { FCustomerNumber = Value; }
    QString ReportFileName() const { return FReportFileName; }
    TDigitalReportType DigitalReportType() const { return Fdrt; }
    void SetDigitalReportType(TDigitalReportType Value) { Fdrt = Value; }
    // A FromDate other than 0 is kept with its ToDate: the run does not work out a period.
    TDateTime FromDate() const { return FFromDate; }
    void SetFromDate(TDateTime Value) { FFromDate = Value; }
    TDateTime ToDate() const { return FToDate; }
    void SetToDate(TDateTime Value) { FToDate = Value; }

    // --- the run's state, for the installed steps
    int PK_ReportAutomationId() const { return FPK_ReportAutomationId; }
    QString HotelNumberCSV() const { return FHotelNumberCSV; }
    QString HotelCustomerNumberCSV() const { return FHotelCustomerNumberCSV; }
    int HotelCustomerNumber() const { return FHotelCustomerNumber; }
    TReportAutomationReportType BasedOnReport() const { return FBasedOnReport; }
    TReportAutomationExportType ExportType() const { return FExportType; }
    QString ExportName() const { return FExportName; }
    QString ExportNameFile() const { return FExportNameFile; }
    TReportAutomationMailType MailType() const { return FMailType; }
    TReportAutomationRecurringType ScheduleType() const { return FScheduleType; }
    int FK_RecurringPatternId() const { return FFK_RecurringPatternId; }
    TReportAutomationDateType DateType() const { return FDateType; }
    int DaysBackward() const { return FDaysBackward; }
    int DaysForward() const { return FDaysForward; }
    TReportAutomationDateType DateType2() const { return FDateType2; }
    int DaysBackward2() const { return FDaysBackward2; }
    int DaysForward2() const { return FDaysForward2; }
    TDateTime FromDate2() const { return FFromDate2; }
    TDateTime ToDate2() const { return FToDate2; }
    bool Active() const { return FActive; }
    bool AllowOverwriteExisting() const { return FAllowOverwriteExisting; }
    QString FileExt() const { return FFileExt; }
    TExtraDevicesFormat DeviceType() const { return FDeviceType; }
    QString Host() const { return FHost; }
    int Port() const { return FPort; }
    QString UserName() const { return FUserName; }
    // The FTP target's password, unprotected for the upload; never logged.
    QString Password() const { return FPassword; }
    QString RemoteDir() const { return FRemoteDir; }
    bool PassiveMode() const { return FPassiveMode; }
    bool SSLMode() const { return FSSLMode; }
    bool TLSMode() const { return FTLSMode; }
    QString MailBody() const { return FMailBody; }
    QString ConMail() const { return FConMail; }
    int LanguageId() const { return FLanguageId; }
    QString DateFormat() const { return FDateFormat; }
    QString DateTimeFormat() const { return FDateTimeFormat; }
    QChar ThousandSeperator() const { return FThousandSeperator; }
    QChar DecimalSeperator() const { return FDecimalSeperator; }
    QChar CSVQuote() const { return FCSVQuote; }
    QString FieldListCSV() const { return FFieldListCSV; }
    // The formats and fields of a data export, which its data preparation sets.
    void SetDateFormat(const QString& Value) { FDateFormat = Value; }
    void SetDateTimeFormat(const QString& Value) { FDateTimeFormat = Value; }
    void SetThousandSeperator(QChar Value) { FThousandSeperator = Value; }
    void SetDecimalSeperator(QChar Value) { FDecimalSeperator = Value; }
    void SetCSVQuote(QChar Value) { FCSVQuote = Value; }
    // Also FieldList(): the names as a list, made only when there are any.
    void SetFieldListCSV(const QString& Value);
    // Null: every field.
    const TStringList* FieldList() const { return FFieldListsl.get(); }
    // The window of the run and the report it prepared; null outside the window steps.
    TqxhReportMDIForm_W10* ReportChild() const { return FReportChild_W10.get(); }
    TppReport* Report() const { return FppRep; }

    QString ErrMsg() const { return FErrMsg; }
    void SetErrMsg(const QString& Value) { FErrMsg = Value; }
    int ExitCode() const { return FExitCode; }
    void SetExitCode(int Value) { FExitCode = Value; }
    QString ErrorText() const { return FErrorText; }
    void SetErrorText(const QString& Value) { FErrorText = Value; }
    QString RealFileName() const { return FRealFileName; }
    void SetRealFileName(const QString& Value) { FRealFileName = Value; }
    void SetReportFileName(const QString& Value) { FReportFileName = Value; }
    QString FileName() const { return FFileName; }
    void SetFileName(const QString& Value) { FFileName = Value; }

    // --- the period
    // The first and the last day of a date type on the day AToday for the kind AKind: the
    // kind's own rule (ZORP bookings, PriceYourRoom), else the date type's; whole days.
    // A date type outside the enumeration leaves both as they are, cut to whole days.
    static void GetPeriodDates(TReportAutomationReportType AKind, TReportAutomationDateType ADateType, int ADaysBackward,
                               int ADaysForward, TDateTime AToday, TDateTime& AFromDate, TDateTime& AToDate);
    // The same on the hotel's system date for the job's kind.
    void GetPeriodDates(TReportAutomationDateType ADateType, int ADaysBackward, int ADaysForward, TDateTime& AFromDate,
                        TDateTime& AToDate) const;
    // The job's period, only when FromDate is 0.
    void CalculatePeriod();
    // The second period, always.
    void CalculateSecondPeriod();

    // The area a job of the kind signs its user in for.
    static TSelectorAreaFunctions AreaForKind(TReportAutomationReportType AKind);
    // Loads the job: false (with the "does not exists." text) when there is no row.
    bool LoadTheAutomationSettings();
    // The export name; with a folder of its own for files of data exports: an absolute path
    // as it stands, any other value made a folder name under the program's data folder.
    void SetExportName(const QString& AValue);

private:
    bool LoginAsDSLUser();
    void RestoreLogin();
    void DoGenerateReport();
    // The window's PrepareNew into FppRep, a text-output window's text file written; false
    // when it raised (the "(0)" text set).
    bool RunPrepareNew();
    void Output();
    void RunStep(const std::function<void(TReportGenerator&)>& AStep, const char* AName);

    QString FErrMsg;
    int FExitCode = ReportGeneratorExitCodeNone;
    QString FErrorText;
    int FPK_ReportAutomationId = 0;
    QString FReportName;
    TReportAutomationReportType FBasedOnReport = TReportAutomationReportType::rartDebtor;
    int FFK_DSLUserIdNumber = 0;
    TReportAutomationExportType FExportType = TReportAutomationExportType::raetUnknown;
    QString FExportName;
    QString FExportNameFile;
    TReportAutomationMailType FMailType = TReportAutomationMailType::ramtUnknown;
    TReportAutomationRecurringType FScheduleType = TReportAutomationRecurringType::rarptPattern;
    int FFK_RecurringPatternId = 0;
    TReportAutomationDateType FDateType = TReportAutomationDateType::radtAll;
    int FDaysBackward = 0;
    int FDaysForward = 0;
    TReportAutomationDateType FDateType2 = TReportAutomationDateType::radtAll;
    int FDaysBackward2 = 0;
    int FDaysForward2 = 0;
    TDateTime FFromDate;
    TDateTime FToDate;
    TDateTime FFromDate2;
    TDateTime FToDate2;
    bool FActive = false;
    QString FHotelNumberCSV;
    QString FHotelCustomerNumberCSV;
    int FHotelCustomerNumber = -1;
    QString FFileExt;
    TExtraDevicesFormat FDeviceType = TExtraDevicesFormat::edfPDF;
    QString FHost;
    int FPort = 0;
    QString FUserName;
    QString FPassword;
    QString FRemoteDir;
    bool FPassiveMode = false;
    bool FSSLMode = false;
    bool FTLSMode = false;
    bool FAllowOverwriteExisting = false;
    QString FMailBody;
    QString FConMail;
    // The sign-in of the user who started the run; no password is kept.
    bool FLoginSaved = false;
    TSelectorAreaFunctions FLoginSelectorAreaFunction = TSelectorAreaFunctions::afExecDummy;
    QString FLoginUserIdCode;
    int FLoginDepartment = 0;
    int FLoginHotelNumber = 0;
    int FGuestNumber = 0;
    int FReferenceNumber = 0;
    int FCustomerNumber = 0;
    QString FDateFormat;
    QString FDateTimeFormat;
    QChar FThousandSeperator;
    QChar FDecimalSeperator;
    QChar FCSVQuote;
    QString FFieldListCSV;
    std::unique_ptr<TStringList> FFieldListsl;
    QString FReportFileName;
    std::unique_ptr<TqxhReportMDIForm_W10> FReportChild_W10;
    QString FRealFileName;
    QString FFileName;
    TppReport* FppRep = nullptr;
    int FLanguageId = 0;
    // Whether the job user's language was switched to, so that the starting user's comes back.
    bool FLanguageSwitched = false;
    TDigitalReportType Fdrt = TDigitalReportType::drtNormal;
};

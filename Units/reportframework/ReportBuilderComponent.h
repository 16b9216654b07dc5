#pragma once
// The report output component: turns the producer of a prepared report into a file, a
// spreadsheet or a mail. The two process-wide settings objects remember how report mails are
// addressed and named (TEmailInfo) and which device and file the last file output used
// (TFileInfo). The three SetupPP routines create report elements at run time for the report
// windows.
#include "Platform/reporting/Producer.h"
#include "Platform/reporting/Report.h"
#include "Units/reportframework/ReportTL.h"

#include <QString>
#include <functional>

class TppBand;
class TppDBCalc;
class TppDBPipeline;
class TppGroup;
class TppLabel;

// The file types of hotel setting hsReportFileExt.
namespace ReportFileExt {
constexpr int HTML = 0;
constexpr int PDF = 1;
constexpr int RTF = 2;
constexpr int XLS = 3;
constexpr int TIFF = 4;
}   // namespace ReportFileExt

// The report engine's device names the component uses.
namespace ReportDevice {
inline const QString XLSReport = QStringLiteral("XLSReport");
inline const QString XLSData = QStringLiteral("XLSData");
inline const QString XlsxData = QStringLiteral("XlsxData");
inline const QString PDFFile = QStringLiteral("PDFFile");
inline const QString ExcelFile = QStringLiteral("ExcelFile");
}   // namespace ReportDevice

class TEmailInfo {
public:
    QString FileName() const { return fFileName; }
    // Stores the name and creates its folder with every missing parent.
    void SetFileName(const QString& AValue);
    QString ReportFileExt() const { return fReportFileExt; }
    // An empty folder gives "reports/" in the program's data folder.
    void Init(const QString& AFromName, const QString& AFrom, const QString& AFilePath, int AFileExt);

    QString Server, User, Password;
    QString ReportFilePath;
    TExtraDevicesFormat Format = TExtraDevicesFormat::edfPDF;
    QString FFromName, From;
    QString To_;
    QString Body;
    QString Subject;

private:
    QString fFileName;
    QString fReportFileExt;
};

class TFileInfo {
public:
    void Init(const QString& AFileName);
    QString DeviceType() const { return fDeviceType; }
    // "PDFFile" is kept as "pdf" and "ExcelFile" as "xls", as the print dialog reports them.
    void SetDeviceType(const QString& AValue);
    // The stored device under the name the report engine's device list knows, so that the
    // next output's print dialog offers the last chosen file device again.
    QString EngineDeviceType() const;
    TppModalResult ModalResult() const { return fmr; }
    void SetModalResult(TppModalResult AValue) { fmr = AValue; }
    // The file of the current spreadsheet output: the default name in the spreadsheet folder
    // named after the mail subject when none is stored; its folder is created.
    QString GetTextFileName();
    void SetTextFileName(const QString& AValue) { fTextFileName = AValue; }
    QString InitFileName() const { return FInitFileName; }
    bool AllowPrintToFile() const { return fAllowPrintToFile; }
    // The file the print dialog wrote last: proposed again by the next file output, so that
    // the dialog never opens with an empty name after a first use.
    QString LastFileName() const { return FLastFileName; }
    void SetLastFileName(const QString& AValue) { FLastFileName = AValue; }
    // The reports folder: where a file named without a folder is written (the spreadsheet
    // folder, else the folder of mailed reports).
    QString OutputFolder() const;

private:
    QString FInitFileName;
    QString FLastFileName;
    bool fAllowPrintToFile = true;
    QString fTextFileName;
    QString fDeviceType = ReportDevice::XLSReport;
    bool fShowPrintDialog = true;
    TppModalResult fmr = TppModalResult::mrNone;
};

// The single settings objects, made on first use and freed at shut-down (FreeReportOutputInfo).
TEmailInfo* GetEmailInfo();
TFileInfo* GetFileInfo();
// The defaults of report output, set when the main window is made: the mail sender's name
// and address of the hotel, the file kind of hsReportFileExt and the folder of
// hsExcelFileLocation for mails and files.
void InitReportOutputDefaults(int AHotelCustomerNumber);
void FreeReportOutputInfo();

// What a report mail hands to the messaging work.
struct TEmailReportRequest {
    TppProducer* Producer = nullptr;
    TExtraDevicesFormat Format = TExtraDevicesFormat::edfPDF;
    QString FileName, Server, FromName, From, To, Subject, Body, User, Password;
    int HotelCustomerNumber = 0;
    bool ShowDialog = true;
};

class TReportBuilderComponent {
public:
    TReportBuilderComponent() = delete;

    static void Save2File(TppProducer* ppProducer);
    static void Excel(TppProducer* ppProducer);
    static void ExcelData(TppProducer* ppProducer);
    static void Email(TppProducer* ppProducer);
    static void SetExcelColSpacing(int AExcelColSpacing);
    static int ExcelColSpacing();
    // The print-dialog close event report windows give their layouts.
    static void OnPrintDialogClose(TppProducer& Sender);

    // The mail routine of the messaging work; unset: mailing reports is not available yet.
    using TEmailReportHook = std::function<void(const TEmailReportRequest&)>;
    static void SetEmailReportHook(TEmailReportHook AHook);
    // Opens a written file with the desktop's program for its type (TSystemCL.QXExecuteFile).
    using TFileOpener = std::function<void(const QString& AFileName)>;
    static void SetFileOpener(TFileOpener AOpener);
    // Shows a message to the user (replaceable so that tests read it).
    using TMessageSink = std::function<void(const QString& AMessage)>;
    static void SetMessageSink(TMessageSink ASink);
    static void ShowMessage(const QString& AMessage);
};

// The texts the component shows.
namespace ReportBuilderTexts {
QString PrintError();
// The print dialog chose a file without naming it.
QString NoFileName();
QString NoMailFolder();
QString MailNotAvailable();
// A written file that the desktop could not open: its full path and why.
QString NotOpened(const QString& AFileName, const QString& AReason);
}   // namespace ReportBuilderTexts

void SetupPPLabel(TppLabel*& ALabel, TppBand& ABand, const QString& AUserName, const QString& ACaption,
                  double AHeight, double ALeft, double AWidth, double ATop, TppTextAlignment AAlignment,
                  bool AAutoSize, int AFontSize);
void SetupPPDBText(TppDBText*& AText, TppBand& ABand, bool ABlankWhenZero, const QString& AUserName,
                   const QString& ADataField, TppDBPipeline* APipeline, double AHeight, double ALeft, double AWidth,
                   double ATop, TppTextAlignment AAlignment, const QString& ADisplayFormat,
                   TppGetTextEvent AOnGetText, bool AAutoSize, int AFontSize);
void SetupPPDBCalc(TppDBCalc*& ACalc, TppBand& ABand, bool ABlankWhenZero, const QString& AUserName,
                   const QString& ADataField, const QString& ADisplayFormat, TppDBPipeline* APipeline,
                   TppGroup* AResetGroup, TppTextAlignment AAlignment, TppCalcType ACalcType, double AHeight,
                   double ALeft, double AWidth, double ATop, TppGetTextEvent AOnGetText, bool AVisible,
                   int AFontSize);

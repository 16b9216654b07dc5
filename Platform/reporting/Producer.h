#pragma once
// The producer: what a report is sent to and how. A report generates its pages; the producer
// hands them to the device its DeviceType names: "Screen" (the preview window the program
// registered), "Printer" (the printer device, or, when the print dialog chose a file, that
// file device) or a file device by name ("PDFFile", "XLSReport", ...). The print dialog is
// the producer's own and replaceable, so that callers and tests decide whether one opens.
#include "Platform/reporting/FileDevices.h"
#include "Platform/reporting/Page.h"
#include "Platform/reporting/Pipeline.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TppProducer;

// The device names the producer knows besides the file devices.
inline const QString ppScreenDevice = QStringLiteral("Screen");
inline const QString ppPrinterDevice = QStringLiteral("Printer");

// The modal results a print dialog leaves.
enum class TppModalResult { mrNone, mrOk, mrCancel };

// What the print dialog offers and what the user chose in it: a printer, or (with print to
// file allowed) a file device and a file name.
struct TppPrintDialogChoice {
    QString PrinterName;
    bool PrintToFile = false;
    QString DeviceType;   // a file device's name when PrintToFile
    QString FileName;
    bool AllowPrintToFile = false;
    QStringList FileDevices;   // the devices offered for files
    // The folder a file name without a folder of its own is written into (empty: the
    // working folder).
    QString DefaultFolder;
};

// The print dialog chose a file but named none.
class EReportNoFileName : public EReportError {
public:
    using EReportError::EReportError;
};

// Shows the print dialog on the choice; true when the user confirmed it.
using TppProducerPrintDialog = std::function<bool(TppPrintDialogChoice& choice)>;
// Opens the preview of a producer sent to "Screen".
using TppPreviewHandler = std::function<void(TppProducer& producer)>;

// The mail settings a report carries for the mail output.
struct TppEmailSettings {
    QString Subject;
    QString Recipient;
};

// Options of the spreadsheet devices that hold for every output of the process.
struct TppSpreadsheetOptions {
    int ColumnSpacing = 11000;
};

class TppProducer {
public:
    TppProducer();
    virtual ~TppProducer();
    TppProducer(const TppProducer&) = delete;
    TppProducer& operator=(const TppProducer&) = delete;

    // Empty: Print only generates the pages and keeps them.
    QString DeviceType() const { return FDeviceType; }
    void SetDeviceType(const QString& v) { FDeviceType = v; }
    bool ShowPrintDialog() const { return FShowPrintDialog; }
    void SetShowPrintDialog(bool v) { FShowPrintDialog = v; }
    bool AllowPrintToFile() const { return FAllowPrintToFile; }
    void SetAllowPrintToFile(bool v) { FAllowPrintToFile = v; }
    // Printing to an archive is not supported; the switch stays off whatever is asked.
    bool AllowPrintToArchive() const { return false; }
    void SetAllowPrintToArchive(bool) {}
    // The file a file device writes.
    QString TextFileName() const { return FTextFileName; }
    void SetTextFileName(const QString& v) { FTextFileName = v; }
    // Where a file the print dialog names without a folder is written.
    QString DefaultFolder() const { return FDefaultFolder; }
    void SetDefaultFolder(const QString& v) { FDefaultFolder = v; }
    // The delimiter of the export file ("ReportTextFile") this report writes.
    QString TextFileDelimiter() const { return FTextFileDelimiter; }
    void SetTextFileDelimiter(const QString& v) { FTextFileDelimiter = v; }
    // The printer of the printer set-up: an installed printer's name as the system spells it;
    // a name that is not installed leaves the set-up on the default printer (empty).
    QString PrinterName() const { return FPrinterName; }
    void SetPrinterName(const QString& v);
    // The name of print jobs and the title of PDF files (empty: the report's name).
    QString DocumentName() const { return FDocumentName; }
    void SetDocumentName(const QString& v) { FDocumentName = v; }
    TppEmailSettings& EmailSettings() { return FEmailSettings; }
    const TppEmailSettings& EmailSettings() const { return FEmailSettings; }
    // The component name of the report (file names, messages).
    virtual QString Name() const = 0;

    // The dialog the producer shows; unset: the process-wide one (ppSetPrintDialog).
    TppProducerPrintDialog OnPrintDialog;
    // After the print dialog closed, with its outcome in PrintDialogResult.
    std::function<void(TppProducer& sender)> OnPrintDialogClose;
    // The last print dialog's outcome; mrNone when none was shown.
    TppModalResult PrintDialogResult() const { return FDialogResult; }
    const TppPrintDialogChoice& PrintDialogChoice() const { return FDialogChoice; }
    bool HasPrintDialog() const { return FDialogResult != TppModalResult::mrNone; }

    // Forgets the pages and the last dialog; the settings stay.
    virtual void Reset();
    // Generates the pages and sends them to DeviceType. Device failures raise EReportError.
    void Print();
    // Generates the pages only.
    virtual void Generate() = 0;
    virtual const TppPages& Pages() const = 0;
    // Whether the report is being generated or printed now, and the request to stop.
    bool Printing() const { return FPrinting; }
    void SetPrinting(bool v) { FPrinting = v; }

    // The process-wide preview of "Screen"; the program registers its window at start-up.
    static void SetPreviewHandler(TppPreviewHandler handler);
    static bool HasPreviewHandler();
    // The process-wide print dialog; unset: the program's own Qt dialog.
    static void SetPrintDialog(TppProducerPrintDialog dialog);
    // The devices "Printer" can write to a file and that a device type may name.
    static TppDeviceRegistry& Devices();
    static TppSpreadsheetOptions& SpreadsheetOptions();

private:
    void Publish(const QString& deviceType, const QString& fileName);

    QString FDeviceType;
    bool FShowPrintDialog = false;
    bool FAllowPrintToFile = false;
    QString FTextFileName;
    QString FDefaultFolder;
    QString FTextFileDelimiter = QStringLiteral(",");
    QString FPrinterName;
    QString FDocumentName;
    TppEmailSettings FEmailSettings;
    TppModalResult FDialogResult = TppModalResult::mrNone;
    TppPrintDialogChoice FDialogChoice;
    bool FPrinting = false;
};

// The program's print dialog: printer, or print to file with device and file name. Choosing
// another file type gives the file name that type's extension.
bool ppShowPrintDialog(TppPrintDialogChoice& choice);
// The extension (with its dot) of the files a file device writes; empty for an unknown one.
QString ppDeviceFileExtension(const QString& deviceType);
// AFileName with the extension of the device; unchanged when the device has none.
QString ppFileNameForDevice(const QString& AFileName, const QString& deviceType);
// What the print dialog says when a file was chosen without a name.
QString ppNoFileNameText();
// The file a name typed in the print dialog means: with the device's extension, and in
// AFolder when it names no folder of its own; empty for an empty name.
QString ppResolveFileName(const QString& AFileName, const QString& deviceType, const QString& AFolder);

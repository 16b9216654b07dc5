#pragma once
// Printing a run's pages on a printer chosen by name or through the print dialog. The same
// primitives as every other device are drawn (ppDrawPage), at the printer's resolution.
#include "Platform/reporting/Devices.h"
#include "Platform/reporting/Pipeline.h"

#include <QString>
#include <QStringList>
#include <functional>

class QPrinter;
enum class TppOrientation;

// The named printer is not installed on this machine. The output rules catch it by type to
// decide between the default printer, another rule or giving up.
class EPrinterNotInstalled : public EReportError {
public:
    explicit EPrinterNotInstalled(const QString& printerName);
    QString PrinterName() const { return FPrinterName; }
private:
    QString FPrinterName;
};

// Shows the print dialog on the prepared printer; false when the user cancels. Replaceable so
// that callers (and tests) decide whether a dialog ever opens.
using TppPrintDialogEvent = std::function<bool(QPrinter& printer)>;

class TppPrinterDevice : public TppDevice {
public:
    TppPrinterDevice();
    ~TppPrinterDevice() override;

    // Empty: the system's default printer.
    QString PrinterName() const { return FPrinterName; }
    void SetPrinterName(const QString& v) { FPrinterName = v; }
    int Copies() const { return FCopies; }
    void SetCopies(int v) { FCopies = v; }
    bool Collation() const { return FCollation; }
    void SetCollation(bool v) { FCollation = v; }
    // The paper tray: one of the printer's trays by its value or name (ppPrinterTrays), else a
    // tray kind ("Upper", "Lower", "Manual", ...); empty or unknown: the printer's default.
    QString BinName() const { return FBinName; }
    void SetBinName(const QString& v) { FBinName = v; }
    // The paper's orientation before the dialog, and for square pages; otherwise each page's
    // own shape decides, so that nothing is cut off.
    TppOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TppOrientation v) { FOrientation = v; }
    // The name the job carries in the printer queue; empty: the pages' document name.
    QString DocumentName() const { return FDocumentName; }
    void SetDocumentName(const QString& v) { FDocumentName = v; }
    // Print to a PDF file instead of the printer (no installed printer needed).
    QString OutputFileName() const { return FOutputFileName; }
    void SetOutputFileName(const QString& v) { FOutputFileName = v; }
    bool ShowPrintDialog() const { return FShowPrintDialog; }
    void SetShowPrintDialog(bool v) { FShowPrintDialog = v; }
    // The dialog used when ShowPrintDialog is set; unset: the platform's print dialog.
    TppPrintDialogEvent OnPrintDialog;

    // Raises EPrinterNotInstalled for an unknown printer name and EReportError when the
    // printer cannot be opened; a cancelled dialog prints nothing (Cancelled() tells).
    void Publish(const TppPages& pages) override;
    bool Cancelled() const { return FCancelled; }
    // The pages sent by the last Publish (after the dialog's page range).
    int PagesPrinted() const { return FPagesPrinted; }

    static QStringList InstalledPrinters();
    static bool PrinterInstalled(const QString& name);
    // The printer's paper source for a tray name, -1 when the name is not one we know.
    static int PaperSourceOf(const QString& binName);

private:
    QString FPrinterName;
    int FCopies = 1;
    bool FCollation = true;
    QString FBinName;
    TppOrientation FOrientation;
    QString FDocumentName;
    QString FOutputFileName;
    bool FShowPrintDialog = false;
    bool FCancelled = false;
    int FPagesPrinted = 0;
};

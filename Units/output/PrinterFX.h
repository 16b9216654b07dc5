#pragma once
// TPrinterFX: the data class of table Printers, the printers a hotel's output rules name:
// a printer as the system names it, "Screen", or a command file with its arguments. It
// also matches a stored printer name against the system's printer list.
#include "Units/tables/BasePrintersFX.h"

#include <QString>
#include <QStringList>

class TPrinterFX : public TBasePrintersFX {
public:
    using TBasePrintersFX::TBasePrintersFX;

    // The printers of the kitchen rules; the caller opens.
    void SelectKitchen();
    // The printers the rules of a terminal use (every terminal's when ATerminalName is
    // empty), with each rule's printer type; the caller opens.
    void SelectSetup(const QString& ATerminalName);

    // The kitchen printers, opened on first use and kept until the unit's finalization.
    static TPrinterFX* SharedKitchen();
    // The printers of the terminal's rules, opened on first use; later calls return the same
    // instance whatever terminal they name.
    static TPrinterFX* SharedPrinterSetup(const QString& ATerminalName);

    // The printer of the system's printer list that a stored name stands for: the printers
    // whose names contain it or are contained in it (without regard to case) are the
    // candidates; one is the answer; of several the one equal to it, else the first that is
    // not a remote-desktop session's printer ("SESSION" in its name), else the first; with
    // none the stored name itself.
    static QString ExtractPrinterName(const QString& APrinterNamePart);
    static QString ExtractPrinterName(const QString& APrinterNamePart, const QStringList& APrinters);
    // Escape codes reach no printer on this system: nothing is sent and the answer is false.
    static bool SendEscape(const QString& PrinterName, const QString& AEscapeCode, int ACount);
};

namespace PrinterFX {
class TUnitController {
public:
    static void Initialization();
    // Frees the shared printers.
    static void Finalization();
};
}   // namespace PrinterFX

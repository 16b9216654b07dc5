#pragma once
// The printers of this machine as the spooler (CUPS) lists them, and the paper trays of a
// printer. The list is read once and kept, as the desktop's printer list is: asking again
// costs a round trip to the spooler, and callers that miss a printer refresh it on purpose.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <mutex>

// A paper tray of a printer, as a print job chooses it: the job option Option with the value
// Value. Printers with a driver name their trays by the driver's input slots ("InputSlot"),
// driverless ones by the IPP media sources ("media-source").
struct TppPrinterTray {
    int Number = 0;   // 1, 2, ... in the order the printer lists its trays
    QString Name;     // for people: "Tray 2"
    QString Option;   // "InputSlot" or "media-source"
    QString Value;    // "Lower", "tray-2"
};

class TppPrinterList {
public:
    using TSource = std::function<QStringList()>;

    // The process's list.
    static TppPrinterList& Shared();

    // The printer names, read from the source on first use and kept until Refresh.
    QStringList Printers();
    // Reads the names from the source again.
    void Refresh();
    // The name as the list holds it of the printer called AName without regard to case;
    // empty when the list has no such printer.
    QString Find(const QString& AName);
    // Where the names come from; an empty source is the spooler. The list is read again on
    // its next use.
    void SetSource(TSource ASource);

private:
    QStringList ReadSource() const;

    std::mutex FLock;
    TSource FSource;
    QStringList FPrinters;
    bool FRead = false;
};

// The trays of an installed printer in the printer's order: its driver's input slots, or,
// without a driver that names any, the media sources the printer reports. Empty when the
// printer is unknown or offers no choice of tray.
QList<TppPrinterTray> ppPrinterTrays(const QString& APrinterName);
// The tray of APrinterName that ABinName names, by its value or its name without regard to
// case; Number 0 when none does.
TppPrinterTray ppFindPrinterTray(const QString& APrinterName, const QString& ABinName);
// The bin name (TppPrinterDevice::SetBinName) of the printer's tray of that number; empty
// when it has no such tray.
QString ppTrayBinName(const QString& APrinterName, int ATrayNumber);

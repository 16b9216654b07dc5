#include "Platform/reporting/PrinterList.h"

#include "Platform/reporting/PrinterDevice.h"

#include <QFile>

#include <cups/cups.h>
// The driver's input inputSlots are only described by its PPD; libcups marks the PPD API as
// deprecated in favour of IPP attributes, which a driver's queue derives from the same file
// under other names.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

#include <memory>

namespace {

const char* const InputSlotOption = "InputSlot";
const char* const MediaSourceOption = "media-source";

struct TDestDeleter {
    void operator()(cups_dest_t* d) const { cupsFreeDests(1, d); }
};
struct TDestInfoDeleter {
    void operator()(cups_dinfo_t* i) const { cupsFreeDestInfo(i); }
};
struct TPpdDeleter {
    void operator()(ppd_file_t* p) const { ppdClose(p); }
};

// The PPD that the spooler keeps for the printer, in a temporary file removed on scope exit.
class TPpdCopy {
public:
    explicit TPpdCopy(const QByteArray& APrinterName)
    {
        time_t modified = 0;
        FStatus = cupsGetPPD3(CUPS_HTTP_DEFAULT, APrinterName.constData(), &modified, FFileName, sizeof FFileName);
    }
    ~TPpdCopy()
    {
        if (FFileName[0])
            QFile::remove(QString::fromLocal8Bit(FFileName));
    }
    TPpdCopy(const TPpdCopy&) = delete;
    TPpdCopy& operator=(const TPpdCopy&) = delete;
    bool Ok() const { return FStatus == HTTP_STATUS_OK && FFileName[0]; }
    const char* FileName() const { return FFileName; }

private:
    http_status_t FStatus = HTTP_STATUS_ERROR;
    char FFileName[1024] = "";
};

QList<TppPrinterTray> DriverTrays(const QByteArray& APrinterName)
{
    QList<TppPrinterTray> result;
    TPpdCopy copy(APrinterName);
    if (!copy.Ok())
        return result;
    std::unique_ptr<ppd_file_t, TPpdDeleter> ppd(ppdOpenFile(copy.FileName()));
    if (!ppd)
        return result;
    const ppd_option_t* inputSlots = ppdFindOption(ppd.get(), InputSlotOption);
    if (!inputSlots)
        return result;
    for (int i = 0; i < inputSlots->num_choices; ++i) {
        const ppd_choice_t& choice = inputSlots->choices[i];
        TppPrinterTray tray;
        tray.Number = int(result.size()) + 1;
        tray.Value = QString::fromUtf8(choice.choice);
        tray.Name = choice.text[0] ? QString::fromUtf8(choice.text) : tray.Value;
        tray.Option = QString::fromLatin1(InputSlotOption);
        result.append(tray);
    }
    return result;
}

QList<TppPrinterTray> MediaSourceTrays(const QByteArray& APrinterName)
{
    QList<TppPrinterTray> result;
    std::unique_ptr<cups_dest_t, TDestDeleter> dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, APrinterName.constData(), nullptr));
    if (!dest)
        return result;
    std::unique_ptr<cups_dinfo_t, TDestInfoDeleter> info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    if (!info)
        return result;
    ipp_attribute_t* sources = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest.get(), info.get(), MediaSourceOption);
    if (!sources)
        return result;
    for (int i = 0; i < ippGetCount(sources); ++i) {
        const char* value = ippGetString(sources, i, nullptr);
        if (!value || !value[0])
            continue;
        const char* name = cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, dest.get(), info.get(), MediaSourceOption, value);
        TppPrinterTray tray;
        tray.Number = int(result.size()) + 1;
        tray.Value = QString::fromUtf8(value);
        tray.Name = name && name[0] ? QString::fromUtf8(name) : tray.Value;
        tray.Option = QString::fromLatin1(MediaSourceOption);
        result.append(tray);
    }
    return result;
}

}   // namespace

#pragma GCC diagnostic pop

TppPrinterList& TppPrinterList::Shared()
{
    static TppPrinterList list;
    return list;
}

QStringList TppPrinterList::ReadSource() const
{
    return FSource ? FSource() : TppPrinterDevice::InstalledPrinters();
}

QStringList TppPrinterList::Printers()
{
    std::lock_guard guard(FLock);
    if (!FRead) {
        FPrinters = ReadSource();
        FRead = true;
    }
    return FPrinters;
}

void TppPrinterList::Refresh()
{
    std::lock_guard guard(FLock);
    FPrinters = ReadSource();
    FRead = true;
}

QString TppPrinterList::Find(const QString& AName)
{
    for (const QString& name : Printers())
        if (name.compare(AName, Qt::CaseInsensitive) == 0)
            return name;
    return {};
}

void TppPrinterList::SetSource(TSource ASource)
{
    std::lock_guard guard(FLock);
    FSource = std::move(ASource);
    FPrinters.clear();
    FRead = false;
}

QList<TppPrinterTray> ppPrinterTrays(const QString& APrinterName)
{
    if (APrinterName.isEmpty())
        return {};
    const QByteArray name = APrinterName.toUtf8();
    QList<TppPrinterTray> trays = DriverTrays(name);
    return trays.isEmpty() ? MediaSourceTrays(name) : trays;
}

TppPrinterTray ppFindPrinterTray(const QString& APrinterName, const QString& ABinName)
{
    if (ABinName.isEmpty())
        return {};
    const QList<TppPrinterTray> trays = ppPrinterTrays(APrinterName);
    for (const TppPrinterTray& tray : trays)
        if (tray.Value.compare(ABinName, Qt::CaseInsensitive) == 0)
            return tray;
    for (const TppPrinterTray& tray : trays)
        if (tray.Name.compare(ABinName, Qt::CaseInsensitive) == 0)
            return tray;
    return {};
}

QString ppTrayBinName(const QString& APrinterName, int ATrayNumber)
{
    for (const TppPrinterTray& tray : ppPrinterTrays(APrinterName))
        if (tray.Number == ATrayNumber)
            return tray.Value;
    return {};
}

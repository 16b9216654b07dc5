#include "Platform/reporting/PrinterDevice.h"

#include "Platform/reporting/PrinterList.h"
#include "Platform/reporting/Report.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// The job options of the spooler's print engine: name, value, name, value, ... Qt's print
// dialog sets the driver's options through the same property, and the engine sends them with
// the job.
const auto CupsOptionsProperty = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// Makes the job take its paper from ATray.
void ChooseTray(QPrinter& APrinter, const TppPrinterTray& ATray)
{
    QPrintEngine* engine = APrinter.printEngine();
    QStringList options = engine->property(CupsOptionsProperty).toStringList();
    for (qsizetype i = 0; i + 1 < options.size();) {
        if (options.at(i) == ATray.Option)
            options.remove(i, 2);
        else
            i += 2;
    }
    options << ATray.Option << ATray.Value;
    engine->setProperty(CupsOptionsProperty, options);
    // An engine without the property would print from the default tray without a word.
    if (!engine->property(CupsOptionsProperty).toStringList().contains(ATray.Value))
        throw EReportError(QStringLiteral("The printer \"%1\" cannot take paper from \"%2\"")
                               .arg(APrinter.printerName(), ATray.Name));
}

}   // namespace

EPrinterNotInstalled::EPrinterNotInstalled(const QString& printerName)
    : EReportError(QStringLiteral("Printer \"%1\" is not installed").arg(printerName)), FPrinterName(printerName)
{
}

TppPrinterDevice::TppPrinterDevice() : FOrientation(TppOrientation::poPortrait) {}

TppPrinterDevice::~TppPrinterDevice() = default;

QStringList TppPrinterDevice::InstalledPrinters()
{
    return QPrinterInfo::availablePrinterNames();
}

bool TppPrinterDevice::PrinterInstalled(const QString& name)
{
    // Printer names are matched as the spooler spells them, but users type them in any case.
    for (const QString& n : InstalledPrinters())
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

int TppPrinterDevice::PaperSourceOf(const QString& binName)
{
    struct TBin {
        const char* Name;
        QPrinter::PaperSource Source;
    };
    static const TBin bins[] = {
        {"auto", QPrinter::Auto},           {"default", QPrinter::Auto},
        {"upper", QPrinter::Upper},         {"onlyone", QPrinter::OnlyOne},
        {"lower", QPrinter::Lower},         {"middle", QPrinter::Middle},
        {"manual", QPrinter::Manual},       {"envelope", QPrinter::Envelope},
        {"envelopemanual", QPrinter::EnvelopeManual},
        {"tractor", QPrinter::Tractor},     {"smallformat", QPrinter::SmallFormat},
        {"largeformat", QPrinter::LargeFormat},
        {"largecapacity", QPrinter::LargeCapacity},
        {"cassette", QPrinter::Cassette},   {"formsource", QPrinter::FormSource},
    };
    // "Large capacity", "large-capacity" and "LargeCapacity" name the same tray.
    QString key;
    for (QChar c : binName)
        if (c.isLetterOrNumber())
            key += c.toLower();
    for (const TBin& b : bins)
        if (key == QLatin1String(b.Name))
            return int(b.Source);
    return -1;
}

void TppPrinterDevice::Publish(const TppPages& pages)
{
    FCancelled = false;
    FPagesPrinted = 0;
    const bool toFile = !FOutputFileName.isEmpty();
    QString printerName = FPrinterName;
    if (!toFile) {
        if (!printerName.isEmpty()) {
            bool found = false;
            for (const QString& n : InstalledPrinters())
                if (n.compare(printerName, Qt::CaseInsensitive) == 0) {
                    printerName = n;
                    found = true;
                }
            if (!found)
                throw EPrinterNotInstalled(FPrinterName);
        } else if (QPrinterInfo::defaultPrinter().isNull()) {
            throw EReportError(QStringLiteral("No printer is installed"));
        }
    }

    QPrinter printer(QPrinter::HighResolution);
    if (toFile) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(FOutputFileName);
    } else if (!printerName.isEmpty()) {
        printer.setPrinterName(printerName);
    }
    printer.setDocName(FDocumentName.isEmpty() ? pages.DocumentName() : FDocumentName);
    printer.setCopyCount(std::max(1, FCopies));
    printer.setCollateCopies(FCollation);
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    const TppPrinterTray tray = toFile ? TppPrinterTray() : ppFindPrinterTray(printer.printerName(), FBinName);
    if (tray.Number > 0) {
        ChooseTray(printer, tray);
    } else {
        const int source = PaperSourceOf(FBinName);
        if (source >= 0)
            printer.setPaperSource(QPrinter::PaperSource(source));
    }
    printer.setPageOrientation(FOrientation == TppOrientation::poLandscape ? QPageLayout::Landscape
                                                                           : QPageLayout::Portrait);
    if (FShowPrintDialog) {
        printer.setFromTo(1, std::max<int>(1, int(pages.size())));
        printer.setPrintRange(QPrinter::AllPages);
        bool accepted;
        if (OnPrintDialog) {
            accepted = OnPrintDialog(printer);
        } else {
            QPrintDialog dialog(&printer);
            dialog.setMinMax(1, std::max<int>(1, int(pages.size())));
            accepted = dialog.exec() == QDialog::Accepted;
        }
        if (!accepted) {
            FCancelled = true;
            return;
        }
    }

    int from = 1, to = int(pages.size());
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(to, printer.toPage() > 0 ? printer.toPage() : to);
    }
    if (from > to)
        return;

    // Each page prints on paper of its own size and shape: a landscape page on portrait
    // paper would be cut off, so the page's shape wins over Orientation.
    auto applyPage = [&printer, this](const TppPage& page) {
        const QSizeF portrait(std::min(page.Width, page.Height), std::max(page.Width, page.Height));
        const bool landscape = page.Width != page.Height ? page.Width > page.Height
                                                         : FOrientation == TppOrientation::poLandscape;
        printer.setPageSize(QPageSize(portrait, QPageSize::Millimeter));
        printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    };
    applyPage(*pages.Page(size_t(from - 1)));
    QPainter painter;
    if (!painter.begin(&printer))
        throw EReportError(QStringLiteral("Cannot print on \"%1\"").arg(toFile ? FOutputFileName : printer.printerName()));
    for (int i = from; i <= to; ++i) {
        const std::shared_ptr<const TppPage> page = pages.Page(size_t(i - 1));
        if (i > from) {
            applyPage(*page);
            printer.newPage();
        }
        ppDrawPage(painter, *page, printer.resolution());
        ++FPagesPrinted;
    }
    painter.end();
}

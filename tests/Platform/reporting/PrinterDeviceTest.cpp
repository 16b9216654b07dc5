// The printer device: a printer that is not installed is reported by type; through the
// (injected) print dialog a page range prints and a cancel prints nothing; tray names.
#include "Platform/reporting/PrinterDevice.h"
#include "Platform/reporting/Report.h"
#include "ReportFixtures.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reportfixtures;

namespace {

TppPages ThreePages()
{
    TppPages pages;
    for (int i = 1; i <= 3; ++i) {
        TppPage page;
        page.AbsolutePageNo = page.PageNo = i;
        page.PageCount = 3;
        if (i == 3)
            std::swap(page.Width, page.Height);   // a landscape page among portrait ones
        TppTextRun run;
        run.Box = QRectF(20, 20, 100, 6);
        run.Text = QStringLiteral("Printed page %1").arg(i);
        page.Items.push_back(run);
        pages.push_back(page);
    }
    return pages;
}

TEST(PrinterDevice, PrinterThatIsNotInstalledIsReported)
{
    const QString name = S("Velkado Missing Printer 4711");
    ASSERT_FALSE(TppPrinterDevice::PrinterInstalled(name));
    for (bool withDialog : {false, true}) {
        SCOPED_TRACE(withDialog);
        TppPrinterDevice device;
        device.SetPrinterName(name);
        device.SetShowPrintDialog(withDialog);
        bool dialogShown = false;
        device.OnPrintDialog = [&](QPrinter&) { return dialogShown = true; };
        try {
            device.Publish(ThreePages());
            ADD_FAILURE() << "no exception";
        } catch (const EPrinterNotInstalled& e) {
            EXPECT_EQ(e.PrinterName(), name);
            EXPECT_EQ(e.Message(), S("Printer \"Velkado Missing Printer 4711\" is not installed"));
        }
        EXPECT_FALSE(dialogShown);
        EXPECT_EQ(device.PagesPrinted(), 0);
    }
}

TEST(PrinterDevice, DialogRangeAndCancel)
{
    QTemporaryDir dir;
    struct TCase {
        const char* Name;
        bool Accept;
        int From, To;   // 0: all pages
        QStringList Expected;
    } cases[] = {
        {"all", true, 0, 0, {S("Printed page 1"), S("Printed page 2"), S("Printed page 3")}},
        {"range", true, 2, 3, {S("Printed page 2"), S("Printed page 3")}},
        {"range past the end", true, 3, 9, {S("Printed page 3")}},
        {"cancelled", false, 0, 0, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString file = dir.filePath(QString::fromUtf8(c.Name) + S(".pdf"));
        TppPrinterDevice device;
        device.SetOutputFileName(file);
        device.SetDocumentName(S("Guest list"));
        device.SetShowPrintDialog(true);
        QString docName;
        device.OnPrintDialog = [&](QPrinter& printer) {
            docName = printer.docName();
            if (c.From > 0) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(c.From, c.To);
            }
            return c.Accept;
        };
        device.Publish(ThreePages());
        EXPECT_EQ(docName, S("Guest list"));
        EXPECT_EQ(device.Cancelled(), !c.Accept);
        EXPECT_EQ(device.PagesPrinted(), c.Expected.size());
        EXPECT_EQ(QFile::exists(file), c.Accept);
        if (!c.Accept || !HavePdfToText())
            continue;
        const QStringList pdf = PdfPages(file);
        ASSERT_EQ(pdf.size(), c.Expected.size());
        for (int i = 0; i < pdf.size(); ++i)
            EXPECT_EQ(pdf[i].trimmed(), c.Expected[i]);
        // The landscape page prints on landscape paper, the portrait ones on portrait.
        const QString info = QStandardPaths::findExecutable(S("pdfinfo"));
        if (info.isEmpty())
            continue;
        QProcess p;
        p.start(info, {S("-f"), S("1"), S("-l"), S("9"), file});
        p.waitForFinished(-1);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QRegularExpression size(S("Page +\\d+ size: +([0-9.]+) x ([0-9.]+)"));
        QStringList shapes;
        for (auto it = size.globalMatch(out); it.hasNext();) {
            const auto m = it.next();
            shapes << (m.captured(1).toDouble() > m.captured(2).toDouble() ? S("landscape") : S("portrait"));
        }
        QStringList expected;
        for (const QString& t : c.Expected)
            expected << (t.endsWith(QLatin1Char('3')) ? S("landscape") : S("portrait"));
        EXPECT_EQ(shapes, expected);
    }
}

TEST(PrinterDevice, SettingsReachThePrinter)
{
    QTemporaryDir dir;
    TppPrinterDevice device;
    device.SetOutputFileName(dir.filePath(S("settings.pdf")));
    device.SetCopies(3);
    device.SetCollation(false);
    device.SetBinName(S("Lower"));
    device.SetDocumentName(S("Invoice 17"));
    device.SetShowPrintDialog(true);
    bool seen = false;
    device.OnPrintDialog = [&](QPrinter& p) {
        seen = true;
        EXPECT_EQ(p.copyCount(), 3);
        EXPECT_FALSE(p.collateCopies());
        EXPECT_EQ(p.docName(), S("Invoice 17"));
        return false;
    };
    device.Publish(ThreePages());
    EXPECT_TRUE(seen);
}

TEST(PrinterDevice, TrayNames)
{
    struct TCase {
        const char* Name;
        int Source;
    } cases[] = {
        {"Upper", QPrinter::Upper},   {"lower", QPrinter::Lower},
        {"Large capacity", QPrinter::LargeCapacity},
        {"Manual", QPrinter::Manual}, {"", -1},
        {"Tray 7", -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TppPrinterDevice::PaperSourceOf(S(c.Name)), c.Source);
    }
}

} // namespace

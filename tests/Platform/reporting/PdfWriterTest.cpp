// Our PDF writer's document structure, read back by independent readers (poppler's
// pdfinfo and pdftoppm): pages and their sizes, Info, deflated content that renders.
#include "Platform/reporting/PdfWriter.h"
#include "Platform/reporting/Pipeline.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct TToolRun {
    int ExitCode = -1;
    QString Out, Err;
};

// Runs a poppler tool; ExitCode -1 when it is not installed.
TToolRun RunTool(const QString& name, const QStringList& args)
{
    TToolRun run;
    const QString tool = QStandardPaths::findExecutable(name);
    if (tool.isEmpty())
        return run;
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(-1);
    run.ExitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.Out = QString::fromUtf8(p.readAllStandardOutput());
    run.Err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

TEST(PdfWriter, PagesInfoAndDeflatedContentReadBack)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("doc.pdf"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        TppPdfWriter pdf(&out);
        pdf.SetInfo(QStringLiteral("Ankünfte – März"), QStringLiteral("Velkado Reports"), QStringLiteral("Velkado PDF"));
        // A blue square in the bottom-left quarter of page 1 (PDF's origin is bottom-left).
        pdf.AddPage(QSizeF(200, 100), "0 0 1 rg 0 0 100 50 re f");
        pdf.AddPage(QSizeF(300.5, 150), "");
        pdf.Finish();
    }
    const TToolRun info = RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                             QStringLiteral("-l"), QStringLiteral("2"), file});
    if (info.ExitCode == -1)
        GTEST_SKIP() << "poppler's tools are not installed";
    EXPECT_EQ(info.ExitCode, 0);
    EXPECT_EQ(info.Err, QString()) << info.Err.toStdString();   // poppler reports repaired xrefs here
    for (const char* line : {"Title:           Ankünfte – März", "Creator:         Velkado Reports",
                             "Producer:        Velkado PDF", "Pages:           2",
                             "Page    1 size:  200 x 100 pts", "Page    2 size:  300.5 x 150 pts"})
        EXPECT_TRUE(info.Out.contains(QString::fromUtf8(line))) << line << "\n" << info.Out.toStdString();

    const TToolRun render = RunTool(QStringLiteral("pdftoppm"),
                                    {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                     QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-singlefile"), file,
                                     dir.filePath(QStringLiteral("page"))});
    EXPECT_EQ(render.ExitCode, 0);
    EXPECT_EQ(render.Err, QString()) << render.Err.toStdString();
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    ASSERT_EQ(page.size(), QSize(200, 100));
    EXPECT_EQ(page.pixelColor(50, 75), QColor(Qt::blue));
    EXPECT_EQ(page.pixelColor(150, 75), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(50, 25), QColor(Qt::white));
}

// A device that refuses the bytes must fail the document, not leave a truncated one behind
// looking complete.
TEST(PdfWriter, FailedWriteRaises)
{
    QBuffer readOnly;
    ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
    EXPECT_THROW(TppPdfWriter{&readOnly}, EReportError);
}

TEST(PdfWriter, NumbersAreFixedPoint)
{
    struct TCase {
        double Value;
        const char* Text;
    } cases[] = {{0, "0"}, {-0.0001, "0"}, {12, "12"}, {1.5, "1.5"}, {595.2756, "595.276"}, {-3.25, "-3.25"},
                 {1e-7, "0"}, {123456789, "123456789"}};
    for (const TCase& c : cases)
        EXPECT_EQ(TppPdfWriter::Number(c.Value), QByteArray(c.Text)) << c.Value;
}

} // namespace

// Our PDF writer, read back by independent readers (poppler's pdfinfo, pdffonts, pdftotext
// and pdftoppm): the document's structure, embedded subset fonts with their texts, and
// pages that render as the same page drawn through Qt's PDF engine does.
#include "Platform/reporting/Fonts.h"
#include "Platform/reporting/PdfPage.h"
#include "Platform/reporting/PdfWriter.h"
#include "Platform/reporting/Pipeline.h"
#include "ReportFixtures.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace reportfixtures;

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
        pdf.SetInfo(QStringLiteral("Ankünfte – März"), QStringLiteral("Velkado Reports"), QStringLiteral("Velkado PDF"),
                    QDateTime(QDate(2025, 3, 14), QTime(9, 5, 7), Qt::OffsetFromUTC, -(4 * 3600 + 30 * 60)));
        // A blue square in the bottom-left quarter of page 1 (PDF's origin is bottom-left).
        pdf.AddPage(QSizeF(200, 100), "0 0 1 rg 0 0 100 50 re f");
        pdf.AddPage(QSizeF(300.5, 150), "");
        pdf.Finish();
    }
    const TToolRun info = RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-isodates"), QStringLiteral("-f"), QStringLiteral("1"),
                                                             QStringLiteral("-l"), QStringLiteral("2"), file});
    if (info.ExitCode == -1)
        GTEST_SKIP() << "poppler's tools are not installed";
    EXPECT_EQ(info.ExitCode, 0);
    EXPECT_EQ(info.Err, QString()) << info.Err.toStdString();   // poppler reports repaired xrefs here
    for (const char* line : {"Title:           Ankünfte – März", "Creator:         Velkado Reports",
                             "Producer:        Velkado PDF", "CreationDate:    2025-03-14T09:05:07-04:30",
                             "Pages:           2",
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
                 {1e-7, "0"}, {123456789, "123456789"}, {0.05, "0.05"}, {-0.5, "-0.5"}, {1234.5678, "1234.568"},
                 {0.9996, "1"}, {-0.0006, "-0.001"}, {1e20, "100000000000000000000"}};
    for (const TCase& c : cases) {
        EXPECT_EQ(TppPdfWriter::Number(c.Value), QByteArray(c.Text)) << c.Value;
        QByteArray appended = "x ";
        TppPdfWriter::AppendNumber(appended, c.Value);
        EXPECT_EQ(appended, "x " + QByteArray(c.Text)) << c.Value;
    }
}

// Glyphs the shaper puts in place of characters (ligatures, alternates) are not in the font's
// character map; the text must still read back whole, wherever in a word they stand.
TEST(PdfWriter, SubstitutedGlyphsReadBackAsTheirCharacters)
{
    QFont qfont(S("Liberation Sans"));
    qfont.setPixelSize(12);
    const QRawFont font = QRawFont::fromFont(qfont);
    ASSERT_TRUE(font.isValid());
    // Glyphs no character maps to stand in for the shaper's substitutes.
    QString everyChar;
    for (char16_t c = 0x20; c < 0xD800; ++c)
        everyChar += QChar(c);
    const QList<quint32> charGlyphs = font.glyphIndexesForString(everyChar);
    const QSet<quint32> mapped(charGlyphs.begin(), charGlyphs.end());
    const QByteArray maxp = font.fontTable("maxp");
    ASSERT_GE(maxp.size(), 6);
    const quint32 glyphCount = (quint8(maxp[4]) << 8) | quint8(maxp[5]);
    QList<quint32> spare;
    for (quint32 g = 1; g < glyphCount && spare.size() < 3; ++g)
        if (!mapped.contains(g))
            spare.append(g);
    ASSERT_EQ(spare.size(), 3);

    struct TCase {
        const char* Text;
        int From, Length;   // the characters one substitute glyph stands for
    } cases[] = {{"Office", 1, 3}, {"Griff", 3, 2}, {"fließt", 0, 2}};
    QTemporaryDir dir;
    const QString file = dir.filePath(S("substitutes.pdf"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    TppPdfWriter pdf(&out);
    QByteArray content;
    int line = 0;
    for (const TCase& c : cases) {
        const QString text = QString::fromUtf8(c.Text);
        QList<quint32> glyphs = font.glyphIndexesForString(text);
        glyphs.replace(c.From, spare[line]);
        glyphs.remove(c.From + 1, c.Length - 1);
        const QByteArray name = pdf.FontName(pdf.UseFont(font, glyphs, text));
        QByteArray hex;
        for (quint32 g : std::as_const(glyphs))
            hex += QByteArray::number(g, 16).rightJustified(4, '0');
        content += "BT /" + name + " 12 Tf 1 0 0 1 20 " + QByteArray::number(100 - 20 * line++) + " Tm <" + hex +
                   "> Tj ET\n";
    }
    pdf.AddPage(QSizeF(200, 120), content);
    pdf.Finish();
    out.close();
    const TToolRun text = RunTool(S("pdftotext"), {file, S("-")});
    if (text.ExitCode == -1)
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_EQ(text.Err, QString()) << text.Err.toStdString();
    EXPECT_EQ(text.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(0, 3),
              (QStringList{S("Office"), S("Griff"), QString::fromUtf8("fließt")}))
        << text.Out.toStdString();
}

constexpr int kShapingDpi = 1200;   // TppPDFDevice's resolution
constexpr int kCompareDpi = 100;

// One page of each primitive kind, texts in each alignment, font, colour and decoration.
TppPage PrimitivesPage()
{
    TppPage page;
    TppFont plain;
    TppFont bold = plain;
    bold.Bold = true;
    bold.Size = 14;
    TppFont underlined = plain;
    underlined.Underline = true;
    underlined.Color = Qt::darkGreen;
    TppFont serif = plain;
    serif.Name = S("Times New Roman");
    serif.Color = Qt::red;
    auto text = [&](QRectF box, const char* s, const TppFont& font, TppTextAlignment a = TppTextAlignment::taLeftJustified) {
        TppTextRun t;
        t.Box = box;
        t.Text = S(s);
        t.Font = font;
        t.Alignment = a;
        page.Items.push_back(t);
    };
    text({20, 20, 120, 6}, "Ankünfte – Zimmer 12, Müller/Åström", plain);
    text({20, 30, 80, 8}, "Übersicht", bold, TppTextAlignment::taCentered);
    text({20, 40, 80, 5}, "1.234,56 €", plain, TppTextAlignment::taRightJustified);
    text({20, 50, 80, 5}, "Unterstrichen", underlined);
    text({20, 60, 80, 5}, "Serif Zeile, Office fließt", serif);   // ligatures where the font has them
    // Glyphs whose numbers hold the bytes of "(", ")", "\\", CR and LF.
    text({20, 80, 160, 6}, "Effi's Tarif (netto*) = 5 \\ y", plain);
    // Wider than its box: cut at 30 mm, so the next column stays clean.
    text({20, 70, 30, 5}, "Abgeschnittener langer Text", plain);
    page.Items.push_back(TppLineRun{{20, 90}, {180, 90}, 1.5, Qt::blue});
    page.Items.push_back(TppLineRun{{20, 95}, {180, 95}, 0.1, Qt::black});   // thinner than a pixel
    TppRectRun rect;
    rect.Box = QRectF(20, 100, 40, 20);
    rect.BrushColor = Qt::yellow;
    page.Items.push_back(rect);
    TppRectRun ellipse = rect;
    ellipse.Box = QRectF(70, 100, 40, 20);
    ellipse.Shape = TppShapeType::stEllipse;
    ellipse.PenColor = Qt::red;
    ellipse.PenWidth = 2;
    page.Items.push_back(ellipse);
    TppRectRun round = rect;
    round.Box = QRectF(120, 100, 40, 20);
    round.Shape = TppShapeType::stRoundRect;
    round.BrushColor = QColor();
    page.Items.push_back(round);
    page.Items.push_back(TppCheckBoxRun{QRectF(20, 130, 5, 5), true});
    page.Items.push_back(TppCheckBoxRun{QRectF(30, 130, 5, 5), false});
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            image.setPixelColor(x, y, QColor(0, 0, 255));
    page.Items.push_back(TppImageRun{QRectF(20, 140, 40, 20), image});
    return page;
}

QString WriteOurs(const QTemporaryDir& dir, const TppPage& page)
{
    const QString file = dir.filePath(S("ours.pdf"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    QImage shaping(1, 1, QImage::Format_RGB32);
    shaping.setDotsPerMeterX(qRound(kShapingDpi / 0.0254));
    shaping.setDotsPerMeterY(qRound(kShapingDpi / 0.0254));
    TppPdfWriter pdf(&out);
    pdf.SetInfo(S("Primitives"), S("Velkado Reports"), S("Velkado PDF"));
    TppTextCache texts;
    ppWritePdfPage(pdf, page, texts, &shaping, kShapingDpi);
    pdf.Finish();
    return file;
}

// The page drawn through Qt's PDF engine, as TppPDFDevice did before it had a writer of its own.
QString WriteQts(const QTemporaryDir& dir, const TppPage& page)
{
    const QString file = dir.filePath(S("qt.pdf"));
    QPdfWriter writer(file);
    writer.setResolution(kShapingDpi);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(QPageSize(QSizeF(page.Width, page.Height), QPageSize::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer))
        return {};
    TppTextCache texts;
    ppDrawPage(painter, page, kShapingDpi, &texts);
    return painter.end() ? file : QString();
}

QImage Render(const QTemporaryDir& dir, const QString& file, const QString& name)
{
    const TToolRun render = RunTool(S("pdftoppm"), {S("-png"), S("-r"), QString::number(kCompareDpi), S("-singlefile"),
                                                    file, dir.filePath(name)});
    EXPECT_EQ(render.ExitCode, 0);
    EXPECT_EQ(render.Err, QString()) << render.Err.toStdString();
    return QImage(dir.filePath(name + S(".png"))).convertToFormat(QImage::Format_RGB32);
}

TEST(PdfPage, TextsFontsAndSizeReadBack)
{
    QTemporaryDir dir;
    const TppPage page = PrimitivesPage();
    const QString file = WriteOurs(dir, page);
    ASSERT_FALSE(file.isEmpty());
    const TToolRun info = RunTool(S("pdfinfo"), {file});
    if (info.ExitCode == -1)
        GTEST_SKIP() << "poppler's tools are not installed";
    EXPECT_EQ(info.Err, QString()) << info.Err.toStdString();
    EXPECT_TRUE(info.Out.contains(S("Pages:           1")));
    EXPECT_TRUE(info.Out.contains(S("Page size:       595.276 x 841.89 pts (A4)"))) << info.Out.toStdString();

    const QStringList texts = PdfPages(file);
    ASSERT_EQ(texts.size(), 1);
    for (const TppTextRun* t : page.SortedTexts())
        if (t->Box.width() >= ppTextWidth(t->Text, t->Font))
            EXPECT_TRUE(texts[0].contains(t->Text)) << t->Text.toStdString() << "\n" << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(S("Abgeschnitten"))) << texts[0].toStdString();

    const TToolRun fonts = RunTool(S("pdffonts"), {file});
    EXPECT_EQ(fonts.ExitCode, 0);
    EXPECT_EQ(fonts.Err, QString()) << fonts.Err.toStdString();
    QStringList rows = fonts.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);   // past the heading
    EXPECT_EQ(rows.size(), 3) << fonts.Out.toStdString();   // sans, sans bold, serif
    for (const QString& row : rows) {
        SCOPED_TRACE(row.toStdString());
        EXPECT_TRUE(row.contains(QRegularExpression(S("^[A-Z]{6}\\+Liberation"))));
        EXPECT_TRUE(row.contains(S("CID TrueType")));
        EXPECT_TRUE(row.contains(S("Identity-H")));
        EXPECT_TRUE(row.contains(QRegularExpression(S("yes +yes +yes"))));   // embedded, subset, ToUnicode
    }
}

// A logo on every page is one image object, whether the pages share the image or each was
// read back with its own copy of it.
TEST(PdfPage, AnImageOnEveryPageIsWrittenOnce)
{
    const TppPage first = PrimitivesPage();
    TppPage second = first;
    for (TppPrimitive& item : second.Items)
        if (auto* i = std::get_if<TppImageRun>(&item))
            i->Image = i->Image.copy();
    TppPage third = first;
    for (TppPrimitive& item : third.Items)
        if (auto* i = std::get_if<TppImageRun>(&item))
            i->Image.setPixelColor(0, 0, Qt::red);   // another image
    QTemporaryDir dir;
    const QString file = dir.filePath(S("images.pdf"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    QImage shaping(1, 1, QImage::Format_RGB32);
    TppPdfWriter pdf(&out);
    TppTextCache texts;
    for (const TppPage* page : {&first, static_cast<const TppPage*>(&second), static_cast<const TppPage*>(&third)})
        ppWritePdfPage(pdf, *page, texts, &shaping, kShapingDpi);
    pdf.Finish();
    out.close();
    const TToolRun list = RunTool(S("pdfimages"), {S("-list"), file});
    if (list.ExitCode == -1)
        GTEST_SKIP() << "pdfimages is not installed";
    EXPECT_EQ(list.Err, QString()) << list.Err.toStdString();
    // page, num, type, ..., object, generation: the colour image of each page, past the heading.
    QStringList objects;
    for (const QString& row : list.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2)) {
        const QStringList cells = row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (cells.size() > 11 && cells[2] == S("image"))
            objects << cells[0] + S(":") + cells[10];
    }
    ASSERT_EQ(objects.size(), 3) << list.Out.toStdString();
    EXPECT_EQ(objects[0].section(QLatin1Char(':'), 1), objects[1].section(QLatin1Char(':'), 1)) << list.Out.toStdString();
    EXPECT_NE(objects[0].section(QLatin1Char(':'), 1), objects[2].section(QLatin1Char(':'), 1)) << list.Out.toStdString();
}

// A long document keeps the shaped and noted texts of a few pages, not of every page: the
// text cache and the writer's noted texts start afresh when full, and a text printed after
// that still reads back as its characters, on the first page and on the last.
TEST(PdfPage, ALongDocumentKeepsAFewPagesOfTexts)
{
    constexpr int kRowsPerPage = 60;
    const int pages = int(std::max(TppTextCache::TextsKept, TppPdfWriter::TextsNoted) / kRowsPerPage) + 3;
    const auto guest = [](int APage, int ARow) { return S("Guest %1-%2").arg(APage).arg(ARow); };
    QTemporaryDir dir;
    const QString file = dir.filePath(S("long.pdf"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    QImage shaping(1, 1, QImage::Format_RGB32);
    shaping.setDotsPerMeterX(qRound(kShapingDpi / 0.0254));
    shaping.setDotsPerMeterY(qRound(kShapingDpi / 0.0254));
    TppPdfWriter pdf(&out);
    TppTextCache texts;
    qsizetype mostShaped = 0, mostNoted = 0;
    for (int p = 0; p < pages; ++p) {
        TppPage page;
        page.Width = 210;
        page.Height = 297;
        for (int r = 0; r < kRowsPerPage; ++r)
            page.Items.push_back(TppTextRun{QRectF(10, 10 + 4 * r, 60, 4), guest(p, r), TppFont(), TppTextAlignment::taLeftJustified});
        ppWritePdfPage(pdf, page, texts, &shaping, kShapingDpi);
        mostShaped = std::max(mostShaped, texts.Count());
        mostNoted = std::max(mostNoted, pdf.NotedTexts());
    }
    pdf.Finish();
    out.close();
    EXPECT_GT(pages * kRowsPerPage, TppTextCache::TextsKept);
    EXPECT_LE(mostShaped, TppTextCache::TextsKept);
    EXPECT_LE(mostNoted, TppPdfWriter::TextsNoted);
    EXPECT_GT(mostShaped, 0);
    EXPECT_GT(mostNoted, 0);

    const QStringList read = PdfPages(file);
    if (read.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_EQ(read.size(), pages);
    for (const int p : {0, pages / 2, pages - 1})
        for (const int r : {0, kRowsPerPage - 1}) {
            SCOPED_TRACE(guest(p, r).toStdString());
            EXPECT_TRUE(read[p].contains(guest(p, r)));
        }
}

// The page rendered from our file and from Qt's engine's file differ only at the edges of
// anti-aliased shapes and glyphs.
TEST(PdfPage, RendersAsQtsPdfEngineDoes)
{
    QTemporaryDir dir;
    const TppPage page = PrimitivesPage();
    const QString ours = WriteOurs(dir, page);
    ASSERT_FALSE(ours.isEmpty());
    const QString qts = WriteQts(dir, page);
    ASSERT_FALSE(qts.isEmpty());
    if (QStandardPaths::findExecutable(S("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    const QImage a = Render(dir, ours, S("ours"));
    const QImage b = Render(dir, qts, S("qt"));
    ASSERT_EQ(a.size(), b.size());
    constexpr int kChannelTolerance = 96;
    constexpr int kDifferingShare = 200;   // half a percent of the inked pixels
    int differing = 0, inked = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            inked += q != QColor(Qt::white);
            differing += std::abs(p.red() - q.red()) > kChannelTolerance ||
                         std::abs(p.green() - q.green()) > kChannelTolerance ||
                         std::abs(p.blue() - q.blue()) > kChannelTolerance;
        }
    EXPECT_GT(inked, 0);
    EXPECT_LT(differing, inked / kDifferingShare) << differing << " of " << inked << " inked pixels differ";
}

} // namespace

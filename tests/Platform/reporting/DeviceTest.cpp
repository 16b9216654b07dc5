// Devices: PDF with searchable text, one image file per page, and the font mapping that
// keeps the layouts' Windows fonts' metrics.
#include "Platform/reporting/Devices.h"
#include "Platform/reporting/Fonts.h"
#include "Platform/reporting/Report.h"
#include "ReportFixtures.h"

#include <QFile>
#include <QFontInfo>
#include <QImageReader>
#include <QRawFont>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reportfixtures;

namespace {

TEST(Fonts, WindowsFamiliesMapToMetricCompatibleOnes)
{
    struct TCase {
        const char* Layout;
        const char* Installed;
    } cases[] = {
        {"Arial", "Liberation Sans"},
        {"arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"DejaVu Sans", "DejaVu Sans"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Layout);
        EXPECT_EQ(ppMapFontFamily(S(c.Layout)), S(c.Installed));
        TppFont f;
        f.Name = S(c.Layout);
        // The family really drawn is the mapped one (the fonts are installed by scripts/setup).
        EXPECT_EQ(QFontInfo(ppMakeFont(f)).family(), S(c.Installed));
    }
    // Metric compatibility: a monospaced 10 pt glyph is 6 pt wide.
    TppFont mono;
    mono.Name = S("Courier New");
    EXPECT_NEAR(ppTextWidth(S("0123456789"), mono), 10 * 6 * 25.4 / 72, 0.05);
    TppFont big;
    big.Size = 20;
    EXPECT_NEAR(ppLineHeight(big), 2 * ppLineHeight(TppFont()), 0.05);
}

TEST(Fonts, WrapKeepsEmptyLinesAndBreaksLongWords)
{
    TppFont f;
    const QStringList lines = ppWrapText(S("alpha beta gamma\n\nx"), f, ppTextWidth(S("alpha beta "), f));
    EXPECT_EQ(lines, (QStringList{S("alpha beta"), S("gamma"), QString(), S("x")}));
    const QStringList broken = ppWrapText(S("abcdefghijklmnop"), f, ppTextWidth(S("abcdef"), f));
    EXPECT_GT(broken.size(), 1);
    EXPECT_EQ(broken.join(QString()), S("abcdefghijklmnop"));
}

// A wrap found again is the wrap of that text, font and width: the same text in another width,
// size or weight is laid out anew.
TEST(Fonts, AWrapFoundAgainIsThatOfItsOwnWidthAndFont)
{
    TppFont plain, bold, large;
    bold.Bold = true;
    large.Size = 20;
    const QString text = S("alpha beta gamma");
    const double narrow = ppTextWidth(S("alpha beta "), plain), wide = ppTextWidth(text, plain) + 1;
    const QStringList narrowLines{S("alpha beta"), S("gamma")};
    EXPECT_EQ(ppWrapText(text, plain, narrow), narrowLines);
    EXPECT_EQ(ppWrapText(text, plain, wide), QStringList{text});
    EXPECT_EQ(ppWrapText(text, plain, narrow), narrowLines);
    EXPECT_GT(ppWrapText(text, large, wide).size(), 1);
    EXPECT_EQ(ppWrapText(text, bold, ppTextWidth(text, bold) + 1), QStringList{text});
    EXPECT_GT(ppWrapText(text, bold, ppTextWidth(text, plain)).size(), 1) << "bold is wider than plain";
    EXPECT_EQ(ppWrapText(S("alpha beta"), plain, narrow), QStringList{S("alpha beta")});
}

// Two pages: the first from a layout's title (a text and a filled rectangle), the second
// made by hand (a text and a check box), as devices get them.
TppPages TwoPages()
{
    TppReport r;
    r.SetPaperSize(TppPaperSize::A5);
    r.SetMargins(10, 10, 10, 10);
    r.Title().SetHeight(150);
    r.Title().AddLabel(S("Første side – Zürich"), 0, 0, 100);
    r.Title().AddShape(0, 20, 50, 30).SetBrushColor(Qt::black);
    r.Print();
    TppPages pages{r.Pages().at(0)};
    TppPage second = pages.front();
    second.AbsolutePageNo = second.PageNo = 2;
    second.Items.clear();
    second.Items.push_back(TppTextRun{QRectF(10, 10, 100, 5), S("Second page"), TppFont(), TppTextAlignment::taLeftJustified});
    second.Items.push_back(TppCheckBoxRun{QRectF(10, 30, 5, 5), true});
    pages.push_back(second);
    return pages;
}

TEST(PdfDevice, OnePdfPagePerPageWithSearchableText)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(S("out.pdf"));
    TppPDFDevice device(file);
    device.Publish(TwoPages());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_TRUE(bytes.contains("/FontFile2")) << "fonts are embedded";
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    const QStringList pages = PdfPages(file);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(S("Første side – Zürich")));
    EXPECT_TRUE(pages[1].contains(S("Second page")));
    EXPECT_FALSE(pages[0].contains(S("Second page")));
}

// "Courier" and "Times" are CFF fonts on Debian (URW's), which our writer cannot subset:
// the document is written through Qt's PDF engine instead, whole, with its text.
TEST(PdfDevice, AFontWithoutTrueTypeOutlinesIsEmbeddedAllTheSame)
{
    QString cffFamily;
    for (const char* family : {"Nimbus Mono PS", "Nimbus Roman", "Nimbus Sans", "C059"}) {
        TppFont f;
        f.Name = S(family);
        const QRawFont raw = QRawFont::fromFont(ppMakeFont(f));
        if (raw.familyName() == f.Name && raw.fontTable("glyf").isEmpty() && !raw.fontTable("CFF ").isEmpty()) {
            cffFamily = f.Name;
            break;
        }
    }
    if (cffFamily.isEmpty())
        GTEST_SKIP() << "no CFF font is installed (fonts-urw-base35)";
    const TppPages two = TwoPages();
    TppPage second = two.back();
    TppFont cff;
    cff.Name = cffFamily;
    second.Items.push_back(TppTextRun{QRectF(10, 40, 100, 5), S("Zimmer 101 – Ankunft"), cff,
                                      TppTextAlignment::taLeftJustified});
    TppPages pages{two.front()};
    pages.push_back(second);
    QTemporaryDir dir;
    const QString file = dir.filePath(S("out.pdf"));
    TppPDFDevice device(file);
    device.Publish(pages);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF-"));
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    const QStringList texts = PdfPages(file);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].contains(S("Første side – Zürich")));
    EXPECT_TRUE(texts[1].contains(S("Second page")));
    EXPECT_TRUE(texts[1].contains(S("Zimmer 101 – Ankunft"))) << texts[1].toStdString();
}

TEST(PdfDevice, UnwritableFileRaises)
{
    TppPDFDevice device(S("/nonexistent-dir/x.pdf"));
    EXPECT_THROW(device.Publish(TwoPages()), EReportError);
}

TEST(ImageDevice, OneFilePerPageInEachFormat)
{
    struct TCase {
        TppImageFormat Format;
        const char* Suffix;
        QByteArray Magic;
    } cases[] = {
        {TppImageFormat::ifPNG, "png", QByteArray("\x89PNG", 4)},
        {TppImageFormat::ifJPEG, "jpg", QByteArray("\xFF\xD8\xFF", 3)},
        {TppImageFormat::ifBMP, "bmp", QByteArray("BM", 2)},
        {TppImageFormat::ifTIFF, "tif", QByteArray("II*\0", 4)},
    };
    const TppPages pages = TwoPages();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Suffix);
        QTemporaryDir dir;
        TppImageDevice device(dir.filePath(S("page.") + S(c.Suffix)), c.Format);
        device.SetDpi(100);
        device.Publish(pages);
        ASSERT_EQ(device.FileNames(), (QStringList{dir.filePath(S("page_1.") + S(c.Suffix)),
                                                   dir.filePath(S("page_2.") + S(c.Suffix))}));
        for (const QString& name : device.FileNames()) {
            QFile f(name);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_TRUE(f.read(4).startsWith(c.Magic));
            const QImage img(name);
            ASSERT_FALSE(img.isNull());
            EXPECT_EQ(img.size(), QSize(583, 827));   // A5 at 100 dpi
        }
    }
}

TEST(ImageDevice, DrawsThePrimitivesWhereThePageSays)
{
    const TppPages pages = TwoPages();
    const QImage img = TppImageDevice::RenderPage(pages[0], 100);
    auto px = [](double mm) { return int(mm / 25.4 * 100); };
    // Inside the filled rectangle (10..60 × 30..60 mm): black; outside: white.
    EXPECT_EQ(QColor(img.pixel(px(35), px(45))), QColor(Qt::black));
    EXPECT_EQ(QColor(img.pixel(px(100), px(100))), QColor(Qt::white));
    // The page selected alone goes to the file name itself.
    QTemporaryDir dir;
    TppImageDevice one(dir.filePath(S("second.png")));
    one.SetPageNo(2);
    one.SetDpi(50);
    one.Publish(pages);
    EXPECT_EQ(one.FileNames(), QStringList{dir.filePath(S("second.png"))});
    const QImage second(dir.filePath(S("second.png")));
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(QColor(second.pixel(int(35 / 25.4 * 50), int(45 / 25.4 * 50))), QColor(Qt::white));
}

TEST(ImageDevice, TextWiderThanItsBoxLeavesTheNextColumnUntouched)
{
    constexpr int kDpi = 150;
    auto px = [](double mm) { return int(mm / 25.4 * kDpi); };
    // A guest name far wider than its 30 mm column, left-aligned (running right) and
    // right-aligned (running left); the neighbouring column is empty on that line.
    struct TCase {
        TppTextAlignment Alignment;
        double NameLeft, NeighbourLeft;
    } cases[] = {{TppTextAlignment::taLeftJustified, 20, 55}, {TppTextAlignment::taRightJustified, 60, 20}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.Alignment));
        TppPage page;
        page.Width = 120;
        page.Height = 40;
        page.Items.push_back(TppTextRun{QRectF(c.NameLeft, 10, 30, 5),
                                        S("Bartholomæus Østergaard-Ærenlundsen von Aagaard"), TppFont(), c.Alignment});
        const QImage img = TppImageDevice::RenderPage(page, kDpi);
        int inked = 0, outside = 0;
        for (int y = px(9); y < px(16); ++y) {
            for (int x = px(c.NameLeft); x < px(c.NameLeft + 30); ++x)
                inked += QColor(img.pixel(x, y)) != QColor(Qt::white);
            for (int x = px(c.NeighbourLeft) + 1; x < px(c.NeighbourLeft + 25); ++x)
                outside += QColor(img.pixel(x, y)) != QColor(Qt::white);
        }
        EXPECT_GT(inked, 100);      // the name prints in its box
        EXPECT_EQ(outside, 0);      // and nowhere in the next column
    }
}

TEST(ImageDevice, TextsDrawnFromTheCacheLandWhereThePaintersOwnTextDoes)
{
    // Each text drawn twice on one page (the second time from the cache) and once by the
    // painter's own text drawing in the same box: the same pixels, for each alignment, a
    // text that fits and one cut at its box, bold and underlined, and a line break.
    constexpr int kDpi = 150;
    auto px = [](double mm) { return mm / 25.4 * kDpi; };
    TppFont bold;
    bold.Bold = true;
    bold.Underline = true;
    bold.Size = 12;
    const struct {
        TppTextAlignment Alignment;
        const char* Text;
        TppFont Font;
    } cases[] = {
        {TppTextAlignment::taLeftJustified, "Fuß, Jutta", TppFont()},
        {TppTextAlignment::taRightJustified, "1.234,50", TppFont()},
        {TppTextAlignment::taCentered, "DBL", bold},
        {TppTextAlignment::taLeftJustified, "Høganäs Keramik & Glas Aktiebolag", TppFont()},
        {TppTextAlignment::taRightJustified, "Øresund Logistik A/S, Malmø", bold},
        {TppTextAlignment::taCentered, "first\nsecond", TppFont()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const QRectF box(10, 10, 30, 6);
        TppPage page;
        page.Width = 50;
        page.Height = 30;
        for (int i = 0; i < 2; ++i)
            page.Items.push_back(TppTextRun{box, S(c.Text), c.Font, c.Alignment});
        const QImage cached = TppImageDevice::RenderPage(page, kDpi);

        QImage own(cached.size(), cached.format());
        own.setDotsPerMeterX(cached.dotsPerMeterX());
        own.setDotsPerMeterY(cached.dotsPerMeterY());
        own.fill(Qt::white);
        {
            QPainter painter(&own);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            painter.setFont(ppMakeFont(c.Font));
            painter.setPen(Qt::black);
            const Qt::Alignment a = c.Alignment == TppTextAlignment::taRightJustified ? Qt::AlignRight
                                    : c.Alignment == TppTextAlignment::taCentered     ? Qt::AlignHCenter
                                                                                      : Qt::AlignLeft;
            const QRectF r(px(box.left()), px(box.top()), px(box.width()), std::max(px(box.height()), px(c.Font.Size * 25.4 / 72 * 2)));
            for (int i = 0; i < 2; ++i)
                painter.drawText(r, int(a | Qt::AlignTop | Qt::TextSingleLine), S(c.Text));
        }
        // The ink's extent is the same to the pixel; inside it, glyph edges may differ by a
        // fraction of a pixel where the painter rounds a position on its own.
        const auto extent = [](const QImage& AImage) {
            QRect ink;
            for (int y = 0; y < AImage.height(); ++y)
                for (int x = 0; x < AImage.width(); ++x)
                    if (qGray(AImage.pixel(x, y)) < 128)
                        ink |= QRect(x, y, 1, 1);
            return ink;
        };
        int inked = 0, differing = 0;
        for (int y = 0; y < own.height(); ++y)
            for (int x = 0; x < own.width(); ++x) {
                inked += qGray(own.pixel(x, y)) < 128;
                differing += std::abs(qGray(cached.pixel(x, y)) - qGray(own.pixel(x, y))) > 64;
            }
        EXPECT_GT(inked, 50);
        EXPECT_EQ(extent(cached), extent(own));
        EXPECT_LT(differing, inked / 20) << inked;
    }
}

TEST(ImageDevice, PlainTextsDrawnTogetherAndUnderlinedOnesEachUnderTheirOwnText)
{
    // Two columns of a row, plain and then underlined: every text prints, the underlined
    // ones with their line, and the gap between the columns stays white (a line drawn under
    // the row's texts together would cross it).
    constexpr int kDpi = 150;
    auto px = [](double mm) { return int(mm / 25.4 * kDpi); };
    TppFont underlined;
    underlined.Underline = true;
    int plainInk[2] = {}, underlinedInk[2] = {};
    for (const TppFont& font : {TppFont(), underlined}) {
        SCOPED_TRACE(font.Underline);
        TppPage page;
        page.Width = 100;
        page.Height = 20;
        page.Items.push_back(TppTextRun{QRectF(5, 5, 20, 6), S("Room"), font, TppTextAlignment::taLeftJustified});
        page.Items.push_back(TppTextRun{QRectF(60, 5, 20, 6), S("Guest"), font, TppTextAlignment::taLeftJustified});
        const QImage img = TppImageDevice::RenderPage(page, kDpi);
        const auto inked = [&](double AFrom, double ATo) {
            int n = 0;
            for (int y = px(4); y < px(12); ++y)
                for (int x = px(AFrom); x < px(ATo); ++x)
                    n += qGray(img.pixel(x, y)) < 128;
            return n;
        };
        int* ink = font.Underline ? underlinedInk : plainInk;
        ink[0] = inked(5, 25);
        ink[1] = inked(60, 80);
        EXPECT_GT(ink[0], 20);
        EXPECT_GT(ink[1], 20);
        EXPECT_EQ(inked(35, 55), 0);
    }
    EXPECT_GT(underlinedInk[0], plainInk[0]);
    EXPECT_GT(underlinedInk[1], plainInk[1]);
}

TEST(ImageDevice, PagesDrawnSideBySideEachGoToTheirOwnFile)
{
    // More pages than are drawn at once, each with its own text.
    TppPages pages;
    for (int p = 1; p <= 11; ++p) {
        TppPage page;
        page.Width = 100;
        page.Height = 60;
        page.AbsolutePageNo = page.PageNo = p;
        page.Items.push_back(TppTextRun{QRectF(10, 10 + p * 3, 80, 5), S("Page %1").arg(p), TppFont(),
                                        TppTextAlignment::taLeftJustified});
        pages.push_back(page);
    }
    QTemporaryDir dir;
    TppImageDevice device(dir.filePath(S("p.png")));
    device.SetDpi(60);
    device.Publish(pages);
    ASSERT_EQ(device.FileNames().size(), 11);
    for (int p = 1; p <= 11; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(device.FileNames()[p - 1], dir.filePath(S("p_%1.png").arg(p)));
        const QImage written(device.FileNames()[p - 1]);
        EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), TppImageDevice::RenderPage(pages[size_t(p - 1)], 60));
    }
}

} // namespace

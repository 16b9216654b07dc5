// TrueType subsets: the subset must load as a font on its own and draw the kept glyphs
// exactly as the full font does, composite glyphs included, while dropping the others.
#include "Platform/reporting/PdfFontSubset.h"

#include <QPainterPath>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

constexpr qreal kPixelSize = 1000; // large, so that outline differences show
constexpr int kHeadIndexToLocFormat = 50;

// Whether a glyph of the full font is a composite one, read from its own tables.
bool IsComposite(const QRawFont& font, quint32 gid)
{
    const QByteArray head = font.fontTable("head");
    const QByteArray loca = font.fontTable("loca");
    const QByteArray glyf = font.fontTable("glyf");
    const bool longLoca = qFromBigEndian<qint16>(head.constData() + kHeadIndexToLocFormat) == 1;
    const quint32 start = longLoca ? qFromBigEndian<quint32>(loca.constData() + 4 * gid)
                                   : 2u * qFromBigEndian<quint16>(loca.constData() + 2 * gid);
    return qFromBigEndian<qint16>(glyf.constData() + start) < 0;
}

QList<quint32> Glyphs(const QRawFont& font, const QString& text)
{
    QList<quint32> glyphs = font.glyphIndexesForString(text);
    glyphs.removeAll(0);
    return glyphs;
}

TEST(PdfFontSubset, KeepsUsedGlyphsAndComponentsOfEachInstalledFont)
{
    const char* files[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                           "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        const QRawFont full(QString::fromLatin1(file), kPixelSize, QFont::PreferNoHinting);
        ASSERT_TRUE(full.isValid());
        // "é" alone is used; its base letter is not, so the base must come in as a component.
        const QList<quint32> used = Glyphs(full, QStringLiteral("ZimmréÅ12"));
        const quint32 accented = full.glyphIndexesForString(QStringLiteral("é")).value(0);
        const quint32 base = full.glyphIndexesForString(QStringLiteral("e")).value(0);
        const quint32 unused = full.glyphIndexesForString(QStringLiteral("W")).value(0);
        ASSERT_TRUE(IsComposite(full, accented));
        ASSERT_FALSE(used.contains(base));

        const QByteArray data = ppSubsetTrueType(full, used);
        ASSERT_FALSE(data.isEmpty());
        EXPECT_LT(data.size(), full.fontTable("glyf").size() / 4);
        const QRawFont subset(data, kPixelSize, QFont::PreferNoHinting);
        ASSERT_TRUE(subset.isValid());

        const QList<QPointF> fullAdvances = full.advancesForGlyphIndexes(used);
        const QList<QPointF> subsetAdvances = subset.advancesForGlyphIndexes(used);
        for (qsizetype i = 0; i < used.size(); ++i) {
            SCOPED_TRACE(used[i]);
            EXPECT_EQ(subsetAdvances[i], fullAdvances[i]);
            const QPainterPath path = full.pathForGlyph(used[i]);
            EXPECT_FALSE(path.isEmpty());
            EXPECT_EQ(subset.pathForGlyph(used[i]), path);
        }
        EXPECT_FALSE(full.pathForGlyph(unused).isEmpty());
        EXPECT_TRUE(subset.pathForGlyph(unused).isEmpty());
    }
}

// Every table's checksum and the whole font's must hold, as strict readers check them.
TEST(PdfFontSubset, ChecksumsHold)
{
    const QRawFont full(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), kPixelSize);
    const QByteArray data = ppSubsetTrueType(full, Glyphs(full, QStringLiteral("Ärger")));
    ASSERT_GE(data.size(), 12);
    auto sum = [&](qsizetype offset, qsizetype length) {
        quint32 total = 0;
        QByteArray padded = data.mid(offset, length);
        padded.append(QByteArray((4 - padded.size() % 4) % 4, '\0'));
        for (qsizetype i = 0; i < padded.size(); i += 4)
            total += qFromBigEndian<quint32>(padded.constData() + i);
        return total;
    };
    const int tables = qFromBigEndian<quint16>(data.constData() + 4);
    for (int t = 0; t < tables; ++t) {
        const char* record = data.constData() + 12 + 16 * t;
        const QByteArray tag(record, 4);
        SCOPED_TRACE(tag.toStdString());
        const quint32 offset = qFromBigEndian<quint32>(record + 8);
        const quint32 length = qFromBigEndian<quint32>(record + 12);
        ASSERT_LE(qsizetype(offset + length), data.size());
        quint32 expected = sum(offset, length);
        if (tag == "head") // the table's checksum is taken with checkSumAdjustment as zero
            expected -= qFromBigEndian<quint32>(data.constData() + offset + 8);
        EXPECT_EQ(qFromBigEndian<quint32>(record + 4), expected);
    }
    EXPECT_EQ(sum(0, data.size()), 0xB1B0AFBAu);
}

} // namespace

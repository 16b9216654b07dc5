#include "Platform/reporting/PdfFontSubset.h"

#include <QtEndian>
#include <QSet>

#include <algorithm>
#include <array>
#include <map>

namespace {

// Offsets and flags of the OpenType tables we rewrite.
constexpr int kHeadCheckSumAdjustment = 8;
constexpr int kHeadIndexToLocFormat = 50;
constexpr qint16 kLongLoca = 1;
constexpr int kMaxpNumGlyphs = 4;
constexpr int kGlyphHeaderSize = 10;
constexpr int kHheaNumberOfHMetrics = 34;
constexpr int kLongHorMetricSize = 4;
constexpr int kLeftSideBearingSize = 2;
constexpr quint16 kArg1And2AreWords = 0x0001;
constexpr quint16 kWeHaveAScale = 0x0008;
constexpr quint16 kMoreComponents = 0x0020;
constexpr quint16 kWeHaveAnXAndYScale = 0x0040;
constexpr quint16 kWeHaveATwoByTwo = 0x0080;
constexpr quint32 kTrueTypeVersion = 0x00010000;
constexpr quint32 kCheckSumMagic = 0xB1B0AFBA;
constexpr int kOffsetTableSize = 12;
constexpr int kTableRecordSize = 16;
constexpr int kTableAlignment = 4;

quint16 ReadU16(const QByteArray& data, int offset)
{
    return qFromBigEndian<quint16>(data.constData() + offset);
}
quint32 ReadU32(const QByteArray& data, int offset)
{
    return qFromBigEndian<quint32>(data.constData() + offset);
}
void AppendU16(QByteArray& data, quint16 value)
{
    char bytes[sizeof value];
    qToBigEndian(value, bytes);
    data.append(bytes, sizeof bytes);
}
void AppendU32(QByteArray& data, quint32 value)
{
    char bytes[sizeof value];
    qToBigEndian(value, bytes);
    data.append(bytes, sizeof bytes);
}
void Pad(QByteArray& data)
{
    while (data.size() % kTableAlignment != 0)
        data.append('\0');
}

// The sum of big-endian 32-bit words, the last one zero-padded, as TrueType checksums are.
quint32 CheckSum(const QByteArray& data)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i < data.size(); i += sizeof(quint32)) {
        std::array<uchar, sizeof(quint32)> word{};
        for (qsizetype k = 0; k < qsizetype(word.size()) && i + k < data.size(); ++k)
            word[k] = uchar(data[i + k]);
        sum += qFromBigEndian<quint32>(word.data());
    }
    return sum;
}

// The glyph numbers a composite glyph's components name; false when its data is cut short.
bool Components(const QByteArray& glyph, QList<quint32>& components)
{
    if (glyph.size() < kGlyphHeaderSize || qint16(ReadU16(glyph, 0)) >= 0)
        return true;
    int at = kGlyphHeaderSize;
    for (;;) {
        if (at + 4 > glyph.size())
            return false;
        const quint16 flags = ReadU16(glyph, at);
        components.append(ReadU16(glyph, at + 2));
        at += 4 + ((flags & kArg1And2AreWords) ? 4 : 2);
        if (flags & kWeHaveAScale)
            at += 2;
        else if (flags & kWeHaveAnXAndYScale)
            at += 4;
        else if (flags & kWeHaveATwoByTwo)
            at += 8;
        if (!(flags & kMoreComponents))
            return at <= glyph.size();
    }
}

} // namespace

QByteArray ppSubsetTrueType(const QRawFont& font, const QList<quint32>& glyphs)
{
    const QByteArray head = font.fontTable("head");
    const QByteArray hhea = font.fontTable("hhea");
    const QByteArray maxp = font.fontTable("maxp");
    const QByteArray loca = font.fontTable("loca");
    const QByteArray glyf = font.fontTable("glyf");
    const QByteArray hmtx = font.fontTable("hmtx");
    if (head.size() < kHeadIndexToLocFormat + 2 || maxp.size() < kMaxpNumGlyphs + 2 || hhea.isEmpty() ||
        hmtx.isEmpty() || glyf.isEmpty())
        return {};
    const int glyphCount = ReadU16(maxp, kMaxpNumGlyphs);
    const bool longLoca = qint16(ReadU16(head, kHeadIndexToLocFormat)) == kLongLoca;
    if (loca.size() < (glyphCount + 1) * (longLoca ? 4 : 2))
        return {};
    auto glyphData = [&](quint32 gid) -> QByteArray {
        const quint32 start = longLoca ? ReadU32(loca, gid * 4) : 2u * ReadU16(loca, gid * 2);
        const quint32 end = longLoca ? ReadU32(loca, (gid + 1) * 4) : 2u * ReadU16(loca, (gid + 1) * 2);
        if (start > end || end > quint32(glyf.size()))
            return QByteArray(); // malformed; flagged by the caller through a null array
        return start == end ? QByteArray("") : glyf.mid(start, end - start);
    };

    // Glyph 0 is the font's "missing glyph" and always kept; components join the set.
    QSet<quint32> kept;
    QList<quint32> pending = glyphs;
    pending.append(0);
    while (!pending.isEmpty()) {
        const quint32 gid = pending.takeLast();
        if (gid >= quint32(glyphCount))
            return {};
        if (kept.contains(gid))
            continue;
        kept.insert(gid);
        const QByteArray data = glyphData(gid);
        QList<quint32> components;
        if (data.isNull() || !Components(data, components))
            return {};
        pending.append(components);
    }

    QByteArray newGlyf;
    QByteArray newLoca;
    for (int gid = 0; gid < glyphCount; ++gid) {
        AppendU32(newLoca, quint32(newGlyf.size()));
        if (kept.contains(quint32(gid))) {
            newGlyf.append(glyphData(gid));
            Pad(newGlyf);
        }
    }
    AppendU32(newLoca, quint32(newGlyf.size()));

    // Unused glyphs' metrics are zeroed too: the same bytes over and over deflate to little.
    QByteArray newHmtx(hmtx.size(), '\0');
    const int hMetrics = hhea.size() >= kHheaNumberOfHMetrics + 2 ? ReadU16(hhea, kHheaNumberOfHMetrics) : 0;
    for (quint32 gid : std::as_const(kept)) {
        const int at = int(gid) < hMetrics ? int(gid) * kLongHorMetricSize
                                           : hMetrics * kLongHorMetricSize + (int(gid) - hMetrics) * kLeftSideBearingSize;
        const int size = int(gid) < hMetrics ? kLongHorMetricSize : kLeftSideBearingSize;
        if (at + size <= hmtx.size())
            newHmtx.replace(at, size, hmtx.mid(at, size));
    }
    // Glyphs past the last long metric take its advance, so it stays whatever it serves.
    if (hMetrics > 0 && hMetrics * kLongHorMetricSize <= hmtx.size())
        newHmtx.replace((hMetrics - 1) * kLongHorMetricSize, kLongHorMetricSize,
                        hmtx.mid((hMetrics - 1) * kLongHorMetricSize, kLongHorMetricSize));

    QByteArray newHead = head;
    qToBigEndian<quint32>(0, newHead.data() + kHeadCheckSumAdjustment);
    qToBigEndian<qint16>(kLongLoca, newHead.data() + kHeadIndexToLocFormat);

    // Tables in tag order, as the table directory must list them.
    std::map<QByteArray, QByteArray> tables{{"head", newHead}, {"hhea", hhea}, {"maxp", maxp},
                                            {"loca", newLoca}, {"glyf", newGlyf}, {"hmtx", newHmtx}};
    for (const char* tag : {"cvt ", "fpgm", "prep"})
        if (QByteArray table = font.fontTable(tag); !table.isEmpty())
            tables.emplace(tag, table);

    const quint16 tableCount = quint16(tables.size());
    quint16 entrySelector = 0;
    while ((2u << entrySelector) <= tableCount)
        ++entrySelector;
    const quint16 searchRange = quint16((1u << entrySelector) * kTableRecordSize);
    QByteArray out;
    AppendU32(out, kTrueTypeVersion);
    AppendU16(out, tableCount);
    AppendU16(out, searchRange);
    AppendU16(out, entrySelector);
    AppendU16(out, quint16(tableCount * kTableRecordSize - searchRange));
    quint32 offset = kOffsetTableSize + tableCount * kTableRecordSize;
    QByteArray body;
    int headOffset = 0;
    for (const auto& [tag, table] : tables) {
        out.append(tag);
        AppendU32(out, CheckSum(table));
        AppendU32(out, offset + quint32(body.size()));
        AppendU32(out, quint32(table.size()));
        if (tag == "head")
            headOffset = int(offset) + int(body.size());
        body.append(table);
        Pad(body);
    }
    out.append(body);
    qToBigEndian<quint32>(kCheckSumMagic - CheckSum(out), out.data() + headOffset + kHeadCheckSumAdjustment);
    return out;
}

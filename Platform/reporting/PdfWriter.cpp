#include "Platform/reporting/PdfWriter.h"

#include "Platform/reporting/PdfFontSubset.h"
#include "Platform/reporting/Pipeline.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

#include <zlib.h>

namespace {

// The header's second line holds bytes above 127 so that transfers treat the file as binary.
constexpr char kHeader[] = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
// Cross-reference entries are exactly 20 bytes: offset, generation, kind, two-byte end.
constexpr char kFreeHead[] = "0000000000 65535 f\r\n";
constexpr int kOffsetDigits = 10;
constexpr int kDecimals = 3;   // a thousandth of a point is far below any device's resolution
constexpr char kTextStringMark[] = "FEFF";
// zlib's fastest level: the pages' text compresses nearly as well at it (a report's file is
// an eighth larger than at the default level) in under half the time.
constexpr int kCompression = Z_BEST_SPEED;
constexpr long long kThousandths = 1000;   // 10 to the power of kDecimals
constexpr int kTen = 10;
constexpr double kLargestExact = 9e15;   // below 2^53: whole numbers exact in a double
constexpr int kNumberChars = 24;
constexpr int kSecondsPerMinute = 60;
constexpr int kMinutesPerHour = 60;

} // namespace

TppPdfWriter::TppPdfWriter(QIODevice* out) : FOut(out)
{
    Write(QByteArray(kHeader, sizeof kHeader - 1));
    FPageTree = ReserveObject();
    FResources = ReserveObject();
}

void TppPdfWriter::SetInfo(const QString& title, const QString& creator, const QString& producer,
                           const QDateTime& created)
{
    FTitle = title;
    FCreator = creator;
    FProducer = producer;
    FCreated = created;
}

QByteArray TppPdfWriter::DateString(const QDateTime& time)
{
    QByteArray date = "(D:" + time.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    const int offset = time.offsetFromUtc() / kSecondsPerMinute;
    if (offset == 0)
        return date + "Z)";
    const int minutes = std::abs(offset);
    return date + (offset < 0 ? '-' : '+') + QByteArray::number(minutes / kMinutesPerHour).rightJustified(2, '0') + '\'' +
           QByteArray::number(minutes % kMinutesPerHour).rightJustified(2, '0') + "')";
}

void TppPdfWriter::Write(const QByteArray& bytes)
{
    if (FOut->write(bytes) != bytes.size())
        throw EReportError(QStringLiteral("Cannot write the PDF: %1").arg(FOut->errorString()));
    FWritten += bytes.size();
}

int TppPdfWriter::ReserveObject()
{
    FOffsets.append(-1);
    return int(FOffsets.size());
}

void TppPdfWriter::BeginObject(int number)
{
    Q_ASSERT(number >= 1 && number <= FOffsets.size() && FOffsets[number - 1] < 0);
    FOffsets[number - 1] = FWritten;
    Write(QByteArray::number(number) + " 0 obj\n");
}

void TppPdfWriter::WriteObject(int number, const QByteArray& body)
{
    BeginObject(number);
    Write(body + "\nendobj\n");
}

int TppPdfWriter::AddObject(const QByteArray& body)
{
    const int number = ReserveObject();
    WriteObject(number, body);
    return number;
}

void TppPdfWriter::WriteStream(int number, const QByteArray& entries, const QByteArray& data, bool deflate)
{
    const QByteArray bytes = deflate ? Deflate(data) : data;
    BeginObject(number);
    Write("<<" + entries + (deflate ? " /Filter /FlateDecode" : "") + " /Length " +
          QByteArray::number(bytes.size()) + ">>\nstream\n");
    Write(bytes);
    Write("\nendstream\nendobj\n");
}

void TppPdfWriter::AddPage(const QSizeF& sizePoints, const QByteArray& content)
{
    const int contents = ReserveObject();
    WriteStream(contents, {}, content);
    FPages.append(AddObject("<</Type /Page /Parent " + QByteArray::number(FPageTree) + " 0 R /MediaBox [0 0 " +
                            Number(sizePoints.width()) + ' ' + Number(sizePoints.height()) + "] /Resources " +
                            QByteArray::number(FResources) + " 0 R /Contents " + QByteArray::number(contents) +
                            " 0 R>>"));
}

void TppPdfWriter::AddResource(const QByteArray& category, const QByteArray& name, int object)
{
    FResourceObjects[category][name] = object;
}

void TppPdfWriter::Finish()
{
    for (size_t i = 0; i < FFonts.size(); ++i)
        WriteFont(FFonts[i], int(i));
    QByteArray kids;
    for (int page : std::as_const(FPages))
        kids += QByteArray::number(page) + " 0 R ";
    WriteObject(FPageTree, "<</Type /Pages /Kids [" + kids.trimmed() + "] /Count " +
                               QByteArray::number(FPages.size()) + ">>");
    QByteArray resources = "<</ProcSet [/PDF /Text /ImageB /ImageC]";
    for (const auto& [category, objects] : FResourceObjects) {
        resources += " /" + category + " <<";
        for (const auto& [name, object] : objects)
            resources += " /" + name + ' ' + QByteArray::number(object) + " 0 R";
        resources += ">>";
    }
    WriteObject(FResources, resources + ">>");
    const int info = AddObject("<</Title " + TextString(FTitle) + " /Creator " + TextString(FCreator) +
                               " /Producer " + TextString(FProducer) +
                               (FCreated.isValid() ? " /CreationDate " + DateString(FCreated) : QByteArray()) + ">>");
    const int catalog = AddObject("<</Type /Catalog /Pages " + QByteArray::number(FPageTree) + " 0 R>>");

    const qint64 xref = FWritten;
    QByteArray table = "xref\n0 " + QByteArray::number(FOffsets.size() + 1) + '\n' + kFreeHead;
    for (qint64 offset : std::as_const(FOffsets)) {
        Q_ASSERT(offset >= 0);   // every reserved object must have been written
        table += QByteArray::number(offset).rightJustified(kOffsetDigits, '0') + " 00000 n\r\n";
    }
    Write(table);
    Write("trailer\n<</Size " + QByteArray::number(FOffsets.size() + 1) + " /Root " + QByteArray::number(catalog) +
          " 0 R /Info " + QByteArray::number(info) + " 0 R>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n");
}

QByteArray TppPdfWriter::Number(double value)
{
    QByteArray text;
    AppendNumber(text, value);
    return text;
}

void TppPdfWriter::AppendNumber(QByteArray& out, double value)
{
    // By hand: pages write a few numbers per text, and the library's formatting costs more
    // than the rest of the text's writing.
    const double scaled = std::round(value * kThousandths);
    if (!(std::abs(scaled) < kLargestExact)) {
        QByteArray text = QByteArray::number(value, 'f', kDecimals);
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
        out += text;
        return;
    }
    const long long units = static_cast<long long>(scaled);
    unsigned long long whole = static_cast<unsigned long long>(units < 0 ? -units : units);
    unsigned fraction = unsigned(whole % kThousandths);
    whole /= kThousandths;
    char digits[kNumberChars];
    char* const end = digits + sizeof digits;
    char* p = end;
    if (fraction != 0) {
        int places = kDecimals;
        while (fraction % kTen == 0) {
            fraction /= kTen;
            --places;
        }
        for (; places > 0; --places, fraction /= kTen)
            *--p = char('0' + fraction % kTen);
        *--p = '.';
    }
    do {
        *--p = char('0' + whole % kTen);
        whole /= kTen;
    } while (whole != 0);
    if (units < 0)
        *--p = '-';
    out.append(p, end - p);
}

QByteArray TppPdfWriter::TextString(const QString& text)
{
    QByteArray hex = kTextStringMark;
    for (QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return '<' + hex + '>';
}

QByteArray TppPdfWriter::Deflate(const QByteArray& data)
{
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    const int rc = compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                             reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()), kCompression);
    if (rc != Z_OK)
        throw EReportError(QStringLiteral("Cannot compress the PDF: zlib error %1").arg(rc));
    out.truncate(qsizetype(size));
    return out;
}

namespace {

// Tables offsets read for the font's metrics.
constexpr int kHeadUnitsPerEm = 18;
constexpr int kHeadXMin = 36;
constexpr int kHhNumberOfHMetrics = 34;
constexpr int kHmtxRecordSize = 4;
constexpr int kPostItalicAngle = 4;
constexpr double kFixedOne = 65536;
constexpr double kGlyphSpace = 1000;   // PDF's glyph widths and font metrics are per 1000 em
// FontDescriptor /Flags: symbolic, as a CID font's glyphs are named by number, not by an encoding.
constexpr int kSymbolicFont = 4;
constexpr int kStemV = 80;   // not read from the font; readers only use it for substitution
constexpr int kBfCharsPerBlock = 100;   // the CMap syntax's limit per beginbfchar
constexpr int kSubsetTagLength = 6;
constexpr int kLetters = 26;
constexpr ushort kAsciiEnd = 128;
constexpr int kImageBitsPerComponent = 8;
// The name table: its header, and records of platform, encoding, language, id, length, offset.
constexpr int kNameCount = 2;
constexpr int kNameStringOffset = 4;
constexpr int kNameRecords = 6;
constexpr int kNameRecordSize = 12;
constexpr int kNameRecordId = 6;
constexpr int kNameRecordLength = 8;
constexpr int kNameRecordOffset = 10;
constexpr int kPostScriptNameId = 6;
constexpr int kPlatformMacintosh = 1;
constexpr int kPlatformWindows = 3;

QByteArray Hex4(uint value) { return QByteArray::number(value, 16).rightJustified(4, '0').toUpper(); }

// The PostScript name the font's name table gives (Windows or Macintosh record), else its
// family and style; without the characters PDF names may not hold.
QByteArray PostScriptName(const QRawFont& font)
{
    QString source = font.familyName() + QLatin1Char('-') + font.styleName();
    const QByteArray table = font.fontTable("name");
    const auto u16 = [&](qsizetype at) { return qFromBigEndian<quint16>(table.constData() + at); };
    if (table.size() >= kNameRecords) {
        const int count = u16(kNameCount), strings = u16(kNameStringOffset);
        for (int i = 0; i < count && kNameRecords + (i + 1) * kNameRecordSize <= table.size(); ++i) {
            const qsizetype record = kNameRecords + qsizetype(i) * kNameRecordSize;
            const int platform = u16(record), id = u16(record + kNameRecordId);
            const qsizetype length = u16(record + kNameRecordLength), at = strings + u16(record + kNameRecordOffset);
            if (id != kPostScriptNameId || at + length > table.size())
                continue;
            if (platform == kPlatformWindows) {
                source.clear();
                for (qsizetype c = 0; c + 1 < length; c += 2)
                    source += QChar(u16(at + c));
                break;
            }
            if (platform == kPlatformMacintosh)
                source = QString::fromLatin1(table.constData() + at, length);
        }
    }
    QByteArray name;
    for (QChar c : std::as_const(source))
        if ((c.isLetterOrNumber() && c.unicode() < kAsciiEnd) || c == QLatin1Char('-'))
            name += char(c.unicode());
    return name;
}

// "AAAAAB+" and so on: the tag that marks an embedded font as a subset.
QByteArray SubsetTag(int index)
{
    QByteArray tag(kSubsetTagLength, 'A');
    for (int i = kSubsetTagLength - 1; i >= 0 && index > 0; --i, index /= kLetters)
        tag[i] = char('A' + index % kLetters);
    return tag + '+';
}

} // namespace

int TppPdfWriter::UseFont(const QRawFont& font, const QList<quint32>& glyphs, const QString& text, bool rightToLeft)
{
    if (FLastFont >= FFonts.size() || !(FFonts[FLastFont].Raw == font)) {
        // One embedded font per font file, whatever the sizes it is drawn at.
        const QString family = font.familyName(), style = font.styleName();
        FLastFont = 0;
        while (FLastFont < FFonts.size() &&
               !(FFonts[FLastFont].Raw.familyName() == family && FFonts[FLastFont].Raw.styleName() == style))
            ++FLastFont;
        if (FLastFont == FFonts.size()) {
            TFont f;
            f.Raw = font;
            f.Name = "F" + QByteArray::number(FFonts.size() + 1);
            f.Object = ReserveObject();
            f.UnitsPerEm = int(font.unitsPerEm());
            f.Hmtx = font.fontTable("hmtx");
            const QByteArray hhea = font.fontTable("hhea");
            if (hhea.size() >= kHhNumberOfHMetrics + 2)
                f.HMetrics = qFromBigEndian<quint16>(hhea.constData() + kHhNumberOfHMetrics);
            if (font.fontTable("glyf").isEmpty() || font.fontTable("loca").isEmpty())
                throw EPdfFontNotEmbeddable(
                    QStringLiteral("The font \"%1\" has no TrueType outlines to embed in the PDF").arg(family));
            if (f.UnitsPerEm <= 0 || f.HMetrics <= 0 || f.Hmtx.size() < f.HMetrics * kHmtxRecordSize)
                throw EReportError(QStringLiteral("Cannot embed the font \"%1\" in the PDF").arg(family));
            AddResource("Font", f.Name, f.Object);
            FFonts.push_back(std::move(f));
        }
    }
    TFont& f = FFonts[FLastFont];
    if (const auto noted = f.Texts.constFind(text); noted != f.Texts.cend() && *noted == glyphs)
        return int(FLastFont);
    if (f.Texts.size() >= TextsNoted)
        f.Texts.clear();
    f.Texts.insert(text, glyphs);
    for (quint32 g : glyphs)
        f.Glyphs.try_emplace(g);
    // The characters each glyph stands for: first a glyph one character maps to, ...
    const QList<quint32> charGlyphs = font.glyphIndexesForString(text);
    for (qsizetype i = 0; i < charGlyphs.size() && i < text.size(); ++i)
        if (const auto found = f.Glyphs.find(charGlyphs[i]); found != f.Glyphs.end() && found->second.isEmpty())
            found->second = text.at(i);
    if (!rightToLeft && charGlyphs.size() == text.size())
        MapSubstitutedGlyphs(f, glyphs, text, charGlyphs);
    return int(FLastFont);
}

// ... then a glyph the shaper put in place of characters (a ligature such as "ffi", an
// alternate form): walking the run along the text, it stands for the characters up to the
// one that gave the next glyph. Characters this font lacks were drawn by another run.
qsizetype TppPdfWriter::NotedTexts() const
{
    qsizetype most = 0;
    for (const TFont& f : FFonts)
        most = std::max(most, f.Texts.size());
    return most;
}

void TppPdfWriter::MapSubstitutedGlyphs(TFont& font, const QList<quint32>& glyphs, const QString& text,
                                        const QList<quint32>& charGlyphs)
{
    const qsizetype chars = text.size();
    qsizetype i = 0;
    for (qsizetype j = 0; j < glyphs.size(); ++j) {
        while (i < chars && charGlyphs[i] == 0)
            ++i;
        if (i == chars)
            return;
        if (glyphs[j] == charGlyphs[i]) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        if (j + 1 < glyphs.size()) {
            qsizetype next = end;
            while (next < chars && charGlyphs[next] != 0 && charGlyphs[next] != glyphs[j + 1])
                ++next;
            // A next glyph no character gives (another substitution): this one takes one character.
            if (next < chars && charGlyphs[next] == glyphs[j + 1])
                end = next;
        } else {
            while (end < chars && charGlyphs[end] != 0)
                ++end;
        }
        if (glyphs[j] != 0)
            if (const auto found = font.Glyphs.find(glyphs[j]); found != font.Glyphs.end() && found->second.isEmpty())
                found->second = text.mid(i, end - i);
        i = end;
    }
}

double TppPdfWriter::Width(const TFont& font, quint32 glyph) const
{
    const int record = int(std::min<quint32>(glyph, quint32(font.HMetrics - 1)));
    return qFromBigEndian<quint16>(font.Hmtx.constData() + record * kHmtxRecordSize) * kGlyphSpace / font.UnitsPerEm;
}

void TppPdfWriter::WriteFont(const TFont& font, int index)
{
    QList<quint32> glyphs;
    for (const auto& [g, text] : font.Glyphs)
        glyphs.append(g);
    const QByteArray subset = ppSubsetTrueType(font.Raw, glyphs);
    if (subset.isEmpty())
        throw EReportError(QStringLiteral("Cannot embed the font \"%1\" in the PDF").arg(font.Raw.familyName()));
    const int file = ReserveObject();
    WriteStream(file, " /Length1 " + QByteArray::number(subset.size()), subset);

    const QByteArray baseFont = '/' + SubsetTag(index) + PostScriptName(font.Raw);
    const QByteArray head = font.Raw.fontTable("head");
    const auto em = [&](double fontUnits) { return Number(fontUnits * kGlyphSpace / font.UnitsPerEm); };
    QByteArray box;
    for (int i = 0; i < 4; ++i)
        box += (i ? " " : "") + em(qFromBigEndian<qint16>(head.constData() + kHeadXMin + 2 * i));
    const QByteArray post = font.Raw.fontTable("post");
    const double italicAngle =
        post.size() >= kPostItalicAngle + 4 ? qFromBigEndian<qint32>(post.constData() + kPostItalicAngle) / kFixedOne : 0;
    const auto perEm = [&](double pixels) { return Number(pixels * kGlyphSpace / font.Raw.pixelSize()); };
    const int descriptor = AddObject("<</Type /FontDescriptor /FontName " + baseFont + " /Flags " +
                                     QByteArray::number(kSymbolicFont) + " /FontBBox [" + box + "] /ItalicAngle " +
                                     Number(italicAngle) + " /Ascent " + perEm(font.Raw.ascent()) + " /Descent " +
                                     perEm(-font.Raw.descent()) + " /CapHeight " + perEm(font.Raw.capHeight()) +
                                     " /StemV " + QByteArray::number(kStemV) + " /FontFile2 " +
                                     QByteArray::number(file) + " 0 R>>");
    QByteArray widths;
    for (quint32 g : std::as_const(glyphs))
        widths += QByteArray::number(g) + " [" + Number(Width(font, g)) + "] ";
    const int cidFont = AddObject("<</Type /Font /Subtype /CIDFontType2 /BaseFont " + baseFont +
                                  " /CIDSystemInfo <</Registry (Adobe) /Ordering (Identity) /Supplement 0>>"
                                  " /FontDescriptor " + QByteArray::number(descriptor) +
                                  " 0 R /CIDToGIDMap /Identity /W [" + widths.trimmed() + "]>>");

    QList<QByteArray> chars;
    for (const auto& [g, text] : font.Glyphs)
        if (!text.isEmpty()) {
            QByteArray code;
            for (QChar c : text)
                code += Hex4(c.unicode());
            chars.append('<' + Hex4(g) + "> <" + code + '>');
        }
    QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo <</Registry (Adobe) /Ordering (UCS) /Supplement 0>> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    for (qsizetype i = 0; i < chars.size(); i += kBfCharsPerBlock) {
        const QList<QByteArray> block = chars.mid(i, kBfCharsPerBlock);
        cmap += QByteArray::number(block.size()) + " beginbfchar\n" + block.join('\n') + "\nendbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    const int toUnicode = ReserveObject();
    WriteStream(toUnicode, {}, cmap);

    WriteObject(font.Object, "<</Type /Font /Subtype /Type0 /BaseFont " + baseFont +
                                 " /Encoding /Identity-H /DescendantFonts [" + QByteArray::number(cidFont) +
                                 " 0 R] /ToUnicode " + QByteArray::number(toUnicode) + " 0 R>>");
}

QByteArray TppPdfWriter::AddImage(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // An image that repeats, such as a logo on every page, is written once.
    const size_t key = qHash(QByteArrayView(argb.constBits(), argb.sizeInBytes()));
    for (auto [it, end] = FImageObjects.equal_range(key); it != end; ++it)
        if (it->second.first == argb)
            return it->second.second;
    const int w = argb.width(), h = argb.height();
    QByteArray rgb, alpha;
    rgb.reserve(qsizetype(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            rgb += char(qRed(line[x]));
            rgb += char(qGreen(line[x]));
            rgb += char(qBlue(line[x]));
            if (image.hasAlphaChannel())
                alpha += char(qAlpha(line[x]));
        }
    }
    const QByteArray size = " /Width " + QByteArray::number(w) + " /Height " + QByteArray::number(h) +
                            " /BitsPerComponent " + QByteArray::number(kImageBitsPerComponent);
    QByteArray mask;
    if (image.hasAlphaChannel()) {
        const int object = ReserveObject();
        WriteStream(object, "/Type /XObject /Subtype /Image" + size + " /ColorSpace /DeviceGray", alpha);
        mask = " /SMask " + QByteArray::number(object) + " 0 R";
    }
    const int object = ReserveObject();
    WriteStream(object, "/Type /XObject /Subtype /Image" + size + " /ColorSpace /DeviceRGB" + mask, rgb);
    const QByteArray name = "Im" + QByteArray::number(++FImages);
    AddResource("XObject", name, object);
    FImageObjects.emplace(key, std::pair(argb, name));
    return name;
}

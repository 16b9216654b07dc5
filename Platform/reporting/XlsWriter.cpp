#include "Platform/reporting/XlsWriter.h"

#include "Platform/reporting/Pipeline.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <cmath>
#include <map>
#include <xlsxwriter.h>

namespace {

QString DateFormat(const TppSheetCell& c)
{
    if (!c.NumFormat.isEmpty())
        return c.NumFormat;
    return c.Number != std::floor(c.Number) ? QStringLiteral("yyyy-mm-dd hh:mm:ss") : QStringLiteral("yyyy-mm-dd");
}

QString EffectiveFormat(const TppSheetCell& c)
{
    return c.Kind == TppCellKind::ckDate ? DateFormat(c) : c.Kind == TppCellKind::ckNumber ? c.NumFormat : QString();
}

// The most characters a cell holds in either format; a longer text is cut.
constexpr int kMaxCellText = 32767;

EReportError WriteError(const QString& fileName)
{
    return EReportError(QStringLiteral("Cannot create file \"%1\"").arg(fileName));
}

// ---- BIFF8 ---------------------------------------------------------------------------

class TBuffer {
public:
    QByteArray Data;
    void U8(int v) { Data.append(char(v & 0xFF)); }
    void U16(int v) { U8(v); U8(v >> 8); }
    void U32(quint32 v) { U16(int(v & 0xFFFF)); U16(int(v >> 16)); }
    void F64(double v)
    {
        char b[8];
        qToLittleEndian(v, b);
        Data.append(b, 8);
    }
    void Utf16(const QString& s)
    {
        for (QChar ch : s)
            U16(ch.unicode());
    }
    // A BIFF record: type, length, body.
    void Record(int type, const QByteArray& body)
    {
        U16(type);
        U16(int(body.size()));
        Data.append(body);
    }
};

QByteArray FontBody(const TppFont& f)
{
    TBuffer b;
    b.U16(int(std::lround(f.Size * 20)));
    b.U16(f.Italic ? 0x0002 : 0);
    b.U16(0x7FFF);   // automatic colour
    b.U16(f.Bold ? 700 : 400);
    b.U16(0);
    b.U8(f.Underline ? 1 : 0);
    b.U8(0);
    b.U8(0);
    b.U8(0);
    const QString name = f.Name.left(255);
    b.U8(int(name.size()));
    b.U8(1);
    b.Utf16(name);
    return b.Data;
}

QByteArray XfBody(int font, int format, bool style, TppTextAlignment align)
{
    TBuffer b;
    b.U16(font);
    b.U16(format);
    b.U16(style ? 0xFFF5 : 0x0001);   // locked; a style has no parent
    const int alc = align == TppTextAlignment::taRightJustified ? 3 : align == TppTextAlignment::taCentered ? 2 : 0;
    b.U8(alc | 0x20);                 // vertically at the bottom
    b.U8(0);
    b.U8(0);
    b.U8(style ? 0 : 0xF8);           // the cell's own font, format and alignment apply
    b.U32(0);
    b.U32(0);
    b.U16(0x20C0);                    // automatic pattern colours
    return b.Data;
}

// The workbook's shared strings (SST, with CONTINUE records where a record is full) and
// the index into them (EXTSST). Every text cell refers to its string, so a cell may hold
// the 32,767 characters the format allows rather than the 255 of a plain label.
void WriteSharedStrings(TBuffer& g, const std::vector<QString>& strings, int total)
{
    constexpr int kMaxBody = 8224;   // the largest record body
    const int perBucket = std::max(8, int((strings.size() + 127) / 128));
    struct TBucket {
        quint32 Stream = 0;
        int InRecord = 0;
    };
    std::vector<TBucket> buckets;
    std::vector<std::pair<size_t, int>> pending;   // bucket, offset in the current body
    TBuffer body;
    int type = 0x00FC;
    body.U32(quint32(total));
    body.U32(quint32(strings.size()));
    const auto flush = [&] {
        const quint32 start = quint32(g.Data.size());
        g.Record(type, body.Data);
        for (const auto& [bucket, offset] : pending)
            buckets[bucket] = {start + 4 + quint32(offset), 4 + offset};
        pending.clear();
        body.Data.clear();
        type = 0x003C;   // CONTINUE
    };
    for (size_t i = 0; i < strings.size(); ++i) {
        const QString& s = strings[i];
        // The string's header and its first character stay in one record.
        if (body.Data.size() + 5 > kMaxBody)
            flush();
        if (i % size_t(perBucket) == 0) {
            buckets.emplace_back();
            pending.emplace_back(buckets.size() - 1, int(body.Data.size()));
        }
        body.U16(int(s.size()));
        body.U8(1);   // UTF-16
        qsizetype done = 0;
        while (done < s.size()) {
            qsizetype room = (kMaxBody - body.Data.size()) / 2;
            if (room == 0) {
                flush();
                body.U8(1);   // a continued string says again how its characters are stored
                room = (kMaxBody - 1) / 2;
            }
            const qsizetype n = std::min(room, s.size() - done);
            body.Utf16(s.mid(done, n));
            done += n;
        }
    }
    flush();
    TBuffer ext;
    ext.U16(perBucket);
    for (const TBucket& b : buckets) {
        ext.U32(b.Stream);
        ext.U16(b.InRecord);
        ext.U16(0);
    }
    g.Record(0x00FF, ext.Data);
}

// The compound document around one stream named "Workbook".
QByteArray CompoundDocument(QByteArray stream)
{
    constexpr quint32 kFree = 0xFFFFFFFF, kEnd = 0xFFFFFFFE, kFat = 0xFFFFFFFD;
    if (stream.size() < 4096)   // below this the stream would belong in the mini stream
        stream.append(QByteArray(4096 - stream.size(), '\0'));
    const int dataSectors = int((stream.size() + 511) / 512);
    stream.append(QByteArray(dataSectors * 512 - stream.size(), '\0'));
    int fatSectors = 1;
    while (fatSectors * 128 < fatSectors + 1 + dataSectors)
        ++fatSectors;
    if (fatSectors > 109)
        throw EReportError(QStringLiteral("The spreadsheet is too large for the Excel 97-2003 format"));
    const int dirSector = fatSectors, firstData = fatSectors + 1;

    TBuffer h;
    h.Data.append(QByteArray::fromHex("D0CF11E0A1B11AE1"));
    h.Data.append(QByteArray(16, '\0'));
    h.U16(0x003E);
    h.U16(0x0003);
    h.U16(0xFFFE);
    h.U16(9);
    h.U16(6);
    h.Data.append(QByteArray(6, '\0'));
    h.U32(0);
    h.U32(quint32(fatSectors));
    h.U32(quint32(dirSector));
    h.U32(0);
    h.U32(4096);
    h.U32(kEnd);
    h.U32(0);
    h.U32(kEnd);
    h.U32(0);
    for (int i = 0; i < 109; ++i)
        h.U32(i < fatSectors ? quint32(i) : kFree);

    TBuffer fat;
    for (int i = 0; i < fatSectors; ++i)
        fat.U32(kFat);
    fat.U32(kEnd);   // the directory
    for (int i = 0; i < dataSectors; ++i)
        fat.U32(i + 1 < dataSectors ? quint32(firstData + i + 1) : kEnd);
    while (fat.Data.size() < fatSectors * 512)
        fat.U32(kFree);

    TBuffer dir;
    auto entry = [&dir](const QString& name, int type, quint32 child, quint32 start, quint32 size) {
        const qsizetype at = dir.Data.size();
        dir.Utf16(name);
        if (!name.isEmpty())
            dir.U16(0);
        dir.Data.append(QByteArray(64 - (dir.Data.size() - at), '\0'));
        dir.U16(name.isEmpty() ? 0 : int((name.size() + 1) * 2));
        dir.U8(type);
        dir.U8(1);   // black
        dir.U32(kFree);
        dir.U32(kFree);
        dir.U32(child);
        dir.Data.append(QByteArray(16 + 4 + 16, '\0'));   // class id, state bits, times
        dir.U32(start);
        dir.U32(size);
        dir.U32(0);
    };
    entry(QStringLiteral("Root Entry"), 5, 1, kEnd, 0);
    entry(QStringLiteral("Workbook"), 2, kFree, quint32(firstData), quint32(stream.size()));
    entry(QString(), 0, kFree, 0, 0);
    entry(QString(), 0, kFree, 0, 0);

    return h.Data + fat.Data + dir.Data + stream;
}

} // namespace

QByteArray ppXlsBytes(const TppSheet& sheet)
{
    int maxRow = -1, maxCol = -1;
    for (const TppSheetCell& c : sheet.Cells) {
        if (c.Row < 0 || c.Row > 65535 || c.Col < 0 || c.Col > 255)
            throw EReportError(QStringLiteral("The spreadsheet is too large for the Excel 97-2003 format"));
        maxRow = std::max(maxRow, c.Row);
        maxCol = std::max(maxCol, c.Col);
    }

    // Fonts, number formats and cell formats in use; font index 4 does not exist in BIFF.
    std::vector<TppFont> fonts{TppFont()};
    auto fontIndex = [&fonts](const TppFont& f) {
        for (size_t i = 0; i < fonts.size(); ++i)
            if (fonts[i] == f)
                return int(i);
        fonts.push_back(f);
        return int(fonts.size() - 1);
    };
    std::map<QString, int> formats;   // custom format codes from 164
    struct TXf { int Font, Format; TppTextAlignment Align; };
    std::vector<TXf> xfs;
    std::vector<int> cellXf;
    for (const TppSheetCell& c : sheet.Cells) {
        const int font = fontIndex(c.Font);
        const QString code = EffectiveFormat(c);
        int fmt = 0;
        if (!code.isEmpty()) {
            auto it = formats.find(code);
            fmt = it != formats.end() ? it->second : formats.emplace(code, 164 + int(formats.size())).first->second;
        }
        size_t i = 0;
        while (i < xfs.size() && !(xfs[i].Font == font && xfs[i].Format == fmt && xfs[i].Align == c.Alignment))
            ++i;
        if (i == xfs.size())
            xfs.push_back({font, fmt, c.Alignment});
        cellXf.push_back(16 + int(i));
    }
    if (16 + xfs.size() > 4000)
        throw EReportError(QStringLiteral("The spreadsheet has too many cell formats for the Excel 97-2003 format"));

    TBuffer g;
    auto bof = [](TBuffer& b, int type) {
        TBuffer body;
        body.U16(0x0600);
        body.U16(type);
        body.U16(0x0DBB);
        body.U16(0x07CC);
        body.U32(0);
        body.U32(0x06);
        b.Record(0x0809, body.Data);
    };
    bof(g, 0x0005);
    {
        TBuffer b;
        b.U16(1200);   // UTF-16
        g.Record(0x0042, b.Data);
    }
    {
        TBuffer b;
        b.U16(0); b.U16(0); b.U16(0x3000); b.U16(0x2000); b.U16(0x0038);
        b.U16(0); b.U16(0); b.U16(1); b.U16(0x0258);
        g.Record(0x003D, b.Data);
    }
    // The first four fonts are the defaults Excel expects; ours follow from index 5.
    const int fixedFonts = 4;
    for (int i = 0; i < fixedFonts; ++i)
        g.Record(0x0031, FontBody(fonts[0]));
    for (size_t i = 1; i < fonts.size(); ++i)
        g.Record(0x0031, FontBody(fonts[i]));
    auto biffFont = [](int i) { return i == 0 ? 0 : i + 4; };
    for (const auto& [code, id] : formats) {
        TBuffer b;
        b.U16(id);
        b.U16(int(code.size()));
        b.U8(1);
        b.Utf16(code);
        g.Record(0x041E, b.Data);
    }
    for (int i = 0; i < 16; ++i)
        g.Record(0x00E0, XfBody(0, 0, true, TppTextAlignment::taLeftJustified));
    for (const TXf& x : xfs)
        g.Record(0x00E0, XfBody(biffFont(x.Font), x.Format, false, x.Align));
    {
        TBuffer b;
        b.U16(0x8000);
        b.U8(0);
        b.U8(0xFF);
        g.Record(0x0293, b.Data);
    }
    const QString sheetName = sheet.Name.left(31);
    const qsizetype boundSheetAt = g.Data.size();
    {
        TBuffer b;
        b.U32(0);   // the sheet's offset, filled in below
        b.U8(0);
        b.U8(0);
        b.U8(int(sheetName.size()));
        b.U8(1);
        b.Utf16(sheetName);
        g.Record(0x0085, b.Data);
    }
    // Shared strings: each distinct text once, in order of first use.
    std::vector<QString> strings;
    std::map<QString, quint32> stringIndex;
    std::vector<quint32> cellString(sheet.Cells.size(), 0);
    int textCells = 0;
    for (size_t i = 0; i < sheet.Cells.size(); ++i) {
        const TppSheetCell& c = sheet.Cells[i];
        if (c.Kind != TppCellKind::ckText)
            continue;
        ++textCells;
        const QString text = c.Text.left(kMaxCellText);
        const auto [it, fresh] = stringIndex.emplace(text, quint32(strings.size()));
        if (fresh)
            strings.push_back(text);
        cellString[i] = it->second;
    }
    WriteSharedStrings(g, strings, textCells);
    g.Record(0x000A, {});
    const quint32 sheetOffset = quint32(g.Data.size());
    qToLittleEndian(sheetOffset, g.Data.data() + boundSheetAt + 4);

    bof(g, 0x0010);
    {
        TBuffer b;
        b.U32(0);
        b.U32(quint32(maxRow + 1));
        b.U16(0);
        b.U16(maxCol + 1);
        b.U16(0);
        g.Record(0x0200, b.Data);
    }
    for (size_t c = 0; c < sheet.ColumnWidths.size() && c < 256; ++c) {
        if (sheet.ColumnWidths[c] <= 0)
            continue;
        TBuffer b;
        b.U16(int(c));
        b.U16(int(c));
        b.U16(int(std::clamp(sheet.ColumnWidths[c], 0.0, 255.0) * 256));
        b.U16(15);
        b.U16(0);
        b.U16(0);
        g.Record(0x007D, b.Data);
    }
    for (size_t i = 0; i < sheet.Cells.size(); ++i) {
        const TppSheetCell& c = sheet.Cells[i];
        TBuffer b;
        b.U16(c.Row);
        b.U16(c.Col);
        b.U16(cellXf[i]);
        if (c.Kind == TppCellKind::ckText) {
            b.U32(cellString[i]);
            g.Record(0x00FD, b.Data);   // LABELSST
        } else {
            b.F64(c.Number);
            g.Record(0x0203, b.Data);
        }
    }
    {
        TBuffer b;
        b.U16(0x06B6);
        b.U16(0);
        b.U16(0);
        b.U32(64);
        b.U16(0);
        b.U16(0);
        b.U32(0);
        g.Record(0x023E, b.Data);
    }
    g.Record(0x000A, {});
    return CompoundDocument(g.Data);
}

void ppWriteXls(const TppSheet& sheet, const QString& fileName)
{
    const QByteArray bytes = ppXlsBytes(sheet);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw WriteError(fileName);
}

void ppWriteXlsx(const TppSheet& sheet, const QString& fileName)
{
    const QByteArray path = QFile::encodeName(fileName);
    lxw_workbook* wb = workbook_new(path.constData());
    if (!wb)
        throw WriteError(fileName);
    const QByteArray name = sheet.Name.left(31).toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(wb, name.constData());
    std::map<QString, lxw_format*> cache;
    auto format = [&](const TppSheetCell& c) {
        const QString code = EffectiveFormat(c);
        const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7").arg(c.Font.Name).arg(c.Font.Size).arg(c.Font.Bold)
                                .arg(c.Font.Italic).arg(c.Font.Underline).arg(int(c.Alignment)).arg(code);
        auto it = cache.find(key);
        if (it != cache.end())
            return it->second;
        lxw_format* f = workbook_add_format(wb);
        format_set_font_name(f, c.Font.Name.toUtf8().constData());
        format_set_font_size(f, c.Font.Size);
        if (c.Font.Bold)
            format_set_bold(f);
        if (c.Font.Italic)
            format_set_italic(f);
        if (c.Font.Underline)
            format_set_underline(f, LXW_UNDERLINE_SINGLE);
        if (c.Alignment == TppTextAlignment::taRightJustified)
            format_set_align(f, LXW_ALIGN_RIGHT);
        else if (c.Alignment == TppTextAlignment::taCentered)
            format_set_align(f, LXW_ALIGN_CENTER);
        if (!code.isEmpty())
            format_set_num_format(f, code.toUtf8().constData());
        cache.emplace(key, f);
        return f;
    };
    bool ok = true;
    for (const TppSheetCell& c : sheet.Cells) {
        lxw_format* f = format(c);
        lxw_error e = c.Kind == TppCellKind::ckText
                          ? worksheet_write_string(ws, lxw_row_t(c.Row), lxw_col_t(c.Col),
                                                   c.Text.left(kMaxCellText).toUtf8().constData(), f)
                          : worksheet_write_number(ws, lxw_row_t(c.Row), lxw_col_t(c.Col), c.Number, f);
        ok = ok && e == LXW_NO_ERROR;
    }
    for (size_t c = 0; c < sheet.ColumnWidths.size(); ++c)
        if (sheet.ColumnWidths[c] > 0)
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), sheet.ColumnWidths[c], nullptr);
    const lxw_error closed = workbook_close(wb);
    if (!ok || closed != LXW_NO_ERROR) {
        QFile::remove(fileName);
        throw WriteError(fileName);
    }
}

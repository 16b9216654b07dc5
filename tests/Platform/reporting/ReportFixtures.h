#pragma once
// Fixture datasets and helpers that read a run's pages back as rows of text.
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Report.h"
#include "tests/support/ExternalReaders.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <tuple>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace reportfixtures {

using externalreaders::Python;
using externalreaders::RunPython;
using externalreaders::UnrtfText;

inline QString S(const char* s) { return QString::fromUtf8(s); }

// 250 sales rows over 3 regions, hotels and room types of uneven sizes, in the order
// Region;Hotel;RoomType;Name. Amounts are quarters, so sums print exactly.
struct TSaleRow {
    QString Region, Hotel, RoomType, Name, Note;
    int Pax;
    double Amount;
    QString Key() const { return Region + QLatin1Char('/') + Hotel + QLatin1Char('/') + RoomType; }
};

inline std::vector<TSaleRow> SaleRows(int count = 250)
{
    std::vector<TSaleRow> rows;
    unsigned seed = 12345;
    auto next = [&seed](unsigned mod) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % mod;
    };
    for (int i = 0; i < count; ++i) {
        TSaleRow r;
        const unsigned region = next(10) < 5 ? 0 : (next(3) == 0 ? 2 : 1);
        r.Region = QStringLiteral("Region %1").arg(QChar(u'A' + region));
        r.Hotel = QStringLiteral("Hotel %1").arg(next(4) + 1);
        r.RoomType = QStringLiteral("Type %1").arg(next(3) + 1);
        r.Name = QStringLiteral("Guest %1").arg(i + 1, 3, 10, QLatin1Char('0'));
        r.Pax = int(next(4));
        r.Amount = double(next(4000)) / 4.0;
        r.Note = QString();
        rows.push_back(r);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const TSaleRow& a, const TSaleRow& b) {
        return std::tie(a.Region, a.Hotel, a.RoomType, a.Name) < std::tie(b.Region, b.Hotel, b.RoomType, b.Name);
    });
    return rows;
}

inline void MakeSales(TClientDataSet& ds, const std::vector<TSaleRow>& rows)
{
    ds.FieldDefs().Add(S("Region"), TFieldType::ftString, 20);
    ds.FieldDefs().Add(S("Hotel"), TFieldType::ftString, 20);
    ds.FieldDefs().Add(S("RoomType"), TFieldType::ftString, 20);
    ds.FieldDefs().Add(S("TypeKey"), TFieldType::ftString, 60);
    ds.FieldDefs().Add(S("Name"), TFieldType::ftString, 30);
    ds.FieldDefs().Add(S("Pax"), TFieldType::ftInteger);
    ds.FieldDefs().Add(S("Amount"), TFieldType::ftFloat);
    ds.FieldDefs().Add(S("Note"), TFieldType::ftMemo);
    ds.CreateDataSet();
    // Appended in reverse so that only the index gives the printed order.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        ds.AppendRecord({it->Region, it->Hotel, it->RoomType, it->Key(), it->Name, it->Pax, it->Amount, it->Note});
    ds.MergeChangeLog();
    ds.SetIndexFieldNames(S("Region;Hotel;RoomType;Name"));
    ds.First();
}

// A page's text runs as rows: runs with the same top, left to right.
struct TTextRow {
    double Top;
    QStringList Texts;
};

inline std::vector<TTextRow> Rows(const TppPage& page)
{
    std::vector<TTextRow> rows;
    for (const TppTextRun* r : page.SortedTexts()) {
        if (rows.empty() || std::abs(rows.back().Top - r->Box.top()) > 0.01)
            rows.push_back({r->Box.top(), {}});
        rows.back().Texts << r->Text;
    }
    return rows;
}

// The detail names ("Guest nnn") printed on a page, in order.
inline QStringList GuestNames(const TppPage& page)
{
    QStringList out;
    for (const QString& t : page.Texts())
        if (t.startsWith(QLatin1String("Guest ")))
            out << t;
    return out;
}

// The text of a PDF, one entry per page; empty when pdftotext is not installed.
inline QStringList PdfPages(const QString& pdf)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return {};
    QProcess p;
    p.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(-1);
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

inline void ExpectSameFont(const TppFont& a, const TppFont& b)
{
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Size, b.Size);
    EXPECT_EQ(a.Bold, b.Bold);
    EXPECT_EQ(a.Italic, b.Italic);
    EXPECT_EQ(a.Underline, b.Underline);
    EXPECT_EQ(a.Color, b.Color);
}

// Primitive by primitive.
inline void ExpectSamePage(const TppPage& e, const TppPage& a)
{
    EXPECT_EQ(e.Width, a.Width);
    EXPECT_EQ(e.Height, a.Height);
    EXPECT_EQ(e.PageNo, a.PageNo);
    EXPECT_EQ(e.PageCount, a.PageCount);
    ASSERT_EQ(e.Items.size(), a.Items.size());
    for (size_t i = 0; i < e.Items.size(); ++i) {
        SCOPED_TRACE(QStringLiteral("item %1").arg(i).toStdString());
        ASSERT_EQ(e.Items[i].index(), a.Items[i].index());
        if (const auto* t = std::get_if<TppTextRun>(&e.Items[i])) {
            const auto& u = std::get<TppTextRun>(a.Items[i]);
            EXPECT_EQ(t->Text, u.Text);
            EXPECT_EQ(t->Box, u.Box);
            EXPECT_EQ(t->Alignment, u.Alignment);
            ExpectSameFont(t->Font, u.Font);
        } else if (const auto* l = std::get_if<TppLineRun>(&e.Items[i])) {
            const auto& m = std::get<TppLineRun>(a.Items[i]);
            EXPECT_EQ(l->From, m.From);
            EXPECT_EQ(l->To, m.To);
            EXPECT_EQ(l->Weight, m.Weight);
            EXPECT_EQ(l->Color, m.Color);
        } else if (const auto* r = std::get_if<TppRectRun>(&e.Items[i])) {
            const auto& s = std::get<TppRectRun>(a.Items[i]);
            EXPECT_EQ(r->Box, s.Box);
            EXPECT_EQ(r->Shape, s.Shape);
            EXPECT_EQ(r->PenColor, s.PenColor);
            EXPECT_EQ(r->PenWidth, s.PenWidth);
            EXPECT_EQ(r->BrushColor, s.BrushColor);
        } else if (const auto* img = std::get_if<TppImageRun>(&e.Items[i])) {
            const auto& jmg = std::get<TppImageRun>(a.Items[i]);
            EXPECT_EQ(img->Box, jmg.Box);
            EXPECT_EQ(img->Image.convertToFormat(QImage::Format_RGB32), jmg.Image.convertToFormat(QImage::Format_RGB32));
        } else if (const auto* c = std::get_if<TppCheckBoxRun>(&e.Items[i])) {
            const auto& d = std::get<TppCheckBoxRun>(a.Items[i]);
            EXPECT_EQ(c->Box, d.Box);
            EXPECT_EQ(c->Checked, d.Checked);
        }
    }
}

// Page by page.
inline void ExpectSamePages(const TppPages& expected, const TppPages& actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t p = 0; p < expected.size(); ++p) {
        SCOPED_TRACE(QStringLiteral("page %1").arg(p + 1).toStdString());
        ExpectSamePage(expected[p], actual[p]);
    }
}

inline bool HavePdfToText() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

inline bool HaveModule(const QString& module) { return !Python(module).isEmpty(); }

// The first sheet of a spreadsheet read back with python3 (module "openpyxl" for XLSX,
// "xlrd" for XLS): cells as {"r,c": [type, value]}, type one of "s" (text), "n" (number),
// "d" (date, value as yyyy-mm-dd). Texts are decoded from the format's escapes of control
// characters ("_x000D_"), which this openpyxl leaves in shared strings.
inline QJsonObject ReadCells(const QString& file, const QString& module)
{
    static const char* reader = R"PY(
import sys, json, datetime
path, mod = sys.argv[1], sys.argv[2]
out = {}
if mod == 'openpyxl':
    import openpyxl
    from openpyxl.utils.escape import unescape
    ws = openpyxl.load_workbook(path).worksheets[0]
    for row in ws.iter_rows():
        for c in row:
            v = c.value
            if v is None: continue
            key = '%d,%d' % (c.row - 1, c.column - 1)
            if isinstance(v, datetime.datetime): out[key] = ['d', v.strftime('%Y-%m-%d')]
            elif isinstance(v, (int, float)): out[key] = ['n', v]
            else: out[key] = ['s', unescape(v)]
else:
    import xlrd
    wb = xlrd.open_workbook(path)
    ws = wb.sheet_by_index(0)
    for r in range(ws.nrows):
        for c in range(ws.ncols):
            cell = ws.cell(r, c)
            key = '%d,%d' % (r, c)
            if cell.ctype == xlrd.XL_CELL_DATE:
                out[key] = ['d', xlrd.xldate.xldate_as_datetime(cell.value, wb.datemode).strftime('%Y-%m-%d')]
            elif cell.ctype == xlrd.XL_CELL_NUMBER: out[key] = ['n', cell.value]
            elif cell.ctype == xlrd.XL_CELL_TEXT: out[key] = ['s', cell.value]
print(json.dumps(out))
)PY";
    return QJsonDocument::fromJson(RunPython(module, reader, {file, module})).object();
}

// The spreadsheet formats and the reader of each.
struct TSheetFormat {
    const char* Suffix;
    const char* Module;
};
inline const TSheetFormat kSheetFormats[] = {{"xlsx", "openpyxl"}, {"xls", "xlrd"}};

} // namespace reportfixtures

#pragma once
// Fixture datasets and helpers that read a run's pages back as rows of text.
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Report.h"

#include <QProcess>
#include <algorithm>
#include <cmath>
#include <tuple>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace reportfixtures {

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
    std::vector<const TppTextRun*> runs = page.ItemsOf<TppTextRun>();
    std::stable_sort(runs.begin(), runs.end(), [](const TppTextRun* a, const TppTextRun* b) {
        if (std::abs(a->Box.top() - b->Box.top()) > 0.01)
            return a->Box.top() < b->Box.top();
        return a->Box.left() < b->Box.left();
    });
    std::vector<TTextRow> rows;
    for (const TppTextRun* r : runs) {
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

inline bool HavePdfToText() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

} // namespace reportfixtures

// The arrivals list sent to every device and read back with an independent reader (unrtf,
// Python's csv, openpyxl, xlrd, pdftotext, pdfinfo): each output holds exactly the data.
// And the list's pages: no group header is left at the foot of a page or column.
#include "Platform/reporting/Devices.h"
#include "Platform/reporting/FileDevices.h"
#include "Platform/reporting/SpreadsheetDevices.h"
#include "Platform/reporting/SubReport.h"
#include "Platform/rtl/SysUtils.h"
#include "ArrivalsFixture.h"
#include "ReportFixtures.h"
#include "tests/support/ScopedFormatSettings.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace arrivals;
using reportfixtures::HaveModule;
using reportfixtures::ReadCells;
using reportfixtures::RunPython;

namespace {

QString DateText(const TArrival& a) { return FormatDateTime(S(kDateFormat), a.Date); }
QString IsoDate(const TArrival& a) { return FormatDateTime(S("yyyy-mm-dd"), a.Date); }

// A delimited file read back with Python's csv: its records, and the given columns of
// every record after skip converted with float() (the script fails when one does not).
struct TDelimited {
    std::vector<QStringList> Records;
    std::vector<std::vector<double>> Numbers;
};

TDelimited ReadDelimited(const QString& file, const QString& delimiter, QChar quote, const QList<int>& numbers,
                         int skip)
{
    const char* script = R"PY(
import sys, csv, json
path, delimiter, quote, skip = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
columns = [int(c) for c in sys.argv[5:]]
with open(path, newline='', encoding='utf-8') as f:
    records = list(csv.reader(f, delimiter=delimiter, quotechar=quote))
numbers = [[float(r[c]) for c in columns] for r in records[skip:]]
print(json.dumps({'records': records, 'numbers': numbers}))
)PY";
    QStringList args{file, delimiter, QString(quote), QString::number(skip)};
    for (int c : numbers)
        args << QString::number(c);
    const QJsonObject o = QJsonDocument::fromJson(RunPython(S("csv"), script, args)).object();
    TDelimited out;
    for (const QJsonValue& r : o.value(S("records")).toArray()) {
        QStringList fields;
        for (const QJsonValue& f : r.toArray())
            fields << f.toString();
        out.Records.push_back(fields);
    }
    for (const QJsonValue& r : o.value(S("numbers")).toArray()) {
        std::vector<double> row;
        for (const QJsonValue& n : r.toArray())
            row.push_back(n.toDouble());
        out.Numbers.push_back(row);
    }
    return out;
}

TEST(ArrivalsDevices, RtfKeepsTheNordicLetters)
{
    if (QStandardPaths::findExecutable(S("unrtf")).isEmpty() || !HaveModule(S("html")))
        GTEST_SKIP() << "unrtf or python3 is not installed";
    TArrivalsList list(120);
    list.Report.Print();
    QTemporaryDir dir;
    const QString file = dir.filePath(S("arrivals.rtf"));
    TppRTFDevice(file).Publish(list.Report.Pages());
    // Readers without Unicode (unrtf's text) and with it (unrtf's HTML) both show them.
    for (const char* mode : {"--text", "--html"}) {
        SCOPED_TRACE(mode);
        const QString text = reportfixtures::UnrtfText(file, S(mode));
        for (const char* letter : {"æ", "ø", "å", "Æ", "Ø", "Å"})
            EXPECT_TRUE(text.contains(S(letter))) << letter;
        for (const TArrival& a : list.Rows)
            ASSERT_TRUE(text.contains(a.Name)) << a.Name.toStdString();
    }
}

TEST(ArrivalsDevices, TextExportLinesParseIntoTheSavedFields)
{
    if (!HaveModule(S("csv")))
        GTEST_SKIP() << "python3 is not installed";
    TArrivalsList list;
    list.Report.Print();
    struct TCase {
        const char* Delimiter;
        char Quote;
    } cases[] = {{",", '"'}, {";", '\''}, {"\t", '"'}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Delimiter);
        QTemporaryDir dir;
        const QString file = dir.filePath(S("arrivals.txt"));
        TppReportTextFileDevice device(file);
        device.SetDelimiter(S(c.Delimiter));
        device.SetQuoteCharacter(QLatin1Char(c.Quote));
        device.Publish(list.Report.Pages());
        const TDelimited read = ReadDelimited(file, S(c.Delimiter), QLatin1Char(c.Quote), {3, 4, 5}, 0);
        ASSERT_EQ(read.Records.size(), list.Rows.size());
        for (size_t i = 0; i < list.Rows.size(); ++i) {
            SCOPED_TRACE(i);
            const TArrival& a = list.Rows[i];
            const QStringList& f = read.Records[i];
            ASSERT_EQ(f.size(), kSavedFields);
            EXPECT_EQ(f[0], DateText(a));
            EXPECT_EQ(f[1], a.Name);
            EXPECT_EQ(f[2], a.Address);
            EXPECT_EQ(read.Numbers[i], (std::vector<double>{double(a.Pax), double(a.Nights), a.Amount}));
            EXPECT_EQ(f[6], a.Note);
        }
    }
}

TEST(ArrivalsDevices, CsvHoldsTheValuesWholeAndNumbersThatReadAsNumbers)
{
    if (!HaveModule(S("csv")))
        GTEST_SKIP() << "python3 is not installed";
    // Under Danish settings the page shows "7.244,77"; the file still has numbers.
    for (bool danish : {false, true}) {
        SCOPED_TRACE(danish ? "Danish settings" : "English settings");
        const TScopedFormatSettings settings(danish ? TFormatSettings::Create(1030) : FormatSettings());
        TArrivalsList list;
        list.Report.Print();
        QTemporaryDir dir;
        const QString file = dir.filePath(S("arrivals.csv"));
        TppCSVDevice(file).Publish(list.Report.Pages());
        const TDelimited read = ReadDelimited(file, S(","), QLatin1Char('"'), {3, 4, 5}, 1);
        ASSERT_EQ(read.Records.size(), list.Rows.size() + 1);
        EXPECT_EQ(read.Records[0],
                  (QStringList{S("ArrivalDate"), S("Name"), S("Address"), S("Pax"), S("Nights"), S("Amount"), S("Note")}));
        for (size_t i = 0; i < list.Rows.size(); ++i) {
            SCOPED_TRACE(i);
            const TArrival& a = list.Rows[i];
            const QStringList& f = read.Records[i + 1];
            ASSERT_EQ(f.size(), 7);
            EXPECT_EQ(f[1], a.Name);
            EXPECT_EQ(f[2], a.Address);
            EXPECT_EQ(read.Numbers[i], (std::vector<double>{double(a.Pax), double(a.Nights), a.Amount}));
            EXPECT_EQ(f[6], a.Note);   // not the wrapped lines
        }
    }
}

TEST(ArrivalsDevices, DataSheetsHoldTheStoredMemosAndTypedValues)
{
    TArrivalsList list;
    list.Report.Print();
    struct TCase {
        const char* Device;
        const char* Suffix;
        const char* Module;
    } cases[] = {{"XLSData", "xls", "xlrd"}, {"XLSData", "xlsx", "openpyxl"}, {"XlsxData", "xlsx", "openpyxl"}};
    const TppDeviceRegistry registry = ppStandardDevices();
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Device) + " " + c.Suffix);
        if (!HaveModule(S(c.Module)))
            GTEST_SKIP() << "python3 with " << c.Module << " is not installed";
        QTemporaryDir dir;
        const QString file = dir.filePath(S("arrivals.") + S(c.Suffix));
        registry.Create(S(c.Device), file)->Publish(list.Report.Pages());
        const QJsonObject cells = ReadCells(file, S(c.Module));
        const auto cell = [&cells](size_t row, int col) {
            return cells.value(QStringLiteral("%1,%2").arg(row).arg(col)).toArray();
        };
        // The captions of the layout's column header.
        QStringList captions;
        for (int col = 0; col < 7; ++col)
            captions << cell(0, col)[1].toString();
        EXPECT_EQ(captions, (QStringList{S("Arrival"), S("Guest"), S("Address"), S("Pax"), S("Nights"), S("Amount"),
                                         S("Note")}));
        for (size_t i = 0; i < list.Rows.size(); ++i) {
            SCOPED_TRACE(i);
            const TArrival& a = list.Rows[i];
            const size_t row = i + 1;
            EXPECT_EQ(cell(row, 0), (QJsonArray{S("d"), IsoDate(a)}));
            EXPECT_EQ(cell(row, 1), (QJsonArray{S("s"), a.Name}));
            EXPECT_EQ(cell(row, 3), (QJsonArray{S("n"), a.Pax}));
            EXPECT_EQ(cell(row, 4), (QJsonArray{S("n"), a.Nights}));
            EXPECT_EQ(cell(row, 5), (QJsonArray{S("n"), a.Amount}));
            if (a.Note.isEmpty())
                EXPECT_TRUE(cell(row, 6).isEmpty());
            else
                EXPECT_EQ(cell(row, 6)[1].toString().toStdString(), a.Note.toStdString());
        }
    }
}

TEST(ArrivalsDevices, ReportSheetHasTypedDatesAndEveryNumberInItsOwnCell)
{
    TArrivalsList list(120);
    list.Report.Print();
    for (const reportfixtures::TSheetFormat& fmt : reportfixtures::kSheetFormats) {
        SCOPED_TRACE(fmt.Suffix);
        if (!HaveModule(S(fmt.Module)))
            GTEST_SKIP() << "python3 with " << fmt.Module << " is not installed";
        QTemporaryDir dir;
        const QString file = dir.filePath(S("arrivals.") + S(fmt.Suffix));
        TppXLSReportDevice(file).Publish(list.Report.Pages());
        const QJsonObject cells = ReadCells(file, S(fmt.Module));
        // Each sheet row as its cells in column order.
        std::map<int, std::vector<QJsonArray>> rows;
        for (auto it = cells.begin(); it != cells.end(); ++it) {
            const QStringList rc = it.key().split(QLatin1Char(','));
            rows[rc[0].toInt()].resize(std::max<size_t>(rows[rc[0].toInt()].size(), size_t(rc[1].toInt()) + 1));
            rows[rc[0].toInt()][size_t(rc[1].toInt())] = it.value().toArray();
        }
        std::map<QString, std::vector<QJsonArray>> byName;
        for (const auto& [r, row] : rows)
            for (size_t col = 0; col < row.size(); ++col)
                if (row[col].size() == 2 && row[col][0] == S("s"))
                    byName[row[col][1].toString()] = row;
        for (const TArrival& a : list.Rows) {
            SCOPED_TRACE(a.Name.toStdString());
            ASSERT_EQ(byName.count(a.Name), 1u);
            const std::vector<QJsonArray>& row = byName[a.Name];
            std::vector<QJsonArray> filled;
            for (const QJsonArray& c : row)
                if (!c.isEmpty())
                    filled.push_back(c);
            // Date, name, address, pax, nights, amount (and the note's first line): no
            // two values share a cell.
            ASSERT_GE(filled.size(), 6u);
            EXPECT_EQ(filled[0], (QJsonArray{S("d"), IsoDate(a)}));
            EXPECT_EQ(filled[2], (QJsonArray{S("s"), a.Address}));
            EXPECT_EQ(filled[3], (QJsonArray{S("n"), a.Pax}));
            EXPECT_EQ(filled[4], (QJsonArray{S("n"), a.Nights}));
            EXPECT_EQ(filled[5], (QJsonArray{S("n"), a.Amount}));
        }
    }
}

TEST(ArrivalsDevices, PdfHasTheTitleAndTheTexts)
{
    if (!reportfixtures::HavePdfToText() || QStandardPaths::findExecutable(S("pdfinfo")).isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed";
    TArrivalsList list(60);
    list.Report.Print();
    QTemporaryDir dir;
    const QString file = dir.filePath(S("arrivals.pdf"));
    TppPDFDevice(file).Publish(list.Report.Pages());
    QProcess info;
    info.start(QStandardPaths::findExecutable(S("pdfinfo")), {file});
    info.waitForFinished(-1);
    const QString meta = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(meta.contains(QRegularExpression(S("^Title: +Arrivals March 2025$"), QRegularExpression::MultilineOption)))
        << meta.toStdString();
    const QString text = reportfixtures::PdfPages(file).join(QString());
    for (const TArrival& a : list.Rows)
        EXPECT_TRUE(text.contains(a.Name)) << a.Name.toStdString();
}

// Every group header on a page has a detail row of its group below it in the same column.
void ExpectNoLoneGroupHeaders(const TppPages& pages, double pitch)
{
    for (const TppPage& page : pages) {
        SCOPED_TRACE(page.AbsolutePageNo);
        const std::vector<const TppTextRun*> runs = page.ItemsOf<TppTextRun>();
        for (const TppTextRun* head : runs) {
            if (head->Band != int(TppBandType::btGroupHeader))
                continue;
            const int col = int((head->Box.left() - 10 + 0.01) / pitch);
            const bool detailBelow = std::any_of(runs.begin(), runs.end(), [&](const TppTextRun* d) {
                return d->Band == int(TppBandType::btDetail) && d->Box.top() > head->Box.top()
                       && int((d->Box.left() - 10 + 0.01) / pitch) == col;
            });
            EXPECT_TRUE(detailBelow) << head->Text.toStdString();
        }
    }
}

TEST(ArrivalsPages, NoGroupHeaderAtTheFootOfAPage)
{
    TArrivalsList list(3000);
    list.Report.Print();
    const TppPages& pages = list.Report.Pages();
    ASSERT_GT(pages.size(), 100u);
    ExpectNoLoneGroupHeaders(pages, 1000);
    // Nothing lost or printed twice.
    QStringList names;
    for (const TppPage& page : pages)
        for (const TppTextRun* r : page.ItemsOf<TppTextRun>())
            if (r->Band == int(TppBandType::btDetail) && r->Box.left() == 10 + 22)
                names << r->Text;
    ASSERT_EQ(names.size(), qsizetype(list.Rows.size()));
    for (size_t i = 0; i < list.Rows.size(); ++i)
        ASSERT_EQ(names[qsizetype(i)], list.Rows[i].Name);
}

TEST(ArrivalsPages, NoGroupHeaderAtTheFootOfAColumn)
{
    // A name list in three columns, a header per arrival date.
    TArrivalsList list(3000);
    TppReport& r = list.Report;
    r.ColumnHeader().SetVisible(false);
    r.Groups(0).Footer().SetVisible(false);
    for (TppBand* band : {&r.Groups(0).Header(), &r.Detail()})
        for (int i = band->ComponentCount() - 1; i >= 0; --i)
            if (band->Components(i)->Left() > 0)
                band->RemoveComponent(band->Components(i));
    r.Detail().Components(0)->SetWidth(55);
    r.Summary().SetVisible(false);
    r.SetColumns(3);
    r.Print();
    ASSERT_GT(r.Pages().size(), 10u);
    ExpectNoLoneGroupHeaders(r.Pages(), r.ColumnPitch());
}

TEST(ArrivalsPages, NoGroupHeaderAtTheFootOfAPageInASubReport)
{
    // The arrivals by date as a sub-report in the summary of a one-row cover report.
    TArrivalsList list(1500);
    TClientDataSet cover;
    cover.FieldDefs().Add(S("Title"), TFieldType::ftString, 40);
    cover.CreateDataSet();
    cover.AppendRecord({S("Arrivals in March")});
    cover.MergeChangeLog();
    TppDBPipeline coverPipeline(&cover, S("plCover"));
    TppReport host;
    host.SetDataPipeline(&coverPipeline);
    host.SetMargins(10, 10, 10, 10);
    host.Detail().SetHeight(8);
    host.Detail().AddDBText(S("Title"), 0, 0, 100);
    host.Summary().SetHeight(1);
    TppReport& child = host.Summary().AddSubReport(0, 0, 190).Report();
    child.SetDataPipeline(&list.Pipeline);
    TppGroup& date = child.AddGroup(S("ArrivalDate"));
    date.Header().SetHeight(7);
    date.Header().AddDBText(S("ArrivalDate"), 0, 1, 40).SetDisplayFormat(S(kDateFormat));
    child.Detail().SetHeight(5);
    child.Detail().AddDBText(S("Name"), 22, 0, 60);
    host.Footer().SetHeight(8);
    host.Footer().AddSystemVariable(TppSysVarType::vtPageNo, 0, 2, 30);
    host.Print();
    ASSERT_GT(host.Pages().size(), 20u);
    ExpectNoLoneGroupHeaders(host.Pages(), 1000);
    int names = 0;
    for (const TppPage& page : host.Pages())
        for (const TppTextRun* r : page.ItemsOf<TppTextRun>())
            names += r->Band == int(TppBandType::btDetail) && r->Box.left() == 10 + 22;
    EXPECT_EQ(names, int(list.Rows.size()));
}

} // namespace

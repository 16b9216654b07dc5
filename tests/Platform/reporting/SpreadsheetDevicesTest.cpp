#include "Platform/reporting/SpreadsheetDevices.h"

#include "Platform/reporting/FileDevices.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/DateTime.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include "ReportFixtures.h"

#include <gtest/gtest.h>

using namespace reportfixtures;

namespace {

// A page header, a column header and three detail rows (text, number, date).
struct TFixture {
    TClientDataSet Ds;
    TppDBPipeline Pipeline{&Ds};
    TppReport Report;
    TFixture()
    {
        Ds.FieldDefs().Add(S("Name"), TFieldType::ftString, 20);
        Ds.FieldDefs().Add(S("Amount"), TFieldType::ftFloat);
        Ds.FieldDefs().Add(S("Arrival"), TFieldType::ftDate);
        Ds.CreateDataSet();
        Ds.AppendRecord({S("Ann"), 1234.5, EncodeDate(2024, 3, 1)});
        Ds.AppendRecord({S("Bob"), 7.25, EncodeDate(2024, 3, 2)});
        Ds.AppendRecord({S("Cy"), 0.0, EncodeDate(2024, 12, 31)});
        Ds.First();
        Report.SetDataPipeline(&Pipeline);
        Report.Header().SetHeight(10);
        Report.Header().AddLabel(S("Guest list"), 0, 0, 60).Font().Bold = true;
        Report.ColumnHeader().SetHeight(6);
        Report.ColumnHeader().AddLabel(S("Guest"), 0, 0, 40);
        Report.ColumnHeader().AddLabel(S("Amount"), 50, 0, 30, TppTextAlignment::taRightJustified);
        Report.ColumnHeader().AddLabel(S("Arrival"), 90, 0, 30);
        Report.Detail().SetHeight(5);
        Report.Detail().AddDBText(S("Name"), 0, 0, 40);
        Report.Detail().AddDBText(S("Amount"), 50, 0, 30, TppTextAlignment::taRightJustified).SetDisplayFormat(S("0.00"));
        Report.Detail().AddDBText(S("Arrival"), 90, 0, 30).SetDisplayFormat(S("dd.mm.yyyy"));
        Report.Print();
    }
};

struct TCase {
    const char* Cell;
    const char* Type;
    const char* Text;   // texts and dates
    double Number;
};

void ExpectCells(const QJsonObject& cells, const std::vector<TCase>& cases)
{
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Cell);
        const QJsonArray v = cells.value(S(c.Cell)).toArray();
        ASSERT_EQ(v.size(), 2);
        EXPECT_EQ(v[0].toString(), S(c.Type));
        if (S(c.Type) == S("n"))
            EXPECT_DOUBLE_EQ(v[1].toDouble(), c.Number);
        else
            EXPECT_EQ(v[1].toString(), S(c.Text));
    }
}

} // namespace

TEST(SpreadsheetDevices, DataSheetHasHeaderRowAndTypedRecords)
{
    TFixture f;
    QTemporaryDir dir;
    for (const TSheetFormat& fmt : kSheetFormats) {
        SCOPED_TRACE(fmt.Suffix);
        if (!HaveModule(S(fmt.Module)))
            GTEST_SKIP() << "python3 with " << fmt.Module << " is not installed";
        const QString file = dir.filePath(S("data.") + S(fmt.Suffix));
        TppXLSDataDevice(file).Publish(f.Report.Pages());
        const QJsonObject cells = ReadCells(file, S(fmt.Module));
        // Columns under the captions printed over them in the layout.
        ExpectCells(cells, {{"0,0", "s", "Guest", 0}, {"0,1", "s", "Amount", 0}, {"0,2", "s", "Arrival", 0},
                            {"1,0", "s", "Ann", 0}, {"1,1", "n", "", 1234.5}, {"1,2", "d", "2024-03-01", 0},
                            {"2,0", "s", "Bob", 0}, {"2,1", "n", "", 7.25}, {"3,1", "n", "", 0},
                            {"3,2", "d", "2024-12-31", 0}});
        // Nothing of the page header or column header among the data.
        EXPECT_EQ(cells.size(), 12);
    }
}

TEST(SpreadsheetDevices, ReportSheetPlacesTextsByPosition)
{
    TFixture f;
    QTemporaryDir dir;
    for (const TSheetFormat& fmt : kSheetFormats) {
        for (bool furniture : {true, false}) {
            SCOPED_TRACE(std::string(fmt.Suffix) + (furniture ? " with header" : " without header"));
            if (!HaveModule(S(fmt.Module)))
                GTEST_SKIP() << "python3 with " << fmt.Module << " is not installed";
            const QString file = dir.filePath(S("report.") + S(fmt.Suffix));
            TppXLSReportDevice device(file);
            device.SetPageHeaderFooter(furniture);
            device.Publish(f.Report.Pages());
            const QJsonObject cells = ReadCells(file, S(fmt.Module));
            const int r = furniture ? 1 : 0;   // the header takes the first row
            auto key = [](int row, int col) { return QStringLiteral("%1,%2").arg(row).arg(col).toStdString(); };
            const std::string k[] = {key(r, 0), key(r, 1), key(r + 1, 0), key(r + 1, 1), key(r + 1, 2), key(r + 2, 1)};
            ExpectCells(cells, {{k[0].c_str(), "s", "Guest", 0}, {k[1].c_str(), "s", "Amount", 0},
                                {k[2].c_str(), "s", "Ann", 0}, {k[3].c_str(), "n", "", 1234.5},
                                {k[4].c_str(), "d", "2024-03-01", 0}, {k[5].c_str(), "n", "", 7.25}});
            EXPECT_EQ(cells.contains(S("0,0")) && cells.value(S("0,0")).toArray()[1].toString() == S("Guest list"),
                      furniture);
        }
    }
}

TEST(SpreadsheetDevices, XlsxDataRefusesAnExcel97FileName)
{
    TFixture f;
    QTemporaryDir dir;
    for (const char* name : {"data.xls", "DATA.XLS"}) {
        SCOPED_TRACE(name);
        const std::unique_ptr<TppDevice> device = ppStandardDevices().Create(S("XlsxData"), dir.filePath(S(name)));
        EXPECT_THROW(device->Publish(f.Report.Pages()), EReportError);
        EXPECT_FALSE(QFile::exists(dir.filePath(S(name))));
    }
    // The same name with the device that writes what the name says.
    ppStandardDevices().Create(S("XLSData"), dir.filePath(S("data.xls")))->Publish(f.Report.Pages());
    QFile xls(dir.filePath(S("data.xls")));
    ASSERT_TRUE(xls.open(QIODevice::ReadOnly));
    EXPECT_EQ(xls.read(8), QByteArray::fromHex("D0CF11E0A1B11AE1"));
}

TEST(SpreadsheetDevices, LongTextsFillTheirCellsInBothFormats)
{
    // Texts beyond a plain label's 255 characters, enough of them to need continued
    // records in the workbook's shared strings, and one beyond what a cell holds.
    TppSheet sheet;
    std::vector<QString> texts;
    for (int i = 0; i < 60; ++i)
        texts.push_back(QString(300 + i * 7, QChar(u'a' + i % 26)) + S(" Ærø ") + QString::number(i));
    texts.push_back(QString(40000, QLatin1Char('x')));
    for (size_t i = 0; i < texts.size(); ++i) {
        TppSheetCell c;
        c.Row = int(i);
        c.Text = texts[i];
        sheet.Cells.push_back(c);
    }
    QTemporaryDir dir;
    for (const TSheetFormat& fmt : kSheetFormats) {
        SCOPED_TRACE(fmt.Suffix);
        if (!HaveModule(S(fmt.Module)))
            GTEST_SKIP() << "python3 with " << fmt.Module << " is not installed";
        const QString file = dir.filePath(S("long.") + S(fmt.Suffix));
        if (S(fmt.Suffix) == S("xls"))
            ppWriteXls(sheet, file);
        else
            ppWriteXlsx(sheet, file);
        const QJsonObject cells = ReadCells(file, S(fmt.Module));
        for (size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(cells.value(QStringLiteral("%1,0").arg(i)).toArray()[1].toString(), texts[i].left(32767)) << i;
    }
}

TEST(SpreadsheetDevices, ColumnSpacingMergesNearBoundaries)
{
    TppPage page;
    const double lefts[] = {0, 5, 30};
    for (double x : lefts) {
        TppTextRun run;
        run.Box = QRectF(x, 10, 4, 4);
        run.Text = QString::number(x);
        page.Items.push_back(run);
    }
    struct { int Spacing; int Columns; } cases[] = {{11000, 2}, {1000, 3}, {40000, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Spacing);
        TppXLSReportDevice device;
        device.SetColumnSpacing(c.Spacing);
        const TppSheet sheet = device.BuildSheet({page});
        int maxCol = -1;
        for (const TppSheetCell& cell : sheet.Cells)
            maxCol = std::max(maxCol, cell.Col);
        EXPECT_EQ(maxCol + 1, c.Columns);
    }
}

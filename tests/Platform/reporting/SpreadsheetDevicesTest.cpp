#include "Platform/reporting/SpreadsheetDevices.h"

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
#include <gtest/gtest.h>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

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

// Reads the first sheet back with python3: cells as {"r,c": [type, value]}, type one of
// "s" (text), "n" (number), "d" (date, value as yyyy-mm-dd). Empty when unavailable.
const char* kReader = R"PY(
import sys, json, datetime
path, mod = sys.argv[1], sys.argv[2]
out = {}
if mod == 'openpyxl':
    import openpyxl
    ws = openpyxl.load_workbook(path).worksheets[0]
    for row in ws.iter_rows():
        for c in row:
            v = c.value
            if v is None: continue
            key = '%d,%d' % (c.row - 1, c.column - 1)
            if isinstance(v, datetime.datetime): out[key] = ['d', v.strftime('%Y-%m-%d')]
            elif isinstance(v, (int, float)): out[key] = ['n', v]
            else: out[key] = ['s', v]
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

// The python3 that has the module (a user-level interpreter may shadow the system one).
QString Python(const QString& module)
{
    for (const QString& py : {QStandardPaths::findExecutable(S("python3")), S("/usr/bin/python3")}) {
        if (py.isEmpty() || !QFile::exists(py))
            continue;
        QProcess p;
        p.start(py, {S("-c"), S("import ") + module});
        p.waitForFinished(-1);
        if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return py;
    }
    return {};
}
bool HaveModule(const QString& module) { return !Python(module).isEmpty(); }

QJsonObject ReadCells(const QString& file, const QString& module)
{
    QProcess p;
    p.start(Python(module), {S("-c"), S(kReader), file, module});
    p.waitForFinished(-1);
    const QByteArray err = p.readAllStandardError();
    EXPECT_EQ(p.exitCode(), 0) << err.constData();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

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

struct TFormat {
    const char* Suffix;
    const char* Module;
};
const TFormat kFormats[] = {{"xlsx", "openpyxl"}, {"xls", "xlrd"}};

} // namespace

TEST(SpreadsheetDevices, DataSheetHasHeaderRowAndTypedRecords)
{
    TFixture f;
    QTemporaryDir dir;
    for (const TFormat& fmt : kFormats) {
        SCOPED_TRACE(fmt.Suffix);
        if (!HaveModule(S(fmt.Module)))
            GTEST_SKIP() << "python3 with " << fmt.Module << " is not installed";
        const QString file = dir.filePath(S("data.") + S(fmt.Suffix));
        TppXLSDataDevice(file).Publish(f.Report.Pages());
        const QJsonObject cells = ReadCells(file, S(fmt.Module));
        ExpectCells(cells, {{"0,0", "s", "Name", 0}, {"0,1", "s", "Amount", 0}, {"0,2", "s", "Arrival", 0},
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
    for (const TFormat& fmt : kFormats) {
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
                                {k[4].c_str(), "s", "01.03.2024", 0}, {k[5].c_str(), "n", "", 7.25}});
            EXPECT_EQ(cells.contains(S("0,0")) && cells.value(S("0,0")).toArray()[1].toString() == S("Guest list"),
                      furniture);
        }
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

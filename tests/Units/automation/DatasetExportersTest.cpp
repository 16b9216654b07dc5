// The dataset exporters of the data exports over a small dataset with the hard cases
// (dates, times and date-times, Booleans, integers, floats and money in the thousands, null
// values, texts holding the field separator, quotes, line breaks and letters beyond ASCII),
// each file read back by an independent reader: Python's csv for CSV (with the formats of
// the partners' kinds and with no quote at all), openpyxl for XLSX, pdftotext and pdftoppm
// for PDF, unrtf for RTF, Python's XML and HTML parsers; the table layout of PDF and RTF
// passes the layout check, also when it is too wide for the page.
#include "tests/support/ExternalReaders.h"
#include "tests/support/ScopedFormatSettings.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Exception.h"
#include "Platform/reporting/LayoutCheck.h"
#include "Units/automation/DatasetTableLayout.h"
#include "Units/automation/EMSExportDM.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

// The texts of the hard cases.
const QString NameSeparatorQuote = S("Hôtel; \"Nord\"");
const QString NoteLineBreak = S("two\nlines");
const QString NamePlain = S("Müller Ærø");

// Three records: every kind of value, then nulls beside a plain text, then negatives.
std::unique_ptr<TClientDataSet> HardCases()
{
    auto set = std::make_unique<TClientDataSet>();
    TFieldDefs& defs = set->FieldDefs();
    defs.Add(S("GuestName"), TFieldType::ftString, 60);
    defs.Add(S("Arrival"), TFieldType::ftDate);
    defs.Add(S("Created"), TFieldType::ftDateTime);
    defs.Add(S("CheckIn"), TFieldType::ftTime);
    defs.Add(S("Paid"), TFieldType::ftBoolean);
    defs.Add(S("Nights"), TFieldType::ftInteger);
    defs.Add(S("Rate"), TFieldType::ftFloat);
    defs.Add(S("Revenue"), TFieldType::ftCurrency);
    defs.Add(S("Note"), TFieldType::ftMemo);
    set->CreateDataSet();
    const TDateTime arrival = EncodeDate(2024, 5, 15);
    const TDateTime created = EncodeDateTime(2024, 5, 15, 14, 30, 0, 0);
    const TDateTime checkIn = EncodeTime(9, 5, 0, 0);
    set->AppendRecord({NameSeparatorQuote, arrival, created, checkIn, true, 1234567, 1234.5, Currency(1234567.891),
                       NoteLineBreak});
    set->AppendRecord({NamePlain, Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null(),
                       Variant::Null(), Variant::Null(), Variant::Null()});
    set->AppendRecord({S("Ann"), EncodeDate(2023, 12, 31), EncodeDate(2025, 1, 2),
                       EncodeTime(23, 59, 0, 0), false, -3, -0.5, Currency(-1000), S("")});
    return set;
}

// The rows of a delimited file as Python's csv reads them.
std::vector<QStringList> ReadCsv(const QString& AFile, const QString& ADelimiter = S(";"))
{
    const char* script = R"PY(
import csv, json, sys
with open(sys.argv[1], newline='', encoding='utf-8') as f:
    print(json.dumps(list(csv.reader(f, delimiter=sys.argv[2], quotechar='"'))))
)PY";
    const QJsonArray rows =
        QJsonDocument::fromJson(externalreaders::RunPython(S("csv"), script, {AFile, ADelimiter})).array();
    std::vector<QStringList> out;
    for (const auto& row : rows) {
        QStringList fields;
        for (const auto& v : row.toArray())
            fields << v.toString();
        out.push_back(fields);
    }
    return out;
}

QString ReadText(const QString& AFile)
{
    QFile f(AFile);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << AFile.toStdString();
    return QString::fromUtf8(f.readAll());
}

// What a reader script prints as JSON.
QJsonDocument PythonJson(const QString& AModule, const char* AScript, const QStringList& AArgs)
{
    return QJsonDocument::fromJson(externalreaders::RunPython(AModule, AScript, AArgs));
}

QStringList Strings(const QJsonArray& AArray)
{
    QStringList out;
    for (const auto& v : AArray)
        out << (v.isNull() ? S("<null>") : v.isString() ? v.toString() : QString::number(v.toDouble(), 'f', 4));
    return out;
}

class TDatasetExportersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        ASSERT_FALSE(externalreaders::Python(S("csv")).isEmpty()) << "python3 is not installed";
        // Danish regional settings: "," decimal, "." thousands, day first.
        TFormatSettings regional = TFormatSettings::Create(1030);
        FormatSettings() = regional;
        FDataSet = HardCases();
    }

    TEMSExportSettings Settings(const QString& AName)
    {
        TEMSExportSettings s;
        s.FileName = FDir.filePath(AName);
        s.Log = [this](const QString& ALine) { FLog << ALine; };
        return s;
    }

    TScopedFormatSettings FKeepFormats;
    QTemporaryDir FDir;
    std::unique_ptr<TClientDataSet> FDataSet;
    TdmEMSExport FModule;
    QStringList FLog;
};

const QStringList AllCaptions = {S("GuestName"), S("Arrival"), S("Created"), S("CheckIn"), S("Paid"),
                                 S("Nights"),    S("Rate"),    S("Revenue"), S("Note")};

// The CSV formats of the partners' kinds, each read back with Python's csv.
TEST_F(TDatasetExportersTest, CsvWritesEachKindsFormats)
{
    struct TCase {
        const char* Kind;
        QString Decimal, Thousand, Date, DateTime;
        QChar Quote;
        QStringList First, Third;
    };
    const QChar quote = QLatin1Char('"');
    const QString iso = S("yyyy-mm-dd\"T\"hh:nn:ss\"Z\"");
    const std::vector<TCase> cases = {
        {"defaults with thousands", S(","), S("."), S("dd-mm-yyyy"), S("dd-mm-yyyy hh:nn"), quote,
         {NameSeparatorQuote, S("15-05-2024"), S("15-05-2024 14:30"), S("09:05"), S("true"), S("1234567"), S("1.234,50"),
          S("1.234.567,89"), NoteLineBreak},
         {S("Ann"), S("31-12-2023"), S("02-01-2025 00:00"), S("23:59"), S("false"), S("-3"), S("-0,50"), S("-1.000,00"), S("")}},
        {"no thousand separator", S(","), S(""), S("dd-mm-yyyy"), S("dd-mm-yyyy"), quote,
         {NameSeparatorQuote, S("15-05-2024"), S("15-05-2024"), S("09:05"), S("true"), S("1234567"), S("1234,50"),
          S("1234567,89"), NoteLineBreak},
         {S("Ann"), S("31-12-2023"), S("02-01-2025"), S("23:59"), S("false"), S("-3"), S("-0,50"), S("-1000,00"), S("")}},
        {"no quote, ISO dates", S("."), S(""), S("yyyy-mm-dd"), iso, QChar(),
         {NameSeparatorQuote, S("2024-05-15"), S("2024-05-15T14:30:00Z"), S("09:05"), S("true"), S("1234567"), S("1234.50"),
          S("1234567.89"), NoteLineBreak},
         {S("Ann"), S("2023-12-31"), S("2025-01-02T00:00:00Z"), S("23:59"), S("false"), S("-3"), S("-0.50"), S("-1000.00"), S("")}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Kind);
        TEMSExportSettings s = Settings(S("export.csv"));
        s.DecimalSeparator = c.Decimal;
        s.ThousandSeparator = c.Thousand;
        s.DateFormat = c.Date;
        s.DateTimeFormat = c.DateTime;
        s.Quote = c.Quote;
        FModule.Export(TEMSExportKind::ekCSV, *FDataSet, s);
        const std::vector<QStringList> rows = ReadCsv(s.FileName);
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[0], AllCaptions);
        EXPECT_EQ(rows[1], c.First);
        EXPECT_EQ(rows[2], (QStringList{NamePlain, S(""), S(""), S(""), S(""), S(""), S(""), S(""), S("")}));
        EXPECT_EQ(rows[3], c.Third);
    }
}

// Without a quote only a value that would break its line into other fields is quoted (a
// quote inside it doubled); with the quote every text is, numbers and dates never.
TEST_F(TDatasetExportersTest, CsvQuotesOnlyWhatMustBeQuotedWithoutAQuote)
{
    TEMSExportSettings s = Settings(S("quotes.csv"));
    s.DateFormat = S("yyyy-mm-dd");
    s.DateTimeFormat = S("yyyy-mm-dd");
    s.FieldList = {S("GuestName"), S("Nights"), S("Note"), S("Arrival")};
    s.Quote = QChar();
    FModule.Export(TEMSExportKind::ekCSV, *FDataSet, s);
    const QStringList lines = ReadText(s.FileName).split(S("\r\n"));
    ASSERT_EQ(lines.size(), 5) << ReadText(s.FileName).toStdString();
    EXPECT_EQ(lines[0], S("GuestName;Nights;Note;Arrival"));
    EXPECT_EQ(lines[1], S("\"Hôtel; \"\"Nord\"\"\";1234567;\"two\nlines\";2024-05-15"));
    EXPECT_EQ(lines[2], NamePlain + S(";;;"));
    EXPECT_EQ(lines[3], S("Ann;-3;;2023-12-31"));
    EXPECT_EQ(lines[4], S(""));
    for (const QStringList& row : ReadCsv(s.FileName))
        EXPECT_EQ(row.size(), 4) << row.join(u'|').toStdString();

    s.Quote = QLatin1Char('"');
    FModule.Export(TEMSExportKind::ekCSV, *FDataSet, s);
    const QStringList quoted = ReadText(s.FileName).split(S("\r\n"));
    EXPECT_EQ(quoted[0], S("\"GuestName\";\"Nights\";\"Note\";\"Arrival\""));
    EXPECT_EQ(quoted[2], S("\"") + NamePlain + S("\";;;"));
    EXPECT_EQ(quoted[3], S("\"Ann\";-3;\"\";2023-12-31"));
}

// A text's quotes are doubled wherever they stand (first, last, side by side, alone), with
// the export's quote and without one; the integer beside it is never quoted; Python's csv
// reads each text back as written.
TEST_F(TDatasetExportersTest, CsvDoublesEveryQuoteOfAText)
{
    const QString texts[] = {S("\""), S("\"\""), S("\"first"), S("last\""), S("side\"\"by"), S("a \"b\" c"), S(";")};
    auto set = std::make_unique<TClientDataSet>();
    set->FieldDefs().Add(S("Text"), TFieldType::ftString, 20);
    set->FieldDefs().Add(S("Count"), TFieldType::ftInteger);
    set->CreateDataSet();
    int count = 0;
    for (const QString& text : texts)
        set->AppendRecord({text, --count});
    for (const QChar quote : {QChar(QLatin1Char('"')), QChar()}) {
        SCOPED_TRACE(quote.isNull() ? "no quote" : "quote");
        TEMSExportSettings s = Settings(S("texts.csv"));
        s.Quote = quote;
        FModule.Export(TEMSExportKind::ekCSV, *set, s);
        const QStringList lines = ReadText(s.FileName).split(S("\r\n"));
        ASSERT_EQ(lines.size(), int(std::size(texts)) + 2);
        const std::vector<QStringList> rows = ReadCsv(s.FileName);
        ASSERT_EQ(rows.size(), std::size(texts) + 1);
        for (size_t i = 0; i < std::size(texts); ++i) {
            QString doubled = texts[i];
            doubled.replace(S("\""), S("\"\""));
            EXPECT_EQ(lines[int(i) + 1], S("\"") + doubled + S("\";") + QString::number(-int(i) - 1));
            EXPECT_EQ(rows[i + 1], (QStringList{texts[i], QString::number(-int(i) - 1)}));
        }
    }
}

// The field list chooses the fields and their order; the log names the file and the formats;
// the dataset keeps its record; a missing folder or field is an error that writes nothing.
TEST_F(TDatasetExportersTest, CsvFieldListLogAndFailures)
{
    TEMSExportSettings s = Settings(S("fields.csv"));
    s.DateFormat = S("yyyymmdd");
    s.DateTimeFormat = S("yyyymmdd");
    s.FieldList = {S("Revenue"), S(" GuestName ")};
    FDataSet->SetRecNo(2);
    FModule.Export(TEMSExportKind::ekCSV, *FDataSet, s);
    EXPECT_EQ(FDataSet->RecNo(), 2);
    const std::vector<QStringList> rows = ReadCsv(s.FileName);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (QStringList{S("Revenue"), S("GuestName")}));
    EXPECT_EQ(rows[1], (QStringList{S("1.234.567,89"), NameSeparatorQuote}));
    EXPECT_EQ(FLog, (QStringList{S("txt File export ") + s.FileName, S("DateFormat: yyyymmdd"), S("DateTimeFormat: yyyymmdd"),
                                 S("Export completed")}));

    TEMSExportSettings missing = Settings(S("no/such/folder/file.csv"));
    EXPECT_THROW(FModule.Export(TEMSExportKind::ekCSV, *FDataSet, missing), Exception);
    EXPECT_FALSE(QFile::exists(missing.FileName));

    TEMSExportSettings unknown = Settings(S("unknown.csv"));
    unknown.FieldList = {S("GuestName"), S("NoSuchField")};
    EXPECT_THROW(FModule.Export(TEMSExportKind::ekCSV, *FDataSet, unknown), Exception);
    EXPECT_FALSE(QFile::exists(unknown.FileName));
    EXPECT_EQ(FDataSet->RecNo(), 2);
}

// The five exporters with the regional settings (Danish: "," decimal, "." thousands): the
// log lines, one row per record in each file as its reader sees it.
TEST_F(TDatasetExportersTest, EveryOtherExporterLogsAndWritesOneRowPerRecord)
{
    struct TCase {
        TEMSExportKind Kind;
        const char* Log;
    };
    for (const TCase& c : {TCase{TEMSExportKind::ekHTML, "HTML File export "}, TCase{TEMSExportKind::ekPDF, "pdf File export "},
                           TCase{TEMSExportKind::ekRTF, "rtf File export "}, TCase{TEMSExportKind::ekXLSX, "xlsx File export "},
                           TCase{TEMSExportKind::ekXML, "xml File export "}}) {
        SCOPED_TRACE(c.Log);
        EXPECT_EQ(FModule.Exporter(c.Kind).Kind(), c.Kind);
        FLog.clear();
        TEMSExportSettings s = Settings(S("export") + EMSExportExtension(c.Kind));
        FModule.Export(c.Kind, *FDataSet, s);
        EXPECT_EQ(FLog, (QStringList{S(c.Log) + s.FileName, S("Export completed")}));
        EXPECT_TRUE(QFile::exists(s.FileName));
        // No temporary file stays beside the export.
        EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(s.FileName).fileName()});
        QFile::remove(s.FileName);

        TEMSExportSettings missing = Settings(S("no/such/folder/file") + EMSExportExtension(c.Kind));
        EXPECT_THROW(FModule.Export(c.Kind, *FDataSet, missing), Exception);
        EXPECT_FALSE(QDir(FDir.filePath(S("no"))).exists());
    }
    EXPECT_EQ(FModule.Exporter(TEMSExportKind::ekCSV).Kind(), TEMSExportKind::ekCSV);
    EXPECT_EQ(TdmEMSExport::Shared(), &FModule);
}

// XLSX: sheet "sheet1", the captions, values typed (numbers, dates as dates), nulls empty,
// columns as wide as their contents; the field list chooses the columns.
TEST_F(TDatasetExportersTest, XlsxHasSheet1WithTypedValues)
{
    TEMSExportSettings s = Settings(S("export.xlsx"));
    FModule.Export(TEMSExportKind::ekXLSX, *FDataSet, s);
    const char* script = R"PY(
import json, sys, datetime, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb['sheet1']
def v(x):
    if isinstance(x, datetime.datetime): return x.strftime('%Y-%m-%d %H:%M')
    if isinstance(x, datetime.time): return x.strftime('%H:%M')
    return x
rows = [[v(c.value) for c in r] for r in ws.iter_rows()]
widths = [ws.column_dimensions[openpyxl.utils.get_column_letter(i + 1)].width for i in range(ws.max_column)]
formats = [c.number_format for c in ws[2]]
print(json.dumps({'sheets': wb.sheetnames, 'rows': rows, 'widths': widths, 'formats': formats}))
)PY";
    const QJsonObject book = PythonJson(S("openpyxl"), script, {s.FileName}).object();
    EXPECT_EQ(Strings(book[S("sheets")].toArray()), QStringList{S("sheet1")});
    const QJsonArray rows = book[S("rows")].toArray();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(Strings(rows[0].toArray()), AllCaptions);
    EXPECT_EQ(Strings(rows[1].toArray()),
              (QStringList{NameSeparatorQuote, S("2024-05-15 00:00"), S("2024-05-15 14:30"), S("09:05"), S("true"),
                           S("1234567.0000"), S("1234.5000"), S("1234567.8910"), NoteLineBreak}));
    EXPECT_EQ(Strings(rows[2].toArray()), (QStringList{NamePlain, S("<null>"), S("<null>"), S("<null>"), S("<null>"),
                                                       S("<null>"), S("<null>"), S("<null>"), S("<null>")}));
    EXPECT_EQ(Strings(rows[3].toArray()),
              (QStringList{S("Ann"), S("2023-12-31 00:00"), S("2025-01-02 00:00"), S("23:59"), S("false"), S("-3.0000"),
                           S("-0.5000"), S("-1000.0000"), S("<null>")}));
    const QStringList formats = Strings(book[S("formats")].toArray());
    EXPECT_EQ(formats.mid(5, 3), (QStringList{S("#,###,##0"), S("#,###,##0.00"), S("#,###,##0.00")}));
    const QJsonArray widths = book[S("widths")].toArray();
    ASSERT_EQ(widths.size(), 9);
    // The name column holds the longest text, the paid column the caption "Paid" or "false".
    EXPECT_GE(widths[0].toDouble(), NameSeparatorQuote.size());
    EXPECT_LT(widths[4].toDouble(), widths[0].toDouble());
    EXPECT_GE(widths[7].toDouble(), S("1.234.567,89").size());

    s.FieldList = {S("Revenue"), S("GuestName")};
    FModule.Export(TEMSExportKind::ekXLSX, *FDataSet, s);
    const QJsonArray chosen = PythonJson(S("openpyxl"), script, {s.FileName}).object()[S("rows")].toArray();
    ASSERT_EQ(chosen.size(), 4);
    EXPECT_EQ(Strings(chosen[0].toArray()), (QStringList{S("Revenue"), S("GuestName")}));
    EXPECT_EQ(Strings(chosen[3].toArray()), (QStringList{S("-1000.0000"), S("Ann")}));
}

// PDF: the texts in the regional formats, one line per record, inside the page margins of
// the module (1.17 inches left, 0.78 top); its first page as a picture under build/.
TEST_F(TDatasetExportersTest, PdfPrintsTheTableInsideItsMargins)
{
    const QString pdftotext = QStandardPaths::findExecutable(S("pdftotext"));
    ASSERT_FALSE(pdftotext.isEmpty()) << "poppler-utils is not installed";
    TEMSExportSettings s = Settings(S("export.pdf"));
    FModule.Export(TEMSExportKind::ekPDF, *FDataSet, s);
    const QString text = externalreaders::RunReader(pdftotext, {S("-layout"), s.FileName, S("-")});
    const QStringList lines = text.split(u'\n');
    const auto lineWith = [&](const QString& AText) {
        for (const QString& l : lines)
            if (l.contains(AText))
                return l.simplified();
        return QString();
    };
    EXPECT_TRUE(lineWith(S("GuestName")).contains(S("Arrival Created CheckIn Paid Nights Rate Revenue Note"))) << text.toStdString();
    const QString first = lineWith(NameSeparatorQuote);
    for (const char* value : {"15-05-2024", "14:30:00", "true", "1.234.567", "1.234,50", "1.234.567,89", "two"})
        EXPECT_TRUE(first.contains(S(value))) << value << " in " << first.toStdString();
    EXPECT_FALSE(lineWith(NamePlain).isEmpty()) << text.toStdString();
    const QString third = lineWith(S("Ann"));
    for (const char* value : {"31-12-2023", "false", "-3", "-0,50", "-1.000,00"})
        EXPECT_TRUE(third.contains(S(value))) << value << " in " << third.toStdString();

    // The words' boxes in points: the leftmost at the left margin, the topmost below the top one.
    const QString boxes = externalreaders::RunReader(pdftotext, {S("-bbox"), s.FileName, S("-")});
    double minX = 1e9, minY = 1e9;
    const QRegularExpression word(S("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\""));
    for (auto m = word.globalMatch(boxes); m.hasNext();) {
        const auto match = m.next();
        minX = std::min(minX, match.captured(1).toDouble());
        minY = std::min(minY, match.captured(2).toDouble());
    }
    EXPECT_NEAR(minX, 1.17 * 72, 1.5);
    EXPECT_GE(minY, 0.78 * 72 - 0.5);
    EXPECT_LT(minY, 0.78 * 72 + 6);

    // Under the build tree's screenshots folder, beside the windows' pictures.
    const QString folder = QCoreApplication::applicationDirPath() + S("/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString png = folder + S("/DatasetExportPdf.png");
    QFile::remove(png);
    externalreaders::RunReader(QStandardPaths::findExecutable(S("pdftoppm")),
                               {S("-png"), S("-r"), S("100"), S("-f"), S("1"), S("-l"), S("1"), S("-singlefile"), s.FileName,
                                png.chopped(4)});
    EXPECT_FALSE(QImage(png).isNull()) << png.toStdString();
}

// RTF: unrtf reads every record's texts, each record on its own line.
TEST_F(TDatasetExportersTest, RtfHoldsEveryRecord)
{
    TEMSExportSettings s = Settings(S("export.rtf"));
    FModule.Export(TEMSExportKind::ekRTF, *FDataSet, s);
    const QString text = externalreaders::UnrtfText(s.FileName, S("--text"));
    ASSERT_FALSE(text.isEmpty()) << "unrtf is not installed or read nothing";
    for (const QString& value : {S("GuestName"), S("Revenue"), NameSeparatorQuote, S("1.234.567,89"), S("15-05-2024"), NamePlain,
                                 S("Ann"), S("-1.000,00"), S("false")})
        EXPECT_TRUE(text.contains(value)) << value.toStdString() << "\n" << text.toStdString();
    EXPECT_EQ(text.count(S("Ann")), 1);
}

// XML: version 1.0 without a schema, well formed for xmllint, one Row per record with the
// fields in the XML formats ("######0", "######0.00").
TEST_F(TDatasetExportersTest, XmlHoldsOneRowPerRecord)
{
    const QString xmllint = QStandardPaths::findExecutable(S("xmllint"));
    ASSERT_FALSE(xmllint.isEmpty()) << "libxml2-utils is not installed";
    TEMSExportSettings s = Settings(S("export.xml"));
    s.FieldList = {S("GuestName"), S("Nights"), S("Revenue"), S("Note"), S("Paid")};
    FModule.Export(TEMSExportKind::ekXML, *FDataSet, s);
    externalreaders::RunReader(xmllint, {S("--noout"), s.FileName});
    const QString raw = ReadText(s.FileName);
    EXPECT_TRUE(raw.startsWith(S("<?xml version=\"1.0\""))) << raw.toStdString();
    EXPECT_FALSE(raw.contains(S("schema"), Qt::CaseInsensitive));
    const char* script = R"PY(
import json, sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
print(json.dumps([[(f.get('Name'), f.text or '') for f in row] for row in root.iter('Row')]))
)PY";
    const QJsonArray rows = PythonJson(S("xml"), script, {s.FileName}).array();
    ASSERT_EQ(rows.size(), 3);
    const auto fields = [](const QJsonValue& ARow) {
        QStringList out;
        for (const auto& pair : ARow.toArray())
            out << pair.toArray()[0].toString() + S("=") + pair.toArray()[1].toString();
        return out;
    };
    EXPECT_EQ(fields(rows[0]), (QStringList{S("GuestName=") + NameSeparatorQuote, S("Nights=1234567"), S("Revenue=1234567,89"),
                                            S("Note=") + NoteLineBreak, S("Paid=true")}));
    EXPECT_EQ(fields(rows[1]), (QStringList{S("GuestName=") + NamePlain, S("Nights="), S("Revenue="), S("Note="), S("Paid=")}));
    EXPECT_EQ(fields(rows[2]), (QStringList{S("GuestName=Ann"), S("Nights=-3"), S("Revenue=-1000,00"), S("Note="), S("Paid=false")}));
}

// HTML: one table page with "<br>" before and after, a caption row and a row per record,
// and the five navigation links.
TEST_F(TDatasetExportersTest, HtmlIsOneTablePage)
{
    TEMSExportSettings s = Settings(S("export.html"));
    FModule.Export(TEMSExportKind::ekHTML, *FDataSet, s);
    const char* script = R"PY(
import json, sys
from html.parser import HTMLParser
class P(HTMLParser):
    def __init__(self):
        super().__init__(); self.rows = []; self.cell = None; self.links = []; self.link = None; self.tables = 0
    def handle_starttag(self, tag, attrs):
        if tag == 'table': self.tables += 1
        if tag == 'tr': self.rows.append([])
        if tag in ('td', 'th'): self.cell = ''
        if tag == 'br' and self.cell is not None: self.cell += '\n'
        if tag == 'a': self.link = ''
    def handle_endtag(self, tag):
        if tag in ('td', 'th'): self.rows[-1].append(self.cell); self.cell = None
        if tag == 'a': self.links.append(self.link); self.link = None
    def handle_data(self, data):
        if self.cell is not None: self.cell += data
        if self.link is not None: self.link += data
p = P()
p.feed(open(sys.argv[1], encoding='utf-8').read())
print(json.dumps({'tables': p.tables, 'rows': p.rows, 'links': p.links}))
)PY";
    const QJsonObject page = PythonJson(S("html.parser"), script, {s.FileName}).object();
    EXPECT_EQ(page[S("tables")].toInt(), 1);
    EXPECT_EQ(Strings(page[S("links")].toArray()), (QStringList{S("Index"), S("First"), S("Prior"), S("Next"), S("Last")}));
    const QJsonArray rows = page[S("rows")].toArray();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(Strings(rows[0].toArray()), AllCaptions);
    const QStringList first = Strings(rows[1].toArray());
    ASSERT_EQ(first.size(), 9);
    EXPECT_EQ(first[0], NameSeparatorQuote);
    EXPECT_EQ(first[6], S("1.234,50"));
    EXPECT_EQ(first[7], S("1.234.567,89"));
    EXPECT_EQ(first[8], NoteLineBreak);
    EXPECT_EQ(Strings(rows[3].toArray()).mid(4, 4), (QStringList{S("false"), S("-3"), S("-0,50"), S("-1.000,00")}));
    const QString raw = ReadText(s.FileName);
    EXPECT_TRUE(raw.contains(S("<body>\n<br>\n<table>"))) << raw.toStdString();
    EXPECT_TRUE(raw.contains(S("</p>\n<br>\n</body>"))) << raw.toStdString();
}

// The table layout passes the layout check: as it is, and for a table too wide for an
// upright page (turned) or for a turned one (its texts wrapped).
TEST_F(TDatasetExportersTest, TableLayoutPassesTheLayoutCheck)
{
    const emsexport::TValueFormats formats = emsexport::RegionalFormats(false);
    {
        emsexport::TTableLayout layout(*FDataSet, emsexport::ExportedFields(*FDataSet, {}), formats, S("hard cases"));
        layout.Generate();
        EXPECT_EQ(layout.Report().Orientation(), TppOrientation::poPortrait);
        ASSERT_EQ(layout.Report().Pages().size(), 1u);
        EXPECT_EQ(ppLayoutFaultsText(ppCheckLayout(layout.Report().Pages())), QString());
    }
    for (const int columns : {7, 14}) {
        SCOPED_TRACE(columns);
        TClientDataSet wide;
        for (int c = 0; c < columns; ++c)
            wide.FieldDefs().Add(S("LongColumnName%1").arg(c), TFieldType::ftString, 100);
        wide.CreateDataSet();
        for (int r = 0; r < 60; ++r) {
            QList<Variant> values;
            for (int c = 0; c < columns; ++c)
                values << S("Text %1 of row %2, a little longer than its caption").arg(c).arg(r);
            wide.AppendRecord(values);
        }
        emsexport::TTableLayout layout(wide, emsexport::ExportedFields(wide, {}), formats, S("wide"));
        layout.Generate();
        EXPECT_EQ(layout.Report().Orientation(), TppOrientation::poLandscape);
        EXPECT_GT(layout.Report().Pages().size(), 1u);
        EXPECT_EQ(ppLayoutFaultsText(ppCheckLayout(layout.Report().Pages())), QString());
    }
}

}   // namespace

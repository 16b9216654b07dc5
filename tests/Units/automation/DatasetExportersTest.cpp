// The dataset exporters of the data exports over a small dataset with the hard cases
// (dates, times and date-times, Booleans, integers, floats and money in the thousands, null
// values, texts holding the field separator, quotes, line breaks and letters beyond ASCII),
// each file read back by an independent reader: Python's csv for CSV, with the formats
// of the partners' kinds and with no quote at all.
#include "tests/support/ExternalReaders.h"
#include "tests/support/ScopedFormatSettings.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Exception.h"
#include "Units/automation/EMSExportDM.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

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

}   // namespace

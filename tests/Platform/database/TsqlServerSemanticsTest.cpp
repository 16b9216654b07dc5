// Where the library's rules differ from the suite's server, translated T-SQL gives the
// server's result: a table of statements, each with the rows the server returns for it.
#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/TsqlTranslator.h"
#include "Platform/rtl/DateTime.h"
#include "tests/support/DbResultText.h"

#include <gtest/gtest.h>

namespace {

const char* const Fixture = R"(
CREATE TABLE Deposit (Id INT PRIMARY KEY, VatValue NUMERIC(10,2), Amount MONEY, Pieces INT, Root VARCHAR(10),
  Note VARCHAR(MAX), Stamp DATETIME, Code VARCHAR(10), Rate NUMERIC)
GO
INSERT INTO Deposit VALUES (1, 25, 100, 3, ' ', 'x', '20260315 18:00', 'abc', 25)
INSERT INTO Deposit VALUES (2, 12.5, 80, 0, 'R', NULL, '20260316 08:00', 'ABC ', 12)
INSERT INTO Deposit VALUES (3, NULL, NULL, NULL, NULL, 'y', NULL, 'Abd', NULL)
)";

struct TSemanticsCase {
    const char* Text;
    const char* Rows;              // rows separated by ';', columns by '|', NULL for a null value
    const char* Columns = nullptr;  // the result's column names, separated by '|', when the case is about them
    std::initializer_list<std::pair<const char*, TDbValue>> Params = {};
};

const TSemanticsCase Cases[] = {
    // Decimal, money and float operands make arithmetic decimal; integers alone stay integer.
    {"SELECT 1 + (VatValue / 100) FROM Deposit WHERE Id = 1", "1.25"},
    {"SELECT Amount * (1 + VatValue / 100) FROM Deposit WHERE Id = 1", "125"},
    {"SELECT Rate / 100 FROM Deposit WHERE Id = 2", "0.12"},
    {"SELECT 7 / 2, -7 / 2, 7 / 2.0, Pieces / 2 FROM Deposit WHERE Id = 1", "3|-3|3.5|1"},
    {"SELECT CAST(25 AS DECIMAL(10, 2)) / 100, CAST(25 AS DECIMAL) / 100, CAST(25 AS MONEY) / 100", "0.25|0.25|0.25"},
    {"DECLARE @v MONEY = 25, @n INT = 25\nSELECT @v / 100, @n / 100", "0.25|0"},
    {"DECLARE @p NUMERIC(5, 2) = 10\nSET @p /= 4\nSELECT @p", "2.5"},
    {"SELECT AVG(Pieces), AVG(Amount) FROM Deposit", "1|90"},
    {"SELECT 5.5 % 2, 7 % 3", "1.5|1"},
    // ISNULL takes the type of its first argument.
    {"SELECT ISNULL(Pieces, ''), ISNULL(Code, 12) FROM Deposit WHERE Id = 3", "0|Abd"},
    {"DECLARE @v VARCHAR(2)\nSELECT ISNULL(@v, 'abcd')", "ab"},
    {"SELECT CONVERT(VARCHAR(10), ISNULL(Stamp, 0), 120) FROM Deposit WHERE Id = 3", "1900-01-01"},
    {"SELECT ISNULL(VatValue, 1.5), ISNULL(Amount, 0) FROM Deposit WHERE Id = 3", "1.5|0"},
    // Texts compare without regard to trailing blanks; LIKE keeps them.
    {"SELECT COUNT(*) FROM Deposit WHERE IsNull(Root,'') <> ''", "1"},
    {"SELECT CASE WHEN 'abc ' = 'abc' THEN 1 ELSE 0 END, CASE WHEN 'abc ' LIKE 'abc' THEN 1 ELSE 0 END", "1|0"},
    {"SELECT Id FROM Deposit WHERE Code = 'abc' ORDER BY Id", "1;2"},
    // ... and without regard to case, whatever is compared, unless a binary collation is named.
    {"DECLARE @a VARCHAR(10) = 'abc'\nSELECT CASE WHEN @a = 'ABC' THEN 1 ELSE 0 END, CASE WHEN @a IN ('X', 'ABC') THEN 1 ELSE 0 END", "1|1"},
    {"SELECT Id FROM Deposit WHERE Code = :Code ORDER BY Id", "1;2", nullptr, {{"Code", TDbValue(QStringLiteral("ABC"))}}},
    {"SELECT CASE WHEN 'a' = 'A' COLLATE Latin1_General_BIN THEN 1 ELSE 0 END, CASE WHEN 'a' = 'A' COLLATE DATABASE_DEFAULT THEN 1 ELSE 0 END",
     "0|1"},
    {"SELECT CASE UPPER(Code) WHEN 'abc' THEN 'yes' ELSE 'no' END FROM Deposit WHERE Id = 1", "yes"},
    {"SELECT COUNT(*) FROM (SELECT ISNULL(Code, '') AS C FROM Deposit GROUP BY ISNULL(Code, '')) g", "2"},
    {"SELECT COUNT(*) FROM (SELECT DISTINCT ISNULL(Code, '') + '' AS C FROM Deposit) d", "2"},
    {"SELECT Name FROM (VALUES ('b'), ('A'), ('a2')) AS v(Name) ORDER BY Name", "A;a2;b"},
    {"SELECT COUNT(*) FROM Deposit WHERE Code BETWEEN 'ABB' AND 'abc'", "2"},
    {"SELECT COUNT(*) FROM (SELECT 'a' AS x UNION SELECT 'A ' UNION SELECT 'b') u", "2"},
    {"SELECT (SELECT COUNT(*) FROM (SELECT 'a' AS x EXCEPT SELECT 'A') e), (SELECT COUNT(*) FROM (SELECT 'a' AS x UNION ALL SELECT 'A') a)",
     "0|2"},
    {"DECLARE @a VARCHAR(5) = 'ABD'\nSELECT COUNT(*) FROM (SELECT Code FROM Deposit UNION SELECT @a) u", "2"},
    // Numbers meet date-times as days counted from 1 January 1900.
    {"SELECT CONVERT(VARCHAR(23), CAST(0 AS DATETIME), 121), CONVERT(VARCHAR(23), CONVERT(DATETIME, '08:00', 108), 121)",
     "1900-01-01 00:00:00.000|1900-01-01 08:00:00.000"},
    {"SELECT CAST(CAST('20260315 18:00' AS DATETIME) AS INT), CAST(CAST('20260315 11:59' AS DATETIME) AS INT)", "46095|46094"},
    {"SELECT CAST(Stamp AS FLOAT) FROM Deposit WHERE Id = 1", "46094.75"},
    {"SELECT CONVERT(VARCHAR(23), CAST(FLOOR(CAST(Stamp AS FLOAT)) AS DATETIME), 121) FROM Deposit WHERE Id = 1", "2026-03-15 00:00:00.000"},
    {"SELECT CONVERT(VARCHAR(10), DATEADD(day, 3, 0), 120), DATEDIFF(day, 0, '20260315'), YEAR(0), DAY(1)", "1900-01-04|46094|1900|2"},
    {"SELECT CONVERT(VARCHAR(19), DATEADD(dd, DATEDIFF(dd, 0, Stamp), 0), 120) FROM Deposit WHERE Id = 1", "2026-03-15 00:00:00"},
    {"SELECT CAST(CAST('20260320' AS DATETIME) - CAST('20260315' AS DATETIME) AS INT)", "5"},
    {"SELECT CONVERT(VARCHAR(16), CAST('20260315' AS DATETIME) + CAST('14:30' AS DATETIME), 120)", "2026-03-15 14:30"},
    {"SELECT COUNT(*) FROM Deposit WHERE Stamp > 46094", "2"},
    {"DECLARE @d DATETIME = 1\nSELECT CONVERT(VARCHAR(10), @d, 120)", "1900-01-02"},
    // A MAX column's length is -1 in the catalogue.
    {"SELECT COLUMN_NAME, CHARACTER_MAXIMUM_LENGTH FROM INFORMATION_SCHEMA.COLUMNS WITH (NOLOCK) "
     "WHERE TABLE_NAME = 'Deposit' AND COLUMN_NAME IN ('Note', 'Root') ORDER BY COLUMN_NAME",
     "Note|-1;Root|10"},
    // FORMAT with the patterns the program uses; a function the engine does not have is
    // refused by name instead of reaching a library function of that name.
    {"SELECT FORMAT(Stamp, 'yyyy-dd-MM'), FORMAT(Stamp, 'yyyy-MM'), FORMAT(Amount, 'N2') FROM Deposit WHERE Id = 1",
     "2026-15-03|2026-03|100.00"},
    {"SELECT PRINTF('%d', 1)", "E50002:The function PRINTF is not supported by the embedded database engine at line 1, column 8"},
    {"SELECT FORMAT(Amount, 'N2', 'de-DE') FROM Deposit",
     "E50002:FORMAT with the culture 'de-DE' is not supported by the embedded database engine at line 1, column 8"},
    // Result columns are named as the query writes them; an unnamed expression has no name.
    {"SELECT d.ID, d.code, COUNT(*), MAX(d.Id) AS [Top], Total = SUM(Pieces) FROM Deposit d WHERE d.Id = 1 GROUP BY d.ID, d.code",
     "1|abc|1|1|3", "ID|code||Top|Total"},
    {"SELECT * FROM Deposit WHERE Id = 1", "1|25|100|3| |x|46096.75|abc|25", "Id|VatValue|Amount|Pieces|Root|Note|Stamp|Code|Rate"},
    {"SELECT x.id FROM (SELECT d.ID FROM Deposit d WHERE d.Id = 2) x", "2", "id"},
    // What held already: date literals against date-times, the last moment of a day,
    // CONVERT styles, '+' of numbers and texts, NULL in concatenation, DATEDIFF boundaries.
    {"SELECT Id FROM Deposit WHERE Stamp >= '20260316'", "2"},
    {"SELECT Id FROM Deposit WHERE Stamp BETWEEN '20260315' AND '20260315 23:59:59:997'", "1"},
    {"SELECT CONVERT(VARCHAR(8), Stamp, 108), CONVERT(VARCHAR(8), Stamp, 112), CONVERT(VARCHAR(23), Stamp, 121) FROM Deposit WHERE Id = 1",
     "18:00:00|20260315|2026-03-15 18:00:00.000"},
    {"SELECT 1 + 2, '1' + '2', 1 + '2', 'a' + CAST(1 AS VARCHAR)", "3|12|3|a1"},
    {"SELECT 'a' + NULL, 'a' + Note FROM Deposit WHERE Id = 2", "NULL|NULL"},
    {"SELECT DATEDIFF(year, '20251231', '20260101'), DATEDIFF(day, '20260315 23:59', '20260316 00:01'), DATEDIFF(minute, '08:00', '09:30')",
     "1|1|90"},
    // SET DATEFIRST, per session.
    {"SET DATEFIRST 1\nSELECT DATEPART(dw, '20260315'), DATEPART(wk, '20260104'), @@DATEFIRST", "7|1|1"},
    {"SELECT DATEPART(dw, '20260315'), DATEPART(wk, '20260104'), @@DATEFIRST", "1|2|7"},
    {"SET DATEFIRST 8", "E50000:SET DATEFIRST 8 is out of range."},
};

class TsqlServerSemanticsTest : public ::testing::Test {
protected:
    std::unique_ptr<TDbEngine> Engine;
    std::unique_ptr<TDbSession> S;

    void SetUp() override
    {
        Engine = std::make_unique<TDbEngine>(QStringLiteral(":memory:"));
        S = Engine->CreateSession();
        for (const QString& batch : TsqlSplitScript(QString::fromUtf8(Fixture)))
            S->Execute(batch);
    }
};

TEST_F(TsqlServerSemanticsTest, StatementsGiveTheServersResults)
{
    for (const TSemanticsCase& c : Cases) {
        SetUp();
        const QString text = QString::fromUtf8(c.Text);
        SCOPED_TRACE(text.toStdString());
        TDbParams params;
        for (const auto& [name, value] : c.Params)
            params.Set(QString::fromUtf8(name), value);
        const QString expected = QString::fromUtf8(c.Rows);
        TDbResultSet rs;
        try {
            rs = S->Query(text, params);
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(QStringLiteral("E%1:%2").arg(e.Number()).arg(e.Message()).toStdString(), expected.toStdString());
            continue;
        }
        EXPECT_EQ(DbRowTexts(rs).join(u';').toStdString(), expected.toStdString());
        if (c.Columns)
            EXPECT_EQ(DbColumnNames(rs).toStdString(), std::string(c.Columns));
    }
}

// The library keeps date-times, bits and money as numbers; computed columns of those types
// still read back as the server returns them, so that a report shows a date and not a number.
TEST_F(TsqlServerSemanticsTest, ComputedColumnsKeepTheServersTypes)
{
    const TDbResultSet rs = S->Query(QStringLiteral(
        "SELECT CAST(0 AS DATETIME), DATEADD(dd, DATEDIFF(dd, 0, Stamp), 0), CAST(FLOOR(CAST(Stamp AS FLOAT)) AS DATETIME), "
        "ISNULL(Stamp, 0), CAST(Pieces AS BIT), Amount * 2, Pieces * 2, VatValue / 100 FROM Deposit WHERE Id = 1"));
    const TDbDataType expected[] = {TDbDataType::dtDateTime, TDbDataType::dtDateTime, TDbDataType::dtDateTime,
                                    TDbDataType::dtDateTime, TDbDataType::dtBoolean,  TDbDataType::dtCurrency,
                                    TDbDataType::dtInteger,  TDbDataType::dtFloat};
    ASSERT_EQ(rs.ColumnCount(), int(std::size(expected)));
    for (int c = 0; c < rs.ColumnCount(); ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(rs.Columns[c].DataType, expected[c]);
        EXPECT_EQ(rs.Value(0, c).DataType(), expected[c]);
    }
    EXPECT_EQ(rs.Value(0, 0).AsDateTime(), EncodeDate(1900, 1, 1));
    EXPECT_EQ(rs.Value(0, 1).AsDateTime(), EncodeDate(2026, 3, 15));
    EXPECT_EQ(rs.Value(0, 2).AsDateTime(), EncodeDate(2026, 3, 15));
    EXPECT_TRUE(rs.Value(0, 4).AsBoolean());
    EXPECT_EQ(rs.Value(0, 5).AsCurrency(), Currency(200));

    // SELECT * over a select whose columns the translation cannot all see keeps the library's kinds.
    S->Execute(QStringLiteral("CREATE TABLE #Loose (a, b)"));
    S->Execute(QStringLiteral("INSERT INTO #Loose VALUES (1, 2.5)"));
    const TDbResultSet loose = S->Query(QStringLiteral("SELECT * FROM #Loose"));
    EXPECT_EQ(DbRowTexts(loose).join(u';'), QStringLiteral("1|2.5"));
}

}   // namespace

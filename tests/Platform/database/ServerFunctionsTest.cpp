#include "Platform/database/ServerFunctions.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/DateTime.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <ostream>

namespace {

// A raw connection with the server functions, as the engine opens one.
class ServerFunctionsTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &Db), SQLITE_OK);
        RegisterServerFunctions(Db);
    }
    void TearDown() override { sqlite3_close(Db); }

    void Exec(const char* sql)
    {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(Db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    }

    // Each column of the first row rendered with its storage class: NULL, i:42, r:1.5,
    // t:text, or E:message when the statement fails.
    QStringList Row(const QString& sql, const std::optional<double>& bind = std::nullopt)
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(Db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            return {QStringLiteral("E:") + QString::fromUtf8(sqlite3_errmsg(Db))};
        if (bind)
            sqlite3_bind_double(stmt, 1, *bind);
        QStringList row;
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                switch (sqlite3_column_type(stmt, i)) {
                case SQLITE_NULL: row << QStringLiteral("NULL"); break;
                case SQLITE_INTEGER: row << QStringLiteral("i:%1").arg(sqlite3_column_int64(stmt, i)); break;
                case SQLITE_FLOAT: row << QStringLiteral("r:%1").arg(sqlite3_column_double(stmt, i), 0, 'g', 15); break;
                default:
                    row << QStringLiteral("t:")
                               + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
                }
            }
        } else if (rc != SQLITE_DONE) {
            row << QStringLiteral("E:") + QString::fromUtf8(sqlite3_errmsg(Db));
        }
        sqlite3_finalize(stmt);
        return row;
    }

    QString Eval(const QString& expr, const std::optional<double>& bind = std::nullopt)
    {
        const QStringList row = Row(QStringLiteral("SELECT ") + expr, bind);
        return row.isEmpty() ? QStringLiteral("<no row>") : row.first();
    }

    std::optional<double> EvalDate(const QString& expr, const std::optional<double>& bind = std::nullopt)
    {
        const QString r = Eval(expr, bind);
        if (r.startsWith(QLatin1String("r:")) || r.startsWith(QLatin1String("i:")))
            return r.mid(2).toDouble();
        return std::nullopt;
    }

    QStringList Column(const QString& sql)
    {
        QStringList values;
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(Db, sql.toUtf8().constData(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(Db);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return values;
    }

    sqlite3* Db = nullptr;
};

struct ExprCase {
    const char* Expr;
    const char* Expected;
};

void CheckCases(ServerFunctionsTest* test, QString (ServerFunctionsTest::*eval)(const QString&, const std::optional<double>&),
                std::initializer_list<ExprCase> cases, const std::optional<double>& bind = std::nullopt)
{
    for (const ExprCase& c : cases) {
        SCOPED_TRACE(c.Expr);
        const QString actual = (test->*eval)(QString::fromUtf8(c.Expr), bind);
        const QString expected = QString::fromUtf8(c.Expected);
        if (expected.startsWith(QLatin1String("E:")))
            EXPECT_TRUE(actual.startsWith(expected)) << actual.toStdString();
        else
            EXPECT_EQ(actual.toStdString(), expected.toStdString());
    }
}

#define CHECK_CASES(...) CheckCases(this, &ServerFunctionsTest::Eval, __VA_ARGS__)

// ---- LIKE and the collation ------------------------------------------------------------

TEST_F(ServerFunctionsTest, LikeFollowsTheServer)
{
    CHECK_CASES({
        {"'O''Neil' LIKE 'O''Neil%'", "i:1"},
        {"'o''neill' LIKE 'O''Neil%'", "i:1"},
        {"'ONeil' LIKE 'O''Neil%'", "i:0"},
        {"'ÆBLE' LIKE 'æble'", "i:1"},
        {"'Øl og Ål' LIKE 'øL%åL'", "i:1"},
        {"'12345' LIKE '%[^0-9]%'", "i:0"},
        {"'123a5' LIKE '%[^0-9]%'", "i:1"},
        {"'' LIKE '%[^0-9]%'", "i:0"},
        {"'b7' LIKE '[a-c][0-9]'", "i:1"},
        {"'B7' LIKE '[a-c][0-9]'", "i:1"},
        {"'d7' LIKE '[a-c][0-9]'", "i:0"},
        {"'x' LIKE '[xyz]'", "i:1"},
        {"'xy' LIKE '[xyz]'", "i:0"},
        {"'abc' LIKE 'a_c'", "i:1"},
        {"'ac' LIKE 'a_c'", "i:0"},
        {"'abcbc' LIKE '%bc'", "i:1"},
        {"'abcbd' LIKE '%b%c'", "i:0"},
        {"'[x' LIKE '[x'", "i:1"},
        {"'50%' LIKE '50!%' ESCAPE '!'", "i:1"},
        {"'500' LIKE '50!%' ESCAPE '!'", "i:0"},
        {"'a_b' LIKE '%!_%' ESCAPE '!'", "i:1"},
        {"'ab' LIKE '%!_%' ESCAPE '!'", "i:0"},
        {"'[5]' LIKE '![5]' ESCAPE '!'", "i:1"},
        {"'5' LIKE '![5]' ESCAPE '!'", "i:0"},
        {"'5' LIKE '[5]'", "i:1"},
        {"'[5]' LIKE '[5]'", "i:0"},
        {"NULL LIKE 'a%'", "NULL"},
        {"'a' LIKE NULL", "NULL"},
        {"'a' NOT LIKE 'b%'", "i:1"},
        {"'a' LIKE 'a' ESCAPE 'xy'", "E:ESCAPE expression must be a single character"},
    });
}

TEST_F(ServerFunctionsTest, LikeInWhereClause)
{
    Exec("CREATE TABLE Guests (Name TEXT)");
    Exec("INSERT INTO Guests VALUES ('O''Neil'), ('O''Neill'), ('ONeil'), ('o''neil jr'), ('Olsen')");
    EXPECT_EQ(Column(QStringLiteral("SELECT Name FROM Guests WHERE Name LIKE 'O''Neil%' ORDER BY rowid")),
              QStringList({"O'Neil", "O'Neill", "o'neil jr"}));
}

TEST_F(ServerFunctionsTest, CollationIgnoresCaseAndTrailingBlanks)
{
    Exec("CREATE TABLE Words (Ci TEXT COLLATE VELKADO_CI, NoCase TEXT COLLATE NOCASE, Plain TEXT)");
    Exec("INSERT INTO Words VALUES ('ÆBLE', 'ØL', 'Å')");
    const struct {
        const char* Where;
        int Count;
    } cases[] = {
        {"Ci = 'æble'", 1},
        {"Ci = 'æble   '", 1},
        {"Ci = 'aeble'", 0},
        {"Ci = 'æbl'", 0},
        {"NoCase = 'øl'", 1},   // the built-in NOCASE would fold ASCII only
        {"Plain = 'å'", 0},     // no collation: the server's rule needs the column's
        {"Plain = 'å' COLLATE VELKADO_CI", 1},
        {"Ci LIKE 'æb%'", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Where);
        EXPECT_EQ(Row(QStringLiteral("SELECT COUNT(*) FROM Words WHERE %1").arg(QString::fromUtf8(c.Where))),
                  QStringList({QStringLiteral("i:%1").arg(c.Count)}));
    }
}

TEST_F(ServerFunctionsTest, CollationOrdersWithoutRegardToCase)
{
    Exec("CREATE TABLE Names (Name TEXT COLLATE VELKADO_CI)");
    Exec("CREATE INDEX NamesByName ON Names (Name)");
    Exec("INSERT INTO Names VALUES ('banana'), ('Øl'), ('Apple'), ('æble'), ('cherry'), ('Zebra'), ('apples'), ('ÅS')");
    // Letters by their case-folded code point: a-z, then å (e5), æ (e6), ø (f8).
    const QStringList expected{"Apple", "apples", "banana", "cherry", "Zebra", "ÅS", "æble", "Øl"};
    EXPECT_EQ(Column(QStringLiteral("SELECT Name FROM Names ORDER BY Name")), expected);
    EXPECT_EQ(Column(QStringLiteral("SELECT Name FROM Names WHERE Name >= 'a' ORDER BY Name")), expected);
    EXPECT_EQ(Column(QStringLiteral("SELECT Name FROM Names WHERE Name = 'APPLE'")), QStringList({"Apple"}));
}

// Equal bytes are passed over without folding; every pair orders as its texts without
// trailing blanks do under a case-insensitive compare, the collation's rule.
TEST_F(ServerFunctionsTest, CollationOrdersKeysAsTheirFoldedTexts)
{
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(Db, "SELECT CASE WHEN ?1 < ?2 COLLATE VELKADO_CI THEN -1 WHEN ?1 = ?2 COLLATE VELKADO_CI THEN 0 ELSE 1 END",
                                 -1, &stmt, nullptr),
              SQLITE_OK);
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> finalizer(stmt, &sqlite3_finalize);
    const auto collated = [stmt](const QString& a, const QString& b) {
        const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
        sqlite3_reset(stmt);
        sqlite3_bind_text(stmt, 1, ua.constData(), int(ua.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, ub.constData(), int(ub.size()), SQLITE_TRANSIENT);
        return sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 99;
    };
    const auto expected = [](QString a, QString b) {
        while (a.endsWith(QLatin1Char(' ')))
            a.chop(1);
        while (b.endsWith(QLatin1Char(' ')))
            b.chop(1);
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    };
    const std::pair<const char*, const char*> pairs[] = {
        {"ReferenceNumber0001", "referencenumber0002"},
        {"ABCDEFGH", "abcdefgh"},
        {"ABCDEFGHI", "abcdefghj"},
        {"abcdefgh_", "ABCDEFGHa"},     // '_' lies between the upper and the lower letters
        {"abcdefg[", "ABCDEFGZ"},       // '[' follows 'Z' as a byte, precedes 'z' folded
        {"abcdefgh\x7f", "ABCDEFGH~"},
        {"Smørrebrød!", "SMØRREBRØD!"},
        {"abcdefghæble", "ABCDEFGHÆBLF"},
        {"ÅÅÅÅÅ", "ååååå"},
        {"abcdefgÆx", "abcdefgøx"},     // equal bytes that end within a letter
        {"abcdefgh\u212A", "ABCDEFGHk"},   // the Kelvin sign folds to k
        {"abcdefghijklmnop   ", "ABCDEFGHIJKLMNOP"},
        {"abcdefghijklmnop", "abcdefghijklmnopq"},
        {"abcdefghijklmnoP ", "abcdefghijklmnop\t"},
        {"12345678901234567890", "12345678901234567891"},
        {"", "        "},
        {"1234567812345678", "1234567812345678"},
    };
    for (const auto& [a, b] : pairs) {
        const QString sa = QString::fromUtf8(a), sb = QString::fromUtf8(b);
        SCOPED_TRACE((sa + QStringLiteral(" | ") + sb).toStdString());
        EXPECT_EQ(collated(sa, sb), expected(sa, sb));
        EXPECT_EQ(collated(sb, sa), expected(sb, sa));
    }
    // Pairs that share prefixes of every length, from letters that fold and signs between them.
    const QString alphabet = QStringLiteral("aAzZ_[ 0æÆø\u212Ak");
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int round = 0; round < 2000; ++round) {
        QString a;
        for (uint32_t n = next(20); n > 0; --n)
            a += alphabet[int(next(uint32_t(alphabet.size())))];
        QString b = a.left(int(next(uint32_t(a.size() + 1))));
        for (uint32_t n = next(6); n > 0; --n)
            b += alphabet[int(next(uint32_t(alphabet.size())))];
        SCOPED_TRACE((a + QStringLiteral(" | ") + b).toStdString());
        ASSERT_EQ(collated(a, b), expected(a, b));
    }
}

// ---- CONVERT and CAST ------------------------------------------------------------------

TEST_F(ServerFunctionsTest, ConvertFormatsDateTimesByStyle)
{
    const double moment = EncodeDateTime(2024, 3, 7, 9, 5, 3, 42);
    CHECK_CASES(
        {
            {"CONVERT('VARCHAR(8)', ?1, 112)", "t:20240307"},
            {"CONVERT('CHAR(8)', ?1, 108)", "t:09:05:03"},
            {"CONVERT('VARCHAR(5)', ?1, 108)", "t:09:05"},
            {"CONVERT('CHAR(12)', ?1, 114)", "t:09:05:03:042"},
            {"CONVERT('CHAR(8)', ?1, 114)", "t:09:05:03"},
            {"CONVERT('CHAR(10)', ?1, 20)", "t:2024-03-07"},
            {"CONVERT('VARCHAR(19)', ?1, 120)", "t:2024-03-07 09:05:03"},
            {"CONVERT('VARCHAR', ?1, 120)", "t:2024-03-07 09:05:03"},
            {"CONVERT('varchar(10)', ?1, 105)", "t:07-03-2024"},
            {"CONVERT('CHAR(12)', ?1, 112)", "t:20240307    "},
            {"CONVERT('NVARCHAR', ?1, 112)", "t:20240307"},
            {"CONVERT('VARCHAR(8)', NULL, 112)", "NULL"},
            {"CONVERT('VARCHAR(8)', CAST(?1 AS INTEGER), 112)", "t:20240307"},   // midnight dates come back as integers
            {"CONVERT('VARCHAR(8)', '20240307', 108)", "t:20240307"},           // a text stays a text
            {"CONVERT('VARCHAR(8)', 1e300, 112)", "E:Arithmetic overflow error converting expression to data type datetime."},
        },
        moment);
}

struct DateCase {
    const char* Expr;
    std::optional<double> Expected;   // nullopt: the conversion fails
};

void CheckDates(ServerFunctionsTest* test, std::optional<double> (ServerFunctionsTest::*eval)(const QString&, const std::optional<double>&),
                std::initializer_list<DateCase> cases, const std::optional<double>& bind = std::nullopt)
{
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.Expr);
        const std::optional<double> actual = (test->*eval)(QString::fromUtf8(c.Expr), bind);
        ASSERT_EQ(actual.has_value(), c.Expected.has_value());
        if (actual) {
            EXPECT_NEAR(*actual, *c.Expected, 1e-9);
        }
    }
}

#define CHECK_DATES(...) CheckDates(this, &ServerFunctionsTest::EvalDate, __VA_ARGS__)

TEST_F(ServerFunctionsTest, ConvertReadsServerDateTimeLiterals)
{
    CHECK_DATES({
        {"CONVERT('DATETIME', '20240307')", EncodeDate(2024, 3, 7)},
        {"CONVERT('DATETIME', '20240307', 112)", EncodeDate(2024, 3, 7)},
        {"CONVERT('DATETIME', '20240307 00:00:00:000')", EncodeDate(2024, 3, 7)},
        {"CONVERT('DATETIME', '20240307 23:59:59:997')", EncodeDateTime(2024, 3, 7, 23, 59, 59, 997)},
        {"CONVERT('DATETIME', '20240307 9:05:03:9')", EncodeDateTime(2024, 3, 7, 9, 5, 3, 9)},
        {"CONVERT('DATETIME', '2024-03-07 09:05:03.5')", EncodeDateTime(2024, 3, 7, 9, 5, 3, 500)},
        {"CONVERT('DATETIME', '2024-03-07T09:05')", EncodeDateTime(2024, 3, 7, 9, 5, 0, 0)},
        {"CONVERT('DATETIME', '20240307 02:30 PM')", EncodeDateTime(2024, 3, 7, 14, 30, 0, 0)},
        {"CONVERT('DATETIME', '03/07/2024')", EncodeDate(2024, 3, 7)},
        {"CONVERT('DATETIME', '07-03-2024', 105)", EncodeDate(2024, 3, 7)},
        {"CONVERT('DATETIME', '07.03.24', 4)", EncodeDate(2024, 3, 7)},
        {"CONVERT('DATETIME', '14:30', 108)", EncodeDate(1900, 1, 1) + EncodeTime(14, 30, 0, 0)},   // the server's day 0
        // "hh:nn" as the tables store times, read without the general pattern, and the forms
        // beside it that the pattern reads.
        {"SQLCAST('07:30', 'DATETIME')", EncodeDate(1900, 1, 1) + EncodeTime(7, 30, 0, 0)},
        {"SQLCAST('00:00', 'DATETIME')", EncodeDate(1900, 1, 1)},
        {"SQLCAST('23:59', 'DATETIME')", EncodeDate(1900, 1, 1) + EncodeTime(23, 59, 0, 0)},
        {"SQLCAST(' 23:59 ', 'DATETIME')", EncodeDate(1900, 1, 1) + EncodeTime(23, 59, 0, 0)},
        {"SQLCAST('7:30', 'DATETIME')", EncodeDate(1900, 1, 1) + EncodeTime(7, 30, 0, 0)},
        {"SQLCAST('07:3', 'DATETIME')", EncodeDate(1900, 1, 1) + EncodeTime(7, 3, 0, 0)},
        {"SQLCAST('24:00', 'DATETIME')", std::nullopt},
        {"SQLCAST('07:60', 'DATETIME')", std::nullopt},
        {"SQLCAST('07:3x', 'DATETIME')", std::nullopt},
        {"SQLCAST('07-30', 'DATETIME')", std::nullopt},
        {"CONVERT('DATETIME', '')", EncodeDate(1900, 1, 1)},
        {"CONVERT('DATETIME', 45358.25)", 45358.25},
        {"CONVERT('DATE', '20240307 18:00')", EncodeDate(2024, 3, 7)},
        {"CONVERT('TIME', '20240307 18:00')", EncodeDate(1900, 1, 1) + EncodeTime(18, 0, 0, 0)},
        {"CONVERT('SMALLDATETIME', '20240307 18:00:31')", EncodeDateTime(2024, 3, 7, 18, 1, 0, 0)},
        {"SQLCAST('20240307', 'DATETIME')", EncodeDate(2024, 3, 7)},
        {"CONVERT('DATETIME', ' 20240307 ')", EncodeDate(2024, 3, 7)},
        {"CONVERT('DATE', '20241231')", EncodeDate(2024, 12, 31)},
        {"CONVERT('DATETIME', '20240230')", std::nullopt},
        {"CONVERT('DATETIME', '20241301')", std::nullopt},
        {"CONVERT('DATETIME', '2024030')", std::nullopt},
        {"CONVERT('DATETIME', '2024030x')", std::nullopt},
        {"CONVERT('DATETIME', '20240307 24:00')", std::nullopt},
        {"CONVERT('DATETIME', '17000101')", std::nullopt},
        {"CONVERT('DATETIME', 'tomorrow')", std::nullopt},
    });
    EXPECT_EQ(Eval(QStringLiteral("CONVERT('DATETIME', 'x')")).toStdString(),
              "E:Conversion failed when converting date and/or time from character string.");
    EXPECT_EQ(Eval(QStringLiteral("CONVERT('DATETIME', NULL, 112)")), QStringLiteral("NULL"));
}

TEST_F(ServerFunctionsTest, DateAndTimeOfDayAddUp)
{
    // Date-times add as days since 1 January 1900, as the translator writes it out.
    Exec("CREATE TABLE Lines (ArrivalDate TEXT, ArrivalTime TEXT)");
    Exec("INSERT INTO Lines VALUES ('20240307', '14:30')");
    const std::optional<double> r = EvalDate(QStringLiteral(
        "(CONVERT('DATETIME', ArrivalDate, 112) + CONVERT('DATETIME', ArrivalTime, 108) - 2) FROM Lines"));
    ASSERT_TRUE(r);
    EXPECT_NEAR(*r, EncodeDateTime(2024, 3, 7, 14, 30, 0, 0), 1e-9);
    EXPECT_EQ(Eval(QStringLiteral("DATEDIFF('MINUTE', CONVERT('DATETIME', '00:00', 108), CONVERT('DATETIME', '14:30', 108))")),
              QStringLiteral("i:870"));
}

TEST_F(ServerFunctionsTest, ConvertToOtherTypes)
{
    CHECK_CASES({
        {"CONVERT('INT', '42')", "i:42"},
        {"CONVERT('INTEGER', ' -7 ')", "i:-7"},
        {"CONVERT('INT', '')", "i:0"},
        {"CONVERT('INT', 3.9)", "i:3"},
        {"CONVERT('INT', -3.9)", "i:-3"},
        {"CONVERT('INT', '1.5')", "E:Conversion failed when converting the varchar value '1.5' to data type int."},
        {"CONVERT('INT', 'abc')", "E:Conversion failed when converting the varchar value 'abc' to data type int."},
        {"CONVERT('INT', 3000000000)", "E:Arithmetic overflow error converting expression to data type int."},
        {"CONVERT('BIGINT', 3000000000)", "i:3000000000"},
        {"CONVERT('INT', NULL)", "NULL"},
        {"CONVERT('BIT', 0)", "i:0"},
        {"CONVERT('BIT', 5)", "i:1"},
        {"CONVERT('BIT', 'True')", "i:1"},
        {"CONVERT('BIT', 'no')", "E:Conversion failed when converting the varchar value 'no' to data type bit."},
        {"SQLCAST(0, 'BIT')", "i:0"},
        {"CONVERT('FLOAT', '1.5')", "r:1.5"},
        {"CONVERT('Float', 2)", "r:2"},
        {"CONVERT('FLOAT', 'x')", "E:Error converting data type varchar to float."},
        {"CONVERT('MONEY', 1.23456)", "r:1.2346"},
        {"CONVERT('MONEY', '$1,234.5')", "r:1234.5"},
        {"SQLCAST('2.5', 'MONEY')", "r:2.5"},
        {"CONVERT('DECIMAL(10,2)', 2.675)", "r:2.68"},
        {"CONVERT('DECIMAL', 2.5)", "i:3"},
        {"CONVERT('DECIMAL(3,1)', 123.4)", "E:Arithmetic overflow error"},
        {"CONVERT('VARCHAR', 42)", "t:42"},
        {"CONVERT('VARCHAR', 12.5)", "t:12.5"},
        {"CONVERT('VARCHAR(2)', 123)", "t:*"},
        {"CONVERT('VARCHAR(3)', 'abcdef')", "t:abc"},
        {"CONVERT('CHAR(5)', 'ab')", "t:ab   "},
        {"CONVERT('VARCHAR(MAX)', 'abc')", "t:abc"},
        {"CONVERT('VARCHAR', NULL)", "NULL"},
        {"CONVERT('GEOGRAPHY', 1)", "E:Type GEOGRAPHY is not a defined system type."},
        {"SQLCAST(NULL, 'IMAGE')", "NULL"},
        {"CONVERT('IMAGE(1)', 'ab')", "E:Type IMAGE(1) is not a defined system type."},
        {"SQLCAST(12, 'VARCHAR(5)')", "t:12"},
    });
}

// A cast over the rows of a table parses its type once for the statement; a type that
// changes from row to row (a column) is read for each row; each row's value is its own.
TEST_F(ServerFunctionsTest, CastsOverManyRowsKeepEachRowsValueAndType)
{
    Exec("CREATE TABLE V (N, T); INSERT INTO V VALUES (1.23456, 'MONEY'), (-2.00005, 'FLOAT'), (7, 'INT'), (NULL, 'MONEY'), "
         "('3.5', 'VARCHAR(2)'), (2.5, 'DECIMAL'), (-0.00005, 'MONEY')");
    EXPECT_EQ(Column(QStringLiteral("SELECT SQLCAST(N, 'MONEY') FROM V ORDER BY rowid")),
              (QStringList{QStringLiteral("1.2346"), QStringLiteral("-2.0001"), QStringLiteral("7.0"), QString(), QStringLiteral("3.5"),
                           QStringLiteral("2.5"), QStringLiteral("-0.0001")}));
    EXPECT_EQ(Column(QStringLiteral("SELECT CONVERT('FLOAT', N) FROM V ORDER BY rowid")),
              (QStringList{QStringLiteral("1.23456"), QStringLiteral("-2.00005"), QStringLiteral("7.0"), QString(), QStringLiteral("3.5"),
                           QStringLiteral("2.5"), QStringLiteral("-5.0e-05")}));
    EXPECT_EQ(Column(QStringLiteral("SELECT SQLCAST(N, T) FROM V ORDER BY rowid")),
              (QStringList{QStringLiteral("1.2346"), QStringLiteral("-2.00005"), QStringLiteral("7"), QString(), QStringLiteral("3."),
                           QStringLiteral("3"), QStringLiteral("-0.0001")}));
    EXPECT_EQ(Row(QStringLiteral("SELECT SUM(SQLCAST(N, 'MONEY')) FROM V WHERE T <> 'VARCHAR(2)'")), QStringList{QStringLiteral("r:8.7344")});
    EXPECT_EQ(Row(QStringLiteral("SELECT SQLCAST(N, 'GEOGRAPHY') FROM V")),
              QStringList{QStringLiteral("E:Type GEOGRAPHY is not a defined system type.")});
}

TEST_F(ServerFunctionsTest, DateStylesOverManyRowsGiveEachRowsOwnText)
{
    // Moments repeated and interleaved, as a correlated sub-select converts one outer value
    // for each row it reads: every column must be its own row's text in its own type.
    const double a = EncodeDateTime(2024, 3, 7, 9, 5, 3, 42), b = EncodeDateTime(1999, 12, 31, 23, 59, 59, 0);
    Exec(QStringLiteral("CREATE TABLE M (K, V); INSERT INTO M VALUES (1, %1), (2, %1), (3, %2), (4, %1), (5, 45000), (6, %2)")
             .arg(a, 0, 'g', 17)
             .arg(b, 0, 'g', 17)
             .toUtf8()
             .constData());
    EXPECT_EQ(Column(QStringLiteral("SELECT CONVERT('VARCHAR(8)', V, 112) || '|' || CONVERT('CHAR(10)', V, 112) || '|' || "
                                    "CONVERT('VARCHAR(4)', V, 112) || '|' || CONVERT('VARCHAR(10)', V, 103) || '|' || "
                                    "CONVERT('VARCHAR(8)', V, 108) FROM M ORDER BY K")),
              (QStringList{QStringLiteral("20240307|20240307  |2024|07/03/2024|09:05:03"),
                           QStringLiteral("20240307|20240307  |2024|07/03/2024|09:05:03"),
                           QStringLiteral("19991231|19991231  |1999|31/12/1999|23:59:59"),
                           QStringLiteral("20240307|20240307  |2024|07/03/2024|09:05:03"),
                           QStringLiteral("20230315|20230315  |2023|15/03/2023|00:00:00"),
                           QStringLiteral("19991231|19991231  |1999|31/12/1999|23:59:59")}));
    // Each row counts the rows of its own day.
    EXPECT_EQ(Column(QStringLiteral("SELECT (SELECT COUNT(*) FROM M i WHERE CONVERT('VARCHAR(8)', i.V, 112) = "
                                    "CONVERT('VARCHAR(8)', o.V, 112)) FROM M o ORDER BY K")),
              (QStringList{QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1"),
                           QStringLiteral("2")}));
    // Styles that are not date styles write the number, in any order of calls.
    for (int style = 0; style <= 130; ++style) {
        SCOPED_TRACE(style);
        const QString text = Eval(QStringLiteral("CONVERT('VARCHAR(30)', 45000.5, %1)").arg(style));
        const bool dateStyle = QList<int>{0, 100, 1, 101, 3, 103, 4, 104, 5, 105, 8, 108, 10, 110, 12, 112, 14, 114, 20, 120, 21, 121, 23,
                                          126}
                                   .contains(style);
        EXPECT_EQ(text == QStringLiteral("t:45000.5"), !dateStyle) << text.toStdString();
    }
}

// ---- `+` --------------------------------------------------------------------------------

TEST_F(ServerFunctionsTest, PlusConcatenatesTextsAndAddsNumbers)
{
    CHECK_CASES({
        {"SQLPLUS('ab', 'cd')", "t:abcd"},
        {"SQLPLUS('a', 'b', 'c')", "t:abc"},
        {"SQLPLUS('a', NULL)", "NULL"},
        {"SQLPLUS(NULL, 1)", "NULL"},
        {"SQLPLUS(1, 2)", "i:3"},
        {"SQLPLUS(1, 2.5)", "r:3.5"},
        {"SQLPLUS('1', 1)", "i:2"},
        {"SQLPLUS('x', 1)", "E:Conversion failed when converting the varchar value 'x' to data type int."},
        {"SQLPLUS(1, 2, 'x')", "E:Conversion failed"},
        {"SQLPLUS('a', 1, 2)", "E:Conversion failed"},
        {"SQLPLUS(45358.5, 1)", "r:45359.5"},
    });
}

// ---- date functions -------------------------------------------------------------------

TEST_F(ServerFunctionsTest, DateAddKeepsTheServerCalendar)
{
    CHECK_DATES({
        {"DATEADD('day', 1, '20240307')", EncodeDate(2024, 3, 8)},
        {"DATEADD('dd', -7, '20240307')", EncodeDate(2024, 2, 29)},
        {"DATEADD('d', 1.9, '20240307')", EncodeDate(2024, 3, 8)},
        {"DATEADD('month', 1, '20240131')", EncodeDate(2024, 2, 29)},
        {"DATEADD('mm', -1, '20240331 10:00')", EncodeDateTime(2024, 2, 29, 10, 0, 0, 0)},
        {"DATEADD('year', 1, '20240229')", EncodeDate(2025, 2, 28)},
        {"DATEADD('yy', -1, '20240101')", EncodeDate(2023, 1, 1)},
        {"DATEADD('quarter', 1, '20241130')", EncodeDate(2025, 2, 28)},
        {"DATEADD('week', 2, '20240307')", EncodeDate(2024, 3, 21)},
        {"DATEADD('hour', 25, '20240307 10:00')", EncodeDateTime(2024, 3, 8, 11, 0, 0, 0)},
        {"DATEADD('mi', 90, '20240307 23:00')", EncodeDateTime(2024, 3, 8, 0, 30, 0, 0)},
        {"DATEADD('second', -1, '20240307')", EncodeDateTime(2024, 3, 6, 23, 59, 59, 0)},
        {"DATEADD('MILLISECOND', 3, '20240307 23:59:59:997')", EncodeDate(2024, 3, 8)},
        {"DATEADD('dd', 0, DATEDIFF('dd', 0, '20240307 18:30'))", EncodeDate(2024, 3, 7)},
        {"DATEADD('day', 1, ?1)", EncodeDateTime(2024, 3, 8, 12, 0, 0, 0)},
    }, EncodeDateTime(2024, 3, 7, 12, 0, 0, 0));
    CHECK_CASES({
        {"DATEADD('day', NULL, '20240307')", "NULL"},
        {"DATEADD('day', 1, NULL)", "NULL"},
        {"DATEADD('fortnight', 1, '20240307')", "E:'fortnight' is not a recognized dateadd option."},
        {"DATEADD('year', 8000, '20240307')", "E:Adding a value to a 'datetime' column caused an overflow."},
        {"DATEADD('ms', 1e12, '20240307')", "E:Arithmetic overflow error converting expression to data type int."},
        {"DATEADD('day', 1, 1e300)", "E:Arithmetic overflow error converting expression to data type datetime."},
    });
}

TEST_F(ServerFunctionsTest, DateDiffCountsBoundariesCrossed)
{
    CHECK_CASES({
        {"DATEDIFF('year', '20231231', '20240101')", "i:1"},
        {"DATEDIFF('yyyy', '20240101', '20241231 23:59')", "i:0"},
        {"DATEDIFF('quarter', '20240331', '20240401')", "i:1"},
        {"DATEDIFF('month', '20240131', '20240201')", "i:1"},
        {"DATEDIFF('m', '20240201', '20240229')", "i:0"},
        {"DATEDIFF('day', '20240101 23:59', '20240102 00:01')", "i:1"},
        {"DATEDIFF('dd', '20240102 00:01', '20240101 23:59')", "i:-1"},
        {"DATEDIFF('dd', '20240101 00:00', '20240101 23:59')", "i:0"},
        {"DATEDIFF('week', '20240309', '20240310')", "i:1"},   // Saturday to Sunday
        {"DATEDIFF('wk', '20240310', '20240316')", "i:0"},     // Sunday to Saturday
        {"DATEDIFF('hour', '20240307 10:59', '20240307 11:00')", "i:1"},
        {"DATEDIFF('hh', '20240307 10:00', '20240307 10:59')", "i:0"},
        {"DATEDIFF('minute', '20240307 10:00:59', '20240307 10:01:00')", "i:1"},
        {"DATEDIFF('ss', '20240307 10:00:00:999', '20240307 10:00:01:000')", "i:1"},
        {"DATEDIFF('ms', '20240307 10:00:00:000', '20240307 10:00:01:500')", "i:1500"},
        {"DATEDIFF('day', '18991229', '18991231')", "i:2"},   // across the TDateTime epoch
        {"DATEDIFF('hour', '18991229 23:00', '18991230 01:00')", "i:2"},
        {"DATEDIFF('day', NULL, '20240101')", "NULL"},
        {"DATEDIFF('day', '20240101', NULL)", "NULL"},
        {"DATEDIFF('day', 'x', '20240101')", "E:Conversion failed when converting date and/or time"},
    });
}

TEST_F(ServerFunctionsTest, DatePartsAndNames)
{
    CHECK_CASES({
        {"DATEPART('dw', '20240310')", "i:1"},   // Sunday
        {"DATEPART('weekday', '20240311')", "i:2"},
        {"DATEPART('week', '20240101')", "i:1"},
        {"DATEPART('wk', '20240107')", "i:2"},   // weeks begin on Sunday
        {"DATEPART('iso_week', '20241230')", "i:1"},
        {"DATEPART('ISOWW', '20240107')", "i:1"},
        {"DATEPART('dayofyear', '20241231')", "i:366"},
        {"DATEPART('qq', '20240401')", "i:2"},
        {"DATEPART('yy', '20240401')", "i:2024"},
        {"DATEPART('hour', '20240307 18:45:12:345')", "i:18"},
        {"DATEPART('mi', '20240307 18:45:12:345')", "i:45"},
        {"DATEPART('s', '20240307 18:45:12:345')", "i:12"},
        {"DATEPART('ms', '20240307 18:45:12:345')", "i:345"},
        {"DATEPART('day', NULL)", "NULL"},
        {"DATENAME('month', '20240307')", "t:March"},
        {"DATENAME('weekday', '20240310')", "t:Sunday"},
        {"DATENAME('dw', '20240311')", "t:Monday"},
        {"DATENAME('yyyy', '20240311')", "t:2024"},
        {"DATENAME('mm', NULL)", "NULL"},
        {"YEAR('20240307')", "i:2024"},
        {"MONTH('20240307')", "i:3"},
        {"DAY('20240307')", "i:7"},
        {"YEAR(NULL)", "NULL"},
        {"DAY(2.75)", "i:1"},   // a number is a TDateTime: 1 January 1900
        {"MONTH('junk')", "E:Conversion failed"},
    });
}

TEST_F(ServerFunctionsTest, NumbersAndDateTimesCountDaysFrom1900)
{
    CHECK_DATES({
        {"DAYSTODATETIME(0)", EncodeDate(1900, 1, 1)},
        {"DAYSTODATETIME(0.75)", EncodeDateTime(1900, 1, 1, 18, 0, 0, 0)},
        {"DAYSTODATETIME(-1)", EncodeDate(1899, 12, 31)},
        {"DAYSTODATETIME(45356)", EncodeDate(2024, 3, 7)},
    });
    const double evening = EncodeDateTime(2024, 3, 7, 18, 0, 0, 0);
    CHECK_CASES({
        {"DATETIMETODAYS(?1, 1)", "i:45357"},   // 18:00 rounds up to the next day
        {"DATETIMETODAYS(?1, 0)", "r:45356.75"},
    }, evening);
    CHECK_CASES({
        {"DATETIMETODAYS('20240307 11:59', 1)", "i:45356"},
        {"DATETIMETODAYS('19000101', 0)", "r:0"},
        {"DATETIMETODAYS(NULL, 1)", "NULL"},
        {"DAYSTODATETIME(NULL)", "NULL"},
        {"DAYSTODATETIME('20240307')", "t:20240307"},   // a text is left to the conversion
        {"DAYSTODATETIME(3000000)", "E:Arithmetic overflow error converting expression to data type datetime."},
    });
}

TEST_F(ServerFunctionsTest, WeekdaysFollowTheSessionsFirstDayOfTheWeek)
{
    TServerSessionSettings settings;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    RegisterServerFunctions(db, &settings);
    auto eval = [&](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        const int v = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
        return v;
    };
    // 10 March 2024 was a Sunday; 1 January 2024 a Monday.
    EXPECT_EQ(eval("SELECT DATEPART('dw', '20240310')"), 1);
    EXPECT_EQ(eval("SELECT DATEPART('wk', '20240107')"), 2);
    settings.DateFirst = 1;
    EXPECT_EQ(eval("SELECT DATEPART('dw', '20240310')"), 7);
    EXPECT_EQ(eval("SELECT DATEPART('dw', '20240311')"), 1);
    EXPECT_EQ(eval("SELECT DATEPART('wk', '20240107')"), 1);
    EXPECT_EQ(eval("SELECT DATEPART('wk', '20240108')"), 2);
    EXPECT_EQ(eval("SELECT DATEDIFF('wk', '20240106', '20240107')"), 1);   // DATEDIFF counts Sundays whatever the option
    settings.DateFirst = 3;
    EXPECT_EQ(eval("SELECT DATEPART('dw', '20240313')"), 1);
    sqlite3_close(db);
}

TEST_F(ServerFunctionsTest, FormatFollowsDotNetPatterns)
{
    const double moment = EncodeDateTime(2024, 3, 7, 14, 5, 9, 120);
    CHECK_CASES({
        {"FORMAT(?1, 'yyyy-dd-MM', NULL, 'datetime')", "t:2024-07-03"},
        {"FORMAT(?1, 'yyyy-MM')", "t:2024-03"},
        {"FORMAT(?1, 'dddd d. MMMM yy HH:mm:ss.fff')", "t:Thursday 7. March 24 14:05:09.120"},
        {"FORMAT(?1, 'ddd MMM h:mm tt')", "t:Thu Mar 2:05 PM"},
        {"FORMAT(?1, 'HH''h''mm \"min\" \\s')", "t:14h05 min s"},
        {"FORMAT(?1, 'd')", "t:3/7/2024"},
        {"FORMAT(?1, 'd', '')", "t:03/07/2024"},
        {"FORMAT(?1, 'D', NULL, 'datetime')", "t:Thursday, March 7, 2024"},
        {"FORMAT(?1, 's')", "t:2024-03-07T14:05:09"},
        {"FORMAT(?1, 'zzz')", "E:FORMAT with the time zone offset 'z' is not supported by the embedded database engine"},
        {"FORMAT(?1, 'yyyy', 'da-DK')", "E:FORMAT with the culture 'da-DK' is not supported by the embedded database engine"},
    }, moment);
    CHECK_CASES({
        {"FORMAT(1234.567, 'N2', NULL, 'number')", "t:1,234.57"},
        {"FORMAT(1234.567, 'N')", "t:1,234.57"},
        {"FORMAT(-1234.5, 'F1')", "t:-1234.5"},
        {"FORMAT(0.1234, 'P1')", "t:12.3 %"},
        {"FORMAT(-5.5, 'C')", "t:($5.50)"},
        {"FORMAT(42, 'D5')", "t:00042"},
        {"FORMAT(255, 'X4')", "t:00FF"},
        {"FORMAT(-1, 'X')", "t:FFFFFFFF"},
        {"FORMAT(1.5, 'D', NULL, 'number')", "NULL"},   // not a whole number: the server's NULL
        {"FORMAT(1234.5, '#,##0.00')", "t:1,234.50"},
        {"FORMAT(7, '000')", "t:007"},
        {"FORMAT(0.5, '0.0%')", "t:50.0%"},
        {"FORMAT(-2, '0;(0);zero')", "t:(2)"},
        {"FORMAT(0, '0;(0);zero')", "t:zero"},
        {"FORMAT(2.675, '0.00')", "t:2.68"},
        {"FORMAT(1234567, '#,##0,,')", "t:1"},
        {"FORMAT(NULL, 'N2')", "NULL"},
        {"FORMAT('abc', 'N2')", "E:Argument data type varchar is invalid for argument 1 of format function."},
    });
}

TEST_F(ServerFunctionsTest, GetDateIsTheLocalClock)
{
    const double before = Now();
    const std::optional<double> r = EvalDate(QStringLiteral("GETDATE()"));
    const double after = Now();
    ASSERT_TRUE(r);
    EXPECT_GE(*r, before - 1e-9);
    EXPECT_LE(*r, after + 1e-9);
}

// ---- text and number functions --------------------------------------------------------

TEST_F(ServerFunctionsTest, NullReplacement)
{
    CHECK_CASES({
        {"\"ISNULL\"(NULL, 5)", "i:5"},
        {"\"ISNULL\"(3, 5)", "i:3"},
        {"\"ISNULL\"('', 'x')", "t:"},
        {"\"ISNULL\"(NULL, NULL)", "NULL"},
    });
}

TEST_F(ServerFunctionsTest, TextFunctions)
{
    CHECK_CASES({
        {"UPPER('åbc')", "t:ÅBC"},
        {"LOWER('ÆØÅ x')", "t:æøå x"},
        {"UPPER(NULL)", "NULL"},
        {"SUBSTRING('abcdef', 2, 3)", "t:bcd"},
        {"SUBSTRING('abcdef', 0, 3)", "t:ab"},   // a start before 1 takes positions before the text
        {"SUBSTRING('abcdef', -1, 3)", "t:a"},
        {"SUBSTRING('abc', 5, 2)", "t:"},
        {"SUBSTRING('abc', 1, -1)", "E:Invalid length parameter passed to the substring function."},
        {"SUBSTRING(NULL, 1, 1)", "NULL"},
        {"QUOTENAME('D2024-01')", "t:[D2024-01]"},
        {"QUOTENAME('a]b')", "t:[a]]b]"},
        {"QUOTENAME('it''s', '''')", "t:'it''s'"},
        {"QUOTENAME('a', '\"')", "t:\"a\""},
        {"QUOTENAME('a', 'x')", "NULL"},
        {"QUOTENAME(NULL)", "NULL"},
        {"REVERSE('abc')", "t:cba"},
        {"ASCII('A')", "i:65"},
        {"ASCII('€')", "i:128"},
        {"ASCII('')", "NULL"},
        {"CHAR(65)", "t:A"},
        {"CHAR(128)", "t:€"},
        {"CHAR(300)", "NULL"},
        {"NCHAR(216)", "t:Ø"},
        {"PATINDEX('%[0-9]%', 'abc4d')", "i:4"},
        {"PATINDEX('ab%', 'abc')", "i:1"},
        {"PATINDEX('%x%', 'abc')", "i:0"},
        {"XMLTEXT('a<b & c>')", "t:a&lt;b &amp; c&gt;"},
        {"XMLTEXT(12)", "t:12"},
        {"XMLTEXT(NULL)", "NULL"},
        {"LEN('abc  ')", "i:3"},
        {"LEN('  a')", "i:3"},
        {"LEN('')", "i:0"},
        {"LEN('Ærø')", "i:3"},
        {"LEN(12345)", "i:5"},
        {"LEN(NULL)", "NULL"},
        {"CHARINDEX('B', 'abc')", "i:2"},
        {"CHARINDEX('@', 'x@y@z', 3)", "i:4"},
        {"CHARINDEX('@', 'x@y', 0)", "i:2"},
        {"CHARINDEX('q', 'abc')", "i:0"},
        {"CHARINDEX('', 'abc')", "i:0"},
        {"CHARINDEX(NULL, 'abc')", "NULL"},
        {"\"LEFT\"('abcdef', 3)", "t:abc"},
        {"\"LEFT\"('ab', 5)", "t:ab"},
        {"\"LEFT\"(NULL, 1)", "NULL"},
        {"\"LEFT\"('abc', -1)", "E:Invalid length parameter passed to the left function."},
        {"\"RIGHT\"('abcdef', 2)", "t:ef"},
        {"\"RIGHT\"(12345, 2)", "t:45"},
        {"REPLICATE('ab', 3)", "t:ababab"},
        {"REPLICATE('ab', 0)", "t:"},
        {"REPLICATE('ab', -1)", "NULL"},
        {"REPLICATE(NULL, 2)", "NULL"},
        {"REPLICATE('ab', 2000000000)", "E:string or blob too big"},
        {"SPACE(5000000000)", "E:string or blob too big"},
        {"SPACE(3)", "t:   "},
        {"SPACE(-1)", "NULL"},
        {"STR(123.456, 6, 2)", "t:123.46"},
        {"STR(1234.5, 6, 2)", "t:1234.5"},
        {"STR(12345678, 6)", "t:******"},
        {"STR(3.5)", "t:         4"},
        {"STR(7, 4, 0)", "t:   7"},
        {"STR(NULL, 4, 0)", "NULL"},
        {"STUFF('abcdef', 2, 3, 'XY')", "t:aXYef"},
        {"STUFF(', a, b', 1, 2, '')", "t:a, b"},
        {"STUFF('abc', 2, 10, NULL)", "t:a"},
        {"STUFF('abc', 4, 1, 'x')", "NULL"},
        {"STUFF('abc', 0, 1, 'x')", "NULL"},
        {"STUFF(NULL, 1, 1, 'x')", "NULL"},
        {"REPLACE('Hello hello', 'HELLO', 'x')", "t:x x"},
        {"REPLACE('Ærø', 'æ', 'Ae')", "t:Aerø"},
        {"REPLACE('abc', '', 'x')", "t:abc"},
        {"REPLACE('abc', NULL, 'x')", "NULL"},
        {"CONCAT('a', NULL, 1)", "t:a1"},
        {"CONCAT(NULL, NULL)", "t:"},
        {"CONCAT('a')", "E:The concat function requires 2 to 254 arguments."},
    });
}

TEST_F(ServerFunctionsTest, NumberFunctions)
{
    CHECK_CASES({
        {"FLOOR(-1.5)", "r:-2"},
        {"FLOOR(3)", "i:3"},
        {"FLOOR('2.5')", "r:2"},
        {"FLOOR(NULL)", "NULL"},
        {"CEILING(1.2)", "r:2"},
        {"CEILING(-1.2)", "r:-1"},
        {"ROUND(2.675, 2)", "r:2.68"},
        {"ROUND(-2.5, 0)", "r:-3"},
        {"ROUND(1.2345, 3)", "r:1.235"},
        {"ROUND(2.679, 2, 1)", "r:2.67"},
        {"ROUND(-2.679, 2, 1)", "r:-2.67"},
        {"ROUND(1234.5, -2)", "r:1200"},
        {"ROUND(1234, -2)", "i:1200"},
        {"ROUND(1250, -2)", "i:1300"},
        {"ROUND(-1250, -2)", "i:-1300"},
        {"ROUND(1299, -2, 1)", "i:1200"},
        {"ROUND(7, 2)", "i:7"},
        {"ROUND(NULL, 2)", "NULL"},
        {"ROUND(2.5, NULL)", "NULL"},
        {"ISNUMERIC('12.5')", "i:1"},
        {"ISNUMERIC(' -1,000 ')", "i:1"},
        {"ISNUMERIC('1e5')", "i:1"},
        {"ISNUMERIC('$12')", "i:1"},
        {"ISNUMERIC('abc')", "i:0"},
        {"ISNUMERIC('12a')", "i:0"},
        {"ISNUMERIC('')", "i:0"},
        {"ISNUMERIC(NULL)", "i:0"},
        {"ISNUMERIC(5)", "i:1"},
        {"ISDATE('20240307')", "i:1"},
        {"ISDATE('20240307 23:59:59:997')", "i:1"},
        {"ISDATE('20240230')", "i:0"},
        {"ISDATE('')", "i:0"},
        {"ISDATE('abc')", "i:0"},
        {"ISDATE(NULL)", "i:0"},
        {"LOG(EXP(2))", "r:2"},
        {"LOG(8, 2)", "r:3"},
        {"LOG(0)", "E:An invalid floating point operation occurred."},
        {"LOG10(1000)", "r:3"},
        {"SQUARE(1.5)", "r:2.25"},
    });
}

// ---- database, catalogue and transaction ----------------------------------------------

TEST_F(ServerFunctionsTest, DatabaseNameAndId)
{
    CHECK_CASES({
        {"DB_NAME()", "t:main"},
        {"DB_ID()", "i:5"},
        {"DB_ID('MAIN')", "i:5"},
        {"DB_ID('other')", "NULL"},
        {"DB_NAME(5)", "t:main"},
        {"DB_NAME(9)", "NULL"},
    });
}

TEST_F(ServerFunctionsTest, ObjectIdIsTheSchemaRowid)
{
    Exec("CREATE TABLE Filler (X INTEGER)");
    Exec("CREATE TABLE Guests (Name TEXT)");
    Exec("CREATE VIEW GuestNames AS SELECT Name FROM Guests");
    Exec("CREATE TRIGGER GuestAdded AFTER INSERT ON Guests BEGIN SELECT 1; END");
    const QString guests = Row(QStringLiteral("SELECT rowid FROM sqlite_master WHERE name = 'Guests'")).first();
    const QString view = Row(QStringLiteral("SELECT rowid FROM sqlite_master WHERE name = 'GuestNames'")).first();
    const QString trigger = Row(QStringLiteral("SELECT rowid FROM sqlite_master WHERE name = 'GuestAdded'")).first();
    ASSERT_NE(guests, view);
    const struct {
        const char* Expr;
        QString Expected;
    } cases[] = {
        {"OBJECT_ID('Guests')", guests},
        {"OBJECT_ID('guests')", guests},
        {"OBJECT_ID('dbo.Guests')", guests},
        {"OBJECT_ID('[dbo].[Guests]')", guests},
        {"OBJECT_ID('[Guests]')", guests},
        {"OBJECT_ID('hotel..Guests')", guests},
        {"OBJECT_ID('Guests', 'U')", guests},
        {"OBJECT_ID('Guests', 'V')", "NULL"},
        {"OBJECT_ID('GuestNames')", view},
        {"OBJECT_ID('GuestNames', 'V')", view},
        // Asked by type: only an object of that type, by any case of its name.
        {"OBJECT_ID('[dbo].[GUESTS]', 'u')", guests},
        {"OBJECT_ID('GuestNames', 'U')", "NULL"},
        {"OBJECT_ID('guestnames', 'V')", view},
        {"OBJECT_ID('GuestAdded')", trigger},
        {"OBJECT_ID('GuestAdded', 'TR')", trigger},
        {"OBJECT_ID('Guests', 'TR')", "NULL"},
        {"OBJECT_ID('Missing', 'U')", "NULL"},
        {"OBJECT_ID('Missing')", "NULL"},
        {"OBJECT_ID(NULL)", "NULL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Expr);
        EXPECT_EQ(Eval(QLatin1String(c.Expr)), c.Expected);
    }
    Exec("DROP VIEW GuestNames");
    EXPECT_EQ(Eval(QStringLiteral("OBJECT_ID('GuestNames')")), QStringLiteral("NULL"));
    EXPECT_EQ(Eval(QStringLiteral("OBJECT_ID('GuestNames', 'V')")), QStringLiteral("NULL"));
    EXPECT_EQ(Eval(QStringLiteral("OBJECT_ID('Guests')")), guests);
}

TEST_F(ServerFunctionsTest, XactStateFollowsTheConnectionsTransaction)
{
    EXPECT_EQ(Eval(QStringLiteral("XACT_STATE()")), QStringLiteral("i:0"));
    Exec("BEGIN");
    EXPECT_EQ(Eval(QStringLiteral("XACT_STATE()")), QStringLiteral("i:1"));
    Exec("COMMIT");
    EXPECT_EQ(Eval(QStringLiteral("XACT_STATE()")), QStringLiteral("i:0"));
    Exec("SAVEPOINT s1");
    EXPECT_EQ(Eval(QStringLiteral("XACT_STATE()")), QStringLiteral("i:1"));
    Exec("ROLLBACK TO s1");
    Exec("RELEASE s1");
    EXPECT_EQ(Eval(QStringLiteral("XACT_STATE()")), QStringLiteral("i:0"));
}

}   // namespace

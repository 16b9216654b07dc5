// The translation's text, its errors, its cache and the engine's shell.
#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/TsqlLexer.h"
#include "Platform/database/TsqlShell.h"
#include "Platform/database/TsqlTranslator.h"
#include "tests/Platform/database/TsqlTestCatalog.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

QString Translated(const char* sql, ITsqlCatalog* catalog = nullptr)
{
    return TsqlBatchText(*TsqlTranslate(QString::fromUtf8(sql), catalog)).trimmed();
}

TEST(TsqlTranslateTest, StatementsBecomeTheLibrarysSql)
{
    struct Case {
        const char* Input;
        const char* Expected;
    };
    const Case cases[] = {
        // hints, names, TOP, options; texts compare and order without regard to case
        {"SELECT TOP 5 * FROM dbo.T WITH (NOLOCK) ORDER BY Num DESC OPTION (USE HINT('X'))",
         "SELECT * FROM T ORDER BY Num COLLATE NOCASE DESC LIMIT 5;"},
        {"SELECT a FROM [dbo].[T] t (NOLOCK) JOIN U WITH(UPDLOCK, ROWLOCK) ON U.k = t.k", "SELECT a AS a FROM T AS t JOIN U ON U.k = t.k COLLATE NOCASE;"},
        {"SELECT x FROM master..sysprocesses", "SELECT x AS x FROM sysprocesses;"},
        {"SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES", "SELECT TABLE_NAME AS TABLE_NAME FROM INFORMATION_SCHEMA_TABLES;"},
        {"SELECT COUNT(*) FROM sys.servers", "SELECT COUNT(*) AS \"\" FROM sys_servers;"},
        {"SELECT [Order], \"Limit\" FROM T", "SELECT \"Order\" AS \"Order\", \"Limit\" AS \"Limit\" FROM T;"},
        {"SELECT @@SPID, :P, N'x''y' AS Quote", "SELECT ServerVariable('SPID') AS \"\", :P AS \"\", 'x''y' AS Quote;"},
        {"SELECT x FROM T WHERE y IN (SELECT TOP (1) y FROM U ORDER BY y)",
         "SELECT x AS x FROM T WHERE y COLLATE NOCASE IN (SELECT y AS y FROM U ORDER BY y COLLATE NOCASE LIMIT 1);"},
        // functions
        {"SELECT ISNULL(a, 0) A, LEFT(b, 2) B, RIGHT(b, 1) C, SUBSTRING(b, 1, 2) D",
         "SELECT \"ISNULL\"(a, 0) AS A, \"LEFT\"(b, 2) AS B, \"RIGHT\"(b, 1) AS C, SUBSTRING(b, 1, 2) AS D;"},
        {"SELECT CONVERT(VARCHAR(8), d, 112) A, CAST(x AS MONEY) B", "SELECT CONVERT('VARCHAR(8)', d, 112) AS A, SQLCAST(x, 'MONEY') AS B;"},
        {"SELECT DATEADD(dd, 1, d) A, DATEDIFF(ISO_WEEK, a, b) B, DATEPART(dw, d) C",
         "SELECT DATEADD('dd', 1, d) AS A, DATEDIFF('iso_week', a, b) AS B, DATEPART('dw', d) AS C;"},
        {"SELECT FORMAT(d, 'yyyy-MM') A, FORMAT(1.5, 'N2', 'en-US') B",
         "SELECT FORMAT(d, 'yyyy-MM', NULL, NULL) AS A, FORMAT(1.5, 'N2', 'en-US', 'number') AS B;"},
        // the server's '+'
        {"SELECT 'a' + 'b' A, 1 + 2 B, a + b C, 'a' + NULL D", "SELECT 'a' || 'b' AS A, 1 + 2 AS B, SQLPLUS(a, b) AS C, NULL AS D;"},
        // numbers meet date-times as days from 1 January 1900
        {"SELECT CONVERT(DATETIME, d, 112) + CONVERT(DATETIME, t, 108) A, CAST(0 AS DATETIME) B, DATEDIFF(day, 0, d) C",
         "SELECT (CONVERT('DATETIME', d, 112) + CONVERT('DATETIME', t, 108) - 2) AS A, SQLCAST(DAYSTODATETIME(0), 'DATETIME') AS B, "
         "DATEDIFF('day', DAYSTODATETIME(0), d) AS C;"},
        // statements
        {"DELETE T WHERE Num = 1", "DELETE FROM T WHERE Num = 1;"},
        {"TRUNCATE TABLE #Work", "DELETE FROM \"#Work\";"},
        {"CREATE TABLE #W (ID INT IDENTITY(1,1), Name VARCHAR(10) NOT NULL)",
         "CREATE TEMP TABLE \"#W\" (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR(10) NOT NULL COLLATE NOCASE);"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Input);
        EXPECT_EQ(Translated(c.Input).toStdString(), std::string(c.Expected));
    }
}

// The sub-select of IN with a WHERE term "(a OR b)" becomes a union of one select per
// disjunct with the other terms; any other form of select or condition keeps its text.
TEST(TsqlTranslateTest, InSubSelectsWithAnOrTermBecomeAUnionOfTheirDisjuncts)
{
    TTsqlTestCatalog catalog;
    struct Case {
        const char* Input;
        const char* Expected;   // empty: the text as the double-parenthesised OR translates
    };
    const Case cases[] = {
        {"SELECT Name FROM T WHERE Num IN (SELECT DISTINCT Num FROM T WHERE Num > 0 AND (Name = 'a' OR Stamp IS NULL) AND Amount < 5)",
         "SELECT Name FROM T WHERE Num IN (SELECT Num FROM T WHERE Num > 0 AND (Name = 'a' COLLATE NOCASE) AND Amount < 5 "
         "UNION SELECT Num FROM T WHERE Num > 0 AND (Stamp IS NULL) AND Amount < 5);"},
        {"SELECT Name FROM T WHERE Num NOT IN (SELECT Num FROM T WHERE (Num = 1 OR Num = 2 AND Amount > 1 OR (Num = 3 OR Num = 4)))",
         "SELECT Name FROM T WHERE Num NOT IN (SELECT Num FROM T WHERE (Num = 1) UNION SELECT Num FROM T "
         "WHERE (Num = 2 AND Amount > 1) UNION SELECT Num FROM T WHERE ((Num = 3 OR Num = 4)));"},
        // a text column, TOP, an aggregate, grouping, NOT, an OR of the whole WHERE, a union,
        // EXISTS and a derived table
        {"SELECT Name FROM T WHERE Name IN (SELECT Name FROM T WHERE (Num = 1 OR Num = 2))", ""},
        {"SELECT Name FROM T WHERE Num IN (SELECT TOP 1 Num FROM T WHERE (Num = 1 OR Num = 2) ORDER BY Num)", ""},
        {"SELECT Name FROM T WHERE Num IN (SELECT MAX(Num) FROM T WHERE (Num = 1 OR Num = 2))", ""},
        {"SELECT Name FROM T WHERE Num IN (SELECT Num FROM T WHERE (Num = 1 OR Num = 2) GROUP BY Num)", ""},
        {"SELECT Name FROM T WHERE Num IN (SELECT Num FROM T WHERE NOT (Num = 1 OR Num = 2))", ""},
        {"SELECT Name FROM T WHERE Num IN (SELECT Num FROM T WHERE Num = 1 OR (Num = 2 OR Num = 3))", ""},
        {"SELECT Name FROM T WHERE Num IN (SELECT Num FROM T WHERE (Num = 1 OR Num = 2) UNION SELECT 3)", ""},
        {"SELECT Name FROM T WHERE EXISTS (SELECT Num FROM T WHERE (Num = 1 OR Num = 2))", ""},
        {"SELECT Name FROM (SELECT Num, Name FROM T WHERE (Num = 1 OR Num = 2)) q WHERE q.Num > 0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Input);
        const QString translated = Translated(c.Input, &catalog);
        if (*c.Expected) {
            EXPECT_EQ(translated.toStdString(), std::string(c.Expected));
            continue;
        }
        EXPECT_FALSE(translated.contains(QStringLiteral("UNION SELECT Num FROM"))) << translated.toStdString();
        // As it stands: the same text as the OR kept whole by a second pair of parentheses.
        const QString whole = QString::fromUtf8(c.Input).replace(QStringLiteral("(Num = 1 OR Num = 2)"), QStringLiteral("((Num = 1 OR Num = 2))"));
        EXPECT_EQ(translated, Translated(whole.toUtf8().constData(), &catalog).replace(QStringLiteral("((Num = 1 OR Num = 2))"),
                                                                                      QStringLiteral("(Num = 1 OR Num = 2)")));
    }
}

// A positive "x IN (SELECT ...)" that is a term of the WHERE's conjunction tests the
// sub-select's AND terms that read the outer rows alone beside itself, out of the sub-select
// (the sub-select no longer reads the outer row, so that the library runs it once); every
// other form keeps the term where it was written.
TEST(TsqlTranslateTest, InSubSelectTermsOfTheOuterRowsAloneStandBesideTheIn)
{
    TTsqlTestCatalog catalog;
    struct Case {
        const char* Input;
        const char* Expected;
    };
    const Case lifted[] = {
        {"SELECT a.Name FROM T a WHERE a.Num IN (SELECT b.Num FROM T b WHERE b.Amount > 0 AND ISNULL(a.Num, -1) IN (-1, 2)) AND a.Amount < 5",
         "SELECT a.Name FROM T AS a WHERE a.Num IN (SELECT b.Num FROM T AS b WHERE b.Amount > 0) AND \"ISNULL\"(a.Num, -1) IN (-1, 2) AND a.Amount < 5;"},
        {"SELECT a.Name FROM T a WHERE a.Num IN (SELECT DISTINCT b.Num FROM T b WHERE a.Name = 'x' AND a.Stamp IS NULL)", "SELECT a.Name FROM T AS a WHERE a.Num IN (SELECT DISTINCT b.Num FROM T AS b) AND a.Name = 'x' COLLATE NOCASE AND a.Stamp IS NULL;"},
        // out of two sub-selects, to the select whose rows it reads
        {"SELECT a.Name FROM T a WHERE a.Num IN (SELECT b.Num FROM T b WHERE b.Num IN (SELECT c.Num FROM T c WHERE c.Amount > 0 "
         "AND a.Amount > 1 AND b.Amount > 2))",
         "SELECT a.Name FROM T AS a WHERE a.Num IN (SELECT b.Num FROM T AS b WHERE b.Num IN (SELECT c.Num FROM T AS c WHERE c.Amount > 0) AND b.Amount > 2) AND a.Amount > 1;"},
        // beside the OR term that makes the sub-select a union
        {"SELECT a.Name FROM T a WHERE a.Num IN (SELECT b.Num FROM T b WHERE (b.Num = 1 OR b.Amount = 2) AND a.Name = 'x')", "SELECT a.Name FROM T AS a WHERE a.Num IN (SELECT b.Num FROM T AS b WHERE (b.Num = 1) UNION SELECT b.Num FROM T AS b WHERE (b.Amount = 2)) AND a.Name = 'x' COLLATE NOCASE;"},
    };
    for (const Case& c : lifted) {
        SCOPED_TRACE(c.Input);
        EXPECT_EQ(Translated(c.Input, &catalog).toStdString(), std::string(c.Expected));
    }
    // NOT IN, NOT, OR, CASE, the select list, an outer join's ON, EXISTS, TOP, an aggregate,
    // grouping, a union, a term with a sub-select, a variable, a global or a function whose
    // value may change, a term of both selects' rows, a term of no column, a sub-select over a
    // table of unknown columns, a WHERE that is not a conjunction
    const Case kept[] = {
        {"SELECT a.Name FROM T a WHERE a.Num NOT IN (SELECT b.Num FROM T b WHERE b.Amount > 0 AND a.Name = 'x')", "SELECT a.Name FROM T AS a WHERE a.Num NOT IN (SELECT b.Num FROM T AS b WHERE b.Amount > 0 AND a.Name = 'x' COLLATE NOCASE);"},
        {"SELECT a.Name FROM T a WHERE NOT a.Num IN (SELECT b.Num FROM T b WHERE b.Amount > 0 AND a.Name = 'x')", "SELECT a.Name FROM T AS a WHERE NOT a.Num IN (SELECT b.Num FROM T AS b WHERE b.Amount > 0 AND a.Name = 'x' COLLATE NOCASE);"},
        {"SELECT a.Name FROM T a WHERE a.Amount > 1 AND (a.Num IN (SELECT b.Num FROM T b WHERE b.Amount > 0 AND a.Name = 'x') OR a.Num = 1)",
         "SELECT a.Name FROM T AS a WHERE a.Amount > 1 AND (a.Num IN (SELECT b.Num FROM T AS b WHERE b.Amount > 0 AND a.Name = 'x' COLLATE NOCASE) OR a.Num = 1);"},
        {"SELECT a.Name FROM T a WHERE CASE WHEN a.Num IN (SELECT b.Num FROM T b WHERE b.Amount > 0 AND a.Name = 'x') THEN 1 END = 1", "SELECT a.Name FROM T AS a WHERE CASE WHEN a.Num IN (SELECT b.Num FROM T AS b WHERE b.Amount > 0 AND a.Name = 'x' COLLATE NOCASE) THEN 1 END = 1;"},
        {"SELECT CASE WHEN a.Num IN (SELECT b.Num FROM T b WHERE b.Amount > 0 AND a.Name = 'x') THEN 1 END AS F FROM T a", "SELECT CASE WHEN a.Num IN (SELECT b.Num FROM T AS b WHERE b.Amount > 0 AND a.Name = 'x' COLLATE NOCASE) THEN 1 END AS F FROM T AS a;"},
        {"SELECT a.Name FROM T a LEFT JOIN T c ON c.Num IN (SELECT b.Num FROM T b WHERE b.Amount > 0 AND a.Name = 'x')", "SELECT a.Name FROM T AS a LEFT JOIN T AS c ON c.Num IN (SELECT b.Num FROM T AS b WHERE b.Amount > 0 AND a.Name = 'x' COLLATE NOCASE);"},
        {"SELECT a.Name FROM T a WHERE EXISTS (SELECT b.Num FROM T b WHERE b.Amount > 0 AND a.Name = 'x')", "SELECT a.Name FROM T AS a WHERE EXISTS (SELECT b.Num FROM T AS b WHERE b.Amount > 0 AND a.Name = 'x' COLLATE NOCASE);"},
        {"SELECT a.Name FROM T a WHERE a.Num IN (SELECT TOP 1 b.Num FROM T b WHERE b.Amount > 0 AND a.Name = 'x')", "SELECT a.Name FROM T AS a WHERE a.Num IN (SELECT b.Num FROM T AS b WHERE b.Amount > 0 AND a.Name = 'x' COLLATE NOCASE LIMIT 1);"},
        {"SELECT a.Name FROM T a WHERE a.Num IN (SELECT MAX(b.Num) FROM T b WHERE b.Amount > 0 AND a.Name = 'x')", "SELECT a.Name FROM T AS a WHERE a.Num IN (SELECT MAX(b.Num) FROM T AS b WHERE b.Amount > 0 AND a.Name = 'x' COLLATE NOCASE);"},
        {"SELECT a.Name FROM T a WHERE a.Num IN (SELECT b.Num FROM T b WHERE b.Amount > 0 AND a.Name = 'x' GROUP BY b.Num)", "SELECT a.Name FROM T AS a WHERE a.Num IN (SELECT b.Num FROM T AS b WHERE b.Amount > 0 AND a.Name = 'x' COLLATE NOCASE GROUP BY b.Num);"},
        {"SELECT a.Name FROM T a WHERE a.Num IN (SELECT b.Num FROM T b WHERE b.Amount > 0 AND a.Name = 'x' UNION SELECT 3)", "SELECT a.Name FROM T AS a WHERE a.Num IN (SELECT b.Num FROM T AS b WHERE b.Amount > 0 AND a.Name = 'x' COLLATE NOCASE UNION SELECT 3);"},
        {"SELECT a.Name FROM T a WHERE a.Num IN (SELECT b.Num FROM T b WHERE b.Amount > 0 AND a.Num = (SELECT MAX(c.Num) FROM T c))", "SELECT a.Name FROM T AS a WHERE a.Num IN (SELECT b.Num FROM T AS b WHERE b.Amount > 0 AND a.Num = (SELECT MAX(c.Num) FROM T AS c));"},
        {"DECLARE @n INT = 1; SELECT a.Name FROM T a WHERE a.Num IN (SELECT b.Num FROM T b WHERE b.Amount > 0 AND a.Num = @n)", "-- DECLARE @n = SELECT SQLCAST(1, 'INT')\nSELECT a.Name FROM T AS a WHERE a.Num IN (SELECT b.Num FROM T AS b WHERE b.Amount > 0 AND a.Num = @n);"},
        {"SELECT a.Name FROM T a WHERE a.Num IN (SELECT b.Num FROM T b WHERE b.Amount > 0 AND a.Num > @@ROWCOUNT)", "SELECT a.Name FROM T AS a WHERE a.Num IN (SELECT b.Num FROM T AS b WHERE b.Amount > 0 AND a.Num > ServerVariable('ROWCOUNT'));"},
        {"SELECT a.Name FROM T a WHERE a.Num IN (SELECT b.Num FROM T b WHERE b.Amount > 0 AND a.Stamp < GETDATE())", "SELECT a.Name FROM T AS a WHERE a.Num IN (SELECT b.Num FROM T AS b WHERE b.Amount > 0 AND a.Stamp < GETDATE());"},
        {"SELECT a.Name FROM T a WHERE a.Num IN (SELECT b.Num FROM T b WHERE b.Amount > 0 AND a.Name <> NEWID())", "SELECT a.Name FROM T AS a WHERE a.Num IN (SELECT b.Num FROM T AS b WHERE b.Amount > 0 AND a.Name <> lower(hex(randomblob(16))) COLLATE NOCASE);"},
        {"SELECT a.Name FROM T a WHERE a.Num IN (SELECT b.Num FROM T b WHERE b.Amount > 0 AND a.Amount > b.Amount)", "SELECT a.Name FROM T AS a WHERE a.Num IN (SELECT b.Num FROM T AS b WHERE b.Amount > 0 AND a.Amount > b.Amount);"},
        {"SELECT a.Name FROM T a WHERE a.Num IN (SELECT b.Num FROM T b WHERE b.Amount > 0 AND 1 = 1)", "SELECT a.Name FROM T AS a WHERE a.Num IN (SELECT b.Num FROM T AS b WHERE b.Amount > 0 AND 1 = 1);"},
        {"SELECT a.Name FROM T a WHERE a.Num IN (SELECT u.Num FROM U u WHERE u.Amount > 0 AND a.Name = 'x')", "SELECT a.Name FROM T AS a WHERE a.Num IN (SELECT u.Num AS Num FROM U AS u WHERE u.Amount > 0 AND a.Name = 'x' COLLATE NOCASE);"},
        {"SELECT a.Name FROM T a WHERE a.Num IN (SELECT b.Num FROM T b WHERE b.Amount > 0 AND a.Name = 'x') OR a.Num = 1", "SELECT a.Name FROM T AS a WHERE a.Num IN (SELECT b.Num FROM T AS b WHERE b.Amount > 0 AND a.Name = 'x' COLLATE NOCASE) OR a.Num = 1;"},
    };
    for (const Case& c : kept) {
        SCOPED_TRACE(c.Input);
        EXPECT_EQ(Translated(c.Input, &catalog).toStdString(), std::string(c.Expected));
    }
}

// SELECT DISTINCT whose items hold sub-selects that read the outer row computes those items
// once per distinct set of the outer values they read, joined back to the rows; any other
// form keeps its text.
TEST(TsqlTranslateTest, DistinctSelectsComputeCorrelatedItemsOncePerSetOfOuterValues)
{
    TTsqlTestCatalog catalog;
    EXPECT_EQ(Translated("SELECT DISTINCT a.Num, a.Name, (SELECT TOP 1 b.Name FROM T b WHERE b.Num = a.Num AND b.Stamp = a.Stamp) AS N, "
                         "CASE WHEN a.Num > 0 THEN (SELECT MAX(b.Amount) FROM T b WHERE b.Num = a.Num) ELSE 0 END AS M, "
                         "(SELECT MIN(b.Num) FROM T b WHERE b.Stamp = a.Stamp AND b.Num = a.Num) AS L FROM T a WHERE a.Num > 1 ORDER BY a.Num DESC",
                         &catalog)
                  .toStdString(),
              std::string("WITH \"#outer rows\" AS MATERIALIZED (SELECT DISTINCT a.Num AS \"#c0\", a.Name COLLATE NOCASE AS \"#c1\", "
                          "a.Num AS \"#o0\", a.Stamp AS \"#o1\" FROM T AS a WHERE a.Num > 1), "
                          "\"#outer refs\" AS MATERIALIZED (SELECT DISTINCT \"#o0\", \"#o1\" FROM \"#outer rows\") "
                          "SELECT DISTINCT \"#outer rows\".\"#c0\" AS Num, \"#outer rows\".\"#c1\" AS Name, \"#outer values 0\".\"#s2\" AS N, "
                          "\"#outer values 1\".\"#s3\" AS M, \"#outer values 0\".\"#s4\" AS L FROM \"#outer rows\" "
                          "LEFT JOIN (SELECT \"#outer key\".\"#o0\", \"#outer key\".\"#o1\", ((SELECT b.Name FROM T AS b WHERE b.Num = "
                          "\"#outer key\".\"#o0\" AND b.Stamp = \"#outer key\".\"#o1\" LIMIT 1)) COLLATE NOCASE AS \"#s2\", (SELECT MIN(b.Num) "
                          "FROM T AS b WHERE b.Stamp = \"#outer key\".\"#o1\" AND b.Num = \"#outer key\".\"#o0\") AS \"#s4\" "
                          "FROM (SELECT DISTINCT \"#o0\", \"#o1\" FROM \"#outer refs\") AS \"#outer key\") AS \"#outer values 0\" "
                          "ON \"#outer values 0\".\"#o0\" IS \"#outer rows\".\"#o0\" COLLATE BINARY AND \"#outer values 0\".\"#o1\" IS "
                          "\"#outer rows\".\"#o1\" COLLATE BINARY "
                          "LEFT JOIN (SELECT \"#outer key\".\"#o0\", CASE WHEN \"#outer key\".\"#o0\" > 0 THEN (SELECT MAX(b.Amount) FROM T AS b "
                          "WHERE b.Num = \"#outer key\".\"#o0\") ELSE 0 END AS \"#s3\" FROM (SELECT DISTINCT \"#o0\" FROM \"#outer refs\") "
                          "AS \"#outer key\") AS \"#outer values 1\" ON \"#outer values 1\".\"#o0\" IS \"#outer rows\".\"#o0\" COLLATE BINARY ORDER BY 1 DESC;"));
    // A text of the outer row also tells the joined rows and its sets apart by its case.
    const QString text = Translated("SELECT DISTINCT a.Num, (SELECT TOP 1 b.Num FROM T b WHERE b.Name = a.Name) AS N FROM T a", &catalog);
    EXPECT_TRUE(text.startsWith(QStringLiteral("WITH \"#outer rows\" AS MATERIALIZED (SELECT DISTINCT a.Num AS \"#c0\", a.Name AS \"#o0\", "
                                               "a.Name COLLATE BINARY AS \"#b0\" FROM T AS a)")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("FROM (SELECT DISTINCT \"#o0\", \"#b0\" FROM \"#outer rows\") AS \"#outer key\")")))
        << text.toStdString();
    // Two sets take their values from the outer values made distinct once, the text's case kept.
    const QString twoSets = Translated("SELECT DISTINCT a.Num, (SELECT TOP 1 b.Num FROM T b WHERE b.Name = a.Name) AS N, "
                                       "(SELECT TOP 1 b.Name FROM T b WHERE b.Num = a.Num) AS M FROM T a",
                                       &catalog);
    for (const char* part : {"FROM T AS a), \"#outer refs\" AS MATERIALIZED (SELECT DISTINCT \"#o0\", \"#b0\", \"#o1\" FROM \"#outer rows\") ",
                             "FROM (SELECT DISTINCT \"#o0\", \"#b0\" FROM \"#outer refs\") AS \"#outer key\")",
                             "FROM (SELECT DISTINCT \"#o1\" FROM \"#outer refs\") AS \"#outer key\")"})
        EXPECT_TRUE(twoSets.contains(QString::fromUtf8(part))) << part << '\n' << twoSets.toStdString();
    // An item that reads outer values outside its sub-selects which they do not read is
    // computed row by row from the rows' columns; the sets and their source leave those values out.
    const QString mixed = Translated("SELECT DISTINCT a.Num, CASE WHEN a.Amount > 0 THEN (SELECT TOP 1 b.Name FROM T b WHERE b.Num = a.Num) "
                                     "ELSE a.Name END AS N, (SELECT TOP 1 b.Name FROM T b WHERE b.Num = a.Num) AS M, "
                                     "(SELECT TOP 1 b.Num FROM T b WHERE b.Stamp = a.Stamp) AS L FROM T a",
                                     &catalog);
    for (const char* part : {"SELECT DISTINCT a.Num AS \"#c0\", a.Amount AS \"#o0\", a.Num AS \"#o1\", a.Name AS \"#o2\", "
                             "a.Name COLLATE BINARY AS \"#b2\", a.Stamp AS \"#o3\" FROM T AS a), "
                             "\"#outer refs\" AS MATERIALIZED (SELECT DISTINCT \"#o1\", \"#o3\" FROM \"#outer rows\") ",
                             "SELECT DISTINCT \"#outer rows\".\"#c0\" AS Num, (CASE WHEN \"#outer rows\".\"#o0\" > 0 THEN (SELECT b.Name "
                             "FROM T AS b WHERE b.Num = \"#outer rows\".\"#o1\" LIMIT 1) ELSE \"#outer rows\".\"#o2\" END) COLLATE NOCASE "
                             "AS N, \"#outer values 0\".\"#s2\" AS M, \"#outer values 1\".\"#s3\" AS L FROM \"#outer rows\" LEFT JOIN",
                             "FROM (SELECT DISTINCT \"#o1\" FROM \"#outer refs\") AS \"#outer key\") AS \"#outer values 0\"",
                             "FROM (SELECT DISTINCT \"#o3\" FROM \"#outer refs\") AS \"#outer key\") AS \"#outer values 1\""})
        EXPECT_TRUE(mixed.contains(QString::fromUtf8(part))) << part << '\n' << mixed.toStdString();
    const char* const kept[] = {
        // only items computed row by row
        "SELECT DISTINCT a.Num, CASE WHEN a.Amount > 0 THEN (SELECT TOP 1 b.Name FROM T b WHERE b.Num = a.Num) END AS N FROM T a",
        // TOP, grouping, an aggregate of the select's own (also inside a sub-select), no DISTINCT, a union, WITH
        "SELECT DISTINCT TOP 5 a.Num, (SELECT TOP 1 b.Name FROM T b WHERE b.Num = a.Num) AS N FROM T a",
        "SELECT DISTINCT a.Num, (SELECT TOP 1 b.Name FROM T b WHERE b.Num = a.Num) AS N FROM T a GROUP BY a.Num",
        "SELECT DISTINCT MAX(a.Num) AS X, (SELECT TOP 1 b.Name FROM T b WHERE b.Num = 1) AS N FROM T a",
        "SELECT DISTINCT a.Num, (SELECT MAX(a.Amount) FROM T b WHERE b.Num = a.Num) AS N FROM T a",
        "SELECT a.Num, (SELECT TOP 1 b.Name FROM T b WHERE b.Num = a.Num) AS N FROM T a",
        "SELECT DISTINCT a.Num, (SELECT TOP 1 b.Name FROM T b WHERE b.Num = a.Num) AS N FROM T a UNION SELECT 1, 'x'",
        "WITH q AS (SELECT Num FROM T) SELECT DISTINCT q.Num, (SELECT TOP 1 b.Name FROM T b WHERE b.Num = q.Num) AS N FROM q",
        // ORDER BY a text or what the list lacks, *, a window function, no correlated sub-select
        "SELECT DISTINCT a.Name, (SELECT TOP 1 b.Name FROM T b WHERE b.Num = a.Num) AS N FROM T a ORDER BY a.Name",
        "SELECT DISTINCT a.Num, (SELECT TOP 1 b.Name FROM T b WHERE b.Num = a.Num) AS N FROM T a ORDER BY a.Num + 1",
        "SELECT DISTINCT *, (SELECT TOP 1 b.Name FROM T b WHERE b.Num = a.Num) AS N FROM T a",
        "SELECT DISTINCT a.Num, ROW_NUMBER() OVER (ORDER BY a.Num) AS R, (SELECT TOP 1 b.Name FROM T b WHERE b.Num = a.Num) AS N FROM T a",
        "SELECT DISTINCT a.Num, (SELECT TOP 1 b.Name FROM T b WHERE b.Num = 1) AS N FROM T a",
        // the outer reference's text also names an inner column (T in both), a column no
        // source has, a select that is not the statement's outermost
        "SELECT DISTINCT T.Num, (SELECT TOP 1 x.Name FROM T x WHERE x.Num = T.Num AND EXISTS (SELECT 1 FROM T WHERE T.Num = 2)) AS N FROM T",
        "SELECT DISTINCT a.Num, (SELECT TOP 1 b.Name FROM T b WHERE b.Num = a.Nothing) AS N FROM T a",
        "SELECT q.Num FROM (SELECT DISTINCT a.Num, (SELECT TOP 1 b.Name FROM T b WHERE b.Num = a.Num) AS N FROM T a) q",
    };
    for (const char* input : kept) {
        SCOPED_TRACE(input);
        EXPECT_FALSE(Translated(input, &catalog).contains(QStringLiteral("#outer"))) << Translated(input, &catalog).toStdString();
    }
}

// Whole-number columns that the FROM makes equal in every row (an inner join's ON equality,
// a LEFT JOIN's when a later inner join or the WHERE's leading IN rejects its nulls, carried
// on from one equality to the next) are one outer value: sets that differ only by them are
// one set. Any other FROM keeps a value per reference.
TEST(TsqlTranslateTest, DistinctSelectsShareTheSetsOfColumnsTheirJoinsMakeEqual)
{
    TTsqlTestCatalog catalog;
    const auto select = [](const char* from) {
        return QStringLiteral("SELECT DISTINCT a.Name, (SELECT TOP 1 x.Name FROM T x WHERE x.Num = a.Num) AS N, "
                              "(SELECT TOP 1 x.Stamp FROM T x WHERE x.Num = b.Num) AS M FROM %1")
            .arg(QString::fromUtf8(from));
    };
    EXPECT_EQ(Translated(select("T a JOIN T b ON b.Num = a.Num").toUtf8().constData(), &catalog).toStdString(),
              std::string("WITH \"#outer rows\" AS MATERIALIZED (SELECT DISTINCT a.Name COLLATE NOCASE AS \"#c0\", a.Num AS \"#o0\" "
                          "FROM T AS a JOIN T AS b ON b.Num = a.Num) SELECT DISTINCT \"#outer rows\".\"#c0\" AS Name, "
                          "\"#outer values 0\".\"#s1\" AS N, \"#outer values 0\".\"#s2\" AS M FROM \"#outer rows\" "
                          "LEFT JOIN (SELECT \"#outer key\".\"#o0\", ((SELECT x.Name FROM T AS x WHERE x.Num = \"#outer key\".\"#o0\" "
                          "LIMIT 1)) COLLATE NOCASE AS \"#s1\", (SELECT x.Stamp FROM T AS x WHERE x.Num = \"#outer key\".\"#o0\" LIMIT 1) "
                          "AS \"#s2\" FROM (SELECT DISTINCT \"#o0\" FROM \"#outer rows\") AS \"#outer key\") AS \"#outer values 0\" "
                          "ON \"#outer values 0\".\"#o0\" IS \"#outer rows\".\"#o0\" COLLATE BINARY;"));
    struct Case {
        const char* From;
        int Sets;   // the derived tables of outer values
    };
    const Case cases[] = {
        // one value: an inner join; a LEFT JOIN whose nulls a later inner join's equality or the
        // WHERE's leading IN rejects (its ON's other terms aside); equalities carried on; a
        // FROM list of two chains
        {"T a INNER JOIN T b ON a.Num = b.Num", 1},
        {"T a LEFT JOIN T b ON b.Num = a.Num AND b.Amount > 0 JOIN T c ON c.Num = b.Num", 1},
        {"T a LEFT OUTER JOIN T b ON b.Num = a.Num LEFT JOIN T d ON d.Num = 1 JOIN T c ON c.Num = b.Num", 1},
        {"T a LEFT JOIN T b ON b.Num = a.Num WHERE b.Num IN (1, 2)", 1},
        {"T a JOIN T c ON c.Num = a.Num JOIN T b ON b.Num = c.Num", 1},
        {"T c, T a JOIN T b ON b.Num = a.Num", 1},
        // a value each: a LEFT JOIN nothing rejects, or only a later LEFT JOIN or a comparison
        // other than an equality of whole numbers reads; an OR in the ON; a RIGHT or FULL join
        // in the chain; an equality that is no column against a column; columns of other
        // kinds, also carried on through one; a nested join; an equality in the WHERE; an
        // equality of a sub-select's FROM; an equality inside CASE
        {"T a LEFT JOIN T b ON b.Num = a.Num", 2},
        {"T a LEFT JOIN T b ON b.Num = a.Num LEFT JOIN T c ON c.Num = b.Num", 2},
        {"T a LEFT JOIN T b ON b.Num = a.Num JOIN T c ON c.Num > b.Num", 2},
        {"T a LEFT JOIN T b ON b.Num = a.Num JOIN T c ON b.Stamp = c.Stamp", 2},
        {"T a JOIN T b ON b.Num = a.Num OR b.Amount > 0", 2},
        {"T a JOIN T b ON (b.Num = a.Num OR b.Amount > 0)", 2},
        {"T a JOIN T b ON b.Num = a.Num RIGHT JOIN T c ON c.Num = a.Num", 2},
        {"T a JOIN T b ON b.Num = a.Num FULL JOIN T c ON c.Num = a.Num", 2},
        {"T a JOIN T b ON b.Num + 0 = a.Num", 2},
        {"T a JOIN T b ON b.Num = a.Amount", 2},
        {"T a JOIN T c ON c.Amount = a.Num JOIN T b ON b.Num = c.Amount", 2},
        {"T a LEFT JOIN (T b JOIN T c ON c.Num = b.Num) ON b.Num = a.Num", 2},
        {"T a CROSS JOIN T b WHERE b.Num = a.Num", 2},
        {"T a JOIN T b ON b.Num IN (SELECT y.Num FROM T y JOIN T z ON z.Num = y.Num WHERE y.Num = a.Num)", 2},
        {"T a JOIN T b ON CASE WHEN b.Num = a.Num AND a.Num > 0 THEN 1 END = 1", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.From);
        const QString text = Translated(select(c.From).toUtf8().constData(), &catalog);
        ASSERT_TRUE(text.contains(QStringLiteral("\"#outer values 0\""))) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("\"#outer values 1\"")), c.Sets == 2) << text.toStdString();
    }
    // Texts made equal by a join stay apart: they compare by their collation, not to the byte.
    const QString texts = Translated("SELECT DISTINCT (SELECT TOP 1 x.Num FROM T x WHERE x.Name = a.Name) AS N, "
                                     "(SELECT TOP 1 x.Num FROM T x WHERE x.Name = b.Name) AS M FROM T a JOIN T b ON b.Name = a.Name",
                                     &catalog);
    EXPECT_TRUE(texts.contains(QStringLiteral("\"#outer values 1\""))) << texts.toStdString();
}

// A sub-select that compares a temporary table's columns with values of the outer row alone
// gets, before its statement, an index of those columns (a text compared as text by its
// case-blind collation), one per table and set of columns; every other comparison leaves the
// statement alone.
TEST(TsqlTranslateTest, CorrelatedSubSelectsOfATemporaryTableGetAnIndexOfTheColumnsTheyCompare)
{
    TTsqlTestCatalog catalog;
    const QString table = QStringLiteral("CREATE TABLE #A (D CHAR(8), K INT, V INT)\n");
    const QString made = Translated(table.toUtf8().constData(), &catalog) + u'\n';
    const char* const byDayAndKey = "CREATE INDEX IF NOT EXISTS temp.\"#A$D~nocase$K\" ON \"#A\" (D COLLATE NOCASE, K);\n";
    struct Case {
        const char* Input;
        const char* Indexes;   // the index statements before the statement's own
    };
    const Case cases[] = {
        {"SELECT Num, (SELECT SUM(a.V) FROM #A a WHERE a.D = CONVERT(VARCHAR(8), T.Stamp, 112) AND a.V > 0 AND a.K = T.Num) AS S FROM T",
         byDayAndKey},
        // unqualified, through EXISTS and IN, in the other order: one index
        {"SELECT Num FROM T WHERE EXISTS (SELECT 1 FROM #A WHERE D = T.Name AND K = T.Num) AND Num IN (SELECT V FROM #A x WHERE "
         "x.K = T.Num AND x.D = T.Name)",
         byDayAndKey},
        // in an UPDATE, and two sets of columns
        {"UPDATE T SET Num = (SELECT MAX(a.V) FROM #A a WHERE a.K = T.Num), Amount = (SELECT MIN(a.V) FROM #A a WHERE a.V = T.Num)",
         "CREATE INDEX IF NOT EXISTS temp.\"#A$K\" ON \"#A\" (K);\nCREATE INDEX IF NOT EXISTS temp.\"#A$V\" ON \"#A\" (V);\n"},
        // the statement an IF runs: inside the IF, before it
        {"IF 1 = 1 SELECT Num, (SELECT SUM(a.V) FROM #A a WHERE a.K = T.Num AND a.D = T.Name) AS S FROM T",
         "  CREATE INDEX IF NOT EXISTS temp.\"#A$D~nocase$K\" ON \"#A\" (D COLLATE NOCASE, K);\n"},
        // not of a temporary table, not of the outer row, inside OR, not an equality, not
        // the column as it stands, a value that also reads the sub-select's own row
        {"SELECT Num, (SELECT COUNT(*) FROM T u WHERE u.Num = T.Num) AS S FROM T", ""},
        {"SELECT Num, (SELECT COUNT(*) FROM #A a WHERE a.K = 5 AND a.D = '20270101') AS S FROM T", ""},
        {"SELECT Num, (SELECT COUNT(*) FROM #A a WHERE a.K = T.Num OR a.V = T.Num) AS S FROM T", ""},
        {"SELECT Num, (SELECT COUNT(*) FROM #A a WHERE (a.K = T.Num OR a.V = 1)) AS S FROM T", ""},
        {"SELECT Num, (SELECT COUNT(*) FROM #A a WHERE a.K > T.Num) AS S FROM T", ""},
        {"SELECT Num, (SELECT COUNT(*) FROM #A a WHERE a.K + 0 = T.Num) AS S FROM T", ""},
        {"SELECT Num, (SELECT COUNT(*) FROM #A a WHERE a.K = T.Num + a.V) AS S FROM T", ""},
        {"SELECT Num, (SELECT COUNT(*) FROM #A a WHERE a.K = a.V) AS S FROM T", ""},
        {"SELECT K FROM #A WHERE K = 1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Input);
        const QString translated = Translated((table + QString::fromUtf8(c.Input)).toUtf8().constData(), &catalog) + u'\n';
        ASSERT_TRUE(translated.startsWith(made)) << translated.toStdString();
        const QStringList lines = translated.mid(made.size()).split(u'\n', Qt::SkipEmptyParts);
        QString indexes;
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].contains(QStringLiteral("CREATE INDEX"))) {
                indexes += lines[i] + u'\n';
                // each before the statement it is for
                ASSERT_LT(i + 1, lines.size());
            }
        EXPECT_EQ(indexes.toStdString(), std::string(c.Indexes));
    }
    // The statement after its index as it stands.
    EXPECT_EQ(Translated((table + QString::fromUtf8(cases[0].Input)).toUtf8().constData(), &catalog).toStdString(),
              (made + QString::fromUtf8(byDayAndKey) +
               QStringLiteral("SELECT Num, (SELECT SUM(a.V) FROM \"#A\" AS a WHERE a.D = (CONVERT('VARCHAR(8)', T.Stamp, 112)) COLLATE "
                              "NOCASE AND a.V > 0 AND a.K = T.Num) AS S FROM T;"))
                  .toStdString());
}

// Sub-selects of a select list that read columns of the same row (one plain column each of
// one table with row numbers, the same select otherwise: at most one row, no DISTINCT, ORDER
// BY, grouping or aggregate) read that row once, joined by its row number, each still as a
// sub-select of its column, where the select orders its rows by an ORDER BY of its own; a
// lone one, or any other form, keeps its text.
TEST(TsqlTranslateTest, SubSelectsOfColumnsOfOneRowReadThatRowOnce)
{
    TTsqlTestCatalog catalog;
    struct Case {
        const char* Input;
        const char* Expected;
    };
    const Case lifted[] = {
        {"SELECT a.Num, (SELECT TOP 1 b.Name FROM T b WHERE b.Num = a.Num) AS N, (SELECT TOP 1 b.Amount FROM T b WHERE b.Num = a.Num) AS M "
         "FROM T a WHERE a.Num > 1 ORDER BY N",
         "SELECT a.Num, (SELECT \"#row 1\".\"#c1\") AS N, (SELECT \"#row 1\".\"#c2\") AS M FROM T AS a LEFT JOIN (SELECT rowid AS \"#rowid\", "
         "name AS \"#c1\", amount AS \"#c2\" FROM T) AS \"#row 1\" ON \"#row 1\".\"#rowid\" = (SELECT b.rowid FROM T AS b WHERE b.Num = a.Num "
         "LIMIT 1) WHERE a.Num > 1 ORDER BY N COLLATE NOCASE;"},
        // without TOP; the select's own names unqualified beside the joined row's columns
        {"SELECT Num, (SELECT b.Name FROM T b WHERE b.Num = a.Num) AS N, (SELECT b.Amount FROM T b WHERE b.Num = a.Num) AS M FROM T a "
         "WHERE Name > '' ORDER BY Num",
         "SELECT Num, (SELECT \"#row 1\".\"#c1\") AS N, (SELECT \"#row 1\".\"#c2\") AS M FROM T AS a LEFT JOIN (SELECT rowid AS \"#rowid\", "
         "name AS \"#c1\", amount AS \"#c2\" FROM T) AS \"#row 1\" ON \"#row 1\".\"#rowid\" = (SELECT b.rowid FROM T AS b WHERE b.Num = a.Num) "
         "WHERE Name > '' COLLATE NOCASE ORDER BY Num;"},
        // the row found through a join of the sub-select
        {"SELECT (SELECT c.Name FROM T b JOIN T c ON c.Num = b.Num WHERE b.Stamp = a.Stamp) AS N, a.Name, "
         "(SELECT c.Stamp FROM T b JOIN T c ON c.Num = b.Num WHERE b.Stamp = a.Stamp) AS S FROM T a ORDER BY a.Num",
         "SELECT (SELECT \"#row 1\".\"#c0\") AS N, a.Name, (SELECT \"#row 1\".\"#c2\") AS S FROM T AS a LEFT JOIN (SELECT rowid AS \"#rowid\", "
         "name AS \"#c0\", stamp AS \"#c2\" FROM T) AS \"#row 1\" ON \"#row 1\".\"#rowid\" = (SELECT c.rowid FROM T AS b JOIN T AS c ON "
         "c.Num = b.Num WHERE b.Stamp = a.Stamp) ORDER BY a.Num;"},
        // two rows, a lone sub-select kept, after the FROM's own joins, with TOP
        {"SELECT TOP 3 (SELECT TOP 1 b.Name FROM T b WHERE b.Num = a.Num) AS N, (SELECT TOP 1 b.Name FROM T b WHERE b.Amount = a.Amount) AS P, "
         "(SELECT TOP 1 b.Stamp FROM T b WHERE b.Num = a.Num) AS S, (SELECT TOP 1 b.Num FROM T b WHERE b.Amount = a.Amount) AS Q, "
         "(SELECT TOP 1 b.Name FROM T b WHERE b.Stamp = a.Stamp) AS R FROM T a LEFT JOIN T x ON x.Num = a.Num ORDER BY a.Num DESC",
         "SELECT (SELECT \"#row 1\".\"#c0\") AS N, (SELECT \"#row 2\".\"#c1\") AS P, (SELECT \"#row 1\".\"#c2\") AS S, "
         "(SELECT \"#row 2\".\"#c3\") AS Q, (SELECT b.Name FROM T AS b WHERE b.Stamp = a.Stamp LIMIT 1) AS R FROM T AS a LEFT JOIN T AS x ON "
         "x.Num = a.Num LEFT JOIN (SELECT rowid AS \"#rowid\", name AS \"#c0\", stamp AS \"#c2\" FROM T) AS \"#row 1\" ON \"#row 1\".\"#rowid\" = "
         "(SELECT b.rowid FROM T AS b WHERE b.Num = a.Num LIMIT 1) LEFT JOIN (SELECT rowid AS \"#rowid\", name AS \"#c1\", num AS \"#c3\" FROM T) "
         "AS \"#row 2\" ON \"#row 2\".\"#rowid\" = (SELECT b.rowid FROM T AS b WHERE b.Amount = a.Amount LIMIT 1) ORDER BY a.Num DESC LIMIT 3;"},
        // a derived table ordered for its TOP
        {"SELECT q.N, q.M FROM (SELECT TOP 5 (SELECT TOP 1 b.Name FROM T b WHERE b.Num = a.Num) AS N, (SELECT TOP 1 b.Amount FROM T b "
         "WHERE b.Num = a.Num) AS M FROM T a ORDER BY a.Num) q",
         "SELECT q.N, q.M FROM (SELECT (SELECT \"#row 1\".\"#c0\") AS N, (SELECT \"#row 1\".\"#c1\") AS M FROM T AS a LEFT JOIN (SELECT rowid AS "
         "\"#rowid\", name AS \"#c0\", amount AS \"#c1\" FROM T) AS \"#row 1\" ON \"#row 1\".\"#rowid\" = (SELECT b.rowid FROM T AS b WHERE "
         "b.Num = a.Num LIMIT 1) ORDER BY a.Num LIMIT 5) AS q;"},
    };
    for (const Case& c : lifted) {
        SCOPED_TRACE(c.Input);
        EXPECT_EQ(Translated(c.Input, &catalog).toStdString(), std::string(c.Expected));
    }
    // No ORDER BY of its own (the library's order is the plan's, which a join may change):
    // none, one of the select around it, one of a union.
    const char* const unordered[] = {
        "SELECT (SELECT TOP 1 b.Name FROM T b WHERE b.Num = a.Num) AS N, (SELECT TOP 1 b.Amount FROM T b WHERE b.Num = a.Num) AS M FROM T a",
        "SELECT q.N, q.M FROM (SELECT (SELECT TOP 1 b.Name FROM T b WHERE b.Num = a.Num) AS N, (SELECT TOP 1 b.Amount FROM T b "
        "WHERE b.Num = a.Num) AS M FROM T a) q ORDER BY q.N",
        "SELECT (SELECT TOP 1 b.Name FROM T b WHERE b.Num = a.Num) AS N, (SELECT TOP 1 b.Amount FROM T b WHERE b.Num = a.Num) AS M FROM T a "
        "UNION ALL SELECT 'x', 1 ORDER BY 1",
    };
    for (const char* input : unordered) {
        SCOPED_TRACE(input);
        EXPECT_FALSE(Translated(input, &catalog).contains(QStringLiteral("#row"))) << Translated(input, &catalog).toStdString();
    }
    // Each with ORDER BY 1 after it.
    const char* const kept[] = {
        // TOP 1 and none, other conditions, TOP 2
        "SELECT (SELECT TOP 1 b.Name FROM T b WHERE b.Num = a.Num) AS N, (SELECT b.Amount FROM T b WHERE b.Num = a.Num) AS M FROM T a",
        "SELECT (SELECT TOP 1 b.Name FROM T b WHERE b.Num = a.Num) AS N, (SELECT TOP 1 b.Amount FROM T b WHERE b.Num = a.Stamp) AS M FROM T a",
        "SELECT (SELECT TOP 2 b.Name FROM T b WHERE b.Num = a.Num) AS N, (SELECT TOP 2 b.Amount FROM T b WHERE b.Num = a.Num) AS M FROM T a",
        // the select around them DISTINCT, grouped or aggregating, or without a FROM
        "SELECT DISTINCT (SELECT TOP 1 b.Name FROM T b WHERE b.Num = a.Num) AS N, (SELECT TOP 1 b.Amount FROM T b WHERE b.Num = a.Num) AS M FROM T a",
        "SELECT a.Num, (SELECT TOP 1 b.Name FROM T b WHERE b.Num = a.Num) AS N, (SELECT TOP 1 b.Amount FROM T b WHERE b.Num = a.Num) AS M "
        "FROM T a GROUP BY a.Num",
        "SELECT COUNT(*) AS C, (SELECT TOP 1 b.Name FROM T b WHERE b.Num = 1) AS N, (SELECT TOP 1 b.Amount FROM T b WHERE b.Num = 1) AS M FROM T a",
        "SELECT (SELECT TOP 1 b.Name FROM T b WHERE b.Num = 1) AS N, (SELECT TOP 1 b.Amount FROM T b WHERE b.Num = 1) AS M",
        // sub-selects with ORDER BY, DISTINCT, an aggregate, grouping, WITH
        "SELECT (SELECT TOP 1 b.Name FROM T b WHERE b.Num = a.Num ORDER BY b.Stamp) AS N, (SELECT TOP 1 b.Amount FROM T b WHERE b.Num = a.Num "
        "ORDER BY b.Stamp) AS M FROM T a",
        "SELECT (SELECT DISTINCT b.Name FROM T b WHERE b.Num = a.Num) AS N, (SELECT DISTINCT b.Amount FROM T b WHERE b.Num = a.Num) AS M FROM T a",
        "SELECT (SELECT MAX(b.Name) FROM T b WHERE b.Num = a.Num) AS N, (SELECT MAX(b.Amount) FROM T b WHERE b.Num = a.Num) AS M FROM T a",
        "SELECT (SELECT TOP 1 b.Name FROM T b WHERE b.Num = a.Num GROUP BY b.Name) AS N, (SELECT TOP 1 b.Name FROM T b WHERE b.Num = a.Num "
        "GROUP BY b.Name) AS M FROM T a",
        "SELECT (SELECT TOP 1 c.Name FROM (SELECT * FROM T) c WHERE c.Num = a.Num) AS N, (SELECT TOP 1 c.Amount FROM (SELECT * FROM T) c "
        "WHERE c.Num = a.Num) AS M FROM T a",
        "WITH c AS (SELECT * FROM T) SELECT (SELECT TOP 1 c.Name FROM c WHERE c.Num = a.Num) AS N, (SELECT TOP 1 c.Amount FROM c "
        "WHERE c.Num = a.Num) AS M FROM T a",
        // an expression, a column of the outer row, a table without known row numbers
        "SELECT (SELECT TOP 1 b.Num + 1 FROM T b WHERE b.Num = a.Num) AS N, (SELECT TOP 1 b.Amount FROM T b WHERE b.Num = a.Num) AS M FROM T a",
        "SELECT (SELECT TOP 1 a.Name FROM T b WHERE b.Num = a.Num) AS N, (SELECT TOP 1 a.Amount FROM T b WHERE b.Num = a.Num) AS M FROM T a",
        "SELECT (SELECT TOP 1 u.Name FROM U u WHERE u.Num = a.Num) AS N, (SELECT TOP 1 u.Amount FROM U u WHERE u.Num = a.Num) AS M FROM T a",
        // within an expression of the item, in a WHERE
        "SELECT ISNULL((SELECT TOP 1 b.Name FROM T b WHERE b.Num = a.Num), '') AS N, ISNULL((SELECT TOP 1 b.Name FROM T b WHERE b.Num = a.Num), '') "
        "AS M FROM T a",
        "SELECT a.Num FROM T a WHERE a.Name = (SELECT TOP 1 x.Name FROM T x WHERE x.Num = a.Num) OR (SELECT TOP 1 x.Stamp FROM T x "
        "WHERE x.Num = a.Num) IS NULL",
    };
    for (const char* input : kept) {
        const QByteArray ordered = QByteArray(input) + " ORDER BY 1";
        SCOPED_TRACE(ordered.constData());
        const QString text = Translated(ordered.constData(), &catalog);
        EXPECT_FALSE(text.contains(QStringLiteral("#row"))) << text.toStdString();
    }
}

TEST(TsqlTranslateTest, DeclaredColumnTypesChooseThePlusAndTheComparison)
{
    TTsqlTestCatalog catalog;
    struct Case {
        const char* Input;
        const char* Expected;
    };
    const Case cases[] = {
        {"SELECT Name + 'x' A, Num + 1 B, Stamp + 1 C, Num + Name D FROM T",
         "SELECT Name || 'x' AS A, Num + 1 AS B, Stamp + 1 AS C, SQLPLUS(Num, Name) AS D FROM T;"},
        {"SELECT a.Name + b.Name AS N FROM T a JOIN T b ON a.Num = b.Num", "SELECT a.Name || b.Name AS N FROM T AS a JOIN T AS b ON a.Num = b.Num;"},
        // a column keeps the spelling of the query
        {"SELECT num, Name FROM T", "SELECT num AS num, Name FROM T;"},
        {"SELECT Num FROM T WHERE Name = 20260315", "SELECT Num FROM T WHERE CAST(Name AS NUMERIC) = 20260315;"},
        {"SELECT Num FROM T WHERE Stamp < '20260101' AND Stamp > 0",
         "SELECT Num FROM T WHERE Stamp < CONVERT('DATETIME', '20260101') AND Stamp > DAYSTODATETIME(0);"},
        {"SELECT X.Name + 'x' AS N FROM U X", "SELECT SQLPLUS(X.Name, 'x') AS N FROM U AS X;"},
        // a decimal operand makes the division decimal; texts compare without regard to case
        {"SELECT Num / 2 A, Amount / 100 B, Num / 2.0 C FROM T WHERE Name = @x",
         "SELECT Num / 2 AS A, CAST(Amount AS REAL) / 100 AS B, CAST(Num AS REAL) / 2.0 AS C FROM T WHERE Name = @x COLLATE NOCASE;"},
        // ISNULL takes the type of its first argument
        {"SELECT ISNULL(Num, '') A, ISNULL(Name, 'x') B, ISNULL(Stamp, 0) C FROM T",
         "SELECT \"ISNULL\"(Num, SQLCAST('', 'INT')) AS A, \"ISNULL\"(Name, 'x') AS B, "
         "\"ISNULL\"(Stamp, SQLCAST(DAYSTODATETIME(0), 'DATETIME')) AS C FROM T;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Input);
        EXPECT_EQ(Translated(c.Input, &catalog).toStdString(), std::string(c.Expected));
    }
}

TEST(TsqlTranslateTest, ErrorsNameTheConstructThePositionAndTheTag)
{
    struct Case {
        const char* Input;
        int Number;
        const char* Contains;
    };
    const Case cases[] = {
        {"/*TReportFX.Pivot*/SELECT * FROM U\nPIVOT (SUM(a) FOR b IN ([1])) p", dbeUnsupportedConstruct,
         "PIVOT over a source whose columns the engine cannot see is not supported by the embedded database engine at line 2, "
         "column 1 in statement TReportFX.Pivot"},
        {"/*TMailFX.List*/SELECT Name + ';' FROM T FOR XML RAW", dbeUnsupportedConstruct, "FOR XML RAW is not supported"},
        {"/*TA.B*/DECLARE c CURSOR FOR SELECT a FROM T FOR UPDATE OF a", dbeUnsupportedConstruct,
         "A cursor FOR UPDATE is not supported by the embedded database engine at line 1, column 46 in statement TA.B"},
        {"/*TA.Fmt*/SELECT FORMATMESSAGE('%d', 1)", dbeUnsupportedConstruct,
         "The function FORMATMESSAGE is not supported by the embedded database engine at line 1, column 18 in statement TA.Fmt"},
        {"SELECT dbo.NotRegistered(1)", dbeUnsupportedConstruct, "The function dbo.NotRegistered is not supported"},
        {"SELECT C.Name FROM [MAROLIND-SQL].Direct.dbo.RoutingInfo C", dbeUnknownLinkedServer,
         "Could not find server 'MAROLIND-SQL' in sys.servers"},
        {"EXEC [srv].db.dbo.Proc 1", dbeUnknownLinkedServer, "Could not find server 'srv' in sys.servers"},
        {"SELECT name FROM sys.objects", dbeUnsupportedConstruct, "The catalogue view sys.objects is not supported"},
        {"/*TA.B*/SELECT FROM WHERE", dbeSyntaxError, "Incorrect syntax near 'FROM' at line 1, column 16 in statement TA.B"},
        {"SELECT 'open", dbeSyntaxError, "Unclosed quotation mark after the character string at line 1, column 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Input);
        try {
            TsqlTranslate(QString::fromUtf8(c.Input));
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Number(), c.Number);
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.Contains))) << e.Message().toStdString();
        }
    }
}

TEST(TsqlTranslateTest, ScriptsSplitAtGoLines)
{
    const QStringList batches = TsqlSplitScript(QStringLiteral("SELECT 1\nGO\n\ngo 2\nSELECT 'GO'\n  GO  \nSELECT 3"));
    ASSERT_EQ(batches.size(), 3);
    EXPECT_EQ(batches[0].trimmed(), QStringLiteral("SELECT 1"));
    EXPECT_EQ(batches[1].trimmed(), QStringLiteral("SELECT 'GO'"));
    EXPECT_EQ(batches[2].trimmed(), QStringLiteral("SELECT 3"));
}

TEST(TsqlTranslateTest, CommentsKeepTheLinesOfTheirTokens)
{
    const QList<TTsqlToken> tokens = TsqlTokenize(QStringLiteral("SELECT 1 -- one\n/* two\n */ , [a]]b]"));
    ASSERT_EQ(tokens.size(), 5);
    EXPECT_EQ(tokens[2].Line, 3);
    EXPECT_TRUE(tokens[2].LineBreakBefore);
    EXPECT_EQ(tokens[3].Kind, TTsqlTokenKind::tkQuotedName);
    EXPECT_EQ(tokens[3].Text, QStringLiteral("a]b"));
}

TEST(TsqlCacheTest, SameTextTranslatesOnce)
{
    TTsqlCache cache(10);
    const QString sql = QStringLiteral("SELECT 1");
    const auto first = cache.Get(sql, nullptr);
    const auto second = cache.Get(sql, nullptr);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(cache.Translations(), 1);
    EXPECT_EQ(cache.Hits(), 1);
}

TEST(TsqlCacheTest, LeastRecentlyUsedTextLeavesFirst)
{
    TTsqlCache cache(2);
    cache.Get(QStringLiteral("SELECT 1"), nullptr);
    cache.Get(QStringLiteral("SELECT 2"), nullptr);
    cache.Get(QStringLiteral("SELECT 1"), nullptr);   // 1 is now the most recent
    cache.Get(QStringLiteral("SELECT 3"), nullptr);   // 2 leaves
    EXPECT_EQ(cache.Count(), 2);
    cache.Get(QStringLiteral("SELECT 1"), nullptr);
    EXPECT_EQ(cache.Translations(), 3);
    cache.Get(QStringLiteral("SELECT 2"), nullptr);
    EXPECT_EQ(cache.Translations(), 4);
}

TEST(TsqlCacheTest, ThreadsShareTheCache)
{
    TTsqlCache cache(8);
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i) {
                const QString sql = QStringLiteral("SELECT %1 + a FROM T").arg((i + t) % 12);
                if (!cache.Get(sql, nullptr)->Nodes.front().Sql.contains(QStringLiteral("SQLPLUS(%1, a)").arg((i + t) % 12)))
                    ++failures;
            }
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(cache.Translations() + cache.Hits(), 2000);
    EXPECT_LE(cache.Count(), 8);
}

TEST(TsqlEngineTest, TransactionsInTextNestOnTheSession)
{
    TDbEngine engine(QStringLiteral(":memory:"));
    auto s = engine.CreateSession();
    s->Execute(QStringLiteral("CREATE TABLE T (N INT)"));
    s->Execute(QStringLiteral("BEGIN TRAN\nBEGIN TRANSACTION Outer1\nINSERT INTO T VALUES (1)"));
    EXPECT_EQ(s->TranCount(), 2);
    s->Execute(QStringLiteral("COMMIT TRAN"));
    EXPECT_EQ(s->TranCount(), 1);
    s->Execute(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(s->TranCount(), 0);
    EXPECT_EQ(s->Query(QStringLiteral("SELECT COUNT(*) FROM T")).Value(0, 0).AsInteger(), 0);
    EXPECT_EQ(s->Query(QStringLiteral("SET LOCK_TIMEOUT 250\nSELECT @@LOCK_TIMEOUT")).Value(0, 0).AsInteger(), 250);
    EXPECT_EQ(s->LockTimeOut(), 250);
}

TEST(TsqlShellTest, RunsBatchesAndReportsErrors)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shell.db"));
    QString none;
    QTextStream noInput(&none);
    {
        QString out, err;
        QTextStream o(&out), e(&err);
        EXPECT_EQ(TsqlShellRun({file}, noInput, o, e), 1);
        EXPECT_TRUE(err.contains(QStringLiteral("Error 1200: Connection failure"))) << err.toStdString();
    }
    QString out, err;
    QTextStream o(&out), e(&err);
    QString script = QStringLiteral("CREATE TABLE T (N INT, Name VARCHAR(20))\nINSERT INTO T VALUES (1, 'a,b'), (2, NULL)\nGO\n"
                                    "SELECT N, Name FROM T WITH (NOLOCK) ORDER BY N\nGO\nSELECT * FROM Missing\n");
    QTextStream in(&script);
    EXPECT_EQ(TsqlShellRun({QStringLiteral("--create"), file}, in, o, e), 1);
    EXPECT_EQ(out, QStringLiteral("(2 rows affected)\nN,Name\n1,\"a,b\"\n2,\n"));
    EXPECT_TRUE(err.startsWith(QStringLiteral("Error 50000: no such table: Missing"))) << err.toStdString();

    QString out2, err2;
    QTextStream o2(&out2), e2(&err2);
    EXPECT_EQ(TsqlShellRun({QStringLiteral("--translate"), file, QStringLiteral("SELECT TOP 1 ISNULL(N, 0) FROM dbo.T")}, noInput, o2, e2), 0);
    EXPECT_EQ(out2.trimmed(), QStringLiteral("SELECT \"ISNULL\"(N, 0) AS \"\" FROM T LIMIT 1;"));

    // Parameters as the program gives them, typed by a prefix.
    QString out3, err3;
    QTextStream o3(&out3), e3(&err3);
    EXPECT_EQ(TsqlShellRun({QStringLiteral("--param"), QStringLiteral("Name=A,B"), QStringLiteral("--param=From=date:2026-03-15 18:30"),
                            QStringLiteral("--param"), QStringLiteral("N=int:1"), QStringLiteral("--param"), QStringLiteral("Gone=null:"), file,
                            QStringLiteral("SELECT N, CONVERT(VARCHAR(16), :From, 120) AS F, :Gone AS G, DATEADD(day, N, :From) AS D "
                                           "FROM T WHERE Name = :Name AND N = :N")},
                           noInput, o3, e3),
              0)
        << err3.toStdString();
    EXPECT_EQ(out3, QStringLiteral("N,F,G,D\n1,2026-03-15 18:30,,2026-03-16 18:30:00.000\n"));
    QString out4, err4;
    QTextStream o4(&out4), e4(&err4);
    EXPECT_EQ(TsqlShellRun({QStringLiteral("--param"), QStringLiteral("N=int:one"), file, QStringLiteral("SELECT :N")}, noInput, o4, e4), 2);
    EXPECT_TRUE(err4.contains(QStringLiteral("N=int:one"))) << err4.toStdString();
}

TEST(TsqlCacheTest, SelectsThatDifferInTheirLiteralsShareOneTranslation)
{
    TTsqlCache cache(10);
    TDbParams literals;
    const auto first = cache.GetParameterised(QStringLiteral("SELECT a FROM T WHERE a = 1 AND s = 'x'"), nullptr, literals);
    EXPECT_EQ(literals.Count(), 0);   // the first of its kind is translated as it stands
    EXPECT_TRUE(first->Nodes.front().Sql.contains(QStringLiteral("a = 1"))) << first->Nodes.front().Sql.toStdString();
    const auto second = cache.GetParameterised(QStringLiteral("SELECT a FROM T WHERE a = 2 AND s = 'it''s'"), nullptr, literals);
    ASSERT_EQ(literals.Count(), 2);
    EXPECT_EQ(literals.Item(0).Value, TDbValue::Int64(2));
    EXPECT_EQ(literals.Item(1).Value, TDbValue(QStringLiteral("it's")));
    const QString sql = second->Nodes.front().Sql;
    EXPECT_TRUE(sql.contains(QStringLiteral("a = ?1")) && sql.contains(QStringLiteral("?2"))) << sql.toStdString();
    const auto third = cache.GetParameterised(QStringLiteral("SELECT a FROM T WHERE a = 30 AND s = ''"), nullptr, literals);
    EXPECT_EQ(third.get(), second.get());
    ASSERT_EQ(literals.Count(), 2);
    EXPECT_EQ(literals.Item(0).Value, TDbValue::Int64(30));
    EXPECT_EQ(literals.Item(1).Value, TDbValue(QString()));
    EXPECT_EQ(cache.ParameterisedHits(), 2);
    EXPECT_EQ(cache.Translations(), 2);
    // A text the shared translation served, sent again after another, keeps its literals.
    cache.GetParameterised(QStringLiteral("SELECT a FROM T WHERE a = 4 AND s = 'y'"), nullptr, literals);
    const auto again = cache.GetParameterised(QStringLiteral("SELECT a FROM T WHERE a = 30 AND s = ''"), nullptr, literals);
    EXPECT_EQ(again.get(), second.get());
    ASSERT_EQ(literals.Count(), 2);
    EXPECT_EQ(literals.Item(0).Value, TDbValue::Int64(30));
    EXPECT_EQ(literals.Item(1).Value, TDbValue(QString()));
    EXPECT_EQ(cache.ParameterisedHits(), 4);
    EXPECT_EQ(cache.Translations(), 2);

    // The same text again is the cached translation of that text.
    cache.GetParameterised(QStringLiteral("SELECT a FROM T WHERE a = 1 AND s = 'x'"), nullptr, literals);
    EXPECT_EQ(literals.Count(), 0);
    EXPECT_EQ(cache.Hits(), 1);
}

TEST(TsqlCacheTest, OnlyLoneSelectsWhoseTranslationKeepsTheLiteralsShareOne)
{
    struct Case {
        const char* First;
        const char* Second;
    };
    // Each pair differs in literals only, but: a text literal the translation writes
    // differently by its blanks; literals outside comparisons and IN lists (TOP, a select's
    // column, a function's argument); parameters and variables of the text's own; more
    // statements than one; no select.
    const Case cases[] = {
        {"SELECT a FROM T WHERE s = 'x y'", "SELECT a FROM T WHERE s = 'p q'"},
        {"SELECT TOP 1 a FROM T", "SELECT TOP 2 a FROM T"},
        {"SELECT 1 AS a FROM T", "SELECT 2 AS a FROM T"},
        {"SELECT ROUND(a, 1) FROM T", "SELECT ROUND(a, 2) FROM T"},
        {"SELECT a FROM T WHERE a = 1 AND b = :B", "SELECT a FROM T WHERE a = 2 AND b = :B"},
        {"SELECT a FROM T WHERE a = 1 AND b = @b", "SELECT a FROM T WHERE a = 2 AND b = @b"},
        {"SELECT a FROM T WHERE a = 1; SELECT b FROM T", "SELECT a FROM T WHERE a = 2; SELECT b FROM T"},
        {"UPDATE T SET a = 1 WHERE b = 1", "UPDATE T SET a = 2 WHERE b = 2"},
        {"SELECT a INTO #t FROM T WHERE a = 1", "SELECT a INTO #t FROM T WHERE a = 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.First);
        TTsqlCache cache(10);
        TDbParams literals;
        const auto first = cache.GetParameterised(QString::fromUtf8(c.First), nullptr, literals);
        const auto second = cache.GetParameterised(QString::fromUtf8(c.Second), nullptr, literals);
        const auto third = cache.GetParameterised(QString::fromUtf8(c.Second).replace(u'2', u'3').replace(u'p', u'r'), nullptr, literals);
        EXPECT_EQ(literals.Count(), 0);
        EXPECT_EQ(cache.ParameterisedHits(), 0);
        EXPECT_NE(first.get(), second.get());
        EXPECT_NE(second.get(), third.get());
        EXPECT_EQ(TsqlBatchText(*second), TsqlBatchText(*TsqlTranslate(QString::fromUtf8(c.Second))));
    }
}

}   // namespace

// The translation's text, its errors, its cache and the engine's shell.
#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/TsqlLexer.h"
#include "Platform/database/TsqlShell.h"
#include "Platform/database/TsqlTranslator.h"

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

// Declared types of a small table T(Name VARCHAR, Num INT, Stamp DATETIME).
class TFakeCatalog : public ITsqlCatalog {
public:
    QString ColumnType(const QString& table, const QString& column) override
    {
        if (table.compare(u"T", Qt::CaseInsensitive) != 0)
            return {};
        const QString c = column.toLower();
        return c == u"name" ? QStringLiteral("VARCHAR(30)") : c == u"num" ? QStringLiteral("INT") : c == u"stamp" ? QStringLiteral("DATETIME") : QString();
    }
};

TEST(TsqlTranslateTest, StatementsBecomeTheLibrarysSql)
{
    struct Case {
        const char* Input;
        const char* Expected;
    };
    const Case cases[] = {
        // hints, names, TOP, options
        {"SELECT TOP 5 * FROM dbo.T WITH (NOLOCK) ORDER BY Num DESC OPTION (USE HINT('X'))",
         "SELECT * FROM T ORDER BY Num DESC LIMIT 5;"},
        {"SELECT a FROM [dbo].[T] t (NOLOCK) JOIN U WITH(UPDLOCK, ROWLOCK) ON U.k = t.k", "SELECT a FROM T AS t JOIN U ON U.k = t.k;"},
        {"SELECT x FROM master..sysprocesses", "SELECT x FROM sysprocesses;"},
        {"SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES", "SELECT TABLE_NAME FROM INFORMATION_SCHEMA_TABLES;"},
        {"SELECT [Order], \"Limit\" FROM T", "SELECT \"Order\", \"Limit\" FROM T;"},
        {"SELECT @@SPID, :P, N'x''y'", "SELECT ServerVariable('SPID'), :P, 'x''y';"},
        {"SELECT x FROM T WHERE y IN (SELECT TOP (1) y FROM U ORDER BY y)", "SELECT x FROM T WHERE y IN (SELECT y FROM U ORDER BY y LIMIT 1);"},
        // functions
        {"SELECT ISNULL(a, 0), LEFT(b, 2), RIGHT(b, 1), SUBSTRING(b, 1, 2)", "SELECT \"ISNULL\"(a, 0), \"LEFT\"(b, 2), \"RIGHT\"(b, 1), SUBSTR(b, 1, 2);"},
        {"SELECT CONVERT(VARCHAR(8), d, 112), CAST(x AS MONEY)", "SELECT CONVERT('VARCHAR(8)', d, 112), SQLCAST(x, 'MONEY');"},
        {"SELECT DATEADD(dd, 1, d), DATEDIFF(ISO_WEEK, a, b), DATEPART(dw, d)",
         "SELECT DATEADD('dd', 1, d), DATEDIFF('iso_week', a, b), DATEPART('dw', d);"},
        // the server's '+'
        {"SELECT 'a' + 'b', 1 + 2, a + b, 'a' + NULL", "SELECT 'a' || 'b', 1 + 2, SQLPLUS(a, b), NULL;"},
        {"SELECT CONVERT(DATETIME, d, 112) + CONVERT(DATETIME, t, 108)", "SELECT CONVERT('DATETIME', d, 112) + CONVERT('DATETIME', t, 108);"},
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

TEST(TsqlTranslateTest, DeclaredColumnTypesChooseThePlusAndTheComparison)
{
    TFakeCatalog catalog;
    struct Case {
        const char* Input;
        const char* Expected;
    };
    const Case cases[] = {
        {"SELECT Name + 'x', Num + 1, Stamp + 1, Num + Name FROM T", "SELECT Name || 'x', Num + 1, Stamp + 1, SQLPLUS(Num, Name) FROM T;"},
        {"SELECT a.Name + b.Name FROM T a JOIN T b ON a.Num = b.Num", "SELECT a.Name || b.Name FROM T AS a JOIN T AS b ON a.Num = b.Num;"},
        {"SELECT Num FROM T WHERE Name = 20260315", "SELECT Num FROM T WHERE CAST(Name AS NUMERIC) = 20260315;"},
        {"SELECT Num FROM T WHERE Stamp < '20260101'", "SELECT Num FROM T WHERE Stamp < CONVERT('DATETIME', '20260101');"},
        {"SELECT X.Name + 'x' FROM U X", "SELECT SQLPLUS(X.Name, 'x') FROM U AS X;"},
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
        {"/*TReportFX.Pivot*/SELECT * FROM T\nPIVOT (SUM(a) FOR b IN ([1])) p", dbeUnsupportedConstruct,
         "PIVOT is not supported by the embedded database engine at line 2, column 1 in statement TReportFX.Pivot"},
        {"/*TMailFX.List*/SELECT Name + ';' FROM T FOR XML PATH('')", dbeUnsupportedConstruct, "FOR XML is not supported"},
        {"/*TA.B*/DECLARE c CURSOR FOR SELECT 1", dbeUnsupportedConstruct, "A cursor is not supported by the embedded database engine at line 1, column 17 in statement TA.B"},
        {"/*TA.B*/FETCH NEXT FROM c", dbeUnsupportedConstruct, "A cursor (FETCH)"},
        {"/*TA.Dyn*/DECLARE @sql VARCHAR(100) = 'SELECT 1'\nEXEC(@sql)", dbeUnsupportedConstruct,
         "Dynamic SQL (EXEC with a text) is not supported by the embedded database engine at line 2, column 1 in statement TA.Dyn"},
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
    EXPECT_EQ(out2.trimmed(), QStringLiteral("SELECT \"ISNULL\"(N, 0) FROM T LIMIT 1;"));
}

}   // namespace

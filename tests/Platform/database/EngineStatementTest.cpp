// Statements, parameters, value kinds, batches, @@ values and tagged statements.
#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/database/DbTranslate.h"

#include <QHash>

#include <gtest/gtest.h>

#include <iterator>
#include <thread>

namespace {

// The rows of a result set, each its values joined by ':' (NULL as "null"), joined by ','.
QString RowsOf(const TDbResultSet& rs)
{
    QStringList rows;
    for (int r = 0; r < rs.RowCount(); ++r) {
        QStringList values;
        for (int c = 0; c < rs.ColumnCount(); ++c)
            values << (rs.Value(r, c).IsNull() ? QStringLiteral("null") : rs.Value(r, c).AsString());
        rows << values.join(u':');
    }
    return rows.join(u',');
}

// The text of the first "IN (SELECT ...)" of a statement, from its parenthesis to the one that closes it.
QString SubSelectOfIn(const QString& ASql)
{
    const qsizetype open = ASql.indexOf(QStringLiteral("IN (SELECT"));
    if (open < 0)
        return {};
    int depth = 0;
    for (qsizetype i = open + 3; i < ASql.size(); ++i) {
        depth += ASql[i] == u'(' ? 1 : ASql[i] == u')' ? -1 : 0;
        if (depth == 0)
            return ASql.mid(open + 3, i - open - 2);
    }
    return ASql.mid(open + 3);
}

class EngineStatementTest : public ::testing::Test {
protected:
    TDbEngine Engine{QStringLiteral(":memory:")};
    std::unique_ptr<TDbSession> S = Engine.CreateSession();
};

TEST_F(EngineStatementTest, ParametersRoundTripWithTheirKinds)
{
    S->Execute(QStringLiteral(
        "CREATE TABLE V (I INT, B BIGINT, F FLOAT, M MONEY, X BIT, S NVARCHAR(20), D DATETIME, L IMAGE)"));
    const TDateTime moment = EncodeDateTime(2024, 2, 29, 13, 45, 30, 250);
    const QByteArray bytes("\x00\x01\xFFzz", 5);
    TDbStatement insert(*S, QStringLiteral("INSERT INTO V VALUES (:I, :B, :F, :M, :X, :S, :D, :L)"));
    insert.SetParam(QStringLiteral("i"), 42)
        .SetParam(QStringLiteral(":B"), TDbValue::Int64(int64_t(1) << 40))
        .SetParam(QStringLiteral("F"), 2.5)
        .SetParam(QStringLiteral("M"), Currency::FromRaw(123456789))
        .SetParam(QStringLiteral("X"), true)
        .SetParam(QStringLiteral("S"), QStringLiteral("Ærø Å"))
        .SetParam(QStringLiteral("D"), moment)
        .SetParam(QStringLiteral("L"), TDbValue::Blob(bytes));
    insert.Execute();
    EXPECT_EQ(insert.RowsAffected(), 1);
    S->Execute(QStringLiteral("INSERT INTO V VALUES (:N, :N, :N, :N, :N, :N, :N, :N)"), {{QStringLiteral("N"), TDbValue::Null()}});

    const TDbResultSet rs = S->Query(QStringLiteral("SELECT * FROM V ORDER BY I DESC"));
    ASSERT_EQ(rs.RowCount(), 2);
    struct Case {
        const char* Column;
        TDbDataType Type;
        TDbValue Expected;
    };
    const Case cases[] = {
        {"I", TDbDataType::dtInteger, TDbValue(42)},
        {"B", TDbDataType::dtInt64, TDbValue::Int64(int64_t(1) << 40)},
        {"F", TDbDataType::dtFloat, TDbValue(2.5)},
        {"M", TDbDataType::dtCurrency, TDbValue(Currency::FromRaw(123456789))},
        {"X", TDbDataType::dtBoolean, TDbValue(true)},
        {"S", TDbDataType::dtString, TDbValue(QStringLiteral("Ærø Å"))},
        {"D", TDbDataType::dtDateTime, TDbValue(moment)},
        {"L", TDbDataType::dtBlob, TDbValue::Blob(bytes)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Column);
        const QString column = QString::fromLatin1(c.Column);
        EXPECT_EQ(rs.Columns[rs.ColumnIndex(column)].DataType, c.Type);
        EXPECT_EQ(rs.Value(0, column), c.Expected);
        EXPECT_TRUE(rs.Value(1, column).IsNull());
    }
    EXPECT_EQ(rs.Columns[rs.ColumnIndex(QStringLiteral("d"))].DeclaredType, QStringLiteral("DATETIME"));
    // Date-times are kept as day numbers, so that date arithmetic works on them.
    EXPECT_DOUBLE_EQ(S->Query(QStringLiteral("SELECT D + 1 FROM V WHERE D IS NOT NULL")).Value(0, 0).AsFloat(),
                     double(moment) + 1);
}

// A parameter the statement names but nobody set is an error that names it; one set to
// Null binds NULL. Variables keep the server's rule: Null until set.
TEST_F(EngineStatementTest, UnsetParameterIsRefusedByNameAndNullBindsNull)
{
    S->Execute(QStringLiteral("CREATE TABLE Note (Hotel INT, Text VARCHAR(20))"));
    try {
        S->Execute(QStringLiteral("INSERT INTO Note VALUES (:Hotel, :Text)"), {{QStringLiteral("Hotl"), 1}, {QStringLiteral("Text"), "a"}});
        FAIL() << "a statement with an unset parameter ran";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Number(), dbeParameterNotSet);
        EXPECT_TRUE(e.Message().contains(QStringLiteral(":Hotel"))) << e.Message().toStdString();
    }
    EXPECT_EQ(S->Query(QStringLiteral("SELECT COUNT(*) FROM Note")).Value(0, 0).AsInteger(), 0);

    S->Execute(QStringLiteral("INSERT INTO Note VALUES (:Hotel, :Text)"),
               {{QStringLiteral("Hotel"), TDbValue::Null()}, {QStringLiteral("Text"), "b"}});
    const TDbResultSet rs = S->Query(QStringLiteral("SELECT Hotel, Text FROM Note"));
    ASSERT_EQ(rs.RowCount(), 1);
    EXPECT_TRUE(rs.Value(0, 0).IsNull());
    EXPECT_EQ(rs.Value(0, 1).AsString(), QStringLiteral("b"));

    EXPECT_TRUE(S->Query(QStringLiteral("DECLARE @Hotel INT SELECT @Hotel")).Value(0, 0).IsNull());
}

TEST_F(EngineStatementTest, BatchReturnsTheLastResultSetAndCountsChangedRows)
{
    const TDbBatchResult r = S->Run(QStringLiteral(
        "CREATE TABLE T (N INTEGER); INSERT INTO T VALUES (1), (2), (3); SELECT 'first' AS A;"
        "UPDATE T SET N = N + 10 WHERE N > 1; SELECT N FROM T ORDER BY N"));
    EXPECT_EQ(r.RowsAffected, 5);
    ASSERT_EQ(r.Result.ColumnCount(), 1);
    EXPECT_EQ(r.Result.Columns[0].Name, QStringLiteral("N"));
    ASSERT_EQ(r.Result.RowCount(), 3);
    EXPECT_EQ(r.Result.Value(2, 0).AsInteger(), 13);
    EXPECT_EQ(S->Execute(QStringLiteral("DELETE FROM T WHERE N > 100")), 0);
}

TEST_F(EngineStatementTest, IdentityAndRowCountFollowTheSession)
{
    S->Execute(QStringLiteral("CREATE TABLE Guest (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT);"
                              "CREATE TABLE Plain (Name TEXT)"));
    EXPECT_TRUE(S->Query(QStringLiteral("SELECT @@IDENTITY")).Value(0, 0).IsNull());
    S->Execute(QStringLiteral("INSERT INTO Guest (Name) VALUES ('a'), ('b')"));
    EXPECT_EQ(S->Query(QStringLiteral("/*TBaseQuery.GetRowCount*/ SELECT @@rowcount")).Value(0, 0).AsInteger(), 2);
    S->Execute(QStringLiteral("INSERT INTO Plain VALUES ('no identity here')"));
    EXPECT_EQ(S->Query(QStringLiteral("/*TBaseQuery.GetIdentity*/ SELECT @@Identity")).Value(0, 0).AsInteger(), 2);
    EXPECT_EQ(S->Identity(), 2);

    // Another session's insert does not move this session's value.
    auto other = Engine.CreateSession();
    other->Execute(QStringLiteral("INSERT INTO Guest (Name) VALUES ('c')"));
    EXPECT_EQ(other->Identity(), 3);
    EXPECT_EQ(S->Query(QStringLiteral("SELECT @@IDENTITY")).Value(0, 0).AsInteger(), 2);
}

// Inserts into tables whose names share their length or begin alike, one after the other
// through statements kept between runs: the identity follows the tables that have one.
TEST_F(EngineStatementTest, IdentityFollowsEachInsertsTableWhateverTheTableBeforeWasNamed)
{
    S->Execute(QStringLiteral("CREATE TABLE IdA (ID INTEGER PRIMARY KEY, N TEXT); CREATE TABLE NoA (N TEXT);"
                              "CREATE TABLE IdAB (ID INTEGER PRIMARY KEY, N TEXT); CREATE TABLE Id (N TEXT)"));
    TDbStatement idA(*S, QStringLiteral("INSERT INTO IdA (ID, N) VALUES (:ID, 'a')"));
    TDbStatement noA(*S, QStringLiteral("INSERT INTO NoA (N) VALUES ('n')"));
    TDbStatement idAB(*S, QStringLiteral("INSERT INTO IdAB (ID, N) VALUES (:ID, 'ab')"));
    TDbStatement id(*S, QStringLiteral("INSERT INTO Id (N) VALUES ('i')"));
    struct TCase {
        TDbStatement* Insert;
        int Key;        // the key given, 0 for a table without an identity
        int Identity;   // @@IDENTITY after the insert
    };
    const TCase cases[] = {{&idA, 10, 10}, {&noA, 0, 10}, {&idA, 11, 11}, {&idAB, 20, 20}, {&idA, 12, 12},
                           {&id, 0, 12},   {&idAB, 21, 21}, {&noA, 0, 21}, {&id, 0, 21}, {&idA, 13, 13}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Key);
        if (c.Key != 0)
            c.Insert->SetParam(QStringLiteral("ID"), c.Key);
        c.Insert->Execute();
        EXPECT_EQ(c.Insert->RowsAffected(), 1);
        EXPECT_EQ(S->Identity(), c.Identity);
    }
}

TEST_F(EngineStatementTest, ErrorAndVersionValues)
{
    EXPECT_THROW(S->Query(QStringLiteral("SELECT * FROM NoSuchTable")), EDatabaseError);
    EXPECT_EQ(S->LastError(), dbeGeneral);
    const TDbResultSet rs = S->Query(QStringLiteral("/*TDbProcess.SelectErrorStatus*/SELECT @@ERROR, @@SPID"));
    EXPECT_EQ(rs.Value(0, 0).AsInteger(), dbeGeneral);
    EXPECT_EQ(S->LastError(), 0);
    const QString version = S->Query(QStringLiteral("SELECT @@VERSION")).Value(0, 0).AsString();
    EXPECT_TRUE(version.contains(QStringLiteral("SQLite"))) << version.toStdString();
    EXPECT_FALSE(version.contains(QStringLiteral("2000")));
}

TEST(EngineDatabaseTest, DbNameAndDbIdAreTheEnginesOwn)
{
    // Two engines in one process number their databases apart; each answers for its own.
    TDbEngine first(QStringLiteral(":memory:"), false, QStringLiteral("Hotel"));
    TDbEngine second(QStringLiteral(":memory:"), false, QStringLiteral("Chain"));
    for (TDbEngine* engine : {&first, &second}) {
        auto session = engine->CreateSession();
        const TDbResultSet rs = session->Query(QStringLiteral(
            "SELECT DB_NAME(), DB_ID(), DB_ID(DB_NAME()), DB_NAME(DB_ID()), DB_ID('nosuch')"));
        EXPECT_EQ(rs.Value(0, 0).AsString(), engine->DatabaseName());
        EXPECT_EQ(rs.Value(0, 1).AsInteger(), engine->DatabaseId());
        EXPECT_EQ(rs.Value(0, 2).AsInteger(), engine->DatabaseId());
        EXPECT_EQ(rs.Value(0, 3).AsString(), engine->DatabaseName());
        EXPECT_TRUE(rs.Value(0, 4).IsNull());
    }
    EXPECT_NE(first.DatabaseId(), second.DatabaseId());
}

TEST_F(EngineStatementTest, LastStatementIsTheInputBuffer)
{
    const QString text = QStringLiteral("/*TTest.Last*/SELECT 1");
    S->Query(text);
    EXPECT_EQ(S->LastStatement(), text);
    auto other = Engine.CreateSession();
    const TDbResultSet rs = other->Query(QStringLiteral("/*DataComponents.GetLastSQL*/DBCC INPUTBUFFER (%1)").arg(S->SPID()));
    ASSERT_EQ(rs.RowCount(), 1);
    EXPECT_EQ(rs.Value(0, QStringLiteral("EventInfo")).AsString(), text);
}

TEST_F(EngineStatementTest, LibraryErrorsKeepTheirText)
{
    S->Execute(QStringLiteral("CREATE TABLE U (K INTEGER PRIMARY KEY, N TEXT NOT NULL)"));
    try {
        S->Execute(QStringLiteral("INSERT INTO U (K) VALUES (1)"));
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("NOT NULL"))) << e.Message().toStdString();
        EXPECT_NE(e.NativeCode(), 0);
    }
}

TEST_F(EngineStatementTest, StatementRunsAgainAfterAnError)
{
    S->Execute(QStringLiteral("CREATE TABLE U (K INTEGER PRIMARY KEY)"));
    TDbStatement insert(*S, QStringLiteral("INSERT INTO U VALUES (:K)"));
    insert.SetParam(QStringLiteral("K"), 1).Execute();
    EXPECT_THROW(insert.Execute(), EDatabaseError);
    insert.SetParam(QStringLiteral("K"), 2).Execute();
    EXPECT_EQ(S->Query(QStringLiteral("SELECT COUNT(*) FROM U")).Value(0, 0).AsInteger(), 2);
}

// The server's spellings of catalogue names, owners and globals run on the engine, while
// literals, comments and parameter names that look like them stay what they are.
TEST_F(EngineStatementTest, ServerSpellingsOfNamesAndGlobalsRun)
{
    S->Execute(QStringLiteral("CREATE TABLE Customer (CustomerNumber INTEGER PRIMARY KEY, Name VARCHAR(20))"));
    S->Execute(QStringLiteral("INSERT INTO dbo.Customer (Name) VALUES ('Berg')"));
    struct Case {
        const char* Sql;
        const char* Expected;
    };
    const Case cases[] = {
        {"SELECT Name FROM [dbo].[Customer]", "Berg"},
        {"SELECT dbo.Customer.Name FROM dbo.Customer", "Berg"},
        {"select COUNT(*) from information_schema.columns where table_name = 'Customer'", "2"},
        {"SELECT COUNT(*) FROM master..sysprocesses AS MSP WHERE MSP.spid = @@spid", "1"},
        {"SELECT @@Identity", "1"},
        {"SELECT 'dbo.X @@SPID' -- dbo.Y", "dbo.X @@SPID"},
        {"/*dbo.Tag*/SELECT :dbo + 1.5e3", "1507"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Sql);
        const TDbResultSet rs = S->Query(QString::fromUtf8(c.Sql), {{QStringLiteral("dbo"), 7}});
        ASSERT_EQ(rs.RowCount(), 1);
        EXPECT_EQ(rs.Value(0, 0).AsString(), QString::fromUtf8(c.Expected));
    }
}

TEST(EngineTranslateTest, TagIsTheLeadingComment)
{
    EXPECT_EQ(StatementTag(QStringLiteral("/*TReservationFX.SelectByHotel*/SELECT 1")), QStringLiteral("TReservationFX.SelectByHotel"));
    EXPECT_EQ(StatementTag(QStringLiteral("  /* TPDbxNestedTransaction.Rollback*/DECLARE")), QStringLiteral("TPDbxNestedTransaction.Rollback"));
    EXPECT_EQ(StatementTag(QStringLiteral("SELECT 1 /*X.Y*/")), QString());
}

TEST_F(EngineStatementTest, TaggedBatchIsAnsweredByItsHandler)
{
    // A batch the translation cannot express, answered by its handler.
    DbRegisterTagHandler(QStringLiteral("TEngineTest.Pivot"), [](TDbCallContext& call) {
        TDbResultSet rs;
        rs.Columns = {{QStringLiteral("Hotel"), {}, TDbDataType::dtInteger}, {QStringLiteral("Text"), {}, TDbDataType::dtString}};
        const int hotel = call.Param(QStringLiteral("Hotel")).AsInteger();
        rs.Rows.append({TDbValue(hotel), TDbValue(call.Session().Query(QStringLiteral("SELECT 'from the engine'")).Value(0, 0))});
        call.SetResult(rs);
    });
    const TDbResultSet rs = S->Query(QStringLiteral("/*TEngineTest.Pivot*/ DECLARE @cols NVARCHAR(MAX) ... PIVOT (...)"),
                                     {{QStringLiteral("Hotel"), 3}});
    ASSERT_EQ(rs.RowCount(), 1);
    EXPECT_EQ(rs.Value(0, QStringLiteral("hotel")).AsInteger(), 3);
    EXPECT_EQ(rs.Value(0, QStringLiteral("Text")).AsString(), QStringLiteral("from the engine"));
    EXPECT_EQ(S->RowCount(), 1);
    // Other tags run their text.
    EXPECT_EQ(S->Query(QStringLiteral("/*TEngineTest.Other*/SELECT 5")).Value(0, 0).AsInteger(), 5);
}

// A statement kept between runs binds the texts each run gives, whatever its slots held the
// run before: a longer or shorter text, an empty one, one not ASCII, one longer than a slot
// keeps, a number or Null; texts it reads back as its own columns and compares in its
// condition are the run's, and so are those of two text slots of one statement.
TEST_F(EngineStatementTest, KeptStatementBindsEachRunsTexts)
{
    S->Execute(QStringLiteral("CREATE TABLE T (K INTEGER PRIMARY KEY, A NVARCHAR(8000), B NVARCHAR(8000))"));
    const auto textOf = [](const TDbValue& v) { return v.IsNull() ? QStringLiteral("null") : v.AsString(); };
    const QList<TDbValue> values{TDbValue(QStringLiteral("Guest name")), TDbValue(QStringLiteral("A much longer name of a guest")),
                                 TDbValue(QStringLiteral("x")), TDbValue(QString()), TDbValue(QStringLiteral("Ærø Å")),
                                 TDbValue(QString(5000, u'g')), TDbValue(QStringLiteral("short again")),
                                 TDbValue(QString(2000, QChar(u'\u00C5')) + QStringLiteral("ø")), TDbValue(7), TDbValue::Null(),
                                 TDbValue(QStringLiteral("Guest name"))};
    const int n = int(values.size());
    TDbStatement insert(*S, QStringLiteral("INSERT INTO T (K, A, B) VALUES (:K, :A, :B)"));
    TDbStatement echo(*S, QStringLiteral("SELECT :A AS A, :B AS B, CASE WHEN :A = :B THEN 1 ELSE 0 END AS Same"));
    TDbStatement find(*S, QStringLiteral("SELECT MIN(K) AS K FROM T WHERE A = :A"));
    for (int k = 0; k < n; ++k) {
        SCOPED_TRACE(k);
        const TDbValue& a = values[k];
        const TDbValue& b = values[n - 1 - k];
        insert.SetParam(QStringLiteral("K"), k).SetParam(QStringLiteral("A"), a).SetParam(QStringLiteral("B"), b).Execute();
        EXPECT_EQ(insert.RowsAffected(), 1);
        echo.SetParam(QStringLiteral("A"), a).SetParam(QStringLiteral("B"), b).Execute();
        ASSERT_EQ(echo.Result().RowCount(), 1);
        EXPECT_EQ(textOf(echo.Result().Value(0, 0)), textOf(a));
        EXPECT_EQ(textOf(echo.Result().Value(0, 1)), textOf(b));
        EXPECT_EQ(echo.Result().Value(0, 2).AsInteger(), !a.IsNull() && !b.IsNull() && textOf(a) == textOf(b) ? 1 : 0);
        if (!a.IsNull()) {
            find.SetParam(QStringLiteral("A"), a).Execute();
            EXPECT_EQ(find.Result().Value(0, 0).AsInteger(), values.indexOf(a));
        }
    }
    const TDbResultSet rs = S->Query(QStringLiteral("SELECT A, B FROM T ORDER BY K"));
    ASSERT_EQ(rs.RowCount(), n);
    for (int k = 0; k < n; ++k) {
        EXPECT_EQ(textOf(rs.Value(k, 0)), textOf(values[k])) << k;
        EXPECT_EQ(textOf(rs.Value(k, 1)), textOf(values[n - 1 - k])) << k;
    }
}

// Parameters set by position with the typed setters go in as they are, on every run of a
// statement kept between runs; identities follow each insert.
TEST_F(EngineStatementTest, StatementRunsAgainWithValuesSetByPosition)
{
    S->Execute(QStringLiteral("CREATE TABLE V (K INTEGER PRIMARY KEY AUTOINCREMENT, I INT, B BIGINT, F FLOAT, M MONEY, "
                              "X BIT, S NVARCHAR(20), D DATETIME, L IMAGE);"
                              "CREATE TABLE Plain (Name TEXT)"));
    TDbStatement insert(*S, QStringLiteral("INSERT INTO V (I, B, F, M, X, S, D, L) VALUES (:I, :B, :F, :M, :X, :S, :D, :L)"));
    const int i = insert.ParamIndex(QStringLiteral("I"));
    EXPECT_EQ(insert.ParamIndex(QStringLiteral(":i")), i);
    const int b = insert.ParamIndex(QStringLiteral("B")), f = insert.ParamIndex(QStringLiteral("F"));
    const int m = insert.ParamIndex(QStringLiteral("M")), x = insert.ParamIndex(QStringLiteral("X"));
    const int text = insert.ParamIndex(QStringLiteral("S")), d = insert.ParamIndex(QStringLiteral("D"));
    const int l = insert.ParamIndex(QStringLiteral("@L"));
    const TDateTime moment = EncodeDateTime(2024, 2, 29, 13, 45, 30, 250);
    const QByteArray bytes("\x00\x01\xFFzz", 5);
    insert.SetInteger(i, 42).SetInt64(b, int64_t(1) << 40).SetFloat(f, 2.5).SetCurrency(m, Currency::FromRaw(123456789));
    insert.SetBoolean(x, true).SetString(text, QStringLiteral("Ærø Å")).SetDateTime(d, moment).SetBlob(l, bytes);
    insert.Execute();
    EXPECT_EQ(S->Identity(), 1);
    S->Execute(QStringLiteral("INSERT INTO Plain VALUES ('no identity')"));
    EXPECT_EQ(S->Identity(), 1);
    insert.SetInteger(i, 7).SetNull(b).SetString(text, QStringLiteral("second")).SetParam(l, TDbValue::Null()).Execute();
    EXPECT_EQ(insert.RowsAffected(), 1);
    EXPECT_EQ(S->Identity(), 2);

    const TDbResultSet rs = S->Query(QStringLiteral("SELECT I, B, F, M, X, S, D, L FROM V ORDER BY K"));
    ASSERT_EQ(rs.RowCount(), 2);
    const QList<TDbValue> first{TDbValue(42), TDbValue::Int64(int64_t(1) << 40), TDbValue(2.5),
                                TDbValue(Currency::FromRaw(123456789)), TDbValue(true), TDbValue(QStringLiteral("Ærø Å")),
                                TDbValue(moment), TDbValue::Blob(bytes)};
    EXPECT_EQ(rs.Rows[0].toList(), first);
    QList<TDbValue> second = first;
    second[0] = TDbValue(7);
    second[1] = TDbValue::Null();
    second[5] = TDbValue(QStringLiteral("second"));
    second[7] = TDbValue::Null();
    EXPECT_EQ(rs.Rows[1].toList(), second);
}

// A kept statement runs on what is there now: a schema changed by this or another
// connection, its new text, a handler registered since; a run that fails leaves no rows.
TEST_F(EngineStatementTest, StatementFollowsTheSchemaItsTextAndTheHandlers)
{
    S->Execute(QStringLiteral("CREATE TABLE T (A INT); INSERT INTO T VALUES (1)"));
    TDbStatement select(*S, QStringLiteral("SELECT * FROM T"));
    select.Execute();
    EXPECT_EQ(select.Result().ColumnCount(), 1);
    S->Execute(QStringLiteral("ALTER TABLE T ADD B INT"));
    select.Execute();
    EXPECT_EQ(select.Result().ColumnCount(), 2);
    std::thread([this] { Engine.CreateSession()->Execute(QStringLiteral("ALTER TABLE T ADD C VARCHAR(5)")); }).join();
    select.Execute();
    ASSERT_EQ(select.Result().ColumnCount(), 3);
    EXPECT_EQ(select.Result().Columns[2].Name, QStringLiteral("C"));
    EXPECT_EQ(select.Result().Columns[2].DataType, TDbDataType::dtString);

    select.SetSQL(QStringLiteral("UPDATE T SET A = 2"));
    select.Execute();
    EXPECT_TRUE(select.Result().IsEmpty());
    EXPECT_EQ(select.RowsAffected(), 1);

    select.SetSQL(QStringLiteral("SELECT A FROM T WHERE A = :Missing"));
    EXPECT_THROW(select.Execute(), EDatabaseError);
    EXPECT_TRUE(select.Result().IsEmpty());
    EXPECT_EQ(select.Result().RowCount(), 0);

    TDbStatement tagged(*S, QStringLiteral("/*TEngineTest.Late*/SELECT 1"));
    tagged.Execute();
    EXPECT_EQ(tagged.Result().Value(0, 0).AsInteger(), 1);
    DbRegisterTagHandler(QStringLiteral("TEngineTest.Late"), [](TDbCallContext& call) {
        TDbResultSet rs;
        rs.Columns = {{QStringLiteral("N"), {}, TDbDataType::dtInteger}};
        rs.Rows.append({TDbValue(2)});
        call.SetResult(rs);
    });
    tagged.Execute();
    EXPECT_EQ(tagged.Result().Value(0, 0).AsInteger(), 2);
}

// A kept statement types the expressions the library gives no type as a batch does: by
// what the translation knows of them.
TEST_F(EngineStatementTest, StatementTypesExpressionsAsABatchDoes)
{
    const QString text = QStringLiteral("SELECT GETDATE() AS Now, CAST(1 AS BIT) AS Flag, CAST(2.5 AS MONEY) AS Amount, 7 AS N");
    const TDbResultSet batch = S->Query(text);
    TDbStatement statement(*S, text);
    statement.Execute();
    const TDbResultSet& kept = statement.Result();
    ASSERT_EQ(kept.ColumnCount(), 4);
    const TDbDataType expected[] = {TDbDataType::dtDateTime, TDbDataType::dtBoolean, TDbDataType::dtCurrency,
                                    TDbDataType::dtInteger};
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(kept.Columns[c].DataType, expected[c]);
        EXPECT_EQ(batch.Columns[c].DataType, expected[c]);
        EXPECT_EQ(kept.Value(0, c).DataType(), expected[c]);
    }
    EXPECT_EQ(kept.Value(0, 2).AsCurrency(), Currency::FromRaw(25000));
}

// A kept statement types its expressions on every run, and reads its columns again when
// another connection changes the schema under it: a column's new declaration counts, the
// expressions keep the kinds the translation knows.
TEST_F(EngineStatementTest, KeptStatementKeepsItsKindsOnEveryRunAndReadsChangedColumnsAgain)
{
    S->Execute(QStringLiteral("CREATE TABLE K (A INT); INSERT INTO K VALUES (2)"));
    TDbStatement select(*S, QStringLiteral("SELECT A, CAST(A AS BIT) AS Flag, CAST(A AS MONEY) AS Amount FROM K"));
    struct Case {
        const char* When;
        TDbValue A;
        Currency Amount;
    };
    const Case cases[] = {
        {"first run", TDbValue(2), Currency::FromRaw(20000)},
        {"run again", TDbValue(2), Currency::FromRaw(20000)},
        {"after the table was made again", TDbValue(Currency::FromRaw(25000)), Currency::FromRaw(25000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.When);
        if (&c == &cases[2])
            std::thread([this] {
                Engine.CreateSession()->Execute(
                    QStringLiteral("DROP TABLE K; CREATE TABLE K (A MONEY); INSERT INTO K VALUES (2.5)"));
            }).join();
        select.Execute();
        const TDbResultSet& rs = select.Result();
        ASSERT_EQ(rs.ColumnCount(), 3);
        ASSERT_EQ(rs.RowCount(), 1);
        EXPECT_EQ(rs.Columns[0].DataType, c.A.DataType());
        EXPECT_EQ(rs.Value(0, 0), c.A);
        EXPECT_EQ(rs.Columns[1].DataType, TDbDataType::dtBoolean);
        EXPECT_EQ(rs.Value(0, 1), TDbValue(true));
        EXPECT_EQ(rs.Columns[2].DataType, TDbDataType::dtCurrency);
        EXPECT_EQ(rs.Value(0, 2), TDbValue(c.Amount));
    }
}

// A statement whose last result was one row reads the first row of its next run into that
// row: each run gives the rows the same text gives in a batch of its own, whatever the row
// before held (a longer or shorter text, one not ASCII, an empty one, Null, a number), no
// row when none comes and every row when more come, also beside a second statement of the
// same text; a copy the caller took of a result, or of a text of it, keeps what it held.
TEST_F(EngineStatementTest, StatementReadsEachRunsRowsOverTheOneRowItKept)
{
    S->Execute(QStringLiteral("CREATE TABLE P (K INT, S NVARCHAR(40));"
                              "INSERT INTO P VALUES (1, 'Guest name'), (2, 'A much longer name of a guest'), (3, 'Ærø Å'),"
                              "(4, ''), (5, NULL), (6, 'x'), (7, 'Guest name'), (7, 'second of seven'), (8, 'Ann')"));
    const QString text =
        QStringLiteral("SELECT K, S, CASE WHEN K = 6 THEN K ELSE S END AS E FROM P WHERE K = :K ORDER BY S");
    TDbStatement select(*S, text), twin(*S, text);
    const auto expectAsABatch = [&](const TDbStatement& statement, int key) {
        SCOPED_TRACE(key);
        const TDbResultSet batch = S->Query(text, {{QStringLiteral("K"), key}});
        const TDbResultSet& rs = statement.Result();
        ASSERT_EQ(rs.ColumnCount(), batch.ColumnCount());
        ASSERT_EQ(rs.RowCount(), batch.RowCount());
        for (int r = 0; r < rs.RowCount(); ++r)
            EXPECT_EQ(rs.Rows[r].toList(), batch.Rows[r].toList()) << r;
    };
    const int keys[] = {1, 2, 1, 3, 1, 4, 1, 5, 1, 6, 1, 99, 1, 7, 1, 7, 6, 3, 2, 8};
    for (int key : keys) {
        select.SetParam(QStringLiteral("K"), key).Execute();
        expectAsABatch(select, key);
        twin.SetParam(QStringLiteral("K"), key == 1 ? 8 : 1).Execute();
        expectAsABatch(twin, key == 1 ? 8 : 1);
        expectAsABatch(select, key);
    }

    select.SetParam(QStringLiteral("K"), 1).Execute();
    const TDbResultSet copy = select.Result();
    const QString name = select.Result().Value(0, 1).AsString();
    select.SetParam(QStringLiteral("K"), 8).Execute();
    EXPECT_EQ(select.Result().Value(0, 1).AsString(), QStringLiteral("Ann"));
    EXPECT_EQ(name, QStringLiteral("Guest name"));
    ASSERT_EQ(copy.RowCount(), 1);
    EXPECT_EQ(copy.Value(0, 1).AsString(), QStringLiteral("Guest name"));
    EXPECT_EQ(copy.Value(0, 0), TDbValue(1));
}

// A parameter set again by name replaces the value of the one of that name, however the
// name is spelt (as first set, another text of it, another case, with a prefix), and a
// parameter of a name as long keeps its own value.
TEST_F(EngineStatementTest, ParameterSetAgainByNameReplacesTheValueOfThatName)
{
    TDbStatement select(*S, QStringLiteral("SELECT :Ab AS A, :Cd AS C"));
    const QString ab = QStringLiteral("Ab");
    const QString spellings[] = {ab, QString::fromLatin1("Ab"), QStringLiteral("aB"), QStringLiteral(":AB"),
                                 QStringLiteral("@ab"), ab};
    int round = 0;
    for (const QString& spelling : spellings) {
        SCOPED_TRACE(spelling.toStdString());
        ++round;
        select.SetParam(spelling, round).SetParam(QStringLiteral("Cd"), 100 + round).Execute();
        EXPECT_EQ(select.Params().Count(), 2);
        ASSERT_EQ(select.Result().RowCount(), 1);
        EXPECT_EQ(select.Result().Value(0, 0).AsInteger(), round);
        EXPECT_EQ(select.Result().Value(0, 1).AsInteger(), 100 + round);
    }
}

// Parameter names match without regard to case as Qt's case-blind comparison has it: ASCII
// letters fold, other characters that differ by the letters' case bit do not, and names
// with other characters fold as Qt folds them (the Kelvin sign is a k).
TEST(EngineParamsTest, NamesMatchWithoutRegardToCaseAsQtComparesThem)
{
    const char16_t* const pairs[][2] = {
        {u"AdultPax", u"adultpax"}, {u"Child1Pax", u"Child2Pax"}, {u"a[1]", u"a{1}"}, {u"a@b", u"a`b"},
        {u"x_y", u"x\x7fy"},     {u"N^", u"N~"},              {u"\u00c6r\u00f8", u"\u00e6R\u00d8"},
        {u"Kelvin", u"\u212Aelvin"}, {u"id", u"iD"},
    };
    for (const auto& pair : pairs) {
        const QString first = QString::fromUtf16(pair[0]), second = QString::fromUtf16(pair[1]);
        SCOPED_TRACE((first + u'/' + second).toStdString());
        const bool same = first.compare(second, Qt::CaseInsensitive) == 0;
        TDbParams params;
        params.Set(first, 1).Set(second, 2);
        EXPECT_EQ(params.Count(), same ? 1 : 2);
        EXPECT_EQ(params.Value(first).AsInteger(), same ? 2 : 1);
        EXPECT_EQ(params.IndexOf(second), same ? 0 : 1);
    }
}

// A setter by name in a loop finds each name where the look-up by name finds it: names set
// round after round in one order, then in another, then from another text of the same name;
// and, once a rename through Item has made two names the same text, the first of them.
TEST(EngineParamsTest, SettersByNameInALoopFindTheNamesTheLookUpFinds)
{
    const QString a = QStringLiteral("A"), b = QStringLiteral("Bb"), c = QStringLiteral("Ccc");
    const struct {
        const char* Name;
        QList<const QString*> Order;
    } rounds[] = {{"in order", {&a, &b, &c}}, {"again", {&a, &b, &c}}, {"another order", {&c, &a, &b}},
                  {"one only", {&b}}, {"repeated", {&b, &b, &a}}};
    TDbParams params;
    int value = 0;
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.Name);
        QHash<QString, int> expected;
        for (const QString* name : round.Order) {
            params.Set(*name, ++value);
            expected[*name] = value;
        }
        EXPECT_EQ(params.Count(), 3);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            EXPECT_EQ(params.Value(it.key()).AsInteger(), it.value()) << it.key().toStdString();
    }
    // Another text of the same name, and one in another case, set the same parameter.
    params.Set(QString::fromLatin1("Bb"), 50).Set(QStringLiteral("bB"), 51);
    EXPECT_EQ(params.Count(), 3);
    EXPECT_EQ(params.Value(b).AsInteger(), 51);

    // After a rename the list holds the same text twice: the first one is the one set.
    TDbParams renamed;
    renamed.Set(a, 1).Set(b, 2).Set(a, 3);
    renamed.Item(1).Name = a;
    renamed.Set(a, 4);
    EXPECT_EQ(std::as_const(renamed).Item(0).Value.AsInteger(), 4);
    EXPECT_EQ(std::as_const(renamed).Item(1).Value.AsInteger(), 2);
    EXPECT_EQ(renamed.Value(a).AsInteger(), 4);
}

// Money that the library holds as a number reads back as Currency rounds that number:
// amounts of four decimals, numbers near and at a half of the last place (1/32 is 312.5
// ten-thousandths: to even), negatives and numbers beyond the range where the product with
// 10000 is near enough.
TEST_F(EngineStatementTest, StoredMoneyReadsBackAsCurrencyRoundsTheNumber)
{
    S->Execute(QStringLiteral("CREATE TABLE M (N INT, A MONEY)"));
    const double numbers[] = {0.0,       1.2375,       -1.2375,           12.35,      0.1 + 0.2,
                              0.00005,   0.00015,      -0.00025,          1e-9,       -3.99995,
                              123456.7891, 879609302.2207, 879609302.22075, 9.87654321e12, -4.5e14,
                              0.03125,   0.09375,      -0.03125};
    TDbStatement insert(*S, QStringLiteral("INSERT INTO M VALUES (:N, :A)"));
    const int n = insert.ParamIndex(QStringLiteral("N"));
    const int a = insert.ParamIndex(QStringLiteral("A"));
    for (int i = 0; i < int(std::size(numbers)); ++i)
        insert.SetInteger(n, i).SetFloat(a, numbers[i]).Execute();
    TDbStatement select(*S, QStringLiteral("SELECT A FROM M ORDER BY N"));
    select.Execute();
    const TDbResultSet batch = S->Query(QStringLiteral("SELECT A FROM M ORDER BY N"));
    ASSERT_EQ(select.Result().RowCount(), int(std::size(numbers)));
    ASSERT_EQ(batch.RowCount(), int(std::size(numbers)));
    for (int i = 0; i < int(std::size(numbers)); ++i) {
        SCOPED_TRACE(QString::number(numbers[i], 'g', 17).toStdString());
        EXPECT_EQ(select.Result().Value(i, 0), TDbValue(Currency(numbers[i])));
        EXPECT_EQ(batch.Value(i, 0), TDbValue(Currency(numbers[i])));
    }
    EXPECT_EQ(select.Result().Value(1, 0).AsCurrency(), Currency::FromRaw(12375));
    EXPECT_EQ(select.Result().Value(5, 0).AsCurrency(), Currency::FromRaw(1));
    EXPECT_EQ(select.Result().Value(7, 0).AsCurrency(), Currency::FromRaw(-3));
    EXPECT_EQ(select.Result().Value(15, 0).AsCurrency(), Currency::FromRaw(312));
    EXPECT_EQ(select.Result().Value(16, 0).AsCurrency(), Currency::FromRaw(938));
}

// Read hands the rows over as they are read; the batch's last result set is the one that
// counts, also when a procedure or a command made it whole.
TEST_F(EngineStatementTest, ReadHandsTheLastResultSetToASink)
{
    class TRecorder : public IDbRowSink {
    public:
        void BeginResult(const QList<TDbColumn>& columns) override
        {
            ++Results;
            Columns.clear();
            for (const TDbColumn& c : columns)
                Columns << c.Name;
            Rows.clear();
            Ended = false;
        }
        void Row(const TDbRowReader& row) override
        {
            QStringList cells;
            for (int c = 0; c < row.ColumnCount(); ++c)
                cells << (row.Value(c).IsNull() ? QStringLiteral("null") : row.Value(c).AsString());
            Rows << cells.join(u':');
        }
        void EndResult() override { Ended = true; }
        int Results = 0;
        bool Ended = false;
        QStringList Columns, Rows;
    };
    TRecorder sink;
    EXPECT_EQ(S->Read(QStringLiteral("CREATE TABLE T (N INT, S VARCHAR(5)); INSERT INTO T VALUES (2, 'b'), (3, NULL);"
                                     "SELECT 'first' AS A; SELECT N, S FROM T ORDER BY N"),
                      {}, sink),
              2);
    EXPECT_EQ(sink.Results, 2);
    EXPECT_TRUE(sink.Ended);
    EXPECT_EQ(sink.Columns, (QStringList{QStringLiteral("N"), QStringLiteral("S")}));
    EXPECT_EQ(sink.Rows, (QStringList{QStringLiteral("2:b"), QStringLiteral("3:null")}));
    EXPECT_EQ(S->RowCount(), 2);

    TRecorder made;
    S->Read(QStringLiteral("DBCC INPUTBUFFER(%1)").arg(S->SPID()), {}, made);
    EXPECT_EQ(made.Results, 1);
    EXPECT_EQ(made.Columns.value(2), QStringLiteral("EventInfo"));
    ASSERT_EQ(made.Rows.size(), 1);
    EXPECT_TRUE(made.Rows[0].startsWith(QStringLiteral("Language Event:0:"))) << made.Rows[0].toStdString();
}

TEST(EngineResultSetTest, RowsKeepTheWidthOfTheFirst)
{
    TDbResultSet rs;
    rs.Columns = {{QStringLiteral("A"), {}, TDbDataType::dtInteger}, {QStringLiteral("B"), {}, TDbDataType::dtString}};
    rs.Rows = {{TDbValue(1), TDbValue(QStringLiteral("x"))}, {TDbValue(2), TDbValue()}};
    EXPECT_THROW(rs.Rows.append({TDbValue(3)}), EDatabaseError);
    ASSERT_EQ(rs.RowCount(), 2);
    rs.Rows[1][1] = TDbValue(QStringLiteral("y"));
    QStringList seen;
    for (const auto& row : std::as_const(rs.Rows))
        seen << QString::number(row[0].AsInteger()) + row.at(1).AsString();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("1x"), QStringLiteral("2y")}));
    EXPECT_EQ(rs.Rows.last()[0].AsInteger(), 2);
}

// The sub-select of IN whose WHERE has a term "(a OR b)" is read as a union of one select per
// disjunct: each gives the hand-counted rows, and the rows of the same text with the OR in
// double parentheses, which is read as it stands. In the sub-selects below "[" and "]" are
// the OR's parentheses. The cases: rows in by either side and by both, a NULL date, a
// cancelled reservation, the OR first and of three, an OR inside a disjunct, NOT IN with and
// without a NULL among the values, and a sub-select that reads the outer row.
TEST_F(EngineStatementTest, InSubSelectsWithAnOrTermGiveTheRowsOfTheWholeCondition)
{
    S->Execute(QStringLiteral("CREATE TABLE H (R INT, G INT, A VARCHAR(8), S INT);"
                              "CREATE TABLE L (R INT, G INT, A VARCHAR(8));"
                              "CREATE TABLE O (R INT);"
                              "INSERT INTO H VALUES (1, 0, NULL, 1), (1, 1, '20270105', 1), (2, 0, NULL, 1), (2, 1, '20261220', 1),"
                              "(3, 0, NULL, 7), (3, 1, '20270110', 7), (4, 0, NULL, 2), (4, 1, NULL, 2), (NULL, 0, NULL, 1),"
                              "(5, 0, NULL, 1), (5, 2, '20270120', 1);"
                              "INSERT INTO L VALUES (1, 0, '20270104'), (1, 1, '20270105'), (2, 0, '20270103'), (2, 1, '20261220'),"
                              "(3, 0, '20270110'), (3, 1, '20270110'), (4, 0, '20261201'), (4, 1, '20270101'), (NULL, 0, '20270102'),"
                              "(5, 2, '20270120'), (6, 0, '20270101');"
                              "INSERT INTO O VALUES (1), (2), (3), (4), (5), (6), (NULL)"));
    struct Case {
        const char* In;    // "IN" or "NOT IN"
        const char* Sub;
        const char* Rows;  // the outer R, in order
    };
    const char* const month =
        "[(H.G = 0 AND L.A >= '20270101' AND L.A <= '20270131') OR (H.G > 0 AND H.A >= '20270101' AND H.A <= '20270131')]";
    const QString join = QStringLiteral("SELECT DISTINCT H.R FROM H JOIN L ON L.R = H.R AND L.G = H.G WHERE ");
    const Case cases[] = {
        {"IN", "H.S < 7 AND %1", "1,2,5"},
        {"IN", "%1 AND H.S < 7", "1,2,5"},
        {"IN", "H.S < 7 AND [(H.G > 0 AND H.A >= '20270101' AND H.A <= '20270131') OR (H.G = 0 AND L.A >= '20270101' AND L.A <= '20270131') "
               "OR H.R = 4]",
         "1,2,4,5"},
        {"IN", "H.S < 8 AND %1", "1,2,3,5"},
        {"IN", "H.S < 7 AND [(H.G = 0 OR H.G = 2) AND H.R > 1 OR H.A < '20270101']", "2,4,5"},
    };
    const Case plain[] = {
        {"NOT IN", "SELECT H.R FROM H WHERE H.S < 7 AND [H.G = 0 OR H.A >= '20270115']", ""},
        {"NOT IN", "SELECT H.R FROM H WHERE H.S < 7 AND [H.G = 1 OR H.A >= '20270115']", "3,6"},
        {"IN", "SELECT H.R FROM H WHERE H.R = O.R AND [H.A >= '20270101' OR H.S = 2]", "1,3,4,5"},
        {"IN", "SELECT H.R FROM H WHERE [H.A >= '20270101' OR H.S = 2] AND H.G > 0", "1,3,4,5"},
    };
    const auto rowsOf = [](const TDbResultSet& rs) {
        QStringList n;
        for (int r = 0; r < rs.RowCount(); ++r)
            n << (rs.Value(r, 0).IsNull() ? QStringLiteral("null") : QString::number(rs.Value(r, 0).AsInteger()));
        return n.join(u',');
    };
    const auto check = [&](const Case& c, const QString& sub) {
        SCOPED_TRACE(sub.toStdString());
        const auto outer = [&](const QString& open, const QString& close) {
            return QStringLiteral("SELECT R FROM O WHERE R %1 (%2) ORDER BY R")
                .arg(QString::fromUtf8(c.In), QString(sub).replace(u'[', open).replace(u']', close));
        };
        EXPECT_EQ(rowsOf(S->Query(outer(QStringLiteral("("), QStringLiteral(")")))), QString::fromUtf8(c.Rows));
        EXPECT_EQ(rowsOf(S->Query(outer(QStringLiteral("(("), QStringLiteral("))")))), QString::fromUtf8(c.Rows));
    };
    for (const Case& c : cases)
        check(c, join + QString::fromUtf8(c.Sub).replace(QStringLiteral("%1"), QString::fromUtf8(month)));
    for (const Case& c : plain)
        check(c, QString::fromUtf8(c.Sub));
}

// The sub-select of IN whose own terms read the outer row alone, tested beside the IN, gives
// the hand-counted rows, the same as the term kept in the sub-select (written with a function
// that keeps it there and changes nothing): an outer value that is NULL where ISNULL, IN,
// IS NULL and <> meet it, a NULL among the sub-select's values and an outer NULL key, a
// sub-select left without a WHERE, one with DISTINCT, a term after the IN, and a term out of
// two sub-selects.
TEST_F(EngineStatementTest, InSubSelectTermsOfTheOuterRowGiveTheRowsOfTheTermKeptInside)
{
    S->Execute(QStringLiteral("CREATE TABLE O (K INT, D INT);"
                              "CREATE TABLE L (K INT, G INT);"
                              "CREATE TABLE M (K INT, G INT);"
                              "INSERT INTO O VALUES (1, 10), (2, NULL), (3, 20), (NULL, 10), (4, 30), (5, NULL);"
                              "INSERT INTO L VALUES (1, 1), (2, 1), (3, NULL), (NULL, 1), (4, 2), (5, 2);"
                              "INSERT INTO M VALUES (1, 1), (2, 1), (4, 1), (5, NULL)"));
    struct Case {
        const char* Where;   // "[" and "]" enclose the term of the outer row
        const char* Rows;    // O.K, in order
    };
    const Case cases[] = {
        {"O.K IN (SELECT L.K FROM L WHERE L.G = 1 AND [ISNULL(O.D, -1) IN (-1, 10)])", "1,2"},
        {"O.K IN (SELECT L.K FROM L WHERE L.G = 1 AND [O.D IN (10, 20)])", "1"},
        {"O.K IN (SELECT L.K FROM L WHERE [O.D IS NULL] AND L.G = 2)", "5"},
        {"O.K IN (SELECT L.K FROM L WHERE L.G = 2 AND [O.D <> 10])", "4"},
        {"O.K IN (SELECT L.K FROM L WHERE [O.D = 10])", "1"},
        {"O.K IN (SELECT DISTINCT L.K FROM L WHERE L.G IS NOT NULL AND [ISNULL(O.D, 0) < 25]) AND O.K > 1", "2,5"},
        {"O.K IN (SELECT L.K FROM L WHERE L.K IN (SELECT M.K FROM M WHERE M.G = 1 AND [O.D >= 10]))", "1,4"},
    };
    for (const Case& c : cases) {
        const QString where = QString::fromUtf8(c.Where);
        SCOPED_TRACE(where.toStdString());
        const QString lifted = QStringLiteral("SELECT O.K FROM O WHERE %1 ORDER BY O.K").arg(QString(where).remove(u'[').remove(u']'));
        const QString kept = QStringLiteral("SELECT O.K FROM O WHERE %1 ORDER BY O.K")
                                 .arg(QString(where).replace(u'[', QStringLiteral("(")).replace(u']', QStringLiteral(" AND POWER(2, 1) = 2)")));
        // The outer row's term left the sub-selects in one form and stayed in the other.
        EXPECT_FALSE(SubSelectOfIn(S->TranslatedText(lifted)).contains(QStringLiteral("O.D"))) << S->TranslatedText(lifted).toStdString();
        EXPECT_TRUE(SubSelectOfIn(S->TranslatedText(kept)).contains(QStringLiteral("O.D"))) << S->TranslatedText(kept).toStdString();
        EXPECT_EQ(RowsOf(S->Query(lifted)), QString::fromUtf8(c.Rows));
        EXPECT_EQ(RowsOf(S->Query(kept)), QString::fromUtf8(c.Rows));
    }
}

// A DISTINCT select whose items hold sub-selects over the outer row computes them once per
// set of outer values and gives the hand-counted rows, in order, the same as the select read
// as it stands (TOP keeps its text): outer rows that repeat their values, sub-selects over
// two outer tables, one outer table missing (NULLs), an outer NULL that a sub-select tests,
// texts of the outer row that differ only in case (each item sees its own row's text), a
// money value, an item that mixes the outer row and a sub-select.
TEST_F(EngineStatementTest, DistinctSelectsWithCorrelatedSubSelectsGiveTheRowsOfTheSelectAsWritten)
{
    S->Execute(QStringLiteral("CREATE TABLE O (K INT, R INT, G INT, D VARCHAR(5), V MONEY);"
                              "CREATE TABLE P (R INT, W INT);"
                              "CREATE TABLE A (R INT, G INT, T INT, C VARCHAR(5), Name VARCHAR(10));"
                              "INSERT INTO O VALUES (1, 1, 0, 'ab', 1.25), (1, 1, 0, 'ab', 1.25), (2, 1, 0, 'AB', 1.25), (3, 1, 1, 'x', 0),"
                              "(3, 1, 1, 'x', 0), (4, 2, 0, NULL, 2.5), (5, NULL, 0, 'ab', NULL), (6, NULL, NULL, 'Ab', NULL), (7, 3, 0, 'x', 7);"
                              "INSERT INTO P VALUES (1, 10), (1, 50), (2, 30), (3, NULL);"
                              "INSERT INTO A VALUES (1, 0, 10, 'AB', 'beta'), (1, 0, 20, 'ab', 'alpha'), (1, 1, 30, 'x', 'gamma'),"
                              "(2, 0, 30, NULL, 'delta'), (NULL, 0, 40, 'ab', 'eps'), (3, 0, NULL, 'X', NULL)"));
    const QString select = QStringLiteral(
        "SELECT DISTINCT %1 O.K, O.V, P.W, (SELECT TOP 1 A.Name FROM A WHERE A.R = O.R AND A.G = O.G ORDER BY A.Name) AS Name, "
        "(SELECT COUNT(*) FROM A WHERE A.R = O.R AND A.T = P.W) AS Both, (SELECT COUNT(*) FROM A WHERE O.R IS NULL) AS Nulls, "
        "(SELECT TOP 1 O.D + '-' + A.Name FROM A WHERE A.C = O.D ORDER BY A.Name) AS Texts, "
        "CASE WHEN O.K > 2 THEN (SELECT MAX(A.T) FROM A WHERE A.R = O.R) ELSE -O.K END AS Mixed "
        "FROM O LEFT JOIN P ON P.R = O.R ORDER BY O.K, P.W");
    const QString rewritten = select.arg(QString());
    ASSERT_TRUE(S->TranslatedText(rewritten).contains(QStringLiteral("#outer rows"))) << S->TranslatedText(rewritten).toStdString();
    const TDbResultSet rs = S->Query(rewritten);
    ASSERT_EQ(rs.ColumnCount(), 8);
    EXPECT_EQ(rs.Columns[3].Name, QStringLiteral("Name"));
    EXPECT_EQ(rs.Columns[7].Name, QStringLiteral("Mixed"));
    // K, V, W, the first name of the row's reservation and guest, the names of its
    // reservation with the type W, the names when R is NULL, its text and the first name of
    // that text (NULL for "x", whose first name is NULL), the largest type of its
    // reservation (or -K up to 2)
    const QStringList expected = {
        QStringLiteral("1:1.25:10:alpha:1:0:ab-alpha:-1"), QStringLiteral("1:1.25:50:alpha:0:0:ab-alpha:-1"),
        QStringLiteral("2:1.25:10:alpha:1:0:AB-alpha:-2"), QStringLiteral("2:1.25:50:alpha:0:0:AB-alpha:-2"),
        QStringLiteral("3:0:10:gamma:1:0:null:30"),        QStringLiteral("3:0:50:gamma:0:0:null:30"),
        QStringLiteral("4:2.5:30:delta:1:0:null:30"),      QStringLiteral("5:null:null:null:0:6:ab-alpha:null"),
        QStringLiteral("6:null:null:null:0:6:Ab-alpha:null"), QStringLiteral("7:7:null:null:0:0:null:null")};
    EXPECT_EQ(RowsOf(rs).toStdString(), expected.join(u',').toStdString());
    EXPECT_EQ(RowsOf(S->Query(select.arg(QStringLiteral("TOP 100")))).toStdString(), expected.join(u',').toStdString());
}

// A DISTINCT select whose sub-selects read columns that its joins make equal (an inner join,
// a LEFT JOIN whose nulls a later inner join rejects) shares their sets of outer values and
// gives the rows of the select read as it stands (TOP keeps its text), in order: link rows
// that repeat, a link without its reservation (left out by the inner join), a NULL key on
// either side, a reservation row of NULL guest, and a LEFT JOIN that nothing rejects, whose
// rows without a match read NULL where the other side has a value.
TEST_F(EngineStatementTest, DistinctSelectsOverColumnsMadeEqualByJoinsGiveTheRowsOfTheSelectAsWritten)
{
    S->Execute(QStringLiteral("CREATE TABLE X (L INT, R INT, G INT);"
                              "CREATE TABLE V (R INT, G INT, S INT);"
                              "CREATE TABLE M (R INT, F INT);"
                              "CREATE TABLE A (R INT, G INT, Name VARCHAR(10));"
                              "INSERT INTO X VALUES (1, 1, 0), (1, 1, 0), (2, 1, 1), (3, 2, 0), (4, 2, 0), (5, 3, 0), (6, NULL, 0), (7, 4, NULL),"
                              "(8, 1, 0), (9, 5, 0);"
                              "INSERT INTO V VALUES (1, 0, 1), (1, 1, 1), (2, 0, 9), (3, 0, 1), (4, NULL, 1), (NULL, 0, 1), (5, 0, 1);"
                              "INSERT INTO M VALUES (1, 7), (2, 8), (4, NULL), (NULL, 9);"
                              "INSERT INTO A VALUES (1, 0, 'one'), (1, 1, 'one b'), (2, 0, 'two'), (3, 0, 'three'), (NULL, 0, 'none'),"
                              "(4, NULL, 'four'), (5, 0, NULL)"));
    const QString items = QStringLiteral(
        "SELECT DISTINCT %1 X.L, (SELECT TOP 1 A.Name FROM A WHERE A.R = X.R ORDER BY A.Name) AS ByLink, "
        "(SELECT TOP 1 A.Name FROM A WHERE A.R = V.R ORDER BY A.Name) AS ByRow, "
        "(SELECT COUNT(*) FROM A WHERE A.R = V.R AND A.G = X.G) AS Guests, "
        "(SELECT COUNT(*) FROM A WHERE A.R = M.R AND A.G = V.G) AS Main ");
    struct Case {
        const char* From;
        bool Shared;         // whether the link's and the row's sets are one
        const char* Rows;    // L, ByLink, ByRow, Guests, Main
    };
    const Case cases[] = {
        {"FROM X LEFT JOIN V ON V.R = X.R AND V.G = X.G AND V.S < 9 JOIN M ON M.R = V.R ORDER BY X.L", true,
         "1:one:one:1:1,2:one:one:1:1,8:one:one:1:1"},
        {"FROM X JOIN V ON V.R = X.R AND V.G = X.G JOIN M ON M.R = X.R ORDER BY X.L", true,
         "1:one:one:1:1,2:one:one:1:1,3:two:two:1:1,4:two:two:1:1,8:one:one:1:1"},
        {"FROM X LEFT JOIN V ON V.R = X.R AND V.G = X.G LEFT JOIN M ON M.R = V.R ORDER BY X.L", false,
         "1:one:one:1:1,2:one:one:1:1,3:two:two:1:1,4:two:two:1:1,5:three:three:1:0,6:null:null:0:0,7:four:null:0:0,"
         "8:one:one:1:1,9:null:null:1:0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.From);
        const QString lifted = items.arg(QString()) + QString::fromUtf8(c.From);
        const QString text = S->TranslatedText(lifted);
        ASSERT_TRUE(text.contains(QStringLiteral("#outer rows"))) << text.toStdString();
        EXPECT_EQ(!text.contains(QStringLiteral("\"#outer values 3\"")), c.Shared) << text.toStdString();
        EXPECT_EQ(RowsOf(S->Query(lifted)).toStdString(), c.Rows);
        EXPECT_EQ(RowsOf(S->Query(items.arg(QStringLiteral("TOP 100")) + QString::fromUtf8(c.From))).toStdString(), c.Rows);
    }
}

// A correlated sub-select of a temporary table gets an index of the columns it compares with
// the outer row, and gives the hand-counted rows: a day and key with several rows, one with a
// NULL value, one without rows, an outer NULL day and key, texts that differ in case; the same
// select again (its index there already), with @@ROWCOUNT of the statement before it, after the
// table is made again with other rows, and through a cursor declared before its table is made.
TEST_F(EngineStatementTest, CorrelatedSubSelectsOfATemporaryTableGiveTheirRowsWithTheIndexTheyGet)
{
    S->Execute(QStringLiteral("CREATE TABLE O (N INT, D DATETIME, K INT, C VARCHAR(5));"
                              "INSERT INTO O VALUES (1, '20270101', 1, 'ab'), (2, '20270101', 2, 'AB'), (3, '20270102', 1, 'x'),"
                              "(4, '20270103', 1, NULL), (5, NULL, 1, 'Ab'), (6, '20270101', NULL, 'y')"));
    const QString made = QStringLiteral("CREATE TABLE #A (D CHAR(8) NOT NULL, K INT NULL, V INT NULL, C VARCHAR(5) NULL)\n");
    const QString first = QStringLiteral(
        "INSERT INTO #A VALUES ('20270101', 1, 2, 'AB'), ('20270101', 1, 3, NULL), ('20270101', 2, 5, 'z'), ('20270102', 1, NULL, 'ab'),"
        "('20270102', 1, 7, 'X'), ('20270101', NULL, 11, 'Y'), ('20270104', 1, 13, 'ab')\n");
    const QString select = QStringLiteral(
        "SELECT O.N, ISNULL((SELECT SUM(a.V) FROM #A a WHERE a.D = CONVERT(VARCHAR(8), O.D, 112) AND a.K = O.K), -1) AS S, "
        "(SELECT COUNT(*) FROM #A WHERE C = O.C) AS Same, @@ROWCOUNT AS Before FROM O "
        "WHERE EXISTS (SELECT 1 FROM #A b WHERE b.K = O.K) OR O.N = 6 ORDER BY O.N");
    const auto rowsOf = RowsOf;
    const auto indexes = [&] {
        return rowsOf(S->Query(QStringLiteral("SELECT name FROM sqlite_temp_master WHERE type = 'index' ORDER BY name")));
    };
    // N, the sum of the day and key (-1 for none), the rows of the same text, @@ROWCOUNT
    const QString firstRows = QStringLiteral("1:5:3:7,2:5:3:7,3:7:1:7,4:-1:0:7,5:-1:3:7,6:-1:1:7");
    EXPECT_EQ(rowsOf(S->Query(made + first + select)), firstRows);
    EXPECT_EQ(indexes(), QStringLiteral("#A$C~nocase,#A$D~nocase$K,#A$K"));
    EXPECT_EQ(rowsOf(S->Query(QStringLiteral("INSERT INTO #A VALUES ('20270103', 1, 17, NULL)\n") + select)),
              QStringLiteral("1:5:3:1,2:5:3:1,3:7:1:1,4:17:0:1,5:-1:3:1,6:-1:1:1"));
    EXPECT_EQ(rowsOf(S->Query(QStringLiteral("DROP TABLE #A\n") + made +
                              QStringLiteral("INSERT INTO #A VALUES ('20270101', 2, 19, 'ab'), ('20270102', 2, 23, 'ab')\n") + select)),
              QStringLiteral("2:19:2:2,6:-1:0:2"));
    EXPECT_EQ(indexes(), QStringLiteral("#A$C~nocase,#A$D~nocase$K,#A$K"));
    S->Execute(QStringLiteral("DROP TABLE #A"));
    EXPECT_EQ(indexes(), QString());
    // The cursor's select runs when it opens, after its table is made.
    S->Execute(QStringLiteral("DECLARE c CURSOR FOR SELECT O.N, (SELECT SUM(a.V) FROM #A a WHERE a.K = O.K) FROM O WHERE O.N = 3\n") + made +
               first + QStringLiteral("OPEN c"));
    const TDbResultSet fetched = S->Query(QStringLiteral("FETCH NEXT FROM c"));
    EXPECT_EQ(rowsOf(fetched), QStringLiteral("3:25"));
    S->Execute(QStringLiteral("CLOSE c\nDEALLOCATE c\nDROP TABLE #A"));
}

// Sub-selects of a select list that read columns of the same row, joined once by that row's
// number, give the rows of the select read as written (each sub-select kept apart by a term
// of its own that always holds): outer rows that repeat, a NULL key, a key of no link, a link
// that repeats, a row that repeats, NULL columns, a kind that only some keys have, texts that
// differ by their case, the same row's column also in a CASE and in the WHERE's sub-select,
// and a column of the select named like one of the row's, unqualified in the WHERE. Where
// TOP 1 has two different rows to choose from (no ORDER BY: the server names none in
// particular), every item reads the same one.
TEST_F(EngineStatementTest, SubSelectsOfColumnsOfOneRowGiveTheRowsOfTheSelectAsWritten)
{
    S->Execute(QStringLiteral("CREATE TABLE O (K INT, R INT, G INT);"
                              "CREATE TABLE X (R INT, G INT, AId INT);"
                              "CREATE TABLE A (AId INT, Kind INT, Name VARCHAR(10), City VARCHAR(10), Zip INT, K INT);"
                              "INSERT INTO O VALUES (1, 1, 0), (1, 1, 0), (2, 1, 1), (3, 2, 0), (4, NULL, 0), (5, 3, NULL), (6, 9, 0), (7, 4, 0),"
                              "(8, 5, 0);"
                              "INSERT INTO X VALUES (1, 0, 10), (1, 0, 10), (1, 1, 12), (2, 0, 13), (3, NULL, 14), (NULL, 0, 10), (4, 0, 15),"
                              "(5, 0, 16);"
                              "INSERT INTO A VALUES (10, 1, 'beta', 'Oslo', 100, NULL), (10, 1, 'beta', 'Oslo', 100, NULL),"
                              "(11, 1, 'alpha', NULL, NULL, NULL), (12, 1, NULL, 'x', 5, NULL), (13, 2, 'AB', 'y', 6, NULL),"
                              "(13, 1, 'ab', 'Y', 7, NULL), (14, 1, 'ab', 'z', 8, 3), (15, 1, 'Alpha', 'x', 9, NULL),"
                              "(16, 1, 'Gamma', 'Rome', 101, NULL), (16, 1, 'gamma', 'Bern', 102, NULL)"));
    const QString of = QStringLiteral("FROM X JOIN A ON A.AId = X.AId WHERE X.R = O.R AND X.G = O.G AND A.Kind = ");
    const QString select =
        QStringLiteral("SELECT O.K, (SELECT TOP 1 A.Name %1 1%2) AS Name, (SELECT TOP 1 A.City %1 1%3) AS City, "
                       "(SELECT TOP 1 A.Zip %1 1%4) AS Zip, (SELECT TOP 1 A.Name %1 2%5) AS Other, (SELECT TOP 1 A.Zip %1 2%6) AS OtherZip, "
                       "CASE WHEN (SELECT TOP 1 A.City %1 1%7) = 'X' THEN 'same' END AS Cased FROM O "
                       "WHERE K %8 AND EXISTS (SELECT 1 FROM A WHERE A.Name = (SELECT TOP 1 A.Name %1 1) OR O.R IS NULL OR O.R > 2) "
                       "ORDER BY Name, City, O.K")
            .arg(of);
    const auto written = [&](bool AApart, const char* ARows) {
        QString text = select;
        for (int i = 2; i <= 7; ++i)
            text = text.arg(AApart ? QStringLiteral(" AND %1 = %1").arg(i) : QString());
        return text.arg(QString::fromLatin1(ARows));
    };
    const QString shared = written(false, "< 8");
    ASSERT_TRUE(S->TranslatedText(shared).contains(QStringLiteral("\"#row 1\""))) << S->TranslatedText(shared).toStdString();
    ASSERT_FALSE(S->TranslatedText(written(true, "< 8")).contains(QStringLiteral("#row")));
    const TDbResultSet rs = S->Query(shared);
    ASSERT_EQ(rs.ColumnCount(), 7);
    EXPECT_EQ(rs.Columns[1].Name, QStringLiteral("Name"));
    EXPECT_EQ(rs.Columns[6].Name, QStringLiteral("Cased"));
    // K, the name, city and postcode of its kind 1 row, the name and postcode of its kind 2
    // row, and "same" where the city is "x" in any case; by name (NULL first, then without
    // regard to case), city and K; K 2 left out by the WHERE (its row's name is NULL)
    const QStringList expected = {
        QStringLiteral("4:null:null:null:null:null:null"), QStringLiteral("5:null:null:null:null:null:null"),
        QStringLiteral("6:null:null:null:null:null:null"),
        QStringLiteral("3:ab:Y:7:AB:6:null"),            QStringLiteral("7:Alpha:x:9:null:null:same"),
        QStringLiteral("1:beta:Oslo:100:null:null:null"), QStringLiteral("1:beta:Oslo:100:null:null:null")};
    EXPECT_EQ(RowsOf(rs).toStdString(), expected.join(u',').toStdString());
    EXPECT_EQ(RowsOf(S->Query(written(true, "< 8"))).toStdString(), expected.join(u',').toStdString());
    const QString chosen = RowsOf(S->Query(written(false, "= 8")));
    EXPECT_TRUE(chosen == u"8:Gamma:Rome:101:null:null:null" || chosen == u"8:gamma:Bern:102:null:null:null") << chosen.toStdString();
}

// Selects that differ only in the numbers and texts they compare with share one translation
// and one compiled statement, the literals bound as parameters: each gives its own rows,
// whichever ran before it. Every text is checked against hand-counted rows, and against the
// same text run on its own (a comment of its own makes it a text not seen before).
TEST_F(EngineStatementTest, SelectsThatDifferInTheirLiteralsGiveEachTheirOwnRows)
{
    S->Execute(QStringLiteral("CREATE TABLE G (N INT, S VARCHAR(20), D DATETIME, K VARCHAR(5));"
                              "INSERT INTO G VALUES (1, 'Ann', '20270101', '1'), (2, 'O''Brien', '20261231', '2'),"
                              "(3, 'ann ', '20270102 12:00', NULL), (-4, '', NULL, '4'), (5, NULL, '20270215', '5'),"
                              "(6, 'a b', '20270101', '6')"));
    struct Case {
        const char* Sql;
        const char* Rows;   // the N of the rows, in order
    };
    const Case cases[] = {
        {"SELECT N FROM G WHERE N = 1", "1"},
        {"SELECT N FROM G WHERE N = 2", "2"},
        {"SELECT N FROM G WHERE N = 7", ""},
        {"SELECT N FROM G WHERE N = -4", "-4"},
        {"SELECT N FROM G WHERE N = -5", ""},
        {"SELECT N FROM G WHERE N > 2 AND N <> 5 ORDER BY N", "3,6"},
        {"SELECT N FROM G WHERE N > 0 AND N <> 3 ORDER BY N", "1,2,5,6"},
        {"SELECT N FROM G WHERE S = 'Ann' ORDER BY N", "1,3"},
        {"SELECT N FROM G WHERE S = 'O''Brien'", "2"},
        {"SELECT N FROM G WHERE S = N'o''brien'", "2"},
        {"SELECT N FROM G WHERE S = ''", "-4"},
        {"SELECT N FROM G WHERE S = 'a b'", "6"},
        {"SELECT N FROM G WHERE S = NULL", ""},
        {"SELECT N FROM G WHERE S IS NULL", "5"},
        {"SELECT N FROM G WHERE ISNULL(S, 'x') = 'x'", "5"},
        {"SELECT N FROM G WHERE ISNULL(S, 'x') = 'Ann' ORDER BY N", "1,3"},
        {"SELECT N FROM G WHERE D >= '20270101' AND D < '20270102' ORDER BY N", "1,6"},
        {"SELECT N FROM G WHERE D >= '20261231' AND D < '20270101'", "2"},
        {"SELECT N FROM G WHERE D >= '2027-01-02' AND D < '2027-03-01' ORDER BY N", "3,5"},
        {"SELECT N FROM G WHERE N IN (1, 2) ORDER BY N", "1,2"},
        {"SELECT N FROM G WHERE N IN (3, 6) ORDER BY N", "3,6"},
        {"SELECT N FROM G WHERE N IN (5) ORDER BY N", "5"},
        {"SELECT N FROM G WHERE S IN ('Ann', 'a b') ORDER BY N", "1,3,6"},
        {"SELECT N FROM G WHERE S IN ('O''Brien', '') ORDER BY N", "-4,2"},
        {"SELECT N FROM G WHERE K = 1", "1"},
        {"SELECT N FROM G WHERE K = 4", "-4"},
        {"SELECT N FROM G WHERE N = '2'", "2"},
        {"SELECT N FROM G WHERE N = '3'", "3"},
        {"SELECT TOP 1 N FROM G WHERE N > 0 ORDER BY N", "1"},
        {"SELECT TOP 3 N FROM G WHERE N > 1 ORDER BY N", "2,3,5"},
        {"SELECT TOP 2 N FROM G WHERE N > 2 ORDER BY N", "3,5"},
        {"SELECT N, CASE WHEN N = 1 THEN 'one' ELSE 'other' END AS T FROM G WHERE N = 1", "1"},
        {"SELECT N, CASE WHEN N = 2 THEN 'one' ELSE 'other' END AS T FROM G WHERE N = 1", "1"},
    };
    const auto rowsOf = [](const TDbResultSet& rs) {
        QStringList n;
        for (int r = 0; r < rs.RowCount(); ++r)
            n << QString::number(rs.Value(r, 0).AsInteger());
        return n.join(u',');
    };
    // Twice over, the second time backwards: each text of a kind comes after others of its kind.
    int fresh = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < int(std::size(cases)); ++i) {
            const Case& c = cases[pass == 0 ? i : int(std::size(cases)) - 1 - i];
            SCOPED_TRACE(c.Sql);
            const QString sql = QString::fromUtf8(c.Sql);
            const TDbResultSet shared = S->Query(sql);
            EXPECT_EQ(rowsOf(shared), QString::fromUtf8(c.Rows));
            const TDbResultSet own = S->Query(QStringLiteral("-- %1\n").arg(++fresh) + sql);
            EXPECT_EQ(rowsOf(own), rowsOf(shared));
            ASSERT_EQ(own.ColumnCount(), shared.ColumnCount());
            for (int col = 0; col < own.ColumnCount(); ++col) {
                EXPECT_EQ(own.Columns[col].Name, shared.Columns[col].Name);
                EXPECT_EQ(own.Columns[col].DataType, shared.Columns[col].DataType);
                for (int r = 0; r < own.RowCount(); ++r)
                    EXPECT_EQ(own.Value(r, col), shared.Value(r, col));
            }
        }
    // Long IN lists of numbers, as the program writes them by the hundred.
    const char* const longLists[] = {"3,6", "1", "2,5", "3,6"};
    for (int shift = 0; shift < 4; ++shift) {
        QStringList numbers;
        for (int n = shift % 3; n < 600; n += 3)
            numbers << QString::number(n);
        SCOPED_TRACE(shift);
        EXPECT_EQ(rowsOf(S->Query(QStringLiteral("SELECT N FROM G WHERE N IN (%1) ORDER BY N").arg(numbers.join(u',')))),
                  QString::fromUtf8(longLists[shift]));
    }
}

}   // namespace

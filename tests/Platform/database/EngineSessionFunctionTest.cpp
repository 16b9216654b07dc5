// Registered scalar functions that read the database through the session whose statement
// calls them.
#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/DbRegistry.h"

#include <gtest/gtest.h>

namespace {

class EngineSessionFunctionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The number of notes with the text, read through the calling session.
        DbRegisterScalarFunction({QStringLiteral("EngineTestNoteCount"), 1, {}, false,
                                  [](TDbSession& ASession, const QList<TDbValue>& AArgs) {
                                      const TDbResultSet rs = ASession.Query(
                                          QStringLiteral("SELECT COUNT(*) FROM Note WHERE Text = :T"),
                                          {{QStringLiteral("T"), AArgs[0]}});
                                      return rs.Value(0, 0);
                                  }});
        DbRegisterScalarFunction({QStringLiteral("EngineTestBroken"), 0, {}, false,
                                  [](TDbSession& ASession, const QList<TDbValue>&) {
                                      return ASession.Query(QStringLiteral("SELECT Missing FROM Note")).Value(0, 0);
                                  }});
        Engine = std::make_unique<TDbEngine>(QStringLiteral(":memory:"));
        S = Engine->CreateSession();
        S->Execute(QStringLiteral("CREATE TABLE Note (Number INT, Text VARCHAR(20))"));
        S->Execute(QStringLiteral("INSERT INTO Note VALUES (1, 'a'), (2, 'b'), (3, 'a')"));
    }

    int Count(const QString& AText)
    {
        return S->Query(QStringLiteral("SELECT dbo.EngineTestNoteCount(:T)"), {{QStringLiteral("T"), AText}})
            .Value(0, 0)
            .AsInteger();
    }

    std::unique_ptr<TDbEngine> Engine;
    std::unique_ptr<TDbSession> S;
};

TEST_F(EngineSessionFunctionTest, TheFunctionReadsTheCallersDataAndTransaction)
{
    EXPECT_EQ(Count(QStringLiteral("a")), 2);
    S->BeginTransaction();
    S->Execute(QStringLiteral("INSERT INTO Note VALUES (4, 'a')"));
    EXPECT_EQ(Count(QStringLiteral("a")), 3) << "the caller's uncommitted row";
    S->Rollback();
    EXPECT_EQ(Count(QStringLiteral("a")), 2);
    // Once per row of the calling statement.
    const TDbResultSet rs = S->Query(QStringLiteral("SELECT Number, dbo.EngineTestNoteCount(Text) FROM Note ORDER BY Number"));
    ASSERT_EQ(rs.RowCount(), 3);
    EXPECT_EQ(rs.Value(1, 1).AsInteger(), 1);
    EXPECT_EQ(rs.Value(2, 1).AsInteger(), 2);
    EXPECT_EQ(S->LastStatement(), QStringLiteral("SELECT Number, dbo.EngineTestNoteCount(Text) FROM Note ORDER BY Number"));
}

TEST_F(EngineSessionFunctionTest, AFailingBodyFailsTheCallingStatement)
{
    EXPECT_THROW(S->Query(QStringLiteral("SELECT dbo.EngineTestBroken()")), EDatabaseError);
    EXPECT_EQ(Count(QStringLiteral("b")), 1) << "the session stays usable";
}

}   // namespace

namespace {

// A date-time function declared as such reads back as a date-time, also through the
// arithmetic of the statement; undeclared it stays the number it travels as.
TEST(EngineFunctionResultType, ADeclaredDateTimeReadsBackAsADateTime)
{
    const TDateTime day = EncodeDate(2025, 3, 14);
    for (const bool declared : {true, false}) {
        TDbScalarFunctionDef def;
        def.Name = declared ? QStringLiteral("EngineTestDayDeclared") : QStringLiteral("EngineTestDayPlain");
        def.ArgCount = 0;
        def.Body = [day](const QList<TDbValue>&) { return TDbValue::DateTime(day); };
        if (declared)
            def.ResultType = TDbDataType::dtDateTime;
        DbRegisterScalarFunction(def);
    }
    TDbEngine engine(QStringLiteral(":memory:"));
    auto session = engine.CreateSession();
    const TDbResultSet rs = session->Query(QStringLiteral(
        "SELECT dbo.EngineTestDayDeclared() AS D, DATEADD(day, 1, dbo.EngineTestDayDeclared()) AS Next, dbo.EngineTestDayPlain() AS P"));
    ASSERT_EQ(rs.RowCount(), 1);
    EXPECT_EQ(rs.Columns[0].DataType, TDbDataType::dtDateTime);
    EXPECT_EQ(rs.Value(0, 0).AsDateTime(), day);
    EXPECT_EQ(rs.Value(0, 1).AsDateTime(), IncDay(day));
    EXPECT_NE(rs.Columns[2].DataType, TDbDataType::dtDateTime);
}

}   // namespace

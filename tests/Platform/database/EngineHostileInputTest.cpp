// Texts and values that once crashed the engine or cut a statement short: deep nesting
// gives the server's error, and a character 0 is a value like any other when bound and
// refused when written into the text.
#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/TsqlLexer.h"

#include <gtest/gtest.h>

namespace {

class EngineHostileInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        S->Execute(QStringLiteral("CREATE TABLE T (N INT, Name VARCHAR(20))"));
        S->Execute(QStringLiteral("INSERT INTO T VALUES (1, 'ab'), (2, 'a')"));
    }

    TDbEngine Engine{QStringLiteral(":memory:")};
    std::unique_ptr<TDbSession> S = Engine.CreateSession();
};

QString Repeated(const char* text, int times)
{
    return QString::fromLatin1(text).repeated(times);
}

TEST_F(EngineHostileInputTest, DeepNestingGivesTheServersErrorAtEveryEntry)
{
    const int deep = 4000;
    const QString texts[] = {
        QStringLiteral("SELECT\n") + Repeated("(", deep) + QStringLiteral("1") + Repeated(")", deep),
        QStringLiteral("SELECT\n") + Repeated("- ", deep) + QStringLiteral("1"),
        QStringLiteral("SELECT\n") + Repeated("~ - ", deep) + QStringLiteral("1"),
        QStringLiteral("SELECT N FROM T WHERE\n") + Repeated("NOT ", deep) + QStringLiteral("N = 1"),
        QStringLiteral("SELECT\n") + Repeated("(SELECT ", deep) + QStringLiteral("1") + Repeated(")", deep),
        QStringLiteral("SELECT * FROM\n") + Repeated("(", deep) + QStringLiteral("T") + Repeated(")", deep),
        QStringLiteral("SELECT * FROM T\n") + Repeated("JOIN T ", deep) + Repeated("ON 1 = 1 ", deep),
        QStringLiteral("SELECT 1 UNION\n") + Repeated("(", deep) + QStringLiteral("SELECT 2") + Repeated(")", deep),
        QStringLiteral("IF 1 = 1\n") + Repeated("IF 1 = 1 ", deep) + QStringLiteral("SELECT 1"),
        QStringLiteral("BEGIN\n") + Repeated("BEGIN ", deep) + QStringLiteral("SELECT 1") + Repeated(" END", deep + 1),
        QStringLiteral("SELECT\n") + Repeated("ISNULL(", deep) + QStringLiteral("1") + Repeated(", 0)", deep),
    };
    const std::function<void(const QString&)> entries[] = {
        [&](const QString& sql) { S->Run(sql); },
        [&](const QString& sql) { S->Query(sql); },
        [&](const QString& sql) { S->Execute(sql); },
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.left(40).toStdString());
        for (const auto& entry : entries) {
            try {
                entry(text);
                ADD_FAILURE() << "no error";
            } catch (const EDatabaseError& e) {
                EXPECT_EQ(e.Number(), dbeNestedTooDeeply);
                EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Some part of your SQL statement is nested too deeply at line 2, column ")))
                    << e.Message().toStdString();
            }
        }
    }
    // The session stays usable, and nesting a person would write still runs.
    EXPECT_EQ(S->Query(QStringLiteral("SELECT ") + Repeated("(", 40) + QStringLiteral("N + 1") + Repeated(")", 40) +
                       QStringLiteral(" FROM T WHERE ") + Repeated("NOT ", 40) + QStringLiteral("N = 2"))
                  .Value(0, 0)
                  .AsInteger(),
              3);
    EXPECT_EQ(S->Query(QStringLiteral("SELECT ") + Repeated("(SELECT ", 10) + QStringLiteral("7") + Repeated(")", 10)).Value(0, 0).AsInteger(), 7);
}

TEST_F(EngineHostileInputTest, AChainOfExclusiveOrsStaysAsLongAsItsText)
{
    // The fuzzer's input: each '^' once doubled the translation of what stood before it.
    const QString found = QStringLiteral("fD~SERE^I^DBCCn^n^SERIIII^IEIIIIIII^DBCCn^n^SERE^I^DBCCn^n^SERIIII^IEInn^DBCCn^n^"
                                         "SERE^I^DBCCn^n^SERIIII^IEIIIIIII^DBCCn^n^SERE^I^DBCCn^n^SERIIII^IEIIIIIII");
    try {
        S->Run(found);
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Number(), dbeUnknownProcedure);
    }
    const TDbResultSet rs = S->Query(QStringLiteral("SELECT 5 ^ 3, 1") + Repeated(" ^ 1", 60) + QStringLiteral(", NULL ^ 1, N ^ 2, 1 ^ 2 + 3 ^ 4 FROM T WHERE N = 1"));
    EXPECT_EQ(rs.Value(0, 0).AsInteger(), 6);
    EXPECT_EQ(rs.Value(0, 1).AsInteger(), 1);
    EXPECT_TRUE(rs.Value(0, 2).IsNull());
    EXPECT_EQ(rs.Value(0, 3).AsInteger(), 3);
    EXPECT_EQ(rs.Value(0, 4).AsInteger(), 2);   // ((1 ^ 2) + 3) ^ 4: '+' and '^' rank alike, from the left
}

TEST_F(EngineHostileInputTest, ACharacterZeroIsBoundWholeAndRefusedInTheText)
{
    const QString nul(QChar(0));
    // Bound, the value is compared whole: it matches nothing, and is stored and read back whole.
    for (const QString& value : {QStringLiteral("ab") + nul, QStringLiteral("a") + nul + QStringLiteral("b"), nul}) {
        SCOPED_TRACE(value.toStdString());
        EXPECT_EQ(S->Query(QStringLiteral("SELECT COUNT(*) FROM T WHERE Name = :Name"), {{QStringLiteral("Name"), value}}).Value(0, 0).AsInteger(), 0);
    }
    const QString stored = QStringLiteral("x") + nul + QStringLiteral("' OR '1' = '1");
    S->Execute(QStringLiteral("INSERT INTO T VALUES (3, :Name)"), {{QStringLiteral("Name"), stored}});
    const TDbResultSet rs = S->Query(QStringLiteral("SELECT N, Name FROM T WHERE Name = :Name"), {{QStringLiteral("Name"), stored}});
    ASSERT_EQ(rs.RowCount(), 1);
    EXPECT_EQ(rs.Value(0, 0).AsInteger(), 3);
    EXPECT_EQ(rs.Value(0, 1).AsString(), stored);

    // Written into the text, it is refused where it stands rather than ending the statement there.
    const QString texts[] = {
        QStringLiteral("SELECT COUNT(*) FROM T\nWHERE Name = 'ab") + nul + QStringLiteral("' OR 1 = 1"),
        QStringLiteral("SELECT [N") + nul + QStringLiteral("] FROM T"),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        try {
            S->Query(text);
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Number(), dbeUnsupportedConstruct);
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("A character 0 in a text or name is not supported by the embedded database engine at line ")))
                << e.Message().toStdString();
        }
    }
}

}   // namespace

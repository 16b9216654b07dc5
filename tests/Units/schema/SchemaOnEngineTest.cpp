// The schema's tables on the embedded engine: T-SQL written as the program writes it runs
// with the server's meaning on them.
#include "Units/schema/SchemaDDL.h"

#include "Platform/database/DbEngine.h"
#include "Platform/rtl/DateTime.h"
#include "Units/schema/VelkadoFX.h"

#include <gtest/gtest.h>

TEST(SchemaOnEngineTest, DateTimeColumnsTakeDateTextsAndCompareAsDates)
{
    TDbEngine engine(QStringLiteral(":memory:"));
    auto session = engine.CreateSession();
    for (const QString& statement : TSchemaDDL::CreateTable(*VelkadoDef->CashBox()))
        session->Execute(statement);

    session->Execute(QStringLiteral("/*Test.Insert*/INSERT INTO dbo.CashBox (Name, MarkAsDeleted, Amount) "
                                    "VALUES ('Bar', '20240229 13:45:30:000', 12.5)"));
    session->Execute(QStringLiteral("/*Test.Insert*/INSERT INTO dbo.CashBox (Name, MarkAsDeleted, Amount) "
                                    "VALUES ('Front desk', '20231231', 1)"));

    const TDbResultSet stored = session->Query(QStringLiteral(
        "/*Test.Select*/SELECT MarkAsDeleted FROM dbo.CashBox WITH (NOLOCK) WHERE Name = 'BAR'"));
    ASSERT_EQ(stored.Rows.size(), 1);
    EXPECT_DOUBLE_EQ(stored.Value(0, 0).AsDateTime(), double(EncodeDateTime(2024, 2, 29, 13, 45, 30, 0)));

    const TDbResultSet since = session->Query(QStringLiteral(
        "/*Test.Select*/SELECT Name FROM dbo.CashBox WITH (NOLOCK) WHERE MarkAsDeleted >= '20240101'"));
    ASSERT_EQ(since.Rows.size(), 1);
    EXPECT_EQ(since.Value(0, 0).AsString(), QStringLiteral("Bar"));
}

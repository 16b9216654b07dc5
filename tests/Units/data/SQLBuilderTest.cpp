// The statement text of a data class built on its own, without a dataset or a connection:
// the lines, the parameters to fill and the ORDER BY that the builder hands back.
#include "tests/support/QStringPrinter.h"

#include "Units/data/SQLBuilder.h"

#include <gtest/gtest.h>

namespace {

// Table T: K (key), A and B (integers), C (text).
void FillSmallTable(TTableDef& def)
{
    def.SetTableName(QStringLiteral("T"));
    def.Add(QStringLiteral("K"), TFieldType::ftInteger, 4, true, false, true, 0, 0, {}, {}, {}, {});
    def.Add(QStringLiteral("A"), TFieldType::ftInteger, 4, false, true, false, 0, 0, {}, {}, {}, {});
    def.Add(QStringLiteral("B"), TFieldType::ftInteger, 4, false, true, false, 0, 0, {}, {}, {}, {});
    def.Add(QStringLiteral("C"), TFieldType::ftString, 20, false, true, false, 0, 0, {}, {}, {}, {});
    for (int i = 0; i < def.Count(); ++i)
        def.Items(i)->Original = true;
}

QString Params(const TSQLBuildResult& AResult)
{
    QStringList params;
    for (const TSQLParamValue& p : AResult.Params)
        params << p.Name + u'=' + p.Value.AsString();
    return params.join(u',');
}

TEST(TSQLBuilderTest, ConditionsNameTheParametersTheyNeed)
{
    TTableDef def;
    FillSmallTable(def);
    def.Items(1)->FieldValue = Variant(7);
    def.Items(2)->FieldValue = Variant(1);
    def.Items(2)->FieldNull = TNullInWhere::niwAND;   // a Null test that names no parameter
    def.Items(3)->FieldValue = Variant(QStringLiteral("x"));
    def.Items(3)->FieldOperator = {TOperatorInWhere::oiwLIKE};
    const TSQLBuilder builder(QStringLiteral("TSmallFX"), &def);

    const TSQLBuildResult generated = builder.Build(TSQLBuildSettings{}, {});
    EXPECT_EQ(generated.Lines, (QStringList{"/*TSmallFX.CreateSQL*/ SELECT * FROM dbo.T WITH (NOLOCK) ",
                                            "WHERE dbo.T.A=:A", "AND dbo.T.C LIKE :C"}));
    EXPECT_EQ(Params(generated), QStringLiteral("A=7,C=x"));

    // A hand-written select that names a parameter gets its value, not a second condition.
    TSQLBuildSettings handWritten;
    handWritten.SelectSQL = {QStringLiteral("SELECT * FROM T WHERE A > :A")};
    handWritten.WhereSQL = {QStringLiteral("AND B = 2")};
    const TSQLBuildResult own = builder.Build(handWritten, {});
    EXPECT_EQ(own.Lines, (QStringList{"SELECT * FROM T WHERE A > :A", "AND dbo.T.C LIKE :C", "AND B = 2"}));
    EXPECT_EQ(Params(own), QStringLiteral("A=7,C=x"));
}

TEST(TSQLBuilderTest, TheFirstWhereLineOpensTheClauseByItsLeadingAndOnly)
{
    TTableDef def;
    FillSmallTable(def);
    const TSQLBuilder builder(QStringLiteral("TSmallFX"), &def);
    const struct {
        const char* First;
        const char* Opened;
    } cases[] = {
        {"AND A = 1", "WHERE A = 1"},
        {"  and A = 1", "  WHERE A = 1"},
        {"A BETWEEN 1 AND 2", "WHERE A BETWEEN 1 AND 2"},
        {"ANDERSEN = 1", "WHERE ANDERSEN = 1"},
        {"(A = 1 AND B = 2)", "WHERE (A = 1 AND B = 2)"},
    };
    for (const auto& c : cases) {
        TSQLBuildSettings settings;
        settings.SelectSQL = {QStringLiteral("SELECT * FROM T")};
        settings.WhereSQL = {QString::fromLatin1(c.First), QStringLiteral("AND C = 'x'")};
        EXPECT_EQ(builder.Build(settings, {}).Lines, (QStringList{"SELECT * FROM T", QString::fromLatin1(c.Opened), "AND C = 'x'"}))
            << c.First;
    }
}

TEST(TSQLBuilderTest, OrderAndExecModes)
{
    TTableDef def;
    FillSmallTable(def);
    def.Items(1)->SortNumber = 2;
    def.Items(2)->SortNumber = -1;
    const TSQLBuilder builder(QStringLiteral("TSmallFX"), &def);
    TSQLBuildSettings settings;
    settings.OptionFast = 10;
    const TSQLBuildResult sorted = builder.Build(settings, {});
    EXPECT_EQ(sorted.OrderBySQL, QStringLiteral("ORDER BY dbo.T.B DESC,dbo.T.A"));
    EXPECT_EQ(sorted.Lines.mid(1), (QStringList{"ORDER BY dbo.T.B DESC,dbo.T.A", "OPTION (FAST 10)"}));

    settings.OrderBySQL = QStringLiteral("ORDER BY C");
    settings.CustomOrderBy = true;
    EXPECT_EQ(builder.Build(settings, {}).OrderBySQL, QStringLiteral("ORDER BY C"));

    // An exec-mode statement keeps its text and fills every value it names.
    def.Items(0)->FieldValue = Variant(3);
    def.Items(3)->FieldValue = Variant(QStringLiteral("y"));
    TSQLBuildSettings values;
    values.ExecSQLMode = TExecSQLMode::esqlValues;
    values.SelectSQL = {QStringLiteral("INSERT INTO dbo.T (C,K) VALUES (:C,:K)")};
    const TSQLBuildResult insert = builder.Build(values, {});
    EXPECT_EQ(insert.Lines.first(), QStringLiteral("INSERT INTO dbo.T (C,K) VALUES (:C,:K)"));
    EXPECT_EQ(Params(insert), QStringLiteral("K=3,C=y"));
    TSQLBuildSettings none;
    none.SelectMode = {TSelectMode::smNone};
    EXPECT_EQ(builder.Build(none, {}).Lines.last(), QStringLiteral("WHERE 1=2"));
}

}   // namespace

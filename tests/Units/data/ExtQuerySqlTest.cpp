// The statements a data class builds: select text, conditions, order, grouping, hints and
// the exec-mode INSERT, UPDATE and DELETE.
#include "DataTestSupport.h"
#include "Units/data/ExtQuery.h"
#include "Units/foundation/StringsCL.h"
#include "Units/schema/VelkadoFX.h"
#include "Units/startup/UnitTable.h"

#include <gtest/gtest.h>

namespace {

class TCustomerFX : public TExtQuery {
public:
    TCustomerFX() { SetTableDef(VelkadoDef->Customer()); }
};

// A small table: A, B (integers), C (text), D (float), K (key).
class TSmallFX : public TExtQuery {
public:
    TSmallFX()
    {
        TTableDef def;
        def.SetTableName(QStringLiteral("T"));
        def.Add(QStringLiteral("K"), TFieldType::ftInteger, 4, true, false, true, 0, 0, {}, {}, {}, {});
        def.Add(QStringLiteral("A"), TFieldType::ftInteger, 4, false, true, false, 0, 0, {}, {}, {}, {});
        def.Add(QStringLiteral("B"), TFieldType::ftInteger, 4, false, true, false, 0, 0, {}, {}, {}, {});
        def.Add(QStringLiteral("C"), TFieldType::ftString, 20, false, true, false, 0, 0, {}, {}, {}, {});
        def.Add(QStringLiteral("D"), TFieldType::ftFloat, 8, false, true, false, 0, 0, {}, {}, {}, {});
        SetTableDef(&def);
    }
};

QStringList Lines(TExtQuery& q)
{
    q.MarkSQLChanged();
    q.CreateSQL();
    QStringList lines;
    for (int i = 0; i < q.SQL().Count(); ++i)
        lines << q.SQL().Strings(i);
    return lines;
}

// Data classes bind the read-only default state, which needs a connection file.
class ExtQuerySqlTest : public TPoolTest {
protected:
    void SetUp() override
    {
        TPoolTest::SetUp();
        UnitTable::StartUnits(UnitTable::TLayer::Schema);
    }
};

} // namespace

TEST_F(ExtQuerySqlTest, CustomerWithoutValuesSelectsEverything)
{
    TCustomerFX q;
    EXPECT_EQ(Lines(q), QStringList{QStringLiteral("/*TCustomerFX.CreateSQL*/ SELECT * FROM dbo.Customer WITH (NOLOCK) ")});
}

TEST_F(ExtQuerySqlTest, ValuesBecomeParameterisedConditions)
{
    TCustomerFX q;
    q.SetAsInteger(QStringLiteral("CustomerNumber"), 7);
    EXPECT_EQ(q.GetAsInteger(QStringLiteral("CustomerNumber")), 7);
    EXPECT_EQ(Lines(q).value(1), QStringLiteral("WHERE dbo.Customer.CustomerNumber=:CustomerNumber"));
    EXPECT_EQ(q.Params().ParamByName(QStringLiteral("CustomerNumber")).AsInteger(), 7);

    q.SetAsString(QStringLiteral("LASTNAME"), QStringLiteral("O'Brien"));
    const QStringList lines = Lines(q);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[2], QStringLiteral("AND dbo.Customer.LASTNAME=:LASTNAME"));
    // The text travels as a parameter, never inside the statement.
    EXPECT_FALSE(q.SQL().Text().contains(QStringLiteral("Brien")));
    EXPECT_EQ(q.Params().ParamByName(QStringLiteral("LASTNAME")).AsString(), QStringLiteral("O'Brien"));
}

TEST_F(ExtQuerySqlTest, ClosedValuesReadBackWithDefaults)
{
    TCustomerFX q;
    EXPECT_EQ(q.GetAsInteger(QStringLiteral("HotelNumber")), 0);
    EXPECT_EQ(q.GetAsString(QStringLiteral("LASTNAME")), QString());
    EXPECT_FALSE(q.GetAsBoolean(QStringLiteral("LocalHotel")));
    EXPECT_TRUE(q.IsNull(QStringLiteral("HotelNumber")));
    EXPECT_EQ(q.MaxInt(QStringLiteral("HotelNumber")), -1);
    EXPECT_THROW(q.GetAsInteger(QStringLiteral("NoSuchColumn")), Exception);
    EXPECT_THROW(q.SetValues(QStringLiteral("NoSuchColumn"), Variant(1)), Exception);
}

TEST_F(ExtQuerySqlTest, SelectModeNoneSelectsNothingWhateverElseIsSet)
{
    TSmallFX q;
    q.SetAsInteger(QStringLiteral("A"), 1);
    q.TableDef()->GetItem(QStringLiteral("B"))->SortNumber = 1;
    q.SetOptionFast(5);
    q.SetGroupBy(true);
    q.WhereSQL().Add(QStringLiteral("AND C = 'x'"));
    q.SetSelectMode({TSelectMode::smNone});
    EXPECT_EQ(Lines(q), (QStringList{QStringLiteral("/*TSmallFX.CreateSQL*/ SELECT * FROM dbo.T WITH (NOLOCK) "),
                                     QStringLiteral("WHERE 1=2")}));
}

TEST_F(ExtQuerySqlTest, NumberListsGoInAsInListsWithoutParameters)
{
    TSmallFX q;
    q.SetAsCSV(QStringLiteral("A"), QStringLiteral("1, 2,3"));
    EXPECT_EQ(Lines(q).value(1), QStringLiteral("WHERE dbo.T.A in (1,2,3)"));
    EXPECT_EQ(q.Params().Count(), 0);

    TStringList values;
    values.AddObject(QStringLiteral("5"), TTStrings::IntToObject(5));
    values.AddObject(QStringLiteral("7"), TTStrings::IntToObject(7));
    q.TableDef()->Add(QStringLiteral("B"), values);
    EXPECT_EQ(Lines(q).value(2), QStringLiteral("AND dbo.T.B in (5,7)"));

    // Anything but whole numbers would be spliced into the statement: refused.
    for (const char* bad : {"1);DROP TABLE T;--", "1,x", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(q.SetAsCSV(QStringLiteral("A"), QString::fromLatin1(bad)), Exception);
    }
    q.SetValues(QStringLiteral("A"), Variant(QStringLiteral("1) OR (1=1")));
    EXPECT_THROW(Lines(q), Exception);
}

TEST_F(ExtQuerySqlTest, NullFormsAndOperators)
{
    struct TCase {
        const char* Name;
        std::function<void(TSmallFX&)> Set;
        QStringList Where;   // the lines after the SELECT line
    };
    using enum TOperatorInWhere;
    const TCase cases[] = {
        {"OR null as first condition", [](TSmallFX& q) { q.SetAsNULL(QStringLiteral("B"), TNullInWhere::niwOR); },
         {QStringLiteral("WHERE dbo.T.B IS NULL")}},
        {"OR null after a condition",
         [](TSmallFX& q) {
             q.SetAsInteger(QStringLiteral("A"), 1);
             q.SetAsNULL(QStringLiteral("B"), TNullInWhere::niwOR);
         },
         {QStringLiteral("WHERE dbo.T.A=:A"), QStringLiteral(" OR dbo.T.B IS NULL")}},
        {"NAND null as first", [](TSmallFX& q) { q.SetAsNULL(QStringLiteral("B"), TNullInWhere::niwNAND); },
         {QStringLiteral("WHERE  NOT dbo.T.B IS NULL")}},
        {"AND null with a value adds nothing",
         [](TSmallFX& q) {
             q.SetAsInteger(QStringLiteral("A"), 1);
             q.SetAsNULL(QStringLiteral("A"), TNullInWhere::niwAND);
         },
         {}},
        {"AND null after", 
         [](TSmallFX& q) {
             q.SetAsInteger(QStringLiteral("A"), 1);
             q.SetAsNULL(QStringLiteral("B"), TNullInWhere::niwAND);
         },
         {QStringLiteral("WHERE dbo.T.A=:A"), QStringLiteral(" AND dbo.T.B IS NULL")}},
        {"OR with a value",
         [](TSmallFX& q) {
             q.SetAsInteger(QStringLiteral("B"), 4);
             q.SetAsNULL(QStringLiteral("B"), TNullInWhere::niwOR);
         },
         {QStringLiteral("WHERE IsNull(dbo.T.B, :B) = :B")}},
        {"greater or equal",
         [](TSmallFX& q) {
             q.SetAsInteger(QStringLiteral("A"), 1);
             q.SetOperation(QStringLiteral("A"), {oiwGreaterThan, oiwEquals});
         },
         {QStringLiteral("WHERE dbo.T.A>=:A")}},
        {"less than",
         [](TSmallFX& q) {
             q.SetAsInteger(QStringLiteral("A"), 1);
             q.SetOperation(QStringLiteral("A"), {oiwLessThan});
         },
         {QStringLiteral("WHERE dbo.T.A<:A")}},
        {"not equal and like",
         [](TSmallFX& q) {
             q.SetAsInteger(QStringLiteral("A"), 1);
             q.SetOperation(QStringLiteral("A"), {oiwNotEquals});
             q.SetValues(QStringLiteral("C"), Variant(QStringLiteral("x%")));
             q.SetOperation(QStringLiteral("C"), {oiwLIKE});
         },
         {QStringLiteral("WHERE dbo.T.A <> :A"), QStringLiteral("AND dbo.T.C LIKE :C")}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSmallFX q;
        c.Set(q);
        EXPECT_EQ(Lines(q).mid(1), c.Where);
    }
}

TEST_F(ExtQuerySqlTest, SettingAStringResetsTheOperatorToEquality)
{
    TSmallFX q;
    q.SetOperation(QStringLiteral("C"), {TOperatorInWhere::oiwLIKE});
    q.SetAsString(QStringLiteral("C"), QStringLiteral("x"));
    EXPECT_EQ(q.Operation(QStringLiteral("C")), TOperatorInWhereSet{TOperatorInWhere::oiwEquals});
}

TEST_F(ExtQuerySqlTest, HandWrittenSelectKeepsItsOwnParameter)
{
    TCustomerFX q;
    q.SelectSQL().Add(&q, QStringLiteral("Hotels"), QStringLiteral(" SELECT * FROM dbo.Customer WHERE HotelNumber = :HotelNumber"));
    q.SetAsInteger(QStringLiteral("HotelNumber"), 3);
    EXPECT_EQ(Lines(q), QStringList{QStringLiteral("/*TCustomerFX.Hotels*/ SELECT * FROM dbo.Customer WHERE HotelNumber = :HotelNumber")});
    EXPECT_EQ(q.Params().ParamByName(QStringLiteral("HotelNumber")).AsInteger(), 3);

    q.SelectSQL().InsertField(QStringLiteral("1 AS One"));
    EXPECT_EQ(q.SelectSQL().Strings(0),
              QStringLiteral("/*TCustomerFX.Hotels*/ SELECT * ,1 AS One FROM dbo.Customer WHERE HotelNumber = :HotelNumber"));
}

TEST_F(ExtQuerySqlTest, ExtraConditionLinesJoinTheWhereClause)
{
    TSmallFX q;
    q.WhereSQL().Add(QStringLiteral("AND C = 'x'"));
    EXPECT_EQ(Lines(q).value(1), QStringLiteral("WHERE C = 'x'"));
    q.SetAsInteger(QStringLiteral("A"), 1);
    EXPECT_EQ(Lines(q).mid(1), (QStringList{QStringLiteral("WHERE dbo.T.A=:A"), QStringLiteral("AND C = 'x'")}));

    TSmallFX p;
    p.CreateParams(QStringLiteral("?;Name"), QStringLiteral("P1;P2"));
    EXPECT_EQ(p.WhereSQL().Strings(0), QStringLiteral("AND -1 <> :P1"));
    EXPECT_EQ(p.WhereSQL().Strings(1), QStringLiteral("AND Name = :P2"));
    EXPECT_THROW(p.CreateParams(QStringLiteral("A;B"), QStringLiteral("P1")), Exception);
}

TEST_F(ExtQuerySqlTest, OrderGroupAndOptionLines)
{
    TSmallFX q;
    q.TableDef()->GetItem(QStringLiteral("A"))->SortNumber = 2;
    q.TableDef()->GetItem(QStringLiteral("B"))->SortNumber = -1;
    EXPECT_EQ(Lines(q).value(1), QStringLiteral("ORDER BY dbo.T.B DESC,dbo.T.A"));

    q.SetOptionFast(10);
    q.SetOptionSQL(QStringLiteral("OPTION (RECOMPILE)"));
    EXPECT_EQ(Lines(q).last(), QStringLiteral("OPTION (FAST 10)"));
    q.SetOptionFast(0);
    EXPECT_EQ(Lines(q).last(), QStringLiteral("OPTION (RECOMPILE)"));

    TSmallFX g;
    g.TableDef()->GetItem(QStringLiteral("C"))->GroupNumber = 1;
    g.TableDef()->GetItem(QStringLiteral("K"))->GroupNumber = 2;
    g.TableDef()->GetItem(QStringLiteral("A"))->GroupNumber = 3;
    g.TableDef()->GetItem(QStringLiteral("B"))->GroupNumber = 4;
    g.TableDef()->GetItem(QStringLiteral("D"))->GroupNumber = -5;
    g.SetGroupBy(true);
    EXPECT_EQ(Lines(g).last(), QStringLiteral("GROUP BY C, K, A, B, D"));
    // Built afresh each time, not accumulated.
    EXPECT_EQ(Lines(g).size(), 2);
}

TEST_F(ExtQuerySqlTest, CallersOrderByMustNameColumns)
{
    TSmallFX q;
    q.SetOrderBySQL(QStringLiteral("ORDER BY c.LastName DESC, [First Name], 2"));
    EXPECT_EQ(Lines(q).last(), QStringLiteral("ORDER BY c.LastName DESC, [First Name], 2"));
    for (const char* bad : {"ORDER BY 1; DROP TABLE T", "ORDER BY (SELECT 1)", "LastName", "ORDER BY A -- x", "ORDER BY LASTNAME ,",
                            "ORDER BY @@VERSION", "ORDER BY @Column", "ORDER BY A,,B"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(q.SetOrderBySQL(QString::fromLatin1(bad)), Exception);
    }
}

TEST_F(ExtQuerySqlTest, TableHintClauses)
{
    using enum TSQLTableHint;
    const struct {
        TSQLTableHintSet Hints;
        const char* Clause;
    } cases[] = {
        {{}, " WITH (NOLOCK) "},
        {{sthNone}, " WITH (NOLOCK) "},
        {{sthNoLock}, " WITH (NOLOCK) "},
        {{sthRowLock}, " WITH (UPDLOCK,ROWLOCK) "},
        {{sthLock}, " WITH (UPDLOCK,ROWLOCK) "},
        {{sthReadCommitted}, " WITH (READCOMMITTED) "},
        {{sthReadCommitted, sthReadPast, sthRowLock}, " WITH (READPAST,READCOMMITTED,UPDLOCK,ROWLOCK) "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Clause);
        TSmallFX q;
        q.SetTableHintSet(c.Hints);
        EXPECT_EQ(q.GetTableHintSQL(), QString::fromLatin1(c.Clause));
    }
}

TEST_F(ExtQuerySqlTest, PrefixesAndCountAndColumnCheck)
{
    TSmallFX q;
    q.TableDef()->PrefixAllAttr(QStringLiteral("t"));
    q.SetAsInteger(QStringLiteral("A"), 1);
    EXPECT_EQ(Lines(q).value(1), QStringLiteral("WHERE t.A=:A"));

    TSmallFX c;
    c.SelectCount();
    EXPECT_EQ(Lines(c).first(), QStringLiteral("/*TSmallFX.SelectCount*/ SELECT COUNT(*) FROM T WITH (NOLOCK) "));

    TSmallFX e;
    e.SelectFieldExist(QStringLiteral("T'x"), QStringLiteral("A"));
    EXPECT_TRUE(Lines(e).first().contains(QStringLiteral("SysObjects.Name = 'T''x' AND SysColumns.Name = 'A'")));
}

TEST_F(ExtQuerySqlTest, DeleteAttributesKeepsNamedAndKeyColumns)
{
    TSmallFX q;
    q.DeleteAttributes(QStringLiteral("A;C"));
    ASSERT_EQ(q.TableDef()->Count(), 3);
    EXPECT_EQ(q.TableDef()->Items(0)->FieldName, QStringLiteral("K"));
    EXPECT_EQ(q.TableDef()->Items(1)->FieldName, QStringLiteral("A"));
    EXPECT_EQ(q.TableDef()->Items(2)->FieldName, QStringLiteral("C"));
}

TEST_F(ExtQuerySqlTest, ComponentNamesAreUniqueAmongOwners)
{
    TSmallFX owner;
    auto* a = new TSmallFX;
    auto* b = new TSmallFX;
    owner.InsertComponent(a);
    owner.InsertComponent(b);
    // Only the owners' components count, not the owners themselves.
    EXPECT_EQ(owner.Name(), QStringLiteral("SmallFX"));
    EXPECT_EQ(a->Name(), QStringLiteral("SmallFX"));
    EXPECT_EQ(b->Name(), QStringLiteral("SmallFX1"));
    auto* c = new TSmallFX;
    a->InsertComponent(c);
    EXPECT_EQ(c->Name(), QStringLiteral("SmallFX2"));
}

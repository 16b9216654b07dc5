// Categories on the demo chain: the member selects of groups and collections against plain
// selects (a category reached both through a collection and a chosen group comes twice, the
// chosen groups last), the group types of a sales channel, the discount members and their
// reopening, the edit with trimmed texts, the highest number, and lists that would change
// a statement.
#include "tests/Units/dataclasses/WareDemoTestSupport.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/BasicClient.h"
#include "Units/dataclasses/CategoryFX.h"

#include <QStringList>
#include <functional>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

class TCategoryTest : public TWareDemoTest {
protected:
    void SetUp() override
    {
        TWareDemoTest::SetUp();
        Company = Int(S("SELECT MIN(CustomerNumber) FROM CategoryGroupXTabCustomer"));
        DiscountGroup = Int(S("SELECT GroupNumber FROM CategoryGroup WHERE Type = 18"));
    }
    // The category numbers of every row of an open data class, in row order.
    static QString Numbers(TCategoryFX& ACategories, const QString& AColumn = S("CategoryNumber"))
    {
        QStringList items;
        TDataSet& rows = *ACategories.ActiveDataset();
        for (rows.First(); !rows.Eof(); rows.Next())
            items << rows.FieldByName(AColumn)->AsString();
        return items.join(u',');
    }
    int Company = 0;
    int DiscountGroup = 0;
};

TEST_F(TCategoryTest, MemberSelectsFollowGroupsCollectionsAndTypes)
{
    ASSERT_GT(Company, 0);
    ASSERT_GT(DiscountGroup, 0);
    const QString company = QString::number(Company);
    const QString discount = QString::number(DiscountGroup);
    // The live members of live groups for the company, as each part reads them.
    const QString collected = S("SELECT C.CategoryNumber FROM CategoryCollection CC "
                                "JOIN CategoryCollectionCustomerXTab CCX ON CCX.CollectionNumber = CC.CollectionNumber AND CCX.CustomerNumber = %1 "
                                "JOIN CategoryGroup G ON G.GroupNumber = CCX.GroupNumber AND ISNULL(G.MarkAsDeleted, 0) = 0 "
                                "JOIN CategoryXTabCategoryGroup X ON X.GroupNumber = G.GroupNumber AND X.CustomerNumber = %1 "
                                "JOIN Category C ON C.CategoryNumber = X.CategoryNumber AND ISNULL(C.MarkAsDeleted, 0) = 0 "
                                "WHERE ISNULL(CC.MarkAsDeleted, 0) = 0 ORDER BY CCX.SortNumber, X.SortNumber")
                                .arg(Company);
    const QString chosen = S("SELECT C.CategoryNumber FROM CategoryGroupXTabCustomer GC "
                             "JOIN CategoryXTabCategoryGroup X ON X.GroupNumber = GC.GroupNumber AND X.CustomerNumber = GC.CustomerNumber "
                             "JOIN Category C ON C.CategoryNumber = X.CategoryNumber AND ISNULL(C.MarkAsDeleted, 0) = 0 "
                             "WHERE GC.CustomerNumber = %1 AND GC.GroupNumber = %2 ORDER BY GC.SortNumber, X.SortNumber")
                             .arg(Company)
                             .arg(DiscountGroup);
    const QString collectionsOnly = Column(collected);
    const QString groupsOnly = Column(chosen);
    ASSERT_FALSE(collectionsOnly.isEmpty());
    ASSERT_FALSE(groupsOnly.isEmpty());
    const QString byName = S("SELECT X.CategoryNumber FROM CategoryXTabCategoryGroup X JOIN Category C ON C.CategoryNumber = X.CategoryNumber "
                             "WHERE X.CustomerNumber = %1 %2 ORDER BY C.Text");

    const struct {
        const char* What;
        std::function<void(TCategoryFX&)> Select;
        QString Expected;
    } cases[] = {
        // Every collection listed: the deleted one adds nothing.
        {"collections", [&](TCategoryFX& c) { c.SelectCategoryGroupMembers(S("1,2"), QString(), Company); }, collectionsOnly},
        {"chosen groups", [&](TCategoryFX& c) { c.SelectCategoryGroupMembers(QString(), discount, Company); }, groupsOnly},
        {"both: chosen groups after every collection member",
         [&](TCategoryFX& c) { c.SelectCategoryGroupMembers(S("1, 2"), discount, Company); }, collectionsOnly + u',' + groupsOnly},
        {"one group by name", [&](TCategoryFX& c) { c.SelectCategoryGroupMembers(DiscountGroup, Company); },
         Column(byName.arg(company, S("AND X.GroupNumber = ") + discount))},
        {"listed groups by name", [&](TCategoryFX& c) { c.SelectCategoryGroupMembers(discount, Company, true); },
         Column(byName.arg(company, S("AND X.GroupNumber IN (") + discount + u')'))},
        {"any group by name", [&](TCategoryFX& c) { c.SelectCategoryGroupMembers(QString(), Company, false); },
         Column(byName.arg(company, QString()))},
    };
    for (const auto& c : cases) {
        TCategoryFX categories;
        c.Select(categories);
        categories.Open();
        EXPECT_EQ(Numbers(categories), c.Expected) << c.What;
    }

    // The category reached both ways comes twice.
    TCategoryFX both;
    both.SelectCategoryGroupMembers(S("1"), discount, Company);
    both.Open();
    const QString first = groupsOnly.section(u',', 0, 0);
    EXPECT_EQ(Numbers(both).split(u',').count(first), 2);
    both.Last();
    EXPECT_GE(both.FieldByName(S("SortNumberGroup"))->AsInteger(), 10000);

    TCategoryFX extended;
    extended.SelectCategoryGroupMembers(discount, Company, true);
    extended.Open();
    ASSERT_FALSE(extended.IsEmpty());
    EXPECT_EQ(extended.FieldByName(S("GroupNumber"))->AsInteger(), DiscountGroup);
}

TEST_F(TCategoryTest, IncludedTypesAndTheDiscountMembers)
{
    const QString inTypes = S("SELECT COUNT(*) FROM Category WHERE EXISTS (SELECT 1 FROM CategoryXTabCategoryGroup X "
                              "JOIN CategoryGroup G ON G.GroupNumber = X.GroupNumber WHERE G.Type IN (%1) "
                              "AND X.CategoryNumber = Category.CategoryNumber)");
    const struct {
        const char* What;
        const char* Types;
        TChosenType Kind;
        const char* SqlTypes;
    } cases[] = {
        {"a company", "18", TChosenType::ctCompany, "18"},
        {"a sales channel adds 15, 16, 17", "18", TChosenType::ctSalesChannel, "18,15,16,17"},
        {"a sales channel alone", "", TChosenType::ctSalesChannel, "15,16,17"},
        {"no type", "", TChosenType::ctGuest, "-1"},
    };
    for (const auto& c : cases) {
        TCategoryFX categories;
        categories.SelectOnlyIncluded(S(c.Types), c.Kind);
        categories.Open();
        EXPECT_EQ(categories.RecordCount(), Int(inTypes.arg(S(c.SqlTypes)))) << c.What;
    }
    TCategoryFX sales;
    sales.SelectOnlyIncluded(S("18"), TChosenType::ctSalesChannel);
    sales.Open();
    TCategoryFX company;
    company.SelectOnlyIncluded(S("18"), TChosenType::ctCompany);
    company.Open();
    EXPECT_GT(sales.RecordCount(), company.RecordCount());

    // The live members of every discount group, once per membership.
    TCategoryFX* shared = TCategoryFX::SharedDiscount();
    EXPECT_EQ(Numbers(*shared),
              Column(S("SELECT C.CategoryNumber FROM Category C JOIN CategoryXTabCategoryGroup X ON X.CategoryNumber = C.CategoryNumber "
                       "JOIN CategoryGroup G ON G.GroupNumber = X.GroupNumber WHERE G.Type = 18 AND ISNULL(C.MarkAsDeleted, 0) = 0 "
                       "ORDER BY X.SortNumber, C.SortNumber, X.CustomerNumber")));
    shared->Client()->Close();
    EXPECT_EQ(TCategoryFX::SharedDiscount(), shared);
    EXPECT_TRUE(shared->Client()->Active());
    EXPECT_EQ(TCategoryFX::Shared()->Client()->RecordCount(), Int(S("SELECT COUNT(*) FROM Category")));
}

TEST_F(TCategoryTest, PlainSelectsOrderAndLeaveOutAsAsked)
{
    const struct {
        const char* What;
        std::function<void(TCategoryFX&)> Select;
        const char* Sql;
        bool Ordered;   // the hall set-up's statement has no order of its own
    } cases[] = {
        {"every category by sort number and name", [](TCategoryFX& c) { c.SelectCategories(); },
         "SELECT CategoryNumber FROM Category ORDER BY SortNumber, Text", true},
        {"live ones", [](TCategoryFX& c) { c.SelectCategories(); c.SelectOnlyActive(); },
         "SELECT CategoryNumber FROM Category WHERE ISNULL(MarkAsDeleted, 0) = 0 ORDER BY SortNumber, Text", true},
        {"the members of hotel-property groups", [](TCategoryFX& c) { c.SelectForHallSetup(15); },
         "SELECT X.CategoryNumber FROM CategoryXTabCategoryGroup X JOIN CategoryGroup G ON G.GroupNumber = X.GroupNumber "
         "WHERE G.Type = 15", false},
    };
    for (const auto& c : cases) {
        TCategoryFX categories;
        c.Select(categories);
        categories.Open();
        QStringList numbers = Numbers(categories).split(u',');
        QStringList expected = Column(S(c.Sql)).split(u',');
        if (!c.Ordered) {
            numbers.sort();
            expected.sort();
        }
        EXPECT_EQ(numbers, expected) << c.What;
        EXPECT_FALSE(numbers.join(QString()).isEmpty()) << c.What;
    }
}

TEST_F(TCategoryTest, ListsThatAreNoNumbersRaiseBeforeTheStatementChanges)
{
    const struct {
        const char* What;
        std::function<void(TCategoryFX&)> Select;
    } cases[] = {
        {"included types", [](TCategoryFX& c) { c.SelectOnlyIncluded(S("1) OR (1=1"), TChosenType::ctCompany); }},
        {"groups", [this](TCategoryFX& c) { c.SelectCategoryGroupMembers(S("1) OR (1=1"), Company, true); }},
        {"collections", [this](TCategoryFX& c) { c.SelectCategoryGroupMembers(S("1) OR (1=1"), S("1"), Company); }},
        {"groups of collections", [this](TCategoryFX& c) { c.SelectCategoryGroupMembers(S("1"), S("1;DELETE FROM Category"), Company); }},
    };
    for (const auto& c : cases) {
        TCategoryFX categories;
        const QString select = categories.SelectSQL().Text();
        const QString where = categories.WhereSQL().Text();
        EXPECT_THROW(c.Select(categories), EConvertError) << c.What;
        EXPECT_EQ(categories.SelectSQL().Text(), select) << c.What;
        EXPECT_EQ(categories.WhereSQL().Text(), where) << c.What;
    }
    EXPECT_GT(Int(S("SELECT COUNT(*) FROM Category")), 0);
}

TEST_F(TCategoryTest, EditTrimsTextsAndTheHighestNumberOfAnEmptyTableIsZero)
{
    const int number = Int(S("SELECT MIN(CategoryNumber) FROM Category"));
    Committed([&](TDbState* AState) {
        TCategoryFX::EditCategory(AState, number, S("  Key account \t"), S("\n Big customers  "));
        TCategoryFX::EditCategory(AState, 999999, S("Nobody"), S("Nothing"));
    });
    const TDbResultSet row = Query(S("SELECT Text, Description FROM Category WHERE CategoryNumber = %1").arg(number));
    EXPECT_EQ(row.Value(0, 0).AsString(), S("Key account"));
    EXPECT_EQ(row.Value(0, 1).AsString(), S("Big customers"));
    EXPECT_EQ(Int(S("SELECT COUNT(*) FROM Category WHERE Text = 'Nobody'")), 0);

    TCategoryFX categories;
    EXPECT_EQ(categories.MaxIdentity(), Int(S("SELECT MAX(CategoryNumber) FROM Category")));
    Execute(S("DELETE FROM Category"));
    EXPECT_EQ(categories.MaxIdentity(), 0);
}

}   // namespace

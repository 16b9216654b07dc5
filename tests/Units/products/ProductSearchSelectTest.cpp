// The product data class on the small demo hotel: product names to numbers, and the product
// search's select and manager, their rows counted against plain SQL on the same data.
#include "tests/Units/gui/GuiTestSupport.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/customers/CustomerFX.h"
#include "Units/foundation/ProductKL.h"
#include "Units/productcore/PensionTypeFX.h"
#include "Units/productcore/ProductSubTypeFX.h"
#include "Units/productcore/ProductTypeFX.h"
#include "Units/products/ProductFX.h"
#include "Units/products/ProductMX.h"
#include "Platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
using I = TSearchCriteriaProductInclude;

class ProductSearchSelectTest : public TGuiDbTest {
protected:
    void SetUp() override
    {
        TGuiDbTest::SetUp();
        SignIn(Manager);
    }
    void TearDown() override
    {
        // The code tables' shared lists hold the pool's state.
        ProductTypeFX::TUnitController::Finalization();
        ProductSubTypeFX::TUnitController::Finalization();
        PensionTypeFX::TUnitController::Finalization();
        TGuiDbTest::TearDown();
    }

    // The rows of the search select, by name.
    QStringList Search(TProductType AKind, const QString& AName, TSearchCriteriaProductIncludes AIncludes,
                       const QString& AVisible = {}, const QString& AProductType = {},
                       TBooleanFunction AJoin = TBooleanFunction::bfAND)
    {
        TProductFX products;
        products.SelectForSearchResult(AKind, AName, AIncludes, QString(), TBooleanFunction::bfOR, AVisible, true, QString(),
                                       AProductType, QString(), QString(), AJoin);
        products.Client()->Open();
        QStringList names;
        for (products.Client()->First(); !products.Client()->Eof(); products.Client()->Next())
            names << products.Client()->FieldByName(S("ProductName"))->AsString();
        names.sort();
        return names;
    }

    // Products of a kind whose last priced day is on or after the system date.
    int CurrentBySql(bool ADayProduct) const
    {
        return QueryInt(S("SELECT COUNT(*) FROM Products P WHERE P.DayProduct = :D AND "
                          "(SELECT MAX(DateStamp) FROM ProductPrice PP WHERE PP.ProductNumber = P.ProductNumber) >= "
                          "(SELECT SystemDate FROM System)"),
                        {{S("D"), ADayProduct ? 1 : 0}});
    }
};

TEST_F(ProductSearchSelectTest, NamesBecomeNumbers)
{
    const int roomOnly = QueryInt(S("SELECT ProductNumber FROM Products WHERE ProductName = 'Room only'"));
    ASSERT_GT(roomOnly, 0);
    const QString known = QString::number(roomOnly);
    struct TCase {
        const char* Names;
        QString Expected;
    };
    const TCase cases[] = {
        {"Room only,nul,EMPTY, Nowhere", known + S(",-1,-3,-2")},
        {"room only", known},                       // the database compares without case
        {"Room only,,NUL", known},                  // two commas end the list
        {"", QString()},
        {" NUL", S("-2")},                          // NUL is compared before trimming
        {"Room only' OR 1=1 --", S("-2")},          // a name is a value, never SQL
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TProductFX::GetProductNumbers(S(c.Names)), c.Expected) << c.Names;
}

TEST_F(ProductSearchSelectTest, SearchSelectsByKindTextAndPrices)
{
    const TSearchCriteriaProductIncludes current{I::scpiVelkado, I::scpiOnline};
    const QStringList overnight = Search(TProductType::ptOvernight, QString(), current);
    EXPECT_EQ(overnight.size(), CurrentBySql(false));
    EXPECT_TRUE(overnight.contains(S("Room only")));
    EXPECT_EQ(Search(TProductType::ptDayProduct, QString(), current).size(), CurrentBySql(true));
    EXPECT_EQ(Search(TProductType::ptOvernight, S("B*"), current), QStringList{S("Bed and breakfast")});
    // Name and type joined: with AND both must hold, with OR either.
    EXPECT_EQ(Search(TProductType::ptOvernight, S("Room*"), current, {}, S("Conf*"), TBooleanFunction::bfAND),
              QStringList());
    QStringList roomOrAccommodation;
    for (const QString& name : overnight)
        if (name.startsWith(S("Room")) ||
            QueryInt(S("SELECT COUNT(*) FROM Products p JOIN ProductTypes t ON t.ProductTypeNumber = p.ProductTypeNumber "
                       "WHERE p.ProductName = :N AND t.Text LIKE 'Accomm%'"),
                     {{S("N"), name}}) > 0)
            roomOrAccommodation << name;
    EXPECT_GT(roomOrAccommodation.size(), 1);
    EXPECT_EQ(Search(TProductType::ptOvernight, S("Room*"), current, {}, S("Accomm*"), TBooleanFunction::bfOR),
              roomOrAccommodation);
    // Products without any price are listed besides the others.
    const int unpriced = QueryInt(
        S("SELECT COUNT(*) FROM Products P WHERE NOT EXISTS (SELECT * FROM ProductPrice PP WHERE PP.ProductNumber = P.ProductNumber)"));
    ASSERT_GT(unpriced, 0);
    EXPECT_EQ(Search(TProductType::ptOvernight, QString(), current + I::scpiEmpty).size(), overnight.size() + unpriced);
    // Only online products, or none of them: the demo's online weekend.
    EXPECT_EQ(Search(TProductType::ptOvernight, QString(), {I::scpiOnline}), QStringList{S("Online weekend")});
    QStringList notOnline = overnight;
    notOnline.removeAll(S("Online weekend"));
    EXPECT_EQ(Search(TProductType::ptOvernight, QString(), {I::scpiVelkado}), notOnline);

    // After the last priced day the products are expired, no longer current: the demo's early
    // booking ended the day before the system date.
    const QStringList expired = Search(TProductType::ptOvernight, QString(), current + I::scpiExpired);
    EXPECT_EQ(expired, QStringList{S("Early booking")});
    EXPECT_FALSE(overnight.contains(S("Early booking")));
    Execute(S("UPDATE System SET SystemDate = '20991231'"));
    QStringList all = overnight + expired;
    all.sort();
    EXPECT_EQ(Search(TProductType::ptOvernight, QString(), current + I::scpiExpired), all);
    EXPECT_TRUE(Search(TProductType::ptOvernight, QString(), current).isEmpty());
}

TEST_F(ProductSearchSelectTest, DatesAreTheFirstAndLastPricedDay)
{
    TProductFX products;
    products.SelectForSearchResult(TProductType::ptOvernight, S("Room only"), {I::scpiVelkado, I::scpiOnline}, QString(),
                                   TBooleanFunction::bfOR, S(";ProductName;ProductDate;"), true, QString(), QString(),
                                   QString(), QString(), TBooleanFunction::bfAND);
    products.Client()->Open();
    ASSERT_EQ(products.Client()->RecordCount(), 1);
    const int number = products.Client()->FieldByName(S("ProductNumber"))->AsInteger();
    const QString first = FormatDateTime(S("yyyymmdd"), products.Client()->FieldByName(S("ProductDate"))->AsDateTime());
    const QString last = FormatDateTime(S("yyyymmdd"), products.Client()->FieldByName(S("ProductEndDate"))->AsDateTime());
    const auto prices = [&](const char* ACondition, const QString& ADay) {
        return QueryInt(S("SELECT COUNT(*) FROM ProductPrice WHERE ProductNumber = :P AND DateStamp ") + S(ACondition) +
                            S(" :D"),
                        {{S("P"), number}, {S("D"), ADay}});
    };
    EXPECT_GT(prices("=", first), 0) << first.toStdString();
    EXPECT_EQ(prices("<", first), 0);
    EXPECT_GT(prices("=", last), 0) << last.toStdString();
    EXPECT_EQ(prices(">", last), 0);
    EXPECT_LT(first, last);
}

TEST_F(ProductSearchSelectTest, ManagerLooksUpTheTypeNames)
{
    TProductMX manager(nullptr, TXState::GetDefaultState(), S("TformSearchResultProduct"), TRecentlyUsedObjectTypes::recentProducts, -1);
    auto* criteria = static_cast<TCriteriaProduct*>(manager.Criteria());
    EXPECT_FALSE(criteria->Exist());
    criteria->FName = S("Half*");
    criteria->ProductInclude(I::scpiVelkado, true);
    criteria->ProductInclude(I::scpiOnline, true);
    EXPECT_TRUE(criteria->Exist());
    ASSERT_TRUE(manager.RefreshData());
    TBasicClient* rows = manager.MasterDataset();
    ASSERT_EQ(rows->RecordCount(), 1);
    EXPECT_EQ(rows->FieldByName(S("ProductName"))->AsString(), S("Half board"));
    EXPECT_EQ(rows->FieldByName(TProductFX::ProductTypeField)->AsString(), S("Accommodation"));
    const TDbParams product{{S("P"), rows->FieldByName(S("ProductNumber"))->AsInteger()}};
    const auto name = [&](const char* ATable, const char* AKey, const char* AColumn) {
        TDbEngine engine(DatabaseFile);
        return engine.CreateSession()
            ->Query(S("SELECT t.Text FROM Products p JOIN %1 t ON t.%2 = p.%3 WHERE p.ProductNumber = :P")
                        .arg(S(ATable), S(AKey), S(AColumn)),
                    product)
            .Value(0, 0)
            .AsString();
    };
    EXPECT_EQ(rows->FieldByName(TProductFX::PensionTypeField)->AsString(),
              name("PensionTypes", "PensionTypeNumber", "PensionTypeNumber"));
    EXPECT_EQ(rows->FieldByName(TProductFX::ProductSubTypeField)->AsString(),
              name("ProductSubTypes", "ProductSubTypeNumber", "ProductSubtypeNumber"));
    EXPECT_FALSE(rows->FieldByName(TProductFX::ProductSubTypeField)->AsString().isEmpty());
    // The names come from the shared lists, not from tables of the manager's own.
    EXPECT_EQ(manager.Products()->TableDef()->GetItem(TProductFX::PensionTypeField)->BasicTab, TPensionTypeFX::Shared()->Client());
    // A second search keeps the look-ups and finds nothing for an unknown name.
    criteria->FName = S("Nothing*");
    EXPECT_FALSE(manager.RefreshData());
    criteria->FName = S("*");
    ASSERT_TRUE(manager.RefreshData());
    EXPECT_EQ(manager.MasterDataset()->RecordCount(), CurrentBySql(false));
}

TEST_F(ProductSearchSelectTest, HotelNameColumnOnlyForSeveralHotels)
{
    TProductFX products;
    const int columns = products.TableDef()->Count();
    // The small demo has one hotel: no column.
    TBasicClient* hotels = TCustomerFX::SharedHotels()->Client();
    ASSERT_EQ(hotels->RecordCount(), 1);
    products.AddTableDefLastName(*hotels);
    EXPECT_EQ(products.TableDef()->Count(), columns);
    EXPECT_EQ(products.TableDef()->Exist(S("LASTNAME")), -1);
    TCustomerFX customers;
    customers.Client()->Open();
    ASSERT_GE(customers.Client()->RecordCount(), 2);
    products.AddTableDefLastName(*customers.Client());
    EXPECT_EQ(products.TableDef()->Count(), columns + 1);
    EXPECT_NE(products.TableDef()->Exist(S("LASTNAME")), -1);
}

}   // namespace

// The rates plan on the small demo hotel: the party's price of arrival, middle and departure
// days, day plans, pieces and type filters on a small product of the case's own, and for demo
// months (past, today's, future) every room-type column against plain sums of the prices.
#include "tests/Units/gui/GuiTestSupport.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/products/ProductFX.h"

#include <gtest/gtest.h>

#include <QMap>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The case's product's prices, one room type, over three days (arrival, middle, departure).
constexpr double Adult1 = 60, Adult2 = 100, Child1 = 30;
constexpr double ArrivalAdult = 5, ArrivalChild = 2, DepartureAdult = 7, DepartureChild = 3, StayAdult = 11, StayChild = 4;

class ProductRatesPlanTest : public TGuiDbTest {
protected:
    void SetUp() override
    {
        TGuiDbTest::SetUp();
        SignIn(Manager);
        const TDbResultSet rows = Query(S("SELECT SystemDate FROM System"));
        ASSERT_FALSE(rows.Rows.isEmpty());
        Today = QDate::fromString(rows.Rows.first().at(0).AsString(), S("yyyyMMdd"));
        ASSERT_TRUE(Today.isValid());
        RoomType = QueryInt(S("SELECT MIN(RoomTypeNumber) FROM RoomTypes"));
        // Far after the demo's prices, so that only the case's products are priced then.
        Arrival = Today.addYears(3);
    }

    static QString Day8(const QDate& ADay) { return ADay.toString(S("yyyyMMdd")); }

    // A product of the case priced over the three days; its number.
    int AddProduct(const QString& AName, int AAddonType, bool ADayProduct, bool AFixedPrice, const TDbValue& AType = TDbValue())
    {
        const int number = QueryInt(S("SELECT MAX(ProductNumber) + 1 FROM Products"));
        Execute(S("INSERT INTO Products (ProductNumber, ProductName, AddonType, DayProduct, FixedPrice, MarkAsDeleted, "
                  "IsOwnerProduct, PriceOverWrite, ProductTypeNumber, ProductDate, ProductEndDate) VALUES (:N, :T, :A, :D, :F, 0, 0, 0, :Y, :S, :E)"),
                {{S("N"), number}, {S("T"), AName}, {S("A"), AAddonType}, {S("D"), ADayProduct ? 1 : 0},
                 {S("F"), AFixedPrice ? 1 : 0}, {S("Y"), AType},
                 {S("S"), Day8(Arrival)}, {S("E"), Day8(Arrival.addDays(2))}});
        for (int d = 0; d < 3; ++d)
            Execute(S("INSERT INTO ProductPrice (ProductNumber, RoomtypeNumber, DateStamp, AdultPrice1, AdultPrice2, "
                      "Children1Price1, AdultArrivalAddon, Children1ArrivalAddon, AdultDepartureAddon, Children1DepartureAddon, "
                      "AdultStayAddon, Children1StayAddon) VALUES (:N, :R, :D, :A1, :A2, :C1, :AA, :CA, :AD, :CD, :AS, :CS)"),
                    {{S("N"), number}, {S("R"), RoomType}, {S("D"), Day8(Arrival.addDays(d))}, {S("A1"), Adult1},
                     {S("A2"), Adult2}, {S("C1"), Child1}, {S("AA"), ArrivalAdult}, {S("CA"), ArrivalChild},
                     {S("AD"), DepartureAdult}, {S("CD"), DepartureChild}, {S("AS"), StayAdult}, {S("CS"), StayChild}});
        return number;
    }

    TProductSelectRatesParams Params(TProductType AType, int AAdults, int AChildren1)
    {
        TProductSelectRatesParams p;
        p.Clear(&RoomTypes, &NoColours);
        p.ProductType = AType;
        p.AdultPAX = AAdults;
        p.Child1PAX = AChildren1;
        p.StartDate = Day8(Arrival);
        p.EndDate = Day8(Arrival.addDays(2));
        return p;
    }

    struct TRow {
        QDate Day;
        double Price = 0;   // 0 for an empty price
    };
    // The plan's rows by product number, in the order read.
    QMap<int, QList<TRow>> Plan(const TProductSelectRatesParams& AParams)
    {
        TProductFX products;
        products.SelectForRatesPlan(AParams);
        products.Client()->Open();
        QMap<int, QList<TRow>> rows;
        const QString priceColumn =
            AParams.ProductType == TProductType::ptOvernight ? QStringLiteral("RT%1").arg(RoomType) : S("DayPrice");
        for (products.Client()->First(); !products.Client()->Eof(); products.Client()->Next()) {
            TDataSet& c = *products.Client();
            rows[c.FieldByName(S("ProductNumber"))->AsInteger()].append(
                {QDateFromDateTime(c.FieldByName(S("DateStamp"))->AsDateTime()), c.FieldByName(priceColumn)->AsFloat()});
        }
        return rows;
    }

    QList<double> Prices(const QList<TRow>& ARows)
    {
        QList<double> prices;
        for (const TRow& r : ARows)
            prices << r.Price;
        return prices;
    }

    QDate Today, Arrival;
    int RoomType = 0;
    QList<int> RoomTypes;
    QList<int> NoColours;
};

TEST_F(ProductRatesPlanTest, PartyPricesOfArrivalMiddleAndDeparture)
{
    RoomTypes = {RoomType};
    const int perStay = AddProduct(S("Plan add-ons per stay"), 0, false, false);
    const int perType = AddProduct(S("Plan add-ons of type 1"), 1, false, false);
    const int fixed = AddProduct(S("Plan fixed day"), 0, true, true);
    const int daily = AddProduct(S("Plan day"), 0, true, false);
    const int noStayAddon = AddProduct(S("Plan without stay add-ons"), 0, false, false);
    Execute(S("UPDATE ProductPrice SET AdultStayAddon = NULL, Children1StayAddon = NULL WHERE ProductNumber = :P"),
            {{S("P"), noStayAddon}});
    struct TCase {
        const char* Name;
        TProductType Type;
        int Adults, Children, Pieces, Product;
        QList<double> PerDay;   // arrival, middle, departure
    };
    const double arrival = Adult2 + Child1 + ArrivalAdult * 2 + ArrivalChild;
    const double middle = Adult2 + Child1 + StayAdult * 2 + StayChild;
    const double departure = DepartureAdult * 2 + DepartureChild;
    const TCase cases[] = {
        {"add-on type 0 counts each person's add-on", TProductType::ptOvernight, 2, 1, 0, perStay, {arrival, middle, departure}},
        {"another add-on type counts them once", TProductType::ptOvernight, 2, 1, 0, perType,
         {Adult2 + Child1 + ArrivalAdult + ArrivalChild, Adult2 + Child1 + StayAdult + StayChild, DepartureAdult + DepartureChild}},
        // An empty add-on adds nothing; the room price stays.
        {"empty stay add-ons", TProductType::ptOvernight, 2, 1, 0, noStayAddon, {arrival, Adult2 + Child1, departure}},
        {"three pieces triple", TProductType::ptOvernight, 2, 1, 3, perStay, {arrival * 3, middle * 3, departure * 3}},
        {"one piece leaves the price", TProductType::ptOvernight, 2, 1, 1, perStay, {arrival, middle, departure}},
        // A fixed price is the one adult's, whatever the party; the departure day is free.
        {"fixed day price for three adults", TProductType::ptDayProductFixed, 3, 0, 0, fixed, {Adult1, Adult1, 0}},
        {"fixed day price tripled", TProductType::ptDayProductFixed, 3, 0, 3, fixed, {Adult1 * 3, Adult1 * 3, 0}},
        {"day price of two adults", TProductType::ptDayProduct, 2, 1, 0, daily, {Adult1 * 2 + Child1, Adult1 * 2 + Child1, 0}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TProductSelectRatesParams p = Params(c.Type, c.Adults, c.Children);
        p.Pieces = c.Pieces;
        p.SpecifyPerDay = true;
        const QMap<int, QList<TRow>> perDay = Plan(p);
        ASSERT_TRUE(perDay.contains(c.Product));
        const QList<TRow> days = perDay.value(c.Product);
        ASSERT_EQ(days.size(), 3);
        for (int d = 0; d < 3; ++d)
            EXPECT_EQ(days[d].Day, Arrival.addDays(d));
        EXPECT_EQ(Prices(days), c.PerDay);

        // One sum over the period, dated the first day.
        p.SpecifyPerDay = false;
        const QMap<int, QList<TRow>> summed = Plan(p);
        ASSERT_EQ(summed.value(c.Product).size(), 1);
        EXPECT_EQ(summed.value(c.Product).first().Day, Arrival);
        EXPECT_DOUBLE_EQ(summed.value(c.Product).first().Price, c.PerDay[0] + c.PerDay[1] + c.PerDay[2]);
        // The kinds do not mix.
        // Fixed-price plans take day and overnight products alike.
        EXPECT_EQ(summed.contains(perStay), c.Type != TProductType::ptDayProduct);
        EXPECT_EQ(summed.contains(daily), c.Type != TProductType::ptOvernight);
    }
}

TEST_F(ProductRatesPlanTest, TypeListsWithTheNoTypeMarker)
{
    RoomTypes = {RoomType};
    const int none = AddProduct(S("Plan without type"), 0, false, false);
    const int four = AddProduct(S("Plan type 4"), 0, false, false, 4);
    const int six = AddProduct(S("Plan type 6"), 0, false, false, 6);
    const int seven = AddProduct(S("Plan type 7"), 0, false, false, 7);
    struct TCase {
        const char* List;
        QList<int> Products;
    };
    const TCase cases[] = {
        {"-2", {none}},
        {"-2,4", {none, four}},
        {"-2, 4, 6", {none, four, six}},
        {"4,6", {four, six}},
        {"7", {seven}},
        {"", {none, four, six, seven}},
    };
    for (const TCase& c : cases) {
        TProductSelectRatesParams p = Params(TProductType::ptOvernight, 2, 0);
        p.ProductTypes = S(c.List);
        EXPECT_EQ(Plan(p).keys(), c.Products) << c.List;
    }
}

TEST_F(ProductRatesPlanTest, ListsAndDaysNeverChangeTheStatement)
{
    RoomTypes = {RoomType};
    AddProduct(S("Plan checked"), 0, false, false);
    const auto raises = [&](auto ASet) {
        TProductSelectRatesParams p = Params(TProductType::ptOvernight, 2, 0);
        ASet(p);
        TProductFX products;
        EXPECT_THROW(products.SelectForRatesPlan(p), EConvertError);
    };
    raises([](TProductSelectRatesParams& p) { p.ProductTypes = S("1) OR (1=1"); });
    raises([](TProductSelectRatesParams& p) { p.ProductSubTypes = S("-2,1) OR (1=1"); });
    raises([](TProductSelectRatesParams& p) { p.PensionTypes = S("1; DELETE FROM Products"); });
    raises([](TProductSelectRatesParams& p) { p.SegmentNumberCSV = S("1) OR (1=1"); });
    raises([](TProductSelectRatesParams& p) { p.POSNumberCSV = S("x"); });
    raises([](TProductSelectRatesParams& p) { p.StartDate = S("2026' OR '1'='1"); });
    raises([](TProductSelectRatesParams& p) { p.EndDate = S("1.1.2030"); });
}

TEST_F(ProductRatesPlanTest, SegmentsAndPointsOfSaleWithOneRoomTypeOrAny)
{
    RoomTypes = {RoomType};
    const int linked = AddProduct(S("Plan linked"), 0, false, false);
    const int unlinked = AddProduct(S("Plan unlinked"), 0, false, false);
    const int other = AddProduct(S("Plan other segment"), 0, false, false);
    Execute(S("INSERT INTO ProductSegmentsXTab (ProductNumber, SegmentNumber) VALUES (:P, 71)"), {{S("P"), linked}});
    Execute(S("INSERT INTO ProductSegmentsXTab (ProductNumber, SegmentNumber) VALUES (:P, 72)"), {{S("P"), other}});
    Execute(S("INSERT INTO ProductPOSXtab (ProductNumber, PointOfSaleNumber) VALUES (:P, 81)"), {{S("P"), linked}});
    struct TCase {
        const char* Segments;
        const char* PointsOfSale;
        bool OneRoomType;
        QList<int> Products;
    };
    // With one room type a product without a link also counts; without, a link must be listed.
    const TCase cases[] = {
        {"71", "", true, {linked, unlinked}},
        {"71,72", "", true, {linked, unlinked, other}},
        {"72", "", true, {unlinked, other}},
        {"71", "", false, {linked}},
        {"71,72", "", false, {linked, other}},
        {"", "81", false, {linked}},
        {"", "81,82", true, {linked, unlinked, other}},
        {"", "82", true, {unlinked, other}},
    };
    for (const TCase& c : cases) {
        TProductSelectRatesParams p = Params(TProductType::ptOvernight, 2, 0);
        p.SegmentNumberCSV = S(c.Segments);
        p.POSNumberCSV = S(c.PointsOfSale);
        p.RoomTypeNumber = c.OneRoomType ? RoomType : 0;
        EXPECT_EQ(Plan(p).keys(), c.Products) << c.Segments << " / " << c.PointsOfSale << " " << c.OneRoomType;
    }
}

// Every room type's column of a demo period equals the plain sums of the price rows, for a
// past month, the one around the system date and a future one.
TEST_F(ProductRatesPlanTest, DemoMonthColumnsEqualPlainSums)
{
    const TDbResultSet types = Query(S("SELECT DISTINCT RoomTypeNumber FROM RoomTypes ORDER BY RoomTypeNumber"));
    for (const auto& row : types.Rows)
        RoomTypes << int(row.at(0).AsInteger());
    ASSERT_GT(RoomTypes.size(), 1);
    const int product = QueryInt(S("SELECT ProductNumber FROM Products WHERE ProductName = 'Half board'"));
    ASSERT_GT(product, 0);
    // The demo's day colours and one that no product has: a mark per colour of the product.
    QList<int> Colours;
    for (const auto& row : Query(S("SELECT DISTINCT ColorID FROM ProductColorXTAB ORDER BY ColorID")).Rows)
        Colours << int(row.at(0).AsInteger());
    ASSERT_FALSE(Colours.isEmpty());
    Colours << Colours.last() + 1;
    // Twenty days from the first priced day (past), around the system date and up to the last
    // priced day (future).
    const TDbResultSet valid = Query(S("SELECT ProductDate, ProductEndDate, (SELECT MAX(DateStamp) FROM ProductPrice WHERE "
                                       "ProductNumber = :P) FROM Products WHERE ProductNumber = :P"),
                                     {{S("P"), product}});
    const QDate first = QDate::fromString(valid.Value(0, 0).AsString(), S("yyyyMMdd"));
    const QDate last = std::min(QDate::fromString(valid.Value(0, 1).AsString(), S("yyyyMMdd")),
                                QDate::fromString(valid.Value(0, 2).AsString(), S("yyyyMMdd")));
    constexpr int Days = 20;
    ASSERT_LT(first.addDays(Days), Today);
    ASSERT_GT(last.addDays(-Days), Today);
    for (const QDate& start : {first, Today.addDays(-5), last.addDays(-Days)}) {
        SCOPED_TRACE(start.toString().toStdString());
        const QDate end = start.addDays(Days);
        TProductSelectRatesParams p;
        p.Clear(&RoomTypes, &Colours);
        p.AdultPAX = 2;
        p.Child1PAX = 1;
        p.StartDate = Day8(start);
        p.EndDate = Day8(end);
        p.GroupDiscounted = true;
        TProductFX plan;
        plan.SelectForRatesPlan(p);
        plan.Client()->Open();
        ASSERT_TRUE(plan.Client()->Locate(S("ProductNumber"), product, {}));
        const TDbParams params{{S("P"), product}, {S("S"), Day8(start)}, {S("E"), Day8(end)}};
        const TDbResultSet sums = Query(
            S("SELECT RoomtypeNumber, SUM(CASE WHEN v > 0 THEN v END) FROM ("
              " SELECT RoomtypeNumber, CASE"
              "  WHEN DateStamp = :S THEN AdultPrice2 + Children1Price1 + COALESCE(AdultArrivalAddon, 0) * a"
              "   + COALESCE(Children1ArrivalAddon, 0)"
              "  WHEN DateStamp = :E THEN COALESCE(AdultDepartureAddon, 0) * a + COALESCE(Children1DepartureAddon, 0)"
              "  ELSE AdultPrice2 + Children1Price1 + COALESCE(AdultStayAddon, 0) * a + COALESCE(Children1StayAddon, 0) END AS v"
              " FROM (SELECT PP.*, CASE WHEN P.AddonType = 0 THEN 2 ELSE 1 END AS a FROM ProductPrice PP"
              "  JOIN Products P ON P.ProductNumber = PP.ProductNumber"
              "  WHERE PP.ProductNumber = :P AND DateStamp >= :S AND DateStamp <= :E) AS x) AS d "
              "GROUP BY RoomtypeNumber"),
            params);
        QMap<int, double> expected;
        for (const auto& row : sums.Rows)
            expected[int(row.at(0).AsInteger())] = row.at(1).IsNull() ? 0 : row.at(1).AsFloat();
        ASSERT_FALSE(expected.isEmpty());
        bool priced = false;
        for (const int type : std::as_const(RoomTypes)) {
            const double got = plan.Client()->FieldByName(QStringLiteral("RT%1").arg(type))->AsFloat();
            EXPECT_NEAR(got, expected.value(type), 0.005) << "room type " << type;
            priced = priced || got > 0;
        }
        EXPECT_TRUE(priced);
        for (const int colour : std::as_const(Colours)) {
            const bool has = QueryInt(S("SELECT COUNT(*) FROM ProductColorXTAB WHERE ProductNumber = :P AND ColorID = :C"),
                                      {{S("P"), product}, {S("C"), colour}}) > 0;
            TField* mark = plan.Client()->FieldByName(QStringLiteral("C%1").arg(colour));
            EXPECT_EQ(mark->IsNull() ? 0 : mark->AsInteger(), has ? colour : 0) << "colour " << colour;
        }
        EXPECT_EQ(plan.Client()->RecordCount(),
                  QueryInt(S("SELECT COUNT(DISTINCT p.ProductNumber) FROM Products p JOIN ProductPrice pp ON pp.ProductNumber = "
                             "p.ProductNumber WHERE ISNULL(p.MarkAsDeleted, 0) = 0 AND ISNULL(p.IsOwnerProduct, 0) = 0 AND "
                             "p.DayProduct = 0 AND p.ProductDate <= :S AND p.ProductEndDate >= :E AND pp.DateStamp >= :S AND "
                             "pp.DateStamp <= :E"),
                           params));
        EXPECT_EQ(plan.Client()->FieldByName(S("MasterProductNumber"))->IsNull(),
                  QueryInt(S("SELECT COUNT(*) FROM ProductProductDiscountXTab WHERE FK_ProductNumber = :P OR "
                             "FK_ProductNumberDiscounted = :P"),
                           {{S("P"), product}}) == 0);
    }
}

}   // namespace

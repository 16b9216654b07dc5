// The named product selects and the search by booking parameters on the demo chain of two
// hotels, whose online weekend only the first hotel sells: their rows against plain SQL on
// the same data, the lists and days that reach the statement as text refused, and every
// whole select opened, also on a database made before the packets' day view.
#include "tests/Units/gui/GuiTestSupport.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/productcore/ProductCoreFX.h"
#include "Units/products/ProductFX.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
using I = TSearchCriteriaProductInclude;

class ProductSelectsTest : public TGuiDbTest {
protected:
    static constexpr int Hotel1 = 1, Hotel2 = 2;
    static constexpr int OTARequestor = 501;

    static void SetUpTestSuite()
    {
        TDemoOptions options = TDemoOptions::Small();
        options.HotelRooms = {12, 12};
        options.Today = TDemoFixture::DefaultToday();
        FDemo = std::make_unique<TDemoFixture>(options);
    }

    void SetUp() override
    {
        TGuiDbTest::SetUp();
        SignIn(Manager);
    }

    int Product(const char* AName) const
    {
        return QueryInt(S("SELECT ProductNumber FROM Products WHERE ProductName = :N"), {{S("N"), S(AName)}});
    }
    QString Today() const { return Query(S("SELECT SystemDate FROM System")).Value(0, 0).AsString(); }

    // A column of every row of the open data class (the client's), in their order.
    static QStringList Column(TProductFX& AProducts, const char* AField = "ProductNumber")
    {
        AProducts.Client()->Open();
        QStringList values;
        TBasicClient* rows = AProducts.Client();
        for (rows->First(); !rows->Eof(); rows->Next())
            values << rows->FieldByName(S(AField))->AsString();
        return values;
    }
    static QStringList Sorted(QStringList AValues)
    {
        std::sort(AValues.begin(), AValues.end(), [](const QString& a, const QString& b) {
            return a.toLongLong() == b.toLongLong() ? a < b : a.toLongLong() < b.toLongLong();
        });
        return AValues;
    }
    // The first column of every row of a plain query.
    QStringList SqlColumn(const QString& ASQL, const TDbParams& AParams = {}) const
    {
        QStringList values;
        for (const QList<TDbValue>& row : Query(ASQL, AParams).Rows)
            values << row.at(0).AsString();
        return values;
    }
    QStringList Search(const TProductSearchParams& AParams, const char* AField = "ProductNumber")
    {
        TProductFX products;
        products.SelectProductBySearchParams(AParams);
        return Column(products, AField);
    }
    static QString Text(TStringListFX& AList)
    {
        QStringList lines;
        for (int i = 0; i < AList.Count(); ++i)
            lines << AList.Strings(i);
        return lines.join(u'\n');
    }
};

TEST_F(ProductSelectsTest, HotelListsJoinPerHotelOrTestEveryHotel)
{
    const QString online = QString::number(Product("Online weekend"));
    const QString roomOnly = QString::number(Product("Room only"));
    const QString perHotel = S("SELECT X.ProductNumber FROM ProductHotelXTAB X JOIN Customer C ON C.CustomerNumber = "
                               "X.HotelCustomerNumber WHERE C.HotelNumber IN (1, 2)");
    struct {
        const char* Case;
        const char* List;
        TBooleanFunction Function;
        QStringList Expected;
    } const cases[] = {
        {"every hotel's row", "1,2", TBooleanFunction::bfOR, Sorted(SqlColumn(perHotel))},
        {"sold by both", " 2 , 1", TBooleanFunction::bfAND,
         Sorted(SqlColumn(perHotel + S(" GROUP BY X.ProductNumber HAVING COUNT(DISTINCT C.HotelNumber) = 2")))},
        {"no list", "", TBooleanFunction::bfAND, Sorted(SqlColumn(S("SELECT ProductNumber FROM Products")))},
        {"another function", "1,2", TBooleanFunction::bfXOR, Sorted(SqlColumn(S("SELECT ProductNumber FROM Products")))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TProductFX products;
        products.SelectAllProductsForHotels(S(c.List), c.Function);
        EXPECT_EQ(Sorted(Column(products)), c.Expected);
    }
    TProductFX both;
    both.SelectAllProductsForHotels(S("1,2"), TBooleanFunction::bfOR);
    const QStringList rows = Column(both);
    EXPECT_EQ(rows.count(online), 1);
    EXPECT_EQ(rows.count(roomOnly), 2);
    TProductFX every;
    every.SelectAllProductsForHotels(S("1,2"), TBooleanFunction::bfAND);
    EXPECT_FALSE(Column(every).contains(online));
    EXPECT_EQ(Column(every).count(roomOnly), 1);

    // A list is whole numbers: anything else raises before the statement changes.
    for (const TBooleanFunction function : {TBooleanFunction::bfAND, TBooleanFunction::bfOR}) {
        TProductFX products;
        products.SelectProductsAll();
        const QString before = Text(products.SelectSQL()) + Text(products.WhereSQL());
        EXPECT_THROW(products.SelectForHotels(S("1) OR (1=1"), QString(), function), EConvertError);
        EXPECT_EQ(Text(products.SelectSQL()) + Text(products.WhereSQL()), before);
    }
}

// The product report with packet information: each product with the packet assignments that
// meet the period, a product without one once, for a past, the current and a coming month.
TEST_F(ProductSelectsTest, ThePackInfoReportGivesEachProductsPacketsOfThePeriod)
{
    const auto report = [](const QDate& AFrom, const QDate& ATo, const QString& AProducts, bool ADayProduct) {
        TProductFX products;
        products.SelectForReportProWithPackInfo(DateTimeFromQDate(AFrom), DateTimeFromQDate(ATo), AProducts, ADayProduct);
        products.Client()->Open();
        QStringList rows;
        TBasicClient* c = products.Client();
        for (c->First(); !c->Eof(); c->Next())
            rows << c->FieldByName(S("ProductNumber"))->AsString() + S(":") + c->FieldByName(S("PacketNumber"))->AsString() + S(":") +
                        c->FieldByName(S("PacketType"))->AsString() + S(":") + c->FieldByName(S("PacketText"))->AsString();
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    const auto plain = [this](const QDate& AFrom, const QDate& ATo, const QString& AWhere) {
        QStringList rows;
        const QString sql = S("SELECT p.ProductNumber, pp.FK_PacketNumber, pp.PacketType, k.Text FROM Products p "
                              "LEFT JOIN ProductPricePacket pp ON pp.FK_ProductNumber = p.ProductNumber "
                              "AND CONVERT(VARCHAR(8), pp.StartDate, 112) <= :To AND CONVERT(VARCHAR(8), pp.EndDate, 112) >= :From "
                              "LEFT JOIN Packet k ON k.PacketNumber = pp.FK_PacketNumber WHERE ") + AWhere;
        // A product without packets joins Nulls, which the report's fields read as empty.
        const auto text = [](const TDbValue& AValue) { return AValue.IsNull() ? QString() : AValue.AsString(); };
        for (const QList<TDbValue>& row : Query(sql, {{S("From"), AFrom.toString(S("yyyyMMdd"))}, {S("To"), ATo.toString(S("yyyyMMdd"))}}).Rows)
            rows << text(row.at(0)) + S(":") + text(row.at(1)) + S(":") + text(row.at(2)) + S(":") + text(row.at(3));
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    const QDate today = QDate::fromString(Today().left(8), S("yyyyMMdd"));
    const QString weekend = QString::number(Product("Weekend package"));
    int withPackets = 0;
    for (const int months : {-2, 0, 2}) {
        SCOPED_TRACE(months);
        const QDate from = QDate(today.year(), today.month(), 1).addMonths(months), to = from.addMonths(1).addDays(-1);
        const QStringList all = report(from, to, QString(), false);
        EXPECT_EQ(all, plain(from, to, S("ISNULL(p.MarkAsDeleted, 0) = 0")));
        EXPECT_EQ(report(from, to, S("1, ") + weekend, false), plain(from, to, S("p.ProductNumber IN (1, ") + weekend + S(")")));
        EXPECT_EQ(report(from, to, QString(), true), plain(from, to, S("ISNULL(p.MarkAsDeleted, 0) = 0 AND p.DayProduct = 1")));
        withPackets += int(std::count_if(all.begin(), all.end(), [](const QString& r) { return !r.section(u':', 1, 1).isEmpty(); }));
    }
    // The demo's packets reach into the months asked about.
    EXPECT_GT(withPackets, 0);
    // A period of one day within an assignment meets it.
    const QStringList lastDay = report(today, today, weekend, false);
    EXPECT_TRUE(std::any_of(lastDay.begin(), lastDay.end(), [](const QString& r) { return !r.section(u':', 1, 1).isEmpty(); }));
    TProductFX refused;
    refused.SelectForReportProWithPackInfo(DateTimeFromQDate(today), DateTimeFromQDate(today), S("1) OR (1=1"), false);
    EXPECT_THROW(refused.Client()->Open(), Exception);
}

TEST_F(ProductSelectsTest, PeriodKindAndTheFiltersTakenAway)
{
    const QString end = Query(S("SELECT ProductEndDate FROM Products WHERE ProductName = 'Online weekend'")).Value(0, 0).AsString();
    const QString online = QString::number(Product("Online weekend"));
    const auto period = [&](TDateTime AStart, TDateTime AEnd) {
        TProductFX products;
        products.SelectProductsAll();
        const int lines = products.WhereSQL().Count();
        products.SelectWithinPeriod(AStart, AEnd);
        if (AStart.Value() == 0 && AEnd.Value() == 0)
            EXPECT_EQ(products.WhereSQL().Count(), lines);
        return Sorted(Column(products));
    };
    const auto sqlPeriod = [&](const QString& ACondition, const QString& ADay) {
        return Sorted(SqlColumn(S("SELECT ProductNumber FROM Products WHERE ") + ACondition, {{S("D"), ADay}}));
    };
    const TDateTime endDay = DateTimeFromQDate(QDate::fromString(end, S("yyyyMMdd")));
    EXPECT_EQ(period(TDateTime(), TDateTime()), Sorted(SqlColumn(S("SELECT ProductNumber FROM Products"))));
    // The end must lie after the start: a product ending on the start day is left out.
    EXPECT_FALSE(period(endDay, TDateTime()).contains(online));
    EXPECT_TRUE(period(IncDay(endDay, -1), TDateTime()).contains(online));
    EXPECT_EQ(period(endDay, TDateTime()), sqlPeriod(S("ProductDate <= :D AND ProductEndDate > :D"), end));
    EXPECT_EQ(period(TDateTime(), endDay), sqlPeriod(S("ProductDate < :D AND ProductEndDate >= :D"), end));
    EXPECT_TRUE(period(TDateTime(), endDay).contains(online));

    struct {
        TProductType Kind;
        TYieldFilter Filter;
        const char* Condition;
    } const kinds[] = {
        {TProductType::ptOvernight, TYieldFilter::yfAvailability, "ISNULL(DayProduct, 0) = 0"},
        {TProductType::ptDayProduct, TYieldFilter::yfAvailability, "DayProduct = 1"},
        {TProductType::ptDayProductFixed, TYieldFilter::yfCustomerGroup, "DayProduct = 1"},
        {TProductType::ptOvernight, TYieldFilter::yfVelkadoOnline, "ISNULL(DayProduct, 0) = 0 AND AllowFilterVelkadoOnline = 1"},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.Condition);
        TProductFX products;
        products.SelectProductsAll();
        products.SelectProductKind(k.Kind, k.Filter);
        const QStringList expected = Sorted(SqlColumn(S("SELECT ProductNumber FROM Products WHERE ") + S(k.Condition)));
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(Sorted(Column(products)), expected);
    }

    // The filters of other operations go by their beginning, in any letter case; a line
    // that holds one further on stays.
    TProductFX products;
    products.SelectProductsAll();
    const QString kept = S("AND ISNULL(Products.MarkAsDeleted, 0) = 0 AND Products.DayProduct = 1");
    for (const QString& line : {S("and products.dayproduct = 1"), kept,
                                S("AND (Products.MarkasDeleted is NULL) OR (Products.MarkasDeleted = 0)"),
                                S("AND PRODUCTS.ALLOWFILTERVELKADOONLINE = 1")})
        products.WhereSQL().Add(line);
    products.ClearAllSelected();
    EXPECT_EQ(Text(products.WhereSQL()), kept);
}

TEST_F(ProductSelectsTest, ChannelDiscountAndAgreementSelects)
{
    const QString online = QString::number(Product("Online weekend"));
    const QString early = QString::number(Product("Early booking"));
    const int breakfast = Product("Bed and breakfast");
    // The upload list of the hotel that sells the online weekend, and of one without such products.
    EXPECT_EQ(TProductFX::SelectProductsForOTAUploadCSV(Hotel1),
              SqlColumn(S("SELECT E.FK_ProductNumber FROM ProductExtended E JOIN ProductHotelXTAB X ON X.ProductNumber = "
                          "E.FK_ProductNumber JOIN Customer C ON C.CustomerNumber = X.HotelCustomerNumber "
                          "WHERE E.SendRateToCRS = 1 AND C.HotelNumber = 1 ORDER BY 1"))
                  .join(u','));
    EXPECT_EQ(TProductFX::SelectProductsForOTAUploadCSV(Hotel1), online);
    EXPECT_EQ(TProductFX::SelectProductsForOTAUploadCSV(Hotel2), QString());

    // The channel's rate level holds both; the early booking is discounted under bed and breakfast.
    TProductFX related;
    related.SelectByOTARequestorId(OTARequestor, true);
    EXPECT_EQ(Sorted(Column(related)), Sorted({online, early}));
    TProductFX notDiscounted;
    notDiscounted.SelectByOTARequestorId(OTARequestor, false);
    EXPECT_EQ(Column(notDiscounted), QStringList{online});
    TProductFX other;
    other.SelectByOTARequestorId(OTARequestor + 1, true);
    EXPECT_EQ(Column(other), QStringList());

    // Discountable under bed and breakfast: overnight, current, no owner product, discounted
    // under no other main product and no main product itself.
    TProductFX discount;
    discount.SelectProductListForDiscount(breakfast, false);
    const QStringList discountable = Column(discount);
    EXPECT_EQ(Sorted(discountable),
              Sorted(SqlColumn(S("SELECT ProductNumber FROM Products P WHERE DayProduct = 0 AND ISNULL(MarkAsDeleted, 0) = 0 "
                                 "AND ISNULL(IsOwnerProduct, 0) = 0 AND ProductNumber <> :M "
                                 "AND NOT EXISTS (SELECT * FROM ProductProductDiscountXTab D WHERE D.FK_ProductNumber = "
                                 "P.ProductNumber) AND NOT EXISTS (SELECT * FROM ProductProductDiscountXTab D WHERE "
                                 "D.FK_ProductNumberDiscounted = P.ProductNumber AND D.FK_ProductNumber <> :M)"),
                               {{S("M"), breakfast}})));
    EXPECT_TRUE(discountable.contains(early));
    TProductFX underAnother;
    underAnother.SelectProductListForDiscount(Product("Half board"), false);
    EXPECT_FALSE(Column(underAnother).contains(early));
    TProductFX notDiscountedAtAll;
    notDiscountedAtAll.SelectProductsAll();
    notDiscountedAtAll.ExcludeDiscountedProduct();
    EXPECT_FALSE(Column(notDiscountedAtAll).contains(early));

    // The company's agreement with a hotel; another customer has none.
    const int company = QueryInt(S("SELECT MIN(CustomerNumber) FROM CustomerFieldsPerHotel"));
    for (const int hotel : {Hotel1, -1}) {
        TProductFX agreed;
        agreed.SelectProductsAll();
        agreed.SelectCustomerProducts(company, hotel);
        const QStringList rows = Sorted(Column(agreed));
        EXPECT_EQ(rows.size(), hotel < 0 ? 4 : 2);
        EXPECT_TRUE(rows.contains(online));
        EXPECT_TRUE(rows.contains(QString::number(Product("Half board"))));
    }
    TProductFX none;
    none.SelectProductsAll();
    none.SelectCustomerProducts(company + 1, Hotel1);
    EXPECT_EQ(Column(none), QStringList());

    // The hotels with the one that sells the online weekend checked.
    TProductFX hotels;
    hotels.SelectWithHotelsChecked(online.toInt());
    const QStringList numbers = Column(hotels, "HotelNumber"), checked = Column(hotels, "Checked");
    ASSERT_EQ(numbers.size(), checked.size());
    QStringList marks;
    for (int i = 0; i < numbers.size(); ++i)
        marks << numbers.at(i) + u':' + checked.at(i);
    marks.sort();
    EXPECT_EQ(marks, (QStringList{S("1:1"), S("2:0")}));

    // A name is a value of the statement.
    const auto byName = [&](const QString& AName, int AHotel) {
        TProductFX products;
        products.SelectProductNumber(AName, AHotel);
        return Column(products);
    };
    EXPECT_EQ(byName(S("Online weekend"), Hotel1), QStringList{online});
    EXPECT_EQ(byName(S("online WEEKEND"), Hotel2), QStringList());
    EXPECT_EQ(byName(S("x' OR 1=1 --"), Hotel1), QStringList());
}

// Every whole select opens, alone and with the filters a caller adds; the product report
// with packet information is the server's.
class ProductWholeSelectsTest : public ProductSelectsTest {
protected:
    void OpenEverySelect()
    {
        const int product = Product("Room only");
        const QList<std::pair<const char*, std::function<void(TProductFX&)>>> selects{
            {"SelectProductsAll", [](TProductFX& p) { p.SelectProductsAll(); p.SelectOnlyActive(); p.OrderByName(); }},
            {"SelectProductsForMIS", [](TProductFX& p) { p.SelectProductsForMIS(); p.ExcludeOwner(); }},
            {"SelectOnlyOvernightProducts", [](TProductFX& p) { p.SelectOnlyOvernightProducts(); p.SelectOnlyUseMaxPaxAndActive(); }},
            {"SelectPossibleCourses", [](TProductFX& p) { p.SelectPossibleCourses(); }},
            {"SelectForProductChangeSetup", [&](TProductFX& p) { p.SelectForProductChangeSetup(product); }},
            {"SelectAllOtherProducts", [&](TProductFX& p) { p.SelectAllOtherProducts(product); p.OnlySendRatesToCRS(); }},
            {"SelectProductListForDiscount", [&](TProductFX& p) { p.SelectProductListForDiscount(product, true); }},
            {"SelectByOTARequestorId", [](TProductFX& p) { p.SelectByOTARequestorId(OTARequestor, false); }},
            {"SelectWithProductExtended", [](TProductFX& p) { p.SelectWithProductExtended(S("1,2"), true); p.OnlySendGTDToCRS(); }},
            {"SelectProductsToViewOnSalesnote", [](TProductFX& p) { p.SelectProductsToViewOnSalesnote(S("2")); }},
            {"SelectProductsWithHotelNumber", [](TProductFX& p) { p.SelectProductsWithHotelNumber(); p.SelectOnlyOwner(); }},
            {"SelectAllProductsForHotels", [](TProductFX& p) { p.SelectAllProductsForHotels(S("1,2"), TBooleanFunction::bfAND); }},
            {"SelectProductNumber", [](TProductFX& p) { p.SelectProductNumber(S("Room only"), Hotel2); }},
            {"SelectWithHotelsChecked", [&](TProductFX& p) { p.SelectWithHotelsChecked(product); }},
            {"SelectForConditionReport",
             [](TProductFX& p) { p.SelectForConditionReport(S("WHERE ProductTypes.ProductTypeNumber = 1 AND RoomTypes.RoomTypeNumber > 0")); }},
            {"SelectForConditionReport without a clause", [](TProductFX& p) { p.SelectForConditionReport(QString()); }},
            {"SelectForSetup2Report", [](TProductFX& p) { p.SelectForSetup2Report(S("AND ISNULL(Products.MarkAsDeleted, 0) = 0")); }},
            {"SelectProductExtended",
             [](TProductFX& p) { p.SelectProductsAll(); p.SelectProductExtended(S("ProductExtended.ShowOnSalesNote")); p.SelectByRateLevelId(S("1, 2")); }},
            {"ExcludeGroupProduct", [](TProductFX& p) { p.SelectProductsAll(); p.ExcludeGroupProduct(); p.SelectByRateLevelId(QString()); }},
        };
        for (const auto& [name, select] : selects) {
            SCOPED_TRACE(name);
            TProductFX products;
            select(products);
            EXPECT_NO_THROW(products.Client()->Open());
        }
        TProductFX report;
        report.SelectForReportProWithPackInfo(DateTimeFromQDate(QDate(2025, 3, 1)), DateTimeFromQDate(QDate(2025, 3, 31)), S("1,2"),
                                             false);
        EXPECT_NO_THROW(report.Client()->Open());
    }
};

TEST_F(ProductWholeSelectsTest, EveryWholeSelectOpensOnTheDemo)
{
    OpenEverySelect();
}

// A database made before the packets' day view gets it at the first connection.
class ProductSelectsOlderDatabaseTest : public ProductWholeSelectsTest {
protected:
    void SetUp() override
    {
        UnitTable::StartUnits(UnitTable::TLayer::Gui);
        SetUpDemoPool();
        Execute(S("DROP VIEW PacketInfoView"));
        ASSERT_EQ(QueryInt(S("SELECT COUNT(*) FROM sqlite_schema WHERE name = 'PacketInfoView'")), 0);
        THotelSetupTX::CacheClear(false);
        THotelSetupTX::SystemDateReload();
        SignIn(Manager);
    }
};

TEST_F(ProductSelectsOlderDatabaseTest, TheViewIsMadeAndEverySelectOpens)
{
    OpenEverySelect();
    EXPECT_EQ(QueryInt(S("SELECT COUNT(*) FROM sqlite_schema WHERE name = 'PacketInfoView'")), 1);
    const TDateTime today = DateTimeFromQDate(QDate::fromString(Today(), S("yyyyMMdd")));
    const int welcome = QueryInt(S("SELECT PacketNumber FROM Packet WHERE Text = 'Welcome drink'"));
    EXPECT_FALSE(TProductCoreFX::IsExpired(Product("Weekend package"), welcome, today));
    EXPECT_TRUE(TProductCoreFX::IsExpired(Product("Weekend package"), welcome, IncDay(today, 31)));
}

// --- the search by booking parameters

TEST_F(ProductSelectsTest, SearchByNumberNameAndStayLength)
{
    const QString online = QString::number(Product("Online weekend"));
    const QString current = S("SELECT ProductNumber FROM Products WHERE ISNULL(MarkAsDeleted, 0) = 0 AND DayProduct = 0");
    TProductSearchParams params;
    params.Clear();

    // A number ignores every other parameter and sets no order.
    params.ProductNumber = Product("Day room");
    params.ProductName = S("Nothing");
    params.StartDate = S("20990101");
    params.MarkedAsDeleted = true;
    params.ProductTypes = S("2");
    for (const int hotel : {-1, Hotel2}) {
        // The hotel's join names the product's number too.
        params.HotelNumber = hotel;
        TProductFX products;
        products.SelectProductBySearchParams(params);
        EXPECT_EQ(products.OrderBySQL(), QString());
        EXPECT_EQ(Column(products), QStringList{QString::number(params.ProductNumber)}) << hotel;
    }

    params.Clear();
    params.ProductName = S("*");
    EXPECT_EQ(Search(params, "ProductName"), SqlColumn(S("SELECT ProductName FROM Products WHERE ISNULL(MarkAsDeleted, 0) = 0 "
                                                         "AND DayProduct = 0 ORDER BY ProductName")));
    struct {
        const char* Name;
        TDayProductsFields Kind;
        QStringList Expected;   // sorted
        bool Ordered;
    } const names[] = {
        {"Day*", TDayProductsFields::dfDayProduct, Sorted(SqlColumn(S("SELECT ProductNumber FROM Products WHERE ProductName LIKE 'Day%'"))),
         false},
        {"Room only", TDayProductsFields::dfBoth, {QString::number(Product("Room only"))}, false},
        {"", TDayProductsFields::dfBoth, Sorted(SqlColumn(S("SELECT ProductNumber FROM Products WHERE ISNULL(MarkAsDeleted, 0) = 0"))),
         true},
        // Pattern characters of the name match themselves.
        {"_oom*", TDayProductsFields::dfBoth, {}, false},
        {"Room%", TDayProductsFields::dfBoth, {}, false},
        {"x' OR 1=1 --*", TDayProductsFields::dfBoth, {}, false},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.Name);
        params.Clear();
        params.ProductName = S(n.Name);
        params.ProductKind = n.Kind;
        TProductFX products;
        products.SelectProductBySearchParams(params);
        EXPECT_EQ(products.OrderBySQL().isEmpty(), !n.Ordered);
        EXPECT_EQ(Sorted(Column(products)), n.Expected);
    }

    // Stay lengths: the products' limits, products without any, and those that bind online only.
    const QString limits = S(" AND ((%1) OR (MiniMumDays = 0 AND MaximumDays = 0) OR UseMinMaxDaysOnlyOnline = 1)");
    struct {
        int Minimum, Maximum;
        const char* Condition;
    } const stays[] = {
        {3, 3, "MiniMumDays <= 3 AND MaximumDays >= 3"},
        {3, -1, "MiniMumDays <= 3"},
        {-1, 4, "MaximumDays >= 4"},
    };
    for (const auto& s : stays) {
        SCOPED_TRACE(s.Condition);
        params.Clear();
        params.MinimumDays = s.Minimum;
        params.MaximumDays = s.Maximum;
        const QStringList expected = Sorted(SqlColumn(current + limits.arg(S(s.Condition))));
        EXPECT_EQ(Sorted(Search(params)), expected);
        EXPECT_TRUE(expected.contains(online));
    }
}

// 2025-03-16 is a Sunday.
TEST_F(ProductSelectsTest, SearchByArrivalHotelCustomerColoursAndPrices)
{
    const QString online = QString::number(Product("Online weekend"));
    const QString weekend = QString::number(Product("Weekend package"));
    const QString current = S("SELECT ProductNumber FROM Products P WHERE ISNULL(MarkAsDeleted, 0) = 0 AND DayProduct = 0");
    TProductSearchParams params;
    params.Clear();
    params.ArrivalDate = DateTimeFromQDate(QDate(2025, 3, 16));
    const QStringList sunday = Sorted(Search(params));
    EXPECT_EQ(sunday, Sorted(SqlColumn(current + S(" AND (OnlyOnlineValidArrivalDays = 1 OR ArrivalSunday = 1 OR (ArrivalMonday = 0 "
                                                   "AND ArrivalTuesDay = 0 AND ArrivalWednesDay = 0 AND ArrivalThursday = 0 AND "
                                                   "ArrivalFriday = 0 AND ArrivalSaturday = 0 AND ArrivalSunday = 0))"))));
    EXPECT_TRUE(sunday.contains(online));
    EXPECT_FALSE(sunday.contains(weekend));

    // With several hotels the hotel's own products; with a customer those of its agreement.
    params.Clear();
    params.HotelNumber = Hotel2;
    EXPECT_FALSE(Search(params).contains(online));
    params.HotelNumber = Hotel1;
    EXPECT_TRUE(Search(params).contains(online));
    params.CustomerNumber = QueryInt(S("SELECT MIN(CustomerNumber) FROM CustomerFieldsPerHotel"));
    EXPECT_EQ(Sorted(Search(params)), Sorted({QString::number(Product("Half board")), online}));

    // The day colour rule binds only with counted vacant rooms and the setting on.
    SetSetting(TSetting::hsProductMatchDayColor, S("1"));
    params.Clear();
    params.HotelNumber = Hotel1;
    params.StartDate = Today();
    const QStringList uncounted = Sorted(Search(params));
    EXPECT_EQ(uncounted, Sorted(SqlColumn(current + S(" AND ProductDate <= :D AND EXISTS (SELECT * FROM ProductHotelXTAB X JOIN "
                                                      "Customer C ON C.CustomerNumber = X.HotelCustomerNumber WHERE X.ProductNumber = "
                                                      "P.ProductNumber AND C.HotelNumber = 1)"),
                                          {{S("D"), Today()}})));
    params.VacantRooms = 0;
    const QStringList counted = Sorted(Search(params));
    QStringList matching;
    for (const QString& product : uncounted)
        if (QueryInt(S("SELECT dbo.DayColorMatches('1', :P, :D, 1)"), {{S("P"), product.toInt()}, {S("D"), Today()}}) == 1)
            matching << product;
    EXPECT_EQ(counted, matching);
    EXPECT_LT(counted.size(), uncounted.size());
    SetSetting(TSetting::hsProductMatchDayColor, S("0"));
    EXPECT_EQ(Sorted(Search(params)), uncounted);

    // Products with a price for two adults on a day of the period: as many as a plain select
    // finds, the expired one no longer among them.
    params.Clear();
    params.StartDate = Today();
    params.EndDate = QDate::fromString(Today(), S("yyyyMMdd")).addDays(3).toString(S("yyyyMMdd"));
    params.OnlyWithPrices = true;
    params.NumberOfAdults = 2;
    const QStringList priced = Sorted(Search(params));
    const QString pricedSql = S(" AND ProductDate <= :S AND ProductEndDate >= :E AND EXISTS (SELECT * FROM ProductPrice PP WHERE "
                                "PP.ProductNumber = P.ProductNumber AND PP.DateStamp BETWEEN :S AND :E AND PP.AdultPrice2 > 0%1)");
    const TDbParams days{{S("S"), params.StartDate}, {S("E"), params.EndDate}};
    EXPECT_EQ(priced, Sorted(SqlColumn(current + pricedSql.arg(QString()), days)));
    EXPECT_FALSE(priced.contains(QString::number(Product("Early booking"))));
    EXPECT_FALSE(priced.isEmpty());
    params.RoomTypeNumber = QueryInt(S("SELECT MIN(RoomTypeNumber) FROM RoomTypes WHERE HotelNumber = 2"));
    EXPECT_EQ(Sorted(Search(params)),
              Sorted(SqlColumn(current + pricedSql.arg(S(" AND PP.RoomTypeNumber = %1").arg(params.RoomTypeNumber)), days)));
}

// The texts that go into the statement as they stand are refused before anything is set.
TEST_F(ProductSelectsTest, SearchRefusesListsAndDaysThatAreNoNumbers)
{
    struct {
        const char* Case;
        std::function<void(TProductSearchParams&)> Set;
    } const cases[] = {
        {"product types", [](TProductSearchParams& p) { p.ProductTypes = S("1) OR (1=1"); }},
        {"sub-types", [](TProductSearchParams& p) { p.ProductSubTypes = S("1,x"); }},
        {"start date", [](TProductSearchParams& p) { p.StartDate = S("20240101'"); }},
        {"end date", [](TProductSearchParams& p) { p.EndDate = S("2024-01-01"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TProductSearchParams params;
        c.Set(params);
        TProductFX products;
        products.SelectProductsAll();
        const QString before = Text(products.SelectSQL()) + Text(products.WhereSQL());
        EXPECT_THROW(products.SelectProductBySearchParams(params), Exception);
        EXPECT_EQ(Text(products.SelectSQL()) + Text(products.WhereSQL()), before);
    }
    TProductFX levels;
    levels.SelectProductsAll();
    EXPECT_THROW(levels.SelectByRateLevelId(S("1) OR (1=1")), EConvertError);
    // Whole numbers with blanks are lists.
    TProductSearchParams params;
    params.ProductTypes = S(" 1 , 2");
    params.ProductSubTypes = S("1");
    EXPECT_EQ(Sorted(Search(params)),
              Sorted(SqlColumn(S("SELECT ProductNumber FROM Products WHERE ISNULL(MarkAsDeleted, 0) = 0 AND DayProduct = 0 "
                                 "AND (ProductTypeNumber IS NULL OR ProductTypeNumber IN (1, 2)) "
                                 "AND (ProductSubtypeNumber IS NULL OR ProductSubtypeNumber = 1)"))));
}

// With products without prices the hotel condition still binds every row: the chosen
// hotel's current products and its products without prices.
TEST_F(ProductSelectsTest, SearchWindowBindsTheHotelAlsoWithProductsWithoutPrices)
{
    const QString online = QString::number(Product("Online weekend"));
    const auto window = [&](const char* AHotels) {
        TProductFX products;
        products.SelectForSearchResult(TProductType::ptOvernight, QString(), {I::scpiVelkado, I::scpiOnline, I::scpiEmpty}, S(AHotels),
                                       TBooleanFunction::bfOR, QString(), true, QString(), QString(), QString(), QString(),
                                       TBooleanFunction::bfAND);
        return Sorted(Column(products));
    };
    const auto sql = [&](int AHotel) {
        return Sorted(SqlColumn(
            S("SELECT P.ProductNumber FROM Products P JOIN ProductHotelXTAB X ON X.ProductNumber = P.ProductNumber JOIN Customer C ON "
              "C.CustomerNumber = X.HotelCustomerNumber WHERE C.HotelNumber = :H AND ((ISNULL(P.DayProduct, 0) = 0 AND "
              "(SELECT MAX(DateStamp) FROM ProductPrice PP WHERE PP.ProductNumber = P.ProductNumber) >= (SELECT SystemDate FROM System)) "
              "OR NOT EXISTS (SELECT * FROM ProductPrice PP WHERE PP.ProductNumber = P.ProductNumber))"),
            {{S("H"), AHotel}}));
    };
    const QStringList second = window("2");
    EXPECT_EQ(second, sql(Hotel2));
    EXPECT_FALSE(second.contains(online));
    // Products without prices of the hotel are there.
    EXPECT_TRUE(second.contains(QString::number(Product("Owner stay"))));
    const QStringList first = window("1");
    EXPECT_EQ(first, sql(Hotel1));
    EXPECT_TRUE(first.contains(online));

    // Every hotel of the list is the database's test, which joins no hotel to name.
    TProductFX every;
    every.SelectForSearchResult(TProductType::ptOvernight, QString(), {I::scpiVelkado, I::scpiOnline, I::scpiEmpty}, S("1,2"),
                                TBooleanFunction::bfAND, S("ProductName;ProductDate"), true, QString(), QString(), QString(),
                                QString(), TBooleanFunction::bfAND);
    const QStringList both = Sorted(Column(every));
    EXPECT_EQ(every.Client()->FindField(S("Lastname")), nullptr);
    QStringList expected;
    for (const QString& product : first)
        if (second.contains(product))
            expected << product;
    EXPECT_EQ(both, expected);
    EXPECT_FALSE(both.contains(online));
}

}   // namespace

// A stay's and a day's product price on the demo hotel against plain sums of its price rows,
// the add-ons of a hand-set price, the name-list rule, the booking rules and the plus-product
// periods of a product whose price changes during the stay.
#include "tests/Units/productcore/ProductPriceTestSupport.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/productcore/ProductBookingMX.h"
#include "Units/productcore/ProductCoreFX.h"
#include "Units/productcore/ProductPriceMX.h"
#include "tests/support/PlainDayPrice.h"
#include "tools/demo/DemoFixture.h"

#include <QStringList>
#include <algorithm>

namespace {

// A product of the cases, numbered apart from the demo's.
constexpr int CaseProduct = 9101;

class ProductPricesTest : public TProductPriceTest {
protected:
    void TearDown() override
    {
        TProductBookingMX::SetDayColorMatcher({});
        TProductPriceTest::TearDown();
    }
    Currency Money(const QString& ASQL, const TDbParams& AParams) const
    {
        const TDbResultSet rows = Query(ASQL, AParams);
        if (rows.RowCount() == 0)
            return Currency();
        const TDbValue v = rows.Value(0, 0);
        return v.IsNull() ? Currency() : v.AsCurrency();
    }
};

// A demo product priced for two adults over three nights in two rooms is the sum of its rows.
TEST_F(ProductPricesTest, StayPriceIsTheSumOfTheDemoPriceRows)
{
    const TDbResultSet pick = Query(QStringLiteral(
        "SELECT TOP 1 p.ProductNumber, p.RoomTypeNumber, p.DateStamp FROM ProductPrice p "
        "WHERE ISNULL(p.AdultPrice2, 0) > 0 AND (SELECT COUNT(*) FROM ProductPrice q WHERE q.ProductNumber = p.ProductNumber "
        "AND q.RoomTypeNumber = p.RoomTypeNumber AND q.DateStamp > p.DateStamp) >= 3 ORDER BY p.ProductNumber, p.DateStamp"));
    ASSERT_EQ(pick.RowCount(), 1);
    const int product = pick.Value(0, 0).AsInteger();
    const int roomType = pick.Value(0, 1).AsInteger();
    const TDateTime arrival = Day(pick.Value(0, 2).AsString().toLatin1().constData());
    const QString last = FormatDateTime(QStringLiteral("yyyymmdd"), IncDay(arrival, 2));
    const TDbParams key{{QStringLiteral("P"), product}, {QStringLiteral("T"), roomType},
                        {QStringLiteral("A"), pick.Value(0, 2)}, {QStringLiteral("L"), last}};
    const QString rows = QStringLiteral(" FROM ProductPrice WHERE ProductNumber = :P AND RoomTypeNumber = :T ");
    const Currency prices = Money(QStringLiteral("SELECT SUM(ISNULL(AdultPrice2, 0))") + rows +
                                      QStringLiteral("AND DateStamp BETWEEN :A AND :L"), key);
    const Currency addons =
        Money(QStringLiteral("SELECT SUM(CASE WHEN DateStamp = :A THEN ISNULL(AdultArrivalAddon2, 0) ELSE ISNULL(AdultStayAddon2, 0) END)") +
                  rows + QStringLiteral("AND DateStamp BETWEEN :A AND :L"),
              key);
    const Currency first = Money(QStringLiteral("SELECT ISNULL(AdultPrice2, 0) + ISNULL(AdultArrivalAddon2, 0)") + rows +
                                     QStringLiteral("AND DateStamp = :A"),
                                 key);

    TProductCalcPriceRecord request = StayRequest(product, roomType, arrival, 3, 2, 2);
    Currency total, arrivalPrice;
    bool force = true;
    TProductCoreFX::Shared()->CalculatePrices(request, total, arrivalPrice, force);
    EXPECT_EQ(total, (prices + addons) * 2);
    EXPECT_EQ(arrivalPrice, first * 2);
    EXPECT_FALSE(force);

    // A hand-set price leaves the add-ons out; they are what GetAddonPrice gives per room.
    request.IsPriceOverwritten = true;
    TProductCoreFX::Shared()->CalculatePrices(request, total, arrivalPrice, force);
    EXPECT_EQ(total, prices * 2);
    Currency addonPrice;
    TProductCoreFX::GetAddonPrice(product, Currency(999), arrival, 3, roomType, 2, 0, 0, addonPrice);
    EXPECT_EQ(addonPrice, addons);
    TProductCoreFX::GetAddonPrice(0, Currency(999), arrival, 3, roomType, 2, 0, 0, addonPrice);
    EXPECT_EQ(addonPrice, Currency());
}

TEST_F(ProductPricesTest, StopRulesPriceNothing)
{
    AddProduct(CaseProduct);
    Insert(QStringLiteral("ProductExtended"), {{QStringLiteral("FK_ProductNumber"), CaseProduct},
                                               {QStringLiteral("AlwaysSetPriceOverride"), true}});
    AddPrice(CaseProduct, QStringLiteral("20300101"), 100);
    TProductCoreFX products;
    products.Client()->Open();
    ASSERT_TRUE(products.FindNumber(CaseProduct));

    TProductCalcPriceRecord request;
    request.ArrivalDate = Day("20300101");
    request.NumberOfDays = 1;
    request.RoomTypeNumber = CaseRoomType;
    request.NumberOfRooms = 1;
    request.AdultPax = 1;
    Currency total(5), arrival(5);
    bool force = false;
    // The current row's product, whose extended data forces the hand-set price.
    products.CalculatePrices(request, total, arrival, force);
    EXPECT_EQ(total, Currency(100));
    EXPECT_TRUE(force);

    struct {
        const char* Case;
        int Product;
        int RoomType;
        int Adults;
    } const cases[] = {{"no product, though a row is current", TProductCalcPriceRecord::NoProduct, CaseRoomType, 1},
                       {"a room type without persons", CaseProduct, 3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        request.ExternalProductNumber = c.Product;
        request.RoomTypeNumber = c.RoomType;
        request.AdultPax = c.Adults;
        force = false;
        products.CalculatePrices(request, total, arrival, force);
        EXPECT_EQ(total, Currency());
        EXPECT_EQ(arrival, Currency());
        EXPECT_FALSE(force);
    }
    // No product named and no row to take it from.
    TProductCoreFX closed;
    request.ExternalProductNumber = 0;
    request.RoomTypeNumber = CaseRoomType;
    request.AdultPax = 1;
    closed.CalculatePrices(request, total, arrival, force);
    EXPECT_EQ(total, Currency());
    EXPECT_FALSE(force);
}

TEST_F(ProductPricesTest, DayPriceLeavesOutTheNamedAddon)
{
    AddProduct(CaseProduct);
    for (const char* day : {"20300101", "20300102", "20300103"})
        AddPrice(CaseProduct, QString::fromLatin1(day), 100, 10, 20, 30);
    TProductCalcPriceRecord request;
    request.ArrivalDate = Day("20300101");
    request.DepartureDate = Day("20300103");
    request.RoomTypeNumber = CaseRoomType;
    request.NumberOfRooms = 1;
    request.AdultPax = 1;
    request.ExternalProductNumber = CaseProduct;
    struct {
        TExcludeAddonType Exclude;
        const char* Day;
        int Price;
    } const cases[] = {
        // The departure day is no night: its add-on alone.
        {TExcludeAddonType::eatStay, "20300101", 110},     {TExcludeAddonType::eatStay, "20300102", 100},
        {TExcludeAddonType::eatStay, "20300103", 30},      {TExcludeAddonType::eatNone, "20300102", 120},
        {TExcludeAddonType::eatArrival, "20300101", 100},  {TExcludeAddonType::eatDeparture, "20300103", 0},
        {TExcludeAddonType::eatDeparture, "20300102", 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Day);
        request.ExcludeAddonType = c.Exclude;
        request.PriceDate = Day(c.Day);
        Currency price;
        TProductCoreFX::Shared()->CalculatePricesDay(request, price);
        EXPECT_EQ(price, Currency(c.Price));
    }
}

TEST_F(ProductPricesTest, NameListSettingOfAProduct)
{
    AddProduct(CaseProduct, {{QStringLiteral("NameListSetting"), int(TNameListSetting::nlsNameListPerRoomHall)}});
    EXPECT_EQ(TProductCoreFX::GetNamelistSetting(CaseProduct), TNameListSetting::nlsNameListPerRoomHall);
    EXPECT_EQ(TProductCoreFX::GetNamelistSetting(CaseProduct + 1), TNameListSetting::nlsFollowHotelSetup);
}

// Prices in the period only for nine persons make no valid product.
TEST_F(ProductPricesTest, ValidOnlyWithPricesForOneToEightPersons)
{
    AddProduct(CaseProduct);
    Insert(QStringLiteral("ProductPrice"), {{QStringLiteral("ProductNumber"), CaseProduct},
                                            {QStringLiteral("RoomTypeNumber"), CaseRoomType},
                                            {QStringLiteral("DateStamp"), QStringLiteral("20300105")},
                                            {QStringLiteral("AdultPrice9"), Currency(100)}});
    AddPrice(CaseProduct, QStringLiteral("20300110"), 100);
    EXPECT_FALSE(TProductCoreFX::IsProductValid(CaseProduct, Day("20300101"), Day("20300109")));
    EXPECT_TRUE(TProductCoreFX::IsProductValid(CaseProduct, Day("20300101"), Day("20300110")));
}

// 2030-01-05 is a Saturday.
TEST_F(ProductPricesTest, BookingRulesReportEveryBrokenCondition)
{
    using E = TProductConditionError;
    AddProduct(CaseProduct, {{QStringLiteral("ArrivalSaturday"), true}, {QStringLiteral("MiniMumDays"), 2}});
    AddProduct(CaseProduct + 1, {{QStringLiteral("ArrivalSaturday"), true},
                                 {QStringLiteral("OnlyOnlineValidArrivalDays"), true},
                                 {QStringLiteral("MaximumDays"), 3}});
    AddProduct(CaseProduct + 2, {{QStringLiteral("MiniMumDays"), 2}, {QStringLiteral("UseMinMaxDaysOnlyOnline"), true}});
    Insert(QStringLiteral("ProductHotelXTAB"),
           {{QStringLiteral("ProductNumber"), CaseProduct}, {QStringLiteral("HotelCustomerNumber"), DemoHotelCustomer}});
    Insert(QStringLiteral("ProductHotelXTAB"),
           {{QStringLiteral("ProductNumber"), CaseProduct + 1}, {QStringLiteral("HotelCustomerNumber"), DemoHotelCustomer}});
    struct {
        const char* Case;
        int Product;
        int Hotel;
        const char* Arrival;
        const char* Departure;
        TProductConditionErrors Errors;
    } const cases[] = {
        {"Saturday, two nights", CaseProduct, DemoHotel, "20300105", "20300107", {}},
        {"Sunday, one night", CaseProduct, DemoHotel, "20300106", "20300107", {E::ceArrivalOnWeekDayNotAllowed, E::ceMinimumDaysNotMet}},
        {"evening to morning is one night", CaseProduct, DemoHotel, "20300105", "20300106", {E::ceMinimumDaysNotMet}},
        {"thirty nights, no maximum", CaseProduct, DemoHotel, "20300105", "20300204", {}},
        {"another hotel", CaseProduct, DemoHotel + 1, "20300105", "20300107", {E::ceProductWrongHotel}},
        {"any hotel", CaseProduct, -1, "20300105", "20300107", {}},
        {"weekdays online only, four nights", CaseProduct + 1, DemoHotel, "20300106", "20300110", {E::ceMaximumDaysExceeded}},
        {"limits online only, no hotel link", CaseProduct + 2, DemoHotel, "20300106", "20300107", {E::ceProductWrongHotel}},
        {"unknown product", CaseProduct + 9, DemoHotel + 1, "20300106", "20300107", {E::ceProductDoesNotExist}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TProductConditionErrors errors{E::ceDayColorDoesNotMatch};
        const bool valid = TProductBookingMX::IsProductValid(c.Product, c.Hotel, Day(c.Arrival), Day(c.Departure) + 0.4,
                                                             false, true, errors);
        EXPECT_EQ(errors, c.Errors);
        EXPECT_EQ(valid, c.Errors.IsEmpty());
    }
}

TEST_F(ProductPricesTest, RateCalculatorMergesDaysOfOnePrice)
{
    AddProduct(CaseProduct);
    // Four nights and the departure day, whose add-on of 30 goes to the last night.
    const int prices[] = {100, 100, 120, 120, 120};
    for (int d = 0; d < 5; ++d)
        AddPrice(CaseProduct, QStringLiteral("2030010%1").arg(d + 1), prices[d], 0, 0, d == 4 ? 30 : 0);
    TPlusProductParams params;
    params.ProductNumber = CaseProduct;
    params.RoomTypeNumber = CaseRoomType;
    params.ArrivalDate = Day("20300101");
    params.DepartureDate = Day("20300105");
    params.AdultPAX = 1;
    TPlusProductRec rec;

    // Neither the hotel's setting nor the product's flag: no plus products.
    EXPECT_FALSE(TProductBookingMX::RateCalculator(params, rec));
    SetSetting(TSetting::hsCreatePlusProductOnPeriodChange, QStringLiteral("1"));
    for (const int periods : {0, 5}) {
        params.NumberOfPeriods = periods;
        rec.PlusProductData[1].Day = 7;
        EXPECT_FALSE(TProductBookingMX::RateCalculator(params, rec));
        EXPECT_EQ(rec.PlusProductData[1].Day, 0);
    }

    struct {
        int Periods;
        std::vector<std::tuple<int, int, int>> Entries;   // day, day price, total
    } const cases[] = {
        {4, {{1, 100, 200}, {3, 120, 120}, {4, 150, 150}}},
        {2, {{1, 100, 200}, {3, 135, 270}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Periods);
        params.NumberOfPeriods = c.Periods;
        ASSERT_TRUE(TProductBookingMX::RateCalculator(params, rec));
        for (std::size_t i = 0; i < rec.PlusProductData.size(); ++i) {
            const TPlusProductPeriod& e = rec.PlusProductData[i];
            if (i >= c.Entries.size()) {
                EXPECT_EQ(e.Day, 0);
                continue;
            }
            EXPECT_EQ(e.Day, std::get<0>(c.Entries[i]));
            EXPECT_EQ(e.DayPrice, Currency(std::get<1>(c.Entries[i])));
            EXPECT_EQ(e.TotalPrice, Currency(std::get<2>(c.Entries[i])));
            EXPECT_TRUE(e.PriceOverwritten);
            EXPECT_EQ(e.ProductNumber, CaseProduct);
        }
        // The stay's price: four nights and the departure add-on.
        EXPECT_EQ(rec.TotalPrice(), Currency(470));
    }

    // One price the whole stay: one entry, so no plus product; a departure before the arrival raises.
    params.DepartureDate = Day("20300102");
    params.NumberOfPeriods = 4;
    ASSERT_TRUE(TProductBookingMX::RateCalculator(params, rec));
    EXPECT_EQ(rec.PlusProductData[0].TotalPrice, Currency(100));
    EXPECT_EQ(rec.PlusProductData[1].Day, 0);
    params.DepartureDate = Day("20291231");
    EXPECT_THROW(TProductBookingMX::RateCalculator(params, rec), Exception);
}

// A day's price of demo rows in the month before the system date, on it and in the month
// after, for parties and add-on kinds asked in turn and then again: each is its own party's
// columns and its kind's add-on, as a plain sum of the row (a count above the grid takes the
// grid's last column; the departure day its add-on alone).
TEST_F(ProductPricesTest, DayPricesOfPartiesAndKindsInTurnReadTheirOwnColumns)
{
    const QDate today = TDemoFixture::DefaultToday();
    const auto day8 = [](const QDate& ADay) { return ADay.toString(QStringLiteral("yyyyMMdd")); };
    const struct {
        int Adults, Children;
    } parties[] = {{2, 0}, {1, 0}, {2, 1}, {3, 2}, {12, 0}, {0, 1}};
    const struct {
        const char* Kind;
        int DaysBefore, DaysAfter;   // the stay around the priced day
    } kinds[] = {{"Arrival", 0, 2}, {"Stay", 1, 1}, {"Departure", 2, 0}};
    const struct {
        const char* Case;
        QDate From, To;
    } periods[] = {{"the month before", today.addMonths(-1), today.addDays(-1)},
                   {"the system date", today, today},
                   {"the month after", today.addDays(1), today.addMonths(1)}};
    constexpr int Rooms = 2;
    for (const auto& period : periods) {
        const TDbResultSet pick = Query(
            // A row with add-ons where the period has one, so that the kinds differ.
            QStringLiteral("SELECT TOP 1 ProductNumber, RoomTypeNumber, DateStamp FROM ProductPrice WHERE RoomTypeNumber > 0 "
                           "AND ISNULL(AdultPrice2, 0) > 0 AND DateStamp BETWEEN :F AND :T ORDER BY CASE WHEN "
                           "ISNULL(AdultArrivalAddon2, 0) + ISNULL(AdultStayAddon2, 0) + ISNULL(AdultDepartureAddon2, 0) <> 0 "
                           "THEN 0 ELSE 1 END, DateStamp DESC, ProductNumber, RoomTypeNumber"),
            {{QStringLiteral("F"), day8(period.From)}, {QStringLiteral("T"), day8(period.To)}});
        ASSERT_EQ(pick.RowCount(), 1) << period.Case;
        const int product = pick.Value(0, 0).AsInteger(), type = pick.Value(0, 1).AsInteger();
        const QDate day = QDate::fromString(pick.Value(0, 2).AsString(), QStringLiteral("yyyyMMdd"));
        Currency all;
        for (int round = 0; round < 2; ++round)
            for (const auto& party : parties)
                for (const auto& kind : kinds) {
                    SCOPED_TRACE(QStringLiteral("%1, %2: %3 adults, %4 children, %5 day, round %6")
                                     .arg(QLatin1String(period.Case), day8(day))
                                     .arg(party.Adults)
                                     .arg(party.Children)
                                     .arg(QLatin1String(kind.Kind))
                                     .arg(round)
                                     .toStdString());
                    const bool night = kind.DaysAfter > 0;
                    const Currency plain =
                        Money(TestSupport::PlainDayPriceSQL(kind.Kind, night, party.Adults, party.Children),
                              {{QStringLiteral("P"), product}, {QStringLiteral("T"), type}, {QStringLiteral("D"), day8(day)}}) *
                        Rooms;
                    TProductCalcPriceRecord request;
                    request.ExternalProductNumber = product;
                    request.RoomTypeNumber = type;
                    request.NumberOfRooms = Rooms;
                    request.AdultPax = party.Adults;
                    request.Child1Pax = party.Children;
                    request.ArrivalDate = DateTimeFromQDate(day.addDays(-kind.DaysBefore));
                    request.DepartureDate = DateTimeFromQDate(day.addDays(kind.DaysAfter));
                    request.PriceDate = DateTimeFromQDate(day);
                    Currency price;
                    TProductCoreFX::Shared()->CalculatePricesDay(request, price);
                    EXPECT_EQ(price, plain);
                    all += plain;
                }
        EXPECT_GT(all, Currency()) << period.Case;
    }
}

// The plus-product periods of demo stays that arrived in the month before the system date,
// arrive on it or in the month after it add up to the stay's price: a plain sum of the nights'
// grid prices and add-ons and the departure day's add-on, also when the departure day has no
// price row (it then adds nothing).
TEST_F(ProductPricesTest, PlusProductPeriodsAddUpToTheStayPriceOfDemoStays)
{
    SetSetting(TSetting::hsCreatePlusProductOnPeriodChange, QStringLiteral("1"));
    const QDate today = TDemoFixture::DefaultToday();
    const auto day8 = [](const QDate& ADay) { return ADay.toString(QStringLiteral("yyyyMMdd")); };
    // The plain price of one day of the stay: the nights' prices, and the day's add-on.
    const auto plainDay = [&](int AProduct, int AType, const QDate& ADay, const char* AAddon, bool ANight, int AAdults, int AChildren) {
        return Money(TestSupport::PlainDayPriceSQL(AAddon, ANight, AAdults, AChildren),
                     {{QStringLiteral("P"), AProduct}, {QStringLiteral("T"), AType}, {QStringLiteral("D"), day8(ADay)}});
    };
    const struct {
        const char* Case;
        QDate From, To;
    } periods[] = {{"arrived in the month before", today.addMonths(-1), today.addDays(-1)},
                   {"arriving today", today, today},
                   {"arriving in the month after", today.addDays(1), today.addMonths(1)}};
    int stays = 0;
    bool noDepartureRow = false;
    for (const auto& period : periods) {
        const TDbResultSet lines = Query(
            QStringLiteral("SELECT TOP 3 l.ProductNumber, l.BookedTypeNumber, l.ArrivalDate, l.DepartureDate, l.Adults, ISNULL(l.Children1, 0) "
                           "FROM ReservationRoomline l JOIN ReservationRoomLineXTab x ON x.LineNumber = l.LineNumber AND x.ReferenceNumber > 0 "
                           "JOIN ReservationMain m ON m.ReferenceNumber = x.ReferenceNumber AND m.ReservationType <> 5 "
                           "WHERE l.NumberOfRooms = 1 AND ISNULL(l.Day2, 0) = 0 AND l.Adults > 0 AND l.ArrivalDate BETWEEN :F AND :T "
                           "AND EXISTS (SELECT 1 FROM ProductPrice pp WHERE pp.ProductNumber = l.ProductNumber AND pp.RoomTypeNumber = "
                           "l.BookedTypeNumber AND pp.DateStamp = l.ArrivalDate) "
                           "AND DATEDIFF(day, CONVERT(DATETIME, l.ArrivalDate, 112), CONVERT(DATETIME, l.DepartureDate, 112)) >= 2 "
                           "ORDER BY l.ArrivalDate, l.LineNumber"),
            {{QStringLiteral("F"), day8(period.From)}, {QStringLiteral("T"), day8(period.To)}});
        ASSERT_GT(lines.RowCount(), 0) << period.Case;
        for (int i = 0; i < lines.RowCount(); ++i) {
            const int product = lines.Value(i, 0).AsInteger(), type = lines.Value(i, 1).AsInteger();
            const QDate arrival = QDate::fromString(lines.Value(i, 2).AsString(), QStringLiteral("yyyyMMdd"));
            const QDate departure = QDate::fromString(lines.Value(i, 3).AsString(), QStringLiteral("yyyyMMdd"));
            const int adults = lines.Value(i, 4).AsInteger(), children = lines.Value(i, 5).AsInteger();
            // The last stay of the coming month leaves on a day without a price row.
            if (&period == &periods[2] && i == lines.RowCount() - 1) {
                Execute(QStringLiteral("DELETE FROM ProductPrice WHERE ProductNumber = %1 AND RoomTypeNumber = %2 AND DateStamp = '%3'")
                            .arg(product)
                            .arg(type)
                            .arg(day8(departure)));
                noDepartureRow = true;
            }
            SCOPED_TRACE(QStringLiteral("%1: product %2, type %3, %4 to %5").arg(QLatin1String(period.Case)).arg(product).arg(type).arg(
                             day8(arrival), day8(departure)).toStdString());
            Currency plain;
            for (QDate d = arrival; d <= departure; d = d.addDays(1))
                plain += plainDay(product, type, d, d == arrival ? "Arrival" : d == departure ? "Departure" : "Stay", d < departure, adults,
                                  children);
            TPlusProductParams params;
            params.ProductNumber = product;
            params.RoomTypeNumber = type;
            params.ArrivalDate = DateTimeFromQDate(arrival);
            params.DepartureDate = DateTimeFromQDate(departure);
            params.AdultPAX = adults;
            params.Child1Pax = children;
            TPlusProductRec rec;
            ASSERT_TRUE(TProductBookingMX::RateCalculator(params, rec));
            EXPECT_GT(plain, Currency());
            EXPECT_EQ(rec.TotalPrice(), plain);
            // The stay's price as the database prices it.
            TProductCalcPriceRecord request = StayRequest(product, type, params.ArrivalDate, int(arrival.daysTo(departure)), 1, adults);
            request.Child1Pax = children;
            Currency total, first;
            bool force = false;
            TProductCoreFX::Shared()->CalculatePrices(request, total, first, force);
            EXPECT_EQ(rec.TotalPrice(), total);
            ++stays;
        }
    }
    EXPECT_TRUE(noDepartureRow);
    EXPECT_GE(stays, 3);
}

// The day colour is asked of the registered matcher, only for a product that follows day
// colours and only when the caller asks; without a matcher the rule cannot pass unasked.
TEST_F(ProductPricesTest, DayColourRuleAsksTheRegisteredMatcher)
{
    using E = TProductConditionError;
    AddProduct(CaseProduct, {{QStringLiteral("MatchDayColor"), 1}});
    AddProduct(CaseProduct + 1);
    TProductConditionErrors errors;
    EXPECT_THROW(TProductBookingMX::IsProductValid(CaseProduct, DemoHotel, Day("20300105"), Day("20300107"), true, false,
                                                   errors),
                 Exception);
    EXPECT_THROW(TProductBookingMX::MatchDayColor(DemoHotel, CaseProduct, Day("20300105"), false), Exception);
    // Nothing to ask: the caller skips the rule, or the product does not follow day colours.
    TProductBookingMX::IsProductValid(CaseProduct, DemoHotel, Day("20300105"), Day("20300107"), false, false, errors);
    EXPECT_FALSE(errors.Contains(E::ceDayColorDoesNotMatch));
    TProductBookingMX::IsProductValid(CaseProduct + 1, DemoHotel, Day("20300105"), Day("20300107"), true, false, errors);
    EXPECT_FALSE(errors.Contains(E::ceDayColorDoesNotMatch));

    QStringList asked;
    bool matches = false;
    TProductBookingMX::SetDayColorMatcher([&](int AHotel, int AProduct, TDateTime ADate, bool AInclAllotment) {
        asked << QStringLiteral("%1/%2/%3/%4")
                     .arg(AHotel)
                     .arg(AProduct)
                     .arg(FormatDateTime(QStringLiteral("yyyymmdd"), ADate))
                     .arg(AInclAllotment);
        return matches;
    });
    for (const bool match : {false, true}) {
        SCOPED_TRACE(match);
        matches = match;
        asked.clear();
        TProductBookingMX::IsProductValid(CaseProduct, DemoHotel, Day("20300105"), Day("20300107"), true, true, errors);
        EXPECT_EQ(errors.Contains(E::ceDayColorDoesNotMatch), !match);
        EXPECT_EQ(asked, QStringList{QStringLiteral("%1/%2/20300105/1").arg(DemoHotel).arg(CaseProduct)});
    }
    asked.clear();
    TProductBookingMX::IsProductValid(CaseProduct + 1, DemoHotel, Day("20300105"), Day("20300107"), true, true, errors);
    TProductBookingMX::IsProductValid(CaseProduct, DemoHotel, Day("20300105"), Day("20300107"), false, true, errors);
    EXPECT_TRUE(asked.isEmpty());
}

// A night of price 0 for the room type and adults fails the booking only where the hotel
// forbids such nights and the product does not allow them.
TEST_F(ProductPricesTest, ANightOfPriceZeroFailsWhereTheHotelForbidsIt)
{
    using E = TProductConditionError;
    AddProduct(CaseProduct);
    AddProduct(CaseProduct + 1);
    Insert(QStringLiteral("ProductExtended"),
           {{QStringLiteral("FK_ProductNumber"), CaseProduct + 1}, {QStringLiteral("AllowZeroPrice"), true}});
    for (const int product : {CaseProduct, CaseProduct + 1}) {
        AddPrice(product, QStringLiteral("20300105"), 100);
        AddPrice(product, QStringLiteral("20300106"), 0);
        AddPrice(product, QStringLiteral("20300107"), 100);
        AddPrice(product, QStringLiteral("20300108"), 0);
    }
    struct {
        const char* Case;
        bool Forbidden;
        int Product;
        const char* Arrival;
        const char* Departure;
        int RoomType;
        int Adults;
        bool ZeroPrice;
    } const cases[] = {
        {"a night of price 0", true, CaseProduct, "20300105", "20300107", CaseRoomType, 1, true},
        {"price 0 on the departure day only", true, CaseProduct, "20300107", "20300108", CaseRoomType, 1, false},
        {"one night: the arrival day", true, CaseProduct, "20300106", "20300107", CaseRoomType, 1, true},
        {"nights without a price row", true, CaseProduct, "20300110", "20300112", CaseRoomType, 1, false},
        {"another room type", true, CaseProduct, "20300105", "20300107", CaseRoomType + 1, 1, false},
        {"two adults: no price 0 in their column", true, CaseProduct, "20300105", "20300107", CaseRoomType, 2, false},
        {"ten adults read nothing", true, CaseProduct, "20300105", "20300107", CaseRoomType, 10, false},
        {"the product allows price 0", true, CaseProduct + 1, "20300105", "20300107", CaseRoomType, 1, false},
        {"the hotel allows price 0", false, CaseProduct, "20300105", "20300107", CaseRoomType, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        SetSetting(TSetting::hsNoDaysWithZeroPrice, c.Forbidden ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(TProductPriceMX::CheckForZeroPrice(c.Product, Day(c.Arrival), Day(c.Departure), c.RoomType, c.Adults),
                  c.ZeroPrice);
        TProductConditionErrors errors;
        const bool valid = TProductBookingMX::IsProductValid(c.Product, -1, Day(c.Arrival), Day(c.Departure), c.RoomType,
                                                             c.Adults, false, false, errors);
        EXPECT_EQ(errors, c.ZeroPrice ? TProductConditionErrors{E::ceProductHasZeroPrice} : TProductConditionErrors{});
        EXPECT_EQ(valid, !c.ZeroPrice);
    }
    // An unknown product is that alone.
    TProductConditionErrors errors;
    EXPECT_FALSE(TProductBookingMX::IsProductValid(CaseProduct + 9, -1, Day("20300105"), Day("20300107"), CaseRoomType, 1,
                                                   false, false, errors));
    EXPECT_EQ(errors, TProductConditionErrors{E::ceProductDoesNotExist});
}

}   // namespace

// The reservation manager's prices on a reservation of the cases: one period and product
// periods priced by the product's day prices or by hand, the net-price discount applied
// once, linked guests who pay nothing, room lines of the main row and of named guests, the
// pre-charge preview, hall lines over hotel days and the plus products written back, also
// for demo stays against a plain sum of their grid prices.
#include "tests/Units/reservationmanager/ReservationMXCaseSupport.h"
#include "tests/support/PlainDayPrice.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/foundation/StringCL.h"
#include "Units/reservations/ReservationRoomLineFX.h"

#include <algorithm>

namespace {

TDateTime Day(const QString& AYmd, int AHour = 0)
{
    return TDateTime(double(DateTimeFromQDate(QDate::fromString(AYmd, QStringLiteral("yyyyMMdd")))) + AHour / 24.0);
}

QString Money(Currency AValue)
{
    return FormatFloat(QStringLiteral("0.00"), double(AValue));
}

class TReservationMXPricesTest : public TReservationMXCaseTest {
protected:
    // Prices the guest row on its own room line in place, as the editing operations do.
    static void RepriceGuest(TPricingReservationMX& AMX, int AGuest, int ALine)
    {
        TBasicClient& rows = *AMX.ReservationDataSet()->Client();
        ASSERT_TRUE(rows.Locate(QStringLiteral("GuestNumber"), Variant(AGuest)));
        ASSERT_TRUE(AMX.ReservationRoomLineDataSet()->Client()->Locate(QStringLiteral("LINENUMBER"), Variant(ALine)));
        rows.Edit();
        TPricingReservationMX::RecalculatePriceRES(AMX.ReservationDataSet(), AMX.ReservationRoomLineXTabDataSet(),
                                                   AMX.ReservationAddressDataSet(), AMX.ReservationRoomLineDataSet());
        rows.Post();
    }
    // The guest row's total after a fresh load and one recalculation; the case's state ends.
    QString RepricedGuestTotal(int AGuest)
    {
        TPricingReservationMX mx;
        Load(mx);
        RepriceGuest(mx, AGuest, GuestLine);
        const QString total = GuestValue(mx, AGuest, QStringLiteral("TotalPrice"));
        TXState::Drop(State, false);
        State = nullptr;
        return total;
    }
};

TEST_F(TReservationMXPricesTest, AHandSetPriceIsDaysTimesPriceTimesRoomsAndPersonsWhenPricedPerPerson)
{
    constexpr int FollowsHotel = 9103, PerRoom = 9104, Missing = 9999;
    AddProduct(FollowsHotel, {{QStringLiteral("NameListSetting"), int(TNameListSetting::nlsFollowHotelSetup)}});
    AddProduct(PerRoom, {{QStringLiteral("NameListSetting"), int(TNameListSetting::nlsNameListPerRoomHall)}});
    struct Case {
        bool OnePersonPaysForAll;
        bool HotelPerPerson;
        int Product;
        const char* Departure;
        double Total;
    };
    // Three nights of 100 for two rooms of two adults and a child (persons 3), or a day use.
    const Case cases[] = {
        {false, false, CaseProduct, "20270104", 1800}, {true, false, CaseProduct, "20270104", 600},
        {false, true, FollowsHotel, "20270104", 1800}, {false, false, FollowsHotel, "20270104", 600},
        {false, true, PerRoom, "20270104", 600},       {false, true, 0, "20270104", 1800},
        {false, false, 0, "20270104", 600},            {true, true, 0, "20270104", 600},
        {false, false, CaseProduct, "20270101", 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3/%4").arg(c.OnePersonPaysForAll).arg(c.HotelPerPerson).arg(c.Product).arg(c.Departure).toStdString());
        SetSetting(TSetting::hsOnePersonPaysForAll, c.OnePersonPaysForAll ? QStringLiteral("1") : QStringLiteral("0"));
        SetSetting(TSetting::hsNameListReservationPerPerson, c.HotelPerPerson ? QStringLiteral("1") : QStringLiteral("0"));
        Currency first, total;
        TPricingReservationMX::CalculatePrice(CaseRoomType, 2, c.Product, 2, 1, 0, Day(QStringLiteral("20270101"), 15),
                                              Day(QString::fromLatin1(c.Departure), 11), Currency(100), true, first, total);
        EXPECT_EQ(Money(first), QStringLiteral("100.00"));
        EXPECT_EQ(Money(total), Money(Currency(c.Total)));
    }
    Currency first, total;
    try {
        TPricingReservationMX::CalculatePrice(CaseRoomType, 1, Missing, 1, 0, 0, Day(QStringLiteral("20270101")),
                                              Day(QStringLiteral("20270102")), Currency(100), true, first, total);
        ADD_FAILURE() << "a hand-set price of an unknown product priced";
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("ReservationMX.CalculatePrice: ProductNumber 9999 not found in TProductFX.Shared!"));
    }
}

TEST_F(TReservationMXPricesTest, APriceNotSetByHandComesFromTheDayPricesAndAddOnsComeOnTopOfAHandSetOne)
{
    PriceTheStay();
    Execute(QStringLiteral("UPDATE ProductPrice SET AdultArrivalAddon = 10, AdultStayAddon = 5 WHERE ProductNumber = %1")
                .arg(CaseProduct));
    Currency first, total;
    TPricingReservationMX::CalculatePrice(CaseRoomType, 2, CaseProduct, 1, 0, 0, Day(QStringLiteral("20270101"), 15),
                                          Day(QStringLiteral("20270104"), 11), Currency(), false, first, total);
    const Currency addons(Query(QStringLiteral("SELECT SUM(CASE WHEN DateStamp = '20270101' THEN AdultArrivalAddon ELSE "
                                               "AdultStayAddon END) FROM ProductPrice WHERE ProductNumber = %1 AND "
                                               "DateStamp < '20270104'").arg(CaseProduct))
                              .Value(0, 0)
                              .AsCurrency());
    ASSERT_GT(addons, Currency());
    EXPECT_EQ(Money(total), Money((Currency(1000) + addons) * 2));
    EXPECT_EQ(Money(first), Money(Currency(600) + Currency(20)));
    // Without a product nothing is priced.
    TPricingReservationMX::CalculatePrice(CaseRoomType, 1, 0, 1, 0, 0, Day(QStringLiteral("20270101")),
                                          Day(QStringLiteral("20270104")), Currency(), false, first, total);
    EXPECT_EQ(total, Currency());

    SetSetting(TSetting::hsAddOnIfPriceOverwritten, QStringLiteral("1"));
    Currency addon;
    TProductCoreFX::GetAddonPrice(CaseProduct, Currency(100), Day(QStringLiteral("20270101")), 3, CaseRoomType, 1, 0, 0, addon);
    ASSERT_GT(addon, Currency());
    TPricingReservationMX::CalculatePrice(CaseRoomType, 2, CaseProduct, 1, 0, 0, Day(QStringLiteral("20270101"), 15),
                                          Day(QStringLiteral("20270104"), 11), Currency(100), true, first, total);
    EXPECT_EQ(Money(total), Money((Currency(300) + addon) * 2));
}

TEST_F(TReservationMXPricesTest, TheNetPriceDiscountOfTheRowsDiscountAddressIsAppliedOncePerRecalculation)
{
    PriceTheStay();
    SetSetting(TSetting::hsDiscountAsNettoPrice, QStringLiteral("1"));
    struct Case {
        const char* Column;
        TAddressType Role;
        int DiscountCustomerType;
        const char* Total;
    };
    const Case cases[] = {
        {"DISCOUNTRATE", TAddressType::atGuest, int(TAddressType::atGuest), "900"},
        {"RoomDiscountRate", TAddressType::atGuest, int(TAddressType::atGuest), "800"},
        {"DISCOUNTRATE", TAddressType::atCompany, int(TAddressType::atGuest), "1000"},
        {"DISCOUNTRATE", TAddressType::atGuest, int(TAddressType::atNone), "1000"},
        {"DISCOUNTRATE", TAddressType::atCompany, int(TAddressType::atCompany), "900"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 of role %2 for %3").arg(QString::fromLatin1(c.Column)).arg(int(c.Role)).arg(c.DiscountCustomerType).toStdString());
        Execute(QStringLiteral("DELETE FROM ReservationAddress WHERE AddressNumber >= %1").arg(CaseAddress));
        Execute(QStringLiteral("DELETE FROM ReservationAddressXTab WHERE REFERENCENUMBER = %1").arg(CaseReference));
        AddDiscount(1, QString::fromLatin1(c.Column) == QStringLiteral("DISCOUNTRATE") ? 10 : 20, QString::fromLatin1(c.Column),
                    c.Role);
        Execute(QStringLiteral("UPDATE Reservations SET DiscountCustomerType = :T WHERE ReferenceNumber = %1").arg(CaseReference),
                {{QStringLiteral("T"), c.DiscountCustomerType}});
        EXPECT_EQ(RepricedGuestTotal(1).toDouble(), QString::fromLatin1(c.Total).toDouble());
    }

    // Priced twice, from the day prices and from a hand-set price (which is the net price),
    // the discount comes once; the loaded address's pending rate counts.
    TPricingReservationMX mx;
    Load(mx);
    RepriceGuest(mx, 1, GuestLine);
    RepriceGuest(mx, 1, GuestLine);
    EXPECT_EQ(GuestValue(mx, 1, QStringLiteral("Price")).toDouble(), 270);
    EXPECT_EQ(GuestValue(mx, 1, QStringLiteral("TotalPrice")).toDouble(), 900);
    EditGuest(mx, 1, {{QStringLiteral("PriceOverwritten"), Variant(true)}, {QStringLiteral("Price"), Variant(Currency(1000))}});
    for (int i = 0; i < 2; ++i) {
        RepriceGuest(mx, 1, GuestLine);
        EXPECT_EQ(GuestValue(mx, 1, QStringLiteral("Price")).toDouble(), 1000);
        EXPECT_EQ(GuestValue(mx, 1, QStringLiteral("TotalPrice")).toDouble(), 3000);
    }
    TBasicClient& addresses = *mx.ReservationAddressDataSet()->Client();
    ASSERT_TRUE(addresses.Locate(QStringLiteral("AddressNumber"), Variant(CaseAddress + 1)));
    addresses.Edit();
    addresses.FieldByName(QStringLiteral("DISCOUNTRATE"))->SetAsCurrency(Currency(50));
    addresses.Post();
    EditGuest(mx, 1, {{QStringLiteral("PriceOverwritten"), Variant(false)}});
    RepriceGuest(mx, 1, GuestLine);
    EXPECT_EQ(GuestValue(mx, 1, QStringLiteral("TotalPrice")).toDouble(), 500);
}

TEST_F(TReservationMXPricesTest, AHandSetNetPriceKeepsItsTotalToTheLastDigitUnderAnyDiscountRate)
{
    PriceTheStay();
    SetSetting(TSetting::hsDiscountAsNettoPrice, QStringLiteral("1"));
    SetSetting(TSetting::hsOnePersonPaysForAll, QStringLiteral("0"));
    SetSetting(TSetting::hsNameListReservationPerPerson, QStringLiteral("1"));
    // A hand-set 1000 for three nights, for one adult and for three: rates whose gross price
    // has no exact ten-thousandth.
    for (const int rate : {7, 30, 45})
        for (const int adults : {1, 3}) {
            SCOPED_TRACE(QStringLiteral("rate %1, %2 adults").arg(rate).arg(adults).toStdString());
            Execute(QStringLiteral("DELETE FROM ReservationAddress WHERE AddressNumber >= %1").arg(CaseAddress));
            Execute(QStringLiteral("DELETE FROM ReservationAddressXTab WHERE REFERENCENUMBER = %1").arg(CaseReference));
            AddDiscount(1, rate);
            TPricingReservationMX mx;
            Load(mx);
            EditGuest(mx, 1, {{QStringLiteral("PriceOverwritten"), Variant(true)},
                              {QStringLiteral("Price"), Variant(Currency(1000))},
                              {QStringLiteral("Adults"), Variant(adults)}});
            RepriceGuest(mx, 1, GuestLine);
            EXPECT_EQ(GuestValue(mx, 1, QStringLiteral("Price")), QStringLiteral("1000"));
            EXPECT_EQ(GuestValue(mx, 1, QStringLiteral("TotalPrice")), QString::number(3000 * adults));
            TXState::Drop(State, false);
            State = nullptr;
        }
}

// A hand-set price is the net price whether the stay is one period or split into product
// periods; a period from the day prices is discounted in either.
TEST_F(TReservationMXPricesTest, AHandSetNetPriceTotalsTheSameAsOnePeriodOrSplitIntoPeriods)
{
    PriceTheStay();
    SetSetting(TSetting::hsDiscountAsNettoPrice, QStringLiteral("1"));
    const Variant handSet(true), fromDayPrices(false), price(Currency(1000));
    struct Case {
        const char* Name;
        QList<std::pair<QString, Variant>> Row;
        bool FirstNightFromDayPrices;   // 300, discounted; else 1000 a night by hand
    };
    const QList<Case> cases{
        {"one period", {{QStringLiteral("PriceOverwritten"), handSet}, {QStringLiteral("Price"), price}}, false},
        {"split, both hand-set",
         {{QStringLiteral("Day2"), Variant(2)},
          {QStringLiteral("ProductNumber2"), Variant(CaseProduct)},
          {QStringLiteral("PriceOverwritten"), handSet},
          {QStringLiteral("FirstPrice1"), price},
          {QStringLiteral("PriceOverwritten2"), handSet},
          {QStringLiteral("FirstPrice2"), price}},
         false},
        {"split, the second hand-set",
         {{QStringLiteral("Day2"), Variant(2)},
          {QStringLiteral("ProductNumber2"), Variant(OtherProduct)},
          {QStringLiteral("PriceOverwritten"), fromDayPrices},
          {QStringLiteral("PriceOverwritten2"), handSet},
          {QStringLiteral("FirstPrice2"), price}},
         true},
    };
    for (const int rate : {10, 7, 45})
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 %").arg(QString::fromLatin1(c.Name)).arg(rate).toStdString());
            Execute(QStringLiteral("DELETE FROM ReservationAddress WHERE AddressNumber >= %1").arg(CaseAddress));
            Execute(QStringLiteral("DELETE FROM ReservationAddressXTab WHERE REFERENCENUMBER = %1").arg(CaseReference));
            AddDiscount(1, rate);
            TPricingReservationMX mx;
            Load(mx);
            EditGuest(mx, 1, c.Row);
            const double firstNight = c.FirstNightFromDayPrices ? 300.0 * (100 - rate) / 100 : 1000;
            // Priced twice: the discount is not taken again from a hand-set price.
            for (int i = 0; i < 2; ++i) {
                RepriceGuest(mx, 1, GuestLine);
                EXPECT_EQ(GuestValue(mx, 1, QStringLiteral("Price")).toDouble(), firstNight);
                EXPECT_EQ(GuestValue(mx, 1, QStringLiteral("TotalPrice")).toDouble(), firstNight + 2000);
            }
            TXState::Drop(State, false);
            State = nullptr;
        }
}

TEST_F(TReservationMXPricesTest, ProductPeriodsArePricedEachOverItsOwnDatesAndSummed)
{
    PriceTheStay();
    TPricingReservationMX mx;
    Load(mx);
    // Product 1 for the first night from the day prices, product 2 by hand for the other two.
    EditGuest(mx, 1, {{QStringLiteral("Day2"), Variant(2)},
                      {QStringLiteral("ProductNumber2"), Variant(OtherProduct)},
                      {QStringLiteral("PriceOverwritten2"), Variant(true)},
                      {QStringLiteral("FirstPrice2"), Variant(Currency(50))},
                      {QStringLiteral("TotalPrice3"), Variant(Currency(77))}});
    RepriceGuest(mx, 1, GuestLine);
    QStringList values;
    for (const QString& column : {QStringLiteral("FirstPrice1"), QStringLiteral("TotalPrice1"), QStringLiteral("FirstPrice2"),
                                  QStringLiteral("TotalPrice2"), QStringLiteral("TotalPrice3"), QStringLiteral("TotalPrice4"),
                                  QStringLiteral("Price"), QStringLiteral("TotalPrice")})
        values << QString::number(GuestValue(mx, 1, column).toDouble());
    EXPECT_EQ(values.join(u' '), QStringLiteral("300 300 50 100 0 0 300 400"));
    EXPECT_FALSE(GuestValue(mx, 1, QStringLiteral("LastCurrencyRate")).isEmpty());
}

TEST_F(TReservationMXPricesTest, AGuestOfALinkedGroupIsPricedByThePayingPersonsOverTheGroupsStay)
{
    PriceTheStay();
    // A second guest shares the room line from the second night and pays nothing.
    AddGuest(CaseReference, 2, QStringLiteral("20270102"), QStringLiteral("20270104"), 0,
             {{QStringLiteral("ProductNumber"), CaseProduct}, {QStringLiteral("Adults"), 1}, {QStringLiteral("PaysAdults"), 0},
              {QStringLiteral("Price"), Currency(5)}, {QStringLiteral("TotalPrice"), Currency(5)}});
    Link(GuestLine, CaseReference, 2);
    Execute(QStringLiteral("UPDATE Reservations SET ArrivalDate = '20270102' WHERE ReferenceNumber = %1 AND GuestNumber = 1")
                .arg(CaseReference));
    TPricingReservationMX mx;
    Load(mx);
    RepriceGuest(mx, 2, GuestLine);
    EXPECT_EQ(GuestValue(mx, 2, QStringLiteral("Price")).toDouble(), 0);
    EXPECT_EQ(GuestValue(mx, 2, QStringLiteral("TotalPrice")).toDouble(), 0);
    Currency total(1), first(1);
    EXPECT_TRUE(TPricingReservationMX::RecalculatePriceRES(mx.ReservationDataSet(), mx.ReservationRoomLineXTabDataSet(),
                                                           mx.ReservationAddressDataSet(), mx.ReservationRoomLineDataSet(),
                                                           TDateTime(-1), TDateTime(-1), total, first));
    EXPECT_EQ(total, Currency());
    // The paying guest is priced over the stay of the group: both arrive on the second day.
    RepriceGuest(mx, 1, GuestLine);
    EXPECT_EQ(GuestValue(mx, 1, QStringLiteral("TotalPrice")).toDouble(), 700);
}

TEST_F(TReservationMXPricesTest, ARoomLineIsPricedOnlyWhenItBelongsToTheMainRow)
{
    PriceTheStay();
    TPricingReservationMX mx;
    Load(mx);
    EditLine(mx, GuestLine, {{QStringLiteral("Price"), Variant(Currency(7))}, {QStringLiteral("TotalPrice"), Variant(Currency(7))}});
    const auto reprice = [&](int ALine) {
        TBasicClient& lines = *mx.ReservationRoomLineDataSet()->Client();
        ASSERT_TRUE(lines.Locate(QStringLiteral("LINENUMBER"), Variant(ALine)));
        lines.Edit();
        TPricingReservationMX::RecalculatePriceRL(mx.ReservationRoomLineDataSet(), mx.ReservationRoomLineXTabDataSet(),
                                                  mx.ReservationDataSet(), mx.ReservationAddressDataSet());
        lines.Post();
    };
    reprice(MainLine);
    EXPECT_EQ(LineValue(mx, MainLine, QStringLiteral("Price")).toDouble(), 600);
    EXPECT_EQ(LineValue(mx, MainLine, QStringLiteral("TotalPrice")).toDouble(), 2000);
    reprice(GuestLine);
    EXPECT_EQ(LineValue(mx, GuestLine, QStringLiteral("TotalPrice")).toDouble(), 7);
    Currency total, first;
    ASSERT_TRUE(mx.ReservationRoomLineDataSet()->Client()->Locate(QStringLiteral("LINENUMBER"), Variant(GuestLine)));
    EXPECT_FALSE(TPricingReservationMX::RecalculatePriceRL(mx.ReservationRoomLineDataSet(), mx.ReservationRoomLineXTabDataSet(),
                                                           mx.ReservationDataSet(), mx.ReservationAddressDataSet(), -1,
                                                           TDateTime(-1), TDateTime(-1), total, first));

    // A line or guest row without its link is a fault of the loaded rows.
    TBasicClient& links = *mx.ReservationRoomLineXTabDataSet()->Client();
    for (const int line : {MainLine, GuestLine}) {
        ASSERT_TRUE(links.Locate(QStringLiteral("LINENUMBER"), Variant(line)));
        links.Delete();
    }
    ASSERT_TRUE(mx.ReservationRoomLineDataSet()->Client()->Locate(QStringLiteral("LINENUMBER"), Variant(MainLine)));
    try {
        TPricingReservationMX::RecalculatePriceRL(mx.ReservationRoomLineDataSet(), mx.ReservationRoomLineXTabDataSet(),
                                                  mx.ReservationDataSet(), mx.ReservationAddressDataSet());
        ADD_FAILURE() << "a line without a link priced";
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("TReservationMX.RecalculatePriceRL: LineNumber %1 not found in XTab!").arg(MainLine));
    }
    ASSERT_TRUE(mx.ReservationDataSet()->Client()->Locate(QStringLiteral("GuestNumber"), Variant(1)));
    try {
        TPricingReservationMX::RecalculatePriceRES(mx.ReservationDataSet(), mx.ReservationRoomLineXTabDataSet(),
                                                   mx.ReservationAddressDataSet(), mx.ReservationRoomLineDataSet());
        ADD_FAILURE() << "a guest row without a link priced";
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("TReservationMX.RecalculatePriceRES: Reservation %1 was not found in "
                                              "AReservationRoomLineXTab!")
                                   .arg(TString::FormatCompleteNumber(CaseReference, 1)));
    }
}

TEST_F(TReservationMXPricesTest, APreChargeIsPricedUpToThePayDateWithoutWriting)
{
    PriceTheStay();
    AddPrice(CaseProduct, QStringLiteral("20270101"), 1000, 2);
    AddPrice(CaseProduct, QStringLiteral("20270102"), 1000, 2);
    TReservationMX notLoaded;
    Currency first, total;
    EXPECT_FALSE(notLoaded.PriceCalculatePreCharge(1, 1, Day(QStringLiteral("20270103")), -1, first, total));
    TPricingReservationMX mx;
    Load(mx);
    const int guestLine = LineRecNo(mx, GuestLine), mainLine = LineRecNo(mx, MainLine);
    struct Case {
        int RecNo;
        int Guest;
        int PayType;
        bool Result;
        double First;
        double Total;
    };
    const Case cases[] = {
        {guestLine, 1, -1, true, 300, 600},   // two of three nights of the guest row
        {mainLine, 0, -1, true, 600, 1200},   // two rooms of the main row's line
        {mainLine, 0, 2, true, 2000, 4000},   // priced as another room type
        {guestLine, 0, -1, false, 0, 0},      // a named guest's line
        {mainLine, -1, -1, false, 0, 0},      // no level
        {99, 0, -1, false, 0, 0},             // no such line
        {guestLine, 7, -1, false, 0, 0},      // no such guest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3").arg(c.RecNo).arg(c.Guest).arg(c.PayType).toStdString());
        EXPECT_EQ(mx.PriceCalculatePreCharge(c.RecNo, c.Guest, Day(QStringLiteral("20270103")), c.PayType, first, total), c.Result);
        EXPECT_EQ(double(first), c.First);
        EXPECT_EQ(double(total), c.Total);
    }
    EXPECT_EQ(GuestValue(mx, 1, QStringLiteral("TotalPrice")).toDouble(), 0) << "a preview writes nothing";
    EXPECT_FALSE(mx.Modified());

    // Periods that begin after the pay date are not charged; the first ends at it.
    EditGuest(mx, 1, {{QStringLiteral("Day2"), Variant(3)},
                      {QStringLiteral("ProductNumber2"), Variant(OtherProduct)},
                      {QStringLiteral("PriceOverwritten2"), Variant(true)},
                      {QStringLiteral("FirstPrice2"), Variant(Currency(50))}});
    EXPECT_TRUE(mx.PriceCalculatePreCharge(guestLine, 1, Day(QStringLiteral("20270103")), -1, first, total));
    EXPECT_EQ(double(total), 600);
    EXPECT_TRUE(mx.PriceCalculatePreCharge(guestLine, 1, Day(QStringLiteral("20270104"), 11), -1, first, total));
    EXPECT_EQ(double(total), 650);

    // A pay date after the departure charges the booked nights only: 100 a night by hand for
    // three nights, of one room on the guest row and of two on the main row's line.
    const QList<std::pair<QString, Variant>> handSet{{QStringLiteral("Day2"), Variant(0)},
                                                     {QStringLiteral("PriceOverwritten"), Variant(true)},
                                                     {QStringLiteral("Price"), Variant(Currency(100))}};
    EditGuest(mx, 1, handSet);
    EditLine(mx, MainLine, handSet);
    for (const char* payDate : {"20270104", "20270105", "20270110"}) {
        SCOPED_TRACE(payDate);
        EXPECT_TRUE(mx.PriceCalculatePreCharge(guestLine, 1, Day(QString::fromLatin1(payDate), 11), -1, first, total));
        EXPECT_EQ(double(total), 300);
        EXPECT_TRUE(mx.PriceCalculatePreCharge(mainLine, 0, Day(QString::fromLatin1(payDate), 11), -1, first, total));
        EXPECT_EQ(double(total), 600);
    }
}

// A stay without times, cleared or never set, runs from midnight of its arrival date to
// midnight of its departure date: priced, pre-charged and priced by hand exactly as the same
// stay from 15:00 to 11:00, whatever the day before costs.
TEST_F(TReservationMXPricesTest, AStayWithoutTimesIsPricedOverItsOwnNights)
{
    PriceTheStay();
    AddPrice(CaseProduct, QStringLiteral("20261231"), 250);
    const Variant none, empty{QString()}, arrival{QStringLiteral("15:00")}, departure{QStringLiteral("11:00")};
    const struct {
        const char* Name;
        Variant ArrivalTime, DepartureTime;
    } stays[] = {{"timed", arrival, departure}, {"empty", empty, empty}, {"null", none, none},
                 {"no arrival time", none, departure}, {"no departure time", arrival, empty}};
    for (const auto& stay : stays) {
        SCOPED_TRACE(stay.Name);
        TPricingReservationMX mx;
        Load(mx);
        const QList<std::pair<QString, Variant>> times{{QStringLiteral("ArrivalTime"), stay.ArrivalTime},
                                                       {QStringLiteral("DepartureTime"), stay.DepartureTime}};
        EditGuest(mx, 1, times);
        EditLine(mx, GuestLine, times);
        RepriceGuest(mx, 1, GuestLine);
        EXPECT_EQ(GuestValue(mx, 1, QStringLiteral("Price")).toDouble(), 300);
        EXPECT_EQ(GuestValue(mx, 1, QStringLiteral("TotalPrice")).toDouble(), 1000);
        Currency first, total;
        EXPECT_TRUE(mx.PriceCalculatePreCharge(LineRecNo(mx, GuestLine), 1, Day(QStringLiteral("20270105")), -1, first, total));
        EXPECT_EQ(double(first), 300);
        EXPECT_EQ(double(total), 1000);
        EXPECT_TRUE(mx.PriceCalculatePreCharge(LineRecNo(mx, GuestLine), 1, Day(QStringLiteral("20270103")), -1, first, total));
        EXPECT_EQ(double(total), 600);
        EditGuest(mx, 1, {{QStringLiteral("PriceOverwritten"), Variant(true)}, {QStringLiteral("Price"), Variant(Currency(100))}});
        RepriceGuest(mx, 1, GuestLine);
        EXPECT_EQ(GuestValue(mx, 1, QStringLiteral("TotalPrice")).toDouble(), 300);
        TXState::Drop(State, false);
        State = nullptr;
    }
}

TEST_F(TReservationMXPricesTest, HallLinesArePricedOverHotelDaysThatBeginAtTheDayStart)
{
    constexpr int HallProduct = 9105, HallLine = 9800001, FixedLine = 9800002;
    AddProduct(HallProduct);
    AddPrice(HallProduct, QStringLiteral("20261231"), 100, 0);
    AddPrice(HallProduct, QStringLiteral("20270101"), 200, 0);
    for (const int line : {HallLine, FixedLine})
        Insert(QStringLiteral("ReservationConferenceLine"),
               {{QStringLiteral("ReservationConfLineNumber"), line}, {QStringLiteral("ReferenceNumber"), CaseReference},
                {QStringLiteral("ProductNumber"), HallProduct}, {QStringLiteral("ArrivalDate"), QStringLiteral("20270101")},
                {QStringLiteral("ArrivalTime"), QStringLiteral("06:00")}, {QStringLiteral("DepartureDate"), QStringLiteral("20270102")},
                {QStringLiteral("DepartureTime"), QStringLiteral("18:00")}, {QStringLiteral("NumberOfRooms"), 1},
                {QStringLiteral("Adults"), 1}, {QStringLiteral("PriceOverWritten"), line == FixedLine ? 1 : 0},
                {QStringLiteral("Price"), Currency(9)}, {QStringLiteral("TotalPrice"), Currency(9)}});
    const auto prices = [&] {
        return Rows(QStringLiteral("SELECT Price, TotalPrice FROM ReservationConferenceLine WHERE ReferenceNumber = %1 "
                                   "ORDER BY ReservationConfLineNumber").arg(CaseReference));
    };
    // Arriving at 06:00 before a day that starts at 07:00 is the evening before.
    Committed([&](TDbState* AState) { TReservationMX::RecalcHallPrices(AState, CaseReference, QStringLiteral("07:00")); });
    EXPECT_EQ(prices(), QStringLiteral("100/300,9/9"));
    Committed([&](TDbState* AState) { TReservationMX::HallPricesRecalc(AState, CaseReference, EncodeTime(5, 0, 0, 0)); });
    EXPECT_EQ(prices(), QStringLiteral("200/200,9/9"));
    // A main reservation of a group keeps its hall prices.
    Insert(QStringLiteral("ReservationReservationXtab"),
           {{QStringLiteral("FK_ReferenceNumber"), CaseReference}, {QStringLiteral("FK_ReferenceNumberSub"), CaseReference}});
    Committed([&](TDbState* AState) { TReservationMX::HallPricesRecalc(AState, CaseReference, EncodeTime(7, 0, 0, 0)); });
    EXPECT_EQ(prices(), QStringLiteral("200/200,9/9"));
    // Times compare as times: a day start written without its leading zero starts at 07:00,
    // which a departure at 18:00 is not before.
    Committed([&](TDbState* AState) { TReservationMX::RecalcHallPrices(AState, CaseReference, QStringLiteral("7:00")); });
    EXPECT_EQ(prices(), QStringLiteral("100/300,9/9"));
}

TEST_F(TReservationMXPricesTest, PlusProductsAreWrittenForRowsWhoseDayPriceChangesAndOnlyWhenAllIsWritten)
{
    PriceTheStay();
    SetSetting(TSetting::hsCreatePlusProductOnPeriodChange, QStringLiteral("1"));
    SignIn();
    const QString columns = QStringLiteral(
        "SELECT GuestNumber, Day2, ProductNumber2, FirstPrice1, TotalPrice1, FirstPrice2, TotalPrice2, Price, TotalPrice, "
        "ABS(PriceOverwritten), ABS(AutoPlusProduct) FROM Reservations WHERE ReferenceNumber = %1 ORDER BY GuestNumber").arg(CaseReference);

    // Another user holds a guest row: nothing is written.
    Committed([&](TDbState* AState) {
        int holder = 0;
        TLockedByFunction function{};
        ASSERT_EQ(TLockedReservationFX::ReservationInsert(CaseReference, 1, TLockedByFunction::lbfChangeRes, AState, holder,
                                                          function, 7, false),
                  TLockStatus::ecUnlocked);
    });
    EXPECT_FALSE(TReservationMX().GenerateAutoPlusProductForReservation(CaseReference));
    EXPECT_EQ(Rows(columns), QStringLiteral("0/0/0/0/0/0/0/0/0/0/0,1/0/0/0/0/0/0/0/0/0/0"));
    Execute(QStringLiteral("DELETE FROM LockedReservations WHERE ReferenceNumber = %1").arg(CaseReference));

    // The named guest gets two periods (two nights of 300, one of 400) and keeps its total;
    // the main row gets none.
    EXPECT_TRUE(TReservationMX().GenerateAutoPlusProductForReservation(CaseReference));
    EXPECT_EQ(Rows(columns), QStringLiteral("0/0/0/0/0/0/0/0/0/0/0,1/3/%1/300/600/400/400/300/0/1/1").arg(CaseProduct));

    // The generation gives back the locks it took: the same manager, and then another user,
    // can lock the reservation again.
    const auto locks = [&] {
        return Count(QStringLiteral("SELECT COUNT(*) FROM LockedReservations WHERE ReferenceNumber = %1").arg(CaseReference));
    };
    EXPECT_EQ(locks(), 0);
    TReservationMX mx;
    EXPECT_TRUE(mx.GenerateAutoPlusProductForReservation(CaseReference));
    EXPECT_EQ(locks(), 0);
    EXPECT_TRUE(mx.GenerateAutoPlusProductForReservation(CaseReference));
    EXPECT_EQ(locks(), 0);
    EXPECT_EQ(Rows(columns), QStringLiteral("0/0/0/0/0/0/0/0/0/0/0,1/3/%1/300/600/400/400/300/0/1/1").arg(CaseProduct));
    Committed([&](TDbState* AState) {
        int holder = 0;
        TLockedByFunction function{};
        EXPECT_EQ(TLockedReservationFX::ReservationGroupLock(CaseReference, TLockedByFunction::lbfChangeRes, AState, holder,
                                                             function, 7),
                  TLockStatus::ecUnlocked);
    });
}

// The departure day holds no night: a price row on it (as every demo grid has) leaves the
// periods at the stay's three nights, and only its departure add-on joins the last period.
TEST_F(TReservationMXPricesTest, PlusProductPeriodsAddUpToTheStayWhenTheDepartureDayHasAPrice)
{
    PriceTheStay();
    AddPrice(CaseProduct, QStringLiteral("20270104"), 400);
    SetSetting(TSetting::hsCreatePlusProductOnPeriodChange, QStringLiteral("1"));
    SignIn();
    const QString periods = QStringLiteral(
        "SELECT Day2, FirstPrice1, TotalPrice1, FirstPrice2, TotalPrice2 FROM Reservations WHERE ReferenceNumber = %1 AND GuestNumber = 1")
                                .arg(CaseReference);
    const struct {
        int DepartureAddon;
        const char* Periods;
    } cases[] = {{0, "3/300/600/400/400"}, {25, "3/300/600/425/425"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.DepartureAddon);
        Execute(QStringLiteral("UPDATE ProductPrice SET AdultDepartureAddon = %1 WHERE ProductNumber = %2 AND DateStamp = '20270104'")
                    .arg(c.DepartureAddon)
                    .arg(CaseProduct));
        EXPECT_TRUE(TReservationMX().GenerateAutoPlusProductForReservation(CaseReference));
        EXPECT_EQ(Rows(periods), QString::fromLatin1(c.Periods));
    }
}

// Demo stays of one room line of one room, arrived in the month before the system date,
// arriving on it or in the month after it (one leaving on a day without a price row): the
// manager writes periods exactly when the stay's days are not of one price, and they add up
// to the plain stay price, the nights' grid prices and add-ons and the departure add-on.
TEST_F(TReservationMXPricesTest, PlusProductPeriodsOfDemoStaysAddUpToTheirPlainPrice)
{
    SetSetting(TSetting::hsCreatePlusProductOnPeriodChange, QStringLiteral("1"));
    SignIn();
    const QDate today = TDemoFixture::DefaultToday();
    const auto day8 = [](const QDate& ADay) { return ADay.toString(QStringLiteral("yyyyMMdd")); };
    const auto money = [&](const QString& ASQL, const TDbParams& AParams) {
        const TDbResultSet rows = Query(ASQL, AParams);
        return rows.RowCount() == 0 || rows.Value(0, 0).IsNull() ? Currency() : rows.Value(0, 0).AsCurrency();
    };
    const struct {
        const char* Case;
        QDate From, To;
    } periods[] = {{"arrived in the month before", today.addMonths(-1), today.addDays(-1)},
                   {"arriving today", today, today},
                   {"arriving in the month after", today.addDays(1), today.addMonths(1)}};
    int planned = 0;
    bool noDepartureRow = false;
    for (const auto& period : periods) {
        // Stays without a name list, so that the manager plans their room lines.
        const TDbResultSet lines = Query(
            QStringLiteral("SELECT TOP 4 l.LineNumber, x.ReferenceNumber, l.ProductNumber, l.BookedTypeNumber, l.ArrivalDate, l.DepartureDate, "
                           "l.Adults, ISNULL(l.Children1, 0) FROM ReservationRoomLine l JOIN ReservationRoomLineXTab x ON x.LineNumber = "
                           "l.LineNumber AND x.ReferenceNumber > 0 JOIN ReservationMain m ON m.ReferenceNumber = x.ReferenceNumber AND "
                           "m.ReservationType <> 5 WHERE l.NumberOfRooms = 1 AND ISNULL(l.Day2, 0) = 0 AND l.Adults > 0 AND "
                           "ISNULL(l.Children2, 0) = 0 AND l.ArrivalDate BETWEEN :F AND :T AND (SELECT COUNT(*) FROM Reservations r WHERE "
                           "r.ReferenceNumber = x.ReferenceNumber) = 1 AND EXISTS (SELECT 1 FROM ProductPrice pp WHERE pp.ProductNumber = "
                           "l.ProductNumber AND pp.RoomTypeNumber = l.BookedTypeNumber AND pp.DateStamp = l.ArrivalDate) AND "
                           "DATEDIFF(day, CONVERT(DATETIME, l.ArrivalDate, 112), CONVERT(DATETIME, l.DepartureDate, 112)) >= 2 "
                           "ORDER BY l.ArrivalDate, l.LineNumber"),
            {{QStringLiteral("F"), day8(period.From)}, {QStringLiteral("T"), day8(period.To)}});
        ASSERT_GT(lines.RowCount(), 0) << period.Case;
        for (int i = 0; i < lines.RowCount(); ++i) {
            const int line = lines.Value(i, 0).AsInteger(), reference = lines.Value(i, 1).AsInteger();
            const int product = lines.Value(i, 2).AsInteger(), type = lines.Value(i, 3).AsInteger();
            const QDate arrival = QDate::fromString(lines.Value(i, 4).AsString(), QStringLiteral("yyyyMMdd"));
            const QDate departure = QDate::fromString(lines.Value(i, 5).AsString(), QStringLiteral("yyyyMMdd"));
            const int adults = lines.Value(i, 6).AsInteger(), children = lines.Value(i, 7).AsInteger();
            if (&period == &periods[2] && i == lines.RowCount() - 1) {
                Execute(QStringLiteral("DELETE FROM ProductPrice WHERE ProductNumber = %1 AND RoomTypeNumber = %2 AND DateStamp = '%3'")
                            .arg(product)
                            .arg(type)
                            .arg(day8(departure)));
                noDepartureRow = true;
            }
            SCOPED_TRACE(QStringLiteral("%1: reservation %2, line %3, %4 to %5")
                             .arg(QLatin1String(period.Case))
                             .arg(reference)
                             .arg(line)
                             .arg(day8(arrival), day8(departure))
                             .toStdString());
            // The nights' plain prices, the departure add-on on the last night.
            QList<Currency> nights;
            for (QDate d = arrival; d <= departure; d = d.addDays(1)) {
                const Currency price = money(
                    TestSupport::PlainDayPriceSQL(d == arrival ? "Arrival" : d == departure ? "Departure" : "Stay", d < departure, adults, children),
                    {{QStringLiteral("P"), product}, {QStringLiteral("T"), type}, {QStringLiteral("D"), day8(d)}});
                if (d < departure)
                    nights << price;
                else
                    nights.last() += price;
            }
            Currency plain;
            for (const Currency night : nights)
                plain += night;
            ASSERT_GT(plain, Currency());
            const bool onePrice = std::all_of(nights.begin(), nights.end(), [&](Currency ANight) { return ANight == nights.first(); });

            EXPECT_TRUE(TReservationMX().GenerateAutoPlusProductForReservation(reference));
            const TDbResultSet written = Query(
                QStringLiteral("SELECT ISNULL(Day2, 0), ISNULL(Day3, 0), ISNULL(Day4, 0), ISNULL(TotalPrice1, 0), ISNULL(TotalPrice2, 0), "
                               "ISNULL(TotalPrice3, 0), ISNULL(TotalPrice4, 0) FROM ReservationRoomLine WHERE LineNumber = %1")
                    .arg(line));
            ASSERT_EQ(written.RowCount(), 1);
            EXPECT_EQ(written.Value(0, 0).AsInteger() == 0, onePrice);
            if (onePrice)
                continue;
            Currency periodsTotal = written.Value(0, 3).AsCurrency();
            for (int k = 1; k < 4; ++k)
                if (written.Value(0, k - 1).AsInteger() > 0)
                    periodsTotal += written.Value(0, 3 + k).AsCurrency();
            EXPECT_EQ(Money(periodsTotal), Money(plain));
            ++planned;
        }
    }
    EXPECT_TRUE(noDepartureRow);
    EXPECT_GT(planned, 0);
}

}   // namespace

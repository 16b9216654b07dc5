// The product manager's class operations on the small demo hotel: the day products of hall
// bookings tested in business days, a product's colours, currency rate and group flag
// against plain SQL, and the selection by rate level with the system's own online channel.
#include "tests/Units/gui/GuiTestSupport.h"
#include "tests/support/ScopedFormatSettings.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/availability/ChannelServices.h"
#include "Units/ota/RateLevelRoomTypeRestrictionXTabMX.h"
#include "Units/customers/HotelSMX.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/StringCL.h"
#include "Units/products/ProductFX.h"
#include "Units/products/ProductMX.h"
#include "Units/reservations/HallLineFX.h"
#include "Units/reservations/ReservationSQL.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

class ProductManagerTest : public TGuiDbTest {
protected:
    void SetUp() override
    {
        TGuiDbTest::SetUp();
        SignIn(Manager);
        SetSetting(TSetting::hsArr24HoursStarts, S("07:00"));
    }

    int Product(const char* AName) const
    {
        return QueryInt(S("SELECT ProductNumber FROM Products WHERE ProductName = :N"), {{S("N"), S(AName)}});
    }
    QString Text(const QString& ASQL, const TDbParams& AParams = {}) const
    {
        const TDbResultSet rs = Query(ASQL, AParams);
        return rs.Rows.isEmpty() ? QString() : rs.Rows.first().at(0).AsString();
    }
    QList<int> Numbers(const QString& ASQL, const TDbParams& AParams = {}) const
    {
        QList<int> numbers;
        for (const auto& row : Query(ASQL, AParams).Rows)
            numbers << int(row.at(0).AsInteger());
        return numbers;
    }
    // The reservation of a demo guest name, and its hall lines in order.
    int Reservation(const char* ALastName) const
    {
        return QueryInt(S("SELECT MIN(x.REFERENCENUMBER) FROM ReservationAddressXTab x INNER JOIN ReservationAddress a "
                          "ON a.AddressNumber = x.ADDRESSNUMBER WHERE a.LASTNAME = :N AND x.GUESTNUMBER = 0"),
                        {{S("N"), S(ALastName)}});
    }
    QList<int> HallLines(int AReference) const
    {
        return Numbers(S("SELECT ReservationConfLineNumber FROM ReservationConferenceLine WHERE ReferenceNumber = :R "
                         "ORDER BY ReservationConfLineNumber"),
                       {{S("R"), AReference}});
    }
    static TDateTime At(const QString& ADay, const QString& ATime) { return ReservationSQL::DateAndTime(ADay, ATime); }
};

TEST_F(ProductManagerTest, HallProductsCountInBusinessDaysWhateverTheTimeFormat)
{
    // A meeting of the demo whose lines all sell the day meeting; its days tried around the
    // product's first and last priced day.
    const int reference = Reservation("Vestergaard");
    const QList<int> lines = HallLines(reference);
    ASSERT_GE(lines.size(), 1);
    const int dayMeeting = Product("Day meeting");
    ASSERT_EQ(QueryInt(S("SELECT COUNT(*) FROM ReservationConferenceLine WHERE ReferenceNumber = :R AND ProductNumber <> :P"),
                       {{S("R"), reference}, {S("P"), dayMeeting}}),
              0);
    const QString first = Text(S("SELECT ProductDate FROM Products WHERE ProductNumber = :P"), {{S("P"), dayMeeting}});
    const QString last = Text(S("SELECT ProductEndDate FROM Products WHERE ProductNumber = :P"), {{S("P"), dayMeeting}});
    const QString afterLast = ReservationSQL::Date8(IncDay(TString::ToDateTime(last), 1));
    // A hall line without a time starts at midnight, before the day start.
    Execute(S("UPDATE ReservationConferenceLine SET ArrivalDate = :D, ArrivalTime = NULL WHERE ReservationConfLineNumber = :L"),
            {{S("D"), first}, {S("L"), lines.first()}});
    const TDateTime untimed = THallLineFX::GetArrivalDatetime(lines.first());

    struct TCase {
        const char* What;
        TDateTime Arrival, Departure;
        bool Valid;
    };
    const TCase cases[] = {
        {"06:30 on the first day belongs to the day before it", At(first, S("06:30")), At(first, S("17:00")), false},
        {"07:30 on the first day is that day", At(first, S("07:30")), At(first, S("17:00")), true},
        {"a line without a time, on the first day", untimed, At(first, S("17:00")), false},
        {"leaving at 06:00 the day after the last is the last day", At(last, S("08:00")), At(afterLast, S("06:00")), true},
        {"leaving at 08:00 the day after the last is past it", At(last, S("08:00")), At(afterLast, S("08:00")), false},
    };
    TFormatSettings twelveHours = FormatSettings();
    twelveHours.ShortTimeFormat = S("h:mm AMPM");
    twelveHours.TimeSeparator = QLatin1Char('.');
    TFormatSettings dotted = FormatSettings();
    dotted.ShortTimeFormat = S("hh.nn");
    dotted.TimeSeparator = QLatin1Char('.');
    for (const TFormatSettings& locale : {twelveHours, dotted}) {
        TScopedFormatSettings scoped(locale);
        for (const TCase& c : cases) {
            QString names;
            EXPECT_EQ(TProductMX::IsProductsValid(TXState::GetDefaultState(), lines.first(), c.Arrival, c.Departure, names), c.Valid)
                << c.What << " / " << locale.ShortTimeFormat.toStdString();
            // Every line of the meeting sells it: each one that fails is named.
            QStringList expected;
            if (!c.Valid)
                for (int i = 0; i < lines.size(); ++i)
                    expected << S("Day meeting");
            EXPECT_EQ(names, expected.join(S(", "))) << c.What;
        }
    }
}

TEST_F(ProductManagerTest, OneFailingHallLineOfACourseFailsTheBookingAndIsNamed)
{
    // The demo's sailing course: its main reservation and two sub-reservations sell the day
    // meeting over the course days. One sub-reservation's line is given an overnight product.
    const int course = Reservation("Sejlklubben");
    ASSERT_GT(course, 0);
    const QList<int> subs = Numbers(S("SELECT FK_ReferenceNumberSub FROM ReservationReservationXtab WHERE FK_ReferenceNumber = :M "
                                      "AND FK_ReferenceNumberSub <> :M ORDER BY FK_ReferenceNumberSub"),
                                    {{S("M"), course}});
    ASSERT_EQ(subs.size(), 2);
    const QString start = Text(S("SELECT MIN(ArrivalDate) FROM ReservationConferenceLine WHERE ReferenceNumber = :R"), {{S("R"), course}});
    const QString end = Text(S("SELECT MAX(DepartureDate) FROM ReservationConferenceLine WHERE ReferenceNumber = :R"), {{S("R"), course}});
    const int mainLine = HallLines(course).first();
    const TDateTime arrival = At(start, S("09:00")), departure = At(end, S("16:00"));

    QString names;
    EXPECT_TRUE(TProductMX::IsProductsValid(TXState::GetDefaultState(), mainLine, arrival, departure, names));
    EXPECT_EQ(names, QString());

    // The first sub-reservation's line fails; the lines checked after it are valid and do
    // not hide it. Asked from the other sub-reservation's line, the whole course is checked.
    Execute(S("UPDATE ReservationConferenceLine SET ProductNumber = :P WHERE ReferenceNumber = :R"),
            {{S("P"), Product("Room only")}, {S("R"), subs.first()}});
    for (const int asked : {mainLine, HallLines(subs.last()).first()}) {
        names.clear();
        EXPECT_FALSE(TProductMX::IsProductsValid(TXState::GetDefaultState(), asked, arrival, departure, names));
        EXPECT_EQ(names, S("Room only"));
    }
    // A name list the caller began goes on after ", ".
    names = S("Breakfast");
    TProductMX::IsProductsValid(TXState::GetDefaultState(), mainLine, arrival, departure, names);
    EXPECT_EQ(names, S("Breakfast, Room only"));
}

TEST_F(ProductManagerTest, ColoursCurrencyRateAndGroupFlagOfAProduct)
{
    EXPECT_EQ(TProductMX::GetColorIDsAsList(-1), Numbers(S("SELECT DISTINCT ColorID FROM ProductColorXTAB ORDER BY ColorID")));
    // A demo product with two day colours, and its colour numbers from the colours' parts.
    const int product = QueryInt(S("SELECT MIN(ProductNumber) FROM ProductColorXTAB GROUP BY ProductNumber HAVING COUNT(*) = 2"));
    ASSERT_GT(product, 0);
    QList<int> ids = TProductMX::GetColorIDsAsList(product);
    QList<int> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, Numbers(S("SELECT ColorID FROM ProductColorXTAB WHERE ProductNumber = :P ORDER BY ColorID"), {{S("P"), product}}));
    // The colours come in the order of the ids.
    QList<int> colours;
    for (const int id : ids)
        colours << QueryInt(S("SELECT RGB.Red + 256 * RGB.Green + 65536 * RGB.Blue FROM Color C INNER JOIN ColorRGB RGB "
                              "ON RGB.ColorRGBID = C.FK_ColorRGBID WHERE C.ColorID = :C"),
                            {{S("C"), id}});
    EXPECT_EQ(TProductMX::GetColorsAsList(product), colours);
    EXPECT_TRUE(TProductMX::GetColorsAsList(-2).isEmpty());

    // The weekend package is priced in a currency of its own; a group rate code is set on
    // it through its extended row.
    const int weekend = Product("Weekend package");
    EXPECT_EQ(TProductMX::GetCurrencyRate(weekend),
              Query(S("SELECT ProductCurrencyRate FROM ProductExtended WHERE FK_ProductNumber = :P"), {{S("P"), weekend}})
                  .Value(0, 0)
                  .AsCurrency());
    EXPECT_NE(TProductMX::GetCurrencyRate(weekend), Currency());
    EXPECT_FALSE(TProductMX::IsGroupProduct(weekend));
    Execute(S("UPDATE ProductExtended SET IsGroupRateCode = 1 WHERE FK_ProductNumber = :P"), {{S("P"), weekend}});
    EXPECT_TRUE(TProductMX::IsGroupProduct(weekend));
    EXPECT_FALSE(TProductMX::IsGroupProduct(Product("Room only")));
}

TEST_F(ProductManagerTest, TheRateLevelSelectionKeepsEveryProductAndAsksTheAllocationOfTheOwnChannel)
{
    int hotelCustomer = 0;
    ASSERT_TRUE(TCustomerFX::GetCustomerNumberFromHotelNumber(Hotel, hotelCustomer));
    const int channel = QueryInt(S("SELECT MIN(RateLevelChannelId) FROM RateLevelChannel"));
    ASSERT_GT(channel, 0);
    // The hotel sells through the channel; it is the system's own only with its type.
    Execute(S("DELETE FROM RateLevelChannelCustomerXTab WHERE FKRateLevelChannelId = :C"), {{S("C"), channel}});
    Execute(S("INSERT INTO RateLevelChannelCustomerXTab (FKCustomerNumber, FKRateLevelChannelId) VALUES (:H, :C)"),
            {{S("H"), hotelCustomer}, {S("C"), channel}});
    Execute(S("UPDATE RateLevelChannel SET ChannelType = 2"));
    EXPECT_FALSE(TRateLevelChannelFX::AnyChannelForVelkado(hotelCustomer));
    Execute(S("UPDATE RateLevelChannel SET ChannelType = :T WHERE RateLevelChannelId = :C"), {{S("T"), ChannelTypeBits(TChannelType::ctVelkado)}, {S("C"), channel}});
    EXPECT_TRUE(TRateLevelChannelFX::AnyChannelForVelkado(hotelCustomer));
    EXPECT_FALSE(TRateLevelChannelFX::AnyChannelForVelkado(hotelCustomer + 100000));

    // The overnight products of the hotel for a stay a week ahead.
    const TDateTime today = THotelSetupTX::SystemDateGet();
    TProductSearchParams params;
    params.HotelNumber = Hotel;
    params.StartDate = ReservationSQL::Date8(IncDay(today, 7));
    params.EndDate = ReservationSQL::Date8(IncDay(today, 9));
    params.ReservationCreateDate = today;
    params.Currency = 0;
    TProductFX plain;
    TProductSearchParams same = params;
    same.Currency = THotelSMX::Currency();
    plain.SelectProductBySearchParams(same);
    plain.Client()->Open();
    ASSERT_FALSE(plain.Client()->IsEmpty());
    TProductFX products;
    TProductMX::SelectAndFilterByRateLevel(&products, params);
    ASSERT_TRUE(products.Client()->Active());
    EXPECT_EQ(products.Client()->RecordCount(), plain.Client()->RecordCount());

    // The allocation of those products' rate levels in a room type of the demo's online
    // rate level over the stay nights, against a plain count of the nights allocated.
    const int roomType = QueryInt(S("SELECT MIN(FKRoomTypeNumber) FROM RateLevelRoomTypeXtab"));
    ASSERT_GT(roomType, 0);
    QStringList numbers;
    for (products.Client()->First(); !products.Client()->Eof(); products.Client()->Next())
        numbers << products.Client()->FieldByName(S("ProductNumber"))->AsString();
    const auto allocation = TRateLevelRoomTypeRestrictionXTabMX::RateLevelGetAllocation(
        Hotel, IncDay(today, 7), IncDay(today, 9), today, roomType, numbers.join(QLatin1Char(',')), 1, true);
    const int expected =
        QueryInt(S("SELECT COUNT(*) FROM RateLevelRoomTypeRestrictionXtab X INNER JOIN RateLevelRoomTypeXtab RT ON RT.Id = "
                   "X.FKRateLevelRoomTypeXTabId INNER JOIN Products P ON P.FKRateLevelId = RT.FKRateLevelId "
                   "WHERE P.ProductNumber IN (%1) AND RT.FKRoomTypeNumber = :T AND X.DateStamp >= :A AND X.DateStamp < :D")
                     .arg(numbers.join(QLatin1Char(','))),
                 {{S("T"), roomType}, {S("A"), DateOf(IncDay(today, 7))}, {S("D"), DateOf(IncDay(today, 9))}});
    EXPECT_EQ(expected, 2);   // the online weekend's two nights
    EXPECT_EQ(allocation->Client()->RecordCount(), expected);
    int allocated = 0;
    for (allocation->Client()->First(); !allocation->Client()->Eof(); allocation->Client()->Next())
        allocated += allocation->Client()->FieldByName(S("RoomsAllocated"))->AsInteger();
    EXPECT_EQ(allocated, QueryInt(S("SELECT SUM(RoomsAllocated) FROM RateLevelRoomTypeRestrictionXtab X INNER JOIN "
                                    "RateLevelRoomTypeXtab RT ON RT.Id = X.FKRateLevelRoomTypeXTabId WHERE RT.FKRoomTypeNumber = :T "
                                    "AND X.DateStamp >= :A AND X.DateStamp < :D"),
                                  {{S("T"), roomType}, {S("A"), DateOf(IncDay(today, 7))}, {S("D"), DateOf(IncDay(today, 9))}}));
    EXPECT_THROW(TRateLevelRoomTypeRestrictionXTabMX::RateLevelGetAllocation(Hotel, today, today, today, roomType,
                                                                             S("1) OR (1=1"), 1, true),
                 Exception);
}

}   // namespace

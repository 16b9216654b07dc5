// Room lines: the periods of their four products, the selects by reservation and line, the
// look-ups and updates of their own, and the day price of a line or of guest rows through
// the engine's ProductPricesDay.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/reservations/ReservationRoomLineFX.h"

#include <cmath>

namespace {

class TRoomLinesTest : public TDemoHotelTest {
protected:
    void SetUp() override
    {
        TDemoHotelTest::SetUp();
        // The case: the main row and guest 1 share line L (two rooms in room 101), guest 2
        // is in house on line L+1 without a room.
        AddHead(CaseReference);
        AddGuest(CaseReference, 0, QStringLiteral("20250313"), QStringLiteral("20250316"), int(TReservationStatus::rsInhouse));
        AddGuest(CaseReference, 1, QStringLiteral("20250313"), QStringLiteral("20250316"), int(TReservationStatus::rsInhouse));
        AddGuest(CaseReference, 2, QStringLiteral("20250313"), QStringLiteral("20250316"), int(TReservationStatus::rsInhouse));
        AddLine(CaseLine, QStringLiteral("20250313"), QStringLiteral("20250316"), 2, 1,
                {{QStringLiteral("RoomNumber"), 1}, {QStringLiteral("ProductNumber"), 3}});
        AddLine(CaseLine + 1, QStringLiteral("20250312"), QStringLiteral("20250316"), 1, 2, {{QStringLiteral("ScreenLine"), 2}});
        Link(CaseLine, CaseReference, 0);
        Link(CaseLine, CaseReference, 1);
        Link(CaseLine + 1, CaseReference, 2);
    }

    static QString Moment(TDateTime AValue) { return FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), AValue); }
};

TEST_F(TRoomLinesTest, ProductPeriodsOfALine)
{
    const struct {
        int Day2, Day3, Day4;
        const char* Periods;   // Arrival1-Departure1 | ... | Arrival4-Departure4
    } cases[] = {
        {0, 0, 0, "03-01 15:00-03-06 11:00|02-28 15:00-03-06 11:00|02-28 15:00-03-06 11:00|02-28 15:00-03-06 11:00"},
        {3, 0, 0, "03-01 15:00-03-03 15:00|03-03 15:00-03-06 11:00|02-28 15:00-03-06 11:00|02-28 15:00-03-06 11:00"},
        {2, 4, 5, "03-01 15:00-03-02 15:00|03-02 15:00-03-04 15:00|03-04 15:00-03-05 15:00|03-05 15:00-03-06 11:00"},
    };
    for (const auto& c : cases) {
        TReservationRoomLineFX line;
        line.Properties->SetArrivalDate(QStringLiteral("20250301"));
        line.Properties->SetArrivalTime(QStringLiteral("15:00"));
        line.Properties->SetDepartureDate(QStringLiteral("20250306"));
        line.Properties->SetDepartureTime(QStringLiteral("11:00"));
        line.Properties->SetDay2(c.Day2);
        line.Properties->SetDay3(c.Day3);
        line.Properties->SetDay4(c.Day4);
        const TDateTime periods[] = {line.Arrival1(), line.Departure1(), line.Arrival2(), line.Departure2(),
                                     line.Arrival3(), line.Departure3(), line.Arrival4(), line.Departure4()};
        QStringList texts;
        for (int i = 0; i < 8; i += 2)
            texts << FormatDateTime(QStringLiteral("mm-dd hh:nn"), periods[i]) + u'-' +
                         FormatDateTime(QStringLiteral("mm-dd hh:nn"), periods[i + 1]);
        EXPECT_EQ(texts.join(u'|'), QLatin1String(c.Periods)) << c.Day2 << ',' << c.Day3 << ',' << c.Day4;
    }
}

TEST_F(TRoomLinesTest, AnEarlierDepartureClearsThePeriodsThatWouldStartAfterIt)
{
    TReservationRoomLineFX line;
    line.SetArrival(EncodeDateTime(2025, 3, 1, 15, 0, 0, 0));
    line.SetDeparture(EncodeDateTime(2025, 3, 8, 11, 0, 0, 0));
    line.Properties->SetDay2(3);
    line.Properties->SetDay3(5);
    line.Properties->SetDay4(6);
    line.SetDeparture(EncodeDateTime(2025, 3, 4, 11, 0, 0, 0));
    EXPECT_EQ(line.Properties->DepartureDate(), QStringLiteral("20250304"));
    EXPECT_EQ(line.Properties->DepartureTime(), QStringLiteral("11:00"));
    EXPECT_EQ(QStringLiteral("%1,%2,%3").arg(line.Properties->Day2()).arg(line.Properties->Day3()).arg(line.Properties->Day4()),
              QStringLiteral("3,0,0"));
    // Without a time the line starts at midnight of its date.
    line.Properties->SetArrivalTime(QString());
    EXPECT_EQ(Moment(line.Arrival()), QStringLiteral("2025-03-01 00:00"));
}

// A guest row or room line without a time (or with a text that is no time) starts and ends
// at midnight of its dates: its stay, nights and product periods stay on their own days.
TEST_F(TRoomLinesTest, AStayWithoutATimeRunsFromMidnightOfItsDates)
{
    const struct {
        const char* ArrivalTime;
        const char* DepartureTime;
        const char* Stay;   // Arrival-Departure, Departure1=Arrival2 (Day2 2), nights
    } cases[] = {
        {"15:00", "11:00", "03-01 15:00-03-04 11:00, 03-02 15:00, 3"},
        {"", "", "03-01 00:00-03-04 00:00, 03-02 00:00, 3"},
        {"15:00", "", "03-01 15:00-03-04 00:00, 03-02 15:00, 3"},
        {"", "11:00", "03-01 00:00-03-04 11:00, 03-02 00:00, 3"},
        {" ", "later", "03-01 00:00-03-04 00:00, 03-02 00:00, 3"},
        {"1500", "9", "03-01 15:00-03-04 09:00, 03-02 15:00, 3"},
    };
    const auto stay = [](auto& AFX) {
        const QString departure1 = Moment(AFX.Departure1());
        EXPECT_EQ(departure1, Moment(AFX.Arrival2()));
        return QStringLiteral("%1-%2, %3").arg(Moment(AFX.Arrival()).mid(5), Moment(AFX.Departure()).mid(5), departure1.mid(5));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("'%1' to '%2'").arg(QLatin1String(c.ArrivalTime), QLatin1String(c.DepartureTime)).toStdString());
        const auto setStay = [&c](auto& AProperties) {
            AProperties.SetArrivalDate(QStringLiteral("20250301"));
            AProperties.SetArrivalTime(QLatin1String(c.ArrivalTime));
            AProperties.SetDepartureDate(QStringLiteral("20250304"));
            AProperties.SetDepartureTime(QLatin1String(c.DepartureTime));
            AProperties.SetDay2(2);
        };
        TReservationRoomLineFX line;
        setStay(*line.Properties);
        const QString nights = QStringLiteral(", %1").arg(int(std::floor(double(line.Departure())) - std::floor(double(line.Arrival()))));
        EXPECT_EQ(stay(line) + nights, QLatin1String(c.Stay)) << "room line";

        TReservationFX row;
        row.Properties->SetReferenceNumber(CaseReference);
        row.Open();
        row.Client()->Open();
        row.Client()->Append();
        setStay(*row.Properties);
        EXPECT_EQ(stay(row) + QStringLiteral(", %1").arg(row.NumberOfDays()), QLatin1String(c.Stay)) << "guest row";
        row.Client()->Cancel();
    }
}

TEST_F(TRoomLinesTest, SelectsByReservationAndLine)
{
    TReservationRoomLineFX all;
    all.SelectFromReservationNumber(CaseReference, -1);
    all.Open();
    // The shared line comes once per guest link.
    EXPECT_EQ(ColumnValues(all, QStringLiteral("LINENUMBER")), QStringLiteral("90001,90001,90002"));
    TReservationRoomLineFX guest;
    guest.SelectFromReservationNumber(CaseReference, 2);
    guest.Open();
    EXPECT_EQ(ColumnValues(guest, QStringLiteral("LINENUMBER")), QStringLiteral("90002"));
    TReservationRoomLineFX oneLine;
    oneLine.SelectFromReservationNumber(CaseReference, 0);
    oneLine.SelectFromReservationRoomLineNumber(CaseLine);
    oneLine.Open();
    EXPECT_EQ(ColumnValues(oneLine, QStringLiteral("LINENUMBER")), QStringLiteral("90001,90001"));

    TReservationRoomLineFX rows;
    rows.SelectFromReservationNumberNew(CaseReference, -1);
    rows.SelectBySearchHotelNumber(DemoHotel);
    rows.Open();
    EXPECT_EQ(ColumnValues(rows, QStringLiteral("GuestNumber")), QStringLiteral("0,1,2"));
    EXPECT_EQ(ColumnValues(rows, QStringLiteral("BookedTypeNumber")), QStringLiteral("1,1,2"));
    TReservationRoomLineFX noHotel;
    noHotel.SelectFromReservationNumberNew(CaseReference, -1);
    noHotel.SelectBySearchHotelNumber(2);
    noHotel.Open();
    EXPECT_TRUE(noHotel.IsEmpty());
}

TEST_F(TRoomLinesTest, LookUpsOfTheirOwn)
{
    EXPECT_TRUE(TReservationRoomLineFX::Exists(TXState::GetDefaultState(), CaseLine));
    EXPECT_FALSE(TReservationRoomLineFX::Exists(TXState::GetDefaultState(), 999999));
    TDateTime arrival = Today(), departure = Today();
    TReservationRoomLineFX::FindExistingArrivalAndDeparture(999999, arrival, departure);
    EXPECT_EQ(Moment(arrival), Moment(Today()));
    TReservationRoomLineFX::FindExistingArrivalAndDeparture(CaseLine + 1, arrival, departure);
    EXPECT_EQ(Moment(arrival) + u'|' + Moment(departure), QStringLiteral("2025-03-12 15:00|2025-03-16 11:00"));

    EXPECT_EQ(TReservationRoomLineFX::GetProductNumber(CaseReference, 1), 3);
    EXPECT_EQ(TReservationRoomLineFX::GetRoomNumber(CaseReference, 0), 1);
    EXPECT_EQ(TReservationRoomLineFX::GetRoomNumber(CaseReference, 2), 0);
    EXPECT_EQ(TReservationRoomLineFX::GetRoomTypeNumber(CaseReference, 2), 2);
    EXPECT_EQ(TReservationRoomLineFX::GetRoomTypeNumber(CaseReference, 7), 0);
    Execute(QStringLiteral("UPDATE Rooms SET FK_KeySystemID = 4 WHERE RoomNumber = 1"));
    EXPECT_EQ(TReservationRoomLineFX::GetKeySystemFromRoom(CaseReference, 1), 4);
    EXPECT_EQ(TReservationRoomLineFX::GetKeySystemFromRoom(CaseReference, 2), 0);

    EXPECT_EQ(TReservationRoomLineFX::GetCount(CaseReference), 2);
    EXPECT_EQ(TReservationRoomLineFX::GetNumberOfRooms(CaseReference), 3);
    EXPECT_EQ(TReservationRoomLineFX::GetNumberOfRooms(4242), 0);
    EXPECT_EQ(TReservationRoomLineFX::GetFirstRoomNumber(CaseReference), QStringLiteral("101"));
    Execute(QStringLiteral("UPDATE ReservationRoomline SET ScreenLine = 1 WHERE LINENUMBER = 90002"));
    Execute(QStringLiteral("UPDATE ReservationRoomline SET ScreenLine = 2 WHERE LINENUMBER = 90001"));
    EXPECT_EQ(TReservationRoomLineFX::GetFirstRoomNumber(CaseReference), QString());
    EXPECT_EQ(TReservationRoomLineFX::GetHotelNumbersForReferenceNumber(TXState::GetDefaultState(), CaseReference),
              QStringLiteral("1"));
    EXPECT_EQ(TReservationRoomLineFX::GetHotelNumbersForReferenceNumber(TXState::GetDefaultState(), 4242), QString());

    EXPECT_TRUE(TReservationRoomLineFX::IsRoomlineInhouse(CaseLine));
    Execute(QStringLiteral("UPDATE Reservations SET Status = 6 WHERE ReferenceNumber = 9000001 AND GuestNumber = 2"));
    EXPECT_FALSE(TReservationRoomLineFX::IsRoomlineInhouse(CaseLine + 1));

    const QString first = Query(QStringLiteral("SELECT MIN(l.ArrivalDate) FROM ReservationRoomline l INNER JOIN RoomTypes t ON "
                                               "t.RoomTypeNumber = l.BookedTypeNumber WHERE t.HotelNumber = 1"))
                              .Value(0, 0)
                              .AsString();
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyymmdd"), TReservationRoomLineFX::GetMinimumArrivalDate(DemoHotel)), first);
    EXPECT_EQ(double(TReservationRoomLineFX::GetMinimumArrivalDate(7)), 0.0);
}

TEST_F(TRoomLinesTest, UpdatesOfALine)
{
    TDbState* state = TXState::Get(QStringLiteral("Lines"), nullptr, true);
    EXPECT_TRUE(TReservationRoomLineFX::SetAllocationLocked(state, CaseLine, true));
    EXPECT_TRUE(TReservationRoomLineFX::ToggleAllocationLocked(state, CaseLine));
    EXPECT_TRUE(TReservationRoomLineFX::ToggleAllocationLocked(state, CaseLine + 1));
    // A line that does not exist changes nothing, and that is no failure.
    EXPECT_TRUE(TReservationRoomLineFX::ToggleAllocationLocked(state, 999999));
    EXPECT_TRUE(TReservationRoomLineFX::UpdateKeyPinCode(state, CaseLine, QStringLiteral("4711")));
    TReservationRoomLineFX::ModifyArrivalTime(state, CaseLine, EncodeTime(9, 45, 0, 0));
    TXState::Drop(state, true);
    EXPECT_EQ(Values(QStringLiteral("SELECT AllocationLocked FROM ReservationRoomline WHERE LINENUMBER >= 90001 ORDER BY LINENUMBER")),
              QStringLiteral("0,null"));
    EXPECT_EQ(Values(QStringLiteral("SELECT KeyPinCode + ' ' + ArrivalTime FROM ReservationRoomline WHERE LINENUMBER = 90001")),
              QStringLiteral("4711 09:45"));

    // A failed update is reported as false.
    Execute(QStringLiteral("CREATE TRIGGER NoPins BEFORE UPDATE ON ReservationRoomline BEGIN SELECT RAISE(ABORT, 'no'); END"));
    state = TXState::Get(QStringLiteral("Lines"), nullptr, true);
    EXPECT_FALSE(TReservationRoomLineFX::UpdateKeyPinCode(state, CaseLine, QStringLiteral("1234")));
    EXPECT_FALSE(TReservationRoomLineFX::SetAllocationLocked(state, CaseLine, true));
    EXPECT_THROW(TReservationRoomLineFX::ModifyArrivalTime(state, CaseLine, EncodeTime(8, 0, 0, 0)), Exception);
    TXState::Drop(state, false);
}

TEST_F(TRoomLinesTest, DayPricesFromTheGridWithAddOnsOfArrivalStayAndDeparture)
{
    // Product 99 of room type 1: two adults 100, one child 20; add-ons for two adults on
    // arrival 5, during the stay 6, on departure 7, and 1 for the child on arrival.
    for (const char* day : {"20250401", "20250402", "20250403"})
        Insert(QStringLiteral("ProductPrice"),
               {{QStringLiteral("ProductNumber"), 99}, {QStringLiteral("RoomtypeNumber"), 1},
                {QStringLiteral("DateStamp"), QString::fromLatin1(day)}, {QStringLiteral("AdultPrice2"), Currency(100)},
                {QStringLiteral("AdultPrice9"), Currency(300)}, {QStringLiteral("Children1Price1"), Currency(20)},
                {QStringLiteral("AdultArrivalAddon2"), Currency(5)}, {QStringLiteral("AdultStayAddon2"), Currency(6)},
                {QStringLiteral("AdultDepartureAddon2"), Currency(7)}, {QStringLiteral("Children1ArrivalAddon"), Currency(1)}});
    AddLine(CaseLine + 5, QStringLiteral("20250401"), QStringLiteral("20250403"), 1, 1,
            {{QStringLiteral("ProductNumber"), 99}, {QStringLiteral("Adults"), 2}, {QStringLiteral("Children1"), 1}});
    Link(CaseLine + 5, CaseReference + 5, 0);
    const TPersonTypeSet everyone{TPersonType::ptAdult, TPersonType::ptChild1, TPersonType::ptChild2};
    const struct {
        int Day;
        TPersonTypeSet Persons;
        int Rooms;
        int Expected;
    } cases[] = {
        // The departure day is no night: its add-on alone.
        {1, everyone, 1, 126}, {2, everyone, 1, 126}, {3, everyone, 1, 7}, {1, {TPersonType::ptAdult}, 1, 105},
        {2, everyone, 2, 252}, {4, everyone, 1, 0},   {0, everyone, 1, 0},
    };
    for (const auto& c : cases) {
        int product = 0;
        const Currency price = TReservationRoomLineFX::GetProductDayPriceFromReservation(CaseLine + 5, IncDay(EncodeDate(2025, 3, 31), c.Day),
                                                                                         c.Rooms, c.Persons, product);
        EXPECT_EQ(price, Currency(c.Expected)) << "day " << c.Day << ", rooms " << c.Rooms;
        EXPECT_EQ(product, 99);
    }
    // Twelve adults are priced as the grid's nine.
    Execute(QStringLiteral("UPDATE ReservationRoomline SET Adults = 12, Children1 = 0 WHERE LINENUMBER = 90006"));
    int product = 0;
    EXPECT_EQ(TReservationRoomLineFX::GetProductDayPriceFromReservation(CaseLine + 5, EncodeDate(2025, 4, 2), 1, everyone, product),
              Currency(300));
}

TEST_F(TRoomLinesTest, AThreeNightStaySumsTheDemoDayPrices)
{
    const TDbResultSet line = Query(QStringLiteral(
        "SELECT TOP 1 l.LINENUMBER, l.ArrivalDate, l.ProductNumber, l.BookedTypeNumber, l.Adults, l.Children1, l.TotalPrice "
        "FROM ReservationRoomline l INNER JOIN ReservationRoomLineXTab x ON x.LINENUMBER = l.LINENUMBER "
        "INNER JOIN ReservationMain m ON m.REFERENCENUMBER = x.ReferenceNumber "
        "WHERE m.ReservationType <> 5 AND l.NumberOfRooms = 1 AND l.Day2 = 0 AND l.Children1 > 0 "
        "AND DATEDIFF(day, CONVERT(DATETIME, l.ArrivalDate, 112), CONVERT(DATETIME, l.DepartureDate, 112)) = 3 "
        "AND (SELECT COUNT(*) FROM ReservationRoomLineXTab y WHERE y.LINENUMBER = l.LINENUMBER) = 1 ORDER BY l.LINENUMBER"));
    ASSERT_EQ(line.RowCount(), 1) << "the demo has no three-night stay of one room with children";
    const int lineNumber = line.Value(0, 0).AsInteger();
    const QDate arrival = QDate::fromString(line.Value(0, 1).AsString(), QStringLiteral("yyyyMMdd"));
    Currency total, grid;
    for (int night = 0; night < 3; ++night) {
        const QDate day = arrival.addDays(night);
        int product = 0;
        total += TReservationRoomLineFX::GetProductDayPriceFromReservation(
            lineNumber, DateTimeFromQDate(day), 1, {TPersonType::ptAdult, TPersonType::ptChild1, TPersonType::ptChild2}, product);
        EXPECT_EQ(product, line.Value(0, 2).AsInteger());
        grid += Query(QStringLiteral("SELECT AdultPrice%1 + Children1Price%2 FROM ProductPrice WHERE ProductNumber = %3 AND "
                                     "RoomTypeNumber = %4 AND DateStamp = '%5'")
                          .arg(line.Value(0, 4).AsInteger())
                          .arg(line.Value(0, 5).AsInteger())
                          .arg(line.Value(0, 2).AsInteger())
                          .arg(line.Value(0, 3).AsInteger())
                          .arg(day.toString(QStringLiteral("yyyyMMdd"))))
                    .Value(0, 0)
                    .AsCurrency();
    }
    EXPECT_GT(total, Currency(0));
    EXPECT_EQ(total, grid);
    EXPECT_EQ(total, line.Value(0, 6).AsCurrency());
}

TEST_F(TRoomLinesTest, AHandSetPriceCountsPerRoomByLineAndOncePerRowByReservation)
{
    AddLine(CaseLine + 5, QStringLiteral("20250401"), QStringLiteral("20250405"), 2, 1,
            {{QStringLiteral("ProductNumber"), 3}, {QStringLiteral("PriceOverwritten"), true}, {QStringLiteral("Price"), Currency(100)},
             {QStringLiteral("Adults"), 2}});
    Link(CaseLine + 5, CaseReference + 5, 0);
    int product = 0;
    EXPECT_EQ(TReservationRoomLineFX::GetProductDayPriceFromReservation(CaseLine + 5, EncodeDate(2025, 4, 2), 2,
                                                                        {TPersonType::ptAdult}, product),
              Currency(200));
    EXPECT_EQ(product, 3);

    AddHead(CaseReference + 5);
    AddGuest(CaseReference + 5, 1, QStringLiteral("20250401"), QStringLiteral("20250405"), 0,
             {{QStringLiteral("ProductNumber"), 3}, {QStringLiteral("PriceOverwritten"), true}, {QStringLiteral("Price"), Currency(100)},
              {QStringLiteral("PaysAdults"), 1}});
    Link(CaseLine + 5, CaseReference + 5, 1);
    product = 0;
    EXPECT_EQ(TReservationRoomLineFX::GetProductDayPriceFromReservation(CaseReference + 5, 1, EncodeDate(2025, 4, 2), 2,
                                                                        {TPersonType::ptAdult}, product),
              Currency(100));
    EXPECT_EQ(product, 3);
}

}   // namespace

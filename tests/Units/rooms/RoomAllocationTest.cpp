// Finding a free room: why a room cannot take a stay, the line that blocks it, the room
// search with its number range, wrap-around and conditions (checked night by night against
// the demo's room lines), the free rooms at an arrival and the rooms free in a period.
#include "tests/Units/rooms/RoomsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/data/BasicClient.h"
#include "Units/data/ExtSQLQuery.h"

namespace {

using TRoomAllocationTest = TRoomsTest;
using enum TRoomNotAvailableReason;

TDateTime At(int ADay, int AHour)
{
    return TDateTime(double(DateTimeFromQDate(QDate(2025, 5, ADay))) + AHour / 24.0);
}

TEST_F(TRoomAllocationTest, RoomStatusNamesWhatKeepsTheRoomFromTheStay)
{
    const int room = AddRoom(9001, 991);
    AddStay(90001, room, 9000001, TReservationStatus::rsConfirmed, QStringLiteral("20250502"), QStringLiteral("20250504"));
    AddStay(90002, room, 9000002, TReservationStatus::rsInhouse, QStringLiteral("20250506"), QStringLiteral("20250508"));
    AddLine(90003, room, QStringLiteral("20250510"), QStringLiteral("20250512"), RoomLineSentinel::OutOfOrder);
    AddLine(90004, room, QStringLiteral("20250514"), QStringLiteral("20250516"), RoomLineSentinel::OutForService);
    AddLine(90005, room, QStringLiteral("20250518"), QStringLiteral("20250520"), RoomLineSentinel::Occupied);
    AddStay(90006, room, 9000006, TReservationStatus::rsOutOfHouse, QStringLiteral("20250522"), QStringLiteral("20250524"));
    const struct {
        int From;
        int Line;   // the caller's own line
        TRoomNotAvailableReason Reason;
    } cases[] = {
        {2, 0, rnaBooked},      {2, 90001, rnaNone},   {6, 0, rnaInhouse},       {10, 0, rnaOutOfOrder},
        {14, 0, rnaOutForService}, {18, 0, rnaOccupied}, {22, 0, rnaNone},        {26, 0, rnaNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.From);
        TRoomNotAvailableReason reason = rnaNoParentRoom;
        EXPECT_EQ(TRoomFX::IsRoomAvailable(room, c.Line, At(c.From, 14), At(c.From + 1, 11), reason), c.Reason == rnaNone);
        EXPECT_EQ(reason, c.Reason);
    }
    // A stay ending when the asked one begins leaves the room free; no room is always free.
    TRoomNotAvailableReason reason = rnaBooked;
    EXPECT_TRUE(TRoomFX::IsRoomAvailable(room, 0, At(4, 12), At(5, 11), reason));
    EXPECT_TRUE(TRoomFX::IsRoomAvailable(0, At(2, 14), At(3, 11), reason));
    EXPECT_EQ(reason, rnaNone);
}

TEST_F(TRoomAllocationTest, BlockingReservationLeavesOutForServiceAndFollowsTheCashier)
{
    const int room = AddRoom(9001, 991);
    AddLine(90001, room, QStringLiteral("20250502"), QStringLiteral("20250504"), RoomLineSentinel::OutForService);
    AddStay(90002, room, 9000002, TReservationStatus::rsOutOfHouse, QStringLiteral("20250506"), QStringLiteral("20250508"));
    AddStay(90003, room, 9000003, TReservationStatus::rsGuaranteed, QStringLiteral("20250510"), QStringLiteral("20250512"));
    int reference = -99, guest = -99, number = 0, line = 0;
    TDateTime arrival, departure;
    const auto find = [&](int AFrom, int ATo, bool ACashierEnabled) {
        return TRoomFX::FindBlockingReservation(room, 0, At(AFrom, 14), At(ATo, 11), ACashierEnabled, reference, guest, number,
                                                line, arrival, departure);
    };
    EXPECT_FALSE(find(2, 4, true));
    EXPECT_FALSE(find(2, 4, false));
    EXPECT_EQ(reference, -99);
    // Out of house blocks only while the cashier is disabled.
    EXPECT_FALSE(find(6, 8, true));
    EXPECT_TRUE(find(6, 8, false));
    EXPECT_EQ(reference, 9000002);
    ASSERT_TRUE(find(9, 11, true));
    EXPECT_EQ(reference, 9000003);
    EXPECT_EQ(guest, 1);
    EXPECT_EQ(number, 991);
    EXPECT_EQ(line, 90003);
    EXPECT_EQ(arrival, At(10, 12));
    EXPECT_EQ(departure, At(12, 12));
    // A room that may be double booked never blocks while double booking is enabled.
    Execute(QStringLiteral("UPDATE Rooms SET DoubleBookingAllowed = 1 WHERE RoomNumber = %1").arg(room));
    SetSetting(TSetting::hsEnableDoubleBooking, QStringLiteral("1"));
    EXPECT_FALSE(find(9, 11, true));
}

// A line without times, stored empty or Null, holds its room from midnight of its arrival
// date to midnight of its departure date.
TEST_F(TRoomAllocationTest, ALineWithoutTimesBlocksFromMidnightOfItsDates)
{
    const int room = AddRoom(9001, 991);
    AddStay(90001, room, 9000001, TReservationStatus::rsConfirmed, QStringLiteral("20250510"), QStringLiteral("20250512"));
    for (const char* cleared : {"''", "NULL"}) {
        SCOPED_TRACE(cleared);
        Execute(QStringLiteral("UPDATE ReservationRoomLine SET ArrivalTime = %1, DepartureTime = %1 WHERE LINENUMBER = 90001")
                    .arg(QLatin1String(cleared)));
        int reference = 0, guest = 0, number = 0, line = 0;
        TDateTime arrival, departure;
        ASSERT_TRUE(TRoomFX::FindBlockingReservation(room, 0, At(9, 14), At(10, 11), true, reference, guest, number, line,
                                                     arrival, departure));
        EXPECT_EQ(line, 90001);
        EXPECT_EQ(arrival, At(10, 0));
        EXPECT_EQ(departure, At(12, 0));
        EXPECT_FALSE(TRoomFX::FindBlockingReservation(room, 0, At(12, 14), At(13, 11), true, reference, guest, number, line,
                                                      arrival, departure));
        TRoomNotAvailableReason reason = rnaNone;
        EXPECT_FALSE(TRoomFX::IsRoomAvailable(room, 0, At(9, 14), At(10, 11), reason));
        EXPECT_EQ(reason, rnaBooked);
        EXPECT_TRUE(TRoomFX::IsRoomAvailable(room, 0, At(12, 14), At(13, 11), reason));
    }
}

class TRoomSearchTest : public TRoomsTest {
protected:
    static constexpr int Type = 9901;
    void SetUp() override
    {
        TRoomsTest::SetUp();
        Execute(QStringLiteral("INSERT INTO RoomTypes (RoomTypeNumber, HotelNumber, Type, Text, MaxPax) VALUES (%1, %2, 'TST', 'Test', 2)")
                    .arg(Type)
                    .arg(Hotel));
        for (const auto& [key, number] : {std::pair{9001, 110}, {9002, 120}, {9003, 300}, {9004, 310}}) {
            AddRoom(key, number);
            Execute(QStringLiteral("UPDATE Rooms SET RoomTypeNumber = %1 WHERE RoomNumber = %2").arg(Type).arg(key));
        }
    }
    TGetAvailableRoomRec Request(int AStart, int AEnd) const
    {
        TGetAvailableRoomRec r;
        r.Arrival = At(10, 14);
        r.Departure = At(12, 11);
        r.StartRoom = AStart;
        r.EndRoom = AEnd;
        r.RoomTypes = TIntegerList({Type});
        r.HotelNumber = Hotel;
        return r;
    }
    static int Found(const TGetAvailableRoomRec& ARequest)
    {
        int room = -1;
        const bool found = TRoomFX::GetAvailableRoom(room, ARequest);
        EXPECT_EQ(found, room > 0);
        return room;
    }
};

TEST_F(TRoomSearchTest, NumberRangeWrapsToTheLowestNumber)
{
    EXPECT_EQ(Found(Request(300, 120)), 9003);
    // 300 and 310 taken: the search runs again from the lowest number up to 120.
    AddStay(90001, 9003, 9000001, TReservationStatus::rsConfirmed, QStringLiteral("20250509"), QStringLiteral("20250511"));
    AddStay(90002, 9004, 9000002, TReservationStatus::rsInhouse, QStringLiteral("20250511"), QStringLiteral("20250513"));
    EXPECT_EQ(Found(Request(300, 120)), 9001);
    // A range that does not wrap stays in its numbers.
    EXPECT_EQ(Found(Request(300, 400)), 0);
    EXPECT_EQ(Found(Request(115, 200)), 9002);
    AddLine(90003, 9001, QStringLiteral("20250510"), QStringLiteral("20250511"), RoomLineSentinel::OutOfOrder);
    AddLine(90004, 9002, QStringLiteral("20250511"), QStringLiteral("20250512"), RoomLineSentinel::OccupiedInhouse);
    EXPECT_EQ(Found(Request(300, 120)), 0);
    // Excluded rooms and out-for-service lines.
    TGetAvailableRoomRec r = Request(0, 0);
    r.Arrival = At(20, 14);
    r.Departure = At(21, 11);
    r.ExcludeRoomNumbers = TIntegerList({9001});
    AddLine(90005, 9002, QStringLiteral("20250520"), QStringLiteral("20250521"), RoomLineSentinel::OutForService);
    EXPECT_EQ(Found(r), 9002);
}

TEST_F(TRoomSearchTest, ConditionsOfTheRequest)
{
    Execute(QStringLiteral("UPDATE Rooms SET CleanStatus = 1, Sector = 2 WHERE RoomNumber = 9001"));
    Execute(QStringLiteral("INSERT INTO RoomSubTypes (RoomSubTypeNumber, Text, SortNumber) VALUES (91, 'Kid''s corner', 1), "
                           "(92, 'Balcony', 2)"));
    Execute(QStringLiteral("INSERT INTO RoomRoomSubTypeXTab (RoomNumber, SubTypeNumber) VALUES (9002, 91), (9003, 91), (9003, 92)"));
    TGetAvailableRoomRec r = Request(0, 0);
    EXPECT_EQ(Found(r), 9001);
    r.OnlyClean = true;
    EXPECT_EQ(Found(r), 9002);
    r.OnlyClean = false;
    r.Sectors = TIntegerList({2});
    EXPECT_EQ(Found(r), 9001);
    r.Sectors = TIntegerList();
    // A quote inside a sub-type text stays part of the text.
    r.SubTypes = QStringLiteral("\"kid's corner\"");
    EXPECT_EQ(Found(r), 9002);
    r.SubTypes = QStringLiteral("\"Kid's corner\",\"Balcony\"");
    EXPECT_EQ(Found(r), 9003);
    r.SubTypesBoolFunction = TBooleanFunction::bfOR;
    EXPECT_EQ(Found(r), 9002);
    r.SubTypesBoolFunction = TBooleanFunction::bfXOR;
    EXPECT_EQ(Found(r), 0);
    r.SubTypes.clear();
    r.PAX = 3;
    EXPECT_EQ(Found(r), 0);
    r.PAX = 2;
    r.BestFit = true;
    // The shortest free time first: 310 is taken from the next day on.
    AddStay(90001, 9004, 9000001, TReservationStatus::rsConfirmed, QStringLiteral("20250513"), QStringLiteral("20250515"));
    EXPECT_EQ(Found(r), 9004);

    // A plain search: only the room types and the exclusions apply, and nothing is bound.
    TGetAvailableRoomRec plain = Request(300, 400);
    plain.ExternalRoomtype = true;
    plain.OnlyClean = true;
    plain.PAX = 3;
    plain.SubTypes = QStringLiteral("\"Balcony\"");
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    TRoomFX::PrepareAvailableRoomSearch(query, plain, plain.StartRoom, plain.EndRoom);
    EXPECT_EQ(query.Params().Count(), 0);
    EXPECT_EQ(Found(plain), 9001);
}

TEST_F(TRoomSearchTest, ChildrenOfThePreviousParent)
{
    AddRoom(9005, 500);
    AddRoom(9006, 501, Hotel, 9005);
    AddRoom(9007, 502, Hotel, 9005);
    AddStay(90001, 9006, 9000001, TReservationStatus::rsConfirmed, QStringLiteral("20250510"), QStringLiteral("20250512"));
    TGetAvailableRoomRec r = Request(0, 0);
    r.UsePrevParentNumber = true;
    r.PrevParentRoomNumber = 9005;
    EXPECT_EQ(Found(r), 9007);
    // Parent 0: the ordinary conditions.
    r.PrevParentRoomNumber = 0;
    EXPECT_EQ(Found(r), 9001);
}

TEST_F(TRoomAllocationTest, SearchNeverGivesARoomThatALineHoldsOnAnyNightOfTheDemoMonth)
{
    const QString today = Values(QStringLiteral("SELECT SystemDate FROM System WHERE Number = 1"));
    const QDate first = QDate::fromString(today, QStringLiteral("yyyyMMdd"));
    ASSERT_TRUE(first.isValid());
    const QList<int> types = [&] {
        QList<int> t;
        for (const QString& v : Values(QStringLiteral("SELECT RoomTypeNumber FROM RoomTypes WHERE HotelNumber = %1 ORDER BY 1").arg(Hotel))
                                    .split(u','))
            t << v.toInt();
        return t;
    }();
    // Whether a line holds the room at a moment of the stay: a sentinel that occupies it, or
    // a stay up to out of house.
    const auto holders = [&](const QString& ARoomCondition, const QString& AArrival, const QString& ADeparture) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM ReservationRoomLine rl "
                                    "INNER JOIN ReservationRoomLineXTab x ON x.LINENUMBER = rl.LINENUMBER "
                                    "LEFT JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
                                    "WHERE %1 AND rl.ArrivalDate + ' ' + rl.ArrivalTime < '%3' "
                                    "AND rl.DepartureDate + ' ' + rl.DepartureTime > '%2' "
                                    "AND (x.ReferenceNumber IN (0, -3, -4) OR (x.ReferenceNumber > 0 AND r.Status <= 6))")
                         .arg(ARoomCondition, AArrival, ADeparture));
    };
    int found = 0;
    for (QDate night = first.addDays(-first.day() + 1); night.month() == first.month(); night = night.addDays(1)) {
        const QString arrival = night.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(" 14:00");
        const QString departure = night.addDays(1).toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(" 11:00");
        for (const int type : types) {
            SCOPED_TRACE(QStringLiteral("%1 type %2").arg(arrival).arg(type).toStdString());
            TGetAvailableRoomRec r;
            r.Arrival = TDateTime(double(DateTimeFromQDate(night)) + 14 / 24.0);
            r.Departure = TDateTime(double(DateTimeFromQDate(night.addDays(1))) + 11 / 24.0);
            r.RoomTypes = TIntegerList({type});
            r.HotelNumber = Hotel;
            int room = 0;
            if (TRoomFX::GetAvailableRoom(room, r)) {
                ++found;
                EXPECT_EQ(holders(QStringLiteral("rl.RoomNumber = %1").arg(room), arrival, departure), 0);
                EXPECT_EQ(Count(QStringLiteral("SELECT RoomTypeNumber FROM Rooms WHERE RoomNumber = %1").arg(room)), type);
            } else {
                // No room found: every room of the type is held.
                const int rooms = Count(QStringLiteral("SELECT COUNT(*) FROM Rooms WHERE RoomTypeNumber = %1").arg(type));
                int held = 0;
                for (const QString& key : Values(QStringLiteral("SELECT RoomNumber FROM Rooms WHERE RoomTypeNumber = %1").arg(type)).split(u','))
                    held += holders(QStringLiteral("rl.RoomNumber = %1").arg(key), arrival, departure) > 0 ? 1 : 0;
                EXPECT_EQ(held, rooms);
            }
        }
    }
    // The demo month leaves rooms to find.
    EXPECT_GT(found, 0);
}

TEST_F(TRoomAllocationTest, RoomsFreeAtAnArrivalAndInAPeriod)
{
    const int free = AddRoom(9001, 991);
    const int taken = AddRoom(9002, 992);
    const int laterTaken = AddRoom(9003, 993);
    AddStay(90001, taken, 9000001, TReservationStatus::rsConfirmed, QStringLiteral("20250509"), QStringLiteral("20250512"));
    AddStay(90002, laterTaken, 9000002, TReservationStatus::rsConfirmed, QStringLiteral("20250511"), QStringLiteral("20250513"));

    TRoomFX rooms(nullptr, nullptr);
    ASSERT_TRUE(rooms.GetAllAvailableRooms(At(10, 14), Hotel));
    TBasicClient& list = *rooms.Client();
    EXPECT_TRUE(list.Locate(QStringLiteral("RoomNumber"), free));
    EXPECT_FALSE(list.Locate(QStringLiteral("RoomNumber"), taken));
    ASSERT_TRUE(list.Locate(QStringLiteral("RoomNumber"), laterTaken));
    EXPECT_EQ(list.FieldByName(QStringLiteral("AvailToDate"))->AsDateTime(), At(11, 12));
    for (list.First(); !list.Eof(); list.Next())
        EXPECT_EQ(list.FieldByName(QStringLiteral("HotelNumber"))->AsInteger(), Hotel);

    // Rooms without a line in 10 to 11 May, against a plain count.
    const int hotelCustomer = Count(QStringLiteral("SELECT CustomerNumber FROM Customer WHERE HotelNumber = %1").arg(Hotel));
    TRoomFX period(nullptr, nullptr);
    period.SelectRoomsAvailableInPeriod(Day(2025, 5, 10), Day(2025, 5, 11), hotelCustomer, TIntegerList());
    period.Open();
    QList<int> keys;
    for (period.First(); !period.Eof(); period.Next())
        keys << period.FieldByName(QStringLiteral("RoomNumber"))->AsInteger();
    EXPECT_TRUE(keys.contains(free));
    EXPECT_TRUE(keys.contains(laterTaken));
    EXPECT_FALSE(keys.contains(taken));
    EXPECT_EQ(keys.size(),
              Count(QStringLiteral("SELECT COUNT(*) FROM Rooms ro WHERE ro.HotelNumber = %1 AND ro.RoomNumber NOT IN "
                                   "(SELECT rl.RoomNumber FROM ReservationRoomLine rl INNER JOIN ReservationRoomLineXTab x ON "
                                   "x.LINENUMBER = rl.LINENUMBER INNER JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber "
                                   "AND r.GuestNumber = x.GuestNumber AND (r.Status < 6 OR r.ReferenceNumber <= 0) "
                                   "WHERE rl.ArrivalDate < '20250511' AND rl.DepartureDate >= '20250510' AND rl.RoomNumber > 0)")
                        .arg(Hotel)));
}

}   // namespace

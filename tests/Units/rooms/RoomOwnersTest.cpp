// Owner rooms: the owner selects and settlement rows, the rooms free for an owner-settlement
// booking and the winter rules, and the database functions behind them.
#include "tests/Units/rooms/RoomsTestSupport.h"
#include "tests/support/DbResultText.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/data/ExtSQLQuery.h"

namespace {

class TRoomOwnersTest : public TRoomsTest {
protected:
    static constexpr int Owner = 501;

    static QString Numbers(TRoomFX& AFX)
    {
        AFX.Client()->Open();
        return ColumnValues(*AFX.Client(), QStringLiteral("Number"));
    }
    // Rooms 101 and 102 belong to the owner with a settlement percentage, 103 to another
    // owner without one.
    void AddOwners() const
    {
        Execute(QStringLiteral("UPDATE Rooms SET CustomerNumber = %1, OwnerSettlementPercent = 30, OwnerSettlementType = 2 "
                               "WHERE RoomNumber IN (1, 2)").arg(Owner));
        Execute(QStringLiteral("UPDATE Rooms SET CustomerNumber = 502, OwnerSettlementPercent = 0 WHERE RoomNumber = 3"));
    }
    int Function(const QString& ACall) const { return Count(QStringLiteral("SELECT dbo.") + ACall); }
    // The demo's owned rooms given back: a chain without owners.
    void NoOwners() const { Execute(QStringLiteral("UPDATE Rooms SET CustomerNumber = NULL, OwnerSettlementType = NULL, OwnerSettlementPercent = NULL")); }
};

TEST_F(TRoomOwnersTest, OwnerSelectsAndSettlementRows)
{
    NoOwners();
    EXPECT_FALSE(TRoomFX::GetAnyOwnerRooms(1));
    AddOwners();
    EXPECT_TRUE(TRoomFX::GetAnyOwnerRooms(1));
    EXPECT_TRUE(TRoomFX::GetAnyOwnerRooms(-1));
    EXPECT_FALSE(TRoomFX::GetAnyOwnerRooms(2));
    EXPECT_TRUE(TRoomFX::OwnerSettlementEnabled());
    EXPECT_FALSE(TRoomFX::Shared()->Client()->Filtered());

    const int all = Count(QStringLiteral("SELECT COUNT(*) FROM Rooms"));
    for (const auto& [ror, rows] : {std::pair{TReportOwnerReservation::rorOnly, 3}, std::pair{TReportOwnerReservation::rorExcluded, all - 3},
                                    std::pair{TReportOwnerReservation::rorIncluded, all}}) {
        SCOPED_TRACE(static_cast<int>(ror));
        TRoomFX fx;
        fx.SelectWithOwnerRoom(ror);
        fx.Client()->Open();
        EXPECT_EQ(fx.Client()->RecordCount(), rows);
    }
    const struct {
        const char* Case;
        std::function<void(TRoomFX&)> Select;
        QString Numbers;
    } cases[] = {
        {"settlement of owner rooms", [](TRoomFX& fx) { fx.SelectOwnerSettlement(true, QString(), QStringLiteral("1")); },
         QStringLiteral("101,102,103")},
        {"settlement of listed rooms", [](TRoomFX& fx) { fx.SelectOwnerSettlement(false, QStringLiteral("104, 101"), QString()); },
         QStringLiteral("101,104")},
        {"the owner's rooms", [](TRoomFX& fx) { fx.SelectRoomsByOwnerOrRoomNumbers(Owner, QString()); }, QStringLiteral("101,102")},
        {"the owner's and listed rooms", [](TRoomFX& fx) { fx.SelectRoomsByOwnerOrRoomNumbers(Owner, QStringLiteral("104")); },
         QStringLiteral("101,102,104")},
        {"listed rooms of other owners", [](TRoomFX& fx) { fx.SelectRoomsAssignedToOtherCustomers(Owner, QStringLiteral("101,103,104")); },
         QStringLiteral("103")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TRoomFX fx;
        c.Select(fx);
        fx.OrderByNumber();
        EXPECT_EQ(Numbers(fx), c.Numbers);
    }
    TRoomFX settlement;
    settlement.SelectOwnerSettlement(false, QStringLiteral("101,104"), QString());
    settlement.Client()->Open();
    EXPECT_EQ(ColumnValues(*settlement.Client(), QStringLiteral("OwnerSettlementType")), QStringLiteral("2,0"));

    // The settlement type's text as a look-up column.
    TExtSQLQuery types;
    types.SQL().SetText(QStringLiteral("SELECT 1 AS PK_OwnerSettlementType, 'Rental pool' AS Text UNION SELECT 2, 'Own use'"));
    TRoomFX withText;
    withText.AddOwnerSettlementTypeLookupField(types);
    withText.Properties->SetRoomNumber(1);
    withText.Client()->Open();
    EXPECT_EQ(withText.Client()->FieldByName(QStringLiteral("OwnerSettlementTypeStr"))->AsString(), QStringLiteral("Own use"));
}

TEST_F(TRoomOwnersTest, AvailabilityAndWinterFunctionsOfTheDatabase)
{
    NoOwners();
    EXPECT_FALSE(TRoomFX::OwnerSettlementEnabled());
    // Room 9001: a confirmed stay 10 to 12 May, out for service 14 to 15 May, an out-of-house
    // stay 20 to 22 May, out of order 25 to 26 May, occupied through a related room 28 to 29
    // May.
    const int room = AddRoom(9001, 991);
    AddStay(90001, room, 9000001, TReservationStatus::rsConfirmed, QStringLiteral("20250510"), QStringLiteral("20250512"));
    AddLine(90002, room, QStringLiteral("20250514"), QStringLiteral("20250515"), RoomLineSentinel::OutForService);
    AddStay(90003, room, 9000003, TReservationStatus::rsOutOfHouse, QStringLiteral("20250520"), QStringLiteral("20250522"));
    AddLine(90004, room, QStringLiteral("20250525"), QStringLiteral("20250526"), RoomLineSentinel::OutOfOrder);
    AddLine(90005, room, QStringLiteral("20250528"), QStringLiteral("20250529"), RoomLineSentinel::Occupied);
    const struct {
        int Line;
        const char* Arrival;
        const char* Departure;
        int OutOfHouse;
        int Available;
    } availability[] = {
        {0, "20250511 14:00", "20250513 11:00", 0, 0},     {90001, "20250511 14:00", "20250513 11:00", 0, 1},
        {0, "20250512 12:00", "20250513 12:00", 0, 1},     {0, "20250514 14:00", "20250515 11:00", 0, 1},
        {0, "20250521 14:00", "20250522 11:00", 0, 1},     {0, "20250521 14:00", "20250522 11:00", 1, 0},
        {0, "20250525 14:00", "20250526 11:00", 0, 0},     {0, "20250528 14:00", "20250529 11:00", 0, 0},
    };
    for (const auto& a : availability) {
        SCOPED_TRACE(std::string(a.Arrival) + " line " + std::to_string(a.Line));
        EXPECT_EQ(Function(QStringLiteral("IsRoomAvailable(%1, %2, '%3', '%4', %5)")
                               .arg(room)
                               .arg(a.Line)
                               .arg(QLatin1String(a.Arrival), QLatin1String(a.Departure))
                               .arg(a.OutOfHouse)),
                  a.Available);
    }
    // The gap of 4 days to the stay of 10 to 12 May.
    const int gapRoom = AddRoom(9002, 992);
    AddStay(90006, gapRoom, 9000006, TReservationStatus::rsConfirmed, QStringLiteral("20250510"), QStringLiteral("20250512"));
    for (const auto& [arrival, departure, line, kept] :
         {std::tuple{"20250516", "20250518", 0, 1}, std::tuple{"20250515", "20250518", 0, 0}, std::tuple{"20250505", "20250506", 0, 1},
          std::tuple{"20250507", "20250508", 0, 0}, std::tuple{"20250507", "20250508", 90006, 1}}) {
        SCOPED_TRACE(arrival);
        EXPECT_EQ(Function(QStringLiteral("ReservationGap(%1, %2, 4, '%3', '%4')").arg(gapRoom).arg(line).arg(QLatin1String(arrival), QLatin1String(departure))),
                  kept);
    }
    // Winter: 5 nights from 1 November, 40 out of house from 10 November, a cancelled stay.
    const int winterRoom = AddRoom(9003, 993);
    AddStay(90007, winterRoom, 9000007, TReservationStatus::rsConfirmed, QStringLiteral("20251101"), QStringLiteral("20251106"));
    AddStay(90008, winterRoom, 9000008, TReservationStatus::rsOutOfHouse, QStringLiteral("20251110"), QStringLiteral("20251220"));
    AddStay(90009, winterRoom, 9000009, TReservationStatus::rsCancelled, QStringLiteral("20260101"), QStringLiteral("20260110"));
    const struct {
        const char* Call;
        int Result;
    } winter[] = {
        {"NumberOfDaysBookedInWinter(%1, '20251101', '20260331', 91)", 45},
        {"NumberOfDaysBookedInWinter(%1, '20251101', '20260331', 10)", 10},
        {"NumberOfDaysBookedInWinter(%1, '20251103', '20251112', 91)", 5},
        {"FiveWeekPeriodInWinter(%1, '20251101', '20260331', 2)", 1},
        {"FiveWeekPeriodInWinter(%1, '20251201', '20260331', 2)", 0},
    };
    for (const auto& w : winter) {
        SCOPED_TRACE(w.Call);
        EXPECT_EQ(Function(QString::fromLatin1(w.Call).arg(winterRoom)), w.Result);
    }
}

TEST_F(TRoomOwnersTest, RoomsForAnOwnerBookingKeepTheWinterRules)
{
    const int winterRoom = AddRoom(9003, 993);
    AddStay(90007, winterRoom, 9000007, TReservationStatus::rsConfirmed, QStringLiteral("20251101"), QStringLiteral("20251106"));
    AddStay(90008, winterRoom, 9000008, TReservationStatus::rsOutOfHouse, QStringLiteral("20251110"), QStringLiteral("20251220"));
    const int blocked = AddRoom(9004, 994);
    AddStay(90010, blocked, 9000010, TReservationStatus::rsConfirmed, QStringLiteral("20251108"), QStringLiteral("20251109"));
    Execute(QStringLiteral("UPDATE Rooms SET OwnerSettlementPercent = 50 WHERE RoomNumber = %1").arg(winterRoom));
    const int type = Count(QStringLiteral("SELECT RoomTypeNumber FROM Rooms WHERE RoomNumber = %1").arg(winterRoom));
    const auto typeRooms = [&](const QString& AExcept) {
        return DbRowTexts(Query(QStringLiteral("SELECT Number FROM Rooms WHERE RoomTypeNumber = %1 AND RoomNumber NOT IN (%2) "
                                               "ORDER BY Number").arg(type).arg(AExcept)))
            .join(u',');
    };
    const TDateTime arrival = Day(2025, 11, 8) + 14 * OneHour;
    const TDateTime departure = Day(2025, 11, 9) + 11 * OneHour;
    const TDateTime winterStart = Day(2025, 11, 1);
    const TDateTime winterEnd = Day(2026, 3, 31);
    TRoomFX anyTime;
    anyTime.SelectWithOwnerSettlement(type, 0, arrival, departure, winterStart, winterEnd, false);
    anyTime.OrderByNumber();
    EXPECT_EQ(Numbers(anyTime), typeRooms(QString::number(blocked)));
    ASSERT_TRUE(anyTime.Client()->Locate(QStringLiteral("RoomNumber"), winterRoom));
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), anyTime.Client()->FieldByName(QStringLiteral("Departure"))->AsDateTime()),
              QStringLiteral("2025-11-06 12:00"));
    // In the winter the room of the stay that ended two days before is left out.
    TRoomFX inWinter;
    inWinter.SelectWithOwnerSettlement(type, 0, arrival, departure, winterStart, winterEnd, true);
    inWinter.OrderByNumber();
    EXPECT_EQ(Numbers(inWinter), typeRooms(QStringLiteral("%1, %2").arg(blocked).arg(winterRoom)));
    EXPECT_EQ(ColumnValues(*inWinter.Client(), QStringLiteral("FiveWeekPeriod")).count(u'1'), 0);

    const auto violates = [&](TDateTime AArrival, TDateTime ADeparture, bool AInWinter, int ARoom = 0) {
        return TRoomFX::RoomViolatesOwnerSettlementRules(ARoom ? ARoom : winterRoom, 0, AArrival, ADeparture, winterStart, winterEnd,
                                                         AInWinter);
    };
    EXPECT_TRUE(violates(arrival, departure, true));
    EXPECT_FALSE(violates(arrival, departure, false));
    EXPECT_FALSE(violates(Day(2026, 2, 1), Day(2026, 2, 5), true));
    // A room without settlement percentage never violates them.
    EXPECT_FALSE(violates(arrival, departure, true, blocked));
    SetSetting(TSetting::hsWinterMaxDaysAllowed, QStringLiteral("0"));
    EXPECT_TRUE(violates(Day(2026, 2, 1), Day(2026, 2, 5), true));
    SetSetting(TSetting::hsWinterOwnerRulesEnabled, QStringLiteral("0"));
    EXPECT_FALSE(violates(Day(2026, 2, 1), Day(2026, 2, 5), true));
}

}   // namespace

// The clean status of rooms: changes with their log line and the shared row, a locked room,
// the status the database computes, the bulk updates of a day, the leave counter, and the
// cleaning-time rows of the housekeeping report from the log.
#include "tests/Units/rooms/RoomsTestSupport.h"
#include "tests/support/CaptureLog.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DBState.h"
#include "Units/rooms/CleanStatusLogFX.h"

namespace {

using enum TCleaningStatus;

class TCleanStatusTest : public TRoomsTest {
protected:
    int Logs(int ARoom) const { return Count(QStringLiteral("SELECT COUNT(*) FROM CleanStatusLog WHERE FK_RoomNumber = %1").arg(ARoom)); }
    int Stored(int ARoom) const { return Count(QStringLiteral("SELECT CleanStatus FROM Rooms WHERE RoomNumber = %1").arg(ARoom)); }
    static int Shared(int ARoom)
    {
        TBasicClient& rows = *TRoomFX::Shared()->Client();
        return rows.Locate(QStringLiteral("RoomNumber"), ARoom) ? rows.FieldByName(QStringLiteral("CleanStatus"))->AsInteger() : -1;
    }
    void Log(int ARoom, TDateTime AStamp, TCleaningStatus AStatus) const
    {
        Execute(QStringLiteral("INSERT INTO CleanStatusLog (DateStamp, FK_RoomNumber, FK_UserIdNumber, CleanStatus) VALUES (:D, :R, 3, :S)"),
                {{QStringLiteral("D"), TDbValue(AStamp)}, {QStringLiteral("R"), ARoom}, {QStringLiteral("S"), static_cast<int>(AStatus)}});
    }
};

TEST_F(TCleanStatusTest, ChangeIsStoredLoggedAndCopiedIntoTheSharedRow)
{
    TLogScope log;
    const int logs = Logs(1);
    ASSERT_EQ(Shared(1), Stored(1));
    bool changed = false;
    Committed([&](TDbState* AState) { changed = TRoomFX::ChangeCleanStatus(AState, 1, csOngoing); });
    EXPECT_TRUE(changed);
    EXPECT_EQ(Stored(1), static_cast<int>(csOngoing));
    EXPECT_EQ(Shared(1), static_cast<int>(csOngoing));
    EXPECT_EQ(Logs(1), logs + 1);
    const TDbResultSet row = Query(QStringLiteral("SELECT TOP 1 FK_UserIdNumber, CleanStatus, DateStamp FROM CleanStatusLog "
                                                  "WHERE FK_RoomNumber = 1 ORDER BY Id DESC"));
    EXPECT_EQ(row.Value(0, 0).AsInteger(), Housekeeper);
    EXPECT_EQ(row.Value(0, 1).AsInteger(), static_cast<int>(csOngoing));
    EXPECT_EQ(DateOf(row.Value(0, 2).AsDateTime()), Today());
    ASSERT_FALSE(log.Log.Entries.empty());
    EXPECT_EQ(log.Log.Entries.back().Type, TLogEntryType::letDebug);
    EXPECT_EQ(log.Log.Entries.back().Names.join(u';'), QStringLiteral("User;Room;HotelNumber;Status"));
    EXPECT_EQ(log.Log.Entries.back().Values.join(u';'), QStringLiteral("\"HOUSEKEEPING\";101;1;4"));
}

TEST_F(TCleanStatusTest, LockedRoomGivesFalseWithoutLogButTheSharedRowFollows)
{
    TLogScope log;
    const int logs = Logs(1);
    const int before = Stored(1);
    ASSERT_NE(before, static_cast<int>(csUrgent));
    TRoomFX::Shared();
    {
        TWriteLockHolder holder(DatabaseFile, QStringLiteral("UPDATE Rooms SET Name = 'held' WHERE RoomNumber = 1"));
        TDbState* state = TXState::Get(QStringLiteral("TCleanStatusTest.Locked"));
        state->SetLockTimeOut(50);
        EXPECT_FALSE(TRoomFX::ChangeCleanStatus(state, 1, csUrgent));
        TXState::Drop(state, false);
    }
    EXPECT_EQ(Stored(1), before);
    EXPECT_EQ(Logs(1), logs);
    EXPECT_EQ(Shared(1), static_cast<int>(csUrgent));
    EXPECT_TRUE(log.Log.Contains(QStringLiteral("CleanStatus changed")));
}

TEST_F(TCleanStatusTest, RoomOutsideTheSharedInstanceIsStoredAndLoggedWithoutProcessLogEntry)
{
    TRoomFX::Shared();
    const int room = AddRoom(9001, 991);
    TLogScope log;
    Committed([&](TDbState* AState) { EXPECT_TRUE(TRoomFX::ChangeCleanStatus(AState, room, csDirty)); });
    EXPECT_EQ(Stored(room), static_cast<int>(csDirty));
    EXPECT_EQ(Logs(room), 1);
    EXPECT_FALSE(log.Log.Contains(QStringLiteral("CleanStatus changed")));
    // Reading the status puts it into the shared row when the room is there.
    Execute(QStringLiteral("UPDATE Rooms SET CleanStatus = 3 WHERE RoomNumber = 1"));
    EXPECT_EQ(TRoomFX::GetCleanStatus(TXState::GetDefaultState(), 1), csUrgent);
    EXPECT_EQ(Shared(1), static_cast<int>(csUrgent));
    EXPECT_EQ(TRoomFX::GetCleanStatus(TXState::GetDefaultState(), 99999), csClean);
}

TEST_F(TCleanStatusTest, DatabaseCalculatesDirtyForDeparturesAndStayOversOnly)
{
    const int departing = AddRoom(9001, 991, Hotel, 0, static_cast<int>(csClean));
    AddStay(90001, departing, 9000001, TReservationStatus::rsInhouse, QStringLiteral("20250512"), QStringLiteral("20250514"));
    const int stayOver = AddRoom(9002, 992, Hotel, 0, static_cast<int>(csPickup));
    AddStay(90002, stayOver, 9000002, TReservationStatus::rsConfirmed, QStringLiteral("20250512"), QStringLiteral("20250516"));
    const int arriving = AddRoom(9003, 993, Hotel, 0, static_cast<int>(csPickup));
    AddStay(90003, arriving, 9000003, TReservationStatus::rsConfirmed, QStringLiteral("20250514"), QStringLiteral("20250516"));
    const int waiting = AddRoom(9004, 994, Hotel, 0, static_cast<int>(csClean));
    AddStay(90004, waiting, 9000004, TReservationStatus::rsWaitinglist, QStringLiteral("20250512"), QStringLiteral("20250516"));
    const int outOfOrder = AddRoom(9005, 995, Hotel, 0, static_cast<int>(csClean));
    AddLine(90005, outOfOrder, QStringLiteral("20250512"), QStringLiteral("20250516"), RoomLineSentinel::OutOfOrder);
    const struct {
        int Room;
        TCleaningStatus Status;
    } cases[] = {{departing, csDirty}, {stayOver, csDirty}, {arriving, csPickup}, {waiting, csClean}, {outOfOrder, csClean},
                 {99999, csNoCleanStatus}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Room);
        EXPECT_EQ(TRoomFX::CalculateCleanStatus(TXState::GetDefaultState(), c.Room, Day(2025, 5, 14)), c.Status);
    }
}

TEST_F(TCleanStatusTest, DayUpdatesMakeInhouseRoomsDirtyAndCleanStayOversPickup)
{
    const QString day = QStringLiteral("20250514");
    const int stayOver = AddRoom(9001, 991);
    AddStay(90001, stayOver, 9000001, TReservationStatus::rsInhouse, QStringLiteral("20250510"), QStringLiteral("20250516"));
    const int arrived = AddRoom(9002, 992);
    AddStay(90002, arrived, 9000002, TReservationStatus::rsInhouse, day, QStringLiteral("20250516"));
    const int departing = AddRoom(9003, 993);
    AddStay(90003, departing, 9000003, TReservationStatus::rsInhouse, QStringLiteral("20250510"), day);
    const int booked = AddRoom(9004, 994);
    AddStay(90004, booked, 9000004, TReservationStatus::rsConfirmed, QStringLiteral("20250510"), QStringLiteral("20250516"));
    const int urgent = AddRoom(9005, 995, Hotel, 0, static_cast<int>(csUrgent));
    AddStay(90005, urgent, 9000005, TReservationStatus::rsInhouse, QStringLiteral("20250510"), QStringLiteral("20250516"));
    const QString rooms = QStringLiteral("SELECT CleanStatus FROM Rooms WHERE RoomNumber BETWEEN 9001 AND 9005 ORDER BY RoomNumber");

    Committed([](TDbState* AState) { TRoomFX::UpdateCleanStatusPickup(AState, Day(2025, 5, 14) + 0.4); });
    EXPECT_EQ(CommittedRows(rooms), QStringLiteral("2,0,0,0,3"));
    Committed([](TDbState* AState) { TRoomFX::UpdateCleanStatusDirty(AState, Day(2025, 5, 14) + 0.4); });
    EXPECT_EQ(CommittedRows(rooms), QStringLiteral("1,0,1,0,1"));
}

TEST_F(TCleanStatusTest, LeaveCountGoesToTheParentRoomAndStopsAtOverflow)
{
    const int parent = AddRoom(9001, 991);
    const int child = AddRoom(9002, 992, Hotel, parent);
    const int single = AddRoom(9003, 993);
    Committed([&](TDbState* AState) {
        TRoomFX::IncParentLeaveRoomCount(AState, child);
        TRoomFX::IncParentLeaveRoomCount(AState, child);
        TRoomFX::IncParentLeaveRoomCount(AState, single);
        TRoomFX::IncParentLeaveRoomCount(AState, 99999);
    });
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT ISNULL(LeaveRoomCount, 0) FROM Rooms WHERE RoomNumber BETWEEN 9001 AND 9003 "
                                           "ORDER BY RoomNumber")),
              QStringLiteral("2,0,1"));
    EXPECT_EQ(TRoomFX::GetParentRoomID(child), parent);
    EXPECT_EQ(TRoomFX::GetParentRoomID(single), 0);
    EXPECT_EQ(TRoomFX::GetParentRoomID(99999), -1);
    Execute(QStringLiteral("UPDATE Rooms SET LeaveRoomCount = 2147483647 WHERE RoomNumber = %1").arg(single));
    EXPECT_THROW(Committed([&](TDbState* AState) { TRoomFX::IncLeaveRoomCount(AState, single); }), EIntOverflow);
}

TEST_F(TCleanStatusTest, CleaningTimesRunFromTheStartToTheEntryThatEndsIt)
{
    const TDateTime may5 = Day(2025, 5, 5);
    // Room 101: started, dirty again, then clean: it ends at the clean entry.
    Log(1, may5 + 10 * OneHour, csOngoing);
    Log(1, may5 + 10 * OneHour + 10 * OneMinute, csDirty);
    Log(1, may5 + 10 * OneHour + 40 * OneMinute, csClean);
    // Room 102: started and still running.
    Log(2, may5 + 11 * OneHour, csOngoing);
    // Room 103: started at the last moment of the end date; the minutes are counted as the
    // server counts them, by the minute boundaries passed.
    Log(3, Day(2025, 5, 6) + 1 - 3 * OneMillisecond, csOngoing);
    Log(3, Day(2025, 5, 7) + 20 * OneMinute, csStay);
    // Room 104: started at midnight after the end date.
    Log(4, Day(2025, 5, 7), csOngoing);
    Log(4, Day(2025, 5, 7) + OneHour, csClean);
    const struct {
        const char* Case;
        QString Hotels, Users, Rooms;
        TSortByType Sort;
        QString Rows;
    } cases[] = {
        {"every hotel, user and room", {}, {}, {}, TSortByType::sbtRoom, QStringLiteral("101:40,103:21")},
        {"by user", QStringLiteral("1"), QStringLiteral("3"), {}, TSortByType::sbtUser, QStringLiteral("101:40,103:21")},
        {"one room", {}, {}, QStringLiteral("3"), TSortByType::sbtRoom, QStringLiteral("103:21")},
        {"another user", {}, QStringLiteral("2"), {}, TSortByType::sbtUser, QString()},
        {"another hotel", QStringLiteral("2"), {}, {}, TSortByType::sbtUser, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TCleanStatusLogFX fx;
        fx.SelectForReport(c.Hotels, c.Users, c.Rooms, may5, Day(2025, 5, 6), c.Sort);
        fx.Open();
        QStringList rows;
        for (fx.First(); !fx.Eof(); fx.Next())
            rows << QStringLiteral("%1:%2").arg(fx.FieldByName(QStringLiteral("Number"))->AsInteger()).arg(fx.FieldByName(QStringLiteral("Duration"))->AsInteger());
        EXPECT_EQ(rows.join(u','), c.Rows);
    }

    Committed([](TDbState* AState) { EXPECT_TRUE(TCleanStatusLogFX::DeleteLogsForRoom(AState, 1)); });
    EXPECT_EQ(Logs(1), 0);
    EXPECT_GT(Logs(2), 0);
}

}   // namespace

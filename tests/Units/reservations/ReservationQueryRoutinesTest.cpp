// The database routines behind the reservation query class, run through the class: stays
// of guest rows and of the main row, the moves between rooms, prices recalculated from the
// day prices, the purge of old reservations, the attendees' status, and the name-list and
// number-list functions.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DBState.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/reservations/ReservationFX.h"

namespace {

// The rooms that the stand-in of the rooms' out-of-order renewal was called for, in order.
QList<int> GRenewedRooms;

class TReservationQueryRoutinesTest : public TDemoHotelTest {
protected:
    void RegisterRoutines() override
    {
        DbRegisterProcedure({QStringLiteral("SetOutOfOrderRoomAllFutureAllRooms"),
                             {DbIn(QStringLiteral("TheRoomNumber"), TDbDataType::dtInteger)},
                             [](TDbCallContext& ACall) { GRenewedRooms << ACall.Param(QStringLiteral("TheRoomNumber")).AsInteger(); }});
    }

    // Main row and two guests; line ALine holds the main row and guest 1, line ALine + 1 the
    // main row and guest 2. The rows' own stays are elsewhere.
    void AddTwoLines(int AReference, int ALine) const
    {
        AddHead(AReference);
        for (int guest = 0; guest <= 2; ++guest)
            AddGuest(AReference, guest, QStringLiteral("20250101"), QStringLiteral("20250102"));
        AddLine(ALine, QStringLiteral("20250320"), QStringLiteral("20250322"));
        AddLine(ALine + 1, QStringLiteral("20250321"), QStringLiteral("20250325"), 1, 1,
                {{QStringLiteral("ArrivalTime"), QStringLiteral("10:00")}, {QStringLiteral("DepartureTime"), QStringLiteral("12:00")}});
        Link(ALine, AReference, 0);
        Link(ALine, AReference, 1);
        Link(ALine + 1, AReference, 0);
        Link(ALine + 1, AReference, 2);
    }

    // "guest:arrival date time-departure date time" of the reservation's rows.
    QString Stays(int AReference) const
    {
        return Values(QStringLiteral("SELECT CAST(GuestNumber AS VARCHAR(3)) + ':' + ArrivalDate + ' ' + ArrivalTime + '-' + DepartureDate "
                                     "+ ' ' + DepartureTime FROM Reservations WHERE ReferenceNumber = %1 ORDER BY GuestNumber")
                          .arg(AReference));
    }
};

TEST_F(TReservationQueryRoutinesTest, RowsTakeTheStayOfTheirLinesAndTheMainRowSpansThem)
{
    AddTwoLines(CaseReference, CaseLine);
    GRenewedRooms.clear();
    Committed([](TDbState* AState) { TReservationFX::UpdateArrivalAndDepartureDate(AState, CaseReference, 1, 0, 0); });
    // Guest 2 still has its own stay, which the main row spans.
    EXPECT_EQ(Stays(CaseReference), QStringLiteral("0:20250101 15:00-20250325 12:00,1:20250320 15:00-20250322 11:00,"
                                                   "2:20250101 15:00-20250102 11:00"));
    EXPECT_TRUE(GRenewedRooms.isEmpty());

    // Every row at once; a cancelled guest is not spanned by the main row.
    Execute(QStringLiteral("UPDATE Reservations SET Status = 7 WHERE ReferenceNumber = 9000001 AND GuestNumber = 1"));
    Execute(QStringLiteral("UPDATE ReservationRoomline SET ArrivalDate = '20250318' WHERE LINENUMBER = 90001"));
    Committed([](TDbState* AState) { TReservationFX::UpdateArrivalAndDepartureDate(AState, CaseReference, -1, 12, 14); });
    EXPECT_EQ(Stays(CaseReference), QStringLiteral("0:20250318 15:00-20250325 12:00,1:20250318 15:00-20250322 11:00,"
                                                   "2:20250321 10:00-20250325 12:00"));
    // The room moved out of is renewed before the room moved into.
    EXPECT_EQ(GRenewedRooms, (QList<int>{12, 14}));
    GRenewedRooms.clear();
    Committed([](TDbState* AState) { TReservationFX::UpdateArrivalAndDepartureDate(AState, CaseReference, 2, 0, 14); });
    EXPECT_EQ(GRenewedRooms, (QList<int>{14}));
}

TEST_F(TReservationQueryRoutinesTest, TheGroupSpanAppliesPendingEditsOfTheCurrentRowFirst)
{
    AddTwoLines(CaseReference, CaseLine);
    Execute(QStringLiteral("DELETE FROM ReservationRoomLineXTab WHERE ReferenceNumber = 9000001 AND GuestNumber = 0"));
    TDbState* state = TXState::Get(QStringLiteral("Group"));
    {
        TReservationFX fx(nullptr, state);
        fx.Properties->SetReferenceNumber(CaseReference);
        fx.SetOrderBySQL(QStringLiteral("ORDER BY GuestNumber DESC"));
        fx.Client()->Open();
        fx.Client()->Edit();
        fx.Properties->SetDepartureDate(QStringLiteral("20250130"));
        fx.UpdateArrivalAndDepartureGroup(0);
    }
    TXState::Drop(state, true);
    EXPECT_EQ(Stays(CaseReference).section(QLatin1Char(','), 0, 0), QStringLiteral("0:20250101 15:00-20250130 11:00"));
    // A second call reuses the one procedure object on this instance's state.
    Execute(QStringLiteral("UPDATE Reservations SET DepartureDate = '20250201' WHERE ReferenceNumber = 9000001 AND GuestNumber = 1"));
    TDbState* another = TXState::Get(QStringLiteral("Another group"));
    {
        TReservationFX other(nullptr, another);
        other.UpdateArrivalAndDepartureGroup(CaseReference);
    }
    TXState::Drop(another, true);
    EXPECT_EQ(Stays(CaseReference).section(QLatin1Char(','), 0, 0), QStringLiteral("0:20250101 15:00-20250201 11:00"));
}

TEST_F(TReservationQueryRoutinesTest, PricesAreRecalculatedFromTheDayPricesAndHandSetPricesKept)
{
    // A demo stay of three nights whose stored total is its grid's.
    const TDbResultSet demo = Query(QStringLiteral(
        "SELECT TOP 1 l.ArrivalDate, l.DepartureDate, l.ProductNumber, l.BookedTypeNumber, l.Adults, l.Children1, l.TotalPrice, l.Price "
        "FROM ReservationRoomline l INNER JOIN ReservationRoomLineXTab x ON x.LINENUMBER = l.LINENUMBER "
        "INNER JOIN ReservationMain m ON m.REFERENCENUMBER = x.ReferenceNumber "
        "WHERE m.ReservationType <> 5 AND l.NumberOfRooms = 1 AND l.Day2 = 0 AND l.ProductNumber > 0 "
        "AND DATEDIFF(day, CONVERT(DATETIME, l.ArrivalDate, 112), CONVERT(DATETIME, l.DepartureDate, 112)) = 3 "
        "AND (SELECT COUNT(*) FROM ReservationRoomLineXTab y WHERE y.LINENUMBER = l.LINENUMBER) = 1 ORDER BY l.LINENUMBER"));
    ASSERT_EQ(demo.RowCount(), 1);
    AddHead(CaseReference);
    AddGuest(CaseReference, 0, demo.Value(0, 0).AsString(), demo.Value(0, 1).AsString(), 0,
             {{QStringLiteral("ProductNumber"), demo.Value(0, 2)}, {QStringLiteral("Adults"), demo.Value(0, 4)},
              {QStringLiteral("Children1"), demo.Value(0, 5)}, {QStringLiteral("TotalPrice"), Currency(1)}});
    AddLine(CaseLine, demo.Value(0, 0).AsString(), demo.Value(0, 1).AsString(), 1, demo.Value(0, 3).AsInteger());
    Link(CaseLine, CaseReference, 0);
    const auto prices = [this] {
        return Values(QStringLiteral("SELECT CAST(Price AS VARCHAR(20)) + '/' + CAST(TotalPrice AS VARCHAR(20)) FROM Reservations "
                                     "WHERE ReferenceNumber = 9000001"));
    };
    TDbState* state = TXState::Get(QStringLiteral("Prices"));
    TReservationFX fx(nullptr, state);
    fx.RecalculateAndUpdatePriceForReservation(CaseReference, 0);
    EXPECT_EQ(prices(), demo.Value(0, 7).AsString() + QLatin1Char('/') + demo.Value(0, 6).AsString());
    // Without an arrival time (Null or empty) the stay keeps its nights.
    Execute(QStringLiteral("UPDATE Reservations SET ArrivalTime = NULL WHERE ReferenceNumber = 9000001"));
    Execute(QStringLiteral("UPDATE ReservationRoomline SET ArrivalTime = '' WHERE LINENUMBER = %1").arg(CaseLine));
    fx.RecalculateAndUpdatePriceForReservation(CaseReference, 0);
    EXPECT_EQ(prices(), demo.Value(0, 7).AsString() + QLatin1Char('/') + demo.Value(0, 6).AsString());

    // A hand-set price counts per day and room; one person pays for all.
    Execute(QStringLiteral("UPDATE Reservations SET PriceOverwritten = 1, Price = 100 WHERE ReferenceNumber = 9000001"));
    fx.RecalculateAndUpdatePriceForReservation(CaseReference, 0);
    EXPECT_EQ(prices(), QStringLiteral("100/300"));
    SetSetting(TSetting::hsOnePersonPaysForAll, QStringLiteral("0"));
    Execute(QStringLiteral("UPDATE Products SET NameListSetting = %1 WHERE ProductNumber = %2")
                .arg(static_cast<int>(TNameListSetting::nlsNameListPerPerson))
                .arg(demo.Value(0, 2).AsInteger()));
    fx.RecalculateAndUpdatePriceForReservation(CaseReference, 0);
    const int persons = demo.Value(0, 4).AsInteger() + demo.Value(0, 5).AsInteger();
    EXPECT_EQ(prices(), QStringLiteral("100/%1").arg(300 * persons));

    // A row without a room line keeps its prices.
    AddGuest(CaseReference, 1, demo.Value(0, 0).AsString(), demo.Value(0, 1).AsString(), 0, {{QStringLiteral("TotalPrice"), Currency(5)}});
    fx.RecalculateAndUpdatePriceForReservation(CaseReference, 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT TotalPrice FROM Reservations WHERE ReferenceNumber = 9000001 AND GuestNumber = 1")), 5);
    TXState::Drop(state, true);
}

TEST_F(TReservationQueryRoutinesTest, OldReservationsArePurgedWithTheirRowsOldestFirst)
{
    ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Reservations WHERE ReferenceNumber > 0 AND DepartureDate < '20210101'")), 0);
    // Departed, cancelled and no-show stays of 2020, one still in house, one of 2021.
    const struct {
        int Reference;
        const char* Departure;
        int Status;
    } stays[] = {{CaseReference, "20200310", 6}, {CaseReference + 1, "20200105", 7}, {CaseReference + 2, "20200601", 8},
                 {CaseReference + 3, "20200201", 5}, {CaseReference + 4, "20210301", 6}};
    for (const auto& s : stays) {
        AddHead(s.Reference);
        AddGuest(s.Reference, 0, QStringLiteral("20191230"), QString::fromLatin1(s.Departure), s.Status);
        AddGuest(s.Reference, 1, QStringLiteral("20191230"), QString::fromLatin1(s.Departure), s.Status);
        AddLine(CaseLine + s.Reference - CaseReference, QStringLiteral("20191230"), QString::fromLatin1(s.Departure));
        Link(CaseLine + s.Reference - CaseReference, s.Reference, 0);
        AddAddress(s.Reference, 0, 8000 + s.Reference - CaseReference, 1, QStringLiteral("Guest"));
    }
    const auto purge = [] {
        TDeleteInfo info;
        Committed([&info](TDbState* AState) { info = TReservationFX::DeleteOldReservations(AState, TProgramPart::ppReception); });
        return info;
    };
    // Without a date nothing is old enough.
    EXPECT_EQ(purge().Deleted, 0);

    SetSetting(TSetting::hsReservationsDeletedBefore, QStringLiteral("20210101"));
    SetSetting(TSetting::hsMaximumDeletesReservations, QStringLiteral("2"));
    const TDeleteInfo first = purge();
    EXPECT_EQ(first.Deleted, 2);
    // Per reservation: its head, two rows, a room-line link and line, an address link and address.
    EXPECT_EQ(first.TotalRowsAffected, 14);
    EXPECT_GE(double(first.TimeSpent), 0.0);
    EXPECT_EQ(Values(QStringLiteral("SELECT REFERENCENUMBER FROM ReservationMain WHERE REFERENCENUMBER >= 9000001 ORDER BY 1")),
              QStringLiteral("9000003,9000004,9000005"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationRoomline WHERE LINENUMBER IN (90001, 90002)")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationAddress WHERE AddressNumber IN (8000, 8001)")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationAddress WHERE AddressNumber = 8002")), 1);
    EXPECT_EQ(purge().Deleted, 1);
    EXPECT_EQ(purge().Deleted, 0);
    EXPECT_EQ(Values(QStringLiteral("SELECT REFERENCENUMBER FROM ReservationMain WHERE REFERENCENUMBER >= 9000001 ORDER BY 1")),
              QStringLiteral("9000004,9000005"));
}

TEST_F(TReservationQueryRoutinesTest, TheAttendeesTakeTheStatusOfTheMainRow)
{
    AddHead(CaseReference);
    const int statuses[] = {0, 5, 5, 1};
    for (int guest = 0; guest < 4; ++guest) {
        AddGuest(CaseReference, guest, QStringLiteral("20250320"), QStringLiteral("20250322"), statuses[guest]);
        if (guest > 0)
            Insert(QStringLiteral("ReservationMeetingXTab"), {{QStringLiteral("ReferenceNumber"), CaseReference},
                                                              {QStringLiteral("GuestNumber"), guest},
                                                              {QStringLiteral("ReservationConfLineNumber"), 80001}});
    }
    const auto status = [this] {
        return Values(QStringLiteral("SELECT Status FROM Reservations WHERE ReferenceNumber = 9000001 ORDER BY GuestNumber"));
    };
    Committed([](TDbState* AState) { TReservationFX::SetGuestStatus(AState, CaseReference, 1, TReservationStatus::rsCancelled); });
    EXPECT_EQ(status(), QStringLiteral("0,5,5,1"));
    Committed([](TDbState* AState) { TReservationFX::SetGuestStatus(AState, CaseReference, 0, TReservationStatus::rsOutOfHouse); });
    EXPECT_EQ(status(), QStringLiteral("0,6,6,1"));
    Committed([](TDbState* AState) { TReservationFX::SetGuestStatus(AState, CaseReference, 0, TReservationStatus::rsCancelled); });
    EXPECT_EQ(status(), QStringLiteral("0,7,7,7"));
}

TEST_F(TReservationQueryRoutinesTest, NameListsNeededAndNumberLists)
{
    const auto needed = [this](int AReference) {
        return Count(QStringLiteral("SELECT dbo.IsNamelistNeeded(%1)").arg(AReference));
    };
    // Two room lines; one line of two rooms; one room for two adults.
    AddTwoLines(CaseReference, CaseLine);
    AddHead(CaseReference + 1);
    AddGuest(CaseReference + 1, 0, QStringLiteral("20250320"), QStringLiteral("20250322"));
    AddLine(CaseLine + 5, QStringLiteral("20250320"), QStringLiteral("20250322"), 2);
    Link(CaseLine + 5, CaseReference + 1, 0);
    AddHead(CaseReference + 2);
    AddGuest(CaseReference + 2, 0, QStringLiteral("20250320"), QStringLiteral("20250322"));
    AddLine(CaseLine + 6, QStringLiteral("20250320"), QStringLiteral("20250322"), 1, 1, {{QStringLiteral("Adults"), 2}});
    Link(CaseLine + 6, CaseReference + 2, 0);
    EXPECT_EQ(needed(CaseReference), 1);
    EXPECT_EQ(needed(CaseReference + 1), 1);
    EXPECT_EQ(needed(CaseReference + 2), 0);
    EXPECT_EQ(needed(CaseReference + 9), 0);
    // Per person, for a line without a product when the hotel says so.
    SetSetting(TSetting::hsNamelistPerPersonMandatory, QStringLiteral("1"));
    EXPECT_EQ(needed(CaseReference + 2), 0);
    SetSetting(TSetting::hsNULLProductNameListReservationPerPerson, QStringLiteral("1"));
    EXPECT_EQ(needed(CaseReference + 2), 1);
    {
        TReservationFX fx;
        fx.SelectIsNamelistNeeded(CaseReference + 2);
        fx.Client()->Open();
        EXPECT_EQ(fx.Client()->RecordCount(), 1);
    }

    EXPECT_EQ(Values(QStringLiteral("SELECT Number FROM iter_intlist_to_table(' 3, 1,2')")), QStringLiteral("3,1,2"));
    EXPECT_EQ(Values(QStringLiteral("SELECT COUNT(*) FROM iter_intlist_to_table('')")), QStringLiteral("0"));
    EXPECT_THROW(Query(QStringLiteral("SELECT Number FROM iter_intlist_to_table('1) OR (1=1')")), Exception);
}

TEST_F(TReservationQueryRoutinesTest, TheFolioFunctionsOfAGuestRow)
{
    const auto text = [this](const QString& ASQL) { return Query(ASQL).Value(0, 0).AsString(); };
    EXPECT_EQ(text(QStringLiteral("SELECT dbo.FullNote('a', NULL, 'c')")), QStringLiteral("a\r\nc"));
    EXPECT_EQ(text(QStringLiteral("SELECT dbo.FullNote('', 'b', '')")), QStringLiteral("b"));
    EXPECT_EQ(text(QStringLiteral("SELECT dbo.FullNote(NULL, NULL, NULL)")), QString());

    // Guest 1 on the lines CaseLine (room 12) and CaseLine + 1 (room 14) has the first line's
    // room; guest 2, only on the second line, has 0 once that line loses its room.
    AddTwoLines(CaseReference, CaseLine);
    Execute(QStringLiteral("UPDATE ReservationRoomline SET RoomNumber = 12 WHERE LINENUMBER = 90001"));
    Execute(QStringLiteral("UPDATE ReservationRoomline SET RoomNumber = 14 WHERE LINENUMBER = 90002"));
    Link(CaseLine + 1, CaseReference, 1);
    const auto room = [this](int AGuest) {
        return Count(QStringLiteral("SELECT dbo.GetRoomIdFromReservation(:R, :G)"),
                     {{QStringLiteral("R"), CaseReference}, {QStringLiteral("G"), AGuest}});
    };
    EXPECT_EQ(room(1), 12);
    EXPECT_EQ(room(2), 14);
    Execute(QStringLiteral("UPDATE ReservationRoomline SET RoomNumber = NULL WHERE LINENUMBER = 90002"));
    EXPECT_EQ(room(2), 0);
    EXPECT_EQ(room(7), 0);
    // Over the demo chain: every row whose first line holds a room, and only those.
    const int roomed = Count(QStringLiteral("SELECT COUNT(*) FROM Reservations r INNER JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = "
                                   "r.ReferenceNumber AND x.GuestNumber = r.GuestNumber AND x.LINENUMBER = (SELECT MIN(x2.LINENUMBER) "
                                   "FROM ReservationRoomLineXTab x2 WHERE x2.ReferenceNumber = r.ReferenceNumber AND x2.GuestNumber = "
                                   "r.GuestNumber) INNER JOIN ReservationRoomLine rl ON rl.LINENUMBER = x.LINENUMBER WHERE rl.RoomNumber > 0"));
    EXPECT_GT(roomed, 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Reservations r WHERE dbo.GetRoomIdFromReservation(r.ReferenceNumber, "
                                   "r.GuestNumber) > 0")),
              roomed);

    // Early check-out against the day asked, as a midnight stamp or a text.
    AddGuest(CaseReference, 3, QStringLiteral("20250320"), QStringLiteral("20250320"));
    AddGuest(CaseReference, 4, QStringLiteral("20250320"), QStringLiteral("20250323"));
    const TDateTime day = DateTimeFromQDate(QDate(2025, 3, 21));
    struct TCase {
        int Guest;
        TDbValue Date;
        TEarlyCheckOutStatus Expected;
    } const cases[] = {
        {3, TDbValue::DateTime(day), TEarlyCheckOutStatus::ecsArrivalEquelDepartureDate},
        {4, TDbValue::DateTime(day), TEarlyCheckOutStatus::ecsYes},
        {4, TDbValue(QStringLiteral("20250322")), TEarlyCheckOutStatus::ecsYes},
        {4, TDbValue(QStringLiteral("2025-03-23T00:00:00")), TEarlyCheckOutStatus::ecsNo},
        {4, TDbValue::DateTime(IncDay(day, 5)), TEarlyCheckOutStatus::ecsNo},
        {4, TDbValue(), TEarlyCheckOutStatus::ecsNo},
        {9, TDbValue::DateTime(day), TEarlyCheckOutStatus::ecsNo},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Count(QStringLiteral("SELECT dbo.GetEarlyCheckoutType(:R, :G, :D)"),
                        {{QStringLiteral("R"), CaseReference}, {QStringLiteral("G"), c.Guest}, {QStringLiteral("D"), c.Date}}),
                  static_cast<int>(c.Expected))
            << c.Guest << " " << c.Date.AsVariant().AsString().toStdString();
    // Over the demo chain on its today: the rows leaving after today.
    const int leavingLater = Count(QStringLiteral("SELECT COUNT(*) FROM Reservations WHERE (ArrivalDate IS NULL OR ArrivalDate <> DepartureDate) AND DepartureDate > :D"),
                                   {{QStringLiteral("D"), FormatDateTime(QStringLiteral("yyyymmdd"), Today())}});
    EXPECT_GT(leavingLater, 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Reservations WHERE dbo.GetEarlyCheckoutType(ReferenceNumber, GuestNumber, :D) = 1"),
                    {{QStringLiteral("D"), TDbValue::DateTime(Today())}}),
              leavingLater);
}

}   // namespace

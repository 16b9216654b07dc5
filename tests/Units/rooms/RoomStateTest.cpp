// The state of one room: its sales status in the morning and the evening of a day, out of
// order and out for service with their notes and periods, in house and departing, the
// open-ended out-of-order line, and the double-booking controller that the in-house and
// departing tests ask first.
#include "tests/Units/rooms/RoomsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/rooms/DoubleBookingController.h"

namespace {

using TRoomStateTest = TRoomsTest;
using enum TSalesStatus;

struct TStatusOfDay {
    TSalesStatus Morning = ssAvailable;
    TSalesStatus Evening = ssAvailable;
    TSalesStatusNotes MorningNotes;
    TSalesStatusNotes EveningNotes;
};

TStatusOfDay StatusOn(int ARoom, TDateTime ADay, bool ANotes = false)
{
    TStatusOfDay s;
    EXPECT_TRUE(TRoomFX::GetSalesStatus(ADay, ANotes, ARoom, s.Morning, s.Evening, s.EveningNotes, s.MorningNotes));
    return s;
}

TEST_F(TRoomStateTest, SalesStatusOfOutOfOrderOutForServiceDayUseAndOverlappingStays)
{
    // Out of order from 2 to 4 May.
    const int outOfOrder = AddRoom(9001, 991);
    AddLine(90001, outOfOrder, QStringLiteral("20250502"), QStringLiteral("20250504"), RoomLineSentinel::OutOfOrder);
    // Out for service from 2 to 4 May.
    const int outForService = AddRoom(9002, 992);
    AddLine(90002, outForService, QStringLiteral("20250502"), QStringLiteral("20250504"), RoomLineSentinel::OutForService);
    // A guest arriving and departing on 10 May.
    const int dayUse = AddRoom(9003, 993);
    AddStay(90003, dayUse, 9000003, TReservationStatus::rsConfirmed, QStringLiteral("20250510"), QStringLiteral("20250510"));
    // A confirmed and a guaranteed stay on the same nights, arriving in either order.
    const int confirmedFirst = AddRoom(9004, 994);
    const int guaranteedFirst = AddRoom(9005, 995);
    for (const auto& [room, line, reference, first, second] :
         {std::tuple{confirmedFirst, 90004, 9000004, TReservationStatus::rsConfirmed, TReservationStatus::rsGuaranteed},
          std::tuple{guaranteedFirst, 90006, 9000006, TReservationStatus::rsGuaranteed, TReservationStatus::rsConfirmed}}) {
        AddGuest(reference, 1, first, QStringLiteral("20250512"), QStringLiteral("20250514"), QStringLiteral("13:00"));
        AddLine(line, room, QStringLiteral("20250512"), QStringLiteral("20250514"), reference, 1);
        AddGuest(reference + 1, 1, second, QStringLiteral("20250512"), QStringLiteral("20250514"), QStringLiteral("15:00"));
        AddLine(line + 1, room, QStringLiteral("20250512"), QStringLiteral("20250514"), reference + 1, 1);
    }
    const struct {
        const char* Case;
        int Room;
        TDateTime Day;
        TSalesStatus Morning;
        TSalesStatus Evening;
    } cases[] = {
        {"out of order, first day", outOfOrder, Day(2025, 5, 2), ssAvailable, ssOutOfOrder},
        {"out of order, middle day", outOfOrder, Day(2025, 5, 3), ssOutOfOrder, ssOutOfOrder},
        {"out of order, last day", outOfOrder, Day(2025, 5, 4), ssOutOfOrder, ssAvailable},
        {"out of order, the day after", outOfOrder, Day(2025, 5, 5), ssAvailable, ssAvailable},
        // With the out-for-service settings off the morning follows the sentinel
        // reservation's status (confirmed); a stay-over evening is out for service anyway.
        {"out for service, settings off", outForService, Day(2025, 5, 3), ssConfirmed, ssOutForService},
        {"day use", dayUse, Day(2025, 5, 10), ssAvailable, ssConfirmed},
        {"confirmed, then guaranteed", confirmedFirst, Day(2025, 5, 13), ssGuaranteed, ssGuaranteed},
        {"guaranteed, then confirmed", guaranteedFirst, Day(2025, 5, 13), ssGuaranteed, ssGuaranteed},
        {"arrival evening of both", guaranteedFirst, Day(2025, 5, 12), ssAvailable, ssGuaranteed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const TStatusOfDay s = StatusOn(c.Room, c.Day);
        EXPECT_EQ(s.Morning, c.Morning);
        EXPECT_EQ(s.Evening, c.Evening);
    }
    // Either setting alone leaves the morning as it was; both make it out for service.
    const struct {
        const char* DecreaseVacantRooms;
        const char* OutForServiceEnabled;
        TSalesStatus Morning;
    } settings[] = {{"1", "0", ssConfirmed}, {"0", "1", ssConfirmed}, {"1", "1", ssOutForService}};
    for (const auto& s : settings) {
        SCOPED_TRACE(std::string(s.DecreaseVacantRooms) + s.OutForServiceEnabled);
        SetSetting(TSetting::hsOOSDecreaseVacantRooms, QString::fromLatin1(s.DecreaseVacantRooms));
        SetSetting(TSetting::hsOutForServiceEnabled, QString::fromLatin1(s.OutForServiceEnabled));
        EXPECT_EQ(StatusOn(outForService, Day(2025, 5, 3)).Morning, s.Morning);
    }
}

TEST_F(TRoomStateTest, SalesStatusNotesFollowTheStaysThatHoldTheRoom)
{
    const int room = AddRoom(9001, 991);
    AddStay(90001, room, 9000001, TReservationStatus::rsConfirmed, QStringLiteral("20250510"), QStringLiteral("20250512"));
    AddStay(90002, room, 9000002, TReservationStatus::rsConfirmed, QStringLiteral("20250512"), QStringLiteral("20250513"));
    for (const auto& [reference, page, text] : {std::tuple{9000001, 1, "Feather allergy"}, std::tuple{9000001, 3, "Late check-out"},
                                                std::tuple{9000002, 1, "Cot in the room"}})
        Execute(QStringLiteral("INSERT INTO ReservationNotes (ReferenceNumber, GuestNumber, NotePage, Text, FK_HotelCustomerNumber) "
                               "VALUES (%1, 1, %2, '%3', 0)")
                    .arg(reference)
                    .arg(page)
                    .arg(QLatin1String(text)));
    // The departing stay's notes belong to the morning, the arriving one's to the evening.
    TStatusOfDay s = StatusOn(room, Day(2025, 5, 12), true);
    EXPECT_EQ(s.MorningNotes[0], QStringLiteral("Feather allergy"));
    EXPECT_EQ(s.MorningNotes[2], QStringLiteral("Late check-out"));
    EXPECT_EQ(s.EveningNotes[0], QStringLiteral("Cot in the room"));
    EXPECT_EQ(s.EveningNotes[2], QString());
    // Without notes nothing is read into them.
    s = StatusOn(room, Day(2025, 5, 12), false);
    EXPECT_EQ(s.MorningNotes[0], QString());
    EXPECT_EQ(s.Evening, ssConfirmed);
}

TEST_F(TRoomStateTest, OutOfOrderAndOutForServiceLinesWithTheirNotesAndPeriods)
{
    const int room = AddRoom(9001, 991);
    AddLine(90001, room, QStringLiteral("20250502"), QStringLiteral("20250504"), RoomLineSentinel::OutOfOrder, 0,
            QStringLiteral("08:00"), QStringLiteral("16:00"));
    AddLine(90002, room, QStringLiteral("20250520"), QStringLiteral("20250521"), RoomLineSentinel::OutForService);
    Execute(QStringLiteral("INSERT INTO InUseNote (NoteNumber, Note) VALUES (9001, 'New carpet')"));
    Execute(QStringLiteral("INSERT INTO InUseNoteXTAB (NoteNumber, ObjectNumber, ObjectType) VALUES (9001, 90001, 0)"));

    TDateTime from = 0, to = 0;
    QString note;
    EXPECT_EQ(TRoomFX::IsRoomOutOfOrder(room, Day(2025, 5, 3), Day(2025, 5, 3) + 0.5, from, to, note), 90001);
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), from), QStringLiteral("2025-05-02 08:00"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), to), QStringLiteral("2025-05-04 16:00"));
    EXPECT_EQ(note, QStringLiteral("New carpet"));
    // A stay that begins as the line ends touches it, and that counts.
    int line = 0;
    EXPECT_TRUE(TRoomFX::IsRoomOutOfOrder(room, Day(2025, 5, 4) + 16 * OneHour, Day(2025, 5, 6), line, note));
    EXPECT_EQ(line, 90001);
    // After it, nothing; the out values stay as they were.
    EXPECT_EQ(TRoomFX::IsRoomOutOfOrder(room, Day(2025, 5, 5), Day(2025, 5, 6), from, to, note), -1);
    EXPECT_EQ(note, QStringLiteral("New carpet"));
    EXPECT_FALSE(TRoomFX::IsRoomOutForService(room, Day(2025, 5, 3), Day(2025, 5, 4), line, note));
    EXPECT_TRUE(TRoomFX::IsRoomOutForService(room, Day(2025, 5, 20), Day(2025, 5, 21), line, note));
    EXPECT_EQ(line, 90002);
    // A line without times holds the room from midnight of its dates.
    Execute(QStringLiteral("UPDATE ReservationRoomLine SET ArrivalTime = NULL, DepartureTime = NULL WHERE LINENUMBER = 90002"));
    line = 0;
    EXPECT_TRUE(TRoomFX::IsRoomOutForService(room, Day(2025, 5, 19) + 0.5, Day(2025, 5, 20), line, note));
    EXPECT_EQ(line, 90002);

    TRoomFX fx;
    EXPECT_EQ(fx.GetOutOfOrderNote(room, Day(2025, 5, 3), Day(2025, 5, 4)), QStringLiteral("New carpet"));
    EXPECT_EQ(fx.GetOutForServiceNote(room, Day(2025, 5, 3), Day(2025, 5, 4)), QString());
    EXPECT_EQ(fx.GetOutOfOrderNote(room, Day(2025, 6, 1), Day(2025, 6, 2)), QString());
}

TEST_F(TRoomStateTest, OutOfOrderPeriodsAroundTheSystemDate)
{
    // The system date is 14 March 2025.
    const int room = AddRoom(9001, 991);
    AddLine(90001, room, QStringLiteral("20250310"), QStringLiteral("20250316"), RoomLineSentinel::OutOfOrder);
    AddLine(90002, room, QStringLiteral("20250320"), QStringLiteral("20250325"), RoomLineSentinel::OutOfOrder, 0,
            QStringLiteral("09:30"));
    const int inOrder = AddRoom(9002, 992);
    for (const auto& [key, until, inOrderUntil] :
         {std::tuple{room, "2025-03-16 12:00", "2025-03-20 09:30"}, std::tuple{inOrder, "1899-12-30 00:00", "1899-12-30 00:00"}}) {
        TRoomFX fx;
        fx.Properties->SetRoomNumber(key);
        fx.Open();
        EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), fx.OutOfOrderUntilDate()), QLatin1String(until));
        EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), fx.InOrderUntilDate()), QLatin1String(inOrderUntil));
    }
}

TEST_F(TRoomStateTest, InhouseIgnoresItsOwnLineAndDepartingNamesTheGuestOrNone)
{
    const int room = AddRoom(9001, 991);
    AddStay(90001, room, 9000001, TReservationStatus::rsInhouse, QStringLiteral("20250505"), QStringLiteral("20250507"));
    EXPECT_FALSE(TRoomFX::IsRoomInhouse(room, 90001, Day(2025, 5, 6)));
    EXPECT_TRUE(TRoomFX::IsRoomInhouse(room, 0, Day(2025, 5, 6)));
    EXPECT_FALSE(TRoomFX::IsRoomInhouse(room, 0, Day(2025, 5, 7)));
    // The in-house occupied sentinel counts too.
    const int child = AddRoom(9002, 992);
    AddLine(90002, child, QStringLiteral("20250505"), QStringLiteral("20250507"), RoomLineSentinel::OccupiedInhouse);
    EXPECT_TRUE(TRoomFX::IsRoomInhouse(child, 0, Day(2025, 5, 6)));

    TReservationNumber departing = TRoomFX::IsRoomDeparting(room, 0, Day(2025, 5, 7));
    EXPECT_EQ(departing.ReferenceNumber, 9000001);
    EXPECT_EQ(departing.GuestNumber, 1);
    EXPECT_EQ(TRoomFX::IsRoomDeparting(room, 90001, Day(2025, 5, 7)).ReferenceNumber, NoDepartingGuest);
    EXPECT_EQ(TRoomFX::IsRoomDeparting(room, 0, Day(2025, 5, 6)).ReferenceNumber, NoDepartingGuest);
    EXPECT_EQ(TRoomFX::IsRoomDeparting(child, 0, Day(2025, 5, 7)).ReferenceNumber, NoDepartingGuest);
    // The in-house guest of a child room departs from its parent too.
    const int parent = AddRoom(9003, 993);
    const int bed = AddRoom(9004, 994, Hotel, parent);
    AddStay(90004, bed, 9000004, TReservationStatus::rsInhouse, QStringLiteral("20250505"), QStringLiteral("20250507"));
    EXPECT_EQ(TRoomFX::IsRoomDeparting(parent, 0, Day(2025, 5, 7)).ReferenceNumber, 9000004);

    EXPECT_EQ(TRoomFX::GetNumberOfInhouseReservationsOnRoom(parent, Day(2025, 5, 6)), 1);
    EXPECT_EQ(TRoomFX::GetNumberOfInhouseReservationsOnRoom(parent, Day(2025, 5, 8)), 0);

    // A room that may be double booked is neither in house nor departing.
    SetSetting(TSetting::hsEnableDoubleBooking, QStringLiteral("1"));
    Execute(QStringLiteral("UPDATE Rooms SET DoubleBookingAllowed = 1 WHERE RoomNumber = %1").arg(room));
    EXPECT_FALSE(TRoomFX::IsRoomInhouse(room, 0, Day(2025, 5, 6)));
    EXPECT_EQ(TRoomFX::IsRoomDeparting(room, 0, Day(2025, 5, 7)).ReferenceNumber, NoDepartingGuest);
}

TEST_F(TRoomStateTest, DoubleBookingIsAllowedOnlyWhenTheSuiteAndTheRoomAllowIt)
{
    const int room = AddRoom(9001, 991);
    Execute(QStringLiteral("UPDATE Rooms SET DoubleBookingAllowed = 1 WHERE RoomNumber = %1").arg(room));
    const int other = AddRoom(9002, 992);
    TDoubleBookingController& controller = DoubleBookingController();
    EXPECT_FALSE(controller.DoubleBookingAllowed(room));
    SetSetting(TSetting::hsEnableDoubleBooking, QStringLiteral("1"));
    EXPECT_TRUE(controller.DoubleBookingAllowed(room));
    EXPECT_TRUE(controller.DoubleBookingAllowed(room, 9000001, 1));
    EXPECT_FALSE(controller.DoubleBookingAllowed(other, Day(2025, 5, 1), Day(2025, 5, 2)));
    EXPECT_EQ(controller.BookingType(room, Day(2025, 5, 1), Day(2025, 5, 2)), TDoubleBookingType::dbtSingle);
}

TEST_F(TRoomStateTest, RoomDetailsListTheBookingLinesOfThePeriodWithStatusHotelAndPersons)
{
    const int room = AddRoom(9001, 991);
    AddStay(90001, room, 9000001, TReservationStatus::rsGuaranteed, QStringLiteral("20250505"), QStringLiteral("20250507"));
    Execute(QStringLiteral("UPDATE ReservationRoomLine SET Adults = 2, Children1 = 1 WHERE LINENUMBER = 90001"));
    Execute(QStringLiteral("INSERT INTO ReservationMain (REFERENCENUMBER, HOTELNUMBER, ReservationType) VALUES (9000001, 1, 0)"));
    AddLine(90002, room, QStringLiteral("20250507"), QStringLiteral("20250509"), RoomLineSentinel::OutOfOrder);

    const auto details = DoubleBookingController().RoomDetails(room, Day(2025, 5, 6), Day(2025, 5, 7) + 0.5);
    ASSERT_EQ(details->GetCount(), 2);
    const TDoubleBookingRoomDetail& stay = details->GetItem(0);
    EXPECT_EQ(stay.RoomNumber(), room);
    EXPECT_EQ(stay.ReferenceNumber(), 9000001);
    EXPECT_EQ(stay.GuestNumber(), 1);
    EXPECT_EQ(stay.Status(), TReservationStatus::rsGuaranteed);
    EXPECT_EQ(stay.HotelNumber(), 1);
    EXPECT_EQ(stay.Pax(), 3);
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), stay.FromDateTime()), QStringLiteral("2025-05-05 12:00"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), stay.ToDateTime()), QStringLiteral("2025-05-07 12:00"));
    // The out-of-order line has no reservation head: the room's hotel.
    EXPECT_EQ(details->GetItem(1).ReferenceNumber(), RoomLineSentinel::OutOfOrder);
    EXPECT_EQ(details->GetItem(1).HotelNumber(), Hotel);
    EXPECT_EQ(DoubleBookingController().RoomDetails(room, Day(2025, 6, 1), Day(2025, 6, 2))->GetCount(), 0);
    // A line without times touches the period from midnight of its dates.
    Execute(QStringLiteral("UPDATE ReservationRoomLine SET ArrivalTime = NULL, DepartureTime = NULL WHERE LINENUMBER = 90002"));
    const auto untimed = DoubleBookingController().RoomDetails(room, Day(2025, 5, 6), Day(2025, 5, 7));
    ASSERT_EQ(untimed->GetCount(), 2);
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), untimed->GetItem(1).FromDateTime()), QStringLiteral("2025-05-07 00:00"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), untimed->GetItem(1).ToDateTime()), QStringLiteral("2025-05-09 00:00"));
}

TEST_F(TRoomStateTest, OutOfOrderWithoutEndFromTheSystemDateIsWrittenOnce)
{
    const int room = AddRoom(9001, 991);
    const int lines = Count(QStringLiteral("SELECT COUNT(*) FROM ReservationRoomLine"));
    for (int i = 0; i < 2; ++i)
        Committed([room](TDbState* AState) { TRoomFX::SetOutOfOrderRoomAllFuture(AState, room); });
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationRoomLine")), lines + 1);
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT rl.ArrivalDate, rl.DepartureDate, rlx.ReferenceNumber, rlx.GuestNumber "
                                           "FROM ReservationRoomLine rl JOIN ReservationRoomLineXTab rlx ON rlx.LINENUMBER = "
                                           "rl.LINENUMBER WHERE rl.RoomNumber = %1").arg(room)),
              QStringLiteral("20250314:99991231:0:0"));
    // The line was drawn from the room-line series, which counts on after it.
    EXPECT_EQ(Count(QStringLiteral("SELECT IdentityField FROM IdentityFields WHERE DBTableName = 'RESERVATIONROOMLINEIDENTITY'")),
              Count(QStringLiteral("SELECT LINENUMBER FROM ReservationRoomLine WHERE RoomNumber = %1").arg(room)));
    int line = 0;
    QString note;
    EXPECT_TRUE(TRoomFX::IsRoomOutOfOrder(room, Day(2031, 1, 1), Day(2031, 1, 2), line, note));
    EXPECT_EQ(StatusOn(room, Day(2026, 1, 1)).Evening, ssOutOfOrder);
    // A room that does not exist is refused.
    EXPECT_THROW(Committed([](TDbState* AState) { TRoomFX::SetOutOfOrderRoomAllFuture(AState, 99999); }), Exception);
}

}   // namespace

namespace {

class TRelatedRoomsTest : public TRoomsTest {
protected:
    // The room's lines of stays and sentinels: arrival, departure, the link's reference.
    QString LinesOf(int ARoom) const
    {
        return CommittedRows(QStringLiteral("SELECT rl.ArrivalDate, rl.DepartureDate, rlx.ReferenceNumber FROM ReservationRoomLine rl "
                                            "JOIN ReservationRoomLineXTab rlx ON rlx.LINENUMBER = rl.LINENUMBER WHERE rl.RoomNumber = %1 "
                                            "ORDER BY rl.ArrivalDate, rlx.ReferenceNumber")
                                 .arg(ARoom));
    }
};

TEST_F(TRelatedRoomsTest, AMovedStayRenewsTheLinesOfTheParentAndChildRooms)
{
    // Parent 9001 with the bedrooms 9002 and 9003.
    const int parent = AddRoom(9001, 991), first = AddRoom(9002, 992, Hotel, parent), second = AddRoom(9003, 993, Hotel, parent);
    AddStay(90001, first, 9000001, TReservationStatus::rsInhouse, QStringLiteral("20250505"), QStringLiteral("20250507"));
    AddStay(90002, second, 9000002, TReservationStatus::rsConfirmed, QStringLiteral("20250510"), QStringLiteral("20250512"));
    AddStay(90003, second, 9000003, TReservationStatus::rsCancelled, QStringLiteral("20250515"), QStringLiteral("20250516"));
    AddStay(90004, second, 9000004, TReservationStatus::rsWaitinglist, QStringLiteral("20250517"), QStringLiteral("20250518"));
    AddStay(90005, first, 9000005, TReservationStatus::rsOutOfHouse, QStringLiteral("20250301"), QStringLiteral("20250303"));
    AddStay(90006, parent, 9000006, TReservationStatus::rsGuaranteed, QStringLiteral("20250520"), QStringLiteral("20250522"));
    // Lines written before: one departed before the system date stays, a future one goes.
    AddLine(90007, parent, QStringLiteral("20250201"), QStringLiteral("20250203"), RoomLineSentinel::Occupied);
    AddLine(90008, parent, QStringLiteral("20250601"), QStringLiteral("20250603"), RoomLineSentinel::OccupiedInhouse);
    // The stay moves into the first bedroom: its parent is renewed, the other bedroom not.
    Committed([&](TDbState* AState) { TReservationFX::UpdateArrivalAndDepartureDate(AState, 9000001, 1, 0, first); });
    EXPECT_EQ(LinesOf(parent), QStringLiteral("20250201:20250203:-4,20250505:20250507:-3,20250510:20250512:-4,"
                                              "20250520:20250522:9000006"));
    EXPECT_EQ(LinesOf(second), QStringLiteral("20250510:20250512:9000002,20250515:20250516:9000003,20250517:20250518:9000004"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Reservations WHERE ReferenceNumber IN (-3, -4) AND GuestNumber = 0")), 2);
    // Renewing twice writes the same lines once; the old links went with their lines.
    Committed([&](TDbState* AState) { TReservationFX::UpdateArrivalAndDepartureDate(AState, 9000001, 1, second, first); });
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationRoomLine WHERE RoomNumber = %1").arg(parent)), 4);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationRoomLineXTab WHERE ReferenceNumber IN (-3, -4) AND LINENUMBER NOT IN "
                                   "(SELECT LINENUMBER FROM ReservationRoomLine)")),
              0);

    // Moving out of the parent renews both bedrooms from the parent's stay.
    Committed([&](TDbState* AState) { TReservationFX::UpdateArrivalAndDepartureDate(AState, 9000006, 1, parent, 0); });
    EXPECT_EQ(LinesOf(first), QStringLiteral("20250301:20250303:9000005,20250505:20250507:9000001,20250520:20250522:-4"));
    EXPECT_EQ(LinesOf(second).count(QStringLiteral("20250520:20250522:-4")), 1);

    // The default state's work belongs to the caller's transaction on this thread.
    Execute(QStringLiteral("DELETE FROM ReservationRoomLine WHERE LINENUMBER = 90006"));
    TDbState* state = TXState::Get(QStringLiteral("Moves"), nullptr, true);
    TReservationFX::UpdateArrivalAndDepartureDate(state, 9000006, 1, parent, 0);
    TXState::Drop(state, false);
    EXPECT_EQ(LinesOf(first).count(QStringLiteral("20250520:20250522:-4")), 1);
    Committed([&](TDbState* AState) { TReservationFX::UpdateArrivalAndDepartureDate(AState, 9000006, 1, parent, 0); });
    EXPECT_EQ(LinesOf(first).count(QStringLiteral("20250520:20250522:-4")), 0);

    EXPECT_THROW(Committed([](TDbState* AState) { TReservationFX::UpdateArrivalAndDepartureDate(AState, 9000001, 1, 99999, 0); }),
                 Exception);
}

}   // namespace

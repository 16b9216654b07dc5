// The hall manager on the small demo hotel: opening hours and staff schedules, screen lines,
// the state of a reservation's table bookings and their cancelling, climbing places, and the
// online booking types of a hall read and saved back. Lines of a case are written through
// the hall lines' own data class.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/conference/HallFX.h"
#include "Units/conference/HallMX.h"
#include "Units/foundation/ProductTL.h"
#include "Units/reservations/HallLineFX.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

#include <functional>

namespace {

using TRS = TReservationStatus;

class THallManagerTest : public TDemoHotelTest {
protected:
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Conference; }

    int Hall(const QString& AName) const
    {
        return Count(QStringLiteral("SELECT MIN(ConferenceRoomNumber) FROM ConferenceRooms WHERE Name = :N"), {{QStringLiteral("N"), AName}});
    }
    int Shown(int AHall) const { return Count(QStringLiteral("SELECT Number FROM ConferenceRooms WHERE ConferenceRoomNumber = %1").arg(AHall)); }
    static TDateTime At(int ADays, const char* ATime)
    {
        const QString time = QString::fromLatin1(ATime);
        return TDateTime(double(Today()) + ADays + double(EncodeTime(time.left(2).toUShort(), time.mid(3, 2).toUShort(), 0, 0)));
    }
    static QString Date8(int ADays) { return ReservationSQL::Date8(TDateTime(double(Today()) + ADays)); }

    // A line of the reservation in the hall, written by the hall lines' data class.
    int WriteLine(int AReference, int AHall, int ADays, const QString& AFrom, const QString& ATo,
                  const std::function<void(TReservationConferenceLineAccess&)>& AMore = {})
    {
        int number = 0;
        Committed([&](TDbState* AState) {
            THallLineFX fx(nullptr, AState);
            fx.SetSelectMode(TSelectModeSet{TSelectMode::smNone});
            fx.Client()->Open();
            fx.Client()->Insert();
            number = FNextLine++;
            TReservationConferenceLineAccess& line = *fx.Properties;
            line.SetReservationConfLineNumber(number);
            line.SetReferenceNumber(AReference);
            line.SetGuestNo(0);
            line.SetConferenceRoomNumber(AHall);
            line.SetArrivalDate(Date8(ADays));
            line.SetArrivalTime(AFrom);
            line.SetDepartureDate(Date8(ADays));
            line.SetDepartureTime(ATo);
            line.SetNumberOfRooms(1);
            line.SetAdults(2);
            if (AMore)
                AMore(line);
            fx.Client()->Post();
            fx.Client()->ApplyUpdates(-1);
        });
        return number;
    }
    int WriteTableBooking(int AReference, int ATable, int ADays, TRS AStatus)
    {
        return WriteLine(AReference, ATable, ADays, QStringLiteral("18:00"), QStringLiteral("20:00"), [AStatus](TReservationConferenceLineAccess& A) {
            A.SetTableBooking(true);
            A.SetTableStatus(int(AStatus));
        });
    }
    int FirstTable() const
    {
        return Count(QStringLiteral("SELECT MIN(ConferenceRoomNumber) FROM ConferenceRooms WHERE HotelNumber = %1 AND Istable = 1").arg(DemoHotel));
    }

    int FNextLine = CaseLine;
};

TEST_F(THallManagerTest, EveryDemoHallLineIsCheckedAgainstAPlainOverlapSelectOfItsHotel)
{
    const TDateTime today = THotelSetupTX::SystemDateGet();
    const TDbResultSet demo = Query(QStringLiteral(
        "SELECT hl.ReservationConfLineNumber, hl.ReferenceNumber, hl.ConferenceRoomNumber, hl.ArrivalDate, hl.ArrivalTime, hl.DepartureDate, "
        "hl.DepartureTime, ISNULL(hl.TableBooking, 0), m.HOTELNUMBER FROM ReservationConferenceLine hl "
        "JOIN ReservationMain m ON m.REFERENCENUMBER = hl.ReferenceNumber "
        "WHERE hl.ReferenceNumber > 0 AND hl.ConferenceRoomNumber > 0 AND hl.ArrivalDate >= :D ORDER BY 1"),
        {{QStringLiteral("D"), ReservationSQL::Date8(today)}});
    ASSERT_GT(demo.RowCount(), 5);
    int busy = 0;
    for (const QList<TDbValue>& row : demo.Rows) {
        const int line = row.at(0).AsInteger(), hall = row.at(2).AsInteger();
        const TDateTime start = ReservationSQL::DateAndTime(row.at(3).AsString(), row.at(4).AsString());
        const TDateTime end = ReservationSQL::DateAndTime(row.at(5).AsString(), row.at(6).AsString());
        // Other lines of live reservations of the same hotel in halls that occupy this one.
        const TDbResultSet others = Query(
            QStringLiteral("SELECT hl.ReservationConfLineNumber, ISNULL(h.AllowedBookTimes, 0) FROM ReservationConferenceLine hl "
                           "JOIN ConferenceroomsXTab x ON x.ConferenceRoomNumber = hl.ConferenceRoomNumber AND x.CollectsConferenceRoomNumber = :H "
                           "JOIN ConferenceRooms h ON h.ConferenceRoomNumber = hl.ConferenceRoomNumber "
                           "JOIN Reservations r ON r.ReferenceNumber = hl.ReferenceNumber AND r.GuestNumber = 0 AND r.Status NOT IN (7, 8) "
                           "JOIN ReservationMain m ON m.REFERENCENUMBER = hl.ReferenceNumber AND m.HOTELNUMBER = :Hotel "
                           "WHERE hl.ReservationConfLineNumber <> :L AND ISNULL(hl.FK_HallLineLinkNumber, 0) <> :L "
                           "AND hl.ReferenceNumber <> -2 AND ISNULL(hl.SchemePattern, 0) = 0 "
                           "AND ISNULL(hl.TableStatus, 0) NOT IN (6, 7, 8) AND ISNULL(hl.TableBooking, 0) = :T AND ") +
                ReservationSQL::MomentColumn(QStringLiteral("hl.ArrivalDate"), QStringLiteral("hl.ArrivalTime")) + QStringLiteral(" < :E AND ") +
                ReservationSQL::MomentColumn(QStringLiteral("hl.DepartureDate"), QStringLiteral("hl.DepartureTime")) + QStringLiteral(" > :S"),
            {{QStringLiteral("H"), hall}, {QStringLiteral("Hotel"), row.at(8).AsInteger()}, {QStringLiteral("L"), line},
             {QStringLiteral("T"), row.at(7).AsInteger()}, {QStringLiteral("S"), TDbValue(start)}, {QStringLiteral("E"), TDbValue(end)}});
        const int allowed = others.RowCount() > 0 ? others.Value(0, 1).AsInteger() : 0;
        const bool expected = others.RowCount() == 0 || (allowed >= 2 && others.RowCount() < allowed);
        busy += expected ? 0 : 1;
        EXPECT_EQ(THallMX::IsHallAvailable(row.at(1).AsInteger(), hall, line, today, start, end, false, 0, true, true), expected) << "line " << line;
    }
    EXPECT_GT(busy, 0);
}

TEST_F(THallManagerTest, ALineOfAnotherHotelBlocksOnlyWhenMixedResourcesMayBeBooked)
{
    const int hall = Hall(QStringLiteral("Sal D"));
    constexpr int Day = 6, Other = CaseReference + 1;
    AddHead(CaseReference);
    Insert(QStringLiteral("ReservationMain"), {{QStringLiteral("REFERENCENUMBER"), Other}, {QStringLiteral("HOTELNUMBER"), DemoHotel + 1},
                                               {QStringLiteral("ReservationType"), 0}});
    for (const int reference : {CaseReference, Other})
        AddGuest(reference, 0, Date8(Day), Date8(Day));
    WriteLine(Other, hall, Day, QStringLiteral("09:00"), QStringLiteral("12:00"));
    const auto free = [&](int AReference) {
        return THallMX::IsHallAvailable(AReference, hall, 0, THotelSetupTX::SystemDateGet(), At(Day, "10:00"), At(Day, "11:00"), false, 0, true, true);
    };
    EXPECT_TRUE(free(CaseReference));
    EXPECT_FALSE(free(Other));
    SetSetting(TSetting::hsBookMixedResourcesEnabled, QStringLiteral("1"));
    EXPECT_FALSE(free(CaseReference));
}

TEST_F(THallManagerTest, CourseProductionWeighsBookTimesByTheReservationsPlaceInTheCourse)
{
    // The demo course: its main reservation and one attendee. Sal D takes one booking at a
    // time; under course production without book times only course lines hold it.
    const int hall = Hall(QStringLiteral("Sal D"));
    const int instructor = Hall(QStringLiteral("Instruktør"));
    const int course = Count(QStringLiteral("SELECT MIN(ReferenceNumber) FROM ReservationConferenceLine WHERE ConferenceRoomNumber = %1").arg(instructor));
    const int attendee = Count(QStringLiteral("SELECT MIN(FK_ReferenceNumberSub) FROM ReservationReservationXtab WHERE FK_ReferenceNumber = %1 "
                                              "AND FK_ReferenceNumberSub <> %1").arg(course));
    ASSERT_GT(attendee, 0);
    constexpr int NewLineDay = 45, MainLineDay = 46, AttendeeLineDay = 47;
    ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationConferenceLine WHERE ConferenceRoomNumber = %1 AND ArrivalDate IN ('%2', '%3', '%4')")
                        .arg(hall).arg(Date8(NewLineDay), Date8(MainLineDay), Date8(AttendeeLineDay))),
              0);
    AddHead(CaseReference);
    AddGuest(CaseReference, 0, Date8(NewLineDay), Date8(AttendeeLineDay), int(TRS::rsConfirmed));
    // A reservation outside the course holds the hall on each day.
    for (const int day : {NewLineDay, MainLineDay, AttendeeLineDay})
        WriteLine(CaseReference, hall, day, QStringLiteral("10:30"), QStringLiteral("11:30"));
    const int mainLine = WriteLine(course, hall, MainLineDay, QStringLiteral("10:00"), QStringLiteral("11:00"));
    const int attendeeLine = WriteLine(attendee, hall, AttendeeLineDay, QStringLiteral("10:00"), QStringLiteral("11:00"));
    const struct {
        const char* Case;
        bool PreventOverbooking;
        int Reference;
        int Line;
        int Day;
        bool Course;
        bool BookTimes;
        bool Free;
    } cases[] = {
        // New lines: the caller's book times stand, except that an attendee always uses them.
        {"attendee, new line", false, attendee, 0, NewLineDay, true, false, false},
        {"outsider, new line", false, CaseReference, 0, NewLineDay, true, false, true},
        {"outsider with book times", false, CaseReference, 0, NewLineDay, true, true, false},
        {"attendee without course production", false, attendee, 0, NewLineDay, false, false, false},
        // Existing lines: the reservation is the line's; the setting drops book times for
        // the main reservation, not for an attendee.
        {"main line", false, 0, mainLine, MainLineDay, true, true, false},
        {"main line, prevented", true, 0, mainLine, MainLineDay, true, true, true},
        {"main line, prevented, no course production", true, 0, mainLine, MainLineDay, false, true, false},
        {"attendee line, prevented", true, 0, attendeeLine, AttendeeLineDay, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        SetSetting(TSetting::hsEventsPreventMainCourseResOverbooking, c.PreventOverbooking ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(THallMX::IsHallAvailable(c.Reference, hall, c.Line, THotelSetupTX::SystemDateGet(), At(c.Day, "10:00"), At(c.Day, "11:00"), c.Course,
                                           0, true, c.BookTimes),
                  c.Free);
    }
}

TEST_F(THallManagerTest, AHallIsOpenWhenThePeriodLiesWithinItsHoursOrNothingIsKnown)
{
    const int hall = Hall(QStringLiteral("Sal D"));
    ASSERT_GT(hall, 0);
    ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ConferenceRooms WHERE Number = %1 AND ISNULL(Istable, 0) = 0").arg(Shown(hall))), 1);
    const struct {
        bool UseTimes;
        const char* Opening;
        const char* Closing;
        const char* From;
        const char* To;
        bool Open;
    } cases[] = {
        {false, "08:00", "16:00", "09:00", "17:00", true},   // the setting off: any period
        {true, nullptr, nullptr, "05:00", "23:00", true},     // no hours
        {true, "08:00", "16:00", "09:00", "17:00", false},   // ends after closing
        {true, "08:00", "16:00", "07:30", "12:00", false},   // starts before opening
        {true, "08:00", "16:00", "08:00", "16:00", true},    // the very hours
        {true, "08:00", "16:00", "09:00", "15:00", true},
    };
    for (const auto& c : cases) {
        SetSetting(TSetting::hsUseDepTimeInArrangement, c.UseTimes ? QStringLiteral("1") : QStringLiteral("0"));
        const auto time = [](const char* ATime) {
            return ATime ? TDbValue(double(At(0, ATime)) - double(Today()) + 2) : TDbValue::Null();
        };
        Execute(QStringLiteral("UPDATE ConferenceRooms SET OpeningTime = :O, CloseTime = :C WHERE ConferenceRoomNumber = :H"),
                {{QStringLiteral("O"), time(c.Opening)}, {QStringLiteral("C"), time(c.Closing)}, {QStringLiteral("H"), hall}});
        EXPECT_EQ(THallMX::IsHallOpen(Shown(hall), At(4, c.From), At(4, c.To)), c.Open) << c.From << "-" << c.To << " open " << (c.Opening ? c.Opening : "none");
    }
    // A hall that is no staff member has no staff schedule.
    EXPECT_FALSE(THallMX::IsStaffOpen(Shown(hall), At(4, "09:00"), At(4, "10:00")));
}

TEST_F(THallManagerTest, AHallOfAScheduledKindIsOpenWithinItsTypesScheduleOfTheDay)
{
    // The demo's lanes open 08:00 to 16:00 on Mondays, Wednesdays and Fridays; once their
    // type is a scheduled kind that schedule decides, not the lane's own hours.
    const int lane = Hall(QStringLiteral("Bane 1"));
    const int type = Count(QStringLiteral("SELECT ConferenceRoomTypeNumber FROM ConferenceRooms WHERE ConferenceRoomNumber = %1").arg(lane));
    ASSERT_GT(type, 0);
    Execute(QStringLiteral("UPDATE ConferenceRoomTypes SET ResourceType = %1 WHERE ConferenceRoomTypeNumber = %2")
                .arg(int(THallTypeResourceType::htrtBowlingSchedule))
                .arg(type));
    Execute(QStringLiteral("UPDATE ConferenceRooms SET OpeningTime = :O, CloseTime = :C WHERE ConferenceRoomNumber = %1").arg(lane),
            {{QStringLiteral("O"), TDbValue(2 + 10.0 / 24)}, {QStringLiteral("C"), TDbValue(2 + 12.0 / 24)}});
    SetSetting(TSetting::hsUseDepTimeInArrangement, QStringLiteral("1"));
    const auto next = [](int AIsoWeekDay) {
        int days = 1;
        while (DayOfTheWeek(TDateTime(double(Today()) + days)) != AIsoWeekDay)
            ++days;
        return days;
    };
    const int monday = next(1), tuesday = next(2);
    const struct {
        int Day;
        const char* From;
        const char* To;
        bool Open;
    } cases[] = {
        {monday, "09:00", "15:00", true},   // outside the lane's own hours
        {monday, "08:00", "16:00", true},
        {monday, "07:30", "09:00", false},
        {monday, "15:00", "16:30", false},
        {tuesday, "06:00", "22:00", true},   // no schedule that day
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2-%3").arg(c.Day).arg(QLatin1String(c.From), QLatin1String(c.To)).toStdString());
        EXPECT_EQ(THallMX::IsHallOpen(Shown(lane), At(c.Day, c.From), At(c.Day, c.To)), c.Open);
    }
}

TEST_F(THallManagerTest, ScreenLinesAndHallsOfAReservationFollowItsLines)
{
    const int reference = CaseReference;
    AddHead(reference);
    AddGuest(reference, 0, Date8(3), Date8(4));
    EXPECT_EQ(THallMX::GetNextScreenLine(reference), 1);
    EXPECT_FALSE(THallMX::ReservationHasHalls(reference));
    WriteTableBooking(reference, FirstTable(), 3, TRS::rsConfirmed);
    EXPECT_FALSE(THallMX::ReservationHasHalls(reference));
    WriteLine(reference, Hall(QStringLiteral("Sal D")), 3, QStringLiteral("09:00"), QStringLiteral("12:00"),
              [](TReservationConferenceLineAccess& A) { A.SetScreenLine(4); });
    EXPECT_TRUE(THallMX::ReservationHasHalls(reference));
    EXPECT_EQ(THallMX::GetNextScreenLine(reference), 5);
    // Every demo reservation with hall lines against a plain select.
    const TDbResultSet demo = Query(QStringLiteral("SELECT ReferenceNumber, MAX(ISNULL(ScreenLine, 0)) + 1 FROM ReservationConferenceLine "
                                                   "WHERE ReferenceNumber > 0 AND ReferenceNumber < %1 GROUP BY ReferenceNumber").arg(CaseReference));
    ASSERT_GT(demo.RowCount(), 3);
    for (const QList<TDbValue>& row : demo.Rows)
        EXPECT_EQ(THallMX::GetNextScreenLine(row.at(0).AsInteger()), row.at(1).AsInteger()) << row.at(0).AsInteger();
}

TEST_F(THallManagerTest, TableBookingsDecideCheckOutAndOnlyOpenOnesAreCancelled)
{
    const int reference = CaseReference, table = FirstTable();
    AddHead(reference);
    AddGuest(reference, 0, Date8(0), Date8(5));
    const int seated = WriteTableBooking(reference, table, 0, TRS::rsInhouse);
    EXPECT_TRUE(THallMX::CanCheckoutReservation(reference));
    const int tomorrow = WriteTableBooking(reference, table, 1, TRS::rsConfirmed);
    EXPECT_FALSE(THallMX::CanCheckoutReservation(reference));
    const int later = WriteTableBooking(reference, table, 4, TRS::rsGuaranteed);
    const int noShow = WriteTableBooking(reference, table, 2, TRS::rsNoShow);
    EXPECT_TRUE(THallMX::TableExistsAfterDate(reference, 0, At(4, "00:00")));
    EXPECT_FALSE(THallMX::TableExistsAfterDate(reference, 0, At(5, "00:00")));
    EXPECT_FALSE(THallMX::TableExistsAfterDate(reference, 3, At(0, "00:00")));

    const auto statuses = [&] {
        return Values(QStringLiteral("SELECT TableStatus FROM ReservationConferenceLine WHERE ReservationConfLineNumber IN (%1, %2, %3, %4) "
                                     "ORDER BY ReservationConfLineNumber").arg(seated).arg(tomorrow).arg(later).arg(noShow));
    };
    Committed([&](TDbState* AState) { THallMX::CancelTableBookings(AState, reference, 0, At(3, "00:00")); });
    EXPECT_EQ(statuses(), QStringLiteral("5,0,7,8"));
    Committed([&](TDbState* AState) { THallMX::CancelTableBookings(AState, reference, 0, TDateTime()); });
    EXPECT_EQ(statuses(), QStringLiteral("5,7,7,8"));
}

TEST_F(THallManagerTest, AClimbingHallRefusesAPartyLargerThanItsStartingOrFreePlaces)
{
    const int hall = Hall(QStringLiteral("Massage"));
    const int reference = CaseReference;
    AddHead(reference);
    AddGuest(reference, 0, Date8(5), Date8(6));
    constexpr int Day = 5;
    WriteLine(reference, hall, Day, QStringLiteral("09:00"), QStringLiteral("10:30"), [](TReservationConferenceLineAccess& A) {
        A.SetAdults(10);
        A.SetChildren1(2);
    });
    WriteLine(reference, hall, Day, QStringLiteral("10:15"), QStringLiteral("11:30"), [](TReservationConferenceLineAccess& A) { A.SetAdults(5); });
    SetSetting(TSetting::hsHallClimbingBookingIntervalInMinutes, QStringLiteral("60"));
    SetSetting(TSetting::hsHallClimbingAvailabilityCheckInMinutes, QStringLiteral("60"));
    const auto ask = [&](int AAdults, int AChildren, QString& AMessage) {
        bool free = false;
        Committed([&](TDbState* AState) { free = THallMX::IsHallClimbingAvailable(AState, hall, 0, At(Day, "10:00"), AAdults, AChildren, 0, AMessage); });
        return free;
    };
    // 3 places left in the hour, 15 to start with; then 3 to start with.
    QString message = QStringLiteral("untouched");
    EXPECT_TRUE(ask(2, 1, message));
    EXPECT_EQ(message, QStringLiteral("untouched"));
    EXPECT_FALSE(ask(3, 1, message));
    EXPECT_EQ(message, QStringLiteral("Hall is not available. There are 3 available places left"));
    Execute(QStringLiteral("UPDATE ConferenceRooms SET TableMaxPax = 8 WHERE ConferenceRoomNumber = %1").arg(hall));
    EXPECT_FALSE(ask(3, 1, message));
    EXPECT_EQ(message, QStringLiteral("There are no more available starting places.\r\nAvailable for starting is: 3"));
}

TEST_F(THallManagerTest, OnlineBookingTypesReadBareAndSavedBackKeepTheirLinks)
{
    const int hall = Hall(QStringLiteral("Sal D"));
    const QString links = QStringLiteral("SELECT OnlineBookTypeNumber FROM OnlineBookTypeHallXTab WHERE HallNumber = %1 ORDER BY 1").arg(hall);
    const QString before = Values(links);
    const QString read = THallMX::GetOnlineBookTypes(hall);
    EXPECT_EQ(read, QStringLiteral("Meeting rooms,Activities"));
    const struct {
        QString Saved;
        QString Linked;
    } cases[] = {
        {read, before},
        {QStringLiteral("\"Meeting rooms\",\"Activities\""), before},
        {QStringLiteral(" Activities , \"Meeting rooms\" "), before},
        {QStringLiteral("Meeting,rooms,\"Activ\""), QString()},   // parts of names link nothing
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        Committed([&](TDbState* AState) { THallMX::SaveOnlineBookTypes(AState, hall, c.Saved); });
        EXPECT_EQ(Values(links), c.Linked) << c.Saved.toStdString();
    }
    EXPECT_EQ(THallMX::GetOnlineBookTypes(Hall(QStringLiteral("Foyer"))), QString());
}

TEST_F(THallManagerTest, ANewHallLineIsCreatedOnceAndTheArrangementLinePointsAtIt)
{
    const int reference = CaseReference, hall = Hall(QStringLiteral("Sal D"));
    AddHead(reference);
    AddGuest(reference, 0, Date8(3), Date8(4));
    constexpr int Arrangement = CaseLine + 500;
    Insert(QStringLiteral("ArrangementLines"), {{QStringLiteral("ArrangementLineNumber"), Arrangement}});
    const QString lines = QStringLiteral("SELECT ReservationConfLineNumber FROM ReservationConferenceLine WHERE ReferenceNumber = %1").arg(reference);
    const QString pointer = QStringLiteral("SELECT FK_HallLineNumber FROM ArrangementLines WHERE ArrangementLineNumber = %1").arg(Arrangement);
    const auto create = [&](int AType, int AHall, const char* AFrom, const char* ATo, bool AUpdate) {
        Committed([&](TDbState* AState) {
            THallMX::CreateNewHallReservation(AState, reference, 0, AType, AHall, At(3, AFrom), At(3, ATo), 2, Arrangement, AUpdate);
        });
    };
    create(0, hall, "09:00", "12:00", true);
    const int created = Count(lines);
    ASSERT_GT(created, 0);
    EXPECT_EQ(Values(QStringLiteral("SELECT BookedConferenceRoomTypeNumber FROM ReservationConferenceLine WHERE ReservationConfLineNumber = %1")
                         .arg(created)),
              QString::number(Count(QStringLiteral("SELECT ConferenceRoomTypeNumber FROM ConferenceRooms WHERE ConferenceRoomNumber = %1").arg(hall))));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationConferenceLine WHERE ReservationConfLineNumber = %1 AND ArrivalDate = '%2' "
                                   "AND ConferenceRoomNumber = %3 AND ArrivalTime = '09:00' AND DepartureTime = '12:00' AND NumberOfRooms = 1 AND Adults = 1 AND ScreenLine = 2")
                        .arg(created).arg(Date8(3)).arg(hall)),
              1);
    EXPECT_EQ(Count(pointer), created);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementReservationConferenceLineXTab WHERE ArrangementLineNumber = %1")
                        .arg(Arrangement)),
              1);
    // An overlapping period of the same hall reuses the line; without the update the pointer stays.
    Execute(QStringLiteral("UPDATE ArrangementLines SET FK_HallLineNumber = NULL"));
    create(0, hall, "10:00", "11:00", false);
    EXPECT_EQ(Values(lines), QString::number(created));
    EXPECT_EQ(Values(pointer), QStringLiteral("null"));
    create(0, hall, "10:00", "11:00", true);
    EXPECT_EQ(Values(lines), QString::number(created));
    EXPECT_EQ(Count(pointer), created);
    // No hall and no known type: nothing is created and the pointer is cleared.
    create(987654, 0, "14:00", "15:00", true);
    EXPECT_EQ(Values(lines), QString::number(created));
    EXPECT_EQ(Count(pointer), 0);
}

TEST_F(THallManagerTest, CollectedHallsAndSubTypesAreListedInQuotesAndSavedFromQuotedItems)
{
    const int hall = Hall(QStringLiteral("Sal D"));
    constexpr int Combined = 9501, Missing = 9599;
    Execute(QStringLiteral("INSERT INTO ConferenceroomsXTab (ConferenceRoomNumber, CollectsConferenceRoomNumber) VALUES (%1, %2), (%1, %3), (%1, %1)")
                .arg(Combined).arg(hall).arg(Missing));
    EXPECT_EQ(THallMX::GetCollectedHalls(Combined), QStringLiteral("\"%1\",,").arg(Shown(hall)));
    // Saved with an empty list, the combined hall collects only itself.
    Committed([&](TDbState* AState) { THallMX::SaveCollectedHalls(AState, false, Combined, DemoHotel, QString()); });
    EXPECT_EQ(Values(QStringLiteral("SELECT CollectsConferenceRoomNumber FROM ConferenceroomsXTab WHERE ConferenceRoomNumber = %1").arg(Combined)),
              QString::number(Combined));
    EXPECT_EQ(THallMX::GetCollectedHalls(Combined), QString());

    const QString read = THallMX::GetSubTypes(hall);
    const QString links = QStringLiteral("SELECT ConferenceRoomSubTypeNumber FROM ConferenceRoomSubTypeRoomsEXTab WHERE ConferenceRoomNumber = %1 "
                                         "ORDER BY 1").arg(hall);
    const QString before = Values(links);
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(read.count(QLatin1Char('"')), 2 * (before.count(QLatin1Char(',')) + 1));
    Committed([&](TDbState* AState) { THallMX::SaveSubTypes(AState, hall, QString()); });
    EXPECT_EQ(Values(links), QString());
    Committed([&](TDbState* AState) { THallMX::SaveSubTypes(AState, hall, read); });
    EXPECT_EQ(Values(links), before);
    EXPECT_EQ(THallMX::GetSubTypes(hall), read);
}

TEST_F(THallManagerTest, HallTypeCodesAndResourceKindsOfHallsAndLines)
{
    const struct {
        const char* Hall;
        const char* Code;
    } halls[] = {{"Bane 1", "BWL"}, {"Massage", "SPA"}, {"Sejlkursus", "CRS"}, {"Instruktør", "INS"}, {"Gamle sal", ""}};
    for (const auto& h : halls) {
        SCOPED_TRACE(h.Hall);
        const int hall = Hall(QString::fromUtf8(h.Hall));
        ASSERT_GT(hall, 0);
        const QString code = QString::fromLatin1(h.Code);
        EXPECT_EQ(THallMX::HallTypeGet(hall), code);
        Committed([&](TDbState* AState) {
            EXPECT_EQ(THallMX::IsHallTypeValid(AState, hall, code.isEmpty() ? QStringLiteral("HAL") : code), !code.isEmpty());
            EXPECT_FALSE(THallMX::IsHallTypeValid(AState, hall, QStringLiteral("TAB")));
            EXPECT_FALSE(THallMX::IsHallTypeValid(AState, hall, code + QStringLiteral("' OR '1'='1")));
        });
    }
    EXPECT_EQ(THallMX::HallTypeGet(0), QString());

    // Lines: the bowling party's lanes, tonight's seated table, and a line that is none.
    const int bowlingLine = Count(QStringLiteral("SELECT ISNULL(MIN(hl.ReservationConfLineNumber), 0) FROM ReservationConferenceLine hl "
                                                 "JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = hl.BookedConferenceRoomTypeNumber "
                                                 "WHERE hl.TableBooking = 1 AND t.ResourceType = %1").arg(int(THallTypeResourceType::htrtBowling)));
    const int lane = Count(QStringLiteral("SELECT ISNULL(MAX(ConferenceRoomNumber), 0) FROM ReservationConferenceLine WHERE ReservationConfLineNumber = %1").arg(bowlingLine));
    const int bowling = Count(QStringLiteral("SELECT ReferenceNumber FROM ReservationConferenceLine WHERE ReservationConfLineNumber = %1").arg(bowlingLine));
    const int tableLine = Count(QStringLiteral("SELECT ISNULL(MIN(ReservationConfLineNumber), 0) FROM ReservationConferenceLine WHERE ConferenceRoomNumber = %1").arg(FirstTable()));
    const int diners = Count(QStringLiteral("SELECT ReferenceNumber FROM ReservationConferenceLine WHERE ReservationConfLineNumber = %1").arg(tableLine));
    ASSERT_GT(bowlingLine, 0);
    ASSERT_GT(tableLine, 0);
    EXPECT_EQ(THallMX::GetHallNumberResourceType(bowlingLine), THallTypeResourceType::htrtBowling);
    EXPECT_EQ(THallMX::GetHallNumberResourceType(tableLine), THallTypeResourceType::htrtTable);
    EXPECT_EQ(THallMX::GetHallNumberResourceType(0), THallTypeResourceType::htrtUndefined);
    // A lane counts as a table booking only; the kind asked for takes no part.
    EXPECT_TRUE(THallMX::AnyWithResourceType(bowling, THallTypeResourceType::htrtHall));
    EXPECT_FALSE(THallMX::AnyWithResourceType(diners, THallTypeResourceType::htrtBowling));
    AddHead(CaseReference);
    const int laneType = Count(QStringLiteral("SELECT ConferenceRoomTypeNumber FROM ConferenceRooms WHERE ConferenceRoomNumber = %1").arg(lane));
    WriteLine(CaseReference, lane, 30, QStringLiteral("10:00"), QStringLiteral("11:00"),
              [laneType](TReservationConferenceLineAccess& A) { A.SetBookedConferenceRoomTypeNumber(laneType); });
    EXPECT_FALSE(THallMX::AnyWithResourceType(CaseReference, THallTypeResourceType::htrtBowling));
}

TEST_F(THallManagerTest, AnInstructorIsCheckedInEveryHotelAndTheOccupyingReservationIsNamed)
{
    constexpr int Other = CaseReference + 1;
    const int instructor = Hall(QStringLiteral("Instruktør"));
    const int courseLine = Count(QStringLiteral("SELECT MIN(ReservationConfLineNumber) FROM ReservationConferenceLine WHERE ConferenceRoomNumber = %1").arg(instructor));
    const int course = Count(QStringLiteral("SELECT ReferenceNumber FROM ReservationConferenceLine WHERE ReservationConfLineNumber = %1").arg(courseLine));
    ASSERT_GT(courseLine, 0);
    SetSetting(TSetting::hsBookMixedResourcesEnabled, QStringLiteral("0"));
    AddHead(CaseReference);
    Insert(QStringLiteral("ReservationMain"), {{QStringLiteral("REFERENCENUMBER"), Other}, {QStringLiteral("HOTELNUMBER"), DemoHotel + 1},
                                               {QStringLiteral("ReservationType"), 0}});
    // A line of the case reservation to leave out, which names the hotel; another hotel's
    // reservation has the instructor a month ahead.
    const int own = WriteLine(CaseReference, instructor, 40, QStringLiteral("10:00"), QStringLiteral("11:00"));
    WriteLine(Other, instructor, 30, QStringLiteral("10:00"), QStringLiteral("11:00"));
    const TDateTime system = THotelSetupTX::SystemDateGet();
    const struct {
        int Day;
        int LeftOut;
        bool Free;
        int Occupying;
    } cases[] = {
        {15, own, false, course},
        {15, courseLine, true, 0},   // its own line left out
        {30, own, false, 0},         // another hotel's line: the instructor is taken, no reservation of this hotel
        {31, own, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Day);
        EXPECT_EQ(THallMX::IsHallInstructorAvailable(instructor, c.LeftOut, system, At(c.Day, "10:15"), At(c.Day, "10:45"), false, 0, false, false),
                  c.Free);
        int reference = -1, guest = -1;
        THallMX::GetReferenceNumberOccupying(reference, guest, instructor, c.LeftOut, system, At(c.Day, "10:15"), At(c.Day, "10:45"), false, 0,
                                             false, true);
        EXPECT_EQ(reference, c.LeftOut == courseLine ? 0 : c.Occupying);
        EXPECT_EQ(guest, 0);
    }
    // Per hotel the other hotel's line does not count.
    EXPECT_TRUE(THallMX::IsHallAvailable(CaseReference, instructor, own, system, At(30, "10:15"), At(30, "10:45"), false, 0, false, false));
}

TEST_F(THallManagerTest, TheHallsOfACoursesMainReservationAreFreeUnlessAnotherReservationBooksOne)
{
    const int instructor = Hall(QStringLiteral("Instruktør"));
    const int course = Count(QStringLiteral("SELECT MIN(ReferenceNumber) FROM ReservationConferenceLine WHERE ConferenceRoomNumber = %1").arg(instructor));
    const int sub = Count(QStringLiteral("SELECT MIN(FK_ReferenceNumberSub) FROM ReservationReservationXtab WHERE FK_ReferenceNumber = %1 "
                                         "AND FK_ReferenceNumberSub <> %1").arg(course));
    const int subLine = Count(QStringLiteral("SELECT MIN(ReservationConfLineNumber) FROM ReservationConferenceLine WHERE ReferenceNumber = %1").arg(sub));
    ASSERT_GT(subLine, 0);
    // Another reservation takes the course's instructor a month ahead.
    AddHead(CaseReference);
    AddGuest(CaseReference, 0, Date8(30), Date8(30), int(TRS::rsConfirmed));
    WriteLine(CaseReference, instructor, 30, QStringLiteral("10:00"), QStringLiteral("11:00"));
    const struct {
        int Day;
        bool Free;
    } cases[] = {{15, true}, {30, false}, {31, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Day);
        QString list = QStringLiteral("kept");
        bool free = false;
        Committed([&](TDbState* AState) { free = THallMX::IsHallsAvailable(AState, subLine, At(c.Day, "10:15"), At(c.Day, "10:45"), list); });
        EXPECT_EQ(free, c.Free);
        EXPECT_EQ(list, QStringLiteral("kept"));
    }
}

TEST_F(THallManagerTest, PricedHallLinesNeedAChargeDepartmentOfTheirHotelWhichTheBudgetSettingClears)
{
    const int own = Count(QStringLiteral("SELECT ISNULL(MIN(PK_Department), 0) FROM Departments WHERE HotelNumber = %1").arg(DemoHotel));
    constexpr int foreign = 9901;
    Insert(QStringLiteral("Departments"), {{QStringLiteral("PK_Department"), foreign}, {QStringLiteral("DepartmentNumber"), 99},
                                           {QStringLiteral("HotelNumber"), DemoHotel + 1}, {QStringLiteral("Name"), QStringLiteral("Elsewhere")}});
    ASSERT_GT(own, 0);
    AddHead(CaseReference);
    AddGuest(CaseReference, 0, Date8(5), Date8(5), int(TRS::rsConfirmed));
    const int hall = Hall(QStringLiteral("Sal B1"));
    const struct {
        double Price;
        int Department;
        bool Invalid;
    } cases[] = {{0, 0, false}, {250, 0, true}, {250, own, false}, {250, foreign, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.Price).arg(c.Department).toStdString());
        Execute(QStringLiteral("DELETE FROM ReservationConferenceLine WHERE ReferenceNumber = %1").arg(CaseReference));
        WriteLine(CaseReference, hall, 5, QStringLiteral("10:00"), QStringLiteral("12:00"), [&c](TReservationConferenceLineAccess& A) {
            A.SetTotalPrice(Currency(c.Price));
            if (c.Department > 0)
                A.SetFK_ChargeDepartment(c.Department);
        });
        EXPECT_EQ(THallMX::HasInvalidChargeDepartment(CaseReference), c.Invalid);
    }
    const QString departments =
        QStringLiteral("SELECT COUNT(*) FROM ReservationConferenceLine WHERE ReferenceNumber = %1 AND FK_ChargeDepartment IS NOT NULL").arg(CaseReference);
    const int others = Count(QStringLiteral("SELECT COUNT(*) FROM ReservationConferenceLine WHERE FK_ChargeDepartment IS NOT NULL"));
    SetSetting(TSetting::hsEnableBudgetPerDepartment, QStringLiteral("0"));
    EXPECT_TRUE(THallMX::RemoveHallLinesChargeDepartment(CaseReference));
    EXPECT_EQ(Count(departments), 1);
    SetSetting(TSetting::hsEnableBudgetPerDepartment, QStringLiteral("1"));
    EXPECT_TRUE(THallMX::RemoveHallLinesChargeDepartment(CaseReference));
    EXPECT_EQ(Count(departments), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationConferenceLine WHERE FK_ChargeDepartment IS NOT NULL")), others - 1);
}

TEST_F(THallManagerTest, SquareMetresPerWorkStationAreTheFloorAreaOverTheFirstSetUpsPlaces)
{
    // The first set-up of each hall by the layouts' sort order, read apart from the data class.
    QHash<int, int> firstPlaces;
    for (const QList<TDbValue>& row : Query(QStringLiteral("SELECT s.ConferenceRoomNumber, s.MaxPax FROM ConferenceroomSetup s JOIN ConferenceRoomTables t "
                                                           "ON t.ConferenceRoomTableNumber = s.ConferenceRoomTableNumber ORDER BY s.ConferenceRoomNumber, "
                                                           "t.SortNumber DESC"))
                                          .Rows)
        firstPlaces[row.at(0).AsInteger()] = row.at(1).IsNull() ? 0 : row.at(1).AsInteger();
    int withRatio = 0, withoutArea = 0;
    for (const QList<TDbValue>& row : Query(QStringLiteral("SELECT ConferenceRoomNumber, Description FROM ConferenceRooms WHERE ISNULL(Istable, 0) = 0")).Rows) {
        const int hall = row.at(0).AsInteger();
        bool isNumber = false;
        const int area = row.at(1).IsNull() ? 0 : row.at(1).AsString().trimmed().toInt(&isNumber);
        const int places = firstPlaces.value(hall);
        const int expected = isNumber && area > 0 && places > 0 ? area / places : 0;
        SCOPED_TRACE(hall);
        EXPECT_EQ(THallMX::NumberOfSqMPerWorkStation(hall), expected);
        withRatio += expected > 0;
        withoutArea += places > 0 && !isNumber;
    }
    EXPECT_EQ(THallMX::NumberOfSqMPerWorkStation(0), 0);
    // The demo has halls of both kinds.
    EXPECT_GT(withRatio, 0);
    EXPECT_GT(withoutArea, 0);
}

TEST_F(THallManagerTest, AnInstructorsLineTakesItsTypesPlenumAndTheProductsArrivalPacket)
{
    const int instructor = Hall(QStringLiteral("Instruktør"));
    const int type = Count(QStringLiteral("SELECT ConferenceRoomTypeNumber FROM ConferenceRooms WHERE ConferenceRoomNumber = %1").arg(instructor));
    const int welcome = Count(QStringLiteral("SELECT PacketNumber FROM Packet WHERE Text = 'Welcome drink'"));
    const int lunch = Count(QStringLiteral("SELECT PacketNumber FROM Packet WHERE Text = 'Packed lunch'"));
    const int withPacket = Count(QStringLiteral("SELECT MIN(FK_ProductNumber) FROM ProductPricePacket WHERE FK_PacketNumber = %1").arg(welcome));
    const int expired = Count(QStringLiteral("SELECT MIN(FK_ProductNumber) FROM ProductPricePacket WHERE FK_PacketNumber = %1").arg(lunch));
    ASSERT_GT(withPacket, 0);
    ASSERT_GT(expired, 0);
    // Its arrival packet on the day: the newest assignment of that kind in force.
    const int arrival = Count(QStringLiteral("SELECT TOP 1 FK_PacketNumber FROM ProductPricePacket WHERE FK_ProductNumber = %1 AND PacketType = %2 "
                                             "AND StartDate <= %3 AND EndDate >= %3 ORDER BY Id DESC")
                                  .arg(withPacket)
                                  .arg(int(TPacketType::ptArrival))
                                  .arg(double(DateOf(At(2, "09:00")))));
    ASSERT_GT(arrival, 0);
    AddHead(CaseReference);
    const struct {
        int Product;
        bool Plenum;
        QString Expected;   // product/packet/plenum
    } cases[] = {
        {0, false, QStringLiteral("-/-/0")},
        {withPacket, true, QStringLiteral("%1/%2/1").arg(withPacket).arg(arrival)},
        {expired, false, QStringLiteral("%1/0/0").arg(expired)},   // its arrival packet ended yesterday
    };
    int screen = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Product);
        Execute(QStringLiteral("UPDATE ConferenceRoomTypes SET IsPlenum = %1 WHERE ConferenceRoomTypeNumber = %2").arg(c.Plenum ? 1 : 0).arg(type));
        const int before = Count(QStringLiteral("SELECT ISNULL(MAX(ReservationConfLineNumber), 0) FROM ReservationConferenceLine"));
        ++screen;
        Committed([&](TDbState* AState) {
            THallMX::CreateNewHallInstructorLine(AState, CaseReference, 0, type, instructor, At(2, "09:00"), At(2, "12:30"), c.Product, screen);
        });
        const TDbResultSet rows = Query(QStringLiteral("SELECT ReservationConfLineNumber, ISNULL(CONVERT(VARCHAR(10), ProductNumber), '-') + '/' + "
                                                       "ISNULL(CONVERT(VARCHAR(10), PackageNumber), '-') + '/' + CONVERT(VARCHAR(1), ISNULL(Plenum, 0)), "
                                                       "BookedConferenceRoomTypeNumber, ConferenceRoomNumber, ArrivalDate + ' ' + ArrivalTime + '-' + "
                                                       "DepartureDate + ' ' + DepartureTime FROM ReservationConferenceLine "
                                                       "WHERE ReferenceNumber = %1 AND ScreenLine = %2")
                                            .arg(CaseReference)
                                            .arg(screen));
        ASSERT_EQ(rows.RowCount(), 1);
        QStringList line;
        for (int i = 0; i < rows.ColumnCount(); ++i)
            line << rows.Value(0, i).AsString();
        ASSERT_EQ(line.size(), 5);
        EXPECT_GT(line[0].toInt(), before);
        EXPECT_EQ(line[1], c.Expected);
        EXPECT_EQ(line[2], QString::number(type));
        EXPECT_EQ(line[3], QString::number(instructor));
        EXPECT_EQ(line[4], Date8(2) + QStringLiteral(" 09:00-") + Date8(2) + QStringLiteral(" 12:30"));
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationConferenceLine WHERE ReferenceNumber = %1").arg(CaseReference)), 3);
}

}   // namespace

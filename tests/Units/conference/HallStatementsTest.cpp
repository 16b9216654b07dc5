// The hall data class's complete statements on the demo hotel: each opens, and the rows of
// the check-in, pre-charge, leads, scheduler, week-plan, course and in-use selects equal what
// plain selects (or the rule worked out here) give for a past, today's and a future day.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/Exception.h"
#include "Units/conference/HallFX.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/rooms/RoomFX.h"
#include "Units/startup/UnitTable.h"

#include <QDate>
#include <QRegularExpression>
#include <QDateTime>
#include <QTime>
#include <QSet>
#include <functional>
#include <set>

namespace {

constexpr int SomeDaysBack = -6;
constexpr int SomeDaysAhead = 5;

class THallStatementsTest : public TDemoHotelTest {
protected:
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Conference; }

    // The values of the columns of every row the opened data class gives, "a|b|c", sorted.
    static QStringList Rows(THallFX& AHalls, const QStringList& AColumns)
    {
        AHalls.Open();
        QStringList rows;
        for (AHalls.First(); !AHalls.Eof(); AHalls.Next()) {
            QStringList values;
            for (const QString& column : AColumns) {
                TField* field = AHalls.FieldByName(column);
                values << (field->IsNull() ? QStringLiteral("null") : field->AsString().trimmed());
            }
            rows << values.join(QLatin1Char('|'));
        }
        AHalls.Close();
        rows.sort();
        return rows;
    }
    // The same of a plain select's rows.
    QStringList PlainRows(const QString& ASQL) const
    {
        QStringList rows;
        for (const QList<TDbValue>& row : Query(ASQL).Rows) {
            QStringList values;
            for (const TDbValue& value : row)
                values << (value.IsNull() ? QStringLiteral("null") : value.AsString().trimmed());
            rows << values.join(QLatin1Char('|'));
        }
        rows.sort();
        return rows;
    }
    static QDate Day(int AFromToday) { return TDemoFixture::DefaultToday().addDays(AFromToday); }
    static QString Date8(const QDate& ADay) { return ADay.toString(QStringLiteral("yyyyMMdd")); }
    void SetSystemDate(const QDate& ADay) const
    {
        Execute(QStringLiteral("UPDATE System SET SystemDate = '%1'").arg(Date8(ADay)));
    }
    // The reference of the meeting of the list halls that arrives on the day in the hall.
    int MeetingIn(const QString& AHall, const QDate& ADay) const
    {
        return Count(QStringLiteral("SELECT MIN(l.ReferenceNumber) FROM ReservationConferenceLine l JOIN ConferenceRooms c ON "
                                    "c.ConferenceRoomNumber = l.ConferenceRoomNumber WHERE c.Name = '%1' AND l.ArrivalDate = '%2' "
                                    "AND l.ReferenceNumber > 0")
                         .arg(AHall, Date8(ADay)));
    }
};

TEST_F(THallStatementsTest, SetUpMoveAndDayListsEqualPlainSelects)
{
    const int table = Count(QStringLiteral("SELECT MIN(ConferenceRoomNumber) FROM ConferenceRooms WHERE IsTable = 1 AND "
                                           "CONVERT(VARCHAR(8), TableDate, 112) = '%1'").arg(Date8(Day(0))));
    const int hall = Count(QStringLiteral("SELECT MIN(ConferenceRoomNumber) FROM ConferenceRooms WHERE ISNULL(IsTable, 0) = 0"));
    const QString live = QStringLiteral("ISNULL(IsTable, 0) = 0 AND ISNULL(MarkAsDeleted, 0) = 0");
    const struct {
        const char* Name;
        std::function<void(THallFX&)> Prepare;
        QStringList Columns;
        QString Plain;
    } cases[] = {
        {"set-up", [](THallFX& F) { F.SelectForHallSetup(DemoHotel); }, {"ConferenceRoomNumber", "HallCollects", "HallMonetGroups"},
         QStringLiteral("SELECT ConferenceRoomNumber, '', '' FROM ConferenceRooms WHERE %1 AND (HotelNumber IS NULL OR HotelNumber = %2)").arg(live).arg(DemoHotel)},
        {"set-up, other hotel", [](THallFX& F) { F.SelectForHallSetup(DemoHotel + 1); }, {"ConferenceRoomNumber"},
         QStringLiteral("SELECT ConferenceRoomNumber FROM ConferenceRooms WHERE %1 AND HotelNumber IS NULL").arg(live)},
        {"sub-types", [](THallFX& F) { F.SelectForHallSubtypesSetup(); }, {"ConferenceRoomSubTypeNumber", "Selected"},
         QStringLiteral("SELECT ConferenceRoomSubTypeNumber, 'False' FROM ConferenceRoomSubtypes")},
        {"collects", [](THallFX& F) { F.SelectForHallCollectsSetup(); }, {"ConferenceRoomNumber", "Number", "Selected"},
         QStringLiteral("SELECT ConferenceRoomNumber, Number, 'False' FROM ConferenceRooms WHERE %1 AND TableDate IS NULL").arg(live)},
        {"instructors", [](THallFX& F) { F.SelectForCustomerInstructorHall(); }, {"ConferenceRoomNumber", "FK_CustomerNumber"},
         QStringLiteral("SELECT c.ConferenceRoomNumber, x.FK_CustomerNumber FROM ConferenceRooms c JOIN ConferenceRoomTypes t ON "
                        "t.ConferenceRoomTypeNumber = c.ConferenceRoomTypeNumber AND t.ResourceType = 17 LEFT JOIN "
                        "CustomerConferenceRoomXtab x ON x.FK_ConferenceRoomNumber = c.ConferenceRoomNumber WHERE ISNULL(c.MarkAsDeleted, 0) = 0")},
        {"move, table", [&](THallFX& F) { F.SelectForHallMove(table, DemoHotel, true, Today()); }, {"ConferenceRoomNumber"},
         QStringLiteral("SELECT %1").arg(table)},
        {"move, table of another day", [&](THallFX& F) { F.SelectForHallMove(table, DemoHotel, true, Today() + 1); }, {"ConferenceRoomNumber"},
         QStringLiteral("SELECT 1 WHERE 1 = 0")},
        {"move, table as a hall", [&](THallFX& F) { F.SelectForHallMove(table, DemoHotel, false, Today()); }, {"ConferenceRoomNumber"},
         QStringLiteral("SELECT 1 WHERE 1 = 0")},
        {"move, hall of another hotel", [&](THallFX& F) { F.SelectForHallMove(hall, DemoHotel + 1, false, Today()); }, {"ConferenceRoomNumber"},
         QStringLiteral("SELECT 1 WHERE 1 = 0")},
        {"switch, hall", [&](THallFX& F) { F.SelectForHallMoveSwitch(hall, false, Today()); }, {"ConferenceRoomNumber"},
         QStringLiteral("SELECT %1").arg(hall)},
        {"out of order ending tomorrow", [](THallFX& F) { F.SelectOOOHallsOnDay(Today() + 1); }, {"ConferenceRoomNumber"},
         QStringLiteral("SELECT ConferenceRoomNumber FROM ReservationConferenceLine WHERE ReferenceNumber = 0 AND DepartureDate = '%1'").arg(Date8(Day(1)))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        THallFX fx;
        c.Prepare(fx);
        EXPECT_EQ(Rows(fx, c.Columns), PlainRows(c.Plain));
    }
    // The demo gives the cases something to tell apart: an instructor with two teachers and
    // one without, a hall out of order tomorrow.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CustomerConferenceRoomXtab")), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationConferenceLine WHERE ReferenceNumber = 0 AND DepartureDate = '%1'").arg(Date8(Day(1)))), 1);
}

TEST_F(THallStatementsTest, StatisticsOfTheDemoEqualPlainSums)
{
    // The floor area worked out here: descriptions of digits only.
    const auto floorArea = [&](int AHotel) {
        int area = 0;
        for (const QList<TDbValue>& row : Query(QStringLiteral("SELECT Description FROM ConferenceRooms WHERE ISNULL(IsTable, 0) = 0 AND "
                                                               "HotelNumber = %1").arg(AHotel)).Rows) {
            const QString text = row.at(0).IsNull() ? QString() : row.at(0).AsString();
            if (!text.isEmpty() && QRegularExpression(QStringLiteral("^[0-9]+$")).match(text).hasMatch())
                area += text.toInt();
        }
        return area;
    };
    for (const int hotel : {DemoHotel, DemoHotel + 1}) {
        SCOPED_TRACE(hotel);
        EXPECT_EQ(THallFX::NumberOfSqM(hotel), floorArea(hotel));
        EXPECT_EQ(THallFX::NumberOfWorkStations(hotel),
                  Count(QStringLiteral("SELECT ISNULL(SUM(s.MaxPax), 0) FROM ConferenceRoomSetup s JOIN ConferenceRooms c ON c.ConferenceRoomNumber = "
                                       "s.ConferenceRoomNumber WHERE c.HotelNumber = %1 AND s.ConferenceRoomSetupNumber = (SELECT MIN(f.ConferenceRoomSetupNumber) "
                                       "FROM ConferenceRoomSetup f WHERE f.ConferenceRoomNumber = c.ConferenceRoomNumber)").arg(hotel)));
    }
    // The demo has floor areas to skip, and halls whose set-ups differ in places.
    EXPECT_GT(floorArea(DemoHotel), 0);
    EXPECT_GT(Count(QStringLiteral("SELECT COUNT(*) FROM ConferenceRooms WHERE Description = '' OR Description LIKE '%[^0-9]%'")), 1);
    EXPECT_LT(THallFX::NumberOfWorkStations(DemoHotel), Count(QStringLiteral("SELECT SUM(MaxPax) FROM ConferenceRoomSetup")));
}

// The live hall lines of head rows in halls (not tables), not repeating, as plain SQL on
// their moments' texts.
const char* const LiveHallLines =
    "FROM ReservationConferenceLine l JOIN Reservations r ON r.ReferenceNumber = l.ReferenceNumber AND r.GuestNumber = 0 "
    "JOIN ConferenceRooms c ON c.ConferenceRoomNumber = l.ConferenceRoomNumber "
    "WHERE r.Status < 6 AND l.ReferenceNumber > 0 AND ISNULL(c.IsTable, 0) = 0 AND ISNULL(l.TableBooking, 0) = 0 "
    "AND ISNULL(l.SchemePattern, 0) = 0";

// The hall schedule from a moment: the day's lines of the listed types that have not ended,
// once per hall they collect, with the moment from which a screen shows each; for a past
// day, today and a coming day, against plain SQL.
TEST_F(THallStatementsTest, TheHallScheduleListsTheDaysLinesNotEndedAtTheMoment)
{
    const QString types = Values(QStringLiteral("SELECT DISTINCT ConferenceRoomTypeNumber FROM ConferenceRooms WHERE ISNULL(IsTable, 0) = 0 "
                                                "AND ConferenceRoomTypeNumber IS NOT NULL"));
    int rows = 0;
    for (const int offset : {SomeDaysBack, 0, 3}) {
        for (const char* time : {"08:00", "10:45", "16:00"}) {
            for (const QString& list : {types, types.section(QLatin1Char(','), 0, 0)}) {
                SCOPED_TRACE(QStringLiteral("day %1 at %2, types %3").arg(offset).arg(QLatin1String(time), list).toStdString());
                const QString moment = Date8(Day(offset)) + QLatin1Char(' ') + QLatin1String(time);
                THallFX fx;
                const double dayPart = QTime::fromString(QLatin1String(time), QStringLiteral("HH:mm")).msecsSinceStartOfDay() / 86400000.0;
                fx.SetupForHallSchedule(TDateTime(double(DateTimeFromQDate(Day(offset))) + dayPart), list, 30);
                const QStringList got = Rows(fx, {QStringLiteral("ReservationConfLineNumber"), QStringLiteral("CollectsConferenceRoomNumber"),
                                                  QStringLiteral("HallNumber"), QStringLiteral("LastName"), QStringLiteral("Showing")});
                EXPECT_EQ(got, PlainRows((QStringLiteral("SELECT l.ReservationConfLineNumber, x.CollectsConferenceRoomNumber, c.Number, "
                                                        "(SELECT TOP 1 a.LastName FROM ReservationAddressXTab ax JOIN ReservationAddress a ON "
                                                        "a.AddressNumber = ax.AddressNumber WHERE ax.ReferenceNumber = l.ReferenceNumber AND "
                                                        "ax.GuestNumber = 0 AND a.AddressType = 1), CASE WHEN DATEADD(minute, -30, CONVERT(DATETIME, "
                                                        "l.ArrivalDate + ' ' + l.ArrivalTime)) <= CONVERT(DATETIME, '%1') THEN 1 ELSE 0 END ") +
                                         QString::fromLatin1(LiveHallLines).replace(QStringLiteral("WHERE"), QStringLiteral("LEFT JOIN ConferenceRoomsXtab x ON "
                                                                                     "x.ConferenceRoomNumber = l.ConferenceRoomNumber WHERE")) +
                                         QStringLiteral(" AND c.ConferenceRoomTypeNumber IN (%2) AND l.ArrivalDate = '%3' AND "
                                                        "l.DepartureDate + ' ' + l.DepartureTime > '%1'"))
                                            .arg(moment, list, Date8(Day(offset)))));
                rows += int(got.size());
            }
        }
    }
    EXPECT_GT(rows, 0);
}

// The hall booking export: every line in a hall departing from the system date on, once,
// for a past, today's and a coming system date, against plain SQL.
TEST_F(THallStatementsTest, TheHallBookingExportGivesEachLiveHallLineFromTheSystemDate)
{
    for (const int offset : {SomeDaysBack, 0, 3}) {
        SCOPED_TRACE(offset);
        SetSystemDate(Day(offset));
        THallFX fx;
        fx.SetupForHallDataExport();
        const QStringList got = Rows(fx, {QStringLiteral("ReservationConfLineNumber"), QStringLiteral("HallNumber"), QStringLiteral("Pax"),
                                          QStringLiteral("Status"), QStringLiteral("HotelNumber"), QStringLiteral("CompanyName")});
        EXPECT_EQ(got, PlainRows(QStringLiteral("SELECT l.ReservationConfLineNumber, c.Number, ISNULL(l.Adults, 0) + ISNULL(l.Children1, 0) + "
                                                "ISNULL(l.Children2, 0), r.Status, m.HotelNumber, (SELECT TOP 1 a.LastName FROM ReservationAddressXTab ax "
                                                "JOIN ReservationAddress a ON a.AddressNumber = ax.AddressNumber WHERE ax.ReferenceNumber = l.ReferenceNumber "
                                                "AND ax.GuestNumber = 0 AND a.AddressType = 2) ") +
                                 QString::fromLatin1(LiveHallLines).replace(QStringLiteral("WHERE"), QStringLiteral("JOIN ReservationMain m ON "
                                                                                                            "m.ReferenceNumber = l.ReferenceNumber WHERE")) +
                                 QStringLiteral(" AND l.DepartureDate >= '%1'").arg(Date8(Day(offset)))));
        EXPECT_FALSE(got.isEmpty());
    }
}

TEST_F(THallStatementsTest, AutoCheckinTakesTheDaysHallOnlyBookingsOfHallsThatAllowIt)
{
    for (const int offset : {SomeDaysBack, 0, 3, SomeDaysAhead}) {
        SCOPED_TRACE(offset);
        const QString day = Date8(Day(offset));
        SetSystemDate(Day(offset));
        THallFX fx;
        fx.SelectForHallsAutoCheckin(QStringLiteral("07:00"));
        const QStringList rows = Rows(fx, {QStringLiteral("ReferenceNumber"), QStringLiteral("GuestNumber"), QStringLiteral("Status")});
        EXPECT_EQ(rows, PlainRows(QStringLiteral(
                            "SELECT DISTINCT r.ReferenceNumber, r.GuestNumber, r.Status FROM Reservations r JOIN ReservationConferenceLine l "
                            "ON l.ReferenceNumber = r.ReferenceNumber AND ISNULL(l.GuestNo, 0) = r.GuestNumber "
                            "WHERE r.Status < 5 AND r.ReferenceNumber > 0 AND ISNULL(l.TableBooking, 0) = 0 AND l.ArrivalDate = '%1' "
                            "AND NOT EXISTS (SELECT 1 FROM ConferenceRooms h WHERE h.ConferenceRoomNumber = l.ConferenceRoomNumber AND h.AutoCheckinDisabled = 1) "
                            "AND NOT EXISTS (SELECT 1 FROM ReservationRoomLineXTab x WHERE x.ReferenceNumber = r.ReferenceNumber AND "
                            "x.GuestNumber = r.GuestNumber AND x.GuestNumber > 0) "
                            "AND NOT EXISTS (SELECT 1 FROM ReservationRoomLineXTab x JOIN ReservationRoomLine rl ON rl.LINENUMBER = x.LINENUMBER "
                            "WHERE x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = 0 AND rl.ArrivalDate = l.ArrivalDate)")
                            .arg(day)));
        if (offset == 0) {
            // Today's meeting in a hall that checks in itself; the one in a hall that does not
            // and the conference whose rooms arrive today are left to the desk.
            const int meeting = MeetingIn(QStringLiteral("Sal D"), Day(0)), kept = MeetingIn(QStringLiteral("Sal E"), Day(0));
            ASSERT_GT(meeting, 0);
            ASSERT_GT(kept, 0);
            EXPECT_TRUE(rows.contains(QStringLiteral("%1|0|0").arg(meeting))) << rows.join(u' ').toStdString();
            EXPECT_FALSE(rows.join(u' ').contains(QString::number(kept)));
        }
    }
}

TEST_F(THallStatementsTest, PreChargeTakesTheLinesUnderWayOnTheHotelDayAcrossTheMonthsEnd)
{
    const QString dayStarts = QStringLiteral("07:00");
    // The rule worked out here: the hotel day of a line's arrival is its date, or the day
    // before when it starts before the day start.
    const auto expected = [&](const QDate& ASystemDay) {
        QStringList references;
        for (const QList<TDbValue>& row :
             Query(QStringLiteral("SELECT r.ReferenceNumber, l.ArrivalDate, l.ArrivalTime, l.DepartureDate, ISNULL(l.SchemePattern, 0), r.Status "
                                  "FROM ReservationConferenceLine l JOIN Reservations r ON r.ReferenceNumber = l.ReferenceNumber AND "
                                  "r.GuestNumber = ISNULL(l.GuestNo, 0)"))
                 .Rows) {
            QDate arrival = QDate::fromString(row.at(1).AsString().trimmed(), QStringLiteral("yyyyMMdd"));
            const QString time = row.at(2).IsNull() || row.at(2).AsString().trimmed().isEmpty() ? QStringLiteral("00:00") : row.at(2).AsString().trimmed();
            if (time < dayStarts)
                arrival = arrival.addDays(-1);
            const QDate departure = QDate::fromString(row.at(3).AsString().trimmed(), QStringLiteral("yyyyMMdd"));
            const QString reference = row.at(0).AsString();
            if (row.at(0).AsInteger() > 0 && row.at(4).AsInteger() == 0 && row.at(5).AsInteger() <= 5 && arrival <= ASystemDay &&
                departure >= ASystemDay && !references.contains(reference))
                references << reference;
        }
        references.sort();
        return references;
    };
    const QDate today = Day(0);
    const QDate monthsEnd = QDate(today.year(), today.month(), today.daysInMonth());
    const int early = Count(QStringLiteral("SELECT MIN(ReferenceNumber) FROM ReservationConferenceLine WHERE ArrivalDate = '%1' AND ArrivalTime < '%2' "
                                           "AND ReferenceNumber > 0")
                                .arg(Date8(monthsEnd.addDays(1)), dayStarts));
    ASSERT_GT(early, 0);
    for (const QDate& day : {Day(SomeDaysBack), today, monthsEnd, monthsEnd.addDays(1)}) {
        SCOPED_TRACE(Date8(day).toStdString());
        SetSystemDate(day);
        THallFX fx;
        fx.SelectForHallsPreCharge(dayStarts);
        const QStringList rows = Rows(fx, {QStringLiteral("ReferenceNumber")});
        EXPECT_EQ(rows, expected(day));
        if (day == monthsEnd)
            EXPECT_TRUE(rows.contains(QString::number(early)));
    }
    EXPECT_FALSE(expected(monthsEnd.addDays(-1)).contains(QString::number(early)));
}

TEST_F(THallStatementsTest, LeadsGiveEachOverlappingLineOncePerCollectingHall)
{
    const struct {
        int From, To;
        QString DayStarts;
        int Hotel;
    } cases[] = {
        {SomeDaysBack, SomeDaysBack, QStringLiteral("07:00"), -1},
        {0, 0, QStringLiteral("07:00"), -1},
        {0, 0, QStringLiteral("7:00"), DemoHotel},
        {1, 3, QStringLiteral("06:00"), DemoHotel},
        {SomeDaysAhead, 30, QStringLiteral("00:00"), -1},
    };
    int collected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1..%2 %3 hotel %4").arg(c.From).arg(c.To).arg(c.DayStarts).arg(c.Hotel).toStdString());
        const QTime starts = QTime::fromString(c.DayStarts, QStringLiteral("H:mm"));
        const QString from = Date8(Day(c.From)) + QLatin1Char(' ') + starts.toString(QStringLiteral("HH:mm"));
        const QDateTime end = QDateTime(Day(c.To).addDays(1), starts).addSecs(-60);
        const QString to = end.toString(QStringLiteral("yyyyMMdd HH:mm"));
        THallFX fx;
        fx.SelectForLeads(Today() + c.From, Today() + c.To, c.DayStarts, c.Hotel);
        const QStringList rows = Rows(fx, {QStringLiteral("ReservationConfLineNumber"), QStringLiteral("CollectsConferenceRoomNumber")});
        const QString time = QStringLiteral("(CASE WHEN ISNULL(l.%1, '') = '' THEN '00:00' ELSE l.%1 END)");
        EXPECT_EQ(rows, PlainRows(QStringLiteral(
                            "SELECT l.ReservationConfLineNumber, x.CollectsConferenceRoomNumber FROM ReservationConferenceLine l "
                            "JOIN Reservations r ON r.ReferenceNumber = l.ReferenceNumber AND r.GuestNumber = 0 "
                            "LEFT JOIN ConferenceRoomsXtab x ON x.ConferenceRoomNumber = l.ConferenceRoomNumber "
                            "WHERE r.Status < 7 AND ISNULL(l.BookedConferenceRoomTypeNumber, 0) > 0 AND ISNULL(l.TableBooking, 0) = 0 "
                            "AND l.ConferenceRoomNumber > 0 AND l.ArrivalDate + ' ' + %1 < '%3' AND l.DepartureDate + ' ' + %2 > '%4' "
                            "AND (%5 < 0 OR EXISTS (SELECT 1 FROM ReservationMain m WHERE m.ReferenceNumber = l.ReferenceNumber AND m.HotelNumber = %5))")
                            .arg(time.arg(QStringLiteral("ArrivalTime")), time.arg(QStringLiteral("DepartureTime")), to, from)
                            .arg(c.Hotel)));
        QStringList lines;
        for (const QString& row : rows)
            lines << row.section(QLatin1Char('|'), 0, 0);
        collected += int(lines.size() - QSet<QString>(lines.begin(), lines.end()).size());
    }
    // Some line of the cases is collected by more than one hall.
    EXPECT_GT(collected, 0);
    EXPECT_THROW(THallFX().SelectForLeads(Today(), Today(), QStringLiteral("7 o'clock"), -1), EConvertError);
}

TEST_F(THallStatementsTest, SchedulerListsTheSystemDaysLinesOfTheTypes)
{
    // The database function the scheduler calls.
    const struct {
        const char* Type;
        const char* List;
        int In;
    } calls[] = {{"2", "'1,2,3'", 1}, {"4", "'1,2,3'", 0}, {"2", "''", 0}, {"NULL", "'2'", 0}, {"2", "NULL", 0}, {"2", "' 2 '", 1}};
    for (const auto& c : calls)
        EXPECT_EQ(Count(QStringLiteral("SELECT dbo.IsHallTypeInList(%1, %2)").arg(QLatin1String(c.Type), QLatin1String(c.List))), c.In)
            << c.Type << " " << c.List;
    EXPECT_ANY_THROW(Query(QStringLiteral("SELECT dbo.IsHallTypeInList(2, '1) OR (1=1')")));

    const QString types = Values(QStringLiteral("SELECT DISTINCT ConferenceRoomTypeNumber FROM ConferenceRooms WHERE ConferenceRoomTypeNumber IS NOT NULL"));
    for (const int offset : {SomeDaysBack, 0, 3}) {
        SCOPED_TRACE(offset);
        SetSystemDate(Day(offset));
        for (const QString& list : {types, types.section(QLatin1Char(','), 0, 0)}) {
            THallFX fx;
            fx.SelectForHallSchedulerAllDay(list);
            EXPECT_EQ(Rows(fx, {QStringLiteral("CollectsConferenceRoomNumber"), QStringLiteral("HallNumber"), QStringLiteral("LastName"),
                                QStringLiteral("HallName")}),
                      PlainRows(QStringLiteral(
                                    "SELECT DISTINCT x.CollectsConferenceRoomNumber, c.Number, (SELECT TOP 1 a.LastName FROM ReservationAddressXTab ax "
                                    "JOIN ReservationAddress a ON a.AddressNumber = ax.AddressNumber WHERE ax.ReferenceNumber = l.ReferenceNumber "
                                    "AND ax.GuestNumber = 0 AND a.AddressType = 1), c.Name "
                                    "FROM ReservationConferenceLine l JOIN Reservations r ON r.ReferenceNumber = l.ReferenceNumber AND r.GuestNumber = 0 "
                                    "JOIN ConferenceRooms c ON c.ConferenceRoomNumber = l.ConferenceRoomNumber "
                                    "LEFT JOIN ConferenceRoomsXtab x ON x.ConferenceRoomNumber = l.ConferenceRoomNumber "
                                    "WHERE r.Status < 6 AND r.ReferenceNumber > 0 AND ISNULL(c.IsTable, 0) = 0 AND c.ConferenceRoomTypeNumber IN (%1) "
                                    "AND l.ArrivalDate = '%2' AND ISNULL(l.SchemePattern, 0) = 0")
                                    .arg(list, Date8(Day(offset)))));
        }
    }
}

TEST_F(THallStatementsTest, InUsePlanListsTheHallTypesOutOfOrderLinesAndTheRoomsPlanStays)
{
    const QString hallTypes = Values(QStringLiteral("SELECT ConferenceRoomTypeNumber FROM ConferenceRoomTypes"));
    const QString roomTypes = Values(QStringLiteral("SELECT RoomTypeNumber FROM RoomTypes"));
    const QStringList columns{QStringLiteral("RoomNumber"), QStringLiteral("LineNumber"), QStringLiteral("Type"), QStringLiteral("Note")};
    for (const auto& [from, to] : {std::pair{SomeDaysBack, -1}, std::pair{0, 1}, std::pair{0, 30}, std::pair{2, SomeDaysAhead}}) {
        SCOPED_TRACE(QStringLiteral("%1..%2").arg(from).arg(to).toStdString());
        const QString start = Date8(Day(from)) + QStringLiteral(" 00:00"), end = Date8(Day(to)) + QStringLiteral(" 23:59");
        for (const QString& list : {hallTypes, hallTypes.section(QLatin1Char(','), 0, 0)}) {
            THallFX fx;
            fx.SelectForInUsePlan(list, Today() + from, TDateTime(double(Today()) + to + 0.999));
            EXPECT_EQ(Rows(fx, columns),
                      PlainRows(QStringLiteral("SELECT l.ConferenceRoomNumber, l.ReservationConfLineNumber, t.Type, n.Note FROM ReservationConferenceLine l "
                                               "JOIN ConferenceRooms c ON c.ConferenceRoomNumber = l.ConferenceRoomNumber "
                                               "LEFT JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = c.ConferenceRoomTypeNumber "
                                               "LEFT JOIN InUseNoteXTAB nx ON nx.ObjectNumber = l.ReservationConfLineNumber AND nx.ObjectType = 1 "
                                               "LEFT JOIN InUseNote n ON n.NoteNumber = nx.NoteNumber "
                                               "WHERE l.ReferenceNumber = 0 AND c.ConferenceRoomTypeNumber IN (%1) "
                                               "AND l.ArrivalDate + ' ' + l.ArrivalTime <= '%2' AND l.DepartureDate + ' ' + l.DepartureTime >= '%3'")
                                    .arg(list, end, start)));
        }
        TRoomFX rooms;
        rooms.SelectForInUsePlan(roomTypes, Today() + from, TDateTime(double(Today()) + to + 0.999));
        rooms.Open();
        QStringList roomRows;
        for (rooms.First(); !rooms.Eof(); rooms.Next())
            roomRows << rooms.FieldByName(QStringLiteral("RoomNumber"))->AsString() + QLatin1Char('|') + rooms.FieldByName(QStringLiteral("LineNumber"))->AsString();
        roomRows.sort();
        EXPECT_EQ(roomRows, PlainRows(QStringLiteral("SELECT rl.RoomNumber, rl.LINENUMBER FROM ReservationRoomLine rl JOIN ReservationRoomLineXTab x ON "
                                                     "x.LINENUMBER = rl.LINENUMBER AND x.ReferenceNumber = 0 JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber "
                                                     "WHERE rl.ArrivalDate + ' ' + rl.ArrivalTime <= '%1' AND rl.DepartureDate + ' ' + rl.DepartureTime >= '%2'")
                                          .arg(end, start)));
    }
    // The demo's hall out of order tomorrow has its note; the hall out for service is no
    // such line.
    THallFX tomorrow;
    tomorrow.SelectForInUsePlan(hallTypes, Today() + 1, Today() + 1.999);
    EXPECT_EQ(Rows(tomorrow, {QStringLiteral("Note")}), QStringList{QStringLiteral("Nyt gulv")});
    THallFX service;
    service.SelectForInUsePlan(hallTypes, Today() + 2, Today() + 2.999);
    EXPECT_EQ(Rows(service, {QStringLiteral("Note")}), QStringList());
}

TEST_F(THallStatementsTest, CourseParticipantsPerMainReservationAndProduct)
{
    const QString mains = Values(QStringLiteral("SELECT DISTINCT FK_ReferenceNumber FROM ReservationReservationXtab"));
    ASSERT_FALSE(mains.isEmpty());
    for (const QString& list : {mains, mains.section(QLatin1Char(','), 0, 0), QString()}) {
        THallFX fx;
        fx.SelectByRefCSV(list);
        EXPECT_EQ(Rows(fx, {QStringLiteral("FK_ReferenceNumber"), QStringLiteral("Description"), QStringLiteral("TotalPax")}),
                  PlainRows(QStringLiteral("SELECT x.FK_ReferenceNumber, p.Description, SUM(ISNULL(m.Adults, 0) + ISNULL(m.Children, 0) + ISNULL(m.Children2, 0)) "
                                           "FROM ReservationReservationXtab x JOIN Reservations r ON r.ReferenceNumber = x.FK_ReferenceNumberSub "
                                           "JOIN ReservationMeetingXTab m ON m.ReferenceNumber = r.ReferenceNumber AND m.GuestNumber = r.GuestNumber "
                                           "JOIN ReservationConferenceLine l ON l.ReservationConfLineNumber = m.ReservationConfLineNumber "
                                           "JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = l.BookedConferenceRoomTypeNumber "
                                           "LEFT JOIN Products p ON p.ProductNumber = l.ProductNumber "
                                           "WHERE x.FK_ReferenceNumber IN (%1) AND r.Status <= 6 AND r.GuestNumber > 0 AND t.ResourceType = 16 "
                                           "GROUP BY x.FK_ReferenceNumber, p.Description")
                                .arg(list.isEmpty() ? QStringLiteral("-1") : list)));
    }
}

TEST_F(THallStatementsTest, ListsThatAreNotWholeNumbersRaise)
{
    const QString bad = QStringLiteral("1) OR (1=1");
    const std::function<void(THallFX&)> cases[] = {
        [&](THallFX& F) { F.SelectForHallSchedulerAllDay(bad); },
        [&](THallFX& F) { F.SetupForHallSchedule(Today(), bad, 0); },
        [&](THallFX& F) { F.SelectForInUsePlan(bad, Today(), Today()); },
        [&](THallFX& F) { F.SelectByRefCSV(bad); },
        [&](THallFX& F) { F.SelectForWeekPlanReport(false, false, false, Today(), Today(), bad, QStringLiteral("3"), QString(), QString(),
                                                    TShowForDateType::sfdtArrivalDate, QString(), QString(), QString(), 0, 0, false, false,
                                                    false, Today(), Today()); },
        [&](THallFX& F) { F.SelectForWeekPlanReport(false, false, false, Today(), Today(), QStringLiteral("0"), QStringLiteral("3"), bad, QString(),
                                                    TShowForDateType::sfdtArrivalDate, QString(), QString(), QString(), 0, 0, false, false,
                                                    false, Today(), Today()); },
        [&](THallFX& F) { F.SelectForWeekPlanReport(false, false, false, Today(), Today(), QStringLiteral("0"), QStringLiteral("3"), QString(),
                                                    QString(), TShowForDateType::sfdtArrivalDate, QString(), QString(), bad, 0, 0, false,
                                                    false, false, Today(), Today()); },
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        THallFX fx;
        EXPECT_THROW(cases[i](fx), EConvertError) << i;
    }
}

// --- the week plan

struct TWeekPlanRow {
    int Reference = 0, Guest = 0, Status = 0, Type = 0, Hotel = 0;
    QString Created;           // "yyyymmdd"
    bool HasLine = false;
    QString Arrival, Departure, Stamp;
    int BookedType = 0, Resource = -1, Hall = 0, Pax = 0;
    QString Cancelled;         // "yyyymmdd", empty when none
    QString Key() const { return QStringLiteral("%1|%2|%3|%4").arg(Reference).arg(HasLine ? Arrival : QStringLiteral("null")).arg(HasLine && Hall ? QString::number(Hall) : QStringLiteral("null")).arg(Pax); }
};

class THallWeekPlanTest : public THallStatementsTest {
protected:
    // Every reservation row with each of its hall lines, as plain selects read them, and the
    // cancellation date worked out here: the first cancellation log of the row, else of its
    // head row.
    QList<TWeekPlanRow> Universe() const
    {
        std::map<std::pair<int, int>, QString> cancellations;
        for (const QList<TDbValue>& row : Query(QStringLiteral("SELECT x.ReferenceNumber, x.GuestNumber, CONVERT(VARCHAR(8), f.[Date], 112) FROM FollowUp f "
                                                               "JOIN ReservationFollowUpXTab x ON x.FollowUpNumber = f.FollowUpNumber "
                                                               "WHERE f.Type = 5 AND f.SubType = 3 ORDER BY f.FollowUpNumber DESC")).Rows)
            cancellations[{row.at(0).AsInteger(), row.at(1).AsInteger()}] = row.at(2).AsString();
        QList<TWeekPlanRow> rows;
        for (const QList<TDbValue>& row :
             Query(QStringLiteral("SELECT r.ReferenceNumber, r.GuestNumber, r.Status, m.ReservationType, m.HotelNumber, "
                                  "CONVERT(VARCHAR(8), r.ReservationCreateDate, 112), l.ReservationConfLineNumber, l.ArrivalDate, l.DepartureDate, "
                                  "CONVERT(VARCHAR(8), l.LastUpdDateStamp, 112), l.BookedConferenceRoomTypeNumber, t.ResourceType, l.ConferenceRoomNumber, "
                                  "ISNULL(l.Adults, 0) + ISNULL(l.Children1, 0) + ISNULL(l.Children2, 0) "
                                  "FROM Reservations r JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
                                  "LEFT JOIN ReservationConferenceLine l ON l.ReferenceNumber = r.ReferenceNumber AND ISNULL(l.GuestNo, 0) = r.GuestNumber "
                                  "LEFT JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = l.BookedConferenceRoomTypeNumber"))
                 .Rows) {
            TWeekPlanRow r;
            r.Reference = row.at(0).AsInteger();
            r.Guest = row.at(1).AsInteger();
            r.Status = row.at(2).AsInteger();
            r.Type = row.at(3).IsNull() ? -1 : row.at(3).AsInteger();
            r.Hotel = row.at(4).IsNull() ? -1 : row.at(4).AsInteger();
            r.Created = row.at(5).IsNull() ? QString() : row.at(5).AsString();
            r.HasLine = !row.at(6).IsNull();
            r.Arrival = row.at(7).IsNull() ? QString() : row.at(7).AsString().trimmed();
            r.Departure = row.at(8).IsNull() ? QString() : row.at(8).AsString().trimmed();
            r.Stamp = row.at(9).IsNull() ? QString() : row.at(9).AsString();
            r.BookedType = row.at(10).IsNull() ? 0 : row.at(10).AsInteger();
            r.Resource = row.at(11).IsNull() ? -1 : row.at(11).AsInteger();
            r.Hall = row.at(12).IsNull() ? 0 : row.at(12).AsInteger();
            r.Pax = row.at(13).AsInteger();
            if (r.Status == 7) {
                auto own = cancellations.find({r.Reference, r.Guest});
                if (own == cancellations.end())
                    own = cancellations.find({r.Reference, 0});
                if (own != cancellations.end())
                    r.Cancelled = own->second;
            }
            rows << r;
        }
        return rows;
    }
    static QStringList Keys(const QList<TWeekPlanRow>& AUniverse, const std::function<bool(const TWeekPlanRow&)>& AKeep)
    {
        QStringList keys;
        for (const TWeekPlanRow& r : AUniverse)
            if (AKeep(r) && !keys.contains(r.Key()))
                keys << r.Key();
        keys.sort();
        return keys;
    }
    static QStringList Selected(THallFX& AHalls)
    {
        QStringList keys;
        for (const QString& row : Rows(AHalls, {QStringLiteral("ReferenceNumber"), QStringLiteral("ArrivalDate"),
                                                QStringLiteral("ConferenceRoomNumber"), QStringLiteral("HallPax")}))
            if (!keys.contains(row))
                keys << row;
        keys.sort();
        return keys;
    }
};

TEST_F(THallWeekPlanTest, RowsEqualTheCriteriaWorkedOutForEachDateTypeAndFlag)
{
    // A few lines changed on a day of their own, so that the modified-after flag reads the
    // lines' stamps rather than anything else.
    Execute(QStringLiteral("UPDATE ReservationConferenceLine SET LastUpdDateStamp = CONVERT(DATETIME, '%1 10:00') WHERE ReferenceNumber IN "
                           "(SELECT MIN(ReferenceNumber) FROM ReservationConferenceLine WHERE ReferenceNumber > 0 UNION "
                           "SELECT MAX(ReferenceNumber) FROM ReservationConferenceLine)").arg(Date8(Day(-3))));
    const QList<TWeekPlanRow> universe = Universe();
    const QString all = QStringLiteral("0,1,2,3,4,5,6,7,8"), kinds = QStringLiteral("0,1,2,3,4,5,6,7,8");
    const auto within = [](const QString& AValue, const QDate& AFrom, const QDate& ATo) {
        return !AValue.isEmpty() && AValue >= Date8(AFrom) && AValue <= Date8(ATo);
    };
    const auto base = [](const TWeekPlanRow& r) { return r.Reference > 0 && r.BookedType > 0; };
    struct TCase {
        const char* Name;
        TShowForDateType DateType;
        int From, To;
        QString Statuses;
        int FromPax, ToPax;
        bool Created, Modified, Cancelled;
        int AfterFrom, AfterTo;
        std::function<bool(const TWeekPlanRow&)> Keep;
        bool None = false;   // nothing is cancelled after the present
    };
    const auto arrival = [&](int AFrom, int ATo) {
        return [=](const TWeekPlanRow& r) { return r.HasLine && r.Arrival <= Date8(Day(ATo)) && r.Departure >= Date8(Day(AFrom)); };
    };
    const TCase cases[] = {
        {"arrival, past", TShowForDateType::sfdtArrivalDate, -20, -5, all, 0, 0, false, false, false, 0, 0,
         [&](const TWeekPlanRow& r) { return base(r) && arrival(-20, -5)(r); }},
        {"arrival, today", TShowForDateType::sfdtArrivalDate, 0, 0, all, 0, 0, false, false, false, 0, 0,
         [&](const TWeekPlanRow& r) { return base(r) && arrival(0, 0)(r); }},
        {"arrival, future", TShowForDateType::sfdtArrivalDate, 1, 40, all, 0, 0, false, false, false, 0, 0,
         [&](const TWeekPlanRow& r) { return base(r) && arrival(1, 40)(r); }},
        {"arrival, no upper head count", TShowForDateType::sfdtArrivalDate, -40, 40, all, 10, 0, false, false, false, 0, 0,
         [&](const TWeekPlanRow& r) { return base(r) && arrival(-40, 40)(r) && r.Pax >= 10; }},
        {"arrival, head counts", TShowForDateType::sfdtArrivalDate, -40, 40, all, 5, 20, false, false, false, 0, 0,
         [&](const TWeekPlanRow& r) { return base(r) && arrival(-40, 40)(r) && r.Pax >= 5 && r.Pax <= 20; }},
        {"arrival, booked only", TShowForDateType::sfdtArrivalDate, -40, 40, QStringLiteral("0,1,2"), 0, 0, false, false, false, 0, 0,
         [&](const TWeekPlanRow& r) { return base(r) && arrival(-40, 40)(r) && r.Status <= 2; }},
        {"created", TShowForDateType::sfdtCreateDate, -30, -8, all, 0, 0, false, false, false, 0, 0,
         [&](const TWeekPlanRow& r) { return base(r) && within(r.Created, Day(-30), Day(-8)); }},
        {"cancelled", TShowForDateType::sfdtCancelDate, -60, 0, all, 0, 0, false, false, false, 0, 0,
         [&](const TWeekPlanRow& r) { return base(r) && within(r.Cancelled, Day(-60), Day(0)); }},
        {"cancelled, future", TShowForDateType::sfdtCancelDate, 1, 60, all, 0, 0, false, false, false, 0, 0,
         [&](const TWeekPlanRow& r) { return base(r) && within(r.Cancelled, Day(1), Day(60)); }, true},
        {"created after", TShowForDateType::sfdtArrivalDate, -40, 40, all, 0, 0, true, false, false, -20, -2,
         [&](const TWeekPlanRow& r) { return base(r) && arrival(-40, 40)(r) && within(r.Created, Day(-20), Day(-2)); }},
        {"modified after", TShowForDateType::sfdtArrivalDate, -40, 40, all, 0, 0, false, true, false, -4, -2,
         [&](const TWeekPlanRow& r) { return base(r) && arrival(-40, 40)(r) && within(r.Stamp, Day(-4), Day(-2)); }},
        {"cancelled after", TShowForDateType::sfdtInhouseDate, 0, 0, all, 0, 0, false, false, true, -30, 0,
         [&](const TWeekPlanRow& r) { return base(r) && within(r.Cancelled, Day(-30), Day(0)); }},
        {"created and cancelled after", TShowForDateType::sfdtInhouseDate, 0, 0, all, 0, 0, true, false, true, -60, 0,
         [&](const TWeekPlanRow& r) { return base(r) && within(r.Cancelled, Day(-60), Day(0)) && within(r.Created, Day(-60), Day(0)); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        THallFX fx;
        fx.SelectForWeekPlanReport(false, false, false, Today() + c.From, Today() + c.To, c.Statuses, kinds, QString(), QString(), c.DateType,
                                   QString(), QString(), QString(), c.FromPax, c.ToPax, c.Created, c.Modified, c.Cancelled, Today() + c.AfterFrom,
                                   Today() + c.AfterTo);
        const QStringList expected = Keys(universe, c.Keep);
        EXPECT_EQ(Selected(fx), expected);
        // Each case keeps something and leaves something out.
        EXPECT_EQ(expected.isEmpty(), c.None);
        EXPECT_NE(expected, Keys(universe, base));
    }
}

TEST_F(THallWeekPlanTest, ListsAndFlagsNarrowTheRowsAsGiven)
{
    const QList<TWeekPlanRow> universe = Universe();
    const QString all = QStringLiteral("0,1,2,3,4,5,6,7,8");
    const auto period = [](const TWeekPlanRow& r) { return r.HasLine && r.Arrival <= Date8(Day(40)) && r.Departure >= Date8(Day(-40)); };
    const int hall = Count(QStringLiteral("SELECT ConferenceRoomNumber FROM ConferenceRooms WHERE Name = 'Sal D'"));
    const int hallType = Count(QStringLiteral("SELECT ConferenceRoomTypeNumber FROM ConferenceRooms WHERE Name = 'Sal D'"));
    const int customer = Count(QStringLiteral("SELECT MIN(a.Link) FROM ReservationAddress a JOIN ReservationAddressXTab x ON x.AddressNumber = a.AddressNumber "
                                              "JOIN ReservationConferenceLine l ON l.ReferenceNumber = x.ReferenceNumber WHERE a.Link > 0 AND l.ReferenceNumber > 0"));
    ASSERT_GT(hall, 0);
    ASSERT_GT(customer, 0);
    std::set<int> customerReferences;
    for (const QList<TDbValue>& row : Query(QStringLiteral("SELECT x.ReferenceNumber, x.GuestNumber FROM ReservationAddressXTab x JOIN ReservationAddress a ON "
                                                           "a.AddressNumber = x.AddressNumber WHERE a.Link = %1").arg(customer)).Rows)
        customerReferences.insert(row.at(0).AsInteger() * 100 + row.at(1).AsInteger());
    const struct {
        const char* Name;
        bool WithoutType, OutOfOrder;
        QString Types, Resources, HallTypes, Halls, Customers;
        std::function<bool(const TWeekPlanRow&)> Keep;
    } cases[] = {
        {"without type", true, false, QString(), QString(), QString(), QString(), QString(),
         [&](const TWeekPlanRow& r) { return period(r) && r.Reference > 0; }},
        {"out of order", false, true, QString(), QString(), QString(), QString(), QString(),
         [&](const TWeekPlanRow& r) { return period(r) && r.BookedType > 0; }},
        {"meetings", false, false, QStringLiteral("4"), QString(), QString(), QString(), QString(),
         [&](const TWeekPlanRow& r) { return period(r) && r.BookedType > 0 && r.Reference > 0 && r.Type == 4; }},
        {"courses", false, false, QString(), QStringLiteral("16"), QString(), QString(), QString(),
         [&](const TWeekPlanRow& r) { return period(r) && r.BookedType > 0 && r.Reference > 0 && r.Resource == 16; }},
        {"hall type", false, false, QString(), QString(), QString::number(hallType), QString(), QString(),
         [&](const TWeekPlanRow& r) { return period(r) && r.Reference > 0 && r.BookedType == hallType; }},
        {"hall", false, false, QString(), QString(), QString(), QString::number(hall), QString(),
         [&](const TWeekPlanRow& r) { return period(r) && r.BookedType > 0 && r.Reference > 0 && r.Hall == hall; }},
        {"customer", false, false, QString(), QString(), QString(), QString(), QString::number(customer),
         [&](const TWeekPlanRow& r) { return period(r) && r.BookedType > 0 && r.Reference > 0 && customerReferences.count(r.Reference * 100 + r.Guest) > 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        THallFX fx;
        // The blocking lines' sentinel reservations belong to no hotel.
        fx.SelectForWeekPlanReport(false, c.WithoutType, c.OutOfOrder, Today() - 40, Today() + 40, all,
                                   c.Types.isEmpty() ? all : c.Types, c.OutOfOrder ? QString() : QString::number(DemoHotel), c.Resources,
                                   TShowForDateType::sfdtArrivalDate,
                                   c.HallTypes, c.Halls, c.Customers, 0, 0, false, false, false, Today(), Today());
        const QStringList expected = Keys(universe, [&](const TWeekPlanRow& r) { return (r.Hotel == DemoHotel || c.OutOfOrder) && c.Keep(r); });
        EXPECT_EQ(Selected(fx), expected);
        EXPECT_FALSE(expected.isEmpty());
    }
    // The departure column: a line leaving at one in the night belongs to the hotel day
    // before, unless the stored date is asked for.
    const int late = Count(QStringLiteral("SELECT MIN(ReferenceNumber) FROM ReservationConferenceLine WHERE DepartureTime = '01:00' AND ReferenceNumber > 0"));
    ASSERT_GT(late, 0);
    for (const bool stored : {false, true}) {
        THallFX fx;
        fx.SelectForWeekPlanReport(stored, false, false, Today() - 40, Today() + 40, all, all, QString(), QString(),
                                   TShowForDateType::sfdtArrivalDate, QString(), QString(), QString(), 0, 0, false, false, false, Today(), Today());
        fx.Open();
        bool found = false;
        for (fx.First(); !fx.Eof(); fx.Next()) {
            if (fx.FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger() != late ||
                fx.FieldByName(QStringLiteral("DepartureTime"))->AsString() != QStringLiteral("01:00"))
                continue;
            found = true;
            const QString arrival = fx.FieldByName(QStringLiteral("ArrivalDate"))->AsString().trimmed();
            const QString departure = stored ? fx.FieldByName(QStringLiteral("DepartureDate"))->AsString().trimmed()
                                             : ReservationSQL::Date8(fx.FieldByName(QStringLiteral("DepartureDate"))->AsDateTime());
            EXPECT_EQ(departure, stored ? QDate::fromString(arrival, QStringLiteral("yyyyMMdd")).addDays(1).toString(QStringLiteral("yyyyMMdd")) : arrival);
        }
        EXPECT_TRUE(found) << stored;
    }
}

}   // namespace

// Jobs of the arrival list, the turn-away report and the room status list run on the demo
// hotel over today and last month: the report each run hands to its output, printed to a PDF
// (its first page kept as a picture) and to a spreadsheet, holds the rows plain selects count
// for the period and the hotel, and is the report of the same window opened by hand with the
// same criteria.
#include "tests/Units/reports/ReportJobTestSupport.h"

#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/reports/RoomListReportParts.h"

#include <QImage>
#include <QRegularExpression>
#include <QSet>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
QString Day8(const QDate& ADay) { return ADay.toString(S("yyyyMMdd")); }

class ReportJobDemoRunsTest : public TReportJobTest {
protected:
    // Today's and last month's periods.
    struct TPeriod {
        RADate Type;
        QDate From, To;
        const char* Name;
    };
    std::vector<TPeriod> Periods() const
    {
        const QDate today = QDateFromDateTime(Today);
        const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
        return {{RADate::radtToday, today, today, "today"}, {RADate::radtLastMonth, first, first.addMonths(1).addDays(-1), "last_month"}};
    }

};

TEST_F(ReportJobDemoRunsTest, AnArrivalsJobListsThePeriodsArrivingRowsAsTheWindowDoes)
{
    for (const TPeriod& period : Periods()) {
        SCOPED_TRACE(period.Name);
        // The statuses the window lists: booked ones from the system date on, in house,
        // departed, cancelled and no-shows before it.
        const TDbResultSet rows = Query(
            S("SELECT r.ReferenceNumber, r.GuestNumber FROM Reservations r JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
              "JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber "
              "JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber "
              "WHERE r.Status IN (%1) AND r.ReferenceNumber > 0 AND rl.ArrivalDate <> rl.DepartureDate AND m.HotelNumber = :H "
              "AND ((r.GuestNumber = 0 AND rl.ArrivalDate BETWEEN :F AND :T) OR (r.GuestNumber > 0 AND r.ArrivalDate BETWEEN :F AND :T))")
                .arg(period.Type == RADate::radtToday ? S("0, 1, 2, 3, 4") : S("5, 6, 7, 8")),
            {{S("H"), Hotel}, {S("F"), Day8(period.From)}, {S("T"), Day8(period.To)}});
        ASSERT_FALSE(rows.Rows.isEmpty());
        const TPrinted job = ByJob(RAKind::rartArrivalsRooms, period.Type, (S("job_arrivals_") + S(period.Name)).toUtf8().constData());
        for (const auto& row : rows.Rows) {
            const QString ref = RoomListReportParts::ReferenceText(int(row.at(0).AsInteger()), int(row.at(1).AsInteger()));
            EXPECT_TRUE(job.Text.contains(ref)) << ref.toStdString();
            EXPECT_TRUE(job.Sheet.contains(QString::number(row.at(0).AsInteger()))) << ref.toStdString();
        }
        // The statuses of the period's side of the system date.
        EXPECT_TRUE(job.Text.contains(period.Type == RADate::radtToday ? S("Status: Confirmed") : S("Status: In-House, Out of Hous, X-Cancelled, No-Show")));
        ExpectSamePrint(job, ByHand("aFormRoomsArrivalSpecified", DateTimeFromQDate(period.From), DateTimeFromQDate(period.To)));
    }
}

TEST_F(ReportJobDemoRunsTest, ATurnAwayJobListsThePeriodsTurnAwaysAsTheWindowDoes)
{
    // Three reservations turned away: today, in last month and two months back.
    const QDate today = QDateFromDateTime(Today);
    const QDate lastMonth = QDate(today.year(), today.month(), 1).addMonths(-1).addDays(4);
    const QDate before = lastMonth.addMonths(-1);
    const TDbResultSet candidates = Query(
        S("SELECT r.ReferenceNumber FROM Reservations r JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
          "WHERE r.GuestNumber = 0 AND m.ReservationType = 0 AND m.HotelNumber = :H ORDER BY r.ReferenceNumber"),
        {{S("H"), Hotel}});
    ASSERT_GE(candidates.RowCount(), 3);
    const QDate days[] = {today, lastMonth, before};
    QList<int> refs;
    for (int i = 0; i < 3; ++i) {
        const int ref = int(candidates.Value(i, 0).AsInteger());
        refs << ref;
        Execute(S("UPDATE Reservations SET TurnawayNumber = 1 WHERE ReferenceNumber = :R"), {{S("R"), ref}});
        Execute(S("INSERT INTO FollowUp (FollowUpNumber, Type, SubType, State, Date, CreatedDate, CreatedBy) VALUES (:F, 2, 3, 1, :D, :D, :U)"),
                {{S("F"), 910001 + i}, {S("D"), double(DateTimeFromQDate(days[i]))}, {S("U"), User}});
        Execute(S("INSERT INTO ReservationFollowUpXTab (FollowUpNumber, GuestNumber, ReferenceNumber) VALUES (:F, 0, :R)"),
                {{S("F"), 910001 + i}, {S("R"), ref}});
    }
    for (const TPeriod& period : Periods()) {
        SCOPED_TRACE(period.Name);
        // The turn-aways recorded in the period, by the plain select.
        const TDbResultSet inPeriod = Query(
            S("SELECT DISTINCT x.ReferenceNumber FROM ReservationFollowUpXTab x JOIN FollowUp f ON f.FollowUpNumber = x.FollowUpNumber "
              "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
              "WHERE r.TurnawayNumber IS NOT NULL AND f.Date >= :F AND f.Date < :T"),
            {{S("F"), double(DateTimeFromQDate(period.From))}, {S("T"), double(DateTimeFromQDate(period.To.addDays(1)))}});
        QSet<int> expected;
        for (const auto& row : inPeriod.Rows)
            expected << int(row.at(0).AsInteger());
        ASSERT_EQ(expected.size(), 1);
        const TPrinted job = ByJob(RAKind::rartTurnAway, period.Type, (S("job_turnaway_") + S(period.Name)).toUtf8().constData());
        // A turn-away's line starts with the day it was recorded.
        for (int i = 0; i < 3; ++i) {
            const QRegularExpression listed(S("^\\s*%1\\s").arg(QRegularExpression::escape(DateToStr(DateTimeFromQDate(days[i])))),
                                            QRegularExpression::MultilineOption);
            EXPECT_EQ(job.Text.contains(listed), expected.contains(refs[i])) << refs[i];
        }
        int total = 0;
        for (const auto& m : QRegularExpression(S("Total cancelled reservations for [^:]+: (\\d+)")).globalMatch(job.Text))
            total += m.captured(1).toInt();
        EXPECT_EQ(total, expected.size());
        ExpectSamePrint(job, ByHand("aTurnAway", DateTimeFromQDate(period.From), DateTimeFromQDate(period.To)));
    }
}

TEST_F(ReportJobDemoRunsTest, ARoomStatusJobListsEveryRoomOfTheHotelAsTheWindowDoes)
{
    const TDbResultSet rooms = Query(S("SELECT Number FROM Rooms WHERE HotelNumber = :H"), {{S("H"), Hotel}});
    ASSERT_FALSE(rooms.Rows.isEmpty());
    for (const TPeriod& period : Periods()) {
        SCOPED_TRACE(period.Name);
        const TPrinted job = ByJob(RAKind::rartCleanRoomStatus, period.Type, (S("job_roomstatus_") + S(period.Name)).toUtf8().constData());
        for (const auto& row : rooms.Rows) {
            const QRegularExpression line(S("^[ \\t]*%1([ \\t].*)?$").arg(row.at(0).AsInteger()), QRegularExpression::MultilineOption);
            EXPECT_TRUE(job.Text.contains(line)) << row.at(0).AsInteger();
        }
        ExpectSamePrint(job, ByHand("aRoomStatus", DateTimeFromQDate(period.From), DateTimeFromQDate(period.To)));
    }
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(S("|")).toStdString();
}

}   // namespace

// The hotel manager's three procedures over the small demo hotel, for a run date in the
// middle of the past month (its stays checked out) and for the system date: the segment
// figures against plain sums over MISTable for two choices of VAT and package, the key line
// and the room-type sections against plain counts over the room lines, and the filters of
// product, owner state and corrections on rows written for the case.
#include "tests/Units/statistics/StatisticsTestSupport.h"

#include "Platform/rtl/Currency.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/statistics/HotelManagerRoutines.h"

#include <QStringList>
#include <map>
#include <thread>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

constexpr int LastSoldToRunDate = static_cast<int>(TReservationStatus::rsOutOfHouse);
constexpr int LastSoldAfterRunDate = static_cast<int>(TReservationStatus::rsInhouse);
constexpr int NoShow = static_cast<int>(TReservationStatus::rsNoShow);

// The room lines of reservations with their head row, as a plain join.
const QString Lines = S("FROM ReservationRoomLine rl "
                        "INNER JOIN ReservationRoomLineXTab rlx ON rlx.LINENUMBER = rl.LINENUMBER AND rlx.GuestNumber = 0 "
                        "INNER JOIN Reservations r ON r.ReferenceNumber = rlx.ReferenceNumber AND r.GuestNumber = 0 "
                        "INNER JOIN ReservationMain rm ON rm.REFERENCENUMBER = rlx.ReferenceNumber "
                        "WHERE rlx.ReferenceNumber > 0 AND rm.HOTELNUMBER = 1 ");

class THotelManagerRoutinesTest : public TStatisticsTest {
protected:
    // The two run dates every figure is checked for.
    QList<QDate> RunDates() const
    {
        const QDate past = QDate(Today().year(), Today().month(), 15).addMonths(-1);
        return {past, Today()};
    }

    TDbResultSet Segments(const QDate& ARun, bool AVat, bool APackage) const
    {
        return Query(S("EXEC HotelmanagerSegments2 :P1, :P2, :P3, :P4, :P5, :P6, :P7, :P8, :P9, :P10, :P11"),
                     {{S("P1"), Date8(ARun)}, {S("P2"), S("1")}, {S("P3"), AVat}, {S("P4"), APackage}, {S("P5"), false},
                      {S("P6"), false}, {S("P7"), false}, {S("P8"), 2}, {S("P9"), true}, {S("P10"), true}, {S("P11"), false}});
    }

    TDbResultSet KeyLine(const QDate& ARun, const QString& AHotels = S("1"), Currency AAdditional = Currency(0), int AHours = 0,
                         int AOwner = 2, bool ANul = true, bool AEmpty = true) const
    {
        return Query(S("EXEC HotelmanagerReservations :P1, :P2, :P3, :P4, :P5, :P6, :P7, :P8, :P9, :P10, :P11, :P12"),
                     {{S("P1"), Date8(ARun)}, {S("P2"), AHotels}, {S("P3"), false}, {S("P4"), true}, {S("P5"), true}, {S("P6"), AOwner},
                      {S("P7"), ANul}, {S("P8"), AEmpty}, {S("P9"), AAdditional}, {S("P10"), AHours}, {S("P11"), false},
                      {S("P12"), false}});
    }

    // Rooms per booked type of one section kind and period (0 today, 1 month, 2 year, 3 and
    // 4 the remaining month and year).
    std::map<int, int> Section(const QDate& ARun, int AKind, int APeriod) const
    {
        const QString year = APeriod == 0 ? QString() : QString::number(ARun.year());
        const QString month = APeriod == 1 || APeriod == 3 ? ARun.toString(S("MM")) : QString();
        const TDbResultSet rs = Query(S("EXEC HotelManagerNumberOfRooms :P1, :P2, :P3, :P4, :P5, :P6, :P7, 0, :P8, :P9, :P10"),
                                      {{S("P1"), Date8(ARun)}, {S("P2"), year}, {S("P3"), month}, {S("P4"), S("1")}, {S("P5"), AKind},
                                       {S("P6"), false}, {S("P7"), APeriod >= 3}, {S("P8"), 2}, {S("P9"), true}, {S("P10"), true}});
        std::map<int, int> counts;
        for (int r = 0; r < rs.RowCount(); ++r)
            counts[rs.Value(r, S("BookedTypeNumber")).AsInteger()] = rs.Value(r, S("cnt")).AsInteger();
        return counts;
    }

    struct TSpan {
        QDate First, Last;
    };
    static TSpan Span(const QDate& ARun, int APeriod)
    {
        const QDate month(ARun.year(), ARun.month(), 1);
        switch (APeriod) {
        case 0: return {ARun, ARun};
        case 1: return {month, ARun};
        case 2: return {QDate(ARun.year(), 1, 1), ARun};
        case 3: return {ARun.addDays(1), month.addMonths(1).addDays(-1)};
        default: return {ARun.addDays(1), QDate(ARun.year(), 12, 31)};
        }
    }

    // The status condition of a line on a day, as the run date divides the days.
    static QString SoldOn(const QString& ADayColumn, const QDate& ARun)
    {
        return S("r.Status <= CASE WHEN %1 <= '%2' THEN %3 ELSE %4 END")
            .arg(ADayColumn, Date8(ARun))
            .arg(LastSoldToRunDate)
            .arg(LastSoldAfterRunDate);
    }

    // Room nights in house over the span, counted night by night.
    int Nights(const QDate& ARun, const TSpan& ASpan) const
    {
        int nights = 0;
        for (QDate day = ASpan.First; day <= ASpan.Last; day = day.addDays(1))
            nights += Count(S("SELECT ISNULL(SUM(rl.NumberOfRooms), 0) ") + Lines +
                            S("AND rl.ArrivalDate <= '%1' AND rl.DepartureDate > '%1' AND r.Status <= %2")
                                .arg(Date8(day))
                                .arg(day <= ARun ? LastSoldToRunDate : LastSoldAfterRunDate));
        return nights;
    }

    // Rooms of lines arriving in the span under a condition, per booked type.
    std::map<int, int> Arriving(const TSpan& ASpan, const QString& ACondition) const
    {
        std::map<int, int> counts;
        const TDbResultSet rs = Query(S("SELECT rl.BookedTypeNumber, SUM(rl.NumberOfRooms) ") + Lines +
                                      S("AND rl.ArrivalDate BETWEEN '%1' AND '%2' AND %3 GROUP BY rl.BookedTypeNumber")
                                          .arg(Date8(ASpan.First), Date8(ASpan.Last), ACondition));
        for (const QList<TDbValue>& row : rs.Rows)
            counts[row.at(0).AsInteger()] = row.at(1).AsInteger();
        return counts;
    }
    static int Sum(const std::map<int, int>& ACounts)
    {
        int sum = 0;
        for (const auto& [type, count] : ACounts)
            sum += count;
        return sum;
    }
};

TEST_F(THotelManagerRoutinesTest, SegmentFiguresAreThePlainSumsOfTheRoomRowsOfMISTable)
{
    const struct {
        bool Vat, Package;
        const char* Price;
    } prices[] = {
        {true, true, "ISNULL(ActualPrice, 0) + ISNULL(ActualPackage, 0) + ISNULL(BookedPrice, 0) + ISNULL(BookedPackage, 0)"},
        {false, false, "ISNULL(ActualPrice, 0) - ISNULL(ActualVatOfPrice, 0) + ISNULL(BookedPrice, 0) - ISNULL(BookedVatOfPrice, 0)"},
    };
    const char* periods[][3] = {{"todayNumberOfRooms", "todayPax", "TodayPrice"},
                                {"MonthNumberOfRooms", "MonthPax", "MonthPrice"},
                                {"YearNumberOfRooms", "YearPax", "YearPrice"}};
    for (const QDate& run : RunDates())
        for (const auto& price : prices) {
            SCOPED_TRACE(Date8(run).toStdString() + (price.Vat ? " with VAT and package" : " without"));
            const TDbResultSet rs = Segments(run, price.Vat, price.Package);
            ASSERT_GT(rs.RowCount(), 1);
            int checked = 0;
            for (int period = 0; period < 3; ++period) {
                const TSpan span = Span(run, period);
                const TDbResultSet plain = Query(
                    S("SELECT SegmentNumber, SUM(ISNULL(ActualNumberOfRooms, 0) + ISNULL(BookedNumberOfRooms, 0)), "
                      "SUM(ISNULL(ActualAdult, 0) + ISNULL(BookedAdult, 0) + ISNULL(ActualChildren1, 0) + ISNULL(BookedChildren1, 0) "
                      "  + ISNULL(ActualChildren2, 0) + ISNULL(BookedChildren2, 0)), SUM(%1) FROM MISTable "
                      "WHERE ValueType = 1 AND DateStamp BETWEEN '%2' AND '%3' AND ISNULL(CorrectionDeleted, 0) = 0 "
                      "  AND ISNULL(CorrectionMoved, 0) = 0 AND ISNULL(WareType, 0) NOT IN (10,11,12,13,14,15,16,17,18) "
                      "GROUP BY SegmentNumber")
                        .arg(S(price.Price), Date8(span.First), Date8(span.Last)));
                std::map<int, std::tuple<int, int, Currency>> expected;
                for (const QList<TDbValue>& row : plain.Rows)
                    expected[row.at(0).AsInteger()] = {row.at(1).AsInteger(), row.at(2).AsInteger(), Currency(row.at(3).AsFloat())};
                for (int r = 0; r < rs.RowCount(); ++r) {
                    const auto [rooms, pax, amount] = expected[rs.Value(r, S("SegmentNumber")).AsInteger()];
                    EXPECT_EQ(rs.Value(r, S(periods[period][0])).AsInteger(), rooms) << periods[period][0];
                    EXPECT_EQ(rs.Value(r, S(periods[period][1])).AsInteger(), pax) << periods[period][1];
                    EXPECT_EQ(rs.Value(r, S(periods[period][2])).AsCurrency(), amount) << periods[period][2];
                    checked += rooms;
                }
            }
            EXPECT_GT(checked, 0);
        }
}

TEST_F(THotelManagerRoutinesTest, TheRemainingPeriodsOfTheSegmentsAreTheBookedRowsAfterTheRunDate)
{
    const QDate run = Today();
    const TDbResultSet rs = Segments(run, true, true);
    ASSERT_GT(rs.RowCount(), 0);
    for (const auto& [period, rooms, price, average] :
         {std::tuple{3, "monthbudgetnumberofrooms", "monthbudgetprice", "monthbudgetavgprice"},
          std::tuple{4, "Yearbudgetnumberofrooms", "yearbudgetprice", "yearbudgetavgprice"}}) {
        const TSpan span = Span(run, period);
        int total = 0, expected = 0;
        for (int r = 0; r < rs.RowCount(); ++r) {
            total += rs.Value(r, S(rooms)).AsInteger();
            const int n = rs.Value(r, S(rooms)).AsInteger();
            const Currency sum = rs.Value(r, S(price)).AsCurrency();
            EXPECT_EQ(rs.Value(r, S(average)).AsCurrency(), n == 0 ? Currency(0) : Currency(double(sum) / n)) << average;
        }
        expected = Count(S("SELECT SUM(ISNULL(BookedNumberOfRooms, 0)) FROM MISTable WHERE ValueType = 1 "
                           "AND DateStamp BETWEEN '%1' AND '%2' AND ISNULL(CorrectionDeleted, 0) = 0 AND ISNULL(CorrectionMoved, 0) = 0 "
                           "AND ISNULL(WareType, 0) NOT IN (10,11,12,13,14,15,16,17,18)")
                             .arg(Date8(span.First), Date8(span.Last)));
        EXPECT_EQ(total, expected) << rooms;
        EXPECT_GT(total, 0) << rooms;
    }
}

TEST_F(THotelManagerRoutinesTest, TheKeyLineCountsNightsArrivalsNoShowsAndDayRoomsAsTheRoomLinesDo)
{
    const char* names[][5] = {
        {"todaynumberofrooms", "todaynumberofroomsarrivals", "todaynoshow", "TodayNumberOfDayrooms", "todaystays"},
        {"monthnumberofrooms", "MonthNumberOfRoomsArrivals", "MonthNoshow", "MonthNumberOfDayrooms", "monthstays"},
        {"yearnumberofrooms", "YearNumberOfRoomsArrivals", "YearNoshow", "YearNumberOfDayrooms", "yearstays"},
        {"monthbudgetnumberofrooms", "monthbudgetnumberofroomsarrivals", nullptr, "monthBudgetnumberofdayrooms", "monthBudgetstays"},
        {"Yearbudgetnumberofrooms", "Yearbudgetnumberofroomsarrivals", nullptr, "YearBudgetnumberofdayrooms", "YearBudgetstays"}};
    int seen[4] = {};
    for (const QDate& run : RunDates()) {
        const TDbResultSet rs = KeyLine(run);
        ASSERT_EQ(rs.RowCount(), 1);
        for (int period = 0; period < 5; ++period) {
            SCOPED_TRACE(Date8(run).toStdString() + " " + names[period][0]);
            const TSpan span = Span(run, period);
            const int nights = Nights(run, span);
            const int arriving = Sum(Arriving(span, SoldOn(S("rl.ArrivalDate"), run)));
            EXPECT_EQ(rs.Value(0, S(names[period][0])).AsInteger(), nights);
            EXPECT_EQ(rs.Value(0, S(names[period][1])).AsInteger(), arriving);
            if (names[period][2]) {
                const int noShows = Sum(Arriving(span, S("r.Status = %1").arg(NoShow)));
                EXPECT_EQ(rs.Value(0, S(names[period][2])).AsInteger(), noShows);
                seen[2] += noShows;
            }
            const int dayRooms = Sum(Arriving(span, SoldOn(S("rl.ArrivalDate"), run) + S(" AND rl.ArrivalDate = rl.DepartureDate")));
            EXPECT_EQ(rs.Value(0, S(names[period][3])).AsInteger(), dayRooms);
            // Stay nights are the nights in house that are not the line's arrival night.
            EXPECT_EQ(rs.Value(0, S(names[period][4])).AsInteger(),
                      nights - Sum(Arriving(span, SoldOn(S("rl.ArrivalDate"), run) + S(" AND rl.ArrivalDate < rl.DepartureDate"))));
            seen[0] += nights;
            seen[1] += arriving;
            seen[3] += dayRooms;
        }
        // The rooms and beds forms split the whole: the demo's rooms have no parents.
        EXPECT_EQ(rs.Value(0, S("todaynumberofroomsRooms")).AsInteger() + rs.Value(0, S("todaynumberofroomsBeds")).AsInteger(),
                  rs.Value(0, S("todaynumberofrooms")).AsInteger());
    }
    for (const int n : seen)
        EXPECT_GT(n, 0);
}

TEST_F(THotelManagerRoutinesTest, EachSectionCountsItsRoomsPerBookedTypeAsTheRoomLinesDo)
{
    for (const QDate& run : RunDates()) {
        const QString sold = SoldOn(S("rl.ArrivalDate"), run);
        const struct {
            int Kind;
            QString Condition;
        } kinds[] = {{HotelManagerRoutines::hmsArriving, sold},
                     {HotelManagerRoutines::hmsWalkin, sold + S(" AND rm.ReservationType = %1").arg(int(TReservationType::rtWalkIn))},
                     {HotelManagerRoutines::hmsNoShow, S("r.Status = %1").arg(NoShow)},
                     {HotelManagerRoutines::hmsDayRooms, sold + S(" AND rl.ArrivalDate = rl.DepartureDate")},
                     {HotelManagerRoutines::hmsUpgraded,
                      sold + S(" AND EXISTS (SELECT * FROM Rooms ro WHERE ro.RoomNumber = rl.RoomNumber "
                               "AND ro.RoomTypeNumber <> rl.BookedTypeNumber)")}};
        for (const auto& kind : kinds)
            for (int period = 0; period < 5; ++period) {
                SCOPED_TRACE(QStringLiteral("kind %1 period %2").arg(kind.Kind).arg(period).toStdString());
                const std::map<int, int> counts = Section(run, kind.Kind, period);
                EXPECT_EQ(counts, Arriving(Span(run, period), kind.Condition));
                if (run == Today() && period == 2 && kind.Kind != HotelManagerRoutines::hmsUpgraded)
                    EXPECT_FALSE(counts.empty());
            }
    }
    // Early departures: the rooms of the reservations checked out early in the period, up to
    // the system date, by which the demo has some.
    for (int period = 0; period < 3; ++period) {
        const TSpan span = Span(Today(), period);
        std::map<int, int> expected;
        const TDbResultSet rs = Query(S("SELECT rl.BookedTypeNumber, SUM(rl.NumberOfRooms) ") + Lines +
                                      S("AND EXISTS (SELECT * FROM StatisticLeads sl WHERE sl.ReferenceNumber = rlx.ReferenceNumber "
                                        "AND sl.Type = 1 AND sl.SystemDateTime >= :F AND sl.SystemDateTime < :A) "
                                        "GROUP BY rl.BookedTypeNumber"),
                                      {{S("F"), TDbValue(Day(span.First))}, {S("A"), TDbValue(Day(span.Last.addDays(1)))}});
        for (const QList<TDbValue>& row : rs.Rows)
            expected[row.at(0).AsInteger()] = row.at(1).AsInteger();
        EXPECT_EQ(Section(Today(), HotelManagerRoutines::hmsEarlyDeparture, period), expected) << period;
        if (period == 2)
            EXPECT_FALSE(expected.empty());
    }
}

TEST_F(THotelManagerRoutinesTest, ProductOwnerAndCorrectionRulesChooseTheRowsCounted)
{
    const QDate run = RunDates().first();
    const QString day = Date8(run);
    const int hotel = HotelCustomer();
    const int segment = Count(S("SELECT MIN(SegmentNumber) FROM MISTable WHERE ValueType = 1"));
    // Four room rows of a case on the run date: a NUL product, no product, an owner's, a
    // correction; each one room at 1000.
    const struct {
        const char* Product;
        int Owner, Moved;
    } rows[] = {{"-1", 0, 0}, {"NULL", 0, 0}, {"77", 1, 0}, {"77", 0, 1}};
    for (const auto& row : rows)
        Execute(S("INSERT INTO MISTable (DateStamp, HotelCustomerNumber, ValueType, SegmentNumber, PointOfSaleNumber, RoomTypeNumber, "
                  "ActualNumberOfRooms, ActualPrice, ProductNumber, OwnerReservation, CorrectionMoved) "
                  "VALUES ('%1', %2, 1, %3, 1, 1, 1, 1000, %4, %5, %6)")
                    .arg(day)
                    .arg(hotel)
                    .arg(segment)
                    .arg(S(row.Product))
                    .arg(row.Owner)
                    .arg(row.Moved));
    const auto rooms = [&](bool AKorr, int AOwner, bool ANul, bool AEmpty) {
        const TDbResultSet rs = Query(S("EXEC HotelmanagerSegments2 :P1, :P2, 1, 1, :P5, 0, 0, :P8, :P9, :P10, 0"),
                                      {{S("P1"), day}, {S("P2"), S("1")}, {S("P5"), AKorr}, {S("P8"), AOwner}, {S("P9"), ANul},
                                       {S("P10"), AEmpty}});
        for (int r = 0; r < rs.RowCount(); ++r)
            if (rs.Value(r, S("SegmentNumber")).AsInteger() == segment)
                return rs.Value(r, S("todayNumberOfRooms")).AsInteger();
        return 0;
    };
    // The same rooms by plain SQL over the segment's room rows of the day.
    const auto plain = [&](const char* ACondition) {
        return Count(S("SELECT SUM(ISNULL(ActualNumberOfRooms, 0) + ISNULL(BookedNumberOfRooms, 0)) FROM MISTable "
                       "WHERE ValueType = 1 AND DateStamp = '%1' AND SegmentNumber = %2 "
                       "AND ISNULL(WareType, 0) NOT IN (10,11,12,13,14,15,16,17,18) AND %3")
                         .arg(day)
                         .arg(segment)
                         .arg(S(ACondition)));
    };
    const int all = rooms(true, 2, true, true);
    EXPECT_EQ(all, plain("1 = 1"));
    const struct {
        const char* Name;
        bool Korr;
        int Owner;
        bool Nul, Empty;
        const char* Condition;
    } cases[] = {{"without corrections", false, 2, true, true, "ISNULL(CorrectionMoved, 0) = 0 AND ISNULL(CorrectionDeleted, 0) = 0"},
                 {"without the NUL product", true, 2, false, true, "ISNULL(ProductNumber, 0) <> -1"},
                 {"without empty products", true, 2, true, false, "ISNULL(ProductNumber, 0) <> 0"},
                 {"without owners", true, 0, true, true, "ISNULL(OwnerReservation, 0) = 0"},
                 {"owners only", true, 1, true, true, "ISNULL(OwnerReservation, 0) = 1"}};
    for (const auto& c : cases) {
        const int counted = rooms(c.Korr, c.Owner, c.Nul, c.Empty);
        EXPECT_EQ(counted, plain(c.Condition)) << c.Name;
        // The case's own row is the one left out.
        EXPECT_LT(counted, all) << c.Name;
    }
}

// The procedures keep the year's lines between calls of one session: a line written in
// between, on the same session or on another connection, counts in the next call.
TEST_F(THotelManagerRoutinesTest, RepeatedCallsOnOneSessionCountTheLinesWrittenInBetween)
{
    const QDate run = Today();
    const TSpan year = Span(run, 2);
    const QString sold = SoldOn(S("rl.ArrivalDate"), run);
    TDbEngine engine(DatabaseFile);
    const auto session = engine.CreateSession();
    const auto section = [&] {
        const TDbResultSet rs = session->Query(
            S("EXEC HotelManagerNumberOfRooms :P1, :P2, '', '1', :P5, 0, 0, 0, 2, 1, 1"),
            {{S("P1"), Date8(run)}, {S("P2"), QString::number(run.year())}, {S("P5"), int(HotelManagerRoutines::hmsArriving)}});
        std::map<int, int> counts;
        for (int r = 0; r < rs.RowCount(); ++r)
            counts[rs.Value(r, S("BookedTypeNumber")).AsInteger()] = rs.Value(r, S("cnt")).AsInteger();
        return counts;
    };
    const std::map<int, int> before = section();
    ASSERT_EQ(before, Arriving(year, sold));
    ASSERT_FALSE(before.empty());
    // One line arriving this year gets three more rooms, first on the session itself.
    const int line = Count(S("SELECT MIN(rl.LINENUMBER) ") + Lines + S("AND rl.ArrivalDate BETWEEN '%1' AND '%2' AND %3")
                                                                       .arg(Date8(year.First), Date8(year.Last), sold));
    ASSERT_GT(line, 0);
    session->Execute(S("UPDATE ReservationRoomLine SET NumberOfRooms = NumberOfRooms + 3 WHERE LINENUMBER = %1").arg(line));
    const std::map<int, int> mine = section();
    EXPECT_EQ(mine, Arriving(year, sold));
    EXPECT_EQ(Sum(mine), Sum(before) + 3);
    // Then on a connection of its own, from another thread.
    std::thread([&] { Execute(S("UPDATE ReservationRoomLine SET NumberOfRooms = NumberOfRooms - 3 WHERE LINENUMBER = %1").arg(line)); })
        .join();
    EXPECT_EQ(section(), before);
}

TEST_F(THotelManagerRoutinesTest, TurnoverPerHourAddsTheAdditionsToTodaysRevenueAndIsZeroWithoutHours)
{
    const QDate run = RunDates().first();
    const TDbResultSet without = KeyLine(run);
    const Currency revenue = without.Value(0, S("TodayRevPar")).AsCurrency();
    ASSERT_GT(revenue, Currency(0));
    EXPECT_EQ(without.Value(0, S("TodayTurnoverperHour")).AsCurrency(), Currency(0));
    const TDbResultSet with = KeyLine(run, S("1"), Currency(500), 8);
    EXPECT_EQ(with.Value(0, S("TodayTurnoverperHour")).AsCurrency(), Currency(double(revenue + Currency(500)) / 8));
    // The window's columns are there, named as it writes them.
    for (const char* column : {"toDayOccPercentRooms", "RemainingYearOutOfOrderBeds", "MonthNumberofroomsRooms", "TodayAdultBeds",
                               "monthbudgetpaxperroomRooms", "YearBudgetRevParBeds", "MonthnoshowRooms"})
        EXPECT_GE(with.Columns.isEmpty() ? -1 : with.ColumnIndex(S(column)), 0) << column;
}

TEST_F(THotelManagerRoutinesTest, AHotelListOfAnotherHotelOrARunDateThatIsNoDay)
{
    const QDate run = RunDates().first();
    const TDbResultSet other = KeyLine(run, S("99"));
    ASSERT_EQ(other.RowCount(), 1);
    EXPECT_EQ(other.Value(0, S("monthnumberofrooms")).AsInteger(), 0);
    EXPECT_EQ(other.Value(0, S("MonthRevPar")).AsCurrency(), Currency(0));
    EXPECT_ANY_THROW(KeyLine(run, S("1;DROP TABLE Rooms")));
    EXPECT_ANY_THROW(Query(S("EXEC HotelmanagerSegments2 'tomorrow', '1'")));
}

}   // namespace

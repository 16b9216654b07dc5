// The MIS generator: its start from the data class as a recording stand-in sees it, and the
// engine's routine on a copy of a two-hotel demo chain for a past month, the system date
// and a stretch ahead, against the demo's own MIS rows and plain counts of the room lines;
// the rows it must leave (other days, restaurant, other, provision and correction rows)
// counted before and after; a second run leaves the same rows.
#include "tests/Units/statistics/StatisticsTestSupport.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/RecordingProcedure.h"

#include "Units/data/BaseX.h"
#include "Units/data/DataComponents.h"
#include "Units/statistics/MISTableFX.h"
#include "Units/statistics/TurnoverMISRoutines.h"

#include <QStringList>
#include <map>
#include <ostream>
#include <tuple>

namespace {

// Day, hotel customer and room type.
using TKey = std::tuple<QString, int, int>;
// Rooms, persons and the night's amount with its package.
struct TFigures {
    int Rooms = 0, Persons = 0;
    Currency Total;
    bool operator==(const TFigures&) const = default;
};
void PrintTo(const TFigures& AFigures, std::ostream* AOut)
{
    *AOut << AFigures.Rooms << " rooms, " << AFigures.Persons << " persons, " << AFigures.Total.ToDouble();
}
using TByKey = std::map<TKey, TFigures>;

// The rows the generator computes: rooms, halls and day meetings and the package rows, of
// bookings, outside provision and corrections.
const QString Generated = QStringLiteral(
    "ReferenceNumber > 0 AND (ValueType IN (1, 2, 3) OR IsPackage = 1) AND ISNULL(CorrectionDeleted, 0) = 0 "
    "AND ISNULL(CorrectionMoved, 0) = 0 AND ISNULL(WareType, 0) NOT IN (10,11,12,13,14,15,16,17,18)");
// The room rows among them.
const QString RoomRows = Generated + QStringLiteral(" AND ValueType = 1");

class TTurnoverMISTest : public TStatisticsTest {
protected:
    // Two hotels with owners' rooms, groups with name lists, allotments and conferences.
    static void SetUpTestSuite()
    {
        FDemo = std::make_unique<TDemoFixture>([] {
            TDemoOptions options = TDemoOptions::Small();
            options.HotelRooms = {12, 12};
            options.Today = TDemoFixture::DefaultToday();
            return options;
        }());
    }

    // The room rows of the period per day, hotel and room type.
    TByKey MisRooms(const QDate& AFrom, const QDate& ATo, const QString& AExtra = {}) const
    {
        TByKey result;
        const TDbResultSet rs = Query(
            QStringLiteral("SELECT DateStamp, HotelCustomerNumber, RoomTypeNumber, SUM(ActualNumberOfRooms + BookedNumberOfRooms), "
                           "SUM(ActualAdult + BookedAdult + ActualChildren1 + BookedChildren1 + ActualChildren2 + BookedChildren2), "
                           "SUM(ActualPrice + ActualPackage + BookedPrice + BookedPackage) FROM MISTable "
                           "WHERE DateStamp BETWEEN :F AND :T AND %1 %2 GROUP BY DateStamp, HotelCustomerNumber, RoomTypeNumber")
                .arg(RoomRows, AExtra),
            {{QStringLiteral("F"), Date8(AFrom)}, {QStringLiteral("T"), Date8(ATo)}});
        for (const auto& row : rs.Rows)
            result[{row.at(0).AsString(), row.at(1).AsInteger(), row.at(2).AsInteger()}] = {
                int(row.at(3).AsInteger()), int(row.at(4).AsInteger()), row.at(5).IsNull() ? Currency() : row.at(5).AsCurrency()};
        return result;
    }

    // A plain count of the room lines that hold a room on each day of the period: a night
    // from arrival to the day before departure, a day room on its day; of bookings that hold
    // rooms (not waiting list, cancelled or no-show).
    TByKey LineRooms(const QDate& AFrom, const QDate& ATo) const
    {
        TByKey result;
        for (QDate day = AFrom; day <= ATo; day = day.addDays(1)) {
            const TDbResultSet rs = Query(
                QStringLiteral("SELECT m.FkCustomerHotel, l.BookedTypeNumber, SUM(l.NumberOfRooms), SUM(l.Adults + l.Children1 + l.Children2) "
                               "FROM ReservationRoomline l "
                               "INNER JOIN ReservationRoomLineXTab x ON x.LINENUMBER = l.LINENUMBER AND x.ReferenceNumber > 0 AND x.GuestNumber = 0 "
                               "INNER JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = 0 "
                               "INNER JOIN ReservationMain m ON m.REFERENCENUMBER = x.ReferenceNumber "
                               "WHERE r.Status IN (0, 1, 2, 4, 5, 6) "
                               "AND ((l.ArrivalDate <= :D AND l.DepartureDate > :D) OR (l.ArrivalDate = :D AND l.DepartureDate = :D)) "
                               "GROUP BY m.FkCustomerHotel, l.BookedTypeNumber"),
                {{QStringLiteral("D"), Date8(day)}});
            for (const auto& row : rs.Rows)
                result[{Date8(day), row.at(0).AsInteger(), row.at(1).AsInteger()}] = {int(row.at(2).AsInteger()), int(row.at(3).AsInteger()),
                                                                                       Currency()};
        }
        return result;
    }

    static TByKey WithoutAmounts(TByKey AFigures)
    {
        for (auto& [key, figures] : AFigures)
            figures.Total = Currency();
        return AFigures;
    }

    // Count and amount of the rows a condition keeps.
    QString Tally(const QString& ACondition) const
    {
        const TDbResultSet rs = Query(QStringLiteral("SELECT COUNT(*), SUM(ActualPrice + BookedPrice + ActualPackage + BookedPackage), "
                                                     "SUM(ActualNumberOfRooms + BookedNumberOfRooms) FROM MISTable WHERE %1")
                                          .arg(ACondition));
        return QStringLiteral("%1 rows, %2, %3 rooms").arg(rs.Value(0, 0).AsString(), rs.Value(0, 1).AsString(), rs.Value(0, 2).AsString());
    }

    // Every generated row of the period, every column, in one order.
    QStringList Rows(const QDate& AFrom, const QDate& ATo) const
    {
        QStringList rows;
        const TDbResultSet rs = Query(QStringLiteral("SELECT * FROM MISTable WHERE DateStamp BETWEEN :F AND :T AND %1 "
                                                     "ORDER BY DateStamp, ReferenceNumber, GuestNumber, ValueType, RoomTypeNumber, "
                                                     "ProductWareLinkNumber, WareNumber")
                                          .arg(Generated),
                                      {{QStringLiteral("F"), Date8(AFrom)}, {QStringLiteral("T"), Date8(ATo)}});
        for (const auto& row : rs.Rows) {
            QStringList cells;
            for (const TDbValue& v : row)
                cells << (v.IsNull() ? QStringLiteral("null") : v.AsString());
            rows << cells.join(u'|');
        }
        return rows;
    }

    // Runs the generator through the data class on a state of its own in a transaction,
    // committed; the dates as the data class takes them (0: not given).
    static void Generate(TDateTime AFrom, TDateTime ATo)
    {
        TDbState* state = TXState::Get(QStringLiteral("TurnoverMIS"), nullptr, true);
        bool ran = false;
        try {
            ran = TMISTableFX::GenerateTurnoverMIS(state, false, false, 0, AFrom, false, false, ATo);
        } catch (...) {
            TXState::Drop(state, false);
            throw;
        }
        TXState::Drop(state, true);
        EXPECT_TRUE(ran);
    }
    static void Generate(const QDate& AFrom, const QDate& ATo) { Generate(Day(AFrom), Day(ATo)); }

    // "AND ReferenceNumber IN (...)": the bookings of the period the demo's own MIS rows of
    // those value types come from (the chain's hand-made conference and seminar bookings
    // have none).
    QString DemoBookings(const QDate& AFrom, const QDate& ATo, const QString& AValueTypes) const
    {
        QStringList references;
        for (const auto& row : Query(QStringLiteral("SELECT DISTINCT ReferenceNumber FROM MISTable WHERE DateStamp BETWEEN :F AND :T "
                                                    "AND ValueType IN (%1) AND ReferenceNumber > 0")
                                         .arg(AValueTypes),
                                     {{QStringLiteral("F"), Date8(AFrom)}, {QStringLiteral("T"), Date8(ATo)}})
                                   .Rows)
            references << row.at(0).AsString();
        return QStringLiteral("AND ReferenceNumber IN (%1)").arg(references.isEmpty() ? QStringLiteral("-1") : references.join(u','));
    }
};

TEST_F(TTurnoverMISTest, WithoutAStateNothingRunsAndTheUnsetParametersKeepTheirDefaults)
{
    const QString before = Tally(QStringLiteral("1 = 1"));
    EXPECT_FALSE(TMISTableFX::GenerateTurnoverMIS(nullptr, true, true, 2, Day(Today()), true, true, Day(Today())));
    EXPECT_EQ(Tally(QStringLiteral("1 = 1")), before);

    const std::optional<TDbProcedureDef> real = DbUnregisterProcedure(QStringLiteral("GenerateTurnoverMIS"));
    ASSERT_TRUE(real.has_value());
    // Defaults no caller could pass, so that a record tells a left-out parameter apart.
    RegisterRecordingProcedure(QStringLiteral("GenerateTurnoverMIS"),
                               {DbIn(QStringLiteral("DayProduct"), TDbDataType::dtUnknown, TDbValue(QStringLiteral("default"))),
                                DbIn(QStringLiteral("SameVAT"), TDbDataType::dtUnknown, TDbValue(QStringLiteral("default"))),
                                DbIn(QStringLiteral("GetVATFrom"), TDbDataType::dtUnknown, TDbValue(QStringLiteral("default"))),
                                DbIn(QStringLiteral("CalcMISFromDate"), TDbDataType::dtUnknown, TDbValue(QStringLiteral("default"))),
                                DbIn(QStringLiteral("CalcSystemDateOnly"), TDbDataType::dtUnknown, TDbValue(QStringLiteral("default"))),
                                DbIn(QStringLiteral("CalcOnlyChangedReservations"), TDbDataType::dtUnknown, TDbValue(QStringLiteral("default"))),
                                DbIn(QStringLiteral("CalcMISToDate"), TDbDataType::dtUnknown, TDbValue(QStringLiteral("default")))});
    const TDateTime from = EncodeDate(2025, 3, 1) + EncodeTime(14, 30, 0, 0), to = EncodeDate(2025, 3, 31) + EncodeTime(9, 0, 0, 0);
    const struct {
        const char* Name;
        bool DayProduct, SameVAT;
        int GetVATFrom;
        TDateTime From;
        bool SystemDateOnly, OnlyChanged;
        TDateTime To;
        const char* Expected;
    } cases[] = {
        {"both dates 0, all reservations", true, false, 2, 0, true, false, 0,
         "bool 1; bool 0; int 2; text 'default'; bool 1; text 'default'; text 'default'"},
        {"both dates, changed only", false, true, 0, from, false, true, to,
         "bool 0; bool 1; int 0; text '20250301'; bool 0; bool 1; text '20250331'"},
        {"from date alone", false, false, 1, from, false, false, 0,
         "bool 0; bool 0; int 1; text '20250301'; bool 0; text 'default'; text 'default'"},
    };
    for (const auto& c : cases) {
        GRecordedArguments.clear();
        EXPECT_TRUE(TMISTableFX::GenerateTurnoverMIS(TXState::GetDefaultState(), c.DayProduct, c.SameVAT, c.GetVATFrom, c.From,
                                                     c.SystemDateOnly, c.OnlyChanged, c.To))
            << c.Name;
        EXPECT_EQ(GRecordedArguments.join(QStringLiteral("; ")), QString::fromLatin1(c.Expected)) << c.Name;
    }
    DbRegisterProcedure(*real);
}

TEST_F(TTurnoverMISTest, ThePeriodsRowsAreReplacedByTheBookingsRoomNightsAndTheRestStays)
{
    // The hard cases are in the chain: a group with a name list, a booking of several rooms
    // and room types, an allotment booking, owners' rooms in both hotels, a moved booking's
    // correction and a conference's halls.
    EXPECT_GT(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationRoomLineXTab WHERE GuestNumber > 0")), 0);
    EXPECT_GT(Count(QStringLiteral("SELECT COUNT(*) FROM (SELECT x.ReferenceNumber FROM ReservationRoomLineXTab x INNER JOIN ReservationRoomline l "
                                   "ON l.LINENUMBER = x.LINENUMBER WHERE x.GuestNumber = 0 AND x.ReferenceNumber > 0 GROUP BY x.ReferenceNumber "
                                   "HAVING COUNT(DISTINCT l.BookedTypeNumber) > 1) t")),
              0);
    EXPECT_GT(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationMain WHERE AllotmentNumber > 0")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT HotelNumber) FROM Rooms WHERE ISNULL(OwnerSettlementType, 0) > 0")), 2);
    EXPECT_GT(Count(QStringLiteral("SELECT COUNT(*) FROM MISTable WHERE CorrectionMoved = 1")), 0);

    // The products the price list prices: their nights' amounts are the list's.
    const QString priced = QStringLiteral("AND ProductNumber IN (SELECT DISTINCT ProductNumber FROM ProductPrice WHERE RoomtypeNumber > 0)");
    for (const TPeriod& period : Periods()) {
        SCOPED_TRACE(period.Name);
        const QString inPeriod = QStringLiteral("DateStamp BETWEEN '%1' AND '%2'").arg(Date8(period.From), Date8(period.To));
        const QString outside = QStringLiteral("NOT (%1)").arg(inPeriod);
        const QString kept = inPeriod + QStringLiteral(" AND NOT (%1)").arg(Generated);
        const QString demoBookings = DemoBookings(period.From, period.To, QStringLiteral("1"));
        const TByKey demo = MisRooms(period.From, period.To, demoBookings);
        const TByKey demoPriced = MisRooms(period.From, period.To, demoBookings + QLatin1Char(' ') + priced);
        const QString outsideBefore = Tally(outside), keptBefore = Tally(kept);
        ASSERT_FALSE(demo.empty());
        // Stale figures, which the run must replace.
        Execute(QStringLiteral("UPDATE MISTable SET ActualNumberOfRooms = ActualNumberOfRooms + 2, BookedNumberOfRooms = BookedNumberOfRooms + 2 "
                               "WHERE %1 AND %2")
                    .arg(inPeriod, RoomRows));
        ASSERT_NE(MisRooms(period.From, period.To, demoBookings), demo);

        Generate(period.From, period.To);
        EXPECT_EQ(Tally(outside), outsideBefore);
        EXPECT_EQ(Tally(kept), keptBefore);
        EXPECT_EQ(WithoutAmounts(MisRooms(period.From, period.To, demoBookings)), WithoutAmounts(demo));
        EXPECT_EQ(WithoutAmounts(MisRooms(period.From, period.To)), LineRooms(period.From, period.To));
        EXPECT_EQ(MisRooms(period.From, period.To, demoBookings + QLatin1Char(' ') + priced), demoPriced);
        // Past days are actual, days from the system date on booked.
        const bool past = period.To < Today();
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM MISTable WHERE %1 AND %2 AND %3NumberOfRooms > 0")
                            .arg(inPeriod, RoomRows, past ? QStringLiteral("Booked") : QStringLiteral("Actual"))),
                  0);
        // Each room row's package is the sum of its package rows.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM MISTable m WHERE %1 AND m.ValueType = 1 AND m.IsPackage = 0 AND "
                                       "m.ProductWareLinkNumber > 0 AND ABS(m.ActualPackage + m.BookedPackage - (SELECT SUM(p.ActualPackage + "
                                       "p.BookedPackage) FROM MISTable p WHERE p.IsPackage = 1 AND p.ProductWareLinkNumber = "
                                       "m.ProductWareLinkNumber)) > 0.001")
                            .arg(inPeriod)),
                  0);

        const QStringList first = Rows(period.From, period.To);
        EXPECT_FALSE(first.isEmpty());
        Generate(period.From, period.To);
        EXPECT_EQ(Rows(period.From, period.To), first);
        EXPECT_EQ(Tally(outside), outsideBefore);
    }
    // The conference's halls of the past month.
    const TPeriod past = Periods().first();
    EXPECT_GT(Count(QStringLiteral("SELECT COUNT(*) FROM MISTable WHERE ValueType IN (2, 3) AND DateStamp BETWEEN '%1' AND '%2'")
                        .arg(Date8(past.From), Date8(past.To))),
              0);
}

TEST_F(TTurnoverMISTest, HallsAndDayMeetingsCountTheirHallLinesDayByDay)
{
    const TPeriod past = Periods().first();
    const QString demoBookings = DemoBookings(past.From, past.To, QStringLiteral("2, 3"));
    const auto halls = [&] {
        std::map<std::tuple<QString, int, int>, std::pair<int, int>> result;
        for (const auto& row : Query(QStringLiteral("SELECT DateStamp, ValueType, RoomTypeNumber, SUM(ActualNumberOfRooms + BookedNumberOfRooms), "
                                                    "SUM(ActualAdult + BookedAdult) FROM MISTable WHERE ValueType IN (2, 3) AND "
                                                    "DateStamp BETWEEN :F AND :T %1 GROUP BY DateStamp, ValueType, RoomTypeNumber")
                                         .arg(demoBookings),
                                     {{QStringLiteral("F"), Date8(past.From)}, {QStringLiteral("T"), Date8(past.To)}})
                                   .Rows)
            result[{row.at(0).AsString(), row.at(1).AsInteger(), row.at(2).AsInteger()}] = {int(row.at(3).AsInteger()),
                                                                                            int(row.at(4).AsInteger())};
        return result;
    };
    const auto before = halls();
    ASSERT_FALSE(before.empty());
    // Stale figures, which the run must replace.
    Execute(QStringLiteral("UPDATE MISTable SET ActualNumberOfRooms = ActualNumberOfRooms + 1, ActualAdult = ActualAdult + 3 "
                           "WHERE ValueType IN (2, 3) AND DateStamp BETWEEN '%1' AND '%2'")
                .arg(Date8(past.From), Date8(past.To)));
    ASSERT_NE(halls(), before);
    Generate(past.From, past.To);
    EXPECT_EQ(halls(), before);
}

TEST_F(TTurnoverMISTest, ByDefaultThePeriodRunsFromTheSystemDateAndAnUnreadableDayIsRefused)
{
    const QDate yesterday = Today().addDays(-1);
    const QString pastRows = Tally(QStringLiteral("DateStamp < '%1'").arg(Date8(Today())));
    const QStringList yesterdays = Rows(yesterday, yesterday);
    Generate(TDateTime(0), TDateTime(0));
    EXPECT_EQ(Tally(QStringLiteral("DateStamp < '%1'").arg(Date8(Today()))), pastRows);
    EXPECT_EQ(Rows(yesterday, yesterday), yesterdays);
    EXPECT_EQ(WithoutAmounts(MisRooms(Today(), Today().addDays(20))), LineRooms(Today(), Today().addDays(20)));

    TDbState* state = TXState::Get(QStringLiteral("TurnoverMIS"), nullptr, true);
    const QString before = Tally(QStringLiteral("1 = 1"));
    {
        TExtStoredProc sp(nullptr, QStringLiteral("GenerateTurnoverMIS"), state);
        sp.ParamByName(QStringLiteral("CalcMISFromDate")).SetAsString(QStringLiteral("2025-13-45"));
        EXPECT_ANY_THROW(sp.ExecProc());
    }
    TXState::Drop(state, false);
    EXPECT_EQ(Tally(QStringLiteral("1 = 1")), before);
}

}   // namespace

// The MIS month procedures over the small demo hotel: the month totals of a period that
// starts inside a month against plain sums over MISTable for each choice of VAT, package
// and corrections, with rooms times days as capacity, the out-of-order nights and the
// quotients; the segment rows and the segment list; the history against plain sums over
// the snapshot of one day, and a day without snapshot; and lists that are not numbers.
#include "tests/Units/statistics/StatisticsTestSupport.h"

#include "Platform/rtl/Currency.h"

#include <map>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

// The figures of one result row.
struct TRow {
    int Month = 0, Segment = 0, Total = 0;
    double Turnover = 0, PerPax = 0, RevPar = 0, ADR = 0;
    int Rooms = 0, Pax = 0, OOO = 0, Capacity = 0;
};

class TMISMonthRoutinesTest : public TStatisticsTest {
protected:
    QList<TRow> Rows(const TDbResultSet& ARows) const
    {
        QList<TRow> rows;
        const auto col = [&ARows](const char* AName) {
            for (int c = 0; c < ARows.Columns.size(); ++c)
                if (ARows.Columns.at(c).Name == S(AName))
                    return c;
            ADD_FAILURE() << AName;
            return 0;
        };
        for (int r = 0; r < ARows.RowCount(); ++r) {
            const auto i = [&](const char* AName) { return int(ARows.Value(r, col(AName)).AsInteger()); };
            const auto f = [&](const char* AName) { return ARows.Value(r, col(AName)).AsFloat(); };
            rows.append({i("MonthIdx"), i("SegmentNumber"), i("Total"), f("Turnover"), f("TurnoverPerPax"), f("RevPar"), f("ADR"),
                         i("SoldRooms"), i("Pax"), i("OOO"), i("Capacity")});
        }
        return rows;
    }

    QList<TRow> Month(const QString& ASegments, const QDate& AFrom, const QDate& ATo, bool AVat, bool APackage, bool ACorr,
                      const QString& AHotels = QString()) const
    {
        return Rows(Query(S("EXEC MISMonthReport :C, :H, :S, :F, :T, :V, :P, '1', :K"),
                          {{S("C"), AHotels.isNull() ? QString::number(HotelCustomer()) : AHotels}, {S("H"), S("1")},
                           {S("S"), ASegments}, {S("F"), Day(AFrom)}, {S("T"), Day(ATo)}, {S("V"), AVat}, {S("P"), APackage},
                           {S("K"), ACorr}}));
    }

    // The plain sums of MISTable's room rows over the days, as the choices read them.
    struct TPlain {
        double Turnover = 0;
        int Rooms = 0, Pax = 0;
    };
    TPlain Plain(const QDate& AFirst, const QDate& ALast, bool AVat, bool APackage, bool ACorr, const QString& ASegment = {}) const
    {
        QString price = S("ISNULL(ActualPrice, 0) + ISNULL(BookedPrice, 0)");
        if (APackage)
            price += S(" + ISNULL(ActualPackage, 0) + ISNULL(BookedPackage, 0)");
        if (!AVat)
            price += S(" - ISNULL(ActualVatOfPrice, 0) - ISNULL(BookedVatOfPrice, 0)");
        if (!AVat && APackage)
            price += S(" - ISNULL(ActualVatOfPackage, 0) - ISNULL(BookedVatOfPackage, 0)");
        QString sql = S("SELECT SUM(%1), SUM(ISNULL(ActualNumberOfRooms, 0) + ISNULL(BookedNumberOfRooms, 0)), "
                        "SUM(ISNULL(ActualAdult, 0) + ISNULL(BookedAdult, 0) + ISNULL(ActualChildren1, 0) + "
                        "ISNULL(BookedChildren1, 0) + ISNULL(ActualChildren2, 0) + ISNULL(BookedChildren2, 0)) "
                        "FROM MISTable WHERE ValueType = 1 AND HotelCustomerNumber = :H AND DateStamp BETWEEN :F AND :L")
                          .arg(price);
        if (!ACorr)
            sql += S(" AND ISNULL(CorrectionDeleted, 0) = 0 AND ISNULL(CorrectionMoved, 0) = 0");
        // The provision rows (ware types 10 to 18) are left out, as hsIncludeProvisionInMIS
        // (off in the demo) says.
        sql += S(" AND ISNULL(WareType, 0) NOT IN (10, 11, 12, 13, 14, 15, 16, 17, 18)");
        if (!ASegment.isEmpty())
            sql += S(" AND SegmentNumber = ") + ASegment;
        const TDbResultSet rs = Query(sql, {{S("H"), HotelCustomer()}, {S("F"), Date8(AFirst)}, {S("L"), Date8(ALast)}});
        return {rs.Value(0, 0).IsNull() ? 0 : rs.Value(0, 0).AsFloat(), int(rs.Value(0, 1).AsInteger()), int(rs.Value(0, 2).AsInteger())};
    }

    // Out-of-order room nights of the hotel's rooms on the days.
    int OutOfOrderNights(const QDate& AFirst, const QDate& ALast) const
    {
        const TDbResultSet rs = Query(S("SELECT rl.ArrivalDate, rl.DepartureDate, rl.NumberOfRooms FROM ReservationRoomLine rl "
                                        "JOIN ReservationRoomLineXTab x ON x.LINENUMBER = rl.LINENUMBER "
                                        "JOIN Rooms r ON r.RoomNumber = rl.RoomNumber WHERE x.ReferenceNumber = 0 AND r.HotelNumber = 1"));
        int nights = 0;
        for (const QList<TDbValue>& row : rs.Rows) {
            const QDate arrival = QDate::fromString(row.at(0).AsString().left(8), S("yyyyMMdd"));
            const QDate departure = QDate::fromString(row.at(1).AsString().left(8), S("yyyyMMdd"));
            for (QDate d = std::max(arrival, AFirst); d < departure && d <= ALast; d = d.addDays(1))
                nights += int(row.at(2).AsInteger());
        }
        return nights;
    }

    int Rooms() const { return Count(S("SELECT COUNT(*) FROM Rooms WHERE HotelNumber = 1")); }
    static double Ratio(double AValue, int ADivisor) { return ADivisor == 0 ? 0 : AValue / ADivisor; }
};

TEST_F(TMISMonthRoutinesTest, MonthTotalsMatchPlainSumsForEachChoiceOfVatPackageAndCorrections)
{
    // From the 10th of last month to the end of next month: a partial month and two whole.
    const QDate from = QDate(Today().year(), Today().month(), 10).addMonths(-1);
    const QDate to = QDate(Today().year(), Today().month(), 1).addMonths(2).addDays(-1);
    const struct {
        bool Vat, Package, Corr;
    } choices[] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
    int outOfOrder = 0;
    for (const auto& c : choices) {
        SCOPED_TRACE(testing::Message() << c.Vat << c.Package << c.Corr);
        const QList<TRow> rows = Month(QString(), from, to, c.Vat, c.Package, c.Corr);
        std::map<int, TRow> totals;
        std::map<int, TPlain> segments;
        for (const TRow& r : rows) {
            if (r.Total == 1) {
                EXPECT_EQ(totals.count(r.Month), 0u) << r.Month;
                totals[r.Month] = r;
                continue;
            }
            TPlain& s = segments[r.Month];
            s.Turnover += r.Turnover;
            s.Rooms += r.Rooms;
            s.Pax += r.Pax;
            EXPECT_EQ(r.OOO, 0);
        }
        ASSERT_EQ(totals.size(), 3u);
        for (QDate month(from.year(), from.month(), 1); month <= to; month = month.addMonths(1)) {
            SCOPED_TRACE(month.toString().toStdString());
            const QDate first = std::max(month, from), last = month.addMonths(1).addDays(-1);
            const TRow& t = totals[month.month()];
            const TPlain plain = Plain(first, last, c.Vat, c.Package, c.Corr);
            EXPECT_GT(plain.Rooms, 0);
            EXPECT_NEAR(t.Turnover, plain.Turnover, 0.01);
            EXPECT_EQ(t.Rooms, plain.Rooms);
            EXPECT_EQ(t.Pax, plain.Pax);
            EXPECT_EQ(t.Capacity, Rooms() * (first.daysTo(last) + 1));
            EXPECT_EQ(t.OOO, OutOfOrderNights(first, last));
            outOfOrder += t.OOO;
            EXPECT_NEAR(t.RevPar, Ratio(t.Turnover, t.Capacity), 0.0001);
            EXPECT_NEAR(t.ADR, Ratio(t.Turnover, t.Rooms), 0.0001);
            EXPECT_NEAR(t.PerPax, Ratio(t.Turnover, t.Pax), 0.0001);
            // The segments add up to the total.
            EXPECT_NEAR(segments[month.month()].Turnover, t.Turnover, 0.01);
            EXPECT_EQ(segments[month.month()].Rooms, t.Rooms);
        }
    }
    // The demo has out-of-order lines around the system date.
    EXPECT_GT(outOfOrder, 0);
    // Corrections change the turnover: they are real rows of the demo.
    const QDate month(Today().year(), Today().month(), 1);
    EXPECT_NE(Plain(month, month.addMonths(1).addDays(-1), true, true, true).Turnover,
              Plain(month, month.addMonths(1).addDays(-1), true, true, false).Turnover);
}

TEST_F(TMISMonthRoutinesTest, SegmentListNamesTheSegmentsAndAnEmptyListEverySegment)
{
    const QDate from(Today().year(), Today().month(), 1);
    const QDate to = from.addMonths(1).addDays(-1);
    QSet<int> all;
    for (const TRow& r : Month(QString(), from, to, true, true, false))
        if (r.Total == 0)
            all.insert(r.Segment);
    ASSERT_GE(all.size(), 2);
    const int segment = *std::min_element(all.begin(), all.end());
    const QList<TRow> one = Month(QString::number(segment), from, to, true, true, false);
    ASSERT_EQ(one.size(), 2);
    for (const TRow& r : one) {
        const TPlain plain = Plain(from, to, true, true, false, QString::number(segment));
        EXPECT_EQ(r.Segment, r.Total == 1 ? 0 : segment);
        EXPECT_NEAR(r.Turnover, plain.Turnover, 0.01);
        EXPECT_EQ(r.Rooms, plain.Rooms);
    }
    // A hotel without MIS rows still has a total row with its capacity and nothing sold.
    const QList<TRow> none = Month(QString(), from, to, true, true, false, S("999999"));
    ASSERT_EQ(none.size(), 1);
    EXPECT_EQ(none.first().Rooms, 0);
    EXPECT_EQ(none.first().ADR, 0);
    EXPECT_EQ(none.first().Capacity, Rooms() * from.daysInMonth());
}

TEST_F(TMISMonthRoutinesTest, HistoryReadsTheSnapshotOfTheRunDateAndNothingWithoutOne)
{
    // The demo takes a snapshot on the first day of each past month it covers.
    const QDate snapshot(Today().year(), Today().month(), 1);
    const QDate from = snapshot, to = snapshot.addMonths(1).addDays(-1);
    const auto history = [&](const QDate& ARun, bool AVat, bool APackage) {
        return Rows(Query(S("EXEC MISMonthReportHistory :C, '1', '', :R, :F, :T, :V, :P, '1', 0"),
                          {{S("C"), QString::number(HotelCustomer())}, {S("R"), Day(ARun)}, {S("F"), Day(from)}, {S("T"), Day(to)},
                           {S("V"), AVat}, {S("P"), APackage}}));
    };
    for (const bool vat : {false, true})
        for (const bool package : {false, true}) {
            SCOPED_TRACE(testing::Message() << vat << package);
            const TDbResultSet plain = Query(
                S("SELECT SUM(Price %1 %2), SUM(NumberOfRooms), SUM(Adult + Children1 + Children2) FROM MISHistory "
                  "WHERE SystemDate = :R AND ValueType = 1 AND FK_HotelCustomerNumber = :H")
                    .arg(package ? S("+ Package") : QString(),
                         vat ? QString() : package ? S("- VATOfPrice - VATOfPackage") : S("- VATOfPrice")),
                {{S("R"), Day(snapshot)}, {S("H"), HotelCustomer()}});
            const QList<TRow> rows = history(snapshot, vat, package);
            const auto total = std::find_if(rows.begin(), rows.end(), [](const TRow& r) { return r.Total == 1; });
            ASSERT_NE(total, rows.end());
            EXPECT_GT(total->Rooms, 0);
            EXPECT_NEAR(total->Turnover, plain.Value(0, 0).AsFloat(), 0.01);
            EXPECT_EQ(total->Rooms, plain.Value(0, 1).AsInteger());
            EXPECT_EQ(total->Pax, plain.Value(0, 2).AsInteger());
            EXPECT_EQ(total->Capacity, Rooms() * snapshot.daysInMonth());
            // The snapshot held fewer bookings than the MIS table now holds.
            EXPECT_LT(total->Rooms, Plain(from, to, vat, package, false).Rooms);
        }
    EXPECT_TRUE(history(snapshot.addDays(3), true, true).isEmpty());
}

TEST_F(TMISMonthRoutinesTest, ListsThatAreNotWholeNumbersAreRefused)
{
    const QDate day = Today();
    for (const char* list : {"1;DROP TABLE Rooms", "1,x", "1 OR 1=1"})
        EXPECT_THROW(Query(S("EXEC MISMonthReport '1', '1', :S, :F, :T, 1, 1, '1', 0"),
                           {{S("S"), S(list)}, {S("F"), Day(day)}, {S("T"), Day(day)}}),
                     Exception)
            << list;
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM Rooms WHERE HotelNumber = 1")), Rooms());
}

}   // namespace

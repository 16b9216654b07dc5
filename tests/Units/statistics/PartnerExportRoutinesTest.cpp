// The partner export procedures over the small demo hotel for a past month, the system date
// and a stretch ahead: the stays they deliver against a plain count of the room lines, their
// columns (head, marker, per-date groups for the longest stay, totals), the figures the
// second Tavelo procedure fills against a plain MISTableView select per booking and day, and
// the product that prices a stay date.
#include "tests/Units/statistics/StatisticsTestSupport.h"

#include "Units/statistics/PartnerExportRoutines.h"

#include <map>
#include <set>
#include <tuple>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

class TPartnerExportRoutinesTest : public TStatisticsTest {
protected:
    TDbResultSet Export(const char* AProcedure, const QDate& AFrom, const QDate& ATo) const
    {
        return Query(S("EXEC %1 :H, :F, :T").arg(S(AProcedure)),
                     {{S("H"), HotelCustomer()}, {S("F"), Day(AFrom)}, {S("T"), Day(ATo)}});
    }

    // The room lines of guest rows staying in the period, by booking, guest and line, with
    // the nights of the line; cancelled and no-show bookings left out.
    std::map<std::tuple<int, int, int>, int> Stays(const QDate& AFrom, const QDate& ATo) const
    {
        const TDbResultSet rs = Query(
            S("SELECT x.ReferenceNumber, x.GuestNumber, l.LineNumber, l.ArrivalDate, l.DepartureDate FROM ReservationRoomLineXTab x "
              "JOIN ReservationRoomLine l ON l.LineNumber = x.LineNumber JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber "
              "AND r.GuestNumber = x.GuestNumber JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
              "WHERE m.HotelNumber = 1 AND r.ReferenceNumber > 0 AND r.Status <> 7 AND r.Status <> 8"));
        std::map<std::tuple<int, int, int>, int> stays;
        for (int i = 0; i < rs.RowCount(); ++i) {
            const QDate arrival = QDate::fromString(rs.Value(i, 3).AsString(), S("yyyyMMdd"));
            const QDate departure = QDate::fromString(rs.Value(i, 4).AsString(), S("yyyyMMdd"));
            const bool nights = arrival <= ATo && departure > AFrom;
            const bool dayUse = arrival == departure && arrival >= AFrom && arrival <= ATo;
            if (nights || dayUse)
                stays[{int(rs.Value(i, 0).AsInteger()), int(rs.Value(i, 1).AsInteger()), int(rs.Value(i, 2).AsInteger())}] =
                    int(arrival.daysTo(departure));
        }
        return stays;
    }

    double MIS(int ABooking, int AGuest, const QDate& ADay, int AValueType, bool AInclPackage) const
    {
        const QString amount = AInclPackage ? S("PriceInclPackageExVat") : S("PriceExPackageExVat");
        const TDbResultSet rs =
            Query(S("SELECT SUM(ISNULL(Actual%1, 0) + ISNULL(Booked%1, 0)) FROM MISTableView WHERE HotelCustomerNumber = :H AND "
                    "ReferenceNumber = :R AND GuestNumber = :G AND DateStamp = :D AND ValueType = :V AND "
                    "ISNULL(WareType, 0) NOT IN (10,11,12,13,14,15,16,17,18)")
                      .arg(amount),
                  {{S("H"), HotelCustomer()}, {S("R"), ABooking}, {S("G"), AGuest}, {S("D"), Date8(ADay)}, {S("V"), AValueType}});
        return rs.Value(0, 0).IsNull() ? 0 : rs.Value(0, 0).AsFloat();
    }
};

TEST_F(TPartnerExportRoutinesTest, EveryStayOfThePeriodOnceWithGroupsForTheLongestStay)
{
    struct TKind {
        const char* Procedure;
        const char* Guest;
        int ExtraDay;   // Tavelo counts the departure day too
        QStringList Group;
        QStringList Totals;
    };
    const TKind kinds[] = {
        {"ZORP", "GuestNumber", 0, {S("StayDate"), S("RoomRevenue"), S("AdditionalRevenue")},
         {S("TotalRoomRevenue"), S("TotalAdditionalRevenue")}},
        {"Tavelo", "BookingCode2", 1,
         {S("StayDate"), S("RateCode"), S("RevenueRoom"), S("RevenueDaymeeting"), S("RevenueHalls"), S("RevenueHallsInclPackage"),
          S("RevenueRestaurant"), S("RevenueOther")},
         {S("TotalRevenueRoom"), S("TotalRevenueDaymeeting"), S("TotalRevenueHalls"), S("TotalRevenueHallsInclPackage"),
          S("TotalRevenueRestaurant"), S("TotalRevenueOther")}},
    };
    bool severalLines = false;
    for (const TPeriod& period : Periods()) {
        const auto stays = Stays(period.From, period.To);
        ASSERT_FALSE(stays.empty()) << period.Name;
        int longest = 0;
        std::map<std::pair<int, int>, int> linesPerGuest;
        for (const auto& [key, nights] : stays) {
            longest = std::max(longest, nights);
            severalLines |= ++linesPerGuest[{std::get<0>(key), std::get<1>(key)}] > 1;
        }
        for (const TKind& kind : kinds) {
            SCOPED_TRACE(std::string(period.Name) + " " + kind.Procedure);
            const TDbResultSet rs = Export(kind.Procedure, period.From, period.To);
            const int num = rs.ColumnIndex(S("num"));
            ASSERT_GT(num, 0);
            EXPECT_EQ(rs.Columns[0].Name, S("BookingCode"));
            EXPECT_EQ(rs.Columns[1].Name, S(kind.Guest));
            for (const char* head : {"ArrivalDate", "DepartureDate", "BookedTypeNumber", "NumberOfRooms", "Day4", "FirstPrice4", "GuestName",
                                     "MarketSegment"})
                EXPECT_GE(rs.ColumnIndex(S(head)), 0) << head;
            EXPECT_LT(rs.ColumnIndex(S("MarketSegment")), num);
            // The groups in order, numbered from 1, as many as the longest stay's dates; then the totals.
            const int groups = std::max(1, longest + kind.ExtraDay);
            ASSERT_EQ(rs.ColumnCount(), num + 1 + groups * kind.Group.size() + kind.Totals.size());
            for (int n = 0; n < groups; ++n)
                for (int c = 0; c < kind.Group.size(); ++c)
                    EXPECT_EQ(rs.Columns[num + 1 + n * kind.Group.size() + c].Name, kind.Group[c] + QString::number(n + 1));
            for (int t = 0; t < kind.Totals.size(); ++t)
                EXPECT_EQ(rs.Columns[rs.ColumnCount() - kind.Totals.size() + t].Name, kind.Totals[t]);

            // Each stay once; the totals 0 and the per-date groups left for the program.
            std::map<std::pair<int, int>, int> rows;
            for (int r = 0; r < rs.RowCount(); ++r) {
                const std::pair<int, int> guest{int(rs.Value(r, 0).AsInteger()), int(rs.Value(r, 1).AsInteger())};
                ++rows[guest];
                for (int t = 0; t < kind.Totals.size(); ++t)
                    EXPECT_EQ(rs.Value(r, rs.ColumnCount() - 1 - t).AsFloat(), 0.0);
                EXPECT_TRUE(rs.Value(r, num + 1).IsNull());
                const QDate arrival = QDateFromDateTime(rs.Value(r, S("ArrivalDate")).AsDateTime());
                EXPECT_LE(arrival, period.To);
            }
            EXPECT_EQ(rows, linesPerGuest);
        }
    }
    // A booking with several rooms of one guest row gives a row per room line.
    EXPECT_TRUE(severalLines);
}

TEST_F(TPartnerExportRoutinesTest, TheSecondTaveloFillsRateCodesAndFiguresOfTheDaysInThePeriod)
{
    std::map<int, QString> products;
    const TDbResultSet names = Query(S("SELECT ProductNumber, ProductName FROM Products"));
    for (int i = 0; i < names.RowCount(); ++i)
        products[int(names.Value(i, 0).AsInteger())] = names.Value(i, 1).AsString();
    int figures = 0, outside = 0;
    for (const TPeriod& period : Periods()) {
        SCOPED_TRACE(period.Name);
        const TDbResultSet rs = Export("TaveloVer2", period.From, period.To);
        ASSERT_GT(rs.RowCount(), 0);
        const int num = rs.ColumnIndex(S("num"));
        for (int r = 0; r < rs.RowCount(); ++r) {
            const int booking = int(rs.Value(r, 0).AsInteger()), guest = int(rs.Value(r, 1).AsInteger());
            const QDate arrival = QDateFromDateTime(rs.Value(r, S("ArrivalDate")).AsDateTime());
            const QDate departure = QDateFromDateTime(rs.Value(r, S("DepartureDate")).AsDateTime());
            double room = 0;
            for (int j = 1; j <= arrival.daysTo(departure) + 1; ++j) {
                const QDate day = arrival.addDays(j - 1);
                const auto at = [&](const char* AName) { return rs.Value(r, S("%1%2").arg(S(AName)).arg(j)); };
                EXPECT_EQ(QDateFromDateTime(at("StayDate").AsDateTime()), day);
                const int which =
                    PartnerExportRoutines::StayDateProduct(int(rs.Value(r, S("Day2")).AsInteger()), int(rs.Value(r, S("Day3")).AsInteger()),
                                                           int(rs.Value(r, S("Day4")).AsInteger()), Day(arrival), Day(day));
                const int product = int(rs.Value(r, which == 1 ? S("ProductNumber") : S("ProductNumber%1").arg(which)).AsInteger());
                EXPECT_EQ(at("RateCode").AsString(), products.contains(product) ? products[product] : QString()) << product;
                const bool inPeriod = day >= period.From && day <= period.To;
                const struct {
                    const char* Column;
                    int ValueType;
                    bool InclPackage;
                } checks[] = {{"RevenueRoom", 1, false},       {"RevenueHalls", 2, false},      {"RevenueHallsInclPackage", 2, true},
                              {"RevenueDaymeeting", 3, false}, {"RevenueRestaurant", 4, false}, {"RevenueOther", 5, false}};
                for (const auto& check : checks) {
                    const double expected = inPeriod ? MIS(booking, guest, day, check.ValueType, check.InclPackage) : 0;
                    EXPECT_NEAR(at(check.Column).AsFloat(), expected, 0.00005) << booking << "/" << guest << " " << check.Column << j;
                    figures += expected != 0;
                    outside += !inPeriod && MIS(booking, guest, day, check.ValueType, check.InclPackage) != 0;
                }
                room += at("RevenueRoom").AsFloat();
            }
            EXPECT_NEAR(rs.Value(r, S("TotalRevenueRoom")).AsFloat(), room, 0.00005);
            EXPECT_GT(num, 0);
        }
    }
    EXPECT_GT(figures, 0);
    // A day of a stay outside the period has figures in the MIS table that the export leaves at 0.
    EXPECT_GT(outside, 0);
}

TEST(PartnerExportProductTest, TheProductOfAStayDate)
{
    const TDateTime arrival = EncodeDate(2025, 3, 10);
    const struct {
        int Day2, Day3, Day4, Night, Product;
    } cases[] = {
        {0, 0, 0, 1, 1}, {0, 0, 0, 9, 1},   // one product for every date
        {3, 0, 0, 1, 1}, {3, 0, 0, 2, 1}, {3, 0, 0, 3, 2}, {3, 0, 0, 8, 2},
        {2, 4, 0, 1, 1}, {2, 4, 0, 2, 2}, {2, 4, 0, 3, 2}, {2, 4, 0, 4, 3}, {2, 4, 0, 7, 3},
        {2, 3, 5, 3, 3}, {2, 3, 5, 4, 3}, {2, 3, 5, 5, 4}, {2, 3, 5, 9, 4},
        {0, 3, 0, 1, 2},   // no second night: the second product from the arrival
    };
    for (const auto& c : cases)
        EXPECT_EQ(PartnerExportRoutines::StayDateProduct(c.Day2, c.Day3, c.Day4, arrival, IncDay(arrival, c.Night - 1)), c.Product)
            << c.Day2 << "," << c.Day3 << "," << c.Day4 << " night " << c.Night;
}

}   // namespace

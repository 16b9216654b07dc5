// The meeting manager's procedures over the small demo hotel: the month turnover of halls
// and day meetings against plain sums over MISTable for each choice of VAT and package, per
// segment and in total; the hall-line months of a segment list; the hotel list; and
// arguments that are no year, no day or no list of whole numbers.
#include "tests/Units/statistics/StatisticsTestSupport.h"

#include <map>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

class TOfficeManagerRoutinesTest : public TStatisticsTest {
protected:
    // Price per (month, segment) of the procedure.
    std::map<std::pair<int, int>, double> Turnover(bool AVat, bool APackage, bool ABySegment, const QString& AHotels = S("1"),
                                                   const QString& ASegments = {}) const
    {
        const TDbResultSet rs = Query(S("EXEC OfficeHotelManager :Y, :H, :V, :P, :G, :S, 0"),
                                      {{S("Y"), Today().year()}, {S("H"), AHotels}, {S("V"), AVat}, {S("P"), APackage},
                                       {S("G"), ABySegment}, {S("S"), ASegments}});
        std::map<std::pair<int, int>, double> sums;
        for (int r = 0; r < rs.RowCount(); ++r)
            sums[{int(rs.Value(r, S("MonthNumber")).AsInteger()), int(rs.Value(r, S("SegmentNumber")).AsInteger())}] =
                rs.Value(r, S("Price")).AsFloat();
        return sums;
    }

    std::map<std::pair<int, int>, double> Plain(bool AVat, bool APackage, bool ABySegment) const
    {
        QString price = S("ISNULL(ActualPrice, 0) + ISNULL(BookedPrice, 0)");
        if (APackage)
            price += S(" + ISNULL(ActualPackage, 0) + ISNULL(BookedPackage, 0)");
        if (!AVat)
            price += S(" - ISNULL(ActualVatOfPrice, 0) - ISNULL(BookedVatOfPrice, 0)");
        if (!AVat && APackage)
            price += S(" - ISNULL(ActualVatOfPackage, 0) - ISNULL(BookedVatOfPackage, 0)");
        const TDbResultSet rs =
            Query(S("SELECT DateStamp, ISNULL(SegmentNumber, 0), SUM(%1) FROM MISTable WHERE ValueType IN (2, 3) AND DateStamp LIKE :Y "
                    "AND ISNULL(CorrectionDeleted, 0) = 0 AND ISNULL(CorrectionMoved, 0) = 0 "
                    "AND ISNULL(WareType, 0) NOT IN (10, 11, 12, 13, 14, 15, 16, 17, 18) GROUP BY DateStamp, ISNULL(SegmentNumber, 0)")
                      .arg(price),
                  {{S("Y"), QString::number(Today().year()) + S("%")}});
        std::map<std::pair<int, int>, double> sums;
        for (int r = 0; r < rs.RowCount(); ++r)
            sums[{rs.Value(r, 0).AsString().mid(4, 2).toInt(), ABySegment ? int(rs.Value(r, 1).AsInteger()) : -1}] +=
                rs.Value(r, 2).AsFloat();
        return sums;
    }
};

TEST_F(TOfficeManagerRoutinesTest, MonthTurnoverMatchesPlainSumsForEachChoiceInTotalAndPerSegment)
{
    const struct {
        bool Vat, Package;
    } choices[] = {{false, false}, {true, false}, {true, true}, {false, true}};
    for (const auto& c : choices)
        for (const bool bySegment : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.Vat << c.Package << bySegment);
            const auto rows = Turnover(c.Vat, c.Package, bySegment);
            const auto plain = Plain(c.Vat, c.Package, bySegment);
            ASSERT_FALSE(plain.empty());
            ASSERT_EQ(rows.size(), plain.size());
            for (const auto& [key, sum] : plain) {
                ASSERT_TRUE(rows.count(key)) << key.first << " " << key.second;
                EXPECT_NEAR(rows.at(key), sum, 0.005) << key.first << " " << key.second;
            }
        }
    // A hotel list of the dummy alone reads every hotel; a hotel without rows gives none.
    EXPECT_EQ(Turnover(false, false, false, S("-1")), Turnover(false, false, false, S("1")));
    EXPECT_TRUE(Turnover(false, false, false, S("7,-1")).empty());
}

TEST_F(TOfficeManagerRoutinesTest, HallLinesOfASegmentListGiveThoseSegmentsAlone)
{
    const QString year = QString::number(Today().year());
    const auto segmentsOf = [&](const QString& AList, bool ABySegment) {
        const TDbResultSet rs = Query(S("EXEC OfficeHotelManagerReservation :F, :L, '1', :G, :S"),
                                      {{S("F"), year + S("0101")}, {S("L"), year + S("1231")}, {S("G"), ABySegment}, {S("S"), AList}});
        QSet<int> segments;
        for (int r = 0; r < rs.RowCount(); ++r) {
            segments << int(rs.Value(r, S("SegmentNumber")).AsInteger());
            EXPECT_GE(rs.Value(r, S("Pax")).AsInteger(), 0);
            const int month = int(rs.Value(r, S("MonthNumber")).AsInteger());
            EXPECT_TRUE(month >= 1 && month <= 12) << month;
        }
        return segments;
    };
    const QSet<int> all = segmentsOf(QString(), true);
    ASSERT_GE(all.size(), 2);
    EXPECT_EQ(segmentsOf(QString(), false), QSet<int>{-1});
    const int one = *std::min_element(all.begin(), all.end());
    EXPECT_EQ(segmentsOf(QString::number(one), true), one == 0 ? QSet<int>{} : QSet<int>{one});
}

TEST_F(TOfficeManagerRoutinesTest, ArgumentsThatAreNoYearDayOrListAreRefused)
{
    for (const char* list : {"1;DROP TABLE Rooms", "1,x", "1 OR 1=1"}) {
        EXPECT_THROW(Query(S("EXEC OfficeHotelManager 2025, '1', 0, 0, 1, :S, 0"), {{S("S"), S(list)}}), Exception) << list;
        EXPECT_THROW(Query(S("EXEC OfficeHotelManagerReservation '20250101', '20251231', :S, 0, ''"), {{S("S"), S(list)}}), Exception)
            << list;
    }
    EXPECT_THROW(Query(S("EXEC OfficeHotelManager 0, '1', 0, 0, 0, '', 0")), Exception);
    EXPECT_THROW(Query(S("EXEC OfficeHotelManagerReservation '2025-01-01', '20251231', '1', 0, ''")), Exception);
}

}   // namespace

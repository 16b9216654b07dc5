// The hall-pax select of the MIS table over the small demo hotel: its statement for one and
// two hotels and for all, lists that are no numbers and an empty hall-type list refused
// before the statement changes, and its rows for a month against a plain grouped sum.
#include "tests/Units/statistics/StatisticsTestSupport.h"
#include "tests/support/GoldenText.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/BasicClient.h"
#include "Units/statistics/MISTableFX.h"

#include <map>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }
const TMISValueTypes HallsAndMeetings{TMISValueType::mvtHalls, TMISValueType::mvtDaymeetings};

class THallPaxSelectTest : public TStatisticsTest {};

TEST_F(THallPaxSelectTest, TheStatementForOneHotelTwoHotelsAndAll)
{
    const struct {
        const char* Golden;
        const char* Hotels;
    } cases[] = {{"statistics/hall-pax-one-hotel.sql", "7"}, {"statistics/hall-pax-two-hotels.sql", "7, 8"}, {"statistics/hall-pax-all-hotels.sql", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Golden);
        TMISTableFX fx;
        fx.SelectForHallPaxReport(Day({2025, 3, 1}), Day({2025, 3, 31}), HallsAndMeetings, S(c.Hotels), S("3,4"));
        ExpectGoldenText(S(c.Golden), fx.SelectSQL().Text());
    }
}

TEST_F(THallPaxSelectTest, ListsThatAreNoNumbersAndNoHallTypeAreRefusedBeforeTheStatementChanges)
{
    TMISTableFX fx;
    fx.SelectForHallPaxReport(Day({2025, 3, 1}), Day({2025, 3, 31}), HallsAndMeetings, S("7"), S("3"));
    const QString before = fx.SelectSQL().Text();
    const struct {
        const char* Hotels;
        const char* HallTypes;
    } cases[] = {{"7", ""}, {"7", "1) OR (1=1"}, {"1) OR (1=1", "3"}, {"7", " , "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.HallTypes);
        EXPECT_THROW(fx.SelectForHallPaxReport(Day({2025, 3, 1}), Day({2025, 3, 31}), HallsAndMeetings, S(c.Hotels), S(c.HallTypes)),
                     Exception);
        EXPECT_EQ(fx.SelectSQL().Text(), before);
    }
}

TEST_F(THallPaxSelectTest, ARowPerDayWithThePersonsOfThePlainSums)
{
    const TDbResultSet types = Query(S("SELECT DISTINCT RoomTypeNumber FROM MISTable WHERE ValueType IN (2, 3) ORDER BY 1"));
    ASSERT_FALSE(types.Rows.isEmpty());
    QStringList hallTypes;
    for (const QList<TDbValue>& row : types.Rows)
        hallTypes << row.at(0).AsString();
    for (const TPeriod& p : Periods()) {
        SCOPED_TRACE(p.Name);
        TMISTableFX fx;
        fx.SelectForHallPaxReport(Day(p.From), Day(p.To), HallsAndMeetings, QString::number(HotelCustomer()), hallTypes.join(u','));
        fx.Open();
        std::map<std::pair<int, int>, std::array<int, 3>> got;
        for (fx.First(); !fx.Eof(); fx.Next())
            got[{fx.FieldByName(S("MonthIdx"))->AsInteger(), fx.FieldByName(S("DayIdx"))->AsInteger()}] = {
                fx.FieldByName(S("Adult"))->AsInteger(), fx.FieldByName(S("Children1"))->AsInteger(),
                fx.FieldByName(S("Children2"))->AsInteger()};
        const TDbResultSet plain = Query(S("SELECT DateStamp, SUM(ISNULL(ActualAdult, 0) + ISNULL(BookedAdult, 0)), "
                                           "SUM(ISNULL(ActualChildren1, 0) + ISNULL(BookedChildren1, 0)), "
                                           "SUM(ISNULL(ActualChildren2, 0) + ISNULL(BookedChildren2, 0)) FROM MISTable "
                                           "WHERE ValueType IN (2, 3) AND HotelCustomerNumber = :H AND DateStamp BETWEEN :F AND :T "
                                           "GROUP BY DateStamp"),
                                         {{S("H"), HotelCustomer()}, {S("F"), Date8(p.From)}, {S("T"), Date8(p.To)}});
        std::map<std::pair<int, int>, std::array<int, 3>> want;
        for (const QList<TDbValue>& row : plain.Rows) {
            const QDate day = QDate::fromString(row.at(0).AsString(), S("yyyyMMdd"));
            want[{day.month(), day.day()}] = {int(row.at(1).AsInteger()), int(row.at(2).AsInteger()), int(row.at(3).AsInteger())};
        }
        EXPECT_EQ(got, want);
    }
}

}   // namespace

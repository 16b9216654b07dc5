// The hotel manager's derived figures as the layout's text handlers print them: every
// division with a zero (or negative) divisor gives a blank or the text as it was and never
// raises, and the same divisions with a divisor print the figure in the report's formats.
#include "Units/reports/management/HotelManagerFigures.h"

#include <gtest/gtest.h>

#include <QString>
#include <functional>

namespace {

using namespace HotelManagerFigures;

QString S(const char* AText) { return QString::fromUtf8(AText); }

struct TFigureCase {
    const char* Name;
    std::function<QString()> Figure;
    const char* Expected;
};

void Check(const std::initializer_list<TFigureCase>& ACases)
{
    for (const TFigureCase& c : ACases) {
        QString text;
        EXPECT_NO_THROW(text = c.Figure()) << c.Name;
        EXPECT_EQ(text, S(c.Expected)) << c.Name;
    }
}

TEST(THotelManagerFiguresTest, EveryDivisionByZeroGivesABlankOrTheTextAsItWas)
{
    Check({
        // The RevPar captions: days x units - out of order is 0 when every unit is out of
        // order, and a hotel without units has 0 to divide by on every period.
        {"RevPar caption, every unit out of order", [] { return RevParCaption(Currency(15230), RevParDivisor(1, 12, 12)); }, ""},
        {"RevPar caption, no units", [] { return RevParCaption(Currency(15230), RevParDivisor(31, 0, 0)); }, ""},
        {"RevPar caption, no revenue", [] { return RevParCaption(Currency(0), RevParDivisor(1, 12, 0)); }, ""},
        {"turnover per hour without hours (the procedure gives 0)", [] { return TurnoverPerHourCaption(Currency(0)); }, ""},
        // The room/bed block.
        {"block RevPar, capacity x days = out of order", [] { return BlockRevPar(S("5000"), 10, 3, 30); }, ""},
        {"block RevPar, no capacity", [] { return BlockRevPar(S("5000"), 0, 17, 0); }, ""},
        {"block ADR, no rooms", [] { return BlockADR(S("5,000.00"), 0); }, "5,000.00"},
        {"block ADR, fewer than no rooms", [] { return BlockADR(S("5000"), -2); }, "5000"},
        {"block ADR, no rooms and no number", [] { return BlockADR(S("n/a"), 0); }, "n/a"},
        {"block per room, no rooms", [] { return BlockPerRoom(S("14"), S("0")); }, ""},
        {"block per room, fewer than no rooms", [] { return BlockPerRoom(S("14"), S("-3")); }, ""},
        // The standard block.
        {"pax per room, no rooms", [] { return PerRoomOfTotal(S("14"), 0); }, ""},
        {"adults per room, fewer than no rooms", [] { return PerRoomOfTotal(S("14"), -1); }, ""},
        {"share, no rooms", [] { return ShareText(S("3"), 0); }, "3"},
        {"share, fewer than no rooms", [] { return ShareText(S("3"), -1); }, "3"},
        // The segment part's totals.
        {"total average price, no rooms", [] { return TotalAveragePrice(Currency(2500), 0); }, ""},
        {"hostel average, no occupied units", [] { return QString::number(double(DivideHalfEven(Currency(2500), 0))); }, "0"},
    });
}

TEST(THotelManagerFiguresTest, WithADivisorEachFigureIsTheQuotientInTheReportsFormat)
{
    Check({
        {"RevPar caption", [] { return RevParCaption(Currency(15230), RevParDivisor(1, 12, 2)); }, "1,523"},
        {"RevPar caption of the month to date", [] { return RevParCaption(Currency(1000000), RevParDivisor(15, 12, 5)); }, "5,714"},
        {"turnover per hour", [] { return TurnoverPerHourCaption(Currency(1234.6)); }, "1,235"},
        {"block RevPar", [] { return BlockRevPar(S("5000"), 10, 1, 5); }, "1,000"},
        {"block RevPar of a text that is no number", [] { return BlockRevPar(S("n/a"), 10, 1, 0); }, ""},
        {"block ADR", [] { return BlockADR(S("5000"), 4); }, "1,250"},
        {"block per room", [] { return BlockPerRoom(S("7"), S("4")); }, "1.75"},
        {"block per room, rooms that are no number count as one", [] { return BlockPerRoom(S("7"), S("")); }, "7.00"},
        {"block per room, a count that is no number counts as 0", [] { return BlockPerRoom(S("x"), S("4")); }, "0.00"},
        {"pax per room of a printed total", [] { return PerRoomOfTotal(S("1,234"), 4); }, "308.50"},
        {"pax per room of a zero pax total (its text is empty)", [] { return PerRoomOfTotal(S(""), 12); }, "0.00"},
        {"share", [] { return ShareText(S("3"), 12); }, "25.00"},
        {"share of a count with decimals (truncated)", [] { return ShareText(S("2.9"), 10); }, "20.00"},
        {"share of 0 arriving rooms prints the count", [] { return ShareText(S("0"), 12); }, "0"},
        {"total average price", [] { return TotalAveragePrice(Currency(2500), 3); }, "833"},
        {"occupancy with percent sign", [] { return OccupancyText(S("45.50")); }, "45.50%"},
        {"an empty occupancy stays empty", [] { return OccupancyText(S("")); }, ""},
    });
}

TEST(THotelManagerFiguresTest, HostelAveragesRoundToFourDecimalsHalfToEven)
{
    // Raw currency units of 1/10000: 5 / 2 = 2.5 goes to 2, 7 / 2 = 3.5 to 4.
    const struct {
        int64_t Price;
        int Count;
        int64_t Expected;
    } cases[] = {{5, 2, 2}, {7, 2, 4}, {-5, 2, -2}, {-7, 2, -4}, {10, 3, 3}, {20, 3, 7}, {1000000, 7, 142857}, {25000000, 4, 6250000}};
    for (const auto& c : cases)
        EXPECT_EQ(DivideHalfEven(Currency::FromRaw(c.Price), c.Count).Raw(), c.Expected) << c.Price << " / " << c.Count;
}

}   // namespace

// The room list's per-row rules: the days a row is in house (departure day, day rooms,
// children-only payers), and the shown names, addresses, alternative-number dates and
// loyalty status texts.
#include "tests/support/QStringPrinter.h"

#include "Units/lists/RoomListLine.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace RoomListLine;

constexpr int Day1 = 46000; // the first day of a three-day period

std::vector<int> DaysInHouse(const TInHouseStay& AStay, const TInHouseRules& ARules)
{
    std::vector<int> days;
    for (int day = Day1; day < Day1 + 3; ++day)
        if (InHouseOnDay(AStay, ARules, day))
            days.push_back(day - Day1);
    return days;
}

TEST(RoomListLineTest, InHouseDaysOfAStayInsideTheListPeriod)
{
    TInHouseStay twoNights{Day1, Day1 + 2, Day1 + 2, "11:00", 2, 0, 0};
    TInHouseRules rules;
    EXPECT_EQ(DaysInHouse(twoNights, rules), (std::vector<int>{0, 1}));
    rules.IncludeDepartureOnInhouse = true;
    EXPECT_EQ(DaysInHouse(twoNights, rules), (std::vector<int>{0, 1, 2}));

    // A stay that began before the period is in house from its first day.
    TInHouseStay earlier{Day1 - 4, Day1 + 1, Day1 + 1, "11:00", 1, 0, 0};
    EXPECT_EQ(DaysInHouse(earlier, TInHouseRules{}), (std::vector<int>{0}));
}

TEST(RoomListLineTest, DayReservationsAndLateDeparturesCountOnlyWhenAsked)
{
    TInHouseStay dayUse{Day1 + 1, Day1 + 1, Day1 + 1, "18:00", 1, 0, 0};
    TInHouseRules rules;
    EXPECT_TRUE(DaysInHouse(dayUse, rules).empty());
    rules.IncludeDayReservations = true;
    EXPECT_EQ(DaysInHouse(dayUse, rules), (std::vector<int>{1}));

    // A night stay left at 18:00 on day 2, judged after that day with day rooms sold from 15:00.
    TInHouseStay late{Day1, Day1 + 2, Day1 + 2, "18:00", 1, 0, 0};
    rules.SystemDate = Day1 + 5;
    rules.DayRoomLaterThan = "15:00";
    EXPECT_EQ(DaysInHouse(late, rules), (std::vector<int>{0, 1}));
    rules.DayroomsInSoldRooms = true;
    EXPECT_EQ(DaysInHouse(late, rules), (std::vector<int>{0, 1, 2}));
    // Not yet past, or left before the day-room time: no day room.
    rules.SystemDate = Day1 + 2;
    EXPECT_EQ(DaysInHouse(late, rules), (std::vector<int>{0, 1}));
    rules.SystemDate = Day1 + 5;
    late.DayRoomDepartureTime = "12:00";
    EXPECT_EQ(DaysInHouse(late, rules), (std::vector<int>{0, 1}));
}

TEST(RoomListLineTest, ChildrenOnlyPayersLeaveTheListWhenChildrenAreLeftOut)
{
    const TInHouseStay children{Day1, Day1 + 2, Day1 + 2, "11:00", 0, 1, 1};
    TInHouseRules rules;
    EXPECT_EQ(DaysInHouse(children, rules).size(), 2u);
    rules.IncludeChildren1 = false;
    rules.IncludeChildren2 = false;
    EXPECT_TRUE(DaysInHouse(children, rules).empty());
    rules.IncludeChildren2 = true;
    EXPECT_EQ(DaysInHouse(children, rules).size(), 2u);
    rules.IncludeChildren2 = false;
    TInHouseStay adults = children;
    adults.PaysAdults = 1;
    EXPECT_EQ(DaysInHouse(adults, rules).size(), 2u);
}

TEST(RoomListLineTest, NamesAndAddressesAsPrinted)
{
    EXPECT_EQ(FullName("Berg/2", "Ada", false), "Berg/2, Ada");
    EXPECT_EQ(FullName("Berg", "Ada", true), "Ada Berg");
    EXPECT_EQ(FullName("Berg", "", true), "Berg");
    EXPECT_EQ(SortNameToPrint("Berg/2", "Ada", false), "Berg, Ada");
    EXPECT_EQ(SortNameToPrint("Berg/2", "", false), "Berg");
    EXPECT_EQ(SortNameToPrint("Berg/2", "Ada", true), "Ada Berg/2");
    EXPECT_EQ(JoinAddress("Main St 1", "", "Floor 2"), "Main St 1 Floor 2");
    EXPECT_EQ(JoinAddress("", "", ""), "");
}

TEST(RoomListLineTest, AlternativeNumberDatesAndLoyaltyTexts)
{
    struct Case {
        const char* AltResNo;
        int dd, mm, yy;
    };
    for (const Case& c : {Case{"150724ABC", 15, 7, 24}, Case{"AB", -1, -1, -1}, Case{"1507", 15, 7, -1},
                          Case{"-10724", -1, 7, 24}, Case{"", -1, -1, -1}}) {
        const TAltResNoDate date = AltResNoDate(c.AltResNo);
        EXPECT_EQ(date.dd, c.dd) << c.AltResNo;
        EXPECT_EQ(date.mm, c.mm) << c.AltResNo;
        EXPECT_EQ(date.yy, c.yy) << c.AltResNo;
    }
    EXPECT_EQ(LoyaltyStatusText(3), "");
    EXPECT_EQ(LoyaltyStatusText(4), "Active");
    EXPECT_EQ(LoyaltyStatusText(9), "Temporary");
    EXPECT_EQ(LoyaltyStatusText(10), "");
    EXPECT_EQ(LoyaltyStatusText(-1), "");
}

} // namespace

#include "Units/foundation/RoomTypeTL.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TRoomTypeInfo> RoomType(int number, uint16_t rooms)
{
    auto info = std::make_unique<TRoomTypeInfo>();
    info->RoomTypeNumber = number;
    info->NumberOfRooms = rooms;
    return info;
}

TEST(RoomTypeTLTest, AddKeepsTheListSortedAndReturnsTheAppendIndex)
{
    TRoomTypeList list;
    EXPECT_EQ(list.Add(RoomType(5, 10)), 0);
    EXPECT_EQ(list.Add(RoomType(2, 20)), 1);
    EXPECT_EQ(list.Add(RoomType(9, 30)), 2);
    ASSERT_EQ(list.Count(), 3);
    const int numbers[] = {2, 5, 9};
    const uint16_t rooms[] = {20, 10, 30};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list.Items(i)->RoomTypeNumber, numbers[i]);
        EXPECT_EQ(list.Items(i)->NumberOfRooms, rooms[i]);
    }
}

} // namespace

// The count list's merge rule, day IDs and the ordered hotel list.
#include "Units/availability/AvailabilityTL.h"

#include <gtest/gtest.h>

namespace {

TOccupanyCountRec Row(int AID, int ATotalUnits, int ASold, bool AExtended)
{
    TOccupanyCountRec row;
    row.Clear(AExtended);
    row.ID = AID;
    row.TotalUnits = ATotalUnits;
    row.Sold = ASold;
    return row;
}

TEST(TOccupancyCountListTest, MergingSumsCountsAndUnitsOnlyWithTheFlag)
{
    for (const bool addUnits : {false, true}) {
        SCOPED_TRACE(addUnits);
        TOccupancyCountList list;
        EXPECT_EQ(list.Update(Row(20250302, 10, 3, false), addUnits), 0);
        EXPECT_EQ(list.Update(Row(20250301, 10, 1, false), addUnits), 1);   // appended last, then sorted
        EXPECT_EQ(list.Update(Row(20250302, 10, 4, false), addUnits), 1);
        ASSERT_EQ(list.Count(), 2);
        EXPECT_EQ(list.Items(0).ID, 20250301);
        EXPECT_EQ(list.Items(1).Sold, 7);
        EXPECT_EQ(list.Items(1).TotalUnits, addUnits ? 20 : 10);
    }
}

TEST(TOccupancyCountListTest, IndexedCountsOnExtendedRows)
{
    TOccupancyCountList list;
    TOccupanyCountRec first = Row(1, 5, 1, true);
    first.RoomType[2] = 4;
    first.IsClosed[1] = true;
    list.Update(first, false, {.RoomType = 2, .Channel = 1});
    EXPECT_EQ(list.Items(0).MaxRoomTypeIndex, 2);
    EXPECT_EQ(list.Items(0).MaxChannelIndex, 1);

    // Once closed a day stays closed; room-type counts add up at their index.
    TOccupanyCountRec second = Row(1, 5, 1, true);
    second.RoomType[2] = 3;
    second.PAX = 2;
    list.Update(second, false, {.RoomType = 2, .Channel = 1});
    EXPECT_TRUE(list.Items(0).IsClosed[1]);
    EXPECT_EQ(list.Items(0).RoomType[2], 7);
    EXPECT_EQ(list.Items(0).PAX, 2);

    // The room-type index set applies only with an allotment index, to rows in the list.
    TOccupanyCountRec allotment = Row(1, 0, 0, true);
    allotment.RoomType[5] = 6;
    allotment.Allotment[0] = 2;
    allotment.TotalAllotments = 9;
    TRoomTypeIndexSet set;
    set.set(5);
    list.Update(allotment, false, {}, set);
    EXPECT_EQ(list.Items(0).RoomType[5], 0);
    list.Update(allotment, false, {.Allotment = 0}, set);
    EXPECT_EQ(list.Items(0).RoomType[5], 6);
    EXPECT_EQ(list.Items(0).MaxRoomTypeIndex, 5);
    EXPECT_EQ(list.Items(0).Allotment[0], 2);
    EXPECT_EQ(list.Items(0).TotalAllotments, 9);
    list.Update(allotment, false, {}, set);
    TOccupancyCountList fresh;
    fresh.Update(allotment, false, {.Allotment = 0}, set);
    EXPECT_EQ(fresh.Items(0).MaxRoomTypeIndex, -1);   // a new row takes no index set

    // A plain stored row adds no extended counts.
    TOccupancyCountList plain;
    plain.Update(Row(1, 5, 1, false), false);
    plain.Update(second, false, {.RoomType = 2});
    EXPECT_EQ(plain.Items(0).Sold, 2);
    EXPECT_EQ(plain.Items(0).PAX, 0);
}

TEST(TAvailabilityCLTest, DayIDsRoundTripAndGrowWithTheDate)
{
    int previous = 0;
    for (TDateTime day = EncodeDate(2023, 12, 25); day <= EncodeDate(2024, 3, 5); day = IncDay(day)) {
        const int id = TAvailabilityCL::DateToID(day);
        EXPECT_EQ(TAvailabilityCL::IDToDate(id), day);
        EXPECT_GT(id, previous);
        previous = id;
    }
    EXPECT_EQ(TAvailabilityCL::DateToID(EncodeDate(2024, 2, 29)), 20240229);
}

TEST(THotelListTest, KeepsHotelsOrderedByNumber)
{
    THotelList list;
    EXPECT_EQ(list.Add({7, 70}), 0);
    EXPECT_EQ(list.Add({2, 20}), 1);
    EXPECT_EQ(list.Add({5, 50}), 2);
    EXPECT_EQ(list.Add({5, 51}), 3);   // equal numbers are kept apart
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Items(0).HotelNumber, 2);
    EXPECT_EQ(list.Items(1).HotelNumber, 5);
    EXPECT_EQ(list.Items(3).HotelNumber, 7);
    EXPECT_EQ(list.IndexOf(7), 3);
    EXPECT_EQ(list.IndexOf(3), -1);
}

TEST(TRequestRecordsTest, ClearRestoresTheDefaults)
{
    TRoomBookingStatusParams params;
    params.HotelNumber = 4;
    params.DoOpen = false;
    params.CalculateOccupied = false;
    params.HotelNumberStr = QStringLiteral("1");
    params.Clear();
    EXPECT_EQ(params.HotelNumber, -1);
    EXPECT_TRUE(params.DoOpen);
    EXPECT_TRUE(params.CalculateOccupied);
    EXPECT_TRUE(params.HotelNumberStr.isEmpty());
    EXPECT_EQ(params.SoldRoomType, TReportOwnerReservation::rorIncluded);

    TCalculateAvailabilityRec request;
    request.CalculatePercents = false;
    request.OccFrequence = TOccupancyFrequence::ocYear;
    request.Clear();
    EXPECT_TRUE(request.CalculatePercents);
    EXPECT_EQ(request.OccFrequence, TOccupancyFrequence::ocDay);
    EXPECT_EQ(request.PopulateExtendedData, TExtendedData::edNone);
}

}   // namespace

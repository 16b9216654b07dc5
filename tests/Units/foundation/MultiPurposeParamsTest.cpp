// The multi-purpose plan's parameters: Clear resets a filled record to no conditions.
#include "Units/foundation/MultiPurposeTL.h"

#include <gtest/gtest.h>

TEST(MultiPurposeParams, ClearResetsAFilledRecord)
{
    TSelectMultiPurposeParams params;
    params.FunctionMode = TMultiPurposeFunctionMode::mpfmGroup;
    params.HotelNumber = params.HotelCustomerNumber = params.ReferenceNumber = params.GuestNumber = 3;
    params.ReservationStatusSet = {TReservationStatus::rsInhouse};
    params.ArrivalDate = params.ArrivalDateEnd = params.DepartureDate = params.DepartureDateEnd = TDateTime(45000);
    params.InhouseDate = params.InhouseDateEnd = params.ShowDate = params.ShowDateEnd = TDateTime(45000);
    params.ArrivalTime = 12;
    params.DateType = TDateSearchType::dstAll;
    params.MinimumNumberOfRooms = 4;
    params.ExcludeResourceTypes = {TRoomTypeResource::rtrSummerhouse};
    params.AddKVXInfo = params.ShowBedAndBreakFast = params.IncludeAddress1 = params.IncludeHallReservations = params.OnlyNonAllocated =
        params.IncludeBalance = true;
    params.Clear();
    EXPECT_EQ(params.FunctionMode, TMultiPurposeFunctionMode::mpfmNotAssigned);
    for (const int number : {params.HotelNumber, params.HotelCustomerNumber, params.ReferenceNumber, params.GuestNumber})
        EXPECT_EQ(number, -1);
    EXPECT_TRUE(params.ReservationStatusSet.IsEmpty());
    for (const TDateTime date : {params.ArrivalDate, params.ArrivalDateEnd, params.DepartureDate, params.DepartureDateEnd, params.InhouseDate,
                                 params.InhouseDateEnd, params.ShowDate, params.ShowDateEnd})
        EXPECT_EQ(double(date), 0.0);
    EXPECT_EQ(params.ArrivalTime, 24);
    EXPECT_EQ(params.DateType, TDateSearchType::dstDate);
    EXPECT_EQ(params.MinimumNumberOfRooms, 0);
    EXPECT_TRUE(params.ExcludeResourceTypes.IsEmpty());
    for (const bool flag : {params.AddKVXInfo, params.ShowBedAndBreakFast, params.IncludeAddress1, params.IncludeHallReservations,
                            params.OnlyNonAllocated, params.IncludeBalance})
        EXPECT_FALSE(flag);
}

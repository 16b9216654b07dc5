#pragma once
// The parameters of the multi-purpose plan's select: which view (arrivals, in house,
// departures, allocation, check-in and -out, groups), which hotel, reservation and
// statuses, the date windows and what to add. Callers reset a record with Clear before
// they fill it.
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Set.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/RoomTypeTL.h"

// The plan's view; only mpfmInhouse and mpfmGroup change the statement.
enum class TMultiPurposeFunctionMode {
    mpfmNotAssigned,
    mpfmArrival,
    mpfmInhouse,
    mpfmDeparture,
    mpfmAllocate,
    mpfmCheckIn,
    mpfmCheckOut,
    mpfmGroup,
    mpfmUnhandledArrivals
};

using TRoomTypeResources = Set<TRoomTypeResource>;

// The hour that sets no arrival-hour condition.
constexpr int NoArrivalHour = 24;

struct TSelectMultiPurposeParams {
    TMultiPurposeFunctionMode FunctionMode = TMultiPurposeFunctionMode::mpfmNotAssigned;
    // Below 0: every hotel, every reservation, every row.
    int HotelNumber = -1;
    int HotelCustomerNumber = -1;
    int ReferenceNumber = -1;
    int GuestNumber = -1;
    TReservationStatusSet ReservationStatusSet;
    // 0: no condition; a period when the end is above 0.
    TDateTime ArrivalDate;
    TDateTime ArrivalDateEnd;
    // Below 24: arrivals before that hour only.
    int ArrivalTime = NoArrivalHour;
    TDateTime DepartureDate;
    TDateTime DepartureDateEnd;
    TDateTime InhouseDate;
    TDateTime InhouseDateEnd;
    TDateTime ShowDate;
    TDateTime ShowDateEnd;
    TDateSearchType DateType = TDateSearchType::dstDate;
    int MinimumNumberOfRooms = 0;
    TRoomTypeResources ExcludeResourceTypes;
    bool AddKVXInfo = false;
    bool ShowBedAndBreakFast = false;
    bool IncludeAddress1 = false;
    bool IncludeHallReservations = false;
    bool OnlyNonAllocated = false;
    bool IncludeBalance = false;

    // Every field back to the values above.
    void Clear() { *this = TSelectMultiPurposeParams(); }
};

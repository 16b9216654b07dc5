#pragma once
// What the availability engine and the product manager need of the channel interface: the
// rate-level channels a hotel sells through (those linked to the hotel's customer row),
// whether one of them is the system's own online channel, the days a channel's rate levels
// are restricted and the rate levels' allocation of a stay.
#include "Units/availability/RateLevelChannelFX.h"
#include "Units/availability/RateLevelRoomTypeRestrictionXTabFX.h"

#include "Platform/rtl/DateTime.h"

#include <QList>
#include <QString>
#include <memory>

class TRateLevelRoomTypeRestrictionXTabMX {
public:
    // The allocation of the stay's nights (arrival up to the departure day) in the room type
    // for the rate levels of the products (whole numbers, else it raises before any
    // statement): DateStamp ("yyyymmdd"), ProductNumber and RoomsAllocated, opened; the
    // caller owns the data class. The hotel and whether availability counts are not weighed.
    static std::unique_ptr<TRateLevelRoomTypeRestrictionXTabFX>
    RateLevelGetAllocation(int AHotelNumber, TDateTime AArrivalDate, TDateTime ADepartureDate, TDateTime ABookingDate,
                           int ARoomTypeNumber, const QString& AProductNumberCSV, int ANumberOfRooms,
                           bool AIncludeAvailability);
};

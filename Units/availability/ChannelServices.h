#pragma once
// What the availability engine and the product manager need of the channel interface: the
// rate-level channels a hotel sells through (those linked to the hotel's customer row),
// whether one of them is the system's own online channel, the days a channel's rate levels
// are restricted and the rate levels' allocation of a stay.
#include "Units/availability/RateLevelChannelFX.h"
#include "Units/tables/BaseRateLevelRoomTypeRestrictionXtabFX.h"

#include "Platform/rtl/DateTime.h"

#include <QList>
#include <QString>
#include <memory>

// Restriction types of RateLevelRestriction.RestrictionType.
namespace RateLevelRestrictionType {
constexpr int Closed = 1;
}

class TRateLevelRoomTypeRestrictionXTabFX : public TBaseRateLevelRoomTypeRestrictionXtabFX {
public:
    using TBaseRateLevelRoomTypeRestrictionXtabFX::TBaseRateLevelRoomTypeRestrictionXtabFX;

    // Prepares the restriction rows of the hotel's room types for the channel (DateStamp,
    // RestrictionType, UniRestriction); an empty list takes every rate level of the
    // channel. The caller opens it.
    void OTAGetRestrictionInfoForChannel(TDateTime AStartDate, TDateTime AEndDate, int AHotelNumber, int ARateLevelChannelId,
                                         const QString& ARateLevelIdCSV);
};

class TRateLevelRoomTypeRestrictionXTabMX {
public:
    // The restriction rows of the stay's nights (arrival up to the departure day) in the room
    // type for the rate levels of the products (whole numbers, else it raises before any
    // statement), each with its ProductNumber, by product and day; the caller owns the data
    // class. The booking date, the rooms asked for and whether availability counts are what
    // the restriction rules weigh; this select lists the rows they weigh.
    static std::unique_ptr<TRateLevelRoomTypeRestrictionXTabFX>
    RateLevelGetAllocation(int AHotelNumber, TDateTime AArrivalDate, TDateTime ADepartureDate, TDateTime ABookingDate,
                           int ARoomTypeNumber, const QString& AProductNumberCSV, int ANumberOfRooms,
                           bool AIncludeAvailability);
};

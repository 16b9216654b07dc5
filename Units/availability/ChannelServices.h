#pragma once
// What the availability engine needs of the channel interface: the rate-level channels a
// hotel sells through (those linked to the hotel's customer row) and the days a channel's
// rate levels are restricted.
#include "Units/tables/BaseRateLevelChannelFX.h"
#include "Units/tables/BaseRateLevelRoomTypeRestrictionXtabFX.h"

#include <QList>
#include <QString>

struct TChannelData {
    int RateLevelChannelId = 0;
    int ChannelType = 0;
    QString Name;
};

class TRateLevelChannelFX : public TBaseRateLevelChannelFX {
public:
    using TBaseRateLevelChannelFX::TBaseRateLevelChannelFX;

    // The hotel's available channels by channel id.
    static QList<TChannelData> AvailableChannels(int AHotelCustomerNumber);
    // The largest number of available channels of one hotel.
    static int CountMaxAvailableChannelsPerHotel();
};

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

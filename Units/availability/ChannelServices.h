#pragma once
// What the availability engine needs of the channel interface: the rate-level channels a
// hotel sells through (those linked to the hotel's customer row), the days a channel's
// rate levels are restricted and the day colours a hotel chooses by its vacant rooms.
#include "Units/tables/BaseRateLevelChannelFX.h"
#include "Units/tables/BaseRateLevelRoomTypeRestrictionXtabFX.h"
#include "Units/tables/BaseSalesChannelExtraFieldsFX.h"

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

// A hotel's vacant-room thresholds: from Availability vacant rooms on, days take the colour
// FK_ColorID.
class TSalesChannelExtraFieldsFX : public TBaseSalesChannelExtraFieldsFX {
public:
    using TBaseSalesChannelExtraFieldsFX::TBaseSalesChannelExtraFieldsFX;

    // Whether the hotel has a threshold with a non-zero availability.
    static bool DoesDayColorsExists(int AHotelCustomerNumber);
    // The colour id of the hotel's threshold for that count: the largest threshold not above
    // it, or the threshold 0 for a count below 1; -1 when none or the hotel has no threshold.
    static int GetDayColorFromVacantRooms(int AHotelCustomerNumber, int ANumberOfVacantRooms);
};

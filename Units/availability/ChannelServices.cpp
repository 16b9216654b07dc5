#include "Units/availability/ChannelServices.h"

#include "Units/data/BasicClient.h"
#include "Units/foundation/IntegerCL.h"

std::unique_ptr<TRateLevelRoomTypeRestrictionXTabFX> TRateLevelRoomTypeRestrictionXTabMX::RateLevelGetAllocation(
    int, TDateTime AArrivalDate, TDateTime ADepartureDate, TDateTime ABookingDate, int ARoomTypeNumber,
    const QString& AProductNumberCSV, int ANumberOfRooms, bool)
{
    auto fx = std::make_unique<TRateLevelRoomTypeRestrictionXTabFX>();
    fx->RateLevelGetAllocation(DateOf(AArrivalDate), DateOf(ADepartureDate), ABookingDate, ARoomTypeNumber, AProductNumberCSV,
                               ANumberOfRooms);
    fx->Client()->Open();
    return fx;
}

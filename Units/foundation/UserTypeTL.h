#pragma once
// The kinds of staff member stored in Personel.UserTypeNumber (as their ordinals), apart
// from the sign-in so that the data classes below it can filter by them.
#include "Platform/rtl/Set.h"

enum class TUserType {
    utNotDefined,
    utOrdinary,
    utSystem,
    utAutoDay,
    utAutoNight,
    utVelkadoOnline,
    utVeyrac,
    utHotel,
    utChannelBooking,
    utVelkadoOnlineOther,
    utAutoService,
    utCallbackService
};
using TPersonelTypeSet = Set<TUserType>;

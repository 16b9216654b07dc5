#pragma once
// What the availability engine and the product manager need of the channel interface: the
// rate-level channels a hotel sells through (those linked to the hotel's customer row),
// whether one of them is the system's own online channel, and the day-by-day restriction
// rows with the days a channel's rate levels are restricted. The allocation of a stay is the
// restriction manager's, a layer above (Units/ota).
#include "Units/availability/RateLevelChannelFX.h"
#include "Units/availability/RateLevelRoomTypeRestrictionXTabFX.h"

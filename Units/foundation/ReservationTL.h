#pragma once
// The reservation status; declared at the bottom layer because its colours live here.
#include "Platform/rtl/Set.h"

enum class TReservationStatus {
    rsConfirmed,
    rsProvisional,
    rsGuaranteed,
    rsWaitinglist,
    rsTentative,
    rsInhouse,
    rsOutOfHouse,
    rsCancelled,
    rsNoShow,
    rsNone
};
using TReservationStatusSet = Set<TReservationStatus>;

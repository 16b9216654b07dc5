#pragma once
// The kinds of resource a hall type books (stored as its code in ConferenceRoomTypes), and
// the set of them that hall lists filter on.
#include "Platform/rtl/Set.h"

enum class THallTypeResourceType {
    htrtUndefined,
    htrtHall,
    htrtTable,
    htrtBowling,
    htrtWellness,
    htrtShooting,
    htrtClimbing,
    htrtHallSchedule,
    htrtTableSchedule,
    htrtBowlingSchedule,
    htrtWellnessSchedule,
    htrtShootingSchedule,
    htrtClimbingSchedule,
    htrtStaffSchedule,
    htrtStand,
    htrtStandSchedule,
    htrtMainReservation,
    htrtInstructor,
    htrtFamily,
    htrtGolf,
    htrtActiv,
    htrtExplore,
    htrtPlus,
    htrtBusiness,
    htrtHoney,
    htrtShopping,
    htrtHappy,
};
using THallTypeResourceTypeSet = Set<THallTypeResourceType>;

// A stored code as its kind; a code this program does not know (or none) is htrtUndefined.
inline THallTypeResourceType ResourceTypeOfCode(int ACode)
{
    return ACode > static_cast<int>(THallTypeResourceType::htrtUndefined) && ACode <= static_cast<int>(THallTypeResourceType::htrtHappy)
               ? static_cast<THallTypeResourceType>(ACode)
               : THallTypeResourceType::htrtUndefined;
}

#pragma once
// TWareWeekDayXTabFX: the data class of link table wareweekdayxtab, the week days on which a
// ware may be sold. Stored day 0 is day 1 of the caller's week; a ware without rows may be
// sold on every day.
#include "Units/tables/BasewareweekdayxtabFX.h"

#include <cstdint>

class TWareWeekDayXTabFX : public TBasewareweekdayxtabFX {
public:
    using TBasewareweekdayxtabFX::TBasewareweekdayxtabFX;

    // True for a ware without week-day rows; otherwise whether a row's WeekDayNumber + 1 is
    // ADayOfTheWeek.
    static bool WareAllowedOnDay(uint16_t ADayOfTheWeek, int AWareNumber);
};

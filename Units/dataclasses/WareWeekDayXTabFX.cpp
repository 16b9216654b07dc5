#include "Units/dataclasses/WareWeekDayXTabFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"

bool TWareWeekDayXTabFX::WareAllowedOnDay(uint16_t ADayOfTheWeek, int AWareNumber)
{
    TWareWeekDayXTabFX days(nullptr, TXState::GetDefaultState());
    days.Properties->SetFK_WareNumber(AWareNumber);
    days.Open();
    if (days.IsEmpty())
        return true;
    for (days.First(); !days.Eof(); days.Next())
        if (days.Properties->WeekDayNumber() + 1 == ADayOfTheWeek)
            return true;
    return false;
}

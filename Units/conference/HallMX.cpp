#include "Units/conference/HallMX.h"

#include "Platform/rtl/Exception.h"
#include "Units/reservations/ReservationPriceRoutines.h"

namespace {

THallMX::TIsHallAvailableHook& IsHallAvailableHook()
{
    static THallMX::TIsHallAvailableHook hook;
    return hook;
}

}   // namespace

bool THallMX::IsHallAvailable(int AReferenceNumber, int AHallNumber, int AHallLineID, TDateTime ASystemDate,
                              TDateTime AStartDateTime, TDateTime AEndDateTime, bool AInternalCourseProduction,
                              int AExtraMinutes, bool ADoCheckMainResStatus, bool ADoUseBooktimes)
{
    const TIsHallAvailableHook& hook = IsHallAvailableHook();
    if (!hook)
        throw Exception(ReservationPriceRoutines::NotAvailableText(QStringLiteral("THallMX.IsHallAvailable")));
    return hook({AReferenceNumber, AHallNumber, AHallLineID, ASystemDate, AStartDateTime, AEndDateTime,
                 AInternalCourseProduction, AExtraMinutes, ADoCheckMainResStatus, ADoUseBooktimes});
}

void THallMX::SetIsHallAvailableHook(TIsHallAvailableHook AHook)
{
    IsHallAvailableHook() = std::move(AHook);
}

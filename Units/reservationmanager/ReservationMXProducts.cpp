// The product conditions of the reservation manager's validation: the product manager's
// booking rules, turned into the conditions the validation codes stand for.
#include "Units/reservationmanager/ReservationMX.h"

#include "Units/products/ProductMX.h"
#include "Units/settings/HotelSetupTX.h"

#include <utility>

namespace {

// The rules that give a validation code, in the order of the codes. An unknown product and
// a night without price give none.
constexpr std::pair<TProductConditionError, TReservationProductCondition> CodedConditions[] = {
    {TProductConditionError::ceProductWrongHotel, TReservationProductCondition::WrongHotel},
    {TProductConditionError::ceArrivalOnWeekDayNotAllowed, TReservationProductCondition::ArrivalOnWeekDayNotAllowed},
    {TProductConditionError::ceMinimumDaysNotMet, TReservationProductCondition::MinimumDaysNotMet},
    {TProductConditionError::ceMaximumDaysExceeded, TReservationProductCondition::MaximumDaysExceeded},
    {TProductConditionError::ceDayColorDoesNotMatch, TReservationProductCondition::DayColorDoesNotMatch},
};

}   // namespace

QList<TReservationProductCondition> TReservationMX::ProductConditionsFailed(int AProductNumber, int AHotelNumber,
                                                                            TDateTime AStart, TDateTime AEnd)
{
    TProductConditionErrors errors;
    TProductMX::IsProductValid(AProductNumber, AHotelNumber, AStart, AEnd, true,
                               THotelSetupTX::SettingBool(TSetting::hsVacantRoomsInclAllotment), errors);
    QList<TReservationProductCondition> failed;
    for (const auto& [error, condition] : CodedConditions)
        if (errors.Contains(error))
            failed << condition;
    return failed;
}

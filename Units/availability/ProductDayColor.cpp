#include "Units/availability/ProductDayColor.h"

#include "Units/availability/ColorMX.h"
#include "Units/availability/RoomBookingStatusFX.h"
#include "Units/availability/db/DayColorRoutines.h"
#include "Units/customers/CustomerFX.h"
#include "Units/productcore/ProductBookingMX.h"
#include "Units/productcore/ProductCoreFX.h"
#include "Units/rooms/RoomFX.h"

namespace {

// The vacancy of every hotel.
constexpr int AllHotels = -1;

}   // namespace

namespace ProductDayColor {

bool MatchDayColor(int AHotelNumber, int AProductNumber, TDateTime ADate, bool VacantRoomsInclAllotment)
{
    int customer = 0;
    const int counted = TCustomerFX::GetCustomerNumberFromHotelNumber(AHotelNumber, customer) &&
                                TColorMX::DoesDayColorsExists(customer)
                            ? AHotelNumber
                            : AllHotels;
    const int rooms = TRoomFX::NumberOfRooms(counted, TShowRoomOption::sroBoth);
    const int vacant = TRoomBookingStatusFX::GetVacantRooms(counted, rooms, ADate, VacantRoomsInclAllotment);
    return TProductCoreFX::DayColorMatches(AHotelNumber, AProductNumber, vacant, ADate);
}

void TUnitController::Initialization()
{
    DayColorRoutines::Register();
    TProductBookingMX::SetDayColorMatcher(&MatchDayColor);
}

void TUnitController::Finalization()
{
    TProductBookingMX::SetDayColorMatcher({});
}

}   // namespace ProductDayColor

#pragma once
// Whether a hotel's day colour allows a product: the availability's answer to the products
// core's day-colour rule (TProductBookingMX::MatchDayColor), which sits below it and cannot
// count vacant rooms. The unit controller registers it, and the database's DayColorMatches,
// at start-up.
#include "Platform/rtl/DateTime.h"

namespace ProductDayColor {

// The vacant rooms of the day decide: those of the hotel when it colours its days by vacant
// rooms itself, else those of every hotel; then DayColorMatches of the database.
bool MatchDayColor(int AHotelNumber, int AProductNumber, TDateTime ADate, bool VacantRoomsInclAllotment);

class TUnitController {
public:
    // Registers DayColorMatches with the engine (before the first connection opens) and
    // MatchDayColor with the products core.
    static void Initialization();
    // Takes the matcher away again.
    static void Finalization();
};

}   // namespace ProductDayColor

#pragma once
// The day-colour function of the database as the embedded engine runs it in place of the
// suite's server:
//
// - DayColorMatches(AHotelNumber, AProductNumber, ADate, AVacantRooms) → 1 or 0: 1 when the
//   colour the hotel's day has at that number of vacant rooms (its yield filter's colour,
//   else its manual colour; when that gives none, the colour of its vacant-room threshold,
//   by the rule of TColorMX::GetDayColor) is one of the product's colours
//   (ProductColorXTAB), compared as colour values. A day without a colour, or a product without colours, matches nothing. The
//   hotel is a whole number or its text (another text raises); ADate a date-time or
//   "yyyymmdd"; a Null argument gives 0.
namespace DayColorRoutines {

// Registers the function with the engine; call before the first connection opens.
void Register();

}   // namespace DayColorRoutines

#pragma once
// The database routine behind the booking lead time report (TReservationFX::
// SelectForLeadTimeReport) as the embedded engine runs it in place of the suite's server;
// ReservationRoutines' start-up registers it. Read-only, on the calling session.
//
// LeadTimeReport (AFromDate, AToDate "yyyymmdd", AHotelNumberCSV, AReservationTypeCSV,
// AReservationStatusCSV, ASegmentNumberCSV, APurposeNumberCSV, APOSCSV, AGuestTypeCSV,
// APerArrivalDate, ATotalPerType, AGroupByType, ACountryCSV): over the booked guests (the
// guest rows, guest number above 0, and the main row of a reservation that has none, so that
// a reservation without named guests counts once) whose arrival date (or, without
// APerArrivalDate, creation date) lies in the period and that pass every list (whole
// numbers; an empty list passes all; the country list is that of the guest's address). One
// row per period group and grouping value, in that order:
// - Period: "yyyymm" (ATotalPerType 0), ISO week year * 100 + week (1) or "yyyymmdd" (2);
// - ShowPeriod: the month number, the week number or the date "yyyymmdd";
// - GroupBy: the text of the segment (AGroupByType 0), purpose (1), point of sale (2),
//   guest type (3) or the country name of the guest's address (4); blank when it has none;
// - LeadDays: the average of the whole days from ReservationCreateDate to the arrival date.

namespace LeadTimeRoutines {

// Kinds of period group (ATotalPerType) and of grouping (AGroupByType).
enum class TLeadTimeTotal { ltMonth = 0, ltWeek = 1, ltDay = 2 };
enum class TLeadTimeGroup { lgSegment = 0, lgPurpose = 1, lgPOS = 2, lgGuestType = 3, lgCountry = 4 };

// Registers the routine with the engine.
void Register();

}   // namespace LeadTimeRoutines

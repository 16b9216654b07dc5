#pragma once
// The meeting manager's procedures as the embedded engine runs them in place of the suite's
// server. Both read only; hotels are a comma list of hotel numbers and segments a comma list
// of segment numbers (empty or only dummies below 0: all), read as whole numbers.
//   OfficeHotelManager (AYear, AHotelNumberStr, AInclVat, AInclPackage, AGroupBySegment,
//     ASegmentCSV, AIncludeProvision): per month of the year with MIS rows of halls or day
//     meetings, "MonthNumber", "SegmentNumber" (-1 without grouping) and "Price": actual plus
//     booked turnover, with or without VAT and package, provision rows (ware types 10 to 18)
//     only when asked; correction rows are left out.
//   OfficeHotelManagerReservation (AStartDate, AEndDate as "yyyymmdd", AHotelNumberStr,
//     AGroupBySegment, ASegmentCSV): per month of the period with booked halls,
//     "MonthNumber", "SegmentNumber" (-1 without grouping), "Pax" and "Pieces": the persons
//     and halls of the hall lines (not tables, reservation status below cancelled) summed
//     per day and averaged over the month's days, rounded half away from zero.
namespace OfficeManagerRoutines {

// The segment number of the rows without segment grouping.
constexpr int NoSegment = -1;

class TUnitController {
public:
    // Registers the procedures with the engine; before the first connection.
    static void Initialization();
    static void Finalization() {}
};

}   // namespace OfficeManagerRoutines

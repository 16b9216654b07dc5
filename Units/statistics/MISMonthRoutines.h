#pragma once
// The MIS month report's procedures as the embedded engine runs them in place of the suite's
// server. Both read only. Their lists are comma lists of whole numbers (hotel customer
// numbers, hotel numbers, segment numbers; an empty list means all); anything else in them
// is an error before any statement runs.
//   MISMonthReport: per calendar month of the period (from and to date, both included), one
//     row per segment with MIS rows of the value type ("Total" 0) and one total row for all
//     the hotels ("Total" 1, segment 0, present for every month): "Turnover" (actual plus
//     booked, with or without VAT and package; correction rows only when asked),
//     "SoldRooms" (room nights), "Pax" (guest nights), "OOO" (room nights of the hotels'
//     out-of-order lines; 0 on a segment's row), "Capacity" (the hotels' rooms times the
//     month's days inside the period), and the quotients "TurnoverPerPax", "RevPar"
//     (turnover over capacity) and "ADR" (turnover over room nights), 0 on a zero divisor.
//   MISMonthReportHistory: the same columns from the MISHistory snapshot taken on the run
//     date (its price, package and VAT amounts, rooms and persons); "OOO" and "Capacity"
//     are counted as above. A day without snapshot gives no rows at all.
namespace MISMonthRoutines {

class TUnitController {
public:
    // Registers the procedures with the engine; before the first connection.
    static void Initialization();
    static void Finalization() {}
};

}   // namespace MISMonthRoutines

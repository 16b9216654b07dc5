#pragma once
// The key-figure procedure as the embedded engine runs it in place of the suite's server. It
// reads only.
//   KeyFigureReport: per MIS value type of the hotels (a comma list of hotel customer numbers;
//     empty: all) and the days from AFromDate to AToDate (both included, "yyyymmdd" texts or
//     dates): "ValueType", "NumberOfRooms" (room nights, actual and booked) and "Turnover"
//     (actual plus booked, with or without VAT and package, provision rows and corrections
//     only when asked). With ABudget the turnover is the hotels' MISBudget rows that start in
//     the period, as budgeted, by value type, with no rooms.
namespace KeyFigureRoutines {

class TUnitController {
public:
    // Registers the procedure with the engine; before the first connection.
    static void Initialization();
    static void Finalization() {}
};

}   // namespace KeyFigureRoutines

#pragma once
// The database function of the management-information reads as the embedded engine runs it
// in place of the suite's server:
//   dbo.IsDayRoom(arrival day, arrival time, departure day, departure time, MIS day): 1 when
//     the stay arrives and departs on one date (a room used for the day), else 0; 0 when
//     either day is missing. Days are "yyyymmdd" texts or date-times, times "hh:nn"; the
//     times and the MIS day do not change the answer, as the reservation manager's own
//     day-room test compares dates alone.
namespace MISRoutines {

class TUnitController {
public:
    // Registers the function with the engine; before the first connection.
    static void Initialization();
    static void Finalization() {}
};

}   // namespace MISRoutines

#pragma once
// The executer log's clean-up as the embedded engine runs it: the procedure
// VelkadoExecuterLogCleanup, which the suite's database keeps, deletes the rows older than
// the days the database keeps them.
namespace ExecuterLogRoutines {

// Days a row of VelkadoExecuterLog is kept.
constexpr int DaysKept = 30;

class TUnitController {
public:
    // Registers the procedure; before the first connection.
    static void Initialization();
    static void Finalization() {}
};

}   // namespace ExecuterLogRoutines

#pragma once
// TArrangementUtilsMX: the arrangement engine's entry for the reservation manager. When a
// room line's product, dates or persons change, the manager hands each product period to
// GenerateArrangement, which keeps the line's arrangement lines (meals and other extras of
// its products) in step.
//
// The arrangement rules belong to the arrangement engine. Until it is built, generation
// raises "TArrangementUtilsMX.GenerateArrangement is not available yet."; the engine's
// start-up (and a test) puts its generation in place with SetGenerateArrangement.
//
// It also holds what the engine's parts share: a reservation's lines read into memory, the
// persons behind a line, and a dump of a reservation's lines to the log; and the ware plan's
// matrix of wares by day, week or month that the food-and-beverage plan and the ware
// overview print (ArrangementWarePlan.cpp).
#include "Units/conference/ArrangementTL.h"

#include <functional>

class TClientDataSet;
class TDbState;

class TArrangementUtilsMX {
public:
    using TGenerateArrangement = std::function<void(TGenerateArrangementParams&)>;

    // Updates the arrangement lines of one product period of a room line; sets
    // AParams.ArrangementResult. Runs on AParams.State.
    static void GenerateArrangement(TGenerateArrangementParams& AParams);

    // Puts a generation in place, at start-up before any window opens; an empty one takes
    // it away again.
    static void SetGenerateArrangement(TGenerateArrangement AGenerate);

    // Fills ADataset (made by the caller; nothing without one) with the reservation's lines,
    // indexed by "Date;Time", with their room lines when asked and a Modified column;
    // whatever it held before is dropped first.
    static void GetNewArrLinesForReservationDataset(const TGenerateArrangementParams& AParams, bool AIncludeRoomLines, bool AIncludeExtras,
                                                    TClientDataSet* ADataset);
    // Writes the reservation's room-line and hall-line arrangement lines to the log, when
    // hsEnableArrangementLineLogging is on; reads nothing otherwise.
    static void LogCurrentArrangementLines(TDbState* AState, int AReferenceNumber, int AGuestNumber);
    // The persons of the room and hall lines the arrangement line is linked to: rooms times
    // adults and children of each, a sum that both kinds give alike counted once.
    static int GetPersonsOfLinkedLines(TDbState* AState, int AArrangementLineNumber);

    // --- moving lines with the stay. A moved line keeps IsArrLineMoved until
    // ResetArrLinesMoved, and is not moved again before; new dates stay within the
    // reservation's first arrival and last departure.

    // Moves the changed line's packet lines and the users' deletions with it by the days
    // the period moved (only when its length stayed), then keeps the extras in the stay.
    // DoContinue is always set.
    static void MoveArrangementLines(TGenerateArrangementParams& AParams, bool& DoContinue);
    // Shifts the reservation's extras with its active stay and puts any left outside the
    // stay on its first or last day.
    static void MoveExtras(TGenerateArrangementParams& AParams);
    // Every row of the reservation shares one period.
    static bool CanMoveArrangementExtras(const TGenerateArrangementParams& AParams);
    // An extra, or a line linked to exactly one room or hall line.
    static bool CanMoveArrangementLine(int AArrangementLineNumber);
    static bool HasArrangementExtrasInPeriod(const TGenerateArrangementParams& AParams);
    static bool HasArrangementExtrasOutsidePeriod(const TGenerateArrangementParams& AParams);
    // Clears the moved flags of the reservation's (guest's) lines, tried five times, waiting
    // between tries on a lock; never raises, a failure is reported silently.
    static void ResetArrLinesMoved(TDbState* AState, int AReferenceNumber, int AGuestNumber);

    // --- the ware plan (ArrangementWarePlan.cpp)

    // Rebuilds ADataset (the caller's; nothing without one) as the matrix of the criteria's
    // period: one row per ware (per department with ASortByDepartments), per recurring
    // occurrence's ware and start time, or per ware-link group, and one column "Day<n>" per
    // period (fixed blocks of 14 in DateIdx with AAlwaysCreateDataFields). The rows stay in
    // the order they were made. Errors of the selects reach the caller, with the dataset's
    // controls enabled again. Always true.
    static bool SelectForArrangementWarePlan(TClientDataSet* ADataset, const TArrangementWarePlanData& AData);
    // Periods in a block of the fixed period columns.
    static constexpr int WarePlanBlockPeriods = 14;

    // The wait between tries on a lock; tests put a shorter one in place (empty: the default).
    using TRetryWait = std::function<void(int AMilliseconds)>;
    static void SetRetryWait(TRetryWait AWait);
    static constexpr int ResetAttempts = 5;
    static constexpr int ResetLockWaitMs = 500;
};

#pragma once
// The cancellation-value procedure as the embedded engine runs it in place of the suite's
// server. It reads only.
//   MISDeletedReport: one row per reservation guest of the listed statuses (X-Cancelled 7 and
//     No-Show 8; an empty list means both), of the hotels, segments and guest-address
//     countries listed (empty: all), whose cancellation moment lies in the period (from date
//     included, to date excluded) - the guest's first cancellation log entry (follow-up type
//     5, sub type 3), else the booking row's; a no-show without one counts from its arrival -
//     or, with ABasedOnArrival, whose MIS rows have days in the period. The reference numbers
//     listed are kept, or left out with AExcludeRefNumbers.
//     The five turnovers are the guest's MIS rows per value type (for ABasedOnArrival only the
//     period's), actual and booked, with or without VAT and package, provision rows only when
//     asked. A deletion correction records what the cancellation took out of the MIS: it
//     counts with its sign turned, so that the value reads as the turnover lost. With
//     AInclFolioAmount the guest's folio sales are added to "TurnoverOther".
//     Lists are comma lists of whole numbers; anything else raises before any statement runs.
namespace MISDeletedRoutines {

class TUnitController {
public:
    // Registers the procedure with the engine; before the first connection.
    static void Initialization();
    static void Finalization() {}
};

}   // namespace MISDeletedRoutines

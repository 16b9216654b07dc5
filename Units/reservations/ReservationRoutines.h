#pragma once
// The database routine of the reservations that the embedded engine runs in place of the
// suite's server: the procedure UpdateDetailedReservationLog(AReferenceNumber,
// AGuestNumber, AFollowupNumber), which adds the reservation guest's current values to the
// ReservationLog text of a reservation log entry, one "Name: value" line each, so that the
// contacts grid shows what the booking looked like when the entry was written. Nothing is
// written when the follow-up or the guest row does not exist.
namespace ReservationRoutines {

class TUnitController {
public:
    // Registers the routine with the engine.
    static void Initialization();
    static void Finalization() {}
};

}   // namespace ReservationRoutines

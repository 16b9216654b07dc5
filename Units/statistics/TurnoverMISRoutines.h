#pragma once
// The MIS generator as the embedded engine runs it in place of the suite's server:
//   GenerateTurnoverMIS (DayProduct, SameVAT, GetVATFrom, CalcMISFromDate, CalcSystemDateOnly,
//     CalcOnlyChangedReservations, CalcMISToDate; days as "yyyymmdd" texts or date-times):
//     recomputes the MIS rows that the bookings determine for the days of a period and
//     replaces those of the period. The period runs from CalcMISFromDate (default: the
//     system date) to CalcMISToDate (default: the last day any booking holds); with
//     CalcSystemDateOnly it is the system date alone.
//
// What it writes, each day's figures in the Booked... columns from the system date on and in
// the Actual... columns before:
//   - rooms (value type 1): one row per room line and night (a day room: its one day), on
//     the line's first named guest row (the head row, guest 0, when no named guest sleeps
//     on it), with the line's rooms and persons; the amount is the night's price of the
//     line's product for its room type and persons (ProductPrice), or the line's own price
//     when that is overwritten or the product has no price for the day. The product's
//     wares outside the room and hall groups are its package: each gives a package row
//     (value type 4, IsPackage) with the ware's price per adult, under a product-ware link
//     number the room row shares; the room row carries their sum as its package share and
//     the rest as its price. OwnerReservation marks a stay of the room's owner (the guest
//     row's guest address is the owner customer of the allocated room);
//   - halls and day meetings (value types 2 and 3, day meetings for meeting reservations):
//     one row per hall line (tables left out) and day, with its halls, persons and price.
// Only bookings that hold rooms count: not on the waiting list, cancelled or a no-show.
// VAT is each ware's account's VAT rate (GetVatPercent of its VATValueNumber).
//
// The rows it replaces are those of the period of these kinds with a reservation; it
// leaves restaurant and other rows (not package), provision rows (ware types 10 to 18) and
// correction rows (CorrectionDeleted, CorrectionMoved): the server takes those from the
// postings and the change logs, and this routine does not compute them.
//
// Parameters it reads but does not model: DayProduct and SameVAT choose how the server
// splits a day product's price over its wares and whether a package takes its room's VAT
// rate; GetVATFrom where a rate is read (the ware's account here). CalcOnlyChangedReservations
// limits the server's run to the bookings changed since its last run; recomputing all of
// the period's bookings, as here, leaves the same rows.
namespace TurnoverMISRoutines {

class TUnitController {
public:
    // Registers the procedure with the engine; before the first connection.
    static void Initialization();
    static void Finalization() {}
};

}   // namespace TurnoverMISRoutines

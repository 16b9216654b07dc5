#pragma once
// The database routines behind the reservation query class (TReservationFX) as the embedded
// engine runs them in place of the suite's server; ReservationRoutines' start-up registers
// them. All run on the calling session, inside its transaction.
//
// Procedures:
// - DeallocateReservation (ReferenceNumber, LineNumber, UserIDNumber; out ErrorLevel): takes
//   the room off the reservation's room line. ErrorLevel -1 when the line (of that
//   reservation) has no room, 2 when another user holds a lock on a guest row of the line,
//   1 when a guest row of the line is in house or departed, else 0 with the room cleared.
// - UpdateArrivalAndDeparture2 (ReferenceNumber, GuestNumber, UpdateMainRes): the guest row
//   (every row of the reservation for a guest below 0) takes the stay of its room lines,
//   from the earliest arrival to the latest departure; with UpdateMainRes the main row then
//   spans as UpdateArrivalAndDepartureGroup makes it.
// - UpdateArrivalAndDepartureGroup (ReferenceNumber): the main row spans its own room lines
//   and the stays of its guest rows that are neither cancelled nor no-shows.
// - RecalculatePriceForReservation (ReferenceNumber, GuestNumber): the row's prices from the
//   day prices of its products (ProductPricesDay) for the room type of its first room line,
//   one room (the line's rooms for the main row); a row sharing its line with others is
//   priced for its paying persons over the shared stay. A period whose price was set by hand
//   keeps it: its total is the days times the price times the rooms, times the persons when
//   the product is priced per person. Nothing changes for a row without a room line.
// - RecalculateResPrices (TheProductNumber, -1 for all): every reservation row arriving from
//   the system date on with a status below departed (6), of that product in any of its four
//   periods, priced again as RecalculatePriceForReservation prices it (hand-set prices
//   kept) and written. One row per row whose price changed: ReferenceNumber, GuestNumber,
//   LineNumber (its first room line), OldArrivalPrice, OldTotalPrice, NewArrivalPrice,
//   NewTotalPrice and Descrip (the name of its first product).
// - DeleteOldReservations (DeletedFrom): deletes, oldest first and at most
//   hsMaximumDeletesReservations, the reservations whose rows are all departed, cancelled or
//   no-shows and whose last departure lies before hsReservationsDeletedBefore (none without
//   that date), with the rows that name them; one row Deleted, TotalRowsAffected, TimeSpent.
//
// - ItineraryReport (AFromDate, AToDate, AHotelNumberCSV, AReservationTypeCSV,
//   AReservationStatusCSV, AIncludeAllocated): read-only; the chains of two or more
//   reservations that touch the period, where one follows another when a guest row of each
//   names the same guest customer (LINK of the guest address) and it arrives on the day the
//   other departs. The lists (whole numbers; an empty one keeps all, -4 every hotel) apply
//   to the chain's first reservation; reservations on an allotment take part only with
//   AIncludeAllocated. Rows Idx, ReferenceNumber, ReferenceNumber2, LastName, FirstName,
//   ArrivalDate, DepartureDate in chain order: the first of a chain has Idx 0 and
//   ReferenceNumber2 0, each later one the next Idx and its predecessor's number.
//
// Scalar functions (called as dbo.Name; they read through the calling session):
// - GetReservationExternalReference (ReferenceNumber, GuestNumber, Qualifier): the value of
//   the first node (lowest ID) with that qualifier in the tree of the row's first external
//   reference root; '' when there is none.
// - IsNamelistNeeded (ReferenceNumber): 1 when the reservation still needs its name list:
//   its main row holds more than one room line, or one line of several rooms, or, with
//   hsNamelistPerPersonMandatory, one line for more than one person that is priced per
//   person; else 0.
// - GetTotalNumberOfRooms (ReferenceNumber): the rooms of the reservation's room lines, each
//   line once; 0 without lines.
//
// Table function iter_intlist_to_table (List): one row Number per whole number of the
// comma-separated list; anything else in it raises.

namespace ReservationQueryRoutines {

// Registers the routines with the engine.
void Register();

}   // namespace ReservationQueryRoutines

#pragma once
// The database procedures of the restaurant's cashier as the embedded engine runs them in
// place of the suite's server; TTable loads a day's tables and table bookings from them.
// Both are read-only and take the same parameters, every list a comma list of whole
// numbers (anything else raises before a statement runs; an empty list restricts nothing):
// StartDate (the day), CheckHalls, StatusCSV (TableStatus ordinals), TypeNumbers (hall
// types), HotelNumberCSV, WareNumber, ShowRoomNumber, ShowRoomName, and for the allocated
// list SeatingCSV. CheckHalls and WareNumber take no part here; SeatingCSV is checked but
// not applied, as the caller weighs the seatings itself.
//
// - GetCashierTablesDataset: one row per table of the day (ConferenceRooms.Istable, its
//   TableDate that day, not deleted) of the listed types and hotels, and per table booking
//   (a hall line with TableBooking) arriving that day on it with its TableStatus listed;
//   a table without such a booking comes once with the booking columns Null. By hotel,
//   table number and chair, then arrival time and line.
// - GetCashierTablesDatasetUnAllocated: the day's table bookings with no table whose booked
//   type is listed and of a listed hotel, in the same columns (the table columns Null).
//
// The columns (TableColumns): Index (0, numbered by the caller), DoNotShow (false); the
// table's TableNumber (its key, as the kitchen and folio links name it), ChairNumber,
// ConferenceRoomNumber, Number (shown), TableName, Pax, TableMaxPax, HotelNumber,
// ConferenceRoomTypeNumber; Status (the booking's TableStatus, 0 without one); and per
// booking: ReservationConfLineNumber, BookedConferenceRoomTypeNumber, TableStatus, Smoker,
// Balance (Null: the caller fills it from the folio), Name (first and last name of the
// guest's address), ReferenceNumber, GuestNo, Adults, Children1, Children2, Chairs,
// ArrivalTime, DepartureTime ("hh:nn"), ArrivalDate, DepartureDate ("yyyymmdd"),
// RoomNumber and RoomName (of the room of the guest's room line over the day, only when
// asked for), GuestType, CountryCode, FolioNumber (the booking's folio link), Note1 to
// Note3 (the reservation's note pages), NoteExists, Plenum, IsOpenTable (its folio is
// open), Segment, PointOfSale, PurposeCode, Roomproduct (the product of that room line),
// PHONE, Cell, ActiveKitchenNote (1: its open folio has kitchen statements), and
// ArrangementLineText (the ware texts of the reservation's arrangement lines of the day,
// by time); LastKitchenNote, LastKitchenStatement and LastKitchenTime Null, for the
// caller's kitchen data.

namespace TableRoutines {

class TUnitController {
public:
    // Registers the procedures; call before the first connection opens.
    static void Initialization();
    static void Finalization() {}
};

}   // namespace TableRoutines

#pragma once
// The database objects of the rooms as the embedded engine runs them in place of the
// suite's server; the rooms' data classes call them by name.
//
// Procedures:
// - SetOutOfOrderRoomAllFuture(TheRoomNumberID): an out-of-order sentinel line on the room
//   from the system date without end (departure 31 December 9999), unless the room has
//   one already.
// - SetOutOfOrderRoomAllFutureAllRooms(TheRoomNumber): renews the lines by which the
//   room's parent and child rooms are occupied through a related room: each of them loses
//   its lines of sentinels -3 and -4 that have not departed before the system date, and
//   gets one line for every such stay (confirmed to in house, not the waiting list) on its
//   own parent or child rooms: -3 when a guest of the stay is in house, else -4. The
//   reservation data classes run it for the rooms a stay moved out of and into.
// - GetOutOfOrder(ARoomTypeCSV, AStartDate, AEndDate, AHalls): the out-of-order lines of
//   the listed room types (every type for an empty list) that touch the period:
//   RoomNumber, Number, RoomTypeNumber, Type, LineNumber, ArrivalDate, ArrivalTime,
//   DepartureDate, DepartureTime, Note. With AHalls 1 the same of halls: the out-of-order
//   hall lines (reference 0) of the listed hall types, the hall's key, shown number and
//   type in the rooms' columns, the line's note as the hall plan keeps it. A list that is
//   not whole numbers raises and reads nothing.
// - CalculateCleaningStatus(ARoomNumber, ADate, ACleaningStatus OUTPUT): dirty when a
//   real stay of the room departs or stays over on the day, else the stored status
//   (no clean status for a room that does not exist).
// - UpdateCleanStatusPickup(ADateTime): clean rooms holding an in-house guest who stays
//   over the night of the day become pick-up.
// - DeleteOutOfOrderAndOutForService(RoomNumber, DeletedRows OUTPUT): removes the room's
//   out-of-order and out-for-service lines; DeletedRows counts them.
// - InsertProductHotelsFromRoomType(RoomTypeNumber, HotelCustomerNumber): every product
//   priced for the room type (ProductPrice) is linked to the hotel (ProductHotelXTAB).
// - GetRoomStatus(RoomNumber, LineNumber, Arrival, Departure): one row, first column why
//   the room cannot take the stay (TRoomNotAvailableReason: 1 booked, 2 in house, 3 out of
//   order, 4 out for service, 5 occupied through a related room) after the earliest other
//   line overlapping it; 0 when free. Written in RoomFunctions.cpp.
//
// Scalar functions (called as dbo.Name; they read through the calling connection):
// - GetInUseNote(AObjectType, ARoomNumber, AOutForService, AStart, AEnd): the in-use note
//   of the room's latest out-of-order (out-for-service) line that touches the period; Null
//   when there is none or the object type is not 0 (room lines).
// - GetRootRoomNumber(ARoomNumber): the room at the top of the room's parents; the room
//   itself when it has no parent.
// - GetSubTypesTextAsCSV(ARoomNumber): the Text of the room's sub-types by sort number and
//   text, joined by ","; empty when it has none.
// - GetGuestNumberOfRoomLine(ALineNumber, AReferenceNumber): the lowest guest of the
//   reservation linked to the room line, so that a line counts once; Null without one.
// - GetReservationGroupForParentRoom(AParentRoomNumber, ARoomNumber, AArrival, ADeparture):
//   the group of the earliest real stay below out of house on the parent or another of its
//   children in the period; 0 when none.
// - DoesReservationGroupMatchParentRoom(AGroup, AParentRoomNumber, ARoomNumber, AArrival,
//   ADeparture): 1 when that group is 0 or AGroup.
// - GetAvailableMins(ARoomNumber, AArrival, AIncludeOutOfHouseStatus): minutes from the
//   arrival to the room's next holding line, 0 when one holds it then, 10000000 when none.
// - SubTypesMatch(ARoomNumber, ASubTypes, ABooleanFunction): 0 AND, 1 OR over the quoted
//   sub-type texts; every other function answers 0.
// - IsRoomInhouse(ARoomNumber): 1 when an in-house guest holds it on the system date.
// - GetNumberOfAvailableSubRooms(AParentRoomNumber, AArrival, ADeparture): its free children.
// - GetRoomNameFromRefNo(AReferenceNumber, AGuestNumber), GetRoomNumberFromRefNo(...): the
//   name and shown number of the room of the reservation row's first room line with a
//   room (the head row's when the row has none); Null without a room.
// - The owner rules, documented where they are written (OwnerFunctions.cpp):
//   IsRoomAvailable, ReservationGap, NumberOfDaysBookedInWinter, FiveWeekPeriodInWinter.
//
// A real stay is a room line whose guest link carries a reference number above 0; a guest
// row takes its own dates, the sentinel rows and a reservation's guest 0 those of the room
// line.

namespace RoomRoutines {

// The view TMultiPurposeView that these read is made with the tables (Units/schema/SchemaViews.h).
class TUnitController {
public:
    // Registers the procedures and functions; call before the first connection opens.
    static void Initialization();
    static void Finalization() {}
};

}   // namespace RoomRoutines

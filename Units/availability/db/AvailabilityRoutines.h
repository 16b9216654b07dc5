#pragma once
// The availability procedures of the database as the embedded engine runs them in place of
// the suite's server; the booking-status data classes and the availability engine call
// them by name.
//
// Counting rules: a room line counts on each night from its arrival to the day before its
// departure (a line that arrives and departs on one day is a day room of that day), by its
// room's type, else its booked type, times its number of rooms. A line takes the status of
// the reservation row of its lowest linked guest. Lines of real reservations (reference
// number above 0) with a status up to out of house are sold: a night is sold to the stays
// booked for it or in house, and stays that have checked out keep the nights they stayed,
// so a day gone by counts the rooms that were occupied that night (a stay that leaves early
// is expected to have its line end on the day it left). Cancelled and no-show lines hold
// no night. Past days are counted from the room lines like any other day; the rows the
// night audit stores in RoomBookingStatus are its record and are not read back. The
// sentinel references give the blocked units: 0 out of order, -2 out for service, -3 and
// -4 occupied through a related room.
//
// Procedures:
// - GenerateAvailability(StartDate, EndDate, OnlyAllotment, TheHotelNumber,
//   RealSystemDateStr, SpecifyOnRoomTypeSegPos, NightAudit, ARoomTypeNumber,
//   AProductNumber, ASoldRoomType, IncludeOccupiedInOFS, CalculateOccupied): rows per day,
//   hotel and room type, the sold rooms also per product and requestor (and per segment and
//   point of sale with SpecifyOnRoomTypeSegPos; only the listed products when products are
//   listed), with thirty columns in a fixed order (DateStamp, RoomTypeNumber, SegmentNumber,
//   PointOfSaleNumber, HotelNumber, SoldRoomType, ProductNumber, ReservationGroup, SoldRooms
//   ... SoldPrice, RequestorID, ...) so that a caller's temporary table takes them by
//   position; the seven key columns are never empty (0: none), RequestorID is empty for a
//   reservation without one. With NightAudit the start day's rows replace those stored in
//   RoomBookingStatus.
// - NumberOfRoomsForHotel(hotel customer number) and NumberOfRoomsForRoomType(room type
//   number): scalar functions, the rooms of the hotel or of the room type as the counts above
//   take them (every room of the type).
// - GetVacantRooms(StartDate, EndDate, HotelNumbers, RoomTypeNumbers, OOSDecrease,
//   IncludeAllotment, CalculateOccupied, SoldRoomType, IncludeSegments,
//   IncludePointOfSale): one row per day and room type with VacantOrig = rooms of the type
//   - sold - out of order - out for service (with OOSDecrease) - occupied (with
//   CalculateOccupied) - free allotment (with IncludeAllotment); per segment and point of
//   sale rows of units sold there when asked.
// - OTAGetInventoryByCountType(AStartDate, AEndDate, AHotelNumber): per day and room type
//   the units of the type, sold, out of order and vacant.
// - OTAGetRestrictionInfoForChannel(AStartDate, AEndDate, AHotelNumber,
//   ARateLevelChannelId, ARateLevelIdCSV): per day and restriction type of the hotel's
//   rate-level room types that the channel sells, with UniRestriction 1 when every one of
//   them carries it.
//
// Dates are date-times or texts "yyyymmdd". Number lists (hotels, room types, products) must be whole numbers; anything else raises
// and reads nothing.
namespace AvailabilityRoutines {

class TUnitController {
public:
    // Registers the procedures; call before the first connection opens.
    static void Initialization();
    static void Finalization() {}
};

}   // namespace AvailabilityRoutines

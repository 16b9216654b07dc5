#pragma once
// The allotment objects of the database as the embedded engine runs them. Booked rooms of
// an allotment are the room lines of reservations whose head names it, with a status up
// to 6, by their room's type, else the booked type, on every night from arrival to the day
// before departure, each line once, times its number of rooms.
//
// Functions (they read through the calling connection):
// - GetCurrentCount(AllotmentNumber, RoomTypeNumber, DateStamp): the booked rooms.
// - GetLeadDays(AllotmentNumber, RoomTypeNumber, DateStamp), table: LeadDays, one row per
//   booking on the day, the days from the reservation's creation to its arrival.
// - DateRange(StartDate, EndDate, PacketNumber), table: IndividualDate, PacketNumber, one
//   row per day.
//
// Procedures:
// - AllotmentCurrentCount(AllotmentNumber, StartDate, EndDate, SpecificRoomTypeNumber,
//   OverBookCheck, GroupByDate, HotelNumberStr): RoomTypeNumber, DateStamp, CurrentCount
//   per room type (-1: every type; with GroupByDate one row per day, room type 0) and day
//   that has a line or a booking.
// - AllotmentModify(OLD_AllotmentNumber, StartDate, EndDate, AllocatedTypeNumber): lines
//   of the type in the period whose booked rooms exceed their total grow to them; the
//   allotment's period follows its lines.
// - AllotmentCheckForOverbooking(OLD_AllotmentNumber, RoomTypeNumber, StartDate, EndDate,
//   WantedRooms, OverBook OUTPUT): the ordinal of TOverBookType for the nights of the stay.
// - UpdateAllotmentStartAndEndDate(Old_AllotmentNumber, Startdate OUTPUT, Enddate OUTPUT).
// - DeleteOldAllotments(DeletedFrom): removes allotments marked as deleted or ended more
//   than a year before the system date that no active reservation uses; one row Deleted,
//   TotalRowsAffected, TimeSpent.
// - ClearAllotmentWhenChangingHotel(AllotmentNumber, HotelNumber).
// - CopyAllotmentDayToPeriod, CopyAllotmentRoomTypeToPeriod, CopyAllotmentWeekToPeriod: the
//   source day's (room type's, week's) totals become the totals of every day of the period.
namespace AllotmentRoutines {

class TUnitController {
public:
    static void Initialization();
    static void Finalization() {}
};

}   // namespace AllotmentRoutines

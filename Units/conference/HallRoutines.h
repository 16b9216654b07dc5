#pragma once
// The database procedures of the halls as the embedded engine runs them in place of the
// suite's server; THallFX calls them by name. A hall is blocked by hall lines of a
// sentinel reference, as rooms are: 0 out of order, -2 out for service.
//
// - SetOutOfOrderHall(HallNumberID, StartDate, EndDate, Note, OutForService) -> ErrorLevel:
//   1 and nothing written when an active booking of the hall (reference above 0, status
//   below checked out) overlaps the span; else one blocking line over the span (number
//   from the room-line series, dates "yyyymmdd" and times "hh:nn" of the span), its note
//   in InUseNote / InUseNoteXTAB (object type 1, the hall line), and 0.
// - SetInOrderHall(HallNumberID, StartDate, EndDate, OutForService): the hall's blocking
//   lines of that kind lose what lies inside the span: a line within it goes, a line
//   reaching beyond it keeps the part outside, split in two when the span lies within it
//   (both parts keep the note).
// - GetClimbingSchedulePaxInfo(AHallNumber, AHallLineID, AStartDatetime,
//   ATimeIntervalInMinutes) -> AAvailablePax, AAvailableStartingPax: over the interval
//   from the start, the hall's Pax less the persons (adults and children) of its lines that
//   overlap the interval, and its starting places (TableMaxPax when above 0, else Pax) less
//   the persons of its lines that start within it; lines of table status 7 and above
//   (cancelled, no-show) and the line AHallLineID left out.
// A line holds a hall or table over a span when it lies on it or on a hall that collects
// it (the combined-hall rows), overlaps the span, is no repeating (scheme) line and no
// out-of-service line, and its head row is live (below out of house) or it blocks the hall
// as out of order; its table status, when set, is below out of house too.
// - HallBlocksAllTables(AStartDateTime, AEndDateTime, AHallNumber) -> Result: whether a hall
//   booking (not a table booking) holds the hall over the span: a restaurant booked as a
//   whole leaves none of the tables it collects free.
// - OnlineAvailableTables(@AStartDateTime, @AEndDateTime, @AHotelNumber, @AType, @APax,
//   @ATypes): the rows of ConferenceRooms (every column, as THallFX reads them) of the tables
//   of the start's day (Istable, TableDate, not deleted) of the hotel (every hotel below 0),
//   of the type list @ATypes (every type when empty) and of @AType when above 0, with places
//   for @APax (TableMaxPax when above 0, else Pax), that no table booking holds over the span
//   and no hall that collects them is booked then; by number and chair.
// - GenerateHallScheduleDataSet(StartDateTime, HallTypeNumberList, MinutesBeforeArrival):
//   the hall lines of the start's day in halls of the listed types (all when empty) that
//   have not ended at the start, in the hall scheduler's columns (CollectsConferenceRoomNumber,
//   HallNumber, HallName, LastName, CompanyName, HallSchedulerNote, MeetingSecret,
//   ArrivalDateTime, DepartureDateTime) with ReservationConfLineNumber, ReferenceNumber,
//   ShowFrom (the minutes before arrival from which a screen shows the booking) and Showing
//   (1 when the start lies past ShowFrom); by hall and arrival.
// - HallBookingDataExport: every hall line in a hall departing from the system date on, with
//   the same columns and the hall's key and type, the booked type, ProductNumber,
//   ProductName, Pax, the head row's Status and the HotelNumber; by arrival.
// - the scalar function dbo.IsHallTypeInList(type, list): 1 when the hall type is one of the
//   comma list's numbers, else 0; a list that is not whole numbers raises.

namespace HallRoutines {

// The ErrorLevel answers of SetOutOfOrderHall.
constexpr int HallBlocked = 0;
constexpr int HallBooked = 1;

class TUnitController {
public:
    // Registers the procedures; call before the first connection opens.
    static void Initialization();
    static void Finalization() {}
};

}   // namespace HallRoutines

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
// - HallBlocksAllTables(AStartDateTime, AEndDateTime, AHallNumber) -> Result and
//   OnlineAvailableTables(@AStartDateTime, @AEndDateTime, @AHotelNumber, @AType, @APax,
//   @ATypes), GenerateHallScheduleDataSet(StartDateTime, HallTypeNumberList,
//   MinutesBeforeArrival) and HallBookingDataExport: what the server computes there is its
//   own; the embedded engine raises "... is not available on the embedded engine" rather
//   than answer a question it cannot.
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

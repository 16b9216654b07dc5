#pragma once
// The database routines of the follow-ups that the embedded engine runs in place of the
// suite's server:
//   LusaStatistic(AHotelCustomerNumberCSV, AFromDate, AToDate): the follow-up events
//     (SubType2 above 0) of the hotels whose Date lies in [AFromDate, AToDate), counted by
//     SubType2 and by the user type of their creator: SubType2, UserTypeNumber, cnt.
//   LusaStatisticSpecified(AHotelCustomerNumberCSV, AFollowupSubType2CSV, AFromDate,
//     AToDate): one row per such event of the listed sub-types: SubType2, UserTypeNumber,
//     ReferenceNumber, GuestNumber (its first reservation guest; 0 and 0 without one).
//   CleaningTodoDelete: when hsCleaningTodoCleanupEnable is on, deletes the cleaning to-dos
//     due more than hsCleaningTodoCleanupMonth months before the system date, masters with
//     their sub-to-dos, and their links.
//   DeleteOldFollowup(DeletedFrom): deletes the follow-ups due more than
//     hsKeepMonthFollowUps months before the system date, at most hsMaximumDeletes of them,
//     oldest first, with their links; one row: Deleted, TotalRowsAffected, TimeSpent.
// Functions the reservation lists call (dbo.Name, on the calling session):
//   GetReservationCreateStatus(ReferenceNumber): the status of the reservation's first log
//     entry; without a log, its head row's status.
//   GetReservationStatusAtDateFollowup(ReferenceNumber, GuestNumber, Date): the status of the
//     row's last log entry at or before Date (the head row's entries when the row has none);
//     without one, the row's status now.
//   DepositumDiff(ReferenceNumber, GuestNumber, Kind): the deposits asked for by the row's
//     deposit to-dos (every row's with guest 0) that are not cancelled, less the received
//     deposits posted against them on the bill; money.
// The lists are comma-separated whole numbers; anything else raises. A user without a
// personnel row counts as user type 0.
namespace FollowupRoutines {

class TUnitController {
public:
    // Registers the routines with the engine.
    static void Initialization();
    static void Finalization() {}
};

}   // namespace FollowupRoutines

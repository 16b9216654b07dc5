#pragma once
// The arrangement functions of the database that the hall lists call, as the embedded
// engine runs them in place of the suite's server (dbo.Name, on the calling session):
//   GetArrangementLineText(Date, ReferenceNumber, GuestNumber): the arrangement lines of the
//     reservation row on that day ("yyyymmdd"), each as its time, a blank and its text, by
//     time, joined by line breaks; '' without lines. A guest number of Null is the head row.
//   GetArrangementLineTextArrDep(FirstDate, ReferenceNumber, GuestNumber, LastDate,
//     DateFormat): the same over the days from FirstDate to LastDate, each line led by its
//     day in DateFormat and a blank.
//   ArrangementLineWithinPeriod(ReferenceNumber, Date): 1 when the day ("yyyymmdd") lies
//     from the first arrival to the last departure of the reservation's rows below
//     cancelled, else 0.
// and its procedures:
//   ReturnArrangementStatus (RefNo, GuestNo; out Status): over the lines tied to that
//     reservation and guest row (every row for a guest below 0), 0 for none, 1 for packet
//     lines only (lines on a room line), 2 for extras only, 3 for both.
//   UpdateMissingPCDepartment_Arrangement (AReferencenumber, APK_Department): the
//     reservation's packet lines without charge department (Null or 0) get the department.
//   LogUserDeletedArrangementLine (AArrangementLineNumber): the line as a user's deletion in
//     ArrangementLinesDeleted, one row per reservation row it belongs to, LineNumber its
//     (first) room or hall line, 0 for an extra.
// and, through ArrangementCopyRoutines, the copies CopyArrangementToMonths and
// CopyArrangementToWeekDays and the environment fee ArrangementCalcEnvironmentFee.
namespace ArrangementRoutines {

class TUnitController {
public:
    // Registers the functions with the engine; before the first connection.
    static void Initialization();
    static void Finalization() {}
};

}   // namespace ArrangementRoutines

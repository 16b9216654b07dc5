#pragma once
// The database routines that copy a reservation into another database of the installation,
// as the embedded engine runs them in place of the suite's server; ReservationRoutines'
// start-up registers them.
//
// The destination (DestDB) must be a database the installation's connection file names
// ("DatabaseName" or "IntDatabaseName" of [Database], "DatabaseName" of [Online]); any other
// name raises before anything is read, so that a caller cannot make the routine open an
// arbitrary file. It is opened as an engine of its own, relative to the connection file, and
// the copy is written there in one transaction: whole or not at all.
//
// Copied: the head, the guest rows, their addresses and address links, their room lines and
// links, the reservation's hall lines and the rows' notes, under the new reference number,
// addresses numbered from the first address number and room and hall lines from the first
// line number, in the order of their old numbers. Rooms and halls belong to the source
// hotel's database: the copied lines keep their types and leave the room or hall open.
//
// - CopyReservationToDB (DestDB, OldReferenceNumber, OldGuestNumber, UserIDNumber; out
//   NewReferenceNumber, NewGuestNumber): one guest row with the main row (guest 0), the
//   reference, address and line numbers drawn from the destination's number series; the
//   guest keeps its number.
// - CopyReservationToDBGroup (DestDB, ReferenceNumber, FirstAddressNumber,
//   FirstRoomLineNumber, UserIDNumber, NewReferenceNumberOverwrite; out NewReferenceNumber):
//   every row; the reference is NewReferenceNumberOverwrite when above 0, else drawn there.
//
// A reservation that does not exist copies nothing and answers NewReferenceNumber 0. The
// copied rows keep their own USERID; UserIDNumber is taken as the procedures declare it.
// The destination's write lock is waited for as long as the caller's session waits (10 s
// when that waits without end), so that naming the caller's own database while it writes
// fails with the time-out instead of hanging.
#include <QString>

namespace ReservationCopyRoutines {

// The file of a database the installation's connection file names, resolved as the
// connections resolve it; raises EDatabaseError when the file names no such database.
QString DestinationFile(const QString& ADatabaseName);

// Registers the routines with the engine.
void Register();

}   // namespace ReservationCopyRoutines

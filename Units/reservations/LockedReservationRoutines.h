#pragma once
// Who owns each reservation lock, and the database's clean-up of locks whose owner is gone,
// as the embedded engine runs it.
//
// A lock row of LockedReservations is a committed row here (the engine has no dirty reads),
// so it does not vanish by itself when its holder ends. Beside each lock row the table
// LockedReservationOwners names the process that holds it: its session file (which a live
// process holds locked), its host and process id and start. The suite's own readers of
// LockedReservations see its columns unchanged.
//
// LockedReservationCleanUp (no parameters) deletes, on the calling session:
// - lock rows of an owner of this host that is gone: its session file is no longer held,
//   or, for an owner without one, no process of that id and start runs;
// - lock rows without an owner row (written by a holder that left no owner), and owner
//   rows without their lock row.
// Owners of other hosts are left alone: their files cannot be judged from here.
#include <QString>

class TDbSession;

namespace LockedReservationRoutines {

inline const QString OwnerTable = QStringLiteral("LockedReservationOwners");

// Makes the owner table when the database has none yet.
void EnsureOwnerTable(TDbSession& ASession);
// Writes the owner row of a lock row, naming this process; on ASession, in its transaction.
void InsertOwner(TDbSession& ASession, int AReferenceNumber, int AGuestNumber, int ALockedByFunction, int AUserIDNumber);
// Deletes the owner row of a lock row.
void DeleteOwner(TDbSession& ASession, int AReferenceNumber, int AGuestNumber, int ALockedByFunction, int AUserIDNumber);
// The clean-up; the number of lock rows it deleted.
int CleanUp(TDbSession& ASession);

class TUnitController {
public:
    // Registers the procedure LockedReservationCleanUp with the engine.
    static void Initialization();
    static void Finalization() {}
};

}   // namespace LockedReservationRoutines

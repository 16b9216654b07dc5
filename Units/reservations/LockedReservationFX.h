#pragma once
// TLockedReservationFX: the reservation locks. While a user works on a reservation's guest
// row, a row of LockedReservations names the user and what the user is doing, and others
// are refused the row.
//
// On the embedded engine a lock row is a committed row, not an uncommitted one seen through
// dirty reads: every transaction holds the database's write lock from its start, so a lock
// row written on a caller's state goes into the caller's transaction (its rollback takes
// the lock away again; its commit keeps the lock until ReservationDelete or the clean-up).
// Beside each lock row an owner row names this process (LockedReservationRoutines.h), so
// that the clean-up frees the locks of a process that ended without deleting them.
//
// Every exception that passes through these operations gets a letter put before its
// message ("I: H: F: ..."), so that the message shows the path it took.
#include "Units/foundation/SystemTL.h"
#include "Units/tables/BaseLockedReservationsFX.h"

#include <QList>

class TDbState;

class TLockedReservationFX : public TBaseLockedReservationsFX {
public:
    using TBaseLockedReservationsFX::TBaseLockedReservationsFX;

    // Whether a lock row of any function and user (or of that function, any user) exists
    // for the guest row; false for a reference number below 1 without asking the database.
    static bool Exists(int AReferenceNumber, int AGuestNumber);
    static bool Exists(int AReferenceNumber, int AGuestNumber, TLockedByFunction ALockedByFunction);

    // Locks one guest row for UserIDNumber inside the transaction of AState, which must be
    // given and in a transaction (raises otherwise). On a conflict the holder's user and
    // function come back in LockedByUserIDNumber and LockedByFunction. With
    // DoCleanCommittedRows the clean-up runs first.
    static TLockStatus ReservationInsert(int AReferenceNumber, int AGuestNumber, TLockedByFunction ALockedByFunction,
                                         TDbState* AState, int& LockedByUserIDNumber,
                                         TLockedByFunction& LockedByFunction, int UserIDNumber,
                                         bool DoCleanCommittedRows);
    // Locks every guest row of the reservation, highest guest number first, stopping at the
    // first row that is not free; the rows locked before it stay in the caller's transaction.
    // ALockedGuests, when given, gets the guest rows this call locked (also those before a
    // refusal), so that the caller can delete exactly its own rows again.
    static TLockStatus ReservationGroupLock(int AReferenceNumber, TLockedByFunction ALockedByFunction, TDbState* AState,
                                            int& LockedByUserIDNumber, TLockedByFunction& LockedByFunction,
                                            int UserIDNumber, QList<int>* ALockedGuests = nullptr);
    // Removes the user's lock row of that function inside the transaction of AState. True
    // when no such lock exists or it was deleted; false without a state or when the delete
    // failed.
    static bool ReservationDelete(int AReferenceNumber, int AGuestNumber, TLockedByFunction ALockedByFunction,
                                  TDbState* AState, int UserIDNumber);
    // Runs the database's clean-up of locks whose owner is gone, committed on a state of its
    // own (inside the calling thread's open transaction, if any).
    static void CleanCommittedRows();

private:
    static TLockStatus ReservationInsertDo(int AReferenceNumber, int AGuestNumber, TLockedByFunction ALockedByFunction,
                                           TDbState* AState, int& LockedByUserIDNumber,
                                           TLockedByFunction& LockedByFunction, int UserIDNumber);
    static bool PossibleUncomittedDelete(int AReferenceNumber, int AGuestNumber, int UserIDNumber);
    // The holder that the look-up found; raises when it found none.
    static TLockStatus ExceptionHandle(const std::exception* E, int UserIDNumber, int& LockedByUserIDNumber,
                                       TLockedByFunction& LockedByFunction);
    // Opens the calling thread's look-up on the guest row; true when a lock row came back.
    static bool Lookup(int AReferenceNumber, int AGuestNumber);
    static TLockedReservationFX& LookupQuery();
};

namespace LockedReservationFX {
class TUnitController {
public:
    static void Initialization();
    // Frees the look-ups; before the state pool goes.
    static void Finalization();
    // The calling thread is done with locks (a worker that ends): its look-up goes.
    static void ReleaseThreadLookup();
};
}   // namespace LockedReservationFX

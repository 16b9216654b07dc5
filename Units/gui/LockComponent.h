#pragma once
// TLockComponent: the reservation lock of a window. It locks a reservation's guest row for
// the signed-in user and tells the user who holds a lock it cannot take.
//
// It keeps no transaction open while it holds a lock: the lock row is committed at once by
// the lock writer (LockWriter.h), so other users and processes go on writing, and the row
// is deleted again on unlock and when the component goes. A process that dies leaves its
// rows to the database's clean-up.
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/Object.h"
#include "Units/foundation/SystemTL.h"

#include <QString>

class TDbState;

// How a refused lock is reported: a question whether to go on, a notice, or an exception.
enum class TAskForClose { afcYes, afcNo, afcRaise };

class ELockComponent : public Exception {
public:
    using Exception::Exception;
};

class TLockComponent : public TObject {
public:
    TLockComponent() = default;
    // Deletes the lock it still holds and gives its state back.
    ~TLockComponent() override;
    TLockComponent(const TLockComponent&) = delete;
    TLockComponent& operator=(const TLockComponent&) = delete;

    // The state taken at the first lock; nullptr before it and after a committing unlock.
    TDbState* LockConnection() const { return FLockConnection; }

    // Locks the guest row for the signed-in user; true when the lock was taken. A refused
    // lock is reported as AskForClose says; answering No to the question sets DoClose. A
    // lock time-out counts as ecLockedAnyway; any other failure as ecErrorInserting,
    // reported with its message.
    bool LockReservation(int AReferenceNumber, int AGuestNumber, TLockedByFunction ALockedByFunction, bool& DoClose,
                         TAskForClose AskForClose);
    // The same, together with every guest row that shares a room line with it.
    bool LockReservationLinked(int AReferenceNumber, int AGuestNumber, TLockedByFunction ALockedByFunction,
                               bool& DoClose, TAskForClose AskForClose);
    // Deletes the signed-in user's lock row; when that succeeded and ACommit is set, the
    // state goes back too.
    void UnLockReservation(int AReferenceNumber, int AGuestNumber, TLockedByFunction ALockedByFunction, bool ACommit);

    // The message for a refused lock of the component's last reservation.
    QString BuildLockMessage(TLockStatus ALockStatus, TLockedByFunction ALockedByFunction, int ALockedUserIDNumber) const;

private:
    bool Lock(int AReferenceNumber, int AGuestNumber, TLockedByFunction ALockedByFunction, bool& DoClose,
              TAskForClose AskForClose, bool ALinked);
    // Shows or raises the message as AskForClose says.
    static void Report(const QString& AMessage, bool& DoClose, TAskForClose AskForClose);
    QString ReservationText() const;

    TDbState* FLockConnection = nullptr;
    int FReferenceNumber = 0;
    int FGuestNumber = 0;
    // The lock the component took last and still holds.
    bool FHolding = false;
    TLockedByFunction FLockedByFunction = TLockedByFunction::lbfChangeRes;
};

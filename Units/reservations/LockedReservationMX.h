#pragma once
// TLockedReservationMX: the linked reservation lock. A guest row is locked together with
// every guest row that shares a room line with it, or none of them is.
#include "Units/data/BaseMX.h"
#include "Units/foundation/SystemTL.h"

class TDbState;

class TLockedReservationMX : public TBaseMX {
public:
    using TBaseMX::TBaseMX;

    // Locks the guest row (cleaning committed rows first) and then each guest row linked to
    // it by a room line, in guest-number order, inside the transaction of AState. A guest
    // number below 1 locks the row alone. When one of the linked rows is not free, the
    // locks taken here are removed again and its status comes back, with its holder.
    static TLockStatus ReservationInsertLinked(int AReferenceNumber, int AGuestNumber, TLockedByFunction ALockedByFunction,
                                               TDbState* AState, int& LockedByUserIDNumber,
                                               TLockedByFunction& LockedByFunction, int UserIDNumber);
};

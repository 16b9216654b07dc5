#include "Units/reservations/LockedReservationMX.h"

#include "Units/reservations/LockedReservationFX.h"
#include "Units/reservations/ReservationRoomLineXTabFX.h"

#include <QList>

TLockStatus TLockedReservationMX::ReservationInsertLinked(int AReferenceNumber, int AGuestNumber,
                                                          TLockedByFunction ALockedByFunction, TDbState* AState,
                                                          int& LockedByUserIDNumber, TLockedByFunction& LockedByFunction,
                                                          int UserIDNumber)
{
    TLockStatus result = TLockedReservationFX::ReservationInsert(AReferenceNumber, AGuestNumber, ALockedByFunction, AState,
                                                                 LockedByUserIDNumber, LockedByFunction, UserIDNumber, true);
    if (result != TLockStatus::ecUnlocked || AGuestNumber < 1)
        return result;
    QList<int> linked;
    {
        const std::unique_ptr<TReservationRoomLineXTabFX> links = TReservationRoomLineXTabFX::Linked(AReferenceNumber, AGuestNumber);
        TDataSet* rows = links->ActiveDataset();
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const int guest = rows->FieldByName(QStringLiteral("GuestNumber"))->AsInteger();
            if (guest != AGuestNumber)
                linked << guest;
        }
    }
    QList<int> locked;
    for (const int guest : linked) {
        result = TLockedReservationFX::ReservationInsert(AReferenceNumber, guest, ALockedByFunction, AState,
                                                         LockedByUserIDNumber, LockedByFunction, UserIDNumber, true);
        if (result != TLockStatus::ecUnlocked)
            break;
        locked << guest;
    }
    if (result == TLockStatus::ecUnlocked)
        return result;
    for (const int guest : locked)
        TLockedReservationFX::ReservationDelete(AReferenceNumber, guest, ALockedByFunction, AState, UserIDNumber);
    TLockedReservationFX::ReservationDelete(AReferenceNumber, AGuestNumber, ALockedByFunction, AState, UserIDNumber);
    return result;
}

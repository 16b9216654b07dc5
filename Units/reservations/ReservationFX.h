#pragma once
// TReservationFX: the data class of table Reservations, one row per guest of a reservation
// (guest 0 is the reservation's head). The follow-ups and the to-do rules read a guest's
// status, test its market segment and ask the database for its detailed change log here.
#include "Units/foundation/ReservationTL.h"
#include "Units/tables/BaseReservationsFX.h"

#include <QString>

class TReservationFX : public TBaseReservationsFX {
public:
    using TBaseReservationsFX::TBaseReservationsFX;

    // The status of the guest row, read on the default state; rsConfirmed when there is no
    // such row, rsNone for a stored value outside the enumeration.
    static TReservationStatus GetStatus(int aReferenceNumber, int aGuestNumber);
    // Keeps the rows whose market segment is in the comma-separated list; an empty list
    // keeps every row. The list goes into the statement: anything but whole numbers raises.
    void SelectBySegmentNumberCSV(const QString& ASegmentNumberCSV);
    // Runs the database's procedure "UpdateDetailedReservationLog" on aState, which adds the
    // guest's current values to the ReservationLog of follow-up AFollowupNumber. Errors
    // pass to the caller.
    static bool UpdateDetailedReservationLog(TDbState* aState, int aReferenceNumber, int aGuestNumber,
                                             int AFollowupNumber);
};

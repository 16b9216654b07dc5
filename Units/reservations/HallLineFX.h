#pragma once
// THallLineFX: the data class of a reservation's hall lines (table
// ReservationConferenceLine). The to-do rules ask whether a reservation guest has a hall
// line of the rule's booked hall types; the ReferenceNumber filter value picks the
// reservation.
#include "Units/tables/BaseReservationConferenceLineFX.h"

#include <QString>

class TXState;

class THallLineFX : public TBaseReservationConferenceLineFX {
public:
    using TBaseReservationConferenceLineFX::TBaseReservationConferenceLineFX;

    // Keeps the lines of the booked hall types in the comma-separated list; an empty list
    // keeps every line. Anything but whole numbers in the list raises.
    void SelectByBookedConferenceRoomTypeNumber(const QString& ABookedConferenceRoomTypeNumberCSV);
    // Keeps the lines of the guest (a line without a guest counts as guest 0); a negative
    // number keeps every line.
    void SelectWithGuestNumber(int aGuestNumber);

    // --- the number of ReservationConferenceLine rows of the reservation
    static int GetCount(int aReferenceNumber);
};

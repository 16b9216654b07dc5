#pragma once
// TReservationRoomLineXTabFX: the data class of the links between the guests of a
// reservation and its room lines (table ReservationRoomLineXTab). Filter values on
// ReferenceNumber, GuestNumber and LINENUMBER select link rows.
#include "Units/tables/BaseReservationRoomLineXTabFX.h"

class TReservationRoomLineXTabFX : public TBaseReservationRoomLineXTabFX {
public:
    using TBaseReservationRoomLineXTabFX::TBaseReservationRoomLineXTabFX;

    // The link rows of the reservation, of one guest when AGuestNumber is 0 or above. The
    // hotel setting hsRoomLineSortOrder 1 orders them by the room line's arrival date.
    void SelectByReservationNumber(int AReferenceNumber, int AGuestNumber);
};

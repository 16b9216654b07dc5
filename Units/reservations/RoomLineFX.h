#pragma once
// TRoomLineFX: room lines as the arrangement reports, letters and the VAT breakdown read
// them (table ReservationRoomline): a guest's lines with their links, lines with room,
// room-type and owner data for letters, and the rows of the database's procedure GETROOMS.
// The selects only place the statement; the caller opens.
#include "Units/tables/BaseReservationRoomlineFX.h"

class TRoomLineFX : public TBaseReservationRoomlineFX {
public:
    using TBaseReservationRoomlineFX::TBaseReservationRoomlineFX;

    // Every column of the guest's room lines and their links.
    void SelectByReference(int aReferenceNumber, int aGuestNumber);
    // The reservation's lines (of one guest row when aGuestNumber is above 0, of one booked
    // room type when aBookedTypeNumber is), once per guest link, with the room, its owner
    // and the room types; the stay columns come from the guest row when aGuestNumber is not
    // 0, else from the line. Names are translated for aCountry when it is 1 or more.
    // aGuestNumber must not be negative.
    void SelectLetterExtended(int aReferenceNumber, int aGuestNumber, int aCountry, int aBookedTypeNumber);
    // The rows of the procedure GETROOMS for the guest row.
    void RoomLinesVATSpec(int aReferenceNumber, int aGuestNumber);
};

#pragma once
// TReservationAddressFX: the addresses of reservations (table ReservationAddress), attached
// to a reservation's guest rows in a role (guest, company, agency ...) through
// ReservationAddressXTab. An address points to the customer register through LINK.
#include "Units/foundation/ReservationTL.h"
#include "Units/tables/BaseReservationAddressFX.h"

class TReservationAddressFX : public TBaseReservationAddressFX {
public:
    using TBaseReservationAddressFX::TBaseReservationAddressFX;

    // The addresses of exactly that guest row of the reservation, in the role AAddressType
    // (every role for atNone); no order. The caller opens.
    void SelectAddressesReferenceGuestNumber(int ARefno, int AGuestNo, TAddressType AAddressType);
};

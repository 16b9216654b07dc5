#pragma once
// TReservationGDPRMX: whether the data of a reservation's guest may be sent on. The guest
// is asked through the customer behind the guest row's guest address, by the consent rules
// of the login library's TGDPRMX; it sits here because only the reservations know which
// address belongs to a guest row.
#include "Units/foundation/GDPRTL.h"

class TReservationGDPRMX {
public:
    // The general answer of the consent type (TGDPRMX::IsGeneralApprovementSet, a type
    // without a consent type counting as an error), else the consent of the customer behind
    // the guest address of guest row AGuestNumber of reservation AReferenceNumber; false
    // when that address has no customer.
    static bool AllowedToSendData(TGDPRApproveType AGDPRApproveType, int AReferenceNumber, int AGuestNumber);
};

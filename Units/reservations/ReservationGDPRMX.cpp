#include "Units/reservations/ReservationGDPRMX.h"

#include "Units/data/BaseX.h"
#include "Units/login/GDPRApproveCustomerXTabFX.h"
#include "Units/login/GDPRMX.h"
#include "Units/reservations/ReservationAddressFX.h"

bool TReservationGDPRMX::AllowedToSendData(TGDPRApproveType AGDPRApproveType, int AReferenceNumber, int AGuestNumber)
{
    if (TGDPRMX::IsGeneralApprovementSet(AGDPRApproveType, true))
        return true;
    TReservationAddressFX address(nullptr, TXState::GetDefaultState());
    address.SelectAddressesReferenceGuestNumber(AReferenceNumber, AGuestNumber, TAddressType::atGuest);
    address.Open();
    const int customer = address.IsEmpty() ? 0 : address.Properties->LINK();
    return customer > 0 && TGDPRApproveCustomerXTabFX::IsConsented(TXState::GetDefaultState(), customer, AGDPRApproveType);
}

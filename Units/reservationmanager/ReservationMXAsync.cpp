// The reservation manager's background tablet and registration-card updates.
#include "Units/reservationmanager/ReservationMX.h"

#include "Units/reservationmanager/ReservationMXTasks.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/settings/HotelSetupTX.h"

void TReservationMX::SendToTabletAsync(TDbState* AState, int AReferenceNumber, int AGuestNumber, int AHotelCustomerNumber,
                                       int AUserID)
{
    (void)AState;
    if (AUserID <= 0 || !THotelSetupTX::SettingBool(TSetting::hsEnableDigitalCheckInOut, AHotelCustomerNumber) ||
        !THotelSetupTX::SettingBool(TSetting::hsLusaRegistrationCardOnTablet, AHotelCustomerNumber) ||
        !THotelSetupTX::SettingBool(TSetting::hsLusaRegistrationCardAutoSendToTabletOnCheckin, AHotelCustomerNumber))
        return;
    ReservationMXTasks::Start(QStringLiteral("SendToTabletAsync"), AReferenceNumber, AGuestNumber,
                              [AReferenceNumber, AGuestNumber, AUserID](TDbState* ATaskState) {
                                  TReservationFX::SendToTablet(ATaskState, AReferenceNumber, AGuestNumber, AUserID);
                              });
}

void TReservationMX::UpdateFromRegistrationCardAsync(TDbState* AState, int AReferenceNumber, int AGuestNumber,
                                                     int AHotelCustomerNumber)
{
    (void)AState;
    if (AReferenceNumber <= 0 || !THotelSetupTX::SettingBool(TSetting::hsEnableDigitalCheckInOut, AHotelCustomerNumber))
        return;
    // Without cards on tablets the guest fills the card in online, if the hotel has a page.
    if (!THotelSetupTX::SettingBool(TSetting::hsLusaRegistrationCardOnTablet, AHotelCustomerNumber) &&
        THotelSetupTX::Setting(TSetting::hsOnlineURL_RegCard, AHotelCustomerNumber).isEmpty())
        return;
    ReservationMXTasks::Start(QStringLiteral("UpdateFromRegistrationCardAsync"), AReferenceNumber, AGuestNumber,
                              [AReferenceNumber, AGuestNumber](TDbState* ATaskState) {
                                  TReservationFX::UpdateFromRegistrationCard(ATaskState, AReferenceNumber, AGuestNumber);
                              });
}

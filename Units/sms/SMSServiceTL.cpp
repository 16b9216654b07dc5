#include "Units/sms/SMSServiceTL.h"

#include "Units/customers/CustomerFX.h"
#include "Units/login/LoginSMX.h"
#include "Units/reservations/ReservationMainFX.h"
#include "Units/settings/HotelSetupTX.h"

namespace {

// Whether reservations may book rooms of several hotels, a database-wide setting.
bool MixedResources()
{
    return THotelSetupTX::SettingBool(TSetting::hsBookMixedResourcesEnabled, 0);
}

}   // namespace

TSMSServiceResult::TSMSServiceResult(TSMSServiceSubject* ASubject) : FSubject(ASubject)
{
    TLoginSMX& login = GetLoginSMX();
    FHotelNumber = login.HotelNumber();
    FHotelCustomerNumber = login.HotelCustomerNumber();
    Clear();
}

void TSMSServiceResult::Clear()
{
    FCountryCode.clear();
    FPhoneNumber.clear();
    FText.clear();
    FMessageID.clear();
    FMessage.clear();
    FLogState = LogStateNotSet;
    FNumberOfSMSSend = NotSet;
    FReferenceNumber = 0;
    FGuestNumber = 0;
}

void TSMSServiceResult::Notify(bool)
{
    if (FSubject)
        FSubject->Notify(int(FLogState), this);
}

QString TSMSServiceResult::HotelName() const
{
    const QString name = TCustomerFX::GetHotelNameFromHotelNumber(FHotelNumber);
    return name.isEmpty() ? GetLoginSMX().HotelName() : name;
}

int TSMSServiceResult::UserIDNumber() const
{
    return GetLoginSMX().UserIDNumber();
}

TDateTime TSMSServiceResult::TimeStamp() const
{
    return Now();
}

QString TSMSServiceResult::UserName() const
{
    return THotelSetupTX::Setting(TSetting::hsInterface_ShortMessageServices_UserName, FHotelCustomerNumber);
}

QString TSMSServiceResult::Password() const
{
    return THotelSetupTX::Setting(TSetting::hsInterface_ShortMessageServices_Password, FHotelCustomerNumber);
}

QString TSMSServiceResult::ID() const
{
    return THotelSetupTX::Setting(TSetting::hsInterface_ShortMessageServices_ID, FHotelCustomerNumber);
}

QString TSMSServiceResult::Identification() const
{
    return THotelSetupTX::Setting(TSetting::hsInterface_ShortMessageServices_Identification, FHotelCustomerNumber);
}

QString TSMSServiceResult::RemoteHost() const
{
    return THotelSetupTX::Setting(TSetting::hsInterface_ShortMessageServices_RemoteHost, FHotelCustomerNumber);
}

int TSMSServiceResult::RemotePort() const
{
    return THotelSetupTX::SettingInt(TSetting::hsInterface_ShortMessageServices_RemotePort, FHotelCustomerNumber);
}

QString TSMSServiceResult::PlatformId() const
{
    return THotelSetupTX::Setting(TSetting::hsInterface_ShortMessageServices_PlatformId, FHotelCustomerNumber);
}

QString TSMSServiceResult::PartnerId() const
{
    return THotelSetupTX::Setting(TSetting::hsInterface_ShortMessageServices_PartnerId, FHotelCustomerNumber);
}

QString TSMSServiceResult::GateId() const
{
    return THotelSetupTX::Setting(TSetting::hsInterface_ShortMessageServices_GateId, FHotelCustomerNumber);
}

QString TSMSServiceResult::StatusURL() const
{
    return THotelSetupTX::Setting(TSetting::hsInterface_ShortMessageServices_StatusURL, FHotelCustomerNumber);
}

QString TSMSServiceResult::CallbackId() const
{
    return THotelSetupTX::Setting(TSetting::hsInterface_ShortMessageServices_CallbackId, FHotelCustomerNumber);
}

int TSMSServiceResult::MessagesForLength(int ALength)
{
    if (ALength <= 0)
        return 0;
    if (ALength <= SingleMessageLength)
        return 1;
    constexpr int partLength = SingleMessageLength - PartJoinLength;
    return 1 + (ALength - SingleMessageLength + partLength - 1) / partLength;
}

int TSMSServiceResult::NumberOfSMSSend() const
{
    return FNumberOfSMSSend != NotSet ? FNumberOfSMSSend : MessagesForLength(int(FText.size()));
}

void TSMSServiceResult::SetReferenceNumber(int AValue)
{
    FReferenceNumber = AValue;
    if (FReferenceNumber > 0 && !MixedResources())
        HotelFromHead();
}

void TSMSServiceResult::SetGuestNumber(int AValue)
{
    FGuestNumber = AValue;
    if (FReferenceNumber <= 0 || !MixedResources())
        return;
    if (FGuestNumber < 1)
        HotelFromHead();
    else
        HotelFromRoom();
}

// A reservation without a head, or a guest row without a room line, names no hotel: the
// message stays with the hotel it had rather than going to none.
void TSMSServiceResult::HotelFromHead()
{
    int hotel = 0, customer = 0;
    if (TReservationMainFX::GetHotelNumberFromReferenceNumber(FReferenceNumber, hotel) &&
        TReservationMainFX::GetHotelCustomerNumberFromReferenceNumber(FReferenceNumber, customer)) {
        FHotelNumber = hotel;
        FHotelCustomerNumber = customer;
    }
}

void TSMSServiceResult::HotelFromRoom()
{
    bool anyHotel = false, anyCustomer = false;
    const int hotel = TReservationMainFX::GetHotelNumberFromRoom(FReferenceNumber, FGuestNumber, anyHotel);
    const int customer = TReservationMainFX::GetHotelCustomerNumberFromRoom(FReferenceNumber, FGuestNumber, anyCustomer);
    if (anyHotel && anyCustomer) {
        FHotelNumber = hotel;
        FHotelCustomerNumber = customer;
    }
}

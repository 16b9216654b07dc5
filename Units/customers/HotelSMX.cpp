#include "Units/customers/HotelSMX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/customers/CountryFX.h"
#include "Units/customers/CustomerFX.h"
#include "Units/customers/MailAddressesFX.h"
#include "Units/data/BasicClient.h"
#include "Units/settings/CentralOfficeSMX.h"
#include "Units/settings/HotelSetupTX.h"

#include <functional>

namespace {

bool SeveralHotels()
{
    return TCentralOfficeSMX::CentralBookingType() == TCentralOfficeType::cotMPMS;
}

// A column of the hotel's row in the shared list; empty when the hotel is not there.
QString HotelText(int AHotelNumber, const std::function<QString(TCustomerAccess&)>& ARead)
{
    TCustomerFX* hotels = TCustomerFX::SharedHotels();
    return hotels->LocateHotel(AHotelNumber) ? ARead(*hotels->Properties) : QString();
}

// A fact of the hotel's row with several hotels, else the database-wide setting.
QString Fact(int AHotelNumber, TSetting ASetting, const std::function<QString(TCustomerAccess&)>& ARead)
{
    return SeveralHotels() ? HotelText(AHotelNumber, ARead) : THotelSetupTX::Setting(ASetting, 0);
}

// A capacity: the database-wide integer, or with several hotels the hotel's own value,
// which must be a whole number.
bool Capacity(int AHotelNumber, TSetting ASetting, int& ANumber)
{
    if (!SeveralHotels()) {
        ANumber = THotelSetupTX::SettingInt(ASetting, 0);
        return true;
    }
    TCustomerFX* hotels = TCustomerFX::SharedHotels();
    const QString text =
        hotels->LocateHotel(AHotelNumber) ? THotelSetupTX::Setting(ASetting, hotels->Properties->CustomerNumber()) : QString();
    int value = 0;
    const bool ok = TryStrToInt(text, value);
    ANumber = ok ? value : 0;
    return ok;
}

QString CountryColumn(int AHotelNumber, const std::function<QString(TCountryFX&)>& ARead)
{
    TCountryFX* countries = TCountryFX::SharedByCode();
    return countries->Find(THotelSMX::CountryNumber(AHotelNumber)) ? ARead(*countries) : QString();
}

}   // namespace

QString THotelSMX::HotelName(int AHotelNumber, bool ARelaxed)
{
    const QString name = HotelText(AHotelNumber, [](TCustomerAccess& h) { return h.LASTNAME(); });
    return name.isEmpty() && ARelaxed ? HotelNames(QStringLiteral(" / ")) : name;
}

QString THotelSMX::HotelNames(const QString& ADelimiter)
{
    if (!SeveralHotels())
        return THotelSetupTX::Setting(TSetting::hsHotelName, 0);
    QStringList names;
    TCustomerFX* hotels = TCustomerFX::SharedHotels();
    TBasicClient* client = hotels->Client();
    for (client->First(); !client->Eof(); client->Next())
        names << hotels->Properties->LASTNAME();
    return names.join(ADelimiter);
}

QString THotelSMX::Address(int AHotelNumber)
{
    return Fact(AHotelNumber, TSetting::hsAddress, [](TCustomerAccess& h) { return h.ADDRESS1(); });
}

QString THotelSMX::ZipCode(int AHotelNumber)
{
    return Fact(AHotelNumber, TSetting::hsZipCode, [](TCustomerAccess& h) { return h.ZipCodeOverwrite(); });
}

QString THotelSMX::City(int AHotelNumber)
{
    return Fact(AHotelNumber, TSetting::hsCityName, [](TCustomerAccess& h) { return h.CityOverWrite(); });
}

QString THotelSMX::PhoneNumber(int AHotelNumber)
{
    return Fact(AHotelNumber, TSetting::hsTelephone, [](TCustomerAccess& h) { return h.PHONENUMBER(); });
}

QString THotelSMX::CVRNumber(int AHotelNumber)
{
    return Fact(AHotelNumber, TSetting::hsSENo, [](TCustomerAccess& h) { return h.COMPANYNUMBER(); });
}

QString THotelSMX::EmailAddress(int AHotelNumber, bool ARelaxed)
{
    if (SeveralHotels()) {
        int customer = -1;
        const QString address = TCustomerFX::GetCustomerNumberFromHotelNumber(AHotelNumber, customer)
                                    ? TMailAddressesFX::GetMailAddress(customer, TMailAddressType::maDefaultMail)
                                    : QString();
        if (!address.isEmpty() || !ARelaxed)
            return address;
    }
    return THotelSetupTX::Setting(TSetting::hsEMail, 0);
}

QString THotelSMX::JournalNumber(int AHotelNumber)
{
    if (!SeveralHotels())
        return THotelSetupTX::Setting(TSetting::hsJournalNo, 0);
    int customer = -1;
    return TCustomerFX::GetCustomerNumberFromHotelNumber(AHotelNumber, customer)
               ? THotelSetupTX::Setting(TSetting::hsJournalNo, customer)
               : QString();
}

int THotelSMX::CountryNumber(int AHotelNumber)
{
    if (!SeveralHotels())
        return THotelSetupTX::SettingInt(TSetting::hsCountryCode, 0);
    TCustomerFX* hotels = TCustomerFX::SharedHotels();
    return hotels->LocateHotel(AHotelNumber) ? hotels->Properties->CountryNumber() : 0;
}

QString THotelSMX::CountryCode(int AHotelNumber)
{
    return CountryColumn(AHotelNumber, [](TCountryFX& c) { return c.Properties->CountryCode(); });
}

QString THotelSMX::CurrencyCode(int AHotelNumber)
{
    return CountryColumn(AHotelNumber, [](TCountryFX& c) { return c.Properties->CurrencyCode(); });
}

int THotelSMX::Currency()
{
    const int currency = THotelSetupTX::SettingInt(TSetting::hsHotelCurrency, 0);
    return currency == -1 ? THotelSetupTX::SettingInt(TSetting::hsCountryCode, 0) : currency;
}

bool THotelSMX::GetNumberOfBeds(int AHotelNumber, int& ANumber)
{
    return Capacity(AHotelNumber, TSetting::hsNoOfBeds, ANumber);
}

bool THotelSMX::GetNumberOfConferenceRooms(int AHotelNumber, int& ANumber)
{
    return Capacity(AHotelNumber, TSetting::hsNoOfConferenceRooms, ANumber);
}

bool THotelSMX::GetNumberOfConferenceSquareMeters(int AHotelNumber, int& ANumber)
{
    return Capacity(AHotelNumber, TSetting::hsNoOfConferenceSquareMeters, ANumber);
}

bool THotelSMX::GetNumberOfConferenceParticipants(int AHotelNumber, int& ANumber)
{
    return Capacity(AHotelNumber, TSetting::hsNoOfConferenceParticipants, ANumber);
}

bool THotelSMX::GetNumberOfStars(int AHotelNumber, int& ANumber)
{
    return Capacity(AHotelNumber, TSetting::hsNoOfStars, ANumber);
}

int THotelSMX::NumberOfBeds(int AHotelNumber)
{
    int beds = 0;
    return GetNumberOfBeds(AHotelNumber, beds) ? beds : 0;
}

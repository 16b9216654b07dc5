// A hotel's facts: from the settings in a database of one hotel, from the hotel's customer
// row and own settings in a database of several.
#include "tests/Units/customers/CustomersTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/customers/HotelSMX.h"
#include "Units/foundation/SystemTL.h"

namespace {

class THotelFactsTest : public TCustomersTest {
protected:
    void SetUp() override
    {
        TCustomersTest::SetUp();
        AddHotel(102, 1, QStringLiteral("Hotel Nord"));
        AddHotel(103, 2, QStringLiteral("Hotel Syd"));
        Execute(QStringLiteral("UPDATE Customer SET ADDRESS1 = 'Nordvej 1', ADDRESS2 = 'Floor 2', ZipCodeOverwrite = '9000', "
                               "CityOverWrite = 'Aalborg', PHONENUMBER = '+45 1', COMPANYNUMBER = 'DK1', CountryNumber = 2 "
                               "WHERE CustomerNumber = 102"));
        Execute(QStringLiteral("INSERT INTO Countries (CountryNumber, CountryCode, CountryName, CurrencyCode, CountryGroupNumber, "
                               "MarkAsDeleted) VALUES (2, 'DK', 'Denmark', 'DKK', 1, 0), (3, 'S', 'Sweden', 'SEK', 1, 0)"));
        Execute(QStringLiteral("INSERT INTO MailAddresses (CustomerNumber, MailAddressType, MailAddress) "
                               "VALUES (102, 0, 'nord@hotel.example')"));
        THotelSetupTX::SetSetting(TSetting::hsHotelName, QStringLiteral("The Hotel"));
        THotelSetupTX::SetSetting(TSetting::hsAddress, QStringLiteral("Setting street 1"));
        THotelSetupTX::SetSetting(TSetting::hsEMail, QStringLiteral("setting@hotel.example"));
        THotelSetupTX::SetSetting(TSetting::hsJournalNo, QStringLiteral("J-0"));
        THotelSetupTX::SetSettingInt(TSetting::hsCountryCode, 3);
        THotelSetupTX::SetSettingInt(TSetting::hsNoOfBeds, 80);
        THotelSetupTX::SetSetting(TSetting::hsJournalNo, QStringLiteral("J-1"), 102);
        THotelSetupTX::SetSetting(TSetting::hsNoOfBeds, QStringLiteral("42"), 102);
        THotelSetupTX::SetSetting(TSetting::hsNoOfBeds, QStringLiteral("many"), 103);
    }

    static void SeveralHotels(bool AValue)
    {
        THotelSetupTX::SetSettingInt(TSetting::hsCentralBookingType, AValue ? int(TCentralOfficeType::cotMPMS) : 0);
    }
};

TEST_F(THotelFactsTest, OneHotelIsDescribedByTheSettings)
{
    SeveralHotels(false);
    int beds = 0;
    struct Case {
        const char* What;
        QString Result;
        const char* Expected;
    };
    const Case cases[] = {
        {"name of a hotel", THotelSMX::HotelName(1, false), "Hotel Nord"},
        {"name of no hotel", THotelSMX::HotelName(9, false), ""},
        {"relaxed name of no hotel", THotelSMX::HotelName(9, true), "The Hotel"},
        {"names", THotelSMX::HotelNames(QStringLiteral(" / ")), "The Hotel"},
        {"address", THotelSMX::Address(1), "Setting street 1"},
        {"mail", THotelSMX::EmailAddress(1, false), "setting@hotel.example"},
        {"journal", THotelSMX::JournalNumber(1), "J-0"},
        {"country", QString::number(THotelSMX::CountryNumber(1)), "3"},
        {"country code", THotelSMX::CountryCode(1), "S"},
        {"currency code", THotelSMX::CurrencyCode(9), "SEK"},
        {"beds", QStringLiteral("%1 %2").arg(THotelSMX::GetNumberOfBeds(9, beds)).arg(beds), "1 80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(c.Result, QString::fromUtf8(c.Expected));
    }
}

TEST_F(THotelFactsTest, SeveralHotelsAreDescribedByTheirRowsAndOwnSettings)
{
    SeveralHotels(true);
    int beds = -5;
    const bool unknownBeds = THotelSMX::GetNumberOfBeds(9, beds);
    const int unknownBedCount = beds;
    const bool textBeds = THotelSMX::GetNumberOfBeds(2, beds);
    struct Case {
        const char* What;
        QString Result;
        const char* Expected;
    };
    const Case cases[] = {
        {"name", THotelSMX::HotelName(2, false), "Hotel Syd"},
        {"relaxed name of no hotel", THotelSMX::HotelName(9, true), "Hotel Nord / Hotel Syd"},
        {"names", THotelSMX::HotelNames(QStringLiteral(", ")), "Hotel Nord, Hotel Syd"},
        {"address is the first line", THotelSMX::Address(1), "Nordvej 1"},
        {"zip code", THotelSMX::ZipCode(1), "9000"},
        {"city", THotelSMX::City(1), "Aalborg"},
        {"phone", THotelSMX::PhoneNumber(1), "+45 1"},
        {"company number", THotelSMX::CVRNumber(1), "DK1"},
        {"address of no hotel", THotelSMX::Address(9), ""},
        {"mail", THotelSMX::EmailAddress(1, false), "nord@hotel.example"},
        {"mail of a hotel without one", THotelSMX::EmailAddress(2, false), ""},
        {"relaxed mail of a hotel without one", THotelSMX::EmailAddress(2, true), "setting@hotel.example"},
        {"journal", THotelSMX::JournalNumber(1), "J-1"},
        {"journal of another hotel", THotelSMX::JournalNumber(2), "J-0"},
        {"journal of no hotel", THotelSMX::JournalNumber(9), ""},
        {"country", QString::number(THotelSMX::CountryNumber(1)), "2"},
        {"country of no hotel", QString::number(THotelSMX::CountryNumber(9)), "0"},
        {"country code", THotelSMX::CountryCode(1), "DK"},
        {"currency code of a hotel without a country", THotelSMX::CurrencyCode(2), ""},
        {"beds", QString::number(THotelSMX::NumberOfBeds(1)), "42"},
        {"beds of no hotel", QStringLiteral("%1 %2").arg(unknownBeds).arg(unknownBedCount), "0 0"},
        {"beds that are no number", QStringLiteral("%1 %2").arg(textBeds).arg(THotelSMX::NumberOfBeds(2)), "0 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(c.Result, QString::fromUtf8(c.Expected));
    }
}

TEST_F(THotelFactsTest, TheHotelCurrencyFallsBackToTheCountry)
{
    THotelSetupTX::SetSettingInt(TSetting::hsHotelCurrency, -1);
    THotelSetupTX::SetSettingInt(TSetting::hsCountryCode, 45);
    EXPECT_EQ(THotelSMX::Currency(), 45);
    THotelSetupTX::SetSettingInt(TSetting::hsHotelCurrency, 7);
    EXPECT_EQ(THotelSMX::Currency(), 7);
}

}   // namespace

#pragma once
// TCountryFX: the data class of table Countries, which holds the countries and, on the
// same rows, their currencies (the euro is the row with code "EMU"). It gives the lists of
// the pickers, four process-wide shared lists for look-ups, class functions between
// country number, codes, ISO codes, name, currency and language, the check whether a
// country may be deleted, the countries that have translations of a kind, and the country
// of a telephone number.
#include "Platform/rtl/Currency.h"
#include "Units/tables/BaseCountriesFX.h"

#include <QString>

class TDbState;

// The country of a telephone number; Found false and CountryNumber -1 when none matches.
struct TCountryData {
    bool Found = false;
    int CountryNumber = -1;
    QString CurrencyCode;
    QString CurrencyName;
    QString CountryCode;
    QString CountryName;
    QString PhoneNumber;   // the number as given
};

class TCountryFX : public TBaseCountriesFX {
public:
    using TBaseCountriesFX::TBaseCountriesFX;

    // --- selects; the caller opens
    void SelectActive();
    // The active countries that reservation addresses use, once each.
    void SelectUsed();
    void SelectDefaultCountries();
    void SelectAllCountries();
    // ACountryNumberCSV is a list of whole numbers (EConvertError otherwise); an empty list
    // selects nothing.
    void SelectWithCSV(const QString& ACountryNumberCSV);
    // The countries of payment wares.
    void SelectPayments();
    // With the count of each country's templates as TemplateRelCount.
    void SelectTemplateRel();
    void SelectOnlyActive();
    void SelectOnlyWithCurrencyProduct();
    void SelectWithoutMemberOfEUMoney();
    void SelectOnlyWithCurrencyCode();
    void SelectOrderBySortNumber();

    // Positions the open rows on that country.
    bool Find(int ACountryPk);
    // The country numbers of the client's rows, joined by ",".
    QString GetCSVKeys();

    // --- the shared lists, open, on the default state; not refreshed once read
    static TCountryFX* Shared();         // all, by sort number and name
    static TCountryFX* SharedActive();   // the active ones, by sort number and name
    static TCountryFX* SharedUsed();     // those of SelectUsed, by sort number and name
    static TCountryFX* SharedByCode();   // all, by country code

    // --- look-ups of one row; empty texts and 0 when there is no row unless said
    static QString CountryName(int aCountryNumber);
    static int CountryNumber(const QString& aCountryCode);
    static QString CurrencyCode(int aCountryNumber);
    static QString GetCurrencyCodeById(int aCountryNumber);
    static QString GetLanguageCode(int aCountryNumber);
    static QString CountryCodeFromISO3(const QString& aISO3);
    static bool IsISO2(const QString& aISO2);
    static QString ISO2FromCountryCode(const QString& aCountry);
    static QString ISO2FromCountryName(const QString& aCountry);
    static QString ISO2FromCountryNumber(int aCountryNumber);
    static QString ISO3FromCountryNumber(int aCountryNumber);
    static int CountryNumberFromISO2(const QString& aISO2);
    static int CountryNumberFromISO3(const QString& aISO3);
    static int CountryNumberFromContryName(const QString& aCountryName);
    // The rate the system converts with; 100 when there is no row.
    static Currency GetCurrencyLatest(int aCountryNumber);
    static Currency GetCurrencyFromCurrencyCode(const QString& aCurrencyCode);
    // Through Shared (moving its cursor): -1 when no country has the currency.
    static int GetCountryIDFromCurrencyCode(const QString& aCurrencyCode);
    // The euro's rate; 0 without an "EMU" row.
    static Currency GetEURORate();
    // Through SharedActive: empty for an unknown or withdrawn country.
    static QString CountryCode(int aCountryNumber);
    // The country's language code, "en" when it has none; empty when there is no row.
    static QString GetLanguage(int aCountryNumber);
    static QString GetLanguage(const QString& aCountryCode);

    // The country exists and nothing refers to it.
    static bool CanBeDeleted(int aCountryNumber);

    // The numbers of the countries that have translations of a kind, joined by ",".
    static QString GetCSVKeysForWare(TDbState* aXState, int aTransslationType, int aWareGroupNumber);
    static QString GetCSVKeysForProducts(TDbState* aXState);
    static QString GetCSVKeysForRoomSubTypes(TDbState* aXState);
    static QString GetCSVKeysForHalls(TDbState* aXState);
    static QString GetCSVKeysForTableSetups(TDbState* aXState);
    static QString GetCSVKeysForHallTypes(TDbState* aXState);
    static QString GetCSVKeysForProductGroup(TDbState* aXState);
    static QString GetCSVKeysForRoomTypes(TDbState* aXState);
    static QString GetCSVKeysForColors(TDbState* aXState);
    static QString GetCSVKeysForGDPR(TDbState* aXState);
    static QString GetCSVKeysForImageSelector(TDbState* aXState);
    static QString GetCSVKeysForWareGroups(TDbState* aXState);
    static QString GetCSVKeysForReceiptLayoutWaregroup(TDbState* aXState);
    static QString GetCSVKeysForFacilityGroup(TDbState* aXState);
    static QString GetCSVKeysForFacilityItem(TDbState* aXState);

    // The first active country whose telephone pattern matches the number.
    static TCountryData PhoneToCountry(const QString& APhoneNumber);
    // Whether pattern APattern matches the normalised number ANumber: "0" a digit, "9" an
    // optional digit, "\x" the character x, "_" nothing, anything else any character; the
    // number matches when it is used up or its first five characters matched.
    static bool PhoneMatches(const QString& APattern, const QString& ANumber);
};

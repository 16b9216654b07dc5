// Countries and currencies: the shared lists and their order, the look-ups with their
// not-found values, the delete check, the lists of translated countries and the country of
// a telephone number.
#include "tests/Units/customers/CustomersTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/Exception.h"
#include "Units/customers/CountryFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"

namespace {

QString Text(double AValue)
{
    return QString::number(AValue);
}

class TCountryTest : public TCustomersTest {
protected:
    void SetUp() override
    {
        TCustomersTest::SetUp();
        // Number, code, name, currency, rate, ISO 2, ISO 3, language, phone pattern, sort, withdrawn.
        AddCountry(1, "GB", "United Kingdom", "GBP", "950", "GB", "GBR", "'EN-GB'", "\\+\\4\\40000000", 3, 0);
        AddCountry(2, "DK", "Denmark", "DKK", "100", "DK", "DNK", "NULL", "\\+\\4\\500000000", 1, 0);
        AddCountry(3, "EMU", "Euro", "EUR", "745.5", "", "", "'de'", "", 2, 0);
        AddCountry(4, "XX", "Withdrawn", "XXX", "1", "XW", "XWW", "'xx'", "\\+\\4\\500000000", 0, 1);
        AddCountry(5, "D", "Germany", "EUR", "745.5", "DE", "DEU", "'de'", "\\+\\4\\90000", 3, 0);
    }

    void AddCountry(int ANumber, const char* ACode, const char* AName, const char* ACurrency, const char* ARate,
                    const char* AISO2, const char* AISO3, const char* ALanguageSQL, const char* APhone, int ASort,
                    int AWithdrawn) const
    {
        Execute(QStringLiteral("INSERT INTO Countries (CountryNumber, CountryCode, CountryName, CurrencyCode, CurrencyName, "
                               "CurrencyProduct, ISO_3166_A2, ISO_3166_A3, LanguageCode, PhoneFormat, SortNumber, "
                               "MarkAsDeleted, CountryGroupNumber) VALUES (%1, '%2', '%3', '%4', '%4 money', %5, '%6', '%7', "
                               "%8, :Phone, %9, %10, 1)")
                    .arg(ANumber)
                    .arg(QLatin1String(ACode), QString::fromUtf8(AName), QLatin1String(ACurrency), QLatin1String(ARate),
                         QLatin1String(AISO2), QLatin1String(AISO3), QLatin1String(ALanguageSQL))
                    .arg(ASort)
                    .arg(AWithdrawn),
                {{QStringLiteral("Phone"), QString::fromUtf8(APhone)}});
    }

};

TEST_F(TCountryTest, LookUpsAnswerFromOneRowOrTheirNotFoundValue)
{
    struct Case {
        const char* What;
        QString Result;
        const char* Expected;
    };
    const Case cases[] = {
        {"name", TCountryFX::CountryName(2), "Denmark"},
        {"name of no row", TCountryFX::CountryName(99), ""},
        {"number of a code", QString::number(TCountryFX::CountryNumber(QStringLiteral("dk"))), "2"},
        {"number of no code", QString::number(TCountryFX::CountryNumber(QStringLiteral("ZZ"))), "0"},
        {"currency of a withdrawn country", TCountryFX::CurrencyCode(4), "XXX"},
        {"code of a withdrawn country", TCountryFX::CountryCode(4), ""},
        {"code of an active country", TCountryFX::CountryCode(1), "GB"},
        {"currency by id of no row", TCountryFX::GetCurrencyCodeById(99), ""},
        {"language code", TCountryFX::GetLanguageCode(1), "EN-GB"},
        {"code from ISO 3", TCountryFX::CountryCodeFromISO3(QStringLiteral("DNK")), "DK"},
        {"is ISO 2", QString::number(TCountryFX::IsISO2(QStringLiteral("DE"))), "1"},
        {"is no ISO 2", QString::number(TCountryFX::IsISO2(QStringLiteral("QQ"))), "0"},
        {"ISO 2 from code", TCountryFX::ISO2FromCountryCode(QStringLiteral("D")), "DE"},
        {"ISO 2 from name", TCountryFX::ISO2FromCountryName(QStringLiteral("United Kingdom")), "GB"},
        {"ISO 2 from number", TCountryFX::ISO2FromCountryNumber(2), "DK"},
        {"ISO 3 from number", TCountryFX::ISO3FromCountryNumber(5), "DEU"},
        {"number from ISO 2", QString::number(TCountryFX::CountryNumberFromISO2(QStringLiteral("GB"))), "1"},
        {"number from ISO 3", QString::number(TCountryFX::CountryNumberFromISO3(QStringLiteral("DEU"))), "5"},
        {"number from name", QString::number(TCountryFX::CountryNumberFromContryName(QStringLiteral("Euro"))), "3"},
        {"rate", Text(TCountryFX::GetCurrencyLatest(3).ToDouble()), "745.5"},
        {"rate of no row", Text(TCountryFX::GetCurrencyLatest(99).ToDouble()), "100"},
        {"rate of a currency", Text(TCountryFX::GetCurrencyFromCurrencyCode(QStringLiteral("GBP")).ToDouble()), "950"},
        {"rate of no currency", Text(TCountryFX::GetCurrencyFromCurrencyCode(QStringLiteral("ZZZ")).ToDouble()), "100"},
        {"country of a currency", QString::number(TCountryFX::GetCountryIDFromCurrencyCode(QStringLiteral("dkk"))), "2"},
        {"country of no currency", QString::number(TCountryFX::GetCountryIDFromCurrencyCode(QStringLiteral("ZZZ"))), "-1"},
        {"euro rate", Text(TCountryFX::GetEURORate().ToDouble()), "745.5"},
        {"language without a code", TCountryFX::GetLanguage(2), "en"},
        {"language of no row", TCountryFX::GetLanguage(99), ""},
        {"language by code", TCountryFX::GetLanguage(QStringLiteral("EMU")), "de"},
        {"language by no code", TCountryFX::GetLanguage(QStringLiteral("ZZ")), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(c.Result, QString::fromUtf8(c.Expected));
    }
}

TEST_F(TCountryTest, WithoutAnEuroRowTheEuroRateIsZero)
{
    Execute(QStringLiteral("DELETE FROM Countries WHERE CountryCode = 'EMU'"));
    EXPECT_EQ(TCountryFX::GetEURORate(), Currency(0));
}

TEST_F(TCountryTest, TheSharedListsArePooledOpenAndOrdered)
{
    Execute(QStringLiteral("INSERT INTO ReservationAddress (AddressNumber, LASTNAME, CountryNumber) VALUES (1, 'A', 5), "
                           "(2, 'B', 1), (3, 'C', 5), (4, 'D', 4)"));
    struct Case {
        const char* What;
        TCountryFX* List;
        const char* Codes;
    };
    const Case cases[] = {
        {"all", TCountryFX::Shared(), "XX,DK,EMU,D,GB"},
        {"active", TCountryFX::SharedActive(), "DK,EMU,D,GB"},
        {"used", TCountryFX::SharedUsed(), "D,GB"},
        {"by code", TCountryFX::SharedByCode(), "D,DK,EMU,GB,XX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(c.List->Client()->Active());
        EXPECT_EQ(ColumnValues(*c.List->Client(), QStringLiteral("CountryCode")), QString::fromUtf8(c.Codes));
    }
    EXPECT_EQ(TCountryFX::Shared(), cases[0].List);
    EXPECT_EQ(TCountryFX::SharedByCode(), cases[3].List);
    // Read once: a new country is not seen.
    AddCountry(6, "S", "Sweden", "SEK", "70", "SE", "SWE", "'sv'", "", 0, 0);
    EXPECT_EQ(TCountryFX::Shared()->Client()->RecordCount(), 5);
    EXPECT_EQ(TCountryFX::Shared()->GetCSVKeys(), QStringLiteral("4,2,3,5,1"));
    EXPECT_TRUE(TCountryFX::Shared()->Find(5));
    EXPECT_EQ(TCountryFX::Shared()->Properties->CountryName(), QStringLiteral("Germany"));
    EXPECT_FALSE(TCountryFX::Shared()->Find(6));
}

TEST_F(TCountryTest, CountryListsForPickers)
{
    Execute(QStringLiteral("INSERT INTO Countries (CountryNumber, CountryCode, CountryName, CountryGroupNumber, MarkAsDeleted) "
                           "VALUES (7, 'I', 'Italy', 1, 0)"));
    Execute(QStringLiteral("UPDATE Countries SET SortNumber = 4 WHERE CountryCode = 'D'"));
    struct Case {
        const char* What;
        std::function<void(TCountryFX&)> Select;
        const char* Names;
    };
    const Case cases[] = {
        {"list", [](TCountryFX& f) { f.SelectWithCSV(QStringLiteral("1, 2,4")); }, "Denmark,United Kingdom"},
        {"empty list", [](TCountryFX& f) { f.SelectWithCSV(QString()); }, ""},
        {"defaults", [](TCountryFX& f) { f.SelectDefaultCountries(); }, "Germany,Italy,United Kingdom"},
        {"active", [](TCountryFX& f) { f.SelectActive(); f.SelectOrderBySortNumber(); }, "Italy,Denmark,Euro,United Kingdom,Germany"},
        {"with a currency rate", [](TCountryFX& f) { f.SelectOnlyActive(); f.SelectOnlyWithCurrencyProduct(); f.SelectOrderBySortNumber(); },
         "Denmark,Euro,United Kingdom,Germany"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TCountryFX fx(nullptr, TXState::GetDefaultState());
        c.Select(fx);
        fx.Open();
        EXPECT_EQ(ColumnValues(fx, QStringLiteral("CountryName")), QString::fromUtf8(c.Names));
    }
    TCountryFX fx(nullptr, TXState::GetDefaultState());
    EXPECT_THROW(fx.SelectWithCSV(QStringLiteral("1) OR (1=1")), EConvertError);
    EXPECT_EQ(fx.SelectSQL().Count(), 0);
}

TEST_F(TCountryTest, ACountryInUseOrMissingCannotBeDeleted)
{
    AddCustomer(300, TChosenType::ctGuest, QStringLiteral("Guest"));
    Execute(QStringLiteral("UPDATE Customer SET CountryNumber = 2 WHERE CustomerNumber = 300"));
    Execute(QStringLiteral("INSERT INTO ZipCodes (ZipCodeNumber, ZipCode, CountryNumber) VALUES (1, '1000', 5)"));
    EXPECT_FALSE(TCountryFX::CanBeDeleted(2));
    EXPECT_FALSE(TCountryFX::CanBeDeleted(5));
    EXPECT_FALSE(TCountryFX::CanBeDeleted(99));
    EXPECT_TRUE(TCountryFX::CanBeDeleted(1));
}

TEST_F(TCountryTest, TranslatedCountriesOfAKind)
{
    Execute(QStringLiteral("INSERT INTO Products (ProductNumber, DayProduct, FixedPrice, MarkAsDeleted, PriceOverWrite) "
                           "VALUES (10, 0, 0, 0, 0)"));
    Execute(QStringLiteral("INSERT INTO Translation (CountryNumber, Type, ObjectNumber, Name) VALUES (2, 2, 10, 'Værelse'), "
                           "(4, 2, 10, 'Withdrawn'), (5, 2, 11, 'No product'), (1, 3, 10, 'Other kind')"));
    TDbState* state = TXState::GetDefaultState();
    EXPECT_EQ(TCountryFX::GetCSVKeysForProducts(state), QStringLiteral("2"));
    EXPECT_EQ(TCountryFX::GetCSVKeysForRoomTypes(state), QString());
    // Without a ware group, withdrawn countries are listed and no ware is needed.
    QStringList keys = TCountryFX::GetCSVKeysForWare(state, 2, 0).split(QLatin1Char(','));
    keys.sort();
    EXPECT_EQ(keys.join(QLatin1Char(',')), QStringLiteral("2,4,5"));
    EXPECT_EQ(TCountryFX::GetCSVKeysForWare(state, 2, 1), QString());
}

TEST_F(TCountryTest, TelephoneNumbersFindTheirCountry)
{
    struct Case {
        const char* Number;
        int Country;
    };
    const Case cases[] = {
        {"00 45 12 34 56 78", 2},
        {"+4512345678", 2},
        {"+44 20 7946 0000", 1},
        {"+4", -1},
        {"no digits", -1},
        {"", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Number);
        const TCountryData data = TCountryFX::PhoneToCountry(QString::fromUtf8(c.Number));
        EXPECT_EQ(data.Found, c.Country > 0);
        EXPECT_EQ(data.CountryNumber, c.Country);
        EXPECT_EQ(data.PhoneNumber, QString::fromUtf8(c.Number));
        if (c.Country == 2) {
            EXPECT_EQ(data.CountryCode, QStringLiteral("DK"));
            EXPECT_EQ(data.CountryName, QStringLiteral("Denmark"));
            EXPECT_EQ(data.CurrencyCode, QStringLiteral("DKK"));
            EXPECT_EQ(data.CurrencyName, QStringLiteral("DKK money"));
        }
    }
}

TEST(PhonePatternTest, PatternsMatchTheFirstFiveCharactersOrTheWholeNumber)
{
    struct Case {
        const char* Pattern;
        const char* Number;
        bool Matches;
    };
    const Case cases[] = {
        {"", "+45", false},
        {"\\+\\4\\500000000", "+4512345678", true},
        {"\\+\\4\\500000000", "+4", false},          // the number ends first
        {"\\+\\4\\5", "+45", true},                  // used up
        {"\\+\\4\\5", "+451", false},
        {"\\+\\4\\", "+4", false},                   // a backslash at the end
        {"0", "a", false},
        {"99\\+", "+", true},                        // optional digits
        {"_\\+", "+", true},
        {"\\a", "A", true},                          // letters without regard to case
        {"??", "+4", true},
        {"000000", "12345", true},                   // five characters matched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Pattern) + " / " + c.Number);
        EXPECT_EQ(TCountryFX::PhoneMatches(QString::fromUtf8(c.Pattern), QString::fromUtf8(c.Number)), c.Matches);
    }
}

}   // namespace

// The Danish, Faroese and Greenlandic statistics forms of the statistics window, and what
// several forms share: the hotel's season in the period's year and the hotel header of the
// Swedish, Greenlandic and Irish forms. The forms run on the demo chain through the window's
// catalogue action; their printed and exported figures are checked against plain selects of
// the month's guests.
#include "tests/Units/reports/NationalStatisticFormTestSupport.h"

#include "Platform/rtl/FormatSettings.h"
#include "Units/customers/CustomerFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/statistics/StatisticsOpeningPeriod.h"

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }
QDate Day(TDateTime AValue) { return QDateFromDateTime(AValue); }
TDateTime Date(int AYear, int AMonth, int ADay) { return DateTimeFromQDate(QDate(AYear, AMonth, ADay)); }

class TNationalStatisticFormsDenmarkTest : public TNationalStatisticFormTest {
protected:
    int HotelCustomer() const
    {
        return QueryInt(S("SELECT CustomerNumber FROM Customer WHERE HotelNumber = :H AND LocalHotel = 1"), {{S("H"), Hotel}});
    }
};

TEST(TStatisticsOpeningPeriodTest, TheSeasonsDaysGoIntoTheYearAndADayTheMonthLacksIsItsLastDay)
{
    const struct {
        TDateTime Opening, Closing;
        int Year;
        QDate Open, Close;
    } cases[] = {
        {Date(2019, 4, 1), Date(2020, 10, 31), 2025, QDate(2025, 4, 1), QDate(2025, 10, 31)},
        // An empty setting: 30 December.
        {0, 0, 2025, QDate(2025, 12, 30), QDate(2025, 12, 30)},
        {Date(2024, 2, 29), Date(2024, 2, 29), 2025, QDate(2025, 2, 28), QDate(2025, 2, 28)},
        {Date(2024, 2, 29), Date(2023, 12, 31), 2024, QDate(2024, 2, 29), QDate(2024, 12, 31)},
        {Date(2024, 2, 29), Date(2024, 2, 28), 2100, QDate(2100, 2, 28), QDate(2100, 2, 28)},
        {Date(2021, 1, 1), Date(2021, 12, 31), 2000, QDate(2000, 1, 1), QDate(2000, 12, 31)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Open.toString(Qt::ISODate).toStdString());
        const StatisticsOpeningPeriod::TOpeningPeriod season = StatisticsOpeningPeriod::CalcOpeningPeriod(c.Opening, c.Closing, c.Year);
        EXPECT_EQ(Day(season.Opening), c.Open);
        EXPECT_EQ(Day(season.Closing), c.Close);
    }
}

TEST_F(TNationalStatisticFormsDenmarkTest, TheWindowsSeasonComesFromTheHotelsSettingsInThePeriodsYear)
{
    TStatestik* form = OpenFor(&TStatestik::rbDenmark, QDate(2025, 3, 1));
    ASSERT_NE(form, nullptr);
    const int customer = HotelCustomer();
    ASSERT_GT(customer, 0);
    form->FHotelCustomerNumber = customer;
    const struct {
        const char* Opening;
        const char* Closing;
        QDate Month;
        QDate Open, Close;
    } cases[] = {
        {"20240229", "", QDate(2025, 3, 1), QDate(2025, 2, 28), QDate(2025, 12, 30)},
        {"20240229", "", QDate(2024, 7, 1), QDate(2024, 2, 29), QDate(2024, 12, 30)},
        {"", "20211015", QDate(2026, 1, 1), QDate(2026, 12, 30), QDate(2026, 10, 15)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Opening);
        THotelSetupTX::SetSetting(TSetting::hsDateOpening, S(c.Opening), customer);
        THotelSetupTX::SetSetting(TSetting::hsDateClosing, S(c.Closing), customer);
        form->SetFromDate(DateTimeFromQDate(c.Month));
        form->FOpeningDt = form->FClosingDt = 1;
        EXPECT_TRUE(form->CalcOpeningPeriod());
        EXPECT_EQ(Day(form->FOpeningDt), c.Open);
        EXPECT_EQ(Day(form->FClosingDt), c.Close);
    }
}

TEST_F(TNationalStatisticFormsDenmarkTest, TheHotelHeaderFillsTheLabelsOfTheCheckedFormAndNothingForAnUnknownHotel)
{
    const int customer = HotelCustomer();
    ASSERT_GT(customer, 0);
    Execute(S("UPDATE Customer SET LASTNAME = 'Hotel Nordlys', ADDRESS1 = 'Havnevej 3', ZipCodeOverwrite = '3900', "
              "CityOverWrite = 'Nuuk', PHONENUMBER = '+299 321000', FAXNUMBER = '+299 321001' WHERE CustomerNumber = :C"),
            {{S("C"), customer}});
    Execute(S("DELETE FROM MailAddresses WHERE CustomerNumber = :C"), {{S("C"), customer}});
    Execute(S("INSERT INTO MailAddresses (CustomerNumber, MailAddressType, MailAddress) VALUES (:C, 3, 'other@nordlys.example'), "
              "(:C, 0, 'booking@nordlys.example')"),
            {{S("C"), customer}});
    THotelSetupTX::SetSetting(TSetting::hsNoOfBeds, S("48"), customer);
    THotelSetupTX::SetSetting(TSetting::hsIdentNo, S("IE-4711"), customer);
    TCustomerFX::ResetSharedHotels();

    TStatestik* form = OpenFor(&TStatestik::rbSweden, QDate(2025, 3, 1));
    ASSERT_NE(form, nullptr);
    form->FNoRooms = 21;
    const QString march = FormatSettings().LongMonthNames[2];
    const struct {
        QRadioButton* TStatestik::*Toggle;
        TppReport* (TStatestik::*Layout)() const;
        std::vector<std::pair<const char*, QString>> Labels;
    } forms[] = {
        {&TStatestik::rbSweden,
         &TStatestik::ppReportSE,
         {{"ppLabel278", S("Hotel Nordlys")},
          {"ppLabel279", S("Havnevej 3")},
          {"ppLabel280", S("3900  Nuuk")},
          {"ppLabel308", S("+299 321000")},
          {"ppLabel309", S("+299 321001")},
          {"ppLabel282", S("48")},
          {"ppLabel357", S("21")},
          {"ppLabel306", S("booking@nordlys.example")}}},
        {&TStatestik::rbIreland,
         &TStatestik::ppReportIE,
         {{"pplblIEHotelName1", S("Hotel Nordlys")},
          {"pplblIERegistrationNo1", S("IE-4711")},
          {"pplblIEYearText", S("Fáilte Ireland HotelSurvey 2025")},
          {"pplblIEMonth1", march}}},
    };
    const auto mark = [&forms, form] {
        for (const auto& f : forms)
            for (const auto& [name, text] : f.Labels)
                if (TppLabel* label = TStatestik::LayoutLabel((form->*f.Layout)(), S(name)))
                    label->SetCaption(S("unset"));
    };
    for (const auto& f : forms) {
        const QString toggle = (form->*f.Toggle)->objectName();
        SCOPED_TRACE(toggle.toStdString());
        (form->*f.Toggle)->setChecked(true);
        form->SetFromDate(DateTimeFromQDate(QDate(2025, 3, 1)));
        form->FHotelNumber = Hotel;
        mark();
        form->FillHotelHeader();
        for (const auto& [name, text] : f.Labels)
            EXPECT_EQ(Caption((form->*f.Layout)(), name), text) << name;
        // Only the checked form's labels change.
        for (const auto& other : forms)
            if (&other != &f)
                for (const auto& [name, text] : other.Labels)
                    EXPECT_EQ(Caption((form->*other.Layout)(), name), S("unset")) << name;
        // A hotel the shared hotels lack sets nothing.
        mark();
        form->FHotelNumber = QueryInt(S("SELECT MAX(HotelNumber) FROM Customer")) + 1;
        form->FillHotelHeader();
        for (const auto& [name, text] : f.Labels)
            EXPECT_EQ(Caption((form->*f.Layout)(), name), S("unset")) << name;
    }

    // The shared header event of the Norwegian, Swedish and Irish layouts runs it; the
    // Norwegian branch sets nothing.
    form->FHotelNumber = Hotel;
    for (TppReport* layout : {form->ppReportNO(), form->ppReportSE(), form->ppReportIE()})
        ASSERT_TRUE(bool(layout->Header().BeforePrint)) << layout->Name().toStdString();
    form->rbIreland->setChecked(true);
    mark();
    form->ppReportIE()->Header().BeforePrint();
    EXPECT_EQ(Caption(form->ppReportIE(), "pplblIEHotelName1"), S("Hotel Nordlys"));
    form->rbNorway->setChecked(true);
    mark();
    form->ppReportNO()->Header().BeforePrint();
    for (const auto& f : forms)
        for (const auto& [name, text] : f.Labels)
            EXPECT_EQ(Caption((form->*f.Layout)(), name), S("unset")) << name;
}

}   // namespace

// What several statistics layouts share: the hotel's season in the period's year, the hotel
// identity block of the Swedish, Greenlandic and Irish forms with the header event that
// fills it, the Swedish and Irish hotel labels in their header bands, and the search for a
// layout's label by name.
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"

#include "Platform/reporting/Report.h"
#include "Platform/reporting/SubReport.h"
#include "Platform/rtl/FormatSettings.h"
#include "Units/customers/CustomerFX.h"
#include "Units/customers/MailAddressesFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/statistics/StatisticsOpeningPeriod.h"

#include <QRadioButton>
#include <algorithm>

namespace {

QString L(const char* AText) { return QString::fromLatin1(AText); }

// The hotel labels of the Swedish header (the form page's hotel block) and of the Irish
// header, at their places on the forms (mm from the band's top left).
constexpr double HotelFontSize = 9;
constexpr double LineHeight = 4.5;
constexpr double SwedenLeft = 110, SwedenTop = 40, SwedenWidth = 80, SwedenShortWidth = 25;
constexpr double IrelandTextLeft = 0, IrelandValueLeft = 35, IrelandTop = 0, IrelandWidth = 120;
const char* const IrelandYearText = "Fáilte Ireland HotelSurvey ";

void Search(TppReport& AReport, const QString& AName, TppLabel*& AFound);

void SearchContainer(const TppContainer& AContainer, const QString& AName, TppLabel*& AFound)
{
    if (AFound)
        return;
    if (auto* label = dynamic_cast<TppLabel*>(AContainer.FindComponent(AName))) {
        AFound = label;
        return;
    }
    for (int i = 0; i < AContainer.ComponentCount() && !AFound; ++i)
        if (auto* sub = dynamic_cast<TppSubReport*>(AContainer.Components(i)))
            Search(sub->Report(), AName, AFound);
}

void Search(TppReport& AReport, const QString& AName, TppLabel*& AFound)
{
    for (TppBand* band : {&AReport.Title(), &AReport.Header(), &AReport.ColumnHeader(), &AReport.Detail(), &AReport.Summary(),
                          &AReport.Footer()})
        SearchContainer(*band, AName, AFound);
    for (int i = 0; i < AReport.GroupCount() && !AFound; ++i) {
        SearchContainer(AReport.Groups(i).Header(), AName, AFound);
        SearchContainer(AReport.Groups(i).Footer(), AName, AFound);
    }
}

TppLabel& HotelLabel(TppBand& ABand, const char* AName, double ALeft, double ATop, double AWidth)
{
    TppLabel& label = ABand.AddLabel(QString(), ALeft, ATop, AWidth);
    label.SetName(L(AName));
    label.Font().Size = HotelFontSize;
    label.SetHeight(LineHeight);
    return label;
}

}   // namespace

TppLabel* TStatestik::LayoutLabel(TppReport* AReport, const QString& AName)
{
    TppLabel* found = nullptr;
    if (AReport)
        Search(*AReport, AName, found);
    return found;
}

bool TStatestik::CalcOpeningPeriod()
{
    FOpeningDt = FClosingDt = 0;
    const StatisticsOpeningPeriod::TOpeningPeriod season =
        StatisticsOpeningPeriod::HotelOpeningPeriod(FHotelCustomerNumber, YearOf(GetFromDate()));
    FOpeningDt = season.Opening;
    FClosingDt = season.Closing;
    return true;
}

void TStatestik::FillHotelHeader()
{
    TCustomerFX* hotels = TCustomerFX::SharedHotels();
    if (!hotels || !hotels->LocateHotel(FHotelNumber))
        return;
    const auto& hotel = *hotels->Properties;
    const int customer = hotel.CustomerNumber();
    const auto set = [](TppReport* AReport, const char* AName, const QString& AText) {
        if (TppLabel* label = LayoutLabel(AReport, L(AName)))
            label->SetCaption(AText);
    };
    const QString beds = QString::number(THotelSetupTX::SettingInt(TSetting::hsNoOfBeds, customer));
    if (rbSweden->isChecked()) {
        TppReport* r = ppReportSE();
        set(r, "ppLabel278", hotel.LASTNAME());
        set(r, "ppLabel279", hotel.ADDRESS1());
        set(r, "ppLabel280", hotel.ZipCodeOverwrite() + L("  ") + hotel.CityOverWrite());
        set(r, "ppLabel308", hotel.PHONENUMBER());
        set(r, "ppLabel309", hotel.FAXNUMBER());
        set(r, "ppLabel282", beds);
        set(r, "ppLabel357", QString::number(FNoRooms));
        set(r, "ppLabel306", TMailAddressesFX::GetMailAddress(customer, TMailAddressType::maDefaultMail));
    } else if (rbGreenland->isChecked()) {
        TppReport* r = ppReportGL();
        set(r, "pplblHotelNavnGL", hotel.LASTNAME());
        set(r, "pplblAdresseGL", hotel.ADDRESS1() + L(" ") + hotel.ZipCodeOverwrite() + L(" ") + hotel.CityOverWrite());
        set(r, "pplblTlfGL", hotel.PHONENUMBER());
        set(r, "pplblKontaktpersonGL", QString());
        set(r, "pplblBeds", beds);
        set(r, "pplblRooms", QString::number(FNoRooms));
    } else if (rbIreland->isChecked()) {
        TppReport* r = ppReportIE();
        const QDate from = QDateFromDateTime(GetFromDate());
        set(r, "pplblIEHotelName1", hotel.LASTNAME());
        set(r, "pplblIERegistrationNo1", THotelSetupTX::Setting(TSetting::hsIdentNo, customer));
        set(r, "pplblIEYearText", QString::fromUtf8(IrelandYearText) + QString::number(from.year()));
        set(r, "pplblIEMonth1", FormatSettings().LongMonthNames[std::size_t(from.month() - 1)]);
    }
}

void TStatestik::ppHeaderBand1BeforePrint() { FillHotelHeader(); }

void TStatestik::CreateHotelHeaderLabels(TppReport& ASweden, TppReport& AIreland)
{
    // Sweden: the hotel block of the form page.
    TppBand& se = ASweden.Header();
    const struct {
        const char* Name;
        double Width;
    } sweden[] = {{"ppLabel278", SwedenWidth}, {"ppLabel279", SwedenWidth}, {"ppLabel280", SwedenWidth},
                  {"ppLabel308", SwedenWidth}, {"ppLabel309", SwedenWidth}, {"ppLabel306", SwedenWidth},
                  {"ppLabel282", SwedenShortWidth}, {"ppLabel357", SwedenShortWidth}};
    double top = SwedenTop;
    for (const auto& s : sweden) {
        HotelLabel(se, s.Name, SwedenLeft, top, s.Width);
        top += LineHeight;
    }
    se.SetHeight(std::max(se.Height(), top));

    // Ireland: the survey's year line, then month, hotel name and registration number, each
    // with room at its left for the caption the rest of the form places there.
    TppBand& ie = AIreland.Header();
    TppLabel& year = HotelLabel(ie, "pplblIEYearText", IrelandTextLeft, IrelandTop, IrelandWidth);
    year.Font().Bold = true;
    top = IrelandTop + LineHeight * 2;
    for (const char* name : {"pplblIEMonth1", "pplblIEHotelName1", "pplblIERegistrationNo1"}) {
        HotelLabel(ie, name, IrelandValueLeft, top, IrelandWidth - IrelandValueLeft);
        top += LineHeight;
    }
    ie.SetHeight(std::max(ie.Height(), top));
}

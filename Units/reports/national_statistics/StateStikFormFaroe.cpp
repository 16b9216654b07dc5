// The Faroese statistics office's monthly form (ppReportFO, A4, over the country rows of
// ppDBPipelineFO, at most three pages): month, year and the hotel's name, phone and e-mail
// in the title band, then per guest country the arrivals by the four purpose columns, all
// arrivals, guest nights and room nights, and their sums.
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"

#include "Platform/reporting/Report.h"
#include "Platform/rtl/FormatSettings.h"
#include "Units/customers/CustomerFX.h"
#include "Units/customers/MailAddressesFX.h"

namespace {

QString L(const char* AText) { return QString::fromUtf8(AText); }

constexpr int FaroePageLimit = 3;
constexpr double FontSize = 8, TitleFontSize = 9;
constexpr double LineHeight = 4, DetailHeight = 4.2, SummaryHeight = 6.5;
// The hotel block: captions and values.
constexpr double IdCaptionLeft = 0, IdCaptionWidth = 25, IdValueLeft = 27, IdValueWidth = 110;
// The columns of the country lines: the country, the two business and the two pleasure
// columns (individual, group), all arrivals, guest nights, room nights.
constexpr double CountryLeft = 0, CountryWidth = 44;
constexpr double PurposeLefts[] = {46, 84, 65, 103};   // in the order of the purpose fields
constexpr double PurposeWidth = 18;
constexpr double ArrivalLeft = 122, ArrivalWidth = 21, NightLeft = 145, NightWidth = 22, RoomLeft = 169, RoomWidth = 21;
// The heading rows.
constexpr double HeadTop = 32, HeadStep = 4, TitleHeight = HeadTop + HeadStep * 3 + 2.5;
constexpr auto Right = TppTextAlignment::taRightJustified;
constexpr auto Centre = TppTextAlignment::taCentered;

// The purpose columns and their sums, in the order the gathering binds its purpose fields.
const char* const PurposeTexts[] = {"ppdbtFOBusinessIndv", "ppdbtFOPleasureIndv", "ppdbtFOBusinessGroup", "ppdbtFOPleasureGroup"};
const char* const PurposeSums[] = {"ppdbcalcFOBusinessIndv", "ppdbCalcFOPleasureIndv", "ppdbCalcFOBusinessGroup", "ppdbCalcFOPleasureGroup"};

TppLabel& Text(TppBand& ABand, const char* ACaption, double ALeft, double ATop, double AWidth,
               TppTextAlignment AAlignment = TppTextAlignment::taLeftJustified)
{
    TppLabel& label = ABand.AddLabel(L(ACaption), ALeft, ATop, AWidth, AAlignment);
    label.Font().Size = FontSize;
    label.SetHeight(LineHeight);
    return label;
}

template <typename T>
T& Named(T& AComponent, const char* AName)
{
    AComponent.SetName(L(AName));
    AComponent.Font().Size = FontSize;
    return AComponent;
}

}   // namespace

void TStatestik::CreateFaroeLayout(TppReport& AReport)
{
    AReport.SetPaperSize(TppPaperSize::A4);
    AReport.SetPageLimit(FaroePageLimit);
    TppBand& title = AReport.Title();
    title.SetHeight(TitleHeight);
    const struct {
        const char* Caption;
        const char* Value;
    } identity[] = {{"Month:", "pplblFOMonth1"},     {"Year:", "pplblFOYear1"},    {"Hotel Name:", "pplblFOHotelName1"},
                    {"Phone:", "pplblFOPhone1"},     {"E-mail:", "pplblFOEmail1"}};
    double top = 0;
    for (const auto& i : identity) {
        Text(title, i.Caption, IdCaptionLeft, top, IdCaptionWidth).Font().Size = TitleFontSize;
        TppLabel& value = Text(title, "", IdValueLeft, top, IdValueWidth);
        value.SetName(L(i.Value));
        value.Font().Size = TitleFontSize;
        top += LineHeight + 1;
    }

    // The headings: "Business" and "Pleasure" over their individual and group columns.
    Text(title, "Land", CountryLeft, HeadTop + HeadStep * 2, CountryWidth).Font().Bold = true;
    Text(title, "Business", PurposeLefts[0], HeadTop, PurposeWidth * 2 + 1, Centre).Font().Bold = true;
    Text(title, "Pleasure", PurposeLefts[1], HeadTop, PurposeWidth * 2 + 1, Centre).Font().Bold = true;
    for (const double left : {PurposeLefts[0], PurposeLefts[1]}) {
        Text(title, "Einst.", left, HeadTop + HeadStep, PurposeWidth, Right);
        Text(title, "Individuelle", left, HeadTop + HeadStep * 2, PurposeWidth, Right);
    }
    for (const double left : {PurposeLefts[2], PurposeLefts[3]}) {
        Text(title, "Bólkar", left, HeadTop + HeadStep, PurposeWidth, Right);
        Text(title, "Grupper ", left, HeadTop + HeadStep * 2, PurposeWidth, Right);
    }
    Text(title, "Tils.", ArrivalLeft, HeadTop + HeadStep, ArrivalWidth, Right);
    Text(title, "Komur/Ankomst", ArrivalLeft, HeadTop + HeadStep * 2, ArrivalWidth, Right);
    Text(title, "Gistingar-", NightLeft, HeadTop, NightWidth, Right);
    Text(title, "Overnatnings-", NightLeft, HeadTop + HeadStep, NightWidth, Right);
    Text(title, "Kamars-", RoomLeft, HeadTop, RoomWidth, Right);
    Text(title, "Værelses-", RoomLeft, HeadTop + HeadStep, RoomWidth, Right);
    Text(title, "Nætur/Nætter ", NightLeft, HeadTop + HeadStep * 2, RoomLeft + RoomWidth - NightLeft, Centre);
    title.AddHLine(CountryLeft, HeadTop + HeadStep * 3 + 1, RoomLeft + RoomWidth);
    title.BeforePrint = [this] { ppTitleBand10BeforePrint(); };

    TppBand& detail = AReport.Detail();
    detail.SetHeight(DetailHeight);
    Named(detail.AddDBText(L("CountryName"), CountryLeft, 0, CountryWidth), "ppDBText15");
    for (std::size_t i = 0; i < std::size(PurposeTexts); ++i)
        Named(detail.AddDBText(QString(), PurposeLefts[i], 0, PurposeWidth, Right), PurposeTexts[i]).SetVisible(false);
    Named(detail.AddDBText(L("ArrivalTotal"), ArrivalLeft, 0, ArrivalWidth, Right), "ppdbtFOArrivalTotal");
    Named(detail.AddDBText(L("GuestNight"), NightLeft, 0, NightWidth, Right), "ppDBText21");
    Named(detail.AddDBText(L("RoomNight"), RoomLeft, 0, RoomWidth, Right), "ppDBText22");

    TppBand& summary = AReport.Summary();
    summary.SetHeight(SummaryHeight);
    summary.AddHLine(CountryLeft, 0.5, RoomLeft + RoomWidth);
    Text(summary, "Samtals", CountryLeft, 1.5, CountryWidth).Font().Bold = true;
    for (std::size_t i = 0; i < std::size(PurposeSums); ++i)
        Named(summary.AddDBCalc(QString(), PurposeLefts[i], 1.5, PurposeWidth), PurposeSums[i]).SetVisible(false);
    Named(summary.AddDBCalc(L("ArrivalTotal"), ArrivalLeft, 1.5, ArrivalWidth), "ppDBCalcFOArrivalTotal");
    Named(summary.AddDBCalc(L("GuestNight"), NightLeft, 1.5, NightWidth), "ppDBCalc12");
    Named(summary.AddDBCalc(L("RoomNight"), RoomLeft, 1.5, RoomWidth), "ppDBCalc14");
}

// The gathering binds the purpose fields it makes, the first four parent purpose codes.
void TStatestik::BindFaroePurposeColumn(int AIndex, const QString& AField)
{
    if (AIndex < 0 || AIndex >= int(std::size(PurposeTexts)))
        return;
    TppReport* r = ppReportFO();
    for (TppBand* band : {&r->Detail(), &r->Summary()})
        for (const char* name : {PurposeTexts[AIndex], PurposeSums[AIndex]})
            if (TppComponent* column = band->FindComponent(L(name)))
                if (auto* field = dynamic_cast<TppDBComponentBase*>(column)) {
                    // A column without a purpose field prints nothing, not a sum of 0.
                    field->SetDataField(AField);
                    column->SetVisible(!AField.isEmpty());
                }
}

void TStatestik::ppTitleBand10BeforePrint()
{
    TppReport* r = ppReportFO();
    const auto set = [r](const char* AName, const QString& AText) {
        if (TppLabel* label = LayoutLabel(r, L(AName)))
            label->SetCaption(AText);
    };
    // 1.
    const QDate from = QDateFromDateTime(GetFromDate());
    set("pplblFOMonth1", FormatSettings().LongMonthNames[std::size_t(from.month() - 1)]);
    set("pplblFOYear1", QString::number(from.year()));
    // 2. The hotel's identity, when the shared hotels have it.
    TCustomerFX* hotels = TCustomerFX::SharedHotels();
    if (!hotels || !hotels->LocateHotel(FHotelNumber))
        return;
    set("pplblFOHotelName1", hotels->Properties->LASTNAME());
    set("pplblFOPhone1", hotels->Properties->PHONENUMBER());
    set("pplblFOEmail1", TMailAddressesFX::GetMailAddress(hotels->Properties->CustomerNumber(), TMailAddressType::maDefaultMail));
}

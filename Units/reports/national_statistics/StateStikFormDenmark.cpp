// The Danish statistics office's monthly form (ppReportDenmarkNew, A4, over the country
// groups of ppDBPipelineDK): the month's guest nights in total and by the first five purpose
// entries, the arrivals in total and from the home group, room nights, beds and rooms in
// the title band, then one line of guest nights per country group and their sum.
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"

#include "Platform/reporting/Report.h"
#include "Platform/rtl/FormatSettings.h"
#include "Units/settings/HotelSetupTX.h"

namespace {

QString L(const char* AText) { return QString::fromUtf8(AText); }

constexpr double FontSize = 9, TitleFontSize = 12;
constexpr double LineHeight = 4.5, ValueWidth = 25;
// The columns: captions at the left, the purpose rows indented, the values right-aligned in
// one or two columns.
constexpr double CaptionLeft = 0, IndentLeft = 10, CaptionWidth = 60, IndentWidth = 50, ValueLeft = 65, SecondValueLeft = 95;
constexpr double TitleHeight = 92, DetailHeight = 4.5, SummaryHeight = 7;
constexpr auto Right = TppTextAlignment::taRightJustified;

// The purpose labels in the order of PurposeList's entries.
const char* const PurposeLabels[] = {"ppLabelDKNewPurposeIndvBusiness", "ppLabelDKNewPurposeIndvLeisure", "ppLabelDKNewPurposeGrpBusiness",
                                     "ppLabelDKNewPurposeGrpLeisure", "ppLabelDKNewPurposeOther"};

TppLabel& Text(TppBand& ABand, const char* ACaption, double ALeft, double ATop, double AWidth,
               TppTextAlignment AAlignment = TppTextAlignment::taLeftJustified)
{
    TppLabel& label = ABand.AddLabel(L(ACaption), ALeft, ATop, AWidth, AAlignment);
    label.Font().Size = FontSize;
    label.SetHeight(LineHeight);
    return label;
}

TppLabel& Value(TppBand& ABand, const char* AName, double ALeft, double ATop)
{
    TppLabel& label = Text(ABand, "", ALeft, ATop, ValueWidth, Right);
    label.SetName(L(AName));
    return label;
}

}   // namespace

void TStatestik::CreateDenmarkLayout(TppReport& AReport)
{
    AReport.SetPaperSize(TppPaperSize::A4);
    TppBand& title = AReport.Title();
    title.SetHeight(TitleHeight);
    TppLabel& month = Value(title, "ppLabelDKNewMonthYear", CaptionLeft, 0);
    month.SetAlignment(TppTextAlignment::taLeftJustified);
    month.SetWidth(CaptionWidth * 2);
    month.Font().Size = TitleFontSize;
    month.Font().Bold = true;
    month.SetHeight(LineHeight * 1.5);

    Text(title, "Antal gæstenætter ialt:", CaptionLeft, 10, CaptionWidth);
    Value(title, "ppLabelDKNewNightsTotal", ValueLeft, 10);
    Text(title, "Fordelt på formål med opholdet:", CaptionLeft, 17, CaptionWidth);
    Text(title, "Business", ValueLeft, 23, ValueWidth, Right);
    Text(title, "Leisure", SecondValueLeft, 23, ValueWidth, Right);
    Text(title, "Individuelle", IndentLeft, 28, IndentWidth);
    Value(title, PurposeLabels[0], ValueLeft, 28);
    Value(title, PurposeLabels[1], SecondValueLeft, 28);
    Text(title, "Grupper", IndentLeft, 33, IndentWidth);
    Value(title, PurposeLabels[2], ValueLeft, 33);
    Value(title, PurposeLabels[3], SecondValueLeft, 33);
    Text(title, "Other", IndentLeft, 38, IndentWidth);
    Value(title, PurposeLabels[4], ValueLeft, 38);

    Text(title, "Ankomster:", CaptionLeft, 46, CaptionWidth);
    Text(title, "Ialt", IndentLeft, 51, IndentWidth);
    Value(title, "ppLabelDKNewTotalGuest", ValueLeft, 51);
    Text(title, "Danmark", IndentLeft, 56, IndentWidth);
    Value(title, "ppLabelDKNewTotalGuestDenmark", ValueLeft, 56);
    Text(title, "Antal værelsesnætter:", CaptionLeft, 64, CaptionWidth);
    Value(title, "ppLabelDKNewRoomsTotal", ValueLeft, 64);
    Text(title, "Antal senge:", CaptionLeft, 71, CaptionWidth);
    Value(title, "ppLabelDKNewBeds", ValueLeft, 71);
    Text(title, "Antal værelser:", CaptionLeft, 76, CaptionWidth);
    Value(title, "pplabelDKNewRooms", ValueLeft, 76);

    Text(title, "Land:", CaptionLeft, 85, CaptionWidth).Font().Bold = true;
    Text(title, "Gæstenætter:", ValueLeft, 85, ValueWidth, Right).Font().Bold = true;
    title.AddHLine(CaptionLeft, 90, ValueLeft + ValueWidth);
    title.BeforePrint = [this] { ppTitleBand7BeforePrint(); };

    TppBand& detail = AReport.Detail();
    detail.SetHeight(DetailHeight);
    TppDBText& country = detail.AddDBText(L("CountryName"), CaptionLeft, 0, CaptionWidth);
    country.SetName(L("ppDBText13"));
    country.Font().Size = FontSize;
    TppDBText& guests = detail.AddDBText(L("Guests"), ValueLeft, 0, ValueWidth, Right);
    guests.SetName(L("ppDBText14"));
    guests.Font().Size = FontSize;

    TppBand& summary = AReport.Summary();
    summary.SetHeight(SummaryHeight);
    summary.AddHLine(CaptionLeft, 0.5, ValueLeft + ValueWidth);
    Text(summary, "Ialt:", CaptionLeft, 1.5, CaptionWidth).Font().Bold = true;
    TppDBCalc& sum = summary.AddDBCalc(L("Guests"), ValueLeft, 1.5, ValueWidth);
    sum.SetName(L("ppDBCalc7"));
    sum.Font().Size = FontSize;
    sum.Font().Bold = true;
}

void TStatestik::ppTitleBand7BeforePrint()
{
    TppReport* r = ppReportDenmarkNew();
    const auto set = [r](const char* AName, const QString& AText) {
        if (TppLabel* label = LayoutLabel(r, L(AName)))
            label->SetCaption(AText);
    };
    // 1. and 2. The first five purpose entries by position; further entries do not print.
    for (const char* name : PurposeLabels)
        set(name, QString());
    for (std::size_t i = 0; i < PurposeOrder.size() && i < std::size(PurposeLabels); ++i) {
        const auto entry = PurposeList.find(PurposeOrder[i]);
        set(PurposeLabels[i], QString::number(entry == PurposeList.end() ? 0 : entry->second));
    }
    // 3.
    set("ppLabelDKNewNightsTotal", QString::number(fTotalNights));
    set("ppLabelDKNewRoomsTotal", QString::number(fTotalRooms));
    // 4.
    const QDate from = QDateFromDateTime(GetFromDate());
    set("ppLabelDKNewMonthYear", FormatSettings().LongMonthNames[std::size_t(from.month() - 1)] + L(" ") + QString::number(from.year()));
    // 5.
    set("ppLabelDKNewBeds", QString::number(THotelSetupTX::SettingInt(TSetting::hsNoOfBeds, FHotelCustomerNumber)));
    set("pplabelDKNewRooms", QString::number(FNoRooms));
    // 6.
    set("ppLabelDKNewTotalGuest", QString::number(fTotalPaxArrival));
    set("ppLabelDKNewTotalGuestDenmark", QString::number(fTotalPaxArrivalDK));
    // 7.
    CalcOpeningPeriod();
}

// The printed HORESTA report ppReportHorestaCPH (A4 over the country groups of
// ppDBPipelineDK), one layout for both knowledge banks: the month's rooms sold and average
// price, Copenhagen's rooms and price per day (ppSubReportSoldRoomsDay over FclDay), the
// regions of the segments, sub-segments, guests, weekday and weekend guests and turnover
// below it, then Copenhagen's guests per country group. The title band's event shows the
// regions of the checked bank and fills their figures from the same rules as the file.
//
// The engine prints a band's sub-reports below its other components, so the regions that
// follow the day sub-report stand in a child report of one row placed after it in the title
// band (ppSubReportHorestaRegions); hidden regions give up their height to those below.
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"
#include "Units/reports/national_statistics/StateStikFormParts.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Fonts.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/reporting/SubReport.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QRadioButton>

namespace {

QString U(const char* AText) { return QString::fromUtf8(AText); }

constexpr double FontSize = 9, HeadingSize = 12;
constexpr double Line = 4.5, Gap = 3;
// The columns: captions at the left, one value column at the right; the segment tables have
// a rooms column before the price column.
constexpr double CaptionWidth = 118, ValueLeft = 125, ValueWidth = 65;
constexpr double SegmentCaptionWidth = 70, RoomsLeft = 72, RoomsWidth = 48;
constexpr double TitleTop = 0, HotelTop = 8, SoldTop = 15, SysInfoSize = 7;
constexpr double DayWidth = 40;
constexpr auto Right = TppTextAlignment::taRightJustified;

TppLabel& Caption(TppContainer& AIn, const QString& AText, double ALeft, double ATop, double AWidth, bool ABold = false,
                  TppTextAlignment AAlignment = TppTextAlignment::taLeftJustified)
{
    TppLabel& l = AIn.AddLabel(AText, ALeft, ATop, AWidth, AAlignment);
    l.Font().Bold = ABold;
    l.SetHeight(Line);
    return l;
}

TppLabel& Value(TppContainer& AIn, const char* AName, double ALeft, double ATop, double AWidth)
{
    TppLabel& l = AIn.AddLabel(QString(), ALeft, ATop, AWidth, Right);
    l.SetName(QString::fromLatin1(AName));
    l.SetHeight(Line);
    return l;
}

// A caption of two lines: wrapped to its width in a box of their height that does not grow,
// so that the values of the rows below stay beside their captions.
TppMemo& TwoLines(TppContainer& AIn, const QString& AText, double ATop, double AWidth)
{
    TppMemo& m = AIn.AddMemo({AText}, 0, ATop, AWidth, 2 * Line);
    m.SetStretch(false);
    return m;
}

// A region across the page, named.
TppRegion& Region(TppContainer& AIn, const char* AName, double ATop, double AWidth, double AHeight)
{
    TppRegion& r = AIn.AddRegion(0, ATop, AWidth, AHeight);
    r.SetName(QString::fromLatin1(AName));
    return r;
}

// A segment table: its heading row (first caption and the two column captions) and its rows
// of caption, rooms label and price label; the region's height.
struct TSegmentRow {
    const char* Caption;
    const char* Rooms;
    const char* Price;
};
double SegmentTable(TppRegion& ARegion, const char* AHeading, std::initializer_list<TSegmentRow> ARows, double APriceWidth)
{
    Caption(ARegion, U(AHeading), 0, 0, SegmentCaptionWidth, true);
    Caption(ARegion, U("Solgte værelser"), RoomsLeft, 0, RoomsWidth, true, Right);
    Caption(ARegion, U("Værelsespris ekskl. moms og morgenmad"), ValueLeft, 0, APriceWidth, true, Right);
    double top = Line + 1;
    for (const TSegmentRow& row : ARows) {
        Caption(ARegion, U(row.Caption), 0, top, SegmentCaptionWidth);
        Value(ARegion, row.Rooms, RoomsLeft, top, RoomsWidth);
        Value(ARegion, row.Price, ValueLeft, top, APriceWidth);
        top += Line;
    }
    return top + Gap;
}

// Rows of a caption and its value; the region's height.
struct TValueRow {
    const char* Caption;
    const char* Value;
    bool Bold = false;
};
double ValueRows(TppRegion& ARegion, double ATop, std::initializer_list<TValueRow> ARows)
{
    double top = ATop;
    for (const TValueRow& row : ARows) {
        const QString caption = U(row.Caption);
        const bool twoLines = ppTextWidth(caption, ARegion.DefaultFont()) > CaptionWidth;
        if (twoLines)
            TwoLines(ARegion, caption, top, CaptionWidth);
        else
            Caption(ARegion, caption, 0, top, CaptionWidth, row.Bold);
        if (*row.Value)
            Value(ARegion, row.Value, ValueLeft, top, ValueWidth).Font().Bold = row.Bold;
        top += twoLines ? 2 * Line : Line;
    }
    return top + Gap;
}

}   // namespace

struct TStatestik::THorestaLayout {
    TppSubReport* SoldRoomsDay = nullptr;
    TppSubReport* Regions = nullptr;
    TppRegion *Segments = nullptr, *SubSegments = nullptr, *BedNights = nullptr, *WeekDayEnd = nullptr, *Turnover = nullptr,
              *CountryNights = nullptr, *TurnoverProvins = nullptr;
    // The one row the regions' child report prints once for.
    TClientDataSet OneRow;
    TppDBPipeline OneRowPipeline;
};

void TStatestik::CreateHorestaLayout(TppReport& AReport)
{
    FHoresta = std::make_shared<THorestaLayout>();
    THorestaLayout& h = *FHoresta;
    h.OneRow.FieldDefs().Add(QStringLiteral("Row"), TFieldType::ftInteger);
    h.OneRow.CreateDataSet();
    h.OneRow.Append();
    h.OneRow.FieldByName(QStringLiteral("Row"))->SetAsInteger(1);
    h.OneRow.Post();
    h.OneRowPipeline.SetDataSet(&h.OneRow);
    h.OneRowPipeline.SetName(QStringLiteral("ppDBPipelineHorestaRegions"));

    TppReport& r = AReport;
    r.SetPaperSize(TppPaperSize::A4);
    const TppFont font = statestikform::SetFormFont(r, FontSize);
    const double width = r.PrintableWidth();

    // Title band ppTitleBand9: the month's captions and figures.
    TppBand& title = r.Title();
    TppLabel& heading = Caption(title, U("Solgte værelser & værelsespris (Room nights & Room rates)"), 0, TitleTop, width, true);
    heading.Font().Size = HeadingSize;
    heading.SetHeight(ppLineHeight(heading.Font()));
    TppLabel& hotelName = Caption(title, QString(), 0, HotelTop, CaptionWidth, true);
    hotelName.SetName(QStringLiteral("ppHotelName"));
    hotelName.SetClipsText(true);
    hotelName.OnGetText = [this](QString& AText) { ppHotelNameGetText(AText); };
    Value(title, "pplblHorestaCPHYearMonth", ValueLeft, HotelTop, ValueWidth).Font().Bold = true;
    double top = SoldTop;
    const struct {
        const char* Caption;
        const char* Value;
    } month[] = {
        {"Solgte værelser ialt", "pplblHorestaCPHSoldRooms1"},
        {"Gennemsnitlig opnået værelsespris ekskl. moms og morgenmad", "pplblHorestaCPHAvgRoomPrice1"},
        {"Salgspris over for gæsten for morgenmad ekskl. moms", "pplblHorestaCPHBreakfastGuest1"},
        {"Intern afregningspris for morgenmad ekskl. moms", "pplblHorestaCPHBreakfastInternalPrice1"},
    };
    for (const auto& m : month) {
        Caption(title, U(m.Caption), 0, top, CaptionWidth);
        Value(title, m.Value, ValueLeft, top, ValueWidth);
        top += Line;
    }
    TppLabel& sysInfo = Caption(title, QString(), 0, top, width);
    sysInfo.SetName(QStringLiteral("ppSysInfo"));
    sysInfo.Font().Size = SysInfoSize;
    sysInfo.SetClipsText(true);
    sysInfo.OnGetText = [this](QString& AText) { ppSysInfoGetText(AText); };
    top += Line + Gap;
    title.SetHeight(top);
    title.BeforePrint = [this] { ppTitleBand9BeforePrint(); };

    // The sub-report ppSubReportSoldRoomsDay: a line per day of FclDay.
    TppSubReport& days = title.AddSubReport(0, top, width);
    days.SetName(QStringLiteral("ppSubReportSoldRoomsDay"));
    h.SoldRoomsDay = &days;
    TppReport& d = days.Report();
    d.SetDataPipeline(Pipeline(QStringLiteral("ppDBPipelineHorestaSoldRooms")));
    d.SetDefaultFont(font);
    Caption(d.Title(), U("Solgte værelser"), RoomsLeft, 0, RoomsWidth, true, Right);
    Caption(d.Title(), U("Værelsespris ekskl. moms og morgenmad"), ValueLeft, 0, ValueWidth, true, Right);
    d.Title().SetHeight(Line + 1);
    TppBand& dayLine = d.Detail();
    TppDBText& stamp = dayLine.AddDBText(QStringLiteral("DateStamp"), 0, 0, DayWidth);
    stamp.SetName(QStringLiteral("ppdbtHorestaDateStamp"));
    stamp.OnGetText = [this](QString& AText) { ppdbtHorestaDateStampGetText(AText); };
    dayLine.AddDBText(QStringLiteral("SoldRooms"), RoomsLeft, 0, RoomsWidth, Right).SetName(QStringLiteral("pplblHorestaCPHSoldRoomsDay"));
    TppDBText& logi = dayLine.AddDBText(QStringLiteral("LogiExclBreakfastPerRoom"), ValueLeft, 0, ValueWidth, Right);
    logi.SetName(QStringLiteral("pplblHorestaCPHLogiDay"));
    logi.SetDisplayFormat(QStringLiteral("######"));
    dayLine.SetHeight(Line);
    d.Summary().SetHeight(Gap);

    // The regions, in the child that prints once below the day lines (at their place when
    // the day lines are hidden).
    TppSubReport& regions = title.AddSubReport(0, top, width);
    regions.SetName(QStringLiteral("ppSubReportHorestaRegions"));
    h.Regions = &regions;
    TppReport& g = regions.Report();
    g.SetDataPipeline(&h.OneRowPipeline);
    g.SetDefaultFont(font);
    TppBand& band = g.Title();
    double y = 0;
    // Each region below the one before, as high as its contents.
    const auto next = [&y, &band, width](const char* AName) -> TppRegion& { return Region(band, AName, y, width, 0); };
    const auto fit = [&y](TppRegion& ARegion, double AHeight) {
        ARegion.SetHeight(AHeight);
        y += AHeight;
    };
    h.Segments = &next("ppRegionSegments");
    fit(*h.Segments, SegmentTable(*h.Segments, "Segmenter",
                                  {{"Business individuelle", "pplblHorestaCPHBusiIndv1", "pplblHorestaCPHBusiIndvTO"},
                                   {"Leisure Individuelle", "pplblHorestaCPLeisureIndv1", "pplblHorestaCPLeisureIndvTO"},
                                   {"Business Group", "pplblHorestaCPHBusiGroup1", "pplblHorestaCPHBusiGroupTO"},
                                   {"Leisure Group", "pplblHorestaCPHLeisureGrp1", "pplblHorestaCPHLeisureGrpTO"},
                                   {"Øvrige", "pplblHorestaCPHOther1", "pplblHorestaCPHOtherTO"},
                                   {"Ukendt", "pplblHorestaCPHUnknown1", "pplblHorestaCPHUnknownTO"}},
                                  ValueWidth));
    // The unknown segment has no rooms of its own.
    if (auto* unknown = dynamic_cast<TppLabel*>(h.Segments->FindComponent(QStringLiteral("pplblHorestaCPHUnknown1"))))
        unknown->SetCaption(QStringLiteral("0"));
    h.SubSegments = &next("ppRegionSubSegments");
    fit(*h.SubSegments, SegmentTable(*h.SubSegments, "Undersegmenter til Business Group",
                                     {{"Konference", "pplblHorestaConfSoldRooms", "pplblHorestaConfTO"},
                                      {"MICE", "pplblHorestaMICESoldRooms", "pplblHorestaMICETO"}},
                                     ValueWidth));
    h.BedNights = &next("ppRegionBedNights");
    Caption(*h.BedNights, U("Gæster"), 0, 0, CaptionWidth, true);
    Caption(*h.BedNights, U("Gæster (Bed nights)"), ValueLeft, 0, ValueWidth, true, Right);
    fit(*h.BedNights, ValueRows(*h.BedNights, Line,
                                {{"Gæster i alt", "pplblHorestaGuestNights"}, {"Gæsteankomster i alt", "pplblHorestaGuestNightArrivals"}}));
    h.WeekDayEnd = &next("ppRegionHorestaGuestWeekDayEnd");
    fit(*h.WeekDayEnd,
        ValueRows(*h.WeekDayEnd, 0, {{"Gæster hverdag", "pplblHorestaGuestWeekday"}, {"Gæster weekend", "pplblHorestaGuestWeekend"}}));
    h.Turnover = &next("ppRegionHorestaTO");
    fit(*h.Turnover, ValueRows(*h.Turnover, 0,
                               {{"Restaurentomsætning ekskl. moms", "pplblHorestaRestTO"},
                                {"(ekskl. morgenmad, minibar, banket- & konferenceomsætning)", ""},
                                {"Omsætning fra salg af morgenmad ekskl. moms", "pplblHorestaBreakfastTO"},
                                {"Konference- & banketomsætning ekskl. moms", "pplblHorestaConfBanquetTO"}}));
    // The two last regions share their place: one of them shows.
    const double last = y;
    h.CountryNights = &next("ppRegionHorestaCountryNights");
    Caption(*h.CountryNights, U("Gæster fordelt efter nationalitet"), 0, 0, CaptionWidth, true);
    Caption(*h.CountryNights, U("Antal gæster"), ValueLeft, 0, ValueWidth, true, Right);
    h.CountryNights->AddHLine(0, Line + 0.5, width);
    fit(*h.CountryNights, Line + 1);
    y = last;
    h.TurnoverProvins = &next("ppRegionHorestaTurnoverProvins");
    fit(*h.TurnoverProvins,
        ValueRows(*h.TurnoverProvins, 0,
                  {{"Omsætning ekskl. moms", "", true},
                   {"Værelsesomsætning ekskl. moms", "pplblHorestaCPHTurnoverRoom1"},
                   {"Omsætning fra salg af morgenmad ekskl. moms", "pplblHorestaCPHTurnoverBreakfast1"},
                   {"Restaurentomsætning ekskl. moms (ekskl. morgenmad, minibar, banket- & konferenceomsætning mv)",
                    "pplblHorestaCPHTurnoverRestaurent1"},
                   {"Konference- & banketomsætning ekskl. moms", "pplblHorestaCPHTurnoverConference1"},
                   {"Anden hotelomsætning ekskl. moms", "pplblHorestaCPHTurnoverOther1"},
                   {"Omsætning i alt ekskl. moms", "pplblHorestaCPHTurnoverTotal1", true}}));
    band.SetHeight(y);

    // Detail band ppDetailBand25: Copenhagen's guests per country group.
    TppBand& detail = r.Detail();
    TppDBText& country = detail.AddDBText(QStringLiteral("CountryName"), 0, 0, CaptionWidth);
    country.SetName(QStringLiteral("ppDBText17"));
    country.SetClipsText(true);
    detail.AddDBText(QStringLiteral("Guests"), ValueLeft, 0, ValueWidth, Right).SetName(QStringLiteral("ppdbtHorestaSoldRoomsCtry"));
    detail.SetHeight(Line);
    // Header band ppHeaderBand5 and summary band ppSummaryBand10 print nothing.
    r.Header().SetHeight(0);
    r.Summary().SetHeight(0);
}

void TStatestik::ppTitleBand9BeforePrint()
{
    THorestaLayout& h = *FHoresta;
    TppReport* report = ppReportHorestaCPH();
    const bool copenhagen = rbHorestaCph->isChecked();
    const auto set = [report](const char* AName, const QString& AText) {
        if (TppLabel* l = LayoutLabel(report, QString::fromLatin1(AName)))
            l->SetCaption(AText);
    };
    // 1. The parts of the checked bank.
    h.SoldRoomsDay->SetVisible(copenhagen);
    for (TppRegion* region : {h.SubSegments, h.Turnover, h.CountryNights, h.WeekDayEnd})
        region->SetVisible(copenhagen);
    report->Detail().SetVisible(copenhagen);
    h.TurnoverProvins->SetVisible(!copenhagen);
    // 2. The regions' child stands at the day lines' top and prints below them: for the
    // provinces, without day lines, the segments take their place; the bed nights follow
    // the lowest region shown above them, as every hidden region gives up its height.
    // 3.
    for (const char* name :
         {"pplblHorestaCPHBusiIndv1", "pplblHorestaCPLeisureIndv1", "pplblHorestaCPHBusiGroup1", "pplblHorestaCPHLeisureGrp1",
          "pplblHorestaCPHOther1", "pplblHorestaCPHBusiIndvTO", "pplblHorestaCPLeisureIndvTO", "pplblHorestaCPHBusiGroupTO",
          "pplblHorestaCPHLeisureGrpTO", "pplblHorestaCPHOtherTO", "pplblHorestaConfTO", "pplblHorestaMICETO", "pplblHorestaConfSoldRooms",
          "pplblHorestaMICESoldRooms", "pplblHorestaCPHUnknownTO"})
        set(name, QStringLiteral("0"));
    // 4. and 5. The rooms and the prices, by the rules of the file.
    const THorestaFigures f = HorestaFigures();
    const auto rooms = [&f](int APosition) { return QString::number(f.Rooms.at(std::size_t(APosition))); };
    const int entries = int(f.Rooms.size());
    const char* const roomLabels[] = {"pplblHorestaCPHBusiIndv1", "pplblHorestaCPLeisureIndv1", nullptr, "pplblHorestaCPHLeisureGrp1",
                                      "pplblHorestaCPHOther1", "pplblHorestaConfSoldRooms", "pplblHorestaMICESoldRooms"};
    for (int position = 0; position < entries && position < int(std::size(roomLabels)); ++position)
        if (roomLabels[position])
            set(roomLabels[position], rooms(position));
    set("pplblHorestaCPHBusiGroup1", QString::number(f.BusinessGroupRooms));
    const THorestaPrices& p = f.Prices;
    set("pplblHorestaCPHBusiIndvTO", HorestaMoney(p.Segment[1]));
    set("pplblHorestaCPLeisureIndvTO", HorestaMoney(p.Segment[2]));
    set("pplblHorestaCPHBusiGroupTO", HorestaMoney(p.BusinessGroup));
    set("pplblHorestaCPHLeisureGrpTO", HorestaMoney(p.Segment[4]));
    set("pplblHorestaCPHOtherTO", HorestaMoney(p.Segment[5]));
    set("pplblHorestaConfTO", HorestaMoney(p.Konference));
    set("pplblHorestaMICETO", HorestaMoney(p.MICE));
    set("pplblHorestaCPHUnknownTO", HorestaMoney(p.Unknown));
    // 6.
    const QDate from = QDateFromDateTime(GetFromDate());
    set("pplblHorestaCPHYearMonth", FormatSettings().LongMonthNames[std::size_t(from.month() - 1)] + QLatin1Char(' ') + QString::number(from.year()));
    // 7.
    set("pplblHorestaCPHSoldRooms1", QString::number(fTotalRooms));
    set("pplblHorestaCPHAvgRoomPrice1", f.HasAveragePrice ? HorestaMoney(f.AveragePrice) : QString());
    set("pplblHorestaCPHBreakfastGuest1", QString());
    set("pplblHorestaCPHBreakfastInternalPrice1", QString());
    // 8.
    set("pplblHorestaCPHTurnoverRoom1", HorestaMoney(f.LogiTotal));
    set("pplblHorestaCPHTurnoverBreakfast1", HorestaMoney(f.BreakfastTotal));
    set("pplblHorestaCPHTurnoverRestaurent1", HorestaMoney(f.Restaurant));
    set("pplblHorestaCPHTurnoverConference1", HorestaMoney(f.Conference));
    set("pplblHorestaCPHTurnoverOther1", HorestaMoney(f.Other));
    set("pplblHorestaCPHTurnoverTotal1", HorestaMoney(f.Total));
    // 9.
    set("pplblHorestaGuestNights", QString::number(fTotalNights));
    set("pplblHorestaGuestNightArrivals", QString::number(fTotalPaxArrival));
    set("pplblHorestaGuestWeekday", QString::number(FGuestWeekDay));
    set("pplblHorestaGuestWeekend", QString::number(FGuestWeekEnd));
    // 10.
    set("pplblHorestaRestTO", HorestaMoney(f.Restaurant));
    set("pplblHorestaBreakfastTO", HorestaMoney(f.BreakfastTotal));
    set("pplblHorestaConfBanquetTO", HorestaMoney(f.Conference));
}

void TStatestik::ppdbtHorestaDateStampGetText(QString& AText)
{
    if (FclDay && !FclDay->Eof())
        AText = QStringLiteral("Dag ") + QString::number(QDateFromDateTime(FclDay->FieldByName(QStringLiteral("DateStamp"))->AsDateTime()).day());
}

void TStatestik::ppHotelNameGetText(QString& AText) { AText = GetHotelNameString(rcblHotel); }

void TStatestik::ppSysInfoGetText(QString& AText) { AText = GetSystemInfoText(); }

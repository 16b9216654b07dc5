// The Irish tourism body's monthly hotel survey: per day of the month the guest nights of
// each country group's column (made with the dataset, at most eight), of guests without
// one, in all and the rooms occupied; the sums of each week and of the month; then the
// month's bed spaces, rooms and nights open for the hotel to confirm. The header's hotel
// labels are the shared hotel header's. At most three pages print.
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"

#include "Platform/reporting/Fonts.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/settings/HotelSetupTX.h"

namespace {

constexpr double FontSize = 8;
constexpr double HeadingSize = 7;
// The size of the shared hotel header's labels, which the captions stand beside.
constexpr double HotelFontSize = 9;
constexpr double SideMargin = 5;
constexpr int PageLimit = 3;
constexpr double Gap = 2;
// The fixed value columns after the country groups' columns.
constexpr int UnknownColumn = TStatestik::MaxIrishNightGroups, TotalColumn = UnknownColumn + 1, RoomsColumn = UnknownColumn + 2;
// Where the values stand in their bands (the group columns' places, StateStikCountries.cpp).
constexpr double ValueHeight = 3.26, DayTop = 0, WeekTop = 0.529, MonthTop = 3.44;
constexpr double DayWidth = 15, WeekCaptionWidth = 18;
// The header: the hotel labels' captions beside them, the heading and the column headings.
constexpr double CaptionTop = 9, CaptionStep = 4.5, HeadingTop = 24, ColumnHeadingTop = 30, HeaderHeight = 39;
constexpr double ConfirmLeft = 60, ConfirmWidth = 25;
constexpr auto Rt = TppTextAlignment::taRightJustified;

// The headings of the country groups' columns, as the survey's form names them.
const char* const GroupHeadings[TStatestik::MaxIrishNightGroups] = {
    "Rep\nIreland", "Northern\nIreland", "Britain", "France", "Germany", "Other\nEurope", "North\nAmerica", "Other",
};

// Where the survey goes back: the survey body's return e-mail address and fax number, as
// its covering letter gives them.
const char* const ReturnNote = "Please return the completed survey to Fáilte Ireland by e-mail or by fax, to the address and number "
                               "given in the survey's covering letter, by the 10th of the following month.";

QString U(const char* AText) { return QString::fromUtf8(AText); }

TppLabel& Text(TppContainer& AIn, const char* AText, double ALeft, double ATop, bool ABold = false, double ASize = FontSize)
{
    TppLabel& l = AIn.AddLabel(U(AText), ALeft, ATop, 0);
    l.Font().Bold = ABold;
    l.Font().Size = ASize;
    l.SetHeight(ppLineHeight(l.Font()));
    l.SetWidth(ppTextWidth(l.Caption(), l.Font()) + 0.5);
    return l;
}

TppMemo& Heading(TppBand& ABand, const char* AText, int AColumn)
{
    TppMemo& m = ABand.AddMemo(U(AText).split(QLatin1Char('\n')), TStatestik::IrishColumnLeft(AColumn), ColumnHeadingTop,
                               TStatestik::IrishColumnWidth(), 2 * ppLineHeight(ABand.DefaultFont()));
    m.Font().Size = HeadingSize;
    m.Font().Bold = true;
    m.SetAlignment(Rt);
    return m;
}

TppDBText& Value(TppBand& ABand, const char* AName, const char* AField, int AColumn, double ATop)
{
    TppDBText& t = ABand.AddDBText(U(AField), TStatestik::IrishColumnLeft(AColumn), ATop, TStatestik::IrishColumnWidth(), Rt);
    t.SetName(U(AName));
    t.SetHeight(ValueHeight);
    t.SetBlankWhenZero(true);
    return t;
}

TppDBCalc& Sum(TppBand& ABand, const char* AName, const char* AField, int AColumn, double ATop, TppGroup* AReset)
{
    TppDBCalc& c = ABand.AddDBCalc(U(AField), TStatestik::IrishColumnLeft(AColumn), ATop, TStatestik::IrishColumnWidth());
    c.SetName(U(AName));
    c.SetHeight(ValueHeight);
    c.SetBlankWhenZero(true);
    c.Font().Bold = true;
    if (AReset)
        c.SetResetGroup(AReset);
    return c;
}

}   // namespace

void TStatestik::CreateIrelandLayout(TppReport& AReport)
{
    TppReport& r = AReport;
    r.SetMargins(SideMargin, r.MarginTop(), SideMargin, r.MarginBottom());
    r.SetPageLimit(PageLimit);
    // Two passes: the confirmations set after the summary prints show in the second.
    r.OnStartFirstPass = r.OnStartSecondPass = [] {};
    TppFont font;
    font.Size = FontSize;
    for (TppBand* band : {&r.Header(), &r.Detail(), &IrishGroup()->Footer(), &r.Summary()})
        band->SetDefaultFont(font);

    // Header band ppHeaderBand2: the captions of the hotel header's labels, the heading and
    // the columns' headings.
    TppBand& header = r.Header();
    const char* const captions[] = {"Month:", "Hotel Name:", "Registration No:"};
    for (int i = 0; i < 3; ++i)
        Text(header, captions[i], 0, CaptionTop + i * CaptionStep, true, HotelFontSize);
    TppMemo& heading = header.AddMemo({U("Number of guest nights by country of residence of guests, per day of the month")}, 0, HeadingTop,
                                      r.PrintableWidth(), 5);
    heading.Font().Bold = true;
    heading.Font().Size = 9;
    for (int i = 0; i < MaxIrishNightGroups; ++i)
        Heading(header, GroupHeadings[i], i);
    Heading(header, "Unknown", UnknownColumn);
    Heading(header, "Total\nGuests", TotalColumn);
    Heading(header, "No of Rooms\nOccupied", RoomsColumn);
    header.AddHLine(0, HeaderHeight - 0.7, r.PrintableWidth());
    header.SetHeight(HeaderHeight);

    // Detail band ppDetailBand30: one day (the group columns come with the dataset).
    TppBand& detail = r.Detail();
    TppDBText& day = detail.AddDBText(QStringLiteral("Day"), 0, DayTop, DayWidth);
    day.SetName(QStringLiteral("ppdbtIEDay"));
    day.SetHeight(ValueHeight);
    Value(detail, "ppdbtIENightUnknown", "NightUnknown", UnknownColumn, DayTop);
    Value(detail, "ppdbtIENightGuestsTotal", "NightTotal", TotalColumn, DayTop);
    Value(detail, "ppdbtIENightRoomsTotal", "NightRooms", RoomsColumn, DayTop);

    // Group ppGroup4 on the week group: "WK n Total" and the week's sums.
    TppGroup* week = IrishGroup();
    TppBand& weekFooter = week->Footer();
    TppDBText& caption = weekFooter.AddDBText(QStringLiteral("WeekGroup"), 0, WeekTop, WeekCaptionWidth);
    caption.SetName(QStringLiteral("ppdbtIEWeekGroup"));
    caption.SetHeight(ValueHeight);
    caption.Font().Bold = true;
    caption.OnGetText = [this](QString& AText) { ppdbtIEWeekGroupGetText(AText); };
    Sum(weekFooter, "ppDBCalcIENightUnknown", "NightUnknown", UnknownColumn, WeekTop, week);
    Sum(weekFooter, "ppDBCalcIENightGuestsTotal", "NightTotal", TotalColumn, WeekTop, week);
    Sum(weekFooter, "ppDBCalcIENightRoomsTotal", "NightRooms", RoomsColumn, WeekTop, week);

    // Summary band ppSummaryBand6: the month's sums and the confirmations.
    TppBand& summary = r.Summary();
    summary.AddHLine(0, MonthTop - 1, r.PrintableWidth());
    TppLabel& month = Text(summary, "Month Total", 0, MonthTop, true);
    month.SetHeight(ValueHeight);
    Sum(summary, "ppDBCalc3", "NightUnknown", UnknownColumn, MonthTop, nullptr);
    Sum(summary, "ppDBCalc2", "NightTotal", TotalColumn, MonthTop, nullptr);
    Sum(summary, "ppDBCalc1", "NightRooms", RoomsColumn, MonthTop, nullptr);
    double y = MonthTop + 8;
    Text(summary, "Please confirm the following for the month:", 0, y, true);
    for (const auto& [text, name] : {std::pair{"No. of bed spaces available", "pplblIENoBeds"},
                                     std::pair{"No. of rooms available", "pplblIENoRooms"},
                                     std::pair{"No. of nights open", "pplblIENoNightsOpen"}}) {
        y += 4.5;
        Text(summary, text, 0, y);
        summary.AddLabel(QString(), ConfirmLeft, y, ConfirmWidth, Rt).SetName(U(name));
    }
    y += 7;
    TppMemo& memo = summary.AddMemo({U(ReturnNote), U("Thank you for your co-operation.")}, 0, y, r.PrintableWidth() - Gap, 9);
    memo.SetName(QStringLiteral("ppMemoIEReturn"));
    summary.SetHeight(y + 10);
    summary.AfterPrint = [this] { ppSummaryBand6AfterPrint(); };
}

void TStatestik::ppdbtIEWeekGroupGetText(QString& AText) { AText = QStringLiteral("WK ") + AText + QStringLiteral(" Total"); }

void TStatestik::ppSummaryBand6AfterPrint()
{
    TppReport* r = ppReportIE();
    const int days = QDateFromDateTime(GetFromDate()).daysInMonth();
    const auto set = [r](const char* AName, int AValue) {
        if (TppLabel* l = LayoutLabel(r, QString::fromLatin1(AName)))
            l->SetCaption(QString::number(AValue));
    };
    set("pplblIENoBeds", THotelSetupTX::SettingInt(TSetting::hsNoOfBeds, FHotelCustomerNumber) * days);
    set("pplblIENoRooms", FNoRooms);
    set("pplblIENoNightsOpen", days);
}

// The demo's day colours: automatic, yield and ware-group colours beside the product colours
// of the code tables, the colours each hotel uses with its online colours and descriptions,
// each hotel's vacant-room thresholds, a yield filter of each kind, and day-status rows with
// manual colours, yield filters and sales notes over the demo months. The week around Today
// is left for the staff to colour.
#include "tools/demo/DemoInternal.h"

#include <algorithm>
#include <cstdlib>

namespace demo {

namespace {

// The colours of the code tables' products (DemoCodes.cpp): green, yellow and red days.
constexpr int GreenDays = 101, YellowDays = 102, RedDays = 103;
// This part's colours.
constexpr int PeakDays = 121, CampaignColor = 131, OnlineOfferColor = 132, GroupRateColor = 133, SpaColor = 141;
// Red/green/blue rows of the hotels' online colours, numbered apart from the colours' own.
constexpr int FirstOnlinePart = 151;
// Days this close to Today keep no day-status row.
constexpr int UncolouredDaysAroundToday = 7;

enum TYieldKind { ykAvailability, ykOnlineRooms, ykOnlineHalls, ykCustomer, ykCustomerGroup, ykOtherSystems };

int ColorNumberOf(int ARed, int AGreen, int ABlue) { return ARed + 256 * AGreen + 65536 * ABlue; }

}   // namespace

int OnlineRoomTypeOf(int hotelIndex, TRoomKind kind)
{
    if (hotelIndex != 0)
        return 0;
    switch (kind) {
    case rkSingle: return 1;
    case rkDouble: return 2;
    case rkTwin: return 3;
    default: return 0;
    }
}

void WriteDayColors(TDemoContext& c)
{
    const struct {
        int Id;
        const char* Name;
        int Red, Green, Blue;
        bool Automatic, Yield;
        const char* YieldText;
        bool WareGroup;
    } colors[] = {
        {PeakDays, "Peak days", 128, 0, 128, true, false, "", false},
        {CampaignColor, "Campaign", 0, 120, 220, false, true, "Campaign price", false},
        {OnlineOfferColor, "Online offer", 0, 200, 200, false, true, "Online offer", false},
        {GroupRateColor, "Group rate", 160, 90, 40, false, true, "Group rate", false},
        {SpaColor, "Spa green", 90, 170, 120, false, false, "", true},
    };
    TDemoInserter& rgb = c.Writer.Table(QStringLiteral("ColorRGB"), {"ColorRGBID", "Red", "Green", "Blue"});
    TDemoInserter& colorRows = c.Writer.Table(
        QStringLiteral("Color"), {"ColorID", "ColorName", "FK_ColorRGBID", "AutoDayColor", "YieldFilterColor", "YieldFilterText",
                                  "WareGroup", "WareGroupText", "SortOrder", "SetupSortOrder"});
    int sort = 10;
    for (const auto& col : colors) {
        rgb.Row({col.Id, col.Red, col.Green, col.Blue});
        ++sort;
        colorRows.Row({col.Id, col.Name, col.Id, col.Automatic, col.Yield, col.YieldText, col.WareGroup,
                       col.WareGroup ? TDbValue(col.Name) : Null, sort, sort});
    }

    // Every hotel uses the day colours; the first gives two of them an online colour of its
    // own, a lighter shade, with a description; the others only describe the green days.
    TDemoInserter& hotelColors = c.Writer.Table(QStringLiteral("HotelColorXTab"), {"FKColorId", "FKHotelCustomerNumber"});
    TDemoInserter& online = c.Writer.Table(
        QStringLiteral("ColorHotelXTAB"),
        {"ColorHotelXTABID", "FK_ColorID", "FK_ColorRGBID", "HotelCustomerNumber", "Description", "OnlineColor"});
    int part = FirstOnlinePart, onlineRow = 0;
    for (int i = 0; i < c.Hotels.size(); ++i) {
        const TDemoHotel& h = c.Hotels[i];
        for (const int color : {GreenDays, YellowDays, RedDays, PeakDays, CampaignColor, OnlineOfferColor, GroupRateColor})
            hotelColors.Row({color, h.CustomerNumber});
        if (i == 0) {
            rgb.Row({part, 120, 220, 120});
            online.Row({++onlineRow, GreenDays, part++, h.CustomerNumber, "Best price online", true});
            rgb.Row({part, 250, 230, 120});
            online.Row({++onlineRow, YellowDays, part++, h.CustomerNumber, "Standard price online", true});
        } else {
            rgb.Row({part, 0, 160, 0});
            online.Row({++onlineRow, GreenDays, part++, h.CustomerNumber, "Low season", false});
        }
    }

    // Vacant-room thresholds: no room left is a peak day, then red, yellow and green days as
    // a quarter, a half and three quarters of the rooms are vacant.
    TDemoInserter& thresholds =
        c.Writer.Table(QStringLiteral("SalesChannelExtraFields"), {"CustomerNumber", "FK_ColorID", "Availability"});
    for (const TDemoHotel& h : c.Hotels) {
        thresholds.Row({h.CustomerNumber, PeakDays, 0});
        thresholds.Row({h.CustomerNumber, RedDays, std::max(1, h.RoomCount / 4)});
        thresholds.Row({h.CustomerNumber, YellowDays, std::max(2, h.RoomCount / 2)});
        thresholds.Row({h.CustomerNumber, GreenDays, std::max(3, h.RoomCount * 3 / 4)});
    }

    // The chain's online room types: the first hotel's single, double and twin rooms.
    TDemoInserter& onlineTypes =
        c.Writer.Table(QStringLiteral("OnlineRoomTypes"), {"OnlineRoomTypeNumber", "RoomTypeNumber", "SortNumber", "MinPax", "MaxPaxTotal"});
    QList<int> onlineNumbers;
    if (!c.Hotels.isEmpty())
        for (const TDemoRoomType& t : c.Hotels[0].Types)
            if (const int number = OnlineRoomTypeOf(0, t.Kind); number > 0) {
                onlineTypes.Row({number, t.Number, number, 1, t.MaxPax});
                onlineNumbers << number;
            }

    // A yield filter of each kind; the online halls' filter has no colour.
    const struct {
        int Number;
        const char* Name;
        TYieldKind Kind;
        int Color;
        int MinRooms, MaxRooms;
        bool WeekendArrivalsOnly;
    } yields[] = {
        {1, "Few rooms left", ykAvailability, CampaignColor, 0, 3, false},
        {2, "Online rooms offer", ykOnlineRooms, OnlineOfferColor, 0, 0, false},
        {3, "Online halls", ykOnlineHalls, 0, 0, 0, false},
        {4, "Company agreements", ykCustomer, GroupRateColor, 0, 0, false},
        {5, "Customer groups", ykCustomerGroup, GroupRateColor, 0, 0, true},
        {6, "Other booking systems", ykOtherSystems, CampaignColor, 2, 10, false},
    };
    TDemoInserter& yieldRows = c.Writer.Table(
        QStringLiteral("Yield"),
        {"YieldNumber", "FilterName", "FilterType", "FilterTypeNumber", "FilterColorID", "FontColor", "ArrivalMonday",
         "ArrivalTuesday", "ArrivalWednesday", "ArrivalThursday", "ArrivalFriday", "ArrivalSaturday", "ArrivalSunday",
         "MinDays", "MaxDays", "WholeWeeks", "MinRoomsAvail", "MaxRoomsAvail", "SalesNote"});
    // Each filter's sale-by-time row, with no time points of its own.
    TDemoInserter& yieldInsale = c.Writer.Table(QStringLiteral("YieldSubTypeInsale"), {"YieldNumber"});
    TDemoInserter& yieldOnlineTypes =
        c.Writer.Table(QStringLiteral("YieldOnlineRoomTypesXTab"), {"YieldNumber", "OnlineRoomTypeNumber", "MaxRooms"});
    for (const auto& y : yields) {
        const bool weekdays = !y.WeekendArrivalsOnly;
        yieldRows.Row({y.Number, y.Name, int(y.Kind), int(y.Kind), y.Color, ColorNumberOf(255, 255, 255), weekdays, weekdays,
                       weekdays, weekdays, true, true, weekdays, 1, 14, false, y.MinRooms, y.MaxRooms, y.Name});
        yieldInsale.Row({y.Number});
        if (y.Kind == ykOnlineRooms)
            for (const int number : onlineNumbers)
                yieldOnlineTypes.Row({y.Number, number, 2});
    }

    // Day-status rows over the demo months: now and then a manual colour, a yield filter
    // (whose colour the day then shows) or a sales note.
    TDemoInserter& days = c.Writer.Table(QStringLiteral("RoomBookingStatusYield"),
                                         {"HotelNumber", "DateStamp", "DayColor", "YieldFilter", "SalesNote", "IsClosed"});
    // Of the filters, these three are put on days (one of them without a colour).
    const int yieldOfDay[] = {0, 3, 2};
    const int manualColors[] = {ColorNumberOf(200, 0, 0), ColorNumberOf(240, 200, 0), ColorNumberOf(0, 160, 0)};
    for (const TDemoHotel& h : c.Hotels) {
        int n = 0;
        for (QDate day = c.First; day < c.Last; day = day.addDays(1), ++n) {
            if (std::abs(day.daysTo(c.Today)) <= UncolouredDaysAroundToday)
                continue;
            const int step = n + h.HotelNumber;
            const bool manual = step % 7 == 3;
            const bool yield = step % 9 == 5;
            const bool note = step % 11 == 0;
            if (!manual && !yield && !note)
                continue;
            days.Row({h.HotelNumber, TDemoContext::At(day, 0), manual ? manualColors[step % 3] : 0,
                      yield ? yields[yieldOfDay[step % 3]].Number : 0, note ? TDbValue("Fair in town") : Null, false});
        }
    }
}

}   // namespace demo

// The chain's code tables: countries and their currencies and languages, market segments,
// guest types, points of sale, purposes, campaign and cancellation codes, note headlines,
// postcodes, sectors and cleaning stations, and the accounts, ware groups, wares and
// products that stays are sold and posted with.
#include "tools/demo/DemoInternal.h"

namespace demo {

namespace {

// Account types (Accounts.AccountType) and ware-group kinds (Waregroups.Payment) as the
// economy stores them.
enum { atVAT = 2, atWare = 3, atPayment = 4, atDebitor = 5, atAccountReceivable = 12 };
enum { wgtWare = 0, wgtPayment = 1, wgtRooms = 2, wgtHalls = 3 };
// Payment kinds (Ware.Payment of a payment ware).
enum { ptLedger = 1, ptCash = 3, ptCreditCard = 4 };

// A country's telephone pattern in the suite's pattern language: the calling code escaped
// character by character, "_" ending the code, then eight digits.
QString PhonePattern(const QString& APrefix)
{
    QString pattern;
    for (const QChar ch : APrefix) {
        pattern += QLatin1Char('\\');
        pattern += ch;
    }
    return pattern + QStringLiteral("_00000000");
}

// The 55 groups of the first grouping with the national statistics codes, in the order of
// the Danish statistics office's document: code and name; the home group comes first.
const char* const StatisticGroups[][2] = {
    {"DK", "Denmark"},        {"FO", "Faroe Islands"},   {"GL", "Greenland"},       {"BE", "Belgium"},
    {"BA", "Bosnia and Herzegovina"}, {"BG", "Bulgaria"},      {"CY", "Cyprus"},          {"EE", "Estonia"},
    {"FI", "Finland"},        {"FR", "France"},          {"GR", "Greece"},          {"NL", "Netherlands"},
    {"IE", "Ireland"},        {"IS", "Iceland"},         {"IT", "Italy"},           {"HR", "Croatia"},
    {"LV", "Latvia"},         {"LT", "Lithuania"},       {"LU", "Luxembourg"},      {"MK", "North Macedonia"},
    {"MT", "Malta"},          {"ME", "Montenegro"},      {"NO", "Norway"},          {"PL", "Poland"},
    {"PT", "Portugal"},       {"RO", "Romania"},         {"RU", "Russia"},          {"CH", "Switzerland"},
    {"RS", "Serbia"},         {"SK", "Slovakia"},        {"SI", "Slovenia"},        {"ES", "Spain"},
    {"GB", "United Kingdom"}, {"SE", "Sweden"},          {"CZ", "Czechia"},         {"TR", "Turkey"},
    {"DE", "Germany"},        {"UA", "Ukraine"},         {"HU", "Hungary"},         {"AT", "Austria"},
    {"XEU", "Other Europe"},  {"ZA", "South Africa"},    {"XAF", "Other Africa"},   {"US", "USA"},
    {"CA", "Canada"},         {"BR", "Brazil"},          {"XAM", "Other America"},  {"CN", "China"},
    {"JP", "Japan"},          {"KR", "South Korea"},     {"IN", "India"},           {"TH", "Thailand"},
    {"XAS", "Other Asia"},    {"AU", "Australia"},       {"XOC", "Other Oceania"},
};
// The second grouping, numbered from above the first.
constexpr int SecondGroupBase = 100;
const char* const SecondGroups[][2] = {
    {"NO", "Norway"}, {"SE", "Sweden"}, {"DK", "Denmark"}, {"NORD", "Other Nordic"}, {"EUR", "Other Europe"}, {"ROW", "Rest of the world"},
};

// The group of the European countries without one of their own (and of the euro row).
constexpr int OtherEuropeGroup = 41;

// A country's group of the first grouping by its ISO code.
int StatisticGroupOf(const QString& AIso2)
{
    for (int g = 0; g < int(std::size(StatisticGroups)); ++g)
        if (AIso2 == QLatin1String(StatisticGroups[g][0]))
            return g + 1;
    return OtherEuropeGroup;
}

int SecondGroupOf(const QString& AIso2)
{
    for (int g = 0; g < 3; ++g)
        if (AIso2 == QLatin1String(SecondGroups[g][0]))
            return SecondGroupBase + g + 1;
    const bool nordic = AIso2 == u"FI" || AIso2 == u"IS" || AIso2 == u"FO" || AIso2 == u"GL";
    const bool europe = AIso2.isEmpty() || AIso2 == u"DE" || AIso2 == u"GB" || AIso2 == u"NL" || AIso2 == u"FR";
    return SecondGroupBase + (nordic ? 4 : europe ? 5 : 6);
}

void WriteCountries(TDemoContext& c)
{
    c.Countries = DemoCountries();
    TDemoInserter& groups = c.Writer.Table(QStringLiteral("CountryGroups"),
                                           {"GroupNumber", "GroupCode", "GroupName", "GroupSortNumber", "SortNumber2"});
    if (c.Options.NationalStatistics) {
        // The first grouping, numbered and sorted as the Danish document lists its countries.
        for (int g = 0; g < int(std::size(StatisticGroups)); ++g)
            groups.Row({g + 1, StatisticGroups[g][0], StatisticGroups[g][1], g + 1, 0});
        // The second grouping (the Norwegian document's), in no place of the first.
        for (int g = 0; g < int(std::size(SecondGroups)); ++g)
            groups.Row({SecondGroupBase + g + 1, SecondGroups[g][0], SecondGroups[g][1], 0, g + 1});
    } else {
        const char* groupNames[][2] = {{"NORD", "Nordic countries"}, {"EUR", "Rest of Europe"}, {"ROW", "Rest of the world"}};
        for (int g = 0; g < 3; ++g)
            groups.Row({g + 1, groupNames[g][0], groupNames[g][1], g + 1, g + 1});
    }
    // The group of the countries in none: number 0, in neither grouping.
    groups.Row({0, "-", "No country group", 0, 0});

    TDemoInserter& languages = c.Writer.Table(QStringLiteral("SpokenLanguage"),
                                              {"ID", "ISO_639_1", "ISO_Name", "Displayed_Name", "Active", "Parent"});
    TDemoInserter& countries = c.Writer.Table(
        QStringLiteral("Countries"),
        {"CountryNumber", "CountryCode", "CountryName", "CountryGroupNumber", "CountryGroupNumber2", "ISO_3166_A2",
         "ISO_3166_A3", "CurrencyCode", "CurrencyName", "CurrencyProduct", "CurrencyExchange", "CurrencyBank",
         "CurrencySettlement", "CurrencyActiveOnline", "LanguageCode", "MarkAsDeleted", "MemberOfEU", "MemberOfEUMoney",
         "PhoneFormat", "SortNumber", "Name", "Code"});
    // The country table that succeeded Countries, one row for each old row.
    TDemoInserter& successors = c.Writer.Table(QStringLiteral("Country"), {"PK_Country", "FK_OldCountry"});
    std::map<QString, int> languageIds;
    for (int i = 0; i < c.Countries.size(); ++i) {
        TDemoCountry& country = c.Countries[i];
        country.Number = i + 1;
        const bool eu = country.Group == 1 || country.Code == u"DK" || country.Code == u"S" || country.Code == u"FIN";
        const bool euro = country.CurrencyCode == u"EUR";
        const double rate = country.Rate * 100;   // per 100 units, as exchange lists show rates
        int group = country.Group == NoCountryGroup ? 0 : country.Group + 1;
        int group2 = group;
        if (c.Options.NationalStatistics && country.Group != NoCountryGroup) {
            group = StatisticGroupOf(country.Iso2);
            group2 = SecondGroupOf(country.Iso2);
        }
        countries.Row({country.Number, country.Code, country.Name, group, group2, country.Iso2,
                       country.Iso3, country.CurrencyCode, country.CurrencyName, c.Money(rate), c.Money(rate),
                       c.Money(rate * 0.98), c.Money(rate), true, country.Language, false, eu, euro,
                       country.PhonePrefix.isEmpty() ? Null : TDbValue(PhonePattern(country.PhonePrefix)),
                       i + 1, country.Name.left(10), country.Iso3});
        successors.Row({country.Number, country.Number});
        if (country.Language.isEmpty())
            continue;
        auto known = languageIds.find(country.Language);
        if (known == languageIds.end()) {
            const int id = int(languageIds.size()) + 1;
            languages.Row({id, country.Language, country.Name, country.Name, true, country.Number});
            known = languageIds.emplace(country.Language, id).first;
        }
        country.LanguageId = known->second;
    }
    c.Home = 0;

    TDemoInserter& currencies = c.Writer.Table(QStringLiteral("Currency"), {"PK_Currency", "CurrencyCode"});
    QStringList codes;
    for (const TDemoCountry& country : c.Countries)
        if (!codes.contains(country.CurrencyCode))
            codes << country.CurrencyCode;
    for (int i = 0; i < codes.size(); ++i)
        currencies.Row({i + 1, codes[i]});

    TDemoInserter& zips = c.Writer.Table(QStringLiteral("ZipCodes"), {"ZipCodeNumber", "ZipCode", "CityName", "CountryNumber"});
    int zip = 0;
    for (const TDemoCountry& country : c.Countries)
        for (const TDemoCity& city : country.Cities)
            zips.Row({++zip, city.Zip, city.Name, country.Number});
}

// Rows of a code table of the usual shape: number, text, sort number, not deleted.
// AFlagColumn, when given, is a Boolean column set on the code at index AFlagged alone.
void WriteCodes(TDemoContext& c, const QString& table, const QString& numberColumn, const QString& textColumn,
                const QStringList& texts, int* numbers, bool withDeletedFlag = true, const QString& AFlagColumn = {},
                int AFlagged = -1, const QString& AExtraColumn = {}, const QStringList& AExtraValues = {})
{
    QStringList columns{numberColumn, textColumn, QStringLiteral("Description"), QStringLiteral("SortNumber")};
    if (withDeletedFlag)
        columns << QStringLiteral("MarkAsDeleted");
    if (!AFlagColumn.isEmpty())
        columns << AFlagColumn;
    if (!AExtraColumn.isEmpty())
        columns << AExtraColumn;
    TDemoInserter& codes = c.Writer.Table(table, columns);
    for (int i = 0; i < texts.size(); ++i) {
        QList<TDbValue> row{i + 1, texts[i], texts[i], i + 1};
        if (withDeletedFlag)
            row << false;
        if (!AFlagColumn.isEmpty())
            row << (i == AFlagged);
        if (!AExtraColumn.isEmpty())
            row << (AExtraValues.value(i).isEmpty() ? Null : TDbValue(AExtraValues.value(i)));
        codes.Row(row);
        numbers[i] = i + 1;
    }
}

void WriteBookingCodes(TDemoContext& c)
{
    // The government's rooms show as occupied in the hotel manager's report.
    WriteCodes(c, QStringLiteral("Segments"), QStringLiteral("Number"), QStringLiteral("Text"),
               {"Business", "Leisure", "Group", "Conference", "Government", "Online"}, c.Codes.Segment, true,
               QStringLiteral("ShowAsOccupiedInHM"), GovernmentSegment,
               // The hostel association's accommodation type of each segment; the online
               // segment has none and counts under the first segment's.
               c.Options.Hostel ? QStringLiteral("ExternalAccommodationType") : QString(),
               {QStringLiteral("V"), QStringLiteral("F"), QStringLiteral("G"), QStringLiteral("K"), QStringLiteral("V"), QString()});
    // GuestTypes.MarkAsDeleted is the moment of deletion, empty while in use.
    WriteCodes(c, QStringLiteral("GuestTypes"), QStringLiteral("TypeNumber"), QStringLiteral("Text"),
               {"Private", "Business", "Group member", "VIP", "Staff"}, c.Codes.GuestType, false);
    WriteCodes(c, QStringLiteral("PointOfSales"), QStringLiteral("Number"), QStringLiteral("Text"),
               {"Phone", "E-mail", "Walk-in", "Website", "Booking channel", "Travel agency"}, c.Codes.PointOfSale);
    const QStringList purposes{"Holiday", "Business trip", "Conference", "Family visit", "Transit"};
    if (c.Options.NationalStatistics) {
        // The bookings' codes are the parents; the children refine two of them.
        TDemoInserter& codes = c.Writer.Table(
            QStringLiteral("PurposeCodes"),
            {"PurposeCodeNumber", "Text", "Description", "SortNumber", "MarkAsDeleted", "ParentPurposeCodeNumber"});
        for (int i = 0; i < purposes.size(); ++i) {
            codes.Row({i + 1, purposes[i], purposes[i], i + 1, false, Null});
            c.Codes.Purpose[i] = i + 1;
        }
        const struct {
            const char* Text;
            int Parent;
        } children[] = {{"Holiday, individual", 1}, {"Holiday, group", 1}, {"Business, individual", 2}, {"Business, group", 2}};
        int number = int(purposes.size());
        for (const auto& child : children) {
            ++number;
            codes.Row({number, child.Text, child.Text, number, false, child.Parent});
        }
    } else {
        WriteCodes(c, QStringLiteral("PurposeCodes"), QStringLiteral("PurposeCodeNumber"), QStringLiteral("Text"), purposes, c.Codes.Purpose);
    }

    TDemoInserter& cancellations = c.Writer.Table(
        QStringLiteral("CancellationCodes"), {"Number", "Text", "CancellationCodeType", "NoteRequired", "SortNumber", "MarkAsDeleted"});
    // Kind 1: reasons of cancelled reservations and turn-aways; kind 2: of deleted postings.
    const QStringList reasons{"Change of plans", "Illness", "Booked elsewhere", "Price"};
    for (int i = 0; i < reasons.size(); ++i) {
        cancellations.Row({i + 1, reasons[i], 1, false, i + 1, false});
        c.Codes.Cancellation[i] = i + 1;
    }
    const QStringList postingReasons{"Posted on the wrong folio", "Complaint"};
    for (int i = 0; i < postingReasons.size(); ++i) {
        cancellations.Row({int(reasons.size()) + i + 1, postingReasons[i], 2, i == 1, int(reasons.size()) + i + 1, false});
        c.Codes.PostingCancellation[i] = int(reasons.size()) + i + 1;
    }

    TDemoInserter& campaigns = c.Writer.Table(
        QStringLiteral("CampaignCodes"),
        {"PK_CampaignCode", "Text", "Period", "FromDate", "ToDate", "BookingDateActive", "DaysBeforeArrival",
         "AllowMonday", "AllowTuesday", "AllowWednesday", "AllowThursday", "AllowFriday", "AllowSaturday", "AllowSunday"});
    const QStringList campaignTexts{"Early bird", "Summer in Skagen", "Weekend escape", "Christmas market"};
    for (int i = 0; i < campaignTexts.size(); ++i) {
        const bool weekend = i == 2;
        campaigns.Row({i + 1, campaignTexts[i], 0, TDemoContext::At(c.First, 0), TDemoContext::At(c.Last, 0), false,
                       i == 0 ? 30 : 0, !weekend, !weekend, !weekend, !weekend, true, true, true});
        c.Codes.Campaigns << i + 1;
    }
    c.LastCampaign = int(campaignTexts.size());

    TDemoInserter& headlines = c.Writer.Table(QStringLiteral("NoteHeadline"), {"PageNumber", "Text"});
    const QStringList pages{"Reception", "Arrangement", "Sales"};
    for (int i = 0; i < pages.size(); ++i) {
        headlines.Row({i + 1, pages[i]});
        c.Codes.NoteHeadlines[i] = i + 1;
    }

    TDemoInserter& sectors = c.Writer.Table(QStringLiteral("Sectors"), {"SectorNumber", "Name", "Description", "SortNumber"});
    const QStringList wings{"North wing", "South wing", "Garden annex"};
    for (int i = 0; i < wings.size(); ++i)
        sectors.Row({i + 1, wings[i], wings[i], i + 1});
    TDemoInserter& stations = c.Writer.Table(QStringLiteral("CleaningStations"),
                                             {"CleaningStationNumber", "Name", "Description", "SortNumber"});
    const QStringList stationNames{"Station A", "Station B", "Station C", "Station D"};
    for (int i = 0; i < stationNames.size(); ++i)
        stations.Row({i + 1, stationNames[i], QStringLiteral("Linen room ") + stationNames[i].right(1), i + 1});
}

void WriteEconomyCodes(TDemoContext& c)
{
    // The turnover groups the national statistics sum the revenue accounts by.
    enum { tgLodging = 1, tgFoodAndBeverage, tgConference, tgOther };
    TDemoInserter& turnoverGroups = c.Writer.Table(QStringLiteral("TurnOverGroups"), {"NUMBER", "Name"});
    turnoverGroups.Row({tgLodging, "Lodging"});
    turnoverGroups.Row({tgFoodAndBeverage, "Food and beverage"});
    turnoverGroups.Row({tgConference, "Conference"});
    turnoverGroups.Row({tgOther, "Other revenue"});
    WriteAccounts(c, {
        {1010, "Room revenue", atWare, 1, 1, tgLodging},             {1020, "Breakfast revenue", atWare, 1, 1, tgFoodAndBeverage},
        {1030, "Restaurant revenue", atWare, 1, 1, tgFoodAndBeverage}, {1040, "Minibar revenue", atWare, 1, 1, tgFoodAndBeverage},
        {1050, "Parking revenue", atWare, 1, 1, tgOther},            {1060, "Conference revenue", atWare, 1, 1, tgConference},
        {6100, "Guest ledger", atDebitor, 2, 0},     {6200, "Output VAT", atVAT, 2, 0},
        {5010, "Cash", atPayment, 2, 0},             {5020, "Card payments", atPayment, 2, 0},
        {5030, "Accounts receivable", atAccountReceivable, 2, 0},
    });
    c.Codes.AccountDebtor = 6100;
    c.Codes.AccountVat = 6200;

    TDemoInserter& groups = c.Writer.Table(QStringLiteral("Waregroups"),
                                           {"WareGroupNumber", "Text", "Payment", "SortNumber", "WareType", "MarkAsDeleted"});
    groups.Row({1, "Rooms", wgtRooms, 1, 0, QStringLiteral("0")});
    groups.Row({2, "Food and beverage", wgtWare, 2, 0, QStringLiteral("0")});
    groups.Row({3, "Extras", wgtWare, 3, 0, QStringLiteral("0")});
    groups.Row({4, "Conference", wgtHalls, 4, 0, QStringLiteral("0")});
    groups.Row({10, "Payments", wgtPayment, 10, 0, QStringLiteral("0")});

    TDemoInserter& wares = c.Writer.Table(
        QStringLiteral("Ware"),
        {"WareNumber", "WareName", "WareGroupNumber", "Price", "Payment", "SortNumber", "Arrangement", "ResultAccountNumber",
         "BalanceAccountNumber", "Units", "AllowZeroPrice", "Type", "NumberOfDecimals"});
    struct TWare {
        int* Number;
        const char* Name;
        int Group;
        int Price;
        int Payment;
        int Result;
        int Balance;
    };
    const TWare list2[] = {
        {&c.Codes.WareRoom, "Room night", 1, 0, 0, 1010, 6100},
        {&c.Codes.WareBreakfast, "Breakfast", 2, 165, 0, 1020, 6100},
        {&c.Codes.WareDinner, "Dinner, three courses", 2, 425, 0, 1030, 6100},
        {&c.Codes.WareRestaurant, "Restaurant", 2, 0, 0, 1030, 6100},
        {&c.Codes.WareMinibar, "Minibar", 3, 45, 0, 1040, 6100},
        {&c.Codes.WareParking, "Parking, per day", 3, 150, 0, 1050, 6100},
        {&c.Codes.WareHall, "Meeting room hire", 4, 2500, 0, 1060, 6100},
        {&c.Codes.WareCash, "Cash", 10, 0, ptCash, 5010, 6100},
        {&c.Codes.WareCard, "Payment card", 10, 0, ptCreditCard, 5020, 6100},
        {&c.Codes.WareInvoice, "Invoice", 10, 0, ptLedger, 5030, 6100},
    };
    int number = 0;
    for (const TWare& w : list2) {
        *w.Number = ++number;
        wares.Row({number, w.Name, w.Group, c.Money(w.Price), w.Payment, number, false, w.Result, w.Balance,
                   QStringLiteral("pcs"), w.Price == 0, 0, 2});
    }

    TDemoInserter& types = c.Writer.Table(QStringLiteral("ProductTypes"), {"ProductTypeNumber", "Text", "Description", "SortNumber"});
    types.Row({1, "Accommodation", "Overnight stays", 1});
    types.Row({2, "Conference", "Meetings and conferences", 2});
    types.Row({3, "Day use", "Rooms by day", 3});

    // Sub-types and pension types whose sort numbers tie, so that lists order them by name
    // within a sort number.
    enum { SubStandard = 1, SubNonRefundable = 2, SubFlexible = 3 };
    TDemoInserter& subTypes = c.Writer.Table(QStringLiteral("ProductSubTypes"), {"ProductSubTypeNumber", "Text", "Description", "SortNumber"});
    subTypes.Row({SubStandard, "Standard", "Standard terms", 1});
    subTypes.Row({SubNonRefundable, "Non-refundable", "Paid in advance, no refund", 2});
    subTypes.Row({SubFlexible, "Flexible", "Free cancellation until the day before", 2});
    enum { BoardNone = 1, BoardHalf = 2, BoardBreakfast = 3, BoardFull = 4 };
    TDemoInserter& pensions = c.Writer.Table(QStringLiteral("PensionTypes"), {"PensionTypeNumber", "Text", "Description", "SortNumber"});
    pensions.Row({BoardNone, "Room only", "No meals", 1});
    pensions.Row({BoardHalf, "Half board", "Breakfast and dinner", 3});
    pensions.Row({BoardBreakfast, "Breakfast", "Breakfast included", 2});
    pensions.Row({BoardFull, "Full board", "All meals", 3});

    TDemoInserter& products = c.Writer.Table(
        QStringLiteral("Products"),
        {"ProductNumber", "ProductName", "Description", "ProductTypeNumber", "DayProduct", "FixedPrice", "MarkAsDeleted",
         "PriceOverWrite", "DefaultPax", "MiniMumDays", "MaximumDays", "BillTextProduct", "BillTextStay",
         "ChangeOfBedSheets", "ArrivalMonday", "ArrivalTuesDay", "ArrivalWednesDay", "ArrivalThursday",
         "ArrivalFriday", "ArrivalSaturday", "ArrivalSunday", "ProductDate", "ProductEndDate", "ProductSubtypeNumber",
         "PensionTypeNumber", "IsOwnerProduct", "AllowFilterVelkadoOnline", "AllowFilterVelkadoOnlineHall"});
    TDemoInserter& productSegments = c.Writer.Table(QStringLiteral("ProductSegmentsXTab"), {"ProductNumber", "SegmentNumber"});
    TDemoInserter& productPOS = c.Writer.Table(QStringLiteral("ProductPOSXtab"), {"ProductNumber", "PointOfSaleNumber"});
    TDemoInserter& productColors = c.Writer.Table(QStringLiteral("ProductColorXTAB"), {"ProductNumber", "ColorID"});
    TDemoInserter& extended = c.Writer.Table(
        QStringLiteral("ProductExtended"),
        {"FK_ProductNumber", "PublishProductOnline", "ShowOnSalesNote", "OnlineProductSortNumber", "SetOneSegment",
         "SetOnePOS", "AllowZeroPrice", "AlwaysSetPriceOverride", "ProductCurrencyCode", "ProductCurrencyRate",
         "ProductCurrencyRateDate"});

    // The day colours products are sold on, numbered apart from those a hotel's set-up adds.
    const struct {
        int Id;
        const char* Name;
        int Red, Green, Blue;
    } colors[] = {{101, "Green days", 0, 160, 0}, {102, "Yellow days", 240, 200, 0}, {103, "Red days", 200, 0, 0}};
    TDemoInserter& rgb = c.Writer.Table(QStringLiteral("ColorRGB"), {"ColorRGBID", "Red", "Green", "Blue"});
    TDemoInserter& colorRows = c.Writer.Table(QStringLiteral("Color"), {"ColorID", "ColorName", "FK_ColorRGBID", "SortOrder"});
    for (int i = 0; i < 3; ++i) {
        rgb.Row({colors[i].Id, colors[i].Red, colors[i].Green, colors[i].Blue});
        colorRows.Row({colors[i].Id, colors[i].Name, colors[i].Id, i + 1});
    }
    // Two products are priced in a neighbour's currency (rates per 100 units).
    const auto countryNumber = [&c](const char* ACode) {
        for (const TDemoCountry& country : c.Countries)
            if (country.Code == QLatin1String(ACode))
                return country.Number;
        return 0;
    };
    const int sweden = countryNumber("S"), norway = countryNumber("N");
    TDemoInserter& productWares = c.Writer.Table(QStringLiteral("ProductWareXtab"), {"ProductWareXtabID", "ProductNumber", "WareNumber"});
    struct TProduct {
        int* Number;
        const char* Name;
        int Type;
        bool DayProduct;
        bool WeekendOnly;
        QList<int> Wares;
        int SubType;
        int Board;
        QList<int> Segments;   // indexes into Codes.Segment
        int PointOfSale;       // index into Codes.PointOfSale
        int Currency;          // a country number, 0: the hotels' own
        double Rate;
        bool Owner;
        // Days between changes of bed sheets; 0: the hotel's default.
        int BedSheets;
    };
    int ownerProduct = 0;
    const QList<TProduct> list3{
        {&c.Codes.ProductRoomOnly, "Room only", 1, false, false, {c.Codes.WareRoom}, SubStandard, BoardNone, {1}, 3, 0, 0, false, 3},
        {&c.Codes.ProductBreakfast, "Bed and breakfast", 1, false, false, {c.Codes.WareRoom, c.Codes.WareBreakfast},
         SubStandard, BoardBreakfast, {1, 0}, 3, 0, 0, false, 2},
        {&c.Codes.ProductHalfBoard, "Half board", 1, false, false, {c.Codes.WareRoom, c.Codes.WareBreakfast, c.Codes.WareDinner},
         SubFlexible, BoardHalf, {1}, 0, 0, 0, false, 0},
        {&c.Codes.ProductWeekend, "Weekend package", 1, false, true, {c.Codes.WareRoom, c.Codes.WareBreakfast, c.Codes.WareDinner},
         SubNonRefundable, BoardHalf, {1}, 3, norway, 65.5, false, 4},
        {&c.Codes.ProductConference, "Conference, 24 hours", 2, false, false,
         {c.Codes.WareRoom, c.Codes.WareBreakfast, c.Codes.WareHall}, SubStandard, BoardFull, {3}, 1, sweden, 66.25, false, 3},
        {&c.Codes.ProductDayMeeting, "Day meeting", 2, true, false, {c.Codes.WareHall}, SubStandard, BoardNone, {0, 3}, 1, 0, 0, false, 3},
        {&c.Codes.ProductDayRoom, "Day room", 3, true, false, {c.Codes.WareRoom}, SubFlexible, BoardNone, {0}, 2, 0, 0, false, 3},
        // An owner's own stays in the flat they own: no prices, sold by no one.
        {&ownerProduct, "Owner stay", 1, false, false, {c.Codes.WareRoom}, SubStandard, BoardNone, {1}, 0, 0, 0, true, 0},
        // A room as an office for the day, at one price whoever uses it.
        {&c.Codes.ProductDayOffice, "Day office", 3, true, false, {c.Codes.WareRoom}, SubStandard, BoardNone, {0}, 2, 0, 0, false, 3},
    };
    int link = 0;
    for (const TProduct& p : list3) {
        *p.Number = ++c.LastProduct;
        const bool weekday = !p.WeekendOnly;
        const bool fixedPrice = p.Number == &c.Codes.ProductDayOffice;
        products.Row({c.LastProduct, p.Name, p.Name, p.Type, p.DayProduct, fixedPrice, false, true, 2, 1, p.WeekendOnly ? 3 : 0,
                      p.Name, p.Name, p.BedSheets, weekday, weekday, weekday, weekday, true, true, weekday, c.Date8(c.First),
                      c.Date8(c.Last.addMonths(12)), p.SubType, p.Board, p.Owner, false, false});
        for (const int ware : p.Wares)
            productWares.Row({++link, c.LastProduct, ware});
        for (const int segment : p.Segments)
            productSegments.Row({c.LastProduct, c.Codes.Segment[segment]});
        productPOS.Row({c.LastProduct, c.Codes.PointOfSale[p.PointOfSale]});
        // One or two day colours each; neighbours share theirs.
        productColors.Row({c.LastProduct, colors[c.LastProduct % 3].Id});
        if (c.LastProduct % 2 == 0)
            productColors.Row({c.LastProduct, colors[(c.LastProduct + 1) % 3].Id});
        const bool foreign = p.Currency > 0;
        if (foreign)
            c.Codes.ForeignPrices.append({c.LastProduct, p.Currency, p.Rate});
        extended.Row({c.LastProduct, !p.DayProduct && !p.Owner, !p.Owner, c.LastProduct, false, false, false, false,
                      p.Currency, foreign ? c.Money(p.Rate) : Null, foreign ? TDbValue(TDemoContext::At(c.First, 9)) : Null});
    }
}

}   // namespace

void WriteProductLog(TDemoContext& c)
{
    // TProductLogType: a product made, and a new currency rate that converted its prices.
    enum { pltCreate = 0, pltExchangeRate = 2 };
    constexpr double RateStep = 1.5;
    TDemoInserter& log = c.Writer.Table(QStringLiteral("ProductLog"),
                                        {"ID", "FK_ProductNumber", "DateStamp", "UserIDNumber", "LogType", "Description"});
    const int user = c.Hotels.first().Sales.isEmpty() ? c.Hotels.first().HotelUser : c.Hotels.first().Sales.first();
    int number = 0;
    for (int product = 1; product <= c.LastProduct; ++product)
        log.Row({++number, product, TDemoContext::At(c.First.addDays(-30), 10, product), user, pltCreate,
                 QStringLiteral("Product created")});
    // Two rate changes each, the last one giving the stored rate.
    for (const TDemoCodes::TForeignPrice& price : c.Codes.ForeignPrices) {
        QString currency;
        for (const TDemoCountry& country : c.Countries)
            if (country.Number == price.Country)
                currency = country.CurrencyCode;
        const double rates[] = {price.Rate - 2 * RateStep, price.Rate - RateStep, price.Rate};
        for (int step = 1; step <= 2; ++step)
            log.Row({++number, price.Product, TDemoContext::At(step == 2 ? c.First : c.First.addDays(-14), 9), user,
                     pltExchangeRate,
                     QStringLiteral("Updated prices from %1 currencyrate: %2 to currencyrate: %3")
                         .arg(currency, QString::number(rates[step - 1], 'f', 4), QString::number(rates[step], 'f', 4))});
    }

    // Room-type differentials: the default for rooms and one for Friday and Saturday nights;
    // base prices set for the whole period, raised from the system date on, and one for beds.
    enum { soRoom = 0, soBed = 1 };
    constexpr int RoomDifferential = 0, DefaultDifferential = 1, WeekendDifferential = 2;
    TDemoInserter& differentials = c.Writer.Table(QStringLiteral("RoomTypeDifferential"),
                                                  {"Id", "Name", "Description", "DifferentialType", "IsDefault", "MarkAsDeleted"});
    differentials.Row({DefaultDifferential, QStringLiteral("Standard"), QStringLiteral("Every day"), RoomDifferential, true, false});
    differentials.Row({WeekendDifferential, QStringLiteral("Weekend"), QStringLiteral("Friday and Saturday"), RoomDifferential,
                       false, false});
    TDemoInserter& perDate = c.Writer.Table(QStringLiteral("RoomTypeDifferentialPerDate"),
                                            {"Id", "DateStamp", "FK_RoomTypeDifferentialId", "ShowRoomOption"});
    int dated = 0;
    for (QDate day = c.First; day < c.Last; day = day.addDays(1))
        if (day.dayOfWeek() == 5 || day.dayOfWeek() == 6)
            perDate.Row({++dated, TDbValue(TDemoContext::At(day, 0)), WeekendDifferential, soRoom});
    TDemoInserter& updates = c.Writer.Table(QStringLiteral("RoomTypeDifferentialUpdateLog"),
                                            {"rtdulId", "BasePrice", "DateStamp", "FK_UserIdNumber", "FromDate", "EndDate",
                                             "NumberOfDecimals", "ShowRoomOption"});
    const struct {
        double BasePrice;
        QDate Stamp, From, To;
        int Option;
    } logs[] = {{895, c.First.addDays(-30), c.First, c.Last, soRoom},
                {945, c.Today.addDays(-7), c.Today, c.Today.addDays(30), soRoom},
                {450, c.First.addDays(-30), c.First, c.Last, soBed}};
    int logNumber = 0;
    for (const auto& l : logs)
        updates.Row({++logNumber, c.Money(l.BasePrice), TDbValue(TDemoContext::At(l.Stamp, 11)), user,
                     TDbValue(TDemoContext::At(l.From, 0)), TDbValue(TDemoContext::At(l.To, 0)), 2, l.Option});
}

void WriteCodeTables(TDemoContext& c)
{
    WriteCountries(c);
    WriteBookingCodes(c);
    WriteEconomyCodes(c);
}

void WriteAccounts(TDemoContext& c, std::initializer_list<TDemoAccount> plan)
{
    TDemoInserter& accounts = c.Writer.Table(
        QStringLiteral("Accounts"),
        {"AccountNumber", "AccountText", "AccountType", "Balance", "VAT", "VATValueNumber", "ExportAccountNumber", "MarkAsDeleted",
         "TurnOverGroupNumber"});
    for (const TDemoAccount& a : plan)
        accounts.Row({a.Number, a.Text, a.Type, a.Balance, a.Vat, a.Vat, QString::number(a.Number), QStringLiteral("0"),
                      a.TurnoverGroup ? TDbValue(a.TurnoverGroup) : Null});
}

}   // namespace demo

// What the ware lists, the payment selects and the link groups read, beside the ware
// catalogue: the three-course menu's items, kitchen notes on kitchen wares, price look-up
// codes on treatments and a shuttle, the projector linked to halls, card types on card
// payment wares per department (the catch-all type 99 among them), a currency ware with a
// country, provision wares, and link groups: the treatments sell at most 20 in each
// occurrence of their pattern, the sauna's own pattern sells 8 and prices it by rule, with
// arrangement lines on both. Schedule patterns of every other period carry the schedule
// rules (a digital report, owner payments, exports, synchronisations, upkeep), with their
// occurrences over the demo's pattern days and no ware.
#include "tools/demo/DemoInternal.h"

#include "Units/foundation/RecurringPatternTL.h"

namespace demo {

namespace {

// Ware.Type and Ware.Payment of the wares written here.
enum { wtWare = 0, wtTransfer = 4, wtProvisionOnAccountDK = 13, wtDiscount = 19, wtTicket = 20 };
enum { ptNotDefined = 0, ptCreditCard = 4, ptCurrency = 6 };
enum { dtCashier = 1 };
// The groups the wares go into (codes and catalogue).
enum { GroupFoodAndBeverage = 2, GroupExtras = 3, GroupCards = 12, GroupProvisions = 14 };
// The numbers of the wares written here: above the catalogue's.
enum {
    WareMassage30 = 61, WareMassage60, WareSauna, WareShuttle, WareKronor, WareCardTerminal, WareAmex, WareDiscountOnBill,
    WareCommission, WareClubSandwich, WareSoup
};
// Link groups; the treatments' carries a pattern. Patterns, their rules and occurrences
// are numbered above the few rows that tests add of their own.
enum { LinkBreakfast = 1, LinkDinner, LinkTreatments, LinkSauna };
enum { PatternTreatments = 11, PatternSauna };
constexpr int FirstRule = 11, FirstOccurrence = 1001;
// The schedule patterns, their first rule and occurrence: above the ware patterns'.
enum {
    PatternMorningReports = 21, PatternOwnerPayments, PatternLastFridayExport, PatternChristmas, PatternCustomerSync, PatternCurrencySync,
    PatternFortnightlyExport, PatternStockCount
};
constexpr int FirstScheduleRule = 31, FirstScheduleOccurrence = 2001;
// The day of the one-time stock count.
constexpr int StockCountDay = 3;
// The day whose occurrence is deleted.
constexpr int DeletedOccurrenceDay = 5;
// The day of the booked treatments and sauna.
constexpr int BookedDay = 2;
// KitchenNote.Type: notes the kitchen counts, and order notes.
enum { KitchenNoteCounted = 1, KitchenNoteOrder = 2 };
constexpr int KitchenPrinter = 1;
constexpr int FirstArrangementLine = 9001;

}   // namespace

namespace {

// Whether a day of the demo's pattern days is an occurrence day of the pattern.
using TDayMatch = std::function<bool(const QDate&)>;

// The schedule patterns of the periods the ware patterns do not use, each with its rule
// and its occurrences over the demo's pattern days (as the pattern manager would expand
// them there): slots of hours and minutes from the start time to the end time.
void WriteSchedulePatterns(TDemoContext& c, TDemoInserter& APatterns, TDemoInserter& AOccurrences, TDemoInserter& ARules)
{
    using P = TRecurringPeriod;
    using R = TRecurringRule;
    const QDate first = c.Today.addDays(FirstPatternDay), last = c.Today.addDays(LastPatternDay);
    const QDate firstMonday = first.addDays(1 - first.dayOfWeek());
    const struct {
        int Id;
        const char* Name;
        int From, To;   // hours
        P Period;
        int Each, EachDay, Weekday, Every, EachMonth, Daypattern;
        bool Ends;            // by date, else without end
        int Count;            // ends after a count when above 0
        int SlotMinutes;      // hourly and minute patterns: the step of the slots
        R Rule;
        TDayMatch Match;
    } list[] = {
        {PatternMorningReports, "Morning reports", 6, 7, P::rpDaily, -1, 0, 0, 0, 0, 0, true, 0, 0, R::rtReportAutomationSchedule,
         [](const QDate& d) { return d.dayOfWeek() <= 5; }},
        {PatternOwnerPayments, "Owner payments", 7, 8, P::rpMonthly, 1, 1, 0, 0, 0, 0, true, 0, 0, R::rtOwnerPayment,
         [](const QDate& d) { return d.day() == 1; }},
        {PatternLastFridayExport, "Export on the last Friday", 22, 23, P::rpMonthly, 1, 0, 4, 4, 0, 0, false, 0, 0, R::rtEconomyExportSchedule1,
         [](const QDate& d) { return d.dayOfWeek() == 5 && d.day() + 7 > d.daysInMonth(); }},
        {PatternChristmas, "Christmas lights", 16, 23, P::rpYearly, 24, 0, 0, -1, 11, 0, false, 0, 0, R::rtMaintenanceColorTodo,
         [](const QDate& d) { return d.month() == 12 && d.day() == 24; }},
        {PatternCustomerSync, "Customer sync", 0, 18, P::rpHourly, 6, 0, 0, 0, 0, 127, false, 20, 360, R::rtCustomerSyncSchedule,
         [](const QDate&) { return true; }},
        {PatternCurrencySync, "Currency sync", 8, 9, P::rpMinutes, 30, 0, 0, 0, 0, 31, true, 0, 30, R::rtCurrencySyncSchedule,
         [](const QDate& d) { return d.dayOfWeek() <= 5; }},
        {PatternFortnightlyExport, "Fortnightly export", 8, 10, P::rpWeekly, 2, 0, 0, 0, 0, 5, true, 0, 0, R::rtEconomyExportSchedule2,
         [firstMonday](const QDate& d) { return (firstMonday.daysTo(d) / 7) % 2 == 0 && (d.dayOfWeek() == 1 || d.dayOfWeek() == 3); }},
        {PatternStockCount, "Stock count", 9, 17, P::rpNone, 0, 0, 0, 0, 0, 0, true, 0, 0, R::rtMaintenanceColorTodo,
         [&c](const QDate& d) { return d == c.Today.addDays(StockCountDay); }},
    };
    int rule = FirstScheduleRule, occurrence = FirstScheduleOccurrence;
    for (const auto& p : list) {
        const bool once = p.Period == P::rpNone;
        const QDate from = once ? c.Today.addDays(StockCountDay) : first, to = once ? from : last;
        APatterns.Row({p.Id, p.Name, QStringLiteral("%1:00").arg(p.From, 2, 10, QLatin1Char('0')), QStringLiteral("%1:00").arg(p.To, 2, 10, QLatin1Char('0')),
                       TDemoContext::At(from, 0), p.Ends ? TDbValue(TDemoContext::At(to, 0)) : Null, p.Count, Ord(p.Period), p.Each, p.EachDay,
                       p.Weekday, p.Every, p.EachMonth, p.Daypattern, Ord(TRecurringType::rprtUnknown)});
        // Flag rules record "1"; a rule that asks for nothing records nothing.
        ARules.Row({rule++, p.Id, Ord(p.Rule), RecurringRuleValueKind(p.Rule) == TRecurringRuleValueKind::rvkFlag ? TDbValue(QStringLiteral("1")) : Null, 0});
        int written = 0;
        for (QDate day = from; day <= to && (p.Count == 0 || written < p.Count); day = day.addDays(1)) {
            if (!p.Match(day))
                continue;
            if (p.SlotMinutes == 0) {
                AOccurrences.Row({occurrence++, p.Id, TDemoContext::At(day, p.From), TDemoContext::At(day, p.To), false});
                ++written;
                continue;
            }
            // A slot lasts its step, past the end time and midnight if need be.
            for (int minute = p.From * 60; minute <= p.To * 60 && (p.Count == 0 || written < p.Count); minute += p.SlotMinutes, ++written) {
                const TDateTime start = TDemoContext::At(day, minute / 60, minute % 60);
                AOccurrences.Row({occurrence++, p.Id, start, TDateTime(double(start) + p.SlotMinutes / 1440.0), false});
            }
        }
    }
}

}   // namespace

void WriteWareLists(TDemoContext& c)
{
    const TDemoHotel& first = c.Hotels.first();
    const TDemoHotel& second = c.Hotels.size() > 1 ? c.Hotels[1] : c.Hotels.first();
    int sweden = 0;
    for (const TDemoCountry& country : c.Countries)
        if (country.Code == u"S")
            sweden = country.Number;

    c.Writer.Table(QStringLiteral("Printers"), {"PrinterNumber", "Name", "FullPath", "Location"})
        .Row({KitchenPrinter, "Kitchen", "\\\\kitchen\\bon1", "Kitchen"});
    TDemoInserter& notes = c.Writer.Table(QStringLiteral("KitchenNote"), {"KitchenNoteNumber", "Text", "SortNumber", "Type", "Init"});
    notes.Row({1, "No onions", 1, KitchenNoteCounted, "NO"});
    notes.Row({2, "Gluten free", 2, KitchenNoteCounted, "GF"});
    notes.Row({3, "Serve first", 3, KitchenNoteOrder, "SF"});

    TDemoInserter& wares = c.Writer.Table(
        QStringLiteral("Ware"),
        {"WareNumber", "WareName", "WareGroupNumber", "Price", "Payment", "SortNumber", "Arrangement", "ResultAccountNumber",
         "BalanceAccountNumber", "Units", "AllowZeroPrice", "Type", "NumberOfDecimals", "PLUNumber", "WareLinkNumber",
         "CountryNumber", "PrinterNumber", "FkKitchenNote", "Note", "DefaultArrangementTime", "OutputKindFk"});
    TDemoInserter& links = c.Writer.Table(QStringLiteral("WareDepartmentsXtab"), {"WareNumber", "FK_Department", "Type", "SortNumber"});
    struct TWare {
        int Number;
        const char* Name;
        int Group, Sort, Price, Payment, Type;
        bool Arrangement;
        const char* Plu;
        int Link, Country, KitchenNote;
        QList<int> Cashiers;
    };
    const QList<TWare> list{
        {WareMassage30, "Massage, 30 minutes", GroupExtras, 1, 450, ptNotDefined, wtWare, true, "301", LinkTreatments, 0, 0,
         {first.Conference, second.Conference}},
        {WareMassage60, "Massage, 60 minutes", GroupExtras, 2, 750, ptNotDefined, wtWare, true, "302", LinkTreatments, 0, 0,
         {first.Conference}},
        {WareSauna, "Sauna ticket", GroupExtras, 3, 90, ptNotDefined, wtTicket, true, "310", LinkSauna, 0, 0, {first.Conference}},
        {WareShuttle, "Airport shuttle", GroupExtras, 4, 300, ptNotDefined, wtTransfer, true, "390", 0, 0, 0, {}},
        {WareKronor, "Swedish kronor", GroupCards, 8, 0, ptCurrency, wtWare, false, "", 0, sweden, 0,
         {first.Reception, second.Reception}},
        {WareCardTerminal, "Card terminal", GroupCards, 9, 0, ptCreditCard, wtWare, false, "", 0, 0, 0,
         {second.Reception, second.Restaurant}},
        {WareAmex, "American Express", GroupCards, 10, 0, ptCreditCard, wtWare, false, "", 0, 0, 0, {first.Conference}},
        {WareDiscountOnBill, "Discount on bill", GroupProvisions, 2, 5, ptNotDefined, wtDiscount, false, "", 0, 0, 0,
         {second.Reception}},
        {WareCommission, "Commission on account", GroupProvisions, 3, 8, ptNotDefined, wtProvisionOnAccountDK, false, "", 0, 0, 0,
         {first.Accounts}},
        {WareClubSandwich, "Club sandwich", GroupFoodAndBeverage, 7, 125, ptNotDefined, wtWare, false, "", 0, 0, 1, {}},
        {WareSoup, "Soup of the day", GroupFoodAndBeverage, 8, 85, ptNotDefined, wtWare, false, "", 0, 0, 1, {}},
    };
    for (const TWare& w : list) {
        const bool kitchen = w.KitchenNote > 0;
        c.CatalogueWares[QString::fromLatin1(w.Name)] = w.Number;
        // Treatments and tickets print a ticket for the guest.
        const bool ticket = w.Link == LinkTreatments || w.Type == wtTicket;
        wares.Row({w.Number, w.Name, w.Group, c.Money(w.Price), w.Payment, w.Sort, w.Arrangement, 1030, 6100, QStringLiteral("pcs"),
                   w.Price == 0, w.Type, 2, *w.Plu ? TDbValue(QString::fromLatin1(w.Plu)) : Null,
                   w.Link > 0 ? TDbValue(w.Link) : Null, w.Country > 0 ? TDbValue(w.Country) : Null,
                   kitchen ? KitchenPrinter : 0, kitchen ? TDbValue(w.KitchenNote) : Null,
                   QStringLiteral("%1 of the lists").arg(QLatin1String(w.Name)),
                   w.Arrangement ? TDbValue(TDemoContext::At(c.Today, 10)) : Null, ticket ? TDbValue(TicketPrinterKey) : Null});
        int sort = w.Sort;
        QList<int> seen;
        for (int department : w.Cashiers)
            if (!seen.contains(department)) {
                seen << department;
                links.Row({w.Number, department, dtCashier, sort});
            }
    }

    // The three-course menu: coffee with a discount, wine with an add-on.
    const int menu = c.CatalogueWares.at(QStringLiteral("Three-course menu"));
    TDemoInserter& menuItems = c.Writer.Table(QStringLiteral("MenuWareXtab"), {"MenuNumber", "WareNumber", "Addon", "Discount", "Procentage"});
    menuItems.Row({menu, c.CatalogueWares.at(QStringLiteral("Coffee")), c.Money(0), c.Money(5), c.Money(0)});
    menuItems.Row({menu, c.CatalogueWares.at(QStringLiteral("Wine, glass")), c.Money(10), c.Money(0), c.Money(0)});

    // The projector goes with every hall of the first hotel and the first of the second.
    TDemoInserter& hallWares = c.Writer.Table(QStringLiteral("WareHallXTab"), {"FK_WareNumber", "FK_HallNumber"});
    const int projector = c.CatalogueWares.at(QStringLiteral("Projector"));
    for (const TDemoHall& hall : first.Halls)
        hallWares.Row({projector, hall.Number});
    if (c.Hotels.size() > 1 && !second.Halls.isEmpty())
        hallWares.Row({projector, second.Halls.first().Number});
    if (!first.Halls.isEmpty())
        hallWares.Row({WareMassage30, first.Halls.first().Number});

    // Card types; 99 stands for any card without a row of its own.
    enum { CardVisa = 1, CardMastercard, CardAmex, CardOther };
    TDemoInserter& cardTypes = c.Writer.Table(QStringLiteral("CreditCardType"), {"CreditCardTypeID", "Number", "Text"});
    cardTypes.Row({CardVisa, 1, "VISA"});
    cardTypes.Row({CardMastercard, 2, "Mastercard"});
    cardTypes.Row({CardAmex, 5, "American Express"});
    cardTypes.Row({CardOther, 99, "Other cards"});
    TDemoInserter& cardWares = c.Writer.Table(QStringLiteral("CreditCardTypeWareXTab"), {"CreditCardTypeID", "WareNumber"});
    cardWares.Row({CardVisa, c.CatalogueWares.at(QStringLiteral("Visa"))});
    cardWares.Row({CardMastercard, WareCardTerminal});
    cardWares.Row({CardOther, WareCardTerminal});
    cardWares.Row({CardAmex, WareAmex});

    // Link groups, the patterns of the treatments and the sauna with their occurrences
    // (each day 09:00 to 18:00, and 17:00 to 22:00) and rules.
    TDemoInserter& linkGroups = c.Writer.Table(QStringLiteral("WareLinkGroup"), {"Id", "Name", "SortNumber", "FK_RecurringPatternId"});
    linkGroups.Row({LinkBreakfast, "Breakfast items", 1, Null});
    linkGroups.Row({LinkDinner, "Dinner items", 2, Null});
    linkGroups.Row({LinkTreatments, "Treatments", 3, PatternTreatments});
    linkGroups.Row({LinkSauna, "Sauna", 4, Null});
    TDemoInserter& patterns = c.Writer.Table(
        QStringLiteral("RecurringPattern"),
        {"Id", "Name", "StartTime", "EndTime", "StartRecurringDateTime", "EndRecurringDateTime", "EndRecurringOccurence",
         "RecurringPeriod", "Each", "EachDay", "Weekday", "Every", "EachMonth", "Daypattern", "RecurringType"});
    TDemoInserter& occurrences = c.Writer.Table(QStringLiteral("RecurringPatternSpecified"),
                                                {"Id", "FK_RecurringPatternId", "StartDateTime", "EndDateTime", "Deleted"});
    const struct {
        int Id;
        const char* Name;
        int From, To;
    } patternList[] = {{PatternTreatments, "Treatment capacity", 9, 18}, {PatternSauna, "Sauna evenings", 17, 22}};
    int occurrence = FirstOccurrence - 1;
    for (const auto& p : patternList) {
        patterns.Row({p.Id, p.Name, QStringLiteral("%1:00").arg(p.From, 2, 10, QLatin1Char('0')), QStringLiteral("%1:00").arg(p.To),
                      TDemoContext::At(c.Today.addDays(FirstPatternDay), 0), TDemoContext::At(c.Today.addDays(LastPatternDay), 0), 0,
                      Ord(TRecurringPeriod::rpDaily), 1, 0, 0, 0, 0, 0, 0});
        for (int day = FirstPatternDay; day <= LastPatternDay; ++day)
            occurrences.Row({++occurrence, p.Id, TDemoContext::At(c.Today.addDays(day), p.From),
                             TDemoContext::At(c.Today.addDays(day), p.To), p.Id == PatternTreatments && day == DeletedOccurrenceDay});
    }
    TDemoInserter& rules = c.Writer.Table(QStringLiteral("RecurringRule"), {"Id", "FK_RecurringPatternId", "RuleType", "RuleValue", "RuleCompareType"});
    int rule = FirstRule;
    rules.Row({rule++, PatternTreatments, Ord(TRecurringRule::rtNumberForSale), "20", 0});
    rules.Row({rule++, PatternSauna, Ord(TRecurringRule::rtNumberForSale), "8", 0});
    rules.Row({rule++, PatternSauna, Ord(TRecurringRule::rtPricePerTime), "120", 0});
    TDemoInserter& patternWares = c.Writer.Table(QStringLiteral("RecurringPatternWareXTab"), {"FK_RecurringPatternId", "FK_WareNumber"});
    patternWares.Row({PatternSauna, WareSauna});
    WriteSchedulePatterns(c, patterns, occurrences, rules);

    // Booked treatments on one day: 3 and 4 pieces inside the occurrence, 2 in the evening
    // after it; 3 sauna tickets.
    TDemoInserter& lines = c.Writer.Table(
        QStringLiteral("ArrangementLines"),
        {"ArrangementLineNumber", "Date", "Time", "DepartureTime", "WareNumber", "WareText", "Pieces", "Price", "TotalPrice", "TimeDT"});
    const QDate booked = c.Today.addDays(BookedDay);
    const struct {
        int Ware;
        const char* Name;
        int Hour, EndHour, Pieces, Price;
    } lineList[] = {{WareMassage30, "Massage, 30 minutes", 10, 11, 3, 450},
                    {WareMassage60, "Massage, 60 minutes", 14, 15, 4, 750},
                    {WareMassage30, "Massage, 30 minutes", 19, 20, 2, 450},
                    {WareSauna, "Sauna ticket", 18, 20, 3, 120}};
    int line = FirstArrangementLine;
    for (const auto& l : lineList)
        lines.Row({line++, c.Date8(booked), QStringLiteral("%1:00").arg(l.Hour), QStringLiteral("%1:00").arg(l.EndHour), l.Ware,
                   l.Name, l.Pieces, c.Money(l.Price), c.Money(l.Price * l.Pieces), TDemoContext::At(booked, l.Hour)});
}

}   // namespace demo

// What the confirmation letters and the tickets of the demo's stays print: the ticket
// printer and the template each hotel prints its tickets with, Norwegian and Swedish texts
// of some wares and halls, and, on one stay of each week of every hotel, a sauna evening for
// the party, a treatment (without end time) for the first named guest where there is one
// and a club sandwich brought to the room late at night; not in the fortnight around
// today, whose capacity of treatments and sauna the ware lists book. Written after
// everything else, so that no number that the rest of the demo draws moves.
#include "tools/demo/DemoBooking.h"

#include <map>

namespace demo {

namespace {

constexpr int TicketPrinterTypeNumber = 19;
constexpr int TicketCopies = 1;
// TRANSLATION.Type of wares and of halls; Templates.TemplateGroup of output-rule templates.
constexpr int WareTranslation = 1, HallTranslation = 4;
constexpr int OutputRuleGroup = 2;
// The ticket template, numbered above the templates that tests add of their own.
constexpr int TicketTemplate = 901;

int CountryNumber(const TDemoContext& c, const char* ACode)
{
    for (const TDemoCountry& country : c.Countries)
        if (country.Code == QLatin1String(ACode))
            return country.Number;
    return 0;
}

void WriteTicketPrinter(TDemoContext& c)
{
    c.Writer.Table(QStringLiteral("PrinterTypes"), {"PkPrinterType", "PrinterTypeNumber", "Name", "CashNoOfCopies", "LedgerVoucherNoOfCopies"})
        .Row({TicketPrinterKey, TicketPrinterTypeNumber, "Tickets", TicketCopies, 0});
    c.Writer.Table(QStringLiteral("Templates"), {"TemplateNumber", "Name", "TemplateGroup", "Active"})
        .Row({TicketTemplate, "Ticket with barcode", OutputRuleGroup, true});
    TDemoInserter& chosen = c.Writer.Table(QStringLiteral("PrinterTypeTemplateXtab"), {"FkCustomerHotel", "PrinterTypeNumber", "TemplateNumber"});
    for (const TDemoHotel& h : c.Hotels)
        chosen.Row({h.CustomerNumber, TicketPrinterKey, TicketTemplate});
}

void WriteTranslations(TDemoContext& c)
{
    TDemoInserter& translations =
        c.Writer.Table(QStringLiteral("Translation"), {"CountryNumber", "Type", "ObjectNumber", "Name", "Description1"});
    const int norway = CountryNumber(c, "N"), sweden = CountryNumber(c, "S");
    const auto ware = [&c](const char* AName) { return c.CatalogueWares.at(QString::fromLatin1(AName)); };
    // A blank or missing description leaves the line's own note.
    const struct {
        int Country;
        int Ware;
        const char* Name;
        TDbValue Description;
    } wares[] = {
        {norway, c.Codes.WareBreakfast, "Frokost", TDbValue("Frokostbuffet i restauranten")},
        {norway, c.Codes.WareDinner, "Middag, tre retter", TDbValue("")},
        {norway, ware("Coffee"), "Kaffe", Null},
        {norway, ware("Massage, 30 minutes"), "Massasje, 30 minutter", TDbValue("Ta med badetøy")},
        {norway, ware("Sauna ticket"), "Badstubillett", Null},
        {sweden, c.Codes.WareBreakfast, "Frukost", TDbValue("Frukostbuffé i restaurangen")},
        {sweden, ware("Sauna ticket"), "Bastubiljett", Null},
    };
    for (const auto& w : wares)
        translations.Row({w.Country, WareTranslation, w.Ware, w.Name, w.Description});
    const std::map<QString, QString> halls{{QStringLiteral("Lærkereden"), QStringLiteral("Lerkeredet")},
                                           {QStringLiteral("Mågen"), QStringLiteral("Måken")}};
    for (const TDemoHotel& h : c.Hotels)
        for (const TDemoHall& hall : h.Halls) {
            const auto found = halls.find(hall.Name);
            if (found != halls.end())
                translations.Row({norway, HallTranslation, hall.Number, found->second, Null});
        }
}

// The lines of one week's stay, all within the stay so that its letter shows them; the
// treatment on the first guest row where the stay has one.
void WriteStayLines(TDemoContext& c, const TDemoContext::TStay& s, TDemoInserter& lines, TDemoInserter& links,
                    TDemoInserter& departments)
{
    const TDemoHotel& h = *s.Hotel;
    const struct {
        const char* Ware;
        int Day;
        const char* Time;
        const char* End;
        int Pieces;
        double Price;
        int Department;
        bool OnGuest;
        const char* Note;
    } list[] = {
        {"Sauna ticket", 0, "18:00", "20:00", 2, 90, h.Conference, false, nullptr},
        {"Massage, 30 minutes", 1, "10:00", nullptr, 1, 450, h.Conference, true, "Ask for the same therapist as last time"},
        {"Club sandwich", 0, "23:30", nullptr, 1, 125, h.Restaurant, false, nullptr},
    };
    for (const auto& l : list) {
        const int number = ++c.LastArrangementLine;
        const QString name = QString::fromLatin1(l.Ware);
        lines.Row({number, c.Date8(s.Arrival.addDays(l.Day)), l.Time, l.End ? TDbValue(l.End) : Null, c.CatalogueWares.at(name), name, 0,
                   l.Pieces, c.Money(l.Price), c.Money(l.Price * l.Pieces), l.Department, l.Note ? TDbValue(l.Note) : Null, false});
        links.Row({number, s.Reference, l.OnGuest && s.NamedGuests > 0 ? 1 : 0, 0});
        departments.Row({number, l.Department});
    }
}

}   // namespace

void WriteArrangementTickets(TDemoContext& c)
{
    WriteTicketPrinter(c);
    WriteTranslations(c);
    TDemoInserter& lines = c.Writer.Table(QStringLiteral("ArrangementLines"),
                                          {"ArrangementLineNumber", "Date", "Time", "DepartureTime", "WareNumber", "WareText", "PacketItemNumber",
                                           "Pieces", "Price", "TotalPrice", "FK_ExDepartment", "Note", "ReadOnly"});
    TDemoInserter& links =
        c.Writer.Table(QStringLiteral("ArrangementReservationsXtab"), {"ArrangementLineNumber", "ReferenceNumber", "GuestNumber", "PlusProductLineNumber"});
    TDemoInserter& departments = c.Writer.Table(QStringLiteral("ArrangementLineDepartmentXTab"), {"FK_ArrangementLineNumber", "FK_DepartmentNumber"});
    // A stay of each week and hotel of a night or more, one with a named guest where the
    // week has one, outside the days whose treatment and sauna capacity the ware lists book
    // to the piece.
    const QDate patternsFrom = c.Today.addDays(FirstPatternDay), patternsTo = c.Today.addDays(LastPatternDay);
    std::map<std::pair<int, int>, const TDemoContext::TStay*> weeks;
    for (const TDemoContext::TStay& s : c.Stays) {
        if (s.Status == rsCancelled || s.Status == rsNoShow || s.Arrival.daysTo(s.Departure) < 1 || (s.Arrival.addDays(1) >= patternsFrom && s.Arrival <= patternsTo))
            continue;
        const TDemoContext::TStay*& chosen = weeks[{s.Hotel->HotelNumber, int(c.First.daysTo(s.Arrival) / 7)}];
        if (!chosen || (chosen->NamedGuests < 1 && s.NamedGuests > 0))
            chosen = &s;
    }
    for (const auto& [week, stay] : weeks)
        WriteStayLines(c, *stay, lines, links, departments);
}

}   // namespace demo

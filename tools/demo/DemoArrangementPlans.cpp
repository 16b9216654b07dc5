// The meals that the banquet, food-and-beverage and ware plans count: a breakfast buffet of
// the breakfast link group and a dinner buffet of the dinner link group, served by the
// restaurants, and their lines on stays across the demo weeks (every fifth booking and those
// with a name list): the buffet breakfast each
// morning of the first two nights from 07:00 to 10:00 for the whole reservation, the
// dinner buffet on the arrival evening from 18:30 without end time on the named guests'
// rows, also on some bookings that were cancelled since. Which booking gets them follows
// from its reference. Written last, so that the numbers of every other part stay.
#include "tools/demo/DemoInternal.h"

namespace demo {

namespace {

// The numbers of the meal wares: above those of the ware lists.
enum { WareBreakfastBuffet = 81, WareDinnerBuffet };
// Their group (food and beverage) and link groups (breakfast and dinner items).
constexpr int GroupFoodAndBeverage = 2;
enum { LinkBreakfast = 1, LinkDinner = 2 };
// WareDepartmentsXtab.Type of the department that serves a ware.
constexpr int ServiceDepartment = 2;
// The bookings with buffets, by reference, and the nights of a stay that get breakfast.
constexpr int EveryNth = 5, Chosen = 2;
constexpr int BreakfastNights = 2;

}   // namespace

void WriteArrangementPlans(TDemoContext& c)
{
    TDemoInserter& wares = c.Writer.Table(QStringLiteral("Ware"), {"WareNumber", "WareName", "WareGroupNumber", "Price", "Payment", "SortNumber",
                                                                   "Arrangement", "ResultAccountNumber", "BalanceAccountNumber", "Units",
                                                                   "AllowZeroPrice", "Type", "NumberOfDecimals", "WareLinkNumber", "Note"});
    const struct {
        int Number;
        const char* Name;
        int Sort, Price, Link;
    } meals[] = {{WareBreakfastBuffet, "Breakfast buffet", 9, 145, LinkBreakfast}, {WareDinnerBuffet, "Dinner buffet", 10, 365, LinkDinner}};
    TDemoInserter& links = c.Writer.Table(QStringLiteral("WareDepartmentsXtab"), {"WareNumber", "FK_Department", "Type", "SortNumber"});
    for (const auto& m : meals) {
        wares.Row({m.Number, m.Name, GroupFoodAndBeverage, c.Money(m.Price), 0, m.Sort, true, 1030, 6100, QStringLiteral("pcs"), false, 0, 2, m.Link,
                   QStringLiteral("%1 of the restaurant").arg(QLatin1String(m.Name))});
        for (const TDemoHotel& h : c.Hotels)
            links.Row({m.Number, h.Restaurant, ServiceDepartment, m.Sort});
    }

    TDemoInserter& lines = c.Writer.Table(QStringLiteral("ArrangementLines"), {"ArrangementLineNumber", "Date", "Time", "DepartureTime", "WareNumber",
                                                                               "WareText", "Pieces", "Price", "TotalPrice", "FK_ExDepartment"});
    TDemoInserter& reservations = c.Writer.Table(QStringLiteral("ArrangementReservationsXtab"),
                                                 {"ArrangementLineNumber", "ReferenceNumber", "GuestNumber", "PlusProductLineNumber"});
    TDemoInserter& departments = c.Writer.Table(QStringLiteral("ArrangementLineDepartmentXTab"), {"FK_ArrangementLineNumber", "FK_DepartmentNumber"});
    // Numbered after the bookings' own lines.
    int& number = c.LastArrangementLine;
    const auto line = [&](const TDemoContext::TStay& AStay, const QDate& ADay, const char* ATime, const TDbValue& AEnd, int AWare, const char* AText,
                          int APieces, int APrice, const QList<int>& AGuests) {
        lines.Row({++number, c.Date8(ADay), ATime, AEnd, AWare, AText, APieces, c.Money(APrice), c.Money(APrice * APieces), AStay.Restaurant});
        for (const int guest : AGuests)
            reservations.Row({number, AStay.Reference, guest, 0});
        departments.Row({number, AStay.Restaurant});
    };
    for (const TDemoContext::TStay& stay : c.Stays) {
        // Every fifth booking, and those with a name list.
        if (stay.Reference % EveryNth != Chosen && stay.NamedGuests == 0)
            continue;
        const int pax = qMax(1, stay.NamedGuests);
        for (int night = 0; night < BreakfastNights && stay.Arrival.addDays(night) < stay.Departure; ++night)
            line(stay, stay.Arrival.addDays(night + 1), "07:00", TDbValue(QStringLiteral("10:00")), WareBreakfastBuffet, "Breakfast buffet", pax, 145, {0});
        QList<int> guests;
        for (int guest = 1; guest <= stay.NamedGuests; ++guest)
            guests << guest;
        if (guests.isEmpty())
            guests << 0;
        line(stay, stay.Arrival, "18:30", Null, WareDinnerBuffet, "Dinner buffet", pax, 365, guests);
    }
}

}   // namespace demo

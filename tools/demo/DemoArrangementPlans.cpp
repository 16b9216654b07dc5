// The meals that the banquet, food-and-beverage and ware plans count: a breakfast buffet of
// the breakfast link group and a dinner buffet of the dinner link group, served by the
// restaurants, and their lines on stays across the demo weeks (every fifth booking and those
// with a name list): the buffet breakfast each
// morning of the first two nights from 07:00 to 10:00 for the whole reservation, the
// dinner buffet on the arrival evening from 18:30 without end time on the named guests'
// rows, also on some bookings that were cancelled since. Which booking gets them follows
// from its reference. Written last, so that the numbers of every other part stay. The hall
// bookings' conference days get the meals of the same link groups at set times.
#include "tools/demo/DemoBooking.h"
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
// A hall booking's meals: breakfast before the meeting each day, dinner after it on each day
// but the last.
const char* const ConferenceBreakfast = "08:30";
const char* const ConferenceBreakfastEnd = "09:00";
const char* const ConferenceDinner = "18:30";

// The meal lines with their reservation and department rows, numbered after the lines
// written before.
class TMealLines {
public:
    explicit TMealLines(TDemoContext& c)
        : c(c),
          Lines(c.Writer.Table(QStringLiteral("ArrangementLines"),
                               {"ArrangementLineNumber", "Date", "Time", "DepartureTime", "WareNumber", "WareText", "Pieces", "Price", "TotalPrice",
                                "FK_ExDepartment"})),
          Reservations(c.Writer.Table(QStringLiteral("ArrangementReservationsXtab"),
                                      {"ArrangementLineNumber", "ReferenceNumber", "GuestNumber", "PlusProductLineNumber"})),
          Departments(c.Writer.Table(QStringLiteral("ArrangementLineDepartmentXTab"), {"FK_ArrangementLineNumber", "FK_DepartmentNumber"}))
    {
    }
    void Line(int AReference, int ARestaurant, const QDate& ADay, const char* ATime, const TDbValue& AEnd, int AWare, const char* AText,
              int APieces, int APrice, const QList<int>& AGuests)
    {
        const int number = ++c.LastArrangementLine;
        Lines.Row({number, c.Date8(ADay), ATime, AEnd, AWare, AText, APieces, c.Money(APrice), c.Money(APrice * APieces), ARestaurant});
        for (const int guest : AGuests)
            Reservations.Row({number, AReference, guest, 0});
        Departments.Row({number, ARestaurant});
    }

private:
    TDemoContext& c;
    TDemoInserter &Lines, &Reservations, &Departments;
};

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
    } mealWares[] = {{WareBreakfastBuffet, "Breakfast buffet", 9, 145, LinkBreakfast}, {WareDinnerBuffet, "Dinner buffet", 10, 365, LinkDinner}};
    TDemoInserter& links = c.Writer.Table(QStringLiteral("WareDepartmentsXtab"), {"WareNumber", "FK_Department", "Type", "SortNumber"});
    for (const auto& m : mealWares) {
        wares.Row({m.Number, m.Name, GroupFoodAndBeverage, c.Money(m.Price), 0, m.Sort, true, 1030, 6100, QStringLiteral("pcs"), false, 0, 2, m.Link,
                   QStringLiteral("%1 of the restaurant").arg(QLatin1String(m.Name))});
        for (const TDemoHotel& h : c.Hotels)
            links.Row({m.Number, h.Restaurant, ServiceDepartment, m.Sort});
    }

    TMealLines meals(c);
    const auto line = [&](const TDemoContext::TStay& AStay, const QDate& ADay, const char* ATime, const TDbValue& AEnd, int AWare, const char* AText,
                          int APieces, int APrice, const QList<int>& AGuests) {
        meals.Line(AStay.Reference, AStay.Restaurant, ADay, ATime, AEnd, AWare, AText, APieces, APrice, AGuests);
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

void WriteConferenceMeals(TDemoContext& c)
{
    TMealLines meals(c);
    for (const TDemoContext::TBooked& b : c.Booked) {
        if (b.Hall < 0 || b.Status == rsCancelled || b.Status == rsNoShow)
            continue;
        const int pax = qMax(1, b.Attendees);
        const int days = qMax(1, int(b.Arrival.daysTo(b.Departure)));
        for (int d = 0; d < days; ++d) {
            const QDate day = b.Arrival.addDays(d);
            meals.Line(b.Reference, b.Hotel->Restaurant, day, ConferenceBreakfast, TDbValue(QString::fromLatin1(ConferenceBreakfastEnd)),
                       WareBreakfastBuffet, "Breakfast buffet", pax, 145, {0});
            if (d + 1 < days)
                meals.Line(b.Reference, b.Hotel->Restaurant, day, ConferenceDinner, Null, WareDinnerBuffet, "Dinner buffet", pax, 365, {0});
        }
    }
}

}   // namespace demo

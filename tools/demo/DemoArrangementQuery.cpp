// The arrangement lines that the arrangement reports sort and filter by beyond the
// bookings' own: the wine of an evening prepared in a staff hall by kitchen priority, a
// night snack after midnight (before the arrangement day starts) from the reception, and
// the sailing course's lunch in its room that both sub-reservations book alike, each with
// a note; a guest's own glass of wine. Which
// stay gets which line follows from its reference, so that no draw of the generator moves.
#include "tools/demo/DemoBooking.h"

namespace demo {

void WriteArrangementQueryLines(TDemoContext& c)
{
    TDemoInserter& lines = c.Writer.Table(QStringLiteral("ArrangementLines"),
                                          {"ArrangementLineNumber", "Date", "Time", "DepartureTime", "WareNumber", "WareText", "PacketItemNumber",
                                           "Pieces", "Price", "TotalPrice", "FK_ExDepartment", "HallNumber", "FK_HallNumber", "Priority", "PlaceText", "Note",
                                           "ReadOnly"});
    TDemoInserter& links =
        c.Writer.Table(QStringLiteral("ArrangementReservationsXtab"), {"ArrangementLineNumber", "ReferenceNumber", "GuestNumber", "PlusProductLineNumber"});
    TDemoInserter& departments = c.Writer.Table(QStringLiteral("ArrangementLineDepartmentXTab"), {"FK_ArrangementLineNumber", "FK_DepartmentNumber"});
    struct TLine {
        QDate Day;
        const char* Time;
        int Ware;
        const char* Text;
        int Pieces;
        double Price;
        int Department;
        TDbValue Hall = Null;
        TDbValue StaffHall = Null;
        TDbValue Priority = Null;
        const char* Place = nullptr;
        const char* Note = nullptr;
    };
    const auto write = [&](int AReference, int AGuest, const TLine& l) {
        const int number = ++c.LastArrangementLine;
        lines.Row({number, c.Date8(l.Day), QString::fromLatin1(l.Time), Null, l.Ware, QString::fromLatin1(l.Text), 0, l.Pieces, c.Money(l.Price),
                   c.Money(l.Price * l.Pieces), l.Department, l.Hall, l.StaffHall, l.Priority, l.Place ? TDbValue(QString::fromLatin1(l.Place)) : Null,
                   l.Note ? TDbValue(QString::fromLatin1(l.Note)) : Null, false});
        links.Row({number, AReference, AGuest, 0});
        departments.Row({number, l.Department});
    };

    const int wine = c.CatalogueWares.at(QStringLiteral("Wine, glass"));
    const int sandwich = c.CatalogueWares.at(QStringLiteral("Club sandwich"));
    for (const TDemoContext::TStay& s : c.Stays) {
        if (s.Status == rsCancelled || s.Status == rsNoShow || s.Reference % 6 != 1)
            continue;
        const TDemoHotel& h = *s.Hotel;
        // Priorities 1 to 3, and now and then none.
        const int priority = s.Reference % 4;
        write(s.Reference, 0,
              {s.Arrival, "20:00", wine, "Wine for the table", 2, 75, h.Restaurant, Null, h.Halls.isEmpty() ? Null : TDbValue(h.Halls[0].Number),
               priority > 0 ? TDbValue(priority) : Null, "Bar"});
        if (s.Arrival.daysTo(s.Departure) > 0)
            write(s.Reference, s.NamedGuests > 0 ? 1 : 0,
                  {s.Arrival.addDays(1), "00:45", sandwich, "Night snack", 1, 125, h.Reception, Null, Null, TDbValue(1), nullptr, "Leave at the door"});
    }

    // A glass of wine at the bar on the second guest's own row beside the table's wine of the
    // reservation, for the first stay with two named guests: a guest's lines apart.
    for (const TDemoContext::TStay& s : c.Stays)
        if (s.Status != rsCancelled && s.Status != rsNoShow && s.NamedGuests >= 2) {
            write(s.Reference, 0, {s.Arrival, "19:30", wine, "Wine for the table", 2, 75, s.Hotel->Restaurant, Null, Null, Null, "Bar"});
            write(s.Reference, 2, {s.Arrival, "21:30", wine, "Wine at the bar", 1, 75, s.Hotel->Restaurant, Null, Null, Null, "Bar"});
            break;
        }

    // The course's lunch, served in its room: one line on each sub-reservation with the same
    // ware, day, time and place, so that under the main course they make one line of both.
    const char* notes[] = {"Two vegetarians", "One without nuts"};
    for (int i = 0; i < c.Course.Subs.size() && !c.Hotels.isEmpty(); ++i)
        for (QDate day = c.Course.From; day <= c.Course.To; day = day.addDays(1))
            write(c.Course.Subs[i], 0,
                  {day, "12:00", c.Codes.WareRestaurant, "Course lunch", c.Course.SubPax[i], 145, c.Hotels[0].Restaurant, TDbValue(c.Course.Hall), Null, Null, "Course room",
                   notes[i % 2]});
}

}   // namespace demo

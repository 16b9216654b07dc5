// The arrangement lines of one booking: the packet lines of its rooms made from its
// product's wares (breakfast each morning, dinner each evening), extras on the reservation
// and on guest rows with their departments and prices (some without department or free),
// a line shared by two guest rows, lines of its halls, moved lines, notes, room service
// (breakfast in the room, flowers) and a drink after midnight. Which booking gets which
// line follows from its reference, so that no draw of the generator moves.
#include "tools/demo/DemoBooking.h"

namespace demo {

namespace {

// Lines are numbered above the few that tests write themselves.
constexpr int FirstArrangementLine = 100001;
// The packet of the arrival day's dinner, numbered apart from the products' packets, and the
// packets' assignments to the products with meals, apart from those of the product rules.
constexpr int ArrivalDinnerPacket = 899;
constexpr int FirstMealAssignment = 11;
// TPacketType of ProductPricePacket: the arrival, stay and departure day's packet.
constexpr int PacketArrival = 0, PacketStay = 1, PacketDeparture = 2;
// A packet item of the demo: its product and ware, as the packet items of a product number them.
int PacketItem(int product, int ware)
{
    return product * 100 + ware;
}

struct TArrangementWriter {
    explicit TArrangementWriter(TDemoContext& context)
        : c(context),
          Lines(c.Writer.Table(QStringLiteral("ArrangementLines"),
                               {"ArrangementLineNumber", "Date", "Time", "DepartureTime", "WareNumber", "WareText", "PacketItemNumber",
                                "PacketItemWareNumber", "PacketItemWareText", "PacketItemPrice", "PacketItemTime", "Pieces", "Price",
                                "TotalPrice", "FK_ExDepartment", "FK_PacketChargeDepartment", "HallNumber", "FK_HallLineNumber",
                                "PlaceText", "Note", "IsArrLineMoved", "ReadOnly"})),
          Reservations(c.Writer.Table(QStringLiteral("ArrangementReservationsXtab"),
                                      {"ArrangementLineNumber", "ReferenceNumber", "GuestNumber", "PlusProductLineNumber"})),
          Rooms(c.Writer.Table(QStringLiteral("ArrangementRoomXtab"), {"ArrangementLineNumber", "Linenumber", "PacketItemNumber", "PlusProductLineNumber"})),
          Departments(c.Writer.Table(QStringLiteral("ArrangementLineDepartmentXTab"), {"FK_ArrangementLineNumber", "FK_DepartmentNumber"})),
          Halls(c.Writer.Table(QStringLiteral("ArrangementReservationConferenceLineXtab"), {"ArrangementLineNumber", "ReservationConfLineNumber"}))
    {
        if (c.LastArrangementLine == 0) {
            c.LastArrangementLine = FirstArrangementLine - 1;
            WritePackets();
        }
    }

    // The packets of the products with meals: each meal of the product is a packet item.
    void WritePackets()
    {
        TDemoInserter& packets = c.Writer.Table(QStringLiteral("Packet"), {"PacketNumber", "Text", "Description", "AdjustTimeRelative"});
        TDemoInserter& items = c.Writer.Table(QStringLiteral("PacketItem_New"),
                                              {"PacketItemNumber", "PacketNumber", "WareNumber", "SortNumber", "Time", "Arrangement",
                                               "IsMandatory", "PostForfait"});
        const TDemoCodes& codes = c.Codes;
        const struct {
            int Product;
            const char* Text;
            bool Dinner;
        } withMeals[] = {{codes.ProductBreakfast, "Breakfast", false},
                         {codes.ProductHalfBoard, "Breakfast and dinner", true},
                         {codes.ProductWeekend, "Weekend meals", true},
                         {codes.ProductConference, "Conference breakfast", false}};
        for (const auto& p : withMeals) {
            packets.Row({p.Product, p.Text, QStringLiteral("The meals of the package"), false});
            items.Row({PacketItem(p.Product, codes.WareBreakfast), p.Product, codes.WareBreakfast, 1, QStringLiteral("07:30"), 1, true, true});
            if (p.Dinner)
                items.Row({PacketItem(p.Product, codes.WareDinner), p.Product, codes.WareDinner, 2, QStringLiteral("19:00"), 1, true, true});
        }
        // The arrival day's dinner of the products with dinner, alone.
        packets.Row({ArrivalDinnerPacket, "Dinner on arrival", QStringLiteral("The first evening's meal of the package"), false});
        items.Row({PacketItem(ArrivalDinnerPacket, codes.WareDinner), ArrivalDinnerPacket, codes.WareDinner, 1, QStringLiteral("19:00"), 1, true, true});

        // The packets assigned to their products over the demo's days, so that the engine makes
        // the lines this writer writes: dinner on the arrival day, the package's meals between,
        // breakfast on the departure day (the bed and breakfast's packet).
        TDemoInserter& assigned = c.Writer.Table(QStringLiteral("ProductPricePacket"),
                                                 {"Id", "FK_ProductNumber", "FK_PacketNumber", "PacketType", "StartDate", "EndDate"});
        const TDbValue from(TDemoContext::At(c.First.addDays(-1), 0));
        const TDbValue to(TDemoContext::At(c.Last.addYears(1), 0));
        int id = FirstMealAssignment;
        for (const auto& p : withMeals) {
            if (p.Dinner)
                assigned.Row({id++, p.Product, ArrivalDinnerPacket, PacketArrival, from, to});
            assigned.Row({id++, p.Product, p.Product, PacketStay, from, to});
            assigned.Row({id++, p.Product, p.Dinner ? codes.ProductBreakfast : p.Product, PacketDeparture, from, to});
        }
    }

    struct TLineValues {
        QDate Day;
        QString Time, DepartureTime;
        int Ware = 0;
        QString Text;
        int Pieces = 1;
        double Price = 0;
        TDbValue ExDepartment = Null;
        TDbValue Hall = Null;
        TDbValue HallLine = Null;
        QString Place, Note;
        bool Moved = false;
    };

    // An extra (no packet item, no room line) on the guest rows given.
    int Extra(const TBooking& b, const TLineValues& v, const QList<int>& guests, const QList<int>& departments = {})
    {
        const int number = ++c.LastArrangementLine;
        Lines.Row({number, c.Date8(v.Day), v.Time, v.DepartureTime.isEmpty() ? Null : TDbValue(v.DepartureTime), v.Ware, v.Text, 0, Null,
                   Null, Null, Null, v.Pieces, c.Money(v.Price), c.Money(v.Price * v.Pieces), v.ExDepartment, Null, v.Hall, v.HallLine,
                   v.Place.isEmpty() ? Null : TDbValue(v.Place), v.Note.isEmpty() ? Null : TDbValue(v.Note), v.Moved, false});
        for (const int guest : guests)
            Reservations.Row({number, b.Reference, guest, 0});
        for (const int department : departments)
            Departments.Row({number, department});
        return number;
    }

    // A packet line of the room line, charged to department charge (0: none yet) and served
    // by department service.
    void Packet(const TBooking& b, const TLine& line, int ware, const QString& text, double price, const QDate& day, const QString& time,
                int charge, int service)
    {
        const int number = ++c.LastArrangementLine;
        const int item = PacketItem(b.Product, ware);
        const int pieces = line.Adults + line.Children;
        Lines.Row({number, c.Date8(day), time, Null, ware, text, item, ware, text, c.Money(price), time, pieces, c.Money(price),
                   c.Money(price * pieces), Null, charge > 0 ? TDbValue(charge) : Null, Null, Null, Null, Null, false, true});
        Reservations.Row({number, b.Reference, 0, 0});
        Rooms.Row({number, line.LineNumber, item, 0});
        Departments.Row({number, service});
    }

    TDemoContext& c;
    TDemoInserter& Lines;
    TDemoInserter& Reservations;
    TDemoInserter& Rooms;
    TDemoInserter& Departments;
    TDemoInserter& Halls;
};

}   // namespace

void WriteArrangement(TDemoContext& c, const TBooking& b, int firstHallLine, int lastHallLine)
{
    c.Stays.append({b.Hotel, b.Reference, b.Hotel->HotelNumber, b.Hotel->Restaurant, b.Status, b.Arrival, b.Departure, int(b.Named.size())});
    if (b.Status == rsCancelled || b.Status == rsNoShow)
        return;
    TArrangementWriter w(c);
    const TDemoHotel& h = *b.Hotel;
    const int ref = b.Reference;
    const TDemoCodes& codes = c.Codes;

    // Packet lines: the product's meals on every room line; now and then the charge
    // department is still missing.
    const bool breakfast = b.Product == codes.ProductBreakfast || b.Product == codes.ProductHalfBoard || b.Product == codes.ProductWeekend ||
                           b.Product == codes.ProductConference;
    const bool dinner = b.Product == codes.ProductHalfBoard || b.Product == codes.ProductWeekend;
    const int charge = ref % 5 == 0 ? 0 : h.Restaurant;
    for (const TLine& line : b.Lines)
        for (int night = 0; night < b.Nights(); ++night) {
            if (breakfast)
                w.Packet(b, line, codes.WareBreakfast, QStringLiteral("Breakfast"), 165, b.Arrival.addDays(night + 1), QStringLiteral("07:30"), charge,
                         h.Restaurant);
            if (dinner)
                w.Packet(b, line, codes.WareDinner, QStringLiteral("Dinner, three courses"), 425, b.Arrival.addDays(night), QStringLiteral("19:00"),
                         charge, h.Restaurant);
        }

    using V = TArrangementWriter::TLineValues;
    const QDate first = b.Arrival;
    // Extras on the reservation as a whole.
    if (ref % 3 == 0)
        w.Extra(b, V{first, QStringLiteral("15:00"), {}, codes.WareExtraBed, QStringLiteral("Extra bed"), 1, 250, h.Reception}, {0}, {h.Reception});
    if (ref % 4 == 1)
        w.Extra(b, V{first, QStringLiteral("14:00"), {}, codes.WareFlowers, QStringLiteral("Flowers in the room"), 1, 350, h.Reception, Null, Null,
                     QStringLiteral("Room"), QStringLiteral("  Roses, with a card from the company\r\n")},
                {0}, {h.Reception});
    // A coffee on the house (price 0) and a parking place booked without department: neither
    // counts as an extra to pay.
    if (ref % 7 == 0)
        w.Extra(b, V{first, QStringLiteral("16:00"), {}, codes.WareCoffee, QStringLiteral("Coffee on arrival"), 2, 0, h.Restaurant}, {0}, {h.Restaurant});
    if (ref % 11 == 0)
        w.Extra(b, V{first, QStringLiteral("15:00"), {}, codes.WareParking, QStringLiteral("Parking"), 1, 150}, {0});
    // Room service: breakfast in the room, some mornings a line that was moved.
    if (ref % 6 == 1 && b.Nights() > 0)
        w.Extra(b, V{first.addDays(1), QStringLiteral("08:15"), QStringLiteral("08:45"), codes.WareRoomBreakfast, QStringLiteral("Breakfast in the room"),
                     1, 195, h.Restaurant, Null, Null, QStringLiteral("Room"), {}, ref % 12 == 1},
                {0}, {h.Restaurant});
    // A drink at the bar after midnight belongs to the evening before.
    if (ref % 8 == 3 && b.Nights() > 0)
        w.Extra(b, V{first.addDays(1), QStringLiteral("01:30"), {}, codes.WareDraughtBeer, QStringLiteral("Draught beer"), 2, 55, h.Restaurant}, {0},
                {h.Restaurant});

    // Extras on guest rows: the minibar of the first named guest, and a dinner shared by
    // the first two.
    if (!b.Named.isEmpty() && ref % 2 == 0)
        w.Extra(b, V{first, QStringLiteral("22:00"), {}, codes.WareMinibar, QStringLiteral("Minibar"), 1, 45, h.Restaurant, Null, Null, {},
                     QStringLiteral("Refilled twice")},
                {1}, {h.Restaurant});
    if (b.Named.size() >= 2)
        w.Extra(b, V{first, QStringLiteral("19:30"), QStringLiteral("21:30"), codes.WareRestaurant, QStringLiteral("Dinner for two"), 2, 395, h.Restaurant},
                {1, 2}, {h.Restaurant});

    // The halls' lines: coffee in the hall each day, and the projector of the first day.
    for (int hallLine = firstHallLine; hallLine <= lastHallLine; ++hallLine) {
        const int day = hallLine - firstHallLine;
        const TDemoHall& hall = h.Halls[b.Hall];
        const int coffee = w.Extra(b, V{first.addDays(day), QStringLiteral("10:00"), QStringLiteral("10:30"), codes.WareCoffee, QStringLiteral("Coffee break"),
                                        b.Attendees, 35, h.Restaurant, hall.Number, hallLine, hall.Name},
                                   {0}, {h.Restaurant, h.Conference});
        w.Halls.Row({coffee, hallLine});
        if (day == 0) {
            const int projector = w.Extra(b, V{first, QStringLiteral("09:00"), QStringLiteral("16:00"), codes.WareProjector, QStringLiteral("Projector"), 1,
                                               400, h.Conference, hall.Number, hallLine, hall.Name, QStringLiteral("Two microphones as well")},
                                          {0}, {h.Conference});
            w.Halls.Row({projector, hallLine});
        }
    }
}

}   // namespace demo

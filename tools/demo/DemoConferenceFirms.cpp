// The first hotel's conference firms of the arrangement lists, nine days ahead: a pharma
// conference booked by its company through an agency and an agent, each with an attention
// name, with its plenary hall of 30, a group room, coffee and lunch, and two delegations as
// its sub-reservations with room lines of their own; a harbour conference of 40 that was
// cancelled; their creation, change and cancellation log entries; and a sales coordinator
// who also works in the restaurant.
#include "tools/demo/DemoBooking.h"

namespace demo {

namespace {

struct TParty {
    int Type;
    QString First, Last, Attention, Line1, Zip, City, Phone, EMail;
};

}   // namespace

void WriteConferenceFirms(TDemoContext& c)
{
    if (c.Hotels.isEmpty() || c.Hotels.first().Halls.size() < 2 || c.Hotels.first().Types.isEmpty())
        return;
    TDemoHotel& h = c.Hotels.first();
    const TDemoHall& plenary = h.Halls.at(0);
    const TDemoHall& groupRoom = h.Halls.at(1);
    const QDate first = c.Today.addDays(9), last = first.addDays(1);
    const int staff = h.Sales.isEmpty() ? h.HotelUser : h.Sales.first();
    const TDemoCountry& home = c.Countries[c.Home];
    TDemoInserter& heads = c.Writer.Table(QStringLiteral("ReservationMain"),
                                          {"REFERENCENUMBER", "HOTELNUMBER", "FkCustomerHotel", "ReservationType", "StaffID"});
    TDemoInserter& rows = c.Writer.Table(QStringLiteral("Reservations"),
                                         {"ReferenceNumber", "GuestNumber", "Status", "ArrivalDate", "ArrivalTime", "DepartureDate",
                                          "DepartureTime", "Adults", "ReservationCreateDate", "ProductNumber"});
    TDemoInserter& addresses = c.Writer.Table(QStringLiteral("ReservationAddress"),
                                              {"AddressNumber", "ADDRESSTYPE", "FIRSTNAME", "LASTNAME", "ATTENTIONNAME", "ADDRESS1",
                                               "ZIPCODE", "City", "PHONE", "EMAIL", "COUNTRYCODE", "CountryNumber"});
    TDemoInserter& addressLinks =
        c.Writer.Table(QStringLiteral("ReservationAddressXTab"), {"ADDRESSNUMBER", "AddressTypeNumber", "GUESTNUMBER", "REFERENCENUMBER"});
    TDemoInserter& hallLines = HallLineTable(c);
    TDemoInserter& roomLines = RoomLineTable(c);
    TDemoInserter& roomLinks = c.Writer.Table(QStringLiteral("ReservationRoomLineXTab"), {"LINENUMBER", "ReferenceNumber", "GuestNumber"});
    TDemoInserter& courses = c.Writer.Table(QStringLiteral("ReservationReservationXtab"), {"FK_ReferenceNumber", "FK_ReferenceNumberSub"});
    TDemoInserter& lines = c.Writer.Table(QStringLiteral("ArrangementLines"), {"ArrangementLineNumber", "Date", "Time", "WareNumber", "WareText",
                                                                               "PacketItemNumber", "Pieces", "Price", "TotalPrice"});
    TDemoInserter& lineLinks =
        c.Writer.Table(QStringLiteral("ArrangementReservationsXtab"), {"ArrangementLineNumber", "ReferenceNumber", "GuestNumber", "PlusProductLineNumber"});
    TDemoInserter& logs = FollowUpTable(c);
    TDemoInserter& logLinks = c.Writer.Table(QStringLiteral("ReservationFollowUpXTab"), {"FollowUpNumber", "GuestNumber", "ReferenceNumber"});
    const int product = c.Codes.ProductDayMeeting;

    // A conference reservation of the hotel with its head row and the addresses of its parties.
    const auto reservation = [&](int AStatus, const QList<TParty>& AParties, const TDateTime& ACreated) {
        const int reference = h.HotelNumber * 1000000 + ++h.ReservationSeries;
        heads.Row({reference, h.HotelNumber, h.CustomerNumber, rtConference, staff});
        rows.Row({reference, 0, AStatus, c.Date8(first), QStringLiteral("08:30"), c.Date8(last), QStringLiteral("17:00"), 1, ACreated, product});
        for (const TParty& p : AParties) {
            const int address = ++c.LastAddress;
            addresses.Row({address, p.Type, p.First, p.Last, p.Attention, p.Line1, p.Zip, p.City, p.Phone, p.EMail, home.Code, home.Number});
            addressLinks.Row({address, p.Type, 0, reference});
        }
        return reference;
    };
    const auto log = [&](int AReference, int AType, int ASubType, const TDateTime& AAt, int AStatus, const QString& ANote) {
        const int number = ++c.LastFollowUp;
        logs.Row({number, AType, ASubType, 0, fusDone, LogPriority, AAt, AAt, staff, staff, AAt, h.HotelNumber, ANote, AStatus, atGuest,
                  c.Money(0), false, false, false});
        logLinks.Row({number, 0, AReference});
    };
    const auto hallLine = [&](int AReference, const TDemoHall& AHall, int APax, bool APlenum, int AScreen, double APrice) {
        hallLines.Row({++c.LastConferenceLine, AReference, 0, AHall.Number, AHall.Type, c.Date8(first), QStringLiteral("09:00"), c.Date8(last),
                       QStringLiteral("16:00"), APax, 0, 0, 1, 0, product, c.Money(APrice), c.Money(APrice * APax * 2), AHall.Pax, APlenum,
                       AScreen, h.Conference, Null, Null});
    };

    // The pharma conference: booked by the company's assistant through an agency and its agent.
    const TDateTime booked = TDemoContext::At(c.Today.addDays(-20), 10);
    const int pharma = reservation(
        rsConfirmed,
        {{atGuest, QStringLiteral("Karen"), QStringLiteral("Lund"), QString(), QStringLiteral("Strandvejen 12"), QStringLiteral("2900"),
          QStringLiteral("Hellerup"), QStringLiteral("+45 39 40 41 42"), QStringLiteral("karen.lund@nordiskpharma.example")},
         {atCompany, QString(), QStringLiteral("Nordisk Pharma A/S"), QStringLiteral("Karen Lund"), QStringLiteral("Industrivej 4"),
          QStringLiteral("2860"), QStringLiteral("Søborg"), QStringLiteral("+45 44 44 44 44"), QStringLiteral("events@nordiskpharma.example")},
         {atAgency, QString(), QStringLiteral("Congress Travel ApS"), QStringLiteral("Peter Holm"), QStringLiteral("Kongensgade 9"),
          QStringLiteral("5000"), QStringLiteral("Odense C"), QStringLiteral("+45 66 12 12 12"), QStringLiteral("booking@congresstravel.example")},
         {atAgent, QString(), QStringLiteral("Meeting Partners"), QStringLiteral("Lone Berg"), QStringLiteral("Havnegade 1"), QStringLiteral("8000"),
          QStringLiteral("Aarhus C"), QStringLiteral("+45 86 00 00 00"), QStringLiteral("lone@meetingpartners.example")}},
        booked);
    hallLine(pharma, plenary, 30, true, 1, 250);
    hallLine(pharma, groupRoom, 12, false, 2, 150);
    log(pharma, futLogReservation, fustCreated, booked, rsConfirmed, QStringLiteral("Conference booked"));
    log(pharma, futLogReservation, fustChanged, TDemoContext::At(c.Today.addDays(-12), 14), rsConfirmed, QStringLiteral("Pax 25 to 30"));
    log(pharma, futLogReservation, fustChanged, TDemoContext::At(c.Today.addDays(-4), 9), rsConfirmed, QStringLiteral("Group room added"));
    const struct {
        QDate Day;
        const char* Time;
        int Ware;
        const char* Text;
        double Price;
    } meals[] = {{first, "10:30", c.Codes.WareWelcomeDrink, "Coffee and cake", 45},
                 {first, "12:00", c.CatalogueWares.at(QStringLiteral("Three-course menu")), "Lunch", 195},
                 {last, "10:30", c.Codes.WareWelcomeDrink, "Coffee and cake", 45}};
    for (const auto& m : meals) {
        const int number = ++c.LastArrangementLine;
        lines.Row({number, c.Date8(m.Day), QString::fromLatin1(m.Time), m.Ware, QString::fromLatin1(m.Text), 0, 30, c.Money(m.Price),
                   c.Money(m.Price * 30)});
        lineLinks.Row({number, pharma, 0, 0});
    }
    // Two delegations stay the night as sub-reservations of the conference, each in rooms
    // not yet given.
    courses.Row({pharma, pharma});
    const struct {
        const char* Name;
        int Rooms;
        int Adults;
    } delegations[] = {{"Delegation Stockholm", 3, 1}, {"Delegation Oslo", 2, 2}};
    for (const auto& d : delegations) {
        const int sub = reservation(rsConfirmed,
                                    {{atGuest, QString(), QString::fromLatin1(d.Name), QStringLiteral("Karen Lund"), QString(), QString(),
                                      QString(), QString(), QString()}},
                                    booked);
        courses.Row({pharma, sub});
        const int line = ++c.LastRoomLine;
        roomLines.Row({line, c.Date8(first), QStringLiteral("15:00"), c.Date8(last), QStringLiteral("11:00"), d.Rooms, d.Rooms,
                       h.Types.first().Number, Null, d.Adults, 0, 0, product, c.Money(0), c.Money(0), c.Money(0), c.Money(0), false, 0, 0, 0,
                       false, 1, c.Money(1), home.Number, 0, false});
        roomLinks.Row({line, sub, 0});
        log(sub, futLogReservation, fustCreated, booked, rsConfirmed, QStringLiteral("Delegation booked"));
    }

    // The harbour conference of 40, cancelled a week ago.
    const TDateTime asked = TDemoContext::At(c.Today.addDays(-30), 11);
    const int harbour = reservation(rsCancelled,
                                    {{atGuest, QStringLiteral("Ole"), QStringLiteral("Friis"), QString(), QString(), QString(), QString(),
                                      QString(), QString()},
                                     {atCompany, QString(), QStringLiteral("Havneforeningen"), QStringLiteral("Ole Friis"),
                                      QStringLiteral("Kajen 3"), QStringLiteral("6700"), QStringLiteral("Esbjerg"), QString(), QString()}},
                                    asked);
    hallLine(harbour, plenary, 40, true, 1, 250);
    log(harbour, futLogReservation, fustCreated, asked, rsConfirmed, QStringLiteral("Conference booked"));
    log(harbour, futLogReservation, fustDestroyed, TDemoContext::At(c.Today.addDays(-7), 15), rsCancelled, QStringLiteral("Cancelled by the firm"));

    // The sales coordinator helps in the restaurant too.
    if (!h.Sales.isEmpty() && h.Restaurant != 0)
        c.Writer.Table(QStringLiteral("PersonelDepartmentsXtab"), {"UserIDNumber", "FK_Department"}).Row({h.Sales.first(), h.Restaurant});
}

}   // namespace demo

// The bookings of the first hotel's other resources: two parties at restaurant tables
// (chairs and table statuses, one line without a guest row), a party's bowling lanes of
// which two start today (and one not yet given a lane), a course as a main reservation
// with a plenary hall, a linked coffee room and an instructor, its participants'
// sub-reservations of which one waits for a place, a recurring weekly scheme with its
// exception days; then a busy day of the hall that takes three bookings at once and of both
// parts of the combined hall, and table bookings at night and early in the morning; last, a
// party at two tables set together, with a deposit asked and arrangement lines; last, two
// meetings of the conference lists in the day after tomorrow's halls: one with its host,
// three attendees (two of them with notes of their own), the four notes, a set-up, rooms,
// an external pax count, a plenary line and a deposit asked, and one of its host alone
// with a deposit received on its folio.
#include "tools/demo/DemoBooking.h"

namespace demo {

namespace {

const TDbValue NoValue;
// What the board meeting's host paid as a deposit.
constexpr double BoardDeposit = 450;

class THallBookingWriter {
public:
    explicit THallBookingWriter(TDemoContext& context)
        : c(context), h(c.Hotels.first()),
          Heads(c.Writer.Table(QStringLiteral("ReservationMain"),
                               {"REFERENCENUMBER", "HOTELNUMBER", "FkCustomerHotel", "ReservationType", "StaffID"})),
          Rows(c.Writer.Table(QStringLiteral("Reservations"),
                              {"ReferenceNumber", "GuestNumber", "Status", "ArrivalDate", "ArrivalTime", "DepartureDate",
                               "DepartureTime", "Adults", "GroupName", "USERID", "ReservationCreateDate"})),
          Addresses(c.Writer.Table(QStringLiteral("ReservationAddress"),
                                   {"AddressNumber", "ADDRESSTYPE", "FIRSTNAME", "LASTNAME", "ADDRESS1", "COUNTRYCODE", "CountryNumber"})),
          AddressLinks(c.Writer.Table(QStringLiteral("ReservationAddressXTab"),
                                      {"ADDRESSNUMBER", "AddressTypeNumber", "GUESTNUMBER", "REFERENCENUMBER"})),
          Lines(c.Writer.Table(QStringLiteral("ReservationConferenceLine"),
                               {"ReservationConfLineNumber", "ReferenceNumber", "GuestNo", "ConferenceRoomNumber",
                                "BookedConferenceRoomTypeNumber", "ArrivalDate", "ArrivalTime", "DepartureDate", "DepartureTime",
                                "Adults", "NumberOfRooms", "TableBooking", "ChairNumber", "TableStatus", "ProductNumber", "MaxPax",
                                "Plenum", "ScreenLine", "SchemePattern", "SchemeWeekDays", "LinkLineNumber", "FK_HallLineLinkNumber",
                                "FK_ChargeDepartment", "Children1", "Price", "PriceOverWritten", "TotalPrice"})),
          Courses(c.Writer.Table(QStringLiteral("ReservationReservationXtab"), {"FK_ReferenceNumber", "FK_ReferenceNumberSub"})),
          Participants(c.Writer.Table(QStringLiteral("ReservationMeetingXTab"),
                                      {"ReferenceNumber", "GuestNumber", "ReservationConfLineNumber", "Adults", "Children", "Children2"}))
    {
    }

    // A reservation of the hotel with its head row (and guest rows 1 .. AGuests) from the
    // first to the last day, the head's guest address named ALastName; made by ACreator a
    // week before (not after now) when one is given.
    int Reservation(int AType, int AStatus, const QDate& AFrom, const QDate& ATo, const QString& ALastName, int AGuests = 0,
                    const QString& AGroup = {}, int ACreator = 0)
    {
        const int reference = h.HotelNumber * 1000000 + ++h.ReservationSeries;
        const TDbValue creator = ACreator > 0 ? TDbValue(ACreator) : NoValue;
        const TDbValue code = ACreator > 0 ? TDbValue(c.StaffCodes.at(ACreator)) : NoValue;
        const TDbValue created = ACreator > 0 ? TDbValue(std::min(c.Now, TDemoContext::At(AFrom.addDays(-7), 11))) : NoValue;
        Heads.Row({reference, h.HotelNumber, h.CustomerNumber, AType, creator});
        const TDemoCountry& home = c.Countries[c.Home];
        for (int guest = 0; guest <= AGuests; ++guest) {
            Rows.Row({reference, guest, AStatus, c.Date8(AFrom), QStringLiteral("09:00"), c.Date8(ATo), QStringLiteral("17:00"),
                      guest == 0 ? std::max(1, AGuests) : 1, AGroup.isEmpty() ? NoValue : TDbValue(AGroup), code, created});
            const int address = ++c.LastAddress;
            Addresses.Row({address, atGuest, guest == 0 ? QStringLiteral("Anne") : QStringLiteral("Deltager %1").arg(guest), ALastName,
                           QStringLiteral("Havnegade %1").arg(reference % 100), home.Code, home.Number});
            AddressLinks.Row({address, atGuest, guest, reference});
        }
        return reference;
    }

    struct TLine {
        int Reference = 0;
        TDbValue Guest = 0;
        TDbValue Hall;
        int Type = 0;
        QDate Day;
        QString From, To;
        int Adults = 1;
        int Table = 0;
        TDbValue Chairs;
        TDbValue Status;
        TDbValue Product;
        TDbValue MaxPax;
        bool Plenum = false;
        int Screen = 1;
        int Scheme = 0;
        TDbValue WeekDays;
        TDbValue LinkedTo;
        QDate Until;   // the last day, when not the first
        TDbValue Children;
        TDbValue Price;
        TDbValue Overwritten;
        TDbValue Total;
    };

    int Line(const TLine& ALine)
    {
        const int number = ++c.LastConferenceLine;
        const QDate until = ALine.Until.isValid() ? ALine.Until : ALine.Day;
        Lines.Row({number, ALine.Reference, ALine.Guest, ALine.Hall, ALine.Type, c.Date8(ALine.Day), ALine.From, c.Date8(until), ALine.To,
                   ALine.Adults, 1, ALine.Table, ALine.Chairs, ALine.Status, ALine.Product, ALine.MaxPax, ALine.Plenum, ALine.Screen,
                   ALine.Scheme, ALine.WeekDays, ALine.LinkedTo, ALine.LinkedTo, h.Conference, ALine.Children, ALine.Price,
                   ALine.Overwritten, ALine.Total});
        return number;
    }

    TDemoContext& c;
    TDemoHotel& h;
    TDemoInserter& Heads;
    TDemoInserter& Rows;
    TDemoInserter& Addresses;
    TDemoInserter& AddressLinks;
    TDemoInserter& Lines;
    TDemoInserter& Courses;
    TDemoInserter& Participants;
};

// A deposit asked today of a confirmed reservation, made five days ago and not yet paid.
void AskDeposit(TDemoContext& c, int AReference, int AHotel, int ACreatedBy, const QString& ANote, double AAmount)
{
    const int deposit = ++c.LastFollowUp;
    FollowUpTable(c).Row({deposit, futDeposit, fustChanged, 0, fusNew, 1, TDemoContext::At(c.Today, 9),
                          TDemoContext::At(c.Today.addDays(-5), 10), ACreatedBy, Null, Null, AHotel, ANote, rsConfirmed, atGuest,
                          c.Money(AAmount), true, false, false});
    c.Writer.Table(QStringLiteral("ReservationFollowUpXTab"), {"FollowUpNumber", "GuestNumber", "ReferenceNumber"})
        .Row({deposit, 0, AReference});
}

}   // namespace

void WriteHallBookings(TDemoContext& c, const TDemoHallResources& r)
{
    if (c.Hotels.isEmpty() || r.TodaysTables.size() < 2 || r.Lanes.size() < 2)
        return;
    THallBookingWriter w(c);
    using Kind = THallTypeResourceType;
    const auto typeOf = [&r](Kind AKind) { return r.Resources.at(AKind).first; };
    const auto resourceOf = [&r](Kind AKind) { return r.Resources.at(AKind).second; };
    const QDate today = c.Today;

    // Restaurant tables tonight: one party seated (in house), one expected, and the first
    // party's table tomorrow, written without a guest row, cancelled.
    const int dinner = w.Reservation(rtSingle, rsConfirmed, today, today.addDays(1), QStringLiteral("Holm"));
    c.Restaurant.SeatedLine =
        w.Line({.Reference = dinner, .Hall = r.TodaysTables[0], .Type = r.TableType, .Day = today, .From = QStringLiteral("19:00"),
                .To = QStringLiteral("21:30"), .Adults = 4, .Table = 1, .Chairs = 4, .Status = rsInhouse});
    w.Line({.Reference = dinner, .Guest = NoValue, .Hall = NoValue, .Type = r.TableType, .Day = today.addDays(1), .From = QStringLiteral("19:00"),
            .To = QStringLiteral("21:00"), .Adults = 4, .Table = 1, .Chairs = 4, .Status = rsCancelled, .Screen = 2});
    const int supper = w.Reservation(rtSingle, rsConfirmed, today, today, QStringLiteral("Bech"));
    w.Line({.Reference = supper, .Hall = r.TodaysTables[1], .Type = r.TableType, .Day = today, .From = QStringLiteral("20:00"),
            .To = QStringLiteral("22:00"), .Adults = 2, .Table = 1, .Chairs = 2, .Status = rsConfirmed});

    // A party's bowling: two lanes from 18:00 today, one tomorrow, and one more asked for
    // today that no lane has been given yet.
    const int bowling = w.Reservation(rtSingle, rsConfirmed, today, today.addDays(1), QStringLiteral("Kjær"));
    const int laneType = typeOf(Kind::htrtBowling);
    for (int lane = 0; lane < 2; ++lane)
        w.Line({.Reference = bowling, .Hall = r.Lanes[lane], .Type = laneType, .Day = today, .From = QStringLiteral("18:00"),
                .To = QStringLiteral("19:00"), .Adults = 6, .Table = 1, .Status = rsConfirmed, .Screen = lane + 1});
    w.Line({.Reference = bowling, .Hall = r.Lanes[0], .Type = laneType, .Day = today.addDays(1), .From = QStringLiteral("18:00"),
            .To = QStringLiteral("19:00"), .Adults = 6, .Table = 1, .Status = rsConfirmed, .Screen = 3});
    w.Line({.Reference = bowling, .Hall = NoValue, .Type = laneType, .Day = today, .From = QStringLiteral("19:00"),
            .To = QStringLiteral("20:00"), .Adults = 4, .Table = 1, .Status = rsConfirmed, .Screen = 4});

    // A sailing course in two weeks for 20: the main reservation books the course, its plenary
    // hall with a coffee room linked to it, and the instructor; two sub-reservations bring
    // 5 participants and 3 on the waiting list.
    const QDate start = today.addDays(14), end = today.addDays(16);
    const int course = w.Reservation(rtMeeting, rsConfirmed, start, end, QStringLiteral("Sejlklubben"), 0, QStringLiteral("Sejlkursus"));
    const int product = c.Codes.ProductDayMeeting;
    w.Line({.Reference = course, .Hall = resourceOf(Kind::htrtMainReservation), .Type = typeOf(Kind::htrtMainReservation), .Day = start,
            .From = QStringLiteral("09:00"), .To = QStringLiteral("16:00"), .Adults = 0, .Product = product, .MaxPax = 20, .Until = end});
    const int plenum = w.Line({.Reference = course, .Hall = resourceOf(Kind::htrtHall), .Type = typeOf(Kind::htrtHall), .Day = start,
                               .From = QStringLiteral("08:30"), .To = QStringLiteral("16:30"), .Adults = 20, .Product = product,
                               .Plenum = true, .Screen = 2, .Until = end});
    w.Line({.Reference = course, .Hall = NoValue, .Type = typeOf(Kind::htrtHall), .Day = start, .From = QStringLiteral("10:00"),
            .To = QStringLiteral("10:30"), .Adults = 20, .Screen = 3, .LinkedTo = plenum});
    const int instructor = w.Line({.Reference = course, .Hall = resourceOf(Kind::htrtInstructor), .Type = typeOf(Kind::htrtInstructor),
                                   .Day = start, .From = QStringLiteral("09:00"), .To = QStringLiteral("16:00"), .Screen = 4, .Until = end});
    w.Participants.Row({course, 0, instructor, 1, 0, 0});
    w.Courses.Row({course, course});
    c.Course = {course, resourceOf(Kind::htrtMainReservation), {}, {}, start, end};
    const struct {
        int Status;
        QList<int> Adults;   // per participant row
    } subs[] = {{rsConfirmed, {2, 3}}, {rsWaitinglist, {3}}};
    for (const auto& sub : subs) {
        const int reference =
            w.Reservation(rtSingle, sub.Status, start, end, QStringLiteral("Kursist %1").arg(sub.Status), int(sub.Adults.size()));
        int pax = 0;
        for (const int adults : sub.Adults)
            pax += adults;
        const int line = w.Line({.Reference = reference, .Hall = resourceOf(Kind::htrtMainReservation),
                                 .Type = typeOf(Kind::htrtMainReservation), .Day = start, .From = QStringLiteral("09:00"),
                                 .To = QStringLiteral("16:00"), .Adults = pax, .Product = product, .Until = end});
        for (int guest = 1; guest <= sub.Adults.size(); ++guest)
            w.Participants.Row({reference, guest, line, sub.Adults[guest - 1], 0, 0});
        w.Courses.Row({course, reference});
        c.Course.Subs.append(reference);
        c.Course.SubPax.append(pax);
    }

    // Yoga on Mondays and Wednesdays in the hall for four weeks, without the second week's
    // Monday and with the last Wednesday moved.
    const QDate monday = today.addDays(8 - today.dayOfWeek());
    const int yoga = w.Reservation(rtMeeting, rsConfirmed, monday, monday.addDays(24), QStringLiteral("Yogaskolen"));
    w.Line({.Reference = yoga, .Hall = resourceOf(Kind::htrtHall), .Type = typeOf(Kind::htrtHall), .Day = monday,
            .From = QStringLiteral("17:00"), .To = QStringLiteral("18:30"), .Adults = 12, .Scheme = 1,
            .WeekDays = QStringLiteral("1,3"), .Until = monday.addDays(24)});
    w.Line({.Reference = yoga, .Hall = resourceOf(Kind::htrtHall), .Type = typeOf(Kind::htrtHall), .Day = monday.addDays(7),
            .From = QStringLiteral("17:00"), .To = QStringLiteral("18:30"), .Adults = 12, .Screen = 2, .Scheme = 7});
    w.Line({.Reference = yoga, .Hall = resourceOf(Kind::htrtHall), .Type = typeOf(Kind::htrtHall), .Day = monday.addDays(23),
            .From = QStringLiteral("18:00"), .To = QStringLiteral("19:30"), .Adults = 12, .Screen = 3, .Scheme = 8});

    // In three days the shared hall holds two meetings at once: a day office at its fixed
    // price and a meeting whose price was set by hand; both parts of the combined hall are
    // booked that morning.
    const QDate busy = today.addDays(3);
    const int office = w.Reservation(rtMeeting, rsConfirmed, busy, busy, QStringLiteral("Fredsted"));
    w.Line({.Reference = office, .Hall = r.SharedHall, .Type = r.HallType, .Day = busy, .From = QStringLiteral("10:00"),
            .To = QStringLiteral("12:00"), .Adults = 6, .Product = c.Codes.ProductDayOffice});
    const int meeting = w.Reservation(rtMeeting, rsConfirmed, busy, busy, QStringLiteral("Lindgaard"));
    w.Line({.Reference = meeting, .Hall = r.SharedHall, .Type = r.HallType, .Day = busy, .From = QStringLiteral("11:00"),
            .To = QStringLiteral("13:00"), .Adults = 4, .Product = c.Codes.ProductDayMeeting, .Children = 2,
            .Price = c.Money(300), .Overwritten = 1});
    const int parts = w.Reservation(rtMeeting, rsConfirmed, busy, busy, QStringLiteral("Vestergaard"));
    for (int part = 0; part < r.CombinedParts.size(); ++part)
        w.Line({.Reference = parts, .Hall = r.CombinedParts[part], .Type = r.HallType, .Day = busy,
                .From = part == 0 ? QStringLiteral("09:00") : QStringLiteral("10:00"), .To = QStringLiteral("12:00"), .Adults = 10,
                .Product = c.Codes.ProductDayMeeting, .Screen = part + 1});

    // Tomorrow's tables: a night party at 02:00 the night after, which belongs to tomorrow's
    // business day, and a breakfast at 07:30.
    if (r.TomorrowsTables.size() >= 2) {
        const int night = w.Reservation(rtSingle, rsConfirmed, today.addDays(1), today.addDays(2), QStringLiteral("Natravn"));
        w.Line({.Reference = night, .Hall = r.TomorrowsTables[0], .Type = r.TableType, .Day = today.addDays(2),
                .From = QStringLiteral("02:00"), .To = QStringLiteral("03:30"), .Adults = 3, .Table = 1, .Chairs = 3,
                .Status = rsConfirmed});
        const int breakfast = w.Reservation(rtSingle, rsConfirmed, today.addDays(1), today.addDays(1), QStringLiteral("Morgenfrisk"));
        w.Line({.Reference = breakfast, .Hall = r.TomorrowsTables[1], .Type = r.TableType, .Day = today.addDays(1),
                .From = QStringLiteral("07:30"), .To = QStringLiteral("09:00"), .Adults = 2, .Table = 1, .Chairs = 2,
                .Status = rsConfirmed});
    }
}

void WriteLinkedTableParty(TDemoContext& c)
{
    if (c.Hotels.isEmpty() || c.Restaurant.TableType == 0)
        return;
    THallBookingWriter w(c);
    const QDate day = c.Today.addDays(2);
    // Tables 73 and 74 of the day after tomorrow, the first set together with the second: a
    // party at 73 takes 74 as well.
    TDemoInserter& tables = c.Writer.Table(
        QStringLiteral("ConferenceRooms"),
        {"ConferenceRoomNumber", "Number", "Name", "HotelNumber", "ConferenceRoomTypeNumber", "Pax", "ChairNumber", "Istable", "TableDate"});
    TDemoInserter& collects = c.Writer.Table(QStringLiteral("ConferenceroomsXTab"), {"ConferenceRoomNumber", "CollectsConferenceRoomNumber"});
    const int joined = ++c.LastHall;
    tables.Row({joined, 73, QStringLiteral("Bord 3"), w.h.HotelNumber, c.Restaurant.TableType, 4, 1, 1, TDemoContext::At(day, 0)});
    const int added = ++c.LastHall;
    tables.Row({added, 74, QStringLiteral("Bord 4"), w.h.HotelNumber, c.Restaurant.TableType, 4, 2, 1, TDemoContext::At(day, 0)});
    for (const auto& [table, takes] : std::initializer_list<std::pair<int, int>>{{joined, joined}, {joined, added}, {added, added}})
        collects.Row({table, takes});

    // A birthday dinner for eight at the joined tables, a deposit asked and not yet paid,
    // and the welcome drink and menu ordered for the evening.
    const int party = w.Reservation(rtSingle, rsConfirmed, day, day, QStringLiteral("Lind"));
    w.Line({.Reference = party, .Hall = joined, .Type = c.Restaurant.TableType, .Day = day, .From = QStringLiteral("19:00"),
            .To = QStringLiteral("23:00"), .Adults = 8, .Table = 1, .Chairs = 8, .Status = rsConfirmed, .Price = c.Money(3600)});
    const int receptionist = w.h.Receptionists.isEmpty() ? 0 : w.h.Receptionists.first();
    AskDeposit(c, party, w.h.HotelNumber, receptionist, QStringLiteral("Deposit for the birthday dinner"), 1200);
    TDemoInserter& lines = c.Writer.Table(QStringLiteral("ArrangementLines"), {"ArrangementLineNumber", "Date", "Time", "WareNumber", "WareText",
                                                                               "PacketItemNumber", "Pieces", "Price", "TotalPrice"});
    TDemoInserter& links =
        c.Writer.Table(QStringLiteral("ArrangementReservationsXtab"), {"ArrangementLineNumber", "ReferenceNumber", "GuestNumber", "PlusProductLineNumber"});
    const struct {
        const char* Time;
        int Ware;
        const char* Text;
        double Price;
    } orders[] = {{"19:00", c.Codes.WareWelcomeDrink, "Welcome drink", 45},
                  {"19:30", c.CatalogueWares.at(QStringLiteral("Three-course menu")), "Three-course menu", 395}};
    for (const auto& o : orders) {
        const int number = ++c.LastArrangementLine;
        lines.Row({number, c.Date8(day), QString::fromLatin1(o.Time), o.Ware, QString::fromLatin1(o.Text), 0, 8, c.Money(o.Price),
                   c.Money(o.Price * 8)});
        links.Row({number, party, 0, 0});
    }
}

void WriteConferenceArrivalMeetings(TDemoContext& c)
{
    if (c.Hotels.isEmpty())
        return;
    TDemoHotel& h = c.Hotels.first();
    // The list halls "Sal D" and "Sal E" (DemoHallLists.cpp).
    const auto hallNamed = [&h](const char* AName) {
        for (const TDemoHall& hall : h.Halls)
            if (hall.Name == QLatin1String(AName))
                return hall;
        return TDemoHall();
    };
    const TDemoHall salD = hallNamed("Sal D"), salE = hallNamed("Sal E");
    if (salD.Number == 0 || salE.Number == 0)
        return;
    const QDate day = c.Today.addDays(2);
    const int staff = h.Sales.isEmpty() ? h.HotelUser : h.Sales.first();
    TDemoInserter& heads = c.Writer.Table(QStringLiteral("ReservationMain"),
                                          {"REFERENCENUMBER", "HOTELNUMBER", "FkCustomerHotel", "ReservationType", "StaffID"});
    TDemoInserter& rows = c.Writer.Table(QStringLiteral("Reservations"),
                                         {"ReferenceNumber", "GuestNumber", "Status", "ArrivalDate", "ArrivalTime", "DepartureDate",
                                          "DepartureTime", "Adults", "POINTOFSALE", "ProductNumber"});
    TDemoInserter& addresses = c.Writer.Table(
        QStringLiteral("ReservationAddress"), {"AddressNumber", "ADDRESSTYPE", "FIRSTNAME", "LASTNAME", "ADDRESS1", "CompanyForm", "COUNTRYCODE",
                                               "CountryNumber"});
    TDemoInserter& addressLinks =
        c.Writer.Table(QStringLiteral("ReservationAddressXTab"), {"ADDRESSNUMBER", "AddressTypeNumber", "GUESTNUMBER", "REFERENCENUMBER"});
    TDemoInserter& notes = c.Writer.Table(QStringLiteral("ReservationNotes"),
                                          {"ReferenceNumber", "GuestNumber", "NotePage", "FK_HotelCustomerNumber", "Text", "DateStamp"});
    TDemoInserter& lines = HallLineTable(c);
    TDemoInserter& participants = c.Writer.Table(QStringLiteral("ReservationMeetingXTab"),
                                                 {"ReferenceNumber", "GuestNumber", "ReservationConfLineNumber", "Adults", "Children", "Children2"});
    TDemoInserter& roomLines = RoomLineTable(c);
    TDemoInserter& roomLinks = c.Writer.Table(QStringLiteral("ReservationRoomLineXTab"), {"LINENUMBER", "ReferenceNumber", "GuestNumber"});
    const TDemoCountry& home = c.Countries[c.Home];
    constexpr int NotesOfAllHotels = -1;
    constexpr int Classroom = 2;   // the set-up "SKOLE" of DemoHallLists.cpp
    const TDbValue created(TDemoContext::At(c.Today.addDays(-10), 11));

    // A reservation of the meeting: its head row and host address, and one row and address
    // for each attendee.
    const auto meeting = [&](const QString& AHost, const QString& AFirm, const QString& AExternalPax,
                             const QList<std::pair<const char*, const char*>>& AAttendees, int APointOfSale) {
        const int reference = h.HotelNumber * 1000000 + ++h.ReservationSeries;
        heads.Row({reference, h.HotelNumber, h.CustomerNumber, rtMeeting, staff});
        for (int guest = 0; guest <= AAttendees.size(); ++guest) {
            rows.Row({reference, guest, rsConfirmed, c.Date8(day), QStringLiteral("09:00"), c.Date8(day.addDays(1)), QStringLiteral("16:00"),
                      1, APointOfSale, c.Codes.ProductDayMeeting});
            const int address = ++c.LastAddress;
            if (guest == 0)
                addresses.Row({address, atGuest, QString(), AFirm, AHost, AExternalPax, home.Code, home.Number});
            else
                addresses.Row({address, atGuest, QString::fromUtf8(AAttendees[guest - 1].first), QString::fromUtf8(AAttendees[guest - 1].second),
                               QString(), QString(), home.Code, home.Number});
            addressLinks.Row({address, atGuest, guest, reference});
        }
        return reference;
    };

    // The leadership seminar: two days in "Sal D" (the plenary line) with lunch in "Sal E",
    // four rooms, three attendees, the notes of every kind and a deposit asked.
    const int seminar = meeting(QStringLiteral("Lars Winther"), QStringLiteral("Nordlys Rådgivning"), QStringLiteral("12"),
                                {{"Mette", "Holst"}, {"Jonas", "Krog"}, {"Sofie", "Dahl"}}, c.Codes.PointOfSale[1]);
    const int plenary = ++c.LastConferenceLine;
    lines.Row({plenary, seminar, 0, salD.Number, salD.Type, c.Date8(day), QStringLiteral("09:00"), c.Date8(day.addDays(1)),
               QStringLiteral("16:00"), 14, 0, 0, 1, 0, c.Codes.ProductDayMeeting, c.Money(300), c.Money(8400), salD.Pax, true, 1,
               h.Conference, Classroom, QStringLiteral("Projector and two flip-overs")});
    lines.Row({++c.LastConferenceLine, seminar, 0, salE.Number, salE.Type, c.Date8(day), QStringLiteral("12:00"), c.Date8(day),
               QStringLiteral("13:00"), 14, 0, 0, 1, 0, c.Codes.ProductDayMeeting, c.Money(100), c.Money(1400), salE.Pax, false, 2,
               h.Conference, Null, Null});
    for (int guest = 1; guest <= 3; ++guest)
        participants.Row({seminar, guest, plenary, 1, 0, 0});
    const int roomLine = ++c.LastRoomLine;
    // Four rooms of two, not yet given their rooms.
    roomLines.Row({roomLine, c.Date8(day), QStringLiteral("15:00"), c.Date8(day.addDays(1)), QStringLiteral("11:00"), 4, 4,
                   h.Types.isEmpty() ? 0 : h.Types.first().Number, Null, 2, 0, 0, c.Codes.ProductDayMeeting, c.Money(0), c.Money(0),
                   c.Money(0), c.Money(0), false, 0, 0, 0, false, 1, c.Money(1), home.Number, 0, false});
    roomLinks.Row({roomLine, seminar, 0});
    const char* const texts[] = {"Guests arrive by bus at 08:45", "Coffee at 10:30 and 14:30", "Invoice to the firm, attention Lars Winther"};
    for (int page = 0; page < 3; ++page)
        notes.Row({seminar, 0, c.Codes.NoteHeadlines[page], NotesOfAllHotels, QString::fromUtf8(texts[page]), created});
    // The attendees' own notes: the first a reception and a sales note, the second an
    // arrangement note and an empty sales note, the third none.
    enum { ReceptionPage, ArrangementPage, SalesPage };
    const struct {
        int Guest;
        int Page;
        const char* Text;
    } attendeeNotes[] = {{1, ReceptionPage, "Arrives at noon on the first day"},
                         {1, SalesPage, "Vegetarian lunch"},
                         {2, ArrangementPage, "Needs a hearing loop in the hall"},
                         {2, SalesPage, ""}};
    for (const auto& n : attendeeNotes)
        notes.Row({seminar, n.Guest, c.Codes.NoteHeadlines[n.Page], NotesOfAllHotels, QString::fromUtf8(n.Text), created});
    AskDeposit(c, seminar, h.HotelNumber, staff, QStringLiteral("Deposit for the seminar"), 2500);

    // The board meeting: a morning in "Sal E" booked by its host alone.
    const int board = meeting(QStringLiteral("Birgitte Kamp"), QStringLiteral("Havnens Bestyrelse"), QString(), {}, c.Codes.PointOfSale[0]);
    lines.Row({++c.LastConferenceLine, board, 0, salE.Number, salE.Type, c.Date8(day), QStringLiteral("10:00"), c.Date8(day),
               QStringLiteral("11:30"), 6, 0, 0, 1, 0, c.Codes.ProductDayMeeting, c.Money(150), c.Money(900), salE.Pax, false, 1,
               h.Conference, Null, Null});
    // Its host paid a deposit at the desk yesterday, unasked, so that the seminar's deposit
    // still waits alone.
    const int receptionist = h.Receptionists.isEmpty() ? h.HotelUser : h.Receptionists.first();
    TBookingWriter(c).WriteReceivedDeposit(h, board, 0, BoardDeposit, receptionist, c.Today.addDays(-1));
}

}   // namespace demo

namespace demo {

void WriteTableWeek(TDemoContext& c)
{
    if (c.Hotels.isEmpty() || c.Restaurant.TableType == 0)
        return;
    THallBookingWriter w(c);
    TDemoInserter& tables = c.Writer.Table(
        QStringLiteral("ConferenceRooms"),
        {"ConferenceRoomNumber", "Number", "Name", "HotelNumber", "ConferenceRoomTypeNumber", "Pax", "ChairNumber", "Istable", "TableDate"});
    TDemoInserter& collects = c.Writer.Table(QStringLiteral("ConferenceroomsXTab"), {"ConferenceRoomNumber", "CollectsConferenceRoomNumber"});
    struct TBooking {
        int Table;   // 0 or 1: table 71 or 72 of the day
        const char* From;
        const char* To;
        int Adults;
        int Status;   // the table's own status
        const char* Guest;
    };
    // The first day: two lunches and a dinner at table 71 (the 12:15 lunch cannot share the
    // 12:00 one's hour), and at table 72 a breakfast before the restaurant's day, a lunch and
    // a late-night booking after it. Then a lunch and one or two dinners each day, and on the
    // last day a party just after midnight.
    const QList<TBooking> firstDay{{0, "12:00", "13:30", 2, rsConfirmed, "Abildgaard"},
                                   {0, "19:00", "21:30", 4, rsProvisional, "Bisgaard"},
                                   {0, "12:15", "13:45", 3, rsGuaranteed, "Clausen"},
                                   {1, "08:30", "09:30", 2, rsConfirmed, "Damgaard"},
                                   {1, "13:00", "14:00", 5, rsTentative, "Enevoldsen"},
                                   {1, "23:00", "23:45", 2, rsConfirmed, "Fogh"}};
    const char* const guests[] = {"Gregersen", "Hvid", "Iversen", "Juhl", "Kirk", "Lauridsen", "Mikkelsen",
                                  "Nygaard", "Overgaard", "Poulsen", "Quist", "Riis", "Steffensen", "Toft"};
    const int statuses[] = {rsConfirmed, rsProvisional, rsGuaranteed, rsWaitinglist, rsTentative};
    constexpr int FirstDay = 4, Days = 7;
    constexpr int CoverPrice = 350;
    int guest = 0, turn = 0;
    for (int d = 0; d < Days; ++d) {
        const QDate day = c.Today.addDays(FirstDay + d);
        int table[2] = {};
        for (int t = 0; t < 2; ++t) {
            table[t] = ++c.LastHall;
            tables.Row({table[t], 71 + t, QStringLiteral("Bord %1").arg(t + 1), w.h.HotelNumber, c.Restaurant.TableType, 4, t + 1, 1,
                        TDemoContext::At(day, 0)});
            collects.Row({table[t], table[t]});
        }
        QList<TBooking> bookings = firstDay;
        if (d > 0) {
            const auto next = [&] { return guests[guest++ % std::size(guests)]; };
            bookings = {{0, "12:00", "13:00", 2 + d % 3, statuses[d % 5], next()},
                        {1, "18:30", "20:30", 3 + d % 2, statuses[(d + 2) % 5], next()}};
            if (d % 2 == 0)
                bookings.append({0, "20:00", "22:00", 6, statuses[(d + 4) % 5], next()});
            // The last night a party comes on after midnight, in the restaurant's hour 0.
            if (d == Days - 1)
                bookings.append({1, "00:30", "01:30", 3, rsConfirmed, next()});
        }
        // Booked by the desk in turn, at a set price per cover: the staff sales of the tables.
        const QList<int>& desk = w.h.Receptionists;
        for (const TBooking& b : bookings) {
            const int booked = ++turn;
            const int creator = desk.isEmpty() ? 0 : desk[booked % int(desk.size())];
            const int reference = w.Reservation(rtSingle, rsConfirmed, day, day, QString::fromUtf8(b.Guest), 0, {}, creator);
            const TDbValue price = c.Money(CoverPrice * b.Adults);
            w.Line({.Reference = reference, .Hall = table[b.Table], .Type = c.Restaurant.TableType, .Day = day,
                    .From = QString::fromLatin1(b.From), .To = QString::fromLatin1(b.To), .Adults = b.Adults, .Table = 1,
                    .Chairs = b.Adults, .Status = b.Status, .Price = price, .Total = price});
        }
    }
}

}   // namespace demo

// What the hall lists and statistics read beyond the bookings: halls with their floor area in
// Description (some empty or not a number), set-ups with their places, an instructor with the
// customers who teach as it, and meetings in the first hotel's halls that the leads, week
// plan, automatic check-in and pre-charge tell apart: today's in a hall that checks in
// itself and one that does not, cancelled ones with their cancellation log, one on the first
// day of next month that starts before the hotel day, one with a line of no booked type and
// one whose evening ends after midnight. Written after every other part, so that their numbers stay.
#include "tools/demo/DemoBooking.h"
#include "tools/demo/DemoInternal.h"

namespace demo {

namespace {

// Meeting halls of the lists, shown from 80 on, clear of the other halls.
constexpr int FirstShownNumber = 80;

struct TListHall {
    const char* Name;
    int Pax;
    const char* FloorArea;   // Description
    bool AutoCheckinDisabled;
};
const TListHall ListHalls[] = {
    {"Sal D", 60, "140", false},
    {"Sal E", 30, "95", true},
    {"Foyer", 40, "", false},
    {"Terrasse", 50, "ca. 80", false},
};

// Table layouts of the set-ups: number, code, text, places as a share of the hall's Pax.
struct TLayout {
    int Number;
    const char* Code;
    const char* Text;
    int PaxPercent;
};
const TLayout Layouts[] = {{1, "U", "U-shape", 50}, {2, "SKOLE", "Classroom", 80}, {3, "BIO", "Theatre", 100}};

// A meeting of the lists: days from today, days long, status, guests, hall (index into the
// hotel's halls after the list halls are added), days before arrival it was cancelled.
struct TListMeeting {
    int Day;
    int Nights;
    int Status;
    int Attendees;
    int Hall;
    int CancelledDaysBefore;
};

}   // namespace

void WriteHallListData(TDemoContext& c)
{
    if (c.Hotels.isEmpty())
        return;
    TDemoHotel& h = c.Hotels.first();
    if (h.Halls.isEmpty())
        return;
    const int hallType = h.Halls.first().Type;
    TDemoInserter& halls = c.Writer.Table(QStringLiteral("ConferenceRooms"),
                                          {"ConferenceRoomNumber", "Number", "Name", "HotelNumber", "ConferenceRoomTypeNumber", "Pax",
                                           "ChairNumber", "Istable", "MarkAsDeleted", "Description", "AutoCheckinDisabled"});
    TDemoInserter& collects =
        c.Writer.Table(QStringLiteral("ConferenceroomsXTab"), {"ConferenceRoomNumber", "CollectsConferenceRoomNumber"});
    const int firstListHall = int(h.Halls.size());
    int shown = FirstShownNumber;
    for (const TListHall& l : ListHalls) {
        TDemoHall hall;
        hall.Number = ++c.LastHall;
        hall.Type = hallType;
        hall.Pax = l.Pax;
        hall.Name = QString::fromUtf8(l.Name);
        halls.Row({hall.Number, shown++, hall.Name, h.HotelNumber, hall.Type, hall.Pax, hall.Pax, 0, false,
                   QString::fromUtf8(l.FloorArea), l.AutoCheckinDisabled});
        collects.Row({hall.Number, hall.Number});
        h.Halls.append(hall);
    }

    // Two set-ups of every hall of the hotel: the first one's places are its work stations.
    TDemoInserter& layouts = c.Writer.Table(QStringLiteral("ConferenceroomTables"), {"ConferenceRoomTableNumber", "Description", "SortNumber", "Text"});
    for (const TLayout& l : Layouts)
        layouts.Row({l.Number, QString::fromUtf8(l.Code), l.Number, QString::fromUtf8(l.Text)});
    TDemoInserter& setups = c.Writer.Table(QStringLiteral("ConferenceroomSetup"),
                                           {"ConferenceRoomSetupNumber", "ConferenceRoomNumber", "ConferenceRoomTableNumber", "DefaultPax",
                                            "MaxPax", "IsDefaultSetupForHall"});
    int setup = 0;
    for (int i = 0; i < h.Halls.size(); ++i) {
        const TDemoHall& hall = h.Halls[i];
        for (int k = 0; k < 2; ++k) {
            const TLayout& l = Layouts[(i + k) % std::size(Layouts)];
            const int places = std::max(1, hall.Pax * l.PaxPercent / 100);
            setups.Row({++setup, hall.Number, l.Number, places / 2, places, k == 0});
        }
    }

    // The customers who teach as the instructor resource.
    if (h.Instructor > 0 && c.Guests.size() >= 2) {
        TDemoInserter& teachers = c.Writer.Table(QStringLiteral("CustomerConferenceRoomXtab"), {"FK_ConferenceRoomNumber", "FK_CustomerNumber"});
        teachers.Row({h.Instructor, c.Guests[0].Customer});
        teachers.Row({h.Instructor, c.Guests[1].Customer});
    }

    // The meetings, booked through the demo's own booking writer.
    const int salD = firstListHall, salE = firstListHall + 1, foyer = firstListHall + 2;
    const QDate nextMonth = QDate(c.Today.year(), c.Today.month(), 1).addMonths(1);
    const int toNextMonth = int(c.Today.daysTo(nextMonth));
    const TListMeeting meetings[] = {
        {0, 0, rsConfirmed, 18, salD, 0},
        {0, 0, rsGuaranteed, 12, salE, 0},
        {-6, 1, rsOutOfHouse, 45, salD, 0},
        {-9, 0, rsCancelled, 25, 0, 12},
        {12, 1, rsCancelled, 8, foyer, 3},
        {toNextMonth, 0, rsConfirmed, 30, salD, 0},
        {5, 0, rsProvisional, 4, salE, 0},
    };
    TBookingWriter writer(c);
    QList<TBooking> written;
    for (int m = 0; m < int(std::size(meetings)); ++m) {
        const TListMeeting& meeting = meetings[m];
        TBooking b;
        b.Hotel = &h;
        b.Reference = h.HotelNumber * 1000000 + ++h.ReservationSeries;
        b.Kind = m == 2 ? rtConference : rtMeeting;
        b.Status = meeting.Status;
        b.Arrival = c.Today.addDays(meeting.Day);
        b.Departure = b.Arrival.addDays(meeting.Nights);
        b.Attendees = meeting.Attendees;
        b.Hall = meeting.Hall;
        b.Product = b.Kind == rtConference ? c.Codes.ProductConference : c.Codes.ProductDayMeeting;
        b.Staff = h.Sales.isEmpty() ? h.HotelUser : h.Sales[m % h.Sales.size()];
        b.Guest = GuestForBooking(c);
        if (!c.Companies.isEmpty())
            b.Company = m % 2 == 0 && !c.Companies.first().Agency ? 0 : -1;
        b.Segment = c.Codes.Segment[3];
        b.Purpose = c.Codes.Purpose[2];
        b.PointOfSale = c.Codes.PointOfSale[m % 2];
        b.GuestType = c.Codes.GuestType[1];
        b.PaymentWare = c.Codes.WareInvoice;
        // Booked from four to forty days ahead, never after the demo's present.
        const QDate created = std::min(b.Arrival.addDays(-4 - 6 * m), c.Today.addDays(-1));
        b.Created = TDemoContext::At(created, 10 + m);
        if (b.Status == rsCancelled) {
            b.CancelCode = c.Codes.Cancellation[m % std::size(c.Codes.Cancellation)];
            b.CancellationNumber = h.HotelNumber * 1000000 + ++h.CancellationSeries;
            b.Cancelled = std::min(TDemoContext::At(b.Arrival.addDays(-meeting.CancelledDaysBefore), 14), TDateTime(c.Now - OneHour));
        }
        writer.Write(b);
        written << b;
    }

    // The lines the writer does not make: an early start on the first of next month (before
    // the hotel day begins), a line of no booked type and an evening that ends after midnight.
    TDemoInserter& lines = c.Writer.Table(QStringLiteral("ReservationConferenceLine"),
                                          {"ReservationConfLineNumber", "ReferenceNumber", "GuestNo", "ConferenceRoomNumber",
                                           "BookedConferenceRoomTypeNumber", "ArrivalDate", "ArrivalTime", "DepartureDate",
                                           "DepartureTime", "Adults", "Children1", "Children2", "NumberOfRooms", "TableBooking",
                                           "ProductNumber", "MaxPax", "ScreenLine", "FK_ChargeDepartment"});
    const TBooking& early = written[5];
    const TDemoHall& earlyHall = h.Halls[early.Hall];
    lines.Row({++c.LastConferenceLine, early.Reference, 0, earlyHall.Number, earlyHall.Type, c.Date8(early.Arrival),
               QStringLiteral("05:30"), c.Date8(early.Arrival), QStringLiteral("08:00"), 6, 0, 0, 1, 0,
               c.Codes.ProductDayMeeting, earlyHall.Pax, 2, h.Conference});
    const TBooking& small = written[6];
    const TDemoHall& smallHall = h.Halls[small.Hall];
    lines.Row({++c.LastConferenceLine, small.Reference, 0, smallHall.Number, Null, c.Date8(small.Arrival), QStringLiteral("17:00"),
               c.Date8(small.Arrival), QStringLiteral("18:00"), 2, 1, 0, 1, 0, c.Codes.ProductDayMeeting, smallHall.Pax, 2,
               h.Conference});
    const TBooking& past = written[2];
    const TDemoHall& pastHall = h.Halls[past.Hall];
    lines.Row({++c.LastConferenceLine, past.Reference, 0, pastHall.Number, pastHall.Type, c.Date8(past.Arrival), QStringLiteral("19:00"),
               c.Date8(past.Arrival.addDays(1)), QStringLiteral("01:00"), 3, 0, 0, 1, 0, c.Codes.ProductConference, pastHall.Pax,
               3, h.Conference});
    // The change logs the writer left for later.
    WriteChangeLogs(c);
}

}   // namespace demo

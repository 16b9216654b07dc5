// What the hall occupancy statistics read beyond the other hall bookings: two parties in
// the first hotel's terrace over a weekend, one three weeks before the demo's present and
// one three weeks after it, each from Saturday evening to Monday morning (across two
// midnights and both weekend days), and a Sunday lunch in the same weeks, booked by a
// leisure and a business customer at two points of sale.
#include "tools/demo/DemoBooking.h"
#include "tools/demo/DemoInternal.h"

namespace demo {

namespace {

// Indexes into Codes.Segment and Codes.PointOfSale.
constexpr int SegmentBusiness = 0, SegmentLeisure = 1;
constexpr int PointOfSalePhone = 0, PointOfSaleMail = 1;
constexpr int WeeksAway = 3;

}   // namespace

void WriteHallOccupancyBookings(TDemoContext& c)
{
    if (c.Hotels.isEmpty())
        return;
    TDemoHotel& h = c.Hotels.first();
    const TDemoHall* terrace = nullptr;
    for (const TDemoHall& hall : h.Halls)
        if (hall.Name == QLatin1String("Terrasse"))
            terrace = &hall;
    if (!terrace)
        return;
    TDemoInserter& heads = c.Writer.Table(QStringLiteral("ReservationMain"), {"REFERENCENUMBER", "HOTELNUMBER", "FkCustomerHotel", "ReservationType"});
    TDemoInserter& rows = c.Writer.Table(QStringLiteral("Reservations"),
                                         {"ReferenceNumber", "GuestNumber", "Status", "ArrivalDate", "ArrivalTime", "DepartureDate",
                                          "DepartureTime", "Adults", "MarketSegment", "POINTOFSALE", "TotalPrice"});
    TDemoInserter& addresses = c.Writer.Table(QStringLiteral("ReservationAddress"),
                                              {"AddressNumber", "ADDRESSTYPE", "FIRSTNAME", "LASTNAME", "ADDRESS1", "COUNTRYCODE", "CountryNumber"});
    TDemoInserter& addressLinks =
        c.Writer.Table(QStringLiteral("ReservationAddressXTab"), {"ADDRESSNUMBER", "AddressTypeNumber", "GUESTNUMBER", "REFERENCENUMBER"});
    TDemoInserter& lines = c.Writer.Table(QStringLiteral("ReservationConferenceLine"),
                                          {"ReservationConfLineNumber", "ReferenceNumber", "GuestNo", "ConferenceRoomNumber",
                                           "BookedConferenceRoomTypeNumber", "ArrivalDate", "ArrivalTime", "DepartureDate",
                                           "DepartureTime", "Adults", "Children1", "Children2", "NumberOfRooms", "TableBooking",
                                           "ProductNumber", "MaxPax", "ScreenLine", "FK_ChargeDepartment"});
    const TDemoCountry& home = c.Countries[c.Home];
    const auto book = [&](const QDate& AFrom, const QString& AStart, const QDate& ATo, const QString& AEnd, int AAdults,
                          const char* ALastName, int ASegment, int APointOfSale) {
        const int reference = h.HotelNumber * 1000000 + ++h.ReservationSeries;
        const int status = ATo < c.Today ? rsOutOfHouse : rsConfirmed;
        heads.Row({reference, h.HotelNumber, h.CustomerNumber, rtMeeting});
        // The hall hire is no room price: a departed party's stay totals nothing beside it.
        rows.Row({reference, 0, status, c.Date8(AFrom), AStart, c.Date8(ATo), AEnd, AAdults, c.Codes.Segment[ASegment],
                  c.Codes.PointOfSale[APointOfSale], 0});
        const int address = ++c.LastAddress;
        addresses.Row({address, atGuest, QStringLiteral("Karen"), QString::fromUtf8(ALastName), QStringLiteral("Strandvejen %1").arg(reference % 100),
                       home.Code, home.Number});
        addressLinks.Row({address, atGuest, 0, reference});
        lines.Row({++c.LastConferenceLine, reference, 0, terrace->Number, terrace->Type, c.Date8(AFrom), AStart, c.Date8(ATo), AEnd,
                   AAdults, 0, 0, 1, 0, c.Codes.ProductDayMeeting, terrace->Pax, 1, h.Conference});
    };
    for (const int weeks : {-WeeksAway, WeeksAway}) {
        // The Saturday of the week that many weeks away.
        const QDate week = c.Today.addDays(7 * weeks);
        const QDate saturday = week.addDays(6 - week.dayOfWeek());
        book(saturday, QStringLiteral("20:00"), saturday.addDays(2), QStringLiteral("10:00"), 35, "Weekendfest", SegmentLeisure,
             PointOfSalePhone);
        book(saturday.addDays(1), QStringLiteral("12:00"), saturday.addDays(1), QStringLiteral("15:30"), 18, "Søndagsfrokost",
             SegmentBusiness, PointOfSaleMail);
    }
}

}   // namespace demo

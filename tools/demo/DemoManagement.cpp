// The management figures of the demo, written after every booking: the MIS table's rows of
// each booked night and hall day as the database's MIS computation leaves them, its history
// snapshots and budget, the StatisticLeads log and the first hotel's manual additions (the
// segment shown as occupied in the hotel manager's report is the code tables'). Nothing here
// draws a random number: every choice follows from a reference number, so that the rows
// before stay.
#include "tools/demo/DemoBooking.h"

#include <cmath>
#include <map>
#include <tuple>

namespace demo {

namespace {

// TMISValueType as the MIS table stores it.
enum { mvtRooms = 1, mvtHalls = 2, mvtDaymeetings = 3, mvtRestaurant = 4, mvtOther = 5 };
// The first of the nine provision ware types (wtProvisionOnBillDK) and their count.
constexpr int FirstProvisionWareType = 10, ProvisionWareTypes = 9;
// TStatisticLeadsType.
enum { slEarlyCheckout = 1, slProlong = 2 };
// VAT rates of rooms and of meals, halls and extras, in percent of the net amount.
constexpr double RoomVat = 12, OtherVat = 25;
// Meal prices per adult inside a package, as the folios post them.
constexpr double BreakfastShare = 150, DinnerShare = 375;
// Every OwnerEvery-th stay is an owner's stay in the flat they own; every ProvisionEvery-th
// agency booking's provision is on account rather than on the bill.
constexpr int OwnerEvery = 11;
// Extras: a restaurant evening on every RestaurantEvery-th stay, parking on every
// ParkingEvery-th; an early check-out on every EarlyEvery-th departed stay of two nights or
// more, a prolongation on every ProlongEvery-th stay in house; a moved-booking correction on
// every MovedEvery-th stay.
constexpr int RestaurantEvery = 4, ParkingEvery = 5, EarlyEvery = 6, ProlongEvery = 3, MovedEvery = 7;
constexpr double RestaurantPerAdult = 320, Parking = 150, ProvisionPercent = 10;

double Vat(double AAmount, double APercent)
{
    return std::round(AAmount * APercent / (100 + APercent) * 100) / 100;
}

// The MIS table's columns, in the order its rows are written.
const QStringList MisColumns{
    "AccountNumber",     "ActualAdult",       "ActualChildren1",  "ActualChildren2",     "ActualNumberOfRooms",
    "ActualPackage",     "ActualPrice",       "ActualVatOfPackage", "ActualVatOfPrice",  "ActualWareCount",
    "BookedAdult",       "BookedChildren1",   "BookedChildren2",  "BookedNumberOfRooms", "BookedPackage",
    "BookedPrice",       "BookedVatOfPackage", "BookedVatOfPrice", "BookedWareCount",    "CampaignCode",
    "CorrectionDeleted", "CorrectionMoved",   "DateStamp",        "DepartmentNumber",    "FolioNumber",
    "GuestNumber",       "HotelCustomerNumber", "IsPackage",      "MISData",             "OwnerReservation",
    "PointOfSaleNumber", "ProductNumber",     "ProductWareLinkNumber", "ProjectCode",    "ReadOnly",
    "ReferenceNumber",   "ReservationStatus", "Room_HallType",    "RoomTypeNumber",      "SegmentNumber",
    "StaffID",           "Text",              "ValueType",        "WareGroupNumber",     "WareNumber",
    "WareType"};

// One MIS row before it is written: the figures go to the actual or the booked columns by
// its day.
struct TMisRow {
    QDate Day;
    int ValueType = mvtRooms;
    int Account = 0, Department = 0, Ware = 0, WareType = 0, RoomType = 0, Link = 0;
    int Rooms = 0, Adults = 0, Children = 0, Wares = 0;
    double Price = 0, PriceVat = 0, Package = 0, PackageVat = 0;
    bool IsPackage = false, Deleted = false, Moved = false, Owner = false;
    QString Text;
};

class TMisWriter {
public:
    explicit TMisWriter(TDemoContext& context)
        : c(context), Rows(c.Writer.Table(QStringLiteral("MISTable"), MisColumns))
    {
    }

    // The rows of one booking: nights, its halls, extras, provision and corrections.
    void Write(const TDemoContext::TBooked& b)
    {
        const bool held = b.Status != rsWaitinglist && b.Status != rsCancelled && b.Status != rsNoShow;
        if (!held) {
            if (b.Status == rsCancelled && !b.Lines.isEmpty())
                WriteDeletion(b);
            return;
        }
        const bool owner = b.Reference % OwnerEvery == 0;
        for (const TDemoContext::TBookedLine& line : b.Lines)
            WriteLine(b, line, owner);
        if (b.Hall >= 0)
            WriteHalls(b);
        WriteExtras(b, owner);
    }

private:
    void WriteLine(const TDemoContext::TBooked& b, const TDemoContext::TBookedLine& line, bool owner)
    {
        const TDemoHotel& h = *b.Hotel;
        const bool breakfast = b.Product != c.Codes.ProductRoomOnly && b.Product != c.Codes.ProductDayRoom
                               && b.Product != c.Codes.ProductDayMeeting && b.Product != c.Codes.ProductDayOffice;
        const bool dinner = b.Product == c.Codes.ProductHalfBoard || b.Product == c.Codes.ProductWeekend;
        // A day room holds its day and no night.
        const bool dayRoom = b.Arrival == b.Departure;
        const QDate end = dayRoom ? b.Arrival.addDays(1) : b.Departure;
        for (QDate day = b.Arrival; day < end; day = day.addDays(1)) {
            const double total = dayRoom ? line.FirstPrice : DayPrice(c, h, line.Type, b.Product, day, line.Adults, line.Children);
            const double meals = dayRoom ? 0 : line.Adults * ((breakfast ? BreakfastShare : 0) + (dinner ? DinnerShare : 0));
            TMisRow room;
            room.Day = day;
            room.Account = 1010;
            room.Department = h.Reception;
            room.Ware = c.Codes.WareRoom;
            room.RoomType = h.Types[line.Type].Number;
            room.Link = meals > 0 ? ++LastLink : 0;
            room.Rooms = 1;
            room.Adults = line.Adults;
            room.Children = line.Children;
            room.Wares = 1;
            room.Price = total - meals;
            room.PriceVat = Vat(room.Price, RoomVat);
            room.Package = meals;
            // The VAT of each meal as its package row carries it.
            room.PackageVat = (breakfast && !dayRoom ? Vat(line.Adults * BreakfastShare, OtherVat) : 0)
                              + (dinner && !dayRoom ? Vat(line.Adults * DinnerShare, OtherVat) : 0);
            room.Owner = owner;
            Put(b, line.GuestNumber, room);
            // The package's meals, booked to the restaurant under the room row's link.
            const auto package = [&](int AWare, int AAccount, double AShare) {
                TMisRow meal;
                meal.Day = day;
                meal.ValueType = mvtRestaurant;
                meal.Account = AAccount;
                meal.Department = h.Restaurant;
                meal.Ware = AWare;
                meal.RoomType = room.RoomType;
                meal.Link = room.Link;
                meal.Adults = line.Adults;
                meal.Wares = line.Adults;
                meal.Package = line.Adults * AShare;
                meal.PackageVat = Vat(meal.Package, OtherVat);
                meal.IsPackage = true;
                meal.Owner = owner;
                Put(b, line.GuestNumber, meal);
            };
            if (dayRoom)
                continue;
            if (breakfast && line.Adults > 0)
                package(c.Codes.WareBreakfast, 1020, BreakfastShare);
            if (dinner && line.Adults > 0)
                package(c.Codes.WareDinner, 1030, DinnerShare);
        }
    }

    // A conference's halls (halls) and a meeting's (day meetings), day by day.
    void WriteHalls(const TDemoContext::TBooked& b)
    {
        const TDemoHall& hall = b.Hotel->Halls[b.Hall];
        for (int d = 0; d < std::max(1, int(b.Arrival.daysTo(b.Departure))); ++d) {
            TMisRow row;
            row.Day = b.Arrival.addDays(d);
            row.ValueType = b.Kind == rtMeeting ? mvtDaymeetings : mvtHalls;
            row.Account = 1060;
            row.Department = b.Hotel->Conference;
            row.Ware = c.Codes.WareHall;
            row.RoomType = hall.Type;
            row.Rooms = 1;
            row.Adults = b.Attendees;
            row.Wares = 1;
            row.Price = HallDayPrice(hall);
            row.PriceVat = Vat(row.Price, OtherVat);
            Put(b, 0, row);
        }
    }

    // A restaurant evening, parking, the provision of an agency booking and a moved-booking
    // correction, on the first day of the stay.
    void WriteExtras(const TDemoContext::TBooked& b, bool owner)
    {
        if (b.Lines.isEmpty())
            return;
        const TDemoHotel& h = *b.Hotel;
        const int adults = b.Lines.first().Adults;
        const int roomType = h.Types[b.Lines.first().Type].Number;
        const auto extra = [&](int AValueType, int AAccount, int ADepartment, int AWare, int AAdults, double APrice) {
            TMisRow row;
            row.Day = b.Arrival;
            row.ValueType = AValueType;
            row.Account = AAccount;
            row.Department = ADepartment;
            row.Ware = AWare;
            row.RoomType = roomType;
            row.Adults = AAdults;
            row.Wares = 1;
            row.Price = APrice;
            row.PriceVat = Vat(APrice, OtherVat);
            row.Owner = owner;
            Put(b, 0, row);
        };
        if (b.Reference % RestaurantEvery == 0 && adults > 0)
            extra(mvtRestaurant, 1030, h.Restaurant, c.Codes.WareRestaurant, adults, RestaurantPerAdult * adults);
        if (b.Reference % ParkingEvery == 0)
            extra(mvtOther, 1050, h.Reception, c.Codes.WareParking, 0, Parking);
        if (b.ViaAgency) {
            // The agency's commission of the first night, a cost of the room turnover.
            TMisRow row;
            row.Day = b.Arrival;
            row.Account = 1010;
            row.Department = h.Accounts;
            row.RoomType = roomType;
            row.WareType = FirstProvisionWareType + b.Reference % ProvisionWareTypes;
            row.Price = -std::round(b.Lines.first().FirstPrice * ProvisionPercent) / 100;
            row.PriceVat = Vat(row.Price, RoomVat);
            row.Text = QStringLiteral("Provision");
            Put(b, 0, row);
        }
        if (b.Reference % MovedEvery == 0 && b.Arrival < b.Departure) {
            // A stay that was moved by a day: its first night leaves the day it was on and
            // arrives on the next, rooms and persons unchanged.
            const double price = b.Lines.first().FirstPrice;
            for (const int shift : {0, 1}) {
                TMisRow row;
                row.Day = b.Arrival.addDays(shift);
                row.Account = 1010;
                row.Department = h.Reception;
                row.RoomType = roomType;
                row.Price = shift == 0 ? -price : price;
                row.PriceVat = Vat(row.Price, RoomVat);
                row.Moved = true;
                row.Owner = owner;
                Put(b, 0, row);
            }
        }
    }

    // A cancelled booking's first night leaves the turnover it was counted in.
    void WriteDeletion(const TDemoContext::TBooked& b)
    {
        const TDemoHotel& h = *b.Hotel;
        TMisRow row;
        row.Day = b.Arrival;
        row.Account = 1010;
        row.Department = h.Reception;
        row.RoomType = h.Types[b.Lines.first().Type].Number;
        row.Price = -b.Lines.first().FirstPrice;
        row.PriceVat = Vat(row.Price, RoomVat);
        row.Deleted = true;
        Put(b, 0, row);
    }

    void Put(const TDemoContext::TBooked& b, int guestNumber, const TMisRow& r)
    {
        const bool booked = r.Day >= c.Today;
        const auto actual = [booked](const TDbValue& v) { return booked ? TDbValue(0) : v; };
        const auto ahead = [booked](const TDbValue& v) { return booked ? v : TDbValue(0); };
        const auto money = [this](double v) { return c.Money(v); };
        const TDbValue zero = c.Money(0);
        Rows.Row({r.Account, actual(r.Adults), actual(r.Children), actual(0), actual(r.Rooms),
                  booked ? zero : money(r.Package), booked ? zero : money(r.Price), booked ? zero : money(r.PackageVat),
                  booked ? zero : money(r.PriceVat), actual(r.Wares), ahead(r.Adults), ahead(r.Children), ahead(0),
                  ahead(r.Rooms), booked ? money(r.Package) : zero, booked ? money(r.Price) : zero,
                  booked ? money(r.PackageVat) : zero, booked ? money(r.PriceVat) : zero, ahead(r.Wares), Null, r.Deleted,
                  r.Moved, c.Date8(r.Day), r.Department, Null, guestNumber, b.Hotel->CustomerNumber, r.IsPackage, 0, r.Owner,
                  b.PointOfSale, b.Product ? TDbValue(b.Product) : Null, r.Link ? TDbValue(r.Link) : Null, Null, false,
                  b.Reference, b.Status, 0, r.RoomType, b.Segment, b.Staff, r.Text.isEmpty() ? Null : TDbValue(r.Text),
                  r.ValueType, Null, r.Ware ? TDbValue(r.Ware) : Null, r.WareType ? TDbValue(r.WareType) : Null});
        if (r.ValueType == mvtRooms || r.ValueType == mvtHalls || r.ValueType == mvtDaymeetings)
            Kept.push_back({&b, guestNumber, r});
    }

public:
    // The rows of rooms, halls and day meetings as they were written, for the history.
    struct TKept {
        const TDemoContext::TBooked* Booking;
        int GuestNumber;
        TMisRow Row;
    };
    std::vector<TKept> Kept;

private:
    TDemoContext& c;
    TDemoInserter& Rows;
    int LastLink = 0;
};

// MISHistory: on the first day of each past month, the sold lines of that month's days as
// they stood then, of the bookings made before it; one row per hotel, day, value type,
// segment, point of sale, product, room type, reservation, account, department, guest type,
// purpose, staff member and ware.
void WriteHistory(TDemoContext& c, const std::vector<TMisWriter::TKept>& kept)
{
    TDemoInserter& history = c.Writer.Table(
        QStringLiteral("MISHistory"),
        {"SystemDate", "DateStamp", "FK_HotelCustomerNumber", "ValueType", "FK_SegmentNumber", "FK_PointOfSaleNumber",
         "FK_ProdutNumber", "RoomTypeNumber", "FK_ReferenceNumber", "FK_AccountNumber", "FK_DepartmentNumber",
         "FK_GuestTypeNumber", "FK_PurposeCodeNumber", "FK_StaffId", "FK_WareNumber", "Room_HallType", "Adult", "Children1",
         "Children2", "NumberOfRooms", "Price", "Package", "VATOfPrice", "VATOfPackage", "ActualWareCount",
         "BookedWareCount"});
    struct TSum {
        int Adults = 0, Children = 0, Rooms = 0, Wares = 0;
        double Price = 0, Package = 0, PriceVat = 0, PackageVat = 0;
    };
    for (QDate snapshot(c.First.year(), c.First.month(), 1); snapshot < c.Today; snapshot = snapshot.addMonths(1)) {
        if (snapshot < c.First)
            continue;
        using TKey = std::tuple<QDate, int, int, int, int, int, int, int, int, int, int, int, int, int>;
        std::map<TKey, TSum> sums;
        const QDate monthEnd = snapshot.addMonths(1);
        for (const TMisWriter::TKept& k : kept) {
            const TDemoContext::TBooked& b = *k.Booking;
            const TMisRow& r = k.Row;
            // Provision and corrections carry no ware; the history keeps the sold lines.
            if (r.Day < snapshot || r.Day >= monthEnd || r.Ware == 0 || double(b.Created) >= double(TDemoContext::At(snapshot, 0)))
                continue;
            TSum& s = sums[TKey{r.Day, b.Hotel->CustomerNumber, r.ValueType, b.Segment, b.PointOfSale, b.Product, r.RoomType,
                                b.Reference, r.Account, r.Department, b.GuestType, b.Purpose, b.Staff, r.Ware}];
            s.Adults += r.Adults;
            s.Children += r.Children;
            s.Rooms += r.Rooms;
            s.Wares += r.Wares;
            s.Price += r.Price;
            s.Package += r.Package;
            s.PriceVat += r.PriceVat;
            s.PackageVat += r.PackageVat;
        }
        for (const auto& [key, s] : sums) {
            const auto& [day, hotel, valueType, segment, pos, product, roomType, reference, account, department, guestType,
                         purpose, staff, ware] = key;
            history.Row({TDemoContext::At(snapshot, 0), TDemoContext::At(day, 0), hotel, valueType, segment, pos, product,
                         roomType, reference, account, department, guestType, purpose, staff, ware, 0, s.Adults, s.Children,
                         0, s.Rooms, c.Money(s.Price), c.Money(s.Package), c.Money(s.PriceVat), c.Money(s.PackageVat), 0,
                         s.Wares});
        }
    }
}

// MISBudget: each hotel's room turnover budget of every month of the demo.
void WriteBudget(TDemoContext& c)
{
    TDemoInserter& budget = c.Writer.Table(
        QStringLiteral("MISBudget"),
        {"HotelNumber", "FromDate", "ToDate", "PeriodType", "TurnoverType", "TypeValue", "ValueType", "InclVAT",
         "BudgetTurnoverValue", "ExpectedTurnoverValue", "PreviousIndex", "DateForPreviousIndex", "CampaignCodeNumber",
         "OwnerReservationNumber", "POSNumber", "ProjectCodeNumber", "ReservationStatusNumber", "RoomTypeNumber",
         "SegmentNumber", "StaffID"});
    // PeriodType 2: a month; TurnoverType 3: the MIS period turnover.
    constexpr int Month = 2, MisPeriod = 3;
    constexpr double Occupancy = 0.72, Expected = 0.95, Index = 1.04;
    for (const TDemoHotel& h : c.Hotels) {
        double rate = 0;
        for (const TDemoRoom& room : h.Rooms)
            rate += h.Types[room.Type].Rate;
        for (QDate month(c.First.year(), c.First.month(), 1); month < c.Last; month = month.addMonths(1)) {
            const double value = std::round(rate * Occupancy * month.daysInMonth());
            budget.Row({h.HotelNumber, TDemoContext::At(month, 0), TDemoContext::At(month.addMonths(1).addDays(-1), 0), Month,
                        MisPeriod, 0, QString::number(mvtRooms), 1, value, std::round(value * Expected), Index,
                        TDemoContext::At(month.addYears(-1), 0), 0, 0, 0, 0, 0, 0, 0, 0});
        }
    }
}

// StatisticLeads: early check-outs on the departure day of departed stays, prolongations of
// stays in house yesterday evening; one late prolongation is recorded after midnight.
void WriteLeads(TDemoContext& c)
{
    TDemoInserter& leads = c.Writer.Table(QStringLiteral("StatisticLeads"),
                                          {"StatisticLeadsId", "Type", "ReferenceNumber", "GuestNumber", "NumberOfRooms", "Pax",
                                           "SystemDateTime", "RealDateTime"});
    int id = 0;
    bool late = false;
    for (const TDemoContext::TBooked& b : c.Booked) {
        if (b.Lines.isEmpty())
            continue;
        int pax = 0;
        for (const TDemoContext::TBookedLine& line : b.Lines)
            pax += line.Adults + line.Children;
        const int rooms = int(b.Lines.size());
        if (b.Status == rsOutOfHouse && b.Arrival.daysTo(b.Departure) >= 2 && b.Reference % EarlyEvery == 0) {
            const TDateTime at = TDemoContext::At(b.Departure, 9, 40);
            leads.Row({++id, slEarlyCheckout, b.Reference, 0, rooms, pax, at, at});
        } else if (b.Status == rsInhouse && b.Reference % ProlongEvery == 0) {
            const QDate day = c.Today.addDays(-1);
            if (!late) {
                // The hotel day is yesterday; the clock had passed midnight.
                late = true;
                leads.Row({++id, slProlong, b.Reference, 0, rooms, pax, TDemoContext::At(day, 0, 10),
                           TDemoContext::At(c.Today, 0, 10)});
            } else {
                const TDateTime at = TDemoContext::At(day, 18, 5);
                leads.Row({++id, slProlong, b.Reference, 0, rooms, pax, at, at});
            }
        }
    }
}

// The first hotel's additional turnover and work hours of every day of the past month.
void WriteHotelManagerAdditions(TDemoContext& c)
{
    TDemoInserter& additions = c.Writer.Table(QStringLiteral("HotelManagerAdditional"),
                                              {"Id", "Datestamp", "FK_HotelCustomerNumber", "Turnover", "WorkHours"});
    const TDemoHotel& h = c.Hotels.first();
    const QDate first = QDate(c.Today.year(), c.Today.month(), 1).addMonths(-1);
    int id = 0;
    for (QDate day = first; day < first.addMonths(1); day = day.addDays(1)) {
        const bool weekend = day.dayOfWeek() >= 6;
        additions.Row({++id, TDemoContext::At(day, 0), h.CustomerNumber, c.Money(weekend ? 4200 + 35 * day.day() : 2800 + 20 * day.day()),
                       (weekend ? 96 : 120) + day.day() % 7});
    }
}

}   // namespace

void WriteManagementData(TDemoContext& c)
{
    TMisWriter mis(c);
    for (const TDemoContext::TBooked& b : c.Booked)
        mis.Write(b);
    WriteHistory(c, mis.Kept);
    WriteBudget(c);
    WriteLeads(c);
    WriteHotelManagerAdditions(c);
}

}   // namespace demo

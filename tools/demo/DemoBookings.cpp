// The bookings of each hotel over the demo period: individual stays, groups with name
// lists, conferences with their halls, walk-ins and day rooms, and the cancelled,
// no-show and waiting-list bookings beside them; rooms out of order and out of service;
// the reservation log; and the folios, postings and receipts of the stays that are in
// house or gone. Rooms are given night by night from one occupancy plan per hotel, so no
// room is ever sold twice on one night, and the occupancy follows season and weekday.
#include "tools/demo/DemoBooking.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace demo {

namespace {

// Rooms are allocated to bookings arriving within this many days; later ones wait.
constexpr int AllocationHorizon = 14;
// The housekeepers' log reaches this many days back; a room is cleaned on about half of them.
constexpr int CleaningHistoryDays = 28;
constexpr double CleaningChance = 0.5, QuickCleaningChance = 0.06;
constexpr int ShortestCleaning = 3, LongestCleaning = 50;
constexpr uint64_t CleaningSalt = 0x5C1EA7D0B6E29F43ull;

const QStringList GroupNames{
    "Ørkenens Sønner, choir",        "Nordic Rowing Club",       "Golfklubben Sønderjylland", "Bryllup Bækgaard",
    "Malmö Konsthall, study tour",   "Aalborg Håndbold U19",     "Fjordreiser: Danmark rundt", "Seniorklubben Ærø",
    "Hämeenlinna Brass Band",        "Göteborgs Vinklubb",       "Kunstforeningen Lærken",    "Trøndelag Historielag"};
const QStringList OutOfOrderNotes{"Water damage under the window", "New carpet being laid", "Bathroom renovation",
                                  "Painting", "Broken air conditioning"};

// Numbers drawn apart from the demo's one stream while the additions below are made, so
// that the bookings and everything written after them stay as they were.
class TSideStream {
public:
    TSideStream(TDemoContext& c, uint64_t salt) : c(c), FSaved(c.Random) { c.Random = TDemoRandom(c.Options.Seed ^ salt); }
    ~TSideStream() { c.Random = FSaved; }
    TSideStream(const TSideStream&) = delete;
    TSideStream& operator=(const TSideStream&) = delete;

private:
    TDemoContext& c;
    TDemoRandom FSaved;
};

// The occupancy plan of one hotel: a mark for every room and night that is taken.
class TPlan {
public:
    TPlan(TDemoContext& c, TDemoHotel& h) : c(c), h(h)
    {
        FDays = int(c.First.daysTo(c.Last)) + 40;
        FBusy.assign(std::size_t(h.Rooms.size()), std::vector<uint8_t>(std::size_t(FDays), 0));
        FHallBusy.assign(std::size_t(h.Halls.size()), std::vector<uint8_t>(std::size_t(FDays), 0));
    }

    int Index(const QDate& day) const { return int(c.First.daysTo(day)); }
    bool InRange(const QDate& from, int nights) const { return Index(from) >= 0 && Index(from) + nights <= FDays; }

    // The room and the rooms it is part of or holds are free for every night.
    bool Free(int room, const QDate& from, int nights) const
    {
        if (!InRange(from, nights))
            return false;
        for (const int r : Related(room))
            for (int n = 0; n < nights; ++n)
                if (FBusy[std::size_t(r)][std::size_t(Index(from) + n)])
                    return false;
        return true;
    }
    void Take(int room, const QDate& from, int nights)
    {
        for (const int r : Related(room))
            for (int n = 0; n < nights; ++n)
                FBusy[std::size_t(r)][std::size_t(Index(from) + n)] = 1;
    }
    int TakenOn(const QDate& day) const
    {
        const int d = Index(day);
        int taken = 0;
        for (const auto& nights : FBusy)
            taken += nights[std::size_t(d)];
        return taken;
    }
    bool Taken(int room, const QDate& day) const
    {
        const int d = Index(day);
        return d >= 0 && d < FDays && FBusy[std::size_t(room)][std::size_t(d)];
    }

    // A free room for the stay: of the wished kind when there is one, else of any kind.
    int FindRoom(TRoomKind wish, const QDate& from, int nights)
    {
        const int count = int(h.Rooms.size());
        const int start = c.Random.Below(count);
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < count; ++i) {
                const int room = (start + i) % count;
                if (pass == 0 && h.Types[h.Rooms[room].Type].Kind != wish)
                    continue;
                if (Free(room, from, nights))
                    return room;
            }
        return -1;
    }

    int FindHall(const QDate& from, int days, int attendees)
    {
        for (int hall = 0; hall < h.Halls.size(); ++hall) {
            if (h.Halls[hall].Pax < attendees || !InRange(from, days))
                continue;
            bool free = true;
            for (int n = 0; n < days && free; ++n)
                free = !FHallBusy[std::size_t(hall)][std::size_t(Index(from) + n)];
            if (free) {
                for (int n = 0; n < days; ++n)
                    FHallBusy[std::size_t(hall)][std::size_t(Index(from) + n)] = 1;
                return hall;
            }
        }
        return -1;
    }

private:
    QList<int> Related(int room) const
    {
        QList<int> rooms{room};
        rooms << h.Rooms[room].Children;
        if (h.Rooms[room].Parent >= 0)
            rooms << h.Rooms[room].Parent;
        return rooms;
    }

    TDemoContext& c;
    TDemoHotel& h;
    int FDays = 0;
    std::vector<std::vector<uint8_t>> FBusy;
    std::vector<std::vector<uint8_t>> FHallBusy;
};

// The share of rooms sold on the night of a day: season and weekday, with some noise.
double TargetOccupancy(TDemoContext& c, const TDemoHotel& h, const QDate& day)
{
    static const double leisure[12] = {0.58, 0.60, 0.63, 0.68, 0.78, 0.88, 0.93, 0.90, 0.75, 0.68, 0.60, 0.64};
    static const double city[12] = {0.62, 0.68, 0.74, 0.76, 0.82, 0.84, 0.78, 0.80, 0.86, 0.82, 0.76, 0.66};
    const int dow = day.dayOfWeek();   // the night from this day to the next
    double share = (h.Leisure ? leisure : city)[day.month() - 1];
    if (h.Leisure)
        share += dow == 5 || dow == 6 ? 0.07 : dow == 7 ? -0.08 : -0.02;
    else
        share += dow <= 4 ? 0.06 : dow == 7 ? -0.12 : -0.08;
    share += (c.Random.Unit() - 0.5) * 0.06;
    return std::clamp(share, 0.55, 0.95);
}

// Makes the bookings of one hotel and writes them.
class THotelBookings {
public:
    THotelBookings(TDemoContext& c, TDemoHotel& h, TBookingWriter& writer) : c(c), h(h), Writer(writer), Plan(c, h) {}

    void Run()
    {
        BlockRooms();
        // Every hotel has departures today, guests leaving tomorrow and arrivals today.
        MakeStay(c.Today.addDays(-2), 2, rtSingle, rkDouble);
        MakeStay(c.Today.addDays(-1), 2, rtSingle, rkDouble);
        MakeStay(c.Today, 2, rtSingle, rkDouble);
        MakeStay(c.Today, 2, rtGroup, rkDouble, std::clamp(int(h.Rooms.size()) / 10, 3, 12));
        const int rooms = int(h.Rooms.size());
        for (QDate day = c.First; day < c.Last; day = day.addDays(1)) {
            const int target = int(std::lround(TargetOccupancy(c, h, day) * rooms));
            const int ceiling = int(std::floor(0.95 * rooms));
            for (int guard = 0; guard < rooms && Plan.TakenOn(day) < target; ++guard)
                if (!MakeBooking(day, std::min(target, ceiling) - Plan.TakenOn(day)))
                    break;
            if (c.Random.Chance(0.03 + 0.002 * rooms / 10.0))
                MakeDayRoom(day);
            if (!h.Halls.isEmpty() && day.dayOfWeek() <= 5 && c.Random.Chance(0.25))
                MakeMeeting(day);
        }
        MakeLostBookings();
    }

    // A room is free for every night of the stay.
    bool CanHost(const QDate& arrival, int nights) const
    {
        for (int room = 0; room < h.Rooms.size(); ++room)
            if (Plan.Free(room, arrival, nights))
                return true;
        return false;
    }

    // One stay of a given guest in one room, with the status its dates give (ahead: the
    // status asked); 0 when no room is free for it.
    int MakeGuestStay(const QDate& arrival, int nights, int status, const TDemoPerson& guest, int allotment)
    {
        TBooking b;
        b.Kind = rtSingle;
        b.Arrival = arrival;
        b.Departure = arrival.addDays(nights);
        if (Allocate(b, 1, false, rkDouble) == 0)
            return 0;
        b.Status = b.Departure < c.Today ? rsOutOfHouse : b.Arrival < c.Today ? rsInhouse : status;
        Describe(b, false, &guest);
        b.Allotment = allotment;
        Finish(b, false);
        if (allotment > 0)
            for (QDate night = b.Arrival; night < b.Departure; night = night.addDays(1))
                ++AllotmentSold[{h.Types[b.Lines[0].Type].Number, night}];
        return b.Reference;
    }

    // One guest's stay in ARooms rooms, a line each, of at least two room types, on the first
    // of the stays (arrival, departure) for which the rooms are free; through an agency, whose
    // commission comes off the bill, when AAgency. The reference, 0 when no stay had them.
    int MakeSeveralRooms(const QList<std::pair<QDate, QDate>>& AStays, int ARooms, bool AAgency, const TDemoPerson& AGuest)
    {
        for (const auto& [arrival, departure] : AStays) {
            TBooking b;
            b.Kind = rtSingle;
            b.Arrival = arrival;
            b.Departure = departure;
            const int nights = b.Nights();
            // Rooms of a type not yet taken first, then any.
            QSet<int> types, taken;
            for (const bool newType : {true, false})
                for (int room = 0; room < h.Rooms.size() && b.Lines.size() < ARooms; ++room) {
                    const TDemoRoom& r = h.Rooms[room];
                    if (taken.contains(room) || (newType && types.contains(r.Type)) || r.Parent >= 0 || !r.Children.isEmpty()
                        || !Plan.Free(room, arrival, nights))
                        continue;
                    types.insert(r.Type);
                    taken.insert(room);
                    TLine line;
                    line.Room = room;
                    line.Type = r.Type;
                    Pax(line, false);
                    b.Lines.append(line);
                }
            if (b.Lines.size() < ARooms || types.size() < 2)
                continue;
            for (const TLine& line : b.Lines)
                Plan.Take(line.Room, arrival, nights);
            b.Status = StatusFor(b.Arrival, b.Departure);
            Describe(b, false, &AGuest);
            if (AAgency)
                for (int i = 0; i < c.Companies.size(); ++i)
                    if (c.Companies[i].Agency) {
                        b.Agency = i;
                        b.PointOfSale = c.Codes.PointOfSale[5];
                        b.CommissionOnBill = AgencyProvisionRate;
                        break;
                    }
            Finish(b, false);
            return b.Reference;
        }
        return 0;
    }

    // A small group in one family room whose room line names all five of them: the line's
    // persons stand on the booking's row and again on the five named rows. 0 when no family
    // room of five is free.
    int MakeNamedLineStay(const QDate& arrival, int nights)
    {
        constexpr int Guests = 5;
        const int room = Plan.FindRoom(rkFamily, arrival, nights);
        if (room < 0 || h.Types[h.Rooms[room].Type].MaxPax < Guests)
            return 0;
        TBooking b;
        b.Kind = rtGroup;
        b.Arrival = arrival;
        b.Departure = arrival.addDays(nights);
        Plan.Take(room, b.Arrival, b.Nights());
        TLine line;
        line.Room = room;
        line.Type = h.Rooms[room].Type;
        line.Adults = Guests;
        b.Lines.append(line);
        b.Status = b.Departure < c.Today ? rsOutOfHouse : b.Arrival < c.Today ? rsInhouse : rsConfirmed;
        Describe(b, false);
        b.GroupName = c.Random.Pick(GroupNames);
        for (int g = 0; g < Guests; ++g) {
            b.Named << c.Guests[NewGuest(c, b.Guest.Country)];
            b.NamedLine << 0;
        }
        Finish(b, false);
        return b.Reference;
    }

    // Rooms sold on the hotel's allotment, by room type number and night.
    QMap<std::pair<int, QDate>, int> AllotmentSold;

    // A guest who did not come on the arrival day: the night audit made the booking a no-show.
    void MakeNoShow(const QDate& arrival)
    {
        TBooking b;
        b.Kind = rtSingle;
        b.Arrival = arrival;
        b.Departure = arrival.addDays(2);
        b.Status = rsNoShow;
        TLine line;
        line.Type = h.Rooms[c.Random.Below(int(h.Rooms.size()))].Type;
        Pax(line, false);
        b.Lines.append(line);
        Describe(b, false);
        ChooseProduct(b, false);
        Price(b);
        Writer.Write(b);
    }

    // The clean statuses the demo writes (TCleaningStatus).
    enum { csClean = 0, csDirty = 1, csPickup = 2, csOngoing = 4, csNoCleanStatus = 5, csDeparture = 6, csStay = 7 };

    // The rooms with the clean status of the morning of the system date, and the
    // housekeepers' log of the past weeks and the last changes.
    void WriteRooms()
    {
        TDemoInserter& rooms = c.Writer.Table(
            QStringLiteral("Rooms"),
            {"RoomNumber", "Number", "HotelNumber", "RoomTypeNumber", "ParentRoomNumber", "Name", "Description", "Sector",
             "CleaningStation", "CleanStatus", "DoubleBookingAllowed", "InternetAccessAllowed", "KeyPuncher", "ChargeHeat",
             "PeriodiclyOutOfOrder", "Extrabeds", "NumberOfBedRooms", "LeaveRoomCount", "RoomSize", "CustomerNumber",
             "OwnerSettlementType", "OwnerSettlementPercent"});
        TDemoInserter& log = c.Writer.Table(QStringLiteral("CleanStatusLog"),
                                            {"Id", "FK_RoomNumber", "FK_UserIdNumber", "CleanStatus", "DateStamp"});
        const QDate yesterday = c.Today.addDays(-1);
        // Every second room left dirty this morning has its cleaning under way.
        int dirtyRooms = 0, cleanRooms = 0;
        for (int r = 0; r < h.Rooms.size(); ++r) {
            const TDemoRoom& room = h.Rooms[r];
            const TDemoRoomType& type = h.Types[room.Type];
            const bool lastNight = Plan.Taken(r, yesterday);
            const bool tonight = Plan.Taken(r, c.Today);
            int status = csClean;
            if (lastNight && tonight)
                status = csStay;
            else if (lastNight)
                status = csDeparture;
            else if (c.Random.Chance(0.1))
                status = c.Random.Chance(0.7) ? csDirty : csPickup;
            const bool cleaningNow = status == csDirty && dirtyRooms++ % 2 == 1;
            if (cleaningNow)
                status = csOngoing;
            const QString floor = room.Parent >= 0 || !room.Children.isEmpty() ? QStringLiteral("Garden annex")
                                                                                  : QStringLiteral("Floor %1").arg(room.Number / 100);
            rooms.Row({room.Key, room.Number, h.HotelNumber, type.Number,
                       room.Parent >= 0 ? TDbValue(h.Rooms[room.Parent].Key) : Null,
                       type.Kind == rkApartment ? QStringLiteral("Apartment %1").arg(room.Number) : type.Text,
                       floor, room.Sector, room.Station, status, false, true, false, false, false,
                       type.Kind == rkDouble || type.Kind == rkFamily ? 1 : 0, type.Kind == rkApartment ? 2 : 1,
                       c.Random.Range(0, 200), type.Kind >= rkSuite ? 3 : type.Kind == rkSingle ? 1 : 2,
                       room.OwnerSettlement ? TDbValue(RoomOwner(r)) : Null, room.OwnerSettlement ? TDbValue(room.OwnerSettlement) : Null,
                       room.OwnerSettlement ? TDbValue(room.OwnerPercent) : Null});
            const int housekeeper = h.Housekeepers[r % h.Housekeepers.size()];
            const TDateTime cleanedYesterday = TDemoContext::At(yesterday, 10 + r % 5, (r * 7) % 60);
            // The first vacant clean room and every third after it are looked over.
            const bool lookedOver = status == csClean && cleanRooms++ % 3 == 0;
            WriteCleaningHistory(log, room, housekeeper, cleanedYesterday, lookedOver);
            log.Row({++c.LastCleanLog, room.Key, housekeeper, csClean, cleanedYesterday});
            if (lookedOver) {
                // A vacant clean room looked over this morning: in progress, clean again.
                const TDateTime start = TDemoContext::At(c.Today, 6, 10 + r % 40);
                log.Row({++c.LastCleanLog, room.Key, housekeeper, csOngoing, start});
                log.Row({++c.LastCleanLog, room.Key, housekeeper, csClean, TDateTime(start.Value() + FMorningCheck / (24.0 * 60))});
            }
            if (cleaningNow) {
                log.Row({++c.LastCleanLog, room.Key, housekeeper, csDirty, TDemoContext::At(c.Today, 7, r % 30)});
                log.Row({++c.LastCleanLog, room.Key, housekeeper, csOngoing, TDemoContext::At(c.Today, 7, 30 + r % 30)});
            } else if (status != csClean) {
                log.Row({++c.LastCleanLog, room.Key, housekeeper, status, TDemoContext::At(c.Today, 7, r % 60)});
            }
        }
    }

    // The owner of an owned room: a guest of the register, each owned room of the chain its own.
    int RoomOwner(int room) const
    {
        int before = 0;
        for (const TDemoHotel& other : c.Hotels) {
            for (int r = 0; r < other.Rooms.size(); ++r) {
                if (&other == &h && r == room)
                    return c.Guests.at(before).Customer;
                if (other.Rooms[r].OwnerSettlement)
                    ++before;
            }
        }
        return 0;
    }

    // The room's cleanings of the past weeks, before yesterday's entry: the attendant sets it
    // to cleaning in progress and to clean a few to fifty minutes later, now and then within
    // the same minute; yesterday's cleaning, which ends at ACleanedYesterday, has its start
    // too. Drawn apart from the demo's stream, so that nothing else changes; AMorningCheck
    // draws the minutes of this morning's look-over (FMorningCheck).
    void WriteCleaningHistory(TDemoInserter& log, const TDemoRoom& room, int housekeeper, TDateTime ACleanedYesterday,
                              bool AMorningCheck)
    {
        const TSideStream side(c, CleaningSalt ^ uint64_t(room.Key));
        constexpr double Second = 1.0 / (24 * 60 * 60);
        for (int back = CleaningHistoryDays; back >= 2; --back) {
            if (!c.Random.Chance(CleaningChance))
                continue;
            const QDate day = c.Today.addDays(-back);
            const double minute = TDemoContext::At(day, c.Random.Range(8, 14), c.Random.Range(0, 59)).Value();
            const bool quick = c.Random.Chance(QuickCleaningChance);
            const double start = minute + (quick ? 5 : c.Random.Range(0, 59)) * Second;
            const double end = quick ? minute + 50 * Second
                                     : start + c.Random.Range(ShortestCleaning, LongestCleaning) * 60 * Second;
            log.Row({++c.LastCleanLog, room.Key, housekeeper, csOngoing, TDateTime(start)});
            log.Row({++c.LastCleanLog, room.Key, housekeeper, csClean, TDateTime(end)});
        }
        const int minutes = c.Random.Range(ShortestCleaning, LongestCleaning);
        log.Row({++c.LastCleanLog, room.Key, housekeeper, csOngoing,
                 TDateTime(ACleanedYesterday.Value() - minutes * 60 * Second)});
        FMorningCheck = AMorningCheck ? c.Random.Range(ShortestCleaning, 20) : 0;
    }
    // The minutes of the room's look-over this morning, drawn by WriteCleaningHistory.
    int FMorningCheck = 0;

private:
    // Out of order and out of service periods: one room out of order around the system
    // date, and more spread over the period in larger hotels.
    void BlockRooms()
    {
        const auto block = [&](int sentinel, const QDate& from, int nights, const QString& note) {
            for (int tries = 0; tries < 20; ++tries) {
                const int room = c.Random.Below(int(h.Rooms.size()));
                if (!h.Rooms[room].Children.isEmpty() || h.Rooms[room].Parent >= 0 || !Plan.Free(room, from, nights))
                    continue;
                Plan.Take(room, from, nights);
                Writer.WriteBlockingLine(h, room, sentinel, from, from.addDays(nights), note, QStringLiteral("12:00"),
                                         QStringLiteral("12:00"));
                return;
            }
        };
        block(snOutOfOrder, c.Today.addDays(-2), 5, OutOfOrderNotes[0]);
        block(snOutOfService, c.Today, 1, QStringLiteral("Deep cleaning"));
        const int more = int(h.Rooms.size()) / 40 * c.Options.Months / 2;
        for (int i = 0; i < more; ++i) {
            const QDate from = c.First.addDays(c.Random.Below(int(c.First.daysTo(c.Last))));
            block(i % 4 == 3 ? snOutOfService : snOutOfOrder, from, c.Random.Range(2, 8), c.Random.Pick(OutOfOrderNotes));
        }
    }

    int StatusFor(const QDate& arrival, const QDate& departure)
    {
        if (departure < c.Today)
            return rsOutOfHouse;
        if (arrival < c.Today)
            return rsInhouse;
        const int pick = c.Random.Weighted({70, 8, 15, 0, 7});
        // Every week ahead has a tentative arrival: the first confirmed arrival of a week
        // without one is tentative. Decided by turn, not drawn, so that the chain stays.
        int year = 0;
        const int week = arrival.weekNumber(&year);
        const int key = year * WeeksKey + week;
        if (pick == rsTentative)
            TentativeWeeks.insert(key);
        else if (pick == rsConfirmed && !TentativeWeeks.contains(key)) {
            TentativeWeeks.insert(key);
            return rsTentative;
        }
        return pick;
    }

    int Nights(bool leisure, int kind)
    {
        if (kind == rtGroup || kind == rtConference)
            return c.Random.Range(1, 3);
        if (kind == rtWalkIn)
            return 1;
        static const QList<int> business{40, 30, 15, 6, 4, 3, 2};
        static const QList<int> holiday{15, 30, 20, 12, 8, 5, 10};
        return c.Random.Weighted(leisure ? holiday : business) + 1;
    }

    TRoomKind WishedKind(bool business)
    {
        static const QList<int> leisureWeights{10, 45, 15, 6, 16, 5, 3};
        static const QList<int> businessWeights{35, 40, 15, 6, 2, 1, 1};
        return TRoomKind(c.Random.Weighted(business ? businessWeights : leisureWeights));
    }

    void Pax(TLine& line, bool business)
    {
        const TDemoRoomType& t = h.Types[line.Type];
        line.Adults = std::min(t.DefaultPax, 2);
        line.Children = 0;
        if (t.Kind == rkSingle || (business && t.MaxPax >= 2 && c.Random.Chance(0.6)))
            line.Adults = 1;
        if ((t.Kind == rkFamily || t.Kind == rkApartment) && !business) {
            line.Adults = 2;
            line.Children = c.Random.Range(1, std::min(2, t.MaxPax - 2));
        } else if (t.Kind == rkApartment) {
            line.Adults = c.Random.Range(2, 4);
        }
    }

    void Price(TBooking& b)
    {
        for (TLine& line : b.Lines) {
            line.Total = 0;
            const int nights = std::max(1, b.Nights());
            for (int n = 0; n < nights; ++n) {
                double day = DayPrice(c, h, line.Type, b.Product, b.Arrival.addDays(n), line.Adults, line.Children);
                if (b.Kind == rtDayRoom)
                    day = std::round(h.Types[line.Type].Rate * 0.6);
                if (n == 0) {
                    day += StayAddOn(c, b.Product, true, line.Adults);
                    line.FirstPrice = day;
                }
                line.Total += day;
            }
            // The departure day's add-on is charged with the stay.
            if (b.Nights() > 0)
                line.Total += StayAddOn(c, b.Product, false, line.Adults);
        }
    }

    // Who booked, through which channel, for what, at which time.
    // guest: the booking's guest when it is given, else one drawn.
    void Describe(TBooking& b, bool business, const TDemoPerson* guest = nullptr)
    {
        b.Hotel = &h;
        b.Reference = h.HotelNumber * 1000000 + ++h.ReservationSeries;
        const QList<int>& desk = b.Kind == rtGroup || b.Kind == rtConference || b.Kind == rtMeeting ? h.Sales : h.Receptionists;
        b.Staff = desk[c.Random.Below(int(desk.size()))];
        b.Guest = guest ? *guest : GuestForBooking(c);
        b.GuestType = business ? c.Codes.GuestType[1] : c.Codes.GuestType[0];
        if (c.Random.Chance(0.03))
            b.GuestType = c.Codes.GuestType[3];
        if (business && !c.Companies.isEmpty()) {
            b.Company = c.Random.Below(int(c.Companies.size()));
            if (c.Companies[b.Company].Agency)
                b.Company = -1;
        }
        const int pos = b.Kind == rtWalkIn ? 2
                        : b.Kind == rtGroup || b.Kind == rtConference ? c.Random.Weighted({40, 60})
                                                                     : c.Random.Weighted({20, 20, 0, 25, 25, 10});
        b.PointOfSale = c.Codes.PointOfSale[pos];
        if (pos == 5) {
            QList<int> agencies;
            for (int i = 0; i < c.Companies.size(); ++i)
                if (c.Companies[i].Agency)
                    agencies << i;
            if (!agencies.isEmpty())
                b.Agency = c.Random.Pick(agencies);
        }
        if (pos == 4)
            b.AltResNo = QStringLiteral("BKG%1").arg(c.Random.Range(10000000, 99999999));
        b.Segment = b.Kind == rtGroup                         ? c.Codes.Segment[2]
                    : b.Kind == rtConference || b.Kind == rtMeeting ? c.Codes.Segment[3]
                    : business                                 ? c.Codes.Segment[c.Random.Chance(0.1) ? 4 : 0]
                    : pos == 3 || pos == 4                     ? c.Codes.Segment[5]
                                                               : c.Codes.Segment[1];
        b.Purpose = b.Kind == rtConference || b.Kind == rtMeeting ? c.Codes.Purpose[2]
                    : business                                   ? c.Codes.Purpose[1]
                                                                 : c.Codes.Purpose[c.Random.Weighted({70, 0, 0, 25, 5})];
        b.PaymentWare = b.Company >= 0 ? c.Codes.WareInvoice : c.Random.Chance(0.85) ? c.Codes.WareCard : c.Codes.WareCash;
        if (!business && c.Random.Chance(0.08))
            b.Campaign = c.Random.Pick(c.Codes.Campaigns);
        // Booked some time before arrival, never after the demo's present.
        const int lead = b.Kind == rtWalkIn ? 0 : business ? c.Random.Range(0, 30) : c.Random.Range(2, 120);
        QDate created = b.Arrival.addDays(-lead);
        if (created > c.Today)
            created = c.Today.addDays(-c.Random.Below(30));
        b.Created = TDemoContext::At(created, c.Random.Range(8, 19), c.Random.Below(60));
        if (b.Created > c.Now)
            b.Created = c.Now - OneHour;
    }

    void ChooseProduct(TBooking& b, bool business)
    {
        if (b.Kind == rtConference)
            b.Product = c.Codes.ProductConference;
        else if (b.Kind == rtDayRoom)
            b.Product = c.Codes.ProductDayRoom;
        else if (!business && b.Arrival.dayOfWeek() == 5 && b.Nights() == 2 && c.Random.Chance(0.4))
            b.Product = c.Codes.ProductWeekend;
        else {
            const int pick = c.Random.Weighted(business ? QList<int>{30, 70, 0} : QList<int>{25, 55, 20});
            b.Product = pick == 0 ? c.Codes.ProductRoomOnly : pick == 1 ? c.Codes.ProductBreakfast : c.Codes.ProductHalfBoard;
        }
    }

    // Allocates rooms for a booking arriving on day: returns the rooms taken.
    int Allocate(TBooking& b, int rooms, bool business, TRoomKind wish)
    {
        for (int r = 0; r < rooms; ++r) {
            const TRoomKind kind = r == 0 || b.Kind == rtSingle ? wish : WishedKind(business);
            const int room = Plan.FindRoom(kind, b.Arrival, b.Nights());
            if (room < 0)
                break;
            Plan.Take(room, b.Arrival, b.Nights());
            TLine line;
            line.Room = room;
            line.Type = h.Rooms[room].Type;
            Pax(line, business);
            b.Lines.append(line);
        }
        return int(b.Lines.size());
    }

    void Finish(TBooking& b, bool business)
    {
        ChooseProduct(b, business);
        Price(b);
        // Rooms are allocated shortly before arrival; later stays wait for theirs.
        if (b.Arrival > c.Today.addDays(AllocationHorizon))
            for (TLine& line : b.Lines)
                line.Room = -1;
        Writer.Write(b);
    }

    // A stay on fixed dates; a group gets its name list.
    void MakeStay(const QDate& arrival, int nights, int kind, TRoomKind wish, int rooms = 1)
    {
        TBooking b;
        b.Kind = kind;
        b.Arrival = arrival;
        b.Departure = arrival.addDays(nights);
        if (Allocate(b, rooms, false, wish) == 0)
            return;
        b.Status = StatusFor(b.Arrival, b.Departure);
        Describe(b, false);
        if (kind == rtGroup)
            NameGroup(b, true);
        Finish(b, false);
    }

    bool MakeBooking(const QDate& day, int wanted)
    {
        TBooking b;
        const bool past = day <= c.Today;
        const int pick = c.Random.Weighted({86, wanted >= 6 ? 5 : 0, past ? 4 : 0, wanted >= 4 && !h.Halls.isEmpty() ? 5 : 0});
        b.Kind = pick == 0 ? rtSingle : pick == 1 ? rtGroup : pick == 2 ? rtWalkIn : rtConference;
        const bool business = b.Kind == rtConference || (!h.Leisure && c.Random.Chance(0.7)) || (h.Leisure && c.Random.Chance(0.15));
        b.Arrival = day;
        b.Departure = day.addDays(Nights(h.Leisure && !business, b.Kind));
        int rooms = 1;
        if (b.Kind == rtGroup)
            rooms = c.Random.Range(5, std::min(20, wanted));
        else if (b.Kind == rtConference)
            rooms = c.Random.Range(3, std::min(12, wanted));
        else if (c.Random.Chance(0.05) && wanted >= 2)
            rooms = 2;
        if (Allocate(b, rooms, business, WishedKind(business)) == 0) {
            // Nothing free for the whole stay: try a single night.
            b.Departure = day.addDays(1);
            if (Allocate(b, 1, business, WishedKind(business)) == 0)
                return false;
        }
        b.Status = StatusFor(b.Arrival, b.Departure);
        Describe(b, business);
        if (b.Kind == rtGroup)
            NameGroup(b, c.Random.Chance(0.6));
        if (b.Kind == rtConference) {
            b.Attendees = std::max(int(b.Lines.size()) * 2, c.Random.Range(8, 30));
            b.Hall = Plan.FindHall(b.Arrival, std::max(1, b.Nights()), std::min(b.Attendees, 150));
            if (b.Company < 0 && !c.Companies.isEmpty() && !c.Companies.first().Agency)
                b.Company = 0;
        }
        Finish(b, business);
        return true;
    }

    // A group, with a name list: one named guest per room.
    void NameGroup(TBooking& b, bool nameList)
    {
        b.GroupName = c.Random.Pick(GroupNames);
        if (nameList)
            for (int r = 0; r < b.Lines.size(); ++r)
                b.Named << c.Guests[NewGuest(c, b.Guest.Country)];
    }

    // A room used for the day only: it holds no night.
    void MakeDayRoom(const QDate& day)
    {
        TBooking b;
        b.Kind = rtDayRoom;
        b.Arrival = day;
        b.Departure = day;
        const int room = Plan.FindRoom(rkDouble, day, 1);
        if (room < 0)
            return;
        TLine line;
        line.Room = room;
        line.Type = h.Rooms[room].Type;
        line.Adults = 1;
        b.Lines.append(line);
        b.Status = day < c.Today ? rsOutOfHouse : rsConfirmed;
        Describe(b, true);
        Finish(b, true);
    }

    // A day meeting in a hall, without rooms; listed by the hall reports, not the room lists.
    void MakeMeeting(const QDate& day)
    {
        TBooking b;
        b.Kind = rtMeeting;
        b.Arrival = day;
        b.Departure = day;
        b.Attendees = c.Random.Range(6, 40);
        b.Hall = Plan.FindHall(day, 1, b.Attendees);
        if (b.Hall < 0)
            return;
        b.Status = day < c.Today ? rsOutOfHouse : rsConfirmed;
        Describe(b, true);
        if (b.Company < 0 && !c.Companies.isEmpty() && !c.Companies.first().Agency)
            b.Company = 0;
        b.Product = c.Codes.ProductDayMeeting;
        Writer.Write(b);
    }

    // Bookings that hold no room: cancelled ones, no-shows and the waiting list.
    void MakeLostBookings()
    {
        const int span = int(c.First.daysTo(c.Last));
        const int count = std::max(3, h.ReservationSeries / 12);
        for (int i = 0; i < count; ++i) {
            TBooking b;
            b.Kind = rtSingle;
            b.Arrival = c.First.addDays(c.Random.Below(span));
            const bool business = c.Random.Chance(h.Leisure ? 0.2 : 0.6);
            b.Departure = b.Arrival.addDays(Nights(!business, b.Kind));
            const int pick = c.Random.Weighted({75, b.Arrival < c.Today ? 18 : 0, b.Arrival > c.Today ? 7 : 0});
            b.Status = pick == 0 ? rsCancelled : pick == 1 ? rsNoShow : rsWaitinglist;
            TLine line;
            line.Type = h.Rooms[c.Random.Below(int(h.Rooms.size()))].Type;
            Pax(line, business);
            b.Lines.append(line);
            Describe(b, business);
            for (TLine& l : b.Lines)
                l.Room = -1;
            if (b.Status == rsCancelled) {
                b.CancelCode = c.Random.Pick(QList<int>(std::begin(c.Codes.Cancellation), std::end(c.Codes.Cancellation)));
                b.CancellationNumber = h.HotelNumber * 1000000 + ++h.CancellationSeries;
                const TDateTime latest = std::min(c.Now, TDemoContext::At(b.Arrival, 12));
                b.Cancelled = b.Created + (latest - b.Created) * c.Random.Unit();
            }
            ChooseProduct(b, business);
            Price(b);
            Writer.Write(b);
        }
    }

    TDemoContext& c;
    TDemoHotel& h;
    TBookingWriter& Writer;
    TPlan Plan;
    // The weeks ahead (year * WeeksKey + ISO week) that have a tentative arrival.
    static constexpr int WeeksKey = 100;
    QSet<int> TentativeWeeks;
};

constexpr int AllotmentReleaseDays = 7;

// One allotment per hotel from a month before the system date to two months after it, sold
// with bed and breakfast. Returns the numbers, by hotel.
QList<int> WriteAllotments(TDemoContext& c)
{
    TDemoInserter& heads = c.Writer.Table(QStringLiteral("Allotments"),
                                          {"AllotmentNumber", "Name", "Description", "StartDate", "EndDate", "Active",
                                           "ReleaseDays", "FK_ProductNumber"});
    TDemoInserter& hotels = c.Writer.Table(QStringLiteral("AllotmentHotelXTAB"), {"AllotmentNumber", "HotelCustomerNumber"});
    TDemoInserter& products = c.Writer.Table(QStringLiteral("ProductAllotmentXtab"), {"FK_AllotmentNumber", "FK_ProductNumber"});
    const QDate from = c.Today.addMonths(-1), to = c.Today.addMonths(2);
    QList<int> numbers;
    for (const TDemoHotel& h : c.Hotels) {
        const int number = ++c.LastAllotment;
        numbers << number;
        heads.Row({number, QStringLiteral("Fjordreiser, %1").arg(h.City), QStringLiteral("Tour operator block"),
                   c.Date8(from), c.Date8(to), 1, AllotmentReleaseDays, c.Codes.ProductBreakfast});
        hotels.Row({number, h.CustomerNumber});
        products.Row({number, c.Codes.ProductBreakfast});
    }
    return numbers;
}

// The allotments' lines: one double room a day over the allotment's period, so that the
// block holds back no more than a small hotel can spare. A day inside the release window
// keeps what was free on it when it was released.
void WriteAllotmentLines(TDemoContext& c, const QList<int>& allotments, const std::deque<THotelBookings>& hotels)
{
    TDemoInserter& lines = c.Writer.Table(QStringLiteral("AllotmentLines"),
                                          {"AllotmentNumber", "RoomTypeNumber", "DateStamp", "InitialCount", "TotalChange",
                                           "AvailBeforeRelease", "Blocked"});
    constexpr int RoomsPerDay = 1;
    const QDate from = c.Today.addMonths(-1), to = c.Today.addMonths(2), released = c.Today.addDays(AllotmentReleaseDays);
    for (int i = 0; i < c.Hotels.size(); ++i) {
        const TDemoHotel& h = c.Hotels[i];
        const auto type = std::find_if(h.Types.cbegin(), h.Types.cend(), [](const TDemoRoomType& t) { return t.Kind == rkDouble; });
        const int number = (type == h.Types.cend() ? h.Types.first() : *type).Number;
        for (QDate day = from; day <= to; day = day.addDays(1)) {
            const int free = std::max(0, RoomsPerDay - hotels[std::size_t(i)].AllotmentSold.value({number, day}));
            lines.Row({allotments[i], number, c.Date8(day), RoomsPerDay, 0, day < released ? free : 0, 0});
        }
    }
}

// Guests who travel from stay to stay, each arriving on the day the one before departs,
// across the hotels in turn: a pair that left, a pair that changes hotel today, three stays
// ahead, and a pair ahead whose first stay is booked on an allotment; then each hotel's
// no-show of yesterday and a stay on each allotment in the past and one ahead. A chain moves by whole days (the one changing today
// shortens its first stay) until every stay finds a free room.
void WriteItineraries(TDemoContext& c, std::deque<THotelBookings>& hotels)
{
    const QList<int> allotments = WriteAllotments(c);
    const int count = int(hotels.size());
    struct TPlan {
        int Start;   // days after the system date
        QList<int> Nights;
        bool OnAllotment;
        bool DepartsToday;
    };
    const QList<TPlan> plans{{-22, {2, 3}, false, false}, {-3, {3, 2}, false, true}, {6, {2, 2, 3}, false, false},
                             {11, {2, 2}, true, false}};
    constexpr int Shifts = 10;
    for (const TPlan& plan : plans) {
        for (int shift = 0; shift < Shifts; ++shift) {
            QList<int> nights = plan.Nights;
            QDate arrival = c.Today.addDays(plan.Start + shift);
            if (plan.DepartsToday) {
                if (shift >= nights[0])
                    break;
                nights[0] -= shift;
                arrival = c.Today.addDays(-nights[0]);
            }
            bool fits = true;
            QDate day = arrival;
            for (int i = 0; i < nights.size() && fits; ++i) {
                fits = hotels[i % count].CanHost(day, nights[i]);
                day = day.addDays(nights[i]);
            }
            if (!fits)
                continue;
            const TDemoPerson guest = c.Guests[NewGuest(c)];
            TDemoItinerary itinerary;
            itinerary.OnAllotment = plan.OnAllotment;
            day = arrival;
            for (int i = 0; i < nights.size(); ++i) {
                const int allotment = plan.OnAllotment && i == 0 ? allotments[0] : 0;
                itinerary.References << hotels[i % count].MakeGuestStay(day, nights[i], rsConfirmed, guest, allotment);
                day = day.addDays(nights[i]);
            }
            c.Result.Itineraries << itinerary;
            break;
        }
    }
    // Each hotel's no-show of yesterday, marked by the night.
    for (THotelBookings& h : hotels)
        h.MakeNoShow(c.Today.addDays(-1));
    for (int h = 0; h < count; ++h)
        for (const int start : {-12, 20})
            for (int shift = 0; shift < Shifts; ++shift) {
                const QDate arrival = c.Today.addDays(start + shift);
                if (hotels[h].CanHost(arrival, 2)) {
                    hotels[h].MakeGuestStay(arrival, 2, rsConfirmed, c.Guests[NewGuest(c)], allotments[h]);
                    break;
                }
            }
    WriteAllotmentLines(c, allotments, hotels);
}

constexpr uint64_t ItinerarySalt = 0x17A5E2D0C3B49F61ull;
constexpr uint64_t SeveralRoomsSalt = 0x5E7A1C94D20B3F86ull;

// Where the economy reports count one guest's several rooms once: in the first hotel an
// agency's stay in rooms of two types that left a week or more ago with its commission on the
// bill, and a guest in house in two rooms with a credit limit.
void WriteSeveralRoomStays(TDemoContext& c, std::deque<THotelBookings>& hotels)
{
    if (hotels.empty())
        return;
    constexpr int Rooms = 2, Nights = 2;
    QList<std::pair<QDate, QDate>> gone, inHouse;
    for (int back = 8; back <= 28; ++back)
        gone << std::pair{c.Today.addDays(-back), c.Today.addDays(Nights - back)};
    for (int back = 1; back <= 7; ++back)
        for (int ahead = 1; ahead <= 7; ++ahead)
            inHouse << std::pair{c.Today.addDays(-back), c.Today.addDays(ahead)};
    hotels.front().MakeSeveralRooms(gone, Rooms, true, c.Guests[NewGuest(c)]);
    hotels.front().MakeSeveralRooms(inHouse, Rooms, false, c.Guests[NewGuest(c)]);
}

}   // namespace

void WriteBookings(TDemoContext& c)
{
    TBookingWriter writer(c);
    writer.WriteSentinels();
    std::deque<THotelBookings> hotels;
    for (TDemoHotel& h : c.Hotels)
        hotels.emplace_back(c, h, writer).Run();
    {
        const TSideStream side(c, ItinerarySalt);
        WriteItineraries(c, hotels);
        // Each hotel's group of five named on one room line, in house today when a room is free.
        constexpr int Shifts = 10;
        for (THotelBookings& h : hotels)
            for (int shift = 0; shift < Shifts; ++shift)
                if (h.MakeNamedLineStay(c.Today.addDays(-1 + shift), 2) > 0)
                    break;
    }
    {
        const TSideStream side(c, SeveralRoomsSalt);
        WriteSeveralRoomStays(c, hotels);
    }
    // The rooms' clean status follows the stays, the itineraries' included.
    for (THotelBookings& h : hotels)
        h.WriteRooms();
}

}   // namespace demo

// The hotels of the chain: their customer rows, departments, cash boxes (the reception's and
// the night audit's) and terminals, room types and rooms (with apartments whose bedrooms are
// sold alone too), meeting rooms and the other bookable resources, the products each hotel
// sells with their day prices, and the few hotel settings that differ between the hotels.
#include "tools/demo/DemoInternal.h"

#include "Units/foundation/HallTypeTL.h"

#include <cmath>

namespace demo {

namespace {

struct THotelIdentity {
    const char* Name;
    const char* Street;
    const char* Zip;
    const char* City;
    bool Leisure;
    int Stars;
};
const THotelIdentity HotelIdentities[] = {
    {"Hotel Nyhavn Kærgården", "Toldbodgade 14", "1253", "København K", false, 4},
    {"Hotel Åboulevarden", "Åboulevarden 38", "8000", "Aarhus C", false, 4},
    {"Skagen Strandhotel", "Østre Strandvej 20", "9990", "Skagen", true, 4},
    {"Hotel Fyrtårnet", "Strandgade 5", "3000", "Helsingør", true, 3},
    {"Hotel Limfjorden", "Vesterå 12", "9000", "Aalborg", false, 3},
    {"Ærø Havnehotel", "Havnen 3", "5970", "Ærøskøbing", true, 3},
};
constexpr int IdentityCount = int(sizeof(HotelIdentities) / sizeof(HotelIdentities[0]));

const QStringList HallNames{"Lærkereden", "Mågen", "Fyrtårnet", "Klitten", "Strandengen", "Ørneredet", "Hvidklit",
                            "Grenen", "Havblik", "Søndervig"};

struct TKindInfo {
    const char* Type;
    const char* Text;
    int DefaultPax;
    int MaxPax;
    int Rate;
    int Share;   // percent of the ordinary rooms
};
const TKindInfo KindInfo[rkKindCount] = {
    {"SGL", "Single room", 1, 1, 895, 15},     {"DBL", "Double room", 2, 3, 1195, 42},
    {"TWN", "Twin room", 2, 2, 1195, 20},      {"SUI", "Suite", 2, 4, 2695, 8},
    {"FAM", "Family room", 4, 5, 1695, 15},    {"APT", "Apartment", 4, 6, 2995, 0},
    {"APR", "Apartment bedroom", 2, 2, 1095, 0},
};

// Day prices: the room's rate by season and weekday, and what a product adds per person.
double SeasonFactor(const QDate& day, bool leisure)
{
    static const double months[12] = {0.80, 0.80, 0.85, 0.90, 1.00, 1.15, 1.25, 1.20, 1.00, 0.90, 0.85, 0.95};
    const bool weekendNight = day.dayOfWeek() == 5 || day.dayOfWeek() == 6;
    const double weekday = leisure ? (weekendNight ? 1.10 : 1.0) : (weekendNight ? 0.85 : 1.0);
    return months[day.month() - 1] * weekday;
}

void WriteHotelRows(TDemoContext& c)
{
    TDemoInserter& customers = c.Writer.Table(
        QStringLiteral("Customer"),
        {"CustomerNumber", "CustomerTypeNumber", "HotelNumber", "LocalHotel", "LASTNAME", "FIRSTNAME", "ADDRESS1",
         "ZipCodeOverwrite", "CityOverWrite", "CountryNumber", "PHONENUMBER", "WWWADDRESS", "COMPANYNUMBER",
         "MARKASDELETED", "CustomerLanguage", "DIBSHotelID", "ColourSetting"});
    TDemoInserter& mails = c.Writer.Table(QStringLiteral("MailAddresses"), {"CustomerNumber", "MailAddress", "MailAddressType"});
    const TDemoCountry& home = c.Countries[c.Home];
    for (int i = 0; i < c.Options.HotelRooms.size(); ++i) {
        const THotelIdentity& id = HotelIdentities[i % IdentityCount];
        TDemoHotel h;
        h.HotelNumber = i + 1;
        h.CustomerNumber = ++c.LastCustomer;
        h.Name = QString::fromUtf8(id.Name);
        if (i >= IdentityCount)
            h.Name += QStringLiteral(" %1").arg(i / IdentityCount + 1);
        h.Street = QString::fromUtf8(id.Street);
        h.Zip = QString::fromUtf8(id.Zip);
        h.City = QString::fromUtf8(id.City);
        h.Leisure = id.Leisure;
        h.Stars = id.Stars;
        h.RoomCount = c.Options.HotelRooms[i];
        if (c.Options.Hostel && i == c.Options.HotelRooms.size() - 1) {
            h.Hostel = true;
            h.Name = QStringLiteral("Vandrerhjem Fjordbakken");
            h.Street = QStringLiteral("Fjordvej 9");
            h.Zip = QStringLiteral("7100");
            h.City = QStringLiteral("Vejle");
            h.Leisure = true;
            h.Stars = 2;
        }
        const QString domain = MailName(QString(), h.City).mid(1);
        customers.Row({h.CustomerNumber, 7, h.HotelNumber, i == 0, h.Name, QString(), h.Street, h.Zip, h.City,
                       home.Number, QStringLiteral("+45 %1").arg(70100000 + h.HotelNumber * 1111),
                       QStringLiteral("www.%1.example.com").arg(domain),
                       QStringLiteral("DK%1").arg(31000000 + h.HotelNumber * 7919), 0, home.LanguageId,
                       10000 + h.HotelNumber, 0x00A0C0 + h.HotelNumber * 0x101010});
        mails.Row({h.CustomerNumber, QStringLiteral("reception@%1.example.com").arg(domain), 0});
        c.Hotels.append(h);
    }
}

void WriteDepartmentsAndDesks(TDemoContext& c)
{
    TDemoInserter& departments = c.Writer.Table(
        QStringLiteral("Departments"),
        {"PK_Department", "DepartmentNumber", "HotelNumber", "Name", "SortNumber", "MarkAsDeleted", "Autocharge",
         "DefaultPayment", "Internal", "Technical", "ExportDepartment"});
    TDemoInserter& cashBoxes = c.Writer.Table(
        QStringLiteral("CashBox"), {"PK_CashBox", "Name", "FK_CustomerHotel", "FK_Department", "Amount", "OpenCount", "Externals"});
    TDemoInserter& terminals = c.Writer.Table(
        QStringLiteral("Terminals"),
        {"TerminalNumber", "Name", "Location", "FK_CashBox", "IsTablet", "NightAuditRunning", "Connected",
         "CalendarVisible", "PaymentBarVisible", "TerminateAll", "TerminateOnce"});
    TDemoInserter& cashBoxTerminals = c.Writer.Table(QStringLiteral("CashBoxTerminalXTab"), {"FkCashBox", "FkTerminal"});
    const char* names[] = {"Reception", "Restaurant", "Conference", "Housekeeping", "Accounts"};
    int department = 0;
    int terminal = 0;
    for (TDemoHotel& h : c.Hotels) {
        int* keys[] = {&h.Reception, &h.Restaurant, &h.Conference, &h.Housekeeping, &h.Accounts};
        for (int d = 0; d < 5; ++d) {
            *keys[d] = ++department;
            departments.Row({department, QString::number(d + 1), h.HotelNumber, names[d], d + 1, false, d == 0,
                             c.Codes.WareCard, d >= 3, false, QStringLiteral("%1%2").arg(h.HotelNumber).arg(d + 1)});
        }
        h.CashBox = h.HotelNumber;
        cashBoxes.Row({h.CashBox, QStringLiteral("Reception cash box"), h.CustomerNumber, h.Reception, c.Money(2000), 0, false});
        h.NightAuditCashBox = int(c.Hotels.size()) + h.HotelNumber;
        cashBoxes.Row({h.NightAuditCashBox, QStringLiteral("System"), h.CustomerNumber, h.Accounts, c.Money(0), 0, false});
        const QString prefix = MailName(QString(), h.City).mid(1).toUpper().left(8);
        const int desks = h.RoomCount >= 100 ? 3 : 2;
        for (int t = 0; t < desks; ++t) {
            h.Terminals << ++terminal;
            terminals.Row({terminal, QStringLiteral("%1-RECEPTION-%2").arg(prefix).arg(t + 1),
                           QStringLiteral("Reception desk %1").arg(t + 1), h.CashBox, false, false, false, true, true,
                           false, false});
            cashBoxTerminals.Row({h.CashBox, terminal});
        }
        h.Terminals << ++terminal;
        terminals.Row({terminal, QStringLiteral("%1-BACKOFFICE").arg(prefix), QStringLiteral("Back office"), Null,
                       false, false, false, true, false, false, false});
    }
}

// Counts of ordinary rooms per kind: the shares, rounded, with the rest going to doubles.
QList<int> KindCounts(int ordinary)
{
    QList<int> counts(rkKindCount, 0);
    int given = 0;
    for (int k = 0; k < rkApartment; ++k) {
        counts[k] = int(std::floor(ordinary * KindInfo[k].Share / 100.0));
        given += counts[k];
    }
    counts[rkDouble] += ordinary - given;
    // Every kind that a hotel has at all gets at least one room.
    for (const int k : {rkSingle, rkTwin, rkSuite, rkFamily})
        if (counts[k] == 0 && counts[rkDouble] > 2) {
            counts[k] = 1;
            --counts[rkDouble];
        }
    return counts;
}

// Cleaning minutes per room of each kind, for a stay day and a departure; 0: the type gives
// none and housekeeping takes the hotel's default.
constexpr int StayCleanMinutes[rkKindCount] = {15, 20, 20, 30, 0, 0, 20};
constexpr int DepartureCleanMinutes[rkKindCount] = {30, 35, 35, 50, 0, 60, 35};

void WriteRoomTypes(TDemoContext& c)
{
    TDemoInserter& types = c.Writer.Table(
        QStringLiteral("RoomTypes"),
        {"RoomTypeNumber", "HotelNumber", "Type", "Text", "DefaultPax", "MaxPax", "MinPax", "MaxAdult", "SortNumber",
         "ParentRoomTypeNumber", "NumberOfSubRooms", "ContainerSubType", "AutoAssignRoom", "AutoCheckIn", "UseType",
         "ResourceTypeNumber", "StayCleanMinutes", "DepartureCleanMinutes", "OnlineRoomTypeNumber"});
    int number = 0;
    for (TDemoHotel& h : c.Hotels) {
        const int hotelIndex = int(&h - c.Hotels.data());
        const int apartments = h.RoomCount >= 30 ? std::max(1, h.RoomCount / 60) : 0;
        const QList<int> counts = KindCounts(h.RoomCount - apartments * 3);
        const double cityFactor = h.Leisure ? 1.0 : 1.1;
        QList<int> typeOfKind(rkKindCount, -1);
        for (int k = 0; k < rkKindCount; ++k) {
            const bool present = k < rkApartment ? counts[k] > 0 : apartments > 0;
            if (!present)
                continue;
            TDemoRoomType t;
            t.Number = ++number;
            t.Kind = TRoomKind(k);
            t.Type = QString::fromLatin1(KindInfo[k].Type);
            t.Text = QString::fromLatin1(KindInfo[k].Text);
            t.DefaultPax = KindInfo[k].DefaultPax;
            t.MaxPax = KindInfo[k].MaxPax;
            t.Rate = int(std::lround(KindInfo[k].Rate * cityFactor / 5.0)) * 5;
            if (k == rkApartmentRoom)
                t.ParentType = h.Types[typeOfKind[rkApartment]].Number;
            typeOfKind[k] = int(h.Types.size());
            h.Types.append(t);
            types.Row({t.Number, h.HotelNumber, t.Type, t.Text, t.DefaultPax, t.MaxPax, 1, t.MaxPax, k + 1,
                       t.ParentType ? TDbValue(t.ParentType) : Null, k == rkApartment ? 2 : 0, k == rkApartment, true,
                       false, 0, 0, StayCleanMinutes[k] ? TDbValue(StayCleanMinutes[k]) : Null,
                       DepartureCleanMinutes[k] ? TDbValue(DepartureCleanMinutes[k]) : Null,
                       OnlineRoomTypeOf(hotelIndex, t.Kind) > 0 ? TDbValue(OnlineRoomTypeOf(hotelIndex, t.Kind)) : Null});
        }

        // Rooms: floors of ordinary rooms, the apartments in the garden annex.
        const int perFloor = h.RoomCount <= 24 ? 6 : h.RoomCount <= 60 ? 10 : 25;
        QList<int> kinds;
        for (const int k : {rkSingle, rkTwin, rkDouble, rkFamily, rkSuite})
            for (int n = 0; n < counts[k]; ++n)
                kinds << k;
        for (int i = 0; i < kinds.size(); ++i) {
            TDemoRoom room;
            room.Key = ++c.LastRoom;
            const int floor = i / perFloor + 1;
            const int place = i % perFloor + 1;
            room.Number = floor * 100 + place;
            room.Type = typeOfKind[kinds[i]];
            room.Sector = place <= (perFloor + 1) / 2 ? 1 : 2;
            room.Station = (floor - 1) % 3 + 1;
            h.Rooms.append(room);
        }
        // The first two hotels each let two rooms for private owners, numbered alike in both:
        // one at a fixed rate, one by percentage, the other way round in the second hotel.
        constexpr int OwnedHotels = 2;
        const struct {
            int Number;
            int Settlement[OwnedHotels];
            int Percent[OwnedHotels];
        } owned[] = {{101, {OwnerFixedRate, OwnerByPercentage}, {0, 35}}, {102, {OwnerByPercentage, OwnerFixedRate}, {40, 0}}};
        if (hotelIndex < OwnedHotels)
            for (TDemoRoom& room : h.Rooms)
                for (const auto& o : owned)
                    if (room.Number == o.Number) {
                        room.OwnerSettlement = o.Settlement[hotelIndex];
                        room.OwnerPercent = o.Percent[hotelIndex];
                    }
        for (int a = 0; a < apartments; ++a) {
            TDemoRoom parent;
            parent.Key = ++c.LastRoom;
            parent.Number = 901 + a * 3;
            parent.Type = typeOfKind[rkApartment];
            parent.Sector = 3;
            parent.Station = 4;
            const int parentIndex = int(h.Rooms.size());
            h.Rooms.append(parent);
            for (int b = 1; b <= 2; ++b) {
                TDemoRoom child;
                child.Key = ++c.LastRoom;
                child.Number = parent.Number + b;
                child.Type = typeOfKind[rkApartmentRoom];
                child.Parent = parentIndex;
                child.Sector = 3;
                child.Station = 4;
                h.Rooms[parentIndex].Children << int(h.Rooms.size());
                h.Rooms.append(child);
            }
        }
    }
}

TDemoInserter& HallTypeRows(TDemoContext& c)
{
    return c.Writer.Table(QStringLiteral("ConferenceRoomTypes"),
                          {"ConferenceRoomTypeNumber", "HotelNumber", "Type", "Text", "SortNumber", "DefaultPax", "MaxPax",
                           "ResourceType", "IsPlenum", "DefaultTableBookingMinutes"});
}

TDemoInserter& HallRows(TDemoContext& c)
{
    return c.Writer.Table(QStringLiteral("ConferenceRooms"),
                          {"ConferenceRoomNumber", "Number", "Name", "HotelNumber", "ConferenceRoomTypeNumber", "Pax", "ChairNumber",
                           "Istable", "IsVirtual", "IsStaff", "MarkAsDeleted", "CleanStatusNumber", "PauseInMinutes"});
}

void OwnCollectRow(TDemoContext& c, int hall)
{
    c.Writer.Table(QStringLiteral("ConferenceroomsXTab"), {"ConferenceRoomNumber", "CollectsConferenceRoomNumber"}).Row({hall, hall});
}

void WriteHalls(TDemoContext& c)
{
    TDemoInserter& types = HallTypeRows(c);
    TDemoInserter& halls = HallRows(c);
    struct THallType {
        const char* Type;
        const char* Text;
        int Pax;
    };
    const THallType hallTypes[] = {{"BRD", "Boardroom", 12}, {"CLS", "Classroom", 40}, {"PLN", "Plenary hall", 150}};
    for (TDemoHotel& h : c.Hotels) {
        const int count = h.RoomCount < 30 ? 1 : h.RoomCount < 100 ? 2 : h.RoomCount < 200 ? 4 : 8;
        int typeNumbers[3] = {};
        const int typeCount = count >= 4 ? 3 : count >= 2 ? 2 : 1;
        for (int t = 0; t < typeCount; ++t) {
            typeNumbers[t] = ++c.LastHallType;
            // Meeting halls are of the resource type "Hall", which the conference lists offer first.
            types.Row({typeNumbers[t], h.HotelNumber, hallTypes[t].Type, hallTypes[t].Text, t + 1, hallTypes[t].Pax / 2,
                       hallTypes[t].Pax, int(THallTypeResourceType::htrtHall), t == 2 ? 1 : 0, 60});
        }
        for (int n = 0; n < count; ++n) {
            const int t = n == count - 1 && typeCount == 3 ? 2 : n % 3 == 0 || typeCount == 1 ? 0 : 1;
            TDemoHall hall;
            hall.Number = ++c.LastHall;
            hall.Type = typeNumbers[std::min(t, typeCount - 1)];
            hall.Pax = hallTypes[std::min(t, typeCount - 1)].Pax;
            hall.Name = HallNames[n % HallNames.size()];
            halls.Row({hall.Number, n + 1, hall.Name, h.HotelNumber, hall.Type, hall.Pax, hall.Pax, 0, false, false,
                       false, 0, 15});
            // Every hall collects itself, as the hall set-up writes it: its own lines occupy it.
            OwnCollectRow(c, hall.Number);
            h.Halls.append(hall);
        }
    }
}

void WriteProductsOfHotels(TDemoContext& c)
{
    TDemoInserter& productHotels = c.Writer.Table(QStringLiteral("ProductHotelXTAB"), {"HotelCustomerNumber", "ProductNumber"});
    TDemoInserter& productTypes = c.Writer.Table(QStringLiteral("ProductRoomtypesXtab"),
                                                 {"FK_ProductNumber", "FK_RoomtypeNumber", "DefaultNumberOfRooms"});
    constexpr int GridAdults = 6;
    QStringList priceColumns{"ProductNumber", "RoomtypeNumber", "DateStamp"};
    for (int n = 1; n <= GridAdults; ++n)
        priceColumns << QStringLiteral("AdultPrice%1").arg(n);
    for (int n = 1; n <= 3; ++n)
        priceColumns << QStringLiteral("Children1Price%1").arg(n) << QStringLiteral("Children2Price%1").arg(n);
    // The add-on of one adult has no digit.
    for (const char* kind : {"Arrival", "Departure"})
        for (int n = 1; n <= GridAdults; ++n)
            priceColumns << QStringLiteral("Adult%1Addon%2").arg(QLatin1String(kind), n == 1 ? QString() : QString::number(n));
    TDemoInserter& prices = c.Writer.Table(QStringLiteral("ProductPrice"), priceColumns);
    const QList<int> roomProducts{c.Codes.ProductRoomOnly, c.Codes.ProductBreakfast, c.Codes.ProductHalfBoard,
                                  c.Codes.ProductWeekend};
    // A price row for every day on which the demo's stays are priced.
    const QDate firstDay = c.First, endDay = c.Last.addDays(21);
    const auto addOns = [&c](QList<TDbValue>& row, int product, int maxPax) {
        for (const bool arrival : {true, false})
            for (int adults = 1; adults <= GridAdults; ++adults) {
                const double addOn = StayAddOn(c, product, arrival, adults);
                row << (addOn > 0 && adults <= maxPax ? c.Money(addOn) : Null);
            }
    };
    constexpr double DayOfficePrice = 690;
    for (const TDemoHotel& h : c.Hotels) {
        for (int p = 1; p <= c.LastProduct; ++p)
            productHotels.Row({h.CustomerNumber, p});
        for (int t = 0; t < h.Types.size(); ++t) {
            for (const int product : roomProducts)
                productTypes.Row({product, h.Types[t].Number, 1});
            productTypes.Row({c.Codes.ProductDayOffice, h.Types[t].Number, 1});
            for (QDate day = firstDay; day < endDay; day = day.addDays(1)) {
                for (const int product : roomProducts) {
                    QList<TDbValue> row{product, h.Types[t].Number, c.Date8(day)};
                    for (int adults = 1; adults <= GridAdults; ++adults)
                        row << (adults <= h.Types[t].MaxPax ? c.Money(DayPrice(c, h, t, product, day, adults, 0)) : Null);
                    for (int children = 1; children <= 3; ++children) {
                        const TDbValue childPrice =
                            children < h.Types[t].MaxPax ? c.Money(ChildAddOn(c, product) * children) : Null;
                        row << childPrice << childPrice;
                    }
                    addOns(row, product, h.Types[t].MaxPax);
                    prices.Row(row);
                }
                // The day office: one price, however many use it.
                QList<TDbValue> row{c.Codes.ProductDayOffice, h.Types[t].Number, c.Date8(day)};
                for (int adults = 1; adults <= GridAdults; ++adults)
                    row << (adults <= h.Types[t].MaxPax ? c.Money(DayOfficePrice) : Null);
                while (row.size() < priceColumns.size())
                    row << Null;
                prices.Row(row);
            }
        }
    }
    // The hall products are priced on room type 0, per delegate and day; the hotels share them.
    const struct {
        int Product;
        double PerDelegate;
    } hallProducts[] = {{c.Codes.ProductDayMeeting, 450}, {c.Codes.ProductConference, 1250}};
    constexpr int HallRoomType = 0;
    for (const auto& hall : hallProducts)
        for (QDate day = firstDay; day < endDay; day = day.addDays(1)) {
            QList<TDbValue> row{hall.Product, HallRoomType, c.Date8(day)};
            for (int delegates = 1; delegates <= GridAdults; ++delegates)
                row << c.Money(hall.PerDelegate * delegates);
            while (row.size() < priceColumns.size())
                row << Null;
            prices.Row(row);
        }
}

// The settings that are not the same in every hotel, stored as the hotel's own values
// (HotelSetupValue, linked to the setting's row by HotelSetupValueXTab), and those the demo
// chain sets apart from the catalogue's default. The database-wide value of each row is
// given with it; the other settings keep the settings catalogue's defaults. The chain books
// rooms and halls, so neither booking is switched off (the catalogue switches both off), and
// it takes rooms out for service (BlockRooms), so that status is switched on.
void WriteHotelSettings(TDemoContext& c)
{
    TDemoInserter& setup = c.Writer.Table(QStringLiteral("HotelSetup"),
                                          {"HotelSetUpNumber", "SearchKey", "KeyValue", "LabelName", "UserGroup"});
    TDemoInserter& values = c.Writer.Table(QStringLiteral("HotelSetupValue"), {"PK_ValueNumber", "KeyValue"});
    TDemoInserter& links = c.Writer.Table(QStringLiteral("HotelSetupValueXTab"),
                                          {"CustomerNumber", "HotelSetupNumber", "FK_ValueNumber"});
    struct TPerHotel {
        const char* SearchKey;
        QString Default;
        std::function<QString(const TDemoHotel&)> Value;
    };
    QList<TPerHotel> settings{
        {"NoOfStars", "1", [](const TDemoHotel& h) { return QString::number(h.Stars); }},
        {"NoOfBeds", "0",
         [](const TDemoHotel& h) {
             int beds = 0;
             for (const TDemoRoom& room : h.Rooms)
                 if (room.Parent < 0)
                     beds += h.Types[room.Type].DefaultPax;
             return QString::number(beds);
         }},
        {"NoOfConferenceRooms", "0", [](const TDemoHotel& h) { return QString::number(h.Halls.size()); }},
        {"HeaderHotelInfo1", "", [](const TDemoHotel& h) { return h.Street + QStringLiteral(", ") + h.Zip + QLatin1Char(' ') + h.City; }},
        {"HotelInfo1", "",
         [](const TDemoHotel& h) {
             return QStringLiteral("reception@%1.example.com").arg(MailName(QString(), h.City).mid(1));
         }},
        {"RoomDisabling", "0", [](const TDemoHotel&) { return QStringLiteral("0"); }},
        {"HallDisabling", "0", [](const TDemoHotel&) { return QStringLiteral("0"); }},
        {"OutForServiceEnabled", "1", [](const TDemoHotel&) { return QStringLiteral("1"); }},
        // Housekeeping's defaults for room types without cleaning times, and a working day
        // of a cleaning assistant; the small hotel's staff work shorter days.
        {"StayCleanTime", "0", [](const TDemoHotel&) { return QStringLiteral("25"); }},
        {"DepartureCleanTime", "0", [](const TDemoHotel&) { return QStringLiteral("45"); }},
        {"CleaningAssistantMinute", "0",
         [](const TDemoHotel& h) { return QString::number(h.RoomCount < 30 ? 240 : 420); }},
    };
    QList<TPerHotel> statistics;
    if (c.Options.NationalStatistics) {
        // The hotels' country (a country number) and their season, open all year but for
        // the leisure hotels (April to October); the statistics read day and month.
        const int year = c.Today.year();
        const int home = c.Countries[c.Home].Number;
        statistics = {
            {"CountryCode", QString::number(home), [home](const TDemoHotel&) { return QString::number(home); }},
            {"DateOpening", "", [year](const TDemoHotel& h) { return QDate(year, h.Leisure ? 4 : 1, 1).toString(u"yyyyMMdd"); }},
            {"DateClosing", "", [year](const TDemoHotel& h) { return QDate(year, h.Leisure ? 10 : 12, 31).toString(u"yyyyMMdd"); }},
        };
    }
    settings.append(statistics);
    if (c.Options.Hostel)
        settings.append({{"IsHostrava", "0", [](const TDemoHotel& h) { return QString::number(int(h.Hostel)); }},
                         {"IdentNo", "", [](const TDemoHotel& h) { return h.Hostel ? QStringLiteral("VH-7100") : QString(); }}});
    int value = 0;
    for (int s = 0; s < settings.size(); ++s) {
        const int row = s + 1;
        setup.Row({row, settings[s].SearchKey, settings[s].Default, Null, 2});
        for (const TDemoHotel& h : c.Hotels) {
            values.Row({++value, settings[s].Value(h)});
            links.Row({h.CustomerNumber, row, value});
        }
    }
    // What the chain books and keeps switches on the report entries of its data: the
    // arrangement reports, the table lists and the maintenance log (the meetings' name lists,
    // which change what the hall lists hold, only for the first start: TDemoFirstStart).
    QList<std::pair<const char*, QString>> chain{{"ArrDisabling", QStringLiteral("0")},
                                                 {"TableBookingEnabled", QStringLiteral("1")},
                                                 {"EnableMaintenanceCenter", QStringLiteral("1")}};
    // Report files and mails go to the chain's own folder, never the working folder.
    if (!c.Options.ReportFolder.isEmpty())
        chain.append({"ExcelFileLocation", c.Options.ReportFolder});
    int row = int(settings.size());
    for (const auto& [key, chainValue] : chain)
        setup.Row({++row, key, chainValue, Null, 2});
}

}   // namespace

double DayPrice(const TDemoContext& c, const TDemoHotel& h, int type, int product, const QDate& day, int adults, int children)
{
    const TDemoRoomType& t = h.Types[type];
    double room = t.Rate * SeasonFactor(day, h.Leisure);
    if (adults == 1 && t.Kind != rkSingle)
        room *= 0.85;   // single use of a larger room
    double perPerson = 0;
    if (product == c.Codes.ProductBreakfast)
        perPerson = 150;
    else if (product == c.Codes.ProductHalfBoard || product == c.Codes.ProductWeekend)
        perPerson = 525;
    else if (product == c.Codes.ProductConference)
        perPerson = 995;
    return std::round(room + perPerson * adults) + ChildAddOn(c, product) * children;
}

double ChildAddOn(const TDemoContext& c, int product)
{
    return product == c.Codes.ProductRoomOnly ? 0 : product == c.Codes.ProductBreakfast ? 75 : 250;
}

double StayAddOn(const TDemoContext& c, int product, bool arrival, int adults)
{
    // A welcome drink on the weekend package's first day, a packed lunch on half board's last.
    constexpr double WelcomeDrink = 95, PackedLunch = 85;
    if (arrival && product == c.Codes.ProductWeekend)
        return WelcomeDrink * adults;
    if (!arrival && product == c.Codes.ProductHalfBoard)
        return PackedLunch * adults;
    return 0;
}

int StayAddOnWare(const TDemoContext& c, bool arrival)
{
    return arrival ? c.Codes.WareWelcomeDrink : c.Codes.WarePackedLunch;
}

void WriteHotels(TDemoContext& c)
{
    WriteHotelRows(c);
    WriteDepartmentsAndDesks(c);
    WriteRoomTypes(c);
    WriteHalls(c);
    WriteProductsOfHotels(c);
    WriteHotelSettings(c);
}


// The other bookable resources of the first hotel, kept apart from the halls that bookings
// take: a hall type of each other kind with one resource each, restaurant tables for the
// next days, a combined hall of two parts, a staff resource sold with the hall ware, a
// deleted hall, and a hall out of order and one out for service.
void WriteHallResources(TDemoContext& c)
{
    TDemoInserter& types = HallTypeRows(c);
    TDemoInserter& halls = HallRows(c);
    TDemoInserter& tables = c.Writer.Table(
        QStringLiteral("ConferenceRooms"),
        {"ConferenceRoomNumber", "Number", "Name", "HotelNumber", "ConferenceRoomTypeNumber", "Pax", "ChairNumber", "Istable", "TableDate"});
    TDemoInserter& collects =
        c.Writer.Table(QStringLiteral("ConferenceroomsXTab"), {"ConferenceRoomNumber", "CollectsConferenceRoomNumber"});
    TDemoInserter& wareHalls = c.Writer.Table(QStringLiteral("WareHallXTab"), {"FK_HallNumber", "FK_WareNumber"});
    TDemoInserter& lines = c.Writer.Table(QStringLiteral("ReservationConferenceLine"),
                                          {"ReservationConfLineNumber", "ReferenceNumber", "GuestNo", "ConferenceRoomNumber",
                                           "BookedConferenceRoomTypeNumber", "ArrivalDate", "ArrivalTime", "DepartureDate",
                                           "DepartureTime", "NumberOfRooms"});
    TDemoInserter& notes = c.Writer.Table(QStringLiteral("InUseNote"), {"NoteNumber", "Note"});
    TDemoInserter& noteLinks = c.Writer.Table(QStringLiteral("InUseNoteXTAB"), {"NoteNumber", "ObjectNumber", "ObjectType"});
    if (c.Hotels.isEmpty())
        return;
    TDemoHotel& h = c.Hotels.first();
    struct TKind {
        const char* Type;
        const char* Text;
        THallTypeResourceType Kind;
        const char* Resource;
    };
    const TKind kinds[] = {
        {"HAL", "Meeting hall", THallTypeResourceType::htrtHall, "Sal A"},
        {"TAB", "Restaurant table", THallTypeResourceType::htrtTable, "Bord"},
        {"BWL", "Bowling lane", THallTypeResourceType::htrtBowling, "Bane 1"},
        {"SPA", "Treatment", THallTypeResourceType::htrtWellness, "Massage"},
        {"CRS", "Course", THallTypeResourceType::htrtMainReservation, "Sejlkursus"},
        {"INS", "Instructor", THallTypeResourceType::htrtInstructor, "Instruktør"},
    };
    // Shown numbers from 50 on, clear of the booked halls.
    int shown = 50;
    int hallType = 0, tableType = 0;
    TDemoHallResources booked;
    for (const TKind& k : kinds) {
        const int type = ++c.LastHallType;
        types.Row({type, h.HotelNumber, k.Type, k.Text, 10 + shown, 2, 20, static_cast<int>(k.Kind), 0, 90});
        c.ResourceHallTypes[k.Kind] = type;
        if (k.Kind == THallTypeResourceType::htrtHall)
            hallType = type;
        if (k.Kind == THallTypeResourceType::htrtTable) {
            tableType = type;
            continue;
        }
        const int resource = ++c.LastHall;
        booked.Resources[k.Kind] = {type, resource};
        halls.Row({resource, shown++, k.Resource, h.HotelNumber, type, 20, 0, 0, false,
                   k.Kind == THallTypeResourceType::htrtInstructor, false, 0, 0});
        OwnCollectRow(c, resource);
        if (k.Kind == THallTypeResourceType::htrtInstructor) {
            wareHalls.Row({resource, c.Codes.WareHall});
            h.Instructor = resource;
        }
    }
    // Tables 71 and 72 on each of the next three days: one row per table and date.
    for (int day = 0; day < 3; ++day)
        for (int table = 1; table <= 2; ++table) {
            tables.Row({++c.LastHall, 70 + table, QStringLiteral("Bord %1").arg(table), h.HotelNumber, tableType, 4, table, 1,
                        TDemoContext::At(c.Today.addDays(day), 0)});
            OwnCollectRow(c, c.LastHall);
            if (day == 0)
                booked.TodaysTables << c.LastHall;
            if (day == 1)
                booked.TomorrowsTables << c.LastHall;
        }
    // A combined hall made of two parts: a booking of either part occupies the whole, and
    // one of the whole occupies both parts.
    const int left = ++c.LastHall, right = ++c.LastHall, whole = ++c.LastHall;
    halls.Row({left, shown++, QStringLiteral("Sal B1"), h.HotelNumber, hallType, 30, 0, 0, false, false, false, 0, 0});
    halls.Row({right, shown++, QStringLiteral("Sal B2"), h.HotelNumber, hallType, 30, 0, 0, false, false, false, 0, 0});
    halls.Row({whole, shown++, QStringLiteral("Sal B"), h.HotelNumber, hallType, 60, 0, 0, false, false, false, 0, 0});
    for (const auto& [a, b] : std::initializer_list<std::pair<int, int>>{
             {left, left}, {left, whole}, {right, right}, {right, whole}, {whole, whole}, {whole, left}, {whole, right}})
        collects.Row({a, b});
    // A hall taken out of use, and blocking lines on the first part: out of order tomorrow,
    // out for service the day after.
    halls.Row({++c.LastHall, shown++, QStringLiteral("Gamle sal"), h.HotelNumber, TDbValue(), 20, 0, 0, false, false, true, 0, 0});
    const struct {
        int Sentinel;
        int Day;
        const char* Note;
    } blocks[] = {{0, 1, "Nyt gulv"}, {-2, 2, "Service af projektor"}};
    for (const auto& block : blocks) {
        const int line = ++c.LastConferenceLine;
        const QString day = c.Date8(c.Today.addDays(block.Day));
        lines.Row({line, block.Sentinel, 0, left, hallType, day, QStringLiteral("00:00"), day, QStringLiteral("23:59"), 1});
        notes.Row({++c.LastInUseNote, QString::fromUtf8(block.Note)});
        noteLinks.Row({c.LastInUseNote, line, 1});
    }
    // Two more lanes that a party books together, kept as tables like the restaurant's.
    const int laneType = booked.Resources[THallTypeResourceType::htrtBowling].first;
    for (int lane = 2; lane <= 3; ++lane) {
        booked.Lanes << ++c.LastHall;
        halls.Row({c.LastHall, shown++, QStringLiteral("Bane %1").arg(lane), h.HotelNumber, laneType, 6, 0, 1, false, false, false, 0, 0});
    }
    for (const int lane : booked.Lanes)
        OwnCollectRow(c, lane);
    // A hall that takes three bookings at once, kept after the others so that their numbers
    // stay.
    booked.SharedHall = ++c.LastHall;
    c.Writer.Table(QStringLiteral("ConferenceRooms"),
                   {"ConferenceRoomNumber", "Number", "Name", "HotelNumber", "ConferenceRoomTypeNumber", "Pax", "Istable", "AllowedBookTimes"})
        .Row({booked.SharedHall, shown++, QStringLiteral("Sal C"), h.HotelNumber, hallType, 40, 0, 3});
    OwnCollectRow(c, booked.SharedHall);
    booked.HallType = hallType;
    booked.CombinedParts = {left, right};
    c.CombinedHall = {{left, right}, whole, hallType};
    booked.TableType = tableType;
    c.Restaurant.TableType = tableType;
    c.Restaurant.TodaysTables = booked.TodaysTables;
    WriteHallBookings(c, booked);
}

}   // namespace demo

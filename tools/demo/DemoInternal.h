#pragma once
// What the parts of the demo generator share: the row writer, which checks every table and
// column against the schema dictionary, and the context that carries the numbers one part
// hands to the next (hotels, rooms, codes, staff, the counters of every number series).
#include "Platform/database/DbValue.h"
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/HallTypeTL.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoRandom.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>

class TDemoSink;

namespace demo {

inline const TDbValue Null;

class TDemoWriter;

// The INSERT of one table with a fixed column list.
class TDemoInserter {
public:
    TDemoInserter(TDemoWriter& writer, const QString& table, const QStringList& columns, int handle, int& counter)
        : FWriter(writer), FTable(table), FColumns(columns), FHandle(handle), FCounter(counter)
    {
    }
    // One value per column, in the order of the column list.
    void Row(const QList<TDbValue>& values);
    int ColumnCount() const { return int(FColumns.size()); }

private:
    TDemoWriter& FWriter;
    QString FTable;
    QStringList FColumns;
    int FHandle;
    int& FCounter;
};

class TDemoWriter {
public:
    explicit TDemoWriter(TDemoSink& sink) : FSink(sink) {}
    // The inserter for these columns of the table; a table or column that the schema
    // dictionary (or the list of extra tables) does not know raises.
    TDemoInserter& Table(const QString& table, const QStringList& columns);
    TDemoSink& Sink() { return FSink; }
    const std::map<QString, int>& RowCounts() const { return FRowCounts; }

private:
    TDemoSink& FSink;
    std::map<QString, std::unique_ptr<TDemoInserter>> FInserters;
    std::map<QString, int> FRowCounts;
};

// Tables that the program's statements read but the schema dictionary lacks, as the demo
// database creates them: name and CREATE statement.
struct TDemoExtraTable {
    const char* Name;
    const char* Columns;   // "Name TYPE, ..."
};
const QList<TDemoExtraTable>& ExtraTables();

// --- texts -------------------------------------------------------------------------

struct TDemoCity {
    QString Zip;
    QString Name;
};

// A country of the demo: its row in Countries and what its guests look like.
// The group of a country that belongs to no country group (its row names group 0).
constexpr int NoCountryGroup = -1;

struct TDemoCountry {
    QString Code;       // the suite's country code ("DK", "N", "S", "D" ...)
    QString Iso2;
    QString Iso3;
    QString Name;
    QString CurrencyCode;
    QString CurrencyName;
    double Rate = 1;    // units of the hotels' currency per unit
    QString Language;   // ISO 639-1
    QString PhonePrefix;
    int Group = 0;      // index into the country groups; NoCountryGroup for none
    int Weight = 0;     // share of guests
    QStringList MaleNames;
    QStringList FemaleNames;
    QStringList LastNames;
    QStringList Streets;
    QList<TDemoCity> Cities;
    int Number = 0;     // CountryNumber, given when written
    int LanguageId = 0; // SpokenLanguage.ID, given when written
};

QList<TDemoCountry> DemoCountries();
QStringList CompanyNames();
QStringList AgencyNames();
// Lower-case ASCII for mail addresses: "Søren Ågård" gives "soren.agard".
QString MailName(const QString& first, const QString& last);

// --- the chain -----------------------------------------------------------------------

enum TRoomKind { rkSingle, rkDouble, rkTwin, rkSuite, rkFamily, rkApartment, rkApartmentRoom, rkKindCount };

struct TDemoRoomType {
    int Number = 0;     // RoomTypeNumber
    TRoomKind Kind = rkSingle;
    QString Type;
    QString Text;
    int DefaultPax = 1;
    int MaxPax = 1;
    int Rate = 0;       // price of a night in season, hotel currency
    int ParentType = 0; // RoomTypeNumber of the parent type, 0 for none
};

// Rooms.OwnerSettlementType of an owned room.
enum { OwnerByPercentage = 1, OwnerFixedRate = 2 };

struct TDemoRoom {
    int Key = 0;        // RoomNumber
    int Number = 0;     // the shown number
    int Type = 0;       // index into the hotel's types
    int Parent = -1;    // index of the parent room
    QList<int> Children;// indexes of the child rooms
    int Sector = 0;
    int Station = 0;
    // A room a private owner lets through the hotel: how the owner is settled
    // (Rooms.OwnerSettlementType: 1 by percentage, 2 at a fixed rate; 0 no owner) and the
    // owner's percentage. Its rent postings name its shown number.
    int OwnerSettlement = 0;
    int OwnerPercent = 0;
};

struct TDemoHall {
    int Number = 0;     // ConferenceRoomNumber
    int Type = 0;       // ConferenceRoomTypeNumber
    int Pax = 0;
    QString Name;
};

struct TDemoHotel {
    int HotelNumber = 0;
    int CustomerNumber = 0;
    QString Name;
    QString Street;
    QString Zip;
    QString City;
    bool Leisure = false;
    bool Hostel = false;   // the hostel of the association (TDemoOptions::Hostel)
    int RoomCount = 0;
    int Stars = 3;
    // Departments (PK_Department).
    int Reception = 0, Restaurant = 0, Conference = 0, Housekeeping = 0, Accounts = 0;
    int CashBox = 0;
    int NightAuditCashBox = 0;   // named "System": where the night audit posts
    QList<int> Terminals;
    QList<TDemoRoomType> Types;
    QList<TDemoRoom> Rooms;
    QList<TDemoHall> Halls;
    int Instructor = 0;           // ConferenceRoomNumber of the instructor resource, 0 for none
    // Staff by what they do (UserIDNumber).
    int HotelUser = 0;
    QList<int> Receptionists, Housekeepers, Sales;
    int ReservationSeries = 0;    // last reservation number drawn
    int CancellationSeries = 0;
    int BillSeries = 0;
    int InvoiceSeries = 0;
};

struct TDemoPerson {
    int Customer = 0;
    int Country = 0;    // index into the countries
    bool Female = false;
    QString Title;
    QString FirstName;
    QString LastName;
    QString Street;
    QString Zip;
    QString City;
    QString Email;
    QString Phone;
};

struct TDemoCompany {
    int Customer = 0;
    QString Name;
    QString Street, Zip, City;
    QString Email, Phone;
    int Country = 0;
    int Contact = -1;   // index into the context's contact persons
    bool Agency = false;
};

// The index in TDemoCodes::Segment of the segment whose rooms the hotel manager's report
// shows as occupied (ShowAsOccupiedInHM).
constexpr int GovernmentSegment = 4;

// The numbers of the code tables that bookings use.
struct TDemoCodes {
    int Segment[6] = {};        // business, leisure, group, conference, government, online
    int GuestType[5] = {};      // private, business, group member, VIP, staff
    int PointOfSale[6] = {};    // phone, e-mail, walk-in, website, channel, agency
    int Purpose[5] = {};        // holiday, business, conference, family, transit
    int Cancellation[4] = {};
    int PostingCancellation[2] = {};   // posted on the wrong folio, complaint (a note required)
    QList<int> Campaigns;
    int ProductRoomOnly = 0, ProductBreakfast = 0, ProductHalfBoard = 0, ProductWeekend = 0, ProductConference = 0,
        ProductDayMeeting = 0, ProductDayRoom = 0, ProductDayOffice = 0;
    int WareRoom = 0, WareBreakfast = 0, WareDinner = 0, WareMinibar = 0, WareParking = 0, WareRestaurant = 0,
        WareHall = 0, WareCash = 0, WareCard = 0, WareInvoice = 0, WareWelcomeDrink = 0, WarePackedLunch = 0;
    // Catalogue wares that arrangement lines book.
    int WareDraughtBeer = 0, WareCoffee = 0, WareExtraBed = 0, WareProjector = 0, WareRoomBreakfast = 0, WareFlowers = 0;
    int AccountDebtor = 0, AccountVat = 0;
    int NoteHeadlines[3] = {};
    // The products priced in a neighbour's currency: product, country number, rate per 100.
    struct TForeignPrice {
        int Product = 0;
        int Country = 0;
        double Rate = 0;
    };
    QList<TForeignPrice> ForeignPrices;
};

struct TDemoContext {
    TDemoContext(TDemoSink& sink, const TDemoOptions& options);

    TDemoOptions Options;
    QDate Today;
    QDate First;        // first arrival day of the bookings
    QDate Last;         // the day after the last arrival day
    TDateTime Now;      // Today at 08:00, the moment the demo stands at
    TDemoRandom Random;
    TDemoWriter Writer;
    TDemoResult Result;

    QList<TDemoCountry> Countries;
    int Home = 0;       // index of the hotels' country
    TDemoCodes Codes;
    QList<TDemoHotel> Hotels;
    QList<TDemoPerson> Contacts;
    QList<TDemoCompany> Companies;   // companies and agencies
    QList<TDemoPerson> Guests;       // private guests, for repeat stays
    int SystemUser = 0;              // the night audit's user
    std::map<int, QString> StaffCodes;   // UserIDCode by UserIDNumber
    std::map<QString, int> CatalogueWares;   // the WareNumber of the catalogue's and the lists' wares by name

    // Last numbers drawn per series (the identity rows record them).
    int LastCustomer = 0, LastStaff = 0, LastProduct = 0, LastRoom = 0, LastAddress = 0, LastRoomLine = 0,
        LastGlobalTransaction = 0, LastHall = 0, LastHallType = 0, LastCampaign = 0;
    // Keys given by the database (identity columns), written explicitly for determinism.
    int LastFolio = 0, LastTransaction = 0, LastFollowUp = 0, LastReceipt = 0, LastConferenceLine = 0,
        LastInUseNote = 0, LastCleanLog = 0, LastKitchenStatement = 0;
    int LastProductLink = 0;   // Transactions.ProductWareLinkNumber: one per product posting
    int LastTextMessage = 0;
    int LastAuditTransaction = 0, LastAllotment = 0;
    int LastArrangementLine = 0;   // ArrangementLines: 0 until the first, which WriteArrangement numbers
    // Every booking as the arrangement writer met it, for the parts written after the bookings.
    // Cancelled and no-show ones have no lines.
    struct TStay {
        const TDemoHotel* Hotel = nullptr;
        int Reference = 0;
        int HotelNumber = 0;
        int Restaurant = 0;   // the hotel's restaurant department
        int Status = 0;
        QDate Arrival, Departure;
        int NamedGuests = 0;
    };
    QList<TStay> Stays;
    // Every booking as the booking writer wrote it, with its room lines, for the management
    // figures written last. A line's guest row is the named guest on it, else the head (0).
    struct TBookedLine {
        int LineNumber = 0;
        int GuestNumber = 0;
        int Type = 0;   // index of the booked room type
        int Adults = 0, Children = 0;
        double FirstPrice = 0;
    };
    struct TBooked {
        const TDemoHotel* Hotel = nullptr;
        int Reference = 0, Kind = 0, Status = 0, Product = 0;
        int Segment = 0, PointOfSale = 0, GuestType = 0, Purpose = 0, Staff = 0;
        bool ViaAgency = false;
        QDate Arrival, Departure;
        int Hall = -1;   // index of the booked hall, -1 for none
        int Attendees = 0;
        TDateTime Created = 0;
        QList<TBookedLine> Lines;
    };
    QList<TBooked> Booked;

    // The log entries of changed bookings, written after every other follow-up so that
    // those keep their numbers.
    struct TChangeLog {
        int Reference, Hotel, User, Status;
        TDateTime At;
        QString Note;
    };
    QList<TChangeLog> ChangeLogs;
    // Group bookings ahead that get a group or a name-list to-do, written with the change
    // logs for the same reason.
    struct TGroupToDo {
        int Reference, Hotel, User, Department, Status;
        QDate Due;
    };
    QList<TGroupToDo> GroupToDos;
    // The first hotel's restaurant as the hall resources leave it, for the seatings and
    // kitchen statements written last: the table type, today's tables and the party seated
    // at the first of them tonight (its reservation and table line).
    struct TRestaurant {
        int TableType = 0;
        QList<int> TodaysTables;
        int SeatedLine = 0;
    } Restaurant;
    // The first hotel's sailing course as the hall bookings leave it: its main reservation
    // and its sub-reservations with their pax, over the course's days in its hall.
    struct TCourse {
        int Main = 0;
        int Hall = 0;
        QList<int> Subs;
        QList<int> SubPax;
        QDate From, To;
    } Course;
    // The first hotel's hall types of the other resources, by kind, as the hall resources
    // write them: the opening schedules of the set-up data hang on them.
    std::map<THallTypeResourceType, int> ResourceHallTypes;
    // The first hotel's combined hall as the hall resources write it: its two parts, the
    // whole and the hall type, for the seminar written last.
    struct TCombinedHall {
        QList<int> Parts;
        int Whole = 0;
        int Type = 0;
    } CombinedHall;

    QString Date8(const QDate& date) const { return date.toString(QStringLiteral("yyyyMMdd")); }
    static TDateTime At(const QDate& date, int hour, int minute = 0);
    TDbValue Money(double amount) const;
};

// The parts, in the order the build runs them.
void WriteCodeTables(TDemoContext& c);
void WriteHotels(TDemoContext& c);
// After the hotels: the ware catalogue links wares and groups to their departments.
void WriteWareCatalogue(TDemoContext& c);
// The catalogue's ware categories (WareCategory.Id) with the OTA code they share; the last
// has no OTA type and is not sent.
enum { WareCategoryBreakfast = 1, WareCategoryDinner, WareCategoryUnsent };
inline constexpr const char* OtaMealCode = "MEALS";
// StockUnit.Id of the bar's wares; GiftTokenType.Id of the gift certificate and a second type.
constexpr int BarStockUnit = 1;
enum { GiftTokenTypeCertificate = 1, GiftTokenTypeSpa };
// After the bookings and the ware lists: the set-up links of wares (room types, rooms, week
// days, key-card add-ons, online booking types and delivery), cards on folios with postings,
// and the holiday-home portal's ware aliases (OTAAliases.Kind 11) of requestor PortalRequestor.
void WriteWareSetup(TDemoContext& c);
// One account of the demo's plan: Balance 1 profit and loss, 2 balance sheet; Vat the VAT rate
// number (1 the standard rate, 0 none).
struct TDemoAccount {
    int Number;
    const char* Text;
    int Type;
    int Balance;
    int Vat;
    // The national statistics' turnover group of a revenue account (TurnOverGroups); 0: none.
    int TurnoverGroup = 0;
};
void WriteAccounts(TDemoContext& c, std::initializer_list<TDemoAccount> plan);
// After the ware set-up: the deposit accounts and the payment wares of deposits, tips and bonus
// points, and the card fee of sort number 6 (DemoChargeWares.cpp).
void WriteChargeWares(TDemoContext& c);
// The plan's account of received deposits, where a received deposit's paid line goes.
constexpr int ReceivedDepositAccount = 2120;
constexpr int PortalRequestor = 900;
constexpr int WareAliasKind = 11;
// The channels' code aliases follow the portals' ware aliases (1 to 3); the series of the
// requestors and the aliases continue after the highest numbers the demo writes.
constexpr int FirstChannelAlias = 4;
constexpr int LastDemoAlias = FirstChannelAlias + 2;
constexpr int LastDemoRequestor = PortalRequestor + 1;
// After the ware set-up: categories in a discount, a guest-profile and a hotel-property
// group, the first company's chosen groups and collections, and the wares' discounts per
// category.
void WriteCategories(TDemoContext& c);
void WriteStaff(TDemoContext& c);
// After the staff, who made the products and changed their rates and base prices: the
// product log and the room-type differentials with their update log.
void WriteProductLog(TDemoContext& c);
void WriteCustomers(TDemoContext& c);
void WriteBookings(TDemoContext& c);
// After the bookings, which keep to the halls of WriteHotels.
void WriteHallResources(TDemoContext& c);
// After the catalogue and the halls: what the ware lists, payments and link groups read:
// menus, kitchen notes, codes, hall wares, card types, currency, fee and provision wares,
// and link groups with their recurring patterns and arrangement lines.
void WriteWareLists(TDemoContext& c);
// The resources of the first hotel's other kinds (type and resource by kind), its tables
// of today and the lanes booked together.
struct TDemoHallResources {
    std::map<THallTypeResourceType, std::pair<int, int>> Resources;
    int TableType = 0;
    QList<int> TodaysTables;
    QList<int> TomorrowsTables;
    QList<int> Lanes;
    int HallType = 0;
    // The hall of AllowedBookTimes 3 and the two parts of the combined hall.
    int SharedHall = 0;
    QList<int> CombinedParts;
};
// The bookings of those resources: restaurant tables, a party's bowling lanes, a course
// with its participants and waiting list, a recurring scheme and linked lines; then, after
// those, a day of the shared hall and both parts of the combined hall, and night and early
// table bookings.
void WriteHallBookings(TDemoContext& c, const TDemoHallResources& r);
void WriteDiary(TDemoContext& c);
// After the diary: the log entries of changed bookings the bookings left in ChangeLogs.
void WriteChangeLogs(TDemoContext& c);
// The follow-up table with the columns the writers fill (FollowUp).
TDemoInserter& FollowUpTable(TDemoContext& c);
// The room-line and hall-line tables with the columns the writers fill (ReservationRoomline,
// ReservationConferenceLine).
TDemoInserter& RoomLineTable(TDemoContext& c);
TDemoInserter& HallLineTable(TDemoContext& c);
// After the bookings, which never book them: the products' booking rules and links (an
// online product of the first hotel, an expired one, a company's agreement, a discount, a
// channel's rate level, packets).
void WriteProductRules(TDemoContext& c);
// After everything else: the online rate level's rooms of the first hotel's room types,
// allocated a night for the online product's days.
void WriteRateLevelAllocations(TDemoContext& c);
// With the course-hotel option, before the series: the first hotel's own courses, GWO and
// OPITO, with their main and attendee reservations, halls, instructor and certificates.
void WriteCourseHotel(TDemoContext& c);
void WriteSeries(TDemoContext& c);
// After every other part, before the series: what the hall lists read of halls and their
// bookings: floor areas, set-ups, instructors' customers, and bookings in halls that the
// leads, week-plan, check-in and pre-charge lists tell apart.
void WriteHallListData(TDemoContext& c);
// After the hall list data, before the series: the restaurant's seatings on the table type
// and the kitchen statements of open folios at its tables' chairs.
void WriteRestaurantData(TDemoContext& c);
// Written after the restaurant and before the number series, which count its reservation:
// tables 73 and 74 of the day after tomorrow, the first set
// together with the second, and a party at them with a deposit asked and arrangement lines.
void WriteLinkedTableParty(TDemoContext& c);
// After the conference firms, before the series: a week of table bookings from four days
// on at tables 71 and 72 of each day, at several hours (on the first day two lunches and a
// dinner at one table, a breakfast, a lunch and a late booking at the other; on the last a
// party just after midnight), each with its own table status (DemoHallBookings.cpp).
void WriteTableWeek(TDemoContext& c);
// Two meetings of the conference lists the day after tomorrow, the board meeting with a
// deposit received on its folio: the last folio and posting before the series (DemoHallBookings.cpp).
void WriteConferenceArrivalMeetings(TDemoContext& c);
// After the conference meetings, before the series: weekend parties across midnight and
// Sunday lunches in the terrace, of two segments and two points of sale (DemoHallOccupancy.cpp).
void WriteHallOccupancyBookings(TDemoContext& c);
// After the hall occupancy bookings, before the series: the conference firms of the
// arrangement lists, with their parties, plenary lines, delegations and log
// (DemoConferenceFirms.cpp).
void WriteConferenceFirms(TDemoContext& c);
// Last, so that every number before stays: meal wares of the breakfast and dinner link
// groups and their buffet lines on the stays across the demo weeks.
void WriteArrangementPlans(TDemoContext& c);
// Last of all: the meals of the hall bookings' conference days, numbered after every other
// arrangement line.
void WriteConferenceMeals(TDemoContext& c);
// After the table week, before the series (which must count its reservation), so that every
// number before stays: a seminar of three days on one hall line in the second part of the
// first hotel's combined hall, from 09:00 in eight days to 14:00 two days later
// (DemoHallBookings.cpp).
void WriteHallSeminar(TDemoContext& c);
// Last, so that the rows before keep their numbers: the ticket printer with the hotels'
// ticket template, translations of wares and halls, and lines of tickets, treatments and
// room service on a stay of each week.
void WriteArrangementTickets(TDemoContext& c);
// Last: the arrival labels' stored templates, one for every hotel and one of the first hotel.
void WriteLabelTemplates(TDemoContext& c);
// The registration-card templates of rooms and halls (DemoRegCardTemplates.cpp).
void WriteRegCardTemplates(TDemoContext& c);
// The customer locations of the hotels and the provision report's stored export layouts.
void WriteProvisionLocations(TDemoContext& c);
void WriteProvisionTemplates(TDemoContext& c);
// After the ware set-up: the lines that the arrangement query tells apart: wine served
// from a staff hall by kitchen priority, night snacks before the arrangement day starts, and
// the sailing course's lunch that both sub-reservations book alike, each with its note.
void WriteArrangementQueryLines(TDemoContext& c);
// After the hall resources and the halls of the lists: the halls' sub types and online
// booking types, the links between booking types, and the opening schedules of the lanes
// and the treatments.
void WriteHallSetupData(TDemoContext& c);
// Last, after every booking: the management figures. The MIS table's rows of every booked
// night (room rows with their breakfast and dinner package rows, halls, day meetings, a few
// restaurant and other rows, provision, corrections, owner stays), its history snapshots on
// the first day of each past month and a budget per hotel and month; the StatisticLeads log
// of early check-outs and prolongations; and the first hotel's manual additions of the past
// month.
void WriteManagementData(TDemoContext& c);
// The hire of a hall for a day, by its size.
double HallDayPrice(const TDemoHall& hall);
// The days around today that the treatments' and the sauna's patterns span.
constexpr int FirstPatternDay = -7, LastPatternDay = 13;
// PrinterTypes.PkPrinterType of the ticket printer, which has PrinterTypeNumber 19 too; the
// wares of treatments and tickets print on it.
constexpr int TicketPrinterKey = 19;
// After the hotels and their room types: colours, thresholds, yield filters and day status.
void WriteDayColors(TDemoContext& c);
// The chain's online room type of a room kind of the hotel at that index; 0 for none.
int OnlineRoomTypeOf(int hotelIndex, TRoomKind kind);

// The price of one day of a room-line product for the given pax, as ProductPrice holds it.
double DayPrice(const TDemoContext& c, const TDemoHotel& h, int type, int product, const QDate& day, int adults,
                int children);
double ChildAddOn(const TDemoContext& c, int product);
// The add-on of a room-line product for the adults of a line on the arrival day (arrival)
// or the departure day, as ProductPrice holds it; 0 for a product without one.
double StayAddOn(const TDemoContext& c, int product, bool arrival, int adults);
// The ware a folio posts the add-on of the arrival day (arrival) or the departure day on.
int StayAddOnWare(const TDemoContext& c, bool arrival);

// Creates one private guest (a Customer row and its mail address) and returns its index.
int NewGuest(TDemoContext& c, int country = -1);
// A guest for a booking: now and then one who stayed before.
TDemoPerson GuestForBooking(TDemoContext& c);

}   // namespace demo

// The bookings of each hotel over the demo period: individual stays, groups with name
// lists, conferences with their halls, walk-ins and day rooms, and the cancelled,
// no-show and waiting-list bookings beside them; rooms out of order and out of service;
// the reservation log; and the folios, postings and receipts of the stays that are in
// house or gone. Rooms are given night by night from one occupancy plan per hotel, so no
// room is ever sold twice on one night, and the occupancy follows season and weekday.
#include "tools/demo/DemoInternal.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace demo {

namespace {

// Reservation statuses, kinds and address roles as the reservation tables store them.
enum { rsConfirmed = 0, rsProvisional = 1, rsGuaranteed = 2, rsWaitinglist = 3, rsTentative = 4, rsInhouse = 5,
       rsOutOfHouse = 6, rsCancelled = 7, rsNoShow = 8 };
enum { rtSingle = 0, rtGroup = 1, rtWalkIn = 2, rtConference = 3, rtMeeting = 4, rtDayRoom = 5, rtNone = 8 };
enum { atGuest = 1, atCompany = 2, atAgency = 3 };
// Room-line sentinels: the reference number of the lines that are no stay of a guest.
enum { snOutOfOrder = 0, snOutOfService = -2, snOccupiedInHouse = -3, snOccupied = -4 };
// Reservation log entries and to-dos (FollowUp.Type, SubType, State).
enum { futReservation = 1, futLogReservation = 5, futDeposit = 15, futNameList = 14 };
enum { fustCreated = 1, fustChanged = 2, fustDestroyed = 3, fustCheckInOut = 4 };
enum { fusNew = 1, fusDone = 3 };
enum { LogPriority = 17 };
// Payment kinds of payment lines (Transactions.Payment).
enum { ptNotDefined = 0, ptLedger = 1, ptCash = 3, ptCreditCard = 4 };
// Rooms are allocated to bookings arriving within this many days; later ones wait.
constexpr int AllocationHorizon = 14;

const QStringList GroupNames{
    "Ørkenens Sønner, choir",        "Nordic Rowing Club",       "Golfklubben Sønderjylland", "Bryllup Bækgaard",
    "Malmö Konsthall, study tour",   "Aalborg Håndbold U19",     "Fjordreiser: Danmark rundt", "Seniorklubben Ærø",
    "Hämeenlinna Brass Band",        "Göteborgs Vinklubb",       "Kunstforeningen Lærken",    "Trøndelag Historielag"};
const QStringList ReceptionNotes{
    "Late arrival, about 22:00",          "Allergic to nuts",                  "Anniversary: flowers in the room",
    "Needs parking for a van",            "Early check-in requested",          "Quiet room away from the lift",
    "Extra pillows",                      "Guest brings a small dog",          "Cot for a baby in the room",
    "Wheelchair user: room near the lift"};
const QStringList SalesNotes{"Corporate rate agreed for the year", "Invoice to the company, reference on the bill",
                             "Deposit received by bank transfer", "Repeat group, same set-up as last year"};
const QStringList ArrangementNotes{"Coffee at 10:00 and 14:30", "Projector and two microphones",
                                   "Vegetarian lunch for 4 participants", "Tables in U-shape"};
const QStringList OutOfOrderNotes{"Water damage under the window", "New carpet being laid", "Bathroom renovation",
                                  "Painting", "Broken air conditioning"};

struct TLine {
    int Room = -1;          // index of the room in the hotel, -1 when none is allocated
    int Type = 0;           // index of the booked room type
    int Adults = 1;
    int Children = 0;
    int LineNumber = 0;
    double FirstPrice = 0;
    double Total = 0;
};

struct TBooking {
    TDemoHotel* Hotel = nullptr;
    int Reference = 0;
    int Kind = rtSingle;
    int Status = rsConfirmed;
    QDate Arrival, Departure;
    int Product = 0;
    QList<TLine> Lines;
    TDemoPerson Guest;
    QList<TDemoPerson> Named;   // the name list: one named guest per room
    int Company = -1;           // index into the context's companies
    int Agency = -1;
    int Segment = 0, PointOfSale = 0, GuestType = 0, Purpose = 0, PaymentWare = 0, Campaign = 0;
    int CancelCode = 0, CancellationNumber = 0;
    int Staff = 0;
    TDateTime Created = 0, Cancelled = 0;
    QString GroupName;
    QString AltResNo;
    int Hall = -1;              // index of the booked hall of a conference
    int Attendees = 0;
    int Nights() const { return int(Arrival.daysTo(Departure)); }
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

class TBookingWriter {
public:
    explicit TBookingWriter(TDemoContext& context)
        : c(context),
          Heads(c.Writer.Table(QStringLiteral("ReservationMain"),
                               {"REFERENCENUMBER", "HOTELNUMBER", "FkCustomerHotel", "ReservationType", "StaffID",
                                "ChannelInformation", "PrimarySource", "SecondarySource", "AutoConfirmed",
                                "CreationInProgress", "OriginType", "CancellationNumber", "DoSendMail"})),
          Rows(c.Writer.Table(QStringLiteral("Reservations"),
                              {"ReferenceNumber", "GuestNumber", "Status", "StatusBeforeCheckin", "ArrivalDate",
                               "ArrivalTime", "DepartureDate", "DepartureTime", "Adults", "Children1", "Children2",
                               "ProductNumber", "Price", "TotalPrice", "FirstPrice1", "TotalPrice1", "PriceOverwritten",
                               "MARKETSEGMENT", "POINTOFSALE", "GUESTTYPE", "PURPOSECODE", "METHODOFPAYMENT",
                               "FK_CampaignCode", "CANCELCODE", "CancellationPercent", "ReservationCreateDate", "USERID",
                               "GroupName", "Currency", "CurrencyRate", "FK_CurrencyCountryNumber", "CREDITMAX",
                               "AltResNo", "DiscountCustomerType", "ExcludeAutoProfile", "PaysAdults", "PaysChildren1",
                               "GuestIsSmoker", "BedAndBreakfast", "Day2", "Day3", "Day4", "RoomKey", "SideHouse",
                               "VOUCHER", "CancelByDate", "EmailRequired"})),
          Lines(c.Writer.Table(QStringLiteral("ReservationRoomline"),
                               {"LINENUMBER", "ArrivalDate", "ArrivalTime", "DepartureDate", "DepartureTime",
                                "NumberOfRooms", "InitialNumberOfRooms", "BookedTypeNumber", "RoomNumber", "Adults",
                                "Children1", "Children2", "ProductNumber", "Price", "TotalPrice", "FirstPrice1",
                                "TotalPrice1", "PriceOverwritten", "Day2", "Day3", "Day4", "AllocationLocked",
                                "ScreenLine", "CurrencyRate", "FK_CurrencyCountryNumber", "NameListSetting",
                                "NameListCreateFlag"})),
          LineLinks(c.Writer.Table(QStringLiteral("ReservationRoomLineXTab"), {"LINENUMBER", "ReferenceNumber", "GuestNumber"})),
          Addresses(c.Writer.Table(QStringLiteral("ReservationAddress"),
                                   {"AddressNumber", "ADDRESSTYPE", "LINK", "TITLE", "FIRSTNAME", "LASTNAME", "ADDRESS1",
                                    "ZIPCODE", "CITY", "COUNTRYCODE", "CountryNumber", "EMAIL", "PHONE", "Cell",
                                    "ATTENTIONNAME", "DISCOUNTRATE", "RoomDiscountRate", "PROVISIONRATE",
                                    "PaymentAfterDays", "AddressHidden", "AddressAnonymized", "IsNameAutoGenerated"})),
          AddressLinks(c.Writer.Table(QStringLiteral("ReservationAddressXTab"),
                                      {"ADDRESSNUMBER", "AddressTypeNumber", "GUESTNUMBER", "REFERENCENUMBER"})),
          Notes(c.Writer.Table(QStringLiteral("ReservationNotes"),
                               {"ReferenceNumber", "GuestNumber", "NotePage", "FK_HotelCustomerNumber", "Text", "DateStamp"})),
          FollowUps(c.Writer.Table(QStringLiteral("FollowUp"),
                                   {"FollowUpNumber", "Type", "SubType", "SubType2", "State", "Priority", "Date",
                                    "CreatedDate", "CreatedBy", "CompletedBy", "CompletedDate", "HotelNumber", "Note",
                                    "ReservationStatus", "Shownname", "DepositAmount", "UserCreated", "OverWritten",
                                    "Deviation"})),
          FollowUpLinks(c.Writer.Table(QStringLiteral("ReservationFollowUpXTab"),
                                       {"FollowUpNumber", "GuestNumber", "ReferenceNumber"})),
          FollowUpStaff(c.Writer.Table(QStringLiteral("PersonalFollowUpXTab"), {"FollowUpNumber", "UserIDNumber"})),
          FollowUpDepartments(c.Writer.Table(QStringLiteral("FollowupDepartmentXtab"), {"FK_FollowupNumber", "FK_Department"})),
          HallLines(c.Writer.Table(QStringLiteral("ReservationConferenceLine"),
                                   {"ReservationConfLineNumber", "ReferenceNumber", "GuestNo", "ConferenceRoomNumber",
                                    "BookedConferenceRoomTypeNumber", "ArrivalDate", "ArrivalTime", "DepartureDate",
                                    "DepartureTime", "Adults", "Children1", "Children2", "NumberOfRooms", "TableBooking",
                                    "ProductNumber", "Price", "TotalPrice", "MaxPax", "Plenum", "ScreenLine",
                                    "FK_ChargeDepartment"})),
          InUseNotes(c.Writer.Table(QStringLiteral("InUseNote"), {"NoteNumber", "Note"})),
          InUseLinks(c.Writer.Table(QStringLiteral("InUseNoteXTAB"), {"NoteNumber", "ObjectNumber", "ObjectType"})),
          Folios(c.Writer.Table(QStringLiteral("Folios"),
                                {"FolioNumber", "ReferenceNumber", "GuestNumber", "HotelCustomerNumber",
                                 "ReservationAddressNumber", "OpenFolio"})),
          Postings(c.Writer.Table(QStringLiteral("Transactions"),
                                  {"TransactionNumber", "GlobalTransactionNumber", "OriginalGlobalTransactionNumber",
                                   "FolioNumber", "HotelCustomerNumber", "GuestNumber", "AccountNumber", "WareNumber",
                                   "ProductNumber", "Debit", "Payment", "Pieces", "PriceOverwrite", "VATValue",
                                   "ShowOnBillFlag", "MovedDeleted", "TextOverwrite", "DateStamp", "OriginalDate",
                                   "RealDateTimeforTransaction", "UserIDNumber", "FK_DepartmentNumber", "CurrencyNumber",
                                   "PAXadult", "PAXchild1", "InvoiceBillNumber", "AutoReceivedPayment", "ChargedWithCard"})),
          Receipts(c.Writer.Table(QStringLiteral("Invoice"),
                                  {"PkInvoice", "BillNumber", "ReceiptNumber", "InvoiceNumber", "ReceiptType",
                                   "CreatedDate", "FkCustomerHotel", "FkDepartment", "FkStaff", "FkCountry",
                                   "CopyPrinted", "DebtCollection"})),
          ReceiptLines(c.Writer.Table(QStringLiteral("InvoiceTransactionXTab"), {"FkInvoice", "FkTransaction"}))
    {
        const TDemoCountry& home = c.Countries[c.Home];
        HomeCountry = home.Number;
        WareNames = {{c.Codes.WareRoom, "Room night"},     {c.Codes.WareBreakfast, "Breakfast"},
                     {c.Codes.WareDinner, "Dinner, three courses"}, {c.Codes.WareRestaurant, "Restaurant"},
                     {c.Codes.WareMinibar, "Minibar"},          {c.Codes.WareParking, "Parking, per day"},
                     {c.Codes.WareHall, "Meeting room hire"},   {c.Codes.WareCash, "Cash"},
                     {c.Codes.WareCard, "Payment card"},        {c.Codes.WareInvoice, "Invoice"}};
        WareAccounts = {{c.Codes.WareRoom, 1010},   {c.Codes.WareBreakfast, 1020}, {c.Codes.WareDinner, 1030},
                        {c.Codes.WareRestaurant, 1030}, {c.Codes.WareMinibar, 1040},  {c.Codes.WareParking, 1050},
                        {c.Codes.WareHall, 1060},   {c.Codes.WareCash, 5010},      {c.Codes.WareCard, 5020},
                        {c.Codes.WareInvoice, 5030}};
    }

    void WriteSentinels()
    {
        const struct {
            int Reference;
            const char* Source;
        } sentinels[] = {{snOutOfOrder, "Out of order"}, {snOutOfService, "Out of service"},
                         {snOccupiedInHouse, "Occupied by a related room"}, {snOccupied, "Occupied by a related room"}};
        for (const auto& s : sentinels) {
            Heads.Row({s.Reference, Null, Null, rtNone, Null, Null, s.Source, Null, 0, false, 0, Null, false});
            QList<TDbValue> row(47, Null);
            row[0] = s.Reference;
            row[1] = 0;
            row[2] = rsConfirmed;
            Rows.Row(row);
        }
    }

    // A line that blocks a room without a guest: out of order or service, or occupied
    // through a parent or child room.
    void WriteBlockingLine(const TDemoHotel& h, int room, int sentinel, const QDate& from, const QDate& to,
                           const QString& note, const QString& fromTime, const QString& toTime)
    {
        const int line = ++c.LastRoomLine;
        Lines.Row({line, c.Date8(from), fromTime, c.Date8(to), toTime, 1, 1,
                   h.Types[h.Rooms[room].Type].Number, h.Rooms[room].Key, 0, 0, 0, Null, c.Money(0), c.Money(0),
                   c.Money(0), c.Money(0), false, 0, 0, 0, true, 1, c.Money(1), HomeCountry, 0, false});
        LineLinks.Row({line, sentinel, 0});
        if (!note.isEmpty()) {
            InUseNotes.Row({++c.LastInUseNote, note});
            InUseLinks.Row({c.LastInUseNote, line, 0});
        }
    }

    void Write(TBooking& b)
    {
        TDemoHotel& h = *b.Hotel;
        const int currency = HomeCountry;
        const bool booked = b.Status <= rsTentative;
        const QString user = c.StaffCodes.at(b.Staff);
        double total = 0;
        for (const TLine& line : b.Lines)
            total += line.Total;
        Heads.Row({b.Reference, h.HotelNumber, h.CustomerNumber, b.Kind, b.Staff,
                   b.PointOfSale == c.Codes.PointOfSale[4] ? TDbValue(QStringLiteral("Channel manager")) : Null,
                   SourceText(b), b.Company >= 0 ? TDbValue(c.Companies[b.Company].Name.left(50)) : Null,
                   b.Status == rsConfirmed || b.Status >= rsInhouse ? 1 : 0, false, 0,
                   b.CancellationNumber ? TDbValue(b.CancellationNumber) : Null, true});

        int adults = 0, children = 0;
        for (const TLine& line : b.Lines) {
            adults += line.Adults;
            children += line.Children;
        }
        if (b.Lines.isEmpty())
            adults = b.Attendees;
        WriteRow(b, 0, adults, children, b.Lines.isEmpty() ? 0 : b.Lines.first().FirstPrice, total, user, currency);
        for (int g = 0; g < b.Named.size(); ++g)
            WriteRow(b, g + 1, 1, 0, 0, 0, user, currency);

        // Room lines: each guest row on the line of its room.
        for (int i = 0; i < b.Lines.size(); ++i) {
            TLine& line = b.Lines[i];
            line.LineNumber = ++c.LastRoomLine;
            const bool allocated = line.Room >= 0;
            Lines.Row({line.LineNumber, c.Date8(b.Arrival), ArrivalTime(b), c.Date8(b.Departure), DepartureTime(b), 1, 1,
                       h.Types[line.Type].Number, allocated ? TDbValue(h.Rooms[line.Room].Key) : Null, line.Adults,
                       line.Children, 0, b.Product, c.Money(line.FirstPrice), c.Money(line.Total),
                       c.Money(line.FirstPrice), c.Money(line.Total), false, 0, 0, 0, allocated && b.Status == rsInhouse,
                       i + 1, c.Money(1), currency, 0, !b.Named.isEmpty()});
            LineLinks.Row({line.LineNumber, b.Reference, 0});
            if (i < b.Named.size())
                LineLinks.Row({line.LineNumber, b.Reference, i + 1});
            // A parent room occupies its bedrooms, a bedroom its parent.
            if (allocated && b.Status != rsCancelled && b.Status != rsNoShow) {
                const TDemoRoom& room = h.Rooms[line.Room];
                for (const int child : room.Children)
                    WriteBlockingLine(h, child, snOccupiedInHouse, b.Arrival, b.Departure, QString(), ArrivalTime(b),
                                      DepartureTime(b));
                if (room.Parent >= 0)
                    WriteBlockingLine(h, room.Parent, snOccupied, b.Arrival, b.Departure, QString(), ArrivalTime(b),
                                      DepartureTime(b));
            }
        }

        // Addresses: the guest of every row, the company and agency of the booking.
        const int guestAddress = WriteAddress(b, 0, atGuest, b.Guest, b.Company >= 0 ? c.Companies[b.Company].Name : QString());
        for (int g = 0; g < b.Named.size(); ++g)
            WriteAddress(b, g + 1, atGuest, b.Named[g], QString());
        if (b.Company >= 0)
            WriteCompanyAddress(b, atCompany, c.Companies[b.Company]);
        if (b.Agency >= 0)
            WriteCompanyAddress(b, atAgency, c.Companies[b.Agency]);

        WriteNotes(b);
        WriteLog(b);
        if (b.Hall >= 0)
            WriteHallLines(b);
        if (booked && b.Kind == rtGroup && b.Arrival > c.Today)
            WriteToDo(b, futDeposit, QStringLiteral("Deposit for the group"), std::round(total * 0.2));
        else if (booked && b.Arrival <= c.Today.addDays(3) && c.Random.Chance(0.15))
            WriteToDo(b, futReservation, c.Random.Pick(ToDoTexts()), 0);
        if (b.Status == rsInhouse || b.Status == rsOutOfHouse)
            WriteEconomy(b, guestAddress);
    }

private:
    static const QStringList& ToDoTexts()
    {
        static const QStringList texts{"Confirm the arrival time", "Welcome gift in the room",
                                       "Call the guest about the parking", "Check the credit card guarantee"};
        return texts;
    }

    QString SourceText(const TBooking& b) const
    {
        if (b.PointOfSale == c.Codes.PointOfSale[3])
            return QStringLiteral("Own website");
        if (b.PointOfSale == c.Codes.PointOfSale[4])
            return QStringLiteral("Booking channel");
        if (b.PointOfSale == c.Codes.PointOfSale[5])
            return QStringLiteral("Travel agency");
        if (b.PointOfSale == c.Codes.PointOfSale[2])
            return QStringLiteral("Walk-in");
        return QStringLiteral("Direct");
    }
    static QString ArrivalTime(const TBooking& b) { return b.Kind == rtDayRoom ? QStringLiteral("09:00") : QStringLiteral("15:00"); }
    static QString DepartureTime(const TBooking& b) { return b.Kind == rtDayRoom ? QStringLiteral("17:00") : QStringLiteral("11:00"); }

    void WriteRow(const TBooking& b, int guestNumber, int adults, int children, double price, double total,
                  const QString& user, int currency)
    {
        const bool main = guestNumber == 0;
        const int beforeCheckIn = b.Status >= rsInhouse && b.Status <= rsOutOfHouse ? rsConfirmed : b.Status;
        const int meals = b.Product == c.Codes.ProductBreakfast || b.Product == c.Codes.ProductConference ? 1
                          : b.Product == c.Codes.ProductHalfBoard || b.Product == c.Codes.ProductWeekend ? 5
                                                                                                          : 0;
        Rows.Row({b.Reference, guestNumber, b.Status, beforeCheckIn, c.Date8(b.Arrival), ArrivalTime(b),
                  c.Date8(b.Departure), DepartureTime(b), adults, children, 0, b.Product, c.Money(price), c.Money(total),
                  c.Money(price), c.Money(total), false, b.Segment, b.PointOfSale,
                  main ? b.GuestType : c.Codes.GuestType[2], b.Purpose, b.PaymentWare,
                  b.Campaign ? TDbValue(b.Campaign) : Null, b.CancelCode ? TDbValue(b.CancelCode) : Null,
                  c.Money(0), b.Created, user,
                  b.GroupName.isEmpty() ? Null : TDbValue(b.GroupName), currency, c.Money(1), currency,
                  c.Money(main ? std::max(5000.0, std::round(total)) : 0), b.AltResNo.isEmpty() ? Null : TDbValue(b.AltResNo),
                  1, false, adults, children, 0, meals, 0, 0, 0, 0, false,
                  b.Agency >= 0 ? TDbValue(QStringLiteral("V%1").arg(b.Reference)) : Null,
                  TDemoContext::At(b.Arrival.addDays(-1), 18), false});
    }

    int WriteAddress(const TBooking& b, int guestNumber, int type, const TDemoPerson& p, const QString& attention)
    {
        const TDemoCountry& country = c.Countries[p.Country];
        const int number = ++c.LastAddress;
        Addresses.Row({number, type, p.Customer ? TDbValue(p.Customer) : Null, p.Title, p.FirstName, p.LastName,
                       p.Street, p.Zip, p.City, country.Code, country.Number, p.Email, p.Phone, p.Phone,
                       attention.isEmpty() ? Null : TDbValue(attention.left(50)), c.Money(0), c.Money(0), c.Money(0), 0,
                       false, false, false});
        AddressLinks.Row({number, type, guestNumber, b.Reference});
        return number;
    }

    void WriteCompanyAddress(const TBooking& b, int type, const TDemoCompany& company)
    {
        const TDemoCountry& country = c.Countries[company.Country];
        const TDemoPerson& contact = c.Contacts[company.Contact];
        const int number = ++c.LastAddress;
        Addresses.Row({number, type, company.Customer, Null, Null, company.Name.left(50), company.Street, company.Zip,
                       company.City, country.Code, country.Number, company.Email, company.Phone, Null,
                       contact.FirstName + QLatin1Char(' ') + contact.LastName, c.Money(0),
                       c.Money(type == atCompany ? 10 : 0), c.Money(type == atAgency ? 10 : 0), 30, false, false, false});
        AddressLinks.Row({number, type, 0, b.Reference});
    }

    void WriteNotes(const TBooking& b)
    {
        const TDbValue created(b.Created);
        if (c.Random.Chance(0.25))
            Notes.Row({b.Reference, 0, c.Codes.NoteHeadlines[0], b.Hotel->CustomerNumber, c.Random.Pick(ReceptionNotes), created});
        if (b.Hall >= 0)
            Notes.Row({b.Reference, 0, c.Codes.NoteHeadlines[1], b.Hotel->CustomerNumber, c.Random.Pick(ArrangementNotes), created});
        if (b.Company >= 0 && c.Random.Chance(0.4))
            Notes.Row({b.Reference, 0, c.Codes.NoteHeadlines[2], b.Hotel->CustomerNumber, c.Random.Pick(SalesNotes), created});
    }

    int NewFollowUp(const TBooking& b, int type, int subType, int state, TDateTime date, const QString& note,
                    int status, double deposit)
    {
        const int number = ++c.LastFollowUp;
        const bool done = state == fusDone;
        FollowUps.Row({number, type, subType, 0, state, type == futLogReservation ? LogPriority : 1, date, date,
                       b.Staff, done ? TDbValue(b.Staff) : Null, done ? TDbValue(date) : Null, b.Hotel->HotelNumber,
                       note, status, atGuest, c.Money(deposit), type != futLogReservation, false, false});
        FollowUpLinks.Row({number, 0, b.Reference});
        return number;
    }

    void WriteLog(const TBooking& b)
    {
        const int createdStatus = b.Status >= rsInhouse && b.Status != rsWaitinglist ? rsConfirmed : b.Status;
        NewFollowUp(b, futLogReservation, fustCreated, fusDone, b.Created, QStringLiteral("Reservation created"),
                    createdStatus == rsCancelled ? rsConfirmed : createdStatus, 0);
        if (b.Status == rsCancelled)
            NewFollowUp(b, futLogReservation, fustDestroyed, fusDone, b.Cancelled, QStringLiteral("Reservation cancelled"),
                        rsCancelled, 0);
        if (b.Status == rsInhouse || b.Status == rsOutOfHouse)
            NewFollowUp(b, futLogReservation, fustCheckInOut, fusDone, TDemoContext::At(b.Arrival, 15, 20),
                        QStringLiteral("Checked in"), rsInhouse, 0);
        if (b.Status == rsOutOfHouse)
            NewFollowUp(b, futLogReservation, fustCheckInOut, fusDone, TDemoContext::At(b.Departure, 10, 30),
                        QStringLiteral("Checked out"), rsOutOfHouse, 0);
    }

    void WriteToDo(const TBooking& b, int type, const QString& note, double deposit)
    {
        const QDate due = std::max(c.Today, b.Arrival.addDays(type == futDeposit ? -14 : -1));
        const int number = NewFollowUp(b, type, fustChanged, fusNew, TDemoContext::At(due, 9), note, b.Status, deposit);
        const QList<int>& staff = b.Hotel->Receptionists;
        FollowUpStaff.Row({number, staff[c.Random.Below(int(staff.size()))]});
        FollowUpDepartments.Row({number, b.Hotel->Reception});
    }

    void WriteHallLines(const TBooking& b)
    {
        const TDemoHall& hall = b.Hotel->Halls[b.Hall];
        const int days = std::max(1, b.Nights());
        for (int d = 0; d < days; ++d) {
            const QDate day = b.Arrival.addDays(d);
            const double price = hall.Pax >= 100 ? 9500 : hall.Pax >= 40 ? 4500 : 2500;
            HallLines.Row({++c.LastConferenceLine, b.Reference, 0, hall.Number, hall.Type, c.Date8(day),
                           QStringLiteral("09:00"), c.Date8(day), QStringLiteral("16:00"), b.Attendees, 0, 0, 1, 0,
                           b.Kind == rtMeeting ? c.Codes.ProductDayMeeting : c.Codes.ProductConference, c.Money(price),
                           c.Money(price), hall.Pax, hall.Pax >= 100, d + 1, b.Hotel->Conference});
        }
    }

    // One posting: the shown line on its own account and the guest-ledger line against it.
    int Post(int folio, const TBooking& b, int ware, int pieces, double price, int payment, TDateTime at, int user,
             double vat, int adults, int bill, QList<int>& shown)
    {
        const TDemoHotel& h = *b.Hotel;
        const int global = ++c.LastGlobalTransaction;
        const QDate day = QDateFromDateTime(at);
        const bool isPayment = payment != ptNotDefined;
        const QString text = WareNames.at(ware);
        const auto line = [&](int account, bool debit, bool onBill) {
            const int number = ++c.LastTransaction;
            Postings.Row({number, global, global, folio, h.CustomerNumber, 0, account, ware,
                          isPayment ? Null : TDbValue(b.Product), debit, payment, pieces, price, c.Money(vat), onBill,
                          false, text, at, DateTimeFromQDate(day), at, user, h.Reception, HomeCountry,
                          adults, 0, bill ? TDbValue(bill) : Null, false, payment == ptCreditCard});
            return number;
        };
        // A sale credits its revenue account and debits the guest ledger; a payment debits
        // its payment account and credits the guest ledger.
        shown << line(WareAccounts.at(ware), isPayment, true);
        line(c.Codes.AccountDebtor, !isPayment, false);
        return global;
    }

    void WriteEconomy(const TBooking& b, int guestAddress)
    {
        TDemoHotel& h = *b.Hotel;
        const int folio = ++c.LastFolio;
        const bool gone = b.Status == rsOutOfHouse;
        const int bill = gone ? ++h.BillSeries : 0;
        Folios.Row({folio, b.Reference, 0, h.CustomerNumber, guestAddress, !gone});
        QList<int> shown;
        double balance = 0;
        const auto post = [&](int ware, int pieces, double price, TDateTime at, int user, double vat, int adults) {
            Post(folio, b, ware, pieces, price, ptNotDefined, at, user, vat, adults, bill, shown);
            balance += pieces * price;
        };
        // The night audit posts each night that has passed; a day room is charged at once.
        const QDate end = std::min(b.Departure, c.Today);
        const bool breakfast = b.Product != c.Codes.ProductRoomOnly && b.Product != c.Codes.ProductDayRoom
                               && b.Product != c.Codes.ProductDayMeeting;
        const bool dinner = b.Product == c.Codes.ProductHalfBoard || b.Product == c.Codes.ProductWeekend;
        if (b.Kind == rtDayRoom)
            for (const TLine& line : b.Lines)
                post(c.Codes.WareRoom, 1, line.FirstPrice, TDemoContext::At(b.Arrival, 17), c.SystemUser, 12, line.Adults);
        for (QDate night = b.Arrival; night < end; night = night.addDays(1)) {
            const TDateTime at = TDemoContext::At(night, 23, 45);
            for (const TLine& line : b.Lines) {
                const double day = DayPrice(c, h, line.Type, b.Product, night, line.Adults, line.Children);
                const double meals = (breakfast ? 150 : 0) + (dinner ? 375 : 0);
                post(c.Codes.WareRoom, 1, day - meals * line.Adults, at, c.SystemUser, 12, line.Adults);
                if (breakfast)
                    post(c.Codes.WareBreakfast, line.Adults, 150, at, c.SystemUser, 25, line.Adults);
                if (dinner)
                    post(c.Codes.WareDinner, line.Adults, 375, at, c.SystemUser, 25, line.Adults);
            }
        }
        // The halls of a conference or meeting, day by day.
        const int receptionist = h.Receptionists[c.Random.Below(int(h.Receptionists.size()))];
        if (b.Hall >= 0) {
            const TDemoHall& hall = h.Halls[b.Hall];
            const double hire = hall.Pax >= 100 ? 9500 : hall.Pax >= 40 ? 4500 : 2500;
            for (int d = 0; d < std::max(1, b.Nights()) && b.Arrival.addDays(d) <= c.Today; ++d)
                post(c.Codes.WareHall, 1, hire, TDemoContext::At(b.Arrival.addDays(d), 16), receptionist, 25, b.Attendees);
        }
        // Now and then something from the minibar, the restaurant or the car park.
        if (b.Nights() > 0 && b.Arrival < end && c.Random.Chance(0.35)) {
            const QDate day = b.Arrival.addDays(c.Random.Below(int(b.Arrival.daysTo(end))));
            const int pick = c.Random.Below(3);
            const int ware = pick == 0 ? c.Codes.WareMinibar : pick == 1 ? c.Codes.WareRestaurant : c.Codes.WareParking;
            const int pieces = pick == 0 ? c.Random.Range(1, 4) : 1;
            const double price = pick == 0 ? 45 : pick == 1 ? c.Random.Range(18, 90) * 10 : 150;
            post(ware, pieces, price, TDemoContext::At(day, 20, 10), receptionist, 25, 0);
        }
        if (!gone)
            return;

        // Check-out: the balance is paid and a receipt is printed for the folio's lines.
        const TDateTime at = TDemoContext::At(b.Departure, b.Kind == rtMeeting || b.Kind == rtDayRoom ? 17 : 10, 30);
        const int payment = b.PaymentWare == c.Codes.WareInvoice ? ptLedger : b.PaymentWare == c.Codes.WareCash ? ptCash : ptCreditCard;
        Post(folio, b, b.PaymentWare, 1, balance, payment, at, receptionist, 0, 0, bill, shown);
        const int receipt = ++c.LastReceipt;
        Receipts.Row({receipt, bill, bill, payment == ptLedger ? TDbValue(++h.InvoiceSeries) : Null, 1, at, h.CustomerNumber,
                      h.Reception, receptionist, HomeCountry, false, false});
        for (const int line : shown)
            ReceiptLines.Row({receipt, line});
    }

    TDemoContext& c;
    TDemoInserter& Heads;
    TDemoInserter& Rows;
    TDemoInserter& Lines;
    TDemoInserter& LineLinks;
    TDemoInserter& Addresses;
    TDemoInserter& AddressLinks;
    TDemoInserter& Notes;
    TDemoInserter& FollowUps;
    TDemoInserter& FollowUpLinks;
    TDemoInserter& FollowUpStaff;
    TDemoInserter& FollowUpDepartments;
    TDemoInserter& HallLines;
    TDemoInserter& InUseNotes;
    TDemoInserter& InUseLinks;
    TDemoInserter& Folios;
    TDemoInserter& Postings;
    TDemoInserter& Receipts;
    TDemoInserter& ReceiptLines;
    int HomeCountry = 0;
    std::map<int, QString> WareNames;
    std::map<int, int> WareAccounts;
};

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
        MakeGroupArrivingToday();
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
        WriteRooms();
    }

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
                if (n == 0)
                    line.FirstPrice = day;
                line.Total += day;
            }
        }
    }

    // Who booked, through which channel, for what, at which time.
    void Describe(TBooking& b, bool business)
    {
        b.Hotel = &h;
        b.Reference = h.HotelNumber * 1000000 + ++h.ReservationSeries;
        const QList<int>& desk = b.Kind == rtGroup || b.Kind == rtConference || b.Kind == rtMeeting ? h.Sales : h.Receptionists;
        b.Staff = desk[c.Random.Below(int(desk.size()))];
        b.Guest = GuestForBooking(c);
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

    void MakeStay(const QDate& arrival, int nights, int kind, TRoomKind wish)
    {
        TBooking b;
        b.Kind = kind;
        b.Arrival = arrival;
        b.Departure = arrival.addDays(nights);
        if (Allocate(b, 1, false, wish) == 0)
            return;
        b.Status = StatusFor(b.Arrival, b.Departure);
        Describe(b, false);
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

    // A group with its name list arriving today, so that every hotel's arrivals show one.
    void MakeGroupArrivingToday()
    {
        TBooking b;
        b.Kind = rtGroup;
        b.Arrival = c.Today;
        b.Departure = c.Today.addDays(2);
        if (Allocate(b, std::clamp(int(h.Rooms.size()) / 10, 3, 12), false, rkDouble) == 0)
            return;
        b.Status = StatusFor(b.Arrival, b.Departure);
        Describe(b, false);
        NameGroup(b, true);
        Finish(b, false);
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
        b.Status = day < c.Today ? rsOutOfHouse : day == c.Today ? rsConfirmed : rsConfirmed;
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

    // The rooms with the clean status of the morning of the system date, and the
    // housekeepers' log of the last changes.
    void WriteRooms()
    {
        TDemoInserter& rooms = c.Writer.Table(
            QStringLiteral("Rooms"),
            {"RoomNumber", "Number", "HotelNumber", "RoomTypeNumber", "ParentRoomNumber", "Name", "Description", "Sector",
             "CleaningStation", "CleanStatus", "DoubleBookingAllowed", "InternetAccessAllowed", "KeyPuncher", "ChargeHeat",
             "PeriodiclyOutOfOrder", "Extrabeds", "NumberOfBedRooms", "LeaveRoomCount", "RoomSize"});
        TDemoInserter& log = c.Writer.Table(QStringLiteral("CleanStatusLog"),
                                            {"Id", "FK_RoomNumber", "FK_UserIdNumber", "CleanStatus", "DateStamp"});
        enum { csClean = 0, csDirty = 1, csPickup = 2, csNoCleanStatus = 5, csDeparture = 6, csStay = 7 };
        const QDate yesterday = c.Today.addDays(-1);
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
            const QString floor = room.Parent >= 0 || !room.Children.isEmpty() ? QStringLiteral("Garden annex")
                                                                                  : QStringLiteral("Floor %1").arg(room.Number / 100);
            rooms.Row({room.Key, room.Number, h.HotelNumber, type.Number,
                       room.Parent >= 0 ? TDbValue(h.Rooms[room.Parent].Key) : Null,
                       type.Kind == rkApartment ? QStringLiteral("Apartment %1").arg(room.Number) : type.Text,
                       floor, room.Sector, room.Station, status, false, true, false, false, false,
                       type.Kind == rkDouble || type.Kind == rkFamily ? 1 : 0, type.Kind == rkApartment ? 2 : 1,
                       c.Random.Range(0, 200), type.Kind >= rkSuite ? 3 : type.Kind == rkSingle ? 1 : 2});
            const int housekeeper = h.Housekeepers[r % h.Housekeepers.size()];
            log.Row({++c.LastCleanLog, room.Key, housekeeper, csClean,
                     TDemoContext::At(yesterday, 10 + r % 5, (r * 7) % 60)});
            if (status != csClean)
                log.Row({++c.LastCleanLog, room.Key, housekeeper, status, TDemoContext::At(c.Today, 7, r % 60)});
        }
    }

    TDemoContext& c;
    TDemoHotel& h;
    TBookingWriter& Writer;
    TPlan Plan;
};

}   // namespace

void WriteBookings(TDemoContext& c)
{
    TBookingWriter writer(c);
    writer.WriteSentinels();
    for (TDemoHotel& h : c.Hotels)
        THotelBookings(c, h, writer).Run();
}

}   // namespace demo

// What the chain has on its desks besides bookings: the calendar notes of the days around
// the system date, follow-ups on customers and maintenance to-dos on rooms; then the system
// date and the identity rows of the number series at the highest number each series used.
#include "tools/demo/DemoInternal.h"

namespace demo {

namespace {

enum { futCustomer = 2, futInternal = 3, futPersonal = 4, futSchedule = 18, futCleaning = 19 };
enum { fustChanged = 2 };
enum { fusNew = 1, fusDone = 3 };

void WriteCalendarNotes(TDemoContext& c)
{
    TDemoInserter& notes = c.Writer.Table(QStringLiteral("CalenderNotes"), {"NoteNumber", "Note", "NoteDate", "VelkadoModule"});
    const struct {
        int Day;
        const char* Text;
    } list[] = {{-3, "Fire drill at 10:00, all staff"},
                {0, "Wine tasting in the bar from 19:00"},
                {1, "Fully booked: no walk-ins tonight"},
                {2, "Window cleaners on the whole front, 08-12"},
                {5, "Staff meeting in the restaurant at 14:00"},
                {9, "Lift service: one lift closed 09-11"}};
    int number = 0;
    for (const auto& n : list)
        notes.Row({++number, QString::fromUtf8(n.Text), int(DateTimeFromQDate(c.Today.addDays(n.Day)).Value()), 0});
}

// An uncompressed 24-bit picture of AWidth x AHeight in one colour, as a camera app would
// attach one (only the size matters to the report).
QByteArray Picture(int AWidth, int AHeight, unsigned char ABlue, unsigned char AGreen, unsigned char ARed)
{
    constexpr int FileHeader = 14, InfoHeader = 40, BitsPerPixel = 24;
    const int stride = (AWidth * 3 + 3) / 4 * 4;
    const int size = FileHeader + InfoHeader + stride * AHeight;
    QByteArray bytes(size, '\0');
    const auto put16 = [&](int at, int v) {
        bytes[at] = char(v & 0xff);
        bytes[at + 1] = char((v >> 8) & 0xff);
    };
    const auto put32 = [&](int at, int v) {
        put16(at, v & 0xffff);
        put16(at + 2, (v >> 16) & 0xffff);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, size);
    put32(10, FileHeader + InfoHeader);
    put32(14, InfoHeader);
    put32(18, AWidth);
    put32(22, AHeight);
    put16(26, 1);
    put16(28, BitsPerPixel);
    for (int y = 0; y < AHeight; ++y)
        for (int x = 0; x < AWidth; ++x) {
            const int at = FileHeader + InfoHeader + y * stride + x * 3;
            bytes[at] = char(ABlue);
            bytes[at + 1] = char(AGreen);
            bytes[at + 2] = char(ARed);
        }
    return bytes;
}

// Each hotel's maintenance round: a master on a room broken into tasks on rooms, in every
// state and with deviations in turn, assigned to housekeeping (one task to two people),
// two of them with a photo (one wider than the report's picture column, one narrower).
// Taken by turn, not drawn, so that the rest of the demo stays as it was.
void WriteMaintenanceRounds(TDemoContext& c, TDemoInserter& followUps, TDemoInserter& staff, TDemoInserter& rooms,
                            TDemoInserter& subItems)
{
    enum { fusNone = 0, fusChanged = 2, fusCancelled = 5 };
    TDemoInserter& images = c.Writer.Table(QStringLiteral("Image"), {"Id", "Picture"});
    TDemoInserter& imageLinks = c.Writer.Table(QStringLiteral("ImageXTab"), {"FKFollowupNumber", "FKImageId"});
    const struct {
        int Day, State;
        bool Deviation;
        const char* Note;
        int PictureWidth;   // 0: no picture
    } tasks[] = {{-20, fusDone, false, "Silicone joint in the shower renewed", 0},
                 {-9, fusDone, true, "Door closer adjusted, still slams", 160},
                 {-3, fusCancelled, false, "Carpet cleaning postponed to the next round", 0},
                 {0, fusNew, true, "Wallpaper peeling behind the bed", 48},
                 {2, fusChanged, false, "Minibar fridge is noisy", 0},
                 {6, fusNone, false, "Check the window seals before winter", 0}};
    int image = 0;
    for (const TDemoHotel& h : c.Hotels) {
        if (h.Rooms.isEmpty() || h.Housekeepers.isEmpty())
            continue;
        const int keeper = h.Housekeepers.first();
        const int second = h.Housekeepers.size() > 1 ? h.Housekeepers[1] : h.Receptionists.first();
        const int master = ++c.LastFollowUp;
        followUps.Row({master, futCleaning, fustChanged, 0, fusNew, 2, TDemoContext::At(c.Today.addDays(-20), 8),
                       TDemoContext::At(c.Today.addDays(-21), 9), keeper, Null, Null, h.HotelNumber,
                       QStringLiteral("Maintenance round"), Null, Null, c.Money(0), true, false, false});
        staff.Row({master, keeper});
        rooms.Row({master, h.Rooms.first().Key});
        int turn = 0;
        for (const auto& t : tasks) {
            const int task = ++c.LastFollowUp;
            const TDemoRoom& room = h.Rooms[(turn * 3) % h.Rooms.size()];
            const TDateTime due = TDemoContext::At(c.Today.addDays(t.Day), 9);
            const bool done = t.State == fusDone;
            followUps.Row({task, futCleaning, fustChanged, 0, t.State, 2, due, TDemoContext::At(c.Today.addDays(-21), 9), keeper,
                           done ? TDbValue(keeper) : Null, done ? TDbValue(TDemoContext::At(c.Today.addDays(t.Day), 15)) : Null,
                           h.HotelNumber, QStringLiteral("Room %1: ").arg(room.Number) + QString::fromUtf8(t.Note), Null, Null,
                           c.Money(0), true, false, t.Deviation});
            staff.Row({task, keeper});
            if (turn == 4)
                staff.Row({task, second});
            rooms.Row({task, room.Key});
            subItems.Row({master, task});
            if (t.PictureWidth > 0) {
                images.Row({++image, TDbValue::Blob(Picture(t.PictureWidth, 36, 0x40, 0x80, 0xc0))});
                imageLinks.Row({task, image});
            }
            ++turn;
        }
    }
}

void WriteDeskFollowUps(TDemoContext& c)
{
    TDemoInserter& followUps = FollowUpTable(c);
    TDemoInserter& customers = c.Writer.Table(QStringLiteral("CustomerXTABFollowUP"), {"CustomerNumber", "FollowupNumber"});
    TDemoInserter& staff = c.Writer.Table(QStringLiteral("PersonalFollowUpXTab"), {"FollowUpNumber", "UserIDNumber"});
    TDemoInserter& rooms = c.Writer.Table(QStringLiteral("FollowupRoomsXtab"), {"FK_FollowupNumber", "FK_RoomNumber"});
    TDemoInserter& subItems =
        c.Writer.Table(QStringLiteral("FollowupFollowupXTab"), {"FK_FollowupNumber", "FK_FollowupNumberSub"});
    const auto followUp = [&](int type, const QDate& due, int createdBy, int hotel, const QString& note) {
        const int number = ++c.LastFollowUp;
        const TDateTime created = TDemoContext::At(c.Today.addDays(-c.Random.Range(1, 20)), 11);
        followUps.Row({number, type, fustChanged, 0, fusNew, 2, TDemoContext::At(due, 9), created, createdBy, Null, Null,
                       hotel, note, Null, Null, c.Money(0), true, false, false});
        staff.Row({number, createdBy});
        return number;
    };
    const QStringList customerTexts{"Renew the corporate agreement", "Send the Christmas party offer",
                                    "Visit at their office", "Follow up on the conference enquiry"};
    const TDemoHotel& first = c.Hotels.first();
    int n = 0;
    for (const TDemoCompany& company : c.Companies) {
        if (n >= 8)
            break;
        const int number = followUp(futCustomer, c.Today.addDays(c.Random.Range(-5, 20)), first.Sales.first(),
                                    first.HotelNumber, customerTexts[n % customerTexts.size()] + QStringLiteral(": ") + company.Name);
        customers.Row({company.Customer, number});
        ++n;
    }
    const QStringList roomTexts{"Shower drips", "Replace the bulb over the desk", "Curtain rail loose", "TV remote missing"};
    for (const TDemoHotel& h : c.Hotels)
        for (int i = 0; i < std::max(1, int(h.Rooms.size()) / 30); ++i) {
            const TDemoRoom& room = h.Rooms[c.Random.Below(int(h.Rooms.size()))];
            const int number = followUp(futCleaning, c.Today.addDays(c.Random.Range(0, 3)), h.Housekeepers.first(),
                                        h.HotelNumber, QStringLiteral("Room %1: ").arg(room.Number) + c.Random.Pick(roomTexts));
            rooms.Row({number, room.Key});
        }
    // One repair broken down into tasks: the task shows through its master only.
    {
        const TDemoRoom& room = first.Rooms.last();
        const int master = ++c.LastFollowUp;
        const int task = ++c.LastFollowUp;
        const int keeper = first.Housekeepers.first();
        followUps.Row({master, futCleaning, fustChanged, 0, fusNew, 3, TDemoContext::At(c.Today, 8),
                       TDemoContext::At(c.Today.addDays(-2), 11), keeper, Null, Null, first.HotelNumber,
                       QStringLiteral("Room %1: Radiator leaks").arg(room.Number), Null, Null, c.Money(0), true, false, true});
        followUps.Row({task, futCleaning, fustChanged, 0, fusNew, 3, TDemoContext::At(c.Today, 8),
                       TDemoContext::At(c.Today.addDays(-2), 11), keeper, Null, Null, first.HotelNumber,
                       QStringLiteral("Order a new valve for the radiator"), Null, Null, c.Money(0), true, false, false});
        staff.Row({master, keeper});
        staff.Row({task, keeper});
        rooms.Row({master, room.Key});
        subItems.Row({master, task});
    }
    WriteMaintenanceRounds(c, followUps, staff, rooms, subItems);

    // The desk's own to-dos: shared, private and scheduled, in every state and with
    // priorities and deviations in turn (not drawn, so that the rest does not move).
    TDemoInserter& desk = c.Writer.Table(
        QStringLiteral("FollowUp"),
        {"FollowUpNumber", "Type", "SubType", "SubType2", "State", "Priority", "Date", "CreatedDate", "CreatedBy",
         "CompletedBy", "CompletedDate", "HotelNumber", "Note", "ShownName", "DepositAmount", "UserCreated", "Deviation"});
    const struct {
        int Type;
        const char* Note;
    } deskToDos[] = {{futInternal, "Check the fire extinguishers"},  {futInternal, "Order new key cards"},
                     {futInternal, "Update the emergency list"},     {futPersonal, "Call the bank"},
                     {futPersonal, "Book the dentist"},              {futSchedule, "Monthly staff meeting agenda"},
                     {futSchedule, "Quarterly stock count"},         {futSchedule, "Renew the music licence"}};
    const int states[] = {0, fusNew, 2, fusDone, 5};
    int turn = 0;
    for (const auto& t : deskToDos) {
        const int number = ++c.LastFollowUp;
        const int state = states[turn % std::size(states)];
        const int staffMember = turn % 2 == 0 ? first.Receptionists.first() : first.Sales.first();
        const TDateTime due = TDemoContext::At(c.Today.addDays(turn * 3 - 8), 10);
        desk.Row({number, t.Type, fustChanged, 0, state, (turn * 5) % 18, due, TDemoContext::At(c.Today.addDays(-10), 9),
                  staffMember, state == fusDone ? TDbValue(staffMember) : Null, state == fusDone ? TDbValue(due) : Null,
                  first.HotelNumber, QString::fromUtf8(t.Note), Null, c.Money(0), true, turn % 3 == 0});
        staff.Row({number, staffMember});
        ++turn;
    }
}

}   // namespace

void WriteDiary(TDemoContext& c)
{
    WriteCalendarNotes(c);
    WriteDeskFollowUps(c);
}

void WriteSeries(TDemoContext& c)
{
    c.Writer.Table(QStringLiteral("System"), {"Number", "SystemDate"}).Row({1, c.Date8(c.Today)});

    // The series drawn for the whole database carry the hotel customer number -1; the
    // reservation and cancellation series are kept per hotel number, the bill and invoice
    // series per hotel customer number.
    TDemoInserter& identities = c.Writer.Table(
        QStringLiteral("IdentityFields"), {"DBTableName", "HotelCustomerNumber", "FkDepartment", "IdentityField", "ChangeDate"});
    const TDateTime changed = c.Now;
    const struct {
        const char* Name;
        int Value;
    } shared[] = {{"CUSTOMERIDENTITY", c.LastCustomer},
                  {"PERSONELIDENTITY", c.LastStaff},
                  {"PRODUCTSIDENTITY", c.LastProduct},
                  {"ROOMSIDENTITY", c.LastRoom},
                  {"RESERVATIONADDRESSIDENTITY", c.LastAddress},
                  {"RESERVATIONROOMLINEIDENTITY", c.LastRoomLine},
                  {"GLOBALTRANSACTIONIDENTITY", c.LastGlobalTransaction},
                  {"CONFERENCEROOMSIDENTITY", c.LastHall},
                  {"CONFERENCEROOMTYPESIDENTITY", c.LastHallType},
                  {"CAMPAIGNCODEIDENTITY", c.LastCampaign},
                  {"TEXTMESSAGEIDENTITY", c.LastTextMessage},
                  {"WAREGROUPIDENTITY", 10},
                  {"OTAREQUESTORIDENTITY", LastDemoRequestor},
                  {"OTAALIASIDENTITY", LastDemoAlias}};
    for (const auto& s : shared)
        identities.Row({s.Name, -1, -1, s.Value, changed});
    TDemoInserter& bills = c.Writer.Table(QStringLiteral("IdentityInvoice"),
                                          {"DbTableName", "HotelCustomerNumber", "FkDepartment", "IdentityField"});
    for (const TDemoHotel& h : c.Hotels) {
        const int base = h.HotelNumber * 1000000;
        identities.Row({"RESERVATIONIDENTITY", h.HotelNumber, -1, base + h.ReservationSeries, changed});
        identities.Row({"CANCELLATIONIDENTITY", h.HotelNumber, -1, base + h.CancellationSeries, changed});
        bills.Row({"BILLIDENTITY", h.CustomerNumber, -1, h.BillSeries});
        bills.Row({"INVOICEIDENTITY", h.CustomerNumber, -1, h.InvoiceSeries});
    }
}

}   // namespace demo

#pragma once
// One booking of the demo as the generator holds it while it writes it, and the writer of
// its rows: the reservation head, guest rows, room lines and their guest links, addresses,
// notes, the reservation log and to-dos, hall lines, and for stays in house or gone the
// folio, its postings and the receipt. The lines that block rooms without a guest (out of
// order or service, taken through a parent or child room) are written here too.
#include "tools/demo/DemoInternal.h"

#include "Units/economy/PostingWriter.h"

namespace demo {

// Reservation statuses, kinds and address roles as the reservation tables store them.
enum { rsConfirmed = 0, rsProvisional = 1, rsGuaranteed = 2, rsWaitinglist = 3, rsTentative = 4, rsInhouse = 5,
       rsOutOfHouse = 6, rsCancelled = 7, rsNoShow = 8 };
enum { rtSingle = 0, rtGroup = 1, rtWalkIn = 2, rtConference = 3, rtMeeting = 4, rtDayRoom = 5, rtNone = 8 };
enum { atGuest = 1, atCompany = 2, atAgency = 3, atAgent = 4 };
// Room-line sentinels: the reference number of the lines that are no stay of a guest.
enum { snOutOfOrder = 0, snOutOfService = -2, snOccupiedInHouse = -3, snOccupied = -4 };
// Reservation log entries and to-dos (FollowUp.Type, SubType, State).
enum { futReservation = 1, futLogReservation = 5, futGroups = 10, futNameList = 14, futDeposit = 15 };
enum { fustCreated = 1, fustChanged = 2, fustDestroyed = 3, fustCheckInOut = 4 };
enum { fusNew = 1, fusDone = 3 };
enum { LogPriority = 17 };
// The commission rate of an agency's address (ReservationAddress.ProvisionRate).
constexpr double AgencyProvisionRate = 10;
// Payment kinds of payment lines (Transactions.Payment).
enum { ptNotDefined = 0, ptLedger = 1, ptCash = 3, ptCreditCard = 4 };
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
    QList<int> NamedLine;       // the line (index) of each named guest; none given: guest i on line i
    int Company = -1;           // index into the context's companies
    int Agency = -1;
    int Segment = 0, PointOfSale = 0, GuestType = 0, Purpose = 0, PaymentWare = 0, Campaign = 0;
    int CancelCode = 0, CancellationNumber = 0;
    int Staff = 0;
    TDateTime Created = 0, Cancelled = 0;
    QString GroupName;
    QString AltResNo;
    int Allotment = 0;          // AllotmentNumber of a stay booked on an allotment
    int Hall = -1;              // index of the booked hall of a conference
    int Attendees = 0;
    // The agency's commission taken off the bill at check-out, in percent of the room
    // nights; 0 for none.
    double CommissionOnBill = 0;
    int Nights() const { return int(Arrival.daysTo(Departure)); }
    int LineOfNamed(int guest) const { return guest < NamedLine.size() ? NamedLine[guest] : guest; }
    // The guest number of the first named guest on line i, 0 when the line has none.
    int FirstNamedOn(int line) const
    {
        for (int g = 0; g < Named.size(); ++g)
            if (LineOfNamed(g) == line)
                return g + 1;
        return 0;
    }
};

// The demo's rows of a posting: every line, and with a cash box (not 0) the line's link to
// the cash box it was posted at.
class TDemoPostingStore : public TPostingStore {
public:
    TDemoPostingStore(TDemoContext& context, TDemoInserter& postings, TDemoInserter& desks, int cashBox);
    int NextGlobalTransactionNumber() override;
    int InsertLine(const TPostingLine& l) override;
    void LinkTransfer(int line1, int line2) override;

private:
    TDemoContext& c;
    TDemoInserter& Postings;
    TDemoInserter& Desks;
    int CashBox;
};

// The booking's arrangement lines (DemoArrangements.cpp); its hall lines are those numbered
// firstHallLine to lastHallLine, none when the first is above the last.
void WriteArrangement(TDemoContext& c, const TBooking& b, int firstHallLine, int lastHallLine);

class TBookingWriter {
public:
    explicit TBookingWriter(TDemoContext& context);
    void WriteSentinels();
    // A line that blocks a room without a guest: out of order or service, or occupied
    // through a parent or child room.
    void WriteBlockingLine(const TDemoHotel& h, int room, int sentinel, const QDate& from, const QDate& to,
                           const QString& note, const QString& fromTime, const QString& toTime);
    void Write(TBooking& b);
    // A deposit paid by cash at the desk on a folio of its own of the reservation row, at no
    // cash box of the reception's day; the folio's number.
    int WriteReceivedDeposit(const TDemoHotel& h, int reference, int guest, double amount, int receptionist, const QDate& day);

private:
    static const QStringList& ToDoTexts();
    QString SourceText(const TBooking& b) const;
    static QString ArrivalTime(const TBooking& b) { return b.Kind == rtDayRoom ? QStringLiteral("09:00") : QStringLiteral("15:00"); }
    static QString DepartureTime(const TBooking& b) { return b.Kind == rtDayRoom ? QStringLiteral("17:00") : QStringLiteral("11:00"); }
    void WriteRow(const TBooking& b, int guestNumber, int adults, int children, double price, double total,
                  const QString& user, int currency);
    // The passport number of a guest row, null for stays that ended more than a week ago.
    TDbValue PassportOf(const TBooking& b, int guestNumber) const;
    int WriteAddress(const TBooking& b, int guestNumber, int type, const TDemoPerson& p, const QString& attention);
    void WriteCompanyAddress(const TBooking& b, int type, const TDemoCompany& company);
    void WriteNotes(const TBooking& b);
    int NewFollowUp(const TBooking& b, int type, int subType, int state, TDateTime date, const QString& note,
                    int status, double deposit, int priority = -1);
    void WriteLog(const TBooking& b);
    // The audit rows of one status change of every guest row, as the audit triggers write
    // them while auditing is on; the demo audits the changes of its last two months.
    void WriteStatusChange(const TBooking& b, int from, int to, TDateTime at);
    void WriteToDo(const TBooking& b, int type, const QString& note, double deposit);
    void WriteDeposit(const TBooking& b, const QString& note, double deposit, int receptionist);
    void WriteHallLines(const TBooking& b);
    // The arrival reminder texted to the guest two days before a stay that begins around
    // the system date; now and then the gateway refused it.
    void WriteReminder(const TBooking& b);
    // One posting through the posting writer, kept (PostKept), deleted (PostDeleted) or moved
    // to the folio fate; the folio's shown active lines are added to shown.
    static constexpr int PostKept = 0, PostDeleted = -1;
    // A product posting's line carries its link, a packet's part its packet too.
    // The note names what the posting is the rent of (an owned room's shown number).
    int Post(int folio, const TBooking& b, int ware, int pieces, double price, int payment, TDateTime at, int user,
             double vat, int adults, int bill, QList<int>& shown, int fate = PostKept, int link = 0, int packet = 0,
             const QString& note = QString());
    // A companion's room and minibar on a folio of their own, transferred with the wares
    // behind them to the stay's folio at check-out; the amount transferred.
    double WriteTransfer(const TBooking& b, int folio, int guestAddress, TDateTime at, int user, QList<int>& shown);
    // A dinner menu with its components posted on the folio and sent to the kitchen.
    void WriteMenu(const TBooking& b, int folio, TDateTime at, int user, QList<int>& shown);
    // A receipt of those lines; a cancelled one when cancelledAt is given.
    void WriteReceipt(const TBooking& b, int bill, int type, bool ledger, TDateTime at, int user, const QList<int>& lines,
                      TDateTime cancelledAt = TDateTime());
    void WriteEconomy(const TBooking& b, int guestAddress);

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
    TDemoInserter& PostingDesks;
    TDemoInserter& TextMessages;
    TDemoInserter& DeleteNotes;
    TDemoInserter& KitchenStatements;
    TDemoInserter& KitchenLines;
    TDemoInserter& CardReceipts;
    TDemoInserter& AuditTransactions;
    TDemoInserter& AuditData;
    int HomeCountry = 0;
    int DepositCount = 0;   // the groups' deposits written so far
    // The corrections of stays in house, by turn: a deleted posting, a moved one, none.
    enum { CorrectionDeleted, CorrectionMoved, CorrectionNone, CorrectionKinds };
    int Corrections = 0;
    // The departed and in-house stays met so far, to take turns in what their bills show.
    int GoneStays = 0, InhouseStays = 0;
    enum { GoneTurns = 4, GoneCancelledReceipt = 1, GoneTransfer = 2, InhouseTurns = 5, InhousePreBill = 2, InhouseMenu = 4 };
    // Every third departed stay with breakfast posts its nights as product postings.
    static constexpr int PacketTurns = 3;
    int DeletionNotes = 0;   // the notes of deleted postings written so far, to take turns in the reason
    TPostingAccounts Accounts;
    std::map<int, QString> WareNames;
    std::map<int, int> WareAccounts;
};

}   // namespace demo

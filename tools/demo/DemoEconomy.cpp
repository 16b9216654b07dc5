// The economy of a stay that is in house or gone: its folio, the night audit's postings of
// the nights that have passed (room, breakfast, dinner), halls and extras, and at check-out
// the payment of the balance and the receipt of the folio's lines. Every posting goes
// through the posting writer; every line is linked to the cash box it was posted at. Now and
// then a stay in house has a posting deleted or moved to a second folio of its own, a dinner
// menu sent to the kitchen or a pre-bill; a departed stay's nights are product postings with
// breakfast as the packet's part, a companion's charges are transferred to it, or its first
// receipt was cancelled and the bill printed again. Card payments keep the masked number.
#include "tools/demo/DemoBooking.h"

#include "Units/economy/PostingWriter.h"

#include <cmath>

namespace demo {

namespace {
// A deleted posting's note is written a quarter of an hour after the posting.
constexpr double DeletionDelay = 15.0 / (24 * 60);
// A cancelled receipt was printed ten minutes before the bill that replaced it; a
// companion's charges were posted as long before their transfer.
constexpr double ReprintDelay = 10.0 / (24 * 60);
// The kitchen prints a menu's statement five minutes after it is posted.
constexpr double KitchenDelay = 5.0 / (24 * 60);
// Invoice.ReceiptType of a bill and of a pre-bill.
constexpr int BillType = 1, PreBillType = 0;
// The packet number a product posting's breakfast carries.
constexpr int BreakfastPacket = 1;
// KitchenNote "No onions" (DemoWareLists.cpp) and the catalogue's revenue account.
constexpr int KitchenNoteNoOnions = 1;
constexpr int MenuPartAccount = 1030;
// The part of an agency's commission the hotel takes back at check-out.
constexpr double CommissionTakenBack = 50;
}   // namespace

TDemoPostingStore::TDemoPostingStore(TDemoContext& context, TDemoInserter& postings, TDemoInserter& desks, int cashBox)
    : c(context), Postings(postings), Desks(desks), CashBox(cashBox)
{
}

int TDemoPostingStore::NextGlobalTransactionNumber()
{
    return ++c.LastGlobalTransaction;
}

int TDemoPostingStore::InsertLine(const TPostingLine& l)
{
    const int number = ++c.LastTransaction;
    const auto orNull = [](int value) { return value ? TDbValue(value) : Null; };
    Postings.Row({number, l.GlobalTransactionNumber, l.OriginalGlobalTransactionNumber, l.FolioNumber, l.HotelCustomerNumber,
                  l.GuestNumber, l.AccountNumber, l.WareNumber, orNull(l.ProductNumber), l.Debit, int(l.Payment), l.Pieces,
                  TDbValue(l.PriceOverwrite), TDbValue(l.VATValue), l.ShowOnBillFlag, l.MovedDeleted, l.TextOverwrite,
                  l.Note.isEmpty() ? Null : TDbValue(l.Note), l.DateStamp,
                  l.OriginalDate.Value() != 0 ? TDbValue(l.OriginalDate) : Null, l.RealDateTimeforTransaction, l.UserIDNumber,
                  l.FK_DepartmentNumber, l.CurrencyNumber, l.PAXadult, l.PAXchild1, orNull(l.InvoiceBillNumber), false,
                  l.ChargedWithCard, orNull(l.MovedFolioNr), orNull(l.DepositfollowupNumber), orNull(l.ProductWareLinkNumber),
                  orNull(l.PackageNumber)});
    if (CashBox)
        Desks.Row({number, CashBox});
    return number;
}

void TDemoPostingStore::LinkTransfer(int line1, int line2)
{
    c.Writer.Table(QStringLiteral("TransactionTransactionXtab"), {"FK_TransactionNumber1", "FK_TransactionNumber2", "RelationType"})
        .Row({line1, line2, TPostingWriter::TransferRelation});
}

int TBookingWriter::Post(int folio, const TBooking& b, int ware, int pieces, double price, int payment, TDateTime at, int user,
                         double vat, int adults, int bill, QList<int>& shown, int fate, int link, int packet, const QString& note)
{
    const TDemoHotel& h = *b.Hotel;
    const bool isPayment = payment != ptNotDefined;
    // The cash box the posting was made at: the night audit's, or the reception's.
    TDemoPostingStore store(c, Postings, PostingDesks, user == c.SystemUser ? h.NightAuditCashBox : h.CashBox);
    TPostingWriter writer(store, Accounts);
    TPostingRequest r;
    r.FolioNumber = folio;
    r.HotelCustomerNumber = h.CustomerNumber;
    r.WareNumber = ware;
    r.WareAccount = WareAccounts.at(ware);
    r.ProductNumber = isPayment ? 0 : b.Product;
    r.Pieces = pieces;
    r.Price = Currency(price);
    r.VatPercent = Currency(vat);
    r.Payment = TPaymentType(payment);
    r.Text = WareNames.at(ware);
    r.Note = note;
    r.At = at;
    r.Day = DateTimeFromQDate(QDateFromDateTime(at));
    r.User = user;
    r.Department = h.Reception;
    r.CurrencyNumber = HomeCountry;
    r.Adults = adults;
    r.Bill = bill;
    r.ChargedWithCard = payment == ptCreditCard;
    r.ProductWareLinkNumber = link;
    r.PackageNumber = packet;
    TPosting posting = isPayment ? writer.Payment(r) : writer.Sale(r);
    if (fate == PostDeleted)
        TPostingWriter::Delete(posting);
    else if (fate > 0)
        TPostingWriter::Move(posting, fate);
    writer.Write(posting);
    // Whoever deletes a posting writes why, against its shown line.
    if (fate == PostDeleted)
        for (const TPostingLine& line : posting.Lines)
            if (line.ShowOnBillFlag) {
                const bool complaint = DeletionNotes++ % 2 == 1;
                DeleteNotes.Row({TDateTime(double(at) + DeletionDelay), c.Codes.PostingCancellation[complaint ? 1 : 0],
                                 line.TransactionNumber,
                                 complaint ? QStringLiteral("Guest disputed the charge for %1").arg(WareNames.at(ware))
                                           : QStringLiteral("Belongs on folio of another room")});
            }
    for (const TPostingLine& line : posting.Lines)
        if (line.ShowOnBillFlag && !line.MovedDeleted && line.FolioNumber == folio)
            shown << line.TransactionNumber;
    return posting.GlobalTransactionNumber;
}

void TBookingWriter::WriteEconomy(const TBooking& b, int guestAddress)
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
    // A package's add-on of the arrival or departure day, as the room line's price holds it.
    const auto postAddOn = [&](const TLine& line, bool arrival, TDateTime at, int user) {
        const double perAdult = StayAddOn(c, b.Product, arrival, 1);
        if (perAdult > 0 && line.Adults > 0)
            post(StayAddOnWare(c, arrival), line.Adults, perAdult, at, user, 25, line.Adults);
    };
    // The night audit posts each night that has passed; a day room is charged at once.
    const QDate end = std::min(b.Departure, c.Today);
    const bool breakfast = b.Product != c.Codes.ProductRoomOnly && b.Product != c.Codes.ProductDayRoom
                           && b.Product != c.Codes.ProductDayMeeting;
    const bool dinner = b.Product == c.Codes.ProductHalfBoard || b.Product == c.Codes.ProductWeekend;
    if (b.Kind == rtDayRoom)
        for (const TLine& line : b.Lines)
            post(c.Codes.WareRoom, 1, line.FirstPrice, TDemoContext::At(b.Arrival, 17), c.SystemUser, 12, line.Adults);
    // Now and then a departed stay's nights are product postings: the room with its
    // breakfast as the packet's part, one link per night and room.
    const bool packets = gone && breakfast && GoneStays % PacketTurns == 0;
    double roomNights = 0;
    for (QDate night = b.Arrival; night < end; night = night.addDays(1)) {
        const TDateTime at = TDemoContext::At(night, 23, 45);
        for (const TLine& line : b.Lines) {
            const double day = DayPrice(c, h, line.Type, b.Product, night, line.Adults, line.Children);
            const double meals = (breakfast ? 150 : 0) + (dinner ? 375 : 0);
            const int link = packets ? ++c.LastProductLink : 0;
            // The rent of an owned room names the room.
            const QString rent = line.Room >= 0 && h.Rooms[line.Room].OwnerSettlement ? QString::number(h.Rooms[line.Room].Number) : QString();
            const auto postLinked = [&](int ware, int pieces, double price, double vat, int packet, const QString& note) {
                Post(folio, b, ware, pieces, price, ptNotDefined, at, c.SystemUser, vat, line.Adults, bill, shown, PostKept, link, packet,
                     note);
                balance += pieces * price;
            };
            postLinked(c.Codes.WareRoom, 1, day - meals * line.Adults, 12, 0, rent);
            roomNights += day - meals * line.Adults;
            if (breakfast)
                postLinked(c.Codes.WareBreakfast, line.Adults, 150, 25, packets ? BreakfastPacket : 0, QString());
            if (dinner)
                postLinked(c.Codes.WareDinner, line.Adults, 375, 25, 0, QString());
            if (night == b.Arrival)
                postAddOn(line, true, at, c.SystemUser);
        }
    }
    // The halls of a conference or meeting, day by day.
    const int receptionist = h.Receptionists[c.Random.Below(int(h.Receptionists.size()))];
    if (b.Hall >= 0) {
        const TDemoHall& hall = h.Halls[b.Hall];
        const double hire = HallDayPrice(hall);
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
    // Now and then a stay in house has had a posting deleted or moved to a second folio of
    // its own; chosen by turn, so that the generator's random numbers stay as they were.
    if (b.Status == rsInhouse && b.Arrival < end) {
        const TDateTime at = TDemoContext::At(b.Arrival, 20, 30);
        // By turn a dinner menu for the kitchen, and a pre-bill of what the folio holds.
        const int turn = InhouseStays++ % InhouseTurns;
        if (turn == InhouseMenu)
            WriteMenu(b, folio, TDemoContext::At(b.Arrival, 19, 30), receptionist, shown);
        if (turn == InhousePreBill && !shown.isEmpty())
            WriteReceipt(b, 0, PreBillType, false, TDemoContext::At(b.Arrival, 21), receptionist, shown);
        switch (Corrections++ % CorrectionKinds) {
        case CorrectionDeleted:
            Post(folio, b, c.Codes.WareParking, 1, 150, ptNotDefined, at, receptionist, 25, 0, bill, shown, PostDeleted);
            break;
        case CorrectionMoved: {
            const int second = ++c.LastFolio;
            Folios.Row({second, b.Reference, 0, h.CustomerNumber, guestAddress, true});
            Post(folio, b, c.Codes.WareMinibar, 2, 45, ptNotDefined, at, receptionist, 25, 0, bill, shown, second);
            break;
        }
        default:
            break;
        }
    }
    if (!gone)
        return;
    const int goneTurn = GoneStays++ % GoneTurns;

    // Check-out: the departure day's add-on is charged, the balance is paid and a receipt is
    // printed for the folio's lines.
    const TDateTime at = TDemoContext::At(b.Departure, b.Kind == rtMeeting || b.Kind == rtDayRoom ? 17 : 10, 30);
    if (b.Nights() > 0)
        for (const TLine& line : b.Lines)
            postAddOn(line, false, at, receptionist);
    if (goneTurn == GoneTransfer)
        balance += WriteTransfer(b, folio, guestAddress, at, receptionist, shown);
    // The agency's commission comes off the bill, and a part of it is taken back for the
    // nights the guest did not stay as booked.
    if (b.CommissionOnBill > 0) {
        const int commission = c.CatalogueWares.at(QStringLiteral("Agency commission"));
        post(commission, 1, -std::round(roomNights * b.CommissionOnBill) / 100, at, receptionist, 0, 0);
        post(commission, 1, CommissionTakenBack, at, receptionist, 0, 0);
    }
    const int payment = b.PaymentWare == c.Codes.WareInvoice ? ptLedger : b.PaymentWare == c.Codes.WareCash ? ptCash : ptCreditCard;
    Post(folio, b, b.PaymentWare, 1, balance, payment, at, receptionist, 0, 0, bill, shown);
    // The card's number as the receipt prints it, masked but for the last four digits.
    if (payment == ptCreditCard) {
        const QString masked = QStringLiteral("************%1").arg(1000 + b.Reference % 9000);
        CardReceipts.Row({shown.last(), masked, masked, QStringLiteral("VISA"), 0});
    }
    // Now and then the first receipt was cancelled and the bill printed again.
    if (goneTurn == GoneCancelledReceipt)
        WriteReceipt(b, bill, BillType, false, TDateTime(double(at) - ReprintDelay), receptionist, shown, at);
    WriteReceipt(b, bill, BillType, payment == ptLedger, at, receptionist, shown);
}

void TBookingWriter::WriteReceipt(const TBooking& b, int bill, int type, bool ledger, TDateTime at, int user, const QList<int>& lines,
                                  TDateTime cancelledAt)
{
    TDemoHotel& h = *b.Hotel;
    const int receipt = ++c.LastReceipt;
    Receipts.Row({receipt, bill, bill, ledger ? TDbValue(++h.InvoiceSeries) : Null, type, at, h.CustomerNumber, h.Reception, user,
                  HomeCountry, false, false, cancelledAt.Value() != 0 ? TDbValue(cancelledAt) : Null});
    for (const int line : lines)
        ReceiptLines.Row({receipt, line});
}

double TBookingWriter::WriteTransfer(const TBooking& b, int folio, int guestAddress, TDateTime at, int user, QList<int>& shown)
{
    const TDemoHotel& h = *b.Hotel;
    const int companion = ++c.LastFolio;
    Folios.Row({companion, b.Reference, 0, h.CustomerNumber, guestAddress, false});
    // The companion's charges at the restaurant and the minibar, at two VAT rates.
    const struct {
        int Ware;
        int Pieces;
        double Price;
        double Vat;
    } charges[] = {{c.Codes.WareRestaurant, 1, 500, 12}, {c.Codes.WareMinibar, 2, 45, 25}};
    QList<int> companionLines;
    double amount = 0;
    QList<TPostingWriter::TTransferredWare> wares;
    for (const auto& charge : charges) {
        Post(companion, b, charge.Ware, charge.Pieces, charge.Price, ptNotDefined, TDateTime(double(at) - ReprintDelay), user, charge.Vat, 0,
             0, companionLines);
        amount += charge.Pieces * charge.Price;
        wares << TPostingWriter::TTransferredWare{charge.Ware, WareAccounts.at(charge.Ware), Currency(charge.Pieces * charge.Price),
                                                  Currency(charge.Vat)};
    }
    TDemoPostingStore store(c, Postings, PostingDesks, h.CashBox);
    TPostingWriter writer(store, Accounts);
    TPostingRequest r;
    r.FolioNumber = companion;
    r.HotelCustomerNumber = h.CustomerNumber;
    r.WareNumber = c.CatalogueWares.at(QStringLiteral("Transfer to another folio"));
    r.Price = Currency(amount);
    r.Text = QStringLiteral("Transfer to folio %1").arg(folio);
    r.At = at;
    r.Day = DateTimeFromQDate(QDateFromDateTime(at));
    r.User = user;
    r.Department = h.Reception;
    r.CurrencyNumber = HomeCountry;
    TPosting transfer = writer.Transfer(r, folio, QStringLiteral("Transfer from folio %1").arg(companion));
    writer.AddTransferredWares(transfer, wares);
    writer.Write(transfer);
    shown << transfer.Lines.at(transfer.TransferTo).TransactionNumber;
    return amount;
}

void TBookingWriter::WriteMenu(const TBooking& b, int folio, TDateTime at, int user, QList<int>& shown)
{
    const TDemoHotel& h = *b.Hotel;
    const int menu = c.CatalogueWares.at(QStringLiteral("Three-course menu"));
    // The menu at the price of its components, which MenuWareXtab lists (DemoWareLists.cpp).
    const QList<TPostingWriter::TMenuPart> parts{{c.CatalogueWares.at(QStringLiteral("Coffee")), MenuPartAccount, Currency(35)},
                                                 {c.CatalogueWares.at(QStringLiteral("Wine, glass")), MenuPartAccount, Currency(75)}};
    TDemoPostingStore store(c, Postings, PostingDesks, h.CashBox);
    TPostingWriter writer(store, Accounts);
    TPostingRequest r;
    r.FolioNumber = folio;
    r.HotelCustomerNumber = h.CustomerNumber;
    r.WareNumber = menu;
    r.Price = Currency(110);
    r.VatPercent = Currency(25);
    r.Text = QStringLiteral("Three-course menu");
    r.At = at;
    r.Day = DateTimeFromQDate(QDateFromDateTime(at));
    r.User = user;
    r.Department = h.Reception;
    r.CurrencyNumber = HomeCountry;
    TPosting posting = writer.Menu(r, parts);
    writer.Write(posting);
    const int line = posting.Lines.at(0).TransactionNumber;
    shown << line;
    const int statement = ++c.LastKitchenStatement;
    KitchenStatements.Row({statement, folio, KitchenNoteNoOnions, TDateTime(double(at) + KitchenDelay), false});
    KitchenLines.Row({line, statement, QStringLiteral("No onions"), false});
}

}   // namespace demo

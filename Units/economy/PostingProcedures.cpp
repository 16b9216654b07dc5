#include "Units/economy/PostingProcedures.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/economy/PostingRoutines.h"
#include "Units/economy/ProcedureSupport.h"
#include "Units/economy/PostingWriter.h"
#include "Units/foundation/EconomyTL.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/ProductTL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/WareGroupTL.h"
#include "Units/settings/HotelSetupRoutines.h"

#include <QStringList>
#include <cmath>

using namespace PostingRoutines;
using namespace ProcedureSupport;

namespace {

int NextProductWareLink(TDbSession& ASession)
{
    return FirstInteger(ASession, QStringLiteral("SELECT ISNULL(MAX(ProductWareLinkNumber), 0) + 1 FROM Transactions"));
}

// What every line of one procedure's postings carries.
struct TPostingContext {
    int Folio = 0;
    int Hotel = 0;
    int Guest = 0;
    int User = 0;
    int Department = 0;
    int Adults = 0;
    int Children = 0;
    int CashDesk = 0;
    TDateTime Day;
    QString Note;
};

// The rows of one posting, remembered for the columns the writer leaves.
class TRememberingStore : public TSessionPostingStore {
public:
    explicit TRememberingStore(TDbSession& ASession) : TSessionPostingStore(ASession) {}
    int InsertLine(const TPostingLine& ALine) override
    {
        const int number = TSessionPostingStore::InsertLine(ALine);
        Inserted << number;
        return number;
    }
    QList<int> Inserted;
};

// Writes one posting of APieces × APrice of the ware (a payment of the ware's kind when
// APayment is not ptNotDefined); the lines get the link, packet and note given. The
// posting's shown line.
int Post(TDbSession& ASession, const TPostingContext& AContext, int AWare, int APieces, Currency APrice, TPaymentType APayment,
         int AProduct = 0, int ALink = 0, int APacket = 0, const QString& AText = {}, int ADepositFollowUp = 0)
{
    TRememberingStore store(ASession);
    TPostingWriter writer(store, PlanOf(ASession));
    const TWareFacts ware = WareOf(ASession, AWare, APayment == TPaymentType::ptNotDefined);
    TPostingRequest r;
    r.FolioNumber = AContext.Folio;
    r.HotelCustomerNumber = AContext.Hotel;
    r.GuestNumber = AContext.Guest;
    r.WareNumber = AWare;
    r.WareAccount = ware.Account;
    r.ProductNumber = AProduct;
    r.Pieces = APieces;
    r.Price = APrice;
    r.VatPercent = ware.VatPercent;
    r.Payment = APayment;
    r.Text = AText.isEmpty() ? ware.Name : AText;
    r.At = Now();
    r.Day = AContext.Day.Value() == 0 ? Date() : AContext.Day;
    r.User = AContext.User;
    r.Department = AContext.Department;
    r.Adults = AContext.Adults;
    r.Children = AContext.Children;
    r.DepositFollowUp = ADepositFollowUp;
    TPosting posting = APayment == TPaymentType::ptNotDefined ? writer.Sale(r) : writer.Payment(r);
    writer.Write(posting);
    for (const int line : store.Inserted) {
        ASession.Execute(QStringLiteral("UPDATE Transactions SET ProductWareLinkNumber = :Link, PackageNumber = :Packet, Note = :Note "
                                        "WHERE TransactionNumber = :T"),
                         {{QStringLiteral("Link"), ALink > 0 ? TDbValue(ALink) : TDbValue::Null()},
                          {QStringLiteral("Packet"), APacket > 0 ? TDbValue(APacket) : TDbValue::Null()},
                          {QStringLiteral("Note"), AContext.Note.isEmpty() ? TDbValue::Null() : TDbValue(AContext.Note)},
                          {QStringLiteral("T"), line}});
        if (AContext.CashDesk > 0)
            ASession.Execute(QStringLiteral("INSERT INTO TransactionsRelation (FK_TransactionNumber, FK_CashBox) VALUES (:T, :Desk)"),
                             {{QStringLiteral("T"), line}, {QStringLiteral("Desk"), AContext.CashDesk}});
    }
    for (const TPostingLine& line : posting.Lines)
        if (line.ShowOnBillFlag)
            return line.TransactionNumber;
    return 0;
}

// A product posting split into its packet's wares, the product's ware taking the rest; the
// parts share a new link number, which is returned.
int PostSplit(TDbSession& ASession, const TPostingContext& AContext, int AProduct, int AOwnWare, int APieces, Currency APrice,
              const QList<TPacketPart>& AParts, const QString& AText = {})
{
    const int link = NextProductWareLink(ASession);
    Currency rest = APrice;
    for (const TPacketPart& part : AParts) {
        Post(ASession, AContext, part.Ware, APieces, part.Amount, TPaymentType::ptNotDefined, AProduct, link, part.Packet);
        rest = rest - part.Amount;
    }
    if (rest != Currency() || AParts.isEmpty())
        Post(ASession, AContext, AOwnWare, APieces, rest, TPaymentType::ptNotDefined, AProduct, link, 0, AText);
    return link;
}

TPostingContext GuestContext(TDbSession& ASession, int AReference, int AGuest, const TGuestRow& ARow, int AUser, int ADepartment)
{
    TPostingContext c;
    c.Hotel = ARow.Hotel;
    c.Folio = GuestFolio(ASession, AReference, AGuest, 0, ARow.Hotel);
    c.Guest = AGuest;
    c.User = AUser;
    c.Department = ADepartment;
    c.Adults = ARow.Adults;
    c.Children = ARow.Children1 + ARow.Children2;
    return c;
}

// The guest row's reservation folios, as a condition on Transactions t.
const QString GuestLines = QStringLiteral(
    "t.FolioNumber IN (SELECT f.FolioNumber FROM Folios f WHERE f.ReferenceNumber = :Ref AND f.GuestNumber = :Guest) "
    "AND ISNULL(t.MovedDeleted, 0) = 0");

bool ProductPostedOn(TDbSession& ASession, int AReference, int AGuest, int AProduct, TDateTime ADay)
{
    return FirstInteger(ASession,
                        QStringLiteral("SELECT COUNT(*) FROM Transactions t WHERE %1 AND t.ProductNumber = :Product AND "
                                       "ISNULL(t.ProductWareLinkNumber, 0) > 0 AND t.OriginalDate >= :Day AND t.OriginalDate < :Next")
                            .arg(GuestLines),
                        {{QStringLiteral("Ref"), AReference},
                         {QStringLiteral("Guest"), AGuest},
                         {QStringLiteral("Product"), AProduct},
                         {QStringLiteral("Day"), TDbValue(ADay)},
                         {QStringLiteral("Next"), TDbValue(IncDay(ADay, 1))}})
           > 0;
}

int CancellationFeeWare(TDbSession& ASession)
{
    return FirstInteger(ASession, QStringLiteral("SELECT TOP 1 Ware.WareNumber FROM Ware INNER JOIN WareGroups ON Ware.WareGroupNumber = "
                                                 "WareGroups.WareGroupNumber AND Ware.SortNumber = 1 AND WareGroups.Payment = %1 "
                                                 "AND ISNULL(Ware.MarkAsDeleted, 0) = 0 AND ISNULL(WareGroups.MarkAsDeleted, '0') = '0' "
                                                 "ORDER BY Ware.WareNumber")
                                      .arg(int(TWareGroupType::wgtFee)));
}

// The fee ware of a card payment: a fee ware other than the cancellation fee, else that one.
int CardFeeWare(TDbSession& ASession)
{
    const int cancellation = CancellationFeeWare(ASession);
    const int other = FirstInteger(ASession, QStringLiteral("SELECT MIN(Ware.WareNumber) FROM Ware INNER JOIN WareGroups ON "
                                                            "Ware.WareGroupNumber = WareGroups.WareGroupNumber WHERE WareGroups.Payment = %1 "
                                                            "AND Ware.WareNumber <> :Fee AND ISNULL(Ware.MarkAsDeleted, 0) = 0")
                                                 .arg(int(TWareGroupType::wgtFee)),
                                   {{QStringLiteral("Fee"), cancellation}});
    return other > 0 ? other : cancellation;
}

void PostDays(TDbCallContext& ACall)
{
    TDbSession& s = ACall.Session();
    const int reference = IntegerOf(ACall.Param(QStringLiteral("ReferenceNumber")));
    const int guest = IntegerOf(ACall.Param(QStringLiteral("GuestNumber")));
    const int user = IntegerOf(ACall.Param(QStringLiteral("UserIDNumber")));
    const int department = IntegerOf(ACall.Param(QStringLiteral("FK_TurnoverDepartment")));
    const TDateTime from = DateOfText(ACall.Param(QStringLiteral("PostFromDateStr")));
    const TDateTime to = DateOfText(ACall.Param(QStringLiteral("PostToDateStr")));
    const bool dayProduct = BooleanOf(ACall.Param(QStringLiteral("DayProduct")));
    const TGuestRow row = GuestRow(s, reference, guest);
    if (!row.Found || row.Product <= 0)
        return;
    const bool isDayProduct = FirstInteger(s, QStringLiteral("SELECT ISNULL(DayProduct, 0) FROM Products WHERE ProductNumber = :P"),
                                           {{QStringLiteral("P"), row.Product}})
                              != 0;
    TPostingContext context = GuestContext(s, reference, guest, row, user, department);
    if (!isDayProduct || BooleanOf(ACall.Param(QStringLiteral("ChargeAllDayProducts")))) {
        const int ware = ProductWare(s, row.Product);
        const TDateTime last = dayProduct ? to : IncDay(to, -1);
        for (TDateTime day = from; DateOf(day).Value() <= last.Value(); day = IncDay(day, 1)) {
            if (ProductPostedOn(s, reference, guest, row.Product, day))
                continue;
            QList<TPacketType> kinds{TPacketType::ptStay};
            if (DateOf(day).Value() == row.Arrival.Value())
                kinds << TPacketType::ptArrival;
            context.Day = day;
            PostSplit(s, context, row.Product, ware, 1, DayPrice(s, row.Product, row, day), ProductPacketParts(s, row.Product, day, kinds));
        }
    }
    if (BooleanOf(ACall.Param(QStringLiteral("ChargeTables")))) {
        // The guest's table bookings of the period, each once: its line number travels in the
        // posting's arrangement-line column.
        const TDbResultSet tables = s.Query(
            QStringLiteral("SELECT c.ReservationConfLineNumber, c.TotalPrice, c.ProductNumber, c.ArrivalDate FROM ReservationConferenceLine c "
                           "WHERE c.ReferenceNumber = :Ref AND ISNULL(c.GuestNo, 0) = :Guest AND c.TableBooking = 1 "
                           "AND ISNULL(c.TotalPrice, 0) <> 0 AND c.ArrivalDate >= :From AND c.ArrivalDate < :To "
                           "AND NOT EXISTS (SELECT 1 FROM Transactions t WHERE t.FK_ArrangementLineNumber = c.ReservationConfLineNumber "
                           "AND ISNULL(t.MovedDeleted, 0) = 0)"),
            {{QStringLiteral("Ref"), reference},
             {QStringLiteral("Guest"), guest},
             {QStringLiteral("From"), FormatDateTime(QStringLiteral("yyyymmdd"), from)},
             {QStringLiteral("To"), FormatDateTime(QStringLiteral("yyyymmdd"), IncDay(to, 1))}});
        for (const QList<TDbValue>& t : tables.Rows) {
            context.Day = DateOfValue(t.at(3));
            const int link = PostSplit(s, context, IntegerOf(t.at(2)), ProductWare(s, IntegerOf(t.at(2))), 1, Currency(t.at(1).AsFloat()), {});
            s.Execute(QStringLiteral("UPDATE Transactions SET FK_ArrangementLineNumber = :Line WHERE ProductWareLinkNumber = :Link"),
                      {{QStringLiteral("Line"), t.at(0)}, {QStringLiteral("Link"), link}});
        }
    }
    if (BooleanOf(ACall.Param(QStringLiteral("ChargeCancellationFee")))) {
        // The row's fee as the lists compute it, whatever its status; the user's posts it once.
        TDbStoredProc fee(s, QStringLiteral("ChargeAndCalcCancellationFee"));
        fee.SetParam(QStringLiteral("ReferenceNumber"), TDbValue(reference))
            .SetParam(QStringLiteral("GuestNumber"), TDbValue(guest))
            .SetParam(QStringLiteral("FK_Department"), TDbValue(department))
            .SetParam(QStringLiteral("UserIDNumber"), TDbValue(user))
            .SetParam(QStringLiteral("IgnoreReservationStatuses"), TDbValue(1))
            .SetParam(QStringLiteral("CalcCancelledRes"), TDbValue(1));
        fee.Execute();
    }
}

void PostProduct(TDbCallContext& ACall)
{
    TDbSession& s = ACall.Session();
    const auto integer = [&](const char* AName) { return IntegerOf(ACall.Param(QString::fromLatin1(AName))); };
    const int reference = integer("ReferenceNumber");
    const int guest = integer("GuestNumber");
    const int product = integer("ProductNumber");
    TGuestRow row = GuestRow(s, reference, guest);
    row.Adults = integer("Adults");
    row.Children1 = integer("Child1");
    row.Children2 = integer("Child2");
    if (integer("RoomTypeNumber") > 0)
        row.RoomType = integer("RoomTypeNumber");
    const TDbValue& priceDay = ACall.Param(QStringLiteral("ProductPriceDate"));
    const TDateTime day = BooleanOf(ACall.Param(QStringLiteral("AChargeOnSystemDate"))) || priceDay.IsNull() ? Date() : DateOf(priceDay.AsDateTime());
    Currency price = BooleanOf(ACall.Param(QStringLiteral("PriceOverWritten"))) ? MoneyOf(ACall.Param(QStringLiteral("Price")))
                                                                                  : DayPrice(s, product, row, day);
    const Currency rate = MoneyOf(ACall.Param(QStringLiteral("DiscountRate")));
    if (rate != Currency())
        price = Currency(std::round(price.ToDouble() * (PercentBase - rate.ToDouble()) / PercentBase * 100) / 100);
    TPostingContext context;
    context.Hotel = integer("HotelCustomerNumber") > 0 ? integer("HotelCustomerNumber") : row.Hotel;
    context.Folio = integer("FolioNumber") > 0 ? integer("FolioNumber") : GuestFolio(s, reference, guest, 0, context.Hotel);
    context.Guest = guest;
    context.User = integer("UserIdNumber");
    context.Department = integer("FK_TurnoverDepartment");
    context.Adults = row.Adults;
    context.Children = row.Children1 + row.Children2;
    context.CashDesk = integer("ACashDesk");
    context.Day = day;
    context.Note = TextOf(ACall.Param(QStringLiteral("Note")));
    QStringList packets;
    for (const char* name : {"PackageNumber", "PackageNumber2", "PackageNumber3"})
        if (integer(name) > 0)
            packets << QString::number(integer(name));
    const QList<TPacketPart> parts = packets.isEmpty() ? QList<TPacketPart>{} : PartsOf(s, packets.join(QLatin1Char(',')), {});
    const int ware = integer("ProductWareNumber") > 0 ? integer("ProductWareNumber") : ProductWare(s, product);
    PostSplit(s, context, product, ware, integer("Pieces"), price, parts, TextOf(ACall.Param(QStringLiteral("BillText"))));
}

// 1 when the row departs on the day before its room line's booked departure, its product has a
// departure packet on that day, and none of the packet's lines is posted for the day.
bool DepartureChargeDue(TDbSession& ASession, int AReference, int AGuest, TDateTime ADay)
{
    const TGuestRow row = GuestRow(ASession, AReference, AGuest);
    if (!row.Found || row.Product <= 0 || row.Departure.Value() != ADay.Value() || !(ADay.Value() < row.BookedDeparture.Value()))
        return false;
    if (ProductPacketParts(ASession, row.Product, ADay, {TPacketType::ptDeparture}).isEmpty())
        return false;
    return FirstInteger(ASession,
                        QStringLiteral("SELECT COUNT(*) FROM Transactions t WHERE %1 AND t.ProductNumber = :Product AND "
                                       "ISNULL(t.PackageNumber, 0) > 0 AND t.OriginalDate >= :Day AND t.OriginalDate < :Next AND t.PackageNumber IN "
                                       "(SELECT pp.FK_PacketNumber FROM ProductPricePacket pp WHERE pp.FK_ProductNumber = :Product AND pp.PacketType = %2)")
                            .arg(GuestLines)
                            .arg(int(TPacketType::ptDeparture)),
                        {{QStringLiteral("Ref"), AReference},
                         {QStringLiteral("Guest"), AGuest},
                         {QStringLiteral("Product"), row.Product},
                         {QStringLiteral("Day"), TDbValue(ADay)},
                         {QStringLiteral("Next"), TDbValue(IncDay(ADay, 1))}})
           == 0;
}

TDbValue NeedDayProductDepartureCharge(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    if (AArgs.at(0).IsNull() || AArgs.at(1).IsNull() || AArgs.at(2).IsNull())
        return TDbValue(0);
    return TDbValue(DepartureChargeDue(ASession, AArgs.at(0).AsInteger(), AArgs.at(1).AsInteger(), DateOfValue(AArgs.at(2))) ? 1 : 0);
}

void ChargeDeparturePackageWhenErlyCheckout(TDbCallContext& ACall)
{
    TDbSession& s = ACall.Session();
    const int reference = IntegerOf(ACall.Param(QStringLiteral("ReferenceNumber")));
    const int guest = IntegerOf(ACall.Param(QStringLiteral("GuestNumber")));
    const TGuestRow row = GuestRow(s, reference, guest);
    if (!row.Found || !DepartureChargeDue(s, reference, guest, row.Departure))
        return;
    TPostingContext context = GuestContext(s, reference, guest, row, 0, IntegerOf(ACall.Param(QStringLiteral("FK_TurnoverDepartment"))));
    context.Day = row.Departure;
    const int link = NextProductWareLink(s);
    for (const TPacketPart& part : ProductPacketParts(s, row.Product, row.Departure, {TPacketType::ptDeparture}))
        Post(s, context, part.Ware, 1, part.Amount, TPaymentType::ptNotDefined, row.Product, link, part.Packet);
}

void OnlinePostering(TDbCallContext& ACall)
{
    TDbSession& s = ACall.Session();
    const int reference = IntegerOf(ACall.Param(QStringLiteral("Referencenumber")));
    const int guest = IntegerOf(ACall.Param(QStringLiteral("AGuestNumber")));
    const QString paymentId = TextOf(ACall.Param(QStringLiteral("AOnlinePaymentId")));
    const QString transactionId = TextOf(ACall.Param(QStringLiteral("AOnlineTransactionId")));
    ACall.SetOutput(QStringLiteral("TransNrShowOnBill"), TDbValue(0));
    const bool posted = !transactionId.isEmpty()
                        && FirstInteger(s, QStringLiteral("SELECT COUNT(*) FROM OnlinePayment o INNER JOIN TransactionOnlinePaymentXtab x ON "
                                                          "x.FK_OnlinePaymentId = o.Id INNER JOIN Transactions t ON t.TransactionNumber = "
                                                          "x.FK_TransactionNumber WHERE o.OnlineTransactionId = :Id AND ISNULL(t.MovedDeleted, 0) = 0"),
                                        {{QStringLiteral("Id"), transactionId}})
                               > 0;
    if (posted && !BooleanOf(ACall.Param(QStringLiteral("AOverwriteCheckForMultipleTransactions"))))
        return;
    const TGuestRow row = GuestRow(s, reference, guest);
    TPostingContext context = GuestContext(s, reference, guest, row, IntegerOf(ACall.Param(QStringLiteral("AUserId"))), 0);
    context.Note = TextOf(ACall.Param(QStringLiteral("Note")));
    const Currency fee = MoneyOf(ACall.Param(QStringLiteral("ACreditCardFee")));
    if (fee > Currency())
        Post(s, context, CardFeeWare(s), 1, fee, TPaymentType::ptNotDefined);
    const int shown = Post(s, context, PaymentWare(s, TPaymentType::ptCreditCard), 1, MoneyOf(ACall.Param(QStringLiteral("TotalPrice"))),
                           TPaymentType::ptCreditCard, 0, 0, 0, TextOf(ACall.Param(QStringLiteral("WareTextOverwrite"))));
    int online = FirstInteger(s, QStringLiteral("SELECT MIN(Id) FROM OnlinePayment WHERE OnlinePaymentId = :P AND OnlineTransactionId = :T"),
                              {{QStringLiteral("P"), paymentId}, {QStringLiteral("T"), transactionId}});
    if (online <= 0) {
        s.Execute(QStringLiteral("INSERT INTO OnlinePayment (OnlinePaymentId, OnlineTransactionId) VALUES (:P, :T)"),
                  {{QStringLiteral("P"), paymentId}, {QStringLiteral("T"), transactionId}});
        online = int(s.Identity());
    }
    s.Execute(QStringLiteral("INSERT INTO TransactionOnlinePaymentXtab (FK_OnlinePaymentId, FK_TransactionNumber) VALUES (:O, :T)"),
              {{QStringLiteral("O"), online}, {QStringLiteral("T"), shown}});
    ACall.SetOutput(QStringLiteral("TransNrShowOnBill"), TDbValue(shown));
}

void OnlinePosteringExt(TDbCallContext& ACall)
{
    TDbSession& s = ACall.Session();
    const int ware = IntegerOf(ACall.Param(QStringLiteral("AWareNumber")));
    TPostingContext context;
    context.Folio = IntegerOf(ACall.Param(QStringLiteral("AFolioNumber")));
    context.Hotel = IntegerOf(ACall.Param(QStringLiteral("AHotelCustomerNumber")));
    context.User = IntegerOf(ACall.Param(QStringLiteral("AUserIdNumber")));
    const TPaymentType kind = TPaymentType(FirstInteger(s, QStringLiteral("SELECT ISNULL(Payment, 0) FROM Ware WHERE WareNumber = :W"),
                                                        {{QStringLiteral("W"), ware}}));
    Post(s, context, ware, IntegerOf(ACall.Param(QStringLiteral("APieces"))), MoneyOf(ACall.Param(QStringLiteral("AAmount"))), kind, 0, 0, 0,
         TextOf(ACall.Param(QStringLiteral("AWareTextOverwrite"))));
}

void PostCancelBill(TDbCallContext& ACall)
{
    TDbSession& s = ACall.Session();
    const int receipt = IntegerOf(ACall.Param(QStringLiteral("FkInvoice")));
    const TIntegerList kinds = TIntegerList::Parse(TextOf(ACall.Param(QStringLiteral("APaymentTypeCSV"))));
    s.Execute(QStringLiteral("UPDATE Invoice SET CancelDate = :Now WHERE PkInvoice = :Receipt"),
              {{QStringLiteral("Now"), TDbValue(Now())}, {QStringLiteral("Receipt"), receipt}});
    if (kinds.IsEmpty())
        return;
    QStringList list;
    for (const int64_t kind : kinds.Items())
        list << QString::number(kind);
    const TDbResultSet payments = s.Query(
        QStringLiteral("SELECT t.FolioNumber, t.HotelCustomerNumber, t.GuestNumber, t.WareNumber, t.Pieces, t.PriceOverwrite, t.Debit, "
                       "t.Payment, t.TextOverwrite FROM Transactions t INNER JOIN InvoiceTransactionXTab x ON x.FkTransaction = t.TransactionNumber "
                       "WHERE x.FkInvoice = :Receipt AND t.ShowOnBillFlag = 1 AND ISNULL(t.MovedDeleted, 0) = 0 AND t.Payment IN (%1)")
            .arg(list.join(QLatin1Char(','))),
        {{QStringLiteral("Receipt"), receipt}});
    for (const QList<TDbValue>& p : payments.Rows) {
        TPostingContext context;
        context.Folio = IntegerOf(p.at(0));
        context.Hotel = IntegerOf(p.at(1));
        context.Guest = IntegerOf(p.at(2));
        context.User = IntegerOf(ACall.Param(QStringLiteral("AUserIdNumber")));
        context.CashDesk = IntegerOf(ACall.Param(QStringLiteral("ACashBox")));
        const Currency amount = Currency(p.at(5).AsFloat());
        Post(s, context, IntegerOf(p.at(3)), -IntegerOf(p.at(4)), BooleanOf(p.at(6)) ? amount : -amount, TPaymentType(IntegerOf(p.at(7))), 0, 0,
             0, TextOf(p.at(8)));
    }
}

// The signed sum of the posting's active lines; 0 when it balances.
Currency Imbalance(TDbSession& ASession, int AGlobal)
{
    return FirstMoney(ASession, QStringLiteral("SELECT SUM(Pieces * PriceOverwrite * (CASE Debit WHEN 1 THEN 1 ELSE -1 END)) FROM Transactions "
                                               "WHERE GlobalTransactionNumber = :G AND ISNULL(MovedDeleted, 0) = 0"),
                      {{QStringLiteral("G"), AGlobal}});
}

void BalancePosting(TDbSession& ASession, int AGlobal)
{
    const Currency difference = Imbalance(ASession, AGlobal);
    if (difference == Currency())
        return;
    const TDbResultSet shown = ASession.Query(
        QStringLiteral("SELECT TOP 1 FolioNumber, HotelCustomerNumber, GuestNumber, UserIDNumber, FK_DepartmentNumber, OriginalDate, TextOverwrite "
                       "FROM Transactions WHERE GlobalTransactionNumber = :G AND ISNULL(MovedDeleted, 0) = 0 ORDER BY ShowOnBillFlag DESC, TransactionNumber"),
        {{QStringLiteral("G"), AGlobal}});
    if (shown.RowCount() == 0)
        return;
    const int account = FirstInteger(ASession, QStringLiteral("SELECT MIN(AccountNumber) FROM Accounts WHERE AccountType = %1")
                                                   .arg(int(TAccountType::atDiff)));
    if (account <= 0)
        throw Exception(QStringLiteral("PostMissingTransaction: the plan of accounts has no difference account"));
    TPostingLine line;
    line.GlobalTransactionNumber = AGlobal;
    line.OriginalGlobalTransactionNumber = AGlobal;
    line.FolioNumber = IntegerOf(shown.Value(0, 0));
    line.HotelCustomerNumber = IntegerOf(shown.Value(0, 1));
    line.GuestNumber = IntegerOf(shown.Value(0, 2));
    line.UserIDNumber = IntegerOf(shown.Value(0, 3));
    line.FK_DepartmentNumber = IntegerOf(shown.Value(0, 4));
    line.OriginalDate = shown.Value(0, 5).IsNull() ? Date() : shown.Value(0, 5).AsDateTime();
    line.TextOverwrite = TextOf(shown.Value(0, 6));
    line.AccountNumber = account;
    line.Debit = difference < Currency();
    line.PriceOverwrite = difference < Currency() ? -difference : difference;
    line.Pieces = 1;
    line.DateStamp = Now();
    line.RealDateTimeforTransaction = line.DateStamp;
    TSessionPostingStore(ASession).InsertLine(line);
}

void PostMissingTransaction(TDbCallContext& ACall)
{
    BalancePosting(ACall.Session(), IntegerOf(ACall.Param(QStringLiteral("AGlobalTransactionNumber"))));
}

void PostMissingTransactionTotal(TDbCallContext& ACall)
{
    TDbSession& s = ACall.Session();
    const TDbResultSet postings = s.Query(QStringLiteral("SELECT DISTINCT GlobalTransactionNumber FROM Transactions WHERE FolioNumber = :F "
                                                         "AND ISNULL(MovedDeleted, 0) = 0"),
                                          {{QStringLiteral("F"), IntegerOf(ACall.Param(QStringLiteral("AFolioNumber")))}});
    for (const QList<TDbValue>& p : postings.Rows)
        BalancePosting(s, IntegerOf(p.at(0)));
}

void PostMissingPackageTransaction(TDbCallContext& ACall)
{
    TDbSession& s = ACall.Session();
    const int folio = IntegerOf(ACall.Param(QStringLiteral("FolioNumber")));
    bool fixed = false;
    const TDbResultSet links = s.Query(
        QStringLiteral("SELECT ProductWareLinkNumber, MIN(ProductNumber), MIN(OriginalDate), MIN(HotelCustomerNumber), MIN(GuestNumber), "
                       "MIN(UserIDNumber), MIN(FK_DepartmentNumber) FROM Transactions WHERE FolioNumber = :F AND ShowOnBillFlag = 1 "
                       "AND ISNULL(MovedDeleted, 0) = 0 AND ISNULL(ProductWareLinkNumber, 0) > 0 AND ISNULL(ProductNumber, 0) > 0 "
                       "GROUP BY ProductWareLinkNumber"),
        {{QStringLiteral("F"), folio}});
    for (const QList<TDbValue>& l : links.Rows) {
        const int link = IntegerOf(l.at(0));
        const int product = IntegerOf(l.at(1));
        const TDateTime day = DateOf(l.at(2).AsDateTime());
        const int ownWare = FirstInteger(s, QStringLiteral("SELECT MIN(WareNumber) FROM Ware WHERE ProductNumber = :P"), {{QStringLiteral("P"), product}});
        TPostingContext context;
        context.Folio = folio;
        context.Hotel = IntegerOf(l.at(3));
        context.Guest = IntegerOf(l.at(4));
        context.User = IntegerOf(l.at(5));
        context.Department = IntegerOf(l.at(6));
        context.Day = day;
        for (const TPacketPart& part : ProductPacketParts(s, product, day, {TPacketType::ptStay})) {
            const bool present = FirstInteger(s, QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE FolioNumber = :F AND ProductWareLinkNumber = :L "
                                                                "AND WareNumber = :W AND ShowOnBillFlag = 1 AND ISNULL(MovedDeleted, 0) = 0"),
                                              {{QStringLiteral("F"), folio}, {QStringLiteral("L"), link}, {QStringLiteral("W"), part.Ware}})
                                 > 0;
            if (present || ownWare <= 0)
                continue;
            Post(s, context, part.Ware, 1, part.Amount, TPaymentType::ptNotDefined, product, link, part.Packet);
            Post(s, context, ownWare, -1, part.Amount, TPaymentType::ptNotDefined, product, link);
            fixed = true;
        }
    }
    ACall.SetOutput(QStringLiteral("ARecordFixed"), TDbValue(fixed));
}

// The folio's shown active deposits of that kind, counted positive.
Currency DepositsOn(TDbSession& ASession, int AFolio, TPaymentType AKind)
{
    return FirstMoney(ASession, QStringLiteral("SELECT -SUM(TotalPrice) FROM TFolioTransactionsView WHERE FolioNumber = :F AND ShowOnBillFlag = 1 "
                                               "AND ISNULL(MovedDeleted, 0) = 0 AND PaymentTypeNumber = :K"),
                      {{QStringLiteral("F"), AFolio}, {QStringLiteral("K"), int(AKind)}});
}

void DepositDifference(TDbSession& ASession, int AFolio)
{
    const Currency wanted = DepositsOn(ASession, AFolio, TPaymentType::ptWantedDeposit);
    const Currency received = DepositsOn(ASession, AFolio, TPaymentType::ptReceivedDeposit);
    if (wanted == received || (wanted == Currency() && received == Currency()))
        return;
    const TDbResultSet folio = ASession.Query(QStringLiteral("SELECT HotelCustomerNumber, GuestNumber FROM Folios WHERE FolioNumber = :F"),
                                              {{QStringLiteral("F"), AFolio}});
    TPostingContext context;
    context.Folio = AFolio;
    context.Hotel = folio.RowCount() ? IntegerOf(folio.Value(0, 0)) : 0;
    context.Guest = folio.RowCount() ? IntegerOf(folio.Value(0, 1)) : 0;
    const Currency difference = received - wanted;
    // A deposit's sign travels in its pieces.
    Post(ASession, context, PaymentWare(ASession, TPaymentType::ptWantedDeposit), difference < Currency() ? -1 : 1,
         difference < Currency() ? -difference : difference, TPaymentType::ptWantedDeposit);
}

void PostDepositDiff(TDbCallContext& ACall)
{
    DepositDifference(ACall.Session(), IntegerOf(ACall.Param(QStringLiteral("AFolioNumber"))));
}

void PostDepositDiffAll(TDbCallContext& ACall)
{
    TDbSession& s = ACall.Session();
    const TDbResultSet folios = s.Query(QStringLiteral("SELECT DISTINCT t.FolioNumber FROM Transactions t INNER JOIN Folios f ON f.FolioNumber = "
                                                       "t.FolioNumber WHERE f.OpenFolio = 1 AND t.Payment IN (%1, %2) AND ISNULL(t.MovedDeleted, 0) = 0")
                                            .arg(int(TPaymentType::ptWantedDeposit))
                                            .arg(int(TPaymentType::ptReceivedDeposit)));
    for (const QList<TDbValue>& f : folios.Rows)
        DepositDifference(s, IntegerOf(f.at(0)));
}

void MoveTransactionsToOtherHotel(TDbCallContext& ACall)
{
    ACall.SetRowsAffected(ACall.Session().Execute(
        QStringLiteral("UPDATE Transactions SET HotelCustomerNumber = :H WHERE GlobalTransactionNumber = :G"),
        {{QStringLiteral("H"), ACall.Param(QStringLiteral("AMoveToHotelCustomerNumber"))},
         {QStringLiteral("G"), ACall.Param(QStringLiteral("AGlobalTransactionNumber"))}}));
}

}   // namespace

namespace PostingProcedures {

int PostCancellationFee(TDbSession& ASession, int AReference, int AGuest, Currency AFee, int AUser, int ADepartment)
{
    if (AUser <= 0 || !(AFee > Currency()))
        return 0;
    const int ware = CancellationFeeWare(ASession);
    if (ware <= 0)
        throw Exception(QStringLiteral("ChargeAndCalcCancellationFee: no cancellation-fee ware"));
    const TGuestRow row = GuestRow(ASession, AReference, AGuest);
    TPostingContext context = GuestContext(ASession, AReference, AGuest, row, AUser, ADepartment);
    if (FirstInteger(ASession, QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE FolioNumber = :F AND WareNumber = :W AND ShowOnBillFlag = 1 "
                                              "AND ISNULL(MovedDeleted, 0) = 0"),
                     {{QStringLiteral("F"), context.Folio}, {QStringLiteral("W"), ware}})
        > 0)
        return 0;
    return Post(ASession, context, ware, 1, AFee, TPaymentType::ptNotDefined);
}

void Register()
{
    const auto integer = TDbDataType::dtInteger;
    const auto boolean = TDbDataType::dtBoolean;
    const auto string = TDbDataType::dtString;
    const auto money = TDbDataType::dtCurrency;
    const auto in = [](const char* AName, TDbDataType AType) { return DbIn(QString::fromLatin1(AName), AType, TDbValue::Null()); };
    const auto out = [](const char* AName, TDbDataType AType) { return DbOut(QString::fromLatin1(AName), AType); };
    DbRegisterProcedure({QStringLiteral("PostDays"),
                         {in("ReferenceNumber", integer), in("GuestNumber", integer), in("DayProduct", boolean), in("PostFromDateStr", string),
                          in("PostToDateStr", string), in("UserIDNumber", integer), in("FK_TurnoverDepartment", integer),
                          in("ChargeAllDayProducts", boolean), in("ChargeCancellationFee", boolean), in("ChargeTables", boolean)},
                         &PostDays});
    DbRegisterProcedure({QStringLiteral("PostProduct"),
                         {in("Note", string), in("DayProduct", boolean), in("ProductNumber", integer), in("ProductWareNumber", integer),
                          in("PackageNumber", integer), in("ReferenceNumber", integer), in("GuestNumber", integer), in("FolioNumber", integer),
                          in("ProductPriceDate", TDbDataType::dtDateTime), in("DateType", integer), in("Pieces", integer),
                          in("PriceOverWritten", boolean), in("Price", money), in("Adults", integer), in("Child1", integer),
                          in("Child2", integer), in("RoomTypeNumber", integer), in("BillText", string), in("UserIdNumber", integer),
                          in("FK_TurnoverDepartment", integer), in("CountryNumber", integer), in("HotelCustomerNumber", integer),
                          in("DiscountRate", money), in("ACashDesk", integer), in("AChargeOnSystemDate", boolean),
                          in("PackageNumber2", integer), in("PackageNumber3", integer)},
                         &PostProduct});
    DbRegisterProcedure({QStringLiteral("ChargeDeparturePackageWhenErlyCheckout"),
                         {in("ReferenceNumber", integer), in("GuestNumber", integer), in("FK_TurnoverDepartment", integer)},
                         &ChargeDeparturePackageWhenErlyCheckout});
    TDbScalarFunctionDef need;
    need.Name = QStringLiteral("NeedDayProductDepartureCharge");
    need.ArgCount = 3;
    need.SessionBody = &NeedDayProductDepartureCharge;
    need.ResultType = integer;
    DbRegisterScalarFunction(need);
    DbRegisterProcedure({QStringLiteral("OnlinePostering"),
                         {in("Referencenumber", integer), in("AGuestNumber", integer), in("WareTextOverwrite", string), in("TotalPrice", money),
                          in("ACreditCardFee", money), in("Note", string), in("AOverwriteCheckForMultipleTransactions", boolean),
                          in("AUserId", integer), in("AOnlinePaymentId", string), in("AOnlineTransactionId", string),
                          out("TransNrShowOnBill", integer)},
                         &OnlinePostering});
    DbRegisterProcedure({QStringLiteral("OnlinePosteringExt"),
                         {in("AWareNumber", integer), in("AHotelCustomerNumber", integer), in("AFolioNumber", integer), in("AAmount", money),
                          in("APieces", integer), in("AWareTextOverwrite", string), in("AUserIdNumber", integer)},
                         &OnlinePosteringExt});
    DbRegisterProcedure({QStringLiteral("PostCancelBill"),
                         {in("FkInvoice", integer), in("AUserIdNumber", integer), in("ACashBox", integer), in("APaymentTypeCSV", string)},
                         &PostCancelBill});
    DbRegisterProcedure({QStringLiteral("PostMissingTransactionTotal"), {in("AFolioNumber", integer)}, &PostMissingTransactionTotal});
    DbRegisterProcedure({QStringLiteral("PostMissingTransaction"), {in("AGlobalTransactionNumber", integer)}, &PostMissingTransaction});
    DbRegisterProcedure({QStringLiteral("PostMissingPackageTransaction"),
                         {in("FolioNumber", integer), DbInOut(QStringLiteral("ARecordFixed"), boolean, TDbValue(false))},
                         &PostMissingPackageTransaction});
    DbRegisterProcedure({QStringLiteral("PostDepositDiff"), {in("AFolioNumber", integer)}, &PostDepositDiff});
    DbRegisterProcedure({QStringLiteral("PostDepositDiffAll"), {}, &PostDepositDiffAll});
    DbRegisterProcedure({QStringLiteral("MoveTransactionsToOtherHotel"),
                         {in("AGlobalTransactionNumber", integer), in("AMoveToHotelCustomerNumber", integer)},
                         &MoveTransactionsToOtherHotel});
}

}   // namespace PostingProcedures

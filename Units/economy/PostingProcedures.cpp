#include "Units/economy/PostingProcedures.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/economy/PostingRoutines.h"
#include "Units/economy/PostingWriter.h"
#include "Units/foundation/EconomyTL.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/ProductTL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/WareGroupTL.h"
#include "Units/settings/HotelSetupRoutines.h"

#include <QDate>
#include <QMap>
#include <QStringList>
#include <cmath>

using namespace PostingRoutines;

namespace {

// The tables' ordinals of the deposit to-dos (the follow-ups' own enumerations lie above
// the economy): a to-do of the deposit kind, its open, done and cancelled-deposit states.
constexpr int FollowUpTypeDeposit = 15;
constexpr int FollowUpStateNone = 0, FollowUpStateNew = 1, FollowUpStateChanged = 2, FollowUpStateDone = 3;
constexpr int FollowUpStateCanceledDeposits = 4;
constexpr int PercentBase = 100;

int IntegerOf(const TDbValue& AValue)
{
    return AValue.IsNull() ? 0 : AValue.AsInteger();
}

bool BooleanOf(const TDbValue& AValue)
{
    return !AValue.IsNull() && AValue.AsBoolean();
}

Currency MoneyOf(const TDbValue& AValue)
{
    return AValue.IsNull() ? Currency() : AValue.AsCurrency();
}

QString TextOf(const TDbValue& AValue)
{
    return AValue.IsNull() ? QString() : AValue.AsString();
}

int FirstInteger(TDbSession& ASession, const QString& ASQL, const TDbParams& AParams = {})
{
    const TDbResultSet rows = ASession.Query(ASQL, AParams);
    return rows.RowCount() == 0 ? 0 : IntegerOf(rows.Value(0, 0));
}

Currency FirstMoney(TDbSession& ASession, const QString& ASQL, const TDbParams& AParams = {})
{
    const TDbResultSet rows = ASession.Query(ASQL, AParams);
    return rows.RowCount() == 0 || rows.Value(0, 0).IsNull() ? Currency() : Currency(rows.Value(0, 0).AsFloat());
}

TDateTime DateOfText(const TDbValue& AValue)
{
    const QDate date = QDate::fromString(TextOf(AValue).trimmed(), QStringLiteral("yyyyMMdd"));
    if (!date.isValid())
        throw Exception(QStringLiteral("'%1' is no date (yyyymmdd)").arg(TextOf(AValue)));
    return DateTimeFromQDate(date);
}

TDateTime DateOfValue(const TDbValue& AValue)
{
    if (AValue.IsNull())
        return TDateTime();
    if (AValue.DataType() == TDbDataType::dtString)
        return DateOfText(AValue);
    return DateOf(AValue.AsDateTime());
}

// What the procedures know of the guest row.
struct TGuestRow {
    bool Found = false;
    int Hotel = 0;
    int Product = 0;
    int RoomType = 0;
    int Status = 0;
    int Adults = 0, Children1 = 0, Children2 = 0;
    TDateTime Arrival, Departure, BookedDeparture;
};

TGuestRow GuestRow(TDbSession& ASession, int AReference, int AGuest)
{
    const TDbResultSet rows = ASession.Query(
        QStringLiteral("SELECT TOP 1 r.ProductNumber, r.Status, r.Adults, r.Children1, r.Children2, r.ArrivalDate, r.DepartureDate, "
                       "rl.BookedTypeNumber, rl.DepartureDate, m.FkCustomerHotel FROM Reservations r "
                       "LEFT JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber "
                       "LEFT JOIN ReservationRoomline rl ON rl.LINENUMBER = x.LINENUMBER "
                       "LEFT JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
                       "WHERE r.ReferenceNumber = :Ref AND r.GuestNumber = :Guest"),
        {{QStringLiteral("Ref"), AReference}, {QStringLiteral("Guest"), AGuest}});
    TGuestRow row;
    if (rows.RowCount() == 0)
        return row;
    row.Found = true;
    row.Product = IntegerOf(rows.Value(0, 0));
    row.Status = IntegerOf(rows.Value(0, 1));
    row.Adults = IntegerOf(rows.Value(0, 2));
    row.Children1 = IntegerOf(rows.Value(0, 3));
    row.Children2 = IntegerOf(rows.Value(0, 4));
    row.Arrival = DateOfValue(rows.Value(0, 5));
    row.Departure = DateOfValue(rows.Value(0, 6));
    row.RoomType = IntegerOf(rows.Value(0, 7));
    row.BookedDeparture = rows.Value(0, 8).IsNull() ? row.Departure : DateOfValue(rows.Value(0, 8));
    row.Hotel = IntegerOf(rows.Value(0, 9));
    return row;
}

// The day price of the product for the row on that day, as the database prices a stay.
Currency DayPrice(TDbSession& ASession, int AProduct, const TGuestRow& ARow, TDateTime ADay)
{
    TDbStoredProc price(ASession, QStringLiteral("ProductPricesDay"));
    price.SetParam(QStringLiteral("OldProductNumber"), TDbValue(AProduct))
        .SetParam(QStringLiteral("ArrivalDate"), TDbValue(ARow.Arrival))
        .SetParam(QStringLiteral("DepartureDate"), TDbValue(ARow.Departure))
        .SetParam(QStringLiteral("PriceDate"), TDbValue(ADay))
        .SetParam(QStringLiteral("OldRoomTypeNumber"), TDbValue(ARow.RoomType))
        .SetParam(QStringLiteral("NumberOfRooms"), TDbValue(1))
        .SetParam(QStringLiteral("AdultPax"), TDbValue(ARow.Adults))
        .SetParam(QStringLiteral("Child1Pax"), TDbValue(ARow.Children1))
        .SetParam(QStringLiteral("Child2Pax"), TDbValue(ARow.Children2))
        .SetParam(QStringLiteral("AGetPackage"), TDbValue(0));
    price.Execute();
    return MoneyOf(price.Output(QStringLiteral("CalcPriceDay"))) + MoneyOf(price.Output(QStringLiteral("Addon")));
}

// One line of a packet: its ware and amount per piece, and the packet.
struct TPacketPart {
    int Ware = 0;
    Currency Amount;
    int Packet = 0;
};

QList<TPacketPart> PartsOf(TDbSession& ASession, const QString& APackets, const TDbParams& AParams)
{
    const TDbResultSet rows = ASession.Query(
        QStringLiteral("SELECT pi.WareNumber, pi.PriceOverwrite, pi.PacketNumber FROM PacketItem_New pi WHERE pi.PacketNumber IN (%1) "
                       "AND ISNULL(pi.PriceOverwrite, 0) <> 0 ORDER BY pi.PacketNumber, pi.SortNumber, pi.PacketItemNumber")
            .arg(APackets),
        AParams);
    QList<TPacketPart> parts;
    for (const QList<TDbValue>& r : rows.Rows)
        parts << TPacketPart{IntegerOf(r.at(0)), Currency(r.at(1).AsFloat()), IntegerOf(r.at(2))};
    return parts;
}

// The lines of the product's packets of those kinds valid on the day.
QList<TPacketPart> ProductPacketParts(TDbSession& ASession, int AProduct, TDateTime ADay, const QList<TPacketType>& AKinds)
{
    QStringList kinds;
    for (const TPacketType kind : AKinds)
        kinds << QString::number(int(kind));
    return PartsOf(ASession,
                   QStringLiteral("SELECT pp.FK_PacketNumber FROM ProductPricePacket pp WHERE pp.FK_ProductNumber = :Product "
                                  "AND pp.PacketType IN (%1) AND pp.StartDate <= :Day AND pp.EndDate >= :Day")
                       .arg(kinds.join(QLatin1Char(','))),
                   {{QStringLiteral("Product"), AProduct}, {QStringLiteral("Day"), TDbValue(ADay)}});
}

int ProductWare(TDbSession& ASession, int AProduct)
{
    const int ware = FirstInteger(ASession, QStringLiteral("SELECT MIN(WareNumber) FROM Ware WHERE ProductNumber = :Product"),
                                  {{QStringLiteral("Product"), AProduct}});
    if (ware <= 0)
        throw Exception(QStringLiteral("product %1 has no ware of its own").arg(AProduct));
    return ware;
}

int NextProductWareLink(TDbSession& ASession)
{
    return FirstInteger(ASession, QStringLiteral("SELECT ISNULL(MAX(ProductWareLinkNumber), 0) + 1 FROM Transactions")) ;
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

// The sum over the hotel's active shown lines (view v, folio f, guest row r) that meet the
// condition, as the folio view signs them; ASign -1 counts deposits positive.
Currency HotelSum(TDbSession& ASession, int AHotel, const QString& ACondition, int ASign, const TDbValue& AUpTo)
{
    TDbParams params{{QStringLiteral("Hotel"), AHotel}};
    QString upTo;
    if (!AUpTo.IsNull()) {
        upTo = QStringLiteral(" AND v.OriginalDate < :Next");
        params.Set(QStringLiteral("Next"), AUpTo);
    }
    return FirstMoney(ASession,
                      QStringLiteral("SELECT %1 * SUM(v.TotalPrice) FROM TFolioTransactionsView v INNER JOIN Folios f ON f.FolioNumber = v.FolioNumber "
                                     "LEFT JOIN Reservations r ON r.ReferenceNumber = f.ReferenceNumber AND r.GuestNumber = f.GuestNumber "
                                     "WHERE f.HotelCustomerNumber = :Hotel AND v.ShowOnBillFlag = 1 AND ISNULL(v.MovedDeleted, 0) = 0 AND %2%3")
                          .arg(ASign)
                          .arg(ACondition, upTo),
                      params);
}

struct TBalances {
    Currency Inhouse, DueDeposit, WantedDeposit, DebtorAll, DebtorDeposit;
};

TBalances Balances(TDbSession& ASession, int AHotel, const TDbValue& AUpTo)
{
    const QString received = QStringLiteral("v.PaymentTypeNumber = %1").arg(int(TPaymentType::ptReceivedDeposit));
    TBalances b;
    b.Inhouse = HotelSum(ASession, AHotel, QStringLiteral("r.Status = %1").arg(int(TReservationStatus::rsInhouse)), 1, AUpTo);
    b.DueDeposit = HotelSum(ASession, AHotel, received + QStringLiteral(" AND r.Status < %1").arg(int(TReservationStatus::rsInhouse)), -1, AUpTo);
    b.WantedDeposit = HotelSum(ASession, AHotel, QStringLiteral("v.PaymentTypeNumber = %1").arg(int(TPaymentType::ptWantedDeposit)), -1, AUpTo);
    b.DebtorAll = HotelSum(ASession, AHotel, QStringLiteral("f.OpenFolio = 1"), 1, AUpTo);
    b.DebtorDeposit = HotelSum(ASession, AHotel, received, -1, AUpTo);
    return b;
}

void BalanceEconomy(TDbCallContext& ACall)
{
    const TBalances b = Balances(ACall.Session(), IntegerOf(ACall.Param(QStringLiteral("AHotelCustomerNumber"))), TDbValue::Null());
    ACall.SetOutput(QStringLiteral("InhouseSaldo"), TDbValue(b.Inhouse));
    ACall.SetOutput(QStringLiteral("DueDepSaldo"), TDbValue(b.DueDeposit));
    ACall.SetOutput(QStringLiteral("WantedDepSaldo"), TDbValue(b.WantedDeposit));
    ACall.SetOutput(QStringLiteral("DebtorAllSaldo"), TDbValue(b.DebtorAll));
    ACall.SetOutput(QStringLiteral("DebtorDepositSaldo"), TDbValue(b.DebtorDeposit));
}

void BalanceEconomyGetAccountBalance(TDbCallContext& ACall)
{
    const TDateTime day = DateOfText(ACall.Param(QStringLiteral("ADateStamp")));
    const TBalances b = Balances(ACall.Session(), IntegerOf(ACall.Param(QStringLiteral("AHotelCustomerNumber"))), TDbValue(IncDay(day, 1)));
    ACall.SetOutput(QStringLiteral("InhouseSaldo"), TDbValue(b.Inhouse));
    ACall.SetOutput(QStringLiteral("DueDepSaldo"), TDbValue(b.DueDeposit));
    ACall.SetOutput(QStringLiteral("WantedDepSaldo"), TDbValue(b.WantedDeposit));
}

// The VAT percentage of the ware's result account; 0 without one.
Currency WareVat(TDbSession& ASession, int AWare)
{
    return AWare > 0 ? WareOf(ASession, AWare, true).VatPercent : Currency();
}

void GetPriceByAccountGroup4Reservation(TDbCallContext& ACall)
{
    TDbSession& s = ACall.Session();
    const int reference = IntegerOf(ACall.Param(QStringLiteral("ReferenceNumber")));
    const int guest = IntegerOf(ACall.Param(QStringLiteral("GuestNumber")));
    TDbResultSet result;
    result.Columns.append({QStringLiteral("AccountGroupNumber"), QString(), TDbDataType::dtInteger});
    result.Columns.append({QStringLiteral("Price"), QString(), TDbDataType::dtCurrency});
    result.Columns.append({QStringLiteral("Tax"), QString(), TDbDataType::dtCurrency});
    const TGuestRow row = GuestRow(s, reference, guest);
    const Currency total = FirstMoney(s, QStringLiteral("SELECT TotalPrice FROM Reservations WHERE ReferenceNumber = :Ref AND GuestNumber = :Guest"),
                                      {{QStringLiteral("Ref"), reference}, {QStringLiteral("Guest"), guest}});
    if (!row.Found || row.Product <= 0 || total == Currency()) {
        ACall.SetResult(result);
        return;
    }
    double factor = 1;
    if (BooleanOf(ACall.Param(QStringLiteral("DiscountInc")))) {
        TDbStoredProc rate(s, QStringLiteral("GetRoomDiscountRate"));
        rate.SetParam(QStringLiteral("AReferenceNumber"), TDbValue(reference))
            .SetParam(QStringLiteral("AGuestNumber"), TDbValue(guest))
            .SetParam(QStringLiteral("ASplitBillNumber"), TDbValue(0));
        rate.Execute();
        factor = (PercentBase - MoneyOf(rate.Output(QStringLiteral("ARoomDiscountRate"))).ToDouble()) / PercentBase;
    }
    // The stay's nights carry the stay packet's parts; the product's ware takes the rest.
    const int nights = std::max(1, int(std::lround(row.Departure.Value() - row.Arrival.Value())));
    QList<std::pair<int, Currency>> parts;
    Currency rest = total;
    for (const TPacketPart& part : ProductPacketParts(s, row.Product, row.Arrival, {TPacketType::ptStay})) {
        parts << std::pair{part.Ware, part.Amount * nights};
        rest = rest - part.Amount * nights;
    }
    parts << std::pair{ProductWare(s, row.Product), rest};
    QMap<int, std::pair<Currency, Currency>> groups;
    for (const auto& [ware, amount] : parts) {
        const int group = FirstInteger(s, QStringLiteral("SELECT ISNULL(a.AccountGroupNumber, 0) FROM Ware w INNER JOIN Accounts a ON "
                                                         "a.AccountNumber = w.ResultAccountNumber WHERE w.WareNumber = :W"),
                                       {{QStringLiteral("W"), ware}});
        const Currency gross(amount.ToDouble() * factor);
        const Currency tax = gross - TPostingWriter::NetOf(gross, WareVat(s, ware));
        groups[group].first = groups[group].first + gross;
        groups[group].second = groups[group].second + tax;
    }
    for (auto it = groups.cbegin(); it != groups.cend(); ++it)
        result.Rows.append({TDbValue(it.key()), TDbValue(it.value().first), TDbValue(it.value().second)});
    ACall.SetResult(result);
}

// The guest row's deposit to-dos in those states: number, date and amount.
TDbResultSet DepositToDos(TDbSession& ASession, int AReference, int AGuest, const QString& AStates)
{
    return ASession.Query(QStringLiteral("SELECT f.FollowUpNumber, f.Date, ISNULL(f.DepositAmount, 0) FROM FollowUp f INNER JOIN ReservationFollowUpXTab x "
                                         "ON x.FollowUpNumber = f.FollowUpNumber WHERE x.ReferenceNumber = :Ref AND x.GuestNumber = :Guest "
                                         "AND f.Type = %1 AND ISNULL(f.State, 0) IN (%2) ORDER BY f.Date, f.FollowUpNumber")
                              .arg(FollowUpTypeDeposit)
                              .arg(AStates),
                          {{QStringLiteral("Ref"), AReference}, {QStringLiteral("Guest"), AGuest}});
}

QString OpenStates()
{
    return QStringLiteral("%1,%2,%3").arg(FollowUpStateNone).arg(FollowUpStateNew).arg(FollowUpStateChanged);
}

void DepositCalc(TDbCallContext& ACall)
{
    TDbSession& s = ACall.Session();
    const int status = IntegerOf(ACall.Param(QStringLiteral("NewStatus")));
    const bool nothingDue = status == int(TReservationStatus::rsCancelled) || status == int(TReservationStatus::rsNoShow);
    const TDbResultSet todos = DepositToDos(s, IntegerOf(ACall.Param(QStringLiteral("ReferenceNumber"))),
                                            IntegerOf(ACall.Param(QStringLiteral("GuestNumber"))), OpenStates());
    TDbResultSet result;
    result.Columns.append({QStringLiteral("FollowUpNumber"), QString(), TDbDataType::dtInteger});
    result.Columns.append({QStringLiteral("Date"), QString(), TDbDataType::dtDateTime});
    result.Columns.append({QStringLiteral("DepositAmount"), QString(), TDbDataType::dtCurrency});
    result.Columns.append({QStringLiteral("Received"), QString(), TDbDataType::dtCurrency});
    result.Columns.append({QStringLiteral("Due"), QString(), TDbDataType::dtCurrency});
    for (const QList<TDbValue>& t : todos.Rows) {
        const Currency amount(t.at(2).AsFloat());
        const Currency received = FirstMoney(s, QStringLiteral("SELECT SUM(Pieces * PriceOverwrite * (CASE Debit WHEN 1 THEN 1 ELSE -1 END)) "
                                                               "FROM Transactions WHERE DepositfollowupNumber = :T AND Payment = %1 AND ShowOnBillFlag = 1 "
                                                               "AND ISNULL(MovedDeleted, 0) = 0")
                                                    .arg(int(TPaymentType::ptReceivedDeposit)),
                                             {{QStringLiteral("T"), t.at(0)}});
        const Currency due = nothingDue || received >= amount ? Currency() : amount - received;
        result.Rows.append({t.at(0), t.at(1), TDbValue(amount), TDbValue(received), TDbValue(due)});
    }
    ACall.SetResult(result);
}

void CancelDepositOnReservation(TDbCallContext& ACall)
{
    TDbSession& s = ACall.Session();
    QString states = OpenStates();
    if (BooleanOf(ACall.Param(QStringLiteral("InclDoneDeposit"))))
        states += QStringLiteral(",%1").arg(FollowUpStateDone);
    const TDbResultSet todos = DepositToDos(s, IntegerOf(ACall.Param(QStringLiteral("ReferenceNumber"))),
                                            IntegerOf(ACall.Param(QStringLiteral("GuestNumber"))), states);
    for (const QList<TDbValue>& t : todos.Rows) {
        s.Execute(QStringLiteral("UPDATE FollowUp SET State = %1 WHERE FollowUpNumber = :T").arg(FollowUpStateCanceledDeposits),
                  {{QStringLiteral("T"), t.at(0)}});
        s.Execute(QStringLiteral("UPDATE Transactions SET MovedDeleted = 1 WHERE DepositfollowupNumber = :T AND Payment = %1 "
                                 "AND ISNULL(MovedDeleted, 0) = 0")
                      .arg(int(TPaymentType::ptWantedDeposit)),
                  {{QStringLiteral("T"), t.at(0)}});
    }
}

void GetVatValueAndAccountnumbers(TDbCallContext& ACall)
{
    TDbSession& s = ACall.Session();
    const int product = BooleanOf(ACall.Param(QStringLiteral("DayProduct")))
                            ? IntegerOf(ACall.Param(QStringLiteral("GetVatFromNumber")))
                            : FirstInteger(s, QStringLiteral("SELECT MIN(ProductNumber) FROM Products WHERE ProductTypeNumber = :T"),
                                           {{QStringLiteral("T"), ACall.Param(QStringLiteral("TypeNumber"))}});
    const int ware = product > 0 ? FirstInteger(s, QStringLiteral("SELECT MIN(WareNumber) FROM Ware WHERE ProductNumber = :P"),
                                                {{QStringLiteral("P"), product}})
                                 : 0;
    ACall.SetOutput(QStringLiteral("WareNumber"), TDbValue(ware));
    ACall.SetOutput(QStringLiteral("VatValue"), TDbValue(WareVat(s, ware).ToDouble()));
}

void CityTaxGetAmount(TDbCallContext& ACall)
{
    TDbSession& s = ACall.Session();
    const TDbResultSet ware = s.Query(QStringLiteral("SELECT TOP 1 WareNumber, ISNULL(Price, 0) FROM Ware WHERE CityTax = 1 "
                                                     "AND ISNULL(MarkAsDeleted, 0) = 0 ORDER BY WareNumber"));
    int number = 0;
    Currency amount;
    if (ware.RowCount() > 0) {
        number = IntegerOf(ware.Value(0, 0));
        const int adults = FirstInteger(s, QStringLiteral("SELECT MAX(ISNULL(PAXadult, 0)) FROM Transactions WHERE ProductWareLinkNumber = :L "
                                                          "AND ISNULL(MovedDeleted, 0) = 0"),
                                        {{QStringLiteral("L"), ACall.Param(QStringLiteral("AProductWareLinkNumber"))}});
        amount = Currency(ware.Value(0, 1).AsFloat()) * adults;
    }
    ACall.SetOutput(QStringLiteral("ACityTaxWareNumber"), TDbValue(number));
    ACall.SetOutput(QStringLiteral("ACityTaxAmount"), TDbValue(amount));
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
    DbRegisterProcedure({QStringLiteral("BalanceEconomy"),
                         {in("AHotelCustomerNumber", integer), DbInOut(QStringLiteral("InhouseSaldo"), money, TDbValue(Currency())),
                          DbInOut(QStringLiteral("DueDepSaldo"), money, TDbValue(Currency())),
                          DbInOut(QStringLiteral("WantedDepSaldo"), money, TDbValue(Currency())),
                          DbInOut(QStringLiteral("DebtorAllSaldo"), money, TDbValue(Currency())),
                          DbInOut(QStringLiteral("DebtorDepositSaldo"), money, TDbValue(Currency()))},
                         &BalanceEconomy});
    DbRegisterProcedure({QStringLiteral("BalanceEconomyGetAccountBalance"),
                         {in("AHotelCustomerNumber", integer), in("ADateStamp", string),
                          DbInOut(QStringLiteral("InhouseSaldo"), money, TDbValue(Currency())),
                          DbInOut(QStringLiteral("DueDepSaldo"), money, TDbValue(Currency())),
                          DbInOut(QStringLiteral("WantedDepSaldo"), money, TDbValue(Currency()))},
                         &BalanceEconomyGetAccountBalance});
    DbRegisterProcedure({QStringLiteral("GetPriceByAccountGroup4Reservation"),
                         {in("ReferenceNumber", integer), in("GuestNumber", integer), in("DiscountInc", boolean)},
                         &GetPriceByAccountGroup4Reservation});
    DbRegisterProcedure({QStringLiteral("DepositCalc"), {in("ReferenceNumber", integer), in("GuestNumber", integer), in("NewStatus", integer)},
                         &DepositCalc});
    DbRegisterProcedure({QStringLiteral("CancelDepositOnReservation"),
                         {in("ReferenceNumber", integer), in("GuestNumber", integer), in("InclDoneDeposit", boolean), in("UserIDNumber", integer)},
                         &CancelDepositOnReservation});
    DbRegisterProcedure({QStringLiteral("GetVatValueAndAccountnumbers"),
                         {in("DayProduct", boolean), in("GetVatFromNumber", integer), in("TypeNumber", integer), out("WareNumber", integer),
                          out("VatValue", TDbDataType::dtFloat)},
                         &GetVatValueAndAccountnumbers});
    DbRegisterProcedure({QStringLiteral("CityTaxGetAmount"),
                         {in("AProductWareLinkNumber", integer), out("ACityTaxWareNumber", integer), out("ACityTaxAmount", money)},
                         &CityTaxGetAmount});
}

}   // namespace PostingProcedures

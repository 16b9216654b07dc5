#include "Units/economy/PostingRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/Exception.h"
#include "Units/economy/BalanceProcedures.h"
#include "Units/economy/FolioRoutines.h"
#include "Units/economy/PostingProcedures.h"
#include "Units/economy/PostingWriter.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/settings/HotelSetupRoutines.h"

#include <QStringList>

using namespace PostingRoutines;

namespace {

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

int FirstInteger(TDbSession& ASession, const QString& ASQL, const TDbParams& AParams = {})
{
    const TDbResultSet rows = ASession.Query(ASQL, AParams);
    return rows.RowCount() == 0 ? 0 : IntegerOf(rows.Value(0, 0));
}

// The session's rows under one global transaction number, each linked to the cash desk.
class TNumberedStore : public TSessionPostingStore {
public:
    TNumberedStore(TDbSession& ASession, int AGlobal, int ACashDesk) : TSessionPostingStore(ASession), FSession(ASession), FGlobal(AGlobal), FCashDesk(ACashDesk) {}
    void SetGlobal(int AGlobal) { FGlobal = AGlobal; }
    int NextGlobalTransactionNumber() override
    {
        return FGlobal > 0 ? FGlobal : TSessionPostingStore::NextGlobalTransactionNumber();
    }
    int InsertLine(const TPostingLine& ALine) override
    {
        const int number = TSessionPostingStore::InsertLine(ALine);
        if (FCashDesk > 0)
            FSession.Execute(QStringLiteral("INSERT INTO TransactionsRelation (FK_TransactionNumber, FK_CashBox) VALUES (:T, :Desk)"),
                             {{QStringLiteral("T"), number}, {QStringLiteral("Desk"), FCashDesk}});
        Inserted << number;
        return number;
    }
    QList<int> Inserted;

private:
    TDbSession& FSession;
    int FGlobal;
    int FCashDesk;
};

// The number of a posting's shown line on the folio; 0 when it has none there.
int ShownOn(const TPosting& APosting, int AFolio)
{
    for (const TPostingLine& line : APosting.Lines)
        if (line.ShowOnBillFlag && !line.MovedDeleted && line.FolioNumber == AFolio)
            return line.TransactionNumber;
    return 0;
}

const QString PostingColumns = QStringLiteral(
    "TransactionNumber, GlobalTransactionNumber, OriginalGlobalTransactionNumber, FolioNumber, HotelCustomerNumber, GuestNumber, "
    "AccountNumber, WareNumber, ProductNumber, Debit, Payment, Pieces, PriceOverwrite, VATValue, ShowOnBillFlag, TextOverwrite, "
    "Note, DateStamp, OriginalDate, RealDateTimeforTransaction, UserIDNumber, FK_DepartmentNumber, CurrencyNumber, PAXadult, PAXchild1, "
    "InvoiceBillNumber, DepositfollowupNumber, ChargedWithCard");

// The active lines of the posting of that line on the line's folio; none when the number is
// unknown.
TPosting ReadPosting(TDbSession& ASession, int ATransactionNumber)
{
    TPosting posting;
    const TDbResultSet rows = ASession.Query(
        QStringLiteral("SELECT %1 FROM Transactions WHERE MovedDeleted = 0 AND EXISTS (SELECT 1 FROM Transactions o WHERE "
                       "o.TransactionNumber = :T AND o.GlobalTransactionNumber = Transactions.GlobalTransactionNumber AND "
                       "o.FolioNumber = Transactions.FolioNumber) ORDER BY TransactionNumber")
            .arg(PostingColumns),
        {{QStringLiteral("T"), ATransactionNumber}});
    for (const QList<TDbValue>& r : rows.Rows) {
        TPostingLine l;
        int i = 0;
        const auto next = [&]() -> const TDbValue& { return r.at(i++); };
        l.TransactionNumber = IntegerOf(next());
        l.GlobalTransactionNumber = IntegerOf(next());
        l.OriginalGlobalTransactionNumber = IntegerOf(next());
        l.FolioNumber = IntegerOf(next());
        l.HotelCustomerNumber = IntegerOf(next());
        l.GuestNumber = IntegerOf(next());
        l.AccountNumber = IntegerOf(next());
        l.WareNumber = IntegerOf(next());
        l.ProductNumber = IntegerOf(next());
        l.Debit = BooleanOf(next());
        l.Payment = TPaymentType(IntegerOf(next()));
        l.Pieces = IntegerOf(next());
        l.PriceOverwrite = MoneyOf(next());
        l.VATValue = MoneyOf(next());
        l.ShowOnBillFlag = BooleanOf(next());
        const TDbValue& text = next();
        l.TextOverwrite = text.IsNull() ? QString() : text.AsString();
        const TDbValue& note = next();
        l.Note = note.IsNull() ? QString() : note.AsString();
        l.DateStamp = next().AsDateTime();
        const TDbValue& day = next();
        l.OriginalDate = day.IsNull() ? TDateTime() : day.AsDateTime();
        l.RealDateTimeforTransaction = next().AsDateTime();
        l.UserIDNumber = IntegerOf(next());
        l.FK_DepartmentNumber = IntegerOf(next());
        l.CurrencyNumber = IntegerOf(next());
        l.PAXadult = IntegerOf(next());
        l.PAXchild1 = IntegerOf(next());
        l.InvoiceBillNumber = IntegerOf(next());
        l.DepositfollowupNumber = IntegerOf(next());
        l.ChargedWithCard = BooleanOf(next());
        posting.GlobalTransactionNumber = l.GlobalTransactionNumber;
        posting.Lines << l;
    }
    return posting;
}

const TPostingLine* ShownLine(const TPosting& APosting)
{
    for (const TPostingLine& line : APosting.Lines)
        if (line.ShowOnBillFlag)
            return &line;
    return nullptr;
}

void MarkDeleted(TDbSession& ASession, const TPosting& APosting, int AMovedTo)
{
    for (const TPostingLine& line : APosting.Lines)
        ASession.Execute(QStringLiteral("UPDATE Transactions SET MovedDeleted = 1, MovedFolioNr = :To WHERE TransactionNumber = :T"),
                         {{QStringLiteral("To"), AMovedTo > 0 ? TDbValue(AMovedTo) : TDbValue::Null()},
                          {QStringLiteral("T"), line.TransactionNumber}});
}

// Moves the stored posting whole: its rows marked moved, their counter-entries beside them and
// the lines again on the target. The moved shown line on the target.
int MoveWhole(TDbSession& ASession, TPosting APosting, int ATarget, TNumberedStore& AStore)
{
    const int stored = int(APosting.Lines.size());
    TPostingWriter::Move(APosting, ATarget);
    TPosting before;
    before.Lines = APosting.Lines.mid(0, stored);
    MarkDeleted(ASession, before, ATarget);
    for (int i = stored; i < APosting.Lines.size(); ++i)
        APosting.Lines[i].TransactionNumber = AStore.InsertLine(APosting.Lines.at(i));
    return ShownOn(APosting, ATarget);
}

// A request of the stored posting's kind for part of it: APieces × APrice on AFolio.
TPostingRequest PartOf(TDbSession& ASession, const TPostingLine& AShown, int AFolio, int APieces, Currency APrice, int AUser)
{
    TPostingRequest r;
    r.FolioNumber = AFolio;
    r.HotelCustomerNumber = AShown.HotelCustomerNumber;
    r.GuestNumber = AShown.GuestNumber;
    r.WareNumber = AShown.WareNumber;
    r.WareAccount = WareOf(ASession, AShown.WareNumber, false).Account;
    r.ProductNumber = AShown.ProductNumber;
    r.Pieces = APieces;
    r.Price = APrice;
    r.VatPercent = AShown.VATValue;
    r.Payment = AShown.Payment;
    r.Text = AShown.TextOverwrite;
    r.At = Now();
    r.Day = AShown.OriginalDate;
    r.User = AUser > 0 ? AUser : AShown.UserIDNumber;
    r.Department = AShown.FK_DepartmentNumber;
    r.CurrencyNumber = AShown.CurrencyNumber;
    r.Adults = AShown.PAXadult;
    r.Children = AShown.PAXchild1;
    r.DepositFollowUp = AShown.DepositfollowupNumber;
    return r;
}

TPosting Compose(TPostingWriter& AWriter, const TPostingRequest& ARequest)
{
    return ARequest.Payment == TPaymentType::ptNotDefined ? AWriter.Sale(ARequest) : AWriter.Payment(ARequest);
}

bool IsDeposit(TPaymentType AKind)
{
    return AKind == TPaymentType::ptCheckInDeposit || AKind == TPaymentType::ptWantedDeposit || AKind == TPaymentType::ptReceivedDeposit;
}

void Postering(TDbCallContext& ACall)
{
    TDbSession& s = ACall.Session();
    const auto integer = [&](const char* AName) { return IntegerOf(ACall.Param(QString::fromLatin1(AName))); };
    const auto boolean = [&](const char* AName) { return BooleanOf(ACall.Param(QString::fromLatin1(AName))); };
    const auto text = [&](const char* AName) {
        const TDbValue& v = ACall.Param(QString::fromLatin1(AName));
        return v.IsNull() ? QString() : v.AsString();
    };
    const TPaymentType kind = TPaymentType(integer("Payment"));
    const int hotel = integer("HotelCustomerNumber");
    const int reference = integer("PostOnReferenceNumber");
    const int guest = integer("PostOnGuestNumber");
    const int pieces = integer("Pieces");
    Currency price = MoneyOf(ACall.Param(QStringLiteral("Price")));
    // A deposit's sign travels in its pieces.
    if (IsDeposit(kind) && price < Currency())
        price = -price;
    const TDbValue& postFor = ACall.Param(QStringLiteral("PostForDatetime"));
    const TDateTime now = Now();
    const TDateTime day = postFor.IsNull() || postFor.AsDateTime().Value() == 0 ? DateOf(now) : DateOf(postFor.AsDateTime());
    const int folio = integer("FolioNumber") > 0 ? integer("FolioNumber") : GuestFolio(s, reference, guest, integer("FirstAddressNumber"), hotel);

    TPostingRequest r;
    r.FolioNumber = folio;
    r.HotelCustomerNumber = hotel;
    r.GuestNumber = guest;
    r.Pieces = pieces;
    r.Price = price;
    r.Payment = kind;
    r.At = now;
    r.Day = day;
    r.User = integer("UserIDNumber");
    r.Department = integer("FK_DepartmentNumber");
    r.Adults = integer("PaxAdult");
    r.Children = integer("PaxChild1") + integer("PaxChild2");
    r.DepositFollowUp = integer("DepositFollowupNumber");
    r.ChargedWithCard = boolean("ChargedWithCard");

    const int global = integer("GlobalTransactionNumber");
    const int cashDesk = integer("ACashDesk");
    const int movedTransaction = integer("MovedTransactionNumber");
    const int movedFolio = integer("MovedFolioNumber");
    TNumberedStore store(s, global, cashDesk);
    TPostingWriter writer(store, PlanOf(s));

    int ware = integer("WareNumber");
    TPosting stored;
    if (movedTransaction > 0) {
        stored = ReadPosting(s, movedTransaction);
        if (stored.Lines.isEmpty())
            throw Exception(QStringLiteral("Postering: posting %1 does not exist").arg(movedTransaction));
        if (ware <= 0)
            ware = ShownLine(stored) ? ShownLine(stored)->WareNumber : 0;
    }
    if (ware <= 0 && kind != TPaymentType::ptNotDefined && kind != TPaymentType::ptTransfer)
        ware = PaymentWare(s, kind);
    if (ware <= 0 && kind != TPaymentType::ptTransfer)
        throw Exception(QStringLiteral("Postering: a sale needs a ware"));
    const int accountsWare = integer("TakeAccountsFromWareNumber") > 0 ? integer("TakeAccountsFromWareNumber") : ware;
    if (accountsWare > 0) {
        const TWareFacts facts = WareOf(s, accountsWare, kind == TPaymentType::ptNotDefined && boolean("PostVAT"));
        r.WareAccount = facts.Account;
        r.VatPercent = facts.VatPercent;
        r.Text = accountsWare == ware ? facts.Name : WareOf(s, ware, false).Name;
    }
    r.WareNumber = ware;
    if (!text("WareTextOverWrite").isEmpty())
        r.Text = text("WareTextOverWrite");

    int shown = 0;
    if (movedFolio > 0 && !boolean("Correction")) {
        if (movedTransaction > 0 && (pieces == 0 || price == Currency())) {
            shown = MoveWhole(s, stored, movedFolio, store);
        } else {
            // Part of a posting moves: reduced where it is, sold on the target.
            TPostingRequest reduction = r;
            store.SetGlobal(integer("FirstGlobaltransactionNumber"));
            TPosting away = Compose(writer, reduction);
            writer.Write(away);
            TPostingRequest onTarget = r;
            onTarget.FolioNumber = movedFolio;
            onTarget.Pieces = -pieces;
            store.SetGlobal(global);
            TPosting moved = Compose(writer, onTarget);
            writer.Write(moved);
            shown = ShownOn(moved, movedFolio);
        }
    } else if (kind == TPaymentType::ptTransfer) {
        int target = integer("TransferToFolioNumber");
        if (target <= 0)
            target = GuestFolio(s, integer("TransferToReferenceNumber"), integer("TransferToGuestNumber"), 0, hotel);
        if (target <= 0 || target == folio)
            throw Exception(QStringLiteral("Postering: a transfer needs another folio"));
        if (r.Text.isEmpty())
            r.Text = QStringLiteral("Transfer to folio %1").arg(target);
        r.Price = price * pieces;
        r.Pieces = 1;
        TPosting transfer = writer.Transfer(r, target, QStringLiteral("Transfer from folio %1").arg(folio));
        writer.Write(transfer);
        shown = ShownOn(transfer, folio);
    } else {
        TPosting posting = Compose(writer, r);
        writer.Write(posting);
        shown = ShownOn(posting, folio);
    }
    const QString note = text("Note");
    for (const int line : store.Inserted)
        s.Execute(QStringLiteral("UPDATE Transactions SET Note = :Note, PAXchild2 = :Child2, AutoReceivedPayment = :Auto, "
                                 "ProductWareLinkNumber = :Link WHERE TransactionNumber = :T"),
                  {{QStringLiteral("Note"), note.isEmpty() ? TDbValue::Null() : TDbValue(note)},
                   {QStringLiteral("Child2"), integer("PaxChild2")},
                   {QStringLiteral("Auto"), boolean("AutoReceivedPayment")},
                   {QStringLiteral("Link"), integer("ProductWareLinkNumber") > 0 ? TDbValue(integer("ProductWareLinkNumber")) : TDbValue::Null()},
                   {QStringLiteral("T"), line}});
    ACall.SetOutput(QStringLiteral("TransNrShowOnBillOnAdd"), TDbValue(shown));
}

void PostMoveDeleteTransaction(TDbCallContext& ACall)
{
    TDbSession& s = ACall.Session();
    const TDbValue& list = ACall.Param(QStringLiteral("ATransactionNumberStr"));
    const TIntegerList numbers = TIntegerList::Parse(list.IsNull() ? QString() : list.AsString());
    const int user = IntegerOf(ACall.Param(QStringLiteral("AUserIdNumber")));
    const int target = IntegerOf(ACall.Param(QStringLiteral("AMovedFolioNumber")));
    const Currency reductionPrice = MoneyOf(ACall.Param(QStringLiteral("AReductionPrice")));
    const int reductionPieces = IntegerOf(ACall.Param(QStringLiteral("AReductionPcs")));
    const int splitCount = IntegerOf(ACall.Param(QStringLiteral("ASplitCount")));
    TNumberedStore store(s, 0, IntegerOf(ACall.Param(QStringLiteral("ACashDesk1"))));
    TPostingWriter writer(store, PlanOf(s));
    int rows = 0;
    for (const int64_t number : numbers.Items()) {
        const TPosting posting = ReadPosting(s, int(number));
        const TPostingLine* shown = ShownLine(posting);
        if (!shown)
            continue;
        rows += int(posting.Lines.size());
        if (splitCount > 1) {
            // Equal parts; the last takes what the rounding left.
            MarkDeleted(s, posting, 0);
            const int folio = target > 0 ? target : shown->FolioNumber;
            const Currency part = Currency::FromRaw(shown->PriceOverwrite.Raw() / splitCount);
            for (int i = 0; i < splitCount; ++i) {
                const Currency price = i + 1 < splitCount ? part : shown->PriceOverwrite - part * (splitCount - 1);
                const Currency signedPrice = shown->Debit ? price : -price;
                TPosting piece = Compose(writer, PartOf(s, *shown, folio, shown->Pieces, signedPrice, user));
                writer.Write(piece);
            }
        } else if (reductionPrice != Currency() || reductionPieces != 0) {
            const int pieces = reductionPrice != Currency() ? 1 : reductionPieces;
            const Currency each = reductionPrice != Currency() ? reductionPrice : shown->PriceOverwrite;
            const Currency signedEach = shown->Debit ? each : -each;
            TPosting away = Compose(writer, PartOf(s, *shown, shown->FolioNumber, -pieces, signedEach, user));
            writer.Write(away);
            if (target > 0) {
                TPosting moved = Compose(writer, PartOf(s, *shown, target, pieces, signedEach, user));
                writer.Write(moved);
            }
        } else if (target > 0) {
            MoveWhole(s, posting, target, store);
        } else {
            MarkDeleted(s, posting, 0);
        }
    }
    ACall.SetRowsAffected(rows);
}

}   // namespace

namespace PostingRoutines {

namespace {

int AccountOfType(TDbSession& ASession, TAccountType AType)
{
    return FirstInteger(ASession, QStringLiteral("SELECT MIN(AccountNumber) FROM Accounts WHERE AccountType = :Type"),
                        {{QStringLiteral("Type"), int(AType)}});
}

}   // namespace

TPostingAccounts PlanOf(TDbSession& ASession)
{
    TPostingAccounts accounts;
    accounts.Debtor = AccountOfType(ASession, TAccountType::atDebitor);
    accounts.PackageDebtor = AccountOfType(ASession, TAccountType::atPackageDebitor);
    accounts.Vat = AccountOfType(ASession, TAccountType::atVAT);
    accounts.WantedDeposit = AccountOfType(ASession, TAccountType::atWantedDeposit);
    accounts.ReceivedDeposit = AccountOfType(ASession, TAccountType::atReceivedDeposit);
    return accounts;
}

TWareFacts WareOf(TDbSession& ASession, int AWare, bool AWithVat)
{
    const TDbResultSet rows = ASession.Query(QStringLiteral("SELECT w.WareName, w.ResultAccountNumber, a.VATValueNumber FROM Ware w "
                                                            "LEFT JOIN Accounts a ON a.AccountNumber = w.ResultAccountNumber WHERE w.WareNumber = :Ware"),
                                             {{QStringLiteral("Ware"), AWare}});
    if (rows.RowCount() == 0)
        throw Exception(QStringLiteral("Postering: ware %1 does not exist").arg(AWare));
    TWareFacts facts;
    facts.Name = rows.Value(0, 0).IsNull() ? QString() : rows.Value(0, 0).AsString();
    facts.Account = IntegerOf(rows.Value(0, 1));
    if (AWithVat && !rows.Value(0, 2).IsNull())
        facts.VatPercent = MoneyOf(HotelSetupRoutines::GetVatPercent(ASession, {rows.Value(0, 2)}));
    return facts;
}

// The ware a payment of that kind is posted with when the request names none.
int PaymentWare(TDbSession& ASession, TPaymentType AKind)
{
    const int ware = FirstInteger(ASession, QStringLiteral("SELECT MIN(WareNumber) FROM Ware WHERE Payment = :Kind"),
                                  {{QStringLiteral("Kind"), int(AKind)}});
    if (ware <= 0)
        throw Exception(QStringLiteral("Postering: no ware of payment kind %1").arg(int(AKind)));
    return ware;
}

// The open main folio of the reservation's guest, made when there is none.
int GuestFolio(TDbSession& ASession, int AReference, int AGuest, int AAddress, int AHotel)
{
    const int found = FirstInteger(ASession,
                                   QStringLiteral("SELECT MIN(FolioNumber) FROM Folios WHERE ReferenceNumber = :Ref AND GuestNumber = :Guest "
                                                  "AND OpenFolio = 1 AND ISNULL(FkFolio, 0) = 0"),
                                   {{QStringLiteral("Ref"), AReference}, {QStringLiteral("Guest"), AGuest}});
    if (found > 0)
        return found;
    const int reservationHotel = AReference > 0 ? FolioRoutines::ReservationHotel(ASession, AReference) : 0;
    return FolioRoutines::NewFolio(ASession, AReference, AGuest, AAddress, reservationHotel > 0 ? reservationHotel : AHotel);
}


void TUnitController::Initialization()
{
    const auto integer = TDbDataType::dtInteger;
    const auto boolean = TDbDataType::dtBoolean;
    const auto string = TDbDataType::dtString;
    const auto in = [](const char* AName, TDbDataType AType) { return DbIn(QString::fromLatin1(AName), AType, TDbValue::Null()); };
    DbRegisterProcedure({QStringLiteral("Postering"),
                         {in("PostForDatetime", TDbDataType::dtDateTime), in("UserIDNumber", integer), in("FolioNumber", integer),
                          in("WareTextOverWrite", string), in("Pieces", integer), in("Price", TDbDataType::dtCurrency),
                          in("CountryNumber", integer), in("FK_DepartmentNumber", integer), in("Payment", integer),
                          in("Correction", boolean), in("MovedTransactionNumber", integer), in("Note", string),
                          in("PostDiscount", boolean), in("PostVAT", boolean), in("AutoReceivedPayment", boolean),
                          in("ChargedWithCard", boolean), in("PostOnReferenceNumber", integer), in("PostOnGuestNumber", integer),
                          in("RoomNumber", integer), in("TransferToReferenceNumber", integer), in("TransferToGuestNumber", integer),
                          in("TransferToFolioNumber", integer), in("TransferToAddressTypeNumber", integer), in("PaxAdult", integer),
                          in("PaxChild1", integer), in("PaxChild2", integer), in("MovedFolioNumber", integer),
                          in("WareNumber", integer), in("DepositFollowupNumber", integer), in("TakeAccountsFromWareNumber", integer),
                          in("FirstGlobaltransactionNumber", integer), in("ProductWareLinkNumber", integer),
                          in("GlobalTransactionNumber", integer), in("FirstAddressNumber", integer),
                          in("HotelCustomerNumber", integer), in("AXPMSTransfer", boolean), in("ADoNotGetNewGiftTokenId", boolean),
                          in("AMainTransactionNumber", integer), in("ACashDesk", integer),
                          DbOut(QStringLiteral("TransNrShowOnBillOnAdd"), integer)},
                         &Postering});
    PostingProcedures::Register();
    BalanceProcedures::Register();
    DbRegisterProcedure({QStringLiteral("PostMoveDeleteTransaction"),
                         {in("ATransactionNumberStr", string), in("AUserIdNumber", integer), in("AMovedFolioNumber", integer),
                          in("AHotelCustomerNumber", integer), in("AReductionPrice", TDbDataType::dtCurrency),
                          in("AReductionPcs", integer), in("ASplitCount", integer), in("ACashDesk1", integer)},
                         &PostMoveDeleteTransaction});
}

}   // namespace PostingRoutines

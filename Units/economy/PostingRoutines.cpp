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

// A stored posting: every active line of it, on every folio (a transfer has lines on two),
// with the values of the columns the writer does not fill, which its moves and parts keep.
struct TStoredPosting {
    TPosting Posting;
    QList<TDbParams> Kept;   // by line, the columns of the table beyond the writer's
    int Folio = 0;           // the folio of the line the posting was asked by
    int Given = -1;          // that line's index

    bool IsEmpty() const { return Posting.Lines.isEmpty(); }
    // The line the folio shows: the line asked by when it is shown, else the shown line on
    // its folio.
    const TPostingLine* Shown() const
    {
        if (Given >= 0 && Posting.Lines.at(Given).ShowOnBillFlag)
            return &Posting.Lines.at(Given);
        for (const TPostingLine& line : Posting.Lines)
            if (line.ShowOnBillFlag && line.FolioNumber == Folio)
                return &line;
        return nullptr;
    }
    bool OnOneFolio() const
    {
        for (const TPostingLine& line : Posting.Lines)
            if (line.FolioNumber != Folio)
                return false;
        return true;
    }
    int KeptIndex(const TPostingLine& ALine) const
    {
        for (int i = 0; i < Posting.Lines.size(); ++i)
            if (Posting.Lines.at(i).TransactionNumber == ALine.TransactionNumber)
                return i;
        return -1;
    }
};

// The posting of the line: none when the line is unknown or not active itself.
TStoredPosting ReadPosting(TDbSession& ASession, int ATransactionNumber)
{
    TStoredPosting stored;
    const TDbResultSet rows = ASession.Query(
        QStringLiteral("SELECT t.* FROM Transactions t WHERE ISNULL(t.MovedDeleted, 0) = 0 AND EXISTS (SELECT 1 FROM Transactions o WHERE "
                       "o.TransactionNumber = :T AND ISNULL(o.MovedDeleted, 0) = 0 AND o.GlobalTransactionNumber = t.GlobalTransactionNumber) "
                       "ORDER BY t.TransactionNumber"),
        {{QStringLiteral("T"), ATransactionNumber}});
    const QStringList& written = TSessionPostingStore::Columns();
    for (const QList<TDbValue>& r : rows.Rows) {
        const auto value = [&](const char* AName) -> const TDbValue& { return r.at(rows.ColumnIndex(QString::fromLatin1(AName))); };
        const auto integer = [&](const char* AName) { return IntegerOf(value(AName)); };
        TPostingLine l;
        l.TransactionNumber = integer("TransactionNumber");
        l.GlobalTransactionNumber = integer("GlobalTransactionNumber");
        l.OriginalGlobalTransactionNumber = integer("OriginalGlobalTransactionNumber");
        l.FolioNumber = integer("FolioNumber");
        l.HotelCustomerNumber = integer("HotelCustomerNumber");
        l.GuestNumber = integer("GuestNumber");
        l.AccountNumber = integer("AccountNumber");
        l.WareNumber = integer("WareNumber");
        l.ProductNumber = integer("ProductNumber");
        l.ProductWareLinkNumber = integer("ProductWareLinkNumber");
        l.PackageNumber = integer("PackageNumber");
        l.Debit = BooleanOf(value("Debit"));
        l.Payment = TPaymentType(integer("Payment"));
        l.Pieces = integer("Pieces");
        l.PriceOverwrite = MoneyOf(value("PriceOverwrite"));
        l.VATValue = MoneyOf(value("VATValue"));
        l.ShowOnBillFlag = BooleanOf(value("ShowOnBillFlag"));
        l.MovedFolioNr = integer("MovedFolioNr");
        l.TextOverwrite = value("TextOverwrite").IsNull() ? QString() : value("TextOverwrite").AsString();
        l.DateStamp = value("DateStamp").AsDateTime();
        l.OriginalDate = value("OriginalDate").IsNull() ? TDateTime() : value("OriginalDate").AsDateTime();
        l.RealDateTimeforTransaction = value("RealDateTimeforTransaction").AsDateTime();
        l.UserIDNumber = integer("UserIDNumber");
        l.FK_DepartmentNumber = integer("FK_DepartmentNumber");
        l.CurrencyNumber = integer("CurrencyNumber");
        l.PAXadult = integer("PAXadult");
        l.PAXchild1 = integer("PAXchild1");
        l.InvoiceBillNumber = integer("InvoiceBillNumber");
        l.DepositfollowupNumber = integer("DepositfollowupNumber");
        l.ChargedWithCard = BooleanOf(value("ChargedWithCard"));
        TDbParams kept;
        for (int c = 0; c < rows.ColumnCount(); ++c) {
            const QString& name = rows.Columns.at(c).Name;
            if (name.compare(QStringLiteral("TransactionNumber"), Qt::CaseInsensitive) != 0 && !written.contains(name, Qt::CaseInsensitive))
                kept.Set(name, r.at(c));
        }
        if (l.TransactionNumber == ATransactionNumber) {
            stored.Given = int(stored.Posting.Lines.size());
            stored.Folio = l.FolioNumber;
        }
        stored.Posting.GlobalTransactionNumber = l.GlobalTransactionNumber;
        stored.Posting.Lines << l;
        stored.Kept << kept;
    }
    return stored;
}

// Gives a line the stored values of the columns the writer leaves.
void Keep(TDbSession& ASession, int ALine, const TDbParams& AKept)
{
    if (AKept.Count() == 0)
        return;
    QStringList sets;
    TDbParams params = AKept;
    for (int i = 0; i < AKept.Count(); ++i)
        sets << QStringLiteral("%1 = :%1").arg(AKept.Item(i).Name);
    params.Set(QStringLiteral("KeptLine"), TDbValue(ALine));
    ASession.Execute(QStringLiteral("UPDATE Transactions SET %1 WHERE TransactionNumber = :KeptLine").arg(sets.join(QStringLiteral(", "))), params);
}

void MarkDeleted(TDbSession& ASession, const QList<TPostingLine>& ALines, int AMovedTo)
{
    for (const TPostingLine& line : ALines)
        ASession.Execute(QStringLiteral("UPDATE Transactions SET MovedDeleted = 1, MovedFolioNr = :To WHERE TransactionNumber = :T"),
                         {{QStringLiteral("To"), AMovedTo > 0 ? TDbValue(AMovedTo) : TDbValue::Null()},
                          {QStringLiteral("T"), line.TransactionNumber}});
}

// Moves the posting's lines on the folio it was asked by to the target: those rows marked
// moved, their counter-entries beside them and the lines again on the target, every column
// kept. A transfer's counterpart on the other folio stays. The moved shown line on the target.
int MoveWhole(TDbSession& ASession, const TStoredPosting& AStored, int ATarget, TNumberedStore& AStore)
{
    TPosting here;
    QList<TDbParams> kept;
    for (int i = 0; i < AStored.Posting.Lines.size(); ++i)
        if (AStored.Posting.Lines.at(i).FolioNumber == AStored.Folio) {
            here.Lines << AStored.Posting.Lines.at(i);
            kept << AStored.Kept.at(i);
        }
    const int stored = int(here.Lines.size());
    TPostingWriter::Move(here, ATarget);
    MarkDeleted(ASession, here.Lines.mid(0, stored), ATarget);
    for (int i = stored; i < here.Lines.size(); ++i) {
        here.Lines[i].TransactionNumber = AStore.InsertLine(here.Lines.at(i));
        Keep(ASession, here.Lines.at(i).TransactionNumber, kept.at(i % stored));
    }
    return ShownOn(here, ATarget);
}

// A request of the stored posting's kind for part of it: APieces × APrice on AFolio.
TPostingRequest PartOf(TDbSession& ASession, const TPostingWriter& AWriter, const TPostingLine& AShown, int AFolio, int APieces,
                       Currency APrice, int AUser)
{
    TPostingRequest r;
    r.FolioNumber = AFolio;
    r.HotelCustomerNumber = AShown.HotelCustomerNumber;
    r.GuestNumber = AShown.GuestNumber;
    r.WareNumber = AShown.WareNumber;
    r.WareAccount = WareOf(ASession, AShown.WareNumber, false).Account;
    r.ProductNumber = AShown.ProductNumber;
    r.ProductWareLinkNumber = AShown.ProductWareLinkNumber;
    r.PackageNumber = AShown.PackageNumber;
    r.Pieces = APieces;
    r.Price = APrice;
    r.VatPercent = AShown.VATValue;
    r.Payment = AShown.Payment;
    r.PackageDebtor = AShown.AccountNumber == AWriter.Accounts().PackageDebtor && AShown.AccountNumber != AWriter.Accounts().Debtor;
    r.Text = AShown.TextOverwrite;
    r.At = Now();
    r.Day = AShown.OriginalDate;
    r.User = AUser > 0 ? AUser : AShown.UserIDNumber;
    r.Department = AShown.FK_DepartmentNumber;
    r.CurrencyNumber = AShown.CurrencyNumber;
    r.Adults = AShown.PAXadult;
    r.Children = AShown.PAXchild1;
    r.Bill = AShown.InvoiceBillNumber;
    r.DepositFollowUp = AShown.DepositfollowupNumber;
    r.ChargedWithCard = AShown.ChargedWithCard;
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

// Writes a part of the stored posting (a reduction, a split's piece, what a move puts on its
// target): its lines keep the columns the writer leaves of the posting's shown line.
TPosting WritePart(TDbSession& ASession, TPostingWriter& AWriter, const TStoredPosting& AStored, const TPostingRequest& ARequest)
{
    TPosting part = Compose(AWriter, ARequest);
    AWriter.Write(part);
    const TPostingLine* shown = AStored.Shown();
    const int kept = shown ? AStored.KeptIndex(*shown) : -1;
    if (kept >= 0)
        for (const TPostingLine& line : part.Lines)
            Keep(ASession, line.TransactionNumber, AStored.Kept.at(kept));
    return part;
}

// A transfer is moved or deleted whole: a part of it would leave one of its folios unpaired.
void RefuseTransferPart(const TStoredPosting& AStored)
{
    if (!AStored.OnOneFolio())
        throw Exception(QStringLiteral("Posting %1 is a transfer between two folios: it is moved or deleted whole")
                            .arg(AStored.Posting.GlobalTransactionNumber));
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
    const bool correction = boolean("Correction");
    TNumberedStore store(s, global, cashDesk);
    TPostingWriter writer(store, PlanOf(s));

    int ware = integer("WareNumber");
    TStoredPosting stored;
    if (movedTransaction > 0) {
        stored = ReadPosting(s, movedTransaction);
        if (stored.IsEmpty())
            throw Exception(QStringLiteral("Postering: posting %1 does not exist").arg(movedTransaction));
        if (ware <= 0)
            ware = stored.Shown() ? stored.Shown()->WareNumber : 0;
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
    // What a move writes keeps the moved posting's own columns; a posting of the request's
    // takes its note, persons and links.
    bool ofRequest = true;
    if (movedFolio > 0 && !correction) {
        ofRequest = false;
        if (movedTransaction > 0 && (pieces == 0 || price == Currency())) {
            shown = MoveWhole(s, stored, movedFolio, store);
        } else {
            // Part of a posting moves: reduced where it is, sold on the target, each a posting
            // of its own.
            if (movedTransaction > 0)
                RefuseTransferPart(stored);
            const TPostingLine* source = stored.Shown();
            TPostingRequest reduction = r;
            if (source) {
                reduction.ProductNumber = source->ProductNumber;
                reduction.ProductWareLinkNumber = source->ProductWareLinkNumber;
                reduction.PackageNumber = source->PackageNumber;
            }
            if (integer("ProductWareLinkNumber") > 0)
                reduction.ProductWareLinkNumber = integer("ProductWareLinkNumber");
            store.SetGlobal(integer("FirstGlobaltransactionNumber"));
            WritePart(s, writer, stored, reduction);
            TPostingRequest onTarget = reduction;
            onTarget.FolioNumber = movedFolio;
            onTarget.Pieces = -pieces;
            store.SetGlobal(0);
            const TPosting moved = WritePart(s, writer, stored, onTarget);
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
        // A correction is a posting of its own, derived from the one it corrects.
        if (correction)
            store.SetGlobal(0);
        TPosting posting = Compose(writer, r);
        if (correction)
            for (TPostingLine& line : posting.Lines)
                line.OriginalGlobalTransactionNumber = stored.IsEmpty() ? global : stored.Posting.GlobalTransactionNumber;
        writer.Write(posting);
        shown = ShownOn(posting, folio);
    }
    const QString note = text("Note");
    if (ofRequest)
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
        const TStoredPosting stored = ReadPosting(s, int(number));
        const TPostingLine* shown = stored.Shown();
        if (!shown)
            continue;
        rows += int(stored.Posting.Lines.size());
        if (splitCount > 1) {
            // Equal parts; the last takes what the rounding left.
            RefuseTransferPart(stored);
            MarkDeleted(s, stored.Posting.Lines, 0);
            const int folio = target > 0 ? target : shown->FolioNumber;
            const Currency part = Currency::FromRaw(shown->PriceOverwrite.Raw() / splitCount);
            for (int i = 0; i < splitCount; ++i) {
                const Currency price = i + 1 < splitCount ? part : shown->PriceOverwrite - part * (splitCount - 1);
                const Currency signedPrice = shown->Debit ? price : -price;
                WritePart(s, writer, stored, PartOf(s, writer, *shown, folio, shown->Pieces, signedPrice, user));
            }
        } else if (reductionPrice != Currency() || reductionPieces != 0) {
            RefuseTransferPart(stored);
            const int pieces = reductionPrice != Currency() ? 1 : reductionPieces;
            const Currency each = reductionPrice != Currency() ? reductionPrice : shown->PriceOverwrite;
            const Currency signedEach = shown->Debit ? each : -each;
            WritePart(s, writer, stored, PartOf(s, writer, *shown, shown->FolioNumber, -pieces, signedEach, user));
            if (target > 0)
                WritePart(s, writer, stored, PartOf(s, writer, *shown, target, pieces, signedEach, user));
        } else if (target > 0) {
            MoveWhole(s, stored, target, store);
        } else {
            // Every line of the posting, on every folio: a transfer goes from both.
            MarkDeleted(s, stored.Posting.Lines, 0);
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

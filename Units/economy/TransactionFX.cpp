#include "Units/economy/TransactionFX.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DataComponents.h"
#include "Units/foundation/FolioKL.h"
#include "Units/foundation/IntegerCL.h"

#include <cmath>
#include <cstdlib>

namespace {

// The ware-group kind of discounts, which count as sales.
constexpr int WareGroupDiscount = int(TWareGroupType::wgtProvision);
// Where a line's text names the folio a transfer goes to ("Transfer to room 12").
const QString TransferSourceText = QStringLiteral("to r");
// The folio windows' States of rows that a rollback leaves alone: 1 to 3, a line that is
// gone or taken apart.
constexpr int FirstStateLeftAlone = 1, LastStateLeftAlone = 3;
// The payment kinds a rollback never undoes.
const TPaymentTypeSet NotRolledBack{TPaymentType::ptTransfer, TPaymentType::ptReceivedDeposit, TPaymentType::ptGiftCertificateRedeem,
                                    TPaymentType::ptGiftCertificateCancel, TPaymentType::ptGiftCertificateIssue};
const TPaymentTypeSet LedgerVoucherTypes{TPaymentType::ptLedger, TPaymentType::ptVoucher, TPaymentType::ptCreditor};

// The view's own column names.
const QString ColMark = QStringLiteral("Mark");
const QString ColAmount = QStringLiteral("Amount");
const QString ColTotalPrice = QStringLiteral("TotalPrice");
const QString ColPaymentTypeNumber = QStringLiteral("PaymentTypeNumber");
const QString ColTransDate = QStringLiteral("TransDate");
const QString ColTransText = QStringLiteral("TransText");
const QString ColTransPrinted = QStringLiteral("TransPrinted");
const QString ColFkInvoice = QStringLiteral("FkInvoice");
const QString ColWareGroupPayment = QStringLiteral("WareGroupPayment");

// A line that counts in no total and is not unprinted: deleted or moved away.
bool IsGone(int AMark)
{
    return AMark == int(TFolioLineMark::flmDeleted) || AMark == int(TFolioLineMark::flmMovedAway);
}

int IntOf(const TField* AField)
{
    return AField->IsNull() ? 0 : AField->AsInteger();
}

bool SameDay(TDateTime A, TDateTime B)
{
    return std::floor(A.Value()) == std::floor(B.Value());
}

const QString MovedPostingCount = QStringLiteral(
    "(SELECT COUNT(TransactionNumber) FROM Transactions a  WITH (NOLOCK) WHERE a.GlobalTransactionNumber = TV.GlobalTransactionNumber "
    "AND a.FolioNumber = TV.FolioNumber AND MovedFolioNr>0)");
// A posting counts as moved on a folio that holds this many of its lines moved away: the
// posting's lines and their counter-entries (PostingWriter.h).
constexpr int MovedPostingLines = 4;

// Below a cent a total is nothing.
Currency WithoutDust(Currency AAmount)
{
    return std::llabs(AAmount.Raw()) < Currency::Scale / 100 ? Currency() : AAmount;
}

} // namespace

TTransactionFX::TTransactionFX(TObject* AOwner, TDbState* AState) : TBaseTransactionsFX(AOwner, AState)
{
    ClearCashedRecordCount();
}

TTransactionFX::~TTransactionFX() = default;

const QString& TTransactionFX::ShortName(TFolioLineField AField)
{
    return FolioLineFieldNames.at(std::size_t(AField));
}

int TTransactionFX::CashedRecordcount()
{
    const int cached = FCashedRecordCount;
    if (HasClient())
        FCashedRecordCount = Client()->RecordCount();
    return cached;
}

template <typename F>
void TTransactionFX::WalkRows(TDataSet& ARows, F&& AVisit)
{
    const TBookmark mark = ARows.GetBookmark();
    ARows.DisableControls();
    struct TRestore {
        TDataSet& Rows;
        const TBookmark& Mark;
        ~TRestore()
        {
            try {
                if (Rows.BookmarkValid(Mark))
                    Rows.GotoBookmark(Mark);
            } catch (const std::exception&) {
                // The rows changed under the walk; staying elsewhere loses nothing.
            }
            Rows.EnableControls();
        }
    } restore{ARows, mark};
    for (ARows.First(); !ARows.Eof(); ARows.Next())
        if (!AVisit())
            break;
}

void TTransactionFX::SelectFolioByReferenceNumber(int AReferenceNumber, int AGuestNumber, TPaymentType APaymentType,
                                                  TYesNo AShowOnBillFlag, TYesNo AUseGuestFromFolios)
{
    SelectFolioLinesOfReservations(QStringLiteral("= ") + QString::number(AReferenceNumber), AGuestNumber, APaymentType,
                                   AShowOnBillFlag, AUseGuestFromFolios);
}

void TTransactionFX::SelectFolioByReferenceNumbers(const QString& AReferenceNumberCSV, TPaymentType APaymentType,
                                                   TYesNo AShowOnBillFlag)
{
    SelectFolioLinesOfReservations(QStringLiteral("IN (") + TIntegerList::Parse(AReferenceNumberCSV).CSV() + QLatin1Char(')'), 0,
                                   APaymentType, AShowOnBillFlag, TYesNo::ynUndefined);
}

void TTransactionFX::SelectFolioLinesOfReservations(const QString& AReferenceCondition, int AGuestNumber, TPaymentType APaymentType,
                                                    TYesNo AShowOnBillFlag, TYesNo AUseGuestFromFolios)
{
    const bool payments = APaymentType != TPaymentType::ptNotDefined;
    ResetSelect();
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(this, QStringLiteral("SelectFolioByReferenceNumber"),
                    (payments ? QStringLiteral("SELECT Transactions.* FROM TFolioTransactionsView")
                              : QStringLiteral("SELECT TFolioTransactionsView.* FROM TFolioTransactionsView"))
                        + GetTableHintSQL());
    SelectSQL().Add(QStringLiteral("INNER JOIN Transactions  WITH (NOLOCK) ON Transactions.TransactionNumber=TFolioTransactionsView.TransactionNumber"));
    SelectSQL().Add(QStringLiteral("INNER JOIN Folios  WITH (NOLOCK) ON Transactions.FolioNumber=Folios.FolioNumber"));
    SelectSQL().EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND Folios.Referencenumber ") + AReferenceCondition);
    if (AUseGuestFromFolios == TYesNo::ynNo)
        WhereSQL().Add(QStringLiteral("AND Transactions.GuestNumber = ") + QString::number(AGuestNumber));
    else if (AUseGuestFromFolios == TYesNo::ynYes)
        WhereSQL().Add(QStringLiteral("AND Folios.GuestNumber = ") + QString::number(AGuestNumber));
    if (payments)
        WhereSQL().Add(QStringLiteral("AND Transactions.Payment = ") + QString::number(int(APaymentType)));
    if (AShowOnBillFlag == TYesNo::ynNo)
        WhereSQL().Add(QStringLiteral("AND TRANSACTIONS.ShowOnBillFlag = 0"));
    else if (AShowOnBillFlag == TYesNo::ynYes)
        WhereSQL().Add(QStringLiteral("AND TRANSACTIONS.ShowOnBillFlag = 1"));
    WhereSQL().Add(QStringLiteral("AND TRANSACTIONS.MovedDeleted = 0"));
    WhereSQL().EndUpdate();
}

void TTransactionFX::SelectFolioByTableReferenceNumber(int AReferenceNumber, int AGuestNumber, TPaymentType APaymentType)
{
    ResetSelect();
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(this, QStringLiteral("SelectFolioByTableReferenceNumber"),
                    QStringLiteral("SELECT Transactions.* FROM TFolioTransactionsView") + GetTableHintSQL());
    SelectSQL().Add(QStringLiteral("INNER JOIN Transactions  WITH (NOLOCK) ON Transactions.TransactionNumber=TFolioTransactionsView.TransactionNumber"));
    SelectSQL().Add(QStringLiteral("  AND Transactions.ShowOnBillFlag = 1"));
    SelectSQL().Add(QStringLiteral("  AND Transactions.Payment = ") + QString::number(int(APaymentType)));
    SelectSQL().Add(QStringLiteral("  AND Transactions.MovedDeleted = 0"));
    SelectSQL().Add(QStringLiteral("INNER JOIN FolioRestResTableChairsXTab WITH (NOLOCK) ON Transactions.FolioNumber = "
                                   "FolioRestResTableChairsXTab.FolioNumber"));
    SelectSQL().Add(QStringLiteral("INNER JOIN ReservationConferenceline WITH (NOLOCK) ON FolioRestResTableChairsXTab.RestaurantReservationNumber = "
                                   "ReservationConferenceline.ReservationConfLineNumber"));
    SelectSQL().EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND ReservationConferenceline.Referencenumber = ") + QString::number(AReferenceNumber));
    WhereSQL().Add(QStringLiteral("AND ISNULL(ReservationConferenceline.GuestNo, 0) = ") + QString::number(AGuestNumber));
    WhereSQL().EndUpdate();
}


void TTransactionFX::SelectFolio(bool SingleHotel)
{
    Q_UNUSED(SingleHotel);   // one text for one hotel and for several
    TableDef()->PrefixAllAttr(QStringLiteral("TV"));
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(this, QStringLiteral("SelectFolio"), QStringLiteral("SELECT TV.* FROM TFolioTransactionsView TV") + GetTableHintSQL());
    SelectSQL().EndUpdate();
    const bool deleted = FMovedDeletedSet.Contains(TFolioContentType::fctDeleted);
    const bool moved = FMovedDeletedSet.Contains(TFolioContentType::fctMoved);
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    if (FMovedDeletedSet.IsEmpty() || FMovedDeletedSet.Contains(TFolioContentType::fctUndefined)) {
        WhereSQL().Add(QStringLiteral("AND (TV.ShowOnBillFlag = 1 AND TV.MovedDeleted = 0)"));
    } else if (deleted != moved) {
        WhereSQL().Add(QStringLiteral("AND ((TV.ShowOnBillFlag = 1 AND TV.MovedDeleted = 0)"));
        if (deleted) {
            WhereSQL().Add(QStringLiteral("OR (TV.ShowOnBillFlag = 1 AND TV.MovedDeleted = 1 "));
            WhereSQL().Add(QStringLiteral("AND ") + MovedPostingCount + QStringLiteral("<%1)").arg(MovedPostingLines));
        } else {
            WhereSQL().Add(QStringLiteral("OR (TV.ShowOnBillFlag = 1 AND ") + MovedPostingCount + QStringLiteral(">=%1)").arg(MovedPostingLines));
        }
        WhereSQL().Add(QStringLiteral(")"));
    } else {
        WhereSQL().Add(QStringLiteral("AND TV.ShowOnBillFlag = 1"));
    }
    WhereSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY GlobalTransactionNumber"));
}

void TTransactionFX::ResetSelect()
{
    TableDef()->ClearPrefixes();
    SetOrderBySQL(QString());
}

void TTransactionFX::SelectViewJoinedToTransactions(const QString& AProcName)
{
    ResetSelect();
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(this, AProcName, QStringLiteral("SELECT TFolioTransactionsView.* FROM TFolioTransactionsView") + GetTableHintSQL());
    SelectSQL().Add(QStringLiteral("INNER JOIN Transactions  WITH (NOLOCK) ON Transactions.TransactionNumber=TFolioTransactionsView.TransactionNumber"));
    SelectSQL().EndUpdate();
}

void TTransactionFX::SelectFolioByTransactionNumber(const QString& ATransactionNumberCSV)
{
    // Parsed before anything changes: a list that is not whole numbers raises and leaves
    // the select as it was.
    const TIntegerList numbers = TIntegerList::Parse(ATransactionNumberCSV);
    SelectViewJoinedToTransactions(QStringLiteral("SelectFolioByTransactionNumber"));
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND TRANSACTIONS.ShowOnBillFlag = 1"));
    if (!numbers.IsEmpty())
        WhereSQL().Add(QStringLiteral("AND TRANSACTIONS.TransactionNumber IN (") + numbers.CSV() + QStringLiteral(")"));
    WhereSQL().EndUpdate();
}

void TTransactionFX::SelectFolioByFolioNumber(int AFolioNumber, int APkInvoice, bool AIncludeMovedDeleted, bool ACashBoxInfo)
{
    const bool onReceipt = APkInvoice >= 1;
    const QString folio = QString::number(AFolioNumber);
    // One select of the view's rows; ATerminal is the ExternalTerminalId column, when asked.
    const auto part = [&](TStringListFX& ASQL, const QString& ATerminal, bool AFirst) {
        const QString columns = QStringLiteral("SELECT TFolioTransactionsView.*") + (ACashBoxInfo ? ATerminal : QString());
        if (AFirst)
            ASQL.Add(this, QStringLiteral("SelectFolioByFolioNumber"), columns);
        else
            ASQL.Add(columns);
        ASQL.Add(QStringLiteral("FROM TFolioTransactionsView") + GetTableHintSQL());
        ASQL.Add(QStringLiteral("INNER JOIN Transactions T WITH (NOLOCK) ON T.TransactionNumber=TFolioTransactionsView.TransactionNumber"));
        if (ACashBoxInfo && AFirst)
            ASQL.Add(QStringLiteral("LEFT OUTER JOIN TransactionsRelation WITH (NOLOCK) ON TransactionsRelation.FK_TransactionNumber = T.TransactionNumber"));
        if (onReceipt)
            ASQL.Add(QStringLiteral("LEFT JOIN dbo.InvoiceTransactionXtab ITX WITH (NOLOCK) ON ITX.FkTransaction = T.TransactionNumber"));
        ASQL.Add(QStringLiteral("WHERE 1=1"));
        ASQL.Add(QStringLiteral("AND T.ShowOnBillFlag = 1"));
        ASQL.Add(QStringLiteral("AND T.FolioNumber = ") + folio);
    };
    const QString receipt = QStringLiteral("AND ITX.FkInvoice = ") + QString::number(APkInvoice);
    ResetSelect();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    part(sql,
         QStringLiteral(", CASE WHEN TransactionsRelation.FK_CashBox > 0 THEN TransactionsRelation.FK_CashBox ELSE T.FK_DepartmentNumber END "
                        "AS ExternalTerminalId"),
         true);
    if (AIncludeMovedDeleted)
        sql.Add(QStringLiteral("AND ISNULL(T.MovedDeleted, 0) = 0"));
    if (onReceipt)
        sql.Add(receipt);
    if (AIncludeMovedDeleted) {
        sql.Add(QStringLiteral("UNION"));
        part(sql, QStringLiteral(", -1 AS ExternalTerminalId"), false);
        sql.Add(QStringLiteral("AND T.TransactionNumber IN ("));
        sql.Add(QStringLiteral("  SELECT MIN(TransactionNumber)"));
        sql.Add(QStringLiteral("  FROM Transactions (NOLOCK)"));
        sql.Add(QStringLiteral("  WHERE FolioNumber = ") + folio);
        sql.Add(QStringLiteral("  AND ShowOnBillFlag = 1"));
        sql.Add(QStringLiteral("  GROUP BY GlobalTransactionNumber"));
        sql.Add(QStringLiteral(")"));
        sql.Add(QStringLiteral("AND Mark = 1"));
        if (onReceipt)
            sql.Add(receipt);
    }
    sql.EndUpdate();
    WhereSQL().Clear();
}

void TTransactionFX::SelectFolioByGlobalTransactionNumber(int AGlobalTransactionNumber, int ATransactionNumber)
{
    SelectViewJoinedToTransactions(QStringLiteral("SelectFolioByGlobalTransactionNumber"));
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND TRANSACTIONS.ShowOnBillFlag = 1"));
    WhereSQL().Add(QStringLiteral("AND TRANSACTIONS.GlobalTransactionNumber = ") + QString::number(AGlobalTransactionNumber));
    WhereSQL().Add(QStringLiteral("AND TRANSACTIONS.TransactionNumber < ") + QString::number(ATransactionNumber));
    WhereSQL().EndUpdate();
}

TTransactionFX::TSignedRows::TSignedRows(TDataSet& ARows)
{
    // The view's layout or the plain Transactions columns.
    Payment = ARows.FindField(QStringLiteral("Payment"));
    if (!Payment)
        Payment = ARows.FieldByName(ColPaymentTypeNumber);
    Price = ARows.FindField(QStringLiteral("PriceOverwrite"));
    if (!Price)
        Price = ARows.FieldByName(ColAmount);
    Group = ARows.FindField(QStringLiteral("WaregroupPaymentType"));
    if (!Group)
        Group = ARows.FindField(ColWareGroupPayment);
    Debit = ARows.FieldByName(QStringLiteral("Debit"));
}

bool TTransactionFX::TSignedRows::Amount(TSetOfPaymentTypes APaymentTypeSet, Currency& AAmount) const
{
    const int payment = IntOf(Payment);
    if (!APaymentTypeSet.IsEmpty() && !APaymentTypeSet.Contains(TPaymentType(payment)))
        return false;
    const bool discount = Group && !Group->IsNull() && Group->AsInteger() == WareGroupDiscount;
    const bool debit = Debit->AsBoolean();
    int sign;
    if (payment != int(TPaymentType::ptNotDefined) || discount) {
        sign = debit ? -1 : 1;
        if (payment == int(TPaymentType::ptTransfer) || discount)
            sign = -sign;
    } else {
        sign = debit ? 1 : -1;
    }
    const Currency amount = Price->AsCurrency();
    AAmount = sign > 0 ? amount : -amount;
    return true;
}

Currency TTransactionFX::CalcTotal(TSetOfPaymentTypes APaymentTypeSet, bool AUseClient)
{
    TDataSet& rows = AUseClient ? static_cast<TDataSet&>(*Client()) : static_cast<TDataSet&>(*this);
    const TSignedRows signedRows(rows);
    Currency total, amount;
    for (rows.First(); !rows.Eof(); rows.Next())
        if (signedRows.Amount(APaymentTypeSet, amount))
            total += amount;
    return WithoutDust(total);
}

QHash<int, Currency> TTransactionFX::CalcTotalsByFolio(TSetOfPaymentTypes APaymentTypeSet)
{
    const TSignedRows signedRows(*this);
    TField* folio = FieldByName(QStringLiteral("FolioNumber"));
    QHash<int, Currency> totals;
    Currency amount;
    for (First(); !Eof(); Next())
        if (signedRows.Amount(APaymentTypeSet, amount))
            totals[folio->AsInteger()] += amount;
    return totals;
}

Currency TTransactionFX::TotalWithoutDust(Currency AAmount) { return WithoutDust(AAmount); }

Currency TTransactionFX::Total(const Set<TWareGroupType>& ASetOfWareGroupTypes, bool ALookAtDebitFlag, bool AIncludeMovedDeleted)
{
    TDataSet* rows = ActiveDataset();
    if (!rows || !rows->Active())
        return Currency(-1);
    Currency total;
    try {
        WalkRows(*rows, [&] {
            AddRowToTotal(total, ASetOfWareGroupTypes, AIncludeMovedDeleted, ALookAtDebitFlag);
            return true;
        });
    } catch (const Exception& E) {
        throw Exception(QStringLiteral("folioform.CalculateTotalsOnActiveFolio.\r") + E.Message());
    } catch (const std::exception& E) {
        throw Exception(QStringLiteral("folioform.CalculateTotalsOnActiveFolio.\r") + QString::fromUtf8(E.what()));
    }
    return WithoutDust(total);
}

void TTransactionFX::AddRowToTotal(Currency& ATotal, const Set<TWareGroupType>& ASetOfWareGroupTypes, bool AIncludeMovedDeleted,
                                   bool ALookAtDebitFlag)
{
    TDataSet& rows = *ActiveDataset();
    if (!AIncludeMovedDeleted && IsGone(IntOf(rows.FieldByName(ColMark))))
        return;
    if (!ASetOfWareGroupTypes.IsEmpty()) {
        const TField* group = rows.FieldByName(ColWareGroupPayment);
        if (group->IsNull() || !ASetOfWareGroupTypes.Contains(TWareGroupType(group->AsInteger())))
            return;
    }
    if (ALookAtDebitFlag) {
        const Currency amount = rows.FieldByName(ColAmount)->AsCurrency();
        ATotal += rows.FieldByName(QStringLiteral("Debit"))->AsBoolean() ? amount : -amount;
    } else {
        ATotal += rows.FieldByName(ColTotalPrice)->AsCurrency();
    }
}

Currency TTransactionFX::TotalCached()
{
    if (HasClient() && Client()->RecordCount() == FCashedRecordCount)
        return FBalance;
    FBalance = Total({}, false, false);
    return FBalance;
}

bool TTransactionFX::RowMatchesCountOptions(Currency& ASum, TSetOfPaymentTypes& APaymentTypeSet, TCountOptionSet ACountOptionSet,
                                            TDateTime ASystemDate)
{
    TDataSet& rows = *ActiveDataset();
    const auto has = [&](TCountOption AOption) { return ACountOptionSet.Contains(AOption); };
    const auto zeroPriced = [&] { return rows.FieldByName(ColTotalPrice)->AsCurrency() == Currency(); };
    const int pt = IntOf(rows.FieldByName(ColPaymentTypeNumber));
    bool result = true;
    if (!APaymentTypeSet.IsEmpty() && !APaymentTypeSet.Contains(TPaymentType(pt)))
        result = false;
    else if (ASystemDate.Value() != 0 && !SameDay(rows.FieldByName(ColTransDate)->AsDateTime(), ASystemDate))
        result = false;
    else {
        if (has(TCountOption::coPrinted))
            result = IntOf(rows.FieldByName(ColFkInvoice)) > 0 || (has(TCountOption::coIgnore0Price) && zeroPriced());
        if (has(TCountOption::coIgnoreTransferDest) && result && pt == int(TPaymentType::ptTransfer))
            result = rows.FieldByName(ColTransText)->AsString().contains(TransferSourceText);
        if (has(TCountOption::coUnprinted) && result) {
            if (has(TCountOption::coIgnore0Price) && zeroPriced())
                result = false;
            else
                result = IntOf(rows.FieldByName(ColFkInvoice)) == 0 && !IsGone(IntOf(rows.FieldByName(ColMark)));
        }
    }
    if (has(TCountOption::coInvertedCount))
        result = !result;
    if (has(TCountOption::coUseSum) && result) {
        const Currency amount = rows.FieldByName(ColAmount)->AsCurrency();
        ASum += IntOf(rows.FieldByName(QStringLiteral("Pieces"))) > 0 ? amount : -amount;
    }
    if (has(TCountOption::coUpdatePaymentSet) && result && APaymentTypeSet.Contains(TPaymentType(pt)))
        APaymentTypeSet = TSetOfPaymentTypes{TPaymentType(pt)};
    return result;
}

int TTransactionFX::CountOnFolio(TSetOfPaymentTypes APaymentTypeSet, TDateTime ASystemDate, TCountOptionSet ACountOptionSet)
{
    TSetOfPaymentTypes set = APaymentTypeSet;
    return CountOnFolio(set, ASystemDate, ACountOptionSet, true);
}

int TTransactionFX::CountOnFolio(TSetOfPaymentTypes& PaymentTypeSet, TDateTime ASystemDate, TCountOptionSet ACountOptionSet, bool Dummy)
{
    Q_UNUSED(Dummy);   // tells the overloads apart
    TDataSet* rows = ActiveDataset();
    if (!rows || !rows->Active())
        return 0;
    Currency sum;
    TSetOfPaymentTypes found;
    int count = 0;
    WalkRows(*rows, [&] {
        TSetOfPaymentTypes rowSet = PaymentTypeSet;
        if (!RowMatchesCountOptions(sum, rowSet, ACountOptionSet, ASystemDate))
            return true;
        ++count;
        if (ACountOptionSet.Contains(TCountOption::coBreakOnFirstMatch))
            return false;
        // The kinds of the matching rows: [PT], or the set as it came.
        found += rowSet;
        return true;
    });
    if (ACountOptionSet.Contains(TCountOption::coUpdatePaymentSet))
        PaymentTypeSet = found;
    if (ACountOptionSet.Contains(TCountOption::coUseSum) && sum == Currency())
        count = 0;
    return count;
}

bool TTransactionFX::AllPrinted(bool ACheckoutIgnore0PriceUnprintedTrans)
{
    Q_UNUSED(ACheckoutIgnore0PriceUnprintedTrans);   // zero-priced lines count as unprinted either way
    return CountOnFolio(TSetOfPaymentTypes{}, TDateTime(0), {TCountOption::coUnprinted, TCountOption::coBreakOnFirstMatch}) == 0;
}

bool TTransactionFX::AllPrintedWhere(const QString& AJoins, const QString& AConditions)
{
    TTransactionFX count;
    TStringListFX& sql = count.SelectSQL();
    sql.BeginUpdate();
    sql.Add(&count, QStringLiteral("AllPrinted"), QStringLiteral("SELECT COUNT (*) "));
    sql.Add(QStringLiteral("FROM Transactions WITH (NOLOCK) "));
    sql.Add(QStringLiteral("  INNER JOIN Folios WITH (NOLOCK) ON Folios.FolioNumber = Transactions.FolioNumber "));
    sql.Add(QStringLiteral("  LEFT JOIN InvoiceTransactionXtab WITH (NOLOCK) ON InvoiceTransactionXtab.FkTransaction = Transactions.TransactionNumber "));
    sql.Add(QStringLiteral("  LEFT JOIN Invoice WITH (NOLOCK)ON Invoice.PkInvoice = InvoiceTransactionXtab.FkInvoice "));
    if (!AJoins.isEmpty())
        sql.Add(AJoins);
    sql.Add(QStringLiteral("WHERE "));
    sql.Add(QStringLiteral("  ISNULL(Invoice.ReceiptType, 0) <= 0 "));
    sql.Add(QStringLiteral("  AND Transactions.ShowOnBillFlag = 1 "));
    sql.Add(QStringLiteral("  AND Transactions.MovedDeleted = 0 "));
    sql.Add(QStringLiteral("  AND Invoice.CancelDate IS NULL "));
    sql.Add(AConditions);
    sql.EndUpdate();
    count.Open();
    return count.IsEmpty() || count.Fields(0)->AsInteger() == 0;
}

bool TTransactionFX::AllPrintedForCustomer(int aCustomerNumber)
{
    return AllPrintedWhere(
        QStringLiteral("  INNER JOIN ReservationAddress WITH (NOLOCK) ON ReservationAddress.AddressNumber = Folios.ReservationAddressNumber "
                       "  INNER JOIN Customer WITH (NOLOCK) ON Customer.CustomerNumber = ReservationAddress.Link "),
        QStringLiteral("  AND Folios.ReservationAddressNumber > 0   AND Customer.CustomerNumber = ") + QString::number(aCustomerNumber));
}

bool TTransactionFX::AllPrintedForReservationAddress(int aAddressNumber)
{
    return AllPrintedWhere(QString(), QStringLiteral("AND Folios.ReservationAddressNumber = %1").arg(aAddressNumber));
}

bool TTransactionFX::UnprintedLedgerVoucher(TDateTime ASystemDate, bool UseSum)
{
    const TCountOptionSet options = UseSum ? TCountOptionSet{TCountOption::coUseSum, TCountOption::coIgnore0Price, TCountOption::coUnprinted}
                                           : TCountOptionSet{TCountOption::coIgnore0Price, TCountOption::coUnprinted,
                                                             TCountOption::coBreakOnFirstMatch};
    return CountOnFolio(LedgerVoucherTypes, ASystemDate, options) > 0;
}

int TTransactionFX::UnprintedLedgerVoucher(TSetOfPaymentTypes& APaymentTypeSet)
{
    TDataSet* rows = ActiveDataset();
    if (!rows || !rows->Active())
        return 0;
    const int unprinted = CountOnFolio(TSetOfPaymentTypes{}, TDateTime(0), {TCountOption::coUnprinted, TCountOption::coBreakOnFirstMatch});
    const TCountOption which = unprinted > 0 ? TCountOption::coUnprinted : TCountOption::coPrinted;
    const int matching = CountOnFolio(APaymentTypeSet, TDateTime(0), {TCountOption::coIgnore0Price, which, TCountOption::coUpdatePaymentSet}, true);
    if (unprinted == 0 && matching == 0)
        APaymentTypeSet.Clear();
    return unprinted;
}

void TTransactionFX::CollectForRollback(TStrings& slTransaction, TRollbackMode RollbackMode, TDateTime SystemDate)
{
    TDataSet& rows = *ActiveDataset();
    TField* shortPayment = rows.FindField(ShortName(TFolioLineField::PaymentType));
    const bool shortLayout = shortPayment != nullptr;
    TField* payment = shortLayout ? shortPayment : rows.FieldByName(ColPaymentTypeNumber);
    TField* state = shortLayout ? rows.FindField(ShortName(TFolioLineField::State)) : nullptr;
    TField* number = rows.FieldByName(ShortName(TFolioLineField::TransactionNumber));
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const TPaymentType pt = TPaymentType(IntOf(payment));
        if (RollbackMode == TRollbackMode::rbmLedgerVoucher && !LedgerVoucherTypes.Contains(pt))
            continue;
        if (RollbackMode == TRollbackMode::rbmAllToday && shortLayout
            && !SameDay(rows.FieldByName(ShortName(TFolioLineField::Date))->AsDateTime(), SystemDate))
            continue;
        if (shortLayout) {
            if (state && !state->IsNull() && state->AsInteger() >= FirstStateLeftAlone && state->AsInteger() <= LastStateLeftAlone)
                continue;
            if (state && IntOf(rows.FieldByName(ShortName(TFolioLineField::Bill))) != 0)
                continue;
        } else {
            const int mark = IntOf(rows.FieldByName(ColMark));
            if (mark != int(TFolioLineMark::flmActive) || IntOf(rows.FieldByName(ColTransPrinted)) == 1)
                continue;
        }
        if (NotRolledBack.Contains(pt))
            continue;
        slTransaction.Add(number->AsString());
    }
}

TPaymentType TTransactionFX::GetRowPaymentTypeNumber()
{
    return TPaymentType(IntOf(ActiveDataset()->FieldByName(ColPaymentTypeNumber)));
}

int TTransactionFX::GetRowPieces()
{
    return IntOf(ActiveDataset()->FieldByName(QStringLiteral("Pieces")));
}

Currency TTransactionFX::GetRowTotalPrice()
{
    return Currency::FromRaw(std::llround(ActiveDataset()->FieldByName(ColTotalPrice)->AsFloat() * double(Currency::Scale)));
}

QString TTransactionFX::GetRowTransText()
{
    return ActiveDataset()->FieldByName(ColTransText)->AsString();
}

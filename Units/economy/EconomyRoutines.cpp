#include "Units/economy/EconomyRoutines.h"
#include "Units/economy/ReceiptContentRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Units/economy/PostingProcedures.h"
#include "Units/economy/ProcedureSupport.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/EconomyTL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/WareTL.h"
#include "Units/schema/SchemaViews.h"

#include <tuple>

namespace {

int IntegerOf(const TDbValue& AValue, int ADefault = 0)
{
    return AValue.IsNull() ? ADefault : AValue.AsInteger();
}

Currency MoneyOf(const TDbValue& AValue)
{
    return AValue.IsNull() ? Currency() : AValue.AsCurrency();
}

// The statuses a total counts: ordinals as the tables store them.
QString CountedStatuses(bool AIgnoreStatuses, bool AIncludeOutOfHouse, bool ACancelled)
{
    QStringList statuses;
    for (int s = int(TReservationStatus::rsConfirmed); s <= int(TReservationStatus::rsNoShow); ++s) {
        const auto status = TReservationStatus(s);
        const bool cancelled = status == TReservationStatus::rsCancelled || status == TReservationStatus::rsNoShow;
        if (cancelled ? ACancelled : (AIgnoreStatuses || status != TReservationStatus::rsOutOfHouse || AIncludeOutOfHouse))
            statuses << QString::number(s);
    }
    return statuses.join(QLatin1Char(','));
}

void ChargeAndCalcCancellationFee(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const int reference = IntegerOf(ACall.Param(QStringLiteral("ReferenceNumber")));
    const int guest = IntegerOf(ACall.Param(QStringLiteral("GuestNumber")));
    const bool allGuests = IntegerOf(ACall.Param(QStringLiteral("AllGuestNumbers"))) != 0;
    const QString statuses = CountedStatuses(IntegerOf(ACall.Param(QStringLiteral("IgnoreReservationStatuses"))) != 0,
                                             IntegerOf(ACall.Param(QStringLiteral("IncludeOutOfHouse"))) != 0,
                                             IntegerOf(ACall.Param(QStringLiteral("CalcCancelledRes"))) != 0);
    const TDbParams params{{QStringLiteral("Ref"), reference}, {QStringLiteral("Guest"), guest}};
    // The rows counted: the one row, or every row of the reservation.
    const QString rows = QStringLiteral("r.ReferenceNumber = :Ref AND r.Status IN (%1)%2")
                             .arg(statuses, allGuests ? QString() : QStringLiteral(" AND r.GuestNumber = :Guest"));
    const TDbResultSet totals = session.Query(
        QStringLiteral("SELECT "
                       "(SELECT SUM(r.TotalPrice) FROM Reservations r WHERE %1) AS Rooms, "
                       "(SELECT SUM(c.TotalPrice) FROM ReservationConferenceLine c INNER JOIN Reservations r "
                       "ON r.ReferenceNumber = c.ReferenceNumber AND r.GuestNumber = c.GuestNo WHERE %1) AS Halls, "
                       // Extras: arrangement lines charged on their own, not part of a room's packet.
                       "(SELECT SUM(al.TotalPrice) FROM ArrangementLines al INNER JOIN ArrangementReservationsXtab x "
                       "ON x.ArrangementLineNumber = al.ArrangementLineNumber INNER JOIN Reservations r "
                       "ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber WHERE %1 "
                       "AND al.ArrangementLineNumber NOT IN (SELECT ArrangementLineNumber FROM ArrangementRoomXtab) "
                       "AND ISNULL(al.FK_ExDepartment, 0) > 0 AND ISNULL(al.Price, 0) <> 0) AS Extras, "
                       "(SELECT r.CancellationPercent FROM Reservations r WHERE r.ReferenceNumber = :Ref "
                       "AND r.GuestNumber = :Guest) AS CancelPercent")
            .arg(rows),
        params);
    const Currency total = MoneyOf(totals.Value(0, QStringLiteral("Rooms"))) + MoneyOf(totals.Value(0, QStringLiteral("Halls")))
                           + MoneyOf(totals.Value(0, QStringLiteral("Extras")));
    const Currency percent = MoneyOf(totals.Value(0, QStringLiteral("CancelPercent")));
    const Currency fee = total * percent / Currency(100);
    ACall.SetOutput(QStringLiteral("TotalAmount"), TDbValue(total));
    ACall.SetOutput(QStringLiteral("CancellationFeeAmount"), TDbValue(fee));
    // A user charges what the reports only compute (they pass -1).
    PostingProcedures::PostCancellationFee(session, reference, guest, fee, IntegerOf(ACall.Param(QStringLiteral("UserIDNumber")), -1),
                                           IntegerOf(ACall.Param(QStringLiteral("FK_Department"))));
}

// One row: the shown lines of the folio (Front) against the other lines of their postings
// (Behind), each side signed so that a whole posting gives equal figures; XTax and Tax split
// Behind into its net and its VAT lines. A receipt above 0 keeps the postings on it.
void GetTotalCheckFolio(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const int folio = IntegerOf(ACall.Param(QStringLiteral("Folio")));
    const int receipt = IntegerOf(ACall.Param(QStringLiteral("PkInvoice")));
    TDbParams params{{QStringLiteral("Folio"), folio}};
    QString onReceipt;
    if (receipt > 0) {
        onReceipt = QStringLiteral(" AND s.TransactionNumber IN (SELECT x.FkTransaction FROM InvoiceTransactionXTab x WHERE x.FkInvoice = :Receipt)");
        params.Set(QStringLiteral("Receipt"), TDbValue(receipt));
    }
    const QString vat = QString::number(int(TAccountType::atVAT));
    ACall.SetResult(session.Query(
        QStringLiteral("WITH Shown AS (SELECT s.GlobalTransactionNumber, s.Pieces * s.PriceOverwrite * (CASE s.Debit WHEN 1 THEN 1 ELSE -1 END) AS Amount "
                       "  FROM Transactions s WHERE s.FolioNumber = :Folio AND s.ShowOnBillFlag = 1 AND ISNULL(s.MovedDeleted, 0) = 0%1), "
                       "Other AS (SELECT b.Pieces * b.PriceOverwrite * (CASE b.Debit WHEN 1 THEN -1 ELSE 1 END) AS Amount, a.AccountType "
                       "  FROM Transactions b LEFT JOIN Accounts a ON a.AccountNumber = b.AccountNumber WHERE b.FolioNumber = :Folio "
                       "  AND ISNULL(b.ShowOnBillFlag, 0) = 0 AND ISNULL(b.MovedDeleted, 0) = 0 "
                       "  AND b.GlobalTransactionNumber IN (SELECT GlobalTransactionNumber FROM Shown)) "
                       "SELECT ISNULL((SELECT SUM(Amount) FROM Shown), 0) AS Front, ISNULL((SELECT SUM(Amount) FROM Other), 0) AS Behind, "
                       "ISNULL((SELECT SUM(Amount) FROM Other WHERE ISNULL(AccountType, 0) <> %2), 0) AS XTax, "
                       "ISNULL((SELECT SUM(Amount) FROM Other WHERE AccountType = %2), 0) AS Tax")
            .arg(onReceipt, vat),
        params));
}

}   // namespace

namespace EconomyRoutines {

namespace {

// The select of the sum of the shown lines t that still count on their folio, signed as the
// posting model writes them (PostingWriter.h) and the folio view signs them (its TotalPrice):
// sales up, payments down. AFrom joins what ACondition reads besides the lines. The lines are
// read from Transactions with only the ware group the sign needs: the view also makes each
// line's moved-from folio (a sub-select per line), its receipt and the other folio's address,
// none of which a sum reads, and an aggregate over a view does not leave its unused joins out.
QString ShownLinesSumSelect(const QString& AFrom, const QString& ACondition)
{
    return QStringLiteral("SELECT SUM(t.Pieces * t.PriceOverwrite * %1) FROM Transactions t%2 "
                          "LEFT JOIN Ware w ON w.WareNumber = t.WareNumber LEFT JOIN Waregroups wg ON wg.WareGroupNumber = w.WareGroupNumber "
                          "WHERE t.ShowOnBillFlag = 1 AND ISNULL(t.MovedDeleted, 0) = 0 AND %3")
        .arg(SchemaViews::FolioLineSign(), AFrom, ACondition);
}

// That sum (ShownLinesSumSelect's); 0 when there are no such lines.
Currency ShownLinesSum(TDbSession& ASession, const QString& ASelect, const TDbParams& AParams)
{
    const TDbResultSet sum = ASession.Query(ASelect, AParams);
    // Postings carry four decimals, as money does.
    return sum.Value(0, 0).IsNull() ? Currency() : Currency(sum.Value(0, 0).AsFloat());
}

}   // namespace

TDbValue GetFolioBalance(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    if (AArgs.at(0).IsNull())
        return TDbValue(Currency());
    // Made once: a list's balances call this for every folio.
    static const QString select = ShownLinesSumSelect(QString(), QStringLiteral("t.FolioNumber = :Folio"));
    return TDbValue(ShownLinesSum(ASession, select, {{QStringLiteral("Folio"), AArgs.at(0).AsInteger()}}));
}

namespace {

// The balance of the folios a condition on Folios f names: the sum of their balances, 0
// when there are none. AExtra narrows the lines summed (a condition on the lines t).
Currency FoliosBalance(TDbSession& ASession, const QString& AFolios, const TDbParams& AParams, const QString& AExtra = {})
{
    return ShownLinesSum(ASession, ShownLinesSumSelect(QStringLiteral(" INNER JOIN Folios f ON f.FolioNumber = t.FolioNumber"), AFolios + AExtra),
                         AParams);
}

// The folios of a reservation guest; guest 0 stands for the whole reservation.
QString GuestFolios(const QList<TDbValue>& AArgs, TDbParams& AParams)
{
    AParams.Set(QStringLiteral("Ref"), TDbValue(AArgs.at(0).IsNull() ? 0 : AArgs.at(0).AsInteger()));
    const int guest = AArgs.at(1).IsNull() ? 0 : AArgs.at(1).AsInteger();
    if (guest == 0)
        return QStringLiteral("f.ReferenceNumber = :Ref");
    AParams.Set(QStringLiteral("Guest"), TDbValue(guest));
    return QStringLiteral("f.ReferenceNumber = :Ref AND f.GuestNumber = :Guest");
}

}   // namespace

TDbValue GetBalance(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    TDbParams params;
    const QString folios = GuestFolios(AArgs, params);
    return TDbValue(FoliosBalance(ASession, folios, params));
}

TDbValue GetFolioBalanceByReference(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    TDbParams params;
    const QString folios = GuestFolios(AArgs, params);
    // The wares come as a list of numbers; each is read as one, so nothing else reaches the SQL.
    QStringList wares;
    const QString list = AArgs.at(2).IsNull() ? QString() : AArgs.at(2).AsString();
    for (const QString& item : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int ware = item.trimmed().toInt(&ok);
        if (!ok)
            throw EDatabaseError(dbeGeneral, QStringLiteral("GetFolioBalanceByReference: '%1' is no ware number").arg(item.trimmed()));
        wares << QString::number(ware);
    }
    if (wares.isEmpty())
        return TDbValue(Currency());
    return TDbValue(FoliosBalance(ASession, folios, params, QStringLiteral(" AND t.WareNumber IN (%1)").arg(wares.join(QLatin1Char(',')))));
}

TDbValue GetBalanceAddressType(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    TDbParams params;
    QString folios = GuestFolios(AArgs, params);
    params.Set(QStringLiteral("Kind"), TDbValue(AArgs.at(2).IsNull() ? 0 : AArgs.at(2).AsInteger()));
    folios += QStringLiteral(" AND f.ReservationAddressNumber IN (SELECT x.AddressNumber FROM ReservationAddressXTab x "
                             "WHERE x.ReferenceNumber = f.ReferenceNumber AND x.GuestNumber = f.GuestNumber AND x.AddressTypeNumber = :Kind)");
    return TDbValue(FoliosBalance(ASession, folios, params));
}

TDbValue GetTransactionCount(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    const auto number = [&](int AIndex) { return AArgs.at(AIndex).IsNull() ? 0 : AArgs.at(AIndex).AsInteger(); };
    const int folio = number(0);
    const int reference = number(1);
    const int guest = AArgs.at(2).IsNull() ? -1 : AArgs.at(2).AsInteger();
    QString sql = QStringLiteral("SELECT COUNT(*) FROM TFolioTransactionsView v INNER JOIN Folios f ON f.FolioNumber = v.FolioNumber "
                                 "WHERE ISNULL(v.MovedDeleted, 0) = 0 AND v.ShowOnBillFlag = :Shown");
    TDbParams params{{QStringLiteral("Shown"), TDbValue(number(4) != 0 ? 0 : 1)}};
    if (folio > 0) {
        sql += QStringLiteral(" AND f.FolioNumber = :Folio");
        params.Set(QStringLiteral("Folio"), TDbValue(folio));
    } else if (reference > 0) {
        sql += QStringLiteral(" AND f.ReferenceNumber = :Ref");
        params.Set(QStringLiteral("Ref"), TDbValue(reference));
        if (guest >= 0) {
            sql += QStringLiteral(" AND f.GuestNumber = :Guest");
            params.Set(QStringLiteral("Guest"), TDbValue(guest));
        }
    } else {
        return TDbValue(0);
    }
    if (!AArgs.at(3).IsNull()) {
        sql += QStringLiteral(" AND v.TransPrinted = :Printed");
        params.Set(QStringLiteral("Printed"), TDbValue(AArgs.at(3).AsInteger() != 0 ? 1 : 0));
    }
    return TDbValue(ASession.Query(sql, params).Value(0, 0).AsInteger());
}

// GetTaxSpecReceipt(@FolioNumber, @PkInvoice): per VAT percentage of the bill's shown, active
// sale and transfer lines their VAT, net and gross amounts, pieces counted. The lines are
// those of receipt @PkInvoice when no folio is given, else those of the folio: every line for
// -1, the ones on no valid receipt for 0, the receipt's for a key above 0. The amounts are the
// revenue and VAT lines of those postings on the same folio, so that a transfer's wares count
// at their own percentages.
QList<QList<TDbValue>> GetTaxSpecReceipt(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    const int folio = IntegerOf(AArgs.at(0));
    const int receipt = IntegerOf(AArgs.at(1));
    const QString bill = folio > 0
        ? QStringLiteral("b.FolioNumber = :Folio AND (:Receipt = -1 OR (:Receipt = 0 AND (x.FkTransaction IS NULL OR i.ReceiptType = 0 "
                         "OR NOT i.CancelDate IS NULL)) OR x.FkInvoice = :Receipt)")
        : QStringLiteral("x.FkInvoice = :Receipt");
    const QString amount = QStringLiteral("p.Pieces * p.PriceOverwrite * CASE WHEN p.Debit = 1 THEN -1 ELSE 1 END");
    const TDbResultSet rows = ASession.Query(
        QStringLiteral("SELECT p.VATValue, SUM(CASE WHEN a.AccountType = %3 THEN %2 ELSE 0 END), "
                       "SUM(CASE WHEN a.AccountType = %3 THEN 0 ELSE %2 END) "
                       "FROM Transactions p INNER JOIN Accounts a ON a.AccountNumber = p.AccountNumber "
                       "WHERE ISNULL(p.MovedDeleted, 0) = 0 AND a.AccountType NOT IN (%4, %5) AND (a.AccountType = %3 OR a.Balance = 1) "
                       "AND EXISTS (SELECT 1 FROM Transactions t INNER JOIN Ware w ON w.WareNumber = t.WareNumber "
                       "  WHERE t.GlobalTransactionNumber = p.GlobalTransactionNumber AND t.FolioNumber = p.FolioNumber "
                       "  AND t.ShowOnBillFlag = 1 AND ISNULL(t.MovedDeleted, 0) = 0 AND (t.Payment = 0 OR ISNULL(w.Type, 0) = %6) "
                       "  AND t.TransactionNumber IN (SELECT b.TransactionNumber FROM Transactions b "
                       "    LEFT JOIN InvoiceTransactionXtab x ON x.FkTransaction = b.TransactionNumber "
                       "    LEFT JOIN Invoice i ON i.PkInvoice = x.FkInvoice WHERE %1)) "
                       "GROUP BY p.VATValue ORDER BY p.VATValue")
            .arg(bill, amount, QString::number(int(TAccountType::atVAT)), QString::number(int(TAccountType::atDebitor)),
                 QString::number(int(TAccountType::atPackageDebitor)), QString::number(int(TWareTypeWare::wtTransfer))),
        {{QStringLiteral("Folio"), folio}, {QStringLiteral("Receipt"), receipt}});
    QList<QList<TDbValue>> result;
    for (int r = 0; r < rows.RowCount(); ++r) {
        const Currency tax = MoneyOf(rows.Value(r, 1)), net = MoneyOf(rows.Value(r, 2));
        result << QList<TDbValue>{TDbValue(MoneyOf(rows.Value(r, 0))), TDbValue(tax), TDbValue(net), TDbValue(tax + net)};
    }
    return result;
}

// GetBalanceReceipt(@FolioNumber, @PkInvoice): one row, the gross (Price) and VAT (Tax) of
// the receipt's lines on that folio: the sums of GetTaxSpecReceipt's rows.
QList<QList<TDbValue>> GetBalanceReceipt(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    Currency price, tax;
    for (const QList<TDbValue>& row : GetTaxSpecReceipt(ASession, AArgs)) {
        tax += MoneyOf(row.at(1));
        price += MoneyOf(row.at(3));
    }
    return {QList<TDbValue>{TDbValue(price), TDbValue(tax)}};
}

// GetTaxAmount(@TransactionNumber): the VAT of the line's posting on the line's folio (its
// active rows on VAT accounts, all pieces), negative for a line of negative pieces, as the
// cash journal signs the line's amount.
TDbValue GetTaxAmount(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    if (AArgs.at(0).IsNull())
        return TDbValue::Null();
    const TDbResultSet rows = ASession.Query(
        QStringLiteral("SELECT (SELECT SUM(v.Pieces * v.PriceOverwrite * CASE WHEN v.Debit = 1 THEN -1 ELSE 1 END) FROM Transactions v "
                       "  INNER JOIN Accounts a ON a.AccountNumber = v.AccountNumber "
                       "  WHERE v.GlobalTransactionNumber = t.GlobalTransactionNumber AND v.FolioNumber = t.FolioNumber "
                       "  AND ISNULL(v.MovedDeleted, 0) = 0 AND a.AccountType = %1), t.Pieces "
                       "FROM Transactions t WHERE t.TransactionNumber = :Line")
            .arg(int(TAccountType::atVAT)),
        {{QStringLiteral("Line"), AArgs.at(0)}});
    if (rows.RowCount() == 0)
        return TDbValue::Null();
    Currency tax = MoneyOf(rows.Value(0, 0));
    if (tax < Currency())
        tax = -tax;
    return TDbValue(IntegerOf(rows.Value(0, 1)) < 0 ? -tax : tax);
}

// The owner's customer number of the first owned room of a room line of the reservation's
// guest row; 0 when none of its rooms has an owner.
TDbValue GetRoomOwnerNumber(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    if (AArgs.at(0).IsNull() || AArgs.at(1).IsNull())
        return TDbValue(0);
    const TDbResultSet owner = ASession.Query(
        QStringLiteral("SELECT MIN(Rooms.CustomerNumber) FROM ReservationRoomLineXTab X INNER JOIN ReservationRoomLine L ON L.LineNumber = "
                       "X.LineNumber INNER JOIN Rooms ON Rooms.RoomNumber = L.RoomNumber WHERE X.ReferenceNumber = :Ref AND X.GuestNumber = "
                       ":Guest AND Rooms.CustomerNumber > 0"),
        {{QStringLiteral("Ref"), AArgs.at(0).AsInteger()}, {QStringLiteral("Guest"), AArgs.at(1).AsInteger()}});
    return TDbValue(IntegerOf(owner.Value(0, 0)));
}

// The owner's customer number of the room of that shown number; 0 for a room without one.
TDbValue ValidateRoomOwner(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    if (AArgs.at(0).IsNull())
        return TDbValue(0);
    const TDbResultSet owner = ASession.Query(
        QStringLiteral("SELECT MIN(CustomerNumber) FROM Rooms WHERE Number = :Number AND CustomerNumber > 0"),
        {{QStringLiteral("Number"), AArgs.at(0).AsInteger()}});
    return TDbValue(IntegerOf(owner.Value(0, 0)));
}

// BonusPointReport(Customers, BeginDate, EndDate, Unused, Hotels, ManualWaresOnly,
// IncludeExpired): the bonus points spent, one row per shown, active sale line of a ware that
// costs points, on the folios billed to a customer (EconomyRoutines.h).
QList<QList<TDbValue>> BonusPointReport(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    // The lists are parsed as numbers and the days as dates, so no caller's text reaches the SQL.
    const TIntegerList customers = TIntegerList::Parse(ProcedureSupport::TextOf(AArgs.at(0)));
    const TIntegerList hotels = TIntegerList::Parse(ProcedureSupport::TextOf(AArgs.at(4)));
    TDbParams params;
    QString where;
    if (!customers.IsEmpty())
        where += QStringLiteral(" AND c.CustomerNumber IN (%1)").arg(customers.CSV());
    if (!hotels.IsEmpty())
        where += QStringLiteral(" AND t.HotelCustomerNumber IN (%1)").arg(hotels.CSV());
    if (!ProcedureSupport::TextOf(AArgs.at(1)).isEmpty()) {
        where += QStringLiteral(" AND t.DateStamp >= :Begin");
        params.Set(QStringLiteral("Begin"), TDbValue(ProcedureSupport::DateOfText(AArgs.at(1))));
    }
    if (!ProcedureSupport::TextOf(AArgs.at(2)).isEmpty()) {
        where += QStringLiteral(" AND t.DateStamp < :After");
        params.Set(QStringLiteral("After"), TDbValue(IncDay(ProcedureSupport::DateOfText(AArgs.at(2)), 1)));
    }
    // The shown line of a sale is the debtor's debit; a reversal swaps it and gives the points back.
    const QString side = QStringLiteral("(CASE WHEN t.Debit = 1 THEN 1 ELSE -1 END)");
    const TDbResultSet rows = ASession.Query(
        QStringLiteral("SELECT t.DateStamp, t.FolioNumber, t.Pieces, w.WareName, t.PriceOverwrite * %1, c.CustomerNumber, "
                       "LTRIM(RTRIM(ISNULL(c.FirstName, '') + ' ' + ISNULL(c.LastName, ''))), t.Pieces * t.PriceOverwrite * %1, "
                       "t.Pieces * w.BonusPointsMinus * %1 "
                       "FROM Transactions t INNER JOIN Ware w ON w.WareNumber = t.WareNumber "
                       "INNER JOIN Folios f ON f.FolioNumber = t.FolioNumber "
                       "INNER JOIN ReservationAddress ra ON ra.AddressNumber = f.ReservationAddressNumber "
                       "INNER JOIN Customer c ON c.CustomerNumber = ra.Link "
                       "WHERE t.ShowOnBillFlag = 1 AND ISNULL(t.MovedDeleted, 0) = 0 AND t.Payment = 0 AND w.BonusPointsMinus > 0%2 "
                       "ORDER BY t.DateStamp, t.TransactionNumber")
            .arg(side, where),
        params);
    QList<QList<TDbValue>> result;
    for (int r = 0; r < rows.RowCount(); ++r)
        result << QList<TDbValue>{rows.Value(r, 0),
                                  TDbValue(IntegerOf(rows.Value(r, 1))),
                                  TDbValue(IntegerOf(rows.Value(r, 2))),
                                  TDbValue(ProcedureSupport::TextOf(rows.Value(r, 3))),
                                  TDbValue(MoneyOf(rows.Value(r, 4))),
                                  TDbValue(IntegerOf(rows.Value(r, 5))),
                                  TDbValue(ProcedureSupport::TextOf(rows.Value(r, 6))),
                                  TDbValue(MoneyOf(rows.Value(r, 7))),
                                  TDbValue(MoneyOf(rows.Value(r, 8)))};
    return result;
}

void TUnitController::Initialization()
{
    ReceiptContentRoutines::Register();
    for (const auto& [name, args, body] : {std::tuple{QStringLiteral("GetRoomOwnerNumber"), 2, &GetRoomOwnerNumber},
                                           std::tuple{QStringLiteral("ValidateRoomOwner"), 1, &ValidateRoomOwner}}) {
        TDbScalarFunctionDef def;
        def.Name = name;
        def.ArgCount = args;
        def.SessionBody = body;
        DbRegisterScalarFunction(def);
    }
    TDbScalarFunctionDef balance;
    balance.Name = QStringLiteral("GetFolioBalance");
    balance.ArgCount = 1;
    balance.SessionBody = &GetFolioBalance;
    balance.ResultType = TDbDataType::dtCurrency;
    DbRegisterScalarFunction(balance);
    DbRegisterScalarFunction({QStringLiteral("GetTransactionCount"), 5, {}, false, &GetTransactionCount});
    for (const auto& [name, args, body] : {std::tuple{QStringLiteral("GetBalance"), 2, &GetBalance},
                                           std::tuple{QStringLiteral("GetFolioBalanceByReference"), 3, &GetFolioBalanceByReference},
                                           std::tuple{QStringLiteral("GetBalanceAddressType"), 3, &GetBalanceAddressType}}) {
        TDbScalarFunctionDef def;
        def.Name = name;
        def.ArgCount = args;
        def.SessionBody = body;
        def.ResultType = TDbDataType::dtCurrency;
        DbRegisterScalarFunction(def);
    }

    DbRegisterTableFunction({.Name = QStringLiteral("GetTaxSpecReceipt"),
                             .ArgNames = {QStringLiteral("FolioNumber"), QStringLiteral("PkInvoice")},
                             .Columns = {QStringLiteral("TaxPercent MONEY"), QStringLiteral("Tax MONEY"), QStringLiteral("PriceXTax MONEY"),
                                         QStringLiteral("Price MONEY")},
                             .SessionBody = &GetTaxSpecReceipt});
    DbRegisterTableFunction({.Name = QStringLiteral("BonusPointReport"),
                             .ArgNames = {QStringLiteral("Customers"), QStringLiteral("BeginDate"), QStringLiteral("EndDate"),
                                          QStringLiteral("Unused"), QStringLiteral("Hotels"), QStringLiteral("ManualWaresOnly"),
                                          QStringLiteral("IncludeExpired")},
                             .Columns = {QStringLiteral("DateStamp DATETIME"), QStringLiteral("FolioNumber INTEGER"),
                                         QStringLiteral("Pieces INTEGER"), QStringLiteral("WareName TEXT"), QStringLiteral("Price MONEY"),
                                         QStringLiteral("CustomerNumber INTEGER"), QStringLiteral("CustomerName TEXT"),
                                         QStringLiteral("TotalPrice MONEY"), QStringLiteral("BonusPointsTotal MONEY")},
                             .SessionBody = &BonusPointReport});
    DbRegisterTableFunction({.Name = QStringLiteral("GetBalanceReceipt"),
                             .ArgNames = {QStringLiteral("FolioNumber"), QStringLiteral("PkInvoice")},
                             .Columns = {QStringLiteral("Price MONEY"), QStringLiteral("Tax MONEY")},
                             .SessionBody = &GetBalanceReceipt});
    TDbScalarFunctionDef taxAmount;
    taxAmount.Name = QStringLiteral("GetTaxAmount");
    taxAmount.ArgCount = 1;
    taxAmount.SessionBody = &GetTaxAmount;
    taxAmount.ResultType = TDbDataType::dtCurrency;
    DbRegisterScalarFunction(taxAmount);

    const auto integer = TDbDataType::dtInteger;
    const auto money = TDbDataType::dtCurrency;
    DbRegisterProcedure({QStringLiteral("GetTotalCheckFolio"),
                         {DbIn(QStringLiteral("Folio"), integer), DbIn(QStringLiteral("PkInvoice"), integer, TDbValue(0))},
                         &GetTotalCheckFolio});
    DbRegisterProcedure({QStringLiteral("ChargeAndCalcCancellationFee"),
                         {DbIn(QStringLiteral("ReferenceNumber"), integer), DbIn(QStringLiteral("GuestNumber"), integer, TDbValue(0)),
                          DbInOut(QStringLiteral("TotalAmount"), money, TDbValue(Currency())),
                          DbInOut(QStringLiteral("CancellationFeeAmount"), money, TDbValue(Currency())),
                          DbIn(QStringLiteral("FK_Department"), integer, TDbValue(0)),
                          DbIn(QStringLiteral("UserIDNumber"), integer, TDbValue(-1)),
                          DbIn(QStringLiteral("CountryNumber"), integer, TDbValue(-1)),
                          DbIn(QStringLiteral("AllGuestNumbers"), integer, TDbValue(0)),
                          DbIn(QStringLiteral("FirstAddressNumber"), integer, TDbValue(0)),
                          DbIn(QStringLiteral("IgnoreReservationStatuses"), integer, TDbValue(0)),
                          DbIn(QStringLiteral("CalcCancelledRes"), integer, TDbValue(0)),
                          DbIn(QStringLiteral("IncludeOutOfHouse"), integer, TDbValue(1))},
                         &ChargeAndCalcCancellationFee});
}

void TUnitController::Finalization() {}

}   // namespace EconomyRoutines

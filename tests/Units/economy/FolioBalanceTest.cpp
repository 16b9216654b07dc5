// Folio balances and posting lines as the reports read them, on the demo hotel: the balance
// function against the lines of a folio, the lines of a reservation's folios through the
// posting view, and their signed total by payment kind.
#include "tests/Units/economy/EconomyTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/database/DbRegistry.h"
#include "Units/data/BasicClient.h"
#include "Units/economy/EconomyRoutines.h"
#include "Units/economy/FolioFX.h"
#include "Units/economy/TransactionFX.h"
#include "tools/demo/DemoFixture.h"

namespace {

class TFolioBalanceTest : public TEconomyDemoTest {
protected:
    static Currency Money(const TDbValue& AValue) { return AValue.IsNull() ? Currency() : Currency(AValue.AsFloat()); }
    // A reservation row of a stay still in house, whose folio has sales and no payment yet.
    QStringList OpenStay() const
    {
        const TDbResultSet row = Query(QStringLiteral(
            "SELECT TOP 1 f.ReferenceNumber, f.GuestNumber, f.FolioNumber FROM Folios f JOIN Reservations r ON r.ReferenceNumber = "
            "f.ReferenceNumber AND r.GuestNumber = f.GuestNumber WHERE r.Status = 5 AND EXISTS (SELECT 1 FROM Transactions t "
            "WHERE t.FolioNumber = f.FolioNumber) ORDER BY f.FolioNumber"));
        if (row.RowCount() == 0)
            return {};
        return {row.Value(0, 0).AsString(), row.Value(0, 1).AsString(), row.Value(0, 2).AsString()};
    }
};

TEST_F(TFolioBalanceTest, TheBalanceIsTheShownSalesLessPaymentsWithoutMovedLines)
{
    const QStringList stay = OpenStay();
    ASSERT_EQ(stay.size(), 3);
    const int reference = stay.at(0).toInt();
    const int guest = stay.at(1).toInt();
    // The row's folios: a stay may have had a posting moved to a second one.
    const Currency sales = Money(Query(QStringLiteral("SELECT SUM(Pieces * PriceOverwrite) FROM Transactions WHERE FolioNumber IN "
                                                      "(SELECT FolioNumber FROM Folios WHERE ReferenceNumber = %1 AND GuestNumber = %2) "
                                                      "AND ShowOnBillFlag = 1 AND Payment = 0 AND MovedDeleted = 0")
                                           .arg(reference)
                                           .arg(guest))
                                     .Value(0, 0));
    ASSERT_GT(sales, Currency());
    Currency balance;
    ASSERT_TRUE(TFolioFX::GetBalance(balance, reference, guest));
    EXPECT_EQ(balance, sales);

    // A payment of 100 takes off, a deleted line counts no more.
    Execute(QStringLiteral("INSERT INTO Transactions (FolioNumber, GlobalTransactionNumber, OriginalGlobalTransactionNumber, AccountNumber, "
                           "WareNumber, Debit, Payment, Pieces, PriceOverwrite, ShowOnBillFlag, MovedDeleted, CurrencyNumber, DateStamp, "
                           "RealDateTimeforTransaction, UserIDNumber, FK_DepartmentNumber, TextOverwrite) VALUES (%1, 990001, 990001, 1, 1, 1, 3, 1, 100, "
                           "1, 0, 1, 0, 0, 1, 1, 'Cash')")
                .arg(stay.at(2)));
    const QString deleted = Query(QStringLiteral("SELECT MIN(TransactionNumber) FROM Transactions WHERE FolioNumber = %1 AND ShowOnBillFlag = 1 "
                                                 "AND Payment = 0 AND MovedDeleted = 0")
                                      .arg(stay.at(2)))
                                .Value(0, 0)
                                .AsString();
    const Currency gone = Money(Query(QStringLiteral("SELECT Pieces * PriceOverwrite FROM Transactions WHERE TransactionNumber = %1").arg(deleted)).Value(0, 0));
    Execute(QStringLiteral("UPDATE Transactions SET MovedDeleted = 1 WHERE TransactionNumber = %1").arg(deleted));
    ASSERT_TRUE(TFolioFX::GetBalance(balance, reference, guest));
    EXPECT_EQ(balance, sales - Currency(100) - gone);

    // A row without folios.
    ASSERT_TRUE(TFolioFX::GetBalance(balance, 9000001, 0));
    EXPECT_EQ(balance, Currency());
}

TEST_F(TFolioBalanceTest, AReservationsPostingLinesComeThroughThePostingView)
{
    const QStringList stay = OpenStay();
    ASSERT_EQ(stay.size(), 3);
    const int reference = stay.at(0).toInt();
    const int guest = stay.at(1).toInt();
    TTransactionFX lines(nullptr, TXState::GetDefaultState());
    lines.SelectFolioByReferenceNumber(reference, guest, TPaymentType::ptNotDefined, TYesNo::ynYes, TYesNo::ynYes);
    lines.Open();
    const TDbResultSet shown = Query(QStringLiteral("SELECT COUNT(*) FROM Transactions t JOIN Folios f ON f.FolioNumber = t.FolioNumber "
                                                    "WHERE f.ReferenceNumber = %1 AND f.GuestNumber = %2 AND t.ShowOnBillFlag = 1 "
                                                    "AND t.MovedDeleted = 0")
                                         .arg(reference)
                                         .arg(guest));
    EXPECT_EQ(lines.RecordCount(), shown.Value(0, 0).AsInteger());
    // The view's signed totals of the shown lines are the folio's balance.
    Currency viewTotal;
    for (lines.First(); !lines.Eof(); lines.Next()) {
        EXPECT_EQ(lines.FieldByName(QStringLiteral("Mark"))->AsInteger(), 0);
        viewTotal += lines.FieldByName(QStringLiteral("TotalPrice"))->AsCurrency();
    }
    Currency balance;
    ASSERT_TRUE(TFolioFX::GetBalance(balance, reference, guest));
    EXPECT_EQ(viewTotal, balance);
    // Sales, debited to the guest on the bill, count up in the posting total; a cash payment
    // posted as debit takes off.
    const Currency sales = Money(Query(QStringLiteral("SELECT SUM(PriceOverwrite) FROM Transactions WHERE FolioNumber IN (SELECT "
                                                      "FolioNumber FROM Folios WHERE ReferenceNumber = %1 AND GuestNumber = %2) "
                                                      "AND ShowOnBillFlag = 1 AND Payment = 0 AND Debit = 1 AND MovedDeleted = 0")
                                           .arg(reference)
                                           .arg(guest))
                                     .Value(0, 0));
    ASSERT_GT(sales, Currency());
    EXPECT_EQ(lines.CalcTotal({}, false), sales);
    EXPECT_EQ(lines.CalcTotal({TPaymentType::ptReceivedDeposit}, false), Currency());

    // A received deposit of 250, debited on the bill, read with the Transactions columns alone.
    Execute(QStringLiteral("INSERT INTO Transactions (FolioNumber, GlobalTransactionNumber, OriginalGlobalTransactionNumber, AccountNumber, "
                           "WareNumber, Debit, Payment, Pieces, PriceOverwrite, ShowOnBillFlag, MovedDeleted, CurrencyNumber, DateStamp, "
                           "RealDateTimeforTransaction, UserIDNumber, FK_DepartmentNumber, GuestNumber, TextOverwrite) VALUES (%1, 990002, 990002, 1, 1, 1, "
                           "%2, 1, 250, 1, 0, 1, 0, 0, 1, 1, %3, 'Deposit')")
                .arg(stay.at(2))
                .arg(int(TPaymentType::ptReceivedDeposit))
                .arg(guest));
    TTransactionFX deposits(nullptr, TXState::GetDefaultState());
    deposits.SelectFolioByReferenceNumber(reference, guest, TPaymentType::ptReceivedDeposit, TYesNo::ynYes, TYesNo::ynYes);
    deposits.Open();
    ASSERT_EQ(deposits.RecordCount(), 1);
    EXPECT_EQ(deposits.FindField(QStringLiteral("TransText")), nullptr);
    EXPECT_EQ(deposits.CalcTotal({TPaymentType::ptReceivedDeposit}, false), Currency(-250));
}

// The lines of several reservations read at once and summed per folio give each reservation
// row its own total, for every line and for the received deposits alone.
TEST_F(TFolioBalanceTest, TheLinesOfSeveralReservationsSummedPerFolioAreEachRowsOwnTotal)
{
    const TDbResultSet chosen = Query(QStringLiteral(
        "SELECT TOP 12 f.ReferenceNumber FROM Folios f WHERE EXISTS (SELECT 1 FROM Transactions t WHERE t.FolioNumber = "
        "f.FolioNumber AND t.ShowOnBillFlag = 1) GROUP BY f.ReferenceNumber ORDER BY COUNT(DISTINCT f.GuestNumber) DESC, "
        "f.ReferenceNumber"));
    ASSERT_GT(chosen.RowCount(), 1);
    QStringList references;
    for (int i = 0; i < chosen.RowCount(); ++i)
        references << chosen.Value(i, 0).AsString();
    // A received deposit on one of them, so that the deposits' totals are not all nothing.
    const TDbResultSet folio = Query(QStringLiteral("SELECT TOP 1 FolioNumber, GuestNumber FROM Folios WHERE ReferenceNumber = %1 "
                                                    "ORDER BY FolioNumber")
                                         .arg(references.first()));
    Execute(QStringLiteral("INSERT INTO Transactions (FolioNumber, GlobalTransactionNumber, OriginalGlobalTransactionNumber, AccountNumber, "
                           "WareNumber, Debit, Payment, Pieces, PriceOverwrite, ShowOnBillFlag, MovedDeleted, CurrencyNumber, DateStamp, "
                           "RealDateTimeforTransaction, UserIDNumber, FK_DepartmentNumber, GuestNumber, TextOverwrite) VALUES (%1, 990003, 990003, 1, 1, 1, "
                           "%2, 1, 175, 1, 0, 1, 0, 0, 1, 1, %3, 'Deposit')")
                .arg(folio.Value(0, 0).AsString())
                .arg(int(TPaymentType::ptReceivedDeposit))
                .arg(folio.Value(0, 1).AsString()));
    const TDbResultSet folios = Query(QStringLiteral("SELECT FolioNumber, ReferenceNumber, GuestNumber FROM Folios WHERE ReferenceNumber IN (%1)")
                                          .arg(references.join(QLatin1Char(','))));
    QHash<int, QPair<int, int>> rowOfFolio;
    for (int i = 0; i < folios.RowCount(); ++i)
        rowOfFolio.insert(int(folios.Value(i, 0).AsInteger()), {int(folios.Value(i, 1).AsInteger()), int(folios.Value(i, 2).AsInteger())});
    const TSetOfPaymentTypes kinds[] = {{}, {TPaymentType::ptReceivedDeposit}};
    for (const TSetOfPaymentTypes& kind : kinds) {
        TTransactionFX all(nullptr, TXState::GetDefaultState());
        all.SelectFolioByReferenceNumbers(references.join(QLatin1Char(',')), TPaymentType::ptNotDefined, TYesNo::ynYes);
        all.Open();
        QHash<QPair<int, int>, Currency> sums;
        const QHash<int, Currency> byFolio = all.CalcTotalsByFolio(kind);
        for (auto it = byFolio.constBegin(); it != byFolio.constEnd(); ++it) {
            ASSERT_TRUE(rowOfFolio.contains(it.key())) << it.key();
            sums[rowOfFolio.value(it.key())] += it.value();
        }
        int rows = 0, nonZero = 0;
        QSet<QPair<int, int>> seen;
        for (const QPair<int, int>& row : rowOfFolio) {
            if (seen.contains(row))
                continue;
            seen << row;
            TTransactionFX own(nullptr, TXState::GetDefaultState());
            own.SelectFolioByReferenceNumber(row.first, row.second, TPaymentType::ptNotDefined, TYesNo::ynYes, TYesNo::ynYes);
            own.Open();
            const Currency expected = own.CalcTotal(kind, false);
            EXPECT_EQ(TTransactionFX::TotalWithoutDust(sums.value(row)), expected) << row.first << "/" << row.second;
            ++rows;
            nonZero += expected != Currency() ? 1 : 0;
        }
        EXPECT_GT(rows, references.size() - 1);
        EXPECT_GT(nonZero, 0);
    }
}

} // namespace

namespace {

TEST_F(TFolioBalanceTest, TheTotalOfWareGroupKindsSumsLineTotalsOrPiecesByTheirSideAndSkipsMovedOnes)
{
    // A stay that has checked out: its balance was paid at once, debited on the bill.
    const TDbResultSet paid = Query(QStringLiteral(
        "SELECT TOP 1 f.ReferenceNumber, f.FolioNumber FROM Folios f WHERE EXISTS (SELECT 1 FROM Transactions t WHERE "
        "t.FolioNumber = f.FolioNumber AND t.Payment > 0 AND t.ShowOnBillFlag = 1) ORDER BY f.FolioNumber"));
    ASSERT_EQ(paid.RowCount(), 1);
    const int reference = paid.Value(0, 0).AsInteger();
    const auto sum = [&](const QString& ACondition) {
        return Money(Query(QStringLiteral("SELECT SUM(t.Pieces * t.PriceOverwrite) FROM Transactions t JOIN Folios f ON f.FolioNumber = "
                                          "t.FolioNumber JOIN Ware w ON w.WareNumber = t.WareNumber JOIN Waregroups g ON "
                                          "g.WareGroupNumber = w.WareGroupNumber WHERE f.ReferenceNumber = %1 AND t.ShowOnBillFlag = 1 "
                                          "AND t.MovedDeleted = 0 AND %2")
                               .arg(reference)
                               .arg(ACondition))
                         .Value(0, 0));
    };
    const Currency payments = sum(QStringLiteral("g.Payment = %1").arg(int(TWareGroupType::wgtpayment)));
    const Currency rooms = sum(QStringLiteral("g.Payment = %1").arg(int(TWareGroupType::wgtRooms)));
    ASSERT_GT(payments, Currency());
    ASSERT_GT(rooms, Currency());
    // One piece's price of each, signed as the folio counts it, by the debit side.
    const auto perPiece = [&](const QString& ACondition) {
        return Money(Query(QStringLiteral("SELECT SUM(CASE WHEN t.Debit = 1 THEN 1 ELSE -1 END * v.Amount) FROM TFolioTransactionsView v "
                                          "JOIN Transactions t ON t.TransactionNumber = v.TransactionNumber JOIN Folios f ON f.FolioNumber = "
                                          "v.FolioNumber WHERE f.ReferenceNumber = %1 AND v.ShowOnBillFlag = 1 AND v.MovedDeleted = 0 "
                                          "AND v.WareGroupPayment = %2")
                               .arg(reference)
                               .arg(ACondition))
                         .Value(0, 0));
    };

    TTransactionFX lines(nullptr, TXState::GetDefaultState());
    lines.SelectFolioByReferenceNumber(reference, 0, TPaymentType::ptNotDefined, TYesNo::ynYes, TYesNo::ynUndefined);
    lines.Open();
    const struct {
        Set<TWareGroupType> Kinds;
        bool LookAtDebit;
        Currency Expected;
    } cases[] = {
        // Line totals: sales up, payments down.
        {{TWareGroupType::wgtpayment}, false, Currency() - payments},
        {{TWareGroupType::wgtRooms}, false, rooms},
        {{TWareGroupType::wgtpayment, TWareGroupType::wgtRooms}, false, rooms - payments},
        {{TWareGroupType::wgtFee}, false, Currency()},
        // By the debit side, a piece each.
        {{TWareGroupType::wgtpayment}, true, perPiece(QString::number(int(TWareGroupType::wgtpayment)))},
        {{TWareGroupType::wgtRooms}, true, perPiece(QString::number(int(TWareGroupType::wgtRooms)))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lines.Total(c.Kinds, c.LookAtDebit, false), c.Expected);

    // A line the select keeps but marked moved away counts only when asked for.
    lines.First();
    while (!lines.Eof() && lines.FieldByName(QStringLiteral("WareGroupPayment"))->AsInteger() != int(TWareGroupType::wgtpayment))
        lines.Next();
    ASSERT_FALSE(lines.Eof());
    const Currency moved = lines.FieldByName(QStringLiteral("TotalPrice"))->AsCurrency();
    lines.Edit();
    lines.FieldByName(QStringLiteral("Mark"))->SetAsInteger(int(TFolioLineMark::flmMovedAway));
    lines.Post();
    EXPECT_EQ(lines.Total({TWareGroupType::wgtpayment}, false, false), Currency() - payments - moved);
    EXPECT_EQ(lines.Total({TWareGroupType::wgtpayment}, false, true), Currency() - payments);
}

TEST_F(TFolioBalanceTest, TheBalanceFunctionsAreTheFolioViewsSumsOfTheShownStandingLines)
{
    const TDbResultSet folios = Query(QStringLiteral("SELECT TOP 2 FolioNumber FROM Folios f WHERE EXISTS (SELECT 1 FROM Transactions t "
                                                     "WHERE t.FolioNumber = f.FolioNumber) ORDER BY FolioNumber"));
    ASSERT_EQ(folios.RowCount(), 2);
    const int folio = folios.Value(0, 0).AsInteger();
    const int other = folios.Value(1, 0).AsInteger();
    const int transferWare = Int(QStringLiteral("SELECT MIN(w.WareNumber) FROM Ware w JOIN Waregroups g ON g.WareGroupNumber = w.WareGroupNumber "
                                                "WHERE g.Payment = 5"));
    ASSERT_GT(transferWare, 0);
    const auto balance = [&](int AFolio) { return Money(Query(QStringLiteral("SELECT dbo.GetFolioBalance(%1)").arg(AFolio)).Value(0, 0)); };
    const Currency before = balance(folio);
    const Currency otherBefore = balance(other);

    // Every kind of line the sums must take or leave as the view does: sales and payments by
    // their side, a transfer, a payment on a transfer ware, lines deleted, moved away and moved
    // in and a counter-line.
    const struct {
        int Folio, Number, Ware, Debit, Payment, Pieces, Price, Shown;
        int MovedDeleted;
        int MovedTo;   // 0: none
    } lines[] = {
        {folio, 990101, 2, 1, 0, 2, 50, 1, 0, 0},                   // a sale: +100
        {folio, 990102, 2, 1, 3, 1, 70, 1, 0, 0},                   // a cash payment: -70
        {folio, 990103, transferWare, 0, 5, 1, 30, 1, 0, 0},        // a transfer: -30
        {folio, 990104, transferWare, 1, 3, 1, 20, 1, 0, 0},        // a payment on a transfer ware: +20
        {folio, 990106, 2, 1, 0, 1, 500, 1, 1, 0},                  // deleted
        {folio, 990107, 2, 1, 0, 1, 40, 1, 1, other},               // moved away to the other folio
        {other, 990107, 2, 1, 0, 1, 40, 1, 0, 0},                   // ... and there: +40
        {folio, 990108, 2, 0, 0, 1, 900, 0, 0, 0},                  // a counter-line
    };
    for (const auto& l : lines)
        Execute(QStringLiteral("INSERT INTO Transactions (FolioNumber, GlobalTransactionNumber, OriginalGlobalTransactionNumber, AccountNumber, "
                               "WareNumber, Debit, Payment, Pieces, PriceOverwrite, ShowOnBillFlag, MovedDeleted, MovedFolioNr, CurrencyNumber, "
                               "DateStamp, RealDateTimeforTransaction, UserIDNumber, FK_DepartmentNumber, TextOverwrite) VALUES (%1, %2, %2, 1, %3, %4, "
                               "%5, %6, %7, %8, %9, %10, 1, 0, 0, 1, 1, '')")
                    .arg(l.Folio)
                    .arg(l.Number)
                    .arg(l.Ware)
                    .arg(l.Debit)
                    .arg(l.Payment)
                    .arg(l.Pieces)
                    .arg(l.Price)
                    .arg(l.Shown)
                    .arg(QString::number(l.MovedDeleted), l.MovedTo > 0 ? QString::number(l.MovedTo) : QStringLiteral("NULL")));
    EXPECT_EQ(balance(folio), before + Currency(20));
    EXPECT_EQ(balance(other), otherBefore + Currency(40));

    // Each function against the view's sum of the same folios' shown standing lines, for every
    // folio, every reservation row with folios and every reservation.
    const QString view = QStringLiteral("SELECT SUM(v.TotalPrice) FROM TFolioTransactionsView v JOIN Folios vf ON vf.FolioNumber = v.FolioNumber "
                                        "WHERE v.ShowOnBillFlag = 1 AND ISNULL(v.MovedDeleted, 0) = 0 AND %1");
    const struct {
        const char* Name;
        QString Rows, Function, Folios;
    } cases[] = {
        {"GetFolioBalance", QStringLiteral("SELECT FolioNumber FROM Folios"), QStringLiteral("dbo.GetFolioBalance(r.FolioNumber)"),
         QStringLiteral("vf.FolioNumber = r.FolioNumber")},
        {"GetBalance of a row", QStringLiteral("SELECT DISTINCT ReferenceNumber, GuestNumber FROM Folios"),
         QStringLiteral("dbo.GetBalance(r.ReferenceNumber, r.GuestNumber)"),
         QStringLiteral("vf.ReferenceNumber = r.ReferenceNumber AND vf.GuestNumber = r.GuestNumber")},
        {"GetBalance of a reservation", QStringLiteral("SELECT DISTINCT ReferenceNumber FROM Folios"),
         QStringLiteral("dbo.GetBalance(r.ReferenceNumber, 0)"), QStringLiteral("vf.ReferenceNumber = r.ReferenceNumber")},
        {"GetFolioBalanceByReference", QStringLiteral("SELECT DISTINCT ReferenceNumber, GuestNumber FROM Folios"),
         QStringLiteral("dbo.GetFolioBalanceByReference(r.ReferenceNumber, r.GuestNumber, '2,%1')").arg(transferWare),
         QStringLiteral("vf.ReferenceNumber = r.ReferenceNumber AND vf.GuestNumber = r.GuestNumber AND v.WareNumber IN (2, %1)").arg(transferWare)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_GT(Int(QStringLiteral("SELECT COUNT(*) FROM (%1) r").arg(c.Rows)), 1);
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM (%1) r WHERE ABS(ISNULL(%2, 0) - ISNULL((%3), 0)) > 0.00005")
                          .arg(c.Rows, c.Function, view.arg(c.Folios))),
                  0);
    }
}

} // namespace

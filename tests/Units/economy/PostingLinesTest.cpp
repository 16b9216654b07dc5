// Posting lines as the folio reads them, on the demo hotel: every posting balances, a folio's
// total through SelectFolio is its shown sales less its shown payments, moved and deleted
// postings come only with their content set; then the totals, counts and rollback selection
// over folios whose postings the posting writer makes for each case.
#include "tests/Units/economy/EconomyTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/economy/PostingWriter.h"
#include "Units/economy/TransactionFX.h"
#include "Units/foundation/FolioKL.h"

namespace {

using PT = TPaymentType;
using CO = TCountOption;
using FCT = TFolioContentType;

class TPostingLinesTest : public TEconomyDemoTest {
protected:
    // The shown lines of a folio through SelectFolio, open.
    std::unique_ptr<TTransactionFX> OpenFolio(int AFolio, TFolioContentTypeSet ASet = {FCT::fctUndefined}) const
    {
        auto lines = std::make_unique<TTransactionFX>(nullptr, TXState::GetDefaultState());
        lines->SetMovedDeletedSet(ASet);
        lines->SelectFolio(true);
        lines->Properties->SetFolioNumber(AFolio);
        lines->Open();
        return lines;
    }

    // An empty folio of no reservation.
    int NewFolio() const
    {
        Execute(QStringLiteral("INSERT INTO Folios (OpenFolio) VALUES (1)"));
        return Int(QStringLiteral("SELECT MAX(FolioNumber) FROM Folios"));
    }

    // One posting through the writer: a sale of the minibar (25 % VAT) or a payment of that
    // kind in cash, on the day; changed by AChange before it is written.
    TPosting Post(int AFolio, Currency APrice, PT APayment = PT::ptNotDefined, int ADaysAgo = 0,
                  const std::function<void(TPostingWriter&, TPosting&)>& AChange = {}) const
    {
        TPostingAccounts accounts;
        accounts.Debtor = Int(QStringLiteral("SELECT MIN(AccountNumber) FROM Accounts WHERE AccountType = %1").arg(int(TAccountType::atDebitor)));
        accounts.Vat = Int(QStringLiteral("SELECT MIN(AccountNumber) FROM Accounts WHERE AccountType = %1").arg(int(TAccountType::atVAT)));
        accounts.ReceivedDeposit = Int(QStringLiteral("SELECT ResultAccountNumber FROM Ware WHERE WareName = 'Cash'"));
        const bool payment = APayment != PT::ptNotDefined;
        const QString ware = payment ? QStringLiteral("Cash") : QStringLiteral("Minibar");
        TPostingRequest r;
        r.FolioNumber = AFolio;
        r.WareNumber = Int(QStringLiteral("SELECT WareNumber FROM Ware WHERE WareName = '%1'").arg(ware));
        r.WareAccount = Int(QStringLiteral("SELECT ResultAccountNumber FROM Ware WHERE WareName = '%1'").arg(ware));
        r.Price = APrice;
        r.VatPercent = payment ? Currency() : Currency(25);
        r.Payment = APayment;
        r.Text = ware;
        r.At = IncDay(TDateTime(DateTimeFromQDate(TDemoFixture::DefaultToday()).Value() + 0.5), -ADaysAgo);
        r.Day = DateOf(r.At);
        r.User = 1;
        r.Department = 1;
        r.CurrencyNumber = 1;
        TDbEngine engine(DatabaseFile);
        const auto session = engine.CreateSession();
        TSessionPostingStore store(*session);
        TPostingWriter writer(store, accounts);
        TPosting posting = payment ? writer.Payment(r) : writer.Sale(r);
        if (AChange)
            AChange(writer, posting);
        writer.Write(posting);
        return posting;
    }

    // A receipt holding the posting's shown lines.
    void Print(const TPosting& APosting) const
    {
        const int receipt = Int(QStringLiteral("SELECT MAX(PkInvoice) FROM Invoice")) + 1;
        Execute(QStringLiteral("INSERT INTO Invoice (PkInvoice, BillNumber, ReceiptNumber, ReceiptType, CreatedDate, FkCustomerHotel, "
                               "FkDepartment, FkStaff, FkCountry, CopyPrinted, DebtCollection) SELECT %1, BillNumber, ReceiptNumber, 1, "
                               "CreatedDate, FkCustomerHotel, FkDepartment, FkStaff, FkCountry, 0, 0 FROM Invoice WHERE PkInvoice = "
                               "(SELECT MIN(PkInvoice) FROM Invoice)")
                    .arg(receipt));
        for (const TPostingLine& line : APosting.Lines)
            if (line.ShowOnBillFlag)
                Execute(QStringLiteral("INSERT INTO InvoiceTransactionXTab (FkInvoice, FkTransaction) VALUES (%1, %2)")
                            .arg(receipt)
                            .arg(line.TransactionNumber));
    }
};

// --- the demo

TEST_F(TPostingLinesTest, EveryDemoPostingBalancesAndASaleIsItsDebtorRevenueAndVatLines)
{
    EXPECT_GT(Int(QStringLiteral("SELECT COUNT(DISTINCT GlobalTransactionNumber) FROM Transactions")), 100);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM (SELECT GlobalTransactionNumber FROM Transactions GROUP BY GlobalTransactionNumber "
                                 "HAVING ABS(SUM(CASE WHEN Debit = 1 THEN 1 ELSE -1 END * Pieces * PriceOverwrite)) > 0.00005) x")),
              0);
    // The shown line of a sale is the debtor's, debited; its others credit revenue and VAT. A
    // sale of a negative amount (an agency's commission taken off the bill) swaps every side.
    const QString credited = QStringLiteral("SELECT c.GlobalTransactionNumber FROM Transactions c INNER JOIN Ware cw ON cw.WareNumber = c.WareNumber "
                                            "INNER JOIN WareGroups cg ON cg.WareGroupNumber = cw.WareGroupNumber WHERE c.ShowOnBillFlag = 1 "
                                            "AND c.Debit = 0 AND c.Payment = 0 AND cg.Payment = 5");
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM Transactions t JOIN Accounts a ON a.AccountNumber = t.AccountNumber WHERE t.Payment = 0 "
                                 "AND t.ShowOnBillFlag = 1 AND NOT (a.AccountType = 5 AND (t.Debit = 1 OR t.GlobalTransactionNumber IN (%1)) "
                                 "AND t.MovedDeleted = 0) AND t.MovedFolioNr IS NULL AND t.MovedDeleted = 0")
                      .arg(credited)),
              0);
    EXPECT_GT(Int(QStringLiteral("SELECT COUNT(*) FROM (%1) x").arg(credited)), 0);
    // A menu's or a transfer's postings carry a revenue and a VAT line per ware behind them
    // (on both folios of a transfer); the shown line's ware is the menu or the transfer.
    const QString menuOrTransfer = QStringLiteral(
        "SELECT m.GlobalTransactionNumber FROM Transactions m INNER JOIN Ware mw ON mw.WareNumber = m.WareNumber "
        "WHERE m.ShowOnBillFlag = 1 AND (mw.Type = 4 OR m.WareNumber IN (SELECT MenuNumber FROM MenuWareXtab))");
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM (SELECT t.GlobalTransactionNumber FROM Transactions t JOIN Accounts a ON a.AccountNumber = "
                                 "t.AccountNumber WHERE t.Payment = 0 AND t.MovedDeleted = 0 AND t.GlobalTransactionNumber NOT IN (%1) "
                                 "GROUP BY t.GlobalTransactionNumber, t.FolioNumber "
                                 "HAVING SUM(CASE WHEN a.AccountType IN (2, 3) AND t.Debit = (CASE WHEN t.GlobalTransactionNumber IN (%2) "
                                 "THEN 1 ELSE 0 END) THEN 1 ELSE 0 END) <> 2 OR COUNT(*) <> 3) x")
                      .arg(menuOrTransfer, credited)),
              0);
    EXPECT_GT(Int(QStringLiteral("SELECT COUNT(DISTINCT GlobalTransactionNumber) FROM (%1) x").arg(menuOrTransfer)), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM (SELECT t.GlobalTransactionNumber FROM Transactions t JOIN Accounts a ON a.AccountNumber = "
                                 "t.AccountNumber WHERE t.ShowOnBillFlag = 0 AND t.MovedDeleted = 0 AND t.GlobalTransactionNumber IN (%1) "
                                 "GROUP BY t.GlobalTransactionNumber, t.FolioNumber, t.WareNumber "
                                 "HAVING SUM(CASE WHEN a.AccountType = 2 THEN 1 ELSE 0 END) <> 1 OR SUM(CASE WHEN a.AccountType = 3 THEN 1 ELSE 0 END) <> 1 "
                                 "OR COUNT(*) <> 2) x")
                      .arg(menuOrTransfer)),
              0);
}

TEST_F(TPostingLinesTest, EveryFoliosTotalIsItsShownSalesLessItsShownPayments)
{
    // A transfer is a charge on the folio it arrives on (debited) and a credit on the other; a
    // sale credited (a commission off the bill) counts against the folio.
    const TDbResultSet folios = Query(QStringLiteral(
        "SELECT f.FolioNumber, (SELECT SUM(CASE WHEN t.Payment IN (0, 5) AND t.Debit = 1 THEN 1 ELSE -1 END "
        "* t.Pieces * t.PriceOverwrite) FROM Transactions t "
        "WHERE t.FolioNumber = f.FolioNumber AND t.ShowOnBillFlag = 1 AND t.MovedDeleted = 0) FROM Folios f ORDER BY f.FolioNumber"));
    ASSERT_GT(folios.RowCount(), 10);
    int owing = 0;
    for (int i = 0; i < folios.RowCount(); ++i) {
        const int folio = folios.Value(i, 0).AsInteger();
        const Currency expected = folios.Value(i, 1).IsNull() ? Currency() : Currency(folios.Value(i, 1).AsFloat());
        const auto lines = OpenFolio(folio);
        EXPECT_EQ(lines->Total({}, false, false), expected) << folio;
        owing += expected > Currency();
    }
    EXPECT_GT(owing, 0);
    // The balance function reads the same lines.
    const int some = folios.Value(folios.RowCount() / 2, 0).AsInteger();
    EXPECT_EQ(Money(QStringLiteral("SELECT dbo.GetFolioBalance(%1)").arg(some)), OpenFolio(some)->Total({}, false, false));
}

TEST_F(TPostingLinesTest, MovedAndDeletedPostingsComeOnlyWithTheirContentSet)
{
    const int deletedFolio = Int(QStringLiteral("SELECT MIN(FolioNumber) FROM Transactions WHERE MovedDeleted = 1 AND MovedFolioNr IS NULL"));
    const int deleted = Int(QStringLiteral("SELECT MIN(GlobalTransactionNumber) FROM Transactions WHERE FolioNumber = %1 AND MovedDeleted = 1").arg(deletedFolio));
    const int movedFolio = Int(QStringLiteral("SELECT MIN(FolioNumber) FROM Transactions WHERE MovedFolioNr > 0"));
    const int moved = Int(QStringLiteral("SELECT MIN(GlobalTransactionNumber) FROM Transactions WHERE FolioNumber = %1 AND MovedFolioNr > 0").arg(movedFolio));
    const int target = Int(QStringLiteral("SELECT MIN(MovedFolioNr) FROM Transactions WHERE GlobalTransactionNumber = %1").arg(moved));
    ASSERT_GT(deleted, 0);
    ASSERT_GT(moved, 0);
    ASSERT_GT(target, 0);
    const auto shows = [&](int AFolio, int AGlobal, TFolioContentTypeSet ASet) {
        const auto lines = OpenFolio(AFolio, ASet);
        int count = 0;
        for (lines->First(); !lines->Eof(); lines->Next())
            count += lines->Properties->GlobalTransactionNumber() == AGlobal;
        return count;
    };
    const struct {
        TFolioContentTypeSet Set;
        int Deleted, Moved;   // shown lines of each posting on its source folio
    } cases[] = {
        {{}, 0, 0},
        {{FCT::fctUndefined}, 0, 0},
        {{FCT::fctDeleted}, 1, 0},
        {{FCT::fctMoved}, 0, 2},   // the line and its counter-entry
        {{FCT::fctDeleted, FCT::fctMoved}, 1, 2},
        {{FCT::fctUndefined, FCT::fctDeleted}, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shows(deletedFolio, deleted, c.Set), c.Deleted) << c.Set.ToBits();
        EXPECT_EQ(shows(movedFolio, moved, c.Set), c.Moved) << c.Set.ToBits();
        // On the folio it moved to the posting is active.
        EXPECT_EQ(shows(target, moved, c.Set), 1) << c.Set.ToBits();
    }
    // The view marks each: deleted, moved away, moved in.
    const auto mark = [&](int AFolio, int AGlobal) {
        return Int(QStringLiteral("SELECT MIN(Mark) FROM TFolioTransactionsView WHERE FolioNumber = %1 AND GlobalTransactionNumber = %2 "
                                  "AND ShowOnBillFlag = 1")
                       .arg(AFolio)
                       .arg(AGlobal));
    };
    EXPECT_EQ(mark(deletedFolio, deleted), int(TFolioLineMark::flmDeleted));
    EXPECT_EQ(mark(movedFolio, moved), int(TFolioLineMark::flmMovedAway));
    EXPECT_EQ(mark(target, moved), int(TFolioLineMark::flmMovedIn));
    EXPECT_EQ(Int(QStringLiteral("SELECT MIN(MovedFromFolioNumber) FROM TFolioTransactionsView WHERE FolioNumber = %1 AND "
                                 "GlobalTransactionNumber = %2").arg(target).arg(moved)),
              movedFolio);
    EXPECT_EQ(Int(QStringLiteral("SELECT MIN(MovedFolioReferenceNumber) FROM TFolioTransactionsView WHERE FolioNumber = %1 AND "
                                 "GlobalTransactionNumber = %2").arg(movedFolio).arg(moved)),
              Int(QStringLiteral("SELECT ReferenceNumber FROM Folios WHERE FolioNumber = %1").arg(target)));
}

// --- cases the writer makes

TEST_F(TPostingLinesTest, EmptyClosedAndTinyTotals)
{
    const int empty = NewFolio();
    const auto none = OpenFolio(empty);
    EXPECT_EQ(none->Total({}, false, false), Currency());
    EXPECT_EQ(none->CalcTotal({}, false), Currency());
    EXPECT_EQ(none->CountOnFolio(TSetOfPaymentTypes{}, TDateTime(0), {}), 0);
    TTransactionFX closed(nullptr, TXState::GetDefaultState());
    closed.SelectFolio(true);
    EXPECT_EQ(closed.Total({}, false, false), Currency(-1));
    EXPECT_EQ(closed.CountOnFolio(TSetOfPaymentTypes{}, TDateTime(0), {}), 0);

    const struct {
        int64_t Raw;
        int64_t Expected;
    } cases[] = {{40, 0}, {100, 100}, {-40, 0}};   // 0.004, 0.01, -0.004
    for (const auto& c : cases) {
        const int folio = NewFolio();
        Post(folio, Currency::FromRaw(c.Raw));
        const auto lines = OpenFolio(folio);
        EXPECT_EQ(lines->Total({}, false, false).Raw(), c.Expected) << c.Raw;
        EXPECT_EQ(lines->CalcTotal({}, false).Raw(), c.Expected) << c.Raw;
        EXPECT_EQ(lines->TotalCached().Raw(), c.Expected) << c.Raw;
    }
}

TEST_F(TPostingLinesTest, SignsOfSalesPaymentsAndTransfersInTheTotals)
{
    const int folio = NewFolio();
    const int other = NewFolio();
    Post(folio, Currency(100));
    Post(folio, Currency(100), PT::ptCash);
    // A transfer of 100 from the other folio to this one: debited here.
    {
        TDbEngine engine(DatabaseFile);
        const auto session = engine.CreateSession();
        TSessionPostingStore store(*session);
        TPostingAccounts accounts;
        accounts.Debtor = Int(QStringLiteral("SELECT MIN(AccountNumber) FROM Accounts WHERE AccountType = 5"));
        TPostingWriter writer(store, accounts);
        TPostingRequest r;
        r.FolioNumber = other;
        r.WareNumber = Int(QStringLiteral("SELECT WareNumber FROM Ware WHERE WareName = 'Cash'"));
        r.Price = Currency(100);
        r.Text = QStringLiteral("Transfer to room 101");
        r.At = DateTimeFromQDate(TDemoFixture::DefaultToday());
        r.User = r.Department = r.CurrencyNumber = 1;
        TPosting transfer = writer.Transfer(r, folio, QStringLiteral("Transfer from room 102"));
        writer.Write(transfer);
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM TransactionTransactionXtab WHERE FK_TransactionNumber1 = %1 AND "
                                     "FK_TransactionNumber2 = %2")
                          .arg(transfer.Lines.at(0).TransactionNumber)
                          .arg(transfer.Lines.at(1).TransactionNumber)),
                  1);
    }
    const auto lines = OpenFolio(folio);
    const struct {
        TSetOfPaymentTypes Kinds;
        int Expected;
    } cases[] = {{{PT::ptNotDefined}, 100}, {{PT::ptCash}, -100}, {{PT::ptTransfer}, 100}, {{}, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(lines->CalcTotal(c.Kinds, false), Currency(c.Expected)) << c.Kinds.ToBits();
    // The view signs its totals alike: the sale and the transfer owed, the payment paid.
    EXPECT_EQ(lines->Total({}, false, false), Currency(100));
    EXPECT_EQ(OpenFolio(other)->Total({}, false, false), Currency(-100));
    // The transfer's source counts with coIgnoreTransferDest, its destination not.
    EXPECT_EQ(lines->CountOnFolio(TSetOfPaymentTypes{PT::ptTransfer}, TDateTime(0), {CO::coIgnoreTransferDest}), 0);
    EXPECT_EQ(OpenFolio(other)->CountOnFolio(TSetOfPaymentTypes{PT::ptTransfer}, TDateTime(0), {CO::coIgnoreTransferDest}), 1);
}

TEST_F(TPostingLinesTest, CountOptionsOverPrintedUnprintedAndZeroPricedLines)
{
    const int folio = NewFolio();
    Print(Post(folio, Currency(100)));
    Post(folio, Currency());
    Post(folio, Currency(50));
    Post(folio, Currency(-50));
    const auto lines = OpenFolio(folio);
    ASSERT_EQ(lines->RecordCount(), 4);
    const struct {
        TCountOptionSet Options;
        int Expected;
    } cases[] = {
        {{CO::coPrinted}, 1},
        {{CO::coPrinted, CO::coIgnore0Price}, 2},
        {{CO::coUnprinted}, 3},
        {{CO::coUnprinted, CO::coIgnore0Price}, 2},
        {{CO::coUnprinted, CO::coInvertedCount}, 1},
        {{CO::coUnprinted, CO::coBreakOnFirstMatch}, 1},
        {{CO::coUseSum, CO::coUnprinted}, 0},   // +50 and -50
        {{CO::coUseSum, CO::coPrinted}, 1},
    };
    lines->Last();
    const int at = lines->Properties->TransactionNumber();
    for (const auto& c : cases) {
        EXPECT_EQ(lines->CountOnFolio(TSetOfPaymentTypes{}, TDateTime(0), c.Options), c.Expected) << c.Options.ToBits();
        EXPECT_EQ(lines->Properties->TransactionNumber(), at);   // the position is kept
    }
    // Of another day nothing counts.
    EXPECT_EQ(lines->CountOnFolio(TSetOfPaymentTypes{}, IncDay(DateTimeFromQDate(TDemoFixture::DefaultToday()), 1), {}), 0);
    EXPECT_EQ(lines->CountOnFolio(TSetOfPaymentTypes{}, DateTimeFromQDate(TDemoFixture::DefaultToday()), {}), 4);
    EXPECT_FALSE(lines->AllPrinted(false));

    // A folio whose lines are all on receipts: the inverted count of the unprinted counts all.
    const int printed = NewFolio();
    Print(Post(printed, Currency(10)));
    Print(Post(printed, Currency(20)));
    const auto all = OpenFolio(printed);
    EXPECT_EQ(all->CountOnFolio(TSetOfPaymentTypes{}, TDateTime(0), {CO::coUnprinted, CO::coInvertedCount}), 2);
    EXPECT_TRUE(all->AllPrinted(true));

    // The payment kinds of the matching rows replace the set.
    const int mixed = NewFolio();
    Post(mixed, Currency(30), PT::ptLedger);
    Print(Post(mixed, Currency(30), PT::ptCash));
    const auto payments = OpenFolio(mixed);
    TSetOfPaymentTypes kinds{PT::ptLedger, PT::ptVoucher, PT::ptCash};
    EXPECT_EQ(payments->UnprintedLedgerVoucher(kinds), 1);
    EXPECT_EQ(kinds, (TSetOfPaymentTypes{PT::ptLedger}));
    EXPECT_TRUE(payments->UnprintedLedgerVoucher(TDateTime(0), false));
    EXPECT_TRUE(payments->UnprintedLedgerVoucher(TDateTime(0), true));
    // With nothing unprinted the set narrows to the printed rows' kinds.
    const int paid = NewFolio();
    Print(Post(paid, Currency(30), PT::ptCash));
    const auto printedPayments = OpenFolio(paid);
    kinds = TSetOfPaymentTypes{PT::ptLedger, PT::ptCash};
    EXPECT_EQ(printedPayments->UnprintedLedgerVoucher(kinds), 0);
    EXPECT_EQ(kinds, (TSetOfPaymentTypes{PT::ptCash}));
    kinds = TSetOfPaymentTypes{PT::ptLedger};
    EXPECT_EQ(printedPayments->UnprintedLedgerVoucher(kinds), 0);
    EXPECT_TRUE(kinds.IsEmpty());
}

TEST_F(TPostingLinesTest, RollbackCollectsTheLinesItMayUndoInBothLayouts)
{
    const int folio = NewFolio();
    const auto number = [](const TPosting& APosting) { return QString::number(APosting.Lines.at(0).TransactionNumber); };
    const QString today = number(Post(folio, Currency(10)));
    const QString yesterday = number(Post(folio, Currency(20), PT::ptNotDefined, 1));
    const QString cash = number(Post(folio, Currency(5), PT::ptCash));
    Post(folio, Currency(7), PT::ptReceivedDeposit);
    Post(folio, Currency(8), PT::ptTransfer);
    Post(folio, Currency(9), PT::ptGiftCertificateIssue);
    Print(Post(folio, Currency(30)));
    Post(folio, Currency(40), PT::ptNotDefined, 0, [](TPostingWriter&, TPosting& APosting) { TPostingWriter::Delete(APosting); });
    const TDateTime systemDate = DateTimeFromQDate(TDemoFixture::DefaultToday());
    const auto collect = [&](TTransactionFX& AFx, TRollbackMode AMode) {
        TStringList list;
        AFx.CollectForRollback(list, AMode, systemDate);
        QStringList items;
        for (int i = 0; i < list.Count(); ++i)
            items << list.Strings(i);
        items.sort();
        return items;
    };
    QStringList all{today, yesterday, cash};
    all.sort();
    QStringList todays{today, cash};
    todays.sort();

    // The view's layout, the deleted line shown too.
    const auto view = OpenFolio(folio, {FCT::fctDeleted, FCT::fctMoved});
    ASSERT_EQ(view->RecordCount(), 8);
    EXPECT_EQ(collect(*view, TRollbackMode::rbmAll), all);
    EXPECT_EQ(collect(*view, TRollbackMode::rbmAllToday), all);   // no date test here
    EXPECT_EQ(collect(*view, TRollbackMode::rbmLedgerVoucher), QStringList());

    // The folio windows' layout with its short names.
    TTransactionFX shortNames(nullptr, TXState::GetDefaultState());
    shortNames.SelectSQL().Add(&shortNames, QStringLiteral("ShortNames"),
                               QStringLiteral("SELECT TransactionNumber, PaymentTypeNumber AS PaymentType, TransDate AS [Date], "
                                              "Mark AS State, FkInvoice AS Bill FROM TFolioTransactionsView WHERE ShowOnBillFlag = 1 "
                                              "AND FolioNumber = %1")
                                   .arg(folio));
    shortNames.Open();
    ASSERT_EQ(shortNames.RecordCount(), 8);
    EXPECT_EQ(collect(shortNames, TRollbackMode::rbmAll), all);
    EXPECT_EQ(collect(shortNames, TRollbackMode::rbmAllToday), todays);
}

TEST_F(TPostingLinesTest, TheOtherFolioSelectsAndTheirListOfNumbers)
{
    const int folio = NewFolio();
    const TPosting first = Post(folio, Currency(10));
    const TPosting second = Post(folio, Currency(20));
    Post(folio, Currency(40), PT::ptNotDefined, 0, [](TPostingWriter&, TPosting& APosting) { TPostingWriter::Delete(APosting); });
    const int elsewhere = NewFolio();
    Post(folio, Currency(60), PT::ptNotDefined, 0, [&](TPostingWriter&, TPosting& APosting) { TPostingWriter::Move(APosting, elsewhere); });
    const QString numbers = QStringLiteral(" %1, %2 ").arg(first.Lines.at(0).TransactionNumber).arg(second.Lines.at(1).TransactionNumber);
    TTransactionFX byNumber(nullptr, TXState::GetDefaultState());
    byNumber.SelectFolioByTransactionNumber(numbers);
    byNumber.Open();
    EXPECT_EQ(byNumber.RecordCount(), 1);   // the second is a counter-line
    for (const QString& bad : {QStringLiteral("1) OR (1=1"), QStringLiteral("1,,2"), QStringLiteral("x")}) {
        TTransactionFX lines(nullptr, TXState::GetDefaultState());
        EXPECT_THROW(lines.SelectFolioByTransactionNumber(bad), EConvertError) << bad.toStdString();
    }

    const struct {
        bool IncludeMovedDeleted, CashBox;
        int Expected;
    } cases[] = {{false, false, 5}, {true, false, 3}, {true, true, 3}, {false, true, 5}};
    for (const auto& c : cases) {
        TTransactionFX lines(nullptr, TXState::GetDefaultState());
        lines.SelectFolioByFolioNumber(folio, 0, c.IncludeMovedDeleted, c.CashBox);
        lines.Open();
        EXPECT_EQ(lines.RecordCount(), c.Expected) << c.IncludeMovedDeleted << c.CashBox;
        EXPECT_EQ(lines.FindField(QStringLiteral("ExternalTerminalId")) != nullptr, c.CashBox);
    }

    TTransactionFX earlier(nullptr, TXState::GetDefaultState());
    earlier.SelectFolioByGlobalTransactionNumber(second.GlobalTransactionNumber, second.Lines.at(2).TransactionNumber);
    earlier.Open();
    ASSERT_EQ(earlier.RecordCount(), 1);
    EXPECT_EQ(earlier.Properties->TransactionNumber(), second.Lines.at(0).TransactionNumber);
    EXPECT_EQ(earlier.FolioPrice(), Currency(20));
    EXPECT_EQ(earlier.FolioPieces(), 1);
    EXPECT_EQ(earlier.FolioPaymentType(), PT::ptNotDefined);
    EXPECT_EQ(earlier.FolioText(), QStringLiteral("Minibar"));
}

TEST_F(TPostingLinesTest, AllPrintedForACustomerOrAnAddressAsksTheDatabase)
{
    const int address = Int(QStringLiteral("SELECT MIN(f.ReservationAddressNumber) FROM Folios f WHERE f.ReservationAddressNumber > 0 AND "
                                           "NOT EXISTS (SELECT 1 FROM Transactions t WHERE t.FolioNumber = f.FolioNumber AND t.ShowOnBillFlag = 1 "
                                           "AND t.MovedDeleted = 0 AND NOT EXISTS (SELECT 1 FROM InvoiceTransactionXTab x WHERE "
                                           "x.FkTransaction = t.TransactionNumber))"));
    ASSERT_GT(address, 0);
    const int customer = Int(QStringLiteral("SELECT LINK FROM ReservationAddress WHERE AddressNumber = %1").arg(address));
    const int folio = Int(QStringLiteral("SELECT MIN(FolioNumber) FROM Folios WHERE ReservationAddressNumber = %1").arg(address));
    const bool customerPrinted = TTransactionFX::AllPrintedForCustomer(customer);
    EXPECT_TRUE(TTransactionFX::AllPrintedForReservationAddress(address));
    Post(folio, Currency(15));
    EXPECT_FALSE(TTransactionFX::AllPrintedForReservationAddress(address));
    EXPECT_FALSE(TTransactionFX::AllPrintedForCustomer(customer));
    Q_UNUSED(customerPrinted);
}

// The lines the writer makes of each kind of posting, kept in memory.
class TMemoryPostingStore : public TPostingStore {
public:
    int NextGlobalTransactionNumber() override { return ++Global; }
    int InsertLine(const TPostingLine& ALine) override
    {
        Lines << ALine;
        return int(Lines.size());
    }
    void LinkTransfer(int A, int B) override { Pairs << qMakePair(A, B); }
    int Global = 0;
    QList<TPostingLine> Lines;
    QList<QPair<int, int>> Pairs;
};

TEST(PostingWriterTest, EachKindOfPostingTouchesItsAccountsOnItsSidesAndBalances)
{
    TPostingAccounts accounts;
    accounts.Debtor = 6100;
    accounts.PackageDebtor = 6110;
    accounts.Vat = 6200;
    accounts.WantedDeposit = 6300;
    accounts.ReceivedDeposit = 6400;
    struct TLineCase {
        int Account;
        bool Debit, Shown;
        int64_t Price;   // in units of a ten-thousandth
    };
    const struct {
        const char* Name;
        PT Payment;
        int Pieces;
        Currency Price;
        bool Package;
        QList<TLineCase> Expected;
    } cases[] = {
        {"sale", PT::ptNotDefined, 2, Currency(125), false,
         {{6100, true, true, 1250000}, {1010, false, false, 1000000}, {6200, false, false, 250000}}},
        {"packet sale", PT::ptNotDefined, 1, Currency(125), true,
         {{6110, true, true, 1250000}, {1010, false, false, 1000000}, {6200, false, false, 250000}}},
        {"negative sale", PT::ptNotDefined, 1, Currency(-125), false,
         {{6100, false, true, 1250000}, {1010, true, false, 1000000}, {6200, true, false, 250000}}},
        {"cash", PT::ptCash, 1, Currency(80), false, {{1010, true, true, 800000}, {6100, false, false, 800000}}},
        {"refund", PT::ptCash, 1, Currency(-80), false, {{1010, false, true, 800000}, {6100, true, false, 800000}}},
        {"wanted deposit", PT::ptWantedDeposit, 1, Currency(300), false, {{6300, true, true, 3000000}, {6100, false, false, 3000000}}},
        {"received deposit", PT::ptReceivedDeposit, 1, Currency(300), false, {{6400, true, true, 3000000}, {6100, false, false, 3000000}}},
    };
    for (const auto& c : cases) {
        TMemoryPostingStore store;
        TPostingWriter writer(store, accounts);
        TPostingRequest r;
        r.FolioNumber = 7;
        r.WareAccount = 1010;
        r.Pieces = c.Pieces;
        r.Price = c.Price;
        r.VatPercent = c.Payment == PT::ptNotDefined ? Currency(25) : Currency();
        r.Payment = c.Payment;
        r.PackageDebtor = c.Package;
        TPosting posting = c.Payment == PT::ptNotDefined ? writer.Sale(r) : writer.Payment(r);
        writer.Write(posting);
        ASSERT_EQ(store.Lines.size(), c.Expected.size()) << c.Name;
        Currency signedSum;
        for (int i = 0; i < store.Lines.size(); ++i) {
            const TPostingLine& line = store.Lines.at(i);
            EXPECT_EQ(line.AccountNumber, c.Expected.at(i).Account) << c.Name << i;
            EXPECT_EQ(line.Debit, c.Expected.at(i).Debit) << c.Name << i;
            EXPECT_EQ(line.ShowOnBillFlag, c.Expected.at(i).Shown) << c.Name << i;
            EXPECT_EQ(line.PriceOverwrite.Raw(), c.Expected.at(i).Price) << c.Name << i;
            EXPECT_EQ(line.GlobalTransactionNumber, 1) << c.Name;
            EXPECT_EQ(line.Pieces, c.Pieces) << c.Name;
            signedSum += line.Debit ? line.PriceOverwrite : -line.PriceOverwrite;
        }
        EXPECT_EQ(signedSum, Currency()) << c.Name;
    }

    // A move leaves the posting's lines and their counter-entries on the source, marked
    // with the target, and the lines again, active, on the target.
    TMemoryPostingStore store;
    TPostingWriter writer(store, accounts);
    TPostingRequest r;
    r.FolioNumber = 7;
    r.WareAccount = 1010;
    r.Price = Currency(80);
    r.Payment = PT::ptCash;
    TPosting moved = writer.Payment(r);
    TPostingWriter::Move(moved, 9);
    writer.Write(moved);
    ASSERT_EQ(store.Lines.size(), 6);
    int source = 0, target = 0;
    for (const TPostingLine& line : store.Lines) {
        if (line.FolioNumber == 7) {
            ++source;
            EXPECT_TRUE(line.MovedDeleted);
            EXPECT_EQ(line.MovedFolioNr, 9);
        } else {
            ++target;
            EXPECT_EQ(line.FolioNumber, 9);
            EXPECT_FALSE(line.MovedDeleted);
            EXPECT_EQ(line.MovedFolioNr, 0);
        }
    }
    EXPECT_EQ(source, 4);
    EXPECT_EQ(target, 2);
    EXPECT_TRUE(store.Pairs.isEmpty());
}

// --- the economy's vocabulary

TEST(EconomyTypesTest, FolioKindsFromDigitTexts)
{
    using FT = TFolioType;
    const struct {
        const char* Text;
        bool ThreeIsTable;
        TFolioTypeSet Expected;
    } cases[] = {
        {"", false, {}},
        {"3;", false, {FT::ftHall}},
        {"3;", true, {FT::ftTable}},
        {"3,4", false, {FT::ftHall, FT::ftTable}},
        {"4;3", true, {FT::ftTable}},
        {"0,0,2", false, {FT::ftSales, FT::ftRoom}},
        {"56789", false, {}},
        {"1", true, {FT::ftInvoice}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToFolioTypeSet(QString::fromLatin1(c.Text), c.ThreeIsTable), c.Expected) << c.Text;
}

TEST(EconomyTypesTest, TextsOfResultCodesAndPaymentKinds)
{
    FolioKL::TUnitController::Initialization();
    EXPECT_EQ(FolioErrorTexts[int(TResultCodeFolio::rcfNone)], QStringLiteral("Function have not performed. Unknown reason."));
    EXPECT_EQ(FolioErrorTexts[int(TResultCodeFolio::rcfPaymentLoyalty)], QString());
    EXPECT_EQ(PaymentTypeText[int(PT::ptTips)], QStringLiteral("Cash+"));
    EXPECT_EQ(PaymentTypeText[int(PT::ptChargeCard)], QStringLiteral("Velkado Payment Card"));
    EXPECT_EQ(PaymentTypeText[int(PT::ptBonus)], QStringLiteral("Bonus"));
    EXPECT_EQ(LedgerPaymentInfoText[int(TLedgerPaymentInfo::lpiPhoneAndCustomer)], QStringLiteral("Phone and customer"));
    EXPECT_EQ(VoucherPaymentInfoText[int(TVoucherPaymentInfo::vpiVoucher)], QStringLiteral("Voucher"));
    for (int p = 0; p < PaymentTypeCount; ++p)
        EXPECT_FALSE(CashPaymentTypes.Contains(PT(p))) << p;
    FolioKL::TUnitController::Finalization();
}

} // namespace

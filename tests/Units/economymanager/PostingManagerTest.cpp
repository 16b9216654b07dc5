// The posting manager on the demo hotel: each kind of posting through the posting transaction
// and the database's procedure, as rows, balances and totals; then the checks before a posting
// (the hotel, a used global transaction number, the deletion note, the fiscal cash desk, the
// separate bookkeeping).
#include "tests/Units/economymanager/EconomyManagerTestSupport.h"
#include "tests/support/CaptureLog.h"
#include "tests/support/QStringPrinter.h"

#include "Units/economy/TransactionDeleteNoteFX.h"
#include "Units/numberseries/IdentityFX.h"

namespace {

using PT = TPaymentType;

class TPostingManagerTest : public TEconomyManagerTest {
protected:
    // The log lines the manager writes.
    bool Logged(TLogEntryType AType, const QString& AText) const
    {
        for (const TCaptureLog::TEntry& e : Logs.Log.Entries)
            if (e.Type == AType && (e.Text.contains(AText) || e.Method.contains(AText)))
                return true;
        return false;
    }
    // The posting's lines: "account:debit:pieces:amount" in the order they were written.
    QString Lines(int AGlobal, int AFolio) const
    {
        QStringList lines;
        for (const QList<TDbValue>& r : Query(QStringLiteral("SELECT AccountNumber, Debit, Pieces, PriceOverwrite FROM Transactions WHERE "
                                                             "GlobalTransactionNumber = %1 AND FolioNumber = %2 ORDER BY TransactionNumber")
                                                  .arg(AGlobal)
                                                  .arg(AFolio))
                                            .Rows)
            lines << QStringLiteral("%1:%2:%3:%4").arg(r.at(0).AsInteger()).arg(r.at(1).AsInteger()).arg(r.at(2).AsInteger()).arg(r.at(3).AsFloat());
        return lines.join(u' ');
    }
    int ShownLine(int AGlobal, int AFolio) const
    {
        return Count(QStringLiteral("SELECT MIN(TransactionNumber) FROM Transactions WHERE GlobalTransactionNumber = %1 AND FolioNumber = %2 "
                                    "AND ShowOnBillFlag = 1")
                         .arg(AGlobal)
                         .arg(AFolio));
    }
    int Account(TAccountType AType) const
    {
        return Count(QStringLiteral("SELECT MIN(AccountNumber) FROM Accounts WHERE AccountType = %1").arg(int(AType)));
    }

    TLogScope Logs;
};

TEST_F(TPostingManagerTest, EachKindOfPostingWritesBalancedLinesAndChangesTheFolioAsAPlainSumPredicts)
{
    const int folio = OpenFolio(0);
    const int other = OpenFolio(1);
    ASSERT_GT(folio, 0);
    ASSERT_GT(other, 0);
    const int reference = Count(QStringLiteral("SELECT ReferenceNumber FROM Folios WHERE FolioNumber = %1").arg(folio));
    const int guest = Count(QStringLiteral("SELECT GuestNumber FROM Folios WHERE FolioNumber = %1").arg(folio));

    TCharge sale = Sale(folio, 2, 45);
    TCharge cash;
    cash.FolioNumber = folio;
    cash.WareNumber = Ware(QStringLiteral("Cash"));
    cash.Payment = PT::ptCash;
    cash.Price = Currency(100);
    TCharge deposit;
    deposit.ChargeDepositType = TDepositChargeType::dctDeposit;
    deposit.Price = Currency(-50);
    deposit.PostOnReferenceNumber = reference;
    deposit.PostOnGuestNumber = int16_t(guest);
    TCharge transfer;
    transfer.FolioNumber = folio;
    transfer.Payment = PT::ptTransfer;
    transfer.Price = Currency(30);
    transfer.GlobalTransactionNumber = 500;
    transfer.TransferToFolioNumber = other;
    TCharge correction;

    struct TStep {
        const char* Name;
        TCharge* Charge;
        double FolioChange;
        double OtherChange;
    };
    // The correction reverses the sale: it is made from the sale's shown line once that exists.
    const TStep steps[] = {
        {"sale of 2 x 45", &sale, 90, 0},       {"cash payment of 100", &cash, -100, 0}, {"deposit of -50", &deposit, 50, 0},
        {"transfer of 30", &transfer, -30, 30}, {"correction of the sale", &correction, -90, 0},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Name);
        if (step.Charge == &correction) {
            TTransactionFX shown(nullptr, TXState::GetDefaultState());
            shown.SelectFolioByTransactionNumber(QString::number(sale.TransNrShowOnBillOnAdd));
            shown.Open();
            ASSERT_FALSE(shown.IsEmpty());
            correction.UpdateCommon(shown, folio, SignedIn);
            correction.Correction = true;
            correction.Pieces = -2;
            correction.Price = Currency(45);
        }
        const Currency before = PlainTotal(folio);
        const Currency otherBefore = PlainTotal(other);
        ASSERT_TRUE(Post(*step.Charge)) << step.Charge->ErrorMsg.toStdString();
        EXPECT_EQ(PlainTotal(folio) - before, Currency(step.FolioChange));
        EXPECT_EQ(PlainTotal(other) - otherBefore, Currency(step.OtherChange));
        EXPECT_EQ(Balance(folio), PlainTotal(folio));
        EXPECT_EQ(SelectFolioTotal(folio), PlainTotal(folio));
        EXPECT_EQ(Balance(other), PlainTotal(other));
        EXPECT_EQ(UnbalancedPostings(), 0);
        EXPECT_EQ(step.Charge->UsedCounter(), 1);
        EXPECT_EQ(step.Charge->TotalAmount, -(step.Charge->Price * step.Charge->Pieces));
        EXPECT_EQ(DateOf(step.Charge->PostForDatetime), THotelSetupTX::SystemDateGet());
        EXPECT_GT(step.Charge->TransNrShowOnBillOnAdd, 0);
    }

    // The sale: its shown debtor line, revenue and VAT at the ware account's standard rate.
    EXPECT_EQ(sale.TransNrShowOnBillOnAdd, ShownLine(sale.GlobalTransactionNumber, folio));
    EXPECT_EQ(Lines(sale.GlobalTransactionNumber, folio).section(u' ', 0, 2),
              QStringLiteral("%1:1:2:45 %2:0:2:36 %3:0:2:9")
                  .arg(Account(TAccountType::atDebitor))
                  .arg(Count(QStringLiteral("SELECT ResultAccountNumber FROM Ware WHERE WareNumber = %1").arg(sale.WareNumber)))
                  .arg(Account(TAccountType::atVAT)));
    // The deposit: found the guest's folio, a check-in deposit whose sign is in its pieces.
    EXPECT_EQ(deposit.FolioNumber, folio);
    EXPECT_EQ(deposit.Pieces, -1);
    EXPECT_EQ(deposit.Payment, PT::ptCheckInDeposit);
    EXPECT_FALSE(deposit.Correction);
    EXPECT_EQ(Count(QStringLiteral("SELECT Payment FROM Transactions WHERE TransactionNumber = %1").arg(deposit.TransNrShowOnBillOnAdd)),
              int(PT::ptCheckInDeposit));
    // The transfer: posted under a number of its own, the request keeps 500; its lines paired.
    EXPECT_EQ(transfer.GlobalTransactionNumber, 500);
    const int transferGlobal =
        Count(QStringLiteral("SELECT GlobalTransactionNumber FROM Transactions WHERE TransactionNumber = %1").arg(transfer.TransNrShowOnBillOnAdd));
    EXPECT_NE(transferGlobal, 500);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TransactionTransactionXtab WHERE FK_TransactionNumber1 = %1 AND FK_TransactionNumber2 = "
                                   "(SELECT TransactionNumber FROM Transactions WHERE GlobalTransactionNumber = %2 AND FolioNumber = %3)")
                      .arg(transfer.TransNrShowOnBillOnAdd)
                      .arg(transferGlobal)
                      .arg(other)),
              1);
    // The correction names the sale it corrects and takes its ware.
    EXPECT_EQ(correction.MovedTransactionNumber, sale.TransNrShowOnBillOnAdd);
    EXPECT_EQ(correction.WareNumber, sale.WareNumber);

    // A request yields one posting.
    const int rows = Transactions();
    EXPECT_FALSE(Post(sale));
    EXPECT_EQ(Transactions(), rows);
    EXPECT_TRUE(Logged(TLogEntryType::letError, QStringLiteral("%TTransactionMX.Charge% - Error: TCharge used more than once.")));
    sale.ResetUsedCounter();
    sale.GlobalTransactionNumber = 0;
    EXPECT_TRUE(Post(sale));
}

TEST_F(TPostingManagerTest, APostingForAHotelOutsideTheHotelListFailsValidationUnlessTheListIsEmpty)
{
    const int folio = OpenFolio();
    const int rows = Transactions();
    TCharge outside = Sale(folio, 1, 45);
    EXPECT_FALSE(Post(outside, 999999));
    EXPECT_EQ(outside.ResultCode, TResultCodeFolio::rcfTransactionCreateValidation);
    EXPECT_EQ(outside.TransNrShowOnBillOnAdd, 0);
    EXPECT_EQ(Transactions(), rows);

    Execute(QStringLiteral("UPDATE Customer SET MarkAsDeleted = 1 WHERE HotelNumber > 0 OR LocalHotel = 1"));
    TCustomerFX::ResetSharedHotels();
    TCharge anyHotel = Sale(folio, 1, 45);
    EXPECT_TRUE(Post(anyHotel, 999999));
    EXPECT_EQ(Count(QStringLiteral("SELECT MIN(HotelCustomerNumber) FROM Transactions WHERE GlobalTransactionNumber = %1")
                        .arg(anyHotel.GlobalTransactionNumber)),
              999999);
    TCustomerFX::ResetSharedHotels();
}

TEST_F(TPostingManagerTest, AUsedGlobalTransactionNumberIsReplacedTwiceAtMost)
{
    const int folio = OpenFolio();
    const int used = Count(QStringLiteral("SELECT MIN(GlobalTransactionNumber) FROM Transactions"));
    struct TCase {
        int UsedDraws;   // how many of the next numbers the series gives are taken already
        bool Posted;
    };
    for (const TCase& c : {TCase{1, true}, TCase{2, false}}) {
        SCOPED_TRACE(c.UsedDraws);
        // The series' next numbers, taken by lines that reach no folio total.
        const int drawn = TIdentityFX::GetNext(TIdentityType::idtGlobalTransaction, 1, -1, -1, TDateTime(), nullptr);
        for (int i = 1; i <= c.UsedDraws; ++i)
            Execute(QStringLiteral("INSERT INTO Transactions (GlobalTransactionNumber, OriginalGlobalTransactionNumber, FolioNumber, "
                                   "AccountNumber, WareNumber, CurrencyNumber, UserIDNumber, FK_DepartmentNumber, Debit, Payment, Pieces, "
                                   "PriceOverwrite, ShowOnBillFlag, MovedDeleted, TextOverwrite, DateStamp, RealDateTimeforTransaction) "
                                   "VALUES (%1, %1, 0, %2, 1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 'Taken', 0, 0)")
                        .arg(drawn + i)
                        .arg(Account(TAccountType::atDebitor)));
        const int rows = Transactions();
        TCharge charge = Sale(folio, 1, 45);
        charge.GlobalTransactionNumber = used;
        EXPECT_EQ(Post(charge), c.Posted);
        EXPECT_EQ(charge.GlobalTransactionNumber, drawn + 2);
        EXPECT_EQ(TIdentityFX::GetNext(TIdentityType::idtGlobalTransaction, 1, -1, -1, TDateTime(), nullptr), drawn + 3);
        EXPECT_EQ(charge.ResultCode, c.Posted ? TResultCodeFolio::rcfNone : TResultCodeFolio::rcfTransactionCreateValidation);
        EXPECT_EQ(Transactions() > rows, c.Posted);
        if (c.Posted)
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE GlobalTransactionNumber = %1").arg(drawn + 2)), 3);
        EXPECT_TRUE(Logged(TLogEntryType::letError, QStringLiteral("TransactionMX.ValidatePost Check For reuse GlobalTransactionNumber Failed.")));
        EXPECT_EQ(Logged(TLogEntryType::letError, QStringLiteral("TTransactionMX.Post Failed")), !c.Posted);
    }
}

// The deletion-note form's stand-in: records what it is asked and writes the note it is told.
QList<int> GNoteAsked;
bool GNoteGiven = true;
bool RecordingNoteForm(TDbState* AState, int ATransactionNumber, QString&, bool, bool& AShown, const QString&)
{
    GNoteAsked << ATransactionNumber;
    AShown = true;
    if (GNoteGiven) {
        TTransactionDeleteNoteFX note(nullptr, AState);
        note.Insert();
        note.Properties->SetFK_TransactionNumber(ATransactionNumber);
        note.Properties->SetFK_CancellationCodeNumber(1);
        note.Properties->SetDateStamp(Now());
        note.Properties->SetNote(QStringLiteral("Charged twice"));
        note.ExecSQL(false, true);
    }
    return GNoteGiven;
}

TEST_F(TPostingManagerTest, AWareCorrectionAboveTheHotelsMinimumAsksForANoteThatMovesToTheNewPosting)
{
    SetSetting(TSetting::hsEnableDeleteTransactionNote, QStringLiteral("1"));
    SetSetting(TSetting::hsMinimumDeleteTransactionNote, QStringLiteral("100"));
    TTransactionChargeTX::ChargeMX()->SetShowDeleteTranNoteForm(&RecordingNoteForm);
    const int folio = OpenFolio();
    struct TCase {
        const char* Name;
        PT Payment;
        double Price;
        bool Given;
        bool Asked;
        bool Posted;
    };
    const TCase cases[] = {
        {"a correction of 150", PT::ptNotDefined, 150, true, true, true},
        {"a correction of 80", PT::ptNotDefined, 80, true, false, true},
        {"a cash correction of 150", PT::ptCash, 150, true, false, true},
        {"a refused note", PT::ptNotDefined, 150, false, true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        GNoteAsked.clear();
        GNoteGiven = c.Given;
        const int rows = Transactions();
        TCharge charge = Sale(folio, -1, c.Price);
        charge.Correction = true;
        charge.Payment = c.Payment;
        if (c.Payment != PT::ptNotDefined)
            charge.WareNumber = Ware(QStringLiteral("Cash"));
        EXPECT_EQ(Post(charge), c.Posted);
        EXPECT_EQ(GNoteAsked.size(), c.Asked ? 1 : 0);
        EXPECT_EQ(Transactions() > rows, c.Posted);
        EXPECT_EQ(charge.ResultCode, TResultCodeFolio::rcfNone);
        if (c.Asked && c.Posted)
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TransactionDeleteNote WHERE FK_TransactionNumber = %1 AND Note = 'Charged twice'")
                                .arg(charge.TransNrShowOnBillOnAdd)),
                      1);
    }
}

TEST_F(TPostingManagerTest, UnderANorwegianFiscalPrinterAPostingWithoutCashBoxNamesCashDeskOne)
{
    ASSERT_LE(GetLoginSMX().CashBox(), 0);
    const int folio = OpenFolio();
    TCharge plain = Sale(folio, 1, 45);
    ASSERT_TRUE(Post(plain));
    const QString desks = QStringLiteral("SELECT COUNT(*) FROM TransactionsRelation r JOIN Transactions t ON t.TransactionNumber = "
                                         "r.FK_TransactionNumber WHERE t.GlobalTransactionNumber = %1 AND r.FK_CashBox = 1");
    EXPECT_EQ(Count(desks.arg(plain.GlobalTransactionNumber)), 0);

    SetSetting(TSetting::hsFiscalPrinterNorway, QStringLiteral("1"));
    TCharge fiscal = Sale(folio, 1, 45);
    ASSERT_TRUE(Post(fiscal));
    EXPECT_EQ(Count(desks.arg(fiscal.GlobalTransactionNumber)), 3);
}

TEST_F(TPostingManagerTest, UnderSeparateBookkeepingAWareOfAnotherHotelFailsAndItsTextStaysWithThatRequest)
{
    SetSetting(TSetting::hsBookkeepingPerHotel, QStringLiteral("1"));
    const int folio = OpenFolio();
    // A ware that only a department of another hotel sells.
    constexpr int Foreign = 9901;
    Execute(QStringLiteral("INSERT INTO Departments (HotelNumber, Name) VALUES (%1, 'Elsewhere')").arg(DemoHotel + 100));
    Execute(QStringLiteral("INSERT INTO Ware (WareNumber, WareName, WareGroupNumber, Price, Payment, SortNumber, ResultAccountNumber, "
                           "BalanceAccountNumber, Type, Arrangement) SELECT %1, 'Case ware', WareGroupNumber, Price, 0, 99, ResultAccountNumber, "
                           "BalanceAccountNumber, Type, Arrangement FROM Ware WHERE WareName = 'Coffee'")
                .arg(Foreign));
    Execute(QStringLiteral("INSERT INTO WareDepartmentsXtab (WareNumber, FK_Department, Type, SortNumber) SELECT %1, (SELECT MAX(PK_Department) "
                           "FROM Departments), x.Type, 1 FROM WareDepartmentsXtab x WHERE x.WareNumber = %2")
                .arg(Foreign)
                .arg(Ware(QStringLiteral("Coffee"))));
    const int foreign = Foreign;
    TCharge refused = Sale(folio, 1, 10);
    refused.WareNumber = foreign;
    EXPECT_FALSE(Post(refused));
    EXPECT_EQ(refused.ResultCode, TResultCodeFolio::rcfTransactionCreateValidation);
    EXPECT_TRUE(refused.ErrorMsg.startsWith(QStringLiteral("WareAllowedOnLoginHotelCheck Failed during Separate Bookkeeping:\r"
                                                           "WareNumber=%1 IsFound=")
                                                .arg(foreign)))
        << refused.ErrorMsg.toStdString();
    EXPECT_TRUE(Logged(TLogEntryType::letInfo, QStringLiteral("TTransactionMX.ValidatePost WareAllowedOnLoginHotelCheck Failed")));
    EXPECT_TRUE(Logged(TLogEntryType::letError, QStringLiteral("TTransactionMX.Post Failed")));

    // The next request of the same manager succeeds with no text of the failure before it.
    TCharge coffee = Sale(folio, 1, 35);
    coffee.WareNumber = Ware(QStringLiteral("Coffee"));
    EXPECT_TRUE(Post(coffee));
    EXPECT_EQ(coffee.ErrorMsg, QString());
}

}   // namespace

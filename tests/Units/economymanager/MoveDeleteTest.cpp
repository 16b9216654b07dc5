// Postings moved and deleted through the shared manager and the database's procedure, on
// postings the posting manager made on the demo hotel's folios: what SelectFolio shows after,
// the notes the hotel asks for, and the Swedish fiscal printer's rule without a cash box.
#include "tests/Units/economymanager/EconomyManagerTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/foundation/EconomyTL.h"

namespace {

using FCT = TFolioContentType;

class TMoveDeleteTest : public TEconomyManagerTest {
protected:
    void SetUp() override
    {
        TEconomyManagerTest::SetUp();
        if (HasFatalFailure())
            return;
        Folio = OpenFolio(0);
        Target = OpenFolio(1);
        TCharge sale = Sale(Folio, 2, 45);
        ASSERT_TRUE(Post(sale));
        Shown = sale.TransNrShowOnBillOnAdd;
    }
    int Folio = 0;
    int Target = 0;
    int Shown = 0;
};

TEST_F(TMoveDeleteTest, ADeletedPostingShowsOnlyAsDeletedAndAMovedOneOnlyAsMovedAndOnItsTarget)
{
    const Currency folioBefore = PlainTotal(Folio);
    const Currency targetBefore = PlainTotal(Target);
    ASSERT_TRUE(MoveDelete({Shown}, Target));
    EXPECT_EQ(TTransactionMX::Named(TTransactionMX::SharedName)->TransactionCSV(), QString::number(Shown));
    EXPECT_FALSE(SelectFolioLines(Folio).contains(Shown));
    EXPECT_TRUE(SelectFolioLines(Folio, {FCT::fctMoved}).contains(Shown));
    EXPECT_FALSE(SelectFolioLines(Folio, {FCT::fctDeleted}).contains(Shown));
    EXPECT_EQ(PlainTotal(Folio), folioBefore - Currency(90));
    EXPECT_EQ(PlainTotal(Target), targetBefore + Currency(90));
    EXPECT_EQ(SelectFolioTotal(Target), PlainTotal(Target));
    EXPECT_EQ(Balance(Folio), PlainTotal(Folio));
    EXPECT_EQ(UnbalancedPostings(), 0);

    // Deleted on the target, it shows there only as deleted.
    const int moved = Count(QStringLiteral("SELECT MAX(TransactionNumber) FROM Transactions WHERE FolioNumber = %1 AND ShowOnBillFlag = 1 "
                                           "AND MovedDeleted = 0")
                                .arg(Target));
    ASSERT_TRUE(MoveDelete({moved}, 0));
    EXPECT_FALSE(SelectFolioLines(Target).contains(moved));
    EXPECT_TRUE(SelectFolioLines(Target, {FCT::fctDeleted}).contains(moved));
    EXPECT_FALSE(SelectFolioLines(Target, {FCT::fctMoved}).contains(moved));
    EXPECT_EQ(PlainTotal(Target), targetBefore);
    EXPECT_EQ(SelectFolioTotal(Target), targetBefore);
}

TEST_F(TMoveDeleteTest, APartOfAPostingMovesOrGoesAsItsReductionOrItsSplit)
{
    struct TCase {
        const char* Name;
        int Target;   // 0: the posting's own folio, else the target's
        int Pieces;
        double Price;
        int Split;
        double FolioChange;
        double TargetChange;
    };
    const TCase cases[] = {
        {"one piece deleted", 0, 1, 0, 0, -45, 0},
        {"30 of the price moved", 1, 0, 30, 0, -30, 30},
        {"split in three on the target", 1, 0, 0, 3, -90, 90},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCharge sale = Sale(Folio, 2, 45);
        ASSERT_TRUE(Post(sale));
        const Currency folioBefore = PlainTotal(Folio);
        const Currency targetBefore = PlainTotal(Target);
        ASSERT_TRUE(MoveDelete({sale.TransNrShowOnBillOnAdd}, c.Target ? Target : 0, c.Pieces, c.Price, c.Split));
        EXPECT_EQ(PlainTotal(Folio) - folioBefore, Currency(c.FolioChange));
        EXPECT_EQ(PlainTotal(Target) - targetBefore, Currency(c.TargetChange));
        EXPECT_EQ(Balance(Folio), PlainTotal(Folio));
        EXPECT_EQ(Balance(Target), PlainTotal(Target));
        EXPECT_EQ(UnbalancedPostings(), 0);
    }
}

TEST_F(TMoveDeleteTest, UnderASwedishFiscalPrinterWithoutCashBoxADeletionRunsAndAMoveDoesNot)
{
    ASSERT_LE(GetLoginSMX().CashBox(), 0);
    SetSetting(TSetting::hsFiscalPrinterSweden, QStringLiteral("1"));
    const int rows = Transactions();
    EXPECT_FALSE(MoveDelete({Shown}, Target));
    EXPECT_EQ(Transactions(), rows);
    EXPECT_TRUE(SelectFolioLines(Folio).contains(Shown));
    EXPECT_TRUE(MoveDelete({Shown}, 0));
    EXPECT_TRUE(SelectFolioLines(Folio, {FCT::fctDeleted}).contains(Shown));
}

// The deletion-note form's stand-in: the numbers asked about, in order, with the reuse flag.
QStringList GAsked;
QList<int> GRefused;
bool NoteForm(TDbState*, int ATransactionNumber, QString& AErrorMsg, bool AUseExistingReson, bool& AShown, const QString&)
{
    GAsked << QStringLiteral("%1%2%3").arg(ATransactionNumber).arg(AUseExistingReson ? QStringLiteral(" again") : QString()).arg(AErrorMsg.isEmpty() ? QString() : QStringLiteral(" after a refusal"));
    AShown = true;
    return !GRefused.contains(ATransactionNumber);
}

TEST_F(TMoveDeleteTest, ADeletionAsksOneReasonForTheSelectionAndDropsWhatTheUserRefuses)
{
    SetSetting(TSetting::hsEnableDeleteTransactionNote, QStringLiteral("1"));
    SetSetting(TSetting::hsMinimumDeleteTransactionNote, QStringLiteral("50"));
    TTransactionMX::Named(TTransactionMX::SharedName)->SetShowDeleteTranNoteForm(&NoteForm);
    // A sale above the minimum, one below, a cash payment of 40 and one of 80.
    TCharge large = Sale(Folio, 1, 60);
    TCharge small = Sale(Folio, 1, 20);
    TCharge cash;
    cash.FolioNumber = Folio;
    cash.Payment = TPaymentType::ptCash;
    cash.Price = Currency(40);
    TCharge bigCash = cash;
    bigCash.Price = Currency(80);
    for (TCharge* charge : {&large, &small, &cash, &bigCash})
        ASSERT_TRUE(Post(*charge));
    GAsked.clear();
    GRefused = {bigCash.TransNrShowOnBillOnAdd};
    ASSERT_TRUE(MoveDelete({large.TransNrShowOnBillOnAdd, small.TransNrShowOnBillOnAdd, cash.TransNrShowOnBillOnAdd,
                            bigCash.TransNrShowOnBillOnAdd},
                           0));
    EXPECT_EQ(GAsked, (QStringList{QString::number(large.TransNrShowOnBillOnAdd),
                                   QString::number(bigCash.TransNrShowOnBillOnAdd) + QStringLiteral(" again")}));
    EXPECT_EQ(TTransactionMX::Named(TTransactionMX::SharedName)->TransactionCSV(),
              QStringLiteral("%1,%2,%3").arg(large.TransNrShowOnBillOnAdd).arg(small.TransNrShowOnBillOnAdd).arg(cash.TransNrShowOnBillOnAdd));
    EXPECT_TRUE(SelectFolioLines(Folio).contains(bigCash.TransNrShowOnBillOnAdd));
    EXPECT_FALSE(SelectFolioLines(Folio).contains(small.TransNrShowOnBillOnAdd));
}

TEST_F(TMoveDeleteTest, AListThatIsNoListOfNumbersMovesNothingAndRaises)
{
    TSelectedProperties selection;
    selection.Items.Add(QStringLiteral("%1; DELETE FROM Transactions").arg(Shown));
    const int rows = Transactions();
    EXPECT_THROW(TTransactionMX::PostMoveDelete(selection, SignedIn, DemoHotelCustomer), std::exception);
    EXPECT_EQ(Transactions(), rows);
    EXPECT_TRUE(SelectFolioLines(Folio).contains(Shown));
}

}   // namespace

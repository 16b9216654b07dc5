// Bonus postings on the worker thread, on the demo hotel: the request returns at once, the
// worker posts a copy on a state of its own and hands its results to AfterChargeHook in the
// main thread; a failing loyalty handler posts nothing; the card retry's handler runs in the
// main thread.
#include "tests/Units/economymanager/EconomyManagerTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/Exception.h"
#include "Units/dataclasses/WareFX.h"
#include "Units/economymanager/ChargeAsync.h"

#include <QCoreApplication>
#include <QThread>

namespace {

using PT = TPaymentType;

// What AfterChargeHook saw of the worker's copy.
struct TFinished {
    bool Done = false;
    bool InMainThread = false;
    TResultCodeFolio ResultCode = TResultCodeFolio::rcfNone;
    int Shown = 0;
    int UsedCounter = 0;
};

class TChargeAsyncTest : public TEconomyManagerTest {
protected:
    void SetUp() override
    {
        TEconomyManagerTest::SetUp();
        TTransactionTX::AfterChargeHook = [this](TObject* ASender) {
            auto* thread = dynamic_cast<TChargeAsyncThread*>(ASender);
            ASSERT_NE(thread, nullptr);
            EXPECT_TRUE(thread->IsDone());
            Finished.InMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
            Finished.ResultCode = thread->Charge()->ResultCode;
            Finished.Shown = thread->Charge()->TransNrShowOnBillOnAdd;
            Finished.UsedCounter = thread->Charge()->UsedCounter();
            Finished.Done = true;
        };
    }
    // The main thread's events until the worker has handed its results over.
    void WaitForWorker()
    {
        while (!Finished.Done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // The thread frees itself after the hook.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    TTransaction Bonus(int APoints) const
    {
        TTransaction charge;
        charge.FolioNumber = OpenFolio();
        charge.Payment = PT::ptBonus;
        charge.Price = Currency(APoints);
        charge.HotelCustomerNumber = DemoHotelCustomer;
        charge.UserIDNumber = SignedIn;
        return charge;
    }

    TFinished Finished;
};

TEST_F(TChargeAsyncTest, ABonusRequestReturnsAtOnceAndTheWorkerPostsACopyOnItsOwnState)
{
    TTransaction bonus = Bonus(40);
    // A request posted before: the copy starts unused.
    bonus.SetUsedCounter(1);
    const int rows = Transactions();
    EXPECT_TRUE(TTransactionTX::Charge(DemoHotelCustomer, bonus));
    WaitForWorker();
    EXPECT_TRUE(Finished.InMainThread);
    EXPECT_EQ(Finished.ResultCode, TResultCodeFolio::rcfNone);
    EXPECT_EQ(Finished.UsedCounter, 1);
    ASSERT_GT(Finished.Shown, 0);
    // Committed: a connection of the test's own reads it.
    EXPECT_EQ(Count(QStringLiteral("SELECT Payment FROM Transactions WHERE TransactionNumber = %1").arg(Finished.Shown)), int(PT::ptBonus));
    EXPECT_EQ(Transactions(), rows + 2);
    // The caller's request is not touched.
    EXPECT_EQ(bonus.TransNrShowOnBillOnAdd, 0);
    EXPECT_EQ(bonus.UsedCounter(), 1);
    EXPECT_EQ(bonus.State(), nullptr);
}

TEST_F(TChargeAsyncTest, ARequestCarryingTheCallersStateIsPostedAndCommittedOnTheWorkersOwn)
{
    TDbState* callers = TXState::Get(QStringLiteral("TChargeAsyncTest"));
    TTransaction bonus = Bonus(25);
    bonus.SetState(callers);
    EXPECT_TRUE(TTransactionTX::Charge(DemoHotelCustomer, bonus));
    WaitForWorker();
    EXPECT_EQ(Finished.ResultCode, TResultCodeFolio::rcfNone);
    ASSERT_GT(Finished.Shown, 0);
    EXPECT_FALSE(callers->InTransaction());
    TXState::Drop(callers, false);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TransactionNumber = %1").arg(Finished.Shown)), 1);
}

TEST_F(TChargeAsyncTest, ARaisingLoyaltyHandlerPostsNothing)
{
    int calls = 0;
    TTransactionTX::LoyaltyCardHook = [&](TObject* ASender) {
        ++calls;
        EXPECT_NE(dynamic_cast<TPaymentTransaction*>(ASender), nullptr);
        throw Exception(QStringLiteral("loyalty service unreachable"));
    };
    const int rows = Transactions();
    TTransaction bonus = Bonus(40);
    EXPECT_TRUE(TTransactionTX::Charge(DemoHotelCustomer, bonus));
    WaitForWorker();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Finished.ResultCode, TResultCodeFolio::rcfPaymentLoyalty);
    EXPECT_EQ(Finished.Shown, 0);
    EXPECT_EQ(Transactions(), rows);
}

TEST_F(TChargeAsyncTest, AFailedCardPaymentOfTheWorkerAsksTheHandlerInTheMainThread)
{
    // A card payment through the worker: it carries a payment id of the loyalty system.
    auto charge = std::make_unique<TPaymentTransaction>();
    charge->FolioNumber = OpenFolio();
    charge->Payment = PT::ptCreditCard;
    charge->WareNumber = Ware(QStringLiteral("Payment card"));
    charge->Price = Currency(60);
    charge->TakeAccountsFromWareNumber = 999999;
    auto thread = std::make_unique<TChargeAsyncThread>(DemoHotelCustomer, *charge);
    thread->OnTerminate = TTransactionTX::AfterChargeHook;
    int calls = 0;
    bool inMainThread = false;
    TChargeAsyncThread* worker = thread.get();
    thread->OnErrorRepeat = [&](TObject* ASender) {
        ++calls;
        inMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        auto* mx = dynamic_cast<TTransactionMX*>(ASender);
        ASSERT_NE(mx, nullptr);
        worker->Charge()->TakeAccountsFromWareNumber = 0;
        mx->SetRetry(true);
    };
    TChargeAsyncThread::StartFreeOnTerminate(std::move(thread));
    WaitForWorker();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(inMainThread);
    EXPECT_EQ(Finished.ResultCode, TResultCodeFolio::rcfNone);
    EXPECT_GT(Finished.Shown, 0);
}

}   // namespace

TEST_F(TChargeAsyncTest, WithoutABonusSystemARequestWithoutAWareIsPostedAtOnceOnItsState)
{
    // The hotel has no bonus system: its bonus ware is 0, as a request without a ware's is.
    ASSERT_EQ(TWareFX::GetBonusSystemPaymentId(), 0);
    TObject* after = nullptr;
    TTransactionTX::AfterChargeHook = [&](TObject* ASender) { after = ASender; };
    TDbState* state = TXState::Get(QStringLiteral("TChargeAsyncTest"), nullptr, true);
    TTransaction cash;
    cash.FolioNumber = OpenFolio();
    cash.Payment = PT::ptCash;
    cash.Price = Currency(30);
    cash.SetState(state);
    EXPECT_TRUE(TTransactionTX::Charge(DemoHotelCustomer, cash));
    TXState::Drop(state, true);
    EXPECT_EQ(after, &cash);
    EXPECT_GT(cash.TransNrShowOnBillOnAdd, 0);
    EXPECT_EQ(cash.State(), state);
    EXPECT_EQ(Count(QStringLiteral("SELECT Payment FROM Transactions WHERE TransactionNumber = %1").arg(cash.TransNrShowOnBillOnAdd)),
              int(PT::ptCash));
}

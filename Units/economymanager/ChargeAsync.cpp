#include "Units/economymanager/ChargeAsync.h"

#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/economymanager/TransactionMX.h"

#include <QCoreApplication>
#include <QMetaObject>

const QString TChargeAsyncThread::StateName = QStringLiteral("TChargeAsyncThread.Execute");
const QString TChargeAsyncThread::RetryStateName = QStringLiteral("TChargeAsyncThread.Execute Retry");

namespace {
// IsDone's mark in the customer number.
constexpr int DoneMark = -2;
}   // namespace

TChargeAsyncThread::TChargeAsyncThread(int ACustomerNumber, const TTransaction& ACharge)
    : FChargeVO(std::make_unique<TPaymentTransaction>()), FCustomerNumber(ACustomerNumber), FState(ACharge.State())
{
    FChargeVO->Assign(ACharge);
}

TChargeAsyncThread::~TChargeAsyncThread()
{
    wait();
}

void TChargeAsyncThread::StartFreeOnTerminate(std::unique_ptr<TChargeAsyncThread> AThread)
{
    TChargeAsyncThread* thread = AThread.release();
    // The thread object lives in the main thread, so the handler runs there once run() is over.
    connect(thread, &QThread::finished, thread, [thread] {
        if (thread->OnTerminate)
            thread->OnTerminate(thread);
        thread->deleteLater();
    }, Qt::QueuedConnection);
    thread->start();
}

void TChargeAsyncThread::run()
{
    // No COM to initialise for this thread on Linux.
    LoyaltyStep();
    if (FChargeVO->ResultCode == TResultCodeFolio::rcfNone)
        PostingStep();
    FCustomerNumber = DoneMark;
    yieldCurrentThread();
}

void TChargeAsyncThread::LoyaltyStep()
{
    TPaymentData& payment = *FChargeVO->PaymentDataCopy();
    if ((payment.PaymentId.isEmpty() && payment.Email.isEmpty() && FChargeVO->Payment != TPaymentType::ptBonus) || !OnLoyaltyCardUpdate)
        return;
    try {
        payment.LoyaltyCardInfo.AExternalId.clear();
        payment.SetPrice(payment.Price() * payment.Pieces());
        OnLoyaltyCardUpdate(FChargeVO.get());
    } catch (...) {
        FChargeVO->ResultCode = TResultCodeFolio::rcfPaymentLoyalty;
    }
}

void TChargeAsyncThread::PostingStep()
{
    TDbState* state = nullptr;
    try {
        TTransactionMX mx(nullptr);
        state = TXState::Get(StateName, nullptr, true);
        mx.SetState(state);
        mx.SetRetry(false);
        mx.OnError = OnErrorRepeat;
        bool commit = false;
        do {
            if (!state->InTransaction())
                TXState::StartTransaction(state, RetryStateName);
            commit = mx.DoCharge(FCustomerNumber, *FChargeVO, FChargeVO->UseExistingDeleteReason);
            if (!commit && mx.OnError && FChargeVO->Payment == TPaymentType::ptCreditCard) {
                state->RollBack();
                QMetaObject::invokeMethod(QCoreApplication::instance(), [&mx] { mx.OnError(&mx); }, Qt::BlockingQueuedConnection);
            } else {
                mx.SetRetry(false);
            }
        } while (mx.Retry());
        TDbState* taken = state;
        state = nullptr;
        TXState::Drop(taken, commit);
        if (!commit)
            FChargeVO->TransNrShowOnBillOnAdd = 0;
        yieldCurrentThread();
    } catch (...) {
        if (state)
            TXState::Drop(state, false);
        FChargeVO->ResultCode = TResultCodeFolio::rcfTransactionCreateSQL;
    }
}

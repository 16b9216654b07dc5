#pragma once
// TChargeAsyncThread: the worker that posts a bonus or loyalty charge off the main thread. It
// posts a copy of the request with a posting manager and a connection state of its own (never
// the caller's: a state belongs to the thread that took it), first letting a loyalty-card
// handler update the payment. Failures stay in the copy's ResultCode; nothing leaves run().
//
// Started by StartFreeOnTerminate, which hands the thread its own life: when the work is done, OnTerminate runs in the main thread
// (Sender: the thread, whose Charge holds the results) and the thread is freed. A handler of
// OnErrorRepeat runs in the main thread too, while the worker waits for it.
#include "Units/economymanager/ChargeExtUnit.h"

#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

class TChargeAsyncThread : public QThread, public TObject {
public:
    using TNotifyEvent = std::function<void(TObject* Sender)>;

    static const QString StateName;        // "TChargeAsyncThread.Execute"
    static const QString RetryStateName;   // "TChargeAsyncThread.Execute Retry"

    // Copies the request (payment data too, when it has any); ACharge's state is only kept.
    TChargeAsyncThread(int ACustomerNumber, const TTransaction& ACharge);
    ~TChargeAsyncThread() override;

    TPaymentTransaction* Charge() const { return FChargeVO.get(); }
    // The state the request carried; the worker does not use it.
    TDbState* State() const { return FState; }
    bool IsDone() const { return FCustomerNumber.load() < -1; }

    // Updates the loyalty card before the posting (Sender: the request copy).
    TNotifyEvent OnLoyaltyCardUpdate;
    // Becomes the manager's OnError (Sender: the manager).
    TNotifyEvent OnErrorRepeat;
    // After the work, in the main thread (Sender: the thread).
    TNotifyEvent OnTerminate;

    // Runs the thread, which frees itself after OnTerminate.
    static void StartFreeOnTerminate(std::unique_ptr<TChargeAsyncThread> AThread);

protected:
    void run() override;

private:
    void LoyaltyStep();
    void PostingStep();

    std::unique_ptr<TPaymentTransaction> FChargeVO;
    std::atomic<int> FCustomerNumber;
    TDbState* FState = nullptr;
};

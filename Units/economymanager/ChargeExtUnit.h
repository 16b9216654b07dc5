#pragma once
// TPaymentTransaction: a charge request that carries a copy of the cashier's payment data of
// its own, which the bonus and loyalty postings read on the worker thread. It stands above the
// request itself because the payment data reads reservations and rooms.
#include "Units/economy/TransactionTX.h"
#include "Units/payments/PaymentData.h"

#include <memory>

class TPaymentTransaction : public TTransaction {
public:
    TPaymentTransaction() : FPaymentDataCopy(std::make_unique<TPaymentData>(nullptr)) {}

    // Owned by the request.
    TPaymentData* PaymentDataCopy() const { return FPaymentDataCopy.get(); }
    // The request's fields; from another payment request also its payment data.
    void Assign(const TCharge& ASource) override;
    // The request's defaults, and the payment data cleared.
    void Reset(TClientDataSet* ADataSet) override;

private:
    std::unique_ptr<TPaymentData> FPaymentDataCopy;
};

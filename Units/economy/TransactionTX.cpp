#include "Units/economy/TransactionTX.h"

#include "Platform/rtl/Exception.h"

namespace {

TTransactionTX::TChargeHook& ChargeHook()
{
    static TTransactionTX::TChargeHook hook;
    return hook;
}

}   // namespace

bool TTransactionTX::Charge(int ACustomerNumber, const TCharge& ACharge, TDbState* AState, bool AUseExistingReason)
{
    const TChargeHook& hook = ChargeHook();
    if (!hook)
        throw Exception(QStringLiteral("TTransactionTX.Charge is not available yet."));
    return hook(ACustomerNumber, ACharge, AState, AUseExistingReason);
}

void TTransactionTX::SetChargeHook(TChargeHook AHook)
{
    ChargeHook() = std::move(AHook);
}

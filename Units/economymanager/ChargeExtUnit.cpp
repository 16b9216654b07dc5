#include "Units/economymanager/ChargeExtUnit.h"

void TPaymentTransaction::Assign(const TCharge& ASource)
{
    TTransaction::Assign(ASource);
    if (const auto* payment = dynamic_cast<const TPaymentTransaction*>(&ASource))
        FPaymentDataCopy->Assign(payment->PaymentDataCopy());
}

void TPaymentTransaction::Reset(TClientDataSet* ADataSet)
{
    TTransaction::Reset(ADataSet);
    if (FPaymentDataCopy)
        FPaymentDataCopy->Clear();
}

#include "Units/foundation/EconomyTL.h"

TCashPaymentTypeSet CashPaymentTypes;

void TSelectedProperties::Clear()
{
    ReductionCount = 0;
    Pcs = 0;
    EqualPieces = true;
    Price = 0;
    Text.clear();
    Items.Clear();
    PaymentTypeSet.Clear();
    SenderFolioNumber = 0;
    Result = false;
    SplitEnabled = true;
}

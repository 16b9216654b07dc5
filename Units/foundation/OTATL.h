#pragma once
// Types that the channel and loyalty-card interfaces hand their callers.
#include "Platform/rtl/Currency.h"

#include <QString>

// What a loyalty-card query or posting answers.
struct TLoyaltyCardResult {
    int AResultCode = 0;
    QString AResultText;
    Currency AAmountSaldo;   // the remaining balance
    QString AExternalId;
    int AExternalBonusSystem = -1;
    int ATransactionNumber = 0;

    void Clear() { *this = TLoyaltyCardResult(); }
};

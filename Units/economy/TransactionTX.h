#pragma once
// TTransactionTX: the entry through which the suite posts a charge request (TCharge) on a
// folio. Posting belongs to the economy's posting manager; until it is built here, Charge
// raises "TTransactionTX.Charge is not available yet." unless a posting routine is
// installed with SetChargeHook (the program does so at start-up once it has one).
#include "Platform/rtl/Currency.h"
#include "Units/foundation/EconomyTL.h"

#include <QString>
#include <functional>

class TDbState;

// One posting request: the fields a caller of this module sets.
struct TCharge {
    int FK_Department = 0;
    int UserIDNumber = 0;
    TDepositChargeType ChargeDepositType = TDepositChargeType::dctNotDefined;
    bool AutoReceivedPayment = false;
    int PostOnReferenceNumber = 0;
    int PostOnGuestNumber = 0;
    // 0 lets a deposit find the folio of reference and guest.
    int FolioNumber = 0;
    Currency Price;
    QString WareTextOverwrite;
    int DepositFollowupNumber = 0;
    // Below 1 the posting manager draws one.
    int GlobalTransactionNumber = 0;
};

class TTransactionTX {
public:
    TTransactionTX() = delete;

    // Posts the request for the hotel (customer number) on AState, inside its transaction;
    // true when posted.
    static bool Charge(int ACustomerNumber, const TCharge& ACharge, TDbState* AState, bool AUseExistingReason);

    using TChargeHook = std::function<bool(int ACustomerNumber, const TCharge& ACharge, TDbState* AState, bool AUseExistingReason)>;
    // An empty hook restores "not available yet".
    static void SetChargeHook(TChargeHook AHook);
};

#pragma once
// The posting transaction behind TTransactionTX::Charge: one request posted inside a database
// transaction, on the caller's connection state or on one of its own, with a retry loop that
// the shared manager's OnError handler drives; bonus postings go to a TChargeAsyncThread.
// Start-up installs both Charge routines as TTransactionTX's hooks.
#include "Units/economy/TransactionTX.h"

class TTransactionMX;

class TTransactionChargeTX {
public:
    TTransactionChargeTX() = delete;

    // The shared manager (the nexus's "TTransactionTX_ChargeMX"); set its OnError before posting.
    static TTransactionMX* ChargeMX();
    // The two TTransactionTX::Charge.
    static bool Charge(int ACustomerNumber, TCharge& ACharge, TDbState* AState, bool AUseExistingReason);
    static bool Charge(int ACustomerNumber, TTransaction& ACharge);

    class TUnitController {
    public:
        static void Initialization();
        static void Finalization();
    };
};

#pragma once
// TCashBoxFX: the data class of table CashBox, the cash registers of the hotels'
// departments. The login manager names the signed-in user's cash box from the shared list.
#include "Units/tables/BaseCashBoxFX.h"

#include <QString>

class TCashBoxFX : public TBaseCashBoxFX {
public:
    using TBaseCashBoxFX::TBaseCashBoxFX;

    static const QString SharedName;   // "TCashBoxFX_Shared"

    // The process-wide list of every cash box (deleted ones and the system cash box
    // included), owned by the nexus, read once on first use and not refreshed.
    static TCashBoxFX* Shared();
};

#pragma once
// TPurposeCodeFX: the data class of table PurposeCodes, the purposes of stay that bookings
// name and the management reports group by. Shared is the process's one read of the
// table, which report criteria list (PurposeCodeNumber, Text).
#include "Units/tables/BasePurposeCodesFX.h"

class TPurposeCodeFX : public TBasePurposeCodesFX {
public:
    explicit TPurposeCodeFX(TObject* AOwner = nullptr, TDbState* AState = nullptr) : TBasePurposeCodesFX(AOwner, AState) {}

    // Every purpose code, read on first use and kept until the unit ends.
    static TPurposeCodeFX* Shared();
};

namespace PurposeCodeFX {
class TUnitController {
public:
    // Starts without a shared instance.
    static void Initialization();
    // Frees it.
    static void Finalization();
};
}   // namespace PurposeCodeFX

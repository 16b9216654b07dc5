#pragma once
// TPurposeCodeFX: the data class of table PurposeCodes, the purposes of stay that bookings
// and customers name and the management reports group by. Codes marked deleted are left
// out unless a select asks for them; the default select orders by SortNumber. Shared is the
// process's one read of the codes not marked deleted, which report criteria list
// (PurposeCodeNumber, Text).
#include "Units/dataclasses/ProductBaseFX.h"
#include "Units/tables/BasePurposeCodesFX.h"

#include <memory>

class TPurposeCodeFX : public TProductBaseFX {
public:
    explicit TPurposeCodeFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);
    ~TPurposeCodeFX() override;

    // Every code, deleted ones included.
    void SelectAll();
    // The codes not marked deleted; with a customer number (0 or more) those linked to that
    // customer (ReservationCustomerCodeXTAB) and those linked to no customer, adding the
    // same condition for AEnsurePurposeCodeNumber when it is 0 or more.
    void SelectOnlyActive(int ACustomerNumber, int AEnsurePurposeCodeNumber);
    // After SelectOnlyActive: only the top-level codes (no parent, or their own).
    void SelectOnlyParent();

    // Whether a code of that number exists and is not marked deleted.
    static bool IsPurposeCode(int aPurposeCode);
    // The codes not marked deleted, read on first use and kept until the unit ends.
    static TPurposeCodeFX* Shared();

private:
    std::unique_ptr<TPurposeCodesAccess> FProperties;

public:
    TPurposeCodesAccess* const Properties;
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

#pragma once
// TGuestTypeFX: the data class of table GuestTypes, the guest types that customers and
// statistics name. Deleted types (MarkAsDeleted holds when) are left out unless a select
// asks for them; the default select orders by SortNumber.
#include "Units/dataclasses/ProductBaseFX.h"
#include "Units/tables/BaseGuestTypesFX.h"

#include <QString>
#include <memory>

class TGuestTypeFX : public TProductBaseFX {
public:
    explicit TGuestTypeFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);
    ~TGuestTypeFX() override;

    void SelectOnlyActive();
    // Every type, deleted ones included.
    void SelectAll();

    // The active types, sorted, read on first use and kept until the unit ends.
    static TGuestTypeFX* Shared();
    // Whether an active type of that number exists.
    static bool IsGuestType(int aGuestType);
    // The name of the active type of that number; empty when none.
    static QString GuestTypeText(int aGuestTypeNumber);
    // One above the highest type number; 1 for an empty table.
    static int GetNextTypeNumber();

private:
    std::unique_ptr<TGuestTypesAccess> FProperties;

public:
    TGuestTypesAccess* const Properties;
};

namespace GuestTypeFX {
class TUnitController {
public:
    // Starts without a shared instance.
    static void Initialization();
    // Frees it.
    static void Finalization();
};
}   // namespace GuestTypeFX

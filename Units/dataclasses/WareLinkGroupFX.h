#pragma once
// TWareLinkGroupFX: the data class of table WareLinkGroup, the named groups that tie wares
// together (Ware.WareLinkNumber). A group may carry a recurring pattern as its rule, which
// limits how many of its wares are for sale and when, and may price them by date.
#include "Units/tables/BaseWareLinkGroupFX.h"

class TDbState;

class TWareLinkGroupFX : public TBaseWareLinkGroupFX {
public:
    explicit TWareLinkGroupFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);

    // Whether the group carries a rule (a pattern above 0); False for an unknown group.
    static bool HasWareLinkRule(TDbState* AState, int AWareLinkNumber);
    // Every group ordered by SortNumber, opened on first use and kept for the run.
    static TWareLinkGroupFX* Shared();
    // Moves every group from one rule to another, at once, on AState.
    static void UpdateRecurring(TDbState* AState, int AOldRecurringId, int ANewRecurringId);
};

namespace WareLinkGroupFX {
class TUnitController {
public:
    static void Initialization();
    // Frees the shared instance.
    static void Finalization();
};
}   // namespace WareLinkGroupFX

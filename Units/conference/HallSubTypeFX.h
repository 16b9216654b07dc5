#pragma once
// THallSubTypeFX: the hall sub types (table ConferenceroomSubtypes), finer kinds that halls
// belong to beside their hall type; a hall's own sub types are links of THallSubTypeXtabFX.
// The shared list serves the set-up windows as a lookup; it is read once and not refreshed.
#include "Units/tables/BaseConferenceroomSubtypesFX.h"

class THallSubTypeFX : public TBaseConferenceroomSubtypesFX {
public:
    using TBaseConferenceroomSubtypesFX::TBaseConferenceroomSubtypesFX;

    // Every sub type, opened on first use; callers never free it.
    static THallSubTypeFX* Shared();

    // The sub types in their display order (SortNumber).
    void OpenSubTypes();
};

namespace HallSubTypeFX {
class TUnitController {
public:
    // Starts without the shared list.
    static void Initialization();
    // Frees it.
    static void Finalization();
};
}   // namespace HallSubTypeFX

#pragma once
// TPensionTypeFX: the data class of table PensionTypes, the pension types (the board a product
// includes); lists by sort number, then name.
#include "Units/productcore/ProductCodeFX.h"
#include "Units/tables/BasePensionTypesFX.h"

class TPensionTypeFX : public TProductCodeFX<TBasePensionTypesFX> {
public:
    using TProductCodeFX::TProductCodeFX;

    // The name of the code; empty when there is none.
    static QString GetPensionTypeText(int APensionTypeNumber);
    // Every code, opened on first use and kept for the run; never read again.
    static TPensionTypeFX* Shared();
};

namespace PensionTypeFX {
class TUnitController {
public:
    static void Initialization();
    // Frees the shared list.
    static void Finalization();
};
}   // namespace PensionTypeFX

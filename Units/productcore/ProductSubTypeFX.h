#pragma once
// TProductSubTypeFX: the data class of table ProductSubTypes, the product sub-types; lists by
// sort number, then name.
#include "Units/productcore/ProductCodeFX.h"
#include "Units/tables/BaseProductSubTypesFX.h"

class TProductSubTypeFX : public TProductCodeFX<TBaseProductSubTypesFX> {
public:
    using TProductCodeFX::TProductCodeFX;

    // The name of the code; empty when there is none.
    static QString GetProductSubTypeText(int AProductSubTypeNumber);
    // Every code, opened on first use and kept for the run; never read again.
    static TProductSubTypeFX* Shared();
};

namespace ProductSubTypeFX {
class TUnitController {
public:
    static void Initialization();
    // Frees the shared list.
    static void Finalization();
};
}   // namespace ProductSubTypeFX

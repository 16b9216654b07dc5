#pragma once
// TProductTypeFX: the data class of table ProductTypes, the product types (the package kinds,
// each tied to a point of sale, a segment and a room-type resource); lists by sort number,
// then name.
#include "Units/productcore/ProductCodeFX.h"
#include "Units/tables/BaseProductTypesFX.h"

class TProductTypeFX : public TProductCodeFX<TBaseProductTypesFX> {
public:
    using TProductCodeFX::TProductCodeFX;

    // The name of the code; empty when there is none.
    static QString GetProductTypeText(int AProductTypeNumber);
    // Every code, opened on first use and kept for the run; never read again.
    static TProductTypeFX* Shared();
};

namespace ProductTypeFX {
class TUnitController {
public:
    static void Initialization();
    // Frees the shared list.
    static void Finalization();
};
}   // namespace ProductTypeFX

#pragma once
// TProductPOSXTabFX: the data class of table ProductPOSXtab, the points of sale a product is
// sold through; a booking of the product takes its point of sale from here.
#include "Units/productcore/ProductLinkFX.h"
#include "Units/tables/BaseProductPOSXtabFX.h"

class TProductPOSXTabFX : public TProductLinkFX<TBaseProductPOSXtabFX> {
public:
    using TProductLinkFX::TProductLinkFX;

    // Every product with the names of its points of sale.
    void SelectForConditionReport();
    // The product's links, open; owned by the caller.
    static std::unique_ptr<TProductPOSXTabFX> SharedProduct(int AProductNumber);
    static bool Exists(TDbState* AState, int AProductNumber, int APOSNumber);
    // The product's first point of sale (the lowest number); 0 without one.
    static int Get(int AProductNumber);
};

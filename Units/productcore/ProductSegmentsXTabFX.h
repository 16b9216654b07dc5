#pragma once
// TProductSegmentsXTabFX: the data class of table ProductSegmentsXTab, the market segments a
// product is sold under; a booking of the product takes its segment from here.
#include "Units/productcore/ProductLinkFX.h"
#include "Units/tables/BaseProductSegmentsXTabFX.h"

class TProductSegmentsXTabFX : public TProductLinkFX<TBaseProductSegmentsXTabFX> {
public:
    using TProductLinkFX::TProductLinkFX;

    // Every product with the names of its segments.
    void SelectForConditionReport();
    // The product's links, open; owned by the caller.
    static std::unique_ptr<TProductSegmentsXTabFX> SharedProduct(int AProductNumber);
    static bool Exists(TDbState* AState, int AProductNumber, int ASegmentNumber);
    // Links the product to the segment on AState; an existing pair is left as it is.
    static void Add(TDbState* AState, int AProductNumber, int ASegmentNumber);
    static void Remove(TDbState* AState, int AProductNumber, int ASegmentNumber);
    // The product's first segment (the lowest number); 0 without one.
    static int Get(int AProductNumber);
};

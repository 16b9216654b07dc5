#pragma once
// TProductPriceMX: the price rules of products as a booking meets them: whether a stay would
// hit a night without price.
#include "Platform/rtl/DateTime.h"

class TProductPriceMX {
public:
    // True only when the hotel forbids nights of price 0 (hsNoDaysWithZeroPrice), the product
    // does not allow them (its extended row's AllowZeroPrice) and a night of the stay has
    // price 0 for the room type and adults. The prices are read only when both rules ask.
    static bool CheckForZeroPrice(int AProductNumber, TDateTime AStartDate, TDateTime AEndDate, int ARoomType, int AAdults);
};

#pragma once
// TProductPriceFX: the day prices of products (one row per product, room type and day), as
// the booking rules read them.
#include "Platform/rtl/DateTime.h"
#include "Units/tables/BaseProductPriceFX.h"

class TProductPriceFX : public TBaseProductPriceFX {
public:
    using TBaseProductPriceFX::TBaseProductPriceFX;

    // Whether a night of the stay (arrival to the day before departure) has a price of 0 for
    // the room type and that many adults (1 to 9; any other count reads nothing and
    // answers false). A night without a price row is not a night of price 0.
    static bool ZeroPriceInPeriod(int AProductNumber, TDateTime AStartDate, TDateTime AEndDate, int ARoomType, int AAdults);
};

#pragma once
// TProductPriceMX: the price rules of products as a booking meets them (whether a stay would
// hit a night without price) and the carrying of a new currency rate into the prices of the
// products priced in that currency, each logged in the product's history.
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"

class TDbState;

class TProductPriceMX {
public:
    // True only when the hotel forbids nights of price 0 (hsNoDaysWithZeroPrice), the product
    // does not allow them (its extended row's AllowZeroPrice) and a night of the stay has
    // price 0 for the room type and adults. The prices are read only when both rules ask.
    static bool CheckForZeroPrice(int AProductNumber, TDateTime AStartDate, TDateTime AEndDate, int ARoomType, int AAdults);
    // A new rate of the country's currency for every product priced in it: its prices from
    // AFromDate on are converted from the rate stored with it (read before the new one is
    // stored), the new rate is stored and a row "Updated prices from ..." logged for the
    // signed-in user, also for products that take no part in rate recalculation. The writes
    // go through AState, in its transaction.
    static void UpdatePrices(TDbState* AState, TDateTime AFromDate, int ACountryNumber, Currency NewCurrency);
};

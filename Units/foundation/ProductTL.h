#pragma once
// The types of the products unit: the person categories of a product's prices, the kinds of
// product, which kinds a product search wants and the yield filters products are offered
// under.
#include "Platform/rtl/Set.h"

// Adults and the two child categories; a price for a set counts only its members' persons.
enum class TPersonType { ptAdult, ptChild1, ptChild2 };
using TPersonTypeSet = Set<TPersonType>;

enum class TProductType { ptOvernight, ptDayProduct, ptDayProductFixed };

// Which kinds of product a search by booking parameters wants.
enum class TDayProductsFields { dfNormProduct, dfDayProduct, dfBoth };

// The kinds of product a product search shows: not online, online, expired ones instead of
// current ones, and also those without any price.
enum class TSearchCriteriaProductInclude { scpiVelkado, scpiOnline, scpiExpired, scpiEmpty };
using TSearchCriteriaProductIncludes = Set<TSearchCriteriaProductInclude>;

enum class TYieldFilter {
    yfAvailability,
    yfVelkadoOnline,
    yfVelkadoOnlineHalls,
    yfCustomerNumber,
    yfCustomerGroup,
    yfOtherBookSystem
};

#pragma once
// The types of the products unit: the person categories of a product's prices, the kinds of
// product, the day of a stay a packet belongs to, which kinds a product search wants and the
// yield filters products are offered under. Their ordinals are stored in the database.
#include "Platform/rtl/Set.h"

// Adults and the two child categories; a price for a set counts only its members' persons.
enum class TPersonType { ptAdult = 0, ptChild1 = 1, ptChild2 = 2 };
using TPersonTypeSet = Set<TPersonType>;

enum class TProductType { ptOvernight = 0, ptDayProduct = 1, ptDayProductFixed = 2 };

// The day of a stay that a packet belongs to.
enum class TPacketType { ptArrival = 0, ptStay = 1, ptDeparture = 2 };

// Which kinds of product a search by booking parameters wants.
enum class TDayProductsFields { dfNormProduct = 0, dfDayProduct = 1, dfBoth = 2 };

// The kinds of product a product search shows: not online, online, expired ones instead of
// current ones, and also those without any price.
enum class TSearchCriteriaProductInclude { scpiVelkado = 0, scpiOnline = 1, scpiExpired = 2, scpiEmpty = 3 };
using TSearchCriteriaProductIncludes = Set<TSearchCriteriaProductInclude>;

enum class TYieldFilter {
    yfAvailability,
    yfVelkadoOnline,
    yfVelkadoOnlineHalls,
    yfCustomerNumber,
    yfCustomerGroup,
    yfOtherBookSystem
};

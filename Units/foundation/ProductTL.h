#pragma once
// The person categories of a product's prices.
#include "Platform/rtl/Set.h"

// Adults and the two child categories; a price for a set counts only its members' persons.
enum class TPersonType { ptAdult, ptChild1, ptChild2 };
using TPersonTypeSet = Set<TPersonType>;

#pragma once
// TEconomySMX: economy switches derived from hotel settings: the bookkeeping report of
// choice, what a budget counts, and which VAT value numbers carry VAT.
#include "Platform/rtl/Object.h"
#include "Platform/rtl/Set.h"
#include "Units/foundation/EconomyTL.h"

// The VAT value numbers 0 to 5; number n of 1 to 5 has its rate in setting hsVATValue<n>,
// and 0 is the number without VAT.
enum class TPosibleVatValueNumbers : int {};
using TVATValueNumbers = Set<TPosibleVatValueNumbers>;
constexpr int MaxVATValueNumber = 5;

inline TPosibleVatValueNumbers VATValueNumber(int ANumber)
{
    return static_cast<TPosibleVatValueNumbers>(ANumber);
}

class TEconomySMX : public TObject {
public:
    static int BookkeepingReport();
    static TOwnerExtraType BudgetExtra();
    // VATValueZero: 0 and the numbers whose rate is 0; otherwise the numbers whose rate is
    // not 0.
    static TVATValueNumbers VATValueNumbers(bool VATValueZero);
};

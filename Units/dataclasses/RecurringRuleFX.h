#pragma once
// TRecurringRuleFX: the data class of table RecurringRule, the rules a recurring pattern
// carries (rule type, value and compare type); the pattern manager writes and reads them.
#include "Units/tables/BaseRecurringRuleFX.h"

class TRecurringRuleFX : public TBaseRecurringRuleFX {
public:
    using TBaseRecurringRuleFX::TBaseRecurringRuleFX;
};

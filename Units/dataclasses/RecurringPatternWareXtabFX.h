#pragma once
// TRecurringPatternWareXtabFX: the data class of link table RecurringPatternWareXTab, the
// recurring patterns that a ware follows; the ware manager asks whether a ware has one.
#include "Units/tables/BaseRecurringPatternWareXTabFX.h"

class TRecurringPatternWareXtabFX : public TBaseRecurringPatternWareXTabFX {
public:
    using TBaseRecurringPatternWareXTabFX::TBaseRecurringPatternWareXTabFX;
};

#pragma once
// TRulesFX: the data class of table Rules, the named rules of recurring patterns.
#include "Units/foundation/RecurringPatternTL.h"
#include "Units/tables/BaseRulesFX.h"

#include <QString>
#include <array>

// The key-card systems a hotel may use.
extern const std::array<QString, 5> KeyCardSystemNames;

class TRulesFX : public TBaseRulesFX {
public:
    using TBaseRulesFX::TBaseRulesFX;

    // The rules of one kind as a choice list: a Checked column, false on every row.
    void SelectForSelect(TRecurringRule ARuleType);
};

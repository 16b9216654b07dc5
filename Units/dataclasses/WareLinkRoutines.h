#pragma once
// The database's routines over rule-bound wares as the embedded engine runs them. A ware's
// rule is the recurring pattern of its link group (WareLinkGroup.FK_RecurringPatternId) or a
// pattern linked to the ware itself (RecurringPatternWareXTab); the pattern's occurrences
// (RecurringPatternSpecified) say when it holds, its rules (RecurringRule) what it says:
// - RecurringPatternGetWare: asked with AUseCache (0 or 1), one row per ware: how many are
//   still for sale in a window ("Max number for sale" of the group's pattern less the pieces
//   booked on the group's arrangement lines, in the tightest occurrence), read from
//   RecurringPatternWareCache with AUseCache 1, with the first start and last end of the
//   group pattern's occurrences in the window (StartDatetime, EndDatetime; the window itself
//   without any). Without AUseCache (Null), as the availability message asks: one row per
//   occurrence of the group's pattern in the window, with what it leaves for sale and its
//   own start and end, by start;
// - RecurringPatternWareAvailable: the same over the patterns linked to one ware;
// - RecurringPatternGetWareUpdate: refills the cache for a period;
// - RecurringPatternGetWareRuleValue: the stored value of one rule at a moment;
// - RecurringPatternProductWare: the dated wares the patterns of a product's wares prescribe
//   in a period, each with the pattern's price or the ware's.
#include "Platform/database/DbValue.h"

#include <QList>

class TDbSession;

namespace WareLinkRoutines {

// What RecurringPatternWareAvailable answers when no pattern of the ware limits it.
constexpr int Unlimited = 999999;

class TUnitController {
public:
    // Registers the routines; before the first connection.
    static void Initialization();
    static void Finalization() {}
};

}   // namespace WareLinkRoutines

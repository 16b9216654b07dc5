#include "Units/statistics/TurnoverGroupsFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/ExtSQLQuery.h"

int TTurnoverGroupsFX::GetMaxNumber()
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().Add(QStringLiteral("/*TTurnoverGroupsFX.GetMaxNumber*/SELECT MAX(Number) FROM TurnOverGroups WITH (NOLOCK)"));
    query.Open();
    // No group gives no maximum, read as 0.
    return (query.IsEmpty() ? 0 : query.Fields(0)->AsInteger()) + 1;
}

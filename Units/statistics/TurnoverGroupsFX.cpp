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

std::vector<std::pair<int, QString>> TTurnoverGroupsFX::NumbersAndNames()
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().Add(QStringLiteral("/*TTurnoverGroupsFX.NumbersAndNames*/SELECT Number, Name FROM TurnOverGroups WITH (NOLOCK) "
                                   "ORDER BY Number"));
    query.Open();
    std::vector<std::pair<int, QString>> groups;
    for (query.First(); !query.Eof(); query.Next())
        groups.emplace_back(query.Fields(0)->AsInteger(), query.Fields(1)->AsString());
    return groups;
}

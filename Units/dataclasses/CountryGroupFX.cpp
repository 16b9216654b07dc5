#include "Units/dataclasses/CountryGroupFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"

#include <memory>

namespace {

std::unique_ptr<TCountryGroupFX> GShared;

QString GroupingCondition(TGroupSortSearch Agss)
{
    switch (Agss) {
    case TGroupSortSearch::gssGroupSort1: return QStringLiteral("ISNULL(GroupSortNumber, 0) > 0");
    case TGroupSortSearch::gssGroupSort2: return QStringLiteral("ISNULL(SortNumber2, 0) > 0");
    case TGroupSortSearch::gssBoth: break;
    }
    return {};
}

}   // namespace

void TCountryGroupFX::SelectByGroupSort(TGroupSortSearch Agss)
{
    const QString condition = GroupingCondition(Agss);
    if (!condition.isEmpty())
        WhereSQL().Add(QStringLiteral("AND ") + condition);
}

TCountryGroupFX* TCountryGroupFX::Shared()
{
    if (!GShared) {
        auto fx = std::make_unique<TCountryGroupFX>(nullptr, TXState::GetDefaultState());
        fx->SelectByGroupSort(TGroupSortSearch::gssGroupSort1);
        fx->Client()->Open();
        GShared = std::move(fx);
    }
    return GShared.get();
}

int TCountryGroupFX::GetCount()
{
    return Shared()->Client()->RecordCount();
}

int TCountryGroupFX::GetMaxGroupNumber(TGroupSortSearch Agss)
{
    TCountryGroupFX fx(nullptr, TXState::GetDefaultState());
    fx.SelectSQL().Add(&fx, QStringLiteral("GetMaxGroupNumber"),
                       QStringLiteral("SELECT MAX(GroupNumber) FROM CountryGroups WITH (NOLOCK)"));
    const QString condition = GroupingCondition(Agss);
    if (!condition.isEmpty())
        fx.SelectSQL().Add(QStringLiteral("WHERE ") + condition);
    fx.Open();
    if (fx.IsEmpty())
        return -1;
    return fx.Fields(0)->IsNull() ? 0 : fx.Fields(0)->AsInteger();
}

namespace CountryGroupFX {

void TUnitController::Initialization()
{
    GShared.reset();
}

void TUnitController::Finalization()
{
    GShared.reset();
}

}   // namespace CountryGroupFX

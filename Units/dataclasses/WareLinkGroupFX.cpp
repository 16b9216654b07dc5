#include "Units/dataclasses/WareLinkGroupFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/ExtSQLQuery.h"

#include <memory>

namespace {

std::unique_ptr<TWareLinkGroupFX> GShared;

}   // namespace

TWareLinkGroupFX::TWareLinkGroupFX(TObject* AOwner, TDbState* AState) : TBaseWareLinkGroupFX(AOwner, AState) {}

bool TWareLinkGroupFX::HasWareLinkRule(TDbState* AState, int AWareLinkNumber)
{
    TWareLinkGroupFX groups(nullptr, AState ? AState : TXState::GetDefaultState());
    groups.Properties->SetId(AWareLinkNumber);
    groups.Open();
    return !groups.IsEmpty() && groups.Properties->FK_RecurringPatternId() > 0;
}

TWareLinkGroupFX* TWareLinkGroupFX::Shared()
{
    if (!GShared) {
        auto made = std::make_unique<TWareLinkGroupFX>(nullptr, TXState::GetDefaultState());
        made->TableDef()->GetItem(VelkadoDef->WareLinkGroup()->SortNumber())->SortNumber = 1;
        made->Client()->Open();
        GShared = std::move(made);
    }
    return GShared.get();
}

void TWareLinkGroupFX::UpdateRecurring(TDbState* AState, int AOldRecurringId, int ANewRecurringId)
{
    TExtSQLQuery query(nullptr, AState ? AState : TXState::GetDefaultState());
    query.SQL().Add(QStringLiteral("/*TWareLinkGroupFX.UpdateRecurring*/UPDATE WareLinkGroup"));
    query.SQL().Add(QStringLiteral("SET FK_RecurringPatternId = :NewRecurId"));
    query.SQL().Add(QStringLiteral("WHERE FK_RecurringPatternId = :OldRecurId"));
    query.ParamByName(QStringLiteral("NewRecurId")).SetAsInteger(ANewRecurringId);
    query.ParamByName(QStringLiteral("OldRecurId")).SetAsInteger(AOldRecurringId);
    query.ExecSQL();
}

namespace WareLinkGroupFX {

void TUnitController::Initialization()
{
    GShared.reset();
}

void TUnitController::Finalization()
{
    GShared.reset();
}

}   // namespace WareLinkGroupFX

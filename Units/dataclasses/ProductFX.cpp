#include "Units/dataclasses/ProductFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"

namespace {

std::unique_ptr<TProductFX> GShared;

}   // namespace

TProductFX* TProductFX::Shared()
{
    if (!GShared) {
        auto fx = std::make_unique<TProductFX>(nullptr, TXState::GetDefaultState());
        fx->Client()->Open();
        GShared = std::move(fx);
    }
    return GShared.get();
}

bool TProductFX::FindNumber(int AProductNumber)
{
    return LocateX(VelkadoDef->Products()->ProductNumber(), Variant(AProductNumber));
}

namespace ProductFX {

void TUnitController::Initialization()
{
    GShared.reset();
}

void TUnitController::Finalization()
{
    GShared.reset();
}

}   // namespace ProductFX

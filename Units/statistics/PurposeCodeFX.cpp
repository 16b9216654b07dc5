#include "Units/statistics/PurposeCodeFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"

#include <memory>

namespace {

std::unique_ptr<TPurposeCodeFX> GShared;

}   // namespace

TPurposeCodeFX* TPurposeCodeFX::Shared()
{
    if (!GShared) {
        auto fx = std::make_unique<TPurposeCodeFX>(nullptr, TXState::GetDefaultState());
        fx->Client()->Open();
        GShared = std::move(fx);
    }
    return GShared.get();
}

namespace PurposeCodeFX {

void TUnitController::Initialization()
{
    GShared.reset();
}

void TUnitController::Finalization()
{
    GShared.reset();
}

}   // namespace PurposeCodeFX

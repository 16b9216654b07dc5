// Start-up and shut-down of the unit VelkadoFX: the single database definition.
#include "Units/schema/VelkadoFX.h"

#include <memory>

namespace {
std::unique_ptr<TVelkadoDef> TheVelkadoDef;
}

const TVelkadoDef* VelkadoDef = nullptr;

namespace VelkadoFX {

void TUnitController::Initialization()
{
    if (TheVelkadoDef)
        return;
    TheVelkadoDef = std::make_unique<TVelkadoDef>(true);
    VelkadoDef = TheVelkadoDef.get();
}

void TUnitController::Finalization()
{
    VelkadoDef = nullptr;
    TheVelkadoDef.reset();
}

} // namespace VelkadoFX

#include "Units/dataclasses/KeySystemFX.h"

namespace KeySystemFX {

std::unique_ptr<TKeySystemFX>& SharedInstance()
{
    static std::unique_ptr<TKeySystemFX> instance;
    return instance;
}

void TUnitController::Initialization()
{
    SharedInstance().reset();
}

void TUnitController::Finalization()
{
    SharedInstance().reset();
}

}   // namespace KeySystemFX

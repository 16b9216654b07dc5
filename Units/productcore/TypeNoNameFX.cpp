#include "Units/productcore/TypeNoNameFX.h"

#include "Units/tables/BaseTypeNoNameFX.h"

#include <memory>

namespace {

std::unique_ptr<TBaseTypeNoNameFX> GShared;

}   // namespace

namespace TypeNoNameFX {

void TUnitController::Initialization()
{
    GShared.reset();
}

void TUnitController::Finalization()
{
    GShared.reset();
}

}   // namespace TypeNoNameFX

#include "Units/productcore/ProductSubTypeFX.h"

namespace {

std::unique_ptr<TProductSubTypeFX> GShared;

}   // namespace

QString TProductSubTypeFX::GetProductSubTypeText(int AProductSubTypeNumber)
{
    return CodeText(QStringLiteral("GetProductSubTypeText"), QStringLiteral("ProductSubTypes"), QStringLiteral("ProductSubTypeNumber"), AProductSubTypeNumber);
}

TProductSubTypeFX* TProductSubTypeFX::Shared()
{
    return SharedIn(GShared);
}

namespace ProductSubTypeFX {

void TUnitController::Initialization()
{
    GShared.reset();
}

void TUnitController::Finalization()
{
    GShared.reset();
}

}   // namespace ProductSubTypeFX

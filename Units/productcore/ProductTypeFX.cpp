#include "Units/productcore/ProductTypeFX.h"

namespace {

std::unique_ptr<TProductTypeFX> GShared;

}   // namespace

QString TProductTypeFX::GetProductTypeText(int AProductTypeNumber)
{
    return CodeText(QStringLiteral("GetProductTypeText"), QStringLiteral("ProductTypes"), QStringLiteral("ProductTypeNumber"), AProductTypeNumber);
}

TProductTypeFX* TProductTypeFX::Shared()
{
    return SharedIn(GShared);
}

namespace ProductTypeFX {

void TUnitController::Initialization()
{
    GShared.reset();
}

void TUnitController::Finalization()
{
    GShared.reset();
}

}   // namespace ProductTypeFX

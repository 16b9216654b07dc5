#include "Units/productcore/PensionTypeFX.h"

namespace {

std::unique_ptr<TPensionTypeFX> GShared;

}   // namespace

QString TPensionTypeFX::GetPensionTypeText(int APensionTypeNumber)
{
    return CodeText(QStringLiteral("GetPensionTypeText"), QStringLiteral("PensionTypes"), QStringLiteral("PensionTypeNumber"), APensionTypeNumber);
}

TPensionTypeFX* TPensionTypeFX::Shared()
{
    return SharedIn(GShared);
}

namespace PensionTypeFX {

void TUnitController::Initialization()
{
    GShared.reset();
}

void TUnitController::Finalization()
{
    GShared.reset();
}

}   // namespace PensionTypeFX

#include "Units/reservations/NoteHeadlineFX.h"

#include "Units/data/BasicClient.h"

#include <memory>

namespace {

std::unique_ptr<TNoteHeadlineFX> GShared;

}   // namespace

TNoteHeadlineFX* TNoteHeadlineFX::Shared()
{
    if (!GShared) {
        auto fx = std::make_unique<TNoteHeadlineFX>();
        fx->Client()->Open();
        GShared = std::move(fx);
    }
    return GShared.get();
}

QString TNoteHeadlineFX::GetHeaderText(int APageNumber)
{
    if (!Active())
        return {};
    if (!LocateX(VelkadoDef->NoteHeadline()->PageNumber(), Variant(APageNumber)))
        return {};
    return Properties->Text();
}

namespace NoteHeadlineFX {

void TUnitController::Initialization()
{
    GShared.reset();
}

void TUnitController::Finalization()
{
    std::unique_ptr<TNoteHeadlineFX> freed = std::move(GShared);
    freed.reset();
}

}   // namespace NoteHeadlineFX

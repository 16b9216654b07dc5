#include "Units/reservations/NoteHeadlineFX.h"

#include "Units/data/BasicClient.h"
#include "Units/reservations/ReservationSQL.h"

#include <memory>

namespace {

std::unique_ptr<TNoteHeadlineFX> GShared;

}   // namespace

TNoteHeadlineFX* TNoteHeadlineFX::Shared()
{
    return ReservationSQL::OpenedOnce(GShared);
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

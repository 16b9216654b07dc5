#include "Units/rooms/CleaningStationFX.h"

#include "Units/reservations/ReservationSQL.h"

#include <memory>

namespace {

std::unique_ptr<TCleaningStationFX> GShared;

}   // namespace

TCleaningStationFX::TCleaningStationFX(TObject* AOwner, TDbState* AState) : TBaseCleaningStationsFX(AOwner, AState)
{
    TableDef()->GetItem(VelkadoDef->CleaningStations()->SortNumber())->SortNumber = 1;
    TableDef()->GetItem(VelkadoDef->CleaningStations()->Name())->SortNumber = 2;
}

TCleaningStationFX* TCleaningStationFX::Shared()
{
    return ReservationSQL::OpenedOnce<TCleaningStationFX>(GShared);
}

namespace CleaningStationFX {

void TUnitController::Initialization()
{
    GShared.reset();
}

void TUnitController::Finalization()
{
    GShared.reset();
}

}   // namespace CleaningStationFX

#include "Units/rooms/SectorFX.h"

#include "Units/reservations/ReservationSQL.h"

#include <memory>

namespace {

std::unique_ptr<TSectorFX> GShared;

}   // namespace

TSectorFX::TSectorFX(TObject* AOwner, TDbState* AState) : TBaseSectorsFX(AOwner, AState)
{
    TableDef()->GetItem(VelkadoDef->Sectors()->SortNumber())->SortNumber = 1;
    TableDef()->GetItem(VelkadoDef->Sectors()->Name())->SortNumber = 2;
}

TSectorFX* TSectorFX::Shared()
{
    return ReservationSQL::OpenedOnce<TSectorFX>(GShared);
}

namespace SectorFX {

void TUnitController::Initialization()
{
    GShared.reset();
}

void TUnitController::Finalization()
{
    GShared.reset();
}

}   // namespace SectorFX

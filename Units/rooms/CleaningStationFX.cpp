#include "Units/rooms/CleaningStationFX.h"

#include "Units/rooms/RoomSQL.h"

namespace {

const QString SharedName = QStringLiteral("TCleaningStationFX.Shared");

}   // namespace

TCleaningStationFX::TCleaningStationFX(TObject* AOwner, TDbState* AState) : TBaseCleaningStationsFX(AOwner, AState)
{
    TableDef()->GetItem(VelkadoDef->CleaningStations()->SortNumber())->SortNumber = 1;
    TableDef()->GetItem(VelkadoDef->CleaningStations()->Name())->SortNumber = 2;
}

TCleaningStationFX* TCleaningStationFX::Shared()
{
    return RoomSQL::SharedOpened<TCleaningStationFX>(SharedName);
}

namespace CleaningStationFX {

void TUnitController::Initialization()
{
    RoomSQL::FreeNexusInstance(SharedName);
}

void TUnitController::Finalization()
{
    RoomSQL::FreeNexusInstance(SharedName);
}

}   // namespace CleaningStationFX

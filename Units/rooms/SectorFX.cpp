#include "Units/rooms/SectorFX.h"

#include "Units/rooms/RoomSQL.h"

namespace {

const QString SharedName = QStringLiteral("TSectorFX.Shared");

}   // namespace

TSectorFX::TSectorFX(TObject* AOwner, TDbState* AState) : TBaseSectorsFX(AOwner, AState)
{
    TableDef()->GetItem(VelkadoDef->Sectors()->SortNumber())->SortNumber = 1;
    TableDef()->GetItem(VelkadoDef->Sectors()->Name())->SortNumber = 2;
}

TSectorFX* TSectorFX::Shared()
{
    return RoomSQL::SharedOpened<TSectorFX>(SharedName);
}

namespace SectorFX {

void TUnitController::Initialization()
{
    RoomSQL::FreeNexusInstance(SharedName);
}

void TUnitController::Finalization()
{
    RoomSQL::FreeNexusInstance(SharedName);
}

}   // namespace SectorFX

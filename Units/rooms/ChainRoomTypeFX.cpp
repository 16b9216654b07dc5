#include "Units/rooms/ChainRoomTypeFX.h"

#include "Units/rooms/RoomSQL.h"

namespace {

const QString SharedName = QStringLiteral("TChainRoomTypeFX.Shared");

}   // namespace

TChainRoomTypeFX::TChainRoomTypeFX(TObject* AOwner, TDbState* AState) : TBaseChainRoomTypesFX(AOwner, AState)
{
    TableDef()->GetItem(VelkadoDef->ChainRoomTypes()->SortOrder())->SortNumber = 1;
    TableDef()->GetItem(VelkadoDef->ChainRoomTypes()->Type_())->SortNumber = 2;
}

TChainRoomTypeFX* TChainRoomTypeFX::Shared()
{
    return RoomSQL::SharedOpened<TChainRoomTypeFX>(SharedName);
}

void TChainRoomTypeFX::AddProductRoomTypeLookupField(TDataSet& ADataSet)
{
    RoomSQL::AddDataSetLookupField(*this, QStringLiteral("ProductRoomTypeStr"), ADataSet,
                                   VelkadoDef->ChainRoomTypes()->ProductRoomTypeNumber(), QStringLiteral("RoomTypeNumber"),
                                   QStringLiteral("Type"));
}

namespace ChainRoomTypeFX {

void TUnitController::Initialization()
{
    RoomSQL::FreeNexusInstance(SharedName);
}

void TUnitController::Finalization()
{
    RoomSQL::FreeNexusInstance(SharedName);
}

}   // namespace ChainRoomTypeFX

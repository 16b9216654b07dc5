#include "Units/rooms/ChainRoomTypeFX.h"

#include "Units/reservations/ReservationSQL.h"
#include "Units/rooms/RoomSQL.h"

#include <memory>

namespace {

std::unique_ptr<TChainRoomTypeFX> GShared;

}   // namespace

TChainRoomTypeFX::TChainRoomTypeFX(TObject* AOwner, TDbState* AState) : TBaseChainRoomTypesFX(AOwner, AState)
{
    TableDef()->GetItem(VelkadoDef->ChainRoomTypes()->SortOrder())->SortNumber = 1;
    TableDef()->GetItem(VelkadoDef->ChainRoomTypes()->Type_())->SortNumber = 2;
}

TChainRoomTypeFX* TChainRoomTypeFX::Shared()
{
    return ReservationSQL::OpenedOnce<TChainRoomTypeFX>(GShared);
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
    GShared.reset();
}

void TUnitController::Finalization()
{
    GShared.reset();
}

}   // namespace ChainRoomTypeFX

#include "Units/dataclasses/WareRoomTypeXtabFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"

bool TWareRoomTypeXtabFX::Exists(int ARoomTypeNumber, int AWareNumber)
{
    TWareRoomTypeXtabFX link(nullptr, TXState::GetDefaultState());
    link.Properties->SetFK_WareNumber(AWareNumber);
    link.Properties->SetFK_RoomTypeNumber(ARoomTypeNumber);
    link.Open();
    return !link.IsEmpty();
}

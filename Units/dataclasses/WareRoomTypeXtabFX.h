#pragma once
// TWareRoomTypeXtabFX: the data class of link table WareRoomTypeXTab, the room types for
// which a ware may be used (the consumption wares priced per room type among them).
#include "Units/tables/BaseWareRoomTypeXTabFX.h"

class TWareRoomTypeXtabFX : public TBaseWareRoomTypeXTabFX {
public:
    using TBaseWareRoomTypeXTabFX::TBaseWareRoomTypeXTabFX;

    // Whether the ware is linked to the room type.
    static bool Exists(int ARoomTypeNumber, int AWareNumber);
};

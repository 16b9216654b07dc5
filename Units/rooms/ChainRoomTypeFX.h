#pragma once
// TChainRoomTypeFX: the data class of table ChainRoomTypes, the room types of a hotel chain;
// a hotel's room type names its chain room type by ChainRoomTypeNumber.
#include "Units/tables/BaseChainRoomTypesFX.h"

class TDataSet;

class TChainRoomTypeFX : public TBaseChainRoomTypesFX {
public:
    explicit TChainRoomTypeFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);

    // Every chain room type by SortOrder, then Type, read once on first use.
    static TChainRoomTypeFX* Shared();

    // "ProductRoomTypeStr": the Type of ADataSet's row (the room types) whose
    // RoomTypeNumber is the chain type's ProductRoomTypeNumber.
    void AddProductRoomTypeLookupField(TDataSet& ADataSet);
};

namespace ChainRoomTypeFX {
class TUnitController {
public:
    // Start and end without the shared instance.
    static void Initialization();
    static void Finalization();
};
}   // namespace ChainRoomTypeFX

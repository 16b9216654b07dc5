#pragma once
// TProductHotelXtabFX: the data class of table ProductHotelXTAB, which hotels sell which
// product.
#include "Units/tables/BaseProductHotelXTABFX.h"

class TDbState;

class TProductHotelXtabFX : public TBaseProductHotelXTABFX {
public:
    using TBaseProductHotelXTABFX::TBaseProductHotelXTABFX;

    // Links the products priced for the room type to the hotel (the database's
    // InsertProductHotelsFromRoomType) on AState; False when that fails.
    static bool NewHotelFromRoomType(TDbState* AState, int ARoomTypeNumber, int AHotelCustomerNumber);
};

#pragma once
// TProductHotelXtabFX: the data class of table ProductHotelXTAB, which hotels sell which
// product (a hotel by the customer number of its customer row). The room-type manager links
// the room type's products to a hotel that gets the room type.
#include "Units/tables/BaseProductHotelXTABFX.h"

#include <QString>

class TDbState;

class TProductHotelXtabFX : public TBaseProductHotelXTABFX {
public:
    using TBaseProductHotelXTABFX::TBaseProductHotelXTABFX;

    // Replaces the select: the product's hotels with their customer number, hotel number and
    // name.
    void SelectHotels(int AProductNumber);
    static bool DoesProductBelongsToHotel(int AProductNumber, int AhotelCustomerNumber);
    // Removes every hotel of the product, on AState.
    static void DeleteHotels(TDbState* AState, int AProductNumber);
    // Links the product to each hotel customer number of the comma list, in order, on AState;
    // an empty text links none. An item that is no whole number raises, and the rows linked
    // before it stay.
    static void InsertHotels(TDbState* AState, int AProductNumber, const QString& AHotelCustomerNumbers);
    // Links the products priced for the room type to the hotel (the database's
    // InsertProductHotelsFromRoomType) on AState; False when that fails.
    static bool NewHotelFromRoomType(TDbState* AState, int ARoomTypeNumber, int AHotelCustomerNumber);
    // Every row, opened on first use and kept for the run.
    static TProductHotelXtabFX* Shared();
};

namespace ProductHotelXtabFX {
class TUnitController {
public:
    static void Initialization();
    // Frees the shared instance.
    static void Finalization();
};
}   // namespace ProductHotelXtabFX

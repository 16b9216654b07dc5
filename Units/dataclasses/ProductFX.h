#pragma once
// TProductFX: the data class of table Products, the products (room, board and hall
// packages) that reservations are sold with. The lists locate a row's product in the shared
// list to read its flags.
#include "Units/tables/BaseProductsFX.h"

class TProductFX : public TBaseProductsFX {
public:
    using TBaseProductsFX::TBaseProductsFX;

    // Every product, read on first use on the default state and kept until the unit ends.
    static TProductFX* Shared();
    // Makes the product of that number the current row; false when there is none.
    bool FindNumber(int AProductNumber);
};

namespace ProductFX {
class TUnitController {
public:
    static void Initialization();
    // Frees the shared list.
    static void Finalization();
};
}   // namespace ProductFX

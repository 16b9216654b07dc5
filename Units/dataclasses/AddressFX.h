#pragma once
// TAddressFX: the data class of table Address, the street addresses of rooms.
#include "Units/tables/BaseAddressFX.h"

class TAddressFX : public TBaseAddressFX {
public:
    using TBaseAddressFX::TBaseAddressFX;
};

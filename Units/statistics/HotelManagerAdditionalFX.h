#pragma once
// THotelManagerAdditionalFX: the data class of table HotelManagerAdditional, a hotel's
// manual figures of a day (additional turnover and work hours) that the hotel manager's
// report reads for its run date. The table is only opened by column values or in full.
#include "Units/tables/BaseHotelManagerAdditionalFX.h"

class THotelManagerAdditionalFX : public TBaseHotelManagerAdditionalFX {
public:
    explicit THotelManagerAdditionalFX(TObject* AOwner = nullptr, TDbState* AState = nullptr)
        : TBaseHotelManagerAdditionalFX(AOwner, AState)
    {
    }
};

#pragma once
// TWareHallXtabFX: the data class of link table WareHallXTab, the halls in which a ware may
// be used. A ware without hall rows may be used in every hall, so the check answers True
// for it; the hall set-up drops a removed hall's rows.
#include "Units/tables/BaseWareHallXTabFX.h"

class TDbState;

class TWareHallXtabFX : public TBaseWareHallXTabFX {
public:
    using TBaseWareHallXTabFX::TBaseWareHallXTabFX;

    // Whether the ware has at least one hall row.
    static bool WareHasHalls(int AWareNumber);
    // True for a ware without hall rows; otherwise whether the ware is linked to the hall.
    static bool Exists(int AHallNumber, int AWareNumber);
    // Deletes every row of the hall on AXState and applies the deletions.
    static void DeleteByHallId(TDbState* AXState, int AHallNumber);
};

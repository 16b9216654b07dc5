#pragma once
// TMenuWareXTabFX: the data class of link table MenuWareXtab, the items of a menu. A menu is
// itself a ware and its items are other wares, each with an add-on, a discount and a share
// of the menu price.
#include "Units/tables/BaseMenuWareXtabFX.h"

class TDbState;

class TMenuWareXTabFX : public TBaseMenuWareXtabFX {
public:
    using TBaseMenuWareXtabFX::TBaseMenuWareXtabFX;

    // The items of one menu, with the dataset's fields made from the table definition.
    void SetupForMenuWare(int aMenuWareNumber);
    // Moves to the first row of the menu; False when the client is closed or none is found.
    bool FindMenuWare(int Value);
    // Moves to the item in that menu, or in any menu for aMenuWareNumber below 1; False when
    // the client is closed or none is found.
    bool FindMenuAndMenuItem(int aMenuWareNumber, int aMenuItemWareNumber);
    // Removes every item of the menu at once, on AXState.
    static void DeleteExisting(TDbState* AXState, int AMenuWareNumber);
};

#pragma once
// TOnlineBookTypeWareXTabFX: the data class of link table OnlineBookTypeWareXTab, the online
// booking types in which a ware may be sold; the ware set-up shows them as a check list.
#include "Units/tables/BaseOnlineBookTypeWareXTabFX.h"

class TOnlineBookTypeWareXTabFX : public TBaseOnlineBookTypeWareXTabFX {
public:
    using TBaseOnlineBookTypeWareXTabFX::TBaseOnlineBookTypeWareXTabFX;

    // Replaces the select: every online booking type with Checked 1 where the ware is
    // linked to it, else 0.
    void SelectWithWareNumber(int AWareNumber);
};

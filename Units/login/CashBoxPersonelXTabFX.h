#pragma once
// TCashBoxPersonelXTabFX: the cash boxes a member of staff may use (table
// CashBoxPersonelXTab). Where the fiscal-printer rules apply, the login manager takes a
// member of staff's cash box from here when his terminal names none.
#include "Units/tables/BaseCashBoxPersonelXTabFX.h"

class TDbState;

class TCashBoxPersonelXTabFX : public TBaseCashBoxPersonelXTabFX {
public:
    using TBaseCashBoxPersonelXTabFX::TBaseCashBoxPersonelXTabFX;

    // Builds the select of the links with their cash box's PK_CashBox, Name, Amount and
    // CashRegisterMarking; the caller sets FK_Personel and FK_Department (the cash box's
    // department) and opens. Call once per instance.
    void SelectWithCashboxInfo();
    // Deletes every cash-box link of the member of staff under AXState when AUserIdNumber
    // is above 0; true.
    static bool DeleteForPersonel(TDbState* AXState, int AUserIdNumber);
};

#pragma once
// TCreditCardTypeWareXTabFX: which card type each card-payment ware stands for (table
// CreditCardTypeWareXTab). The card-payment manager checks at start-up that every card-payment
// ware has one; the ware set-up links and unlinks them.
#include "Units/tables/BaseCreditCardTypeWareXTabFX.h"

class TCreditCardTypeWareXTabFX : public TBaseCreditCardTypeWareXTabFX {
public:
    using TBaseCreditCardTypeWareXTabFX::TBaseCreditCardTypeWareXTabFX;

    // The links of wares that are not deleted, read once for the process.
    static TCreditCardTypeWareXTabFX* Shared();
    // The card type of the ware in the shared links; 0 when it has none.
    static int LookupIdByWareNumber(int AWareNumber);
    // On the open client rows: links the pair (once) or removes its link. The caller applies.
    void UpdateCardType(int AWareNumber, int ACardTypeId, bool AValue);
};

namespace CreditCardTypeWareXTabFX {
class TUnitController {
public:
    // Frees the shared links.
    static void Initialization();
    static void Finalization();
};
}   // namespace CreditCardTypeWareXTabFX

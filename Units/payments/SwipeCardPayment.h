#pragma once
// The payment entry's card look-up answered by the swipe-card managers: a card swiped as
// payment is the reservation guest's or the folio's whose link in force holds its card
// string (TSwipeCardManager::Find). Installed at start-up, removed at the end.
#include "Units/payments/PaymentData.h"

class TSwipeCardManagerLookup : public TSwipeCardLookup {
public:
    // None when no manager recognises the card; never raises.
    std::optional<TSwipeCard> Find(const QString& ACardCode) override;
};

namespace SwipeCardPayment {
class TUnitController {
public:
    // Makes the managers' look-up the payment entry's.
    static void Initialization();
    // Removes it again when it is still the installed one.
    static void Finalization();
};
} // namespace SwipeCardPayment

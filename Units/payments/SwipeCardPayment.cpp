#include "Units/payments/SwipeCardPayment.h"

namespace {

std::unique_ptr<TSwipeCardManagerLookup> Installed;

}   // namespace

std::optional<TSwipeCard> TSwipeCardManagerLookup::Find(const QString& ACardCode)
{
    const std::unique_ptr<ISwipeCardMX> found = TSwipeCardManager::Find(ACardCode);
    if (!found)
        return std::nullopt;
    TSwipeCardMX& manager = *found->GetSwipeCardMX();
    TSwipeCard card;
    card.MemberOf = manager.MemberOf();
    card.CardType = manager.CardType();
    if (card.MemberOf == TSwipeCardMember::scmFolio) {
        card.FolioNumber = manager.GetPrimaryKey(TPrimaryKey::pkFirst);
    } else {
        card.ReferenceNumber = manager.GetPrimaryKey(TPrimaryKey::pkFirst);
        card.GuestNumber = manager.GetPrimaryKey(TPrimaryKey::pkSecond);
    }
    return card;
}

void SwipeCardPayment::TUnitController::Initialization()
{
    if (Installed)
        return;
    Installed = std::make_unique<TSwipeCardManagerLookup>();
    SetSwipeCardLookup(Installed.get());
}

void SwipeCardPayment::TUnitController::Finalization()
{
    if (SwipeCardLookup() == Installed.get())
        SetSwipeCardLookup(nullptr);
    Installed.reset();
}

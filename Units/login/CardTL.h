#pragma once
// The kinds of card a card reader delivers (login card, key card, bonus and member cards of
// outside programmes ...), stored as the ordinal in column CardType.Type, and the names
// under which a missing kind is created. Ordinals are stored data: never renumber.
#include <QString>

#include <array>
#include <cstddef>

enum class TCardType {
    ctUnknown,
    ctVing,
    ctBonus,
    ctSocialSecurity,
    ctLogin,
    ctVIApaymentAdult,
    ctVIApaymentChild,
    ctSCCCampingCard,
    ctGiftCertificate,
    ctChargeCard,
    ctCustomerCard,
    ctNorvantoReward,
    ctHostrava,
    ctRoger,
    ctHostravaReward,
    ctAeldreSagen,
    ctFDM,
    ctMatas,
    ctCoop,
    ctHostravaCorporate,
    ctHostravaLoyalty,
    ctPersonaleZonen,
    ctLOPlus,
    ctDSBPlus,
};

inline constexpr std::size_t CardTypeCount = std::size_t(TCardType::ctDSBPlus) + 1;

// The names of new card-type rows, by TCardType ordinal; stored, not translated.
extern const std::array<QString, CardTypeCount> CardTypeNames;

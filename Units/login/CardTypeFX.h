#pragma once
// The card types (table CardType: one row per TCardType kind with its name, whether it is
// in use and its place in lists) and the types of each card (table CardTypeXTab). Both are
// small and read often, so each has a shared list read once on first use and kept on the
// nexus; the writes below reload it. Changes by other programs are not seen until then.
#include "Units/login/CardTL.h"
#include "Units/tables/BaseCardTypeFX.h"
#include "Units/tables/BaseCardTypeXTabFX.h"

#include <QString>

class TDbState;

class TCardTypeFX : public TBaseCardTypeFX {
public:
    using TBaseCardTypeFX::TBaseCardTypeFX;

    static const QString SharedName;   // "TCardTypeFX_Shared"

    // Every card type, by SortNumber and then Name.
    static TCardTypeFX* Shared();
    // Appends, disabled, every kind from ctVing to ctDSBPlus that has no row, under AState;
    // whether any was added.
    static bool AddMissingTypes(TDbState* AState);
    // The kind's Enabled flag in the shared list; false when the kind has no row.
    static bool Enabled(TCardType ACardType);
    // The kind's name as the database holds it; empty when it has no row.
    static QString GetCardName(TCardType ACardType);
    // The kind's key; false when it has no row.
    static bool GetPK_CardType(TCardType ACardType, int& PK_CardType);

private:
    // The database's row of the kind, open; empty when there is none.
    static void OpenType(TCardTypeFX& AFX, TCardType ACardType);
};

class TCardTypeXTabFX : public TBaseCardTypeXTabFX {
public:
    using TBaseCardTypeXTabFX::TBaseCardTypeXTabFX;

    static const QString SharedName;   // "TCardTypeXTabFX_Shared"

    // Every link of a card to a card type.
    static TCardTypeXTabFX* Shared();
    // Links the card to the type under AState, then reloads the shared list.
    static void CardTypeAdd(TDbState* AState, int FK_CardType, int FK_Card);
    // Whether the shared list holds the link; answered from memory.
    static bool CardTypeExist(int FK_CardType, int FK_Card);
};

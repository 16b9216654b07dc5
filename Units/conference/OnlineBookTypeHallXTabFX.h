#pragma once
// TOnlineBookTypeHallXTabFX: through which online booking types a hall may be sold (table
// OnlineBookTypeHallXTab, one row per hall and type). The hall manager reads and saves a
// hall's types as the text of their quoted names; links are written on the caller's state
// so that they join its transaction.
#include "Units/tables/BaseOnlineBookTypeHallXTabFX.h"

#include <QString>

class TDbState;

class TOnlineBookTypeHallXTabFX : public TBaseOnlineBookTypeHallXTabFX {
public:
    using TBaseOnlineBookTypeHallXTabFX::TBaseOnlineBookTypeHallXTabFX;

    // Inserts the link on AState unless it exists there already.
    static void Add(TDbState* AState, int AHallNumber, int AOnlineBookTypeNumber);
    static bool Exists(int AHallNumber, int AOnlineBookTypeNumber);
    static void Remove(TDbState* AState, int AHallNumber, int AOnlineBookTypeNumber);
    // Every link of the hall.
    static void RemoveAll(TDbState* AState, int AHallNumber);
    // The names of the hall's online booking types, each in double quotes, joined by ",";
    // empty without.
    static QString GetOnlineBooktypes(int AHallNumber);
};

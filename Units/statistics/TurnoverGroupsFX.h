#pragma once
// TTurnoverGroupsFX: the data class of table TurnOverGroups, the groups that accounts name
// (Accounts.TurnoverGroupNumber) and the national statistics sum their MIS lines by.
#include "Units/tables/BaseTurnOverGroupsFX.h"

#include <QString>
#include <utility>
#include <vector>

class TTurnoverGroupsFX : public TBaseTurnOverGroupsFX {
public:
    explicit TTurnoverGroupsFX(TObject* AOwner = nullptr, TDbState* AState = nullptr) : TBaseTurnOverGroupsFX(AOwner, AState) {}

    // The next free group number: one above the highest; 1 for an empty table.
    static int GetMaxNumber();
    // Every group's number and name, by number.
    static std::vector<std::pair<int, QString>> NumbersAndNames();
};

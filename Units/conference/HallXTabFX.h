#pragma once
// THallXtabFX: which halls a booking of a hall also occupies (table ConferenceroomsXTab). The
// row (A, B) says a booking of hall A occupies hall B; every hall collects itself, and a
// combined hall is one that at least two other halls collect. The hall set-up edits the
// relation as the text of the quoted shown numbers of the halls a hall collects.
#include "Units/tables/BaseConferenceroomsXTabFX.h"

#include <QString>

class TDbState;

class THallXtabFX : public TBaseConferenceroomsXTabFX {
public:
    using TBaseConferenceroomsXTabFX::TBaseConferenceroomsXTabFX;

    // The whole table, read on first use; callers never free it.
    static THallXtabFX* Shared();

    // The combined halls.
    void SelectOnlyCollectHall();
    // The rows of one collecting hall with an unticked Selected column.
    void SelectForHallCollectsSetup(int AConferenceRoomNumber);

    // At least two other halls collect the hall (false for a number of 0 or below).
    static bool IsCollectHall(int AConferenceRoomNumber);
    // The shown numbers of the halls the hall collects, itself included, deleted halls left
    // out: each in double quotes, joined by ","; empty without rows.
    static QString GetHallCollects(int AConferenceRoomNumber);
    // Its rows, its own included.
    static int GetHallCollectsCount(int AConferenceRoomNumber);
    static bool Exists(int AConferenceRoomNumber, int ACollectsConferenceRoomNumber);
    // Inserts the row unless it exists.
    static void Add(TDbState* AState, int AConferenceRoomNumber, int ACollectsConferenceRoomNumber);
    static void Remove(TDbState* AState, int AConferenceRoomNumber, int ACollectsConferenceRoomNumber);
    // Every row of the collecting hall.
    static void RemoveAll(TDbState* AState, int AConferenceRoomNumber);
    // The same through the client dataset and one apply.
    static void DeleteByHallId(TDbState* AXState, int AHallNumber);
};

namespace HallXTabFX {
class TUnitController {
public:
    // Starts without the shared table.
    static void Initialization();
    // Frees it.
    static void Finalization();
};
}   // namespace HallXTabFX

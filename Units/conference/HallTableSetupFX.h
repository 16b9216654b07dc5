#pragma once
// THallTableSetupFX: the kinds of table set-up a hall can be furnished in (table
// ConferenceroomTables: U-shape, classroom, theatre ...), which a hall's set-ups and a hall
// line's chosen set-up refer to. The shared list serves the set-up windows and the hall
// manager as a lookup; it is read once and not refreshed.
#include "Units/tables/BaseConferenceroomTablesFX.h"

#include <QString>

class THallTableSetupFX : public TBaseConferenceroomTablesFX {
public:
    using TBaseConferenceroomTablesFX::TBaseConferenceroomTablesFX;

    // Every set-up kind, opened on first use; callers never free it.
    static THallTableSetupFX* Shared();

    // Makes the kind whose Text is ATableSetup (without regard to case) current: in the
    // client rows when they are open, else in the data class itself.
    bool Find(const QString& ATableSetup);
    // The same by exact SortNumber.
    bool FindSortNumber(int ASortNumber);
    // Prepares (the caller opens) the set-ups of the hall with their kind's SortNumber and
    // Text, places, note and NOTE, " N" for a note longer than two characters.
    void OpenWithHallNumber(int HallNumber);
};

namespace HallTableSetupFX {
class TUnitController {
public:
    // Starts without the shared list.
    static void Initialization();
    // Frees it.
    static void Finalization();
};
}   // namespace HallTableSetupFX

#pragma once
// TOnlineBookTypeFX: the online booking types (table OnlineBookType), the channels of the
// online booking through which halls, products and wares are offered. The hall set-up ticks
// a hall's types in a check list of them; the type set-up shows which other types each one
// is linked to (OnlineBookTypeXTab). The shared list is read once and not refreshed.
#include "Units/tables/BaseOnlineBookTypeFX.h"

#include <QString>

class TOnlineBookTypeFX : public TBaseOnlineBookTypeFX {
public:
    using TBaseOnlineBookTypeFX::TBaseOnlineBookTypeFX;

    // Every type, opened on first use; callers never free it.
    static TOnlineBookTypeFX* Shared();

    // Every type with an unticked Selected column.
    void SelectForHallSetup();
    // Every type's key and Name with a Checked column, ticked for the keys of the comma list
    // ACSV; of its items only whole numbers count, and none ticks nothing.
    void SelectWithCSV(const QString& ACSV);
    // Every type with its links to other types: OnlineLinkTypes (their names),
    // OnlineLinkTypeKeys (their keys, shown) and OnlineLinkTypeSaveKeys (the same keys, kept
    // to tell on saving what changed).
    void SelectWithLink();
    // From the first client row on, the keys (names) of the rows whose Checked is ticked,
    // joined by ",".
    QString GetCheckedItemKeys();
    QString GetCheckedItems();
};

namespace OnlineBookTypeFX {
class TUnitController {
public:
    // Starts without the shared list.
    static void Initialization();
    // Frees it.
    static void Finalization();
};
}   // namespace OnlineBookTypeFX

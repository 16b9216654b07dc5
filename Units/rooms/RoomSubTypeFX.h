#pragma once
// Room sub-types: features that single rooms have beside their room type (a short text with
// a description, an order and an online flag), and the links that give a room any number of
// them (table RoomRoomSubTypeXTab).
//
// TRoomSubTypeFX is the data class of table RoomSubTypes, ordered by SortNumber, then Text,
// with two shared lists; TRoomSubTypeXTabFX is the data class of the links, with the
// checked list that the room manager edits and a room's sub-types for letters.
#include "Units/tables/BaseRoomRoomSubTypeXTabFX.h"
#include "Units/tables/BaseRoomSubTypesFX.h"

class TRoomSubTypeFX : public TBaseRoomSubTypesFX {
public:
    explicit TRoomSubTypeFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);

    // Every sub-type, read once on first use.
    static TRoomSubTypeFX* Shared();
    // Every room-to-sub-type link with the room's RoomTypeNumber and the RoomSubTypeNumber,
    // read once on first use.
    static TRoomSubTypeFX* SharedSubTypes();
    // Whether no room has the sub-type; False for a number below 1.
    static bool CanDelete(int ARoomSubTypeNumber);

    // The links with the sub-type's Text (RoomNumber, Text), with AIncludeKeys also
    // RoomTypeNumber and RoomSubTypeNumber. Filter values set afterwards become conditions.
    void SelectRoomSubTypes(bool AIncludeKeys);
};

class TRoomSubTypeXTabFX : public TBaseRoomRoomSubTypeXTabFX {
public:
    using TBaseRoomRoomSubTypeXTabFX::TBaseRoomRoomSubTypeXTabFX;

    // The links with their sub-type's SortNumber and Text and a Boolean Checked of
    // AChecked, which the client dataset may edit (it is no column of the table).
    void SelectWithChecked(bool AChecked);
    // Deletes in the open client dataset every row whose Checked is not True; its filter
    // and display controls are as they were afterwards. Nothing when it is closed.
    void DeleteUncheckedRows();
    // The Text and Description of one room's sub-types, translated for ACountry (from 1)
    // where a translation exists.
    void SelectForLetter(int aRoomNumber, int aCountry);
};

namespace RoomSubTypeFX {
class TUnitController {
public:
    // Start and end without the shared lists.
    static void Initialization();
    static void Finalization();
};
}   // namespace RoomSubTypeFX

#pragma once
// TOnlineRoomTypesFX: the data class of table OnlineRoomTypes, the hotels' room types as they
// are offered online (guest limits, default guests, sort number, bunk beds), with their name
// and description per language in OnlineRoomTypesTranslated (PAX 0 holds the general text).
// The room-type manager reads them as the lookup list of a room type's online type; a
// set-up grid adds rows with temporary room-type numbers and checks that no room type is
// named twice before saving.
#include "Units/tables/BaseOnlineRoomTypesFX.h"

#include <QString>

class TDbState;

class TOnlineRoomTypesFX : public TBaseOnlineRoomTypesFX {
public:
    explicit TOnlineRoomTypesFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);

    // Every online room type once (of the hotel's room types when AHotelNumber is 0 or
    // more), with Text and Description of the language's general text; both empty without
    // one, no other language standing in. The caller opens.
    void SelectWithTranslation(int ACountryNumber, int AHotelNumber);
    // Inserts an online room type for the hotel's first room type (by SortNumber, then
    // Type; any hotel's below 0) and returns its number; -1, inserting nothing, when the
    // hotel has no room type.
    int AddType(int AHotelNumber);
    // Sets Text and Description of that online room type's first row in the open client;
    // nothing without one.
    void UpdateTypeAndDescription(int AOnlineRoomTypeNumber, const QString& AType, const QString& ADescription);
    // Appends a client row whose RoomTypeNumber is the next temporary number (-1, -2, …,
    // never reused by this instance) and PAX 0, left in insert state for the grid; returns
    // the number, or 0 when the client is not open.
    int InsertTypeInClient();
    // True when no two client rows name the same room type; the grid's row stays.
    bool CheckForDuplicateEntries();
    // Sets the current client row's OnlineRoomTypeNumber.
    void UpdateOnlineRoomTypeNumber(int ANewNumber);

private:
    int FTempKey = -1;
};

// The class of the shared instance and of the room-type manager's lookup list.
class TOnlineRoomTypeFX : public TOnlineRoomTypesFX {
public:
    using TOnlineRoomTypesFX::TOnlineRoomTypesFX;

    // Every online room type, read once on first use and kept until the unit ends.
    static TOnlineRoomTypeFX* Shared();
};

namespace OnlineRoomTypesFX {
class TUnitController {
public:
    // Starts without the shared instance.
    static void Initialization();
    // Frees it.
    static void Finalization();
};
}   // namespace OnlineRoomTypesFX

#pragma once
// TWareRoomXtabFX: the data class of link table WareRoomXTab, the rooms for which a ware may
// be used. Unlike halls, a ware without room rows is allowed for no room. The ware set-up
// shows every room as a check list and reads the checked rooms back as key texts.
#include "Units/tables/BaseWareRoomXTabFX.h"

#include <QString>

class TWareRoomXtabFX : public TBaseWareRoomXTabFX {
public:
    using TBaseWareRoomXTabFX::TBaseWareRoomXTabFX;

    // Whether the ware is linked to the room.
    static bool Exists(int ARoomNumber, int AWareNumber);
    // Replaces the select: every room of a hotel with Checked true for the rooms of ACSV (a
    // comma list of room numbers; whole numbers only, else it raises before the select
    // changes) and the ware's link column; an empty list checks none.
    void SelectWithCSV(const QString& ACSV, int AWareNumber);
    // The RoomNumber of the checked rows of the open list joined by ","; empty for none.
    QString GetCheckedItemKeys();
    // The same with the rooms' shown Number.
    QString GetCheckedItems();

private:
    QString Checked(const QString& AFieldName);
};

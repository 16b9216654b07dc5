#pragma once
// The database functions over wares and ware groups as the embedded engine runs them:
// IsWareInHotelList and IsWareGroupInHotelList (do a ware's cashier departments, or a
// group's sales departments, lie in the listed hotels), GetWareGroupDepartmentString and
// GetWareDepartmentString (a group's or a ware's departments of one role as one text), and
// the ware set-up's link texts: GetWareHallString, GetWareRoomString, GetWareRoomTypeString
// (hall numbers, shown room numbers, room-type codes or their keys), GetWareWeekDayString,
// GetWareKeycardAddonString, GetOnlineBookTypesForWare and GetOnlineBookTypeKeysForWare.
// Names are joined by ", ", keys by ",". The hotel-list test is one routine that other catalogue
// functions (products, packets) reuse.
#include "Platform/database/DbValue.h"
#include "Units/foundation/SystemTL.h"

#include <QList>
#include <QSet>
#include <QString>

class TDbSession;

namespace WareRoutines {

// Whether the hotels AHotels meet the comma list AHotelList under AOperator: bfAND every
// listed hotel is among them, bfOR at least one is; any other operator never holds. Items
// that are not whole numbers stand for hotel -1, which no hotel has.
bool HotelsMeetList(const QSet<int>& AHotels, const QString& AHotelList, TBooleanFunction AOperator);

// The hotels of the departments that the statement AHotelsSql (one integer column, with
// the parameter :Key) gives for AKey, tested with HotelsMeetList: 1 or 0 as the functions
// return it; NULL arguments give 0.
TDbValue HotelListAnswer(TDbSession& ASession, const QString& AHotelsSql, const QList<TDbValue>& AArgs);

// The where line that calls one of the hotel-list functions, "AND DBO.<AFunction>(<AKey>,'<list>',<operator>) = 1";
// empty for an empty list or "-1" (no list). The list is written between quotes into the
// call, so it must be whole numbers: anything else raises before a line is made.
QString HotelListCondition(const QString& AFunction, const QString& AKey, const QString& AHotelNumberList,
                           TBooleanFunction AOperator);

class TUnitController {
public:
    // Registers the functions; before the first connection.
    static void Initialization();
    static void Finalization() {}
};

}   // namespace WareRoutines

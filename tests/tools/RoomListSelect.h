#pragma once
// The select of the room list for the arrivals-by-room report, as the list engine builds it
// (TRoomListSelect) with the criteria that report gives the list by default: every
// reservation type, the booking statuses of a period that starts on the system date, the
// arrival-name header, day reservations included, no notes, no deposit; for one hotel and
// period, on a hotel that books no mixed resources. The demo database must answer it.
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/StringList.h"
#include "Units/lists/RoomListSelect.h"

#include <QDate>
#include <QString>

inline QString ArrivalsByRoomSelect(int hotelNumber, const QDate& from, const QDate& to)
{
    TListCriteria criteria;
    criteria.QueryType = TQueryType::qtArrivalDate;
    criteria.FromDate = DateTimeFromQDate(from);
    criteria.ToDate = DateTimeFromQDate(to);
    criteria.HotelNumbers = QString::number(hotelNumber);
    criteria.IncludeSingle = criteria.IncludeGroups = criteria.IncludeWalkin = criteria.IncludeConference = criteria.IncludeMeetings =
        criteria.IncludeDayroom = criteria.IncludeOther1 = criteria.IncludeOther2 = true;
    criteria.IncludeConfirmed = criteria.IncludeProvisional = criteria.IncludeGuaranteed = criteria.IncludeWaitinglist =
        criteria.IncludeTentativ = true;
    TRoomListCriteria rooms;
    rooms.IncludeGroupSeperator = true;
    rooms.IncludeDayReservations = true;
    const THallListCriteria halls;
    TStringList sql;
    ListSQL::TBoundValues values;
    TRoomListSelect(criteria, rooms, halls).AddTo(sql, {}, values);
    return sql.Text();
}

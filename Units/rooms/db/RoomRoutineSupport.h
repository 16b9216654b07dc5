#pragma once
// What the rooms' database routines share: their arguments as dates, the system date and
// the room lines of one room with the status of the guest each is linked to.
#include "Platform/database/DbValue.h"
#include "Platform/rtl/DateTime.h"

#include <QList>
#include <QString>

class TDbSession;

namespace RoomRoutineSupport {

// A date-time argument: a text "yyyymmdd" with an optional time "hh:nn[:ss]" after a
// blank, or a date-time value; 0 for Null or a text that is neither.
TDateTime ArgDateTime(const TDbValue& AValue);
// The system date of table System ("yyyymmdd"); the computer's date when it holds none.
QString SystemDate8(TDbSession& ASession);

// One guest link of a room line of the room.
struct TRoomLine {
    int LineNumber = 0;
    int ReferenceNumber = 0;
    int Status = -1;   // -1: no reservation row
    TDateTime Arrival;
    TDateTime Departure;

    bool RealStay() const { return ReferenceNumber > 0; }
    // Nights are counted by the dates alone.
    int FirstNight() const;
    int EndNight() const;   // the departure day, the first day not stayed
};

// Every guest link of the room's lines except those of line AExceptLine (0 excepts none),
// with the line's period.
QList<TRoomLine> RoomLines(TDbSession& ASession, int ARoomNumber, int AExceptLine);

}   // namespace RoomRoutineSupport

#pragma once
// The per-row rules of the room list that need no database: which days a reservation row
// is in house, and how the line's names, addresses, alternative-number date and loyalty
// status are shown. TMemQueryTable applies them to every row it reads; they live apart so
// that the day rules can be checked case by case.
#include <QString>

namespace RoomListLine {

// The stay of one row as the in-house list judges it. A booking row is judged by its room
// line's dates and checked as a day room by its own departure; a guest row the other way.
struct TInHouseStay {
    int Arrival = 0;    // day numbers (whole days of TDateTime)
    int Departure = 0;
    int DayRoomDeparture = 0;
    QString DayRoomDepartureTime;    // "hh:nn", compared as text
    int PaysAdults = 0, PaysChildren1 = 0, PaysChildren2 = 0;
};

struct TInHouseRules {
    bool IncludeDepartureOnInhouse = false;
    bool IncludeDayReservations = false;
    // The hotel counts day rooms among the sold rooms.
    bool DayroomsInSoldRooms = false;
    bool IncludeChildren1 = true, IncludeChildren2 = true;
    int SystemDate = 0;
    // The time after which a departure on the system date counts as a day room.
    QString DayRoomLaterThan;
};

// Whether the row is in house on ADay (a day number).
bool InHouseOnDay(const TInHouseStay& AStay, const TInHouseRules& ARules, int ADay);

// A booking row shows its room line's stay value where the line has one; a guest row its own.
QString StayValue(bool ABooking, const QString& ALineValue, const QString& AOwnValue);

// "Last, First", or "First Last" when switched; the last name alone without a first name.
QString FullName(const QString& ALast, const QString& AFirst, bool ASwitch);
// As FullName, but the last name cut before its first "/" (a shared-room suffix) unless
// switched.
QString SortNameToPrint(const QString& ALast, const QString& AFirst, bool ASwitch);
// The address lines that are not empty, joined by a blank.
QString JoinAddress(const QString& ALine1, const QString& ALine2, const QString& ALine3);

// Day, month and year (two digits) in characters 1-2, 3-4 and 5-6 of an alternative
// reservation number; each is -1 when those characters are not two digits.
struct TAltResNoDate {
    int dd = -1, mm = -1, yy = -1;
};
TAltResNoDate AltResNoDate(const QString& AAltResNo);

// The text of a loyalty status number; numbers without a text (0-3, above 9) give "".
QString LoyaltyStatusText(int AStatus);

} // namespace RoomListLine

#pragma once
// The national statistics' plain counts on the demo chain, as the tests of the gathering and
// of the printed forms check them: the persons in house per night and country group, the
// rows of the guest list and what each night of them counts, by the same rules as the room
// list (a named guest whose booking row is in house is one of its persons; a line's rooms
// count once a night), and the months a demo check covers.
#include "Platform/dataset/DataSet.h"

#include <QDate>
#include <QString>
#include <map>
#include <vector>

namespace NationalStatisticPlainCounts {

inline QString S(const char* AText) { return QString::fromUtf8(AText); }
inline QString Day8(const QDate& ADay) { return ADay.toString(S("yyyyMMdd")); }

// The reservation rows (r) of their main reservation (m) and room line (l).
inline const char* const RoomLineRows =
    "FROM Reservations r JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
    "JOIN ReservationRoomLineXTab lx ON lx.ReferenceNumber = r.ReferenceNumber AND lx.GuestNumber = r.GuestNumber "
    "JOIN ReservationRoomLine l ON l.LineNumber = lx.LineNumber ";

// A reservation row's guest address (a), of its own.
inline const char* const GuestAddress =
    "LEFT JOIN ReservationAddressXTab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber "
    "  AND x.AddressTypeNumber = 1 "
    "LEFT JOIN ReservationAddress a ON a.AddressNumber = x.AddressNumber ";

// A row's persons: a booking row by its room line's, a named guest by its own, times the
// line's rooms.
inline const char* const PersonsValue =
    "CASE WHEN r.GuestNumber > 0 THEN ISNULL(r.Adults, 0) + ISNULL(r.Children1, 0) + ISNULL(r.Children2, 0) "
    "ELSE ISNULL(l.Adults, 0) + ISNULL(l.Children1, 0) + ISNULL(l.Children2, 0) END * l.NumberOfRooms";

// The rows in house on the night :D, of the statuses of a statistics month; a named guest not
// while a booking row of its line is in house, whose persons include it. With AArriving, only
// those arriving on :A or later.
inline QString InHouseOnNight(bool AArriving)
{
    const QString from = AArriving ? S(" AND r.ArrivalDate >= :A") : QString();
    const QString lineFrom = AArriving ? S(" AND l.ArrivalDate >= :A") : QString();
    return S("WHERE r.ReferenceNumber > 0 AND r.Status IN (0, 1, 2, 5, 6) AND m.HotelNumber = :H "
             "  AND ((r.GuestNumber > 0 AND r.ArrivalDate <= :D AND r.DepartureDate > :D%1) "
             "    OR (r.GuestNumber = 0 AND l.ArrivalDate <= :D AND l.DepartureDate > :D%2)) "
             "  AND NOT (r.GuestNumber > 0 AND EXISTS (SELECT 1 FROM Reservations h "
             "    JOIN ReservationRoomLineXTab hx ON hx.ReferenceNumber = h.ReferenceNumber AND hx.GuestNumber = 0 "
             "    WHERE h.ReferenceNumber = r.ReferenceNumber AND h.GuestNumber = 0 AND hx.LineNumber = l.LineNumber "
             "      AND h.Status IN (0, 1, 2, 5, 6) AND l.ArrivalDate <= :D AND l.DepartureDate > :D)) ")
        .arg(from, lineFrom);
}

// Per night (:D) and key, the sum of a value (persons, or rooms of the rows) in house as the
// guest list holds them, the guest's address and country (c) joined. With :A set to the
// night, only those arriving that night.
inline QString InHouse(const char* AKey, const char* AValue)
{
    return S("SELECT %1, SUM(%2) ").arg(QLatin1String(AKey), QLatin1String(AValue)) + S(RoomLineRows) + S(GuestAddress) +
           S("LEFT JOIN Countries c ON c.CountryNumber = a.CountryNumber ") + InHouseOnNight(true) +
           S("GROUP BY %1").arg(QLatin1String(AKey));
}

// The persons in house on a night, per country group.
inline QString InHouseByGroup() { return InHouse("ISNULL(c.CountryGroupNumber, 0)", PersonsValue); }

// The months a demo check counts: the one before the system date's, its own and the next.
inline std::vector<QDate> DemoMonths(const QDate& AToday)
{
    const QDate month(AToday.year(), AToday.month(), 1);
    return {month.addMonths(-1), month, month.addMonths(1)};
}

// The rows of the guest list, as plain selects read them: one per reservation row and room
// line of the statuses of a statistics month, in house on a night of :F to :T; a booking row
// by its room line's dates, a named guest by its own. Stays has the row's reference, guest,
// line, arrival and departure, then AColumns; AJoins follow the room-line rows and ACondition
// narrows the rows further; Listed holds those of the period.
inline QString ListedStaysWith(const QString& AColumns, const QString& AJoins, const QString& ACondition = {})
{
    return S("WITH Stays AS (SELECT r.ReferenceNumber AS Ref, r.GuestNumber AS Guest, l.LineNumber AS Line, "
             "  CASE WHEN r.GuestNumber > 0 THEN r.ArrivalDate ELSE l.ArrivalDate END AS Arrival, "
             "  CASE WHEN r.GuestNumber > 0 THEN r.DepartureDate ELSE l.DepartureDate END AS Departure, ") +
           AColumns + S(" ") + S(RoomLineRows) + AJoins +
           S("WHERE r.ReferenceNumber > 0 AND r.Status IN (0, 1, 2, 5, 6) AND m.HotelNumber = :H AND r.DepartureDate > r.ArrivalDate") +
           ACondition + S("), Listed AS (SELECT * FROM Stays WHERE Departure > :F AND Arrival <= :T AND Departure <> Arrival) ");
}

// The guest list's rows with their persons (times the line's rooms), rooms, country, purpose
// and parent purpose. With :X set, the stays of a room's owner in their own room are left out.
inline QString ListedStays()
{
    return ListedStaysWith(S(PersonsValue) + S(" AS Pax, l.NumberOfRooms AS Rooms, ISNULL(a.CountryNumber, 0) AS Country, "
                                               "ISNULL(r.PurposeCode, 0) AS Purpose, "
                                               "ISNULL(pc.ParentPurposeCodeNumber, ISNULL(pc.PurposeCodeNumber, 0)) AS ParentPurpose"),
                           S(GuestAddress) + S("LEFT JOIN PurposeCodes pc ON pc.PurposeCodeNumber = r.PurposeCode "
                                               "LEFT JOIN Rooms o ON o.RoomNumber = l.RoomNumber "),
                           S(" AND (:X = 0 OR ISNULL(a.Link, -1) <> ISNULL(o.CustomerNumber, -1) OR ISNULL(a.Link, -1) <= 0)"));
}

// Whether the listed row AAlias counts on the night ANight: a named guest does not while a
// booking row of its line is in house, whose persons include it.
inline QString CountedOn(const char* AAlias, const char* ANight)
{
    return S("NOT (%1.Guest > 0 AND EXISTS (SELECT 1 FROM Listed h WHERE h.Ref = %1.Ref AND h.Line = %1.Line "
             "AND h.Guest = 0 AND h.Arrival <= %2 AND h.Departure > %2)) ")
        .arg(QLatin1String(AAlias), QLatin1String(ANight));
}

// Whether the listed row z comes before the row s in the list's order (line, reservation,
// guest).
inline const char* const Before = "(z.Line < s.Line OR (z.Line = s.Line AND (z.Ref < s.Ref OR (z.Ref = s.Ref AND z.Guest < s.Guest)))) ";

// The rooms the listed row s counts on the night :D: its line's rooms on the line's first row
// in house that night, none on the others; none either where AExcluded (a condition on s
// followed by "OR ", or nothing) holds.
inline QString FirstRowRooms(const char* AExcluded = "")
{
    return S("CASE WHEN %1EXISTS (SELECT 1 FROM Listed z WHERE z.Line = s.Line AND z.Arrival <= :D AND z.Departure > :D AND ")
               .arg(QLatin1String(AExcluded)) +
           S(Before) + S(") THEN 0 ELSE s.Rooms END");
}

// The listed rows s in house on the night :D that count on it.
inline QString CountedRowsOnNight() { return S("FROM Listed s WHERE s.Arrival <= :D AND s.Departure > :D AND ") + CountedOn("s", ":D"); }

// A night's persons and rooms of one row per guest and night (:D), by purpose code: a line's
// rooms count once that night, on its first row.
inline QString NightByPurpose()
{
    return ListedStays() + S("SELECT s.Purpose, SUM(s.Pax), SUM(") + FirstRowRooms() + S(") ") + CountedRowsOnNight() +
           S("GROUP BY s.Purpose");
}

// Iceland's list has one row per guest: a night's persons and rooms (a line's rooms on its
// first row only) by country and parent purpose, of the rows whose country has a row by
// then, that is, a row of that country up to this one in the list's order arrived in the
// month and counts on its arrival.
inline QString IcelandNight()
{
    return ListedStays() +
           S("SELECT s.Country, s.ParentPurpose, SUM(s.Pax), SUM(CASE WHEN EXISTS (SELECT 1 FROM Listed z WHERE z.Line = s.Line AND ") +
           S(Before) + S(") THEN 0 ELSE s.Rooms END) FROM Listed s WHERE s.Arrival <= :D AND s.Departure > :D AND ") + CountedOn("s", ":D") +
           S("AND EXISTS (SELECT 1 FROM Listed y WHERE y.Country = s.Country AND y.Arrival >= :F AND y.Arrival <= :T AND ") +
           CountedOn("y", "y.Arrival") +
           S("AND (y.Line < s.Line OR (y.Line = s.Line AND (y.Ref < s.Ref OR (y.Ref = s.Ref AND y.Guest <= s.Guest))))) "
             "GROUP BY s.Country, s.ParentPurpose");
}

// Iceland's arrivals of the month by country: the rows arriving in it that count on their
// arrival.
inline QString IcelandArrivals()
{
    return ListedStays() + S("SELECT s.Country, SUM(s.Pax) FROM Listed s WHERE s.Arrival >= :F AND s.Arrival <= :T AND ") +
           CountedOn("s", "s.Arrival") + S("GROUP BY s.Country");
}

// The non-zero integers of a dataset's column by another.
inline std::map<int, int> ColumnBy(TDataSet& ASet, const char* AKey, const char* AValue)
{
    std::map<int, int> values;
    for (ASet.First(); !ASet.Eof(); ASet.Next())
        if (const int value = ASet.FieldByName(S(AValue))->AsInteger())
            values[ASet.FieldByName(S(AKey))->AsInteger()] += value;
    return values;
}

inline void DropZeros(std::map<int, int>& AValues)
{
    for (auto i = AValues.begin(); i != AValues.end();)
        i = i->second ? std::next(i) : AValues.erase(i);
}

}   // namespace NationalStatisticPlainCounts

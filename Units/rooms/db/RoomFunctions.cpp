// The rooms' scalar functions of the database (see RoomRoutines.h), and the owner rules that
// limit how owner rooms are booked.
#include "Units/rooms/db/RoomFunctions.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Units/rooms/db/RoomRoutineSupport.h"
#include "Units/rooms/RoomFX.h"
#include "Units/rooms/RoomSQL.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

using namespace RoomRoutineSupport;

namespace {

// A room's parents are followed at most this far; a longer chain is a loop in the data.
constexpr int MaxParentDepth = 32;
// A stay of five weeks.
constexpr int FiveWeeksNights = 35;

bool IsNullArg(const QList<TDbValue>& AArgs)
{
    for (const TDbValue& a : AArgs)
        if (a.IsNull())
            return true;
    return false;
}

// A count that the callers compare with ALimit only: counting stops there.
int Capped(int ACount, const TDbValue& ALimit)
{
    return ALimit.IsNull() ? ACount : std::min(ACount, std::max(0, ALimit.AsInteger()));
}

// Whether a guest link of a line holds the room: an out-of-order or occupied sentinel, or a
// real stay with a status up to in house (out of house too with AIncludeOutOfHouse).
bool Holds(const TRoomLine& ALine, bool AIncludeOutOfHouse)
{
    switch (ALine.ReferenceNumber) {
    case RoomLineSentinel::OutOfOrder:
    case RoomLineSentinel::OccupiedInhouse:
    case RoomLineSentinel::Occupied:
        return true;
    default:
        break;
    }
    if (!ALine.RealStay() || ALine.Status < 0)
        return false;
    const int limit = static_cast<int>(AIncludeOutOfHouse ? TReservationStatus::rsOutOfHouse : TReservationStatus::rsInhouse);
    return ALine.Status <= limit;
}

// A real stay as the owner rules count it: a booking up to out of house.
bool Booked(const TRoomLine& ALine)
{
    return ALine.RealStay() && ALine.Status >= 0 && ALine.Status <= static_cast<int>(TReservationStatus::rsOutOfHouse);
}

// The nights of the room's booked lines (each line once) that fall in [AStart, AEnd).
QList<QSet<int>> BookedNightsPerLine(TDbSession& ASession, int ARoomNumber, int AStart, int AEnd)
{
    QList<QSet<int>> result;
    QSet<int> seen;
    for (const TRoomLine& line : RoomLines(ASession, ARoomNumber, 0)) {
        if (!Booked(line) || seen.contains(line.LineNumber))
            continue;
        seen.insert(line.LineNumber);
        QSet<int> nights;
        for (int night = std::max(line.FirstNight(), AStart); night < std::min(line.EndNight(), AEnd); ++night)
            nights.insert(night);
        result << nights;
    }
    return result;
}

int Night(const TDbValue& AValue)
{
    return int(ArgDateTime(AValue).Value());
}

TDbValue GetInUseNote(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    // Only room lines (object type 0) carry out-of-order and out-for-service lines.
    if (IsNullArg(AArgs) || AArgs[0].AsInteger() != 0)
        return TDbValue();
    const int sentinel = AArgs[2].AsInteger() != 0 ? RoomLineSentinel::OutForService : RoomLineSentinel::OutOfOrder;
    const TDbResultSet rs = ASession.Query(
        QStringLiteral("SELECT TOP 1 iu.Note FROM ReservationRoomLine rl WITH (NOLOCK) "
                       "INNER JOIN ReservationRoomLineXTab rlx WITH (NOLOCK) ON rlx.LINENUMBER = rl.LINENUMBER "
                       "  AND rlx.ReferenceNumber = :Sentinel "
                       "INNER JOIN InUseNoteXTAB iux WITH (NOLOCK) ON iux.ObjectNumber = rl.LINENUMBER AND iux.ObjectType = 0 "
                       "INNER JOIN InUseNote iu WITH (NOLOCK) ON iu.NoteNumber = iux.NoteNumber "
                       "WHERE rl.RoomNumber = :Room "
                       "  AND CONVERT(DATETIME, rl.ArrivalDate, 112) + CONVERT(DATETIME, rl.ArrivalTime, 108) <= :EndDateTime "
                       "  AND CONVERT(DATETIME, rl.DepartureDate, 112) + CONVERT(DATETIME, rl.DepartureTime, 108) >= :StartDateTime "
                       "ORDER BY rl.LINENUMBER DESC"),
        {{QStringLiteral("Sentinel"), sentinel},
         {QStringLiteral("Room"), AArgs[1].AsInteger()},
         {QStringLiteral("StartDateTime"), TDbValue(ArgDateTime(AArgs[3]))},
         {QStringLiteral("EndDateTime"), TDbValue(ArgDateTime(AArgs[4]))}});
    return rs.RowCount() > 0 ? rs.Value(0, 0) : TDbValue();
}

TDbValue GetRootRoomNumber(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    if (IsNullArg(AArgs))
        return TDbValue();
    int room = AArgs[0].AsInteger();
    for (int depth = 0; depth < MaxParentDepth; ++depth) {
        const TDbResultSet rs = ASession.Query(
            QStringLiteral("SELECT ParentRoomNumber FROM Rooms WITH (NOLOCK) WHERE RoomNumber = :Room"),
            {{QStringLiteral("Room"), room}});
        if (rs.RowCount() == 0 || rs.Value(0, 0).IsNull() || rs.Value(0, 0).AsInteger() == 0)
            break;
        room = rs.Value(0, 0).AsInteger();
    }
    return TDbValue(room);
}

TDbValue GetSubTypesTextAsCSV(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    if (IsNullArg(AArgs))
        return TDbValue();
    const TDbResultSet rs = ASession.Query(
        QStringLiteral("SELECT st.Text FROM RoomRoomSubTypeXTab x WITH (NOLOCK) "
                       "INNER JOIN RoomSubTypes st WITH (NOLOCK) ON st.RoomSubTypeNumber = x.SubTypeNumber "
                       "WHERE x.RoomNumber = :Room ORDER BY st.SortNumber, st.Text"),
        {{QStringLiteral("Room"), AArgs[0].AsInteger()}});
    QStringList texts;
    for (const QList<TDbValue>& row : rs.Rows)
        texts << (row.at(0).IsNull() ? QString() : row.at(0).AsString());
    return TDbValue(texts.join(QLatin1Char(',')));
}

TDbValue GetGuestNumberOfRoomLine(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    if (IsNullArg(AArgs))
        return TDbValue();
    const TDbResultSet rs = ASession.Query(
        QStringLiteral("SELECT MIN(GuestNumber) FROM ReservationRoomLineXTab WITH (NOLOCK) "
                       "WHERE LINENUMBER = :Line AND ReferenceNumber = :Reference"),
        {{QStringLiteral("Line"), AArgs[0].AsInteger()}, {QStringLiteral("Reference"), AArgs[1].AsInteger()}});
    return rs.RowCount() > 0 ? rs.Value(0, 0) : TDbValue();
}

// IsRoomAvailable(ARoomNumber, ALineNumber, AArrival, ADeparture, AIncludeOutOfHouseStatus):
// 1 when no other line of the room holds it at a moment of [AArrival, ADeparture): no
// out-of-order or occupied sentinel line, and no real stay with a status up to in house
// (up to out of house when AIncludeOutOfHouseStatus is 1). Out-for-service lines and the
// available sentinel never hold a room; a stay that ends when the asked one begins leaves
// it free. The period is given as texts "yyyymmdd hh:nn" or as date-times.
TDbValue IsRoomAvailable(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    if (IsNullArg(AArgs))
        return TDbValue();
    const TDateTime arrival = ArgDateTime(AArgs[2]);
    const TDateTime departure = ArgDateTime(AArgs[3]);
    const bool includeOutOfHouse = AArgs[4].AsInteger() == 1;
    for (const TRoomLine& line : RoomLines(ASession, AArgs[0].AsInteger(), AArgs[1].AsInteger()))
        if (Holds(line, includeOutOfHouse) && line.Arrival < departure && line.Departure > arrival)
            return TDbValue(0);
    return TDbValue(1);
}

// ReservationGap(ARoomNumber, ALineNumber, AGap, AArrival, ADeparture): 1 when every other
// booking of the room (a real stay up to out of house, line ALineNumber left out) ends at
// least AGap days before the arrival day or begins at least AGap days after the departure
// day; 0 when one comes closer or overlaps. Days are counted by the dates alone.
TDbValue ReservationGap(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    if (IsNullArg(AArgs))
        return TDbValue();
    const int gap = AArgs[2].AsInteger();
    const int arrival = Night(AArgs[3]);
    const int departure = Night(AArgs[4]);
    for (const TRoomLine& line : RoomLines(ASession, AArgs[0].AsInteger(), AArgs[1].AsInteger()))
        if (Booked(line) && line.EndNight() > arrival - gap && line.FirstNight() < departure + gap)
            return TDbValue(0);
    return TDbValue(1);
}

// NumberOfDaysBookedInWinter(ARoomNumber, AStart, AEnd, ALimit): the nights from AStart up
// to (not including) AEnd on which the room is booked by a real stay up to out of house,
// each night once; counting stops at ALimit, which the callers compare the count with.
TDbValue NumberOfDaysBookedInWinter(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    if (IsNullArg(AArgs))
        return TDbValue();
    QSet<int> nights;
    for (const QSet<int>& line : BookedNightsPerLine(ASession, AArgs[0].AsInteger(), Night(AArgs[1]), Night(AArgs[2])))
        nights.unite(line);
    return TDbValue(Capped(int(nights.size()), AArgs[3]));
}

// FiveWeekPeriodInWinter(ARoomNumber, AStart, AEnd, ALimit): how many bookings of the room
// (real stays up to out of house) hold it for five weeks (35 nights) or more from AStart up
// to AEnd; counting stops at ALimit, so that ALimit 1 answers whether there is one.
TDbValue FiveWeekPeriodInWinter(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    if (IsNullArg(AArgs))
        return TDbValue();
    int periods = 0;
    for (const QSet<int>& line : BookedNightsPerLine(ASession, AArgs[0].AsInteger(), Night(AArgs[1]), Night(AArgs[2])))
        if (line.size() >= FiveWeeksNights)
            ++periods;
    return TDbValue(Capped(periods, AArgs[3]));
}

// GetReservationGroupForParentRoom(AParentRoomNumber, ARoomNumber, AArrival, ADeparture):
// the reservation group of the earliest stay (a real one, below out of house) that holds
// the parent room or another of its children in [AArrival, ADeparture); 0 when none does.
// The room's own lines do not count: they are the stay being placed.
TDbValue GetReservationGroupForParentRoom(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    if (IsNullArg(AArgs))
        return TDbValue(0);
    const TDbResultSet rs = ASession.Query(
        QStringLiteral("SELECT rl.FK_ReservationGroup, rl.ArrivalDate, rl.ArrivalTime, rl.DepartureDate, rl.DepartureTime "
                       "FROM ReservationRoomLine rl WITH (NOLOCK) "
                       "INNER JOIN Rooms ro WITH (NOLOCK) ON ro.RoomNumber = rl.RoomNumber "
                       "INNER JOIN ReservationRoomLineXTab rlx WITH (NOLOCK) ON rlx.LINENUMBER = rl.LINENUMBER "
                       "INNER JOIN Reservations r WITH (NOLOCK) ON r.ReferenceNumber = rlx.ReferenceNumber "
                       "  AND r.GuestNumber = rlx.GuestNumber AND r.ReferenceNumber > 0 AND r.Status < :OutOfHouse "
                       "WHERE (ro.RoomNumber = :Parent OR ro.ParentRoomNumber = :Parent) AND ro.RoomNumber <> :Room "
                       "  AND ISNULL(rl.FK_ReservationGroup, 0) > 0 "
                       "ORDER BY rl.ArrivalDate, rl.ArrivalTime, rl.LINENUMBER"),
        {{QStringLiteral("OutOfHouse"), static_cast<int>(TReservationStatus::rsOutOfHouse)},
         {QStringLiteral("Parent"), AArgs[0].AsInteger()},
         {QStringLiteral("Room"), AArgs[1].AsInteger()}});
    const TDateTime arrival = ArgDateTime(AArgs[2]);
    const TDateTime departure = ArgDateTime(AArgs[3]);
    for (const QList<TDbValue>& row : rs.Rows) {
        const auto text = [&row](int AColumn) { return row.at(AColumn).IsNull() ? QString() : row.at(AColumn).AsString(); };
        const TDateTime lineArrival = RoomSQL::DateOf8(text(1)) + RoomSQL::TimeOfText(text(2));
        const TDateTime lineDeparture = RoomSQL::DateOf8(text(3)) + RoomSQL::TimeOfText(text(4));
        if (lineArrival < departure && lineDeparture > arrival)
            return TDbValue(row.at(0).AsInteger());
    }
    return TDbValue(0);
}

// DoesReservationGroupMatchParentRoom(AGroup, AParentRoomNumber, ARoomNumber, AArrival,
// ADeparture): 1 when no group holds the parent room's family in the period or the group
// holding it is AGroup; else 0.
TDbValue DoesReservationGroupMatchParentRoom(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    if (IsNullArg(AArgs))
        return TDbValue(0);
    const int held = GetReservationGroupForParentRoom(ASession, AArgs.mid(1)).AsInteger();
    return TDbValue(held == 0 || held == AArgs[0].AsInteger() ? 1 : 0);
}

}   // namespace

namespace RoomFunctions {

void Register()
{
    const struct {
        const char* Name;
        int ArgCount;
        TDbScalarSessionBody Body;
    } functions[] = {
        {"GetInUseNote", 5, &GetInUseNote},
        {"GetRootRoomNumber", 1, &GetRootRoomNumber},
        {"GetSubTypesTextAsCSV", 1, &GetSubTypesTextAsCSV},
        {"GetGuestNumberOfRoomLine", 2, &GetGuestNumberOfRoomLine},
        {"IsRoomAvailable", 5, &IsRoomAvailable},
        {"ReservationGap", 5, &ReservationGap},
        {"NumberOfDaysBookedInWinter", 4, &NumberOfDaysBookedInWinter},
        {"FiveWeekPeriodInWinter", 4, &FiveWeekPeriodInWinter},
        {"GetReservationGroupForParentRoom", 4, &GetReservationGroupForParentRoom},
        {"DoesReservationGroupMatchParentRoom", 5, &DoesReservationGroupMatchParentRoom},
    };
    for (const auto& f : functions)
        DbRegisterScalarFunction({QString::fromLatin1(f.Name), f.ArgCount, {}, false, f.Body});
}

}   // namespace RoomFunctions

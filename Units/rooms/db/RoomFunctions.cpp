// The rooms' scalar functions of the database (see RoomRoutines.h), and the owner rules that
// limit how owner rooms are booked.
#include "Units/rooms/db/RoomFunctions.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/rooms/db/RoomRoutineSupport.h"
#include "Units/rooms/RoomFX.h"
#include "Units/rooms/RoomSQL.h"

#include "Units/foundation/SystemTL.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>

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
        const TDateTime lineArrival = ReservationSQL::DateAndTime(RoomSQL::DateOf8(text(1)), text(2));
        const TDateTime lineDeparture = ReservationSQL::DateAndTime(RoomSQL::DateOf8(text(3)), text(4));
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

// The reasons of GetRoomStatus, as TRoomNotAvailableReason numbers them.
enum TRoomStatusReason { rsrFree = 0, rsrBooked = 1, rsrInhouse = 2, rsrOutOfOrder = 3, rsrOutForService = 4, rsrOccupied = 5 };

// Why a guest link keeps the room from a stay; rsrFree when it does not: sentinels by their
// kind, a real stay up to in house (out of house, cancelled, no-show and the waiting list
// hold no room).
int BlockingReason(const TRoomLine& ALine)
{
    switch (ALine.ReferenceNumber) {
    case RoomLineSentinel::OutOfOrder: return rsrOutOfOrder;
    case RoomLineSentinel::OutForService: return rsrOutForService;
    case RoomLineSentinel::OccupiedInhouse:
    case RoomLineSentinel::Occupied: return rsrOccupied;
    default: break;
    }
    if (!ALine.RealStay() || ALine.Status < 0)
        return rsrFree;
    switch (static_cast<TReservationStatus>(ALine.Status)) {
    case TReservationStatus::rsInhouse: return rsrInhouse;
    case TReservationStatus::rsConfirmed:
    case TReservationStatus::rsProvisional:
    case TReservationStatus::rsGuaranteed:
    case TReservationStatus::rsTentative: return rsrBooked;
    default: return rsrFree;
    }
}

// GetRoomStatus(RoomNumber, LineNumber, Arrival, Departure): one row whose first column is
// why the room cannot take the stay [Arrival, Departure): the reason of the earliest other
// line of the room that overlaps it (BlockingReason), 0 when none does. The caller's own
// line is left out; a stay ending when the asked one begins leaves the room free.
void GetRoomStatus(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const TDbValue room = ACall.Param(QStringLiteral("RoomNumber"));
    const TDbValue line = ACall.Param(QStringLiteral("LineNumber"));
    const TDateTime arrival = ArgDateTime(ACall.Param(QStringLiteral("Arrival")));
    const TDateTime departure = ArgDateTime(ACall.Param(QStringLiteral("Departure")));
    int reason = rsrFree;
    if (!room.IsNull()) {
        TDateTime first;
        for (const TRoomLine& l : RoomLines(session, room.AsInteger(), line.IsNull() ? 0 : line.AsInteger())) {
            const int r = BlockingReason(l);
            if (r != rsrFree && l.Arrival < departure && l.Departure > arrival && (reason == rsrFree || l.Arrival < first)) {
                reason = r;
                first = l.Arrival;
            }
        }
    }
    ACall.SetResult(session.Query(QStringLiteral("SELECT :Reason AS RoomStatus"), {{QStringLiteral("Reason"), reason}}));
}

// The minutes GetAvailableMins answers for a room without a later line: about 19 years.
constexpr int NoBlockingLineMinutes = 10000000;
constexpr double MinutesPerDay = 24.0 * 60.0;

// GetAvailableMins(ARoomNumber, AArrival, AIncludeOutOfHouseStatus): the minutes from the
// arrival to the start of the room's next line that holds it (Holds above); 0 when one
// holds it at the arrival; NoBlockingLineMinutes when none lies ahead.
TDbValue GetAvailableMins(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    if (IsNullArg(AArgs))
        return TDbValue();
    const TDateTime arrival = ArgDateTime(AArgs[1]);
    const bool includeOutOfHouse = AArgs[2].AsInteger() == 1;
    double minutes = NoBlockingLineMinutes;
    for (const TRoomLine& line : RoomLines(ASession, AArgs[0].AsInteger(), 0)) {
        if (!Holds(line, includeOutOfHouse) || line.Departure <= arrival)
            continue;
        const double ahead = std::max(0.0, (line.Arrival.Value() - arrival.Value()) * MinutesPerDay);
        minutes = std::min(minutes, ahead);
    }
    return TDbValue(int(std::floor(minutes + 0.5)));
}

// The sub-type texts of a request: those in double quotes ("Sea view","Balcony"), or, when
// none is quoted, the comma-separated items; blanks around them dropped.
QStringList RequestedSubTypes(const QString& AText)
{
    QStringList texts;
    if (AText.contains(QLatin1Char('"'))) {
        const QStringList parts = AText.split(QLatin1Char('"'));
        for (int i = 1; i < parts.size(); i += 2)
            if (!parts[i].trimmed().isEmpty())
                texts << parts[i].trimmed();
    } else {
        for (const QString& item : AText.split(QLatin1Char(',')))
            if (!item.trimmed().isEmpty())
                texts << item.trimmed();
    }
    return texts;
}

// SubTypesMatch(ARoomNumber, ASubTypes, ABooleanFunction): with 0 (AND) 1 when the room
// has every requested sub type, with 1 (OR) when it has one of them; letter case aside. No
// requested sub type answers 1 for AND and 0 for OR. Every other function answers 0.
TDbValue SubTypesMatch(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    if (IsNullArg(AArgs))
        return TDbValue(0);
    const int function = AArgs[2].AsInteger();
    if (function != static_cast<int>(TBooleanFunction::bfAND) && function != static_cast<int>(TBooleanFunction::bfOR))
        return TDbValue(0);
    const TDbResultSet rs = ASession.Query(
        QStringLiteral("SELECT st.Text FROM RoomRoomSubTypeXTab x WITH (NOLOCK) "
                       "INNER JOIN RoomSubTypes st WITH (NOLOCK) ON st.RoomSubTypeNumber = x.SubTypeNumber "
                       "WHERE x.RoomNumber = :Room"),
        {{QStringLiteral("Room"), AArgs[0].AsInteger()}});
    QSet<QString> own;
    for (const QList<TDbValue>& row : rs.Rows)
        if (!row.at(0).IsNull())
            own.insert(row.at(0).AsString().trimmed().toCaseFolded());
    const QStringList wanted = RequestedSubTypes(AArgs[1].AsString());
    const auto has = [&own](const QString& AText) { return own.contains(AText.toCaseFolded()); };
    const bool match = function == static_cast<int>(TBooleanFunction::bfAND) ? std::all_of(wanted.begin(), wanted.end(), has)
                                                                               : std::any_of(wanted.begin(), wanted.end(), has);
    return TDbValue(match ? 1 : 0);
}

// IsRoomInhouse(ARoomNumber): 1 when a line of the room holds an in-house guest, or the
// in-house occupied sentinel, on the night of the system date; else 0.
TDbValue IsRoomInhouse(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    if (IsNullArg(AArgs))
        return TDbValue(0);
    const int today = int(RoomSQL::DateOf8(SystemDate8(ASession)).Value());
    for (const TRoomLine& line : RoomLines(ASession, AArgs[0].AsInteger(), 0)) {
        const bool inhouse = line.ReferenceNumber == RoomLineSentinel::OccupiedInhouse ||
                             (line.RealStay() && line.Status == static_cast<int>(TReservationStatus::rsInhouse));
        if (inhouse && line.FirstNight() <= today && line.EndNight() > today)
            return TDbValue(1);
    }
    return TDbValue(0);
}

// GetNumberOfAvailableSubRooms(AParentRoomNumber, AArrival, ADeparture): the children of
// the room that no line holds (Holds above, out of house excluded) at a moment of
// [AArrival, ADeparture); 0 for a room without children or no room.
TDbValue GetNumberOfAvailableSubRooms(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    if (IsNullArg(AArgs) || AArgs[0].AsInteger() <= 0)
        return TDbValue(0);
    const TDateTime arrival = ArgDateTime(AArgs[1]);
    const TDateTime departure = ArgDateTime(AArgs[2]);
    const TDbResultSet children =
        ASession.Query(QStringLiteral("SELECT RoomNumber FROM Rooms WITH (NOLOCK) WHERE ParentRoomNumber = :Parent"),
                       {{QStringLiteral("Parent"), AArgs[0].AsInteger()}});
    int free = 0;
    for (const QList<TDbValue>& child : children.Rows) {
        const QList<TRoomLine> lines = RoomLines(ASession, child.at(0).AsInteger(), 0);
        if (std::none_of(lines.begin(), lines.end(), [&](const TRoomLine& ALine) {
                return Holds(ALine, false) && ALine.Arrival < departure && ALine.Departure > arrival;
            }))
            ++free;
    }
    return TDbValue(free);
}

// A column of the room of a reservation row: the first room line of the row (by screen
// line) that has a room, else the head row's; Null when neither has one.
TDbValue RoomOfReservationRow(TDbSession& ASession, const QList<TDbValue>& AArgs, const char* AColumn)
{
    if (IsNullArg(AArgs))
        return TDbValue::Null();
    const TDbResultSet room = ASession.Query(
        QStringLiteral("SELECT TOP 1 r.%1 FROM ReservationRoomLine rl WITH (NOLOCK) "
                       "INNER JOIN ReservationRoomLineXTab x WITH (NOLOCK) ON x.LineNumber = rl.LineNumber "
                       "INNER JOIN Rooms r WITH (NOLOCK) ON r.RoomNumber = rl.RoomNumber "
                       "WHERE x.ReferenceNumber = :Ref AND x.GuestNumber IN (:Guest, 0) "
                       "ORDER BY CASE WHEN x.GuestNumber = :Guest THEN 0 ELSE 1 END, rl.ScreenLine, rl.LineNumber")
            .arg(QLatin1String(AColumn)),
        {{QStringLiteral("Ref"), AArgs[0]}, {QStringLiteral("Guest"), AArgs[1]}});
    return room.RowCount() > 0 ? room.Value(0, 0) : TDbValue::Null();
}

TDbValue GetRoomNameFromRefNo(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    return RoomOfReservationRow(ASession, AArgs, "Name");
}

TDbValue GetRoomNumberFromRefNo(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    return RoomOfReservationRow(ASession, AArgs, "Number");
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
        {"GetAvailableMins", 3, &GetAvailableMins},
        {"SubTypesMatch", 3, &SubTypesMatch},
        {"IsRoomInhouse", 1, &IsRoomInhouse},
        {"GetNumberOfAvailableSubRooms", 3, &GetNumberOfAvailableSubRooms},
        {"GetRoomNameFromRefNo", 2, &GetRoomNameFromRefNo},
        {"GetRoomNumberFromRefNo", 2, &GetRoomNumberFromRefNo},
    };
    for (const auto& f : functions)
        DbRegisterScalarFunction({QString::fromLatin1(f.Name), f.ArgCount, {}, false, f.Body});
    DbRegisterProcedure({QStringLiteral("GetRoomStatus"),
                         {DbIn(QStringLiteral("RoomNumber"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("LineNumber"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("Arrival"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("Departure"), TDbDataType::dtDateTime)},
                         &GetRoomStatus});
}

}   // namespace RoomFunctions

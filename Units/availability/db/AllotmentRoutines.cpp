#include "Units/availability/db/AllotmentRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/DbRegistry.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/rooms/db/RoomRoutineSupport.h"

#include <QDateTime>
#include <QElapsedTimer>

using RoomRoutineSupport::ArgDateTime;

namespace {

// A reservation books on its allotment while its status is at most out of house: the
// availability routines count the same lines as sold.
constexpr int BookedUpToStatus = static_cast<int>(TReservationStatus::rsOutOfHouse);
// Allotments that ended this long before the system date are old.
constexpr int OldAllotmentDays = 365;

QString Day8(TDateTime ADate) { return ReservationSQL::Date8(ADate); }
// A date-time, or a text "yyyymmdd" or "yyyy-mm-dd" with an optional time.
TDateTime Day(const TDbValue& AValue)
{
    if (!AValue.IsNull() && AValue.DataType() == TDbDataType::dtString) {
        const QDate iso = QDate::fromString(AValue.AsString().trimmed().left(10), Qt::ISODate);
        if (iso.isValid())
            return DateTimeFromQDate(iso);
    }
    return DateOf(ArgDateTime(AValue));
}
TDateTime DayOf8(const QString& A8)
{
    const QDate date = QDate::fromString(A8.left(8), QStringLiteral("yyyyMMdd"));
    return date.isValid() ? DateTimeFromQDate(date) : TDateTime(0);
}

// The booked lines of an allotment: room type, first night, departure and rooms.
struct TBooked {
    int Type = 0;
    TDateTime First;
    TDateTime End;
    int Rooms = 0;
    TDateTime Created;
};

// AEvery: the booked lines of every allotment, AAllotment aside.
QList<TBooked> BookedLines(TDbSession& ASession, int AAllotment, bool AEvery = false)
{
    // Each line once, with the reservation row of its lowest guest: the links come ordered
    // by line and guest and the first of each line is kept.
    const TDbResultSet rs = ASession.Query(
        QStringLiteral("SELECT ISNULL(ro.RoomTypeNumber, rl.BookedTypeNumber), rl.ArrivalDate, rl.DepartureDate, "
                       "ISNULL(rl.NumberOfRooms, 0), r.ReservationCreateDate, r.Status, rl.LINENUMBER "
                       "FROM ReservationMain rm WITH (NOLOCK) "
                       "INNER JOIN ReservationRoomLineXTab rlx WITH (NOLOCK) ON rlx.ReferenceNumber = rm.REFERENCENUMBER "
                       "INNER JOIN ReservationRoomLine rl WITH (NOLOCK) ON rl.LINENUMBER = rlx.LINENUMBER "
                       "LEFT OUTER JOIN Reservations r WITH (NOLOCK) ON r.ReferenceNumber = rlx.ReferenceNumber "
                       "  AND r.GuestNumber = rlx.GuestNumber "
                       "LEFT OUTER JOIN Rooms ro WITH (NOLOCK) ON ro.RoomNumber = rl.RoomNumber "
                       "WHERE ") +
            (AEvery ? QStringLiteral("rm.AllotmentNumber > 0") : QStringLiteral("rm.AllotmentNumber = :Allotment")) +
            QStringLiteral(" AND rm.REFERENCENUMBER > 0 ORDER BY rl.LINENUMBER, rlx.GuestNumber"),
        AEvery ? TDbParams{} : TDbParams{{QStringLiteral("Allotment"), AAllotment}});
    QList<TBooked> lines;
    int previous = 0;
    for (int r = 0; r < rs.RowCount(); ++r) {
        const int line = rs.Value(r, 6).AsInteger();
        if (r > 0 && line == previous)
            continue;
        previous = line;
        if (rs.Value(r, 5).IsNull() || rs.Value(r, 5).AsInteger() > BookedUpToStatus)
            continue;
        lines.append({rs.Value(r, 0).AsInteger(), DayOf8(rs.Value(r, 1).AsString()), DayOf8(rs.Value(r, 2).AsString()),
                      rs.Value(r, 3).AsInteger(), rs.Value(r, 4).IsNull() ? TDateTime(0) : rs.Value(r, 4).AsDateTime()});
    }
    return lines;
}

int BookedOn(const QList<TBooked>& ALines, int AType, TDateTime ADay)
{
    int rooms = 0;
    for (const TBooked& line : ALines)
        if (line.Type == AType && line.First <= ADay && ADay < line.End)
            rooms += line.Rooms;
    return rooms;
}

TDbValue GetCurrentCount(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    if (AArgs.at(0).IsNull() || AArgs.at(1).IsNull())
        return TDbValue(0);
    return TDbValue(BookedOn(BookedLines(ASession, AArgs.at(0).AsInteger()), AArgs.at(1).AsInteger(), Day(AArgs.at(2))));
}

QList<QList<TDbValue>> GetLeadDays(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    QList<QList<TDbValue>> rows;
    const TDateTime day = Day(AArgs.at(2));
    for (const TBooked& line : BookedLines(ASession, AArgs.at(0).AsInteger()))
        if (line.Type == AArgs.at(1).AsInteger() && line.First <= day && day < line.End && line.Created.Value() != 0)
            rows.append({TDbValue(int(line.First.Value() - DateOf(line.Created).Value()))});
    return rows;
}

QList<QList<TDbValue>> DateRange(const QList<TDbValue>& AArgs)
{
    QList<QList<TDbValue>> rows;
    const TDateTime end = Day(AArgs.at(1));
    for (TDateTime day = Day(AArgs.at(0)); day.Value() != 0 && day <= end; day = IncDay(day))
        rows.append({TDbValue(day), AArgs.at(2).IsNull() ? TDbValue(0) : TDbValue(AArgs.at(2).AsInteger())});
    return rows;
}

void AllotmentCurrentCount(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const int allotment = ACall.Param(QStringLiteral("AllotmentNumber")).AsInteger();
    const TDateTime start = Day(ACall.Param(QStringLiteral("StartDate")));
    const TDateTime end = Day(ACall.Param(QStringLiteral("EndDate")));
    const int only = ACall.Param(QStringLiteral("SpecificRoomTypeNumber")).AsInteger();
    const bool byDate = ACall.Param(QStringLiteral("GroupByDate")).AsInteger() != 0;
    const TDbValue& hotelsArg = ACall.Param(QStringLiteral("HotelNumberStr"));
    const QString hotels = TIntegerList::Parse(hotelsArg.IsNull() ? QString() : hotelsArg.AsString()).CSV();
    // The room types counted: those of the listed hotels.
    QSet<int> types;
    const TDbResultSet rt = session.Query(QStringLiteral("SELECT RoomTypeNumber FROM RoomTypes WITH (NOLOCK)") +
                                          (hotels.isEmpty() ? QString() : QStringLiteral(" WHERE HotelNumber IN (%1)").arg(hotels)));
    for (int r = 0; r < rt.RowCount(); ++r)
        types.insert(rt.Value(r, 0).AsInteger());
    const auto counted = [&](int AType) { return types.contains(AType) && (only < 1 || AType == only); };
    // An allotment number below 1 counts the bookings of every allotment.
    const bool every = allotment < 1;
    QMap<std::pair<double, int>, int> counts;   // (day, type) -> booked
    const TDbResultSet lines = session.Query(
        QStringLiteral("SELECT RoomTypeNumber, DateStamp FROM AllotmentLines WITH (NOLOCK) WHERE ") +
            (every ? QStringLiteral("AllotmentNumber > 0 ") : QStringLiteral("AllotmentNumber = :A ")) +
            QStringLiteral("AND DateStamp BETWEEN :First AND :Last"),
        every ? TDbParams{{QStringLiteral("First"), Day8(start)}, {QStringLiteral("Last"), Day8(end)}}
              : TDbParams{{QStringLiteral("A"), allotment}, {QStringLiteral("First"), Day8(start)}, {QStringLiteral("Last"), Day8(end)}});
    for (int r = 0; r < lines.RowCount(); ++r)
        if (counted(lines.Value(r, 0).AsInteger()))
            counts.insert({DayOf8(lines.Value(r, 1).AsString()).Value(), lines.Value(r, 0).AsInteger()}, 0);
    for (const TBooked& line : BookedLines(session, allotment, every))
        if (counted(line.Type))
            for (TDateTime day = std::max(line.First, start); day < line.End && day <= end; day = IncDay(day))
                counts[{day.Value(), line.Type}] += line.Rooms;
    TDbResultSet result;
    result.Columns = {{QStringLiteral("RoomTypeNumber"), QString(), TDbDataType::dtInteger},
                      {QStringLiteral("DateStamp"), QString(), TDbDataType::dtDateTime},
                      {QStringLiteral("CurrentCount"), QString(), TDbDataType::dtInteger}};
    if (byDate) {
        QMap<double, int> perDay;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            perDay[it.key().first] += it.value();
        for (auto it = perDay.cbegin(); it != perDay.cend(); ++it)
            result.Rows.append({TDbValue(0), TDbValue(TDateTime(it.key())), TDbValue(it.value())});
    } else
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            result.Rows.append({TDbValue(it.key().second), TDbValue(TDateTime(it.key().first)), TDbValue(it.value())});
    ACall.SetResult(std::move(result));
}

// The allotment's period from its counted lines.
std::pair<QString, QString> RefreshPeriod(TDbSession& ASession, int AAllotment)
{
    const TDbResultSet rs = ASession.Query(QStringLiteral("SELECT MIN(DateStamp), MAX(DateStamp) FROM AllotmentLines "
                                                          "WHERE AllotmentNumber = :A AND InitialCount + TotalChange > 0"),
                                           {{QStringLiteral("A"), AAllotment}});
    const QString first = rs.Value(0, 0).IsNull() ? QString() : rs.Value(0, 0).AsString();
    const QString last = rs.Value(0, 1).IsNull() ? QString() : rs.Value(0, 1).AsString();
    if (!first.isEmpty())
        ASession.Execute(QStringLiteral("UPDATE Allotments SET StartDate = :F, EndDate = :L WHERE AllotmentNumber = :A"),
                         {{QStringLiteral("F"), first}, {QStringLiteral("L"), last}, {QStringLiteral("A"), AAllotment}});
    return {first, last};
}

void AllotmentModify(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const int allotment = ACall.Param(QStringLiteral("OLD_AllotmentNumber")).AsInteger();
    const int type = ACall.Param(QStringLiteral("AllocatedTypeNumber")).AsInteger();
    const TDateTime start = Day(ACall.Param(QStringLiteral("StartDate")));
    const TDateTime end = Day(ACall.Param(QStringLiteral("EndDate")));
    const QList<TBooked> booked = BookedLines(session, allotment);
    const TDbResultSet lines = session.Query(
        QStringLiteral("SELECT DateStamp, InitialCount, TotalChange FROM AllotmentLines WHERE AllotmentNumber = :A "
                       "AND RoomTypeNumber = :T AND DateStamp BETWEEN :First AND :Last"),
        {{QStringLiteral("A"), allotment}, {QStringLiteral("T"), type}, {QStringLiteral("First"), Day8(start)},
         {QStringLiteral("Last"), Day8(end)}});
    int changed = 0;
    for (int r = 0; r < lines.RowCount(); ++r) {
        const QString day = lines.Value(r, 0).AsString();
        const int initial = lines.Value(r, 1).AsInteger();
        const int rooms = BookedOn(booked, type, DayOf8(day));
        if (rooms > initial + lines.Value(r, 2).AsInteger())
            changed += session.Execute(QStringLiteral("UPDATE AllotmentLines SET TotalChange = :C WHERE AllotmentNumber = :A "
                                                      "AND RoomTypeNumber = :T AND DateStamp = :D"),
                                       {{QStringLiteral("C"), rooms - initial}, {QStringLiteral("A"), allotment},
                                        {QStringLiteral("T"), type}, {QStringLiteral("D"), day}});
    }
    RefreshPeriod(session, allotment);
    ACall.SetRowsAffected(changed);
}

void AllotmentCheckForOverbooking(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const int allotment = ACall.Param(QStringLiteral("OLD_AllotmentNumber")).AsInteger();
    const int type = ACall.Param(QStringLiteral("RoomTypeNumber")).AsInteger();
    const int wanted = ACall.Param(QStringLiteral("WantedRooms")).AsInteger();
    const TDateTime start = Day(ACall.Param(QStringLiteral("StartDate")));
    TDateTime end = Day(ACall.Param(QStringLiteral("EndDate")));
    if (end <= start)
        end = IncDay(start);
    const QList<TBooked> booked = BookedLines(session, allotment);
    enum { obNone, obType, obTotal, obTypeClosed, obTotalClosed };
    int answer = obNone;
    for (TDateTime day = start; day < end && answer == obNone; day = IncDay(day)) {
        const TDbResultSet rs = session.Query(
            QStringLiteral("SELECT RoomTypeNumber, ISNULL(InitialCount, 0) + ISNULL(TotalChange, 0), ISNULL(Blocked, 0) "
                           "FROM AllotmentLines WHERE AllotmentNumber = :A AND DateStamp = :D"),
            {{QStringLiteral("A"), allotment}, {QStringLiteral("D"), Day8(day)}});
        int typeFree = 0, totalFree = 0;
        bool typeClosed = false, allClosed = rs.RowCount() > 0;
        for (int r = 0; r < rs.RowCount(); ++r) {
            const int lineType = rs.Value(r, 0).AsInteger();
            const bool blocked = rs.Value(r, 2).AsInteger() != 0;
            const int free = std::max(0, rs.Value(r, 1).AsInteger() - BookedOn(booked, lineType, day));
            allClosed = allClosed && blocked;
            if (!blocked)
                totalFree += free;
            if (lineType == type) {
                typeClosed = blocked;
                typeFree = blocked ? 0 : free;
            }
        }
        if (allClosed)
            answer = obTotalClosed;
        else if (typeClosed)
            answer = obTypeClosed;
        else if (wanted > totalFree)
            answer = obTotal;
        else if (wanted > typeFree)
            answer = obType;
    }
    ACall.SetOutput(QStringLiteral("OverBook"), answer);
}

void UpdateAllotmentStartAndEndDate(TDbCallContext& ACall)
{
    const auto [first, last] = RefreshPeriod(ACall.Session(), ACall.Param(QStringLiteral("Old_AllotmentNumber")).AsInteger());
    ACall.SetOutput(QStringLiteral("Startdate"), first.isEmpty() ? TDbValue() : TDbValue(DayOf8(first)));
    ACall.SetOutput(QStringLiteral("Enddate"), last.isEmpty() ? TDbValue() : TDbValue(DayOf8(last)));
}

// Every row that names the allotment, the head last; rows affected.
int RemoveAllotment(TDbSession& ASession, int AAllotment)
{
    int rows = 0;
    const TDbParams key{{QStringLiteral("A"), AAllotment}};
    for (const char* statement :
         {"DELETE FROM AllotmentLines WHERE AllotmentNumber = :A", "DELETE FROM AllotmentHotelXTAB WHERE AllotmentNumber = :A",
          "DELETE FROM AllotmentHotelNote WHERE FK_AllotmentNumber = :A",
          "DELETE FROM CustomerAllotmentsXTab WHERE AllotmentNumber = :A", "DELETE FROM Allotments WHERE AllotmentNumber = :A"})
        rows += ASession.Execute(QString::fromLatin1(statement), key);
    return rows;
}

void DeleteOldAllotments(TDbCallContext& ACall)
{
    QElapsedTimer timer;
    timer.start();
    TDbSession& session = ACall.Session();
    const TDateTime today = DayOf8(RoomRoutineSupport::SystemDate8(session));
    const TDbResultSet old = session.Query(
        QStringLiteral("SELECT a.AllotmentNumber FROM Allotments a WHERE (ISNULL(a.MarkAsDeleted, 0) <> 0 OR a.EndDate < :Old) "
                       "AND NOT EXISTS (SELECT * FROM ReservationMain rm INNER JOIN Reservations r ON r.ReferenceNumber = "
                       "rm.REFERENCENUMBER AND r.GuestNumber = 0 AND r.Status < 6 WHERE rm.AllotmentNumber = a.AllotmentNumber)"),
        {{QStringLiteral("Old"), Day8(IncDay(today, -OldAllotmentDays))}});
    int rows = 0;
    for (int r = 0; r < old.RowCount(); ++r)
        rows += RemoveAllotment(session, old.Value(r, 0).AsInteger());
    TDbResultSet result;
    result.Columns = {{QStringLiteral("Deleted"), QString(), TDbDataType::dtInteger},
                      {QStringLiteral("TotalRowsAffected"), QString(), TDbDataType::dtInteger},
                      {QStringLiteral("TimeSpent"), QString(), TDbDataType::dtDateTime}};
    result.Rows.append({TDbValue(old.RowCount()), TDbValue(rows), TDbValue(TDateTime(double(timer.elapsed()) / MSecsPerDay))});
    ACall.SetResult(std::move(result));
}

void ClearAllotmentWhenChangingHotel(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const TDbParams params{{QStringLiteral("A"), ACall.Param(QStringLiteral("AllotmentNumber"))},
                           {QStringLiteral("H"), ACall.Param(QStringLiteral("HotelNumber"))}};
    const QString hotelCustomers = QStringLiteral("(SELECT CustomerNumber FROM Customer WHERE HotelNumber = :H)");
    int rows = session.Execute(QStringLiteral("DELETE FROM AllotmentLines WHERE AllotmentNumber = :A AND RoomTypeNumber IN "
                                              "(SELECT RoomTypeNumber FROM RoomTypes WHERE HotelNumber = :H)"),
                               params);
    rows += session.Execute(QStringLiteral("DELETE FROM AllotmentHotelXTAB WHERE AllotmentNumber = :A AND HotelCustomerNumber IN ") +
                                hotelCustomers,
                            params);
    rows += session.Execute(
        QStringLiteral("DELETE FROM AllotmentHotelNote WHERE FK_AllotmentNumber = :A AND FK_HotelCustomerNumber IN ") + hotelCustomers,
        params);
    rows += session.Execute(QStringLiteral("DELETE FROM CustomerAllotmentsXTab WHERE AllotmentNumber = :A AND HotelNumber = :H"), params);
    ACall.SetRowsAffected(rows);
}

// Writes the total of one line: the line's initial count becomes the total, its change 0.
int WriteTotal(TDbSession& ASession, int AAllotment, int AType, TDateTime ADay, int ATotal)
{
    const TDbParams key{{QStringLiteral("A"), AAllotment}, {QStringLiteral("T"), AType}, {QStringLiteral("D"), Day8(ADay)},
                        {QStringLiteral("N"), ATotal}};
    const int updated = ASession.Execute(QStringLiteral("UPDATE AllotmentLines SET InitialCount = :N, TotalChange = 0 "
                                                        "WHERE AllotmentNumber = :A AND RoomTypeNumber = :T AND DateStamp = :D"),
                                         key);
    if (updated > 0)
        return updated;
    return ASession.Execute(QStringLiteral("INSERT INTO AllotmentLines (AllotmentNumber, RoomTypeNumber, DateStamp, InitialCount, "
                                           "TotalChange) VALUES (:A, :T, :D, :N, 0)"),
                            key);
}

// The totals of the allotment's lines of a day: room type -> total.
QList<std::pair<int, int>> TotalsOfDay(TDbSession& ASession, int AAllotment, TDateTime ADay, const QString& AExtra,
                                       const TDbValue& AExtraValue)
{
    const TDbResultSet rs = ASession.Query(
        QStringLiteral("SELECT al.RoomTypeNumber, ISNULL(al.InitialCount, 0) + ISNULL(al.TotalChange, 0) FROM AllotmentLines al "
                       "INNER JOIN RoomTypes rt ON rt.RoomTypeNumber = al.RoomTypeNumber "
                       "WHERE al.AllotmentNumber = :A AND al.DateStamp = :D ") +
            AExtra,
        {{QStringLiteral("A"), AAllotment}, {QStringLiteral("D"), Day8(ADay)}, {QStringLiteral("X"), AExtraValue}});
    QList<std::pair<int, int>> totals;
    for (int r = 0; r < rs.RowCount(); ++r)
        totals.append({rs.Value(r, 0).AsInteger(), rs.Value(r, 1).AsInteger()});
    return totals;
}

const QString OfHotelCustomer = QStringLiteral("AND rt.HotelNumber = (SELECT HotelNumber FROM Customer WHERE CustomerNumber = :X)");

void CopyToPeriod(TDbCallContext& ACall, const std::function<TDateTime(TDateTime)>& ASourceOf, const QString& AExtra,
                  const TDbValue& AExtraValue)
{
    TDbSession& session = ACall.Session();
    const int allotment = ACall.Param(QStringLiteral("OldAllotmentNumber")).AsInteger();
    const TDateTime end = Day(ACall.Param(QStringLiteral("DestEndDate")));
    int rows = 0;
    for (TDateTime day = Day(ACall.Param(QStringLiteral("DestStartDate"))); day.Value() != 0 && day <= end; day = IncDay(day))
        for (const auto& [type, total] : TotalsOfDay(session, allotment, ASourceOf(day), AExtra, AExtraValue))
            rows += WriteTotal(session, allotment, type, day, total);
    RefreshPeriod(session, allotment);
    ACall.SetRowsAffected(rows);
}

void CopyAllotmentDayToPeriod(TDbCallContext& ACall)
{
    const TDateTime source = Day(ACall.Param(QStringLiteral("SourceDate")));
    CopyToPeriod(ACall, [source](TDateTime) { return source; }, OfHotelCustomer, ACall.Param(QStringLiteral("AHotelCustomerNumber")));
}

void CopyAllotmentRoomTypeToPeriod(TDbCallContext& ACall)
{
    const TDateTime source = Day(ACall.Param(QStringLiteral("SourceDate")));
    CopyToPeriod(ACall, [source](TDateTime) { return source; }, QStringLiteral("AND al.RoomTypeNumber = :X"),
                 ACall.Param(QStringLiteral("OldRoomTypeNumber")));
}

void CopyAllotmentWeekToPeriod(TDbCallContext& ACall)
{
    const TDateTime monday = Day(ACall.Param(QStringLiteral("SourceMonday")));
    CopyToPeriod(ACall, [monday](TDateTime ADay) { return IncDay(monday, DayOfTheWeek(ADay) - 1); }, OfHotelCustomer,
                 ACall.Param(QStringLiteral("AHotelCustomerNumber")));
}

}   // namespace

namespace AllotmentRoutines {

void TUnitController::Initialization()
{
    using enum TDbDataType;
    DbRegisterScalarFunction({.Name = QStringLiteral("GetCurrentCount"), .ArgCount = 3, .Deterministic = false,
                              .SessionBody = &GetCurrentCount});
    DbRegisterTableFunction({.Name = QStringLiteral("GetLeadDays"),
                             .ArgNames = {QStringLiteral("AllotmentNumber"), QStringLiteral("RoomTypeNumber"), QStringLiteral("DateStamp")},
                             .Columns = {QStringLiteral("LeadDays INTEGER")},
                             .SessionBody = &GetLeadDays});
    DbRegisterTableFunction({.Name = QStringLiteral("DateRange"),
                             .ArgNames = {QStringLiteral("StartDate"), QStringLiteral("EndDate"), QStringLiteral("PacketNumber")},
                             .Columns = {QStringLiteral("IndividualDate DATETIME"), QStringLiteral("PacketNumber INTEGER")},
                             .Body = &DateRange});
    DbRegisterProcedure({QStringLiteral("AllotmentCurrentCount"),
                         {DbIn(QStringLiteral("AllotmentNumber"), dtInteger), DbIn(QStringLiteral("StartDate"), dtUnknown),
                          DbIn(QStringLiteral("EndDate"), dtUnknown), DbIn(QStringLiteral("SpecificRoomTypeNumber"), dtInteger, TDbValue(-1)),
                          DbIn(QStringLiteral("OverBookCheck"), dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("GroupByDate"), dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("HotelNumberStr"), dtString, TDbValue(QString()))},
                         &AllotmentCurrentCount});
    DbRegisterProcedure({QStringLiteral("AllotmentModify"),
                         {DbIn(QStringLiteral("OLD_AllotmentNumber"), dtInteger), DbIn(QStringLiteral("StartDate"), dtUnknown),
                          DbIn(QStringLiteral("EndDate"), dtUnknown), DbIn(QStringLiteral("AllocatedTypeNumber"), dtInteger)},
                         &AllotmentModify});
    DbRegisterProcedure({QStringLiteral("AllotmentCheckForOverbooking"),
                         {DbIn(QStringLiteral("OLD_AllotmentNumber"), dtInteger), DbIn(QStringLiteral("RoomTypeNumber"), dtInteger),
                          DbIn(QStringLiteral("StartDate"), dtUnknown), DbIn(QStringLiteral("EndDate"), dtUnknown),
                          DbIn(QStringLiteral("WantedRooms"), dtInteger), DbOut(QStringLiteral("OverBook"), dtInteger)},
                         &AllotmentCheckForOverbooking});
    DbRegisterProcedure({QStringLiteral("UpdateAllotmentStartAndEndDate"),
                         {DbIn(QStringLiteral("Old_AllotmentNumber"), dtInteger), DbOut(QStringLiteral("Startdate"), dtDateTime),
                          DbOut(QStringLiteral("Enddate"), dtDateTime)},
                         &UpdateAllotmentStartAndEndDate});
    DbRegisterProcedure({QStringLiteral("DeleteOldAllotments"), {DbIn(QStringLiteral("DeletedFrom"), dtInteger, TDbValue(0))},
                         &DeleteOldAllotments});
    DbRegisterProcedure({QStringLiteral("ClearAllotmentWhenChangingHotel"),
                         {DbIn(QStringLiteral("AllotmentNumber"), dtInteger), DbIn(QStringLiteral("HotelNumber"), dtInteger)},
                         &ClearAllotmentWhenChangingHotel});
    const auto copy = [](const char* AName, const char* AKey, TDbRoutine ARoutine, const char* ASource) {
        DbRegisterProcedure({QString::fromLatin1(AName),
                             {DbIn(QStringLiteral("OldAllotmentNumber"), dtInteger), DbIn(QString::fromLatin1(AKey), dtInteger),
                              DbIn(QString::fromLatin1(ASource), dtUnknown), DbIn(QStringLiteral("DestStartDate"), dtUnknown),
                              DbIn(QStringLiteral("DestEndDate"), dtUnknown)},
                             std::move(ARoutine)});
    };
    copy("CopyAllotmentDayToPeriod", "AHotelCustomerNumber", &CopyAllotmentDayToPeriod, "SourceDate");
    copy("CopyAllotmentRoomTypeToPeriod", "OldRoomTypeNumber", &CopyAllotmentRoomTypeToPeriod, "SourceDate");
    copy("CopyAllotmentWeekToPeriod", "AHotelCustomerNumber", &CopyAllotmentWeekToPeriod, "SourceMonday");
}

}   // namespace AllotmentRoutines

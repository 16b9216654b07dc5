#include "Units/rooms/db/RoomRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/DbRegistry.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/SystemKL.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/rooms/db/RoomFunctions.h"
#include "Units/rooms/db/RoomRoutineSupport.h"
#include "Units/rooms/RoomFX.h"

using namespace RoomRoutineSupport;

namespace {

// The departure of a line without end: the last day the server's date-time holds, at
// midnight, so that adding its time stays within range.
const QString OpenEndDate = QStringLiteral("99991231");
const QString MidnightTime = QStringLiteral("00:00");

// A new room-line number from the series; a database without the series row gets one that
// continues after the highest line number.
int NextLineNumber(TDbSession& ASession)
{
    const QString draw = QStringLiteral(
        "DECLARE @Identity INT\n"
        "EXEC dbo.GetNextNumber :TableName, 1, @Identity OUTPUT, -1, -1, ''\n"
        "SELECT @Identity");
    const TDbParams series{{QStringLiteral("TableName"), IdentityNames[static_cast<std::size_t>(TIdentityType::idtRoomline)]}};
    int number = ASession.Query(draw, series).Value(0, 0).AsInteger();
    if (number > 0)
        return number;
    ASession.Execute(QStringLiteral("INSERT INTO IdentityFields (DBTableName, HotelCustomerNumber, FkDepartment, IdentityField, "
                                    "ChangeDate) SELECT :TableName, -1, -1, ISNULL(MAX(LINENUMBER), 0), GETDATE() "
                                    "FROM ReservationRoomLine"),
                     series);
    number = ASession.Query(draw, series).Value(0, 0).AsInteger();
    if (number < 1)
        throw EDatabaseError(dbeGeneral, QStringLiteral("SetOutOfOrderRoomAllFuture: no room-line number could be drawn"));
    return number;
}

void SetOutOfOrderRoomAllFuture(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const TDbValue room = ACall.Param(QStringLiteral("TheRoomNumberID"));
    const TDbResultSet found = session.Query(
        QStringLiteral("SELECT RoomTypeNumber FROM Rooms WITH (NOLOCK) WHERE RoomNumber = :Room"), {{QStringLiteral("Room"), room}});
    if (found.RowCount() == 0)
        throw EDatabaseError(dbeGeneral,
                             QStringLiteral("SetOutOfOrderRoomAllFuture: there is no room %1").arg(room.IsNull() ? QStringLiteral("NULL") : room.AsString()));
    const TDbParams sentinel{{QStringLiteral("Room"), room},
                             {QStringLiteral("Sentinel"), RoomLineSentinel::OutOfOrder},
                             {QStringLiteral("OpenEnd"), OpenEndDate}};
    const int open = session.Query(QStringLiteral("SELECT COUNT(*) FROM ReservationRoomLine rl "
                                                  "INNER JOIN ReservationRoomLineXTab rlx ON rlx.LINENUMBER = rl.LINENUMBER "
                                                  "  AND rlx.ReferenceNumber = :Sentinel "
                                                  "WHERE rl.RoomNumber = :Room AND rl.DepartureDate = :OpenEnd"),
                                   sentinel)
                         .Value(0, 0)
                         .AsInteger();
    if (open > 0)
        return;
    // The sentinel reservation that the lines' guest links name.
    session.Execute(QStringLiteral("IF NOT EXISTS (SELECT * FROM Reservations WHERE ReferenceNumber = :Sentinel AND GuestNumber = 0) "
                                   "INSERT INTO Reservations (ReferenceNumber, GuestNumber, Status) VALUES (:Sentinel, 0, 0)"),
                    sentinel);
    const int line = NextLineNumber(session);
    session.Execute(QStringLiteral("INSERT INTO ReservationRoomLine (LINENUMBER, RoomNumber, BookedTypeNumber, ArrivalDate, "
                                   "ArrivalTime, DepartureDate, DepartureTime, NumberOfRooms, InitialNumberOfRooms) "
                                   "VALUES (:Line, :Room, :Type, :From, :Midnight, :OpenEnd, :Midnight, 1, 1)"),
                    {{QStringLiteral("Line"), line},
                     {QStringLiteral("Room"), room},
                     {QStringLiteral("Type"), found.Value(0, 0)},
                     {QStringLiteral("From"), SystemDate8(session)},
                     {QStringLiteral("Midnight"), MidnightTime},
                     {QStringLiteral("OpenEnd"), OpenEndDate}});
    session.Execute(QStringLiteral("INSERT INTO ReservationRoomLineXTab (LINENUMBER, ReferenceNumber, GuestNumber) "
                                   "VALUES (:Line, :Sentinel, 0)"),
                    {{QStringLiteral("Line"), line}, {QStringLiteral("Sentinel"), RoomLineSentinel::OutOfOrder}});
    ACall.SetRowsAffected(2);
}

// The hall form of GetOutOfOrder: hall lines of the out-of-order reference, their notes kept
// under the hall lines' object type.
constexpr int HallForm = 1;
constexpr int HallOutOfOrderReference = 0;
constexpr int HallLineNoteObject = 1;

void GetOutOfOrder(TDbCallContext& ACall)
{
    const TDbValue& list = ACall.Param(QStringLiteral("ARoomTypeCSV"));
    const QString types = TIntegerList::Parse(list.IsNull() ? QString() : list.AsString()).CSV();
    const TDbParams period{{QStringLiteral("AStartDate"), ACall.Param(QStringLiteral("AStartDate"))},
                           {QStringLiteral("AEndDate"), ACall.Param(QStringLiteral("AEndDate"))}};
    if (ACall.Param(QStringLiteral("AHalls")).AsInteger() == HallForm) {
        QString sql = QStringLiteral(
            "SELECT hl.ConferenceRoomNumber AS RoomNumber, cr.Number, cr.ConferenceRoomTypeNumber AS RoomTypeNumber, crt.Type, "
            "hl.ReservationConfLineNumber AS LineNumber, "
            "CONVERT(DATETIME, hl.ArrivalDate, 112) AS ArrivalDate, hl.ArrivalTime, "
            "CONVERT(DATETIME, hl.DepartureDate, 112) AS DepartureDate, hl.DepartureTime, iu.Note "
            "FROM ReservationConferenceLine hl WITH (NOLOCK) "
            "INNER JOIN ConferenceRooms cr WITH (NOLOCK) ON cr.ConferenceRoomNumber = hl.ConferenceRoomNumber "
            "LEFT OUTER JOIN ConferenceRoomTypes crt WITH (NOLOCK) ON crt.ConferenceRoomTypeNumber = cr.ConferenceRoomTypeNumber "
            "LEFT OUTER JOIN InUseNoteXTAB iux WITH (NOLOCK) ON iux.ObjectNumber = hl.ReservationConfLineNumber AND iux.ObjectType = %1 "
            "LEFT OUTER JOIN InUseNote iu WITH (NOLOCK) ON iu.NoteNumber = iux.NoteNumber "
            "WHERE hl.ReferenceNumber = %2 "
            "  AND %3 <= :AEndDate AND %4 >= :AStartDate ")
                          .arg(HallLineNoteObject)
                          .arg(HallOutOfOrderReference)
                          .arg(ReservationSQL::MomentColumn(QStringLiteral("hl.ArrivalDate"), QStringLiteral("hl.ArrivalTime")),
                               ReservationSQL::MomentColumn(QStringLiteral("hl.DepartureDate"), QStringLiteral("hl.DepartureTime")));
        if (!types.isEmpty())
            sql += QStringLiteral("  AND cr.ConferenceRoomTypeNumber IN (%1) ").arg(types);
        sql += QStringLiteral("ORDER BY cr.Number, hl.ArrivalDate, hl.ArrivalTime, hl.ReservationConfLineNumber");
        ACall.SetResult(ACall.Session().Query(sql, period));
        return;
    }
    QString sql = QStringLiteral(
        "SELECT rl.RoomNumber, ro.Number, ro.RoomTypeNumber, rt.Type, rl.LINENUMBER AS LineNumber, "
        "CONVERT(DATETIME, rl.ArrivalDate, 112) AS ArrivalDate, rl.ArrivalTime, "
        "CONVERT(DATETIME, rl.DepartureDate, 112) AS DepartureDate, rl.DepartureTime, iu.Note "
        "FROM ReservationRoomLine rl WITH (NOLOCK) "
        "INNER JOIN ReservationRoomLineXTab rlx WITH (NOLOCK) ON rlx.LINENUMBER = rl.LINENUMBER AND rlx.ReferenceNumber = :Sentinel "
        "INNER JOIN Rooms ro WITH (NOLOCK) ON ro.RoomNumber = rl.RoomNumber "
        "INNER JOIN RoomTypes rt WITH (NOLOCK) ON rt.RoomTypeNumber = ro.RoomTypeNumber "
        "LEFT OUTER JOIN InUseNoteXTAB iux WITH (NOLOCK) ON iux.ObjectNumber = rl.LINENUMBER AND iux.ObjectType = 0 "
        "LEFT OUTER JOIN InUseNote iu WITH (NOLOCK) ON iu.NoteNumber = iux.NoteNumber "
        "WHERE CONVERT(DATETIME, rl.ArrivalDate, 112) + CONVERT(DATETIME, rl.ArrivalTime, 108) <= :AEndDate "
        "  AND CONVERT(DATETIME, rl.DepartureDate, 112) + CONVERT(DATETIME, rl.DepartureTime, 108) >= :AStartDate ");
    if (!types.isEmpty())
        sql += QStringLiteral("  AND ro.RoomTypeNumber IN (%1) ").arg(types);
    sql += QStringLiteral("ORDER BY ro.Number, rl.ArrivalDate, rl.ArrivalTime, rl.LINENUMBER");
    TDbParams params = period;
    params.Set(QStringLiteral("Sentinel"), RoomLineSentinel::OutOfOrder);
    ACall.SetResult(ACall.Session().Query(sql, params));
}

void CalculateCleaningStatus(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const TDbValue room = ACall.Param(QStringLiteral("ARoomNumber"));
    const QString day = ReservationSQL::Date8(ArgDateTime(ACall.Param(QStringLiteral("ADate"))));
    const TDbResultSet stored =
        session.Query(QStringLiteral("SELECT CleanStatus FROM Rooms WITH (NOLOCK) WHERE RoomNumber = :Room"), {{QStringLiteral("Room"), room}});
    if (stored.RowCount() == 0) {
        ACall.SetOutput(QStringLiteral("ACleaningStatus"), static_cast<int>(TCleaningStatus::csNoCleanStatus));
        return;
    }
    // A real stay that departs on the day or stays over it; the waiting list holds no room.
    const int stays = session.Query(QStringLiteral("SELECT COUNT(*) FROM TMultiPurposeView WITH (NOLOCK) "
                                                   "WHERE SpecRoomNumberID = :Room AND ReferenceNumber > 0 "
                                                   "  AND Status IN (0, 1, 2, 4, 5, 6) "
                                                   "  AND SpecArrivalDate < :Day AND SpecDepartureDate >= :Day"),
                                    {{QStringLiteral("Room"), room}, {QStringLiteral("Day"), day}})
                          .Value(0, 0)
                          .AsInteger();
    const TDbValue status = stays > 0 ? TDbValue(static_cast<int>(TCleaningStatus::csDirty))
                                      : stored.Value(0, 0).IsNull() ? TDbValue(static_cast<int>(TCleaningStatus::csNoCleanStatus))
                                                                    : stored.Value(0, 0);
    ACall.SetOutput(QStringLiteral("ACleaningStatus"), status);
}

void UpdateCleanStatusPickup(TDbCallContext& ACall)
{
    const QString day = ReservationSQL::Date8(ArgDateTime(ACall.Param(QStringLiteral("ADateTime"))));
    ACall.SetRowsAffected(ACall.Session().Execute(
        QStringLiteral("UPDATE Rooms SET CleanStatus = :Pickup WHERE CleanStatus = :Clean AND RoomNumber IN "
                       "(SELECT SpecRoomNumberID FROM TMultiPurposeView WITH (NOLOCK) WHERE Status = :Inhouse "
                       "   AND ReferenceNumber > 0 AND SpecArrivalDate < :Day AND SpecDepartureDate > :Day)"),
        {{QStringLiteral("Pickup"), static_cast<int>(TCleaningStatus::csPickup)},
         {QStringLiteral("Clean"), static_cast<int>(TCleaningStatus::csClean)},
         {QStringLiteral("Inhouse"), static_cast<int>(TReservationStatus::rsInhouse)},
         {QStringLiteral("Day"), day}}));
}

// --- rooms occupied through a related room

// The parent of a room and its child rooms.
QList<int> RelatedRooms(TDbSession& ASession, int ARoom)
{
    QList<int> rooms;
    const TDbParams room{{QStringLiteral("Room"), ARoom}};
    for (const auto& row : ASession.Query(QStringLiteral("SELECT ParentRoomNumber FROM Rooms WITH (NOLOCK) WHERE RoomNumber = :Room "
                                                         "  AND ISNULL(ParentRoomNumber, 0) > 0 "
                                                         "UNION SELECT RoomNumber FROM Rooms WITH (NOLOCK) WHERE ParentRoomNumber = :Room"),
                                          room)
                               .Rows)
        if (row.at(0).AsInteger() != ARoom)
            rooms << row.at(0).AsInteger();
    return rooms;
}

// Renews the lines by which ARoom is occupied through its related rooms: its future lines
// of sentinels -3 and -4 go, and each future stay on a parent or child room gives it one
// line of that stay, -3 when a guest of the stay is in house, else -4.
void RenewOccupiedThroughRelatedRooms(TDbSession& ASession, int ARoom, const QString& ASystemDate)
{
    const TDbParams own{{QStringLiteral("Room"), ARoom},
                        {QStringLiteral("Today"), ASystemDate},
                        {QStringLiteral("InHouse"), RoomLineSentinel::OccupiedInhouse},
                        {QStringLiteral("Occupied"), RoomLineSentinel::Occupied}};
    const QString oldLines = QStringLiteral(
        "SELECT rl.LINENUMBER FROM ReservationRoomLine rl INNER JOIN ReservationRoomLineXTab rlx ON rlx.LINENUMBER = rl.LINENUMBER "
        "  AND rlx.ReferenceNumber IN (:InHouse, :Occupied) WHERE rl.RoomNumber = :Room AND rl.DepartureDate >= :Today");
    ASession.Execute(QStringLiteral("DELETE FROM ReservationRoomLine WHERE LINENUMBER IN (%1)").arg(oldLines), own);
    ASession.Execute(QStringLiteral("DELETE FROM ReservationRoomLineXTab WHERE ReferenceNumber IN (:InHouse, :Occupied) "
                                    "  AND LINENUMBER NOT IN (SELECT LINENUMBER FROM ReservationRoomLine)"),
                     own);
    const QList<int> related = RelatedRooms(ASession, ARoom);
    if (related.isEmpty())
        return;
    QStringList keys;
    for (const int room : related)
        keys << QString::number(room);
    // Stays that hold a room: from confirmed to in house, the waiting list left out.
    const TDbResultSet stays = ASession.Query(
        QStringLiteral("SELECT rl.LINENUMBER, rl.ArrivalDate, rl.ArrivalTime, rl.DepartureDate, rl.DepartureTime, "
                       "  MAX(CASE WHEN r.Status = :InHouseStatus THEN 1 ELSE 0 END) "
                       "FROM ReservationRoomLine rl WITH (NOLOCK) "
                       "INNER JOIN ReservationRoomLineXTab rlx WITH (NOLOCK) ON rlx.LINENUMBER = rl.LINENUMBER AND rlx.ReferenceNumber > 0 "
                       "INNER JOIN Reservations r WITH (NOLOCK) ON r.ReferenceNumber = rlx.ReferenceNumber AND r.GuestNumber = rlx.GuestNumber "
                       "  AND r.Status IN (0, 1, 2, 4, 5) "
                       "WHERE rl.RoomNumber IN (%1) AND rl.DepartureDate >= :Today "
                       "GROUP BY rl.LINENUMBER, rl.ArrivalDate, rl.ArrivalTime, rl.DepartureDate, rl.DepartureTime "
                       "ORDER BY rl.ArrivalDate, rl.ArrivalTime, rl.LINENUMBER")
            .arg(keys.join(QLatin1Char(','))),
        {{QStringLiteral("Today"), ASystemDate}, {QStringLiteral("InHouseStatus"), static_cast<int>(TReservationStatus::rsInhouse)}});
    if (stays.RowCount() == 0)
        return;
    const TDbValue type = ASession.Query(QStringLiteral("SELECT RoomTypeNumber FROM Rooms WITH (NOLOCK) WHERE RoomNumber = :Room"),
                                         {{QStringLiteral("Room"), ARoom}})
                              .Value(0, 0);
    for (const auto& stay : stays.Rows) {
        const int sentinel = stay.at(5).AsInteger() != 0 ? RoomLineSentinel::OccupiedInhouse : RoomLineSentinel::Occupied;
        const int line = NextLineNumber(ASession);
        ASession.Execute(QStringLiteral("INSERT INTO ReservationRoomLine (LINENUMBER, RoomNumber, BookedTypeNumber, ArrivalDate, "
                                        "ArrivalTime, DepartureDate, DepartureTime, NumberOfRooms, InitialNumberOfRooms) "
                                        "VALUES (:Line, :Room, :Type, :AD, :AT, :DD, :DT, 1, 1)"),
                         {{QStringLiteral("Line"), line},
                          {QStringLiteral("Room"), ARoom},
                          {QStringLiteral("Type"), type},
                          {QStringLiteral("AD"), stay.at(1)},
                          {QStringLiteral("AT"), stay.at(2)},
                          {QStringLiteral("DD"), stay.at(3)},
                          {QStringLiteral("DT"), stay.at(4)}});
        ASession.Execute(QStringLiteral("INSERT INTO ReservationRoomLineXTab (LINENUMBER, ReferenceNumber, GuestNumber) "
                                        "VALUES (:Line, :Sentinel, 0)"),
                         {{QStringLiteral("Line"), line}, {QStringLiteral("Sentinel"), sentinel}});
    }
}

void SetOutOfOrderRoomAllFutureAllRooms(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const TDbValue room = ACall.Param(QStringLiteral("TheRoomNumber"));
    if (room.IsNull() || session.Query(QStringLiteral("SELECT COUNT(*) FROM Rooms WITH (NOLOCK) WHERE RoomNumber = :Room"),
                                       {{QStringLiteral("Room"), room}})
                                 .Value(0, 0)
                                 .AsInteger() == 0)
        throw EDatabaseError(dbeGeneral, QStringLiteral("SetOutOfOrderRoomAllFutureAllRooms: there is no room %1")
                                             .arg(room.IsNull() ? QStringLiteral("NULL") : room.AsString()));
    // The sentinel reservations that the lines' guest links name.
    for (const int sentinel : {RoomLineSentinel::OccupiedInhouse, RoomLineSentinel::Occupied})
        session.Execute(QStringLiteral("IF NOT EXISTS (SELECT * FROM Reservations WHERE ReferenceNumber = :Sentinel AND GuestNumber = 0) "
                                       "INSERT INTO Reservations (ReferenceNumber, GuestNumber, Status) VALUES (:Sentinel, 0, 0)"),
                        {{QStringLiteral("Sentinel"), sentinel}});
    const QString today = SystemDate8(session);
    for (const int related : RelatedRooms(session, room.AsInteger()))
        RenewOccupiedThroughRelatedRooms(session, related, today);
}

// The room's out-of-order and out-for-service lines with their guest links; DeletedRows
// counts the lines.
void DeleteOutOfOrderAndOutForService(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const TDbParams params{{QStringLiteral("Room"), ACall.Param(QStringLiteral("RoomNumber"))},
                           {QStringLiteral("OutOfOrder"), RoomLineSentinel::OutOfOrder},
                           {QStringLiteral("OutForService"), RoomLineSentinel::OutForService}};
    const QString lines = QStringLiteral(
        "SELECT rl.LINENUMBER FROM ReservationRoomLine rl "
        "INNER JOIN ReservationRoomLineXTab rlx ON rlx.LINENUMBER = rl.LINENUMBER "
        "  AND rlx.ReferenceNumber IN (:OutOfOrder, :OutForService) "
        "WHERE rl.RoomNumber = :Room");
    const int count = session.Query(QStringLiteral("SELECT COUNT(*) FROM (%1) x").arg(lines), params).Value(0, 0).AsInteger();
    session.Execute(QStringLiteral("DELETE FROM ReservationRoomLine WHERE LINENUMBER IN (%1)").arg(lines), params);
    session.Execute(QStringLiteral("DELETE FROM ReservationRoomLineXTab WHERE ReferenceNumber IN (:OutOfOrder, :OutForService) "
                                   "AND LINENUMBER NOT IN (SELECT LINENUMBER FROM ReservationRoomLine)"),
                    params);
    ACall.SetOutput(QStringLiteral("DeletedRows"), count);
}

// Every product priced for the room type becomes sold by the hotel, unless it is already.
void InsertProductHotelsFromRoomType(TDbCallContext& ACall)
{
    ACall.Session().Execute(
        QStringLiteral("INSERT INTO ProductHotelXTAB (ProductNumber, HotelCustomerNumber) "
                       "SELECT DISTINCT pp.ProductNumber, :Hotel FROM ProductPrice pp "
                       "WHERE pp.RoomtypeNumber = :RoomType AND pp.ProductNumber IS NOT NULL "
                       "  AND NOT EXISTS (SELECT * FROM ProductHotelXTAB x WHERE x.ProductNumber = pp.ProductNumber "
                       "    AND x.HotelCustomerNumber = :Hotel)"),
        {{QStringLiteral("RoomType"), ACall.Param(QStringLiteral("RoomTypeNumber"))},
         {QStringLiteral("Hotel"), ACall.Param(QStringLiteral("HotelCustomerNumber"))}});
}

}   // namespace

namespace RoomRoutines {

void TUnitController::Initialization()
{
    DbRegisterProcedure({QStringLiteral("SetOutOfOrderRoomAllFuture"),
                         {DbIn(QStringLiteral("TheRoomNumberID"), TDbDataType::dtInteger)},
                         &SetOutOfOrderRoomAllFuture});
    DbRegisterProcedure({QStringLiteral("SetOutOfOrderRoomAllFutureAllRooms"),
                         {DbIn(QStringLiteral("TheRoomNumber"), TDbDataType::dtInteger)},
                         &SetOutOfOrderRoomAllFutureAllRooms});
    DbRegisterProcedure({QStringLiteral("GetOutOfOrder"),
                         {DbIn(QStringLiteral("ARoomTypeCSV"), TDbDataType::dtString),
                          DbIn(QStringLiteral("AStartDate"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("AEndDate"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("AHalls"), TDbDataType::dtInteger, TDbValue(0))},
                         &GetOutOfOrder});
    DbRegisterProcedure({QStringLiteral("CalculateCleaningStatus"),
                         {DbIn(QStringLiteral("ARoomNumber"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("ADate"), TDbDataType::dtDateTime),
                          DbOut(QStringLiteral("ACleaningStatus"), TDbDataType::dtInteger)},
                         &CalculateCleaningStatus});
    DbRegisterProcedure({QStringLiteral("UpdateCleanStatusPickup"),
                         {DbIn(QStringLiteral("ADateTime"), TDbDataType::dtDateTime)},
                         &UpdateCleanStatusPickup});
    DbRegisterProcedure({QStringLiteral("DeleteOutOfOrderAndOutForService"),
                         {DbIn(QStringLiteral("RoomNumber"), TDbDataType::dtInteger),
                          DbOut(QStringLiteral("DeletedRows"), TDbDataType::dtInteger)},
                         &DeleteOutOfOrderAndOutForService});
    DbRegisterProcedure({QStringLiteral("InsertProductHotelsFromRoomType"),
                         {DbIn(QStringLiteral("RoomTypeNumber"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("HotelCustomerNumber"), TDbDataType::dtInteger)},
                         &InsertProductHotelsFromRoomType});
    RoomFunctions::Register();
}

}   // namespace RoomRoutines

#include "Units/conference/HallRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/conference/HallFX.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/SystemTL.h"
#include "Units/reservations/ReservationCopyRows.h"
#include "Units/reservations/ReservationReportSQL.h"
#include "Units/reservations/ReservationSQL.h"

namespace {

// The in-use notes of hall lines.
constexpr int HallLineNoteObject = 1;

const QString LineMoment = ReservationSQL::MomentColumn(QStringLiteral("hl.ArrivalDate"), QStringLiteral("hl.ArrivalTime"));
const QString LineEnd = ReservationSQL::MomentColumn(QStringLiteral("hl.DepartureDate"), QStringLiteral("hl.DepartureTime"));

int Sentinel(const TDbValue& AOutForService)
{
    return !AOutForService.IsNull() && AOutForService.AsInteger() != 0 ? HallLineSentinel::OutForService : HallLineSentinel::OutOfOrder;
}

QString Time5(TDateTime AMoment)
{
    return ReservationSQL::Time5(AMoment);
}

// A new hall-line number from the room-line series. Hall lines written without the series
// may hold numbers it has not passed yet: the series then moves past them, so that the
// new line never takes the key of another.
int NextHallLineNumber(TDbSession& ASession)
{
    const int number = ReservationCopyRows::DrawBlock(ASession, TIdentityType::idtRoomline, 1);
    const int highest = ASession.Query(QStringLiteral("SELECT ISNULL(MAX(ReservationConfLineNumber), 0) FROM ReservationConferenceLine"))
                            .Value(0, 0)
                            .AsInteger();
    if (number > highest)
        return number;
    return ReservationCopyRows::DrawBlock(ASession, TIdentityType::idtRoomline, highest - number + 1) + highest - number;
}

// One blocking line of the hall from AFrom to ATo, with the note (none when empty).
void InsertBlockingLine(TDbSession& ASession, const TDbValue& AHall, int ASentinel, TDateTime AFrom, TDateTime ATo, const TDbValue& ANote)
{
    const int line = NextHallLineNumber(ASession);
    ASession.Execute(QStringLiteral("INSERT INTO ReservationConferenceLine (ReservationConfLineNumber, ReferenceNumber, GuestNo, "
                                    "ConferenceRoomNumber, BookedConferenceRoomTypeNumber, ArrivalDate, ArrivalTime, DepartureDate, "
                                    "DepartureTime, NumberOfRooms) "
                                    "SELECT :Line, :Sentinel, 0, ConferenceRoomNumber, ConferenceRoomTypeNumber, :AD, :AT, :DD, :DT, 1 "
                                    "FROM ConferenceRooms WHERE ConferenceRoomNumber = :Hall"),
                     {{QStringLiteral("Line"), line},
                      {QStringLiteral("Sentinel"), ASentinel},
                      {QStringLiteral("Hall"), AHall},
                      {QStringLiteral("AD"), ReservationSQL::Date8(AFrom)},
                      {QStringLiteral("AT"), Time5(AFrom)},
                      {QStringLiteral("DD"), ReservationSQL::Date8(ATo)},
                      {QStringLiteral("DT"), Time5(ATo)}});
    if (ANote.IsNull() || ANote.AsString().isEmpty())
        return;
    ASession.Execute(QStringLiteral("INSERT INTO InUseNote (Note) VALUES (:Note)"), {{QStringLiteral("Note"), ANote}});
    const int note = int(ASession.Identity());
    ASession.Execute(QStringLiteral("INSERT INTO InUseNoteXTAB (NoteNumber, ObjectNumber, ObjectType) VALUES (:Note, :Line, :Object)"),
                     {{QStringLiteral("Note"), note}, {QStringLiteral("Line"), line}, {QStringLiteral("Object"), HallLineNoteObject}});
}

void SetOutOfOrderHall(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const TDbValue hall = ACall.Param(QStringLiteral("HallNumberID"));
    const TDateTime from = ACall.Param(QStringLiteral("StartDate")).AsDateTime();
    const TDateTime to = ACall.Param(QStringLiteral("EndDate")).AsDateTime();
    const int booked =
        session.Query(QStringLiteral("SELECT COUNT(*) FROM ReservationConferenceLine hl WITH (NOLOCK) "
                                     "INNER JOIN Reservations r WITH (NOLOCK) ON r.ReferenceNumber = hl.ReferenceNumber "
                                     "  AND r.GuestNumber = ISNULL(hl.GuestNo, 0) "
                                     "WHERE hl.ConferenceRoomNumber = :Hall AND hl.ReferenceNumber > 0 AND r.Status < :OutOfHouse "
                                     "  AND ") +
                          LineMoment + QStringLiteral(" < :To AND ") + LineEnd + QStringLiteral(" > :From"),
                      {{QStringLiteral("Hall"), hall},
                       {QStringLiteral("OutOfHouse"), static_cast<int>(TReservationStatus::rsOutOfHouse)},
                       {QStringLiteral("From"), TDbValue(from)},
                       {QStringLiteral("To"), TDbValue(to)}})
            .Value(0, 0)
            .AsInteger();
    if (booked > 0) {
        ACall.SetOutput(QStringLiteral("ErrorLevel"), HallRoutines::HallBooked);
        return;
    }
    InsertBlockingLine(session, hall, Sentinel(ACall.Param(QStringLiteral("OutForService"))), from, to, ACall.Param(QStringLiteral("Note")));
    ACall.SetOutput(QStringLiteral("ErrorLevel"), HallRoutines::HallBlocked);
}

void SetInOrderHall(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const TDbValue hall = ACall.Param(QStringLiteral("HallNumberID"));
    const TDateTime from = ACall.Param(QStringLiteral("StartDate")).AsDateTime();
    const TDateTime to = ACall.Param(QStringLiteral("EndDate")).AsDateTime();
    const TDbResultSet lines = session.Query(
        QStringLiteral("SELECT hl.ReservationConfLineNumber, hl.ArrivalDate, hl.ArrivalTime, hl.DepartureDate, hl.DepartureTime, "
                       "(SELECT TOP 1 iu.Note FROM InUseNote iu INNER JOIN InUseNoteXTAB iux ON iux.NoteNumber = iu.NoteNumber "
                       "  WHERE iux.ObjectType = :Object AND iux.ObjectNumber = hl.ReservationConfLineNumber) "
                       "FROM ReservationConferenceLine hl WHERE hl.ConferenceRoomNumber = :Hall AND hl.ReferenceNumber = :Sentinel AND ") +
            LineMoment + QStringLiteral(" < :To AND ") + LineEnd + QStringLiteral(" > :From ORDER BY hl.ReservationConfLineNumber"),
        {{QStringLiteral("Hall"), hall},
         {QStringLiteral("Sentinel"), Sentinel(ACall.Param(QStringLiteral("OutForService")))},
         {QStringLiteral("Object"), HallLineNoteObject},
         {QStringLiteral("From"), TDbValue(from)},
         {QStringLiteral("To"), TDbValue(to)}});
    for (const auto& row : lines.Rows) {
        const TDbParams line{{QStringLiteral("Line"), row.at(0)}, {QStringLiteral("Object"), HallLineNoteObject}};
        const TDateTime start = ReservationSQL::DateAndTime(row.at(1).AsString().trimmed(), row.at(2).AsString());
        const TDateTime end = ReservationSQL::DateAndTime(row.at(3).AsString().trimmed(), row.at(4).AsString());
        const int sentinel = Sentinel(ACall.Param(QStringLiteral("OutForService")));
        // The part after the span becomes a line of its own; the part before stays on this one.
        if (double(end) > double(to))
            InsertBlockingLine(session, hall, sentinel, to, end, row.at(5));
        if (double(start) < double(from)) {
            session.Execute(QStringLiteral("UPDATE ReservationConferenceLine SET DepartureDate = :DD, DepartureTime = :DT "
                                           "WHERE ReservationConfLineNumber = :Line"),
                            {{QStringLiteral("Line"), row.at(0)},
                             {QStringLiteral("DD"), ReservationSQL::Date8(from)},
                             {QStringLiteral("DT"), Time5(from)}});
            continue;
        }
        session.Execute(QStringLiteral("DELETE FROM InUseNote WHERE NoteNumber IN (SELECT NoteNumber FROM InUseNoteXTAB "
                                       "WHERE ObjectType = :Object AND ObjectNumber = :Line)"),
                        line);
        session.Execute(QStringLiteral("DELETE FROM InUseNoteXTAB WHERE ObjectType = :Object AND ObjectNumber = :Line"), line);
        session.Execute(QStringLiteral("DELETE FROM ReservationConferenceLine WHERE ReservationConfLineNumber = :Line"), line);
    }
}

// Persons of a hall line, Nulls as 0.
const QString LinePersons = QStringLiteral("ISNULL(hl.Adults, 0) + ISNULL(hl.Children1, 0) + ISNULL(hl.Children2, 0)");
// Lines of this table status and above (cancelled, no-show) take no places.
constexpr int FirstFreedTableStatus = static_cast<int>(TReservationStatus::rsCancelled);

void GetClimbingSchedulePaxInfo(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const TDbValue hall = ACall.Param(QStringLiteral("AHallNumber"));
    const TDateTime from = ACall.Param(QStringLiteral("AStartDatetime")).AsDateTime();
    const TDateTime to = IncMinute(from, ACall.Param(QStringLiteral("ATimeIntervalInMinutes")).AsInteger());
    const TDbParams params{{QStringLiteral("Hall"), hall},
                           {QStringLiteral("Line"), ACall.Param(QStringLiteral("AHallLineID"))},
                           {QStringLiteral("Freed"), FirstFreedTableStatus},
                           {QStringLiteral("From"), TDbValue(from)},
                           {QStringLiteral("To"), TDbValue(to)}};
    const TDbResultSet places = session.Query(
        QStringLiteral("SELECT ISNULL(Pax, 0), CASE WHEN ISNULL(TableMaxPax, 0) > 0 THEN TableMaxPax ELSE ISNULL(Pax, 0) END "
                       "FROM ConferenceRooms WHERE ConferenceRoomNumber = :Hall"),
        params);
    const QString lines = QStringLiteral("FROM ReservationConferenceLine hl WHERE hl.ConferenceRoomNumber = :Hall "
                                         "AND hl.ReservationConfLineNumber <> ISNULL(:Line, 0) AND ISNULL(hl.TableStatus, 0) < :Freed AND ");
    const int inside = session.Query(QStringLiteral("SELECT ISNULL(SUM(") + LinePersons + QStringLiteral("), 0) ") + lines + LineMoment +
                                         QStringLiteral(" < :To AND ") + LineEnd + QStringLiteral(" > :From"),
                                     params)
                           .Value(0, 0)
                           .AsInteger();
    const int starting = session.Query(QStringLiteral("SELECT ISNULL(SUM(") + LinePersons + QStringLiteral("), 0) ") + lines + LineMoment +
                                           QStringLiteral(" >= :From AND ") + LineMoment + QStringLiteral(" < :To"),
                                       params)
                             .Value(0, 0)
                             .AsInteger();
    const bool found = !places.Rows.isEmpty();
    ACall.SetOutput(QStringLiteral("AAvailablePax"), (found ? places.Value(0, 0).AsInteger() : 0) - inside);
    ACall.SetOutput(QStringLiteral("AAvailableStartingPax"), (found ? places.Value(0, 1).AsInteger() : 0) - starting);
}

// dbo.IsHallTypeInList(type, list): 1 when the type is one of the list's numbers, else 0
// (also for a Null type or list). A list that is not whole numbers raises.
TDbValue IsHallTypeInList(const QList<TDbValue>& AArgs)
{
    if (AArgs.at(0).IsNull() || AArgs.at(1).IsNull())
        return TDbValue(0);
    return TDbValue(TIntegerList::Parse(AArgs.at(1).AsString()).Contains(AArgs.at(0).AsInteger()) ? 1 : 0);
}

// Reservation statuses whose lines hold no hall or table: out of house, cancelled, no-show.
constexpr int FirstFreeingStatus = static_cast<int>(TReservationStatus::rsOutOfHouse);

// The lines that hold a hall or table (:Hall) over part of the span (:From, :To): lines on
// it or on a hall that collects it (the combined-hall rows), of a live head row or blocking
// it as out of order; out-of-service lines, repeating (scheme) lines and lines of departed,
// cancelled or no-show guests or tables hold nothing. AKind picks hall bookings (0) or
// table bookings (1).
QString HoldingLines(int AKind)
{
    return QStringLiteral("FROM ReservationConferenceLine hl WITH (NOLOCK) "
                          "LEFT JOIN Reservations r WITH (NOLOCK) ON r.ReferenceNumber = hl.ReferenceNumber AND r.GuestNumber = 0 "
                          "WHERE (hl.ConferenceRoomNumber = :Hall OR hl.ConferenceRoomNumber IN (SELECT x.ConferenceRoomNumber FROM "
                          "  ConferenceRoomsXtab x WITH (NOLOCK) WHERE x.CollectsConferenceRoomNumber = :Hall)) "
                          "  AND ISNULL(hl.TableBooking, 0) = %1 AND ISNULL(hl.SchemePattern, 0) = 0 AND hl.ReferenceNumber <> %2 "
                          "  AND (hl.ReferenceNumber = %3 OR r.Status < %4) AND ISNULL(hl.TableStatus, 0) < %4 AND ")
               .arg(AKind)
               .arg(HallLineSentinel::OutForService)
               .arg(HallLineSentinel::OutOfOrder)
               .arg(FirstFreeingStatus) +
           LineMoment + QStringLiteral(" < :To AND ") + LineEnd + QStringLiteral(" > :From");
}

constexpr int HallBookings = 0;
constexpr int TableBookings = 1;

// Whether hall bookings of the hall over the span leave no table free: a restaurant (or any
// hall) booked as a whole holds every table it collects, which the tables' own check does
// not see, as table bookings alone block tables there. True when a hall booking holds the
// hall in the span.
bool HallIsBookedAsAWhole(TDbSession& ASession, const TDbValue& AHall, TDateTime AFrom, TDateTime ATo)
{
    return ASession
               .Query(QStringLiteral("SELECT COUNT(*) ") + HoldingLines(HallBookings),
                      {{QStringLiteral("Hall"), AHall}, {QStringLiteral("From"), TDbValue(AFrom)}, {QStringLiteral("To"), TDbValue(ATo)}})
               .Value(0, 0)
               .AsInteger() > 0;
}

void HallBlocksAllTables(TDbCallContext& ACall)
{
    const TDbValue& hall = ACall.Param(QStringLiteral("AHallNumber"));
    const bool blocks = !hall.IsNull() &&
                        HallIsBookedAsAWhole(ACall.Session(), hall, ACall.Param(QStringLiteral("AStartDateTime")).AsDateTime(),
                                             ACall.Param(QStringLiteral("AEndDateTime")).AsDateTime());
    ACall.SetOutput(QStringLiteral("Result"), TDbValue(blocks));
}

// A comma list of hall types as whole numbers; anything else raises.
QString TypeList(const TDbValue& AList)
{
    return TIntegerList::Parse(AList.IsNull() ? QString() : AList.AsString()).CSV();
}

// The tables the online channel may offer for the span: the tables of the start's day
// (Istable, TableDate that day, not deleted) of the hotel (every hotel below 0), of the types
// of @ATypes (a comma list; empty: every type) and of @AType when above 0, with places
// (TableMaxPax when above 0, else Pax) for @APax guests, that no table booking holds over
// the span and no hall booking of a hall collecting them holds (HallBlocksAllTables). Every
// column of ConferenceRooms, as the hall data class reads its rows; by number and chair.
void OnlineAvailableTables(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const TDateTime from = ACall.Param(QStringLiteral("AStartDateTime")).AsDateTime();
    const TDateTime to = ACall.Param(QStringLiteral("AEndDateTime")).AsDateTime();
    const TDbValue& hotel = ACall.Param(QStringLiteral("AHotelNumber"));
    const TDbValue& type = ACall.Param(QStringLiteral("AType"));
    const TDbValue& pax = ACall.Param(QStringLiteral("APax"));
    const QString types = TypeList(ACall.Param(QStringLiteral("ATypes")));
    QString sql = QStringLiteral("SELECT t.* FROM ConferenceRooms t WITH (NOLOCK) WHERE ISNULL(t.Istable, 0) = 1 "
                                 "AND ISNULL(t.MarkAsDeleted, 0) = 0 AND CONVERT(VARCHAR(8), t.TableDate, 112) = :Day");
    if (!hotel.IsNull() && hotel.AsInteger() >= 0)
        sql += QStringLiteral(" AND t.HotelNumber = :Hotel");
    if (!types.isEmpty())
        sql += QStringLiteral(" AND t.ConferenceRoomTypeNumber IN (%1)").arg(types);
    if (!type.IsNull() && type.AsInteger() > 0)
        sql += QStringLiteral(" AND t.ConferenceRoomTypeNumber = :Type");
    if (!pax.IsNull() && pax.AsInteger() > 0)
        sql += QStringLiteral(" AND (CASE WHEN ISNULL(t.TableMaxPax, 0) > 0 THEN t.TableMaxPax ELSE ISNULL(t.Pax, 0) END) >= :Pax");
    sql += QStringLiteral(" ORDER BY t.Number, t.ChairNumber, t.ConferenceRoomNumber");
    TDbResultSet tables = session.Query(sql, {{QStringLiteral("Day"), ReservationSQL::Date8(from)},
                                              {QStringLiteral("Hotel"), hotel},
                                              {QStringLiteral("Type"), type},
                                              {QStringLiteral("Pax"), pax}});
    const int key = tables.ColumnIndex(QStringLiteral("ConferenceRoomNumber"));
    TDbResultSet free;
    free.Columns = tables.Columns;
    // The halls that collect a table: a booking of one of them holds the table.
    const QString collecting = QStringLiteral("SELECT x.ConferenceRoomNumber FROM ConferenceRoomsXtab x WITH (NOLOCK) "
                                              "INNER JOIN ConferenceRooms h WITH (NOLOCK) ON h.ConferenceRoomNumber = x.ConferenceRoomNumber "
                                              "WHERE x.CollectsConferenceRoomNumber = :Table AND ISNULL(h.Istable, 0) = 0");
    for (const auto& row : tables.Rows) {
        const TDbValue table = row.at(key);
        const TDbParams span{{QStringLiteral("Hall"), table}, {QStringLiteral("From"), TDbValue(from)}, {QStringLiteral("To"), TDbValue(to)}};
        if (session.Query(QStringLiteral("SELECT COUNT(*) ") + HoldingLines(TableBookings), span).Value(0, 0).AsInteger() > 0)
            continue;
        bool held = false;
        for (const auto& hall : session.Query(collecting, {{QStringLiteral("Table"), table}}).Rows)
            held = held || HallIsBookedAsAWhole(session, hall.at(0), from, to);
        if (!held)
            free.Rows.append(QList<TDbValue>(row));
    }
    ACall.SetResult(std::move(free));
}

// The hall scheduler's columns of a hall line (hl) and its reservation's head row
// (Reservations), with the line's number, reservation and moments.
QString SchedulerColumns()
{
    using ReservationReportSQL::MainAddressName;
    return QStringLiteral("SELECT x.CollectsConferenceRoomNumber, c.Number AS HallNumber, c.Name AS HallName, ") +
           MainAddressName(QStringLiteral("LastName"), int(TAddressType::atGuest), QStringLiteral("LastName")) + QStringLiteral(", ") +
           MainAddressName(QStringLiteral("LastName"), int(TAddressType::atCompany), QStringLiteral("CompanyName")) +
           QStringLiteral(", hl.HallSchedulerNote, hl.MeetingSecret, hl.ReservationConfLineNumber, hl.ReferenceNumber, %1 AS ArrivalDateTime, "
                          "%2 AS DepartureDateTime")
               .arg(LineMoment, LineEnd);
}

// The hall lines of a head row (reference above 0, status below out of house) in a hall (not
// a table), not repeating, of the hall types of :Types (a comma list; every type when empty);
// AXtab joins the combined-hall rows of the line's hall.
QString SchedulerLines(const QString& AXtab)
{
    return QStringLiteral(" FROM ReservationConferenceLine hl WITH (NOLOCK) "
                          "INNER JOIN Reservations WITH (NOLOCK) ON Reservations.ReferenceNumber = hl.ReferenceNumber "
                          "  AND Reservations.GuestNumber = 0 "
                          "INNER JOIN ConferenceRooms c WITH (NOLOCK) ON c.ConferenceRoomNumber = hl.ConferenceRoomNumber "
                          "LEFT JOIN ConferenceRoomsXtab x WITH (NOLOCK) ON x.ConferenceRoomNumber = hl.ConferenceRoomNumber%1 "
                          "WHERE hl.ReferenceNumber > 0 AND Reservations.Status < %2 AND ISNULL(c.Istable, 0) = 0 "
                          "  AND ISNULL(hl.TableBooking, 0) = 0 AND ISNULL(hl.SchemePattern, 0) = 0 "
                          "  AND (:Types = '' OR dbo.IsHallTypeInList(c.ConferenceRoomTypeNumber, :Types) = 1) ")
        .arg(AXtab)
        .arg(FirstFreeingStatus);
}

// The day's hall schedule from a moment on, as a hall's door or a screen shows it: the
// hall lines of the moment's day (by arrival) that have not ended at the moment, of the
// halls of the listed types, in the hall scheduler's columns (a line whose hall collects
// others once per collected hall), with ShowFrom (MinutesBeforeArrival before the arrival,
// when a screen starts to show the booking) and Showing (1 when the moment lies from
// ShowFrom to the departure); by hall and arrival.
void GenerateHallScheduleDataSet(TDbCallContext& ACall)
{
    const TDateTime start = ACall.Param(QStringLiteral("StartDateTime")).AsDateTime();
    const TDbValue& minutesValue = ACall.Param(QStringLiteral("MinutesBeforeArrival"));
    const int minutes = minutesValue.IsNull() ? 0 : std::max(0, minutesValue.AsInteger());
    const QString showFrom = QStringLiteral("DATEADD(minute, -:Minutes, %1)").arg(LineMoment);
    TDbResultSet rs = ACall.Session().Query(
        SchedulerColumns() + QStringLiteral(", %1 AS ShowFrom, CASE WHEN %1 <= :Moment THEN 1 ELSE 0 END AS Showing").arg(showFrom) +
            SchedulerLines(QString()) + QStringLiteral("AND hl.ArrivalDate = :Day AND ") + LineEnd +
            QStringLiteral(" > :Moment ORDER BY c.Number, ArrivalDateTime, hl.ReservationConfLineNumber, x.CollectsConferenceRoomNumber"),
        {{QStringLiteral("Moment"), TDbValue(start)},
         {QStringLiteral("Day"), ReservationSQL::Date8(start)},
         {QStringLiteral("Minutes"), minutes},
         {QStringLiteral("Types"), TypeList(ACall.Param(QStringLiteral("HallTypeNumberList")))}});
    ACall.SetResult(std::move(rs));
}

// The hall bookings for an outside system: every hall line of a live head row in a hall
// (not a table) that departs on or after the system date, one row per line, with the
// scheduler's columns (CollectsConferenceRoomNumber the hall's own row, Null without one),
// the hall's key and type, the booked type, the product, the head count and the
// reservation's status and hotel; by arrival.
void HallBookingDataExport(TDbCallContext& ACall)
{
    TDbResultSet rs = ACall.Session().Query(
        SchedulerColumns() +
            QStringLiteral(", c.ConferenceRoomNumber, c.ConferenceRoomTypeNumber, hl.BookedConferenceRoomTypeNumber, hl.ProductNumber, ") +
            ReservationReportSQL::ProductName(QStringLiteral("hl.ProductNumber"), QStringLiteral("ProductName")) + QStringLiteral(", ") +
            LinePersons + QStringLiteral(" AS Pax, Reservations.Status, m.HotelNumber") +
            SchedulerLines(QStringLiteral(" AND x.CollectsConferenceRoomNumber = hl.ConferenceRoomNumber "
                                          "LEFT JOIN ReservationMain m WITH (NOLOCK) ON m.ReferenceNumber = hl.ReferenceNumber")) +
            QStringLiteral("AND hl.DepartureDate >= (SELECT TOP 1 SystemDate FROM System WITH (NOLOCK)) "
                           "ORDER BY ArrivalDateTime, hl.ReservationConfLineNumber"),
        {{QStringLiteral("Types"), QString()}});
    ACall.SetResult(std::move(rs));
}

}   // namespace

namespace HallRoutines {

void TUnitController::Initialization()
{
    DbRegisterProcedure({QStringLiteral("SetOutOfOrderHall"),
                         {DbIn(QStringLiteral("HallNumberID"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("StartDate"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("EndDate"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("Note"), TDbDataType::dtString, TDbValue(QString())),
                          DbIn(QStringLiteral("OutForService"), TDbDataType::dtInteger, TDbValue(0)),
                          DbOut(QStringLiteral("ErrorLevel"), TDbDataType::dtInteger)},
                         &SetOutOfOrderHall});
    DbRegisterProcedure({QStringLiteral("SetInOrderHall"),
                         {DbIn(QStringLiteral("HallNumberID"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("StartDate"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("EndDate"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("OutForService"), TDbDataType::dtInteger, TDbValue(0))},
                         &SetInOrderHall});
    DbRegisterProcedure({QStringLiteral("GetClimbingSchedulePaxInfo"),
                         {DbIn(QStringLiteral("AHallNumber"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("AHallLineID"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("AStartDatetime"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("ATimeIntervalInMinutes"), TDbDataType::dtInteger),
                          DbOut(QStringLiteral("AAvailablePax"), TDbDataType::dtInteger),
                          DbOut(QStringLiteral("AAvailableStartingPax"), TDbDataType::dtInteger)},
                         &GetClimbingSchedulePaxInfo});
    DbRegisterProcedure({QStringLiteral("HallBlocksAllTables"),
                         {DbIn(QStringLiteral("AStartDateTime"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("AEndDateTime"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("AHallNumber"), TDbDataType::dtInteger),
                          DbOut(QStringLiteral("Result"), TDbDataType::dtBoolean)},
                         &HallBlocksAllTables});
    DbRegisterProcedure({QStringLiteral("OnlineAvailableTables"),
                         {DbIn(QStringLiteral("AStartDateTime"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("AEndDateTime"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("AHotelNumber"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("AType"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("APax"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("ATypes"), TDbDataType::dtString)},
                         &OnlineAvailableTables});
    DbRegisterProcedure({QStringLiteral("GenerateHallScheduleDataSet"),
                         {DbIn(QStringLiteral("StartDateTime"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("HallTypeNumberList"), TDbDataType::dtString),
                          DbIn(QStringLiteral("MinutesBeforeArrival"), TDbDataType::dtInteger)},
                         &GenerateHallScheduleDataSet});
    DbRegisterProcedure({QStringLiteral("HallBookingDataExport"), {}, &HallBookingDataExport});
    TDbScalarFunctionDef typeInList;
    typeInList.Name = QStringLiteral("IsHallTypeInList");
    typeInList.ArgCount = 2;
    typeInList.Body = &IsHallTypeInList;
    DbRegisterScalarFunction(typeInList);
}

}   // namespace HallRoutines

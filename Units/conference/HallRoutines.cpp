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

// A procedure whose answer only the server's own body gives.
TDbRoutine NotOnTheEmbeddedEngine(const QString& AName)
{
    return [AName](TDbCallContext&) {
        throw EDatabaseError(dbeGeneral, QStringLiteral("%1 is not available on the embedded engine").arg(AName));
    };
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
                         NotOnTheEmbeddedEngine(QStringLiteral("HallBlocksAllTables"))});
    DbRegisterProcedure({QStringLiteral("OnlineAvailableTables"),
                         {DbIn(QStringLiteral("AStartDateTime"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("AEndDateTime"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("AHotelNumber"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("AType"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("APax"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("ATypes"), TDbDataType::dtString)},
                         NotOnTheEmbeddedEngine(QStringLiteral("OnlineAvailableTables"))});
    DbRegisterProcedure({QStringLiteral("GenerateHallScheduleDataSet"),
                         {DbIn(QStringLiteral("StartDateTime"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("HallTypeNumberList"), TDbDataType::dtString),
                          DbIn(QStringLiteral("MinutesBeforeArrival"), TDbDataType::dtInteger)},
                         NotOnTheEmbeddedEngine(QStringLiteral("GenerateHallScheduleDataSet"))});
    DbRegisterProcedure({QStringLiteral("HallBookingDataExport"), {}, NotOnTheEmbeddedEngine(QStringLiteral("HallBookingDataExport"))});
    TDbScalarFunctionDef typeInList;
    typeInList.Name = QStringLiteral("IsHallTypeInList");
    typeInList.ArgCount = 2;
    typeInList.Body = &IsHallTypeInList;
    DbRegisterScalarFunction(typeInList);
}

}   // namespace HallRoutines

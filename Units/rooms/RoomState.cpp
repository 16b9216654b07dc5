// TRoomFX: whether one room is out of order, out for service, in house or departing, the
// reservations on it and its sales status in the morning and the evening of a day.
#include "Units/rooms/RoomFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DataComponents.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/rooms/DoubleBookingController.h"
#include "Units/rooms/RoomSQL.h"
#include "Units/settings/HotelSetupTX.h"

namespace {

QString IsRoomDisabledSQL()
{
    return QStringLiteral(
               "/*TRoomFX.IsRoomDisabled*/SELECT TOP 1 RL.LineNumber, CONVERT(DATETIME,ArrivalDate,112) ArrivalDate, ArrivalTime, "
               "CONVERT(DATETIME,DepartureDate,112) DepartureDate, DepartureTime, Note "
               "FROM ReservationRoomLine RL (NOLOCK)"
               "INNER JOIN ReservationRoomLineXTab RLX (NOLOCK) ON RL.LineNumber=RLX.LineNumber AND "
               "RLX.ReferenceNumber=:ReferenceNumber AND RL.RoomNumber=:RoomNumber "
               "%1 "
               "LEFT OUTER JOIN InUseNoteXTAB IUX (NOLOCK) ON RL.LINENUMBER = IUX.ObjectNumber AND IUX.ObjectType = 0 "
               "LEFT OUTER JOIN InUseNote IU (NOLOCK) ON IUX.NoteNumber = IU.NoteNumber")
        .arg(RoomSQL::TouchesPeriod(QString(), QStringLiteral("Departure"), QStringLiteral("Arrival")));
}

// The process's IsRoomDisabled query, made on first use on the default state.
std::unique_ptr<TExtSQLQuery> GDisabledQuery;

TExtSQLQuery& DisabledQuery()
{
    if (!GDisabledQuery) {
        GDisabledQuery = std::make_unique<TExtSQLQuery>(nullptr, TXState::GetDefaultState());
        GDisabledQuery->SQL().SetText(IsRoomDisabledSQL());
    }
    return *GDisabledQuery;
}

// Closes the query when the scope ends, also on an exception.
struct TCloseAtEnd {
    TDataSet& DataSet;
    ~TCloseAtEnd() { DataSet.Close(); }
};

TDateTime DateTimeOf(TDataSet& ARow, const QString& ADateField, const QString& ATimeField)
{
    return ReservationSQL::DateAndTime(ARow.FieldByName(ADateField)->AsDateTime(), ARow.FieldByName(ATimeField)->AsString());
}

// Keeps the higher of the status and the one a reservation status stands for.
void RaiseStatus(TSalesStatus& AStatus, int AReservationStatus)
{
    TSalesStatus raised;
    switch (static_cast<TReservationStatus>(AReservationStatus)) {
    case TReservationStatus::rsTentative: raised = TSalesStatus::ssTentative; break;
    case TReservationStatus::rsConfirmed: raised = TSalesStatus::ssConfirmed; break;
    case TReservationStatus::rsProvisional: raised = TSalesStatus::ssProvisional; break;
    case TReservationStatus::rsGuaranteed: raised = TSalesStatus::ssGuaranteed; break;
    case TReservationStatus::rsInhouse: raised = TSalesStatus::ssInhouse; break;
    default: return;
    }
    if (AStatus < raised)
        AStatus = raised;
}

// Appends a stay's note to the note collected so far, one note per line.
void AppendNote(QString& ANote, const QString& AText)
{
    if (AText.isEmpty())
        return;
    if (!ANote.isEmpty())
        ANote += QStringLiteral("\r\n");
    ANote += AText;
}

}   // namespace

void RoomSQL::FreeIsRoomDisabledQuery()
{
    GDisabledQuery.reset();
}

int TRoomFX::IsRoomDisabled(int ARoomID, int ASentinel, TDateTime AArrival, TDateTime ADeparture,
                            TDateTime& ADisabledArrival, TDateTime& ADisabledDeparture, QString& ANote)
{
    TExtSQLQuery& query = DisabledQuery();
    query.Close();
    query.ParamByName(QStringLiteral("RoomNumber")).SetAsInteger(ARoomID);
    query.ParamByName(QStringLiteral("ReferenceNumber")).SetAsInteger(ASentinel);
    query.ParamByName(QStringLiteral("Arrival")).SetAsSQLTimeStamp(AArrival);
    query.ParamByName(QStringLiteral("Departure")).SetAsSQLTimeStamp(ADeparture);
    TCloseAtEnd close{query};
    query.Open();
    if (query.IsEmpty())
        return -1;
    ADisabledArrival = DateTimeOf(query, QStringLiteral("ArrivalDate"), QStringLiteral("ArrivalTime"));
    ADisabledDeparture = DateTimeOf(query, QStringLiteral("DepartureDate"), QStringLiteral("DepartureTime"));
    ANote = query.FieldByName(QStringLiteral("Note"))->AsString();
    return query.FieldByName(QStringLiteral("LineNumber"))->AsInteger();
}

int TRoomFX::IsRoomOutOfOrder(int ARoomID, TDateTime AArrival, TDateTime ADeparture, TDateTime& ADisabledArrival,
                              TDateTime& ADisabledDeparture, QString& ANote)
{
    return IsRoomDisabled(ARoomID, RoomLineSentinel::OutOfOrder, AArrival, ADeparture, ADisabledArrival,
                          ADisabledDeparture, ANote);
}

bool TRoomFX::IsRoomOutOfOrder(int ARoomID, TDateTime AArrival, TDateTime ADeparture, int& ALineNumber, QString& ANote)
{
    TDateTime from, to;
    ALineNumber = IsRoomOutOfOrder(ARoomID, AArrival, ADeparture, from, to, ANote);
    return ALineNumber >= 0;
}

int TRoomFX::IsRoomOutForService(int ARoomID, TDateTime AArrival, TDateTime ADeparture,
                                 TDateTime& ADisabledArrival, TDateTime& ADisabledDeparture, QString& ANote)
{
    return IsRoomDisabled(ARoomID, RoomLineSentinel::OutForService, AArrival, ADeparture, ADisabledArrival,
                          ADisabledDeparture, ANote);
}

bool TRoomFX::IsRoomOutForService(int ARoomID, TDateTime AArrival, TDateTime ADeparture, int& ALineNumber,
                                  QString& ANote)
{
    TDateTime from, to;
    ALineNumber = IsRoomOutForService(ARoomID, AArrival, ADeparture, from, to, ANote);
    return ALineNumber >= 0;
}

QString TRoomFX::GetInUseNote(int ARoomID, bool AOutForService, TDateTime AStart, TDateTime AEnd)
{
    if (!FInUseNoteQuery) {
        FInUseNoteQuery = std::make_unique<TExtSQLQuery>(nullptr, TXState::GetDefaultState());
        FInUseNoteQuery->SQL().SetText(QStringLiteral(
            "/*TRoomFX.GetInUseNote*/SELECT dbo.GetInUseNote(0, :RoomNumber, :OutForService, :StartDateTime, :EndDateTime)"));
    }
    TExtSQLQuery& query = *FInUseNoteQuery;
    query.Close();
    query.ParamByName(QStringLiteral("RoomNumber")).SetAsInteger(ARoomID);
    query.ParamByName(QStringLiteral("OutForService")).SetAsInteger(AOutForService ? 1 : 0);
    query.ParamByName(QStringLiteral("StartDateTime")).SetAsSQLTimeStamp(AStart);
    query.ParamByName(QStringLiteral("EndDateTime")).SetAsSQLTimeStamp(AEnd);
    TCloseAtEnd close{query};
    query.Open();
    return query.IsEmpty() ? QString() : query.Fields(0)->AsString();
}

QString TRoomFX::GetOutOfOrderNote(int ARoomID, TDateTime AStart, TDateTime AEnd)
{
    return GetInUseNote(ARoomID, false, AStart, AEnd);
}

QString TRoomFX::GetOutForServiceNote(int ARoomID, TDateTime AStart, TDateTime AEnd)
{
    return GetInUseNote(ARoomID, true, AStart, AEnd);
}

TDateTime TRoomFX::SystemDateBoundary(bool AOutOfOrderUntil)
{
    const int room = Properties->RoomNumber();
    if (room < 1)
        return TDateTime(0);
    if (!FStatusQuery)
        FStatusQuery = std::make_unique<TExtSQLQuery>(nullptr, State() ? State() : TXState::GetDefaultState());
    TExtSQLQuery& query = *FStatusQuery;
    query.Close();
    QStringList lines;
    if (AOutOfOrderUntil)
        lines << QStringLiteral("/*%1.GetOutOfOrderStatus*/DECLARE @SystemDate CHAR(8)").arg(query.ClassName());
    else
        lines << QStringLiteral("/*%1.GetInOrderStatus*/DECLARE @SystemDate CHAR(8)").arg(query.ClassName());
    lines << QStringLiteral("SELECT @SystemDate = SystemDate FROM dbo.System  WITH (NOLOCK) WHERE Number=1");
    if (AOutOfOrderUntil)
        lines << QStringLiteral("SELECT MAX(CONVERT(DATETIME,DepartureDate,112)+CONVERT(DATETIME,DepartureTime,108)) FROM "
                                "dbo.ReservationRoomLine  WITH (NOLOCK)")
              << QStringLiteral("INNER JOIN dbo.ReservationRoomLineXTab  WITH (NOLOCK) ON "
                                "ReservationRoomLine.LineNumber=ReservationRoomLineXTab.LineNumber AND ReferenceNumber=0 "
                                "AND RoomNumber=%1 AND")
                     .arg(room)
              << QStringLiteral("ArrivalDate<=@SystemDate AND DepartureDate>=@SystemDate");
    else
        lines << QStringLiteral("SELECT MIN(CONVERT(DATETIME,ArrivalDate,112)+CONVERT(DATETIME,ArrivalTime,108)) FROM "
                                "dbo.ReservationRoomLine  WITH (NOLOCK)")
              << QStringLiteral("INNER JOIN dbo.ReservationRoomLineXTab  WITH (NOLOCK) ON "
                                "ReservationRoomLine.LineNumber=ReservationRoomLineXTab.LineNumber AND "
                                "ReservationRoomLineXTab.ReferenceNumber=0 AND RoomNumber=%1")
                     .arg(room)
              << QStringLiteral("AND ArrivalDate>=@SystemDate");
    query.SQL().SetText(lines.join(QLatin1Char('\n')));
    TCloseAtEnd close{query};
    query.Open();
    if (query.IsEmpty() || query.Fields(0)->IsNull())
        return TDateTime(0);
    return query.Fields(0)->AsDateTime();
}

TDateTime TRoomFX::InOrderUntilDate()
{
    return SystemDateBoundary(false);
}

TDateTime TRoomFX::OutOfOrderUntilDate()
{
    return SystemDateBoundary(true);
}

bool TRoomFX::IsRoomInhouse(int ARoomID, int ALineNumber, TDateTime ADateTime)
{
    if (DoubleBookingController().DoubleBookingAllowed(ARoomID))
        return false;
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().SetText(QStringLiteral(
        "/*TRoomFX.IsRoomInhouse*/SELECT COUNT ( * ) FROM dbo.RESERVATIONROOMLINE  WITH (NOLOCK) INNER JOIN "
        "dbo.RESERVATIONROOMLINEXTAB  WITH (NOLOCK) ON RESERVATIONROOMLINE.LINENUMBER=RESERVATIONROOMLINEXTAB.LineNumber\n"
        "INNER JOIN dbo.RESERVATIONS  WITH (NOLOCK) ON RESERVATIONROOMLINEXTAB.ReferenceNumber=RESERVATIONS.ReferenceNumber "
        "AND RESERVATIONROOMLINEXTAB.GuestNumber=RESERVATIONS.GuestNumber\n"
        "WHERE (Reservations.Status=5 OR Reservations.ReferenceNumber = -3) AND ReservationRoomline.ArrivalDate <= "
        ":StartDate AND ReservationRoomLine.DepartureDate > :StartDate\n"
        "AND RoomNumber=:RoomNumber AND RESERVATIONROOMLINE.LineNumber<>:LineNumber"));
    query.ParamByName(QStringLiteral("StartDate")).SetAsString(ReservationSQL::Date8(ADateTime));
    query.ParamByName(QStringLiteral("RoomNumber")).SetAsInteger(ARoomID);
    query.ParamByName(QStringLiteral("LineNumber")).SetAsInteger(ALineNumber);
    query.Open();
    return !query.IsEmpty() && query.Fields(0)->AsInteger() > 0;
}

TReservationNumber TRoomFX::IsRoomDeparting(int ARoomID, int ALineNumber, TDateTime ADateTime)
{
    TReservationNumber result;
    result.ReferenceNumber = NoDepartingGuest;
    if (DoubleBookingController().DoubleBookingAllowed(ARoomID))
        return result;
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().SetText(
        QStringLiteral("DECLARE @RoomID INT\n"
                       "Select @RoomID = dbo.GetRootRoomNumber(:RoomNumber)\n"
                       "/*%1.IsRoomDeparting*/SELECT TOP 1 R.ReferenceNumber,R.GuestNumber FROM Reservations R  WITH (NOLOCK)\n"
                       "INNER JOIN ReservationRoomLineXTab RLX  WITH (NOLOCK) ON R.ReferenceNumber=RLX.ReferenceNumber AND "
                       "R.GuestNumber=RLX.GuestNumber AND R.Status=5 AND RLX.LineNumber<>:LineNumber\n"
                       "INNER JOIN ReservationRoomLine RL  WITH (NOLOCK) ON RL.LineNumber=RLX.LineNumber AND  "
                       "RL.DepartureDate<=:StartDate\n"
                       "INNER JOIN Rooms ro WITH (NOLOCK) ON rl.RoomNumber = ro.RoomNumber\n"
                       "WHERE (rl.RoomNumber=:RoomNumber OR ro.ParentRoomNumber=:RoomNumber or rl.RoomNumber = @RoomID)")
            .arg(query.ClassName()));
    query.ParamByName(QStringLiteral("RoomNumber")).SetAsInteger(ARoomID);
    query.ParamByName(QStringLiteral("LineNumber")).SetAsInteger(ALineNumber);
    query.ParamByName(QStringLiteral("StartDate")).SetAsString(ReservationSQL::Date8(ADateTime));
    query.Open();
    if (!query.IsEmpty()) {
        result.ReferenceNumber = query.Fields(0)->AsInteger();
        result.GuestNumber = query.Fields(1)->AsInteger();
    }
    return result;
}

void TRoomFX::SelectNumberOfReservationsOnRoom(int ARoomID, TDateTime ADate)
{
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT COUNT(*) FROM ReservationRoomline rl WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN ReservationRoomLineXTab rlx WITH (NOLOCK) ON rl.LINENUMBER = rlx.LINENUMBER and "
                                   "rlx.ReferenceNumber > 0"));
    SelectSQL().Add(QStringLiteral("INNER JOIN Rooms ro WITH (NOLOCK) ON rl.RoomNumber = ro.RoomNumber AND (ro.RoomNumber = %1 "
                                   "or ro.ParentRoomNumber = %1)")
                        .arg(ARoomID));
    const QString day = ReservationSQL::Date8(ADate);
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("WHERE rl.ArrivalDate <= %1 AND rl.DepartureDate >= %1").arg(day));
}

void TRoomFX::SelectNumberOfReservationsWithStatusOnRoom(int ARoomID, TDateTime ADate, TReservationStatus AStatus)
{
    SelectNumberOfReservationsOnRoom(ARoomID, ADate);
    SelectSQL().Add(QStringLiteral("INNER JOIN Reservations r WITH (NOLOCK) ON rlx.ReferenceNumber = r.ReferenceNumber AND "
                                   "rlx.GuestNumber = r.GuestNumber AND r.Status = %1")
                        .arg(static_cast<int>(AStatus)));
}

int TRoomFX::GetNumberOfInhouseReservationsOnRoom(int ARoomID, TDateTime ADate)
{
    TRoomFX fx(nullptr, TXState::GetDefaultState());
    fx.SelectNumberOfReservationsWithStatusOnRoom(ARoomID, ADate, TReservationStatus::rsInhouse);
    fx.Open();
    return fx.IsEmpty() ? 0 : fx.Fields(0)->AsInteger();
}

bool TRoomFX::GetSalesStatus(TDateTime ADate, bool AIncludeNotes, int ARoomID, TSalesStatus& AMorningStatus,
                             TSalesStatus& AEveningStatus, TSalesStatusNotes& AEveningNotes,
                             TSalesStatusNotes& AMorningNotes)
{
    AMorningStatus = TSalesStatus::ssAvailable;
    AEveningStatus = TSalesStatus::ssAvailable;
    const QString dates = QStringLiteral(
        "CASE WHEN Reservations.GuestNumber = 0 THEN RESERVATIONROOMLINE.ArrivalDate ELSE RESERVATIONS.ArrivalDate END AS "
        "ArrivalDate1,\n"
        "CASE WHEN Reservations.GuestNumber = 0 THEN RESERVATIONROOMLINE.DepartureDate ELSE RESERVATIONS.DepartureDate END AS "
        "DepartureDate1,\n"
        "CASE WHEN Reservations.GuestNumber = 0 THEN RESERVATIONROOMLINE.ArrivalTime ELSE RESERVATIONS.ArrivalTime END AS "
        "ArrivalTime1,\n"
        "CASE WHEN Reservations.GuestNumber = 0 THEN RESERVATIONROOMLINE.DepartureTime ELSE RESERVATIONS.DepartureTime END AS "
        "DepartureTime1,");
    TRoomFX fx(nullptr, TXState::GetDefaultState());
    if (AIncludeNotes) {
        fx.SelectSQL().Add(&fx, QStringLiteral("GetSalesStatusWithNotes"),
                           QStringLiteral("SELECT RESERVATIONS.GuestNumber,RESERVATIONS.STATUS,"));
        fx.SelectSQL().Add(dates);
        fx.SelectSQL().Add(QStringLiteral("RESERVATIONNOTES_1.Text AS Note1,RESERVATIONNOTES_3.Text AS Note3, "
                                          "RESERVATIONNOTES_2.Text AS Note2, RESERVATIONS.ReferenceNumber"));
        fx.SelectSQL().Add(QStringLiteral("FROM RESERVATIONS WITH (NOLOCK)"));
        fx.SelectSQL().Add(QStringLiteral("INNER JOIN RESERVATIONROOMLINEXTAB WITH (NOLOCK) ON RESERVATIONS.ReferenceNumber = "
                                          "RESERVATIONROOMLINEXTAB.ReferenceNumber AND RESERVATIONS.GuestNumber = "
                                          "RESERVATIONROOMLINEXTAB.GuestNumber"));
        fx.SelectSQL().Add(QStringLiteral("INNER JOIN RESERVATIONROOMLINE WITH (NOLOCK) ON RESERVATIONROOMLINEXTAB.LINENUMBER = "
                                          "RESERVATIONROOMLINE.LINENUMBER"));
        for (const int page : {1, 3, 2})
            fx.SelectSQL().Add(QStringLiteral("LEFT OUTER JOIN RESERVATIONNOTES RESERVATIONNOTES_%1 WITH (NOLOCK) ON "
                                              "RESERVATIONS.ReferenceNumber = RESERVATIONNOTES_%1.ReferenceNumber AND "
                                              "RESERVATIONNOTES_%1.NotePage = %1 AND RESERVATIONS.GuestNumber = "
                                              "RESERVATIONNOTES_%1.GuestNumber")
                                   .arg(page));
    } else {
        fx.SelectSQL().Add(&fx, QStringLiteral("GetSalesStatus"), QStringLiteral("SELECT RESERVATIONS.GuestNumber,RESERVATIONS.STATUS,"));
        fx.SelectSQL().Add(dates);
        fx.SelectSQL().Add(QStringLiteral("RESERVATIONS.ReferenceNumber"));
        fx.SelectSQL().Add(QStringLiteral("FROM RESERVATIONROOMLINEXTAB WITH (NOLOCK)"));
        fx.SelectSQL().Add(QStringLiteral("INNER JOIN RESERVATIONROOMLINE WITH (NOLOCK) ON RESERVATIONROOMLINEXTAB.LINENUMBER = "
                                          "RESERVATIONROOMLINE.LINENUMBER"));
        fx.SelectSQL().Add(QStringLiteral("INNER JOIN RESERVATIONS WITH (NOLOCK) ON RESERVATIONROOMLINEXTAB.ReferenceNumber = "
                                          "RESERVATIONS.ReferenceNumber AND RESERVATIONROOMLINEXTAB.GuestNumber = "
                                          "RESERVATIONS.GuestNumber"));
    }
    const QString day = ReservationSQL::Date8(ADate);
    const QString room = QString::number(ARoomID);
    fx.WhereSQL().Add(QStringLiteral("AND (RESERVATIONROOMLINE.ArrivalDate <= %1 and RESERVATIONROOMLINE.DepartureDate >= %1 "
                                     "and RESERVATIONROOMLINE.RoomNumber=%2 AND Reservations.Status<6 and "
                                     "Reservations.GuestNumber = 0) or ")
                          .arg(day, room));
    fx.WhereSQL().Add((AIncludeNotes ? QStringLiteral("  ") : QString()) +
                      QStringLiteral("(RESERVATIONS.ArrivalDate <= %1 and RESERVATIONS.DepartureDate >= %1 and "
                                     "RESERVATIONROOMLINE.RoomNumber=%2 AND Reservations.Status<6 and "
                                     "Reservations.GuestNumber > 0)")
                          .arg(day, room));
    TBasicClient& rows = *fx.Client();
    rows.AddIndex(QStringLiteral("ArrivalDate1"), QStringLiteral("ArrivalDate1;ArrivalTime1"), {});
    rows.Open();
    rows.SetIndexName(QStringLiteral("ArrivalDate1"));
    const bool outForService = THotelSetupTX::SettingBool(TSetting::hsOOSDecreaseVacantRooms, 0) &&
                               THotelSetupTX::SettingBool(TSetting::hsOutForServiceEnabled, 0);
    // A sentinel line decides the status; any other line raises it by its guest's status.
    const auto decide = [outForService](TSalesStatus& AStatus, int AReference, int AReservationStatus) {
        if (AReference == RoomLineSentinel::OutOfOrder)
            AStatus = TSalesStatus::ssOutOfOrder;
        else if (AReference == RoomLineSentinel::Available)
            AStatus = TSalesStatus::ssAvailable;
        else if (AReference == RoomLineSentinel::OutForService && outForService)
            AStatus = TSalesStatus::ssOutForService;
        else
            RaiseStatus(AStatus, AReservationStatus);
    };
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString arrival = rows.FieldByName(QStringLiteral("ArrivalDate1"))->AsString();
        const QString departure = rows.FieldByName(QStringLiteral("DepartureDate1"))->AsString();
        const int status = rows.FieldByName(QStringLiteral("STATUS"))->AsInteger();
        const int reference = rows.FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger();
        TSalesStatusNotes notes;
        if (AIncludeNotes)
            for (int i = 0; i < 3; ++i)
                notes[i] = rows.FieldByName(QStringLiteral("Note%1").arg(i + 1))->AsString();
        if (arrival < day && departure >= day) {
            decide(AMorningStatus, reference, status);
            for (int i = 0; i < 3; ++i)
                AppendNote(AMorningNotes[i], notes[i]);
        }
        if (arrival == day) {
            decide(AEveningStatus, reference, status);
            for (int i = 0; i < 3; ++i)
                AppendNote(AEveningNotes[i], notes[i]);
        }
        if (arrival <= day && departure > day) {
            RaiseStatus(AEveningStatus, status);
            if (reference == RoomLineSentinel::OutOfOrder)
                AEveningStatus = TSalesStatus::ssOutOfOrder;
            else if (reference == RoomLineSentinel::OutForService)
                AEveningStatus = TSalesStatus::ssOutForService;
            for (int i = 0; i < 3; ++i)
                if (AEveningNotes[i].isEmpty())
                    AEveningNotes[i] = notes[i];
        }
    }
    return true;
}

void TRoomFX::SetOutOfOrderRoomAllFuture(TDbState* AState, int ARoomID)
{
    TExtStoredProc procedure(nullptr, QStringLiteral("SetOutOfOrderRoomAllFuture"), AState);
    procedure.ParamByName(QStringLiteral("TheRoomNumberID")).SetAsInteger(ARoomID);
    procedure.ExecProc();
}

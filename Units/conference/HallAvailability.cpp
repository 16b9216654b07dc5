// THallFX: whether a hall, table or resource is free for a span, the lines that hold it, the
// head count of a table type, climbing places and the online channel's free tables. The
// span reaches every statement as bound "yyyymmdd" and "hh:nn" texts; hall, line and hotel
// numbers are integers and lists of callers are read as whole numbers before they go in.
#include "Units/conference/HallFX.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/Context.h"
#include "Units/data/DataComponents.h"
#include "Units/data/ExtQuery.h"
#include "Units/data/BaseX.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/reservations/HallLineSQL.h"
#include "Units/reservations/ReservationSQL.h"

#include <QStringList>
#include <limits>

using HallLineSQL::TSpanTexts;

namespace {

const QString Line = QStringLiteral("reservationConferenceline");
const QString HallBlocksAllTablesName = QStringLiteral("THallFX_HallBlocksAllTables");

// Table statuses of guests who left, cancelled or did not come: their lines hold nothing.
const QString EndedTableStatuses = QStringLiteral("%1,%2,%3")
                                       .arg(int(TReservationStatus::rsOutOfHouse))
                                       .arg(int(TReservationStatus::rsCancelled))
                                       .arg(int(TReservationStatus::rsNoShow));
const QString EndedReservationStatuses =
    QStringLiteral("%1,%2").arg(int(TReservationStatus::rsCancelled)).arg(int(TReservationStatus::rsNoShow));
// Table bookings below this status still take their places.
constexpr int FirstEndedTableStatus = int(TReservationStatus::rsOutOfHouse);
// AllowedBookTimes below this means one booking at a time.
constexpr int SeveralBookings = 2;

// What narrows the lines of one check.
struct THallCheck {
    QString Method;
    bool CheckMainResStatus = false;
    // One hall (IsHallAvailable, GetHallLineOccupying) or the halls of a list.
    QString CollectingHalls;
    QString LeftOutLines;
    bool OneHall = true;
    int HotelNumber = -1;
    bool CourseLinesOnly = false;
    // Table bookings (1) or hall bookings (0).
    int TableBooking = 0;
    // A line linked to this one does not block it (0: none).
    int UnlinkedFrom = 0;
};

// The statement of the lines that occupy the hall(s) in the span, first line first.
QString OccupyingLinesSQL(const THallCheck& ACheck)
{
    QStringList sql{QStringLiteral("/*THallFX.%1*/SELECT reservationConferenceline.ReservationConflinenumber,ConferenceRooms.AllowedBookTimes "
                                   "FROM reservationConferenceline WITH (NOLOCK)")
                        .arg(ACheck.Method)};
    sql << QStringLiteral("%1 JOIN RESERVATIONS WITH (NOLOCK) ON RESERVATIONS.ReferenceNumber = %2.ReferenceNumber")
               .arg(ACheck.CheckMainResStatus ? QStringLiteral("INNER") : QStringLiteral("LEFT OUTER"), Line);
    // The hotel's bookings; an out-of-order line (reference 0) is no hotel's booking and
    // blocks the hall whichever hotel asks.
    if (ACheck.HotelNumber >= 0)
        sql << QStringLiteral("LEFT OUTER JOIN ReservationMain WITH (NOLOCK) ON ReservationMain.ReferenceNumber = %1.ReferenceNumber "
                              "AND ReservationMain.HotelNumber = %2")
                   .arg(Line)
                   .arg(ACheck.HotelNumber);
    sql << QStringLiteral("INNER JOIN CONFERENCEROOMSXTAB WITH (NOLOCK) ON CONFERENCEROOMSXTAB.ConferenceRoomNumber = %1.ConferenceRoomNumber "
                          "AND CONFERENCEROOMSXTAB.CollectsConferenceRoomNumber %2")
               .arg(Line, ACheck.OneHall ? QStringLiteral("= ") + ACheck.CollectingHalls
                                         : QStringLiteral("IN (") + ACheck.CollectingHalls + QLatin1Char(')'))
        << QStringLiteral("INNER JOIN CONFERENCEROOMS WITH (NOLOCK) ON CONFERENCEROOMS.ConferenceRoomNumber = %1.ConferenceRoomNumber").arg(Line);
    if (ACheck.CourseLinesOnly)
        sql << QStringLiteral("INNER JOIN ReservationReservationXtab WITH (NOLOCK) ON ReservationReservationXtab.FK_ReferenceNumber = "
                              "%1.ReferenceNumber")
                   .arg(Line);
    sql << QStringLiteral("WHERE (RESERVATIONS.GuestNumber = 0 OR RESERVATIONS.GuestNumber IS NULL)");
    if (ACheck.HotelNumber >= 0)
        sql << QStringLiteral("AND (ReservationMain.ReferenceNumber IS NOT NULL OR %1.ReferenceNumber = %2)")
                   .arg(Line)
                   .arg(HallLineSentinel::OutOfOrder);
    sql
        << QStringLiteral("AND ") + HallLineSQL::Overlaps(Line)
        << (ACheck.OneHall ? QStringLiteral("AND %1.ReservationConfLineNumber <> %2").arg(Line, ACheck.LeftOutLines)
                           : QStringLiteral("AND %1.ReservationConfLineNumber NOT IN (%2)").arg(Line, ACheck.LeftOutLines))
        << QStringLiteral("AND %1.ReferenceNumber <> %2").arg(Line).arg(HallLineSentinel::OutForService)
        << QStringLiteral("AND ISNULL(%1.TableBooking, 0) = %2").arg(Line).arg(ACheck.TableBooking)
        << QStringLiteral("AND %1.ConferenceRoomNumber > 0").arg(Line)
        << QStringLiteral("AND ISNULL(%1.SchemePattern, 0) = 0").arg(Line);
    if (ACheck.UnlinkedFrom > 0)
        sql << QStringLiteral("AND ISNULL(%1.LinkLineNumber, 0) <> %2").arg(Line).arg(ACheck.UnlinkedFrom);
    if (ACheck.CheckMainResStatus)
        sql << QStringLiteral("AND RESERVATIONS.Status NOT IN (%1)").arg(EndedReservationStatuses);
    sql << QStringLiteral("AND ISNULL(%1.TableStatus, 0) NOT IN (%2)").arg(Line, EndedTableStatuses)
        << QStringLiteral("ORDER BY %1.ReservationConfLineNumber").arg(Line);
    return sql.join(QLatin1Char('\n'));
}

// The lines found: number and the booked hall's AllowedBookTimes (Null as 0), in order.
QList<std::pair<int, int>> OccupyingLines(const THallCheck& ACheck, const TSpanTexts& ASpan)
{
    TExtQuery query;
    query.SelectSQL().Add(OccupyingLinesSQL(ACheck));
    query.CreateSQL();
    HallLineSQL::BindSpan(query, ASpan);
    query.Open();
    QList<std::pair<int, int>> lines;
    for (query.First(); !query.Eof(); query.Next())
        lines.append({query.Fields(0)->AsInteger(), query.Fields(1)->IsNull() ? 0 : query.Fields(1)->AsInteger()});
    return lines;
}

// Whether a hall is a table by its own row (Istable 1); false for no row.
bool RowIsTable(int AHallNumber)
{
    return ReservationSQL::FirstInteger(nullptr,
                                        QStringLiteral("/*THallFX.IsHallAvailable*/SELECT ISNULL(Istable, 0) FROM ConferenceRooms WITH (NOLOCK) "
                                                       "WHERE ConferenceRoomNumber = %1")
                                            .arg(AHallNumber),
                                        0) == 1;
}

// The one-hall check of IsHallAvailable and GetHallLineOccupying.
THallCheck OneHallCheck(const char* AMethod, int HallNumber, int HallLineID, int AHotelNumber, bool AInternalCourseProduction,
                        bool DoCheckMainResStatus, bool DoUseBooktimes)
{
    THallCheck check;
    check.Method = QLatin1String(AMethod);
    check.CheckMainResStatus = DoCheckMainResStatus;
    check.CollectingHalls = QString::number(HallNumber);
    check.LeftOutLines = QString::number(HallLineID);
    check.HotelNumber = AHotelNumber;
    check.CourseLinesOnly = AInternalCourseProduction && !DoUseBooktimes;
    check.TableBooking = RowIsTable(HallNumber) ? 1 : 0;
    check.UnlinkedFrom = !AInternalCourseProduction && HallLineID > 0 ? HallLineID : 0;
    return check;
}

int CheckedSum(int64_t AValue)
{
    if (AValue > std::numeric_limits<int>::max() || AValue < std::numeric_limits<int>::min())
        throw EIntOverflow(QStringLiteral("Integer overflow"));
    return int(AValue);
}

}   // namespace

bool THallFX::IsHallAvailable(int HallNumber, int HallLineID, TDateTime ASystemDate, TDateTime StartDateTime, TDateTime EndDateTime,
                              int AHotelNumber, bool AInternalCourseProduction, int ExtraMinutes, bool DoCheckMainResStatus,
                              bool DoUseBooktimes)
{
    if (HallLineSQL::SpanInThePast(ASystemDate, StartDateTime, EndDateTime) || HallNumber == 0)
        return true;
    if (double(EndDateTime) <= double(StartDateTime))
        return false;
    HallLineSQL::Widen(StartDateTime, EndDateTime, ExtraMinutes);
    const THallCheck check = OneHallCheck("IsHallAvailable", HallNumber, HallLineID, AHotelNumber, AInternalCourseProduction,
                                    DoCheckMainResStatus, DoUseBooktimes);
    const QList<std::pair<int, int>> lines = OccupyingLines(check, HallLineSQL::SpanTexts(ASystemDate, StartDateTime, EndDateTime));
    if (lines.isEmpty())
        return true;
    const int allowed = check.CourseLinesOnly ? 1 : lines.first().second;
    return allowed >= SeveralBookings && lines.size() < allowed;
}

int THallFX::GetHallLineOccupying(int HallNumber, int HallLineID, TDateTime ASystemDate, TDateTime StartDateTime,
                                  TDateTime EndDateTime, int AHotelNumber, bool AInternalCourseProduction, int ExtraMinutes,
                                  bool DoCheckMainResStatus, bool DoUseBooktimes)
{
    if (HallNumber == 0 || double(EndDateTime) <= double(StartDateTime))
        return 0;
    HallLineSQL::Widen(StartDateTime, EndDateTime, ExtraMinutes);
    const THallCheck check = OneHallCheck("GetHallLineOccupying", HallNumber, HallLineID, AHotelNumber, AInternalCourseProduction,
                                    DoCheckMainResStatus, DoUseBooktimes);
    const QList<std::pair<int, int>> lines = OccupyingLines(check, HallLineSQL::SpanTexts(ASystemDate, StartDateTime, EndDateTime));
    return lines.isEmpty() ? 0 : lines.first().first;
}

bool THallFX::IsHallsAvailable(const QString& AHallNumberList, const QString& AHallLineIDList, TDateTime ASystemDate,
                               TDateTime StartDateTime, TDateTime EndDateTime, int ExtraMinutes, bool DoCheckMainResStatus,
                               bool DoUseBooktimes)
{
    Q_UNUSED(DoUseBooktimes);   // every hall here takes one booking at a time
    if (HallLineSQL::SpanInThePast(ASystemDate, StartDateTime, EndDateTime))
        return true;
    const TIntegerList halls = TIntegerList::Parse(AHallNumberList);
    if (halls.IsEmpty())
        return true;
    const TIntegerList lines = TIntegerList::Parse(AHallLineIDList);
    if (lines.IsEmpty())
        throw Exception(QStringLiteral("THallFX.IsHallsAvailable: no hall line is given to leave out"));
    if (double(EndDateTime) <= double(StartDateTime))
        return false;
    HallLineSQL::Widen(StartDateTime, EndDateTime, ExtraMinutes);
    THallCheck check;
    check.Method = QStringLiteral("IsHallsAvailable");
    check.CheckMainResStatus = DoCheckMainResStatus;
    check.OneHall = false;
    check.CollectingHalls = halls.CSV();
    check.LeftOutLines = lines.CSV();
    return OccupyingLines(check, HallLineSQL::SpanTexts(ASystemDate, StartDateTime, EndDateTime)).isEmpty();
}

bool THallFX::HallBlocksAllTables(TDbState* AXState, TDateTime AStartDateTime, TDateTime AEndDateTime, int AHallNumber)
{
    Q_UNUSED(AXState);   // the procedure object is the process's, on the default state
    auto* proc = dynamic_cast<TExtStoredProc*>(Nexus().FindComponent(HallBlocksAllTablesName));
    if (!proc) {
        auto made = std::make_unique<TExtStoredProc>(nullptr, QStringLiteral("HallBlocksAllTables"), TXState::GetDefaultState(), true);
        proc = static_cast<TExtStoredProc*>(Nexus().InsertComponent(HallBlocksAllTablesName, std::move(made)));
    }
    proc->ParamByName(QStringLiteral("AStartDateTime")).SetAsSQLTimeStamp(AStartDateTime);
    proc->ParamByName(QStringLiteral("AEndDateTime")).SetAsSQLTimeStamp(AEndDateTime);
    proc->ParamByName(QStringLiteral("AHallNumber")).SetAsInteger(AHallNumber);
    proc->ExecProc();
    const bool blocks = proc->ParamByName(QStringLiteral("Result")).AsBoolean();
    proc->Close();
    return blocks;
}

bool THallFX::TableExceedsMaxPax(int ATableTypeNumber, int ATableLineId, int CurrentPax, TDateTime AStartDateTime,
                                 TDateTime AEndDateTime, int& CurrentTotalPax, int& MaxPax)
{
    CurrentTotalPax = 0;
    MaxPax = ReservationSQL::FirstInteger(nullptr,
                                          QStringLiteral("/*THallFX.TableExceedsMaxPax*/SELECT MaxPax FROM ConferenceRoomTypes WITH (NOLOCK) "
                                                         "WHERE ConferenceRoomTypeNumber = %1")
                                              .arg(ATableTypeNumber),
                                          0);
    if (MaxPax < 1)
        return false;
    TExtQuery query;
    query.SelectSQL().Add(
        QStringLiteral("/*THallFX.TableExceedsMaxPax*/SELECT SUM(ISNULL(Adults, 0) + ISNULL(Children1, 0) + ISNULL(Children2, 0)) AS CurrentTotalPax "
                       "FROM ReservationConferenceLine WITH (NOLOCK) "
                       "WHERE TableBooking = 1 AND TableStatus < %1 AND BookedConferenceRoomTypeNumber = %2 "
                       "AND ArrivalDate = :StartDay AND %3 <= :EndTime AND %4 >= :StartTime AND ReservationConfLineNumber <> %5")
            .arg(FirstEndedTableStatus)
            .arg(ATableTypeNumber)
            .arg(ReservationSQL::TimeColumn(QStringLiteral("ArrivalTime")), ReservationSQL::TimeColumn(QStringLiteral("DepartureTime")))
            .arg(ATableLineId));
    query.CreateSQL();
    query.ParamByName(QStringLiteral("StartDay")).SetAsString(ReservationSQL::Date8(AStartDateTime));
    query.ParamByName(QStringLiteral("StartTime")).SetAsString(ReservationSQL::Time5(AStartDateTime));
    query.ParamByName(QStringLiteral("EndTime")).SetAsString(ReservationSQL::Time5(AEndDateTime));
    query.Open();
    const int64_t booked = query.IsEmpty() || query.Fields(0)->IsNull() ? 0 : query.Fields(0)->AsLargeInt();
    CurrentTotalPax = CheckedSum(int64_t(CurrentPax) + booked);
    return CurrentTotalPax > MaxPax;
}

void THallFX::GetHallClimbingPaxInfo(TDbState* AState, int AHallNumber, int AHallLineID, TDateTime AArrivalDatetime, int AMinutesInterval,
                                     int& AAvailablePax, int& AAvailableStartingPax)
{
    TExtStoredProc sp(nullptr, QStringLiteral("GetClimbingSchedulePaxInfo"), AState);
    sp.ParamByName(QStringLiteral("AHallNumber")).SetAsInteger(AHallNumber);
    sp.ParamByName(QStringLiteral("AHallLineID")).SetAsInteger(AHallLineID);
    sp.ParamByName(QStringLiteral("AStartDatetime")).SetAsSQLTimeStamp(AArrivalDatetime);
    sp.ParamByName(QStringLiteral("ATimeIntervalInMinutes")).SetAsInteger(AMinutesInterval);
    sp.ExecProc();
    AAvailablePax = sp.ParamByName(QStringLiteral("AAvailablePax")).AsInteger();
    AAvailableStartingPax = sp.ParamByName(QStringLiteral("AAvailableStartingPax")).AsInteger();
}

void THallFX::SelectAvailableTables(TDateTime AStartDateTime, TDateTime AEndDateTime, int AHotelNumber, int APax, const QString& AHallTypes)
{
    const QString types = TIntegerList::Parse(AHallTypes).CSV();
    const auto moment = [](const char* AVariable, TDateTime AValue) {
        return QStringList{QStringLiteral("SET  @%1 = CONVERT(DateTime,'%2',112)").arg(QLatin1String(AVariable), ReservationSQL::Date8(AValue)),
                           QStringLiteral("+ CONVERT(DateTime,'%1',108)").arg(ReservationSQL::Time5(AValue))};
    };
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*THallFX.SelectAvailableTables*/DECLARE @AStartDateTime DateTime"));
    for (const char* declaration : {"DECLARE @AEndDateTime DateTime", "DECLARE @AHotelNumber INT", "DECLARE @AType INT",
                                    "DECLARE @APax INT", "DECLARE @ATypes VARCHAR(100)"})
        SelectSQL().Add(QLatin1String(declaration));
    SelectSQL().Add(QStringLiteral("SET @AHotelNumber = %1").arg(AHotelNumber));
    SelectSQL().Add(QStringLiteral("SET @AType = 0 "));
    SelectSQL().Add(QStringLiteral("SET @APax = %1").arg(APax));
    SelectSQL().Add(QStringLiteral("SET @ATypes = '%1'").arg(types));
    for (const QString& line : moment("AStartDateTime", AStartDateTime) + moment("AEndDateTime", AEndDateTime))
        SelectSQL().Add(line);
    SelectSQL().Add(QStringLiteral("EXEC OnlineAvailableTables @AStartDateTime, @AEndDateTime,  @AHotelNumber, @AType, @APax, @ATypes"));
    SelectSQL().EndUpdate();
    WhereSQL().Clear();
    SetOrderBySQL(QString());
}

int THallFX::CountNumberOfTables(TDateTime ASourceDate, int AHotelNumber)
{
    QString sql = QStringLiteral("/*THallFX.CountNumberOfTables*/SELECT Count(*) From ConferenceRooms WITH (NOLOCK) "
                                 "WHERE IsTable = 1 and CONVERT(VARCHAR(8),TableDate,112)='%1'")
                      .arg(ReservationSQL::Date8(ASourceDate));
    if (AHotelNumber >= 0)
        sql += QStringLiteral(" AND HotelNumber=%1").arg(AHotelNumber);
    return ReservationSQL::FirstInteger(nullptr, sql, 0);
}

// The complete statements of the hall data class: the set-up screen's lists, the hall move,
// the automatic check-in and pre-charge runs, the day's hall scheduler, the in-use plan and
// the database's schedule and export. Lists of callers are read as whole numbers before they
// reach a statement; times of day are bound or written as "hh:nn" texts.
#include "Units/conference/HallFX.h"

#include "Platform/rtl/Exception.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/reservations/ReservationReportSQL.h"
#include "Units/reservations/ReservationSQL.h"

namespace {

// The auto check-in takes rows below in house, the pre-charge rows up to in house.
constexpr int InhouseStatus = int(TReservationStatus::rsInhouse);
// The scheduler shows rows below checked out.
constexpr int OutOfHouseStatus = int(TReservationStatus::rsOutOfHouse);
// A hall line without hall, for the test of halls that keep the automatic check-in off.
constexpr int NoHall = -9999;
// GetOutOfOrder's fourth argument: the out-of-order lines of halls instead of rooms.
constexpr int HallForm = 1;

const QString SystemDay = QStringLiteral("CONVERT(VARCHAR(8), @SystemDate, 112)");

// The batch head that reads the system date into @SystemDate.
void DeclareSystemDate(TStringListFX& ASQL, const THallFX* AHalls, const QString& AMethod)
{
    ASQL.Add(AHalls, AMethod, QStringLiteral("DECLARE @SystemDate DateTIME"));
    ASQL.Add(QStringLiteral("SELECT TOP 1 @SystemDate = SystemDate FROM System (NOLOCK)"));
}

// A hall of that key, in the hotel when AWithHotel: a table of the date or a hall.
void HallMove(THallFX& AHalls, const QString& AMethod, int AHallNumberID, bool AWithHotel, int AHotelNumber, bool AIsTable,
              TDateTime ATableDate)
{
    TStringListFX& sql = AHalls.SelectSQL();
    sql.BeginUpdate();
    sql.Add(&AHalls, AMethod, QStringLiteral("SELECT * FROM ConferenceRooms WITH (NOLOCK)"));
    sql.Add(QStringLiteral("WHERE ConferenceRoomNumber = %1").arg(AHallNumberID));
    if (AWithHotel)
        sql.Add(QStringLiteral("  AND HotelNumber = %1").arg(AHotelNumber));
    if (AIsTable) {
        sql.Add(QStringLiteral("  AND IsTable = 1"));
        sql.Add(QStringLiteral("  AND CONVERT(VARCHAR(8), TableDate, 112) = '%1'").arg(ReservationSQL::Date8(ATableDate)));
    } else {
        sql.Add(QStringLiteral("  AND ISNULL(IsTable, 0) = 0"));
    }
    sql.EndUpdate();
    AHalls.WhereSQL().Clear();
    AHalls.SetOrderBySQL(QString());
}

// A list the statement quotes: its numbers only, so that the quotes always hold a list.
QString QuotedList(const QString& AList)
{
    return QStringLiteral("'%1'").arg(TIntegerList::Parse(AList).CSV());
}

}   // namespace

void THallFX::SelectForHallSetup(int AHotelNumber)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Add(QStringLiteral("SELECT *,"));
    SelectSQL().Add(QStringLiteral("CAST('' AS VARCHAR(255)) AS HallCollects,"));
    SelectSQL().Add(QStringLiteral("CAST('' AS VARCHAR(255)) AS SubTypes,"));
    SelectSQL().Add(QStringLiteral("CAST('' AS VARCHAR(255)) AS OnlineBookTypes,"));
    SelectSQL().Add(QStringLiteral("CAST('' AS VARCHAR(255)) AS HallCategories,"));
    SelectSQL().Add(QStringLiteral("CAST('' AS VARCHAR(255)) AS HallMonetGroups"));
    SelectSQL().Add(QStringLiteral("FROM ConferenceRooms WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("WHERE ISNULL(ISTABLE,0) = 0"));
    SelectSQL().Add(QStringLiteral("  AND ISNULL(MarkAsDeleted, 0) = 0"));
    if (AHotelNumber >= 0)
        SelectSQL().Add(QStringLiteral("AND (HotelNumber IS NULL OR HotelNumber=%1)").arg(AHotelNumber));
    SelectSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY Number, HotelNumber"));
}

void THallFX::SelectForHallSubtypesSetup()
{
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectForHallSubtypesSetup"),
                    QStringLiteral("SELECT CAST(0 AS Bit) AS Selected, ConferenceRoomSubtypes.*"));
    SelectSQL().Add(QStringLiteral("FROM ConferenceRoomSubtypes WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("ORDER BY SortNumber ASC"));
    SelectSQL().EndUpdate();
    WhereSQL().Clear();
    SetOrderBySQL(QString());
}

void THallFX::SelectForHallCollectsSetup()
{
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectForHallCollectsSetup"),
                    QStringLiteral("SELECT CAST(0 AS Bit) AS Selected, ConferenceRoomNumber, Number, Name FROM ConferenceRooms WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("WHERE ISNULL(IsTable, 0) = 0"));
    SelectSQL().Add(QStringLiteral("  AND ISNULL(MarkAsDeleted, 0) = 0"));
    SelectSQL().Add(QStringLiteral("  AND ISNULL(TableDate, 0) = 0"));
    SelectSQL().Add(QStringLiteral("ORDER BY Number ASC"));
    SelectSQL().EndUpdate();
    WhereSQL().Clear();
    SetOrderBySQL(QString());
}

void THallFX::SelectForCustomerInstructorHall()
{
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectForCustomerInstructorHall"),
                    QStringLiteral("SELECT CONFERENCEROOMS.ConferenceRoomNumber, CONFERENCEROOMS.Number, CONFERENCEROOMS.Name, "
                                   "CustomerConferenceRoomXtab.*"));
    SelectSQL().Add(QStringLiteral("FROM CONFERENCEROOMS WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("  LEFT OUTER JOIN CustomerConferenceRoomXtab WITH (NOLOCK) ON "
                                   "CustomerConferenceRoomXtab.FK_ConferenceRoomNumber = CONFERENCEROOMS.ConferenceRoomNumber"));
    SelectSQL().Add(QStringLiteral("WHERE CONFERENCEROOMS.ConferenceRoomTypeNumber IN (SELECT ConferenceRoomTypeNumber FROM "
                                   "ConferenceRoomTypes WITH (NOLOCK) WHERE ResourceType = %1)")
                        .arg(int(THallTypeResourceType::htrtInstructor)));
    SelectSQL().Add(QStringLiteral("  AND ISNULL(CONFERENCEROOMS.MarkAsDeleted, 0) = 0"));
    SelectSQL().Add(QStringLiteral("ORDER BY CONFERENCEROOMS.Number"));
    SelectSQL().EndUpdate();
    WhereSQL().Clear();
    SetOrderBySQL(QString());
}

void THallFX::SelectForHallMove(int AHallNumberID, int AHotelNumber, bool AIsTable, TDateTime ATableDate)
{
    HallMove(*this, QStringLiteral("SelectForHallMove"), AHallNumberID, true, AHotelNumber, AIsTable, ATableDate);
}

void THallFX::SelectForHallMoveSwitch(int AHallNumberID, bool AIsTable, TDateTime ATableDate)
{
    HallMove(*this, QStringLiteral("SelectForHallMoveSwitch"), AHallNumberID, false, 0, AIsTable, ATableDate);
}

void THallFX::SelectForHallsAutoCheckin(const QString& AArr24HoursStarts)
{
    ClearSQL(false);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    DeclareSystemDate(sql, this, QStringLiteral("SelectForHallsAutoCheckin"));
    sql.Add(QStringLiteral("SELECT DISTINCT RESERVATIONS.ReferenceNumber, RESERVATIONS.GuestNumber, RESERVATIONS.Status"));
    sql.Add(QStringLiteral("FROM RESERVATIONS WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  INNER JOIN ReservationConferenceLine WITH (NOLOCK) ON ReservationConferenceLine.ReferenceNumber = "
                           "RESERVATIONS.ReferenceNumber AND ISNULL(ReservationConferenceLine.GuestNo, 0) = RESERVATIONS.GuestNumber"));
    sql.Add(QStringLiteral("  LEFT OUTER JOIN ReservationRoomlinextab WITH (NOLOCK) ON ReservationRoomlinextab.ReferenceNumber = "
                           "RESERVATIONS.ReferenceNumber AND ReservationRoomlinextab.GuestNumber = RESERVATIONS.GuestNumber"));
    sql.Add(QStringLiteral("WHERE RESERVATIONS.Status < %1").arg(InhouseStatus));
    sql.Add(QStringLiteral("  AND RESERVATIONS.ReferenceNumber > 0"));
    sql.Add(QStringLiteral("  AND ISNULL(ReservationConferenceLine.TableBooking, 0) = 0"));
    // Lines from the day start on and those before it, both of the system date.
    const QString time = ReservationSQL::TimeColumn(QStringLiteral("ReservationConferenceLine.ArrivalTime"));
    sql.Add(QStringLiteral("  AND ((ReservationConferenceLine.ArrivalDate = %1 AND %2 >= :Arr24HoursStarts)").arg(SystemDay, time));
    sql.Add(QStringLiteral("    OR (ReservationConferenceLine.ArrivalDate = %1 AND %2 < :Arr24HoursStarts))").arg(SystemDay, time));
    sql.Add(QStringLiteral("  AND ISNULL(ReservationConferenceLine.ConferenceRoomNumber, %1) NOT IN (SELECT ConferenceRoomNumber FROM "
                           "ConferenceRooms WITH (NOLOCK) WHERE AutoCheckinDisabled = 1)")
                .arg(NoHall));
    sql.Add(QStringLiteral("  AND ISNULL(ReservationRoomlinextab.GuestNumber, 0) = 0"));
    sql.Add(QStringLiteral("  AND NOT EXISTS (SELECT 1 FROM ReservationRoomLineXTab rlx WITH (NOLOCK) INNER JOIN ReservationRoomLine rl "
                           "WITH (NOLOCK) ON rl.LINENUMBER = rlx.LINENUMBER WHERE rlx.ReferenceNumber = RESERVATIONS.ReferenceNumber "
                           "AND rlx.GuestNumber = 0 AND rlx.ReferenceNumber > 0 AND rl.ArrivalDate = ReservationConferenceLine.ArrivalDate)"));
    sql.Add(QStringLiteral("ORDER BY RESERVATIONS.ReferenceNumber, RESERVATIONS.GuestNumber ASC"));
    sql.EndUpdate();
    PrepareStatement();
    ParamByName(QStringLiteral("Arr24HoursStarts")).SetAsString(AArr24HoursStarts.trimmed());
}

void THallFX::SelectForHallsPreCharge(const QString& AArr24HoursStarts)
{
    ClearSQL(false);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    DeclareSystemDate(sql, this, QStringLiteral("SelectForHallsPreCharge"));
    sql.Add(QStringLiteral("SELECT DISTINCT Reservations.ReferenceNumber"));
    sql.Add(QStringLiteral("FROM ReservationConferenceLine WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  INNER JOIN Reservations WITH (NOLOCK) ON Reservations.ReferenceNumber = "
                           "ReservationConferenceLine.ReferenceNumber AND Reservations.GuestNumber = "
                           "ISNULL(ReservationConferenceLine.GuestNo, 0)"));
    sql.Add(QStringLiteral("WHERE ReservationConferenceLine.DepartureDate >= %1").arg(SystemDay));
    // A line before the day start belongs to the day before its date: the next day's early
    // lines are the system day's, across the end of a month too.
    const QString time = ReservationSQL::TimeColumn(QStringLiteral("ReservationConferenceLine.ArrivalTime"));
    sql.Add(QStringLiteral("  AND ((%1 >= :Arr24HoursStarts AND ReservationConferenceLine.ArrivalDate <= %2)").arg(time, SystemDay));
    sql.Add(QStringLiteral("    OR (%1 < :Arr24HoursStarts AND ReservationConferenceLine.ArrivalDate <= "
                           "CONVERT(VARCHAR(8), DATEADD(DAY, 1, @SystemDate), 112)))")
                .arg(time));
    sql.Add(QStringLiteral("  AND ISNULL(ReservationConferenceLine.SchemePattern, 0) = 0"));
    sql.Add(QStringLiteral("  AND Reservations.ReferenceNumber > 0"));
    sql.Add(QStringLiteral("AND Reservations.Status <= %1").arg(InhouseStatus));
    sql.EndUpdate();
    PrepareStatement();
    ParamByName(QStringLiteral("Arr24HoursStarts")).SetAsString(AArr24HoursStarts.trimmed());
}

void THallFX::SelectForHallSchedulerAllDay(const QString& AHallTypeNumberList)
{
    using ReservationReportSQL::MainAddressName;
    const QString types = QuotedList(AHallTypeNumberList);
    const QString line = QStringLiteral("ReservationConferenceLine");
    ClearSQL(false);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(this, QStringLiteral("SelectForHallSchedulerAllDay"), QStringLiteral("SELECT DISTINCT ConferenceRoomsXtab.CollectsConferenceRoomNumber,"));
    sql.Add(QStringLiteral("ConferenceRooms.Number AS HallNumber, ConferenceRooms.Name AS HallName,"));
    sql.Add(MainAddressName(QStringLiteral("LastName"), int(TAddressType::atGuest), QStringLiteral("LastName")) + QLatin1Char(','));
    sql.Add(MainAddressName(QStringLiteral("LastName"), int(TAddressType::atCompany), QStringLiteral("CompanyName")) + QLatin1Char(','));
    sql.Add(QStringLiteral("ReservationConferenceLine.HallSchedulerNote, ReservationConferenceLine.MeetingSecret,"));
    sql.Add(ReservationSQL::MomentColumn(line + QStringLiteral(".ArrivalDate"), line + QStringLiteral(".ArrivalTime")) +
            QStringLiteral(" AS ArrivalDateTime,"));
    sql.Add(ReservationSQL::MomentColumn(line + QStringLiteral(".DepartureDate"), line + QStringLiteral(".DepartureTime")) +
            QStringLiteral(" AS DepartureDateTime"));
    sql.Add(QStringLiteral("FROM ReservationConferenceLine WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  INNER JOIN Reservations WITH (NOLOCK) ON Reservations.ReferenceNumber = ReservationConferenceLine.ReferenceNumber "
                           "AND Reservations.GuestNumber = 0"));
    sql.Add(QStringLiteral("  INNER JOIN ConferenceRooms WITH (NOLOCK) ON ConferenceRooms.ConferenceRoomNumber = "
                           "ReservationConferenceLine.ConferenceRoomNumber"));
    sql.Add(QStringLiteral("  LEFT OUTER JOIN ConferenceRoomsXtab WITH (NOLOCK) ON ConferenceRoomsXtab.ConferenceRoomNumber = "
                           "ReservationConferenceLine.ConferenceRoomNumber"));
    sql.Add(QStringLiteral("WHERE Reservations.Status < %1").arg(OutOfHouseStatus));
    sql.Add(QStringLiteral("  AND Reservations.ReferenceNumber > 0"));
    sql.Add(QStringLiteral("  AND ISNULL(ConferenceRooms.IsTable, 0) = 0"));
    sql.Add(QStringLiteral("  AND DBO.IsHallTypeInList(ConferenceRooms.ConferenceRoomTypeNumber, %1) = 1").arg(types));
    sql.Add(QStringLiteral("  AND ReservationConferenceLine.ArrivalDate = (SELECT TOP 1 SystemDate FROM System WITH (NOLOCK))"));
    sql.Add(QStringLiteral("  AND ISNULL(ReservationConferenceLine.SchemePattern, 0) = 0"));
    sql.Add(QStringLiteral("ORDER BY ArrivalDateTime"));
    sql.EndUpdate();
}

void THallFX::SetupForHallSchedule(TDateTime AStartDate, const QString& AHallTypeNumberList, int AMinutesBeforeArrival)
{
    const QString types = QuotedList(AHallTypeNumberList);
    // The time as "hh:nn:ss" whatever the locale's separator, as the date style reads it.
    const QString time = QTimeFromDateTime(AStartDate).toString(QStringLiteral("HH:mm:ss"));
    ClearSQL(false);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(QStringLiteral("/*THallFX.SetupForHallSchedule*/DECLARE @StartDateTime DateTime"));
    sql.Add(QStringLiteral("DECLARE @HallTypeNumberList VARCHAR(50)"));
    sql.Add(QStringLiteral("DECLARE @MinutesBeforeArrival INT"));
    sql.Add(QStringLiteral("SET @StartDateTime = CONVERT(DATETIME, '%1', 112) + CONVERT(DATETIME, '%2', 108)")
                .arg(ReservationSQL::Date8(AStartDate), time));
    sql.Add(QStringLiteral("SET @HallTypeNumberList = %1").arg(types));
    sql.Add(QStringLiteral("SET @MinutesBeforeArrival = %1").arg(AMinutesBeforeArrival));
    sql.Add(QStringLiteral("EXEC GenerateHallScheduleDataSet @StartDateTime, @HallTypeNumberList, @MinutesBeforeArrival"));
    sql.EndUpdate();
}

void THallFX::SetupForHallDataExport()
{
    ClearSQL(false);
    SelectSQL().BeginUpdate();
    SelectSQL().Add(QStringLiteral("/*THallFX.SetupForHallDataExport*/"));
    SelectSQL().Add(QStringLiteral("EXEC HallBookingDataExport"));
    SelectSQL().EndUpdate();
}

void THallFX::SelectForInUsePlan(const QString& AHallTypeCSV, TDateTime AStartDate, TDateTime AEndDate)
{
    const QString types = TIntegerList::Parse(AHallTypeCSV).CSV();
    ClearSQL(false);
    SelectSQL().Add(QStringLiteral("EXEC dbo.GetOutOfOrder :ARoomTypeCSV, :AStartDate, :AEndDate, %1").arg(HallForm));
    PrepareStatement();
    ParamByName(QStringLiteral("ARoomTypeCSV")).SetAsString(types);
    ParamByName(QStringLiteral("AStartDate")).SetAsSQLTimeStamp(AStartDate);
    ParamByName(QStringLiteral("AEndDate")).SetAsSQLTimeStamp(AEndDate);
}

void THallFX::SelectOOOHallsOnDay(TDateTime ADate)
{
    ClearSQL(false);
    SelectSQL().Add(QStringLiteral("SELECT ConferenceRoomNumber FROM ReservationConferenceLine WITH (NOLOCK)"));
    WhereSQL().Add(QStringLiteral("WHERE ReferenceNumber=%1 AND DepartureDate='%2'")
                       .arg(HallLineSentinel::OutOfOrder)
                       .arg(ReservationSQL::Date8(ADate)));
}

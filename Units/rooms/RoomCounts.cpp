// TRoomFX: how many rooms and beds a hotel has, rooms per clean status, per room type and
// per sentinel, and the selects of the room-number plan, the long-stay plan, the
// housekeeping overview, the cleaning to-dos, the in-use plan and the holiday-house portal.
#include "Units/rooms/RoomFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/rooms/RoomSQL.h"

namespace {

// The alias-free condition that keeps rooms without parent (an empty parent and 0 both mean
// none) or child rooms; empty for sroBoth.
QString ParentCondition(TShowRoomOption AShowRoomOption)
{
    switch (AShowRoomOption) {
    case TShowRoomOption::sroRooms: return QStringLiteral("ISNULL(ParentRoomNumber, 0) = 0");
    case TShowRoomOption::sroBeds: return QStringLiteral("ISNULL(ParentRoomNumber, 0) > 0");
    case TShowRoomOption::sroBoth: break;
    }
    return {};
}

// Switches the filter of the shared rows off again when the scope ends.
struct TFilterOff {
    TBasicClient& Rows;
    ~TFilterOff() { Rows.SetFiltered(false); }
};

}   // namespace

int TRoomFX::NumberOfRooms(int AHotelNumber, TShowRoomOption AShowRoomOption)
{
    TBasicClient& rows = *Shared()->Client();
    rows.First();
    rows.SetFiltered(false);
    rows.SetFilter(QString());
    QStringList filter;
    // The shared rows are filtered on the client: no ISNULL there.
    if (AShowRoomOption == TShowRoomOption::sroRooms)
        filter << QStringLiteral("(ParentRoomNumber = 0 OR ParentRoomNumber IS NULL)");
    else if (AShowRoomOption == TShowRoomOption::sroBeds)
        filter << QStringLiteral("ParentRoomNumber > 0");
    if (AHotelNumber >= 0)
        filter << QStringLiteral("HotelNumber = %1").arg(AHotelNumber);
    if (filter.isEmpty())
        return rows.RecordCount();
    TFilterOff off{rows};
    rows.SetFilter(filter.join(QStringLiteral(" AND ")));
    rows.SetFiltered(true);
    return rows.RecordCount();
}

int TRoomFX::NumberOfRooms(const QString& AHotelNumbers)
{
    const QString hotels = ReservationSQL::NumberList(AHotelNumbers);
    TRoomFX fx(nullptr, TXState::GetDefaultState());
    fx.SelectSQL().Add(&fx, QStringLiteral("NumberOfRoomsByString"), QStringLiteral("SELECT COUNT(*) FROM Rooms WITH (NOLOCK)"));
    if (!hotels.isEmpty())
        fx.WhereSQL().Add(QStringLiteral("AND HotelNumber IN (") + hotels + QLatin1Char(')'));
    fx.Open();
    return fx.IsEmpty() ? 0 : fx.Fields(0)->AsInteger();
}

int TRoomFX::NumberOfRooms(const QString& AHotelNumbers, TShowRoomOption AShowRoomOption)
{
    const QString hotels = ReservationSQL::NumberList(AHotelNumbers);
    TRoomFX fx(nullptr, TXState::GetDefaultState());
    fx.SelectSQL().Add(&fx, QStringLiteral("NumberOfRoomsByString"), QStringLiteral("SELECT COUNT(*) FROM Rooms WITH (NOLOCK)"));
    if (!hotels.isEmpty())
        fx.WhereSQL().Add(QStringLiteral("AND HotelNumber IN (") + hotels + QLatin1Char(')'));
    const QString parent = ParentCondition(AShowRoomOption);
    if (!parent.isEmpty())
        fx.WhereSQL().Add(QStringLiteral("AND ") + parent);
    fx.Open();
    return fx.IsEmpty() ? 0 : fx.Fields(0)->AsInteger();
}

int TRoomFX::NumberOfRoomsByRoomType(const QString& ARoomTypeNumbers, const QString& AHotelNumbers,
                                     TShowRoomOption AShowRoomOption)
{
    const QString types = ReservationSQL::NumberList(ARoomTypeNumbers);
    const QString hotels = ReservationSQL::NumberList(AHotelNumbers);
    QStringList lines{QStringLiteral("/*TRoomFX.NumberOfRoomsByRoomType*/SELECT COUNT(*) AS TotalRooms FROM Rooms WITH (NOLOCK)"),
                      QStringLiteral("WHERE 1 = 1")};
    if (!types.isEmpty())
        lines << QStringLiteral("AND RoomTypeNumber IN (") + types + QLatin1Char(')');
    if (!hotels.isEmpty())
        lines << QStringLiteral("AND ISNULL(HotelNumber, 0) IN (") + hotels + QLatin1Char(')');
    const QString parent = ParentCondition(AShowRoomOption);
    if (!parent.isEmpty())
        lines << QStringLiteral("AND ") + parent;
    return ReservationSQL::FirstInteger(nullptr, lines.join(QLatin1Char('\n')), 0);
}

int TRoomFX::GetMaxRoomNumber(int AHotelNumber)
{
    TRoomFX fx(nullptr, TXState::GetDefaultState());
    fx.SelectSQL().Add(&fx, QStringLiteral("GetMaxRoomNumber"), QStringLiteral("SELECT MAX(Number) FROM Rooms  WITH (NOLOCK)"));
    if (AHotelNumber >= 0)
        fx.WhereSQL().Add(QStringLiteral("AND HotelNumber=%1").arg(AHotelNumber));
    fx.Open();
    return fx.IsEmpty() || fx.Fields(0)->IsNull() ? 0 : fx.Fields(0)->AsInteger();
}

void TRoomFX::SelectCountPerRoomType()
{
    WhereSQL().Clear();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TRoomFX.SelectCountPerRoomType*/SELECT COUNT(*) AS TotalRooms, RoomTypeNumber"));
    SelectSQL().Add(QStringLiteral("FROM Rooms WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("GROUP BY RoomTypeNumber"));
}

void TRoomFX::SelectCountPerCleanStatus(int AHotelNumber, const QString& ARoomTypeNumbers)
{
    const QString types = ReservationSQL::NumberList(ARoomTypeNumbers);
    WhereSQL().Clear();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TRoomFX.SelectCountPerCleanStatus*/SELECT COUNT(*) AS cnt, CleanStatus"));
    SelectSQL().Add(QStringLiteral("FROM Rooms WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("WHERE 1 = 1"));
    if (AHotelNumber >= 0)
        SelectSQL().Add(QStringLiteral("AND HotelNumber = %1").arg(AHotelNumber));
    if (!types.isEmpty())
        SelectSQL().Add(QStringLiteral("AND RoomTypeNumber IN (") + types + QLatin1Char(')'));
    SelectSQL().Add(QStringLiteral("GROUP BY CleanStatus"));
}

void TRoomFX::SelectInhouseCountPerCleanStatus(int AHotelNumber, const QString& ARoomTypeNumbers, TDateTime ADate)
{
    const QString types = ReservationSQL::NumberList(ARoomTypeNumbers);
    const QString day = ReservationSQL::Date8(ADate);
    WhereSQL().Clear();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TRoomFX.SelectCountPerCleanStatusOutOfOrderService*/SELECT COUNT(*) AS cnt, CleanStatus"));
    SelectSQL().Add(QStringLiteral("FROM Rooms WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN ReservationRoomLine WITH (NOLOCK) ON ReservationRoomLine.RoomNumber = Rooms.RoomNumber"));
    if (AHotelNumber >= 0)
        SelectSQL().Add(QStringLiteral("  AND Rooms.HotelNumber = %1").arg(AHotelNumber));
    SelectSQL().Add(QStringLiteral("  AND ReservationRoomLine.ArrivalDate <= '%1'").arg(day));
    SelectSQL().Add(QStringLiteral("  AND ReservationRoomLine.DepartureDate > '%1'").arg(day));
    SelectSQL().Add(QStringLiteral("INNER JOIN ReservationRoomLineXTab WITH (NOLOCK) ON ReservationRoomLine.LineNumber = "
                                   "ReservationRoomLineXtab.LineNumber"));
    SelectSQL().Add(QStringLiteral("  AND ReservationRoomLineXtab.GuestNumber = dbo.GetGuestNumberOfRoomLine(ReservationRoomLine."
                                   "LineNumber, ReservationRoomLineXtab.ReferenceNumber)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN Reservations WITH (NOLOCK) ON Reservations.ReferenceNumber = "
                                   "ReservationRoomlineXtab.ReferenceNumber"));
    SelectSQL().Add(QStringLiteral("  AND Reservations.GuestNumber = ReservationRoomLineXtab.GuestNumber"));
    SelectSQL().Add(QStringLiteral("  AND Reservations.Status = 5"));
    if (!types.isEmpty())
        SelectSQL().Add(QStringLiteral("WHERE Rooms.RoomTypeNumber IN (") + types + QLatin1Char(')'));
    SelectSQL().Add(QStringLiteral("GROUP BY CleanStatus"));
}

void TRoomFX::SelectCountPerRoomTypeOfRoomsOutOfOrderService(int AHotelNumber, const QString& ARoomTypeNumbers,
                                                             TDateTime ADate, bool AGroupByCleanStatus)
{
    // Only rooms of the listed room types, when there is a list: the callers' other figures
    // are of those types alone.
    const QString roomTypes = ReservationSQL::NumberList(ARoomTypeNumbers);
    const QString day = ReservationSQL::Date8(ADate);
    WhereSQL().Clear();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TRoomFX.SelectCountPerRoomTypeOfRoomsOutOfOrderService*/SELECT COUNT(*) AS cnt, "
                                   "ReferenceNumber"));
    if (AGroupByCleanStatus)
        SelectSQL().Add(QStringLiteral(", CleanStatus"));
    SelectSQL().Add(QStringLiteral("FROM Rooms WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN ReservationRoomLine WITH (NOLOCK) ON ReservationRoomLine.RoomNumber = Rooms.RoomNumber"));
    if (AHotelNumber >= 0)
        SelectSQL().Add(QStringLiteral("  AND Rooms.HotelNumber = %1").arg(AHotelNumber));
    if (!roomTypes.isEmpty())
        SelectSQL().Add(QStringLiteral("  AND Rooms.RoomTypeNumber IN (%1)").arg(roomTypes));
    SelectSQL().Add(QStringLiteral("  AND ReservationRoomLine.Arrivaldate <= '%1'").arg(day));
    SelectSQL().Add(QStringLiteral("  AND ReservationRoomLine.DepartureDate > '%1'").arg(day));
    SelectSQL().Add(QStringLiteral("INNER JOIN ReservationRoomLineXtab WITH (NOLOCK) ON ReservationRoomLineXtab.LineNumber = "
                                   "ReservationRoomLine.LineNumber"));
    SelectSQL().Add(QStringLiteral("  AND ReservationRoomLineXtab.ReferenceNumber IN (0,-2,-3,-4)"));
    SelectSQL().Add(QStringLiteral("GROUP BY ReferenceNumber"));
    if (AGroupByCleanStatus)
        SelectSQL().Add(QStringLiteral(", Rooms.CleanStatus"));
}

void TRoomFX::SelectForRoomNumberPlan(int AHotelNumber, const QString& ASubTypeNumbers)
{
    const QString subTypes = ReservationSQL::NumberList(ASubTypeNumbers);
    ClearSQL(false);
    SelectSQL().Add(QStringLiteral("SELECT r.*,rt.*, se.Name As SectorName, cs.Name AS CleaningStationName,"));
    RoomSQL::AddLines(SelectSQL(), RoomSQL::MasterSubNumberLines(QStringLiteral("r")));
    SelectSQL().Add(QStringLiteral(",dbo.GetSubTypesTextAsCSV(r.RoomNumber) as RoomSubTypeText"));
    SelectSQL().Add(QStringLiteral("FROM Rooms r") + GetTableHintSQL());
    SelectSQL().Add(QStringLiteral("INNER JOIN RoomTypes rt WITH (NOLOCK) ON r.RoomTypeNumber = rt.RoomTypeNumber"));
    SelectSQL().Add(QStringLiteral("LEFT OUTER JOIN Sectors se WITH (NOLOCK) ON r.Sector = se.SectorNumber"));
    SelectSQL().Add(QStringLiteral("LEFT OUTER JOIN CleaningStations cs WITH (NOLOCK) ON r.CleaningStation = cs.CleaningStationNumber"));
    if (!subTypes.isEmpty()) {
        SelectSQL().Add(QStringLiteral("INNER JOIN RoomRoomSubTypeXTab WITH (NOLOCK) ON RoomRoomSubTypeXTab.RoomNumber = r.RoomNumber"));
        SelectSQL().Add(QStringLiteral("  AND RoomRoomSubTypeXTab.SubTypeNumber IN (") + subTypes + QLatin1Char(')'));
    }
    if (AHotelNumber >= 0)
        WhereSQL().Add(QStringLiteral("WHERE (r.HotelNumber = %1 OR r.HotelNumber IS NULL)").arg(AHotelNumber));
    SetOrderBySQL(QStringLiteral("ORDER BY MasterNumber, SubNumber"));
}

void TRoomFX::SelectForLongstay(TDateTime AArrivalDate, TDateTime ADepartureDate, int AHotelCustomerNumber,
                                const QString& ARoomTypeNumbers, TRoomNumberPlanFrequence AFrequence)
{
    const QString types = ReservationSQL::NumberList(ARoomTypeNumbers);
    QString key;
    QString keyValue;
    switch (AFrequence) {
    case TRoomNumberPlanFrequence::rnfDay:
        key = QStringLiteral("CurrentDateView");
        keyValue = QStringLiteral("'D' + FORMAT(@TmpDate, 'yyyy-dd-MM')");
        break;
    case TRoomNumberPlanFrequence::rnfWeek:
        // The ISO 8601 week-numbering year is the year of the week's Thursday.
        key = QStringLiteral("WeekNo");
        keyValue = QStringLiteral("'D' + CAST(DATEPART(year, DATEADD(day, 26 - DATEPART(isoww, @TmpDate), @TmpDate)) AS VARCHAR(4)) "
                                  "+ '-' + RIGHT('0' + CAST(DATEPART(isoww, @TmpDate) AS VARCHAR(2)), 2)");
        break;
    case TRoomNumberPlanFrequence::rnfMonth:
        key = QStringLiteral("MonthNo");
        keyValue = QStringLiteral("'D' + FORMAT(@tmpDate, 'yyyy-MM')");
        break;
    }
    // The batch before the room joins and after them; {K} is the period key column, {V}
    // the expression of its value.
    const QString head = QStringLiteral(R"(DECLARE @cols AS NVARCHAR(MAX)
DECLARE  @query  AS NVARCHAR(MAX)
DECLARE @EndDate DateTime = :EndDate
DECLARE @TmpDate DateTime = :StartDate
DECLARE @Dates TABLE
(
CurrentDate datetime PRIMARY KEY,
CurrentDateStr VARCHAR(8),
{K} VARCHAR(20)
)
WHILE @TmpDate <= @EndDate
BEGIN
INSERT INTO @Dates
VALUES (@TmpDate,
convert(VARCHAR(20), @TmpDate, 112),
{V}
)
SET @TmpDate = DATEADD(day, 1, @TmpDate)
END;
WITH t1 AS
(SELECT CurrentDate,
QUOTENAME({K}) AS FieldName,
ROW_NUMBER() OVER(PARTITION BY {K} ORDER BY CurrentDate ASC) as RowNo
FROM @Dates)
Select @cols =  STUFF((SELECT ',' + FieldName
From  T1
WHERE RowNo = 1
ORDER BY CurrentDate
FOR XML PATH(''), TYPE
).value('.', 'NVARCHAR(MAX)'
), 1, 1, '')
SELECT RoomNumber,  Referencenumber, guestnumber,{K}, count(*) Roomcount
INTO #TEMP
FROM (
SELECT rl.RoomNumber,
rlx.ReferenceNumber, rlx.GuestNUmber,
{K},
ROW_NUMBER() OVER(PARTITION BY RoomNumber, r.ReferenceNumber, r.GuestNumber, {K}
ORDER BY RoomNumber, r.ReferenceNumber, r.GuestNumber, {K} ASC) as RowNo
FROM RESERVATIONROOMLINE rl (NOLOCK)
INNER JOIN RESERVATIONROOMLINEXTAB rlx (NOLOCK) On rlx.LINENUMBER = rl.LINENUMBER
INNER JOIN RESERVATIONS r (NOLOCK) ON r.ReferenceNumber = rlx.ReferenceNumber AND r.GuestNumber = rlx.GuestNumber AND Status < 6
INNER JOIN @Dates D ON CurrentDateStr >= rl.ArrivalDate AND CurrentDateStr < rl.DepartureDate
WHERE rl.RoomNumber > 0) a
WHERE RowNo = 1
GROUP BY RoomNumber,  Referencenumber, guestnumber,{K}
SELECT RoomNumber, {K},
Sum(RoomCount) SumCount, MIN(CONCAT(ReferenceNumber, '/', GuestNumber)) AS RefNo
INTO #T1
FROM #TEMP
GROUP BY RoomNumber, {K}
SELECT RoomNumber, {K},
CASE WHEN SumCount = 1 THEN RefNo ELSE CAST(SumCount AS VARCHAR) END AS Content
INTO #T2
FROM #T1
SET @query = 'select ro.RoomNumber, number, ro.RoomTypeNumber, Type, ' + @cols + '
from (SELECT RoomNumber, {K}, Content
FROM #T2) AS Src
pivot
(
 min(Content)
for {K} in (' + @cols + ')
) p
RIGHT OUTER JOIN Rooms ro (NOLOCK) ON p.RoomNumber = ro.RoomNumber)");
    const QString tail = QStringLiteral(R"(order by number'
EXECUTE(@query)
DROP TABLE #temp
DROP TABLE #T1
DROP TABLE #T2)");
    QStringList lines = QString(head).replace(QLatin1String("{V}"), keyValue).replace(QLatin1String("{K}"), key).split(u'\n');
    if (types.isEmpty() && AHotelCustomerNumber > 0)
        lines << QStringLiteral("INNER JOIN Customer c (NOLOCK) On ro.HoteLNumber = c.HotelNumber AND c.CustomerNumber = %1")
                     .arg(AHotelCustomerNumber);
    lines << QStringLiteral("INNER JOIN RoomTypes rt (NOLOCK) ON ro.RoomTypeNumber = rt.RoomTypeNumber");
    if (!types.isEmpty())
        lines << QStringLiteral("WHERE ro.RoomTypeNumber IN (%1)").arg(types);
    lines << tail.split(u'\n');
    ClearSQL(false);
    RoomSQL::AddLines(SelectSQL(), lines);
    PrepareStatement();
    ParamByName(QStringLiteral("StartDate")).SetAsSQLTimeStamp(DateOf(AArrivalDate));
    ParamByName(QStringLiteral("EndDate")).SetAsSQLTimeStamp(DateOf(ADepartureDate));
}

void TRoomFX::SelectForMC(int AHotelNumber, TDateTime ADate, TPreparedQueries APreparedQueries)
{
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT r.*, c.FIRSTNAME + ' ' + c.LASTNAME AS CustomerName, s.Name AS SectorName"));
    const struct {
        TPreparedQuery Query;
        const char* Prefix;
        int Sentinel;
    } sentinels[] = {{TPreparedQuery::pqOOO, "OOO", RoomLineSentinel::OutOfOrder},
                     {TPreparedQuery::pqOFS, "OFS", RoomLineSentinel::OutForService}};
    bool period = false;
    for (const auto& s : sentinels) {
        if (!APreparedQueries.Contains(s.Query))
            continue;
        period = true;
        const QString join = QStringLiteral("INNER JOIN ReservationRoomLineXTab rlx WITH (NOLOCK) on rl.LINENUMBER = rlx.LINENUMBER "
                                            "AND rlx.ReferenceNumber = %1").arg(s.Sentinel);
        const QStringList periodLines{
            RoomSQL::TouchesPeriod(QString(), QStringLiteral("Departure"), QStringLiteral("Arrival")),
            QStringLiteral("ORDER BY RL.LINENUMBER DESC)")};
        SelectSQL().Add(QStringLiteral(",ISNULL((SELECT TOP 1 RL.LINENUMBER FROM ReservationRoomline RL WITH (NOLOCK)"));
        SelectSQL().Add(join);
        SelectSQL().Add(QStringLiteral("WHERE r.RoomNumber = rl.RoomNumber"));
        RoomSQL::AddLines(SelectSQL(), periodLines);
        SelectSQL().Add(QStringLiteral(", 0) AS Is%1 ").arg(QLatin1String(s.Prefix)));
        SelectSQL().Add(QStringLiteral(",ISNULL((SELECT TOP 1 iu.Note FROM InUseNote iu WITH (NOLOCK)"));
        SelectSQL().Add(QStringLiteral("INNER JOIN InUseNoteXTAB iux WITH (NOLOCK) on iux.NoteNumber = iu.NoteNumber"));
        SelectSQL().Add(QStringLiteral("INNER JOIN ReservationRoomline rl WITH (NOLOCK) on iux.ObjectNumber = rl.LINENUMBER AND "
                                       "iux.ObjectType = 0 AND r.RoomNumber = rl.RoomNumber"));
        SelectSQL().Add(join);
        RoomSQL::AddLines(SelectSQL(), periodLines);
        SelectSQL().Add(QStringLiteral(", '') AS %1Note ").arg(QLatin1String(s.Prefix)));
    }
    SelectSQL().Add(QStringLiteral("FROM Rooms r WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("LEFT OUTER JOIN Customer c WITH (NOLOCK) ON r.CustomerNumber = c.CustomerNumber"));
    SelectSQL().Add(QStringLiteral("LEFT OUTER JOIN Sectors s WITH (NOLOCK) on r.Sector = s.SectorNumber"));
    SelectHotelNumber(AHotelNumber, QStringLiteral("r"));
    OrderByNumber();
    PrepareStatement();
    if (period) {
        ParamByName(QStringLiteral("Arrival")).SetAsSQLTimeStamp(ADate);
        ParamByName(QStringLiteral("Departure")).SetAsSQLTimeStamp(ADate);
    }
}

void TRoomFX::SelectWithCleaningTodo(TDateTime ADate, int AHotelNumber, bool AGroupByState)
{
    const QString secondLine = QStringLiteral(
        "Rooms.Description, Rooms.RoomSize, Rooms.Sector, Rooms.CleaningStation, Rooms.CustomerNumber, Rooms.ELECTRICITY, "
        "Rooms.LINK, Rooms.CleanStatus, Rooms.Extrabeds,");
    WhereSQL().Clear();
    SelectSQL().Add(this, QStringLiteral("SelectWithCleaningTodo"),
                    QStringLiteral("SELECT DISTINCT Rooms.RoomNumber, Rooms.Number, Rooms.Name, Rooms.RoomTypeNumber,"));
    SelectSQL().Add(secondLine);
    SelectSQL().Add(QStringLiteral("Rooms.SideHouseNumber, Rooms.SideHouseCleanStatus, Rooms.PeriodiclyOutOfOrder, "
                                   "Rooms.HotelNumber, Rooms.KeyPuncher, Rooms.OwnerSettlementPercent, "
                                   "Rooms.OwnerSettlementType "));
    if (AGroupByState)
        SelectSQL().Add(QStringLiteral(", COUNT(*) AS cnt, Followup.State, ISNULL(Followup.Deviation, 0) as Deviation"));
    SelectSQL().Add(QStringLiteral("FROM Rooms WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN FollowupRoomsXtab  WITH (NOLOCK) ON FollowupRoomsXtab.FK_RoomNumber = Rooms.RoomNumber"));
    SelectSQL().Add(QStringLiteral("INNER JOIN Followup  WITH (NOLOCK) ON Followup.FollowupNumber = "
                                   "FollowupRoomsXtab.FK_FollowupNumber"));
    SelectSQL().Add(QStringLiteral("  AND FollowUp.[Date] = '%1'").arg(ReservationSQL::Date8(ADate)));
    if (AHotelNumber >= 0)
        SelectSQL().Add(QStringLiteral("WHERE Rooms.HotelNumber = %1").arg(AHotelNumber));
    if (AGroupByState) {
        SelectSQL().Add(QStringLiteral("GROUP BY Rooms.RoomNumber, Rooms.Number, Rooms.Name, Rooms.RoomTypeNumber,"));
        SelectSQL().Add(secondLine);
        SelectSQL().Add(QStringLiteral("Rooms.SideHouseNumber, Rooms.SideHouseCleanStatus, Rooms.PeriodiclyOutOfOrder, "
                                       "Rooms.HotelNumber,"));
        SelectSQL().Add(QStringLiteral("Rooms.KeyPuncher, Rooms.OwnerSettlementPercent, Rooms.OwnerSettlementType, "
                                       "Followup.State, ISNULL(Followup.Deviation, 0)"));
    }
}

void TRoomFX::SelectRoomsWithWareCleanStatus(TDateTime ADate)
{
    ClearSQL(false);
    SelectSQL().Add(QStringLiteral("SELECT Ware.CleaningStatus, Rooms.RoomNumber"));
    SelectSQL().Add(QStringLiteral("FROM ArrangementLines WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN ArrangementReservationsXtab WITH (NOLOCK) ON ArrangementLines.ArrangementLineNumber = "
                                   "ArrangementReservationsXtab.ArrangementLineNumber"));
    SelectSQL().Add(QStringLiteral("INNER JOIN RESERVATIONROOMLINEXTAB WITH (NOLOCK) ON RESERVATIONROOMLINEXTAB.ReferenceNumber = "
                                   "ArrangementReservationsXtab.ReferenceNumber AND RESERVATIONROOMLINEXTAB.GuestNumber = "
                                   "ArrangementReservationsXtab.GuestNumber"));
    SelectSQL().Add(QStringLiteral("INNER JOIN ReservationRoomLine WITH (NOLOCK) ON RESERVATIONROOMLINEXTAB.Linenumber = "
                                   "ReservationRoomLine.LineNumber"));
    SelectSQL().Add(QStringLiteral("INNER JOIN Ware WITH (NOLOCK) ON ware.WareNumber = ArrangementLines.WareNumber"));
    SelectSQL().Add(QStringLiteral("INNER JOIN Rooms WITH (NOLOCK) ON ReservationRoomLine.RoomNumber = Rooms.RoomNumber"));
    WhereSQL().Add(QStringLiteral("WHERE ISNULL(Ware.CleaningStatus, -1) > -1"));
    WhereSQL().Add(QStringLiteral("AND ArrangementLines.Date = '%1'").arg(ReservationSQL::Date8(ADate)));
}

void TRoomFX::SelectForInUsePlan(const QString& ARoomTypeNumbers, TDateTime AStartDate, TDateTime AEndDate)
{
    const QString types = ReservationSQL::NumberList(ARoomTypeNumbers);
    ClearSQL(false);
    SelectSQL().Add(QStringLiteral("EXEC dbo.GetOutOfOrder :ARoomTypeCSV, :AStartDate, :AEndDate, 0"));
    PrepareStatement();
    ParamByName(QStringLiteral("ARoomTypeCSV")).SetAsString(types);
    ParamByName(QStringLiteral("AStartDate")).SetAsSQLTimeStamp(AStartDate);
    ParamByName(QStringLiteral("AEndDate")).SetAsSQLTimeStamp(AEndDate);
}

void TRoomFX::SelectForSummerHousePortalOTA(int ARequestorID)
{
    // The alias kind of rooms in OTAAliases.
    constexpr int RoomAliasKind = 17;
    ClearSQL(false);
    SelectSQL().Add(QStringLiteral("/*TRoomFX.SelectForSummerHousePortalOTA*/SELECT Rooms.RoomNumber, Rooms.Number, "
                                   "OTAAliases.Alias, Aux2, Aux3, AUX4,"));
    SelectSQL().Add(QStringLiteral("RoomTypes.MinPax, RoomTypes.MaxPax, RoomTypes.MaxAdult,"));
    SelectSQL().Add(QStringLiteral("Rooms.NumberOfPets, Rooms.NumberOfBedRooms,"));
    SelectSQL().Add(QStringLiteral("Countries.ISO_3166_A2, RoomTypes.HotelNumber,"));
    SelectSQL().Add(QStringLiteral("Address.*"));
    SelectSQL().Add(QStringLiteral("FROM OTAAliases WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN Rooms WITH (NOLOCK) ON Rooms.RoomNumber = OTAAliases.FK_LookupID"));
    SelectSQL().Add(QStringLiteral("INNER JOIN RoomTypes WITH (NOLOCK) ON RoomTypes.RoomTypeNumber = Rooms.RoomTypeNumber"));
    SelectSQL().Add(QStringLiteral("LEFT OUTER JOIN Address WITH (NOLOCK) ON Address.Id = Rooms.FK_AddressId"));
    SelectSQL().Add(QStringLiteral("INNER JOIN Countries WITH (NOLOCK) ON Countries.CountryNumber = Address.FK_CountryNumber"));
    SelectSQL().Add(QStringLiteral("WHERE Kind = %1").arg(RoomAliasKind));
    SelectSQL().Add(QStringLiteral("AND OTAAliases.FK_RequestorID = %1").arg(ARequestorID));
    SelectSQL().Add(QStringLiteral("ORDER BY Rooms.RoomNumber"));
}

void TRoomFX::SelectDescrForSummerHousePortalOTA(int ARoomID)
{
    // The translation type of rooms in table Translation.
    constexpr int RoomTranslationType = 11;
    ClearSQL(false);
    SelectSQL().Add(QStringLiteral("/*TRoomFX.SelectDescrForSummerHousePortalOTA*/SELECT Rooms.RoomNumber, "
                                   "Countries.ISO_3166_A2, Countries.LanguageCode,"));
    SelectSQL().Add(QStringLiteral("CASE WHEN ISNULL(Translation.Description1, '') = '' THEN"));
    SelectSQL().Add(QStringLiteral("  Rooms.Description"));
    SelectSQL().Add(QStringLiteral("ELSE"));
    SelectSQL().Add(QStringLiteral("  Translation.Description1"));
    SelectSQL().Add(QStringLiteral("END AS TranslatedDescription"));
    SelectSQL().Add(QStringLiteral("FROM Rooms WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("LEFT OUTER JOIN Translation WITH (NOLOCK) ON Translation.ObjectNumber = Rooms.RoomNumber"));
    SelectSQL().Add(QStringLiteral("LEFT OUTER JOIN Countries WITH (NOLOCK) ON Countries.CountryNumber = Translation.CountryNumber"));
    SelectSQL().Add(QStringLiteral("WHERE Translation.Type = %1").arg(RoomTranslationType));
    SelectSQL().Add(QStringLiteral("AND Rooms.RoomNumber = %1").arg(ARoomID));
}

void TRoomFX::SelectOOORoomsOnDeparture(TDateTime ADate)
{
    ClearSQL(false);
    SelectSQL().Add(QStringLiteral("SELECT DISTINCT RoomNumber FROM ReservationRoomline rl  WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN ReservationRoomlineXtab rlx WITH (NOLOCK) ON RL.LINENUMBER = rlx.LINENUMBER and "
                                   "ReferenceNumber = 0"));
    SelectSQL().Add(QStringLiteral("WHERE DepartureDate='%1'").arg(ReservationSQL::Date8(ADate)));
    SelectSQL().Add(QStringLiteral("AND RoomNumber NOT IN (SELECT RoomNumber FROM Rooms WITH (NOLOCK) WHERE "
                                   "ISNULL(CustomerNumber,0) > 0)"));
}

void TRoomFX::SelectWithStayCleanInterval()
{
    ClearSQL(false);
    SelectSQL().Add(QStringLiteral("SELECT RoomNumber FROM ROOMS r WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN ROOMTYPES rt WITH (NOLOCK) ON r.RoomTypeNumber = rt.RoomTypeNumber"));
    SelectSQL().Add(QStringLiteral("AND rt.StayCleanInterval > 0"));
}

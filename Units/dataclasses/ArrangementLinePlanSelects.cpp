// The arrangement-line selects across reservations: the booked quantities of a time window,
// the banquet and food-and-beverage plans, the ware plan, the room-service list and the
// database's linked-ware plan and ware statistics.
//
// Callers hand in their criteria as comma lists; each is read as whole numbers and written
// back as such (TIntegerList), so that no list text reaches a statement as SQL.
#include "Units/dataclasses/ArrangementLineFX.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/StringResCL.h"
#include "Units/foundation/IntegerCL.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace {

const QString DateFormat = QStringLiteral("yyyymmdd");
// Stored times are "hh:nn" whatever the workstation's time format.
const QString TimeFormat = QStringLiteral("hh:nn");
// A hotel list of this one number is every hotel.
constexpr int64_t AllHotels = -4;
// The ware plan's window that ends at midnight ends at the day's last minute.
const QString Midnight = QStringLiteral("00:00");
const QString DayEnd = QStringLiteral("23:59");
constexpr int Cancelled = static_cast<int>(TReservationStatus::rsCancelled);
constexpr int NoShow = static_cast<int>(TReservationStatus::rsNoShow);
constexpr int OutOfHouse = static_cast<int>(TReservationStatus::rsOutOfHouse);
constexpr int Tentative = static_cast<int>(TReservationStatus::rsTentative);
// ReservationAddressXTab.AddressTypeNumber of the guest's own address.
constexpr int GuestAddress = static_cast<int>(TAddressType::atGuest);
// Customer.CustomerTypeNumber of a hotel's own customer row.
constexpr int HotelCustomer = 7;

// A line without end time: DepartureTime Null, blank or shorter than "hh:nn".
const QString NoEndTime = QStringLiteral("LEN(ISNULL(ArrangementLines.DepartureTime, '')) < 5");
const QString OnRoomLine = QStringLiteral("ArrangementLines.ArrangementLineNumber IN (SELECT ArrangementLineNumber FROM ArrangementRoomXtab WITH (NOLOCK))");

QString Date8(TDateTime ADate)
{
    return FormatDateTime(DateFormat, ADate);
}

bool HasTimeOfDay(TDateTime ADate)
{
    const double value = double(ADate);
    return value - std::floor(value) > 0;
}

// The list as a number list for IN; empty for an empty text.
QString Numbers(const QString& ACSV)
{
    return TIntegerList::Parse(ACSV).CSV();
}

// The hotel list; empty for every hotel (an empty list or "-4").
QString Hotels(const QString& ACSV)
{
    const TIntegerList hotels = TIntegerList::Parse(ACSV);
    if (hotels.Count() == 1 && hotels.Items().first() == AllHotels)
        return QString();
    return hotels.CSV();
}

// The lines in the window from AFrom to ATo (SQL texts of "hh:nn"): those that start before
// its end and end after its start, and those without end time unless AEndRequired.
QString TimeWindow(const QString& AFrom, const QString& ATo, bool AEndRequired)
{
    const QString overlap = QStringLiteral("(NOT %1 AND ArrangementLines.Time < %2 AND ArrangementLines.DepartureTime > %3)")
                                .arg(NoEndTime, ATo, AFrom);
    if (AEndRequired)
        return QStringLiteral("AND ") + overlap;
    return QStringLiteral("AND (%1 OR %2)").arg(overlap, NoEndTime);
}

// What OpenBetweenDates and SelectForBanketPlan share.
struct TBookedLines {
    const char* Method;
    TDateTime Start, End;
    QString Status;   // the status condition, "AND ..."
    bool UseWareGroups;
    QString Items, Hotels, WareTypes;
    bool EndRequired;
    int Reference;
    bool MainCourse;
};

QStringList BookedLinesSQL(const TBookedLines& A)
{
    const QString hotels = Hotels(A.Hotels);
    const TIntegerList types = TIntegerList::Parse(A.WareTypes);
    const QString items = Numbers(A.Items);
    const bool mainCourse = A.MainCourse && A.Reference > 0;
    QStringList sql;
    sql << QStringLiteral("/*TArrangementLineFX.%1*/SELECT DISTINCT ArrangementLines.ArrangementLineNumber, ArrangementLines.[Date], "
                          "ArrangementLines.Time, ArrangementLines.DepartureTime, ArrangementLines.Pieces, ArrangementLines.WareNumber, "
                          "ArrangementReservationsXtab.ReferenceNumber, WareGroups.WareGroupNumber, Ware.WareLinkNumber, Ware.Payment")
               .arg(QLatin1String(A.Method))
        << QStringLiteral("FROM ArrangementReservationsXtab WITH (NOLOCK)")
        << QStringLiteral("LEFT OUTER JOIN RESERVATIONS WITH (NOLOCK) ON RESERVATIONS.ReferenceNumber = ArrangementReservationsXtab.ReferenceNumber "
                          "AND RESERVATIONS.GuestNumber = ArrangementReservationsXtab.GuestNumber");
    sql << QStringLiteral("LEFT OUTER JOIN ArrangementLines WITH (NOLOCK) ON ArrangementLines.ArrangementLineNumber = "
                          "ArrangementReservationsXtab.ArrangementLineNumber")
        << QStringLiteral("INNER JOIN Ware WITH (NOLOCK) ON Ware.WareNumber = ArrangementLines.WareNumber")
        << QStringLiteral("LEFT OUTER JOIN WareGroups WITH (NOLOCK) ON WareGroups.WareGroupNumber = Ware.WareGroupNumber");
    if (!hotels.isEmpty() || mainCourse) {
        sql << QStringLiteral("INNER JOIN ReservationMain WITH (NOLOCK) ON ReservationMain.ReferenceNumber = ArrangementReservationsXtab.ReferenceNumber");
        if (!hotels.isEmpty())
            sql << QStringLiteral("  AND ReservationMain.HotelNumber IN (%1)").arg(hotels);
        if (mainCourse)
            sql << QStringLiteral("INNER JOIN ReservationReservationXtab WITH (NOLOCK) ON ReservationReservationXtab.FK_ReferenceNumberSub = "
                                  "ReservationMain.ReferenceNumber AND ReservationReservationXtab.FK_ReferenceNumber = %1")
                       .arg(A.Reference);
    }
    sql << QStringLiteral("WHERE ArrangementLines.[Date] >= '%1' AND ArrangementLines.[Date] <= '%2'").arg(Date8(A.Start), Date8(A.End));
    if (A.Reference > 0 && !A.MainCourse)
        sql << QStringLiteral("AND ArrangementReservationsXtab.ReferenceNumber = %1").arg(A.Reference);
    sql << A.Status;
    if (HasTimeOfDay(A.Start))
        sql << TimeWindow(QuotedStr(FormatDateTime(TimeFormat, A.Start)), QuotedStr(FormatDateTime(TimeFormat, A.End)), A.EndRequired);
    // Ware types stand for the groups when every one is a type (above 0).
    bool byTypes = !types.IsEmpty();
    for (const int64_t type : types.Items())
        byTypes = byTypes && type > 0;
    if (A.UseWareGroups && byTypes)
        sql << QStringLiteral("AND Ware.Type IN (%1)").arg(types.CSV());
    else if (A.UseWareGroups && !items.isEmpty())
        sql << QStringLiteral("AND WareGroups.WareGroupNumber IN (%1)").arg(items);
    else if (!A.UseWareGroups && !items.isEmpty())
        sql << QStringLiteral("AND ArrangementLines.WareNumber IN (%1)").arg(items);
    return sql;
}

void SetSelect(TStringListFX& ASQL, const QStringList& ALines)
{
    ASQL.BeginUpdate();
    ASQL.Clear();
    for (const QString& line : ALines)
        ASQL.Add(line);
    ASQL.EndUpdate();
}

// The pieces of the room-service list's sort columns, as the window joins them.
const QStringList& RoomServiceSortColumns()
{
    static const QStringList columns{QStringLiteral("GuestName"), QStringLiteral("RoomNumberSort"), QStringLiteral("RESERVATIONS.ReferenceNumber"),
                                     QStringLiteral("[Time]"), QStringLiteral("WareGroups.SortNumber, Ware.SortNumber")};
    return columns;
}

}   // namespace

void TArrangementLineFX::OpenBetweenDates(TDateTime aStartDate, TDateTime aEndDate, bool IncludeTentativeInArrReports, bool UseWareGroups,
                                          const QString& Items, const QString& HotelNumbersCSV, const QString& WareTypes,
                                          bool DepartureTimeRequired, bool aIncludeOutOfHouse, int aReferenceNumber,
                                          bool aSearchMainCourseReference)
{
    QString status = aIncludeOutOfHouse ? QStringLiteral("AND RESERVATIONS.Status NOT IN (%1, %2)").arg(Cancelled).arg(NoShow)
                                        : QStringLiteral("AND RESERVATIONS.Status NOT IN (%1, %2, %3)").arg(OutOfHouse).arg(Cancelled).arg(NoShow);
    if (!IncludeTentativeInArrReports)
        status += QStringLiteral(" AND RESERVATIONS.Status <> %1").arg(Tentative);
    SetSelect(SelectSQL(), BookedLinesSQL({"OpenBetweenDates", aStartDate, aEndDate, status, UseWareGroups, Items, HotelNumbersCSV, WareTypes,
                                           DepartureTimeRequired, aReferenceNumber, aSearchMainCourseReference}));
}

void TArrangementLineFX::SelectForBanketPlan(TDateTime AStartDate, TDateTime AEndDate, const QString& AStatuses, bool AUseWareGroups,
                                             const QString& AItems, const QString& AHotelNumbersCSV, const QString& AWareTypes,
                                             int AReferenceNumber, bool ASearchMainCourseReference)
{
    // The caller names at least one status; none matches nothing.
    const QString status = QStringLiteral("AND RESERVATIONS.Status IN (%1)").arg(TIntegerList::Parse(AStatuses).CSVOr(QStringLiteral("-1")));
    SetSelect(SelectSQL(), BookedLinesSQL({"SelectForBanketPlan", AStartDate, AEndDate, status, AUseWareGroups, AItems, AHotelNumbersCSV,
                                           AWareTypes, false, AReferenceNumber, ASearchMainCourseReference}));
}

void TArrangementLineFX::OpenBetweenDatesSP(TDateTime aStartDate, TDateTime aEndDate, int aHotelNumber, bool aUseTimeFields,
                                            TWarePlanSearchType ASearchType, const QString& ASearchReferenceNumberCSV)
{
    const QString references = Numbers(ASearchReferenceNumberCSV);
    SelectSQL().SetText(QStringLiteral("/*%1.OpenBetweenDatesSP(*/EXEC ArrangementCalcLinkedWares '%2', '%3',%4,%5,%6, '%7'")
                            .arg(ClassName(), Date8(aStartDate), Date8(aEndDate))
                            .arg(aHotelNumber)
                            .arg(aUseTimeFields ? 1 : 0)
                            .arg(static_cast<int>(ASearchType))
                            .arg(references));
    WhereSQL().Clear();
}

void TArrangementLineFX::SelectForFBReport(TDateTime AFromDate, TDateTime AToDate, const QString& aHotelNumbersStr,
                                           const QString& aReservationStatusStr, const QString& aRoomNumberCSV, const QString& AWareLinkGroupCSV)
{
    const QString hotels = Hotels(aHotelNumbersStr);
    const QString statuses = Numbers(aReservationStatusStr);
    const QString rooms = Numbers(aRoomNumberCSV);
    const QString groups = Numbers(AWareLinkGroupCSV);
    QStringList sql;
    sql << QStringLiteral("/*TArrangementLineFX.SelectForFBReport*/SELECT DISTINCT ReservationMain.ReservationType, Reservations.ReferenceNumber, "
                          "ArrangementLines.Date, WareLinkGroup.SortNumber AS WareLinkNumber, ArrangementLines.ArrangementLineNumber, "
                          "ArrangementLines.Pieces, Reservations.ArrivalDate, CASE WHEN Packets.ArrangementLineNumber IS NULL THEN "
                          "ArrangementReservationsXtab.GuestNumber ELSE 0 END AS GuestNumber, CASE WHEN Packets.ArrangementLineNumber IS NULL "
                          "THEN 0 ELSE 1 END AS PacketLine, WareLinkGroup.Id AS WareLinkGroupId")
        << QStringLiteral("FROM ArrangementLines WITH (NOLOCK)")
        << QStringLiteral("INNER JOIN ArrangementReservationsXtab WITH (NOLOCK) ON ArrangementReservationsXtab.ArrangementLineNumber = "
                          "ArrangementLines.ArrangementLineNumber")
        << QStringLiteral("LEFT OUTER JOIN (SELECT DISTINCT ArrangementLineNumber FROM ArrangementRoomXtab WITH (NOLOCK)) Packets ON "
                          "Packets.ArrangementLineNumber = ArrangementLines.ArrangementLineNumber")
        << QStringLiteral("INNER JOIN Reservations WITH (NOLOCK) ON Reservations.ReferenceNumber = ArrangementReservationsXtab.ReferenceNumber");
    if (!statuses.isEmpty())
        sql << QStringLiteral("  AND Reservations.Status IN (%1)").arg(statuses);
    sql << QStringLiteral("INNER JOIN ReservationMain WITH (NOLOCK) ON ReservationMain.ReferenceNumber = Reservations.ReferenceNumber");
    if (!hotels.isEmpty())
        sql << QStringLiteral("  AND ISNULL(ReservationMain.HotelNumber, -1) IN (%1)").arg(hotels);
    sql << QStringLiteral("INNER JOIN Ware WITH (NOLOCK) ON Ware.WareNumber = ArrangementLines.WareNumber AND Ware.WareLinkNumber IS NOT NULL")
        << QStringLiteral("INNER JOIN WareLinkGroup WITH (NOLOCK) ON WareLinkGroup.Id = Ware.WareLinkNumber");
    if (!groups.isEmpty())
        sql << QStringLiteral("  AND WareLinkGroup.Id IN (%1)").arg(groups);
    // A room list keeps the guest rows whose room lines have one of its rooms.
    if (!rooms.isEmpty())
        sql << QStringLiteral("INNER JOIN ReservationRoomLineXTab WITH (NOLOCK) ON ReservationRoomLineXTab.ReferenceNumber = Reservations.ReferenceNumber "
                              "AND ReservationRoomLineXTab.GuestNumber = Reservations.GuestNumber")
            << QStringLiteral("INNER JOIN ReservationRoomLine WITH (NOLOCK) ON ReservationRoomLine.LineNumber = ReservationRoomLineXTab.LineNumber "
                              "AND ReservationRoomLine.RoomNumber IN (%1)")
                   .arg(rooms);
    sql << QStringLiteral("WHERE ArrangementLines.[Date] >= '%1' AND ArrangementLines.[Date] <= '%2'").arg(Date8(AFromDate), Date8(AToDate))
        << QStringLiteral("GROUP BY Reservations.ReferenceNumber, ArrangementLines.Date, ArrangementLines.Pieces, ReservationMain.ReservationType, "
                          "Reservations.ArrivalDate, WareLinkGroup.SortNumber, ArrangementLines.ArrangementLineNumber, "
                          "ArrangementReservationsXtab.GuestNumber, WareLinkGroup.Id, Packets.ArrangementLineNumber")
        << QStringLiteral("ORDER BY ArrangementLines.ArrangementLineNumber");
    SetSelect(SelectSQL(), sql);
}

void TArrangementLineFX::SelectForWarePlan(const QString& aWareTypeStr, const QString& aHotelNumberStr, const QString& aDepartmentStr,
                                           const QString& aWareGrpStr, const QString& aWareStr, TDateTime aFromTime, TDateTime aToTime,
                                           const QString& aReservationStatusCSV, bool aUseTime, bool aIncludeLinesWithOutDepartment,
                                           bool aSortByDepartment, TReservationTypeSet aReservationTypeSet, TDateTime aStartDate,
                                           TDateTime aEndDate, bool aShowArrTime, bool AExludeWareLinkGroups, bool AShowOnlyOncePerDepartment,
                                           TWarePlanSearchType ASearchType, const QString& ASearchReferenceNumberCSV)
{
    const QString wareTypes = Numbers(aWareTypeStr);
    const QString hotels = Hotels(aHotelNumberStr);
    const QString departments = Numbers(aDepartmentStr);
    const QString groups = Numbers(aWareGrpStr);
    const QString excludedWares = Numbers(aWareStr);
    const QString statuses = Numbers(aReservationStatusCSV);
    const QString references = Numbers(ASearchReferenceNumberCSV);
    const QString types = TStringRes::ReservationTypeToCSV(aReservationTypeSet);
    QStringList sql;
    sql << QStringLiteral("/*TArrangementLineFX.SelectForWarePlan*/SELECT DISTINCT ArrangementLines.ArrangementLineNumber, ArrangementLines.Date, "
                          "ArrangementLines.WareText, ArrangementLines.Pieces, WAREGROUPS.SortNumber AS WareGroupSortNumber, "
                          "Ware.SortNumber AS WareSortNumber, ArrangementLines.WareNumber, Ware.WareName, WAREGROUPS.WareGroupNumber, "
                          "WareGroups.Text AS WareGroupText");
    if (aShowArrTime)
        sql << QStringLiteral(", ArrangementLines.Time, ArrangementLines.DepartureTime");
    if (aSortByDepartment && !AShowOnlyOncePerDepartment)
        sql << QStringLiteral(", ad.*, d.Name AS DepartmentName");
    else if (aSortByDepartment) {
        // The line's first department by sort number, among those asked for.
        const QString first = QStringLiteral("(SELECT TOP 1 d1.%1 FROM ArrangementLineDepartmentXTab ad1 WITH (NOLOCK) INNER JOIN Departments d1 "
                                             "WITH (NOLOCK) ON d1.PK_Department = ad1.FK_DepartmentNumber WHERE ad1.FK_ArrangementLineNumber = "
                                             "ArrangementLines.ArrangementLineNumber%2 ORDER BY d1.SortNumber, d1.PK_Department)");
        const QString among = departments.isEmpty() ? QString() : QStringLiteral(" AND d1.PK_Department IN (%1)").arg(departments);
        sql << QStringLiteral(", %1 AS DepartmentName, %2 AS FK_DepartmentNumber")
                   .arg(first.arg(QStringLiteral("Name"), among), first.arg(QStringLiteral("PK_Department"), among));
    }
    sql << QStringLiteral("FROM ArrangementReservationsXtab WITH (NOLOCK)")
        << QStringLiteral("INNER JOIN RESERVATIONS WITH (NOLOCK) ON RESERVATIONS.ReferenceNumber = ArrangementReservationsXtab.ReferenceNumber "
                          "AND RESERVATIONS.GuestNumber = ArrangementReservationsXtab.GuestNumber");
    if (!statuses.isEmpty())
        sql << QStringLiteral("  AND Reservations.Status IN (%1)").arg(statuses);
    sql << QStringLiteral("INNER JOIN RESERVATIONMAIN WITH (NOLOCK) ON RESERVATIONMAIN.ReferenceNumber = ArrangementReservationsXtab.ReferenceNumber");
    if (!hotels.isEmpty())
        sql << QStringLiteral("  AND ReservationMain.HotelNumber IN (%1)").arg(hotels);
    if (!types.isEmpty())
        sql << QStringLiteral("  AND ReservationMain.ReservationType IN (%1)").arg(types);
    sql << QStringLiteral("INNER JOIN ArrangementLines WITH (NOLOCK) ON ArrangementLines.ArrangementLineNumber = "
                          "ArrangementReservationsXtab.ArrangementLineNumber AND ArrangementLines.WareNumber > 0");
    if (!excludedWares.isEmpty())
        sql << QStringLiteral("  AND ArrangementLines.WareNumber NOT IN (%1)").arg(excludedWares);
    sql << QStringLiteral("  AND ArrangementLines.[Date] >= :FromDate") << QStringLiteral("  AND ArrangementLines.[Date] <= :ToDate");
    if (aUseTime)
        sql << QStringLiteral("  ") + TimeWindow(QStringLiteral(":FromTime"), QStringLiteral(":ToTime"), false);
    sql << QStringLiteral("INNER JOIN Ware WITH (NOLOCK) ON Ware.WareNumber = ArrangementLines.WareNumber");
    if (!wareTypes.isEmpty())
        sql << QStringLiteral("  AND Ware.Type IN (%1)").arg(wareTypes);
    if (AExludeWareLinkGroups)
        sql << QStringLiteral("  AND ISNULL(Ware.WareLinkNumber, 0) = 0");
    sql << QStringLiteral("INNER JOIN WAREGROUPS WITH (NOLOCK) ON WAREGROUPS.WareGroupNumber = Ware.WareGroupNumber");
    if (!groups.isEmpty())
        sql << QStringLiteral("  AND WAREGROUPS.WareGroupNumber IN (%1)").arg(groups);
    QString departmentCondition;
    if (!AShowOnlyOncePerDepartment) {
        const QString join = aIncludeLinesWithOutDepartment ? QStringLiteral("LEFT OUTER JOIN") : QStringLiteral("INNER JOIN");
        sql << QStringLiteral("%1 ArrangementLineDepartmentXTab ad WITH (NOLOCK) ON ad.FK_ArrangementLineNumber = ArrangementLines.ArrangementLineNumber")
                   .arg(join)
            << QStringLiteral("%1 Departments d WITH (NOLOCK) ON d.PK_Department = ad.FK_DepartmentNumber").arg(join);
        // Lines without department stay with the outer join, whatever departments are asked for.
        if (!departments.isEmpty())
            departmentCondition = aIncludeLinesWithOutDepartment
                                      ? QStringLiteral("AND (ad.FK_ArrangementLineNumber IS NULL OR d.PK_Department IN (%1))").arg(departments)
                                      : QStringLiteral("AND d.PK_Department IN (%1)").arg(departments);
    }
    sql << QStringLiteral("WHERE dbo.ArrangementLineWithinPeriod(ArrangementReservationsXtab.ReferenceNumber, ArrangementLines.[Date]) = 1");
    if (!departmentCondition.isEmpty())
        sql << departmentCondition;
    if (ASearchType == TWarePlanSearchType::wpstMainCourseRef && !references.isEmpty())
        sql << QStringLiteral("AND ArrangementReservationsXtab.ReferenceNumber IN (SELECT FK_ReferenceNumberSub FROM ReservationReservationXtab "
                              "WITH (NOLOCK) WHERE FK_ReferenceNumber IN (%1))")
                   .arg(references);
    else if (ASearchType == TWarePlanSearchType::wpstRef && !references.isEmpty())
        sql << QStringLiteral("AND ArrangementReservationsXtab.ReferenceNumber IN (%1)").arg(references);
    sql << QStringLiteral("ORDER BY ArrangementLines.[Date], WAREGROUPS.SortNumber, Ware.SortNumber");
    SetSelect(SelectSQL(), sql);
    CreateSQL();
    ParamByName(QStringLiteral("FromDate")).SetAsString(Date8(aStartDate));
    ParamByName(QStringLiteral("ToDate")).SetAsString(Date8(aEndDate));
    if (aUseTime) {
        const QString to = FormatDateTime(TimeFormat, aToTime);
        ParamByName(QStringLiteral("FromTime")).SetAsString(FormatDateTime(TimeFormat, aFromTime));
        ParamByName(QStringLiteral("ToTime")).SetAsString(to == Midnight ? DayEnd : to);
    }
}

bool TArrangementLineFX::IsRoomServiceOrderBy(const QString& AOrderBy)
{
    // "ORDER BY", the day and the hotel when asked, one sort column; blanks between the
    // pieces as the window writes them or fewer.
    QStringList sorts;
    for (const QString& column : RoomServiceSortColumns())
        sorts << QRegularExpression::escape(column).replace(QStringLiteral("\\ "), QStringLiteral("\\s+"));
    static const QRegularExpression known(QStringLiteral("^\\s*ORDER\\s+BY\\s+(ArrangementLines\\.\\[Date\\]\\s*,\\s*)?(HotelName\\s*,\\s*)?(%1)\\s*$")
                                              .arg(sorts.join(QLatin1Char('|'))),
                                          QRegularExpression::CaseInsensitiveOption);
    return known.match(AOrderBy).hasMatch();
}

void TArrangementLineFX::SelectForRoomService(const QString& aHotelNumbers, TDateTime AFromDate, TDateTime AToDate, const QString& aDepartmentStr,
                                              const QString& aWareGrpStr, const QString& aWareNumberStr, TReservationTypeSet aReservationTypeSet,
                                              TArrangementStatus aArrStatus, bool aIncludeNoRoomNumber, TDateStatus aDateStatus,
                                              const QString& aOrderBySQL, bool aShowRoomName, bool aIncludeOnlyBed, bool aIncludeOnlyRoom,
                                              bool aShowRoomBed)
{
    if (!IsRoomServiceOrderBy(aOrderBySQL))
        throw EConvertError(QStringLiteral("'%1' is not an order of the room-service list").arg(aOrderBySQL));
    const QString hotels = Hotels(aHotelNumbers);
    const QString departments = Numbers(aDepartmentStr);
    const QString groups = Numbers(aWareGrpStr);
    const QString wares = Numbers(aWareNumberStr);
    const QString types = TStringRes::ReservationTypeToCSV(aReservationTypeSet);
    const QString roomNumber = QStringLiteral("CAST(Rooms.Number AS VARCHAR(10))");
    // The guest's own address, and the first of its others by kind.
    const QString address = QStringLiteral("(SELECT TOP 1 %1 FROM ReservationAddressXTab rax WITH (NOLOCK) INNER JOIN ReservationAddress ra WITH (NOLOCK) "
                                           "ON ra.AddressNumber = rax.AddressNumber WHERE rax.ReferenceNumber = RESERVATIONS.ReferenceNumber AND "
                                           "rax.GuestNumber = RESERVATIONS.GuestNumber AND rax.AddressTypeNumber %2 ORDER BY %3)");
    const QString guestName = address.arg(QStringLiteral("CASE WHEN ISNULL(ra.FirstName, '') = '' THEN ra.LastName ELSE ra.LastName + ', ' + "
                                                         "ra.FirstName END"),
                                          QStringLiteral("= %1").arg(GuestAddress), QStringLiteral("rax.AddressNumber"));
    const QString companyName = address.arg(QStringLiteral("ra.LastName"), QStringLiteral("<> %1").arg(GuestAddress),
                                            QStringLiteral("rax.AddressTypeNumber, rax.AddressNumber"));
    const QString guestPax = QStringLiteral("ISNULL(RESERVATIONS.Adults, 0) + ISNULL(RESERVATIONS.Children1, 0) + ISNULL(RESERVATIONS.Children2, 0)");
    const QString roomLinePax = QStringLiteral("ISNULL(ReservationRoomLine.Adults, 0) + ISNULL(ReservationRoomLine.Children1, 0) + "
                                               "ISNULL(ReservationRoomLine.Children2, 0)");
    const QString bed = QStringLiteral("ISNULL(Rooms.ParentRoomNumber, 0) > 0");
    QStringList sql;
    sql << QStringLiteral("/*TArrangementLineFX.SelectForRoomService*/SELECT DISTINCT WareGroups.SortNumber, Ware.SortNumber, Ware.WareGroupNumber, "
                          "Ware.WareNumber, ArrangementLines.[Date] AS Dato, ArrangementLines.ArrangementLineNumber, ArrangementLines.WareText, "
                          "ArrangementLines.WareNumber, RESERVATIONS.ReferenceNumber, RESERVATIONS.Status, RESERVATIONS.GuestNumber,")
        << QStringLiteral("%1 AS RoomNumber, Rooms.Number AS RoomNumberSort, ArrangementLines.[Time],")
               .arg(aShowRoomName ? QStringLiteral("CASE WHEN ISNULL(Rooms.Name, '') <> '' THEN Rooms.Name ELSE %1 END").arg(roomNumber) : roomNumber)
        << QStringLiteral("CASE WHEN RESERVATIONS.GuestNumber = 0 THEN ArrangementLines.Pieces ELSE DBO.GetArrPax(ArrangementLines.ArrangementLineNumber, "
                          "RESERVATIONS.ReferenceNumber, RESERVATIONS.GuestNumber, 0) END AS Pieces,")
        << QStringLiteral("ISNULL(RESERVATIONS.Adults, 0) AS Adults, ISNULL(RESERVATIONS.Children1, 0) AS Children1, "
                          "ISNULL(RESERVATIONS.Children2, 0) AS Children2,")
        << QStringLiteral("CASE WHEN RESERVATIONS.GuestNumber = 0 THEN %1 ELSE %2 END AS Pax,").arg(roomLinePax, guestPax)
        << QStringLiteral("%1 AS GuestName, %2 AS CompanyName, RESERVATIONS.ArrivalDate,").arg(guestName, companyName);
    if (aShowRoomBed)
        sql << QStringLiteral("CASE WHEN %1 THEN ParentRooms.Number ELSE Rooms.Number END AS MasterRoomNumber, "
                              "CASE WHEN %1 THEN Rooms.Number ELSE -1 END AS SubRoomNumber,")
                   .arg(bed);
    else
        sql << QStringLiteral("-1 AS SubRoomNumber, 0 AS MasterRoomNumber,");
    sql << QStringLiteral("Customer.LastName AS HotelName")
        << QStringLiteral("FROM ArrangementLines WITH (NOLOCK)")
        << QStringLiteral("INNER JOIN Ware WITH (NOLOCK) ON Ware.WareNumber = ArrangementLines.WareNumber AND Ware.MarkAsDeleted IS NULL");
    if (!wares.isEmpty())
        sql << QStringLiteral("  AND Ware.WareNumber NOT IN (%1)").arg(wares);
    sql << QStringLiteral("INNER JOIN WareGroups WITH (NOLOCK) ON WareGroups.WareGroupNumber = Ware.WareGroupNumber AND "
                          "ISNULL(WareGroups.MarkAsDeleted, '0') = '0'");
    if (!groups.isEmpty())
        sql << QStringLiteral("  AND WareGroups.WareGroupNumber NOT IN (%1)").arg(groups);
    sql << QStringLiteral("INNER JOIN ArrangementReservationsXtab WITH (NOLOCK) ON ArrangementReservationsXtab.ArrangementLineNumber = "
                          "ArrangementLines.ArrangementLineNumber")
        << QStringLiteral("INNER JOIN RESERVATIONS WITH (NOLOCK) ON RESERVATIONS.ReferenceNumber = ArrangementReservationsXtab.ReferenceNumber "
                          "AND RESERVATIONS.GuestNumber = ArrangementReservationsXtab.GuestNumber AND RESERVATIONS.Status NOT IN (%1, %2)")
               .arg(Cancelled)
               .arg(NoShow)
        << QStringLiteral("INNER JOIN ReservationMain WITH (NOLOCK) ON ReservationMain.ReferenceNumber = RESERVATIONS.ReferenceNumber");
    if (!types.isEmpty())
        sql << QStringLiteral("  AND ReservationMain.ReservationType IN (%1)").arg(types);
    if (!hotels.isEmpty())
        sql << QStringLiteral("  AND ReservationMain.HotelNumber IN (%1)").arg(hotels);
    sql << QStringLiteral("INNER JOIN ArrangementLineDepartmentXTab WITH (NOLOCK) ON ArrangementLineDepartmentXTab.FK_ArrangementLineNumber = "
                          "ArrangementLines.ArrangementLineNumber");
    if (!departments.isEmpty())
        sql << QStringLiteral("  AND ArrangementLineDepartmentXTab.FK_DepartmentNumber IN (%1)").arg(departments);
    sql << QStringLiteral("INNER JOIN Departments WITH (NOLOCK) ON Departments.PK_Department = ArrangementLineDepartmentXTab.FK_DepartmentNumber")
        << QStringLiteral("LEFT OUTER JOIN Customer WITH (NOLOCK) ON Customer.HotelNumber = Departments.HotelNumber AND Customer.CustomerTypeNumber = %1 "
                          "AND ISNULL(Customer.MarkAsDeleted, 0) = 0")
               .arg(HotelCustomer);
    // The room of one room line of the guest row: a packet line's own room line, an extra's
    // the guest row's first (a booking row is linked to every room line of the booking, and
    // each would print the line again). Without a room only with aIncludeNoRoomNumber.
    const QString join = aIncludeNoRoomNumber ? QStringLiteral("LEFT OUTER JOIN") : QStringLiteral("INNER JOIN");
    sql << QStringLiteral("%1 ReservationRoomLineXTab WITH (NOLOCK) ON ReservationRoomLineXTab.ReferenceNumber = RESERVATIONS.ReferenceNumber AND "
                          "ReservationRoomLineXTab.GuestNumber = RESERVATIONS.GuestNumber")
               .arg(join)
        << QStringLiteral("  AND ReservationRoomLineXTab.LineNumber = ISNULL((SELECT MIN(arx.LineNumber) FROM ArrangementRoomXtab arx WITH (NOLOCK) "
                          "WHERE arx.ArrangementLineNumber = ArrangementLines.ArrangementLineNumber), (SELECT MIN(own.LineNumber) FROM "
                          "ReservationRoomLineXTab own WITH (NOLOCK) WHERE own.ReferenceNumber = RESERVATIONS.ReferenceNumber AND "
                          "own.GuestNumber = RESERVATIONS.GuestNumber))")
        << QStringLiteral("%1 ReservationRoomLine WITH (NOLOCK) ON ReservationRoomLine.LineNumber = ReservationRoomLineXTab.LineNumber").arg(join)
        << QStringLiteral("%1 Rooms WITH (NOLOCK) ON Rooms.RoomNumber = ReservationRoomLine.RoomNumber%2")
               .arg(join, aIncludeNoRoomNumber ? QString() : QStringLiteral(" AND Rooms.Number > 0"));
    if (aShowRoomBed)
        sql << QStringLiteral("LEFT OUTER JOIN Rooms ParentRooms WITH (NOLOCK) ON ParentRooms.RoomNumber = Rooms.ParentRoomNumber");
    sql << QStringLiteral("WHERE EXISTS (SELECT 1 FROM ReservationAddressXTab WITH (NOLOCK) WHERE ReservationAddressXTab.ReferenceNumber = "
                          "RESERVATIONS.ReferenceNumber AND ReservationAddressXTab.GuestNumber = RESERVATIONS.GuestNumber AND "
                          "ReservationAddressXTab.AddressTypeNumber = %1)")
               .arg(GuestAddress);
    // Beds are rooms with a parent room; a room without one stays with aIncludeNoRoomNumber.
    if (aIncludeOnlyRoom)
        sql << QStringLiteral("AND ISNULL(Rooms.ParentRoomNumber, 0) = 0");
    if (aIncludeOnlyBed)
        sql << QStringLiteral("AND ") + bed;
    const bool dated = aArrStatus != TArrangementStatus::asNoArr;
    if (dated)
        sql << QStringLiteral("AND ArrangementLines.[Date] >= :FromDate AND ArrangementLines.[Date] <= :ToDate");
    if (aArrStatus == TArrangementStatus::asOnlyExtra)
        sql << QStringLiteral("AND NOT ") + OnRoomLine;
    else if (aArrStatus == TArrangementStatus::asOnlyPacket)
        sql << QStringLiteral("AND ") + OnRoomLine;
    if (aDateStatus == TDateStatus::dsOnlyArrival)
        sql << QStringLiteral("AND ArrangementLines.[Date] = RESERVATIONS.ArrivalDate");
    else if (aDateStatus == TDateStatus::dsOnlyDeparture)
        sql << QStringLiteral("AND ArrangementLines.[Date] = RESERVATIONS.DepartureDate");
    sql << aOrderBySQL.trimmed();
    SetSelect(SelectSQL(), sql);
    CreateSQL();
    if (dated) {
        ParamByName(QStringLiteral("FromDate")).SetAsString(Date8(AFromDate));
        ParamByName(QStringLiteral("ToDate")).SetAsString(Date8(AToDate));
    }
}

void TArrangementLineFX::SelectForWareStatReport(const QString& AHotelNumberCSV, TDateTime AFromDate, TDateTime AToDate)
{
    SelectSQL().SetText(QStringLiteral("/*TArrangementLineFX.SelectForWareStatReport*/EXEC WareStatReport :AHotelNumberCSV, :AFromDate, :AToDate"));
    CreateSQL();
    ParamByName(QStringLiteral("AHotelNumberCSV")).SetAsString(AHotelNumberCSV);
    ParamByName(QStringLiteral("AFromDate")).SetAsSQLTimeStamp(DateOf(AFromDate));
    ParamByName(QStringLiteral("AToDate")).SetAsSQLTimeStamp(DateOf(AToDate));
}

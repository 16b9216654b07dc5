// The report selects of TReservationRoomLineFX: the cleaning list, the week plan, parent
// rooms without a covering line and the lines whose prices follow changed products.
#include "Units/reservations/ReservationRoomLineFX.h"
#include "Units/reservations/ReservationReportSQL.h"
#include "Units/reservations/ReservationSQL.h"

using namespace ReservationSQL;
using namespace ReservationReportSQL;

namespace {

// Guest links of these reference numbers are a room's occupied lines.
constexpr int OccupiedReference = -3;
constexpr int OccupiedInHouseReference = -4;

}   // namespace

void TReservationRoomLineFX::SelectForCleaningReport()
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TReservationRoomLineFX.SelectForCleaningReport;*/SELECT Reservations.ReferenceNumber, "
                                   "RESERVATIONROOMLINE.ArrivalDate, Reservations.GuestNumber, Reservations.Adults, "
                                   "Reservations.Children1, Reservations.Children2,"));
    SelectSQL().Add(QStringLiteral("ReservationRoomLine.Adults AS rlAdults, ReservationRoomLine.Children1 AS rlChildren1, "
                                   "ReservationRoomLine.Children2 AS rlChildren2"));
    SelectSQL().Add(QStringLiteral("FROM RESERVATIONROOMLINE WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN RESERVATIONROOMLINEXTAB WITH (NOLOCK) ON RESERVATIONROOMLINEXTAB.LINENUMBER = "
                                   "RESERVATIONROOMLINE.LINENUMBER"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN RESERVATIONS WITH (NOLOCK) ON RESERVATIONS.ReferenceNumber = "
                                   "RESERVATIONROOMLINEXTAB.ReferenceNumber AND RESERVATIONS.GuestNumber = "
                                   "RESERVATIONROOMLINEXTAB.GuestNumber"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN ROOMS WITH (NOLOCK) ON ROOMS.RoomNumber = RESERVATIONROOMLINE.RoomNumber"));
    SelectSQL().EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("WHERE (RESERVATIONROOMLINE.ArrivalDate >= :FromDate) AND (RESERVATIONROOMLINE.ArrivalDate <= "
                                  ":MaxDate)AND (RESERVATIONS.Status < 7) AND (ROOMS.RoomNumber = :RoomNumber) "));
    WhereSQL().Add(QStringLiteral("AND Reservations.ReferenceNumber > 0"));
    WhereSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER by RESERVATIONROOMLINE.ArrivalDate "));
    CreateSQL();
}

void TReservationRoomLineFX::SelectForCleaningReportDep()
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TReservationRoomLineFX.SelectForCleaningReportDep*/SELECT TOP 1 "
                                   "Reservations.ReferenceNumber, ReservationRoomLine.DepartureDate"));
    SelectSQL().Add(QStringLiteral("FROM ReservationRoomLine WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN ReservationRoomLineXTab WITH (NOLOCK) ON ReservationRoomLineXTab.LineNumber = "
                                   "ReservationRoomLine.LineNumber"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN Reservations WITH (NOLOCK) ON Reservations.ReferenceNumber = "
                                   "ReservationRoomLineXTab.ReferenceNumber AND Reservations.GuestNumber = "
                                   "ReservationRoomLineXTab.GuestNumber"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN Rooms WITH (NOLOCK) ON Rooms.RoomNumber = ReservationRoomLine.RoomNumber"));
    SelectSQL().EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("WHERE ReservationRoomLine.DepartureDate <= :FromDate AND Reservations.Status < 7 AND "
                                  "Rooms.RoomNumber = :RoomNumber"));
    WhereSQL().Add(QStringLiteral("AND Reservations.ReferenceNumber > 0"));
    WhereSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY ReservationRoomLine.DepartureDate DESC"));
    CreateSQL();
}

void TReservationRoomLineFX::SelectForWeekPlanReport(const QString& AStatuses)
{
    const QString statuses = NumberList(AStatuses);
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT ReservationRoomLine.LineNumber, ReservationRoomLine.Day2, ReservationRoomLine.Day3, "
                                   "ReservationRoomLine.Day4,"));
    SelectSQL().Add(ProductName(QStringLiteral("ReservationRoomLine.ProductNumber"), QStringLiteral("Product")) + u',');
    SelectSQL().Add(ProductName(QStringLiteral("ReservationRoomLine.ProductNumber2"), QStringLiteral("Product2")) + u',');
    SelectSQL().Add(ProductName(QStringLiteral("ReservationRoomLine.ProductNumber3"), QStringLiteral("Product3")) + u',');
    SelectSQL().Add(ProductName(QStringLiteral("ReservationRoomLine.ProductNumber4"), QStringLiteral("Product4")) + u',');
    SelectSQL().Add(QStringLiteral("ReservationRoomLine.ArrivalDate, ReservationRoomLine.NumberOfRooms, ReservationRoomLine.Adults, "
                                   "ReservationRoomline.Children1 + ReservationRoomline.Children2 AS Children, "
                                   "ReservationRoomLine.ArrivalTime"));
    SelectSQL().Add(QStringLiteral("FROM Reservations WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN ReservationRoomLineXtab WITH (NOLOCK) ON ReservationRoomLineXtab.ReferenceNumber = "
                                   "Reservations.ReferenceNumber AND ReservationRoomLineXtab.GuestNumber = Reservations.GuestNumber"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN ReservationRoomLine WITH (NOLOCK) ON ReservationRoomLine.LineNumber = "
                                   "ReservationRoomLineXtab.LineNumber"));
    SelectSQL().EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("WHERE Reservations.Status IN (%1) AND Reservations.ReferenceNumber = :Ref").arg(statuses));
    WhereSQL().Add(QStringLiteral("AND ReservationRoomLine.ArrivalDate <= :Date AND ReservationRoomLine.DepartureDate >= :Date"));
    WhereSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY ReservationRoomLine.LineNumber"));
    CreateSQL();
}

void TReservationRoomLineFX::SelectForWeekPlanReportDetail(bool ASSelectWithoutType, bool AIncludeOutOfOrder,
                                                           TDateTime AFromDate, TDateTime AToDate, const QString& AStatuses,
                                                           const QString& ATypes, const QString& AHotelNumbers,
                                                           TReportOwnerReservation Aror, TShowForDateType ADateType,
                                                           const QString& ACustomerNumberCSV, bool ACreatedAfter,
                                                           bool AModifiedAfter, bool ACancelledAfter,
                                                           TDateTime ACreateModAfterDateFrom, TDateTime ACreateModAfterDateTo)
{
    const QString statuses = NumberList(AStatuses);
    const QString types = NumberList(ATypes);
    const QString hotels = NumberList(AHotelNumbers);
    const QString customers = NumberList(ACustomerNumberCSV);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("SELECT RESERVATIONS.ReferenceNumber, RESERVATIONS.ArrivalDate,"));
    sql.Add(ASSelectWithoutType ? QStringLiteral("RESERVATIONS.DepartureDate,")
                                : QStringLiteral("dbo.GetArrDepartureDate(RESERVATIONS.DepartureDate, RESERVATIONS.DepartureTime) "
                                                 "as DepartureDate,"));
    sql.Add(QStringLiteral("RESERVATIONS.ArrivalTime, RESERVATIONS.DepartureTime,"));
    sql.Add(ProductName(QStringLiteral("RESERVATIONS.ProductNumber"), QStringLiteral("Product")) + u',');
    sql.Add(ProductName(QStringLiteral("RESERVATIONS.ProductNumber2"), QStringLiteral("Product2")) + u',');
    sql.Add(ProductName(QStringLiteral("RESERVATIONS.ProductNumber3"), QStringLiteral("Product3")) + u',');
    sql.Add(ProductName(QStringLiteral("RESERVATIONS.ProductNumber4"), QStringLiteral("Product4")) + u',');
    sql.Add(MainAddressName(QStringLiteral("LastName"), 1, QStringLiteral("LastName")) + u',');
    sql.Add(MainAddressName(QStringLiteral("FirstName"), 1, QStringLiteral("FirstName")) + u',');
    sql.Add(MainAddressName(QStringLiteral("LastName"), 2, QStringLiteral("CompanyName")) + u',');
    sql.Add(MainAddressName(QStringLiteral("LastName"), 3, QStringLiteral("AgencyName")) + u',');
    sql.Add(QStringLiteral("(ISNULL(ReservationRoomline.Adults, 0) * ReservationRoomline.NumberOfRooms + "
                           "ISNULL(ReservationRoomline.Children1, 0) * ReservationRoomline.NumberOfRooms + "
                           "ISNULL(ReservationRoomline.Children2, 0) * ReservationRoomline.NumberOfRooms) AS Pax,"));
    sql.Add(QStringLiteral("(SELECT TOP 1 co.CountryCode FROM reservationaddressxtab x WITH (NOLOCK) INNER JOIN reservationaddress a "
                           "WITH (NOLOCK) ON a.AddressNumber = x.AddressNumber INNER JOIN countries co WITH (NOLOCK) ON "
                           "co.CountryNumber = a.CountryNumber WHERE x.ReferenceNumber = Reservations.ReferenceNumber AND "
                           "x.GuestNumber = Reservations.GuestNumber AND a.AddressType = 1) AS CountryCode1,"));
    sql.Add(QStringLiteral("Reservations.ReservationCreateDate"));
    sql.Add(QStringLiteral("FROM Reservations WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  INNER JOIN RESERVATIONMAIN WITH (NOLOCK) ON RESERVATIONMAIN.ReferenceNumber = Reservations.ReferenceNumber"));
    sql.Add(QStringLiteral("  INNER JOIN ReservationRoomlineXtab WITH (NOLOCK) ON ReservationRoomlineXtab.ReferenceNumber = "
                           "Reservations.ReferenceNumber AND ReservationRoomlineXtab.GuestNumber = Reservations.GuestNumber"));
    sql.Add(QStringLiteral("  INNER JOIN ReservationRoomline WITH (NOLOCK) ON ReservationRoomline.LineNumber = "
                           "ReservationRoomlineXtab.LineNumber AND NumberOfRooms > 0"));
    sql.Add(QStringLiteral("  LEFT OUTER JOIN Rooms WITH (NOLOCK) ON Rooms.RoomNumber = ReservationRoomline.RoomNumber"));
    sql.Add(QStringLiteral("  INNER JOIN ReservationAddressXTab rax WITH (NOLOCK) ON rax.ReferenceNumber = "
                           "Reservations.ReferenceNumber AND rax.GuestNumber = Reservations.GuestNumber"));
    sql.Add(QStringLiteral("  LEFT OUTER JOIN ReservationAddress ra WITH (NOLOCK) ON ra.AddressNumber = rax.AddressNumber"));
    sql.Add(QStringLiteral("  LEFT OUTER JOIN ReservationsExt WITH (NOLOCK) ON ReservationsExt.FK_ReferenceNumber = "
                           "Reservations.ReferenceNumber AND ReservationsExt.FK_GuestNumber = Reservations.GuestNumber"));
    sql.Add(QStringLiteral("WHERE 1 = 1"));
    switch (ADateType) {
    case TShowForDateType::sfdtArrivalDate:
        sql.Add(QStringLiteral("AND ((Reservations.GuestNumber > 0 AND Reservations.ArrivalDate <= '%2' AND "
                               "Reservations.DepartureDate >= '%1')")
                    .arg(Date8(AFromDate), Date8(AToDate)));
        sql.Add(QStringLiteral("  OR (Reservations.GuestNumber = 0 AND ReservationRoomline.ArrivalDate <= '%2' AND "
                               "ReservationRoomline.DepartureDate >= '%1'))")
                    .arg(Date8(AFromDate), Date8(AToDate)));
        break;
    case TShowForDateType::sfdtCreateDate:
        sql.Add(QStringLiteral("AND Reservations.ReservationCreateDate BETWEEN ") + DayRange(AFromDate, AToDate));
        break;
    case TShowForDateType::sfdtCancelDate:
        sql.Add(QStringLiteral("AND ") + CancellationDateOf() + QStringLiteral(" BETWEEN ") + DayRange(AFromDate, AToDate));
        break;
    default:
        break;
    }
    sql.Add(QStringLiteral("AND Reservations.Status IN (%1)").arg(statuses));
    sql.Add(QStringLiteral("AND ReservationMain.ReservationType IN (%1)").arg(types));
    if (!hotels.isEmpty())
        sql.Add(QStringLiteral("AND (ReservationMain.HotelNumber IN (%1))").arg(hotels));
    if (!AIncludeOutOfOrder)
        sql.Add(QStringLiteral("AND Reservations.ReferenceNumber > 0"));
    if (!customers.isEmpty()) {
        sql.Add(QStringLiteral("AND ra.Link IN (%1)").arg(customers));
    } else {
        sql.Add(QStringLiteral("AND ra.AddressType = 1"));
        if (Aror == TReportOwnerReservation::rorExcluded)
            sql.Add(QStringLiteral("AND ((ISNULL(ra.Link, -1) <> ISNULL(Rooms.CustomerNumber, -1)) OR (ISNULL(ra.Link, -1) <= 0))"));
        else if (Aror == TReportOwnerReservation::rorOnly)
            sql.Add(QStringLiteral("AND ra.Link = Rooms.CustomerNumber"));
    }
    if (ACreatedAfter || AModifiedAfter || ACancelledAfter) {
        const QString range = DayRange(ACreateModAfterDateFrom, ACreateModAfterDateTo);
        if (ACreatedAfter)
            sql.Add(QStringLiteral("AND Reservations.ReservationCreateDate BETWEEN ") + range);
        if (AModifiedAfter)
            sql.Add(QStringLiteral("AND ReservationsExt.LastUpdDateStamp BETWEEN ") + range);
        if (ACancelledAfter)
            sql.Add(QStringLiteral("AND ") + CancellationDateOf() + QStringLiteral(" BETWEEN ") + range);
    }
    sql.EndUpdate();
    WhereSQL().Clear();
    SetOrderBySQL(QStringLiteral("ORDER BY Reservations.ReferenceNumber "));
}

void TReservationRoomLineFX::SelectMissingOccupied(int AHotelNumber)
{
    const TRoomsDef& rooms = *VelkadoDef->Rooms();
    const TReservationRoomlineDef& lines = *VelkadoDef->ReservationRoomline();
    const TReservationRoomLineXTabDef& links = *VelkadoDef->ReservationRoomLineXTab();
    const TSystemDef& system = *VelkadoDef->System();
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT ro.%1, CONVERT(DATETIME, rl.%2 + ' ' + %3, 112) AS Arrival, CONVERT(DATETIME, "
                                   "rl.%4 + ' ' + %5, 112) AS Departure FROM %6 rl (NOLOCK)")
                        .arg(rooms.RoomNumber(), lines.ArrivalDate(), TimeColumn(QStringLiteral("rl.") + lines.ArrivalTime()),
                             lines.DepartureDate(), TimeColumn(QStringLiteral("rl.") + lines.DepartureTime()), lines.TableName()));
    SelectSQL().Add(QStringLiteral("INNER JOIN %1 ro (NOLOCK) ON rl.%2 = ro.%3 AND ISNULL(ro.%4, 0) > 0 AND ro.%5 = %6")
                        .arg(rooms.TableName(), lines.RoomNumber(), rooms.RoomNumber(), rooms.ParentRoomNumber(),
                             rooms.HotelNumber())
                        .arg(AHotelNumber));
    SelectSQL().Add(QStringLiteral("WHERE rl.%1 >= (SELECT %2 FROM %3 (NOLOCK))")
                        .arg(lines.ArrivalDate(), system.SystemDate(), system.TableName()));
    SelectSQL().Add(QStringLiteral("AND NOT EXISTS (SELECT 1 FROM %1 rl2 (NOLOCK) INNER JOIN %2 rlx2 (NOLOCK) ON rlx2.%3 = rl2.%4")
                        .arg(lines.TableName(), links.TableName(), links.LINENUMBER(), lines.LINENUMBER()));
    SelectSQL().Add(QStringLiteral("  WHERE rl2.%1 = ro.%2 AND (rlx2.%3 IN (%4, %5) OR rlx2.%3 >= 0)")
                        .arg(lines.RoomNumber(), rooms.ParentRoomNumber(), links.ReferenceNumber())
                        .arg(OccupiedReference)
                        .arg(OccupiedInHouseReference));
    SelectSQL().Add(QStringLiteral("  AND rl2.%1 <= rl.%1 AND rl.%1 < rl2.%2)").arg(lines.ArrivalDate(), lines.DepartureDate()));
    SelectSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY rl.%1").arg(lines.ArrivalDate()));
}

void TReservationRoomLineFX::SelectForLastUpdDateStampUpdate(const QString& AProductNumberCSV, TDateTime ASystemDate,
                                                             bool AUsePo)
{
    const QStringList productLines = ProductSlotLines(QStringLiteral("ReservationRoomLine"), AProductNumberCSV, AUsePo);
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT DISTINCT ReservationRoomLine.LineNumber FROM ReservationRoomLine WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN ReservationRoomLineXTab WITH (NOLOCK) ON ReservationRoomLineXTab.LineNumber = "
                                   "ReservationRoomLine.LineNumber"));
    SelectSQL().Add(QStringLiteral("WHERE ReservationRoomLine.ArrivalDate >= '%1'").arg(Date8(ASystemDate)));
    for (const QString& line : productLines)
        SelectSQL().Add(line);
    SelectSQL().EndUpdate();
}

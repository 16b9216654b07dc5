// The selects of TReservationFX that read a reservation's rows with their room lines: the
// guests sharing a line, the rows per line, the named guests with their rooms, meeting
// attendees, reservations without a name list, main rows not passed to an outside system,
// and the reservations whose prices follow changed products.
#include "Units/reservations/ReservationFX.h"

#include "Units/reservations/ReservationSQL.h"

using namespace ReservationSQL;

namespace {

const TReservationsDef& Def()
{
    return *VelkadoDef->Reservations();
}

// The guest rows of the reservation (status up to out of house) that share a room line with
// row R: AAggregate of their stay's date-time.
QString LinkedStay(const QString& AAggregate, const QString& ADate, const QString& ATime, const QString& AName)
{
    return QStringLiteral("  (SELECT %1(CONVERT(DATETIME, R2.%2, 112) + CONVERT(DATETIME, R2.%3, 108)) FROM Reservations R2 WITH (NOLOCK) "
                          "WHERE R2.ReferenceNumber = R.ReferenceNumber AND R2.GuestNumber > 0 AND R2.Status <= 6 AND EXISTS (SELECT 1 "
                          "FROM ReservationRoomLineXTab X3 WITH (NOLOCK) INNER JOIN ReservationRoomLineXTab X4 WITH (NOLOCK) ON "
                          "X4.LineNumber = X3.LineNumber WHERE X3.ReferenceNumber = R2.ReferenceNumber AND X3.GuestNumber = "
                          "R2.GuestNumber AND X4.ReferenceNumber = R.ReferenceNumber AND X4.GuestNumber = R.GuestNumber)) AS %4")
        .arg(AAggregate, ADate, ATime, AName);
}

}   // namespace

void TReservationFX::SelectLinkedInfo(int aReferenceNumber, int aGuestNumber, bool AOnlySubReservations)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*") + ClassName() + QStringLiteral(".SelectLinkedInfo*/SELECT R.*,"));
    sql.Add(QStringLiteral("  (SELECT COUNT(*) FROM ReservationRoomLineXTab X2 WITH (NOLOCK) WHERE X2.LineNumber IN (SELECT X1.LineNumber "
                           "FROM ReservationRoomLineXTab X1 WITH (NOLOCK) WHERE X1.ReferenceNumber = R.ReferenceNumber AND "
                           "X1.GuestNumber = R.GuestNumber)) AS LinkedCount,"));
    sql.Add(LinkedStay(QStringLiteral("MIN"), QStringLiteral("ArrivalDate"), QStringLiteral("ArrivalTime"),
                       QStringLiteral("LinkedArrival")) +
            QLatin1Char(','));
    sql.Add(LinkedStay(QStringLiteral("MAX"), QStringLiteral("DepartureDate"), QStringLiteral("DepartureTime"),
                       QStringLiteral("LinkedDeparture")));
    sql.Add(QStringLiteral("FROM Reservations R  WITH (NOLOCK)"));
    sql.EndUpdate();
    TStringListFX& where = WhereSQL();
    where.BeginUpdate();
    where.Clear();
    where.Add(QStringLiteral("WHERE R.ReferenceNumber=%1").arg(aReferenceNumber));
    if (aGuestNumber >= 0)
        where.Add(QStringLiteral("AND R.GuestNumber=%1").arg(aGuestNumber));
    else if (AOnlySubReservations)
        where.Add(QStringLiteral("AND R.GuestNumber>0"));
    where.EndUpdate();
}

void TReservationFX::SelectWithLineNumber(int aReferenceNumber, int aHotelNumber)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TReservationFX.SelectWithLineNumber*/SELECT RESERVATIONS.*,RESERVATIONROOMLINEXTAB.LineNumber AS LineNumber, "
                           "CONVERT(BIT, 0) AS MarkedForZt FROM RESERVATIONS %1")
                .arg(GetTableHintSQL()));
    sql.Add(QStringLiteral("  LEFT OUTER JOIN RESERVATIONROOMLINEXTAB WITH (NOLOCK) ON RESERVATIONROOMLINEXTAB.ReferenceNumber = "
                           "RESERVATIONS.ReferenceNumber AND RESERVATIONROOMLINEXTAB.GuestNumber = RESERVATIONS.GuestNumber"));
    if (aHotelNumber >= 0) {
        sql.Add(QStringLiteral("  LEFT OUTER JOIN RESERVATIONROOMLINE WITH (NOLOCK) ON RESERVATIONROOMLINE.LineNumber = "
                               "RESERVATIONROOMLINEXTAB.LineNumber"));
        sql.Add(QStringLiteral("  LEFT OUTER JOIN ROOMTYPES WITH (NOLOCK) ON ROOMTYPES.RoomTypeNumber = RESERVATIONROOMLINE.BookedTypeNumber"));
    }
    sql.Add(QStringLiteral("WHERE 1=1"));
    if (aReferenceNumber > 0)
        sql.Add(QStringLiteral("AND Reservations.ReferenceNumber=%1").arg(aReferenceNumber));
    if (aHotelNumber >= 0) {
        // The main row without a line, when the reservation has a guest row 1.
        sql.Add(QStringLiteral("AND ROOMTYPES.HotelNumber = %1").arg(aHotelNumber));
        sql.Add(QStringLiteral("UNION"));
        sql.Add(QStringLiteral("SELECT RESERVATIONS.*, NULL As LineNumber, CONVERT(BIT, 0) AS MarkedForZt FROM RESERVATIONS WITH (NOLOCK)"));
        sql.Add(QStringLiteral("WHERE ReferenceNumber = %1 AND GuestNumber = 0").arg(aReferenceNumber));
        sql.Add(QStringLiteral("AND Exists(SELECT r1.GuestNumber FROM RESERVATIONS r1 WITH (NOLOCK) WHERE r1.ReferenceNumber = %1 AND "
                               "r1.GuestNumber = 1)")
                    .arg(aReferenceNumber));
    }
    sql.EndUpdate();
    WhereSQL().Clear();
    SetOrderBySQL(QStringLiteral("ORDER BY RESERVATIONROOMLINEXTAB.LineNumber,Reservations.GuestNumber"));
    // The client dataset keeps a column the caller sets to mark rows, and the line.
    if (TableDef()->Exist(QStringLiteral("MarkedForZt")) < 0)
        TableDef()->Add(QStringLiteral("MarkedForZt"), TFieldType::ftBoolean, 1, false, false, false, 0, 0, {}, {}, {}, {});
    if (TableDef()->Exist(QStringLiteral("LineNumber")) < 0)
        TableDef()->Add(VelkadoDef->ReservationRoomLineXTab()->LINENUMBER(), TFieldType::ftInteger, 4, false, false, false, 0, 0, {},
                        {}, {}, {});
    TSelectModeSet mode = SelectMode();
    mode.Include(TSelectMode::smAuto);
    SetSelectMode(mode);
}

void TReservationFX::SelectWithRoomType(int aReferenceNumber, int aGuestNumber)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TReservationFX.SelectWithRoomType*/SELECT Reservations.*, ReservationRoomLine.BookedTypeNumber, "
                           "ReservationRoomLine.RoomNumber"));
    sql.Add(QStringLiteral("FROM Reservations WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  INNER JOIN ReservationRoomLineXTab WITH (NOLOCK) ON ReservationRoomLineXTab.ReferenceNumber = "
                           "Reservations.ReferenceNumber AND ReservationRoomLineXTab.GuestNumber = Reservations.GuestNumber"));
    sql.Add(QStringLiteral("  INNER JOIN ReservationRoomLine WITH (NOLOCK) ON ReservationRoomLine.LineNumber = "
                           "ReservationRoomLineXTab.LineNumber"));
    sql.EndUpdate();
    TStringListFX& where = WhereSQL();
    where.BeginUpdate();
    where.Clear();
    where.Add(QStringLiteral("WHERE 1=1"));
    if (aReferenceNumber > 0)
        where.Add(QStringLiteral("AND Reservations.ReferenceNumber = %1").arg(aReferenceNumber));
    if (aGuestNumber >= 0)
        where.Add(QStringLiteral("AND Reservations.GuestNumber = %1").arg(aGuestNumber));
    where.EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY Reservations.GuestNumber"));
}

void TReservationFX::SelectBookedGuestList()
{
    const QString hint = GetTableHintSQL();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("SELECT Reservations.ReferenceNumber, Reservations.GuestNumber,"));
    sql.Add(QStringLiteral("ReservationAddress.Firstname, ReservationAddress.LastName,"));
    sql.Add(QStringLiteral("ReservationAddress.AddressType, ReservationRoomline.RoomNumber,"));
    sql.Add(QStringLiteral("CONVERT(INTEGER, CONVERT(DATETIME,Reservations.DepartureDate)-CONVERT(DATETIME,Reservations.ArrivalDate)) AS "
                           "NumberOfDays"));
    sql.Add(QStringLiteral("FROM Reservations") + hint);
    sql.Add(QStringLiteral("  INNER JOIN ReservationAddressXTab") + hint +
            QStringLiteral("ON ReservationAddressXTab.ReferenceNumber = Reservations.ReferenceNumber AND ReservationAddressXTab.GuestNumber = "
                           "Reservations.GuestNumber"));
    sql.Add(QStringLiteral("  INNER JOIN ReservationAddress") + hint +
            QStringLiteral("ON ReservationAddress.AddressNumber = ReservationAddressXTab.AddressNumber"));
    sql.Add(QStringLiteral("  INNER JOIN ReservationRoomLineXTab") + hint +
            QStringLiteral("ON ReservationRoomLineXTab.ReferenceNumber = Reservations.ReferenceNumber AND ReservationRoomLineXTab.GuestNumber "
                           "= Reservations.GuestNumber"));
    sql.Add(QStringLiteral("  INNER JOIN ReservationRoomline") + hint +
            QStringLiteral("ON ReservationRoomline.LineNumber = ReservationRoomLineXTab.LineNumber"));
    sql.EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND (Reservations.GuestNumber > 0) AND (ReservationAddress.AddressType = %1)")
                       .arg(static_cast<int>(TAddressType::atGuest)));
    WhereSQL().EndUpdate();
}

void TReservationFX::SelectNLHallGuests(int aReferenceNumber)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("SELECT *"));
    sql.Add(QStringLiteral("FROM Reservations WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  INNER JOIN ReservationMeetingXTab WITH (NOLOCK) ON ReservationMeetingXTab.ReferenceNumber = "
                           "Reservations.ReferenceNumber AND ReservationMeetingXTab.GuestNumber = Reservations.GuestNumber"));
    sql.Add(QStringLiteral("WHERE Reservations.ReferenceNumber = %1").arg(aReferenceNumber));
    sql.EndUpdate();
}

void TReservationFX::SelectNoNamelist()
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(this, QStringLiteral("SelectNoNamelist"), QStringLiteral("SELECT ReferenceNumber FROM Reservations (NOLOCK)"));
    sql.Add(QStringLiteral("GROUP BY ReferenceNumber"));
    sql.Add(QStringLiteral("HAVING COUNT(*) = 1"));
    sql.EndUpdate();
}

void TReservationFX::SelectIsNamelistNeeded(int aReferenceNumber)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT dbo.IsNamelistNeeded(%1)").arg(aReferenceNumber));
    SelectSQL().EndUpdate();
}

void TReservationFX::SelectNontransferedReservations(const TReservationStatusSet& AStatusSet)
{
    const QString table = Def().TableName();
    const QString reference = Def().ReferenceNumber();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*") + ClassName() + QStringLiteral(".SelectNontransferedReservations*/SELECT DISTINCT ") + reference +
            QStringLiteral(",") +
            QStringLiteral("(SELECT COUNT(*) FROM dbo.%1 A WITH (NOLOCK) WHERE A.%2=dbo.%1.%2 AND A.%3 > 0) AS SubReservations FROM dbo.%1")
                .arg(table, reference, Def().GuestNumber()) +
            GetTableHintSQL());
    sql.EndUpdate();
    TStringListFX& where = WhereSQL();
    where.BeginUpdate();
    where.Add(QStringLiteral("AND ") + reference + QStringLiteral(">0"));
    where.Add(QStringLiteral("AND ") + Def().GuestNumber() + QStringLiteral("=0"));
    if (!AStatusSet.IsEmpty())
        where.Add(QStringLiteral("AND ") + Def().Status() + QStringLiteral(" IN ") + StatusSetToInList(AStatusSet));
    else
        where.Add(QStringLiteral("AND ") + Def().Status() + QStringLiteral(" < 5"));
    where.Add(QStringLiteral("AND ISNULL(") + Def().AltResNo() + QStringLiteral(", '') = ''"));
    where.EndUpdate();
}

void TReservationFX::SelectForLastUpdDateStampUpdate(const QString& AProductNumberCSV, TDateTime ASystemDate,
                                                     bool AUsePriceOverwritten)
{
    const QStringList productLines = ProductSlotLines(QStringLiteral("Reservations"), AProductNumberCSV, AUsePriceOverwritten);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TReservationFX.SelectForLastUpdDateStampUpdate*/SELECT DISTINCT Reservations.ReferenceNumber"));
    sql.Add(QStringLiteral("FROM Reservations WITH (NOLOCK)"));
    sql.Add(QStringLiteral("WHERE Reservations.ArrivalDate >= '%1'").arg(Date8(ASystemDate)));
    for (const QString& line : productLines)
        sql.Add(line);
    sql.EndUpdate();
}

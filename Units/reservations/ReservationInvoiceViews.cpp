// The invoice view of TReservationFX: the reservations the cashier invoices, main rows of
// room reservations and rows with hall or restaurant-table bookings, optionally only those
// departing on given hotel days. A hotel day starts at the setting Arr24HoursStarts: a
// departure at or before that time belongs to the day before.
#include "Units/reservations/ReservationFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/SystemClassComponent.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

using namespace ReservationSQL;

namespace {

// The departure filters of the view: any departure, departing on the hotel days from the
// start to the end date, departed up to the start date's hotel day.
constexpr int DepartureAny = 1;
constexpr int DepartureInPeriod = 2;
constexpr int DepartedBy = 3;

// The kind of the register's row of a hotel.
constexpr int HotelCustomerType = int(TChosenType::ctSalesChannel);

const QString DayStart = QStringLiteral("(SELECT TOP 1 KeyValue FROM HotelSetup  WITH (NOLOCK) WHERE Searchkey LIKE 'Arr24HoursStarts')");

// The departure after the day's start, closing nothing.
QString LatePiece(const QString& AAlias)
{
    return QStringLiteral(" AND ") + AAlias + QStringLiteral(".DepartureTime > ") + DayStart;
}

// The departure up to the day's start; closes the bracket the condition opened.
QString EarlyPiece(const QString& AAlias)
{
    return QStringLiteral(" AND ") + AAlias + QStringLiteral(".DepartureTime <= ") + DayStart + QLatin1Char(')');
}

// The lines that keep the rows of AAlias departing as the filter asks; none for any
// departure.
QStringList RowDepartureLines(const QString& AAlias, int AState, TDateTime AStartDate, TDateTime AEndDate)
{
    const QString date = AAlias + QStringLiteral(".DepartureDate");
    const QString start = Date8(AStartDate);
    const QString nextDay = Date8(IncDay(AStartDate, 1));
    if (AState == DepartedBy)
        return {QStringLiteral(" AND (") + date + QStringLiteral("<='") + start + QLatin1Char('\''), LatePiece(AAlias),
                QStringLiteral(" OR ") + date + QStringLiteral("<='") + nextDay + QLatin1Char('\''), EarlyPiece(AAlias)};
    if (AState != DepartureInPeriod)
        return {};
    if (Date8(AEndDate) == start)
        return {QStringLiteral(" AND (") + date + QStringLiteral("='") + start + QLatin1Char('\''), LatePiece(AAlias),
                QStringLiteral(" OR ") + date + QStringLiteral("='") + nextDay + QLatin1Char('\''), EarlyPiece(AAlias)};
    // A period: the early-morning departures of the days after each of its hotel days.
    return {QStringLiteral(" AND ") + date + QStringLiteral(">='") + start + QLatin1Char('\''),
            QStringLiteral(" AND (") + date + QStringLiteral("<='") + Date8(AEndDate) + QLatin1Char('\''), LatePiece(AAlias),
            QStringLiteral(" OR ") + date + QStringLiteral(">'") + start + QStringLiteral("' AND ") + date + QStringLiteral("<='") +
                Date8(IncDay(AEndDate, 1)) + QLatin1Char('\''),
            EarlyPiece(AAlias)};
}

// The hall lines whose departure falls in reach of the filter: up to two days after its
// last hotel day; nothing for any departure.
QString LineDepartureCondition(const QString& AAlias, int AState, TDateTime AStartDate, TDateTime AEndDate)
{
    if (AState != DepartedBy && AState != DepartureInPeriod)
        return {};
    const TDateTime last = AState == DepartedBy ? AStartDate : AEndDate;
    return QStringLiteral(" AND (") + AAlias + QStringLiteral(".DepartureDate<='") + Date8(IncDay(last, 2)) + QStringLiteral("')");
}

// The name column of the main row's address of that type.
QString MainAddressColumn(const QString& AColumn, TAddressType AType, const QString& AAs)
{
    return QStringLiteral(", (SELECT TOP 1 RA.%1 FROM ReservationAddressXTab RAX WITH (NOLOCK) INNER JOIN ReservationAddress RA WITH (NOLOCK) "
                          "ON RA.AddressNumber = RAX.AddressNumber WHERE RAX.ReferenceNumber = RR.ReferenceNumber AND RAX.GuestNumber = 0 "
                          "AND RAX.AddressTypeNumber = %2) AS %3")
        .arg(AColumn)
        .arg(int(AType))
        .arg(AAs);
}

// A value of the main row's first folio (F) and its address (FA).
QString FirstFolioColumn(const QString& AColumn, const QString& AAs)
{
    return QStringLiteral(", (SELECT TOP 1 %1 FROM FOLIOS F WITH (NOLOCK) LEFT JOIN ReservationAddress FA WITH (NOLOCK) ON FA.AddressNumber = "
                          "F.ReservationAddressNumber WHERE F.FolioNumber > 0 AND ISNULL(F.GuestNumber, 0) = 0 AND F.ReferenceNumber = "
                          "RR.ReferenceNumber ORDER BY F.FolioNumber, F.ReservationAddressNumber) AS %2")
        .arg(AColumn, AAs);
}

// The columns of the hall view that start with the first folio, its address and its type;
// the names of the main row follow, which the main view shares.
QStringList FolioAndNameColumns()
{
    return {FirstFolioColumn(QStringLiteral("F.FolioNumber"), QStringLiteral("FolioNumber")),
            FirstFolioColumn(QStringLiteral("F.ReservationAddressNumber"), QStringLiteral("AddressNumber")),
            FirstFolioColumn(QStringLiteral("FA.AddressType"), QStringLiteral("AddressTypeNumber")),
            MainAddressColumn(QStringLiteral("FirstName"), TAddressType::atGuest, QStringLiteral("GuestFirstName")),
            MainAddressColumn(QStringLiteral("LastName"), TAddressType::atGuest, QStringLiteral("GuestLastName")),
            MainAddressColumn(QStringLiteral("LastName"), TAddressType::atCompany, QStringLiteral("CompanyName")),
            MainAddressColumn(QStringLiteral("LastName"), TAddressType::atAgency, QStringLiteral("AgencyName"))};
}

// The row's stay as days without time.
const QString ArrivalDay = QStringLiteral("DATEADD(dd, 0, DATEDIFF(dd, 0, CONVERT(DateTime, RR.ArrivalDate)))");
const QString DepartureDay = QStringLiteral("DATEADD(dd, 0, DATEDIFF(dd, 0, CONVERT(DateTime, RR.DepartureDate)))");

// The bracketed status list; a view without statuses is a caller's error, told before the
// statement changes.
QString StatusList(const TReservationStatusSet& ASet, const QString& AMethod)
{
    if (ASet.IsEmpty())
        throw EVelkadoException(QStringLiteral("TReservationFX"), AMethod, QStringLiteral("The invoice view needs at least one reservation status"));
    return StatusSetToInList(ASet);
}

QString MemberCardColumn(int ACustomerNumber)
{
    return THotelSetupTX::SettingBool(TSetting::hsMapMemberCardToAltResNo, ACustomerNumber)
               ? QStringLiteral(", RR.AltResNo AS MemberCardNumber")
               : QStringLiteral(", RR.CreditCardNumber AS MemberCardNumber");
}

}   // namespace

void TReservationFX::SelectInvoiceViewMain(int aHotelNumber, const TReservationStatusSet& AReservationStatusSet, int aState,
                                           TDateTime AStartDate, TDateTime AEndDate, bool LBalance)
{
    const QString statuses = StatusList(AReservationStatusSet, QStringLiteral("SelectInvoiceViewMain"));
    const bool notesPerHotel = THotelSetupTX::SettingBool(TSetting::hsNotesPerHotel, 0);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TReservationFX.SelectInvoiceViewMain*/SELECT DISTINCT"));
    // The first folio by its address; the address of the first folio with a number.
    sql.Add(QStringLiteral("  (SELECT TOP 1 F.FolioNumber FROM FOLIOS F WITH (NOLOCK) WHERE ISNULL(F.GuestNumber, 0) = 0 AND F.ReferenceNumber = "
                           "RR.ReferenceNumber ORDER BY F.ReservationAddressNumber, F.FolioNumber) AS FolioNumber"));
    sql.Add(QStringLiteral(", (SELECT TOP 1 F.ReservationAddressNumber FROM FOLIOS F WITH (NOLOCK) WHERE F.FolioNumber > 0 AND "
                           "ISNULL(F.GuestNumber, 0) = 0 AND F.ReferenceNumber = RR.ReferenceNumber ORDER BY F.FolioNumber, "
                           "F.ReservationAddressNumber) AS AddressNumber"));
    const QStringList names = FolioAndNameColumns().mid(3);
    for (const QString& column : names)
        sql.Add(column);
    sql.Add(QStringLiteral(", NULL AS HallNumber"));
    sql.Add(QStringLiteral(", ") + ArrivalDay + QStringLiteral(" AS ArrivalDate"));
    sql.Add(QStringLiteral(", ") + DepartureDay + QStringLiteral(" AS DepartureDate"));
    sql.Add(MemberCardColumn(0));
    sql.Add(QStringLiteral(", RR.Status, RR.ReferenceNumber, RR.GuestNumber, CONVERT(VARCHAR(500), RN.Text) AS ReservationNote"));
    sql.Add(QStringLiteral(", Customer.CustomerNumber AS HotelCustomerNumber"));
    if (LBalance)
        sql.Add(QStringLiteral(", dbo.GetBalance(RR.ReferenceNumber, 0) * -1 AS Balance"));
    sql.Add(QStringLiteral("FROM Reservations RR  WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  INNER JOIN ReservationMain WITH (NOLOCK) ON ReservationMain.ReferenceNumber = RR.ReferenceNumber"));
    sql.Add(QStringLiteral("    AND (SELECT COUNT(*) FROM Reservations (NOLOCK) WHERE Referencenumber = RR.ReferenceNumber) > 1"));
    sql.Add(QStringLiteral("  INNER JOIN Customer WITH (NOLOCK) ON Customer.HotelNumber = ReservationMain.HotelNumber AND "
                           "Customer.CustomerTypeNumber = %1").arg(HotelCustomerType));
    sql.Add(QStringLiteral("  LEFT JOIN ReservationRoomlineXTab RRLX WITH (NOLOCK) ON RRLX.ReferenceNumber = RR.ReferenceNumber AND "
                           "RRLX.GuestNumber = RR.GuestNumber"));
    sql.Add(QStringLiteral("  LEFT JOIN ReservationRoomline RRL WITH (NOLOCK) ON RRL.LineNumber = RRLX.LineNumber"));
    sql.Add(QStringLiteral("  LEFT JOIN ReservationNotes RN WITH (NOLOCK) ON RN.ReferenceNumber = RR.ReferenceNumber AND RN.GuestNumber = "
                           "RR.GuestNumber AND RN.NotePage = 1") +
            (notesPerHotel ? QStringLiteral(" AND RN.FK_HotelCustomerNumber = Customer.CustomerNumber") : QString()));
    sql.EndUpdate();

    TStringListFX& where = WhereSQL();
    where.BeginUpdate();
    where.Clear();
    if (aHotelNumber >= 0)
        where.Add(QStringLiteral("AND ReservationMain.HotelNumber=%1").arg(aHotelNumber));
    where.Add(QStringLiteral("  AND RR.GuestNumber=0"));
    // Hall reservations are invoiced in the hall view, table bookings without rooms in the
    // table view.
    where.Add(QStringLiteral("  AND NOT EXISTS (SELECT 1 FROM ReservationConferenceLine RCL WITH (NOLOCK) WHERE RCL.ReferenceNumber = "
                             "RR.ReferenceNumber AND ISNULL(RCL.TableBooking, 0) = 0)"));
    where.Add(QStringLiteral("  AND NOT (EXISTS (SELECT 1 FROM ReservationConferenceLine RCL WITH (NOLOCK) WHERE RCL.ReferenceNumber = "
                             "RR.ReferenceNumber AND ISNULL(RCL.TableBooking, 0) = 1)"));
    where.Add(QStringLiteral("    AND NOT EXISTS (SELECT 1 FROM ReservationRoomlineXTab X WITH (NOLOCK) WHERE X.ReferenceNumber = "
                             "RR.ReferenceNumber))"));
    for (const QString& line : RowDepartureLines(QStringLiteral("RR"), aState, AStartDate, AEndDate))
        where.Add(line);
    where.Add(QStringLiteral("AND RR.Status IN ") + statuses);
    where.EndUpdate();
    // The order of the arrival day: the column that holds it.
    SetOrderBySQL(QStringLiteral("ORDER BY RR.ReferenceNumber, ArrivalDate"));
    CreateSQL();
}

void TReservationFX::SelectInvoiceViewHallTable(int aHotelNumber, int aHotelCustomerNumber,
                                                const TReservationStatusSet& AReservationStatusSet, int aState, TDateTime AStartDate,
                                                TDateTime AEndDate, bool ATable, bool LBalance)
{
    const bool courses = THotelSetupTX::SettingBool(TSetting::hsInternalCourseProduction, aHotelCustomerNumber);
    const QString statuses = StatusList(AReservationStatusSet, QStringLiteral("SelectInvoiceViewHallTable"));
    const QString tableBooking = ATable ? QStringLiteral("1") : QStringLiteral("0");
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(this, QStringLiteral("SelectInvoiceView") + (ATable ? QStringLiteral("Table") : QStringLiteral("Hall")), QStringLiteral("SELECT"));
    const QStringList columns = FolioAndNameColumns();
    // The first column without its leading comma.
    sql.Add(columns.at(0).mid(2));
    for (const QString& column : columns.mid(1))
        sql.Add(column);
    sql.Add(QStringLiteral(", (SELECT TOP 1 CR.Number FROM ReservationConferenceLine HL WITH (NOLOCK) INNER JOIN ConferenceRooms CR WITH (NOLOCK) "
                           "ON CR.ConferenceRoomNumber = HL.ConferenceRoomNumber WHERE HL.ReferenceNumber = RR.ReferenceNumber AND "
                           "HL.ArrivalDate = RR.ArrivalDate AND ISNULL(HL.LinkLineNumber, 0) = 0 AND ISNULL(HL.TableBooking, 0) = 0 AND "
                           "ISNULL(CR.IsTable,0) = 0 ORDER BY HL.ArrivalTime, HL.ReservationConfLineNumber) AS HallNumber"));
    sql.Add(QStringLiteral(", (SELECT TOP 1 CONVERT(DateTime, RCL.ArrivalDate) FROM ReservationConferenceLine RCL WITH (NOLOCK) WHERE "
                           "RCL.ReferenceNumber = RR.ReferenceNumber AND"));
    sql.Add(QStringLiteral("     ISNULL(LinkLineNumber, 0) = 0 AND ISNULL(TableBooking, 0)= ") + tableBooking +
            LineDepartureCondition(QStringLiteral("RCL"), aState, AStartDate, AEndDate));
    sql.Add(QStringLiteral("   ORDER BY RCL.ArrivalDate, RCL.ArrivalTime) AS HallArrivalDate"));
    sql.Add(QStringLiteral(", (SELECT TOP 1 dbo.GetArrDepartureDate(DepartureDate, DepartureTime) FROM ReservationConferenceLine WITH (NOLOCK) "
                           "WHERE ReservationConferenceLine.ReferenceNumber = RR.ReferenceNumber AND"));
    sql.Add(QStringLiteral("     ISNULL(LinkLineNumber, 0) = 0 AND ISNULL(TableBooking, 0)= ") + tableBooking +
            LineDepartureCondition(QStringLiteral("ReservationConferenceLine"), aState, AStartDate, AEndDate));
    sql.Add(QStringLiteral("   ORDER BY dbo.GetArrDepartureDate(DepartureDate, DepartureTime) DESC) AS HallDepartureDate"));
    sql.Add(QStringLiteral(", ") + ArrivalDay + QStringLiteral(" AS ArrivalDate"));
    sql.Add(QStringLiteral(", ") + DepartureDay + QStringLiteral(" AS DepartureDate"));
    sql.Add(QStringLiteral(", RR.Status, RR.ReferenceNumber, RR.GuestNumber"));
    sql.Add(QStringLiteral(", RN.Text AS ReservationNote"));
    if (courses)
        sql.Add(QStringLiteral(", RRX.FK_ReferenceNumber AS ReferenceLinkNumber"));
    sql.Add(QStringLiteral(", C.CustomerNumber AS HotelCustomerNumber"));
    sql.Add(MemberCardColumn(aHotelCustomerNumber));
    if (LBalance)
        sql.Add(QStringLiteral(", (SELECT SUM(dbo.GetFolioBalance(FB.FolioNumber)) FROM Folios FB WITH (NOLOCK) WHERE FB.ReferenceNumber = "
                               "RR.ReferenceNumber AND FB.GuestNumber = RR.GuestNumber) AS Balance"));
    sql.Add(QStringLiteral("FROM dbo.Reservations RR WITH (NOLOCK) LEFT JOIN ReservationNotes RN WITH (NOLOCK) ON RN.ReferenceNumber=RR.ReferenceNumber AND"));
    sql.Add(QStringLiteral("  RN.GuestNumber=RR.GuestNumber AND RN.NotePage=1"));
    if (courses)
        sql.Add(QStringLiteral("  LEFT JOIN ReservationReservationXtab RRX WITH (NOLOCK) ON RR.ReferenceNumber=RRX.FK_ReferenceNumberSub"));
    sql.Add(QStringLiteral("  INNER JOIN ReservationMain RM WITH (NOLOCK) ON RM.ReferenceNumber = RR.ReferenceNumber"));
    sql.Add(QStringLiteral("  INNER JOIN Customer C WITH (NOLOCK) ON C.HotelNumber = RM.HotelNumber AND C.CustomerTypeNumber = %1")
                .arg(HotelCustomerType));
    if (ATable) {
        sql.Add(QStringLiteral("  INNER JOIN ReservationConferenceLine RCL WITH (NOLOCK) ON RR.ReferenceNumber = RCL.ReferenceNumber AND "
                               "RR.GuestNumber = RCL.GUestNo"));
        sql.Add(QStringLiteral("  LEFT JOIN ReservationConferenceLine RCL1 WITH (NOLOCK) ON RR.ReferenceNumber = RCL1.ReferenceNumber AND "
                               "RR.GuestNumber = RCL1.GuestNo AND ISNULL(RCL1.TableBooking, 0) = 0"));
        sql.Add(QStringLiteral("  LEFT JOIN ReservationRoomlineXTab RRLX WITH (NOLOCK) ON RR.ReferenceNumber = RRLX.ReferenceNumber AND "
                               "RR.GuestNumber = RRLX.GuestNumber"));
        sql.Add(QStringLiteral("  LEFT JOIN FolioRestResTableChairsXTab FRTCX WITH (NOLOCK) ON FRTCX.RestaurantReservationNumber = "
                               "RCL.ReservationConfLineNumber"));
    }
    sql.EndUpdate();

    const QStringList departure = RowDepartureLines(QStringLiteral("RR"), aState, AStartDate, AEndDate);
    TStringListFX& where = WhereSQL();
    where.BeginUpdate();
    where.Clear();
    if (aHotelNumber >= 0)
        where.Add(QStringLiteral("AND RM.HotelNumber=%1 AND ISNULL(C.MarkAsDeleted, 0) = 0").arg(aHotelNumber));
    if (!ATable) {
        where.Add(QStringLiteral("AND RR.GuestNumber=0 AND RR.ReferenceNumber IN ("));
        where.Add(QStringLiteral("  SELECT RR1.ReferenceNumber FROM Reservations RR1 WITH (NOLOCK)"));
        where.Add(QStringLiteral("  WHERE RR1.GuestNumber = 0 AND ISNULL(RR1.ArrivalDate, '') <> ''"));
        where.Add(QStringLiteral("  AND EXISTS (SELECT 1 FROM ReservationConferenceLine HL WITH (NOLOCK) WHERE HL.ReferenceNumber = "
                                 "RR1.ReferenceNumber AND ISNULL(HL.LinkLineNumber, 0) = 0 AND ISNULL(HL.TableBooking, 0) = 0)"));
        if (courses) {
            // A course's own main link is invoiced through its attendees, unless it has folios.
            where.Add(QStringLiteral("  AND (RRX.FK_ReferenceNumber <> RR1.ReferenceNumber OR RRX.FK_ReferenceNumber IS NULL OR (SELECT COUNT(*) "
                                     "FROM dbo.Folios F (NOLOCK)"));
            where.Add(QStringLiteral(" WHERE F.ReferenceNumber = RR.ReferenceNumber AND F.GuestNumber=RR.GuestNumber) > 0)"));
        }
        for (const QString& line : departure)
            where.Add(line);
        where.Add(QStringLiteral("  AND RR1.Status IN ") + statuses + QLatin1Char(')'));
    }
    where.Add(QStringLiteral("  AND RR.Status IN ") + statuses);
    if (ATable) {
        for (const QString& line : departure)
            where.Add(line);
        where.Add(QStringLiteral("  AND ISNULL(RCL.TableBooking, 0) = 1 --AND ISNULL(RCL.LinkLineNumber, 0) = 0"));
        where.Add(QStringLiteral("  AND RCL1.ReferenceNumber IS NULL AND RRLX.ReferenceNumber IS NULL"));
    }
    where.EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY RR.ReferenceNumber, RR.ArrivalDate"));
    SetOptionFast(5);
    CreateSQL();
}

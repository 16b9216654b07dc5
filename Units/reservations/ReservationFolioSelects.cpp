// The selects of TReservationFX that billing opens: the facts and payment columns of a
// folio, the guest data printed on a receipt, the rows of the advance-deposit report and a
// row's total price with its cancellation fee.
#include "Units/reservations/ReservationFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/dataclasses/WareFX.h"
#include "Units/foundation/IntegerCL.h"

void TReservationFX::SelectForFolio()
{
    TableDef()->PrefixAllAttr(QStringLiteral("R"));
    // Read before the statement changes: the guest row decides the room-line columns.
    const Variant guestValue = TableDef()->GetValues(VelkadoDef->Reservations()->GuestNumber());
    const bool guestRow = !guestValue.IsNull() && !guestValue.IsEmpty() && guestValue.AsInteger() > 0;
    const QString rows = QStringLiteral("WHERE R.ReferenceNumber = @ReferenceNumber AND (R.GuestNumber = 0 OR R.GuestNumber = @GuestNumber)");
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(this, QStringLiteral("SelectForFolio"), QStringLiteral("DECLARE @ReferenceNumber INT, @GuestNumber INT, @SystemDate DATETIME"));
    sql.Add(QStringLiteral("SET @ReferenceNumber = :ReferenceNumber SET @GuestNumber = :GuestNumber"));
    sql.Add(QStringLiteral("SELECT TOP 1 @SystemDate = SystemDate FROM dbo.System (NOLOCK)"));
    sql.Add(QStringLiteral(";WITH RoomlineCountCTE (Reference, Guest, RecCount) AS ("));
    sql.Add(QStringLiteral("  SELECT R.ReferenceNumber, R.GuestNumber, COUNT(*) FROM Reservations R WITH (NOLOCK)"));
    sql.Add(QStringLiteral("    INNER JOIN ReservationRoomlineXTab X WITH (NOLOCK) ON X.ReferenceNumber = R.ReferenceNumber AND X.GuestNumber = R.GuestNumber"));
    sql.Add(QStringLiteral("  ") + rows);
    sql.Add(QStringLiteral("  GROUP BY R.ReferenceNumber, R.GuestNumber),"));
    sql.Add(QStringLiteral("RoomlineDepartureCTE (Reference, Guest, DepartureDate) AS ("));
    sql.Add(QStringLiteral("  SELECT R.ReferenceNumber, R.GuestNumber, MAX(RL.DepartureDate) FROM Reservations R WITH (NOLOCK)"));
    sql.Add(QStringLiteral("    INNER JOIN ReservationRoomlineXTab X WITH (NOLOCK) ON X.ReferenceNumber = R.ReferenceNumber AND X.GuestNumber = R.GuestNumber"));
    sql.Add(QStringLiteral("    INNER JOIN ReservationRoomline RL WITH (NOLOCK) ON RL.LineNumber = X.LineNumber"));
    sql.Add(QStringLiteral("  ") + rows);
    sql.Add(QStringLiteral("  GROUP BY R.ReferenceNumber, R.GuestNumber)"));
    sql.Add(QStringLiteral("SELECT R.ReferenceNumber, R.GuestNumber, R.Status, R.CreditMax, R.Voucher"));
    sql.Add(QStringLiteral(", R.SplitBill, R.Currency, R.MarketSegment, R.PointOfSale, R.ArrivalDate, R.ArrivalTime"));
    // A main row on one room line departs with it; with several it keeps its own date.
    sql.Add(QStringLiteral(", CASE WHEN R.GuestNumber = 0 AND LC.RecCount = 1 THEN LD.DepartureDate ELSE R.DepartureDate END AS DepartureDate"));
    sql.Add(QStringLiteral(", R.DepartureTime, R.AltResNo, R.FK_InvoiceAutoSettingID"));
    sql.Add(QStringLiteral(", RM.HotelNumber, RM.FkCustomerHotel AS HotelCustomerNumber"));
    sql.Add(QStringLiteral(", LC.RecCount AS RoomlineCount"));
    sql.Add(QStringLiteral(", dbo.NeedDayProductDepartureCharge(R.ReferenceNumber, R.GuestNumber, @SystemDate) AS NeedDayProductDepartureCharge"));
    sql.Add(QStringLiteral(", (SELECT TOP 1 RRX.FK_ReferenceNumberSub FROM ReservationReservationXTab RRX WITH (NOLOCK)"));
    sql.Add(QStringLiteral("   WHERE RRX.FK_ReferenceNumber = R.ReferenceNumber ORDER BY RRX.FK_ReferenceNumberSub) AS FK_ReferenceNumberSub"));
    sql.Add(QStringLiteral(", (SELECT COUNT(*) FROM ReservationReservationXTab RRX WITH (NOLOCK)"));
    sql.Add(QStringLiteral("   WHERE RRX.FK_ReferenceNumber = R.ReferenceNumber) AS CourseReservationCount"));
    sql.Add(QStringLiteral(", dbo.GetEarlyCheckoutType(R.ReferenceNumber, R.GuestNumber, @SystemDate) AS EarlyCheckoutType"));
    sql.Add(QStringLiteral(", dbo.GetRoomIdFromReservation(R.ReferenceNumber, R.GuestNumber) AS PkRoom"));
    if (guestRow) {
        sql.Add(QStringLiteral(", (SELECT TOP 1 R2.GuestNumber FROM ReservationRoomlineXTab X2 WITH (NOLOCK)"));
        sql.Add(QStringLiteral("   INNER JOIN Reservations R2 WITH (NOLOCK) ON R2.ReferenceNumber = X2.ReferenceNumber AND R2.GuestNumber = X2.GuestNumber"));
        sql.Add(QStringLiteral("   WHERE X2.LineNumber = RLX.LineNumber AND NOT (X2.ReferenceNumber = R.ReferenceNumber AND X2.GuestNumber = R.GuestNumber)"));
        sql.Add(QStringLiteral("     AND R2.Status = %1 AND R2.DepartureDate = R.DepartureDate ORDER BY R2.ReferenceNumber, R2.GuestNumber) AS LinkedGuestNumber")
                    .arg(int(TReservationStatus::rsInhouse)));
    }
    sql.Add(QStringLiteral("FROM RESERVATIONS R") + GetTableHintSQL());
    sql.Add(QStringLiteral("  JOIN ReservationMain RM WITH (NOLOCK) ON R.ReferenceNumber = RM.ReferenceNumber"));
    sql.Add(QStringLiteral("  LEFT JOIN RoomlineCountCTE LC ON LC.Reference = R.ReferenceNumber AND LC.Guest = R.GuestNumber"));
    sql.Add(QStringLiteral("  LEFT JOIN RoomlineDepartureCTE LD ON LD.Reference = R.ReferenceNumber AND LD.Guest = R.GuestNumber"));
    if (guestRow)
        // The row's first room line only, so that a main row on several lines comes once.
        sql.Add(QStringLiteral("  LEFT JOIN ReservationRoomlineXTab RLX (NOLOCK) ON R.ReferenceNumber = RLX.ReferenceNumber AND R.GuestNumber = "
                               "RLX.GuestNumber AND RLX.LineNumber = (SELECT MIN(X1.LineNumber) FROM ReservationRoomlineXTab X1 WITH (NOLOCK) "
                               "WHERE X1.ReferenceNumber = R.ReferenceNumber AND X1.GuestNumber = R.GuestNumber)"));
    sql.EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(rows);
    WhereSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY R.GuestNumber DESC"));
    CreateSQL();
}

bool TReservationFX::IsCourseMainReservation(int aGuestNumber)
{
    if (!Active() || aGuestNumber != 0)
        return false;
    TDataSet& rows = *ActiveDataset();
    return rows.FieldByName(QStringLiteral("CourseReservationCount"))->AsInteger() > 1 &&
           rows.FieldByName(QStringLiteral("FK_ReferenceNumberSub"))->AsInteger() ==
               rows.FieldByName(VelkadoDef->Reservations()->ReferenceNumber())->AsInteger();
}

void TReservationFX::SelectReservationTotalPrice(int aReferenceNumber, int aGuestNumber)
{
    Reset();
    TWareFX* fee = TWareFX::SharedCancellationFee();
    const bool percent = fee->Client()->RecordCount() > 0 && fee->Client()->FieldByName(QStringLiteral("PriceInPercent"))->AsBoolean();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(percent ? QStringLiteral("SELECT (TotalPrice * CAST(CancellationPercent AS FLOAT) / 100) + TotalPrice AS TotalPrice ")
                    : QStringLiteral("SELECT (TotalPrice - CAST(CancellationPercent AS FLOAT)) AS TotalPrice "));
    sql.Add(QStringLiteral("FROM Reservations (NOLOCK) "));
    sql.Add(QStringLiteral("WHERE "));
    sql.Add(QStringLiteral("  ReferenceNumber = :ReferenceNumber AND "));
    sql.Add(QStringLiteral("  GuestNumber = :GuestNumber "));
    sql.EndUpdate();
    CreateSQL();
    Properties->SetReferenceNumber(aReferenceNumber);
    Properties->SetGuestNumber(aGuestNumber);
}

void TReservationFX::Select4Folio()
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(this, QStringLiteral("Select4Folio"), QStringLiteral("DECLARE @ReferenceNumber INT, @GuestNumber INT"));
    sql.Add(QStringLiteral("SET @ReferenceNumber = :ReferenceNumber SET @GuestNumber = :GuestNumber"));
    sql.Add(QStringLiteral("SELECT MethodOfPayment, Voucher, CreditMax, ReferenceNumber, GuestNumber FROM dbo.") + VelkadoDef->Reservations()->TableName() +
            GetTableHintSQL());
    sql.EndUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("WHERE ReferenceNumber = @ReferenceNumber AND (GuestNumber = 0 OR GuestNumber = @GuestNumber)"));
    SetOrderBySQL(QStringLiteral("ORDER BY GuestNumber DESC"));
    CreateSQL();
}

void TReservationFX::Select4Receipt()
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(this, QStringLiteral("Select4Receipt"), QStringLiteral("DECLARE @Ref INT, @Guest INT"));
    sql.Add(QStringLiteral("SET @Ref = :ReferenceNumber SET @Guest = :GuestNumber"));
    sql.Add(QStringLiteral("SELECT R.*, RA.Initial, RA.FirstName, RA.LastName, RA.Title, RA.Cell, RA.Fax, RA.AddressNumber, RA.AddressType, "
                           "RA.Address1, RA.Email"));
    sql.Add(QStringLiteral(", CASE WHEN RA.AttentionName <> '' THEN RA.AttentionName ELSE CC.FirstName + ' ' + CC.LastName END AS AttentionName"));
    sql.Add(QStringLiteral(", dbo.GetRoomIdFromReservation(R.ReferenceNumber, R.GuestNumber) AS PkRoom"));
    sql.Add(QStringLiteral("FROM dbo.Reservations R"));
    sql.Add(QStringLiteral("INNER JOIN dbo.ReservationAddressXTab ON ReservationAddressXTab.ReferenceNumber = R.ReferenceNumber AND "
                           "ReservationAddressXTab.GuestNumber = R.GuestNumber"));
    sql.Add(QStringLiteral("INNER JOIN dbo.ReservationAddress RA ON RA.AddressNumber = ReservationAddressXTab.AddressNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN dbo.Customer CC ON CC.CustomerNumber = RA.ContactPersonCustomerNumber"));
    sql.EndUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("WHERE R.ReferenceNumber = @Ref AND R.GuestNumber = @Guest AND ReservationAddressXTab.AddressTypeNumber = 1"));
    SetOrderBySQL(QString());
    CreateSQL();
    if (!Prepared())
        PrepareStatement();
}

void TReservationFX::SetupForAdvDepositReport(TDateTime AFromDate, TDateTime AToDate, const QString& AHotelNumbersCSV,
                                              [[maybe_unused]] const QString& AStatusCSV, [[maybe_unused]] const QString& ATypeCSV,
                                              const QString& AAdvDepositWaresCSV)
{
    // Parsed before anything changes, so that a bad list leaves the instance as it was.
    const QString hotels = TIntegerList::Parse(AHotelNumbersCSV).CSVOr(QStringLiteral("-1"));
    const QString wares = TIntegerList::Parse(AAdvDepositWaresCSV).CSV();
    const QString from = FormatDateTime(QStringLiteral("yyyymmdd"), AFromDate);
    const QString to = FormatDateTime(QStringLiteral("yyyymmdd"), AToDate);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*") + ClassName() +
            QStringLiteral(".SetupForAdvDepositReport*/SELECT DISTINCT Reservations.ReferenceNumber, Reservations.GuestNumber,"));
    sql.Add(QStringLiteral("  CASE WHEN RA.FirstName <> '' THEN RA.FirstName + ' ' + RA.LastName ELSE RA.LastName END AS FullName,"));
    sql.Add(QStringLiteral("  dbo.GetReservationExternalReference(Reservations.ReferenceNumber, Reservations.GuestNumber, 'CONFIRMATION') AS CRSConfNumber,"));
    sql.Add(QStringLiteral("  dbo.GetReservationExternalReference(Reservations.ReferenceNumber, Reservations.GuestNumber, 'LEG') AS CRSLegNo,"));
    sql.Add(QStringLiteral("  dbo.GetFolioBalanceByReference(Reservations.Referencenumber, Reservations.GuestNumber, '") + wares +
            QStringLiteral("') AS AdvDepositAmountOTA,"));
    sql.Add(QStringLiteral("  dbo.depositumdiff(Reservations.Referencenumber, Reservations.GuestNumber, 2) AS AdvDepositAmount"));
    sql.Add(QStringLiteral("FROM Reservations"));
    sql.Add(QStringLiteral("INNER JOIN ReservationMain ON ReservationMain.ReferenceNumber = Reservations.ReferenceNumber"));
    sql.Add(QStringLiteral("INNER JOIN ReservationRoomLineXTab RLX ON RLX.ReferenceNumber = Reservations.ReferenceNumber AND RLX.GuestNumber = "
                           "Reservations.GuestNumber"));
    sql.Add(QStringLiteral("INNER JOIN ReservationRoomLine ON ReservationRoomLine.LineNumber = RLX.LineNumber"));
    sql.Add(QStringLiteral("INNER JOIN ReservationAddressXTab RAX ON RAX.ReferenceNumber = Reservations.ReferenceNumber AND RAX.GuestNumber = "
                           "Reservations.GuestNumber AND RAX.AddressTypeNumber = 1"));
    sql.Add(QStringLiteral("INNER JOIN ReservationAddress RA ON RA.AddressNumber = RAX.AddressNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN RoomTypes ON RoomTypes.RoomTypeNumber = ReservationRoomLine.BookedTypeNumber"));
    sql.Add(QStringLiteral("WHERE ((Reservations.GuestNumber = 0 AND ReservationRoomLine.ArrivalDate BETWEEN '%1' AND '%2')").arg(from, to));
    sql.Add(QStringLiteral("  OR (Reservations.GuestNumber > 0 AND Reservations.ArrivalDate BETWEEN '%1' AND '%2'))").arg(from, to));
    sql.Add(QStringLiteral("AND ((RoomTypes.Type IS NULL AND ReservationMain.HotelNumber IN (%1))").arg(hotels));
    sql.Add(QStringLiteral("  OR (RoomTypes.Type IS NOT NULL AND RoomTypes.HotelNumber IN (%1)))").arg(hotels));
    sql.Add(QStringLiteral("AND Reservations.ReferenceNumber > 0"));
    sql.EndUpdate();
    WhereSQL().Clear();
    SetOrderBySQL(QString());
    CreateSQL();
}

// The selects of TReservationFX that billing opens: the payment columns of a folio, the
// guest data printed on a receipt and the rows of the advance-deposit report.
#include "Units/reservations/ReservationFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/IntegerCL.h"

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

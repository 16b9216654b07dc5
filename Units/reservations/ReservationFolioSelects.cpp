// The selects of TReservationFX that billing opens on one guest row: the payment columns of
// a folio and the guest data printed on a receipt.
#include "Units/reservations/ReservationFX.h"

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

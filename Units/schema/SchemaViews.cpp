#include "Units/schema/SchemaViews.h"

namespace SchemaViews {

QStringList ViewStatements()
{
    // The engine keeps a view's text as it is written: plain SQL that the engine and the
    // server read alike.
    return {QStringLiteral(
                "CREATE VIEW TMultiPurposeView AS "
                "SELECT r.ReferenceNumber, r.GuestNumber, rl.LINENUMBER AS LineNumber, r.Status, rl.RoomNumber AS SpecRoomNumberID, "
                "CASE WHEN r.GuestNumber = 0 THEN rl.ArrivalDate ELSE r.ArrivalDate END AS SpecArrivalDate, "
                "CASE WHEN r.GuestNumber = 0 THEN rl.DepartureDate ELSE r.DepartureDate END AS SpecDepartureDate "
                "FROM Reservations r "
                "INNER JOIN ReservationRoomLineXTab rlx ON rlx.ReferenceNumber = r.ReferenceNumber AND rlx.GuestNumber = r.GuestNumber "
                "INNER JOIN ReservationRoomLine rl ON rl.LINENUMBER = rlx.LINENUMBER"),
            QStringLiteral(
                "CREATE VIEW TFolioTransactionsView AS "
                "SELECT t.*, t.Payment AS PaymentTypeNumber, t.PriceOverwrite AS Amount, "
                "t.Pieces * t.PriceOverwrite * (CASE WHEN t.Debit = 1 THEN -1 ELSE 1 END) AS TotalPrice, "
                "CASE WHEN COALESCE(t.TextOverwrite, '') = '' THEN w.WareName ELSE t.TextOverwrite END AS TransText, t.DateStamp AS TransDate, "
                "CASE WHEN t.MovedDeleted = 1 THEN 1 ELSE 0 END AS Mark, "
                "CASE WHEN r.FkInvoice IS NULL THEN 0 ELSE 1 END AS TransPrinted, COALESCE(r.FkInvoice, 0) AS FkInvoice, "
                "wg.Payment AS WareGroupPayment, w.WareGroupNumber AS WaregroupNumber, t.FK_DepartmentNumber AS FK_Department, "
                "t.RealDateTimeforTransaction AS RealDate, p.UserIDCode AS UserName, p.LastName AS LastName "
                "FROM Transactions t "
                "LEFT JOIN Ware w ON w.WareNumber = t.WareNumber "
                "LEFT JOIN Waregroups wg ON wg.WareGroupNumber = w.WareGroupNumber "
                "LEFT JOIN Personel p ON p.UserIDNumber = t.UserIDNumber "
                "LEFT JOIN (SELECT x.FkTransaction, MAX(x.FkInvoice) AS FkInvoice FROM InvoiceTransactionXTab x "
                "  INNER JOIN Invoice i ON i.PkInvoice = x.FkInvoice WHERE i.CancelDate IS NULL AND i.ReceiptType > 0 "
                "  GROUP BY x.FkTransaction) r ON r.FkTransaction = t.TransactionNumber")};
}

}   // namespace SchemaViews

#include "Units/schema/SchemaViews.h"

namespace SchemaViews {

QList<TDbViewDefinition> Views()
{
    // The server's SQL, which the engine translates as it makes the view.
    return {{QStringLiteral("TMultiPurposeView"),
             {QStringLiteral("Reservations"), QStringLiteral("ReservationRoomLineXTab"), QStringLiteral("ReservationRoomLine")},
             QStringLiteral(
                "CREATE VIEW TMultiPurposeView AS "
                "SELECT r.ReferenceNumber, r.GuestNumber, rl.LINENUMBER AS LineNumber, r.Status, rl.RoomNumber AS SpecRoomNumberID, "
                "CASE WHEN r.GuestNumber = 0 THEN rl.ArrivalDate ELSE r.ArrivalDate END AS SpecArrivalDate, "
                "CASE WHEN r.GuestNumber = 0 THEN rl.DepartureDate ELSE r.DepartureDate END AS SpecDepartureDate "
                "FROM Reservations r "
                "INNER JOIN ReservationRoomLineXTab rlx ON rlx.ReferenceNumber = r.ReferenceNumber AND rlx.GuestNumber = r.GuestNumber "
                "INNER JOIN ReservationRoomLine rl ON rl.LINENUMBER = rlx.LINENUMBER")},
            {QStringLiteral("TFolioTransactionsView"),
             {QStringLiteral("Transactions"), QStringLiteral("Ware"), QStringLiteral("Waregroups"), QStringLiteral("Personel"),
              QStringLiteral("InvoiceTransactionXTab"), QStringLiteral("Invoice")},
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
                "  GROUP BY x.FkTransaction) r ON r.FkTransaction = t.TransactionNumber")},
            // The days are counted on the whole days since 1 January 1900 of the assignment's
            // date-times, as the server counts them.
            {QStringLiteral("PacketInfoView"),
             {QStringLiteral("ProductPricePacket")},
             QStringLiteral(
                 "CREATE VIEW PacketInfoView AS "
                 "WITH Days (Id, ProductNumber, PacketType, Day, LastDay) AS ("
                 "  SELECT Id, FK_ProductNumber, PacketType, DATEDIFF(day, 0, StartDate), DATEDIFF(day, 0, EndDate) "
                 "  FROM ProductPricePacket WHERE StartDate IS NOT NULL AND EndDate >= StartDate "
                 "  UNION ALL "
                 "  SELECT Id, ProductNumber, PacketType, Day + 1, LastDay FROM Days WHERE Day < LastDay) "
                 "SELECT Id AS View_Id, ProductNumber AS View_FK_ProductNumber, "
                 "CONVERT(VARCHAR(8), DATEADD(day, Day, 0), 112) AS View_DateStamp, PacketType AS View_PacketType "
                 "FROM Days")}};
}

QStringList ViewStatements()
{
    QStringList statements;
    for (const TDbViewDefinition& view : Views())
        statements << view.CreateSql;
    return statements;
}

}   // namespace SchemaViews

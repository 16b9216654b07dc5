#include "Units/schema/SchemaViews.h"

namespace SchemaViews {

namespace {

// A line with its reservation link, ware, ware group and extra department's number; with
// AByGuest the link's GuestNumber too, else one row per line and reservation.
TDbViewDefinition ArrangementLineView(const QString& AName, bool AByGuest)
{
    return {AName,
            {QStringLiteral("ArrangementLines"), QStringLiteral("ArrangementReservationsXtab"), QStringLiteral("Ware"),
             QStringLiteral("Waregroups"), QStringLiteral("Departments")},
            QStringLiteral(
                "CREATE VIEW %1 AS "
                "SELECT DISTINCT al.ArrangementLineNumber, al.Date, al.PacketItemNumber, al.Time, al.DepartureTime, al.Price, al.TotalPrice, "
                "al.Pieces, al.WareText, d.DepartmentNumber AS ExDepartment, al.FK_PacketChargeDepartment, al.PlaceText, al.WareNumber, "
                "al.HallNumber, al.Priority, x.ReferenceNumber%2, w.SortNumber AS WareSortNumber, wg.SortNumber AS GroupSortNumber, "
                "w.WareGroupNumber, wg.Text AS WareGroupName, w.WareName AS RealWareName, al.FK_ExDepartment, al.FK_HallNumber, "
                "al.FK_HallLineNumber, al.ReadOnly, w.PLUNumber, al.IsPiecesUserModified, al.PiecesModifiedDiff, al.IsUserModified, "
                "al.WareHasRule "
                "FROM ArrangementLines al "
                "INNER JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber "
                "LEFT JOIN Ware w ON w.WareNumber = al.WareNumber "
                "LEFT JOIN Waregroups wg ON wg.WareGroupNumber = w.WareGroupNumber "
                "LEFT JOIN Departments d ON d.PK_Department = al.FK_ExDepartment")
                .arg(AName, AByGuest ? QStringLiteral(", x.GuestNumber") : QString())};
}

// The six derived amounts of MISTableView for one prefix ("Actual", "Booked"): with the
// package share, without it, the share alone, each with VAT and without; nulls count as 0.
QString MISAmounts(const QString& APrefix)
{
    const QString price = QStringLiteral("ISNULL(m.%1Price, 0)").arg(APrefix);
    const QString package = QStringLiteral("ISNULL(m.%1Package, 0)").arg(APrefix);
    const QString priceVat = QStringLiteral("ISNULL(m.%1VatOfPrice, 0)").arg(APrefix);
    const QString packageVat = QStringLiteral("ISNULL(m.%1VatOfPackage, 0)").arg(APrefix);
    // Each as money: a view's computed column has no declared type, and its readers would
    // otherwise take the kind of its first value (a whole amount reads as an integer).
    return QStringLiteral("CAST(%2 + %3 AS MONEY) AS %1PriceInclPackage, CAST(%2 AS MONEY) AS %1PriceExPackage, "
                          "CAST(%3 AS MONEY) AS %1OnlyPackage, CAST(%2 - %4 + %3 - %5 AS MONEY) AS %1PriceInclPackageExVat, "
                          "CAST(%2 - %4 AS MONEY) AS %1PriceExPackageExVat, CAST(%3 - %5 AS MONEY) AS %1OnlyPackageExVat")
        .arg(APrefix, price, package, priceVat, packageVat);
}

// The active lines of a posting on one folio on the accounts AAccounts picks, credit counting
// up: the posting's amount of that kind.
TDbViewDefinition PostingPartView(const QString& AName, const QString& AColumn, const QString& AAccounts)
{
    return {AName,
            {QStringLiteral("Transactions"), QStringLiteral("Accounts")},
            QStringLiteral("CREATE VIEW %1 AS "
                           "SELECT t.GlobalTransactionNumber, t.FolioNumber, "
                           "CAST(SUM(t.PriceOverwrite * CASE WHEN t.Debit = 1 THEN -1 ELSE 1 END) AS MONEY) AS %2 "
                           "FROM Transactions t INNER JOIN Accounts a ON a.AccountNumber = t.AccountNumber "
                           "WHERE %3 AND ISNULL(t.MovedDeleted, 0) = 0 "
                           "GROUP BY t.GlobalTransactionNumber, t.FolioNumber")
                .arg(AName, AColumn, AAccounts)};
}

}   // namespace

QString FolioLineSign()
{
    return QStringLiteral("(CASE WHEN COALESCE(t.Payment, 0) NOT IN (0, 5) AND COALESCE(wg.Payment, -1) <> 5 "
                          "THEN (CASE WHEN t.Debit = 1 THEN -1 ELSE 1 END) ELSE (CASE WHEN t.Debit = 1 THEN 1 ELSE -1 END) END)");
}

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
              QStringLiteral("Folios"), QStringLiteral("ReservationAddress"), QStringLiteral("InvoiceTransactionXTab"),
              QStringLiteral("Invoice")},
             QStringLiteral(
                "CREATE VIEW TFolioTransactionsView AS "
                "SELECT t.*, t.Payment AS PaymentTypeNumber, "
                // A line signed as the folio's total counts it: a sale, a transfer and a discount
                // up when debited, any other payment down.
                "t.PriceOverwrite * %1 AS Amount, t.Pieces * t.PriceOverwrite * %1 AS TotalPrice, "
                // The price of one piece without the line's VAT, signed as Amount.
                "t.PriceOverwrite * %1 / (1 + COALESCE(t.VATValue, 0) / 100.0) AS SumWithoutVAT, "
                "CASE WHEN COALESCE(t.TextOverwrite, '') = '' THEN w.WareName ELSE t.TextOverwrite END AS TransText, t.DateStamp AS TransDate, "
                "CASE WHEN t.MovedDeleted = 1 AND COALESCE(t.MovedFolioNr, 0) > 0 THEN 2 WHEN t.MovedDeleted = 1 THEN 1 "
                "WHEN t.MovedFromFolioNumber IS NOT NULL THEN 3 ELSE 0 END AS Mark, "
                // The line's latest valid receipt, found by the line: a join of all lines'
                // receipts grouped would be made whole for every folio read.
                "CASE WHEN %2 IS NULL THEN 0 ELSE 1 END AS TransPrinted, COALESCE(%2, 0) AS FkInvoice, "
                "wg.Payment AS WareGroupPayment, w.WareGroupNumber AS WaregroupNumber, t.FK_DepartmentNumber AS FK_Department, "
                "t.RealDateTimeforTransaction AS RealDate, p.UserIDCode AS UserName, p.LastName AS LastName, "
                "CAST(t.MovedFromFolioNumber AS VARCHAR(12)) AS MovedFromText, "
                "mf.ReservationAddressNumber AS MovedFolioAddressNumber, ma.FIRSTNAME AS MovedFolioAddressFirstName, "
                "ma.LASTNAME AS MovedFolioAddressLastName, mf.ReferenceNumber AS MovedFolioReferenceNumber, "
                "mf.GuestNumber AS MovedFolioGuestNumber "
                "FROM (SELECT x.*, CASE WHEN x.MovedDeleted = 0 THEN (SELECT MIN(m.FolioNumber) FROM Transactions m "
                "  WHERE m.GlobalTransactionNumber = x.GlobalTransactionNumber AND m.MovedFolioNr = x.FolioNumber "
                "  AND m.FolioNumber <> x.FolioNumber AND m.MovedDeleted = 1) END AS MovedFromFolioNumber FROM Transactions x) t "
                "LEFT JOIN Ware w ON w.WareNumber = t.WareNumber "
                "LEFT JOIN Waregroups wg ON wg.WareGroupNumber = w.WareGroupNumber "
                "LEFT JOIN Personel p ON p.UserIDNumber = t.UserIDNumber "
                // The other folio of a moved line: where it went, or where it came from.
                "LEFT JOIN Folios mf ON mf.FolioNumber = CASE WHEN COALESCE(t.MovedFolioNr, 0) > 0 THEN t.MovedFolioNr "
                "  ELSE t.MovedFromFolioNumber END "
                "LEFT JOIN ReservationAddress ma ON ma.AddressNumber = mf.ReservationAddressNumber")
                .arg(FolioLineSign(),
                     QStringLiteral("(SELECT MAX(x.FkInvoice) FROM InvoiceTransactionXTab x INNER JOIN Invoice i ON i.PkInvoice = x.FkInvoice "
                                    "WHERE x.FkTransaction = t.TransactionNumber AND i.CancelDate IS NULL AND i.ReceiptType > 0)"))},
            // Per posting and folio the VAT (PriceTax) and the amount without it (PriceXTax) of
            // its active lines, as a bill's VAT itemisation reads them.
            // VAT accounts (type 2) and revenue accounts (balance 1, no debtor).
            PostingPartView(QStringLiteral("TPriceTaxView"), QStringLiteral("PriceTax"), QStringLiteral("a.AccountType = 2")),
            PostingPartView(QStringLiteral("TPriceXTaxView"), QStringLiteral("PriceXTax"),
                            QStringLiteral("a.AccountType NOT IN (5, 6) AND a.Balance = 1")),
            // The product postings of a folio by line: its shown active lines with a product
            // link, per piece and in total, gross, net and VAT of the posting on that folio.
            {QStringLiteral("TTransactionProductContentView"),
             {QStringLiteral("Transactions"), QStringLiteral("Ware"), QStringLiteral("Waregroups"), QStringLiteral("Accounts")},
             QStringLiteral(
                 "CREATE VIEW TTransactionProductContentView AS "
                 "SELECT t.FolioNumber, t.OriginalDate AS Date, wg.SortNumber AS Grp, w.SortNumber AS No, t.Pieces AS Pcs, t.Payment, "
                 "CAST(t.PriceOverwrite * %1 AS MONEY) AS Price, CAST(ISNULL(n.PriceXTax, 0) AS MONEY) AS PriceXVat, "
                 "CAST(ISNULL(v.PriceTax, 0) AS MONEY) AS PriceVAT, CAST(t.Pieces * t.PriceOverwrite * %1 AS MONEY) AS Total, "
                 "CAST(t.Pieces * ISNULL(n.PriceXTax, 0) AS MONEY) AS TotalXVat, CAST(t.Pieces * ISNULL(v.PriceTax, 0) AS MONEY) AS TotalVAT, "
                 "t.TextOverwrite AS Text, t.ProductWareLinkNumber AS PWLN, t.ProductNumber, t.PackageNumber, wg.Payment AS LogicSortNumber "
                 "FROM Transactions t "
                 "INNER JOIN Ware w ON w.WareNumber = t.WareNumber "
                 "INNER JOIN Waregroups wg ON wg.WareGroupNumber = w.WareGroupNumber "
                 "LEFT JOIN TPriceTaxView v ON v.GlobalTransactionNumber = t.GlobalTransactionNumber AND v.FolioNumber = t.FolioNumber "
                 "LEFT JOIN TPriceXTaxView n ON n.GlobalTransactionNumber = t.GlobalTransactionNumber AND n.FolioNumber = t.FolioNumber "
                 "WHERE t.ShowOnBillFlag = 1 AND ISNULL(t.MovedDeleted, 0) = 0 AND ISNULL(t.ProductWareLinkNumber, 0) > 0")
                 .arg(QStringLiteral("(CASE WHEN t.Debit = 1 THEN 1 ELSE -1 END)"))},
            // The shown active lines of the folios in the folio windows' layout of short names.
            {QStringLiteral("TTransactionSplitView"),
             {QStringLiteral("Transactions"), QStringLiteral("Ware"), QStringLiteral("Waregroups"), QStringLiteral("Personel"),
              QStringLiteral("Folios"), QStringLiteral("ReservationAddress"), QStringLiteral("InvoiceTransactionXTab"),
              QStringLiteral("Invoice"), QStringLiteral("Departments"), QStringLiteral("Customer"),
              QStringLiteral("TransactionKitchenStatementXTab")},
             QStringLiteral(
                 "CREATE VIEW TTransactionSplitView AS "
                 "SELECT v.Mark AS State, v.TransDate AS Date, wg.SortNumber AS Grp, w.SortNumber AS No, v.TransText AS Text, v.Note, "
                 "v.Pieces AS Pcs, CAST(v.Amount AS MONEY) AS Price, CAST(v.TotalPrice AS MONEY) AS Total, v.TransPrinted AS Bill, "
                 "v.UserName AS UserID, v.LastName, v.LastName AS Personel, d.Name AS Departments, c.LASTNAME AS Customer, v.FolioNumber, "
                 "v.MovedFolioNr, v.WareNumber, v.HotelCustomerNumber, v.MovedDeleted, v.ShowOnBillFlag, v.GlobalTransactionNumber AS MGTN, "
                 "v.ProductWareLinkNumber AS PWLN, v.PaymentTypeNumber AS PaymentType, k.KitchenStatementNumber AS KSN, "
                 "v.GlobalTransactionNumber, v.TransactionNumber, v.DepositfollowupNumber, v.RealDate, v.WareGroupPayment AS WaregroupPayment, "
                 "v.FK_Department AS FkDepartment, v.FkInvoice, w.PrintZeroPrice, "
                 "(SELECT MAX(i.CreatedDate) FROM InvoiceTransactionXTab x INNER JOIN Invoice i ON i.PkInvoice = x.FkInvoice "
                 "  WHERE x.FkTransaction = v.TransactionNumber AND i.CancelDate IS NULL) AS BillDate, "
                 "0 AS ShowDeleted, 0 AS ShowMoved, v.FK_DepartmentNumber, v.UserIDNumber AS UserIdNumber "
                 "FROM TFolioTransactionsView v "
                 "LEFT JOIN Ware w ON w.WareNumber = v.WareNumber "
                 "LEFT JOIN Waregroups wg ON wg.WareGroupNumber = w.WareGroupNumber "
                 "LEFT JOIN Departments d ON d.PK_Department = v.FK_DepartmentNumber "
                 "LEFT JOIN Customer c ON c.CustomerNumber = v.HotelCustomerNumber "
                 "LEFT JOIN TransactionKitchenStatementXTab k ON k.TransactionNumber = v.TransactionNumber "
                 "WHERE v.ShowOnBillFlag = 1 AND ISNULL(v.MovedDeleted, 0) = 0")},
            // The reservation window's arrangement lines: one row per line and reservation
            // (TArrangementLinesView), and one per line and reservation row (TArrangementExtraView).
            ArrangementLineView(QStringLiteral("TArrangementLinesView"), false),
            ArrangementLineView(QStringLiteral("TArrangementExtraView"), true),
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
                 "FROM Days")},
            // The management-information rows with their amounts with and without the package
            // share and VAT.
            {QStringLiteral("MISTableView"),
             {QStringLiteral("MISTable")},
             QStringLiteral("CREATE VIEW MISTableView AS SELECT m.*, %1, %2 FROM MISTable m")
                 .arg(MISAmounts(QStringLiteral("Actual")), MISAmounts(QStringLiteral("Booked")))},
            // The package rows' amounts per product-ware link, actual and booked together.
            {QStringLiteral("MISTablePackSum"),
             {QStringLiteral("MISTable")},
             QStringLiteral(
                 "CREATE VIEW MISTablePackSum AS "
                 "SELECT ProductWareLinkNumber, CAST(SUM(ISNULL(ActualPackage, 0) + ISNULL(BookedPackage, 0)) AS MONEY) AS PackageSum, "
                 "CAST(SUM(ISNULL(ActualVatOfPackage, 0) + ISNULL(BookedVatOfPackage, 0)) AS MONEY) AS PackageVatOfSum "
                 "FROM MISTable WHERE IsPackage = 1 GROUP BY ProductWareLinkNumber")}};
}

QStringList ViewStatements()
{
    QStringList statements;
    for (const TDbViewDefinition& view : Views())
        statements << view.CreateSql;
    return statements;
}

}   // namespace SchemaViews

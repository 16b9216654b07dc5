// TCashBoxFX.SelectForJournalReport: the cash journal as one UNION of a select per cash-box
// event, over postings, receipts, fiscal receipts, the old bill tables and the change log.
#include "Units/economy/CashBoxFX.h"

#include "Platform/rtl/DateTime.h"
#include "Units/data/DataSetCL.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/WareTL.h"
#include "Units/schema/DataClasses.h"

#include <QStringList>

namespace {

using namespace CashBoxEvents;

// The events in the order of the statement; the first three only outside the journal file.
constexpr int PostingEvents[] = {0, 1, 14};
constexpr int OtherEvents[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 11, 12};

// The number series whose drawn numbers are the Z reports, X reports and Z-report copies.
const QString ZReportSeries = QStringLiteral("CASHBOXREPORTPRINTIDENTITY");
const QString XReportSeries = QStringLiteral("CASHBOXXREPORTPRINTIDENTITY");
const QString ZReportCopySeries = QStringLiteral("CASHBOXREPORTPRINTCOPYIDENTITY");


struct TJournalLists {
    QString Hotels, Departments, Users, WareGroups, Wares;
    // The cash payment kinds as an IN list; "-1" (no payment kind) while the set is empty,
    // so that the selects of cash payments have no rows.
    QString CashPayments;
};

// " AND column IN (list)" for a list that is not empty.
QString InList(const QString& AColumn, const QString& AList)
{
    return AList.isEmpty() ? QString() : QStringLiteral(" AND %1 IN (%2)").arg(AColumn, AList);
}

QString Tail(int AEvent)
{
    return QStringLiteral(", NULL AS TaxPercent, '%1' AS TextOverwrite, NULL AS WareNumber, NULL AS Waregroup")
        .arg(EventText[std::size_t(AEvent)]);
}

QString DateLine(const QString& AColumn)
{
    return QStringLiteral(", %1 AS LineDate, CONVERT(CHAR(8), %1, 112) AS GroupDate").arg(AColumn);
}

const QString CashBoxMarkingLine = QStringLiteral(
    ", CashBox.CashRegisterMarking AS CRM_OrderBy, CashBox.CashRegisterMarking, '' AS ManufactIdFCU");
const QString FiscalMarkingLine = QStringLiteral(
    ", RF.CashRegisterMarking AS CRM_OrderBy, RF.CashRegisterMarking, RF.ManufactIdFCU");
const QString LogMarkingLine = QStringLiteral(
    ", cb.CashRegisterMarking AS CRM_OrderBy, cb.CashRegisterMarking AS CashRegisterMarking, '' AS ManufactIdFCU");
const QString FolioLine = QStringLiteral(", F.ReferenceNumber, F.GuestNumber");
const QString NoFolioLine = QStringLiteral(", NULL AS ReferenceNumber, NULL AS GuestNumber");
const QString HotelLine = QStringLiteral(", C.CustomerNumber, C.LastName AS HotelName");
const QString NoHotelLine = QStringLiteral(", NULL AS CustomerNumber, NULL AS HotelName");
const QString UserLine = QStringLiteral(", P.UserIDCode, P.UserIDNumber");
const QString ReceiptOrderLine = QStringLiteral(
    ", I.PkInvoice AS OrderByField, CASE WHEN RF.CashId IS NULL THEN I.ReceiptNumber ELSE RF.CashId END AS CashId, "
    "I.PkInvoice AS PkInvoice, CONVERT(VARCHAR, F.FolioNumber) AS FolioNumber");
const QString PeriodWhere = QStringLiteral("WHERE AT.Modified_Date BETWEEN @DateStart AND @DateEnd");

QString LogJoin(const QString& AData)
{
    return QStringLiteral("FROM Audit_Log_Transactions AT WITH (NOLOCK)\n"
                          "  INNER JOIN Audit_Log_Data %1 WITH (NOLOCK) ON %1.Audit_Log_Transaction_Id = AT.Audit_Log_Transaction_Id")
        .arg(AData);
}

QString CashPaymentLine(const TJournalLists& ALists)
{
    return QStringLiteral("    AND T.Payment IN (%1)").arg(ALists.CashPayments);
}

// Events 0, 1 and 14: the sales lines of the period, by whether they are on a valid receipt
// and whether that receipt has a fiscal receipt.
QStringList PostingSelect(int AEvent, const TJournalLists& L)
{
    QStringList s;
    s << DateLine(QStringLiteral("T.DateStamp")) << QStringLiteral(", T.Pieces")
      << QStringLiteral(", CASE WHEN T.Pieces < 0 THEN ABS(T.PriceOverwrite) * -1 ELSE ABS(T.PriceOverwrite) END AS PriceOverwrite")
      << QStringLiteral(", T.TransactionNumber As LineId")
      << QStringLiteral(", dbo.GetTaxAmount(T.TransactionNumber) AS Tax, T.VatValue AS TaxPercent, T.TextOverwrite, "
                        "W.WareNumber, WG.Text AS Waregroup")
      << QStringLiteral(", NULL AS OrderByField, NULL AS CashId, NULL AS PkInvoice, CONVERT(VARCHAR, T.FolioNumber) AS FolioNumber")
      << (AEvent == 14 ? QStringLiteral(", '' AS CRM_OrderBy, '' AS CashRegisterMarking, '' AS ManufactIdFCU") : CashBoxMarkingLine)
      << FolioLine << HotelLine << UserLine;
    s << QStringLiteral("FROM Transactions T WITH (NOLOCK)")
      << QStringLiteral("  RIGHT JOIN Folios F WITH (NOLOCK) ON F.FolioNumber = T.FolioNumber")
      << QStringLiteral("  INNER JOIN Customer C WITH (NOLOCK) ON C.CustomerNumber = T.HotelCustomerNumber") +
             InList(QStringLiteral("C.CustomerNumber"), L.Hotels)
      << QStringLiteral("  INNER JOIN Personel P WITH (NOLOCK) ON P.UserIDNumber = T.UserIDNumber") +
             InList(QStringLiteral("P.UserIDNumber"), L.Users)
      << QStringLiteral("  INNER JOIN Ware W WITH (NOLOCK) ON W.WareNumber = T.WareNumber") + InList(QStringLiteral("W.WareNumber"), L.Wares)
      << QStringLiteral("  INNER JOIN WareGroups WG WITH (NOLOCK) ON WG.WareGroupNumber = W.WareGroupNumber") +
             InList(QStringLiteral("WG.WareGroupNumber"), L.WareGroups)
      << QStringLiteral("  LEFT OUTER JOIN TransactionsRelation WITH (NOLOCK) ON TransactionsRelation.FK_TransactionNumber = T.TransactionNumber")
      << QStringLiteral("  LEFT OUTER JOIN CashBox WITH (NOLOCK) ON CashBox.PK_CashBox = TransactionsRelation.FK_CashBox");
    if (AEvent != 14)
        s << QStringLiteral("  LEFT OUTER JOIN TransactionsRelation TR WITH (NOLOCK) ON TR.FK_TransactionNumber = T.TransactionNumber")
          << QStringLiteral("  LEFT OUTER JOIN CashBox CB WITH (NOLOCK) ON CB.PK_CashBox = TR.FK_CashBox");
    s << QStringLiteral("  WHERE T.DateStamp BETWEEN @DateStart AND @DateEnd")
      << QStringLiteral("  AND T.ShowOnBillFlag = 1 AND MovedDeleted = 0");
    if (!L.Departments.isEmpty())
        s << QStringLiteral("  AND T.FK_DepartmentNumber IN (%1)").arg(L.Departments);
    s << QStringLiteral("  AND T.TransactionNumber %1 (").arg(AEvent == 0 ? QStringLiteral("NOT IN") : QStringLiteral("IN"))
      << QStringLiteral("    SELECT ITX.FkTransaction FROM InvoiceTransactionXTab ITX WITH (NOLOCK)")
      << QStringLiteral("      LEFT JOIN Invoice I WITH (NOLOCK) ON I.PkInvoice = ITX.FkInvoice");
    if (AEvent != 0)
        s << QStringLiteral("      LEFT JOIN ReceiptFiscal RF WITH (NOLOCK) ON I.PkInvoice = RF.FkInvoice");
    QString where = QStringLiteral(
        "    WHERE ITX.FkTransaction = T.TransactionNumber AND I.CancelDate IS NULL AND I.ReceiptType in (1,2)");
    if (AEvent == 1)
        where += QStringLiteral(" AND NOT RF.PkReceiptFiscal IS NULL");
    else if (AEvent == 14)
        where += QStringLiteral(" AND RF.PkReceiptFiscal IS NULL");
    s << where << QStringLiteral("  )");
    return s;
}

// The joins of a receipt's postings and its price and tax.
QStringList ReceiptJoins()
{
    return {QStringLiteral("  INNER JOIN InvoiceTransactionXTab ITX WITH (NOLOCK) ON ITX.FkInvoice = I.PkInvoice"),
            QStringLiteral("  INNER JOIN Transactions T WITH (NOLOCK) ON T.TransactionNumber = ITX.FkTransaction")};
}

const QString ReceiptBalance = QStringLiteral("  CROSS APPLY dbo.GetBalanceReceipt(T.FolioNumber, I.PkInvoice) BR");

QStringList ReceiptColumns(int AEvent)
{
    QStringList s;
    s << DateLine(QStringLiteral("I.CreatedDate")) << QStringLiteral(", 1 AS Pieces") << QStringLiteral(", BR.Price AS PriceOverwrite")
      << QStringLiteral(", I.PkInvoice As LineId") << QStringLiteral(", BR.Tax") + Tail(AEvent);
    if (AEvent == 13)
        s << QStringLiteral(", I.PkInvoice AS OrderByField, I.ReceiptNumber AS CashId, I.PkInvoice AS PkInvoice, (")
          << QStringLiteral("  SELECT TOP 1 IT.FolioNumber FROM Transactions IT WITH (NOLOCK)")
          << QStringLiteral("    INNER JOIN InvoiceTransactionXTab ITX WITH (NOLOCK) ON IT.TransactionNumber = ITX.FkTransaction")
          << QStringLiteral("  WHERE ITX.FKInvoice = I.PkInvoice) AS FolioNumber");
    else
        s << ReceiptOrderLine;
    s << FiscalMarkingLine << (AEvent == 13 ? NoFolioLine : FolioLine) << HotelLine << UserLine;
    return s;
}

QStringList ReceiptSelect(int AEvent, const TJournalLists& L)
{
    QStringList s = ReceiptColumns(AEvent);
    const QString staff = QStringLiteral("  INNER JOIN Personel P WITH (NOLOCK) ON P.UserIDNumber = I.FkStaff") +
                          InList(QStringLiteral("I.FkStaff"), L.Users);
    const QString hotel = QStringLiteral("  LEFT JOIN Customer C WITH (NOLOCK) ON C.CustomerNumber = I.FkCustomerHotel");
    const QString fiscal = QStringLiteral("  LEFT JOIN ReceiptFiscal RF WITH (NOLOCK) ON RF.FkInvoice = I.PkInvoice");
    const QString receiptLists =
        InList(QStringLiteral("I.FkCustomerHotel"), L.Hotels) + InList(QStringLiteral("I.FkDepartment"), L.Departments);
    s << QStringLiteral("FROM Invoice I WITH (NOLOCK)");
    if (AEvent == 2) {
        s << ReceiptJoins() << ReceiptBalance
          << QStringLiteral("  INNER JOIN Folios F WITH (NOLOCK) ON F.FolioNumber = T.FolioNumber") << staff << hotel << fiscal
          << QStringLiteral("WHERE I.ReceiptType=1 AND I.CreatedDate BETWEEN @DateStart AND @DateEnd")
          << QStringLiteral("  AND F.FolioNumber IN (SELECT FolioNumber FROM Transactions WITH (NOLOCK) WHERE "
                            "Transactions.ShowOnBillFlag = 1 AND Transactions.Payment = 0)");
        if (!receiptLists.isEmpty())
            s << QStringLiteral(" ") + receiptLists;
        // A receipt with a payment or a transfer line is no plain cash sale.
        s << QStringLiteral("  AND I.PkInvoice NOT IN (")
          << QStringLiteral("  SELECT DISTINCT I1.PkInvoice FROM Invoice I1 WITH (NOLOCK)")
          << QStringLiteral("    INNER JOIN InvoiceTransactionXTab ITX1 WITH (NOLOCK) ON ITX1.FkInvoice = I1.PkInvoice")
          << QStringLiteral("    INNER JOIN Transactions T1 WITH (NOLOCK) ON T1.TransactionNumber = ITX1.FkTransaction")
          << QStringLiteral("    INNER JOIN Ware W1 WITH (NOLOCK) ON W1.WareNumber = T1.WareNumber")
          << QStringLiteral("  WHERE (T1.Payment > 0 OR W1.Type = %1)").arg(int(TWareTypeWare::wtTransfer))
          << QStringLiteral("    AND I1.CreatedDate BETWEEN @DateStart AND @DateEnd") << QStringLiteral(")");
    } else if (AEvent == 3) {
        s << ReceiptJoins() << CashPaymentLine(L) << ReceiptBalance
          << QStringLiteral("  INNER JOIN Ware W WITH (NOLOCK) ON W.WareNumber = T.WareNumber") + InList(QStringLiteral("W.WareNumber"), L.Wares)
          << QStringLiteral("  INNER JOIN WareGroups WG WITH (NOLOCK) ON WG.WareGroupNumber = W.WareGroupNumber")
          << QStringLiteral("  INNER JOIN Folios F WITH (NOLOCK) ON F.FolioNumber = T.FolioNumber") << staff << hotel << fiscal
          << QStringLiteral("WHERE I.ReceiptType>0 AND I.CreatedDate BETWEEN @DateStart AND @DateEnd") + receiptLists
          << QStringLiteral("  AND T.ShowOnBillFlag = 1");
    } else {   // 13: pro-forma receipts
        s << staff << ReceiptJoins() << ReceiptBalance << hotel << fiscal
          << QStringLiteral("WHERE I.ReceiptType=0 AND I.CreatedDate BETWEEN @DateStart AND @DateEnd") + receiptLists;
    }
    return s;
}

// Events 4 to 10: what the change log holds of cash boxes, prices and report numbers.
QStringList ChangeLogSelect(int AEvent, const TJournalLists& L)
{
    QStringList s;
    s << DateLine(QStringLiteral("AT.Modified_Date")) << QStringLiteral(", NULL AS Pieces");
    const QString logged = QStringLiteral("dbo.GetFieldValueByDataType(AT.SysObj_id, d.Col_Name, CAST(d.%1 AS VARCHAR))");
    if (AEvent == 5)
        s << QStringLiteral(", CAST(d.New_Value AS MONEY) AS PriceOverwrite");
    else if (AEvent == 6 || AEvent == 7)
        s << QStringLiteral(", ISNULL(%1, 0) AS PriceOverwrite").arg(logged.arg(QStringLiteral("Old_Value")));
    else
        s << QStringLiteral(", NULL AS PriceOverwrite");
    s << QStringLiteral(", D.Audit_Log_Data_Id AS LineId");
    if (AEvent == 6 || AEvent == 7) {
        s << QStringLiteral(", ISNULL(%1, 0) AS Tax, NULL AS TaxPercent").arg(logged.arg(QStringLiteral("New_Value")));
        s << (AEvent == 6 ? QStringLiteral(", W.WareName AS TextOverwrite, W.WareNumber, WG.Text AS Waregroup")
                          : QStringLiteral(", RT.Type AS TextOverwrite, NULL AS WareNumber, PR.ProductName AS Waregroup"));
    } else {
        s << QStringLiteral(", NULL AS Tax") + Tail(AEvent);
    }
    if (AEvent == 6)
        s << QStringLiteral(", W.SortNumber AS OrderByField, W.SortNumber AS CashId, NULL AS PkInvoice, "
                            "CONVERT(VARCHAR, WG.SortNumber) AS FolioNumber");
    else if (AEvent == 7)
        s << QStringLiteral(", NULL AS OrderByField, NULL AS CashId, NULL AS PkInvoice, CONVERT(VARCHAR, PP.DateStamp) AS FolioNumber");
    else if (AEvent == 8 || AEvent == 10)
        s << QStringLiteral(", d.New_Value AS OrderByField, d.New_Value AS CashId, NULL AS PkInvoice, NULL AS FolioNumber");
    else
        s << QStringLiteral(", NULL AS OrderByField, NULL AS CashId, NULL AS PkInvoice, NULL AS FolioNumber");
    const bool price = AEvent == 6 || AEvent == 7;
    s << (price ? LogMarkingLine : CashBoxMarkingLine) << NoFolioLine << (price ? NoHotelLine : HotelLine) << UserLine;

    const QString logUser = QStringLiteral("  INNER JOIN Personel P WITH (NOLOCK) ON P.UserIDNumber = AT.FK_UserIdNumber");
    switch (AEvent) {
    case 4:
    case 5:
        s << LogJoin(QStringLiteral("d")) << QStringLiteral("  AND AT.Table_Name = 'CashBox'")
          << (AEvent == 4 ? QStringLiteral("  AND d.Col_Name = 'OpenCount'") : QStringLiteral("  AND d.Col_Name = 'Amount'"))
          << QStringLiteral("  INNER JOIN CashBox WITH (NOLOCK) ON CashBox.PK_CashBox = AT.FK_CashBox") +
                 InList(QStringLiteral("CashBox.FK_CustomerHotel"), L.Hotels)
          << QStringLiteral("  INNER JOIN Customer C WITH (NOLOCK) ON C.CustomerNumber = CashBox.FK_CustomerHotel") << logUser;
        if (AEvent == 4)
            s << PeriodWhere;
        else
            s << QStringLiteral("WHERE AT.Audit_Log_Transaction_Id IN (")
              << QStringLiteral("  SELECT AT2.Audit_Log_Transaction_Id FROM Audit_Log_Transactions AT2 WITH (NOLOCK)")
              << QStringLiteral("    INNER JOIN Audit_Log_Data d2 WITH (NOLOCK) ON d2.Audit_Log_Transaction_Id = AT2.Audit_Log_Transaction_Id")
              << QStringLiteral("  WHERE AT2.Table_Name = 'CashBox' AND d2.Col_Name = 'Amount'")
              << QStringLiteral("    AND AT2.Modified_Date BETWEEN @DateStart AND @DateEnd") << QStringLiteral(")");
        break;
    case 6:
        s << LogJoin(QStringLiteral("d")) << QStringLiteral("    AND AT.Table_Name = 'Ware' AND d.Col_Name = 'Price'")
          << QStringLiteral("  INNER JOIN Ware W WITH (NOLOCK) ON W.WareNumber = d.Key1");
        if (!L.Hotels.isEmpty())
            s << QStringLiteral("  AND W.WareNumber IN (")
              << QStringLiteral("    SELECT WDX.WareNumber FROM WareDepartmentsXtab WDX WITH (NOLOCK)")
              << QStringLiteral("      INNER JOIN Departments DP WITH (NOLOCK) ON DP.PK_Department = WDX.FK_Department")
              << QStringLiteral("      INNER JOIN Customer C WITH (NOLOCK) ON C.HotelNumber = DP.HotelNumber")
              << QStringLiteral("    WHERE C.CustomerNumber IN (%1)").arg(L.Hotels) << QStringLiteral("  )");
        s << QStringLiteral("  INNER JOIN Waregroups WG WITH (NOLOCK) ON WG.WareGroupNumber = W.WareGroupNumber")
          << QStringLiteral("  INNER JOIN Personel p WITH (NOLOCK) ON p.UserIDNumber = AT.FK_UserIdNumber")
          << QStringLiteral("  LEFT JOIN CashBox cb WITH (NOLOCK) ON cb.PK_CashBox = AT.FK_CashBox") << PeriodWhere;
        break;
    case 7:
        s << LogJoin(QStringLiteral("d")) << QStringLiteral("    AND AT.Table_Name = 'ProductPrice' AND D.Col_Name LIKE '%Price%'")
          << QStringLiteral("  INNER JOIN ProductPrice PP WITH (NOLOCK) ON PP.ProductNumber = d.Key1")
          << QStringLiteral("    AND PP.DateStamp = d.Key2 AND PP.RoomTypeNumber = d.Key3")
          << QStringLiteral("  INNER JOIN Products PR WITH (NOLOCK) ON PR.ProductNumber = PP.ProductNumber");
        if (!L.Hotels.isEmpty())
            s << QStringLiteral("    AND PR.ProductNumber IN (SELECT PHX.ProductNumber FROM ProductHotelXtab PHX WITH (NOLOCK) "
                                "WHERE PHX.HotelCustomerNumber IN (%1))")
                     .arg(L.Hotels);
        s << QStringLiteral("  LEFT JOIN RoomTypes RT WITH (NOLOCK) ON RT.RoomTypeNumber = PP.RoomTypeNumber") << logUser
          << QStringLiteral("  LEFT JOIN CashBox cb WITH (NOLOCK) ON cb.PK_CashBox = AT.FK_CashBox") << PeriodWhere;
        break;
    case 8:
    case 9:
        s << LogJoin(QStringLiteral("d")) << QStringLiteral("  AND AT.Table_Name = 'IdentityFields'")
          << QStringLiteral("  AND d.Col_Name = 'IdentityField'") << QStringLiteral("  AND AT.Modified_Date BETWEEN @DateStart AND @DateEnd")
          << QStringLiteral("  AND d.Key1 = '%1'").arg(AEvent == 8 ? ZReportSeries : XReportSeries) << logUser
          << QStringLiteral("  LEFT OUTER JOIN CashBox WITH (NOLOCK) ON CashBox.PK_CashBox = AT.FK_CashBox")
          << QStringLiteral("  INNER JOIN Customer C WITH (NOLOCK) ON C.CustomerNumber = CashBox.FK_CustomerHotel") +
                 InList(QStringLiteral("C.CustomerNumber"), L.Hotels);
        break;
    default:   // 10: copies of Z reports, linked to the Z report they copy
        s << LogJoin(QStringLiteral("d2")) << QStringLiteral("  AND AT.Table_Name = 'IdentityFields'")
          << QStringLiteral("  AND d2.Col_Name = 'IdentityField'") << QStringLiteral("  AND AT.Modified_Date BETWEEN @DateStart AND @DateEnd")
          << QStringLiteral("  AND d2.Key1 = '%1'").arg(ZReportCopySeries)
          << QStringLiteral("  INNER JOIN Audit_Log_TransactionAudit_Log_TransactionXTab Xtab WITH (NOLOCK) ON "
                            "Xtab.FKAudit_Log_Transaction_Id2 = AT.Audit_Log_Transaction_Id")
          << QStringLiteral("  INNER JOIN Audit_Log_Transactions t1 WITH (NOLOCK) ON t1.Audit_Log_Transaction_Id = "
                            "Xtab.FKAudit_Log_Transaction_Id1")
          << QStringLiteral("  INNER JOIN Audit_Log_Data d WITH (NOLOCK) ON d.Audit_Log_Transaction_Id = t1.Audit_Log_Transaction_Id")
          << QStringLiteral("  AND t1.Table_Name = 'IdentityFields'") << QStringLiteral("  AND d.Col_Name = 'IdentityField'")
          << QStringLiteral("  AND d.Key1 = '%1'").arg(ZReportSeries) << logUser
          << QStringLiteral("  LEFT OUTER JOIN CashBox WITH (NOLOCK) ON CashBox.PK_CashBox = AT.FK_CashBox")
          << QStringLiteral("  INNER JOIN Customer C WITH (NOLOCK) ON C.CustomerNumber = CashBox.FK_CustomerHotel") +
                 InList(QStringLiteral("C.CustomerNumber"), L.Hotels);
        break;
    }
    return s;
}

// Events 11 and 12: copies of bills (the old bill table) and of receipts with cash payments.
QStringList CopySelect(int AEvent, const TJournalLists& L)
{
    QStringList s;
    s << DateLine(QStringLiteral("AT.Modified_Date")) << QStringLiteral(", 1 AS Pieces");
    if (AEvent == 12)
        s << QStringLiteral(", BR.Price AS PriceOverwrite") << QStringLiteral(", D.Audit_Log_Data_Id AS LineId")
          << QStringLiteral(", BR.Tax") + Tail(AEvent) << ReceiptOrderLine << FiscalMarkingLine;
    else
        s << QStringLiteral(", NULL AS PriceOverwrite") << QStringLiteral(", I.BillNumber AS LineId")
          << QStringLiteral(", NULL AS Tax") + Tail(AEvent)
          << QStringLiteral(", I.BillNumber AS BillNumberOrderBy, CASE WHEN I.CashId IS NULL THEN I.BillNumber ELSE I.CashId "
                            "END AS CashId, I.BillNumber AS PkInvoice, CONVERT(VARCHAR, F.FolioNumber) AS FolioNumber")
          << QStringLiteral(", I.CashRegisterMarking AS CRM_OrderBy, I.CashRegisterMarking, I.ManufactIdFCU");
    s << FolioLine << HotelLine << UserLine;
    const QString staff = QStringLiteral("  INNER JOIN Personel P WITH (NOLOCK) ON P.UserIDNumber = AT.FK_UserIdNumber") +
                          InList(QStringLiteral("P.UserIDNumber"), L.Users);
    if (AEvent == 11) {
        s << LogJoin(QStringLiteral("d")) << QStringLiteral("  AND AT.Table_Name = 'Invoices'")
          << QStringLiteral("  AND d.Col_Name = 'CopyPrinted'")
          << QStringLiteral("  INNER JOIN Invoices I WITH (NOLOCK) ON I.BillNumber = d.Key1")
          << QStringLiteral("  AND I.HotelCustomerNumber = d.Key2") << QStringLiteral("  AND I.FkDepartment = d.Key3") +
                 InList(QStringLiteral("I.HotelCustomerNumber"), L.Hotels)
          << QStringLiteral("  INNER JOIN FolioBillXTab FB WITH (NOLOCK) ON FB.BillNumber = I.BillNumber "
                            "AND FB.HotelCustomerNumber = I.HotelCustomerNumber")
          << QStringLiteral("  INNER JOIN Folios F WITH (NOLOCK) ON F.FolioNumber = FB.FolioNumber")
          << QStringLiteral("  INNER JOIN Customer C WITH (NOLOCK) ON C.CustomerNumber = I.HotelCustomerNumber") << staff
          << QStringLiteral("  INNER JOIN Transactions T WITH (NOLOCK) ON I.BillNumber = T.InvoiceBillNumber")
          << QStringLiteral("  AND T.HotelCustomerNumber = I.HotelCustomerNumber") << QStringLiteral("  AND T.ShowOnBillFlag = 1")
          << CashPaymentLine(L);
    } else {
        s << LogJoin(QStringLiteral("d")) << QStringLiteral("  AND AT.Table_Name = 'Invoice'")
          << QStringLiteral("  AND d.Col_Name = 'CopyPrinted'")
          << QStringLiteral("  INNER JOIN Invoice I WITH (NOLOCK) ON I.PkInvoice = d.Key1") << ReceiptJoins() << CashPaymentLine(L)
          << QStringLiteral("  INNER JOIN Folios F WITH (NOLOCK) ON F.FolioNumber = T.FolioNumber")
          << QStringLiteral("  CROSS APPLY dbo.GetBalanceReceipt(F.FolioNumber, I.PkInvoice) BR")
          << QStringLiteral("  INNER JOIN Customer C WITH (NOLOCK) ON C.CustomerNumber = I.FkCustomerHotel")
          << QStringLiteral("  LEFT JOIN ReceiptFiscal RF WITH (NOLOCK) ON RF.FkInvoice = I.PkInvoice") << staff;
    }
    s << QStringLiteral("  LEFT OUTER JOIN CashBox cb WITH (NOLOCK) ON cb.PK_CashBox = AT.FK_CashBox") << PeriodWhere;
    return s;
}

QStringList EventSelect(int AEvent, const TJournalLists& L)
{
    QStringList s{QStringLiteral("/*%1*/SELECT %2 AS CBE").arg(EventText[std::size_t(AEvent)]).arg(AEvent)};
    switch (AEvent) {
    case 0:
    case 1:
    case 14:
        return s + PostingSelect(AEvent, L);
    case 2:
    case 3:
    case 13:
        return s + ReceiptSelect(AEvent, L);
    case 11:
    case 12:
        return s + CopySelect(AEvent, L);
    default:
        return s + ChangeLogSelect(AEvent, L);
    }
}

// The old bill tables of event 11; a database made without them has no bill copies to list,
// and a select naming them would make the whole statement fail.
bool HasOldBillTables(TDbState* AState)
{
    return TTDataSet::SQLObjectExists(QStringLiteral("Invoices"), TSQLObjectType::sotUserTable, AState) &&
           TTDataSet::SQLObjectExists(QStringLiteral("FolioBillXTab"), TSQLObjectType::sotUserTable, AState);
}

}   // namespace

void TCashBoxFX::SelectForJournalReport(TDateTime AFromDate, TDateTime AToDate, const QString& AHotelNumberCSV,
                                        const QString& ADepartmentCSV, const QString& AUserIdNumberCSV,
                                        const QString& AWareGroupCSV, const QString& AWareCSV, TReportGroupType AGroupType,
                                        bool EJournalFile)
{
    // The lists go into the statement as text: numbers only.
    TJournalLists lists;
    lists.Hotels = TIntegerList::Parse(AHotelNumberCSV).CSV();
    lists.Departments = TIntegerList::Parse(ADepartmentCSV).CSV();
    lists.Users = TIntegerList::Parse(AUserIdNumberCSV).CSV();
    lists.WareGroups = TIntegerList::Parse(AWareGroupCSV).CSV();
    lists.Wares = TIntegerList::Parse(AWareCSV).CSV();
    lists.CashPayments = QStringLiteral("-1");
    if (const QString cash = WordSetToCSV(CashPaymentTypes); !cash.isEmpty())
        lists.CashPayments = cash;

    QList<int> events;
    if (!EJournalFile)
        events << PostingEvents[0] << PostingEvents[1] << PostingEvents[2];
    const bool billCopies = HasOldBillTables(State());
    for (const int event : OtherEvents)
        if (event != 11 || billCopies)
            events << event;

    ClearSQL(true);
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectForJournalReport"), QStringLiteral("DECLARE @DateStart DATETIME, @DateEnd DATETIME"));
    SelectSQL().Add(QStringLiteral("SET @DateStart = :DateStart SET @DateEnd = :DateEnd"));
    for (int i = 0; i < events.size(); ++i) {
        if (i > 0) {
            SelectSQL().Add(QString());
            SelectSQL().Add(QStringLiteral("UNION"));
            SelectSQL().Add(QString());
        }
        for (const QString& line : EventSelect(events.at(i), lists))
            SelectSQL().Add(line);
    }
    SelectSQL().Add(AGroupType == TReportGroupType::rgtCashBox
                        ? QStringLiteral("ORDER BY CRM_OrderBy, LineDate, FolioNumber, OrderByField, Waregroup, TextOverwrite")
                        : QStringLiteral("ORDER BY LineDate, FolioNumber, OrderByField, Waregroup, TextOverwrite, CRM_OrderBy"));
    SelectSQL().EndUpdate();
    // The order is the statement's own last line.
    ClearSortOrder();
    WhereSQL().Clear();
    CreateSQL();
    // Whole days: the last instant the server's date-time type holds is 23:59:59.997.
    ParamByName(QStringLiteral("DateStart")).SetAsSQLTimeStamp(DateOf(AFromDate));
    ParamByName(QStringLiteral("DateEnd")).SetAsSQLTimeStamp(TDateTime(DateOf(AToDate).Value() + EncodeTime(23, 59, 59, 997).Value()));
}

#include "Units/dataclasses/AuditLogFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/DataComponents.h"
#include "Units/foundation/EconomyTL.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/settings/HotelSetupTX.h"

#include <cmath>
#include <memory>

namespace {

const QString AuditFrom = QStringLiteral("FROM Audit_Log_Transactions t WITH (NOLOCK)");
const QString AuditJoin = QStringLiteral("INNER JOIN Audit_Log_Data d WITH (NOLOCK) ON d.Audit_Log_Transaction_Id = "
                                         "t.Audit_Log_Transaction_Id");

QString Day(TDateTime ADate)
{
    return FormatDateTime(QStringLiteral("yyyymmdd"), ADate);
}

// The line that keeps the cash payment kinds, for the ware table's alias; none while the
// set is empty.
QString CashPaymentLine(const QString& AWareAlias)
{
    if (CashPaymentTypes.IsEmpty())
        return {};
    QStringList kinds;
    for (const TPaymentType kind : CashPaymentTypes)
        kinds << QString::number(Ord(kind));
    return QStringLiteral("  AND %1.Payment IN (%2)").arg(AWareAlias, kinds.join(QLatin1Char(',')));
}

QString SetCSV(const TReservationStatusSet& ASet)
{
    QStringList items;
    for (const TReservationStatus member : ASet)
        items << QString::number(Ord(member));
    return items.join(QLatin1Char(','));
}

QString SetCSV(const TReservationTypeSet& ASet)
{
    QStringList items;
    for (const TReservationType member : ASet)
        items << QString::number(Ord(member));
    return items.join(QLatin1Char(','));
}

// Adds the lines that are not empty.
void AddLines(TStringListFX& ASQL, std::initializer_list<QString> ALines)
{
    for (const QString& line : ALines)
        if (!line.isEmpty())
            ASQL.Add(line);
}

// ALine when ACondition holds, else nothing.
QString When(bool ACondition, const QString& ALine)
{
    return ACondition ? ALine : QString();
}

// The day's payment lines of SelectForSales and SelectForPayment, grouped by AGroupBy.
void AddDaysPaymentLines(TStringListFX& ASQL, int AHotelCustomerNumber, const QString& AGroupBy)
{
    AddLines(ASQL, {QStringLiteral("FROM Transactions t WITH (NOLOCK)"),
                    QStringLiteral("  LEFT JOIN dbo.InvoiceTransactionXtab ITX WITH (NOLOCK) ON ITX.FkTransaction = T.TransactionNumber"),
                    QStringLiteral("  LEFT JOIN dbo.Invoice I WITH (NOLOCK) ON ITX.FkInvoice = I.PkInvoice"),
                    QStringLiteral("  INNER JOIN Folios f WITH (NOLOCK) ON t.FolioNumber = f.FolioNumber"),
                    QStringLiteral("  INNER JOIN TransactionsRelation tr WITH (NOLOCK) ON tr.FK_TransactionNumber = t.TransactionNumber"),
                    QStringLiteral("  INNER JOIN CashBox cb WITH (NOLOCK) ON cb.PK_CashBox = tr.FK_CashBox"),
                    QStringLiteral("    AND cb.Name <> 'System'"),
                    QStringLiteral("INNER JOIN Ware w WITH (NOLOCK) ON t.WareNumber = w.WareNumber"),
                    CashPaymentLine(QStringLiteral("w")),
                    QStringLiteral("INNER JOIN WareGroups wg WITH (NOLOCK) ON wg.WareGroupNumber = w.WareGroupNumber"),
                    QStringLiteral("  AND wg.Payment = 1"),
                    QStringLiteral("INNER JOIN Accounts a WITH (NOLOCK) ON a.AccountNumber = t.AccountNumber"),
                    QStringLiteral("WHERE T.DateStamp BETWEEN @DateBegin AND @DateEnd"),
                    When(AHotelCustomerNumber >= 0, QStringLiteral("AND t.HotelCustomerNumber = %1").arg(AHotelCustomerNumber)),
                    QStringLiteral("  AND ITX.FkInvoice > 0 AND I.CancelDate IS NULL"),
                    QStringLiteral("  AND t.ShowOnBillFlag = 1 AND t.MovedDeleted = 0"),
                    QStringLiteral("GROUP BY ") + AGroupBy});
}

// Starts the statement of a select over one day's postings: the comment naming it, and
// the day's bounds as variables that the parameters DateBegin and DateEnd set.
void StartDayBatch(TStringListFX& ASQL, const QString& AClassName, const char* ASelect)
{
    ASQL.Clear();
    ASQL.Add(QStringLiteral("/*%1.%2*/DECLARE @DateBegin DATE, @DateEnd DATE").arg(AClassName, QLatin1String(ASelect)));
    ASQL.Add(QStringLiteral("SET @DateBegin = :DateBegin"));
    ASQL.Add(QStringLiteral("SET @DateEnd = :DateEnd"));
}

// The kinds of change an audit-log view shows: their own columns and conditions, the
// column the key filter goes on, and the lines that follow that filter.
struct TAuditLogViewKind {
    QString Columns;
    QStringList Conditions;
    QString KeyColumn;
    QStringList AfterKeyFilter;
};

TAuditLogViewKind AuditLogViewKind(TAuditLogType AType, bool AFormerInvoices)
{
    switch (AType) {
    case TAuditLogType::altWarePrice:
        return {QStringLiteral("WareGroups.SortNumber AS WareGroupSortNumber, Ware.SortNumber AS WareSortNumber, Ware.WareName,"),
                {QStringLiteral("  AND t.Table_Name = 'Ware'"), QStringLiteral("  AND d.Col_Name = 'Price'"),
                 QStringLiteral("INNER JOIN Ware  WITH (NOLOCK) ON Ware.WareNumber = d.Key1")},
                QStringLiteral("Ware.WareNumber"),
                {QStringLiteral("INNER JOIN WareGroups  WITH (NOLOCK) ON WareGroups.WareGroupNumber = Ware.WareGroupNumber")}};
    case TAuditLogType::altProductPrice:
        return {QStringLiteral("Products.ProductName, ProductPrice.DateStamp, RoomTypes.Type AS RoomTypeName,"),
                {QStringLiteral("  AND t.Table_Name = 'ProductPrice'"),
                 QStringLiteral("INNER JOIN ProductPrice  WITH (NOLOCK) ON ProductPrice.ProductNumber = d.Key1"),
                 QStringLiteral("  AND ProductPrice.DateStamp = d.Key2"), QStringLiteral("  AND ProductPrice.RoomTypeNumber = d.Key3")},
                QStringLiteral("ProductPrice.ProductNumber"),
                {QStringLiteral("INNER JOIN Products  WITH (NOLOCK) ON Products.ProductNumber = ProductPrice.ProductNumber"),
                 QStringLiteral("LEFT OUTER JOIN RoomTypes  WITH (NOLOCK) ON RoomTypes.RoomTypeNumber = ProductPrice.RoomTypeNumber")}};
    case TAuditLogType::altCashBoxOpening:
    case TAuditLogType::altCashBoxAmount:
        return {QStringLiteral("CashBox.Name AS OpenCashBoxName, "),
                {QStringLiteral("  AND t.Table_Name = 'CashBox'"),
                 AType == TAuditLogType::altCashBoxOpening ? QStringLiteral("  AND d.Col_Name = 'OpenCount'")
                                                           : QStringLiteral("  AND d.Col_Name = 'Amount'"),
                 QStringLiteral("INNER JOIN CashBox  WITH (NOLOCK) ON CashBox.PK_CashBox = d.Key1")},
                QStringLiteral("CashBox.PK_CashBox"),
                {}};
    case TAuditLogType::altInvoicePrint:
        if (AFormerInvoices)
            return {QStringLiteral("Invoices.BillNumber, "),
                    {QStringLiteral("  AND t.Table_Name = 'Invoices'"), QStringLiteral("  AND d.Col_Name = 'CopyPrinted'"),
                     QStringLiteral("INNER JOIN Invoices WITH (NOLOCK) ON Invoices.BillNumber = d.Key1"),
                     QStringLiteral("  AND Invoices.HotelCustomerNumber = d.Key2"),
                     QStringLiteral("  AND Invoices.FkDepartment = d.Key3")},
                    QStringLiteral("Invoices.BillNumber"),
                    {}};
        return {QStringLiteral("Invoice.BillNumber, "),
                {QStringLiteral("  AND t.Table_Name = 'Invoice'"), QStringLiteral("  AND d.Col_Name = 'CopyPrinted'"),
                 QStringLiteral("INNER JOIN Invoice WITH (NOLOCK) ON Invoice.PkInvoice = d.Key1")},
                QStringLiteral("Invoice.PkInvoice"),
                {}};
    case TAuditLogType::altCashBoxReportPrint:
        return {QString(),
                {QStringLiteral("  AND t.Table_Name = 'IdentityFields'"), QStringLiteral("  AND d.Col_Name = 'ChangeDate'"),
                 QStringLiteral("  AND d.Key1 = '%1'").arg(TAuditLogFX::CashBoxReportPrintIdentity)},
                QString(),
                {}};
    case TAuditLogType::altUnknown: break;
    }
    return {};
}

// Runs a delete procedure of the audit log; its affected rows, or -1 when it raised.
int RunDeleteProcedure(TDbState* AState, const QString& AProcedure, int ANumberToDelete, bool AReadAffected)
{
    try {
        TExtStoredProc proc(nullptr, AProcedure, AState);
        proc.ParamByName(QStringLiteral("ANumberOfRecords")).SetAsInteger(ANumberToDelete);
        proc.ExecProc();
        return AReadAffected ? proc.ParamByName(QStringLiteral("AAffectedRows")).AsInteger() : 0;
    } catch (const std::exception&) {
        return -1;
    }
}

}   // namespace

const QString TAuditLogFX::CashBoxReportPrintIdentity = QStringLiteral("CASHBOXREPORTPRINTIDENTITY");
const QString TAuditLogFX::CashBoxReportPrintCopyIdentity = QStringLiteral("CASHBOXREPORTPRINTCOPYIDENTITY");

void TAuditLogFX::SetDayParameters(TDateTime ADate)
{
    PrepareStatement();
    ParamByName(QStringLiteral("DateBegin")).SetAsDateTime(ADate);
    ParamByName(QStringLiteral("DateEnd")).SetAsDateTime(TDateTime(ADate.Value() + 1));
}

void TAuditLogFX::SelectForCashBoxReceiptsCopy(TDateTime ADate, int AHotelCustomerNumber)
{
    const bool oneHotel = AHotelCustomerNumber >= 1;
    const QString hotelOfInvoice = When(oneHotel, QStringLiteral("  AND I.FkCustomerHotel = %1").arg(AHotelCustomerNumber));
    const QString dayCondition = QStringLiteral("WHERE CONVERT(CHAR(8), t.Modified_Date, 112) = '%1'").arg(Day(ADate));
    TStringListFX& sql = SelectSQL();
    sql.Clear();
    AddLines(sql, {QStringLiteral("/*TAuditLogFX.SelectForCashBoxReceiptsCopy New*/SELECT CB.PK_CashBox, CB.Name"),
                   QStringLiteral(", I.BillNumber, TR.FolioNumber, I.FkCustomerHotel AS HotelCustomerNumber, ITX.FkInvoice"),
                   AuditFrom, AuditJoin, QStringLiteral("  AND t.Table_Name = 'Invoice'"),
                   QStringLiteral("  AND d.Col_Name = 'CopyPrinted'"),
                   QStringLiteral("INNER JOIN CashBox CB WITH (NOLOCK) ON CB.PK_CashBox = t.FK_CashBox"),
                   QStringLiteral("INNER JOIN Invoice I WITH (NOLOCK) ON I.PkInvoice = d.Key1"), hotelOfInvoice,
                   QStringLiteral("INNER JOIN dbo.InvoiceTransactionXTab ITX WITH (NOLOCK) ON ITX.FkInvoice = I.PkInvoice"),
                   QStringLiteral("INNER JOIN Transactions TR WITH (NOLOCK) ON TR.TransactionNumber = ITX.FkTransaction"),
                   QStringLiteral("  AND TR.MovedDeleted = 0"),
                   QStringLiteral("INNER JOIN Folios F WITH (NOLOCK) ON F.FolioNumber = TR.FolioNumber"),
                   QStringLiteral("INNER JOIN Ware W WITH (NOLOCK) ON W.WareNumber = TR.WareNumber"), CashPaymentLine(QStringLiteral("W")),
                   QStringLiteral("INNER JOIN WareGroups WG WITH (NOLOCK) ON WG.WareGroupNumber = W.WareGroupNumber"),
                   QStringLiteral("  AND WG.Payment = 1"),
                   QStringLiteral("INNER JOIN TransactionsRelation TRL WITH (NOLOCK) ON TRL.FK_TransactionNumber = TR.TransactionNumber"),
                   dayCondition,
                   QStringLiteral("UNION"),
                   QStringLiteral("/*TAuditLogFX.SelectForCashBoxReceiptsCopy Old*/SELECT CB.PK_CashBox, CB.Name, I.BillNumber,"),
                   QStringLiteral("F.FolioNumber, d.Key2 AS HotelCustomerNumber, NULL AS FkInvoice"), AuditFrom, AuditJoin,
                   QStringLiteral("  AND t.Table_Name = 'Invoices'"), QStringLiteral("  AND d.Col_Name = 'CopyPrinted'"),
                   When(oneHotel, QStringLiteral("  AND d.Key2 = %1").arg(AHotelCustomerNumber)),
                   QStringLiteral("INNER JOIN CashBox CB WITH (NOLOCK) ON CB.PK_CashBox = t.FK_CashBox"),
                   QStringLiteral("INNER JOIN Invoice I WITH (NOLOCK) ON I.PkInvoice = d.Key1"),
                   QStringLiteral("  AND NOT I.PkInvoice IS NULL AND I.CancelDate IS NULL"), hotelOfInvoice,
                   QStringLiteral("INNER JOIN dbo.InvoiceTransactionXTab ITX WITH (NOLOCK) ON ITX.FkInvoice = I.PkInvoice"),
                   QStringLiteral("INNER JOIN Transactions TR WITH (NOLOCK) ON TR.TransactionNumber = ITX.FkTransaction"),
                   QStringLiteral("  AND TR.ShowOnBillFlag = 1"),
                   When(oneHotel, QStringLiteral("  AND TR.HotelCustomerNumber = %1").arg(AHotelCustomerNumber)),
                   QStringLiteral("  AND TR.MovedDeleted = 0"),
                   QStringLiteral("INNER JOIN Folios F WITH (NOLOCK) ON F.FolioNumber = TR.FolioNumber"),
                   QStringLiteral("INNER JOIN Ware W WITH (NOLOCK) ON W.WareNumber = TR.WareNumber"), CashPaymentLine(QStringLiteral("W")),
                   QStringLiteral("INNER JOIN WareGroups WG WITH (NOLOCK) ON WG.WareGroupNumber = W.WareGroupNumber"),
                   QStringLiteral("  AND WG.Payment = 1"),
                   QStringLiteral("INNER JOIN TransactionsRelation TRL WITH (NOLOCK) ON TRL.FK_TransactionNumber = TR.TransactionNumber"),
                   dayCondition});
}

void TAuditLogFX::SelectForCashBoxReportOther(TDateTime ADate, int /*AHotelNumber*/, TCashBoxOtherSelectType cbot)
{
    const bool pettyCash = cbot == TCashBoxOtherSelectType::cbotPettyCash;
    const QString column = pettyCash ? QStringLiteral("  AND d.Col_Name = 'Amount'") : QStringLiteral("  AND d.Col_Name = 'OpenCount'");
    TStringListFX& sql = SelectSQL();
    sql.Clear();
    AddLines(sql, {QStringLiteral("/*TAuditLogFX.SelectForCashBoxReportOther*/SELECT CashBox.PK_CashBox, CashBox.Name,"),
                   QStringLiteral("CAST(d.New_Value AS MONEY) AS Value"),
                   QStringLiteral("FROM Audit_Log_Transactions t  WITH (NOLOCK)"),
                   QStringLiteral("INNER JOIN Audit_Log_Data d  WITH (NOLOCK) ON d.Audit_Log_Transaction_Id = t.Audit_Log_Transaction_Id"),
                   QStringLiteral("  AND t.Table_Name = 'CashBox'"), column,
                   pettyCash ? QStringLiteral("INNER JOIN CashBox  WITH (NOLOCK) ON CashBox.PK_CashBox = d.Key1")
                             : QStringLiteral("INNER JOIN CashBox  WITH (NOLOCK) ON CashBox.PK_CashBox = t.FK_CashBox"),
                   QStringLiteral("WHERE t.Audit_Log_Transaction_Id IN ("),
                   QStringLiteral("  SELECT MAX(t.Audit_Log_Transaction_Id)"),
                   QStringLiteral("  FROM Audit_Log_Transactions t  WITH (NOLOCK)"),
                   QStringLiteral("  INNER JOIN Audit_Log_Data d  WITH (NOLOCK) ON d.Audit_Log_Transaction_Id = t.Audit_Log_Transaction_Id"),
                   QStringLiteral("  AND t.Table_Name = 'CashBox'"), column,
                   (pettyCash ? QStringLiteral("  WHERE CONVERT(CHAR(8), t.Modified_Date, 112) <= '")
                              : QStringLiteral("  WHERE CONVERT(CHAR(8), t.Modified_Date, 112) = '")) +
                       Day(ADate) + QLatin1Char('\''),
                   QStringLiteral("  GROUP BY d.Key1"), QStringLiteral(")")});
}

void TAuditLogFX::SelectForIncompleteSales(TDateTime ADate, int AHotelCustomerNumber)
{
    const QString hotel = When(AHotelCustomerNumber > 0, QStringLiteral("    AND T.HotelCustomerNumber = %1").arg(AHotelCustomerNumber));
    TStringListFX& sql = SelectSQL();
    StartDayBatch(sql, ClassName(), "SelectForIncompleteSales");
    AddLines(sql, {QStringLiteral("SELECT SUM(T1.Pieces) AS Pieces, CB.Name AS CashBoxName, CB.PK_CashBox"),
                   QStringLiteral(", SUM(T1.PriceOverwrite * (CASE T1.Debit WHEN 1 THEN 1 ELSE -1 END)) AS Amount"),
                   QStringLiteral("FROM Transactions T1 WITH (NOLOCK)"),
                   QStringLiteral("  INNER JOIN TransactionsRelation TR WITH (NOLOCK) ON TR.FK_TransactionNumber = T1.TransactionNumber"),
                   QStringLiteral("  INNER JOIN CashBox CB WITH (NOLOCK) ON CB.PK_CashBox = TR.FK_CashBox"),
                   QStringLiteral("WHERE T1.TransactionNumber IN ("),
                   QStringLiteral("  SELECT TransactionNumber FROM Transactions T WITH (NOLOCK)"),
                   QStringLiteral("  WHERE T.DateStamp BETWEEN @DateBegin AND @DateEnd"), hotel,
                   QStringLiteral("    AND T.ShowOnBillFlag = 1 AND T.MovedDeleted = 0"),
                   QStringLiteral("  EXCEPT --Bill content transactions"),
                   QStringLiteral("  SELECT ITX.FkTransaction"),
                   QStringLiteral("  FROM Transactions T WITH (NOLOCK)"),
                   QStringLiteral("    LEFT JOIN dbo.InvoiceTransactionXtab ITX WITH (NOLOCK) ON ITX.FkTransaction = T.TransactionNumber"),
                   QStringLiteral("    LEFT JOIN dbo.Invoice I WITH (NOLOCK) ON ITX.FkInvoice = I.PkInvoice"),
                   QStringLiteral("  WHERE T.DateStamp BETWEEN @DateBegin AND @DateEnd"), hotel,
                   QStringLiteral("    AND T.ShowOnBillFlag = 1 AND T.MovedDeleted = 0 AND ITX.FkInvoice > 0 AND I.CancelDate IS NULL"),
                   QStringLiteral("  )"), QStringLiteral("GROUP BY CB.PK_CashBox, CB.Name")});
    SetDayParameters(ADate);
}

void TAuditLogFX::SelectForOTAOverbook(TDateTime ADateTime, int ARoomTypeNumber)
{
    TStringListFX& sql = SelectSQL();
    sql.Clear();
    AddLines(sql, {QStringLiteral("SELECT App_Name, Modified_Date, Old_Value_Long, New_Value_Long"),
                   QStringLiteral("FROM Audit_Log_Transactions WITH (NOLOCK)"),
                   QStringLiteral("INNER JOIN Audit_Log_Data WITH (NOLOCK) ON Audit_Log_Data.Audit_Log_Transaction_Id = "
                                  "Audit_Log_Transactions.Audit_Log_Transaction_Id"),
                   QStringLiteral("WHERE Audit_Log_Transactions.Table_Name = 'OTAInvCountNotifLog'"),
                   QStringLiteral("AND Audit_Log_Data.Col_Name = 'NumberOfRooms'"),
                   QStringLiteral("AND Audit_Log_Data.Key1 = '%1 00:00:00.000'").arg(FormatDateTime(QStringLiteral("yyyy-mm-dd"), ADateTime)),
                   QStringLiteral("AND Audit_Log_Data.Key3 = '%1'").arg(ARoomTypeNumber)});
    SetOrderBySQL(QStringLiteral("ORDER BY Modified_Date DESC"));
}

void TAuditLogFX::SelectForSales(TDateTime ADate, int AHotelCustomerNumber)
{
    const bool everyHotel = AHotelCustomerNumber == -1;
    TStringListFX& sql = SelectSQL();
    StartDayBatch(sql, ClassName(), "SelectForSales");
    AddLines(sql, {QStringLiteral("SELECT SUM(T1.Pieces) AS Pieces,"),
                   QStringLiteral("SUM(T1.PriceOverwrite * (CASE T1.Debit WHEN 1 THEN 1 ELSE -1 END)) Price,"),
                   QStringLiteral("SUM(((T1.PriceOverwrite * (CASE T1.Debit WHEN 1 THEN 1 ELSE -1 END))*(1-(1/((CONVERT(FLOAT, "
                                  "T1.VatValue)/100)+1))))) AS VAT,"),
                   QStringLiteral("W1.Payment, WG1.Payment AS WGPayment, WG1.Text AS WareGroupName, WG1.WareGroupNumber,"),
                   QStringLiteral("CB1.Name AS CashBoxName, CB1.PK_CashBox, T1.FolioNumber, T1.VatValue, I1.BillNumber, ITX1.FkInvoice, "
                                  "ISNULL(WG1.ExternalCashBoxCode, '04999') AS ExternalCashBoxCode"),
                   When(everyHotel, QStringLiteral(", T1.HotelCustomerNumber")),
                   QStringLiteral("FROM Transactions T1 WITH (NOLOCK)"),
                   QStringLiteral("  INNER JOIN TransactionsRelation TR1 WITH (NOLOCK) ON TR1.FK_TransactionNumber = T1.TransactionNumber"),
                   QStringLiteral("  INNER JOIN CashBox CB1 WITH (NOLOCK) ON CB1.PK_CashBox = TR1.FK_CashBox AND CB1.Name <> 'System'"),
                   QStringLiteral("  INNER JOIN Ware W1 WITH (NOLOCK) ON W1.WareNumber = T1.WareNumber"),
                   QStringLiteral("  INNER JOIN WareGroups WG1 WITH (NOLOCK) ON WG1.WareGroupNumber = W1.WareGroupNumber"),
                   QStringLiteral("    AND (WG1.Payment <> 1 OR (WG1.Payment = 1 AND W1.Payment = %1))")
                       .arg(Ord(TPaymentType::ptGiftCertificateIssue)),
                   QStringLiteral("  INNER JOIN Accounts A1 WITH (NOLOCK) ON A1.AccountNumber = T1.AccountNumber"),
                   QStringLiteral("  INNER JOIN dbo.InvoiceTransactionXtab ITX1 WITH (NOLOCK) ON ITX1.FkTransaction = T1.TransactionNumber"),
                   QStringLiteral("  INNER JOIN dbo.Invoice I1 WITH (NOLOCK) ON ITX1.FkInvoice = I1.PkInvoice"),
                   QStringLiteral("WHERE I1.PkInvoice IN ("), QStringLiteral("  SELECT  ITX.FkInvoice")});
    AddDaysPaymentLines(sql, AHotelCustomerNumber, QStringLiteral("ITX.FkInvoice"));
    AddLines(sql, {QStringLiteral(")"), QStringLiteral("  AND T1.DateStamp BETWEEN @DateBegin AND @DateEnd"),
                   When(AHotelCustomerNumber >= 0, QStringLiteral("  AND T1.HotelCustomerNumber = %1").arg(AHotelCustomerNumber)),
                   QStringLiteral("  AND ISNULL(T1.ProductWareLinkNumber, 0) = 0"), QStringLiteral("  AND T1.ShowOnBillFlag = 1"),
                   QStringLiteral("  AND T1.MovedDeleted = 0"),
                   QStringLiteral("GROUP BY CB1.PK_CashBox, CB1.Name, WG1.Text, WG1.WareGroupNumber, W1.Payment, WG1.Payment, "
                                  "T1.FolioNumber,"),
                   QStringLiteral("  I1.BillNumber, ITX1.FkInvoice, T1.VatValue, WG1.ExternalCashBoxCode") +
                       (everyHotel ? QStringLiteral(", T1.HotelCustomerNumber") : QString())});
    SetDayParameters(ADate);
}

void TAuditLogFX::SelectForPayment(TDateTime ADate, int AHotelCustomerNumber)
{
    TStringListFX& sql = SelectSQL();
    StartDayBatch(sql, ClassName(), "SelectForPayment");
    sql.Add(QStringLiteral("SELECT SUM(t.Pieces) AS Pieces,"));
    sql.Add(QStringLiteral("w.Payment, cb.Name AS CashBoxName, cb.PK_CashBox, t.FolioNumber, ITX.FkInvoice, T.UserIdNumber"));
    AddDaysPaymentLines(sql, AHotelCustomerNumber,
                        QStringLiteral("w.Payment, cb.Name, cb.PK_CashBox, t.FolioNumber, ITX.FkInvoice, T.UserIdNumber"));
    SetDayParameters(ADate);
}

void TAuditLogFX::SelectCashReceipts(TDateTime ADate, int AHotelCustomerNumber)
{
    TStringListFX& sql = SelectSQL();
    sql.Clear();
    AddLines(sql, {QStringLiteral("/*TAuditLogFX.SelectCashReceipts*/SELECT CashBox.PK_CashBox, Transactions.FolioNumber, ITX.FkInvoice"),
                   QStringLiteral("FROM Invoice WITH (NOLOCK)"),
                   QStringLiteral("INNER JOIN InvoiceTransactionXtab ITX WITH (NOLOCK) ON ITX.FkInvoice = Invoice.PkInvoice"),
                   QStringLiteral("INNER JOIN Transactions WITH (NOLOCK) ON Transactions.TransactionNumber = ITX.FkTransaction"),
                   QStringLiteral("INNER JOIN TransactionsRelation WITH (NOLOCK) ON TransactionsRelation.FK_TransactionNumber = "
                                  "Transactions.TransactionNumber"),
                   QStringLiteral("INNER JOIN CashBox WITH (NOLOCK) ON CashBox.PK_CashBox = TransactionsRelation.FK_CashBox"),
                   QStringLiteral("INNER JOIN Ware WITH (NOLOCK) ON Ware.WareNumber = Transactions.WareNumber"),
                   CashPaymentLine(QStringLiteral("Ware")),
                   QStringLiteral("WHERE CONVERT(CHAR(8), Invoice.CreatedDate, 112) = '%1'").arg(Day(ADate)),
                   QStringLiteral("AND Invoice.CancelDate IS NULL"),
                   When(AHotelCustomerNumber > 0, QStringLiteral("AND Invoice.FkCustomerHotel = %1").arg(AHotelCustomerNumber))});
}

void TAuditLogFX::SelectForCashBoxReport(TDateTime AReportPrintDate)
{
    TStringListFX& sql = SelectSQL();
    sql.Clear();
    AddLines(sql, {QStringLiteral("/*TAuditLogFX.SelectForCashBoxReport*/SELECT t.Modified_Date, p.UserIdCode, d.Col_Name AS COL_ChangeDate,"),
                   QStringLiteral("t.Audit_Log_Transaction_Id, d.New_Value AS VAL_ChangeDate, d1.Col_Name AS COL_IdentityField, "
                                  "d1.New_Value AS VAL_IdentityField"),
                   AuditFrom, AuditJoin, QStringLiteral("  AND t.Table_Name = 'IdentityFields'"),
                   QStringLiteral("  AND d.Col_Name = 'ChangeDate'"),
                   QStringLiteral("  AND ISDATE(LEFT(LTRIM(d.New_Value), 4000)) = 1"),
                   QStringLiteral("  AND CONVERT(CHAR(8), CAST(d.New_Value AS DATETIME), 112) = '%1'").arg(Day(AReportPrintDate)),
                   QStringLiteral("  AND d.Key1 = '%1'").arg(CashBoxReportPrintIdentity),
                   QStringLiteral("INNER JOIN Personel p WITH (NOLOCK) ON p.UserIdNumber = t.FK_UserIdNumber"),
                   QStringLiteral("LEFT OUTER JOIN CashBox cb WITH (NOLOCK) ON cb.PK_CashBox = t.FK_CashBox"),
                   QStringLiteral("INNER JOIN Audit_Log_Data d1 (NOLOCK) ON d1.Audit_Log_Transaction_Id = t.Audit_Log_Transaction_Id"),
                   QStringLiteral("  AND t.Table_Name = 'IdentityFields'"), QStringLiteral("  AND d1.Col_Name = 'IdentityField'"),
                   QStringLiteral("  AND d1.Key1 = '%1'").arg(CashBoxReportPrintIdentity),
                   QStringLiteral("  AND d.Audit_Log_Transaction_Id = d1.Audit_Log_Transaction_Id")});
}

void TAuditLogFX::SelectForReservationStatusChangeReport(const QString& AHotelNumberCSV, TReservationStatusSet AFromResStatusSet,
                                                         TReservationStatusSet AToResStatusSet, TDateTime AFromDate,
                                                         TDateTime AToDate, TReservationTypeSet AReservationTypeSet)
{
    const QString hotels = TIntegerList::Parse(AHotelNumberCSV).CSV();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TAuditLogFX.SelectForReservationStatusChangeReport*/EXEC ReservationStatusChangeLog "
                                   ":AHotelNumberCSV, :AFromDate, :AEndDate, :AFromStatusCSV, :AToStatusCSV, :AReservationTypeCSV"));
    WhereSQL().Clear();
    PrepareStatement();
    ParamByName(QStringLiteral("AHotelNumberCSV")).SetAsString(hotels);
    ParamByName(QStringLiteral("AFromDate")).SetAsDateTime(AFromDate);
    ParamByName(QStringLiteral("AEndDate")).SetAsDateTime(TDateTime(AToDate.Value() + 1));
    ParamByName(QStringLiteral("AFromStatusCSV")).SetAsString(SetCSV(AFromResStatusSet));
    ParamByName(QStringLiteral("AToStatusCSV")).SetAsString(SetCSV(AToResStatusSet));
    ParamByName(QStringLiteral("AReservationTypeCSV")).SetAsString(SetCSV(AReservationTypeSet));
}

void TAuditLogFX::SelectForAuditLogView(TDateTime AStartDate, TDateTime AEndDate, const QString& AUserIdNumberCSV,
                                        const QString& AShowForKeyCSV, TAuditLogType AAuditLogType)
{
    // Both lists go into the statement as text: whole numbers only.
    const TIntegerList users = TIntegerList::Parse(AUserIdNumberCSV);
    const TIntegerList keys = TIntegerList::Parse(AShowForKeyCSV);
    TStringListFX& sql = SelectSQL();
    sql.Clear();
    for (const bool formerInvoices : {true, false}) {
        if (!formerInvoices)
            sql.Add(QStringLiteral("UNION"));
        const TAuditLogViewKind kind = AuditLogViewKind(AAuditLogType, formerInvoices);
        sql.Add(QStringLiteral("/*TAuditLogFX.SelectForAuditLogView*/SELECT ") + kind.Columns);
        AddLines(sql, {QStringLiteral("t.Modified_Date,"),
                       QStringLiteral("dbo.GetFieldValueByDataType(t.SysObj_id, d.Col_Name, CAST(d.Old_Value AS VARCHAR)) AS Conv_Old_Value,"),
                       QStringLiteral("dbo.GetFieldValueByDataType(t.SysObj_id, d.Col_Name, CAST(d.New_Value AS VARCHAR)) AS Conv_New_Value,"),
                       QStringLiteral("t.TerminalName, d.Col_Name, p.UserIdCode, t.App_Name, t.Audit_Action_Id, cb.Name AS CashBoxName"),
                       QStringLiteral("FROM Audit_Log_Transactions t  WITH (NOLOCK)"),
                       QStringLiteral("INNER JOIN Audit_Log_Data d  WITH (NOLOCK) ON d.Audit_Log_Transaction_Id = t.Audit_Log_Transaction_Id")});
        for (const QString& line : kind.Conditions)
            sql.Add(line);
        if (!kind.KeyColumn.isEmpty() && !keys.IsEmpty())
            sql.Add(QStringLiteral("  AND %1 IN (%2)").arg(kind.KeyColumn, keys.CSV()));
        for (const QString& line : kind.AfterKeyFilter)
            sql.Add(line);
        AddLines(sql, {QStringLiteral("INNER JOIN Personel p  WITH (NOLOCK) ON p.UserIdNumber = t.FK_UserIdNumber"),
                       When(!users.IsEmpty(), QStringLiteral("  AND p.UserIdNumber IN (%1)").arg(users.CSV())),
                       QStringLiteral("LEFT OUTER JOIN CashBox cb WITH (NOLOCK) ON cb.PK_CashBox = t.FK_CashBox"),
                       QStringLiteral("WHERE t.Modified_Date >= '%1' AND t.Modified_Date <= '%2'").arg(Day(AStartDate), Day(AEndDate))});
    }
}

// --- class methods

int TAuditLogFX::SelectForCashBoxReportReprint(int AReprintIdentity)
{
    TAuditLogFX fx(nullptr, TXState::GetDefaultState());
    AddLines(fx.SelectSQL(), {QStringLiteral("/*TAuditLogFX.SelectForCashBoxReportReprint*/SELECT t.Audit_Log_Transaction_Id"),
                              AuditFrom, AuditJoin, QStringLiteral("  AND t.Table_Name = 'IdentityFields'"),
                              QStringLiteral("  AND d.Col_Name = 'IdentityField'"),
                              QStringLiteral("  AND dbo.IsReallyNumeric(d.New_Value) = 1"),
                              QStringLiteral("  AND d.New_Value = %1").arg(AReprintIdentity),
                              QStringLiteral("  AND d.Key1 = '%1'").arg(CashBoxReportPrintCopyIdentity)});
    fx.Open();
    return fx.IsEmpty() ? 0 : fx.Fields(0)->AsInteger();
}

int TAuditLogFX::AnyProductPricesAuditToDelete()
{
    TAuditLogFX fx(nullptr, TXState::GetDefaultState());
    AddLines(fx.SelectSQL(), {QStringLiteral("/*TAuditLogFX.AnyProductPricesAuditToDelete*/SELECT COUNT(*)"),
                              QStringLiteral("FROM Audit_Log_Data WITH (NOLOCK)"),
                              QStringLiteral("WHERE Audit_Log_Data.Audit_Log_Transaction_Id IN ("),
                              QStringLiteral("  SELECT Audit_Log_Transactions.Audit_Log_Transaction_Id"),
                              QStringLiteral("  FROM Audit_Log_Transactions WITH (NOLOCK)"),
                              QStringLiteral("  WHERE Audit_Log_Transactions.Table_Name = 'ProductPrice'"),
                              QStringLiteral("  AND Audit_Log_Transactions.Audit_Action_Id = 3"), QStringLiteral(")")});
    fx.Open();
    return fx.IsEmpty() ? 0 : fx.Fields(0)->AsInteger();
}

bool TAuditLogFX::DeleteProductPriceAudit(TDbState* AState, int ANumberToDelete)
{
    if (!AState || ANumberToDelete < 1)
        return true;
    return RunDeleteProcedure(AState, QStringLiteral("AuditLogDeleteProductPrice"), ANumberToDelete, false) != -1;
}

int TAuditLogFX::DeleteFiscalSweden(TDbState* AState, int ANumberToDelete)
{
    if (!AState || ANumberToDelete < 1)
        return -1;
    return RunDeleteProcedure(AState, QStringLiteral("AuditLogDeleteFiscalPrinterSwedenLogs"), ANumberToDelete, true);
}

int TAuditLogFX::DeleteOther(TDbState* AState, int ANumberToDelete)
{
    if (!AState || ANumberToDelete < 1)
        return -1;
    return RunDeleteProcedure(AState, QStringLiteral("AuditLogDeleteOther"), ANumberToDelete, true);
}

bool TAuditLogFX::EnableAuditLog(TDbState* AState, bool AEnable)
{
    if (!AState)
        return true;
    try {
        TExtStoredProc proc(nullptr, QStringLiteral("EnableAuditLog"), AState);
        proc.ParamByName(QStringLiteral("AEnable")).SetAsBoolean(AEnable);
        proc.ExecProc();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TAuditLogFX::OpenRecentChanges(const QString& ATableName, TDateTime ATimeOffset)
{
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("WHERE t.Table_Name = :TableName"));
    WhereSQL().Add(QStringLiteral("  AND t.Modified_Date > :DateTimeBegin"));
    WhereSQL().Add(QStringLiteral("  AND t.Modified_Date < :DateTimeEnd"));
    PrepareStatement();
    ParamByName(QStringLiteral("TableName")).SetAsString(ATableName);
    const TDateTime now = THotelSetupTX::SystemDateTimeGet();
    const double timeOfDay = ATimeOffset.Value() - std::floor(ATimeOffset.Value());
    ParamByName(QStringLiteral("DateTimeBegin")).SetAsDateTime(TDateTime(now.Value() - timeOfDay));
    ParamByName(QStringLiteral("DateTimeEnd")).SetAsDateTime(now);
    Open();
}

bool TAuditLogFX::InhouseStatusChanged(int AReferenceNumber, int AGuestNumber, TDateTime ATimeOffset,
                                       TReservationStatus& AStatus)
{
    TAuditLogFX fx(nullptr, TXState::GetDefaultState());
    AddLines(fx.SelectSQL(), {QStringLiteral("/*TAuditLogFX.InhouseStatusChanged*/SELECT d.New_Value"), AuditFrom, AuditJoin,
                              QStringLiteral("  AND d.Key1 = '%1'").arg(AReferenceNumber),
                              QStringLiteral("  AND d.Key2 = '%1'").arg(AGuestNumber),
                              QStringLiteral("  AND d.Col_Name = 'Status'"),
                              QStringLiteral("  AND d.Old_Value = '%1'").arg(Ord(TReservationStatus::rsInhouse)),
                              QStringLiteral("  AND d.New_Value <> '%1'").arg(Ord(TReservationStatus::rsOutOfHouse))});
    fx.OpenRecentChanges(QStringLiteral("Reservations"), ATimeOffset);
    if (fx.IsEmpty())
        return false;
    AStatus = static_cast<TReservationStatus>(StrToIntDef(fx.Fields(0)->AsString().trimmed(), Ord(TReservationStatus::rsNone)));
    return true;
}

bool TAuditLogFX::HotelChanged(int AReferenceNumber, TDateTime ATimeOffset, int& AOldHotelNumber,
                               int& AOldHotelCustomerNumber, int& ANewHotelNumber, int& ANewHotelCustomerNumber)
{
    AOldHotelNumber = AOldHotelCustomerNumber = ANewHotelNumber = ANewHotelCustomerNumber = -1;
    TAuditLogFX fx(nullptr, TXState::GetDefaultState());
    AddLines(fx.SelectSQL(), {QStringLiteral("/*TAuditLogFX.InhouseStatusChanged*/SELECT d.Col_Name, d.Old_Value, d.New_Value"),
                              AuditFrom, AuditJoin, QStringLiteral("  AND d.Key1 = '%1'").arg(AReferenceNumber),
                              QStringLiteral("  AND (d.Col_Name = 'HOTELNUMBER' OR d.Col_Name = 'FkCustomerHotel')"),
                              QStringLiteral("  AND d.Old_Value IS NOT NULL")});
    fx.OpenRecentChanges(QStringLiteral("ReservationMain"), ATimeOffset);
    bool found = false;
    for (fx.First(); !fx.Eof(); fx.Next()) {
        found = true;
        const QString column = fx.Fields(0)->AsString();
        const int oldValue = StrToIntDef(fx.Fields(1)->AsString().trimmed(), -1);
        const int newValue = StrToIntDef(fx.Fields(2)->AsString().trimmed(), -1);
        if (column.compare(QLatin1String("HOTELNUMBER"), Qt::CaseInsensitive) == 0) {
            AOldHotelNumber = oldValue;
            ANewHotelNumber = newValue;
        } else if (column.compare(QLatin1String("FkCustomerHotel"), Qt::CaseInsensitive) == 0) {
            AOldHotelCustomerNumber = oldValue;
            ANewHotelCustomerNumber = newValue;
        }
    }
    return found;
}

// The folio content selects of TTransactionFX that the folio windows show beside the lines:
// payment kinds of a bill, product, split and menu content, moves and kitchen statements,
// city-tax links, lines deleted since the last receipt, discount candidates and card lines.
#include "Units/economy/TransactionFX.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/economy/TransactionItemisationSupport.h"

using namespace TransactionSpec;

const QString TTransactionFX::ReceiptDeletedCountInstanceName = QStringLiteral("TTransactionFX_ReceiptDeletedCount");

void TTransactionFX::SelectForDeletedSinceLastBillWrite()
{
    UseValuesAsTextParameters();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(this, QStringLiteral("SelectForDeletedSinceLastBillWrite"), QStringLiteral("DECLARE @Folio INT, @AfterBillDate DATETIME"));
    sql.Add(QStringLiteral("SET @Folio = :FolioNumber"));
    sql.Add(QStringLiteral("SELECT TOP 1 @AfterBillDate = I.CreatedDate FROM Invoice I") + GetTableHintSQL());
    sql.Add(QStringLiteral("  INNER JOIN InvoiceTransactionXTab ITX WITH (NOLOCK) ON ITX.FkInvoice = I.PkInvoice"));
    sql.Add(QStringLiteral("  INNER JOIN Transactions T WITH (NOLOCK) ON T.TransactionNumber = ITX.FkTransaction"));
    sql.Add(QStringLiteral("WHERE T.FolioNumber = @Folio AND I.CancelDate IS NULL"));
    sql.Add(QStringLiteral("ORDER BY I.CreatedDate DESC"));
    sql.Add(QStringLiteral("SELECT T.* FROM Invoice I WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  INNER JOIN InvoiceTransactionXTab ITX WITH (NOLOCK) ON ITX.FkInvoice = I.PkInvoice"));
    sql.Add(QStringLiteral("  RIGHT JOIN Transactions T WITH (NOLOCK) ON T.TransactionNumber = ITX.FkTransaction"));
    sql.Add(QStringLiteral("WHERE T.FolioNumber = @Folio AND (@AfterBillDate IS NULL OR T.DateStamp > @AfterBillDate) AND T.MovedFolioNr IS NULL"));
    sql.Add(QStringLiteral("  AND T.Payment = 0 AND T.MovedDeleted = 1 AND T.ShowOnBillFlag = 1 AND (ITX.FkTransaction IS NULL OR NOT I.CancelDate IS NULL)"));
    sql.EndUpdate();
    WhereSQL().Clear();
    CreateSQL();
}

int TTransactionFX::CountDeletedAfterLastBillWrite(int AFolioNumber)
{
    if (AFolioNumber <= 0)
        return 0;
    TTransactionFX& fx = SpecInstance(ReceiptDeletedCountInstanceName, [](TTransactionFX& AFX) { AFX.SelectForDeletedSinceLastBillWrite(); });
    fx.ClearValues(true);
    fx.Properties->SetFolioNumber(AFolioNumber);
    fx.Client()->Open();
    // The number of such lines: callers ask whether there are any, a count says more.
    const int count = fx.Client()->RecordCount();
    fx.Client()->Close();
    return count;
}

void TTransactionFX::SelectPaymentTypes()
{
    TableDef()->PrefixAllAttr(QStringLiteral("T"));
    PrepareBillSpecAttributes();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    AddDeclares(sql, this, QStringLiteral("SelectPaymentTypes"));
    sql.Add(QStringLiteral("SELECT DISTINCT T.Payment, T.WareNumber FROM Transactions T WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  INNER JOIN dbo.Ware W WITH (NOLOCK) ON W.WareNumber=T.WareNumber"));
    sql.Add(QStringLiteral("WHERE FolioNumber = @FolioNumber and (T.Payment>0 or W.Type = 4) and ShowOnBillFlag=1 and MovedDeleted=0"));
    sql.Add(QStringLiteral("  AND (@PkInvoice = -1 OR @PkInvoice = 0 AND TransactionNumber NOT IN ("));
    sql.Add(QStringLiteral("    SELECT ITX.FkTransaction FROM InvoiceTransactionXTab ITX WITH (NOLOCK)"));
    sql.Add(QStringLiteral("      INNER JOIN Invoice I WITH (NOLOCK) ON I.PkInvoice = ITX.FkInvoice"));
    sql.Add(QStringLiteral("      INNER JOIN Transactions TI WITH (NOLOCK) ON TI.TransactionNumber = ITX.FkTransaction"));
    sql.Add(QStringLiteral("    WHERE TI.FolioNumber = @FolioNumber AND I.ReceiptType <> 0 AND I.CancelDate IS NULL) OR"));
    sql.Add(QStringLiteral("  TransactionNumber IN (SELECT ITX.FkTransaction FROM InvoiceTransactionXTab ITX WITH (NOLOCK) WHERE ITX.FkInvoice = @PkInvoice))"));
    sql.EndUpdate();
    WhereSQL().Clear();
    CreateSQL();
}

namespace {

const QString DiscountColumns = QStringLiteral("SELECT T.TransactionNumber, T.WareNumber, T.PriceOverwrite");
const QString DiscountWareColumns = QStringLiteral(", W.WareGroupNumber, W.DiscountValue, W.ResultAccountNumber, W.ManualDiscount");

}   // namespace

void TTransactionFX::SelectForChargeDiscountSelection()
{
    TableDef()->PrefixAllAttr(QStringLiteral("T"));
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(this, QStringLiteral("SelectForChargeDiscount"), DiscountColumns);
    sql.Add(DiscountWareColumns);
    sql.Add(QStringLiteral("FROM dbo.Transactions T") + GetTableHintSQL());
    sql.Add(QStringLiteral("  INNER JOIN dbo.Ware W WITH (NOLOCK) ON T.WareNumber = W.WareNumber"));
    sql.EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND T.ShowOnBillFlag = 1 AND T.MovedDeleted = 0"));
    WhereSQL().EndUpdate();
}

void TTransactionFX::SelectForChargeDiscountWare()
{
    TableDef()->PrefixAllAttr(QStringLiteral("T"));
    UseValuesAsTextParameters();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(this, QStringLiteral("SelectForChargeDiscount"), QStringLiteral("DECLARE @FolioNumber INT"));
    sql.Add(QStringLiteral("SET @FolioNumber = :FolioNumber"));
    sql.Add(DiscountColumns);
    sql.Add(DiscountWareColumns);
    sql.Add(QStringLiteral("FROM dbo.Transactions T") + GetTableHintSQL());
    sql.Add(QStringLiteral("  INNER JOIN dbo.Ware W WITH (NOLOCK) ON T.WareNumber = W.WareNumber"));
    sql.Add(QStringLiteral("WHERE T.FolioNumber = @FolioNumber AND T.ShowOnBillFlag = 1 AND T.MovedDeleted = 0 AND T.TransactionNumber > ISNULL(("));
    sql.Add(QStringLiteral("  SELECT TOP 1 T.TransactionNumber"));
    sql.Add(QStringLiteral("  FROM dbo.Transactions T WITH (NOLOCK)"));
    sql.Add(QStringLiteral("    INNER JOIN dbo.Ware W WITH (NOLOCK) ON W.WareNumber = T.WareNumber AND W.SortNumber = 10"));
    sql.Add(QStringLiteral("    INNER JOIN dbo.WareGroups WG WITH (NOLOCK) ON W.WaregroupNumber = WG.WareGroupNumber AND WG.Payment = 5"));
    sql.Add(QStringLiteral("  WHERE T.FolioNumber = @FolioNumber AND T.ShowOnBillFlag=1 AND T.MovedDeleted = 0"));
    sql.Add(QStringLiteral("  ORDER BY T.TransactionNumber DESC), 0)"));
    sql.EndUpdate();
    WhereSQL().Clear();
    CreateSQL();
}

void TTransactionFX::SelectCityTaxContent()
{
    TableDef()->PrefixAllAttr(QStringLiteral("T"));
    UseValuesAsTextParameters();
    TTableDef& def = *TableDef();
    def.Add(*def.GetItem(VelkadoDef->Transactions()->FolioNumber()), VelkadoDef->Folios()->ReferenceNumber());
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(this, QStringLiteral("SelectCityTaxContent"), QStringLiteral("DECLARE @Reference INT, @Guest INT"));
    sql.Add(QStringLiteral("SET @Reference = :ReferenceNumber"));
    sql.Add(QStringLiteral("SET @Guest = :GuestNumber"));
    sql.Add(QStringLiteral("SELECT DISTINCT T.FolioNumber, T.ProductWareLinkNumber FROM dbo.Transactions T (nolock)"));
    sql.Add(QStringLiteral("  INNER JOIN dbo.Folios F (nolock) ON T.FolioNumber = F.FolioNumber"));
    sql.Add(QStringLiteral("where F.referencenumber = @Reference and F.GuestNumber = @Guest AND T.ProductWareLinkNumber > 0"));
    sql.EndUpdate();
    WhereSQL().Clear();
    CreateSQL();
}

void TTransactionFX::SelectForCCUpdate()
{
    UseValuesAsTextParameters();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(this, QStringLiteral("SelectForCCUpdate"),
            QStringLiteral("SELECT TR.TransactionNumber, TR.Textoverwrite, BCI.CardNumberCustCopy, BCI.CardNumberHotCopy"));
    sql.Add(QStringLiteral("FROM Transactions TR WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  INNER JOIN BillCardInfo BCI WITH (NOLOCK) ON TR.TransactionNumber = BCI.TransactionNumber"));
    sql.EndUpdate();
    WhereSQL().Clear();
    CreateSQL();
}

void TTransactionFX::SelectMenuContent()
{
    TableDef()->PrefixAllAttr(QStringLiteral("TR2"));
    UseValuesAsTextParameters();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(this, QStringLiteral("SelectMenuContent"), QStringLiteral("DECLARE @FolioNumber INT"));
    sql.Add(QStringLiteral("SET @FolioNumber = :FolioNumber"));
    sql.Add(QStringLiteral("SELECT WG.SortNumber AS Grp, W.SortNumber AS No, TR.TextOverwrite AS Text, TR.Pieces AS Pcs"));
    sql.Add(QStringLiteral(", SUM(T1.PriceOverwrite * (CASE T1.Debit WHEN 1 THEN -1 ELSE 1 END)) AS Price"));
    sql.Add(QStringLiteral(", TR.GlobaltransactionNumber AS GTN"));
    sql.Add(QStringLiteral("FROM dbo.Transactions TR") + GetTableHintSQL());
    sql.Add(QStringLiteral("  INNER JOIN dbo.Ware W WITH (NOLOCK) ON W.WareNumber = TR.WareNumber"));
    sql.Add(QStringLiteral("  INNER JOIN dbo.WareGroups WG WITH (NOLOCK) ON WG.WareGroupNumber = W.WareGroupNumber"));
    sql.Add(QStringLiteral("  LEFT JOIN dbo.Transactions T1 WITH (NOLOCK) ON T1.TransactionNumber = TR.TransactionNumber"));
    sql.Add(QStringLiteral("  LEFT JOIN dbo.Accounts A1 WITH (NOLOCK) ON T1.AccountNumber = A1.AccountNumber AND NOT A1.AccountType in (5,6) and A1.Balance = 2"));
    sql.Add(QStringLiteral("WHERE TR.TransactionNumber IN ("));
    sql.Add(QStringLiteral("  SELECT TR1.TransactionNumber FROM dbo.Transactions TR1 WITH (NOLOCK)"));
    sql.Add(QStringLiteral("    INNER JOIN dbo.MenuWareXTab MX1 WITH (NOLOCK) ON MX1.WareNumber = TR1.WareNumber"));
    sql.Add(QStringLiteral("  WHERE TR1.GlobalTransactionNumber IN ("));
    sql.Add(QStringLiteral("    SELECT TR2.GlobalTransactionNumber FROM dbo.Transactions TR2 WITH (NOLOCK)"));
    sql.Add(QStringLiteral("      INNER JOIN dbo.MenuWareXTab MX2 WITH (NOLOCK) ON MX2.MenuNumber = TR2.WareNumber"));
    sql.Add(QStringLiteral("    WHERE TR2.FolioNumber = @FolioNumber AND TR2.ShowOnBillFlag = 1 AND TR2.MovedDeleted = 0))"));
    sql.Add(QStringLiteral("GROUP BY TR.Pieces, TR.TextOverwrite, TR.GlobalTransactionNumber, WG.SortNumber, W.SortNumber"));
    sql.Add(QStringLiteral("ORDER BY GTN"));
    sql.EndUpdate();
    WhereSQL().Clear();
    CreateSQL();
}


namespace {

// The opening of a content select on :FolioNumber, the first line carrying the method's comment.
void AddFolioVariable(TStringListFX& ASQL, TTransactionFX* AFX, const QString& AProcName)
{
    ASQL.Add(AFX, AProcName, QStringLiteral("DECLARE @FolioNumber INT"));
    ASQL.Add(QStringLiteral("SET @FolioNumber = :FolioNumber"));
}

// The lines of the folio on a receipt not cancelled.
const QString FolioLinesOnValidReceipt = QStringLiteral(
    "SELECT RITX.FkTransaction FROM dbo.InvoiceTransactionXTab RITX WITH (NOLOCK)"
    " INNER JOIN dbo.Invoice RI WITH (NOLOCK) ON RI.PkInvoice = RITX.FkInvoice"
    " INNER JOIN dbo.Transactions RT WITH (NOLOCK) ON RT.TransactionNumber = RITX.FkTransaction"
    " WHERE RT.FolioNumber = @FolioNumber AND RI.CancelDate IS NULL");

}   // namespace

void TTransactionFX::SelectProductContent()
{
    TableDef()->PrefixAllAttr(QStringLiteral("TPCV"));
    UseValuesAsTextParameters();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    AddFolioVariable(sql, this, QStringLiteral("SelectProductContent"));
    sql.Add(QStringLiteral("SELECT TPCV.Date, TPCV.Grp, TPCV.No, TPCV.Pcs"));
    sql.Add(QStringLiteral(", (CASE WHEN TPCV.Payment > 0 THEN TPCV.PriceXVat + TPCV.PriceVAT ELSE ISNULL(TPCV.Price, 0) END) AS Price"));
    sql.Add(QStringLiteral(", TPCV.PriceXVat, TPCV.PriceVAT"));
    sql.Add(QStringLiteral(", (CASE WHEN TPCV.Payment > 0 THEN TPCV.PriceXVat + TPCV.PriceVAT ELSE ISNULL(TPCV.Total, 0) END) AS Total"));
    sql.Add(QStringLiteral(", TPCV.TotalXVat, TPCV.TotalVAT"));
    sql.Add(QStringLiteral(", TPCV.Text, TPCV.PWLN, TPCV.ProductNumber, TPCV.PackageNumber"));
    sql.Add(QStringLiteral("FROM dbo.TTransactionProductContentView TPCV") + GetTableHintSQL());
    sql.Add(QStringLiteral("WHERE TPCV.FolioNumber = @FolioNumber"));
    sql.Add(QStringLiteral("ORDER BY TPCV.PWLN, CONVERT(DateTime, CONVERT(VARCHAR, TPCV.Date, 112)), TPCV.ProductNumber, TPCV.LogicSortNumber DESC"));
    sql.EndUpdate();
    WhereSQL().Clear();
    CreateSQL();
}

void TTransactionFX::SelectSplitContent()
{
    TableDef()->PrefixAllAttr(QStringLiteral("TV"));
    UseValuesAsTextParameters();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    AddFolioVariable(sql, this, QStringLiteral("SelectSplitContent"));
    sql.Add(QStringLiteral("SELECT TV.* FROM dbo.TTransactionSplitView TV") + GetTableHintSQL());
    sql.Add(QStringLiteral("WHERE TV.FolioNumber = @FolioNumber"));
    sql.Add(QStringLiteral("ORDER BY MGTN, TransactionNumber"));
    sql.EndUpdate();
    WhereSQL().Clear();
    CreateSQL();
}

void TTransactionFX::SelectInfoContent()
{
    TableDef()->PrefixAllAttr(QStringLiteral("F"));
    UseValuesAsTextParameters();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    AddFolioVariable(sql, this, QStringLiteral("SelectInfoContent"));
    sql.Add(QStringLiteral("SELECT"));
    sql.Add(QStringLiteral("  T1.DateStamp AS Date"));
    sql.Add(QStringLiteral(", RAMF.LASTNAME AS MovedFrom, RAMT.LASTNAME AS MovedTo"));
    sql.Add(QStringLiteral(", T1.OriginalDate, CASE WHEN T1.FolioNumber IS NULL THEN T.MovedFolioNr ELSE T1.FolioNumber END AS MFFolio, "
                           "T1.MovedFolioNr AS MTFolio"));
    sql.Add(QStringLiteral(", RAMF.FIRSTNAME AS MFFirstName, RAMF.LASTNAME AS MFLastName, FMF.ReferenceNumber AS MFReference, "
                           "FMF.GuestNumber AS MFGuest, FMF.ReservationAddressNumber AS MFAddress"));
    sql.Add(QStringLiteral(", RAMT.FIRSTNAME AS MTFirstName, RAMT.LASTNAME AS MTLastName, FMT.ReferenceNumber AS MTReference, "
                           "FMT.GuestNumber AS MTGuest, FMT.ReservationAddressNumber AS MTAddress"));
    sql.Add(QStringLiteral(", KSX.Note AS KitchenNoteText, KSX.KitchenStatementNumber AS KSN"));
    sql.Add(QStringLiteral(", Cast((CASE WHEN (W.PrinterNumber > 0 OR KSX.Changed = 1) THEN 1 ELSE 0 END) AS Bit) AS KitchenChanged"));
    sql.Add(QStringLiteral(", T.GlobalTransactionNumber AS GTN"));
    // The newest valid receipt of the line, one row per line however often it was billed.
    sql.Add(QStringLiteral(", (SELECT TOP 1 I.CreatedDate FROM dbo.InvoiceTransactionXTab ITX WITH (NOLOCK)"
                           " INNER JOIN dbo.Invoice I WITH (NOLOCK) ON ITX.FkInvoice = I.PkInvoice"
                           " WHERE ITX.FkTransaction = T.TransactionNumber AND I.CancelDate IS NULL ORDER BY I.CreatedDate DESC) AS BillDate"));
    sql.Add(QStringLiteral("FROM dbo.TRANSACTIONS T") + GetTableHintSQL());
    sql.Add(QStringLiteral("  LEFT JOIN Transactions T1 WITH (NOLOCK) ON T1.GlobalTransactionNumber = T.GlobalTransactionnumber AND T1.ShowOnBillFlag=1 "
                           "AND T1.TransactionNumber <> T.TransactionNumber"));
    sql.Add(QStringLiteral("  LEFT JOIN dbo.Folios FMF WITH (NOLOCK) ON FMF.FolioNumber = T1.FolioNumber"));
    sql.Add(QStringLiteral("  LEFT JOIN dbo.ReservationAddress RAMF WITH (NOLOCK) ON RAMF.AddressNumber = FMF.ReservationAddressNumber"));
    sql.Add(QStringLiteral("  LEFT JOIN dbo.Folios FMT WITH (NOLOCK) ON FMT.FolioNumber = T1.MovedFolioNr"));
    sql.Add(QStringLiteral("  LEFT JOIN dbo.ReservationAddress RAMT WITH (NOLOCK) ON RAMT.AddressNumber = FMT.ReservationAddressNumber"));
    sql.Add(QStringLiteral("  INNER JOIN dbo.Ware W WITH (NOLOCK) ON W.WareNumber = T.WareNumber"));
    sql.Add(QStringLiteral("  LEFT JOIN dbo.TransactionKitchenStatementXTab KSX WITH (NOLOCK) ON T.TransactionNumber = KSX.TransactionNumber"));
    sql.Add(QStringLiteral("  INNER JOIN Folios F WITH (NOLOCK) ON F.FolioNumber = T.FolioNumber"));
    sql.Add(QStringLiteral("WHERE F.FolioNumber = @FolioNumber AND T.ShowOnBillFlag = 1"));
    sql.Add(QStringLiteral("  AND (NOT T.MovedFolioNr IS NULL OR NOT KSX.KitchenStatementNumber IS NULL OR T.TransactionNumber IN ("));
    sql.Add(QStringLiteral("    ") + FolioLinesOnValidReceipt);
    sql.Add(QStringLiteral("  ))"));
    sql.Add(QStringLiteral("ORDER BY GTN, T1.TransactionNumber, T1.MovedDeleted"));
    sql.EndUpdate();
    WhereSQL().Clear();
    CreateSQL();
}

void TTransactionFX::SelectKitchenStatementAllContent()
{
    TTableDef& def = *TableDef();
    def.GetItem(VelkadoDef->Transactions()->FolioNumber())->FieldNamePrefix = QStringLiteral("T");
    UseValuesAsTextParameters();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(this, QStringLiteral("SelectKitchenStatementAllContent"), QStringLiteral("DECLARE @Arr24HoursStarts INT"));
    sql.Add(QStringLiteral("SELECT TOP 1 @Arr24HoursStarts=DATEPART(HOUR, CAST(KeyValue AS DATETIME)) FROM HotelSetup (NOLOCK) "
                           "WHERE Searchkey LIKE 'Arr24HoursStarts'"));
    sql.Add(QStringLiteral("SELECT T.TransactionNumber AS TransactionNr, T.TextOverwrite,"));
    sql.Add(QStringLiteral("T.Pieces, P.PrinterNumber, P.Name AS PrinterName,"));
    sql.Add(QStringLiteral("ST.Note, Staff.UserIDCode,"));
    sql.Add(QStringLiteral("ST.KitchenStatementNumber,"));
    sql.Add(QStringLiteral("ST.TransactionNumber,"));
    sql.Add(QStringLiteral("ST.Changed"));
    sql.Add(QStringLiteral("FROM dbo.Transactions T") + GetTableHintSQL());
    sql.Add(QStringLiteral("  INNER JOIN Ware W WITH (NOLOCK) ON T.WareNumber = W.WareNumber"));
    sql.Add(QStringLiteral("  INNER JOIN Printers P WITH (NOLOCK) ON W.PrinterNumber = P.PrinterNumber"));
    sql.Add(QStringLiteral("  INNER JOIN Personel Staff WITH (NOLOCK) ON T.UserIDNumber = Staff.UserIDNumber"));
    sql.Add(QStringLiteral("  LEFT JOIN TransactionKitchenStatementXTab ST WITH (NOLOCK) ON T.TransactionNumber = ST.TransactionNumber"));
    sql.Add(QStringLiteral("  LEFT JOIN dbo.InvoiceTransactionXTab ITX WITH (NOLOCK) ON ITX.FkTransaction = T.TransactionNumber"));
    sql.Add(QStringLiteral("  LEFT JOIN dbo.Invoice I WITH (NOLOCK) ON I.PkInvoice = ITX.FkInvoice"));
    sql.EndUpdate();
    TStringListFX& where = WhereSQL();
    where.BeginUpdate();
    where.Clear();
    where.Add(QStringLiteral("AND (T.FolioNumber =:FolioNumber) AND (I.PkInvoice IS NULL OR I.CancelDate IS NULL) AND (T.ShowOnBillFlag = 1)"));
    // The line's day by whole days: a cast to INT would round an afternoon up to the next day.
    where.Add(QStringLiteral("AND DATEADD(HOUR, @Arr24HoursStarts, DATEADD(DAY, DATEDIFF(DAY, 0, T.DateStamp) + 1, 0)) >= :DateStamp"));
    where.Add(QStringLiteral("AND ((T.MovedDeleted = 0) or (T.MovedDeleted=1 AND NOT ST.KitchenStatementNumber IS NULL))"));
    where.EndUpdate();
    // After the conditions, which follow the text.
    SetOrderBySQL(QStringLiteral("ORDER BY T.TransactionNumber"));
    Properties->SetDateStamp(TDateTime(0));
    Properties->SetFolioNumber(0);
    CreateSQL();
}

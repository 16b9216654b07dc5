// The VAT itemisation of a bill or receipt for product postings (split into their packet
// parts) and plain ware lines, appended to the caller's itemisation dataset.
#include "Units/economy/TransactionFX.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/economy/TransactionItemisationSupport.h"
#include "Units/foundation/WareGroupTL.h"

#include <algorithm>

using namespace TransactionSpec;

namespace {

// The day of a line, time dropped, as the itemisation groups lines.
const QString LineDay = QStringLiteral("CONVERT(DateTime, CONVERT(NVARCHAR, TR.OriginalDate, 112))");

// Rows whose LogicSortNumber is at most this are packet parts of the head before them.
constexpr int LastPartSort = 1;

// The lines of TR's posting on accounts of that balance (1 without VAT, 2 VAT), not debtors.
QString PostingPartJoin(const QString& AAlias, int ABalance, bool ABillForm)
{
    QString join = QStringLiteral("  LEFT JOIN dbo.Transactions %1 WITH (NOLOCK) ON TR.GlobalTransactionNumber = %1.GlobalTransactionNumber").arg(AAlias);
    if (ABillForm)
        join += QStringLiteral(" AND %1.folionumber = TR.FolioNumber AND %1.MovedDeleted = 0").arg(AAlias);
    return join
           + QStringLiteral(" AND %1.AccountNumber IN (SELECT A%1.AccountNumber FROM dbo.Accounts A%1 WITH (NOLOCK) "
                            "WHERE NOT A%1.AccountType in (5,6) and A%1.Balance = %2)")
                 .arg(AAlias)
                 .arg(ABalance);
}

// One itemisation row as the decorators compute it.
struct TSpecRow {
    double RecNo = 0;
    TDateTime Date;
    int Pcs = 0;
    QString Text;
    Currency Price, PriceVat, PriceXVat, VatPercent;
    int ProductNumber = 0;
    int PackageNumber = 0;
    int Payment = 0;
    int LogicSort = 0;
    int Link = 0;
    bool Head = false;
};

void AppendSpec(TClientDataSet& ACD, const TSpecRow& ARow, TSpecContent AContent)
{
    ACD.Append();
    SetIf(ACD, QStringLiteral("Date"), Variant(ARow.Date));
    SetIf(ACD, QStringLiteral("Pcs"), Variant(ARow.Pcs));
    SetIf(ACD, QStringLiteral("Text"), Variant(ARow.Text));
    SetIf(ACD, QStringLiteral("Price"), Variant(ARow.Price));
    SetIf(ACD, QStringLiteral("PriceVat"), Variant(ARow.PriceVat));
    SetIf(ACD, QStringLiteral("PriceXVat"), Variant(ARow.PriceXVat));
    SetIf(ACD, QStringLiteral("VatPercent"), Variant(ARow.VatPercent));
    SetIf(ACD, QStringLiteral("ProductNumber"), Variant(ARow.ProductNumber));
    SetIf(ACD, QStringLiteral("Content"), Variant(int(AContent)));
    ACD.Post();
}

bool IsRoomOrHallType(int AType)
{
    return AType == int(TWareGroupType::wgtRooms) || AType == int(TWareGroupType::wgtHalls)
           || AType == int(TWareGroupType::wgtManualRooms) || AType == int(TWareGroupType::wgtManualHalls);
}

}   // namespace

const QString TTransactionFX::ProductSpecInstanceName = QStringLiteral("TTransactionFX_ProductSpec");
const QString TTransactionFX::ProductSpecReceiptInstanceName = QStringLiteral("TTransactionFX_ProductSpecReceipt");
const QString TTransactionFX::SimpleSpecInstanceName = QStringLiteral("TTransactionFX_TaxSimple");
const QString TTransactionFX::SimpleSpecReceiptInstanceName = QStringLiteral("TTransactionFX_TaxSimpleReceipt");

void TTransactionFX::PrepareBillSpecAttributes()
{
    UseValuesAsTextParameters();
    TTableDef& def = *TableDef();
    const TAttribute& folio = *def.GetItem(VelkadoDef->Transactions()->FolioNumber());
    def.Add(folio, VelkadoDef->Invoice()->PkInvoice());
    def.DeleteAttribute(VelkadoDef->Transactions()->TransactionNumber());
}

void TTransactionFX::SelectForBillSpecProduct(bool LReceiptSql, TDateTime ADateTime, int AHotelCustomerNumber)
{
    const bool billForm = ADateTime.Value() == -1;
    PrepareBillSpecAttributes();
    const QString logicSort = QStringLiteral(
        "CASE WHEN (WG.Payment IN (7,8) AND (SELECT COUNT(*) FROM Transactions TR1 WITH (NOLOCK) WHERE TR1.GlobalTransactionNumber = "
        "TR.GlobalTransactionNumber and TR1.ShowOnBillFlag=1) = 0) THEN 1 ELSE WG.Payment END");
    const QString order = QStringLiteral("ORDER BY TR.ProductWareLinkNumber, ") + LineDay + QStringLiteral(", TR.ProductNumber, ") + logicSort
                          + QStringLiteral(" DESC");
    const QString proc = QStringLiteral("SelectForBillSpecProduct");
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    const QString first = QStringLiteral("SELECT CONVERT(FLOAT, Row_Number() OVER(") + order + QStringLiteral(")) AS RecNo");
    if (billForm) {
        AddDeclares(sql, this, proc);
        sql.Add(first);
    } else {
        sql.Add(this, proc, first);
    }
    sql.Add(QStringLiteral("  , ") + LineDay + QStringLiteral(" AS DateStamp"));
    sql.Add(QStringLiteral("  , SUM(TR.Pieces) AS Pieces, SUM(TR.PriceOverwrite*(CASE TR.Debit WHEN 0 THEN -1 ELSE 1 END)) AS Price"));
    sql.Add(QStringLiteral("  , SUM(T2.PriceOverwrite * (CASE T2.Debit WHEN 1 THEN -1 ELSE 1 END)) AS PriceXVAT"));
    sql.Add(QStringLiteral("  , SUM(T1.PriceOverwrite * (CASE T1.Debit WHEN 1 THEN -1 ELSE 1 END)) AS PriceVat"));
    sql.Add(QStringLiteral("  , TR.TextOverwrite"));
    sql.Add(QStringLiteral("  , TR.VatValue, TR.ProductNumber, TR.PackageNumber"));
    sql.Add(QStringLiteral("  , WG.Payment, ISNULL(WG.ExternalCashBoxCode, '04999') AS ExternalCashBoxCode"));
    sql.Add(QStringLiteral("  , TR.ProductWareLinkNumber"));
    sql.Add(QStringLiteral("  , ") + logicSort + QStringLiteral(" AS LogicSortNumber"));
    if (!billForm)
        sql.Add(QStringLiteral("  , CashBox.PK_CashBox, WG.WareGroupNumber, CashBox.Name AS CashBoxName, WG.Text AS WareGroupName, TR.FolioNumber, "
                               "I.BillNumber, ITX.FkInvoice"));
    sql.Add(QStringLiteral("FROM dbo.Transactions TR WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  INNER JOIN dbo.Accounts A WITH (NOLOCK) ON A.AccountNumber = TR.AccountNumber and A.AccountType in (5,6)"));
    sql.Add(QStringLiteral("  INNER JOIN dbo.Ware W WITH (NOLOCK) ON W.WareNumber = TR.WareNumber"));
    sql.Add(QStringLiteral("  INNER JOIN dbo.WareGroups WG WITH (NOLOCK) ON WG.WareGroupNumber = W.WareGroupNumber"));
    sql.Add(PostingPartJoin(QStringLiteral("T1"), 2, billForm));
    sql.Add(PostingPartJoin(QStringLiteral("T2"), 1, billForm));
    if (billForm) {
        AddBillLineFilter(sql, LReceiptSql);
    } else {
        sql.Add(QStringLiteral("  LEFT JOIN dbo.InvoiceTransactionXtab ITX WITH (NOLOCK) ON ITX.FkTransaction = TR.TransactionNumber"));
        sql.Add(QStringLiteral("  LEFT JOIN dbo.Invoice I WITH (NOLOCK) ON ITX.FkInvoice = I.PkInvoice"));
        sql.Add(QStringLiteral("INNER JOIN TransactionsRelation  WITH (NOLOCK) ON TransactionsRelation.FK_TransactionNumber = TR.TransactionNumber"));
        sql.Add(QStringLiteral("INNER JOIN CashBox  WITH (NOLOCK) ON CashBox.PK_CashBox = TransactionsRelation.FK_CashBox"));
        sql.Add(QStringLiteral("WHERE CONVERT(CHAR(8), TR.DateStamp, 112) = '") + FormatDateTime(QStringLiteral("yyyymmdd"), ADateTime)
                + QStringLiteral("'"));
        if (AHotelCustomerNumber >= 0)
            sql.Add(QStringLiteral("AND TR.HotelCustomerNumber = ") + QString::number(AHotelCustomerNumber));
        sql.Add(QStringLiteral("AND ITX.FkInvoice > 0"));
    }
    sql.Add(QStringLiteral("  AND ISNULL(TR.ProductWareLinkNumber, 0) > 0"));
    sql.Add(QStringLiteral("  AND TR.moveddeleted = 0"));
    sql.Add(QStringLiteral("GROUP BY ") + LineDay + QStringLiteral(", TR.VatValue, TR.PackageNumber"));
    sql.Add(QStringLiteral(", TR.TextOverwrite, WG.ExternalCashBoxCode"));
    sql.Add(QStringLiteral(", WG.Payment, TR.ProductNumber, TR.WareNumber, TR.ProductWareLinkNumber, TR.GlobalTransactionNumber"));
    if (!billForm)
        sql.Add(QStringLiteral(", CashBox.PK_CashBox, WG.WareGroupNumber, CashBox.Name, WG.Text, ITX.FkInvoice, I.BillNumber, TR.FolioNumber"));
    sql.EndUpdate();
    WhereSQL().Clear();
    CreateSQL();
}

void TTransactionFX::Select4BillSpecSimple(bool LReceiptSql)
{
    PrepareBillSpecAttributes();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    AddDeclares(sql, this, QStringLiteral("Select4BillSpecSimple"));
    sql.Add(QStringLiteral("SELECT ") + LineDay + QStringLiteral(" AS DateStamp"));
    sql.Add(QStringLiteral("  , TR.TextOverwrite, TR.VatValue, TR.Pieces"));
    sql.Add(QStringLiteral("  , TR.PriceOverwrite*(CASE TR.Debit WHEN 0 THEN -1 ELSE 1 END) AS Price"));
    sql.Add(QStringLiteral("  , PTV.PriceTax AS PriceVat, PXTV.PriceXTax AS PriceXVat"));
    sql.Add(QStringLiteral("  , WG.Payment"));
    sql.Add(QStringLiteral("FROM dbo.Transactions TR WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  LEFT JOIN dbo.TPriceXTaxView PXTV WITH (NOLOCK) ON PXTV.GlobalTransactionNumber = TR.GlobalTransactionNumber "
                           "AND PXTV.FolioNumber = TR.FolioNumber"));
    sql.Add(QStringLiteral("  LEFT JOIN dbo.TPriceTaxView PTV WITH (NOLOCK) ON PTV.GlobalTransactionNumber = TR.GlobalTransactionNumber "
                           "AND PTV.FolioNumber = TR.FolioNumber"));
    sql.Add(QStringLiteral("  INNER JOIN dbo.Ware W WITH (NOLOCK) ON W.WareNumber = TR.WareNumber"));
    sql.Add(QStringLiteral("  INNER JOIN dbo.WareGroups WG WITH (NOLOCK) ON WG.WareGroupNumber = W.WareGroupNumber"));
    AddBillLineFilter(sql, LReceiptSql);
    sql.Add(QStringLiteral("  AND (ISNULL(TR.ProductWareLinkNumber, 0) = 0 OR ISNULL(TR.ProductWareLinkNumber, -1) = -1) AND W.Type <> 4"));
    sql.Add(QStringLiteral("  AND TR.Payment = 0 AND TR.moveddeleted = 0 AND TR.ShowOnBillFlag = 1"));
    sql.Add(QStringLiteral("ORDER BY ") + LineDay);
    sql.EndUpdate();
    WhereSQL().Clear();
    CreateSQL();
}

void TTransactionFX::DecorateSimpleSpec(TClientDataSet& VatSpecCD)
{
    TransactionSpec::DecorateSimpleRows(*Client(), VatSpecCD);
}

void TransactionSpec::DecorateSimpleRows(TDataSet& rows, TClientDataSet& VatSpecCD)
{
    for (rows.First(); !rows.Eof(); rows.Next()) {
        TSpecRow row;
        row.Date = rows.FieldByName(QStringLiteral("DateStamp"))->AsDateTime();
        row.Pcs = IntOf(rows, QStringLiteral("Pieces"));
        row.Text = AsVariantText(rows.FieldByName(QStringLiteral("TextOverwrite")));
        row.Price = MoneyOf(rows, QStringLiteral("Price"));
        row.PriceVat = MoneyOf(rows, QStringLiteral("PriceVat"));
        row.PriceXVat = MoneyOf(rows, QStringLiteral("PriceXVat"));
        row.VatPercent = MoneyOf(rows, QStringLiteral("VatValue"));
        AppendSpec(VatSpecCD, row, TSpecContent::Plain);
    }
}

void TTransactionFX::DecorateProductSpec(TClientDataSet& VatSpecCD)
{
    TransactionSpec::DecorateProductRows(*Client(), VatSpecCD);
}

void TransactionSpec::DecorateProductRows(TDataSet& source, TClientDataSet& VatSpecCD)
{
    // The rows are split in memory: the data class's own rows stay as the database gave them.
    QList<TSpecRow> rows;
    for (source.First(); !source.Eof(); source.Next()) {
        TSpecRow row;
        row.RecNo = source.FieldByName(QStringLiteral("RecNo"))->AsFloat();
        row.Date = source.FieldByName(QStringLiteral("DateStamp"))->AsDateTime();
        row.Pcs = IntOf(source, QStringLiteral("Pieces"));
        row.Text = AsVariantText(source.FieldByName(QStringLiteral("TextOverwrite")));
        row.Price = MoneyOf(source, QStringLiteral("Price"));
        row.PriceVat = MoneyOf(source, QStringLiteral("PriceVat"));
        row.PriceXVat = MoneyOf(source, QStringLiteral("PriceXVAT"));
        row.VatPercent = MoneyOf(source, QStringLiteral("VatValue"));
        row.ProductNumber = IntOf(source, QStringLiteral("ProductNumber"));
        row.PackageNumber = IntOf(source, QStringLiteral("PackageNumber"));
        row.Payment = IntOf(source, QStringLiteral("Payment"));
        row.LogicSort = IntOf(source, QStringLiteral("LogicSortNumber"));
        row.Link = IntOf(source, QStringLiteral("ProductWareLinkNumber"));
        row.Head = row.LogicSort > LastPartSort;
        // Lines already whole without a product link carry nothing to split.
        if (row.PriceXVat + row.PriceVat == row.Price && row.Link < 1)
            continue;
        rows << row;
    }
    std::stable_sort(rows.begin(), rows.end(), [](const TSpecRow& A, const TSpecRow& B) { return A.RecNo < B.RecNo; });

    QList<TSpecRow> result;
    int i = 0;
    // Parts before the first head belong to no head and stay as they are.
    for (; i < rows.size() && !rows[i].Head; ++i)
        result << rows[i];
    while (i < rows.size()) {
        TSpecRow head = rows[i];
        TTransactionDecorator4BillSpecRec rec;
        rec.RecNo = head.RecNo;
        rec.Date = head.Date;
        rec.Pcs = head.Pcs;
        rec.Price = head.Price;
        rec.PriceXVat = head.PriceXVat;
        rec.VAT = head.PriceVat;
        rec.Text = head.Text;
        rec.VatPercent = head.VatPercent;
        rec.Package = head.PackageNumber;
        rec.Product = head.ProductNumber == 0 && IsRoomOrHallType(head.Payment) ? -1 : head.ProductNumber;
        QList<TSpecRow> parts;
        // A part's amounts count per piece of the head: breakfast for two in a room's
        // packet is twice its price in the packet's one piece (no pieces count as one).
        const Currency headPieces(head.Pcs != 0 ? head.Pcs : 1);
        for (++i; i < rows.size() && !rows[i].Head; ++i) {
            const Currency pieces(rows[i].Pcs != 0 ? rows[i].Pcs : 1);
            rec.PricePack += rows[i].Price * pieces / headPieces;
            rec.PriceXVatPack += rows[i].PriceXVat * pieces / headPieces;
            rec.VatPack += rows[i].PriceVat * pieces / headPieces;
            parts << rows[i];
        }
        rec.PriceXVat = rec.Price - rec.VAT;
        if (rec.PricePack == Currency() && rec.PriceXVatPack == Currency() && rec.VatPack == Currency()) {
            head.PriceXVat = rec.PriceXVat;
            head.PackageNumber = 0;
            head.Payment = 0;
            head.ProductNumber = rec.Product;
            result << head;
        } else {
            // A posting of our model carries each part on its own debtor line: the packet row
            // is the head's own line and its parts together, the product row the head's own.
            TSpecRow packet = head;
            packet.RecNo = rec.RecNo - 0.5;
            packet.Price = rec.Price + rec.PricePack;
            packet.PriceVat = rec.VAT + rec.VatPack;
            packet.PriceXVat = packet.Price - packet.PriceVat;
            packet.ProductNumber = 0;
            result << packet;
            TSpecRow product;
            product.Head = true;
            product.RecNo = rec.RecNo;
            product.Date = rec.Date;
            product.Pcs = rec.Pcs;
            product.Price = rec.Price;
            product.PriceXVat = rec.Price - rec.VAT;
            product.PriceVat = rec.VAT;
            product.Text = rec.Text;
            product.VatPercent = rec.VatPercent;
            product.ProductNumber = rec.Product;
            result << product;
        }
        result << parts;
    }
    for (const TSpecRow& row : result) {
        TSpecContent content;
        if (row.Head)
            content = row.ProductNumber != 0 ? TSpecContent::Product : TSpecContent::Head;
        else
            content = row.PackageNumber < 1 ? TSpecContent::OwnWare : TSpecContent::Part;
        AppendSpec(VatSpecCD, row, content);
    }
}

void TTransactionFX::GetProductSpec(TClientDataSet& VatSpecCD, int AFolio, int PkInvoice)
{
    const QString* name = SpecName(AFolio, PkInvoice, ProductSpecInstanceName, ProductSpecReceiptInstanceName);
    if (!name)
        return;
    TTransactionFX& fx = SpecInstance(*name, [&](TTransactionFX& AFX) { AFX.SelectForBillSpecProduct(PkInvoice > 0 && AFolio < 1, TDateTime(-1), -1); });
    OpenSpec(fx, AFolio, PkInvoice);
    fx.DecorateProductSpec(VatSpecCD);
}

void TTransactionFX::GetSimpleSpec(TClientDataSet& VatSpecCD, int AFolio, int PkInvoice)
{
    const QString* name = SpecName(AFolio, PkInvoice, SimpleSpecInstanceName, SimpleSpecReceiptInstanceName);
    if (!name)
        return;
    TTransactionFX& fx = SpecInstance(*name, [&](TTransactionFX& AFX) { AFX.Select4BillSpecSimple(PkInvoice > 0 && AFolio < 1); });
    OpenSpec(fx, AFolio, PkInvoice);
    fx.DecorateSimpleSpec(VatSpecCD);
}

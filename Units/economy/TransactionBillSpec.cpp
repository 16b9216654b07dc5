// The VAT itemisation of a bill or receipt (product postings split into their packet parts,
// transfers into the wares behind them, plain ware lines), appended to the caller's
// itemisation dataset, with the discount correction of the VAT summary and the tax table;
// and the folio content selects that read the same lines.
#include "Units/economy/TransactionFX.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/foundation/WareGroupTL.h"

#include <algorithm>
#include <functional>

namespace {

// Content of an itemisation row.
enum class TSpecContent { Plain = 0, Part = 1, OwnWare = 2, Head = 3, Product = 4 };

const QString ParamPkInvoice = QStringLiteral("PkInvoice");

// The day of a line, time dropped, as the itemisation groups lines.
const QString LineDay = QStringLiteral("CONVERT(DateTime, CONVERT(NVARCHAR, TR.OriginalDate, 112))");

// Rows whose LogicSortNumber is at most this are packet parts of the head before them.
constexpr int LastPartSort = 1;

void AddDeclares(TStringListFX& ASQL, TTransactionFX* AFX, const QString& AProcName)
{
    ASQL.Add(AFX, AProcName, QStringLiteral("DECLARE @FolioNumber INT, @PkInvoice INT"));
    ASQL.Add(QStringLiteral("SET @FolioNumber = :FolioNumber"));
    ASQL.Add(QStringLiteral("SET @PkInvoice = :PkInvoice"));
}

// The lines of one bill: of the receipt, or of the folio as @PkInvoice picks them.
void AddBillLineFilter(TStringListFX& ASQL, bool LReceiptSql)
{
    ASQL.Add(LReceiptSql ? QStringLiteral("WHERE TR.TransactionNumber IN (")
                         : QStringLiteral("WHERE (@FolioNumber IS NULL or TR.FolioNumber = @FolioNumber) AND TR.TransactionNumber IN ("));
    ASQL.Add(QStringLiteral("  SELECT TransactionNumber"));
    ASQL.Add(QStringLiteral("  FROM dbo.Transactions T WITH (NOLOCK)"));
    ASQL.Add(QStringLiteral("  LEFT JOIN dbo.InvoiceTransactionXtab ITX WITH (NOLOCK) ON ITX.FkTransaction = T.TransactionNumber"));
    ASQL.Add(QStringLiteral("  LEFT JOIN dbo.Invoice I WITH (NOLOCK) ON I.PkInvoice = ITX.FkInvoice"));
    if (LReceiptSql) {
        ASQL.Add(QStringLiteral("  WHERE ITX.FkInvoice = @PkInvoice"));
    } else {
        ASQL.Add(QStringLiteral("  WHERE T.FolioNumber = @FolioNumber AND (@PkInvoice = -1 OR (@PkInvoice = 0 AND "));
        ASQL.Add(QStringLiteral("    (ITX.FkTransaction IS NULL OR I.ReceiptType = 0 OR NOT I.CancelDate IS NULL)) OR ITX.FkInvoice = @PkInvoice)"));
    }
    ASQL.Add(QStringLiteral("  )"));
}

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

QString AsVariantText(const TField* AField)
{
    return AField == nullptr || AField->IsNull() ? QString() : AField->AsString();
}

int IntOf(const TDataSet& ARows, const QString& AName)
{
    const TField* f = const_cast<TDataSet&>(ARows).FindField(AName);
    return f == nullptr || f->IsNull() ? 0 : f->AsInteger();
}

Currency MoneyOf(const TDataSet& ARows, const QString& AName)
{
    const TField* f = const_cast<TDataSet&>(ARows).FindField(AName);
    return f == nullptr || f->IsNull() ? Currency() : f->AsCurrency();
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

// Sets the field when the caller's dataset has it.
void SetIf(TClientDataSet& ACD, const QString& AName, const Variant& AValue)
{
    if (TField* f = ACD.FindField(AName))
        f->SetValue(AValue);
}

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

// The named spec instance on the nexus, prepared once by APrepare.
TTransactionFX& SpecInstance(const QString& AName, const std::function<void(TTransactionFX&)>& APrepare)
{
    if (auto* found = dynamic_cast<TTransactionFX*>(Nexus().FindComponent(AName))) {
        if (found->HasClient())
            found->Client()->Close();
        found->Close();
        return *found;
    }
    auto fx = std::make_unique<TTransactionFX>(nullptr, TXState::GetDefaultState());
    fx->SetName(AName);
    APrepare(*fx);
    // Prepared, the text's parameters take the values set later.
    fx->PrepareStatement();
    return *static_cast<TTransactionFX*>(Nexus().InsertComponent(AName, std::move(fx)));
}

// Which instance serves the call: the folio's, the receipt's, or none.
const QString* SpecName(int AFolio, int APkInvoice, const QString& AFolioName, const QString& AReceiptName)
{
    if (AFolio >= 1)
        return &AFolioName;
    if (APkInvoice >= 1)
        return &AReceiptName;
    return nullptr;
}

// Opens the instance's client dataset on the folio and receipt asked for; a value not set
// is Null.
void OpenSpec(TTransactionFX& AFX, int AFolio, int APkInvoice)
{
    AFX.ClearValues(true);
    if (AFolio > 0)
        AFX.Properties->SetFolioNumber(AFolio);
    AFX.SetAsInteger(ParamPkInvoice, APkInvoice);
    AFX.Client()->Open();
}

}   // namespace

const QString TTransactionFX::ProductSpecInstanceName = QStringLiteral("TTransactionFX_ProductSpec");
const QString TTransactionFX::ProductSpecReceiptInstanceName = QStringLiteral("TTransactionFX_ProductSpecReceipt");
const QString TTransactionFX::SimpleSpecInstanceName = QStringLiteral("TTransactionFX_TaxSimple");
const QString TTransactionFX::SimpleSpecReceiptInstanceName = QStringLiteral("TTransactionFX_TaxSimpleReceipt");

void TTransactionFX::PrepareBillSpecAttributes()
{
    TSelectModeSet modes = SelectMode();
    modes.Exclude(TSelectMode::smParam);
    SetSelectMode(modes);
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
    TDataSet& rows = *Client();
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
    // The rows are split in memory: the data class's own rows stay as the database gave them.
    QList<TSpecRow> rows;
    TDataSet& source = *Client();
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
        for (++i; i < rows.size() && !rows[i].Head; ++i) {
            rec.PricePack += rows[i].Price;
            rec.PriceXVatPack += rows[i].PriceXVat;
            rec.VatPack += rows[i].PriceVat;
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

namespace {

// The columns every cursor row carries into #TransferSpec, with their variables.
const QStringList TransferColumns{QStringLiteral("DateStamp"),   QStringLiteral("Pieces"),     QStringLiteral("Price"),
                                  QStringLiteral("VatValue"),    QStringLiteral("TextOverwrite"), QStringLiteral("Note"),
                                  QStringLiteral("GTN"),         QStringLiteral("WareNumber"), QStringLiteral("Transactionnumber"),
                                  QStringLiteral("ShowOnBillFlag"), QStringLiteral("WareName"), QStringLiteral("AccountType"),
                                  QStringLiteral("Balance"),     QStringLiteral("Grp"),        QStringLiteral("No")};

QString TransferVariables()
{
    QStringList vars;
    for (const QString& column : TransferColumns)
        vars << QLatin1Char('@') + column;
    return vars.join(QStringLiteral(", "));
}

// The columns of a cursor over lines of alias AT with ware AW, group AG and account AA.
void AddTransferCursorColumns(TStringListFX& ASQL, const QString& AT, const QString& AW, const QString& AG, const QString& AA, const QString& ANote)
{
    ASQL.Add(QStringLiteral("SELECT DISTINCT CONVERT(DateTime, CONVERT(NVARCHAR, %1.DateStamp, 112)) AS DateStamp").arg(AT));
    ASQL.Add(QStringLiteral(", %1.Pieces AS Pieces, (%1.PriceOverwrite * (CASE %1.Debit WHEN 0 THEN 1 ELSE -1 END)) AS Price").arg(AT));
    ASQL.Add(QStringLiteral(", %1.VatValue, %1.TextOverwrite").arg(AT));
    ASQL.Add(QStringLiteral(", ") + ANote + QStringLiteral(" AS Note"));
    ASQL.Add(QStringLiteral(", %1.GlobalTransactionnumber as GTN").arg(AT));
    ASQL.Add(QStringLiteral(", %1.WareNumber, %1.TransactionNumber, %1.ShowOnBillFlag").arg(AT));
    ASQL.Add(QStringLiteral(", %1.WareName, %2.AccountType, %2.Balance").arg(AW, AA));
    ASQL.Add(QStringLiteral(", %1.SortNumber AS Grp").arg(AG));
    ASQL.Add(QStringLiteral(", %1.SortNumber AS No").arg(AW));
}

// Runs the open cursor #TransCur into #TransferSpec and frees it.
void AddTransferCursorLoop(TStringListFX& ASQL)
{
    const QString vars = TransferVariables();
    ASQL.Add(QStringLiteral("OPEN #TransCur"));
    ASQL.Add(QStringLiteral("FETCH NEXT FROM #TransCur INTO ") + vars);
    ASQL.Add(QStringLiteral("WHILE @@FETCH_STATUS = 0 -- safe"));
    ASQL.Add(QStringLiteral("BEGIN"));
    ASQL.Add(QStringLiteral("  INSERT INTO #TransferSpec VALUES (") + vars + QStringLiteral(")"));
    ASQL.Add(QStringLiteral("  FETCH NEXT FROM #TransCur INTO ") + vars);
    ASQL.Add(QStringLiteral("END"));
    ASQL.Add(QStringLiteral("CLOSE #TransCur"));
    ASQL.Add(QStringLiteral("DEALLOCATE #TransCur"));
}

}   // namespace

const QString TTransactionFX::TransferSpecInstanceName = QStringLiteral("TTransactionFX_TransferSpec");
const QString TTransactionFX::TransferSpecReceiptInstanceName = QStringLiteral("TTransactionFX_TransferSpecReceipt");

void TTransactionFX::SelectForBillSpecTranfer(bool LReceiptSql)
{
    PrepareBillSpecAttributes();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    AddDeclares(sql, this, QStringLiteral("SelectForBillSpecTransfer"));
    sql.Add(QStringLiteral("CREATE TABLE #TransferSpec("));
    sql.Add(QStringLiteral("  DateStamp Datetime not null, Pieces Integer not null, Price Money null, VatValue Money null,"));
    sql.Add(QStringLiteral("  TextOverwrite NVarchar(250), Note NVarchar(250), GTN int not null, WareNumber int not null,"));
    sql.Add(QStringLiteral("  Transactionnumber int not null, ShowOnBillFlag bit null, WareName NVarchar(250), AccountType int not null,"));
    sql.Add(QStringLiteral("  Balance int not null, Grp int not null, No int not null)"));
    sql.Add(QStringLiteral("DECLARE @DateStamp DATETIME, @Pieces INT, @Price MONEY, @VatValue MONEY, @TextOverwrite NVARCHAR(250), "
                           "@Note NVARCHAR(250), @GTN INT, @WareNumber INT, @Transactionnumber INT, @ShowOnBillFlag BIT, "
                           "@WareName NVARCHAR(250), @AccountType INT, @Balance INT, @Grp INT, @No INT"));
    // The transfer lines of the bill; their note is that of the line they came from.
    sql.Add(QStringLiteral("DECLARE #TransCur CURSOR LOCAL FAST_FORWARD READ_ONLY FOR"));
    AddTransferCursorColumns(sql, QStringLiteral("TR"), QStringLiteral("WR"), QStringLiteral("WG"), QStringLiteral("A"),
                             QStringLiteral("(SELECT TOP 1 ISNULL(SI.Note, SF.Note) FROM dbo.TransactionTransactionXtab TTX WITH (NOLOCK) "
                                            "INNER JOIN dbo.Transactions ST WITH (NOLOCK) ON ST.TransactionNumber = TTX.FK_TransactionNumber1 "
                                            "LEFT JOIN dbo.InvoiceTransactionXtab SITX WITH (NOLOCK) ON SITX.FkTransaction = ST.TransactionNumber "
                                            "LEFT JOIN dbo.Invoice SI WITH (NOLOCK) ON SI.PkInvoice = SITX.FkInvoice "
                                            "LEFT JOIN dbo.Folios SF WITH (NOLOCK) ON SF.FolioNumber = ST.FolioNumber "
                                            "WHERE TTX.FK_TransactionNumber2 = TR.TransactionNumber"
                                            "  ORDER BY PkInvoice DESC)"));
    sql.Add(QStringLiteral("FROM dbo.Transactions TR WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  INNER JOIN dbo.Ware WR ON WR.WareNumber = TR.WareNumber AND WR.Type = 4"));
    sql.Add(QStringLiteral("  INNER JOIN dbo.WareGroups WG ON WG.WareGroupNumber = WR.WareGroupNumber"));
    sql.Add(QStringLiteral("  INNER JOIN dbo.Accounts A ON A.AccountNumber = TR.AccountNumber"));
    AddBillLineFilter(sql, LReceiptSql);
    sql.Add(QStringLiteral("  AND TR.MovedDeleted = 0 AND TR.ShowOnBillFlag = 1"));
    AddTransferCursorLoop(sql);
    // The other lines of those postings: the wares behind the transfers.
    sql.Add(QStringLiteral("DECLARE #TransCur CURSOR LOCAL FAST_FORWARD READ_ONLY FOR"));
    AddTransferCursorColumns(sql, QStringLiteral("DTR"), QStringLiteral("DWR"), QStringLiteral("DWG"), QStringLiteral("DA"), QStringLiteral("DTR.Note"));
    sql.Add(QStringLiteral("FROM dbo.Transactions DTR WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  INNER JOIN dbo.Ware DWR ON DWR.WareNumber = DTR.WareNumber AND DWR.Type <> 4"));
    sql.Add(QStringLiteral("  INNER JOIN dbo.WareGroups DWG ON DWG.WareGroupNumber = DWR.WareGroupNumber"));
    sql.Add(QStringLiteral("  INNER JOIN dbo.Accounts DA ON DA.AccountNumber = DTR.AccountNumber"));
    sql.Add(LReceiptSql ? QStringLiteral("WHERE DTR.GlobalTransactionNumber IN (SELECT TS.GTN FROM #TransferSpec TS WITH (NOLOCK))")
                        : QStringLiteral("WHERE (@FolioNumber IS NULL or DTR.Folionumber = @FolioNumber) AND DTR.GlobalTransactionNumber IN "
                                         "(SELECT TS.GTN FROM #TransferSpec TS WITH (NOLOCK))"));
    AddTransferCursorLoop(sql);
    sql.Add(QStringLiteral("SELECT * FROM #TransferSpec"));
    sql.Add(QStringLiteral("ORDER BY GTN, ShowOnBillFlag DESC, Transactionnumber"));
    sql.Add(QStringLiteral("DROP TABLE #TransferSpec"));
    sql.EndUpdate();
    WhereSQL().Clear();
    CreateSQL();
}

void TTransactionFX::DecorateTransferSpec(TClientDataSet& VatSpecCD, bool AddAnnexInfo, bool ContentOnly)
{
    TDataSet& rows = *Client();
    int headRecNo = 0;
    Currency headVat, headXVat, wareVat, wareXVat;
    Currency percent(-1);
    int ware = 0;
    QString note;
    // The last itemisation row takes the current ware's sums, which count for the head.
    const auto completeWare = [&] {
        VatSpecCD.Last();
        VatSpecCD.Edit();
        SetIf(VatSpecCD, QStringLiteral("PriceXVat"), Variant(wareXVat));
        SetIf(VatSpecCD, QStringLiteral("PriceVat"), Variant(wareVat));
        SetIf(VatSpecCD, QStringLiteral("Price"), Variant(wareXVat + wareVat));
        SetIf(VatSpecCD, QStringLiteral("VatPercent"), Variant(percent));
        VatSpecCD.Post();
        headVat += wareVat;
        headXVat += wareXVat;
    };
    const auto appendRow = [&](TSpecContent AContent, bool AWithGtn) {
        VatSpecCD.Append();
        SetIf(VatSpecCD, QStringLiteral("Grp"), Variant(IntOf(rows, QStringLiteral("Grp"))));
        SetIf(VatSpecCD, QStringLiteral("No"), Variant(IntOf(rows, QStringLiteral("No"))));
        if (AWithGtn)
            SetIf(VatSpecCD, QStringLiteral("GTN"), Variant(IntOf(rows, QStringLiteral("GTN"))));
        SetIf(VatSpecCD, QStringLiteral("Date"), Variant(rows.FieldByName(QStringLiteral("DateStamp"))->AsDateTime()));
        SetIf(VatSpecCD, QStringLiteral("Pcs"), Variant(IntOf(rows, QStringLiteral("Pieces"))));
        SetIf(VatSpecCD, QStringLiteral("Text"), Variant(AsVariantText(rows.FieldByName(QStringLiteral("TextOverwrite")))));
        if (AddAnnexInfo)
            SetIf(VatSpecCD, QStringLiteral("Note"), Variant(note));
        SetIf(VatSpecCD, QStringLiteral("Content"), Variant(int(AContent)));
    };
    for (rows.First(); !rows.Eof();) {
        const bool transferLine = IntOf(rows, QStringLiteral("ShowOnBillFlag")) != 0;
        if (transferLine) {
            if (AddAnnexInfo)
                note = AsVariantText(rows.FieldByName(QStringLiteral("Note")));
            appendRow(TSpecContent::Head, false);
            SetIf(VatSpecCD, QStringLiteral("Price"), Variant(-MoneyOf(rows, QStringLiteral("Price"))));
            VatSpecCD.Post();
            headRecNo = VatSpecCD.RecNo();
            headVat = headXVat = wareVat = wareXVat = Currency();
            percent = Currency(-1);
            ware = 0;
        } else {
            const int rowWare = IntOf(rows, QStringLiteral("WareNumber"));
            if (rowWare != ware) {
                if (ware != 0)
                    completeWare();
                appendRow(TSpecContent::Part, true);
                VatSpecCD.Post();
                ware = rowWare;
                wareVat = wareXVat = Currency();
            }
            const Currency price = MoneyOf(rows, QStringLiteral("Price"));
            if (IntOf(rows, QStringLiteral("AccountType")) == int(TAccountType::atVAT)) {
                wareVat += price;
            } else {
                wareXVat += price;
                const Currency vat = MoneyOf(rows, QStringLiteral("VatValue"));
                if (percent == Currency(-1))
                    percent = vat;
                else if (percent != Currency() && vat != percent)
                    percent = Currency();   // mixed percentages
            }
        }
        rows.Next();
        const bool nextIsWareLine = !rows.Eof() && IntOf(rows, QStringLiteral("ShowOnBillFlag")) == 0;
        if (nextIsWareLine)
            continue;
        // The transfer is complete: its last ware and then its head get their sums. A transfer
        // with nothing behind it keeps its own amount.
        if (ware != 0) {
            completeWare();
            if (headRecNo != 0) {
                VatSpecCD.SetRecNo(headRecNo);
                VatSpecCD.Edit();
                SetIf(VatSpecCD, QStringLiteral("PriceVat"), Variant(headVat));
                SetIf(VatSpecCD, QStringLiteral("PriceXVat"), Variant(headXVat));
                SetIf(VatSpecCD, QStringLiteral("VatPercent"), Variant(percent));
                SetIf(VatSpecCD, QStringLiteral("Price"), Variant(headVat + headXVat));
                VatSpecCD.Post();
            }
        }
        headRecNo = 0;
        ware = 0;
        VatSpecCD.Last();
    }
    if (ContentOnly) {
        TField* gtn = VatSpecCD.FindField(QStringLiteral("GTN"));
        for (VatSpecCD.First(); !VatSpecCD.Eof();)
            if (!gtn || gtn->IsNull() || gtn->AsInteger() == 0)
                VatSpecCD.Delete();
            else
                VatSpecCD.Next();
    }
}

void TTransactionFX::GetTransferSpec(TClientDataSet& VatSpecCD, int AFolio, int PkInvoice, bool AddAnnexInfo, bool ContentOnly)
{
    const QString* name = SpecName(AFolio, PkInvoice, TransferSpecInstanceName, TransferSpecReceiptInstanceName);
    if (!name)
        return;
    TTransactionFX& fx = SpecInstance(*name, [&](TTransactionFX& AFX) { AFX.SelectForBillSpecTranfer(PkInvoice > 0 && AFolio < 1); });
    OpenSpec(fx, AFolio, PkInvoice);
    fx.DecorateTransferSpec(VatSpecCD, AddAnnexInfo, ContentOnly);
}

void TTransactionFX::SelectTax(int AFolioNumber, int ACurrency, int APkInvoice)
{
    Q_UNUSED(ACurrency);   // one currency per bill
    PrepareBillSpecAttributes();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(this, QStringLiteral("SelectTax"), QStringLiteral("DECLARE @FolioNumber INT, @PkInvoice INT"));
    sql.Add(QStringLiteral("SET @FolioNumber= :FolioNumber"));
    sql.Add(QStringLiteral("SET @PkInvoice= :PkInvoice"));
    sql.Add(QStringLiteral("SELECT * FROM [dbo].[GetTaxSpecReceipt] (@FolioNumber, @PkInvoice)"));
    sql.Add(QStringLiteral("ORDER BY Tax, TaxPercent"));
    sql.EndUpdate();
    WhereSQL().Clear();
    CreateSQL();
    PrepareStatement();
    Properties->SetFolioNumber(AFolioNumber);
    SetAsInteger(ParamPkInvoice, APkInvoice);
}

namespace {

// The conditions of the discount selects: the folio's lines, of the receipt when one is given.
void AddFolioReceiptWhere(TStringListFX& ASQL)
{
    ASQL.Add(QStringLiteral("  LEFT JOIN dbo.InvoiceTransactionXtab ITX WITH (NOLOCK) ON ITX.FkTransaction = T.TransactionNumber"));
    ASQL.Add(QStringLiteral("WHERE T.FolioNumber = :FolioNumber AND T.MovedDeleted = 0"));
    ASQL.Add(QStringLiteral("  AND (:PkInvoice IS NULL OR ITX.FkInvoice = :PkInvoice)"));
}

// A data class of the default state with the folio and receipt set, opened by ASelect.
std::unique_ptr<TTransactionFX> OpenDiscountSelect(int AFolio, int APkInvoice, void (TTransactionFX::*ASelect)())
{
    auto fx = std::make_unique<TTransactionFX>(nullptr, TXState::GetDefaultState());
    (fx.get()->*ASelect)();
    fx->PrepareStatement();
    fx->ClearValues(true);
    fx->Properties->SetFolioNumber(AFolio);
    if (APkInvoice > 0)
        fx->SetAsInteger(ParamPkInvoice, APkInvoice);
    fx->Client()->Open();
    return fx;
}

}   // namespace

void TTransactionFX::SelectDiscountVat()
{
    TableDef()->PrefixAllAttr(QStringLiteral("T"));
    PrepareBillSpecAttributes();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(this, QStringLiteral("SelectDiscountVat"), QStringLiteral("SELECT SUM(T.PriceOverwrite * (CASE T.Debit WHEN 1 THEN -1 ELSE 1 END)) AS Price"));
    sql.Add(QStringLiteral(", T.VatValue, 0 AS VAT, T.AccountNumber"));
    sql.Add(QStringLiteral("FROM Transactions T") + GetTableHintSQL());
    sql.Add(QStringLiteral("  INNER JOIN Ware W1 (NOLOCK) ON T.WareNumber = W1.WareNumber AND W1.SortNumber = 10"));
    sql.Add(QStringLiteral("  INNER JOIN Waregroups WG1 (nolock) on W1.Waregroupnumber = WG1.Waregroupnumber AND WG1.Payment = 5"));
    sql.Add(QStringLiteral("  INNER JOIN Accounts A (NOLOCK) ON A.AccountNumber = T.AccountNumber"));
    sql.Add(QStringLiteral("    AND (A.Balance = 1 OR (A.Balance = 2 AND T.Payment > 0 AND T.GlobalTransactionNumber IN ("));
    sql.Add(QStringLiteral("      SELECT TT.GlobalTransactionNumber FROM Transactions TT (NOLOCK)"));
    sql.Add(QStringLiteral("        INNER JOIN Ware TW (NOLOCK) ON TW.WareNumber = TT.WareNumber AND TW.Type = 4"));
    sql.Add(QStringLiteral("      WHERE TT.FolioNumber = :FolioNumber"));
    sql.Add(QStringLiteral("  )))"));
    AddFolioReceiptWhere(sql);
    sql.Add(QStringLiteral("GROUP BY T.VatValue, T.AccountNumber ORDER BY VAT, T.VatValue"));
    sql.EndUpdate();
    WhereSQL().Clear();
    CreateSQL();
}

void TTransactionFX::SelectProductAccountList()
{
    TableDef()->PrefixAllAttr(QStringLiteral("T"));
    PrepareBillSpecAttributes();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(this, QStringLiteral("SelectProductAccountList"), QStringLiteral("SELECT DISTINCT(T.AccountNumber) FROM Transactions T (NOLOCK)"));
    sql.Add(QStringLiteral("  INNER JOIN Accounts A (NOLOCK) ON A.AccountNumber = T.AccountNumber AND A.Balance = 1"));
    sql.Add(QStringLiteral("  INNER JOIN Ware W (NOLOCK) ON W.WareNumber = T.WareNumber"));
    sql.Add(QStringLiteral("  INNER JOIN Waregroups WG (NOLOCK) ON WG.WaregroupNumber = W.WaregroupNumber AND WG.Payment in (2)"));
    AddFolioReceiptWhere(sql);
    sql.EndUpdate();
    WhereSQL().Clear();
    CreateSQL();
}

void TTransactionFX::GetProductDiscount(TClientDataSet& AVatCD, int AFolio, int PkInvoice)
{
    if (AFolio <= 0)
        return;
    const auto discounts = OpenDiscountSelect(AFolio, PkInvoice, &TTransactionFX::SelectDiscountVat);
    TDataSet& q = *discounts->Client();
    if (q.IsEmpty())
        return;
    const auto roomAccounts = OpenDiscountSelect(AFolio, PkInvoice, &TTransactionFX::SelectProductAccountList);
    TDataSet& l = *roomAccounts->Client();
    if (l.IsEmpty())
        return;
    QList<int> accounts;
    for (l.First(); !l.Eof(); l.Next())
        accounts << l.Fields(0)->AsInteger();
    for (q.First(); !q.Eof(); q.Next()) {
        if (!accounts.contains(IntOf(q, QStringLiteral("AccountNumber"))))
            continue;
        const double vatValue = MoneyOf(q, QStringLiteral("VatValue")).ToDouble();
        if (!AVatCD.Locate(QStringLiteral("Split;VatValue"), QList<Variant>{Variant(1), Variant(vatValue)}))
            continue;
        const double price = MoneyOf(q, QStringLiteral("Price")).ToDouble();
        const double vatResult = AVatCD.FieldByName(QStringLiteral("VatResult"))->AsFloat() - price * vatValue / 100;
        const double exclVat = AVatCD.FieldByName(QStringLiteral("PriceExclVat"))->AsFloat() - price;
        AVatCD.Edit();
        AVatCD.FieldByName(QStringLiteral("VatResult"))->SetAsFloat(vatResult);
        AVatCD.FieldByName(QStringLiteral("PriceExclVat"))->SetAsFloat(exclVat);
        AVatCD.FieldByName(QStringLiteral("ResultPrice"))->SetAsCurrency(Currency(exclVat + vatResult));
        AVatCD.Post();
    }
}

const QString TTransactionFX::ReceiptDeletedCountInstanceName = QStringLiteral("TTransactionFX_ReceiptDeletedCount");

void TTransactionFX::SelectForDeletedSinceLastBillWrite()
{
    // The text names its own parameter; values add no conditions.
    TSelectModeSet modes = SelectMode();
    modes.Exclude(TSelectMode::smParam);
    SetSelectMode(modes);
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
    TSelectModeSet modes = SelectMode();
    modes.Exclude(TSelectMode::smParam);
    SetSelectMode(modes);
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
    TSelectModeSet modes = SelectMode();
    modes.Exclude(TSelectMode::smParam);
    SetSelectMode(modes);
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
    TSelectModeSet modes = SelectMode();
    modes.Exclude(TSelectMode::smParam);
    SetSelectMode(modes);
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
    TSelectModeSet modes = SelectMode();
    modes.Exclude(TSelectMode::smParam);
    SetSelectMode(modes);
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

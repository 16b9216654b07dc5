// The tax table of a bill and the discount correction of a bill's VAT summary.
#include "Units/economy/TransactionFX.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/economy/TransactionItemisationSupport.h"

using namespace TransactionSpec;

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

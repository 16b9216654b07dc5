#include "Units/economy/ReceiptContentRoutines.h"

#include "Platform/database/DbRegistry.h"
#include "Platform/database/DbEngine.h"
#include "Platform/dataset/ClientDataSet.h"
#include "Units/economy/TransactionFX.h"
#include "Units/economy/TransactionItemisationSupport.h"

using namespace TransactionSpec;

namespace ReceiptContentRoutines {

namespace {

int IntegerOf(const TDbValue& AValue)
{
    return AValue.IsNull() ? 0 : AValue.AsInteger();
}

void DefineSpecification(TClientDataSet& ASpec)
{
    ASpec.FieldDefs().Add(QStringLiteral("Date"), TFieldType::ftDateTime);
    ASpec.FieldDefs().Add(QStringLiteral("Pcs"), TFieldType::ftInteger);
    ASpec.FieldDefs().Add(QStringLiteral("Text"), TFieldType::ftString, 250);
    for (const char* money : {"Price", "PriceVat", "PriceXVat", "VatPercent"})
        ASpec.FieldDefs().Add(QString::fromLatin1(money), TFieldType::ftCurrency);
    for (const char* number : {"ProductNumber", "Content", "Grp", "No", "GTN"})
        ASpec.FieldDefs().Add(QString::fromLatin1(number), TFieldType::ftInteger);
    ASpec.FieldDefs().Add(QStringLiteral("Note"), TFieldType::ftString, 250);
    ASpec.CreateDataSet();
}

// LinkX and LogicSortNumber of an itemisation row of that part and Content.
std::pair<int, int> LinkOf(TBillSpecPart APart, int AContent)
{
    switch (APart) {
    case TBillSpecPart::bspProduct:
        if (AContent == int(TSpecContent::Head))
            return {LinkPacket, SortHead};
        if (AContent == int(TSpecContent::Part))
            return {LinkProduct, SortFirstPart};
        return {LinkProduct, SortOwnWare};
    case TBillSpecPart::bspTransfer:
        return AContent == int(TSpecContent::Head) ? std::pair{LinkTransfer, SortHead} : std::pair{LinkTransfer, SortPart};
    case TBillSpecPart::bspSimple:
        break;
    }
    return {LinkPlain, SortHead};
}

TDbResultSet BillContent(TDbSession& ASession, int AFolio, const TDbValue& APkInvoice)
{
    TDbResultSet result;
    result.Columns = {{QStringLiteral("Date"), QString(), TDbDataType::dtDateTime},
                      {QStringLiteral("Pieces"), QString(), TDbDataType::dtInteger},
                      {QStringLiteral("TextOverwrite"), QString(), TDbDataType::dtString},
                      {QStringLiteral("Price"), QString(), TDbDataType::dtCurrency},
                      {QStringLiteral("PriceTax"), QString(), TDbDataType::dtCurrency},
                      {QStringLiteral("PriceXTax"), QString(), TDbDataType::dtCurrency},
                      {QStringLiteral("TaxPercent"), QString(), TDbDataType::dtCurrency},
                      {QStringLiteral("LinkX"), QString(), TDbDataType::dtInteger},
                      {QStringLiteral("LogicSortNumber"), QString(), TDbDataType::dtInteger}};
    for (const TBillSpecPart part : {TBillSpecPart::bspProduct, TBillSpecPart::bspSimple, TBillSpecPart::bspTransfer}) {
        TClientDataSet spec;
        DefineSpecification(spec);
        TTransactionFX::ReadBillSpecification(ASession, part, AFolio, APkInvoice, spec);
        for (spec.First(); !spec.Eof(); spec.Next()) {
            const auto [link, sort] = LinkOf(part, IntOf(spec, QStringLiteral("Content")));
            result.Rows.append({TDbValue(spec.FieldByName(QStringLiteral("Date"))->AsDateTime()), TDbValue(IntOf(spec, QStringLiteral("Pcs"))),
                                TDbValue(AsVariantText(spec.FieldByName(QStringLiteral("Text")))), TDbValue(MoneyOf(spec, QStringLiteral("Price"))),
                                TDbValue(MoneyOf(spec, QStringLiteral("PriceVat"))), TDbValue(MoneyOf(spec, QStringLiteral("PriceXVat"))),
                                TDbValue(MoneyOf(spec, QStringLiteral("VatPercent"))), TDbValue(link), TDbValue(sort)});
        }
    }
    // The bill's payments close the content; they are no part of the itemisation.
    const int receipt = APkInvoice.IsNull() ? 0 : APkInvoice.AsInteger();
    const TDbResultSet payments = ASession.Query(
        QStringLiteral("SELECT t.DateStamp, t.Pieces, t.TextOverwrite, t.PriceOverwrite * CASE WHEN t.Debit = 1 THEN 1 ELSE -1 END "
                       "FROM Transactions t INNER JOIN Ware w ON w.WareNumber = t.WareNumber "
                       "WHERE t.FolioNumber = :Folio AND t.Payment > 0 AND ISNULL(w.Type, 0) <> 4 AND t.ShowOnBillFlag = 1 "
                       "AND ISNULL(t.MovedDeleted, 0) = 0 AND t.TransactionNumber IN (SELECT b.TransactionNumber FROM Transactions b "
                       "  LEFT JOIN InvoiceTransactionXtab x ON x.FkTransaction = b.TransactionNumber "
                       "  LEFT JOIN Invoice i ON i.PkInvoice = x.FkInvoice "
                       "  WHERE b.FolioNumber = :Folio AND (:Receipt = -1 OR (:Receipt = 0 AND (x.FkTransaction IS NULL OR i.ReceiptType = 0 "
                       "  OR NOT i.CancelDate IS NULL)) OR x.FkInvoice = :Receipt)) "
                       "ORDER BY t.TransactionNumber"),
        {{QStringLiteral("Folio"), TDbValue(AFolio)}, {QStringLiteral("Receipt"), TDbValue(receipt)}});
    for (int r = 0; r < payments.RowCount(); ++r)
        result.Rows.append({payments.Value(r, 0), payments.Value(r, 1), payments.Value(r, 2), TDbValue(Currency(payments.Value(r, 3).AsFloat())),
                            TDbValue(Currency()), TDbValue(Currency(payments.Value(r, 3).AsFloat())), TDbValue(Currency()),
                            TDbValue(LinkNotOnSpecification), TDbValue(SortHead)});
    return result;
}

void GetTransactionNew(TDbCallContext& ACall)
{
    ACall.SetResult(BillContent(ACall.Session(), IntegerOf(ACall.Param(QStringLiteral("PkFolio"))), ACall.Param(QStringLiteral("PkInvoice"))));
}

void GetTransactions(TDbCallContext& ACall)
{
    TDbResultSet rows = BillContent(ACall.Session(), IntegerOf(ACall.Param(QStringLiteral("FolioNumber"))), ACall.Param(QStringLiteral("PkInvoice")));
    if (IntegerOf(ACall.Param(QStringLiteral("GetDataset"))) == 0)
        rows.Rows = {};
    ACall.SetResult(std::move(rows));
}

}   // namespace

void Register()
{
    const auto integer = TDbDataType::dtInteger;
    DbRegisterProcedure({QStringLiteral("GetTransactionNew"),
                         {DbIn(QStringLiteral("GetDatasetKind"), integer, TDbValue(0)), DbIn(QStringLiteral("PkFolio"), integer),
                          DbIn(QStringLiteral("PkInvoice"), integer, TDbValue()), DbIn(QStringLiteral("PkReceiptLayout"), integer, TDbValue(0)),
                          DbIn(QStringLiteral("LocaleId"), integer, TDbValue(0))},
                         &GetTransactionNew});
    DbRegisterProcedure({QStringLiteral("GetTransactions"),
                         {DbIn(QStringLiteral("FolioNumber"), integer), DbIn(QStringLiteral("PkInvoice"), integer, TDbValue()),
                          DbIn(QStringLiteral("BillTypeNumber"), integer, TDbValue(0)), DbIn(QStringLiteral("LocaleId"), integer, TDbValue(0)),
                          DbIn(QStringLiteral("GetDataset"), TDbDataType::dtBoolean, TDbValue(1))},
                         &GetTransactions});
}

}   // namespace ReceiptContentRoutines

// The content of receipts, pre-bills and statements through the database's two receipt
// procedures (GetTransactions for the older path, GetTransactionNew for the itemisation),
// and the itemisation of a bill read on a procedure's own session.
#include "Units/economy/TransactionFX.h"

#include "Platform/database/DbValue.h"
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/QueryDataSet.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/Object.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/data/DataComponents.h"
#include "Units/economy/TransactionItemisationSupport.h"

#include <exception>

using namespace TransactionSpec;

const QString TTransactionFX::ReceiptContentInstanceName = QStringLiteral("TTransactionFX_ReceiptContent");

namespace {

const QString GetTransactionsProc = QStringLiteral("GetTransactions");
const QString GetTransactionNewProc = QStringLiteral("GetTransactionNew");

QString MessageOf(const std::exception& AError)
{
    if (const auto* e = dynamic_cast<const Exception*>(&AError))
        return e->Message();
    return QString::fromUtf8(AError.what());
}

bool IsCopied(int ALink)
{
    return ALink < 1 || ALink == LinkCopiedA || ALink == LinkCopiedB;
}

int ContentOf(int ALink, int ALogicSort)
{
    if (ALink == LinkPacket || ALink == LinkTransfer)
        return int(ALogicSort == SortHead ? TSpecContent::Head : TSpecContent::Part);
    if (ALink == LinkProduct) {
        if (ALogicSort == SortFirstPart)
            return int(TSpecContent::Part);
        return int(ALogicSort == SortHead ? TSpecContent::Head : TSpecContent::OwnWare);
    }
    return int(TSpecContent::Plain);
}

}   // namespace

TExtStoredProc* TTransactionFX::ReceiptContentSP()
{
    if (!FReceiptContentSP)
        FReceiptContentSP = std::make_unique<TExtStoredProc>(nullptr, GetTransactionsProc, nullptr);
    if (State() && State() != FReceiptContentSP->State())
        FReceiptContentSP->SetState(State());
    return FReceiptContentSP.get();
}

bool TTransactionFX::GetReceiptContent_(int AFolioNumber, int PkInvoice, int ALayout, int ALocaleId, TBillPrintType APrintType)
{
    TExtStoredProc& sp = *ReceiptContentSP();
    sp.Close();
    sp.ParamByName(QStringLiteral("FolioNumber")).SetAsInteger(AFolioNumber);
    TParam& invoice = sp.ParamByName(QStringLiteral("PkInvoice"));
    if (APrintType == TBillPrintType::bptStatement)
        invoice.SetAsInteger(-1);
    else if (APrintType == TBillPrintType::bptPreBill)
        invoice.SetAsInteger(0);
    else if (PkInvoice < 1) {
        invoice.SetDataType(TFieldType::ftInteger);
        invoice.Clear();
    } else
        invoice.SetAsInteger(PkInvoice);
    sp.ParamByName(QStringLiteral("BillTypeNumber")).SetAsInteger(ALayout);
    sp.ParamByName(QStringLiteral("LocaleId")).SetAsInteger(ALocaleId);
    sp.ParamByName(QStringLiteral("GetDataset")).SetAsBoolean(true);
    if (!sp.Prepared())
        sp.SetPrepared(true);
    try {
        sp.Open();
    } catch (const std::exception& e) {
        throw Exception(ClassNameOf(sp) + QStringLiteral(".GetTransactions4Bill (GetTransactions SP)\r") + MessageOf(e));
    }
    if (sp.IsEmpty()) {
        sp.Close();
        return false;
    }
    return true;
}

void TTransactionFX::GetReceiptContent(TClientDataSet& ClientDataset, int Kind, int PkFolio, int PkInvoice, int PkLayout, int PkLocale)
{
    if (PkFolio < 1)
        return;
    auto* sp = dynamic_cast<TExtStoredProc*>(Nexus().FindComponent(ReceiptContentInstanceName));
    if (sp)
        sp->Close();
    else
        sp = static_cast<TExtStoredProc*>(Nexus().InsertComponent(
            ReceiptContentInstanceName, std::make_unique<TExtStoredProc>(nullptr, GetTransactionNewProc, nullptr, false)));
    sp->ParamByName(QStringLiteral("GetDatasetKind")).SetAsInteger(Kind);
    sp->ParamByName(QStringLiteral("PkFolio")).SetAsInteger(PkFolio);
    TParam& invoice = sp->ParamByName(QStringLiteral("PkInvoice"));
    if (PkInvoice < 1) {
        invoice.SetDataType(TFieldType::ftInteger);
        invoice.Clear();
    } else {
        invoice.SetAsInteger(PkInvoice);
    }
    sp->ParamByName(QStringLiteral("PkReceiptLayout")).SetAsInteger(PkLayout);
    sp->ParamByName(QStringLiteral("LocaleId")).SetAsInteger(PkLocale);
    if (!sp->Prepared())
        sp->SetPrepared(true);
    try {
        sp->Open();
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("TTransactionFX.GetReceiptContent (GetTransactionNew SP)\r") + MessageOf(e));
    }
    if (sp->IsEmpty()) {
        sp->Close();
        return;
    }
    TDataSet& rows = *sp;
    for (rows.First(); !rows.Eof();) {
        const int link = IntOf(rows, QStringLiteral("LinkX"));
        if (!IsCopied(link)) {
            rows.Next();
            continue;
        }
        const int content = ContentOf(link, IntOf(rows, QStringLiteral("LogicSortNumber")));
        ClientDataset.Append();
        SetIf(ClientDataset, QStringLiteral("Date"), Variant(rows.FieldByName(QStringLiteral("Date"))->AsDateTime()));
        SetIf(ClientDataset, QStringLiteral("Pcs"), Variant(IntOf(rows, QStringLiteral("Pieces"))));
        SetIf(ClientDataset, QStringLiteral("Text"), Variant(AsVariantText(rows.FieldByName(QStringLiteral("TextOverwrite")))));
        SetIf(ClientDataset, QStringLiteral("Price"), Variant(MoneyOf(rows, QStringLiteral("Price"))));
        SetIf(ClientDataset, QStringLiteral("PriceVat"), Variant(MoneyOf(rows, QStringLiteral("PriceTax"))));
        SetIf(ClientDataset, QStringLiteral("PriceXVat"), Variant(MoneyOf(rows, QStringLiteral("PriceXTax"))));
        SetIf(ClientDataset, QStringLiteral("VatPercent"), Variant(MoneyOf(rows, QStringLiteral("TaxPercent"))));
        SetIf(ClientDataset, QStringLiteral("Content"), Variant(content));
        rows.Next();
        const bool hasNext = !rows.Eof();
        const int nextSort = hasNext ? IntOf(rows, QStringLiteral("LogicSortNumber")) : 0;
        // Kind 1 shows the parts in place of their head.
        if (Kind == 1 && hasNext && content == int(TSpecContent::Head) && nextSort != SortHead) {
            ClientDataset.Cancel();
            continue;
        }
        // A head with nothing of its own under it reads as a plain line.
        if (content == int(TSpecContent::Head) && link < 0 && (!hasNext || nextSort == SortHead))
            SetIf(ClientDataset, QStringLiteral("Content"), Variant(int(TSpecContent::Plain)));
        ClientDataset.Post();
    }
}

void TTransactionFX::ReadBillSpecification(TDbSession& ASession, TBillSpecPart APart, int AFolio, const TDbValue& APkInvoice,
                                           TClientDataSet& VatSpecCD)
{
    // The data class only builds the text; the procedure's session runs it.
    TTransactionFX fx(nullptr, nullptr);
    switch (APart) {
    case TBillSpecPart::bspProduct: fx.SelectForBillSpecProduct(false, TDateTime(-1), -1); break;
    case TBillSpecPart::bspSimple: fx.Select4BillSpecSimple(false); break;
    case TBillSpecPart::bspTransfer: fx.SelectForBillSpecTranfer(false); break;
    }
    TSQLQuery rows(&ASession);
    rows.SetSQLText(fx.SQL().Text());
    rows.ParamByName(QStringLiteral("FolioNumber")).SetAsInteger(AFolio);
    // A bill not yet on a receipt takes the lines on none.
    rows.ParamByName(ParamPkInvoice).SetAsInteger(APkInvoice.IsNull() ? 0 : APkInvoice.AsInteger());
    rows.Open();
    switch (APart) {
    case TBillSpecPart::bspProduct: DecorateProductRows(rows, VatSpecCD); break;
    case TBillSpecPart::bspSimple: DecorateSimpleRows(rows, VatSpecCD); break;
    case TBillSpecPart::bspTransfer: DecorateTransferRows(rows, VatSpecCD, false, false); break;
    }
}

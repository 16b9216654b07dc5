// The shared pieces of the bill itemisations and folio content selects.
#include "Units/economy/TransactionItemisationSupport.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/data/BaseX.h"
#include "Units/data/Context.h"
#include "Units/economy/TransactionFX.h"

namespace TransactionSpec {

const QString ParamPkInvoice = QStringLiteral("PkInvoice");

void AddDeclares(TStringListFX& ASQL, TTransactionFX* AFX, const QString& AProcName)
{
    ASQL.Add(AFX, AProcName, QStringLiteral("DECLARE @FolioNumber INT, @PkInvoice INT"));
    ASQL.Add(QStringLiteral("SET @FolioNumber = :FolioNumber"));
    ASQL.Add(QStringLiteral("SET @PkInvoice = :PkInvoice"));
}

void SetTaggedLines(TStringListFX& ASQL, const TObject* AObject, const QString& AProcName, const QStringList& ALines)
{
    ASQL.BeginUpdate();
    ASQL.Add(AObject, AProcName, ALines.value(0));
    for (qsizetype i = 1; i < ALines.size(); ++i)
        ASQL.Add(ALines.at(i));
    ASQL.EndUpdate();
}

QString Date8(TDateTime ADate)
{
    return FormatDateTime(QStringLiteral("yyyymmdd"), ADate);
}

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

void SetIf(TClientDataSet& ACD, const QString& AName, const Variant& AValue)
{
    if (TField* f = ACD.FindField(AName))
        f->SetValue(AValue);
}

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

const QString* SpecName(int AFolio, int APkInvoice, const QString& AFolioName, const QString& AReceiptName)
{
    if (AFolio >= 1)
        return &AFolioName;
    if (APkInvoice >= 1)
        return &AReceiptName;
    return nullptr;
}

void OpenSpec(TTransactionFX& AFX, int AFolio, int APkInvoice)
{
    AFX.ClearValues(true);
    if (AFolio > 0)
        AFX.Properties->SetFolioNumber(AFolio);
    AFX.SetAsInteger(ParamPkInvoice, APkInvoice);
    AFX.Client()->Open();
}

}   // namespace TransactionSpec

void TTransactionFX::UseValuesAsTextParameters()
{
    TSelectModeSet modes = SelectMode();
    modes.Exclude(TSelectMode::smParam);
    SetSelectMode(modes);
}

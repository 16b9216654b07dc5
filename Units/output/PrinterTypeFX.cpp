#include "Units/output/PrinterTypeFX.h"

#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"

#include <memory>

namespace {

const QString& KindField()
{
    return VelkadoDef->PrinterTypes()->PrinterTypeNumber();
}
const QString& KeyField()
{
    return VelkadoDef->PrinterTypes()->PkPrinterType();
}

}   // namespace

const QString TPrinterTypeFX::SharedName = QStringLiteral("TPrinterTypeFX_Shared");
const QString TPrinterTypeFX::SortNumberColumn = QStringLiteral("SortNumber");

void TPrinterTypeFX::Select4OutputRule()
{
    QStringList kinds;
    for (TDocumentType kind : RuleDocumentTypes)
        kinds << QString::number(int(kind));
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*") + ClassName() + QStringLiteral("Select4OutputRule*/ SELECT *, CAST(NULL AS INT) AS ") +
                    SortNumberColumn + QStringLiteral(" FROM PrinterTypes") + GetTableHintSQL());
    SelectSQL().EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND PrinterTypeNumber IN (") + kinds.join(QLatin1Char(',')) + QLatin1Char(')'));
    WhereSQL().EndUpdate();
}

int TPrinterTypeFX::PkByKind(TDocumentType AKind)
{
    TDataSet* rows = ActiveDataset();
    if (!rows->Active())
        return 0;
    const Variant key = rows->Lookup(KindField(), Variant(int(AKind)), KeyField());
    return key.IsNull() || key.IsEmpty() ? 0 : key.AsInteger();
}

QString TPrinterTypeFX::PkByKindCSV(TDocumentType AKind)
{
    if (!HasClient() || !Client()->Active())
        return {};
    TClientDataSet clone;
    clone.CloneCursor(*Client(), true);
    clone.SetFiltered(false);
    QString result;
    const TField* kind = clone.FieldByName(KindField());
    const TField* key = clone.FieldByName(KeyField());
    for (clone.First(); !clone.Eof(); clone.Next()) {
        if (kind->IsNull() || kind->AsInteger() != int(AKind))
            continue;
        result = result.isEmpty() ? QString::number(key->AsInteger())
                                  : QStringLiteral("%1, %2").arg(result).arg(key->AsInteger());
    }
    return result;
}

int TPrinterTypeFX::GetCopyCount(TDocumentType ADocumentType, bool ALedgerVoucher, bool AFiscal)
{
    TDataSet* rows = ActiveDataset();
    if (!rows->Active() || !rows->Locate(KindField(), Variant(int(ADocumentType))))
        return 0;
    const bool kitchen = ADocumentType == TDocumentType::dtKitchen;
    if (!kitchen && ALedgerVoucher)
        return rows->FieldByName(VelkadoDef->PrinterTypes()->LedgerVoucherNoOfCopies())->AsInteger();
    const int cashCopies = rows->FieldByName(VelkadoDef->PrinterTypes()->CashNoOfCopies())->AsInteger();
    if (cashCopies < 1)
        return 0;
    return !kitchen && AFiscal ? 1 : cashCopies;
}

TPrinterTypeFX* TPrinterTypeFX::Shared()
{
    if (auto* found = dynamic_cast<TPrinterTypeFX*>(Nexus().FindComponent(SharedName)))
        return found;
    auto made = std::make_unique<TPrinterTypeFX>();
    made->SetName(SharedName);
    made->Client()->Open();
    return static_cast<TPrinterTypeFX*>(Nexus().InsertComponent(SharedName, std::move(made)));
}

#include "Units/output/PrinterSetupFX.h"

#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"

#include <utility>
#include <vector>

namespace {

// The columns of a rule that a copy takes over.
QStringList CopiedColumns()
{
    const TPrinterSetupXTabDef* def = VelkadoDef->PrinterSetupXTab();
    return {def->CreatedByApp(), def->FkCountry(),     def->FkInvoiceLayout(), def->FkTemplate(),
            def->FkWarePayment(), def->Name(),           def->OutputDevice(),    def->PrinterNumber(),
            def->PrinterTypeNumber(), def->SortNumber()};
}

bool IsText(const TField& AField)
{
    return AField.StorageKind() == TStorageKind::skString;
}

// A value a copy leaves out: no number above 0, no text.
bool IsEmptyValue(const TField& AField)
{
    if (AField.IsNull())
        return true;
    return IsText(AField) ? AField.AsString().isEmpty() : AField.AsInteger() < 1;
}

// Fills the appended row with the rule's values; empty ones stay NULL.
void FillCopy(TDataSet& ARows, const QStringList& AColumns, const QList<Variant>& AValues)
{
    for (int i = 0; i < AColumns.size(); ++i) {
        TField* field = ARows.FieldByName(AColumns[i]);
        const Variant& value = AValues[i];
        if (value.IsNull() || value.IsEmpty())
            field->Clear();
        else if (IsText(*field))
            field->SetAsString(value.AsString());
        else
            field->SetAsInteger(value.AsInteger());
        if (IsEmptyValue(*field))
            field->Clear();
    }
}

}   // namespace

void TPrinterSetupFX::Copy2Terminal(int ATerminalId, const TStrings& ARuleList)
{
    TDataSet* rows = ActiveDataset();
    const TPrinterSetupXTabDef* def = VelkadoDef->PrinterSetupXTab();
    const QStringList columns = CopiedColumns();
    rows->DisableControls();
    try {
        for (int line = 0; line < ARuleList.Count(); ++line) {
            const int key = StrToInt(ARuleList.Strings(line).trimmed());
            if (!rows->Locate(def->PkOutputRule(), Variant(key)))
                continue;
            const QList<Variant> values = rows->FieldValuesList(columns.join(QLatin1Char(';')));

            // The rule as a copy would hold it tells which values make it the same rule.
            rows->Append();
            FillCopy(*rows, columns, values);
            QStringList keyFields{def->TerminalNumber()};
            QList<Variant> keyValues{Variant(ATerminalId)};
            for (int i = 0; i < rows->FieldCount(); ++i) {
                const TField* field = rows->Fields(i);
                if (field->FieldKind() != TFieldKind::fkData || IsEmptyValue(*field) ||
                    field->FieldName().compare(def->TerminalNumber(), Qt::CaseInsensitive) == 0)
                    continue;
                keyFields << field->FieldName();
                keyValues << field->AsVariant();
            }
            rows->Cancel();

            if (rows->Locate(keyFields.join(QLatin1Char(';')), keyValues))
                continue;
            rows->Append();
            FillCopy(*rows, columns, values);
            rows->FieldByName(def->TerminalNumber())->SetAsInteger(ATerminalId);
            rows->FieldByName(def->SortNumber())->SetAsInteger(0);
            rows->Post();
            // The copy is written now, so that the key it gets is its own.
            Variant identity;
            if (GetIdentity(identity, true) && rows->FieldByName(def->PkOutputRule())->AsInteger() != identity.AsInteger()) {
                rows->Edit();
                rows->FieldByName(def->PkOutputRule())->SetAsInteger(identity.AsInteger());
                rows->Post();
            }
        }
    } catch (...) {
        rows->EnableControls();
        throw;
    }
    rows->EnableControls();
}

bool TPrinterSetupFX::DiffNameInList(const QString& AFieldName)
{
    if (!FieldExist(AFieldName))
        return false;
    TDataSet* rows = ActiveDataset();
    bool differs = false;
    rows->First();
    const QString first = rows->FieldByName(AFieldName)->AsString();
    for (; !rows->Eof() && !differs; rows->Next())
        differs = rows->FieldByName(AFieldName)->AsString() != first;
    rows->First();
    return differs;
}

void TPrinterSetupFX::UpdateSortNumber()
{
    TDataSet* rows = ActiveDataset();
    const TPrinterSetupXTabDef* def = VelkadoDef->PrinterSetupXTab();
    const TField* sortNumber = rows->FieldByName(def->SortNumber());
    const TField* terminal = rows->FieldByName(def->TerminalNumber());
    // The order as it stands: a row that takes its number may move when the rows are
    // ordered by sort number.
    std::vector<std::pair<TBookmark, int>> order;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        if (sortNumber->AsInteger() != 0)
            return;
        order.emplace_back(rows->GetBookmark(), terminal->AsInteger());
    }
    int number = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        number = i == 0 || order[i].second != order[i - 1].second ? 1 : number + 1;
        rows->GotoBookmark(order[i].first);
        rows->Edit();
        rows->FieldByName(def->SortNumber())->SetAsInteger(number);
        rows->Post();
    }
}

#include "Units/data/ClientDatasetCL.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"

std::unique_ptr<TClientDataSet> TTClientDataset::CreateLookUpDataset(const QStringList& AStringArray,
                                                                     const QString& AKeyField, const QString& ATextField)
{
    int width = 0;
    for (const QString& s : AStringArray)
        width = std::max(width, int(s.size()));
    auto result = std::make_unique<TClientDataSet>();
    result->FieldDefs().Add(AKeyField, TFieldType::ftInteger);
    // A string field of size 0 would keep nothing; an array of empty texts still needs one.
    result->FieldDefs().Add(ATextField, TFieldType::ftString, std::max(width, 1));
    result->CreateDataSet();
    for (int i = 0; i < AStringArray.size(); ++i)
        result->AppendRecord({Variant(i), Variant(AStringArray[i])});
    result->First();
    return result;
}

std::unique_ptr<TClientDataSet> TTClientDataset::CreatePivotDataset(const QString& VerticalFieldName,
                                                                    const QString& HorizontalFieldName,
                                                                    const QString& ValueFieldName, TDataSet& aDataset)
{
    if (!aDataset.Active())
        return nullptr;
    aDataset.DisableControls();
    struct TEnable {
        TDataSet& D;
        ~TEnable() { D.EnableControls(); }
    } enable{aDataset};

    TField* vertical = aDataset.FieldByName(VerticalFieldName);
    TField* horizontal = aDataset.FieldByName(HorizontalFieldName);
    TField* value = aDataset.FieldByName(ValueFieldName);

    auto result = std::make_unique<TClientDataSet>();
    result->FieldDefs().Add(VerticalFieldName, TFieldType::ftString, 50);
    QStringList columns;
    for (aDataset.First(); !aDataset.Eof(); aDataset.Next()) {
        const QString column = horizontal->AsString();
        if (!columns.contains(column, Qt::CaseInsensitive)) {
            columns << column;
            result->FieldDefs().Add(column, TFieldType::ftInteger);
        }
    }
    result->CreateDataSet();

    for (aDataset.First(); !aDataset.Eof(); aDataset.Next()) {
        const QString row = vertical->AsString();
        if (result->Locate(VerticalFieldName, Variant(row), {TLocateOption::loCaseInsensitive})) {
            result->Edit();
        } else {
            result->Append();
            result->Fields(0)->SetAsString(row);
            for (int i = 1; i < result->FieldCount(); ++i)
                result->Fields(i)->SetAsInteger(0);
        }
        result->FieldByName(horizontal->AsString())->SetAsInteger(value->AsInteger());
        result->Post();
    }
    result->First();
    return result;
}

void TTClientDataset::ToggleBooleanValue(TDataSet& aDataset, const QString& aFieldName, TToggleType AToggleType)
{
    aDataset.Edit();
    TField* field = aDataset.FieldByName(aFieldName);
    switch (AToggleType) {
    case TToggleType::ttTrue:
        field->SetAsBoolean(true);
        break;
    case TToggleType::ttFalse:
        field->SetAsBoolean(false);
        break;
    case TToggleType::ttToggle:
        field->SetAsBoolean(!field->AsBoolean());
        break;
    }
    aDataset.Post();
}

void TTClientDataset::CopyRecord(const TDataSet& Source, TDataSet& Destination)
{
    for (int i = 0; i < Source.FieldCount(); ++i) {
        const TField* from = Source.Fields(i);
        TField* to = Destination.FindField(from->FieldName());
        if (!to || to->FieldKind() != TFieldKind::fkData || to->ReadOnly())
            continue;
        // Values of the same type are copied as they are: a trip through text would turn
        // NULL into an error and cut times and fractions.
        if (dynamic_cast<const TStringField*>(from) && from->DataType() != to->DataType())
            to->SetAsString(from->AsString());
        else
            to->Assign(*from);
    }
}

#include "Units/data/DataSetCL.h"
#include "Units/data/ControlsDisabled.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseQuery.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/StringsCL.h"

#include <QBuffer>
#include <QIODevice>

namespace {

constexpr int SortTextLength = 3;
const QString SortSeparator = QStringLiteral(". ");
const QString FileSeparator = QStringLiteral("|");

// The types ToCSVFieldStrings writes; memos, blobs and the rarer types are left out.
bool WrittenAsCSV(TFieldType AType)
{
    switch (AType) {
    case TFieldType::ftString:
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftBoolean:
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
    case TFieldType::ftBytes:
    case TFieldType::ftAutoInc:
    case TFieldType::ftWideString:
    case TFieldType::ftLargeint:
    case TFieldType::ftTimeStamp:
    case TFieldType::ftLongWord:
    case TFieldType::ftShortint:
    case TFieldType::ftByte:
    case TFieldType::ftExtended:
        return true;
    default:
        return false;
    }
}

bool IsBlobField(const TField& AField)
{
    return dynamic_cast<const TBlobField*>(&AField) != nullptr;
}

class TUpdating {
public:
    explicit TUpdating(TStrings& AStrings) : FStrings(AStrings) { FStrings.BeginUpdate(); }
    ~TUpdating() { FStrings.EndUpdate(); }
    TUpdating(const TUpdating&) = delete;
    TUpdating& operator=(const TUpdating&) = delete;

private:
    TStrings& FStrings;
};

}   // namespace

void TTDataSet::ToStrings(const TToStringsParams& AParams)
{
    const TToStringsParams p = AParams;
    if (!p.DataSet || !p.Strings || !p.DataSet->Active())
        return;
    TStringList work;
    if (p.ClearStrings)
        p.Strings->Clear();
    else
        work.AddStrings(*p.Strings);
    {
        TControlsDisabled disabled(*p.DataSet);
        if (p.FromFirst)
            p.DataSet->First();
        for (TExtQueryAsStringsType type : {TExtQueryAsStringsType::eqastNone, TExtQueryAsStringsType::eqastEmpty,
                                            TExtQueryAsStringsType::eqastDefault, TExtQueryAsStringsType::eqastAll})
            if (p.Types.Contains(type))
                work.AddObject(ExtQueryAsStringsText(type), TTStrings::IntToObject(ExtQueryAsStringsNumber(type)));
        while (!p.DataSet->Eof()) {
            QString text = p.DataSet->FieldByName(p.ResultField)->AsString();
            if (!p.SortFieldName.isEmpty())
                text = TString::LeftPadStr(p.DataSet->FieldByName(p.SortFieldName)->AsString(), QLatin1Char(' '),
                                           SortTextLength)
                           .left(SortTextLength) +
                       SortSeparator + text;
            if (!p.ResultField2.isEmpty())
                text += p.Delimiter + p.DataSet->FieldByName(p.ResultField2)->AsString();
            if (p.KeyField.isEmpty()) {
                work.Add(text);
            } else if (p.CharKey) {
                const QString key = p.DataSet->FieldByName(p.KeyField)->AsString();
                if (!key.isEmpty())
                    work.AddObject(text, TTStrings::IntToObject(key.at(0).unicode() & 0xFF));
            } else {
                work.AddObject(text, TTStrings::IntToObject(p.DataSet->FieldByName(p.KeyField)->AsInteger()));
            }
            p.DataSet->Next();
        }
    }
    TUpdating updating(*p.Strings);
    p.Strings->Assign(work);
}

std::unique_ptr<TStringList> TTDataSet::ToStringList(TDataSet* ADataSet, const QString& AKeyField,
                                                     const QString& AResultField, bool AFromFirst)
{
    auto list = std::make_unique<TStringList>();
    TToStringsParams p;
    p.DataSet = ADataSet;
    p.KeyField = AKeyField;
    p.ResultField = AResultField;
    p.Strings = list.get();
    p.FromFirst = AFromFirst;
    ToStrings(p);
    return list;
}

bool TTDataSet::CheckIfFieldExists(const QString& AFieldName, const TDataSet* ADataSet)
{
    if (!ADataSet)
        return false;
    for (int i = 0; i < ADataSet->FieldCount(); ++i)
        if (ADataSet->Fields(i)->FieldName().compare(AFieldName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool TTDataSet::CheckIfFieldDefExists(const QString& AFieldName, const TDataSet& ADataSet)
{
    for (const TFieldDef& def : ADataSet.FieldDefs())
        if (def.Name().compare(AFieldName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool TTDataSet::CheckIfFieldExistsSQL(const QString& AFieldName, const QString& ATableName)
{
    return TBaseQuery::FieldExistsSQL(AFieldName, ATableName);
}

bool TTDataSet::SQLObjectExists(const QString& AObjectName, TSQLObjectType AObjectType, TDbState* AState)
{
    TBaseQuery query(nullptr, AState);
    query.SelectSQLObjectExist(AObjectName, AObjectType);
    query.Open();
    return query.Fields(0)->AsInteger() > 0;
}

void TTDataSet::ToCSVFieldStrings(TDataSet& ADataSet, TStrings& AStrings, const QString& ASeparator)
{
    if (!ADataSet.Active() || ADataSet.Eof())
        return;
    TUpdating updating(AStrings);
    TControlsDisabled disabled(ADataSet);
    QList<int> columns;
    QStringList names;
    const TFieldDefs& defs = ADataSet.FieldDefs();
    for (int i = 0; i < defs.Count(); ++i)
        if (WrittenAsCSV(defs.Items(i).DataType())) {
            columns << i;
            names << defs.Items(i).Name();
        }
    AStrings.Add(names.join(ASeparator));
    while (!ADataSet.Eof()) {
        QStringList values;
        for (int column : columns) {
            const TField* field = column < ADataSet.FieldCount() ? ADataSet.Fields(column) : nullptr;
            if (!field)
                values << QString();
            else if (field->DataType() == TFieldType::ftBoolean)
                values << (field->AsBoolean() ? QStringLiteral("True") : QStringLiteral("False"));
            else
                values << Trim(field->AsString());
        }
        AStrings.Add(values.join(ASeparator));
        ADataSet.Next();
    }
}

void TTDataSet::ToFileAsCsvStrings(TDataSet& ADataSet, const QString& AFileName)
{
    TStringList lines;
    ToCSVFieldStrings(ADataSet, lines, FileSeparator);
    lines.SaveToFile(AFileName);
}

QString TTDataSet::ToString(TDataSet& ADataset, const QString& AFieldName)
{
    if (!ADataset.Active())
        return QString();
    QString result;
    for (ADataset.First(); !ADataset.Eof(); ADataset.Next())
        result += ADataset.FieldByName(AFieldName)->AsString();
    return result;
}

QString TTDataSet::ToStringByHelper(TDataSet& ADataset, TDataSet& AHelper, const QString& FKFieldName,
                                    const QString& HelperPKFieldName, const QString& HelperResultFieldName)
{
    if (!ADataset.Active())
        return QString();
    QString result;
    for (ADataset.First(); !ADataset.Eof(); ADataset.Next()) {
        const int key = ADataset.FieldByName(FKFieldName)->AsInteger();
        if (AHelper.Locate(HelperPKFieldName, Variant(key)))
            result += AHelper.FieldByName(HelperResultFieldName)->AsString();
    }
    return result;
}

void TTDataSet::SortByDataset(TDataSet& ADataSet, TStrings& AStrings, const QString& APointerFieldName)
{
    if (!ADataSet.Active())
        ADataSet.Open();
    int position = 0;
    for (ADataSet.First(); !ADataSet.Eof(); ADataSet.Next()) {
        const int key = ADataSet.FieldByName(APointerFieldName)->AsInteger();
        for (int i = 0; i < AStrings.Count(); ++i)
            if (TTStrings::ObjectToInt(AStrings.Objects(i)) == key) {
                AStrings.Move(i, position++);
                break;
            }
    }
}

void TTDataSet::FilterSetAndEnable(TDataSet& ADataSet, const QString& AFilter, bool ALocateFirstRow)
{
    ADataSet.SetFiltered(false);
    ADataSet.SetFilter(AFilter);
    ADataSet.SetFiltered(true);
    if (ALocateFirstRow)
        ADataSet.First();
}

bool TTDataSet::CopyBlob(TField& AFromField, TField& AToField)
{
    if (!IsBlobField(AFromField) || !IsBlobField(AToField))
        throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    QByteArray bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadWrite);
    static_cast<TBlobField&>(AFromField).SaveToStream(stream);
    stream.seek(0);
    static_cast<TBlobField&>(AToField).LoadFromStream(stream);
    return true;
}

bool TTDataSet::LoadFromBlob(TField* AField, QIODevice* Stream)
{
    if (!AField || !Stream)
        return false;
    const QString text = AField->AsString();
    Stream->write(reinterpret_cast<const char*>(text.utf16()), qint64(text.size()) * 2);
    Stream->seek(0);
    return true;
}

bool TTDataSet::SaveToBlob(QIODevice* Stream, TField* AField)
{
    if (!Stream || !AField)
        return false;
    Stream->seek(0);
    const QByteArray bytes = Stream->readAll();
    AField->SetAsString(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2));
    return true;
}

#include "Units/schema/DataClasses.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/rtl/StringList.h"

namespace {

TOperatorInWhereSet EqualsOnly()
{
    return TOperatorInWhereSet{TOperatorInWhere::oiwEquals};
}

char16_t FoldAscii(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}

} // namespace

bool SameSchemaName(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i].unicode()) != FoldAscii(b[i].unicode()))
            return false;
    return true;
}

// --- TAttribute ---

TAttribute::TAttribute() = default;
TAttribute::~TAttribute() = default;

void TAttribute::Assign(const TAttribute& source)
{
    Original = source.Original;
    FieldName = source.FieldName;
    DataType = source.DataType;
    FieldSize = source.FieldSize;
    Required = source.Required;
    Visible = source.Visible;
    KeyField = source.KeyField;
    SortNumber = source.SortNumber;
    GroupNumber = source.GroupNumber;
    KeyNames = source.KeyNames;
    FKeyNames = source.FKeyNames;
    FTableName = source.FTableName;
    ResultField = source.ResultField;
    IsSpecial = source.IsSpecial;
    IsCurrency = source.IsCurrency;
    Precision = source.Precision;
    FieldValue = Variant::Null();
    FieldNull = TNullInWhere::niwNone;
    FieldOperator = EqualsOnly();
    BasicTab = nullptr;
}

void TAttribute::Clear(bool fullClear)
{
    FieldValue = Variant::Null();
    FieldNull = TNullInWhere::niwNone;
    FieldOperator = EqualsOnly();
    if (fullClear)
        SortNumber = 0;
}

// --- TTableDef ---

TTableDef::TTableDef(bool ownsObjects) : TObjectList<TAttribute>(ownsObjects) {}

int TTableDef::Add(const QString& fieldName, TFieldType dataType, int size, bool required,
                   bool visible, bool keyField, int sortNumber, int groupNumber,
                   const QString& keyNames, const QString& fKeyNames, const QString& fTableName,
                   const QString& resultField)
{
    const int index = Exist(fieldName);
    if (index >= 0) {
        TAttribute* existing = Items(index);
        existing->DataType = dataType;
        existing->KeyNames = keyNames;
        existing->FKeyNames = fKeyNames;
        return index;
    }
    auto attribute = std::make_unique<TAttribute>();
    attribute->Original = true;
    attribute->FieldName = fieldName;
    attribute->DataType = dataType;
    attribute->FieldSize = size;
    attribute->Required = required;
    attribute->Visible = visible;
    attribute->KeyField = keyField;
    attribute->SortNumber = sortNumber;
    attribute->GroupNumber = groupNumber;
    attribute->KeyNames = keyNames;
    attribute->FKeyNames = fKeyNames;
    attribute->FTableName = fTableName;
    attribute->ResultField = resultField;
    attribute->FieldValue = Variant::Null();
    attribute->FieldNull = TNullInWhere::niwNone;
    attribute->FieldOperator = EqualsOnly();
    attribute->Precision = 0;
    return AddObject(attribute.release());
}

int TTableDef::Add(const QString& fieldName, bool isCurrency, int precision, TFieldType dataType,
                   int size, bool required, bool visible, bool keyField, int sortNumber,
                   int groupNumber, const QString& keyNames, const QString& fKeyNames,
                   const QString& fTableName, const QString& resultField)
{
    const int index = Add(fieldName, dataType, size, required, visible, keyField, sortNumber,
                          groupNumber, keyNames, fKeyNames, fTableName, resultField);
    TAttribute* attribute = Items(index);
    attribute->IsSpecial = true;
    attribute->IsCurrency = isCurrency;
    attribute->Precision = precision;
    return index;
}

int TTableDef::Add(const TAttribute& source, const QString& newFieldName)
{
    const QString name = newFieldName.isEmpty() ? source.FieldName : newFieldName;
    const int index = Exist(name);
    if (index >= 0) {
        TAttribute* existing = Items(index);
        existing->DataType = source.DataType;
        existing->KeyNames = source.KeyNames;
        existing->FKeyNames = source.FKeyNames;
        existing->IsSpecial = false;
        return index;
    }
    auto attribute = std::make_unique<TAttribute>();
    attribute->Assign(source);
    attribute->Original = false;
    if (!newFieldName.isEmpty())
        attribute->FieldName = newFieldName;
    return AddObject(attribute.release());
}

int TTableDef::Add(const QString& fieldName, const Variant& value)
{
    const int index = Exist(fieldName);
    if (index >= 0) {
        Items(index)->FieldValue = value;
        return index;
    }
    auto attribute = std::make_unique<TAttribute>();
    attribute->Original = true;
    attribute->FieldName = fieldName;
    attribute->FieldValue = value;
    attribute->Syncronized = true;
    return AddObject(attribute.release());
}

int TTableDef::Add(const QString& fieldName, const TStrings& values)
{
    const int index = Exist(fieldName);
    TAttribute* attribute = nullptr;
    std::unique_ptr<TAttribute> created;
    if (index >= 0) {
        attribute = Items(index);
    } else {
        created = std::make_unique<TAttribute>();
        created->Original = true;
        created->FieldName = fieldName;
        created->Syncronized = true;
        attribute = created.get();
    }
    if (!attribute->FieldValues)
        attribute->FieldValues = std::make_unique<TStringList>();
    // Copying a list onto itself would empty it first.
    if (attribute->FieldValues.get() != &values)
        attribute->FieldValues->Assign(values);
    if (created)
        return AddObject(created.release());
    return index;
}

TAttribute* TTableDef::AddLookup(const QString& fieldName, TDataSet* lookupDataSet, const QString& keyFieldNames,
                                 const QString& lookupKeyFieldNames, const QString& lookupResultFieldName)
{
    const TField* result = lookupDataSet->FieldByName(lookupResultFieldName);
    const int index = Add(fieldName, result->DataType(), result->Size(), false, true, false, 0, 0, keyFieldNames,
                          lookupKeyFieldNames, VirtualLookupTable, lookupResultFieldName);
    TAttribute* attribute = Items(index);
    attribute->BasicTab = lookupDataSet;
    attribute->Original = false;
    return attribute;
}

int TTableDef::Exist(const QString& fieldName) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameSchemaName(Items(i)->FieldName, fieldName))
            return i;
    return -1;
}

TAttribute* TTableDef::GetItem(const QString& fieldName)
{
    return const_cast<TAttribute*>(std::as_const(*this).GetItem(fieldName));
}

const TAttribute* TTableDef::GetItem(const QString& fieldName) const
{
    const int index = Exist(fieldName);
    if (index < 0)
        throw Exception(QStringLiteral("TTableDef.GetItem: TableDef '") + FTableName
                        + QStringLiteral("' does not contain an item named '") + fieldName
                        + QStringLiteral("'!"));
    return Items(index);
}

int TTableDef::DeleteAttribute(const QString& fieldName)
{
    const int index = Exist(fieldName);
    if (index >= 0)
        Delete(index);
    return index;
}

void TTableDef::RenameAttribute(const QString& oldName, const QString& newName)
{
    TAttribute* attribute = GetItem(oldName);
    attribute->FieldName = newName;
    attribute->Original = false;
}

void TTableDef::Convert(TAttribute& attribute, TFieldType fieldType, int fieldSize)
{
    attribute.DataType = fieldType;
    attribute.FieldSize = fieldSize;
}

QString TTableDef::GetKeyFieldNames() const
{
    QString result;
    for (const TAttribute* attribute : *this) {
        if (!attribute->KeyField)
            continue;
        if (!result.isEmpty())
            result += QLatin1Char(';');
        result += attribute->FieldName;
    }
    return result;
}

QString TTableDef::GetAssignedFieldValues() const
{
    TStringList list;
    for (const TAttribute* attribute : *this) {
        // An unassigned value counts as a value here, written as an empty text.
        if (!attribute->FieldValue.IsNull())
            list.Add(attribute->FieldName + QLatin1Char('=') + VarToStr(attribute->FieldValue)
                     + QLatin1Char(';'));
        else if (attribute->FieldValues && attribute->FieldValues->Count() > 0)
            list.Add(attribute->FieldName + QLatin1Char('=') + attribute->FieldValues->CommaText()
                     + QLatin1Char(';'));
    }
    return FTableName + QStringLiteral(" params: ") + list.CommaText();
}

void TTableDef::PrefixAllAttr(const QString& prefix)
{
    for (TAttribute* attribute : *this)
        attribute->FieldNamePrefix = prefix;
}

void TTableDef::ClearPrefixes()
{
    PrefixAllAttr(QString());
}

void TTableDef::ClearAttrValues(bool fullClear)
{
    for (TAttribute* attribute : *this) {
        attribute->Clear(fullClear);
        if (attribute->FieldValues)
            attribute->FieldValues->Clear();
    }
}

Variant TTableDef::GetValues(const QString& fieldName) const
{
    return GetItem(fieldName)->FieldValue;
}

void TTableDef::SetValues(const QString& fieldName, const Variant& value)
{
    GetItem(fieldName)->FieldValue = value;
}

Variant TTableDef::GetValuesIdx(int index) const
{
    return Items(index)->FieldValue;
}

void TTableDef::SetValuesIdx(int index, const Variant& value)
{
    Items(index)->FieldValue = value;
}

TNullInWhere TTableDef::GetNullExt(const QString& fieldName) const
{
    return GetItem(fieldName)->FieldNull;
}

void TTableDef::SetNullExt(const QString& fieldName, TNullInWhere value)
{
    GetItem(fieldName)->FieldNull = value;
}

TOperatorInWhereSet TTableDef::GetOperatorExt(const QString& fieldName) const
{
    return GetItem(fieldName)->FieldOperator;
}

void TTableDef::SetOperatorExt(const QString& fieldName, TOperatorInWhereSet value)
{
    GetItem(fieldName)->FieldOperator = value;
}

// --- TDatabaseDef ---

TTableDef* TDatabaseDef::GetTableByName(const QString& tableName)
{
    return const_cast<TTableDef*>(std::as_const(*this).GetTableByName(tableName));
}

const TTableDef* TDatabaseDef::GetTableByName(const QString& tableName) const
{
    for (const TTableDef* table : *this)
        if (SameSchemaName(table->TableName(), tableName))
            return table;
    return nullptr;
}

// --- Constant tables ---

QString SQLObjectTypeCode(TSQLObjectType type)
{
    static const std::array<const char*, 13> codes = {"C", "D", "F", "L", "P", "PK", "RF",
                                                      "S", "TR", "U", "UQ", "V", "X"};
    return QString::fromLatin1(codes.at(std::size_t(type)));
}

namespace {
const std::array<const char*, SQLDataTypeCount> SQLDataTypeNames = {
    "Binary", "Bit", "Char", "DateTime", "Decimal", "Float", "Image", "Int", "Money", "Nchar",
    "NText", "Numeric", "NVarchar", "Real", "SmallDateTime", "smallint", "smallmoney", "text",
    "timestamp", "tinyint", "uniqueidentifier", "varbinary", "varchar", "None", "varchar(MAX)",
    "nvarchar(MAX)", "bigint", "date", "time", "varbinary(MAX)"};
}

QString SQLDataTypeName(int number)
{
    return QString::fromLatin1(SQLDataTypeNames.at(std::size_t(number)));
}

int SQLDataTypeNumber(const QString& name)
{
    for (int i = 0; i < SQLDataTypeCount; ++i)
        if (name.compare(QLatin1String(SQLDataTypeNames[std::size_t(i)]), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int ExtQueryAsStringsNumber(TExtQueryAsStringsType type)
{
    return -1 - int(type);
}

QString ExtQueryAsStringsText(TExtQueryAsStringsType type)
{
    return type == TExtQueryAsStringsType::eqastAll ? QStringLiteral("<All>") : QStringLiteral("<None>");
}

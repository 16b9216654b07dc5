#pragma once
// The classes that describe the database to the rest of the program: one column or lookup
// or relation entry (TAttribute), one table with its ordered attributes (TTableDef) and a
// list of tables searchable by name (TDatabaseDef); and the constant tables the data-access
// framework reads.
#include "Platform/rtl/ObjectList.h"
#include "Platform/rtl/Set.h"
#include "Platform/rtl/Variant.h"
#include "Platform/dataset/Field.h"
#include "Platform/dataset/FieldType.h"

#include <QString>
#include <array>
#include <memory>

class TDataSet;
class TStrings;

// How an attribute's NULL test joins a data class's WHERE clause.
enum class TNullInWhere { niwNone, niwOR, niwNAND, niwAND, niwNOR };

// The comparisons an attribute's filter value is applied with.
enum class TOperatorInWhere { oiwEquals, oiwNotEquals, oiwGreaterThan, oiwLessThan, oiwLIKE, oiwIN, oiwNotIN };
using TOperatorInWhereSet = Set<TOperatorInWhere>;

// Table, column and entry names are equal when both are empty, or when both are non-empty
// and equal after folding A-Z to lower case; every other character compares as it is.
bool SameSchemaName(const QString& a, const QString& b);

// One column of a table, or one lookup or relation entry of it, with the query state a
// data class keeps in its own copy of the definition.
class TAttribute : public TObject {
public:
    TAttribute();
    TAttribute(const TAttribute&) = delete;
    TAttribute& operator=(const TAttribute&) = delete;
    ~TAttribute() override;

    // Copies the definition but resets the filter state; the value list, the prefix and
    // Syncronized stay as this attribute has them.
    void Assign(const TAttribute& source);
    void Clear(bool fullClear);

    bool Original = false;
    QString FieldName;
    TFieldType DataType = TFieldType::ftUnknown;
    int FieldSize = 0;
    bool Required = false;
    bool Visible = false;
    bool KeyField = false;
    int SortNumber = 0;
    int GroupNumber = 0;
    Variant FieldValue;                     // unassigned until set; Null means no filter
    std::unique_ptr<TStrings> FieldValues;  // an IN list, made on demand
    TNullInWhere FieldNull = TNullInWhere::niwNone;
    TOperatorInWhereSet FieldOperator;
    QString FieldNamePrefix;
    QString KeyNames;
    QString FKeyNames;
    QString FTableName;
    QString ResultField;
    TObject* BasicTab = nullptr;            // the dataset serving an entry; not owned
    bool IsSpecial = false;
    bool IsCurrency = false;
    int Precision = -1;
    bool Syncronized = false;
};

// The foreign table of a lookup whose dataset is given at run time.
inline const QString VirtualLookupTable = QStringLiteral("virtuel");

// One table: its name and its attributes in the order they were added.
class TTableDef : public TObjectList<TAttribute> {
public:
    explicit TTableDef(bool ownsObjects = true);

    const QString& TableName() const { return FTableName; }
    void SetTableName(const QString& value) { FTableName = value; }

    // Main form. A name already present (in any letter case) only takes the new type and
    // key names; nothing is appended and its index is returned.
    int Add(const QString& fieldName, TFieldType dataType, int size, bool required, bool visible,
            bool keyField, int sortNumber, int groupNumber, const QString& keyNames,
            const QString& fKeyNames, const QString& fTableName, const QString& resultField);
    // Currency form: the main form, then the currency flag and precision are applied.
    int Add(const QString& fieldName, bool isCurrency, int precision, TFieldType dataType, int size,
            bool required, bool visible, bool keyField, int sortNumber, int groupNumber,
            const QString& keyNames, const QString& fKeyNames, const QString& fTableName,
            const QString& resultField);
    // Copy form: a copy of the attribute under newFieldName, or under its own name when empty.
    int Add(const TAttribute& attribute, const QString& newFieldName);
    // Value form.
    int Add(const QString& fieldName, const Variant& value);
    // Value-list form.
    int Add(const QString& fieldName, const TStrings& values);
    // A lookup whose rows a dataset given at run time serves: the column shows
    // ALookupResultFieldName of the dataset's row whose ALookupKeyFieldNames equal this
    // row's AKeyFieldNames, with that field's type and size. Raises the dataset's error
    // when it has no such field. A name already present keeps its flags (see the main
    // form) but takes the dataset.
    TAttribute* AddLookup(const QString& fieldName, TDataSet* lookupDataSet, const QString& keyFieldNames,
                          const QString& lookupKeyFieldNames, const QString& lookupResultFieldName);

    int Exist(const QString& fieldName) const;
    TAttribute* GetItem(const QString& fieldName);
    const TAttribute* GetItem(const QString& fieldName) const;
    int DeleteAttribute(const QString& fieldName);
    void RenameAttribute(const QString& oldName, const QString& newName);
    static void Convert(TAttribute& attribute, TFieldType fieldType, int fieldSize);
    QString GetKeyFieldNames() const;
    QString GetAssignedFieldValues() const;
    void PrefixAllAttr(const QString& prefix);
    void ClearPrefixes();
    void ClearAttrValues(bool fullClear);

    Variant GetValues(const QString& fieldName) const;
    void SetValues(const QString& fieldName, const Variant& value);
    Variant GetValuesIdx(int index) const;
    void SetValuesIdx(int index, const Variant& value);
    TNullInWhere GetNullExt(const QString& fieldName) const;
    void SetNullExt(const QString& fieldName, TNullInWhere value);
    TOperatorInWhereSet GetOperatorExt(const QString& fieldName) const;
    void SetOperatorExt(const QString& fieldName, TOperatorInWhereSet value);

protected:
    QString FTableName;
};

// A list of table definitions, searchable by table name.
class TDatabaseDef : public TObjectList<TTableDef> {
public:
    explicit TDatabaseDef(bool ownsObjects = true) : TObjectList<TTableDef>(ownsObjects) {}

    const QString& DatabaseName() const { return FDatabaseName; }
    void SetDatabaseName(const QString& value) { FDatabaseName = value; }

    // The first definition of that name in any letter case; nullptr when there is none.
    TTableDef* GetTableByName(const QString& tableName);
    const TTableDef* GetTableByName(const QString& tableName) const;

private:
    QString FDatabaseName;
};

// Object-type codes of the database server, used when asking whether an object exists.
enum class TSQLObjectType {
    sotCHECKConstraint, sotDEFAULTConstraint, sotFOREIGNKEYConstraint, sotLog, sotStoredProcedure,
    sotPRIMARYKEYConstraint, sotReplicationFilterStoredProcedure, sotSystemTable, sotTrigger,
    sotUserTable, sotUNIQUEConstraint, sotView, sotExtendedStoredProcedure
};
QString SQLObjectTypeCode(TSQLObjectType type);

// Names of the server's data types, numbered 0 to 29.
constexpr int SQLDataTypeCount = 30;
QString SQLDataTypeName(int number);
// The number of a type name compared without regard to case; -1 for an unknown name.
int SQLDataTypeNumber(const QString& name);

// Special entries that value lists put before the rows of a dataset.
enum class TExtQueryAsStringsType { eqastNone, eqastEmpty, eqastDefault, eqastAll };
using TExtQueryAsStringsTypes = Set<TExtQueryAsStringsType>;
int ExtQueryAsStringsNumber(TExtQueryAsStringsType type);
QString ExtQueryAsStringsText(TExtQueryAsStringsType type);

// A string field of a dataset that stays editable although it is internal-calculated: an
// editable column that the table does not hold.
class TEditStringField : public TStringField {
public:
    explicit TEditStringField(int size = 20) : TStringField(size) { SetFieldKind(TFieldKind::fkInternalCalc); }
    bool CanEdit() const { return FCanEdit; }
    void SetCanEdit(bool v) { FCanEdit = v; }
    bool CanModify() const override { return FCanEdit || TStringField::CanModify(); }

private:
    bool FCanEdit = true;
};

#pragma once
// Fields and field definitions of the dataset layer. A field reads and writes one column of
// its dataset's active record; the values themselves live in the dataset's rows.
#include "Platform/dataset/FieldType.h"
#include "Platform/rtl/Object.h"
#include "Platform/rtl/Set.h"
#include "Platform/rtl/Variant.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

class TClientDataSet;
class TDataSet;
class QIODevice;
struct TRecordStore;

// One stored value: Null, an integer (also Boolean and the raw ten-thousandths of money),
// a floating-point number (also dates and times), a text or bytes. Which alternative a
// column uses follows from its field type (TStorageKind).
using TFieldData = std::variant<std::monostate, int64_t, double, QString, QByteArray>;

enum class TStorageKind { skInteger, skBoolean, skCurrency, skFloat, skDateTime, skString, skBytes };
TStorageKind StorageKindOf(TFieldType type);
// The platform's name of a field type ("ftString").
QString FieldTypeName(TFieldType type);

enum class TFieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc, fkAggregate };
enum class TProviderFlag { pfInUpdate, pfInWhere, pfInKey, pfHidden };
using TProviderFlags = Set<TProviderFlag>;

// One column definition: name, type, size (characters of a string column).
class TFieldDef {
public:
    TFieldDef() = default;
    TFieldDef(const QString& name, TFieldType type, int size = 0, bool required = false)
        : FName(name), FDataType(type), FSize(size), FRequired(required) {}

    QString Name() const { return FName; }
    void SetName(const QString& v) { FName = v; }
    TFieldType DataType() const { return FDataType; }
    void SetDataType(TFieldType v) { FDataType = v; }
    int Size() const { return FSize; }
    void SetSize(int v) { FSize = v; }
    bool Required() const { return FRequired; }
    void SetRequired(bool v) { FRequired = v; }
    int Precision() const { return FPrecision; }
    void SetPrecision(int v) { FPrecision = v; }

private:
    QString FName;
    TFieldType FDataType = TFieldType::ftUnknown;
    int FSize = 0;
    bool FRequired = false;
    int FPrecision = 0;
};

class TFieldDefs {
public:
    void Add(const QString& name, TFieldType type, int size = 0, bool required = false);
    TFieldDef& AddFieldDef();
    int Count() const { return int(FItems.size()); }
    const TFieldDef& Items(int index) const { return FItems.at(index); }
    TFieldDef& Items(int index) { return FItems.at(index); }
    // Position by name without regard to case, -1 when absent.
    int IndexOf(const QString& name) const;
    const TFieldDef* Find(const QString& name) const;
    void Clear() { FItems.clear(); }
    void Assign(const TFieldDefs& source) { FItems = source.FItems; }
    bool operator==(const TFieldDefs&) const = delete;

    auto begin() const { return FItems.cbegin(); }
    auto end() const { return FItems.cend(); }

private:
    std::vector<TFieldDef> FItems;
};

class TField : public TObject {
public:
    explicit TField(TFieldType type = TFieldType::ftUnknown, int size = 0);
    ~TField() override;

    TDataSet* DataSet() const { return FDataSet; }
    QString FieldName() const { return FFieldName; }
    void SetFieldName(const QString& v);
    QString DisplayLabel() const { return FDisplayLabel.isEmpty() ? FFieldName : FDisplayLabel; }
    void SetDisplayLabel(const QString& v) { FDisplayLabel = v; }
    TFieldType DataType() const { return FDataType; }
    TStorageKind StorageKind() const { return FKind; }
    int Size() const { return FSize; }
    void SetSize(int v) { FSize = v; }
    TFieldKind FieldKind() const { return FFieldKind; }
    void SetFieldKind(TFieldKind v) { FFieldKind = v; }
    bool Calculated() const { return FFieldKind == TFieldKind::fkCalculated; }
    bool Lookup() const { return FFieldKind == TFieldKind::fkLookup; }
    // Data and internal-calculated fields keep their value in the rows.
    bool IsStored() const { return FFieldKind == TFieldKind::fkData || FFieldKind == TFieldKind::fkInternalCalc; }
    bool Required() const { return FRequired; }
    void SetRequired(bool v) { FRequired = v; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool v) { FReadOnly = v; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }
    int Index() const;   // position among the dataset's fields
    int FieldNo() const { return FSlot + 1; }
    TProviderFlags ProviderFlags() const { return FProviderFlags; }
    void SetProviderFlags(TProviderFlags v) { FProviderFlags = v; }
    // Display format: a FormatFloat mask for numbers, a FormatDateTime pattern for dates.
    QString DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const QString& v) { FDisplayFormat = v; }
    QString EditFormat() const { return FEditFormat; }
    void SetEditFormat(const QString& v) { FEditFormat = v; }

    // Lookup fields: the key fields of this dataset, the dataset and key fields searched and
    // the result field read (";"-separated lists).
    QString KeyFields() const { return FKeyFields; }
    void SetKeyFields(const QString& v) { FKeyFields = v; }
    TDataSet* LookupDataSet() const { return FLookupDataSet; }
    void SetLookupDataSet(TDataSet* v) { FLookupDataSet = v; }
    QString LookupKeyFields() const { return FLookupKeyFields; }
    void SetLookupKeyFields(const QString& v) { FLookupKeyFields = v; }
    QString LookupResultField() const { return FLookupResultField; }
    void SetLookupResultField(const QString& v) { FLookupResultField = v; }

    // Whether the value may be set now; read-only and calculated fields refuse.
    virtual bool CanModify() const;

    bool IsNull() const;
    void Clear();
    Variant AsVariant() const;
    void SetAsVariant(const Variant& v);
    Variant Value() const { return AsVariant(); }
    void SetValue(const Variant& v) { SetAsVariant(v); }
    // The value before the current edit (as last merged, for a changed row).
    Variant OldValue() const;

    // Null reads as 0, "" or False; a value that does not convert raises EConvertError.
    QString AsString() const;
    void SetAsString(const QString& v);
    int AsInteger() const;
    void SetAsInteger(int v);
    int64_t AsLargeInt() const;
    void SetAsLargeInt(int64_t v);
    double AsFloat() const;
    void SetAsFloat(double v);
    Currency AsCurrency() const;
    void SetAsCurrency(Currency v);
    bool AsBoolean() const;
    void SetAsBoolean(bool v);
    TDateTime AsDateTime() const;
    void SetAsDateTime(TDateTime v);
    QByteArray AsBytes() const;
    void SetAsBytes(const QByteArray& v);

    // The text shown (display format applied) and the text edited.
    virtual QString DisplayText() const;
    QString Text() const;

    // Copies the value of another field (by this field's type).
    void Assign(const TField& source);

    // The stored form of a Variant for this field; raises EConvertError when it does not convert.
    TFieldData ToData(const Variant& v) const;
    Variant ToVariant(const TFieldData& d) const;
    // Reads the active record's value directly.
    const TFieldData& Data() const;
    void SetData(TFieldData d);

protected:
    // Adjusts a value before it is stored (string fields cut it to their size).
    virtual void Normalize(TFieldData& d) const { (void)d; }
    [[noreturn]] void RaiseConvert(const QString& wanted) const;

private:
    friend class TDataSet;
    friend class TClientDataSet;
    TDataSet* FDataSet = nullptr;
    QString FFieldName;
    QString FDisplayLabel;
    TFieldType FDataType;
    TStorageKind FKind;
    int FSize;
    TFieldKind FFieldKind = TFieldKind::fkData;
    bool FRequired = false;
    bool FReadOnly = false;
    bool FVisible = true;
    TProviderFlags FProviderFlags{TProviderFlag::pfInUpdate, TProviderFlag::pfInWhere};
    QString FDisplayFormat;
    QString FEditFormat;
    QString FKeyFields;
    TDataSet* FLookupDataSet = nullptr;
    QString FLookupKeyFields;
    QString FLookupResultField;
    int FSlot = -1;   // position in the row (stored fields) or in the calculated buffer
};

// A string field keeps at most Size characters; a longer text is cut.
class TStringField : public TField {
public:
    explicit TStringField(int size = 20) : TField(TFieldType::ftString, size) {}
protected:
    TStringField(TFieldType type, int size) : TField(type, size) {}
    void Normalize(TFieldData& d) const override;
};
class TWideStringField : public TStringField {
public:
    explicit TWideStringField(int size = 20) : TStringField(TFieldType::ftWideString, size) {}
};

class TNumericField : public TField {
public:
    using TField::TField;
};
class TIntegerField : public TNumericField {
public:
    TIntegerField() : TNumericField(TFieldType::ftInteger) {}
protected:
    explicit TIntegerField(TFieldType type) : TNumericField(type) {}
};
class TSmallintField : public TIntegerField {
public:
    TSmallintField() : TIntegerField(TFieldType::ftSmallint) {}
};
class TWordField : public TIntegerField {
public:
    TWordField() : TIntegerField(TFieldType::ftWord) {}
};
class TByteField : public TIntegerField {
public:
    TByteField() : TIntegerField(TFieldType::ftByte) {}
};
class TAutoIncField : public TIntegerField {
public:
    TAutoIncField() : TIntegerField(TFieldType::ftAutoInc) {}
};
class TLargeintField : public TNumericField {
public:
    TLargeintField() : TNumericField(TFieldType::ftLargeint) {}
};

// A floating-point field; with Currency set it shows its value as money.
class TFloatField : public TNumericField {
public:
    TFloatField() : TNumericField(TFieldType::ftFloat) {}
    bool Currency() const { return FCurrency; }
    void SetCurrency(bool v) { FCurrency = v; }
    int Precision() const { return FPrecision; }
    void SetPrecision(int v) { FPrecision = v; }
    QString DisplayText() const override;
protected:
    explicit TFloatField(TFieldType type, bool currency) : TNumericField(type), FCurrency(currency) {}
private:
    bool FCurrency = false;
    int FPrecision = 15;
};
class TCurrencyField : public TFloatField {
public:
    TCurrencyField() : TFloatField(TFieldType::ftCurrency, true) {}
};
// Exact decimal fields hold the value as Currency (four decimals).
class TBCDField : public TFloatField {
public:
    TBCDField() : TFloatField(TFieldType::ftBCD, false) {}
protected:
    using TFloatField::TFloatField;
};
class TFMTBCDField : public TBCDField {
public:
    TFMTBCDField() : TBCDField(TFieldType::ftFMTBcd, false) {}
};

class TBooleanField : public TField {
public:
    TBooleanField() : TField(TFieldType::ftBoolean) {}
};

class TDateTimeField : public TField {
public:
    TDateTimeField() : TField(TFieldType::ftDateTime) {}
    QString DisplayText() const override;
protected:
    explicit TDateTimeField(TFieldType type) : TField(type) {}
};
class TDateField : public TDateTimeField {
public:
    TDateField() : TDateTimeField(TFieldType::ftDate) {}
};
class TTimeField : public TDateTimeField {
public:
    TTimeField() : TDateTimeField(TFieldType::ftTime) {}
};
class TSQLTimeStampField : public TDateTimeField {
public:
    TSQLTimeStampField() : TDateTimeField(TFieldType::ftTimeStamp) {}
};

class TBlobField : public TField {
public:
    TBlobField() : TField(TFieldType::ftBlob) {}
    // Raise EInOutError (EFOpenError / EFCreateError) when the file cannot be used.
    void LoadFromFile(const QString& fileName);
    void SaveToFile(const QString& fileName) const;
    void LoadFromStream(QIODevice& stream);
    void SaveToStream(QIODevice& stream) const;
    int BlobSize() const;
protected:
    explicit TBlobField(TFieldType type) : TField(type) {}
};
class TMemoField : public TBlobField {
public:
    TMemoField() : TBlobField(TFieldType::ftMemo) {}
protected:
    using TBlobField::TBlobField;
};
class TWideMemoField : public TMemoField {
public:
    TWideMemoField() : TMemoField(TFieldType::ftWideMemo) {}
};

// The field of a master row that stands for its nested detail rows. The detail dataset is
// bound to it; the field keeps no value of its own in the row.
// A client dataset that loads its master through a provider keeps here, for every master
// row, a copy of the detail rows (each knowing its master row); the nested dataset shares
// them while it is open, so its changes live as long as the master's rows.
class TDataSetField : public TField {
public:
    TDataSetField() : TField(TFieldType::ftDataSet) { SetProviderFlags({}); }
    ~TDataSetField() override;   // unbinds the nested dataset
    TDataSet* NestedDataSet() const { return FNestedDataSet; }
    void SetNestedDataSet(TDataSet* v) { FNestedDataSet = v; }
private:
    friend class TClientDataSet;
    TDataSet* FNestedDataSet = nullptr;
    std::shared_ptr<TRecordStore> FNestedStore;
    TFieldDefs FNestedDefs;
};

// A new field of the class the platform uses for the type; size applies to strings.
std::unique_ptr<TField> CreateFieldOfType(TFieldType type, int size = 0);

#pragma once
// Values, parameters and result sets of the embedded database engine.
#include "Platform/rtl/Variant.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The kinds of value the engine binds and returns. Date-times travel as TDateTime
// numbers, money as Currency, bits as Boolean.
enum class TDbDataType { dtUnknown, dtNull, dtInteger, dtInt64, dtFloat, dtCurrency, dtBoolean, dtString, dtDateTime, dtBlob };

// One value: an rtl Variant with its engine kind, or a blob.
class TDbValue {
public:
    TDbValue() = default;   // Null
    // The kind follows the variant's type; Unassigned and Null give a Null value.
    TDbValue(const Variant& value);
    TDbValue(int value) : TDbValue(Integer(value)) {}
    TDbValue(long long value) : TDbValue(Int64(value)) {}
    TDbValue(double value) : TDbValue(Float(value)) {}
    TDbValue(Currency value) : TDbValue(Money(value)) {}
    TDbValue(TDateTime value) : TDbValue(DateTime(value)) {}
    TDbValue(bool value) : TDbValue(Boolean(value)) {}
    TDbValue(const QString& value) : TDbValue(String(value)) {}
    TDbValue(const char* value) : TDbValue(String(QString::fromUtf8(value))) {}

    static TDbValue Null() { return TDbValue(); }
    static TDbValue Integer(int value);
    static TDbValue Int64(int64_t value);
    static TDbValue Float(double value);
    static TDbValue Money(Currency value);
    static TDbValue Boolean(bool value);
    static TDbValue String(const QString& value);
    static TDbValue DateTime(TDateTime value);
    static TDbValue Blob(const QByteArray& value);

    TDbDataType DataType() const { return FType; }
    bool IsNull() const { return FType == TDbDataType::dtNull; }
    // The value as a Variant; a blob is an 8-bit string variant of its bytes.
    Variant AsVariant() const;
    // Conversions by the rtl Variant rules; a Null value raises as a Null variant does.
    int AsInteger() const { return FValue.AsInteger(); }
    int64_t AsInt64() const { return FValue.AsInt64(); }
    double AsFloat() const { return FValue.AsDouble(); }
    Currency AsCurrency() const { return FValue.AsCurrency(); }
    bool AsBoolean() const { return FValue.AsBoolean(); }
    TDateTime AsDateTime() const { return FValue.AsDateTime(); }
    QString AsString() const;
    // A blob's bytes; any other value as UTF-8 text, Null as empty.
    QByteArray AsBlob() const;

    bool operator==(const TDbValue& o) const;

private:
    TDbValue(TDbDataType type, Variant value) : FType(type), FValue(std::move(value)) {}

    TDbDataType FType = TDbDataType::dtNull;
    Variant FValue = Variant::Null();
    QByteArray FBlob;
};

// How a procedure parameter passes its value.
enum class TDbParamDirection { pdInput, pdOutput, pdInputOutput };

struct TDbParam {
    QString Name;   // without ':' or '@'
    TDbValue Value;
    TDbParamDirection Direction = TDbParamDirection::pdInput;
};

// Named parameters of a statement; names compare without regard to case and with or
// without a leading ':' or '@'. Output values of procedure calls are written back here.
class TDbParams {
public:
    TDbParams() = default;
    TDbParams(std::initializer_list<TDbParam> params);

    // Adds the parameter or replaces the value of the one of that name.
    TDbParams& Set(const QString& name, const TDbValue& value, TDbParamDirection direction = TDbParamDirection::pdInput);
    int IndexOf(const QString& name) const;
    bool Contains(const QString& name) const { return IndexOf(name) >= 0; }
    // The value of the named parameter; raises EDatabaseError when there is none.
    const TDbValue& Value(const QString& name) const;
    int Count() const { return int(FItems.size()); }
    const TDbParam& Item(int index) const { return FItems[index]; }
    TDbParam& Item(int index) { return FItems[index]; }
    void Clear() { FItems.clear(); }

    static QString BareName(const QString& name);

private:
    QList<TDbParam> FItems;
};

struct TDbColumn {
    QString Name;
    QString DeclaredType;   // as the column was declared, empty for an expression
    TDbDataType DataType = TDbDataType::dtUnknown;   // from the declared type when known
};

// A result set read in full: columns and rows of values.
class TDbResultSet {
public:
    QList<TDbColumn> Columns;
    QList<QList<TDbValue>> Rows;

    int ColumnCount() const { return int(Columns.size()); }
    int RowCount() const { return int(Rows.size()); }
    bool IsEmpty() const { return Columns.isEmpty(); }
    // Column position by name without regard to case, -1 when absent.
    int ColumnIndex(const QString& name) const;
    // The value at a row and column; raises EDatabaseError for an unknown column.
    const TDbValue& Value(int row, const QString& column) const;
    const TDbValue& Value(int row, int column) const { return Rows[row][column]; }
};

// The engine kind that a declared column type stands for (DATETIME, MONEY, BIT ...);
// dtUnknown when the declaration says nothing the engine maps.
TDbDataType DbDataTypeOfDeclared(const QString& declaredType);

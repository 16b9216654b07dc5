#pragma once
// Values, parameters and result sets of the embedded database engine.
#include "Platform/rtl/Variant.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <initializer_list>
#include <utility>

struct sqlite3_stmt;

// The kinds of value the engine binds and returns. Date-times travel as TDateTime
// numbers, money as Currency, bits as Boolean.
enum class TDbDataType { dtUnknown, dtNull, dtInteger, dtInt64, dtFloat, dtCurrency, dtBoolean, dtString, dtDateTime, dtBlob };

// One value with its engine kind: a number, a text or bytes held as such (32 bytes, no
// variant), so that result sets and parameters cost what their values cost.
class TDbValue {
public:
    TDbValue() noexcept : FInt(0) {}   // Null
    // The kind follows the variant's type; Unassigned and Null give a Null value.
    TDbValue(const Variant& value);
    TDbValue(int value) noexcept : FInt(value), FType(TDbDataType::dtInteger) {}
    TDbValue(long long value) noexcept : FInt(value), FType(TDbDataType::dtInt64) {}
    TDbValue(double value) noexcept : FFloat(value), FType(TDbDataType::dtFloat) {}
    TDbValue(Currency value) noexcept : FInt(value.Raw()), FType(TDbDataType::dtCurrency) {}
    TDbValue(TDateTime value) noexcept : FFloat(value.Value()), FType(TDbDataType::dtDateTime) {}
    TDbValue(bool value) noexcept : FInt(value ? 1 : 0), FType(TDbDataType::dtBoolean) {}
    TDbValue(const QString& value) : FString(value), FType(TDbDataType::dtString) {}
    TDbValue(QString&& value) noexcept : FString(std::move(value)), FType(TDbDataType::dtString) {}
    TDbValue(const char* value) : TDbValue(QString::fromUtf8(value)) {}
    TDbValue(const TDbValue& o) : FInt(0) { Take(o); }
    TDbValue(TDbValue&& o) noexcept : FInt(0) { Take(std::move(o)); }
    TDbValue& operator=(const TDbValue& o)
    {
        if (this != &o) {
            Release();
            Take(o);
        }
        return *this;
    }
    TDbValue& operator=(TDbValue&& o) noexcept
    {
        if (this != &o) {
            Release();
            Take(std::move(o));
        }
        return *this;
    }
    ~TDbValue() { Release(); }

    static TDbValue Null() { return TDbValue(); }
    static TDbValue Integer(int value) { return TDbValue(value); }
    static TDbValue Int64(int64_t value) { return TDbValue(static_cast<long long>(value)); }
    static TDbValue Float(double value) { return TDbValue(value); }
    static TDbValue Money(Currency value) { return TDbValue(value); }
    static TDbValue Boolean(bool value) { return TDbValue(value); }
    static TDbValue String(const QString& value) { return TDbValue(value); }
    static TDbValue String(QString&& value) { return TDbValue(std::move(value)); }
    static TDbValue DateTime(TDateTime value) { return TDbValue(value); }
    static TDbValue Blob(const QByteArray& value);

    TDbDataType DataType() const { return FType; }
    bool IsNull() const { return FType == TDbDataType::dtNull; }
    // The value as a Variant; a blob is an 8-bit string variant of its bytes.
    Variant AsVariant() const;
    // Conversions by the rtl Variant rules; a Null value raises as a Null variant does. A
    // value of the asked kind is read directly. A bit is 1 or 0 as a number, as the server
    // converts it (the Variant rules make True -1).
    int AsInteger() const
    {
        return FType == TDbDataType::dtInteger || FType == TDbDataType::dtBoolean ? int(FInt) : AsVariant().AsInteger();
    }
    int64_t AsInt64() const
    {
        return FType == TDbDataType::dtInteger || FType == TDbDataType::dtInt64 || FType == TDbDataType::dtBoolean
                   ? FInt
                   : AsVariant().AsInt64();
    }
    double AsFloat() const
    {
        return FType == TDbDataType::dtFloat || FType == TDbDataType::dtDateTime ? FFloat : AsVariant().AsDouble();
    }
    Currency AsCurrency() const
    {
        return FType == TDbDataType::dtCurrency ? Currency::FromRaw(FInt) : AsVariant().AsCurrency();
    }
    bool AsBoolean() const { return FType == TDbDataType::dtBoolean ? FInt != 0 : AsVariant().AsBoolean(); }
    TDateTime AsDateTime() const
    {
        return FType == TDbDataType::dtDateTime || FType == TDbDataType::dtFloat ? TDateTime(FFloat)
                                                                                 : AsVariant().AsDateTime();
    }
    QString AsString() const { return FType == TDbDataType::dtString ? FString : AsVariant().AsString(); }
    // The text of a string value, without a copy; empty for a value of any other kind.
    QStringView StringView() const { return FType == TDbDataType::dtString ? QStringView(FString) : QStringView(); }
    // A blob's bytes; any other value as UTF-8 text, Null as empty.
    QByteArray AsBlob() const;

    bool operator==(const TDbValue& o) const;

private:
    bool HoldsData() const { return FType == TDbDataType::dtString || FType == TDbDataType::dtBlob; }
    // Takes o's kind and value; this value holds nothing.
    void Take(const TDbValue& o)
    {
        if (o.HoldsData())
            CopyData(o);
        else
            FInt = o.FInt;   // the number's bits, whichever member holds it
        FType = o.FType;
    }
    void Take(TDbValue&& o) noexcept
    {
        if (o.HoldsData())
            MoveData(std::move(o));
        else
            FInt = o.FInt;
        FType = o.FType;
    }
    // The text or the bytes of o.
    void CopyData(const TDbValue& o);
    // Inline: a value is moved wherever parameters are set and rows are read.
    void MoveData(TDbValue&& o) noexcept
    {
        if (o.FType == TDbDataType::dtString)
            new (&FString) QString(std::move(o.FString));
        else
            new (&FBlob) QByteArray(std::move(o.FBlob));
    }
    void Release() noexcept
    {
        if (HoldsData())
            ReleaseData();
        FType = TDbDataType::dtNull;
    }
    void ReleaseData() noexcept;

    // Which member holds the value follows from FType: FInt for integers, Booleans (0 or 1)
    // and money (ten-thousandths), FFloat for floats and date-times, FString, FBlob.
    union {
        int64_t FInt;
        double FFloat;
        QString FString;
        QByteArray FBlob;
    };
    TDbDataType FType = TDbDataType::dtNull;
};
Q_DECLARE_TYPEINFO(TDbValue, Q_RELOCATABLE_TYPE);

// A value as an integer column or parameter takes it: a Boolean as the server's bit, 1 or 0
// (the Variant rules make True -1, which the program's "= 1" tests would not find); any
// other value by the Variant rules.
int64_t DbInt64Of(const Variant& value);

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
    TDbParams& Set(const QString& name, const TDbValue& value, TDbParamDirection direction = TDbParamDirection::pdInput)
    {
        if (TDbParam* same = SameText(name)) {
            same->Value = value;
            same->Direction = direction;
            return *this;
        }
        return SetByName(name, value, direction);
    }
    TDbParams& Set(const QString& name, TDbValue&& value, TDbParamDirection direction = TDbParamDirection::pdInput)
    {
        if (TDbParam* same = SameText(name)) {
            same->Value = std::move(value);
            same->Direction = direction;
            return *this;
        }
        return SetByName(name, value, direction);
    }
    int IndexOf(const QString& name) const;
    bool Contains(const QString& name) const { return IndexOf(name) >= 0; }
    // The value of the named parameter; raises EDatabaseError when there is none.
    const TDbValue& Value(const QString& name) const;
    int Count() const { return int(FItems.size()); }
    const TDbParam& Item(int index) const { return FItems[index]; }
    TDbParam& Item(int index)
    {
        Reshaped();   // the caller may rename it
        FDistinct = false;
        return FItems[index];
    }
    // The value at a position, to be replaced in place.
    TDbValue& ValueAt(int index) { return FItems[index].Value; }
    void Clear()
    {
        FItems.clear();
        FNext = 0;
        FDistinct = true;
        Reshaped();
    }
    // Changes whenever the list of names may have changed (never for a change of values
    // alone), and differs between lists that were never copies of each other: what a
    // statement learnt of the names' positions stays good while it is unchanged.
    uint64_t NamesVersion() const { return FNamesVersion; }

    static QString BareName(const QString& name);

private:
    void Reshaped();
    TDbParams& SetByName(const QString& name, const TDbValue& value, TDbParamDirection direction);
    // A setter by name in a loop gives the same texts in the same order on every round: the
    // parameter after the one set last is looked at first, and when it holds the very text
    // given (the same characters), it is the one. While no two names of the list match
    // (Set never adds a second; a caller renaming through Item may), that is the parameter
    // the look-up by name would find.
    TDbParam* SameText(const QString& name)
    {
        if (!FDistinct || FNext >= FItems.size())
            return nullptr;
        // The list is written to whichever parameter is set, so it is detached here at once;
        // the characters' addresses are compared as they are held (a null text's too).
        TDbParam* same = FItems.data() + FNext;
        if (same->Name.data_ptr().data() != name.data_ptr().data() || same->Name.size() != name.size())
            return nullptr;
        FNext = FNext + 1 < FItems.size() ? FNext + 1 : 0;
        return same;
    }

    QList<TDbParam> FItems;
    uint64_t FNamesVersion = 0;
    qsizetype FNext = 0;   // where SameText looks first
    bool FDistinct = true;   // no two names match
};

struct TDbColumn {
    QString Name;
    QString DeclaredType;   // as the column was declared, empty for an expression
    TDbDataType DataType = TDbDataType::dtUnknown;   // from the declared type when known
};

// The rows of a result set: their values row after row in one list, without a list per
// row. They read and fill as a list of rows does (rows[r][c], rows.last(), for (row :
// rows), append({...})); every row has as many values as the first.
class TDbRows {
public:
    // One row's values: a view into the rows, valid until they change.
    template <typename T>
    class TRowOf {
    public:
        TRowOf(T* values, int size) : FValues(values), FSize(size) {}
        int size() const { return FSize; }
        int count() const { return FSize; }
        bool isEmpty() const { return FSize == 0; }
        T& operator[](int column) const { return FValues[column]; }
        const TDbValue& at(int column) const { return FValues[column]; }
        T* begin() const { return FValues; }
        T* end() const { return FValues + FSize; }
        QList<TDbValue> toList() const { return QList<TDbValue>(FValues, FValues + FSize); }
        operator QList<TDbValue>() const { return toList(); }

    private:
        T* FValues;
        int FSize;
    };
    using TRow = TRowOf<const TDbValue>;
    using TMutableRow = TRowOf<TDbValue>;

    class const_iterator {
    public:
        using value_type = TRow;
        using difference_type = std::ptrdiff_t;
        const_iterator(const TDbRows* rows, int row) : FRows(rows), FRow(row) {}
        TRow operator*() const { return (*FRows)[FRow]; }
        const_iterator& operator++()
        {
            ++FRow;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return FRow == o.FRow; }
        bool operator!=(const const_iterator& o) const { return FRow != o.FRow; }

    private:
        const TDbRows* FRows;
        int FRow;
    };

    TDbRows() = default;
    TDbRows(std::initializer_list<QList<TDbValue>> rows);
    TDbRows(const QList<QList<TDbValue>>& rows);

    int size() const { return FCount; }
    int count() const { return FCount; }
    bool isEmpty() const { return FCount == 0; }
    TRow operator[](int row) const { return TRow(FValues.constData() + qsizetype(row) * FWidth, FWidth); }
    TMutableRow operator[](int row) { return TMutableRow(FValues.data() + qsizetype(row) * FWidth, FWidth); }
    TRow at(int row) const { return (*this)[row]; }
    // A row's values as a list, empty for a row that is not there.
    QList<TDbValue> value(int row) const { return row >= 0 && row < FCount ? (*this)[row].toList() : QList<TDbValue>(); }
    TRow first() const { return (*this)[0]; }
    TRow last() const { return (*this)[FCount - 1]; }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, FCount); }

    // Appends a row; raises EDatabaseError when its width differs from the first row's.
    void append(std::initializer_list<TDbValue> row);
    void append(const QList<TDbValue>& row);
    // Removes every row (keeping the storage for rows to come).
    void clear();

    // Appends a row of width Null values, to be set in place; raises EDatabaseError when
    // the width differs from the first row's.
    TDbValue* NewRow(int width)
    {
        if (width != FWidth || FCount == 0)
            CheckWidth(width);
        const qsizetype at = FValues.size();
        FValues.resize(at + width);
        ++FCount;
        return FValues.data() + at;
    }

private:
    void CheckWidth(qsizetype width);

    QList<TDbValue> FValues;
    int FWidth = 0;   // values per row, set by the first row
    int FCount = 0;
};

// A result set read in full: columns and rows of values.
class TDbResultSet {
public:
    QList<TDbColumn> Columns;
    TDbRows Rows;

    int ColumnCount() const { return int(Columns.size()); }
    int RowCount() const { return Rows.size(); }
    bool IsEmpty() const { return Columns.isEmpty(); }
    // Column position by name without regard to case, -1 when absent.
    int ColumnIndex(const QString& name) const;
    // The value at a row and column; raises EDatabaseError for an unknown column.
    const TDbValue& Value(int row, const QString& column) const;
    const TDbValue& Value(int row, int column) const { return Rows[row][column]; }
    // An expression column (dtUnknown) takes the kind of its first value that is not Null.
    void TypeExpressionColumns();
};

// A value as the library stores it, read without any conversion: its kind (dtNull,
// dtInt64, dtFloat, dtString or dtBlob) and its content. A text (UTF-8) or bytes stay where
// the library keeps them, valid until the reader moves to the next row.
struct TDbStoredValue {
    TDbDataType Type = TDbDataType::dtNull;
    int64_t Int = 0;
    double Float = 0;
    const char* Data = nullptr;
    int Size = 0;

    QString Text() const { return QString::fromUtf8(Data, Size); }
    QByteArray Bytes() const { return QByteArray(Data, Size); }
};

// One row as the engine reads it, for a row sink: from the running statement, or from a
// result set that a procedure made whole.
class TDbRowReader {
public:
    TDbRowReader(sqlite3_stmt* stmt, const TDbColumn* columns, int count)
        : FStmt(stmt), FColumns(columns), FCount(count) {}
    TDbRowReader(const TDbValue* values, int count) : FValues(values), FCount(count) {}

    int ColumnCount() const { return FCount; }
    // The value as the engine types it: by the column's declared kind, else its own.
    TDbValue Value(int column) const;
    // From a running statement: the value as the library stores it. A row of a result set
    // made whole stores nothing here (dtUnknown): read its Value.
    TDbStoredValue Stored(int column) const;

private:
    sqlite3_stmt* FStmt = nullptr;
    const TDbColumn* FColumns = nullptr;
    const TDbValue* FValues = nullptr;
    int FCount = 0;
};

// Receives the result sets of a batch as the engine reads them, without a result set in
// between (TDbSession::Read). The batch's last result set is the one that counts: each
// BeginResult replaces what came before it. The rows arrive while the statement runs, so a
// sink runs no statement of its own on the session's connection meanwhile.
class IDbRowSink {
public:
    virtual ~IDbRowSink() = default;
    // A result set begins; an expression column's kind is dtUnknown (its values have theirs).
    virtual void BeginResult(const QList<TDbColumn>& columns) = 0;
    virtual void Row(const TDbRowReader& row) = 0;
    // The result set's rows are all read.
    virtual void EndResult() {}
    // A result set that a procedure or a handler made whole: by default its rows are
    // handed over one by one.
    virtual void TakeResult(TDbResultSet&& result);
};

// The engine kind that a declared column type stands for (DATETIME, MONEY, BIT ...);
// dtUnknown when the declaration says nothing the engine maps.
TDbDataType DbDataTypeOfDeclared(const QString& declaredType);

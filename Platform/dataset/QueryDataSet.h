#pragma once
// TSQLQuery: a dataset over the embedded database engine. Its SQL text declares named
// parameters (":Name"); Open runs the text on the session and reads every row, with field
// definitions from the engine's column metadata; ExecSQL runs a statement without rows.
#include "Platform/dataset/DataSet.h"
#include "Platform/rtl/StringList.h"

#include <functional>
#include <memory>
#include <vector>

class TDataSetProvider;
class TDataSource;
class TDbSession;
class TDbResultSet;
class TDbValue;
class TQueryRows;

enum class TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

// One named parameter with its field type and value.
class TParam {
public:
    TParam() = default;
    explicit TParam(const QString& name) : FName(name) {}

    QString Name() const { return FName; }
    void SetName(const QString& v) { FName = v; }
    TFieldType DataType() const { return FDataType; }
    void SetDataType(TFieldType v) { FDataType = v; }
    TParamType ParamType() const { return FParamType; }
    void SetParamType(TParamType v) { FParamType = v; }
    bool IsNull() const { return FValue.IsNull() || FValue.IsEmpty(); }
    // Whether a value was given, Null included. An unbound parameter is not sent to the
    // engine, which then refuses the statement and names the parameter.
    bool Bound() const { return !FValue.IsEmpty(); }
    // Sets the value Null (bound).
    void Clear() { FValue = Variant::Null(); }
    Variant Value() const { return FValue; }
    // Setting a value without a data type takes the type of the value.
    void SetValue(const Variant& v);

    QString AsString() const { return IsNull() ? QString() : FValue.AsString(); }
    void SetAsString(const QString& v) { Set(TFieldType::ftString, Variant(v)); }
    int AsInteger() const { return IsNull() ? 0 : FValue.AsInteger(); }
    void SetAsInteger(int v) { Set(TFieldType::ftInteger, Variant(v)); }
    int64_t AsLargeInt() const { return IsNull() ? 0 : FValue.AsInt64(); }
    void SetAsLargeInt(int64_t v) { Set(TFieldType::ftLargeint, Variant((long long)v)); }
    double AsFloat() const { return IsNull() ? 0 : FValue.AsDouble(); }
    void SetAsFloat(double v) { Set(TFieldType::ftFloat, Variant(v)); }
    Currency AsCurrency() const { return IsNull() ? Currency() : FValue.AsCurrency(); }
    void SetAsCurrency(Currency v) { Set(TFieldType::ftCurrency, Variant(v)); }
    void SetAsBCD(Currency v) { Set(TFieldType::ftBCD, Variant(v)); }
    void SetAsFMTBCD(Currency v) { Set(TFieldType::ftFMTBcd, Variant(v)); }
    bool AsBoolean() const { return !IsNull() && FValue.AsBoolean(); }
    void SetAsBoolean(bool v) { Set(TFieldType::ftBoolean, Variant(v)); }
    TDateTime AsDateTime() const { return IsNull() ? TDateTime() : FValue.AsDateTime(); }
    void SetAsDateTime(TDateTime v) { Set(TFieldType::ftDateTime, Variant(v)); }
    void SetAsDate(TDateTime v) { Set(TFieldType::ftDate, Variant(v)); }
    void SetAsTime(TDateTime v) { Set(TFieldType::ftTime, Variant(v)); }
    void SetAsSQLTimeStamp(TDateTime v) { Set(TFieldType::ftTimeStamp, Variant(v)); }
    void SetAsByte(int v) { Set(TFieldType::ftByte, Variant(v)); }
    void SetAsSmallInt(int v) { Set(TFieldType::ftSmallint, Variant(v)); }
    QByteArray AsBlob() const { return FBlob; }
    void SetAsBlob(const QByteArray& v);

    // The value as the engine binds it, by the parameter's data type.
    TDbValue ToDbValue() const;

private:
    void Set(TFieldType type, const Variant& v)
    {
        FDataType = type;
        FValue = v;
    }
    QString FName;
    TFieldType FDataType = TFieldType::ftUnknown;
    TParamType FParamType = TParamType::ptInput;
    Variant FValue;   // Unassigned until a value is given
    QByteArray FBlob;
};

// Parameters by name without regard to case.
class TParams {
public:
    int Count() const { return int(FItems.size()); }
    TParam& Items(int i) { return *FItems.at(i); }
    const TParam& Items(int i) const { return *FItems.at(i); }
    TParam* FindParam(const QString& name) const;
    // Raises EDataSetError "Parameter 'X' not found".
    TParam& ParamByName(const QString& name) const;
    TParam& CreateParam(TFieldType type, const QString& name, TParamType paramType = TParamType::ptInput);
    Variant ParamValues(const QString& name) const { return ParamByName(name).Value(); }
    void SetParamValues(const QString& name, const Variant& v) { ParamByName(name).SetValue(v); }
    void Clear() { FItems.clear(); }
    // Keeps the parameters named (and their values), in that order, and adds missing ones.
    void Reshape(const QStringList& names);

private:
    std::vector<std::unique_ptr<TParam>> FItems;
};

// The parameter names of an SQL text (":Name"), outside quotes and comments, in order of
// first appearance; "::" is not a parameter.
QStringList ParseParamNames(const QString& sql);

// The field type and size a column of the engine maps to ("VARCHAR(50)" is ftString, 50).
TFieldType FieldTypeOfColumn(const QString& declaredType, int dbDataType, int& size);

// Field names for a result's columns: a column without a name (an expression the query
// does not name) is COLUMN<n> after its position, and a name that came before gets
// _1, _2 ... so that every field reads its own column.
QStringList FieldNamesOfColumns(const QStringList& columnNames);

// A dataset over rows the engine returned: what a query selects, or the result set of a
// stored procedure.
class TCustomSQLDataSet : public TDataSet {
protected:
    // Field definitions from the columns, then every row. An empty result (no columns)
    // raises "Cursor not returned from Query".
    void LoadResultSet(const TDbResultSet& rs);
    // The same for rows read straight from the engine (TQueryRows, QueryDataSet.cpp).
    void LoadRows(TQueryRows& rows);
};

class TSQLQuery : public TCustomSQLDataSet {
public:
    TSQLQuery();
    explicit TSQLQuery(TDbSession* session);
    ~TSQLQuery() override;

    TDbSession* Session() const { return FSession; }
    void SetSession(TDbSession* v) { FSession = v; }
    TStringList& SQL() { return FSQL; }
    const TStringList& SQL() const { return FSQL; }
    void SetSQLText(const QString& text) { FSQL.SetText(text); }
    TParams& Params();
    TParam& ParamByName(const QString& name) { return Params().ParamByName(name); }
    // The master whose current row gives the parameters their values when the query opens.
    TDataSource* DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource* v);
    // The provider that resolves changes to this query's table (not owned).
    TDataSetProvider* Provider() const { return FProvider; }
    void SetProvider(TDataSetProvider* v) { FProvider = v; }
    // Runs a statement that returns no rows; the result is the number of rows affected.
    int ExecSQL();
    int RowsAffected() const { return FRowsAffected; }
    // A cut of the rows StepRows hands on, made before a row's columns are converted: a row
    // whose whole-number column Column (Null reading 0) Passes turns down is left out. It
    // only saves the reading of rows that ARow itself gives nothing for: a value of another
    // kind, a column of no such name, and rows read whole first (below) all come to ARow.
    struct TStepFilter {
        QString Column;
        std::function<bool(int64_t AValue)> Passes;
    };
    // Runs the text on the calling thread and hands its rows to ARow one by one as the
    // engine reads them, keeping none: while ARow runs the query is open on that row alone,
    // its fields typed and converting as those of the opened query. Closed afterwards
    // however the reading ends (ARow may raise to stop it). A second result set is refused
    // once the first was stepped; a column whose kind only its values give (an expression
    // the engine cannot type) makes the rows read whole first, then stepped.
    void StepRows(const std::function<void()>& ARow, const TStepFilter& AFilter = {});

protected:
    void InternalOpen() override;
    // The session the query reads on.
    virtual TDbSession* ReadSession();

private:
    friend class TDataSource;
    void SyncParams();
    void ParamsFromDataSource();
    // Runs the text with its parameters on the read session into ARows.
    void ReadInto(TQueryRows& ARows);
    TDbSession* FSession = nullptr;
    TDataSource* FDataSource = nullptr;
    TDataSetProvider* FProvider = nullptr;
    TStringList FSQL;
    TParams FParams;
    QString FParsedText;
    int FRowsAffected = 0;
    // While StepRows opens the query: the rows it opens with.
    TQueryRows* FOpenRows = nullptr;
};

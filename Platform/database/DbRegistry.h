#pragma once
// What the database holds besides tables: stored procedures, scalar and table-valued
// functions written in C++, and handlers for tagged batches. A unit registers its own from
// its unit controller's Initialization, which the program's start-up and the tests call:
//
//   DbRegisterProcedure({"GetNextNumber",
//       {DbIn("NumberType", TDbDataType::dtInteger), DbOut("Number", TDbDataType::dtInteger)}, &GetNextNumber});
//
// Never from a static initialiser: in a static library the linker drops an object file
// that nothing references, and its registration with it.
//
// Names compare without regard to case, and "dbo." or brackets before a name are ignored.
// Functions reach a connection when it opens, so register them before the first session.
#include "Platform/database/DbValue.h"

#include <QStringList>
#include <functional>
#include <optional>

class TDbSession;

// What a procedure routine or a tag handler is given and gives back.
class TDbCallContext {
public:
    TDbCallContext(TDbSession& session, TDbParams& params, const QString& text = {})
        : FSession(session), FParams(params), FText(text) {}

    TDbSession& Session() { return FSession; }
    // Procedures: every declared parameter by name, with its value or default.
    // Tag handlers: the statement's parameters.
    TDbParams& Params() { return FParams; }
    const TDbValue& Param(const QString& name) const { return FParams.Value(name); }
    void SetOutput(const QString& name, const TDbValue& value);
    // The batch text (tag handlers).
    const QString& Text() const { return FText; }

    TDbResultSet& Result() { return FResult; }
    void SetResult(TDbResultSet result) { FResult = std::move(result); }
    int RowsAffected() const { return FRowsAffected; }
    void SetRowsAffected(int rows) { FRowsAffected = rows; }
    int ReturnValue() const { return FReturnValue; }
    void SetReturnValue(int value) { FReturnValue = value; }

private:
    TDbSession& FSession;
    TDbParams& FParams;
    QString FText;
    TDbResultSet FResult;
    int FRowsAffected = 0;
    int FReturnValue = 0;
};

using TDbRoutine = std::function<void(TDbCallContext&)>;

struct TDbProcParamDef {
    QString Name;   // without '@'
    TDbDataType DataType = TDbDataType::dtUnknown;   // values are converted to it
    TDbParamDirection Direction = TDbParamDirection::pdInput;
    std::optional<TDbValue> Default;   // an input without default must be given
};

inline TDbProcParamDef DbIn(const QString& name, TDbDataType type, std::optional<TDbValue> def = std::nullopt)
{
    return {name, type, TDbParamDirection::pdInput, std::move(def)};
}
inline TDbProcParamDef DbOut(const QString& name, TDbDataType type)
{
    return {name, type, TDbParamDirection::pdOutput, std::nullopt};
}
inline TDbProcParamDef DbInOut(const QString& name, TDbDataType type, std::optional<TDbValue> def = std::nullopt)
{
    return {name, type, TDbParamDirection::pdInputOutput, std::move(def)};
}

// The value a procedure's parameter takes: the argument converted to the parameter's
// declared kind, as the server converts an argument. A text becomes a date-time, number,
// money or bit by the server's conversion rules (ServerTextToValue: 'yyyymmdd', ISO dates
// with times, numbers as text); one that does not convert raises the server's error
// (dbeParameterConversion, "Error converting data type varchar to datetime."). Other
// values convert as their kinds do; Null stays Null.
TDbValue DbProcedureArgument(const TDbProcParamDef& AParam, const TDbValue& AValue);

struct TDbProcedureDef {
    QString Name;
    QList<TDbProcParamDef> Params;
    TDbRoutine Routine;
};

// A scalar function callable from SQL: fixed argument count, or -1 for any.
using TDbScalarBody = std::function<TDbValue(const QList<TDbValue>& args)>;
// A scalar function that reads the database: it runs its statements on the session whose
// statement called it, inside that session's transaction, and sees its uncommitted work.
using TDbScalarSessionBody = std::function<TDbValue(TDbSession& session, const QList<TDbValue>& args)>;
struct TDbScalarFunctionDef {
    QString Name;
    int ArgCount = -1;
    TDbScalarBody Body;
    bool Deterministic = true;
    // Used in place of Body when set; such a function is never deterministic.
    TDbScalarSessionBody SessionBody;
    // What the function gives, when a date-time, bit or money: the column of a select
    // that calls it then reads back as that kind, not as the number it travels as.
    TDbDataType ResultType = TDbDataType::dtUnknown;
};

// A table-valued function: SELECT ... FROM Name(arg, ...). Columns are declarations such
// as "Number INTEGER"; every argument must be given.
using TDbTableBody = std::function<QList<QList<TDbValue>>(const QList<TDbValue>& args)>;
// A table-valued function that reads the database, on the session whose statement calls it.
using TDbTableSessionBody = std::function<QList<QList<TDbValue>>(TDbSession& session, const QList<TDbValue>& args)>;
struct TDbTableFunctionDef {
    QString Name;
    QStringList ArgNames;
    QStringList Columns;
    TDbTableBody Body;
    // Used in place of Body when set.
    TDbTableSessionBody SessionBody;
};

// Registration; a second registration under a name replaces the first.
void DbRegisterProcedure(TDbProcedureDef def);
void DbRegisterScalarFunction(TDbScalarFunctionDef def);
void DbRegisterTableFunction(TDbTableFunctionDef def);
// tag: "Class.Method" as the batch's leading comment names it.
void DbRegisterTagHandler(const QString& tag, TDbRoutine handler);
// Changes with every registration of a tag handler: a text found to have no handler keeps
// none while it is the same.
uint64_t DbTagHandlersVersion();

// Takes a procedure out, as a database lacking it answers; the definition it had, nullopt
// when there was none.
std::optional<TDbProcedureDef> DbUnregisterProcedure(const QString& name);

// Look-ups; nullopt when not registered.
std::optional<TDbProcedureDef> DbFindProcedure(const QString& name);
std::optional<TDbRoutine> DbFindTagHandler(const QString& tag);
QList<TDbProcedureDef> DbProcedures();
QList<TDbScalarFunctionDef> DbScalarFunctions();
QList<TDbTableFunctionDef> DbTableFunctions();

// A procedure, function or table name without "dbo." (or "[dbo].") and brackets.
QString DbBareObjectName(const QString& name);

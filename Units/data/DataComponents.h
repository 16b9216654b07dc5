#pragma once
// TExtStoredProc: a call of a stored procedure of the database on a named connection state,
// with parameter tracing, one reconnect-and-retry on a dead connection, and error texts that
// name the procedure, the transaction count and the session's last statement. ExecProc
// runs it for its output parameters; Open runs it and shows its result set as a dataset.
//
//     TExtStoredProc sp(nullptr, "GetNextNumber", state);
//     sp.ParamByName("NumberType").SetAsInteger(3);
//     sp.ExecProc();
//     const int number = sp.ParamByName("Number").AsInteger();
//
//     TExtStoredProc rates(nullptr, "GetRates", state);
//     for (rates.Open(); !rates.Eof(); rates.Next()) ... rates.FieldByName("Price") ...
#include "Platform/database/DbValue.h"
#include "Platform/dataset/QueryDataSet.h"
#include "Platform/rtl/DateTime.h"
#include "Units/data/BaseQuery.h"

class TDbState;

class TExtStoredProc : public TCustomSQLDataSet, public IState {
public:
    // Without AState the read-only default state is bound.
    explicit TExtStoredProc(TObject* AOwner = nullptr);
    TExtStoredProc(TObject* AOwner, const QString& AProcedureName, TDbState* AState, bool Prepare = false);

    TDbState* State() const override { return FState; }
    void SetState(TDbState* Value) override;
    bool TraceEnabled() const { return FTraceEnabled; }
    void SetTraceEnabled(bool Value) { FTraceEnabled = Value; }
    bool ReconnectEnabled() const { return FReconnectEnabled; }
    void SetReconnectEnabled(bool Value) { FReconnectEnabled = Value; }
    bool GetMetadata() const { return FGetMetadata; }
    QString SchemaName() const { return QStringLiteral("dbo"); }
    TDateTime ExecuteStart() const { return FExecuteStart; }
    TDateTime ExecuteEnd() const { return FExecuteEnd; }

    QString StoredProcName() const { return FStoredProcName; }
    // Takes the parameters the database declares for the procedure, when it is known.
    void SetStoredProcName(const QString& Value);
    bool Prepared() const { return FPrepared; }
    void SetPrepared(bool Value) { FPrepared = Value; }

    TParams& Params() { return FParams; }
    TParam& ParamByName(const QString& AName) { return FParams.ParamByName(AName); }

    // Runs the procedure; output parameters and the result set are read afterwards.
    int ExecProc();
    const TDbResultSet& Result() const { return FResult; }
    int ReturnValue() const { return FReturnValue; }

protected:
    // Opening runs the procedure as ExecProc does and reads its result set.
    void InternalOpen() override;

private:
    void ExecuteOnce();
    // The arguments of the next call, in the list kept from the last call when they have
    // the same names in the same order.
    void FillCallArguments();
    void TraceParams(bool AOutput);

    TDateTime FExecuteStart;
    TDateTime FExecuteEnd;
    bool FTraceEnabled = false;
    TDbState* FState = nullptr;
    bool FReconnectEnabled = true;
    bool FGetMetadata = false;
    bool FPrepared = false;
    QString FStoredProcName;
    TParams FParams;
    // The arguments as the last call passed them: a procedure called again and again with
    // the same parameters replaces their values in place.
    TDbParams FCallArguments;
    TDbResultSet FResult;
    int FReturnValue = 0;
};

// Parameters that carry money or floats: values reach the database with 4 decimals.
Currency GetParamAsCurrency(const TParam& Param);
double GetParamAsFloat(const TParam& Param);
void SetParamAsCurrency(TParam& Param, Currency Value);
void SetParamAsFloat(TParam& Param, double Value);

// Whether a traced parameter's value is kept out of the log.
bool IsSecretParamName(const QString& AName);

#include "Units/data/DataComponents.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/Exception.h"
#include "Units/data/BaseQuery.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/data/PreparedCalls.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/foundation/SystemClassComponent.h"

#include <QHash>
#include <QVarLengthArray>
#include <cmath>
#include <mutex>
#include <optional>

namespace {

TFieldType FieldTypeOfDb(TDbDataType AType)
{
    switch (AType) {
    case TDbDataType::dtInteger: return TFieldType::ftInteger;
    case TDbDataType::dtInt64: return TFieldType::ftLargeint;
    case TDbDataType::dtFloat: return TFieldType::ftFloat;
    case TDbDataType::dtCurrency: return TFieldType::ftBCD;
    case TDbDataType::dtBoolean: return TFieldType::ftBoolean;
    case TDbDataType::dtString: return TFieldType::ftString;
    case TDbDataType::dtDateTime: return TFieldType::ftDateTime;
    case TDbDataType::dtBlob: return TFieldType::ftBlob;
    default: return TFieldType::ftUnknown;
    }
}

TParamType ParamTypeOfDb(TDbParamDirection ADirection)
{
    switch (ADirection) {
    case TDbParamDirection::pdOutput: return TParamType::ptOutput;
    case TDbParamDirection::pdInputOutput: return TParamType::ptInputOutput;
    default: return TParamType::ptInput;
    }
}

bool IsInput(const TParam& p)
{
    return p.ParamType() == TParamType::ptInput || p.ParamType() == TParamType::ptInputOutput ||
           p.ParamType() == TParamType::ptUnknown;
}

bool IsOutput(const TParam& p)
{
    return p.ParamType() == TParamType::ptOutput || p.ParamType() == TParamType::ptInputOutput;
}

}   // namespace

bool IsSecretParamName(const QString& AName)
{
    static const char* const words[] = {"password", "pin", "secret", "token"};
    for (const char* w : words)
        if (AName.contains(QLatin1String(w), Qt::CaseInsensitive))
            return true;
    return false;
}

TExtStoredProc::TExtStoredProc(TObject* /*AOwner*/)
{
    SetState(TXState::GetDefaultState());
}

TExtStoredProc::TExtStoredProc(TObject* AOwner, const QString& AProcedureName, TDbState* AState, bool Prepare)
    : TExtStoredProc(AOwner)
{
    if (AState)
        SetState(AState);
    SetStoredProcName(AProcedureName);
    SetPrepared(Prepare);
    if (Prepare)
        PreparedCalls::Count(AProcedureName);
}

namespace PreparedCalls {

namespace {

struct TCounts {
    std::mutex Lock;
    QHash<QString, int> ByProcedure;
};

TCounts& Counts()
{
    static TCounts counts;
    return counts;
}

}   // namespace

void Count(const QString& AProcedureName)
{
    TCounts& counts = Counts();
    const std::lock_guard<std::mutex> lock(counts.Lock);
    ++counts.ByProcedure[AProcedureName.toLower()];
}

int Made(const QString& AProcedureName)
{
    TCounts& counts = Counts();
    const std::lock_guard<std::mutex> lock(counts.Lock);
    return counts.ByProcedure.value(AProcedureName.toLower());
}

}   // namespace PreparedCalls

void TExtStoredProc::SetState(TDbState* Value)
{
    if (!Value) {
        FState = nullptr;
        return;
    }
    const bool wasPrepared = FPrepared;
    FPrepared = false;
    try {
        Value->SQLConnection();
    } catch (const std::exception& e) {
        if (FReconnectEnabled && !Value->IsAlive()) {
            const QString msg = ExceptionMessage(e);
            if (TAbstractLogBase* log = ProcessLog())
                log->Add(TLogEntryType::letError, ClassName() + QStringLiteral(".SetState reconnect"), QString(),
                         QStringLiteral("Msg"), {TLogValue(msg)}, TParamPrintStyle::ppsBasic);
            Value->Reconnect();
        }
    }
    FState = Value;
    FGetMetadata = Value->Writeable();
    FPrepared = wasPrepared;
}

void TExtStoredProc::SetStoredProcName(const QString& Value)
{
    FStoredProcName = Value;
    FParams.Clear();
    if (const auto def = DbFindProcedure(Value))
        for (const TDbProcParamDef& p : def->Params)
            FParams.CreateParam(FieldTypeOfDb(p.DataType), p.Name, ParamTypeOfDb(p.Direction));
}

void TExtStoredProc::TraceParams(bool AOutput)
{
    TAbstractLogBase* log = ProcessLog();
    if (!log || !FTraceEnabled)
        return;
    for (int i = 0; i < FParams.Count(); ++i) {
        const TParam& p = FParams.Items(i);
        if (AOutput ? !IsOutput(p) : !IsInput(p))
            continue;
        // Credentials never reach the log.
        const QString value = IsSecretParamName(p.Name()) ? QStringLiteral("****") : p.AsString();
        log->Add(TLogEntryType::letInfo, ClassName() + QStringLiteral(".ExecProc"),
                 AOutput ? QStringLiteral("Output param") : QStringLiteral("Input param"),
                 QStringLiteral("Parameter;Value"), {TLogValue(p.Name()), TLogValue(value)}, TParamPrintStyle::ppsBasic);
    }
}

void TExtStoredProc::FillCallArguments()
{
    // A parameter the caller never set keeps the procedure's default, as the server keeps
    // it for a parameter the call leaves out; one without a default still travels as Null.
    // The definition is looked up only for a parameter left unset: most calls set them all.
    std::optional<TDbProcedureDef> def;
    bool looked = false;
    const auto hasDefault = [&](const QString& AName) {
        if (!looked) {
            def = DbFindProcedure(FStoredProcName);
            looked = true;
        }
        if (def)
            for (const TDbProcParamDef& d : def->Params)
                if (d.Name.compare(AName, Qt::CaseInsensitive) == 0)
                    return d.Default.has_value();
        return false;
    };
    QVarLengthArray<const TParam*, 16> sent;
    for (int i = 0; i < FParams.Count(); ++i) {
        const TParam& p = FParams.Items(i);
        if (IsInput(p) && (p.Bound() || !hasDefault(p.Name())))
            sent.append(&p);
    }
    // The kept list serves when it holds the same names (the same texts) in the same order.
    const TDbParams& kept = FCallArguments;
    bool same = kept.Count() == sent.size();
    for (int i = 0; same && i < sent.size(); ++i) {
        const QString name = sent[i]->Name();
        const QString& keptName = kept.Item(i).Name;
        same = keptName.size() == name.size() && keptName.constData() == name.constData();
    }
    if (same) {
        for (int i = 0; i < sent.size(); ++i)
            FCallArguments.ValueAt(i) = sent[i]->ToDbValue();
        return;
    }
    TDbParams arguments;
    for (const TParam* p : sent)
        arguments.Set(p->Name(), p->ToDbValue());
    FCallArguments = std::move(arguments);
}

void TExtStoredProc::ExecuteOnce()
{
    TDbSession* session = FState->SQLConnection();
    FillCallArguments();
    TDbStoredProc sp(*session, FStoredProcName, FCallArguments);
    sp.Execute();
    for (int i = 0; i < FParams.Count(); ++i) {
        TParam& p = FParams.Items(i);
        if (IsOutput(p)) {
            const TDbValue v = sp.Output(p.Name());
            if (v.IsNull())
                p.Clear();
            else
                p.SetValue(v.AsVariant());
        }
    }
    FResult = sp.Result();
    FReturnValue = sp.ReturnValue();
}

int TExtStoredProc::ExecProc()
{
    try {
        // A call without a state cannot have run; it fails rather than reporting success.
        if (!FState)
            throw EVelkadoException(ClassName(), QStringLiteral("ExecProc"),
                                    QStringLiteral("No connection state for procedure %1").arg(FStoredProcName));
        TraceParams(false);
        FExecuteStart = Now();
        try {
            ExecuteOnce();
        } catch (const std::exception& e) {
            if (!FReconnectEnabled || FState->IsAlive())
                throw;
            bool inTransaction = false;
            try {
                inTransaction = FState->InTransaction();
            } catch (const std::exception&) {
            }
            const QString msg = ExceptionMessage(e);
            if (TAbstractLogBase* log = ProcessLog())
                log->Add(TLogEntryType::letError, ClassName() + QStringLiteral(".ExecProc Reconnect"), QString(),
                         QStringLiteral("InTransaction;Msg"), {TLogValue(inTransaction), TLogValue(msg)},
                         TParamPrintStyle::ppsBasic);
            FState->Reconnect();
            if (inTransaction || FState->InTransaction())
                throw EBrokenConnectionException(ClassName(), QStringLiteral("ExecProc"),
                                                 QStringLiteral("Broken connection (Command failed)\r") + msg);
            ExecuteOnce();
        }
        FExecuteEnd = Now();
        TraceParams(true);
        return FReturnValue;
    } catch (const std::exception& x) {
        const QString msg = ExceptionMessage(x);
        if (TAbstractLogBase* log = ProcessLog()) {
            const int tranCount = FState ? FState->TransactionCount() : 0;
            log->Add(TLogEntryType::letError, ClassName() + QStringLiteral(".ExecProc"), QStringLiteral("Error Calling SP"),
                     QStringLiteral("ProcName;TranCount;E"), {TLogValue(FStoredProcName), TLogValue(tranCount), TLogValue(msg)},
                     TParamPrintStyle::ppsBasic);
        }
        QString lastSQL;
        if (FState) {
            try {
                lastSQL = FState->SQLConnection()->LastStatement();
            } catch (const std::exception& e2) {
                throw Exception(QStringLiteral("%1.ExecProc Error reading spid and last SQL!\r\r%2\r\rOriginal "
                                               "Exception:\r\n%3")
                                    .arg(ClassName(), ExceptionMessage(e2), msg));
            }
        }
        if (TBaseQuery::GetSQLErrorCode(nullptr, x) == dbeLockTimeOut)
            throw Exception(ClassName() + QStringLiteral(".ExecProc LOCK Exception: ") + msg + QStringLiteral("\rLast SQL:") +
                            lastSQL);
        throw Exception(ClassName() + QStringLiteral(".ExecProc SQL Exception: ") + msg + QStringLiteral("\rLast SQL:") +
                        lastSQL);
    }
}

void TExtStoredProc::InternalOpen()
{
    ExecProc();
    LoadResultSet(FResult);
}

Currency GetParamAsCurrency(const TParam& Param)
{
    return Param.AsCurrency();
}

double GetParamAsFloat(const TParam& Param)
{
    return Param.AsFloat();
}

void SetParamAsCurrency(TParam& Param, Currency Value)
{
    switch (Param.DataType()) {
    case TFieldType::ftBCD:
        Param.SetAsBCD(Value);
        break;
    case TFieldType::ftFMTBcd:
        // Precision 32, scale 4: a Currency holds exactly the 4 decimals.
        Param.SetAsFMTBCD(Value);
        break;
    default:
        Param.SetAsCurrency(Value);
    }
}

void SetParamAsFloat(TParam& Param, double Value)
{
    // Ten-thousandths, halves to even, so that floats reach the database with 4 decimals.
    const double scaled = std::nearbyint(Value * 10000.0);
    SetParamAsCurrency(Param, Currency::FromRaw(int64_t(scaled)));
}

#pragma once
// A stand-in for a report procedure of the database that records what its last call was
// given and answers one row (Done = 1): the kind and value of each argument, in the order of
// the procedure's parameters, as "int 7", "bool 1", "currency 1.25", "text '1,2'",
// "timestamp 2025-03-01 00:00" or "null". The parameters are untyped, so each value keeps
// the kind its caller bound.
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/SysUtils.h"

#include <QStringList>

inline QStringList GRecordedArguments;

inline QString RecordedKindOf(const TDbValue& AValue)
{
    switch (AValue.DataType()) {
    case TDbDataType::dtNull:
        return QStringLiteral("null");
    case TDbDataType::dtInteger:
    case TDbDataType::dtInt64:
        return QStringLiteral("int ") + AValue.AsString();
    case TDbDataType::dtBoolean:
        return QStringLiteral("bool %1").arg(AValue.AsVariant().AsBoolean() ? 1 : 0);
    case TDbDataType::dtCurrency:
        return QStringLiteral("currency ") + AValue.AsString();
    case TDbDataType::dtDateTime:
        return QStringLiteral("timestamp ") + FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), AValue.AsVariant().AsDateTime());
    case TDbDataType::dtString:
        return QStringLiteral("text '") + AValue.AsString() + QLatin1Char('\'');
    default:
        return QStringLiteral("other ") + AValue.AsString();
    }
}

// Registers the stand-in under AName with the parameters given: by name, each with its
// default, which the record shows for a parameter the call leaves out.
inline void RegisterRecordingProcedure(const QString& AName, const QList<TDbProcParamDef>& AParams)
{
    DbRegisterProcedure({AName, AParams, [](TDbCallContext& ACall) {
                             GRecordedArguments.clear();
                             for (int i = 0; i < ACall.Params().Count(); ++i)
                                 GRecordedArguments << RecordedKindOf(ACall.Params().Item(i).Value);
                             TDbResultSet rows;
                             rows.Columns.append(TDbColumn{QStringLiteral("Done"), QStringLiteral("INTEGER"), TDbDataType::dtInteger});
                             rows.Rows.append({TDbValue(1)});
                             ACall.SetResult(rows);
                         }});
}

// Registers the stand-in under AName with AParams untyped parameters (P1, P2, ...).
inline void RegisterRecordingProcedure(const QString& AName, int AParams)
{
    QList<TDbProcParamDef> params;
    for (int i = 1; i <= AParams; ++i)
        params << DbIn(QStringLiteral("P%1").arg(i), TDbDataType::dtUnknown, TDbValue::Null());
    RegisterRecordingProcedure(AName, params);
}

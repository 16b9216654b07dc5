#include "Units/dataclasses/VelkadoExecuterLogFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/DataComponents.h"
#include "Units/foundation/FileLog.h"

void TVelkadoExecuterLogFieldsRec::Clear()
{
    LogType = TLogEntryType::letNone;
    ClassName.clear();
    ProcedureName.clear();
    LogText.clear();
    UserIDNumber = 0;
}

void TVelkadoExecuterLogFX::SelectByDate(TDateTime AFromDate, TDateTime AToDate)
{
    // The time parts are ignored: both days count in full.
    const QString from = FormatDateTime(QStringLiteral("yyyymmdd"), AFromDate) + QStringLiteral(" 00:00:00:000");
    const QString to = FormatDateTime(QStringLiteral("yyyymmdd"), AToDate) + QStringLiteral(" 23:59:59:997");
    SelectSQL().Add(this, QStringLiteral("SelectByDate"), QStringLiteral("SELECT *"));
    SelectSQL().Add(QStringLiteral("FROM VelkadoExecuterLog WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("WHERE VelkadoExecuterLog.DateStamp BETWEEN CONVERT(DATETIME, ") + QuotedStr(from) +
                    QLatin1Char(')'));
    SelectSQL().Add(QStringLiteral("  AND CONVERT(DATETIME, ") + QuotedStr(to) + QLatin1Char(')'));
}

bool TVelkadoExecuterLogFX::WriteToLog(TDbState* AState, const TVelkadoExecuterLogFieldsRec& AData)
{
    TVelkadoExecuterLogFX fx(nullptr, AState);
    fx.Insert();
    fx.Properties->SetLogType(static_cast<int>(AData.LogType));
    fx.Properties->SetClassName_(AData.ClassName);
    fx.Properties->SetProcedureName(AData.ProcedureName);
    fx.Properties->SetFK_UserIDNumber(AData.UserIDNumber);
    fx.Properties->SetLogText(AData.LogText);
    fx.Properties->SetModuleName(AData.ModuleName);
    fx.Properties->SetSessionId(AData.Guid);
    return fx.ExecSQL(false, true) > 0;
}

bool TVelkadoExecuterLogFX::Cleanup(TDbState* AState)
{
    if (!AState)
        return true;
    TExtStoredProc proc(nullptr, QStringLiteral("VelkadoExecuterLogCleanup"), AState);
    proc.ExecProc();
    return true;
}

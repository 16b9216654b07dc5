#include "Units/data/StoredProcCL.h"

#include "Platform/dataset/Field.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseQuery.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/data/DataComponents.h"
#include "Units/foundation/StringCL.h"

namespace {

// Names travel as bound parameters (:Name, :Parameter), so that any text, a quote or a
// character 0 among them, is compared as it stands.
int Count(TDbState* AState, const QStringList& ALines, const QString& AName, const QString& AParameter = {})
{
    TBaseQuery q(nullptr, AState);
    q.SQL().SetText(ALines.join(u'\n'));
    q.ParamByName(QStringLiteral("Name")).SetAsString(AName);
    if (!AParameter.isEmpty())
        q.ParamByName(QStringLiteral("Parameter")).SetAsString(AParameter);
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0)->AsInteger();
}

}   // namespace

void TStoredProcCL::RunMergeIfExists(TDbState* AState, const QString& AStateName, const QString& AProc, const QString& AOldParam,
                                     int AOld, const QString& ANewParam, int ANew)
{
    TDbState* state = AState ? AState : TXState::Get(AStateName, nullptr, true);
    bool ran = false;
    try {
        if (StoredProcExists(state, AProc)) {
            TExtStoredProc sp(nullptr, AProc, state);
            sp.ParamByName(AOldParam).SetAsInteger(AOld);
            sp.ParamByName(ANewParam).SetAsInteger(ANew);
            sp.ExecProc();
            ran = true;
        }
    } catch (...) {
        if (!AState)
            TXState::Drop(state, false);
        throw;
    }
    if (!AState)
        TXState::Drop(state, ran);
}

TDeleteInfo TStoredProcCL::ReadDeleteInfo(TExtStoredProc& AProc)
{
    TDeleteInfo info;
    AProc.Open();
    if (!AProc.IsEmpty()) {
        info.Deleted = AProc.FieldByName(QStringLiteral("Deleted"))->AsInteger();
        info.TotalRowsAffected = AProc.FieldByName(QStringLiteral("TotalRowsAffected"))->AsInteger();
        info.TimeSpent = AProc.FieldByName(QStringLiteral("TimeSpent"))->AsDateTime();
    }
    AProc.Close();
    return info;
}

bool TStoredProcCL::StoredProcExists(TDbState* AState, const QString& AStoredProcName)
{
    if (AStoredProcName.isEmpty())
        return false;
    return Count(AState, {QStringLiteral("SELECT COUNT(*) FROM sysobjects WITH(NOLOCK)"),
                          QStringLiteral("WHERE sysobjects.Name = :Name"),
                          QStringLiteral("AND sysobjects.xType = 'p'")},
                 AStoredProcName) > 0;
}

bool TStoredProcCL::CheckIfParameterExists(TDbState* AState, const QString& AStoredProcName,
                                           const QString& AParameterName)
{
    if (AStoredProcName.isEmpty() || AParameterName.isEmpty())
        return false;
    return Count(AState, {QStringLiteral("SELECT COUNT(*) FROM syscolumns WITH(NOLOCK)"),
                          QStringLiteral("INNER JOIN sysobjects WITH(NOLOCK) ON syscolumns.Id = sysobjects.Id"),
                          QStringLiteral("  AND sysobjects.Name = :Name"),
                          QStringLiteral("  AND syscolumns.Name = :Parameter")},
                 AStoredProcName, u'@' + AParameterName) > 0;
}

QString TSQLCL::GetOldExecutionPlanOption()
{
    return QStringLiteral("OPTION (USE HINT ('FORCE_LEGACY_CARDINALITY_ESTIMATION'))");
}

bool TSQLCL::SQLServerVersion2016OrNewer()
{
    TExtStoredProc sp(nullptr, QStringLiteral("SQLServerVersion2016OrNewer"), TXState::GetDefaultState());
    sp.ExecProc();
    return sp.ParamByName(QStringLiteral("AVersion")).AsBoolean();
}

std::unique_ptr<TDbState> TSQLCL::CreateConnection(const QString& AServerName, const QString& ADatabaseName,
                                                   const QString& AUser_Name, const QString& APassword)
{
    std::unique_ptr<TDbState> connection = CreateDbState(TString::StripBrackets(AServerName));
    TStringList params;
    params.SetValues(QStringLiteral("HostName"), AServerName);
    params.SetValues(QStringLiteral("Database"), ADatabaseName);
    params.SetValues(QStringLiteral("User_Name"), AUser_Name);
    params.SetValues(QStringLiteral("Password"), APassword);
    connection->SetupConnection(QString(), params, false, DefaultLockTimeOut());
    return connection;
}

#include "Units/data/DBProcess.h"

#include "Platform/dataset/Field.h"
#include "Units/data/DBState.h"

#include <QStringList>
#include <cmath>
#include <thread>

namespace {

// The connection list's join; the database name is a parameter, never part of the text.
const char* const DatabaseJoin =
    "  INNER JOIN master..sysdatabases AS MSDB ON MSP.dbid = MSDB.dbid AND MSDB.name = :DatabaseName";

}   // namespace

void TDbProcess::SelectErrorStatus()
{
    SetSQLText(QStringLiteral("/*") + ClassName() + QStringLiteral(".SelectErrorStatus*/SELECT @@ERROR, @@SPID"));
}

int TDbProcess::GetErrorStatus(TDbState* AState)
{
    TDbState* former = State();
    int result = 0;
    try {
        SetState(AState);
        SelectErrorStatus();
        Open();
        if (!IsEmpty()) {
            FError = Fields(0)->AsInteger();
            FSPId = Fields(1)->AsInteger();
            result = FError;
        }
    } catch (const std::exception&) {
        FSPId = -1;
        result = -1;
    }
    Close();
    SetState(former);
    return result;
}

void TDbProcess::SelectVelkadoConnections(const QString& ADatabaseName)
{
    SQL().SetText(QStringList{
        QStringLiteral("/*") + ClassName() +
            QStringLiteral(".SelectVelkadoConnections*/SELECT MSP.spid, MSP.program_name, MSDB.name FROM "
                           "master..sysprocesses AS MSP  WITH (NOLOCK)"),
        QString::fromLatin1(DatabaseJoin),
        QStringLiteral("WHERE MSP.program_name LIKE '%Reception%'"),
        QStringLiteral("  OR MSP.program_name LIKE '%Cashier%'"),
        QStringLiteral("  OR MSP.program_name LIKE '%HotelSetup%'"),
        QStringLiteral("  OR MSP.program_name LIKE '%Management%'"),
        QStringLiteral("  OR MSP.program_name LIKE '%Marketing%'"),
        QStringLiteral("  OR MSP.program_name LIKE '%Reports%'")}
                      .join(u'\n'));
    ParamByName(QStringLiteral("DatabaseName")).SetAsString(ADatabaseName);
}

void TDbProcess::SelectAllConnections(const QString& ADatabaseName)
{
    const int ownSpid = State() ? State()->SPID() : 0;
    SQL().SetText(QStringList{QStringLiteral("/*") + ClassName() +
                                  QStringLiteral(".SelectAllConnections*/SELECT MSP.spid, MSP.program_name, MSDB.name "
                                                 "FROM master..sysprocesses AS MSP WITH (NOLOCK)"),
                              QString::fromLatin1(DatabaseJoin),
                              QStringLiteral("WHERE spid <> ") + QString::number(ownSpid)}
                      .join(u'\n'));
    ParamByName(QStringLiteral("DatabaseName")).SetAsString(ADatabaseName);
}

void TDbProcess::SelectProcessInfo(int SPId)
{
    SQL().SetText(QStringList{
        QStringLiteral("/*") + ClassName() +
            QStringLiteral(".SelectProcessInfo*/SELECT spid, LTRIM(RTRIM(hostprocess)) AS hpid, LTRIM(RTRIM(hostname)) "
                           "AS Terminal"),
        QStringLiteral(", LTRIM(RTRIM((select name from master..sysdatabases  WITH (NOLOCK) where dbid = "
                       "master..sysprocesses.dbid))) as DatabaseName"),
        QStringLiteral(", LTRIM(RTRIM(program_name)) AS Program"),
        QStringLiteral("from master..sysprocesses  WITH (NOLOCK)"),
        QStringLiteral("where spid in ("),
        QStringLiteral("select blocked"),
        QStringLiteral("from master..sysprocesses  WITH (NOLOCK)"),
        QStringLiteral("where blocked <> 0 and spid = :spid)")}
                      .join(u'\n'));
    ParamByName(QStringLiteral("spid")).SetAsInteger(SPId);
}

void TDbProcess::Wait(int AMilliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(AMilliseconds));
}

int TDbProcess::TraceProcessInfo(int SPId, int LockTimeout)
{
    const int pause = int(std::lround(LockTimeout / 10.0));
    constexpr int MaxTries = 8;
    int tries = 0;
    Close();
    SelectProcessInfo(SPId);
    while (tries < MaxTries) {
        Wait(pause);
        ++tries;
        Open();
        if (!IsEmpty())
            break;
        Close();
    }
    return MaxTries - tries;
}

QString TDbProcess::LockInfo() const
{
    if (!Active())
        return QString();
    return QStringList{QStringLiteral("The folio is locked by another user."),
                       QStringLiteral("The folio is read only. Transaction operations are not allowed before the lock "
                                      "is removed."),
                       QStringLiteral("(spid %1; hpid %2)")
                           .arg(FieldByName(QStringLiteral("spid"))->AsString(),
                                FieldByName(QStringLiteral("hpid"))->AsString())}
        .join(u'\r');
}

#include "Units/reservations/LockedReservationRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/os/LockedFile.h"
#include "Platform/os/ProcessSnapshot.h"
#include "Platform/os/SystemInfo.h"
#include "Units/foundation/CurrentModuleCL.h"

#include <QDateTime>

namespace LockedReservationRoutines {

namespace {

const QString KeyCondition = QStringLiteral("ReferenceNumber = :Ref AND GuestNumber = :Guest AND "
                                            "LockedByFunction = :Func AND UserIDNumber = :User");

TDbParams KeyParams(int AReferenceNumber, int AGuestNumber, int ALockedByFunction, int AUserIDNumber)
{
    return {{QStringLiteral("Ref"), AReferenceNumber},
            {QStringLiteral("Guest"), AGuestNumber},
            {QStringLiteral("Func"), ALockedByFunction},
            {QStringLiteral("User"), AUserIDNumber}};
}

QString StartText(int64_t APid)
{
    const QDateTime started = os::ProcessStartTime(APid);
    return started.isValid() ? started.toString(Qt::ISODateWithMs) : QString();
}

// Whether the owner of a row of this host still runs.
bool OwnerAlive(const QString& ASessionFile, int64_t APid, const QString& AStarted)
{
    if (!ASessionFile.isEmpty())
        return os::FileLockHeld(ASessionFile);
    // A process id alone may be given again to another process: its start tells them apart.
    return APid > 0 && os::ProcessInfo(APid).ProcessId == APid && StartText(APid) == AStarted;
}

void CleanUpRoutine(TDbCallContext& ACall)
{
    ACall.SetRowsAffected(CleanUp(ACall.Session()));
}

}   // namespace

void EnsureOwnerTable(TDbSession& ASession)
{
    ASession.Execute(QStringLiteral(
        "IF OBJECT_ID(N'LockedReservationOwners', N'U') IS NULL "
        "CREATE TABLE [LockedReservationOwners] (ReferenceNumber int NOT NULL, GuestNumber smallint NOT NULL, "
        "LockedByFunction tinyint NOT NULL, UserIDNumber int NOT NULL, SessionFile nvarchar(1024) NULL, "
        "HostName nvarchar(255) NULL, ProcessID int NULL, ProcessStarted nvarchar(40) NULL, "
        "PRIMARY KEY (ReferenceNumber, GuestNumber, LockedByFunction, UserIDNumber))"));
}

void InsertOwner(TDbSession& ASession, int AReferenceNumber, int AGuestNumber, int ALockedByFunction, int AUserIDNumber)
{
    EnsureOwnerTable(ASession);
    const int64_t pid = os::CurrentProcessId();
    TDbParams params = KeyParams(AReferenceNumber, AGuestNumber, ALockedByFunction, AUserIDNumber);
    params.Set(QStringLiteral("File"), TCurrentModuleCL::SessionFileName());
    params.Set(QStringLiteral("Host"), os::HostName());
    params.Set(QStringLiteral("Pid"), int(pid));
    params.Set(QStringLiteral("Started"), StartText(pid));
    // A row left by an earlier holder of the same key gives way to this one.
    ASession.Execute(QStringLiteral("DELETE FROM LockedReservationOwners WHERE ") + KeyCondition, params);
    ASession.Execute(QStringLiteral("INSERT INTO LockedReservationOwners (ReferenceNumber, GuestNumber, LockedByFunction, "
                                    "UserIDNumber, SessionFile, HostName, ProcessID, ProcessStarted) "
                                    "VALUES (:Ref, :Guest, :Func, :User, :File, :Host, :Pid, :Started)"),
                     params);
}

void DeleteOwner(TDbSession& ASession, int AReferenceNumber, int AGuestNumber, int ALockedByFunction, int AUserIDNumber)
{
    EnsureOwnerTable(ASession);
    ASession.Execute(QStringLiteral("DELETE FROM LockedReservationOwners WHERE ") + KeyCondition,
                     KeyParams(AReferenceNumber, AGuestNumber, ALockedByFunction, AUserIDNumber));
}

int CleanUp(TDbSession& ASession)
{
    EnsureOwnerTable(ASession);
    const QString host = os::HostName();
    const TDbResultSet owners = ASession.Query(
        QStringLiteral("SELECT ReferenceNumber, GuestNumber, LockedByFunction, UserIDNumber, SessionFile, ProcessID, "
                       "ProcessStarted FROM LockedReservationOwners WHERE HostName = :Host"),
        {{QStringLiteral("Host"), host}});
    int deleted = 0;
    for (const QList<TDbValue>& row : owners.Rows) {
        const QString file = row.at(4).IsNull() ? QString() : row.at(4).AsString();
        const int64_t pid = row.at(5).IsNull() ? 0 : row.at(5).AsInt64();
        const QString started = row.at(6).IsNull() ? QString() : row.at(6).AsString();
        if (OwnerAlive(file, pid, started))
            continue;
        const TDbParams key = KeyParams(row.at(0).AsInteger(), row.at(1).AsInteger(), row.at(2).AsInteger(),
                                        row.at(3).AsInteger());
        deleted += ASession.Execute(QStringLiteral("DELETE FROM LockedReservations WHERE ") + KeyCondition, key);
        ASession.Execute(QStringLiteral("DELETE FROM LockedReservationOwners WHERE ") + KeyCondition, key);
    }
    deleted += ASession.Execute(QStringLiteral(
        "DELETE FROM LockedReservations WHERE NOT EXISTS (SELECT 1 FROM LockedReservationOwners o WHERE "
        "o.ReferenceNumber = LockedReservations.ReferenceNumber AND o.GuestNumber = LockedReservations.GuestNumber AND "
        "o.LockedByFunction = LockedReservations.LockedByFunction AND o.UserIDNumber = LockedReservations.UserIDNumber)"));
    ASession.Execute(QStringLiteral(
        "DELETE FROM LockedReservationOwners WHERE NOT EXISTS (SELECT 1 FROM LockedReservations l WHERE "
        "l.ReferenceNumber = LockedReservationOwners.ReferenceNumber AND l.GuestNumber = LockedReservationOwners.GuestNumber "
        "AND l.LockedByFunction = LockedReservationOwners.LockedByFunction AND "
        "l.UserIDNumber = LockedReservationOwners.UserIDNumber)"));
    return deleted;
}

void TUnitController::Initialization()
{
    DbRegisterProcedure({QStringLiteral("LockedReservationCleanUp"), {}, &CleanUpRoutine});
}

}   // namespace LockedReservationRoutines

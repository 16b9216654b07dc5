#include "Units/data/BaseQuery.h"

#include "Platform/database/DbError.h"

#include "Platform/dataset/Field.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/foundation/SystemClassComponent.h"
#include "Units/schema/DataClasses.h"

#include <QCoreApplication>
#include <QThread>
#include <condition_variable>
#include <thread>

namespace {

const char* const SAsynchronInTransaction =
    "An asynchronous command cannot run inside a transaction: it would not see the transaction's work. "
    "End the transaction first or run the command synchronously.";

void LogStateError(const QString& AMethodName, const QString& AMsg)
{
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(TLogEntryType::letError, AMethodName, QStringLiteral("Msg = %1").arg(AMsg));
    else
        ProcessLogError(AMethodName + QStringLiteral(" Msg = ") + AMsg, QString(), {}, TParamPrintStyle::ppsBasic);
}

std::unique_ptr<TBaseQuery::TFieldExistsSQLCache>& CacheInstance()
{
    static std::unique_ptr<TBaseQuery::TFieldExistsSQLCache> cache;
    return cache;
}

}   // namespace

// ---------------------------------------------------------------------------------------

TBaseQuery::TFieldExistsSQLState TBaseQuery::TFieldExistsSQLCache::Check(const QString& AKey) const
{
    const auto it = Cache.constFind(AKey.toUpper());
    if (it == Cache.constEnd())
        return TFieldExistsSQLState::fessNotInCache;
    return it.value() == 1 ? TFieldExistsSQLState::fessAlive : TFieldExistsSQLState::fessDead;
}

void TBaseQuery::TFieldExistsSQLCache::Store(const QString& AKey, bool AExists)
{
    Cache.insert(AKey.toUpper(), AExists ? 1 : 0);
}

// The worker of an asynchronous command and the signal that it has ended.
struct TBaseQuery::TWorker {
    std::thread Thread;
    std::thread::id Starter;
    uint64_t Serial = 0;
    std::mutex Lock;
    std::condition_variable Ended;
    bool Done = false;
};

TBaseQuery::TBaseQuery(TObject* AOwner, TDbState* AState)
{
    if (auto* owner = dynamic_cast<TComponent*>(AOwner))
        owner->InsertComponent(this);
    SetState(AState ? AState : TXState::GetDefaultState());
}

TBaseQuery::~TBaseQuery()
{
    // A running worker still uses this query; it is not released under it. The end is
    // not announced: there is nobody left to tell.
    if (FWorker && FWorker->Thread.joinable())
        FWorker->Thread.join();
    FWorker.reset();
    FReceiver.reset();
    FActiveExt = false;
}

void TBaseQuery::SetState(TDbState* Value)
{
    if (!Value) {
        FState = nullptr;
        SetSession(nullptr);
        return;
    }
    try {
        SetSession(Value->SQLConnection());
    } catch (const std::exception& e) {
        if (!Value->IsAlive()) {
            LogStateError(ClassName() + QStringLiteral(".SetState reconnect"), ExceptionMessage(e));
            Value->Reconnect();
            try {
                SetSession(Value->SQLConnection());
            } catch (const std::exception&) {
                // Opening reports the connection failure.
            }
        }
    }
    FState = Value;
    FGetMetadata = Value->Writeable();
}

bool TBaseQuery::InProgress()
{
    EndAsynchron(false);
    return FInProgress.load();
}

bool TBaseQuery::Aborted()
{
    EndAsynchron(false);
    return FAborted.load();
}

void TBaseQuery::SetAsynchron(TAsynchronMode Value)
{
    EndAsynchron(false);
    if (FInProgress)
        throw EVelkadoException(ClassName(), QStringLiteral("SetAsync"),
                                QStringLiteral("Invalid attempt to change value while asynchron command in progress"));
    FAsynchron = Value;
}

QString TBaseQuery::AsynchronError() const
{
    std::lock_guard guard(FWorkerLock);
    return FAsynchronError;
}

TDbSession* TBaseQuery::ReadSession()
{
    if (FState)
        SetSession(FState->SQLConnection());
    return Session();
}

bool TBaseQuery::OnWorkerThread() const
{
    return FWorker && FWorker->Thread.get_id() == std::this_thread::get_id();
}

void TBaseQuery::SetActive(bool Value)
{
    // The worker runs its command directly; another thread first meets the end of a
    // command that is over, or waits for one that still runs, unless it was abandoned.
    if (FWorker && !OnWorkerThread() && !EndAsynchron(!FAborted))
        return;
    if (FAborted)
        return;
    if (FAsynchron == TAsynchronMode::amNone || !Value || OnWorkerThread()) {
        TDataSet::SetActive(Value);
        return;
    }
    RunAsynchron(false);
}

int TBaseQuery::DirectExecSQL()
{
    if (FState)
        SetSession(FState->SQLConnection());
    return TSQLQuery::ExecSQL();
}

int TBaseQuery::ExecSQL(bool /*ExecDirect*/)
{
    if (OnWorkerThread())
        return DirectExecSQL();
    if (FWorker && !EndAsynchron(!FAborted))
        return 0;
    if (FAborted)
        return 0;
    if (FAsynchron == TAsynchronMode::amNone)
        return DirectExecSQL();
    RunAsynchron(true);
    return 0;
}

void TBaseQuery::RunAsynchron(bool ADirect)
{
    // The worker runs on a connection of its own, and the engine keeps a transaction on
    // the connection of the thread that began it: inside one the command would not see the
    // transaction's rows, and a write would wait for the lock the transaction holds until
    // it times out. Such a command is refused before anything runs.
    if (FState && (FState->InTransaction() || FState->InOtherTransaction()))
        throw EVelkadoException(ClassName(), ADirect ? QStringLiteral("ExecSQL") : QStringLiteral("Open"),
                                QString::fromLatin1(SAsynchronInTransaction));
    {
        std::lock_guard guard(FWorkerLock);
        FAsynchronError.clear();
        FWorkerException = nullptr;
    }
    // The end is posted to the starting thread, when the process has an event system.
    QObject* receiver = nullptr;
    if (QCoreApplication::instance()) {
        if (FReceiver && FReceiver->thread() != QThread::currentThread())
            FReceiver.release()->deleteLater();
        if (!FReceiver)
            FReceiver = std::make_unique<QObject>();
        receiver = FReceiver.get();
    }
    FInProgress = true;
    FAborted = false;
    FWorker = std::make_unique<TWorker>();
    TWorker* worker = FWorker.get();
    worker->Starter = std::this_thread::get_id();
    worker->Serial = ++FWorkerSerial;
    const uint64_t serial = worker->Serial;
    std::unique_lock started(worker->Lock);   // the worker waits until its thread is known
    worker->Thread = std::thread([this, worker, ADirect, receiver, serial] {
        { std::lock_guard wait(worker->Lock); }
        try {
            if (FState)
                FState->BindToCurrentThread();
            if (ADirect)
                DirectExecSQL();
            else
                TDataSet::SetActive(true);
        } catch (const std::exception& e) {
            std::lock_guard guard(FWorkerLock);
            FAsynchronError = ExceptionMessage(e);
            FWorkerException = std::current_exception();
        }
        // The worker's session goes with it; the state is the starter's again at once.
        SetSession(nullptr);
        if (FState) {
            FState->ReleaseThreadSession();
            FState->BindToThread(worker->Starter);
        }
        {
            std::lock_guard guard(worker->Lock);
            worker->Done = true;
        }
        worker->Ended.notify_all();
        if (receiver)
            QMetaObject::invokeMethod(receiver, [this, serial] {
                if (FWorker && FWorker->Serial == serial)
                    EndAsynchron(false);
            }, Qt::QueuedConnection);
    });
    started.unlock();

    if (FAsynchron != TAsynchronMode::amWait)
        return;
    if (OnBeforeWait)
        OnBeforeWait(this);
    for (;;) {
        {
            std::unique_lock lock(worker->Lock);
            if (worker->Ended.wait_for(lock, std::chrono::milliseconds(300), [&] { return worker->Done || FAborted; }))
                break;
        }
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        // The events may have run the end already.
        if (!FWorker || FWorker->Serial != serial)
            break;
    }
    std::exception_ptr failure;
    {
        std::lock_guard guard(FWorkerLock);
        failure = FWorkerException;
    }
    // An abandoned wait leaves the end to the worker's announcement.
    if (!EndAsynchron(false))
        return;
    // A failed open reaches the waiting caller; an empty, closed query would hide a lock
    // time-out.
    if (failure)
        std::rethrow_exception(failure);
}

bool TBaseQuery::EndAsynchron(bool AWait)
{
    if (!FWorker)
        return true;
    if (FWorker->Starter != std::this_thread::get_id())
        return false;
    {
        std::unique_lock lock(FWorker->Lock);
        if (!FWorker->Done) {
            if (!AWait)
                return false;
            FWorker->Ended.wait(lock, [this] { return FWorker->Done; });
        }
    }
    FinishWorker();
    return true;
}

void TBaseQuery::FinishWorker()
{
    FWorker->Thread.join();
    FWorker.reset();
    if (FState) {
        try {
            SetSession(FState->SQLConnection());
        } catch (const std::exception&) {
            // The next open reports a connection that is gone.
        }
    }
    FInProgress = false;
    FAborted = false;
    if (OnTerminate)
        OnTerminate(this);
}

bool TBaseQuery::GetIdentity(Variant& IdentityValue)
{
    TBaseQuery q(nullptr, FState);
    q.SetSQLText(QStringLiteral("/*") + ClassName() + QStringLiteral(".GetIdentity*/ SELECT @@Identity"));
    q.Open();
    IdentityValue = q.Fields(0)->AsVariant();
    return !IdentityValue.IsNull() && IdentityValue.AsDouble() > 0;
}

bool TBaseQuery::GetRowCount(Variant& RowCount)
{
    TBaseQuery q(nullptr, FState);
    q.SetSQLText(QStringLiteral("/*") + ClassName() + QStringLiteral(".GetRowCount*/ SELECT @@rowcount"));
    q.Open();
    RowCount = q.Fields(0)->AsVariant();
    return true;
}

void TBaseQuery::SelectSQLObjectExist(const QString& AObjectName, TSQLObjectType AObjectType)
{
    // The name as a bound parameter: compared as it stands, whatever it holds.
    SetSQLText(QStringLiteral("SELECT COUNT(*) FROM SysObjects WITH (NOLOCK) WHERE Name = :ObjectName AND xtype = '%1'")
                   .arg(SQLObjectTypeCode(AObjectType)));
    ParamByName(QStringLiteral("ObjectName")).SetAsString(AObjectName);
}

TBaseQuery::TFieldExistsSQLCache& TBaseQuery::FieldExistsCache()
{
    auto& cache = CacheInstance();
    if (!cache)
        cache = std::make_unique<TFieldExistsSQLCache>();
    return *cache;
}

bool TBaseQuery::FieldExistsSQL(const QString& AFieldName, const QString& ATableName)
{
    const QString key = AFieldName + u';' + ATableName;
    TFieldExistsSQLCache& cache = FieldExistsCache();
    switch (cache.Check(key)) {
    case TFieldExistsSQLState::fessAlive:
        return true;
    case TFieldExistsSQLState::fessDead:
        return false;
    case TFieldExistsSQLState::fessNotInCache:
        break;
    }
    TBaseQuery q(nullptr, TXState::GetDefaultState());
    q.SetSQLText(QStringLiteral("SELECT DISTINCT SysColumns.Name FROM SysColumns WITH(NOLOCK) INNER JOIN SysObjects "
                                "WITH(NOLOCK) ON SysColumns.ID = SysObjects.ID WHERE SysObjects.Name = :TableName AND "
                                "SysColumns.Name = :FieldName"));
    q.ParamByName(QStringLiteral("TableName")).SetAsString(ATableName);
    q.ParamByName(QStringLiteral("FieldName")).SetAsString(AFieldName);
    q.Open();
    const bool exists = !q.IsEmpty() && !q.FieldByName(QStringLiteral("Name"))->IsNull();
    cache.Store(key, exists);
    return exists;
}

namespace {

// The numbers the data-access layer reacts to; any other number on a dead connection
// counts as the lost connection.
bool IsClassifiedNumber(int ANumber)
{
    switch (ANumber) {
    case dbeLockTimeOut:
    case dbeDatabaseInUse:
    case dbeDeadlockVictim:
    case dbeConnectionFailure:
    case dbeLoginFailed:
        return true;
    default:
        return false;
    }
}

}   // namespace

int TBaseQuery::GetSQLErrorCode(TDbState* AState, const std::exception& E)
{
    const auto* database = dynamic_cast<const EDatabaseError*>(&E);
    if (!database)
        return GetSQLErrorCode(AState, ExceptionMessage(E));
    if (IsClassifiedNumber(database->Number()))
        return database->Number();
    if (AState && !AState->IsAlive())
        return sqlConnectionLost;
    return database->Number();
}

int TBaseQuery::GetSQLErrorCode(TDbState* AState, const QString& ASqlMsg)
{
    if (ASqlMsg.contains(u"Lock request time out"))
        return dbeLockTimeOut;
    if (ASqlMsg.contains(u"is already open and can only have one user at a time"))
        return dbeDatabaseInUse;
    if (ASqlMsg.contains(u"deadlock was detected"))
        return dbeDeadlockVictim;
    if (ASqlMsg.contains(u"General network error") || ASqlMsg.contains(u"SQL Server does not exist or access denied") ||
        ASqlMsg.contains(u"Connection failure"))
        return dbeConnectionFailure;
    if (ASqlMsg.contains(u"Login failed for user"))
        return dbeLoginFailed;
    if (AState && !AState->IsAlive())
        return sqlConnectionLost;
    return 0;
}

// ---------------------------------------------------------------------------------------

TValidateDataSet::TValidateDataSet(TObject* /*AOwner*/)
{
    FieldDefs().Add(QStringLiteral("DataSetName"), TFieldType::ftString, 64);
    FieldDefs().Add(QStringLiteral("RecordNo"), TFieldType::ftInteger);
    FieldDefs().Add(QStringLiteral("ErrorCode"), TFieldType::ftInteger);
    FieldDefs().Add(QStringLiteral("Fields"), TFieldType::ftString, 255);
    CreateDataSet();
}

QString TValidateDataSet::DataSetName() const
{
    return FieldByName(QStringLiteral("DataSetName"))->AsString();
}

int TValidateDataSet::RecordNo() const
{
    return FieldByName(QStringLiteral("RecordNo"))->AsInteger();
}

int TValidateDataSet::ErrorCode() const
{
    return FieldByName(QStringLiteral("ErrorCode"))->AsInteger();
}

QString TValidateDataSet::Fields() const
{
    return FieldByName(QStringLiteral("Fields"))->AsString();
}

void TValidateDataSet::ErrorAdd(const QString& ADataSetName, int ARecordNo, int AErrorCode, const QString& AFields)
{
    if (ErrorExist(ADataSetName, ARecordNo, AErrorCode))
        return;
    AppendRecord({Variant(ADataSetName), Variant(ARecordNo), Variant(AErrorCode), Variant(AFields)});
}

bool TValidateDataSet::ErrorExist(const QString& ADataSetName, int ARecordNo, int AErrorCode)
{
    return Locate(QStringLiteral("DataSetName;RecordNo;ErrorCode"),
                  QList<Variant>{Variant(ADataSetName), Variant(ARecordNo), Variant(AErrorCode)});
}

bool TValidateDataSet::ErrorsExist(const QString& ADataSetName, int ARecordNo)
{
    return Locate(QStringLiteral("DataSetName;RecordNo"), QList<Variant>{Variant(ADataSetName), Variant(ARecordNo)});
}

int TValidateDataSet::ErrorDeleteAll(const QString& ADataSetName, int ARecordNo)
{
    int result = 0;
    SetFilter(QStringLiteral("(DataSetName=") + QuotedStr(ADataSetName) + QStringLiteral(") AND (RecordNo=") +
              QString::number(ARecordNo) + u')');
    try {
        SetFiltered(true);
        result = RecordCount();
        First();
        while (!IsEmpty())
            Delete();
    } catch (...) {
        SetFiltered(false);
        SetFilter(QString());
        throw;
    }
    SetFiltered(false);
    SetFilter(QString());
    return result;
}

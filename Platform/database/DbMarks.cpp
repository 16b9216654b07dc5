#include "Platform/database/DbMarks.h"

#include "Platform/database/DbError.h"
#include "Platform/database/DbInternal.h"
#include "Platform/database/DbLockWait.h"

#include <QFileInfo>
#include <QHash>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

// The marks of one database: its marks file, or the marks themselves for an in-memory one.
struct TDbMarkStore {
    QString FileName;   // empty for an in-memory database
    // In memory: the writer's lock, held while a step runs, and the values' own lock, which
    // a reader takes without waiting for a writer's step.
    std::timed_mutex WriterLock;
    std::mutex ValuesLock;
    QHash<QString, int64_t> Values;
};

namespace {

const char* const SMarksSuffix = ".sequences";

// One thread's connection to one marks file; the store it serves may go first.
struct TMarksConnection {
    std::weak_ptr<TDbMarkStore> Store;
    sqlite3* Db = nullptr;
    TDbLockWait Wait;
    TMarksConnection() = default;
    TMarksConnection(const TMarksConnection&) = delete;
    TMarksConnection& operator=(const TMarksConnection&) = delete;
    ~TMarksConnection()
    {
        if (Db)
            sqlite3_close_v2(Db);
    }
};

// Connections are opened once per thread and database and closed when the thread ends.
thread_local std::vector<std::unique_ptr<TMarksConnection>> ThreadConnections;

std::shared_ptr<TDbMarkStore> StoreOf(TDbSession& ASession)
{
    TDbEngineShared& engine = DbConnectionOf(ASession).Engine();
    std::lock_guard lock(engine.Lock);
    if (!engine.Marks) {
        auto store = std::make_shared<TDbMarkStore>();
        if (!engine.Keeper)
            store->FileName = DbMarksFileName(engine.FileName);
        engine.Marks = std::move(store);
    }
    return engine.Marks;
}

void Exec(sqlite3* ADb, const char* ASQL)
{
    const int rc = sqlite3_exec(ADb, ASQL, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        RaiseLibraryError(rc, QString::fromUtf8(sqlite3_errmsg(ADb)));
}

sqlite3* ConnectionFor(const std::shared_ptr<TDbMarkStore>& AStore, int ALockTimeOut)
{
    auto& list = ThreadConnections;
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& c) { return c->Store.expired(); }), list.end());
    for (const auto& c : list)
        if (c->Store.lock() == AStore) {
            c->Wait.SetTimeOut(ALockTimeOut);
            return c->Db;
        }
    auto conn = std::make_unique<TMarksConnection>();
    conn->Store = AStore;
    const int rc = sqlite3_open_v2(AStore->FileName.toUtf8().constData(), &conn->Db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        RaiseLibraryError(rc, QString::fromUtf8(sqlite3_errmsg(conn->Db)));
    sqlite3_extended_result_codes(conn->Db, 1);
    conn->Wait.Install(conn->Db);
    conn->Wait.SetTimeOut(ALockTimeOut);
    // A committed mark must survive a crash of the machine too: every commit is synced.
    Exec(conn->Db, "PRAGMA journal_mode=WAL");
    Exec(conn->Db, "PRAGMA synchronous=FULL");
    Exec(conn->Db, "CREATE TABLE IF NOT EXISTS Marks (Name TEXT PRIMARY KEY, Mark INTEGER NOT NULL)");
    list.push_back(std::move(conn));
    return list.back()->Db;
}

int64_t ReadFileMark(sqlite3* ADb, const QString& AKey)
{
    int64_t mark = 0;
    DbForEachRow(ADb, "SELECT Mark FROM Marks WHERE Name = ?1", AKey,
                 [&](sqlite3_stmt* stmt) { mark = sqlite3_column_int64(stmt, 0); });
    return mark;
}

int64_t AdvanceInMemory(TDbMarkStore& AStore, int ALockTimeOut, const QString& AKey,
                        const std::function<int64_t(int64_t)>& AStep)
{
    std::unique_lock writer(AStore.WriterLock, std::defer_lock);
    if (ALockTimeOut < 0)
        writer.lock();
    else if (!writer.try_lock_for(std::chrono::milliseconds(ALockTimeOut)))
        throw EDatabaseError(dbeLockTimeOut, QString::fromLatin1(SLockRequestTimeOut));
    int64_t mark;
    {
        std::lock_guard values(AStore.ValuesLock);
        mark = AStore.Values.value(AKey, 0);
    }
    const int64_t result = AStep(mark);
    std::lock_guard values(AStore.ValuesLock);
    AStore.Values[AKey] = std::max(mark, result);
    return result;
}

}   // namespace

QString DbMarksFileName(const QString& ADatabaseFileName)
{
    return QFileInfo(ADatabaseFileName).absoluteFilePath() + QString::fromLatin1(SMarksSuffix);
}

int64_t DbAdvanceMark(TDbSession& ASession, const QString& AKey, const std::function<int64_t(int64_t AMark)>& AStep)
{
    const std::shared_ptr<TDbMarkStore> store = StoreOf(ASession);
    if (store->FileName.isEmpty())
        return AdvanceInMemory(*store, ASession.LockTimeOut(), AKey, AStep);
    sqlite3* db = ConnectionFor(store, ASession.LockTimeOut());
    // The write lock first, so that the mark read is the one this step raises.
    Exec(db, "BEGIN IMMEDIATE");
    try {
        const int64_t mark = ReadFileMark(db, AKey);
        const int64_t result = AStep(mark);
        if (result > mark)
            DbForEachRow(db,
                         QStringLiteral("INSERT INTO Marks (Name, Mark) VALUES (?1, ?2) "
                                        "ON CONFLICT (Name) DO UPDATE SET Mark = excluded.Mark"),
                         {AKey, QString::number(result)}, [](sqlite3_stmt*) {});
        Exec(db, "COMMIT");
        return result;
    } catch (...) {
        if (!sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

int64_t DbReadMark(TDbSession& ASession, const QString& AKey)
{
    const std::shared_ptr<TDbMarkStore> store = StoreOf(ASession);
    if (store->FileName.isEmpty()) {
        std::lock_guard values(store->ValuesLock);
        return store->Values.value(AKey, 0);
    }
    return ReadFileMark(ConnectionFor(store, ASession.LockTimeOut()), AKey);
}

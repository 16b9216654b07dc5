#include "Platform/database/DbEngine.h"

#include "Platform/database/DbError.h"
#include "Platform/database/DbInternal.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/database/DbSchemaChange.h"
#include "Platform/database/DbTranslate.h"
#include "Platform/database/ServerFunctions.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>
#include <QSysInfo>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <climits>

namespace {

// Process-wide lists behind the process list and the database list of the catalogue.
struct TProcessState {
    std::mutex Lock;
    QList<TDbSessionData*> Sessions;
    QList<TDbEngineShared*> Engines;
    int NextSpid = 51;        // the server numbers user sessions above 50
    int NextDatabaseId = 5;   // and user databases from 5
    int NextMemoryId = 1;
};

TProcessState& Process()
{
    static TProcessState state;
    return state;
}

QString Quoted(const QString& name)
{
    QString n = name;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

QString TransactionSavepoint(int spid)
{
    return QStringLiteral("tran_%1").arg(spid);
}

QString UserSavepoint(int spid, const QString& name)
{
    return QStringLiteral("sp_%1_%2").arg(spid).arg(name.toLower());
}

}   // namespace

void RaiseLibraryError(int rc, const QString& message)
{
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        throw EDatabaseError(dbeLockTimeOut, QString::fromLatin1(SLockRequestTimeOut), rc);
    if (primary == SQLITE_CANTOPEN || primary == SQLITE_NOTADB)
        throw EDatabaseError(dbeConnectionFailure, QString::fromLatin1(SConnectionFailure), rc);
    throw EDatabaseError(dbeGeneral, message, rc);
}

// ---------------------------------------------------------------------------------------
// Engine

TDbEngineShared::~TDbEngineShared()
{
    {
        std::lock_guard lock(Process().Lock);
        Process().Engines.removeOne(this);
    }
    if (Keeper)
        sqlite3_close_v2(Keeper);
}

std::shared_ptr<TDbConnection> TDbEngineShared::ConnectionOfThisThread()
{
    std::lock_guard lock(Lock);
    const auto id = std::this_thread::get_id();
    for (auto it = Connections.begin(); it != Connections.end();) {
        if (it->second.expired())
            it = Connections.erase(it);
        else
            ++it;
    }
    auto found = Connections.find(id);
    if (found != Connections.end())
        if (auto conn = found->second.lock())
            return conn;
    auto conn = std::make_shared<TDbConnection>(*this);
    Connections[id] = conn;
    return conn;
}

TDbEngine::TDbEngine(const QString& fileName, bool createIfMissing, const QString& databaseName)
    : FShared(std::make_shared<TDbEngineShared>())
{
    static std::once_flag shipped;
    std::call_once(shipped, DbRegisterEngineProcedures);
    TDbEngineShared& e = *FShared;
    e.FileName = fileName;
    e.CreateIfMissing = createIfMissing;
    const bool memory = fileName == u":memory:";
    {
        std::lock_guard lock(Process().Lock);
        e.DatabaseId = Process().NextDatabaseId++;
        if (memory)
            e.OpenName = QStringLiteral("file:/velkado-memory-%1-%2?vfs=memdb")
                             .arg(QCoreApplication::applicationPid())
                             .arg(Process().NextMemoryId++);
        Process().Engines.append(&e);
    }
    if (!memory)
        e.OpenName = QStringLiteral("file:") + QString::fromUtf8(QUrl::toPercentEncoding(QFileInfo(fileName).absoluteFilePath(), "/"));
    e.DatabaseName = !databaseName.isEmpty() ? databaseName
                     : memory                ? QStringLiteral("main")
                                             : QFileInfo(fileName).completeBaseName();
    if (memory) {
        // An in-memory database lives while a connection holds it.
        const int rc = sqlite3_open_v2(e.OpenName.toUtf8().constData(), &e.Keeper,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr);
        if (rc != SQLITE_OK)
            RaiseLibraryError(SQLITE_CANTOPEN, QString());
    }
}

TDbEngine::~TDbEngine() = default;

std::unique_ptr<TDbSession> TDbEngine::CreateSession(const QString& programName)
{
    auto data = std::make_unique<TDbSessionData>();
    data->Engine = FShared;
    data->Conn = FShared->ConnectionOfThisThread();
    data->Thread = std::this_thread::get_id();
    data->HostName = QSysInfo::machineHostName();
    data->ProgramName = programName;
    TDbSessionData* raw = data.get();
    std::unique_ptr<TDbSession> session(new TDbSession(std::move(data)));
    raw->Owner = session.get();
    {
        std::lock_guard lock(Process().Lock);
        raw->Spid = Process().NextSpid++;
        Process().Sessions.append(raw);
    }
    return session;
}

QString TDbEngine::FileName() const
{
    return FShared->FileName;
}

QString TDbEngine::DatabaseName() const
{
    return FShared->DatabaseName;
}

int TDbEngine::DatabaseId() const
{
    return FShared->DatabaseId;
}

QString TDbEngine::ProductVersion()
{
    return QStringLiteral("%1.0.0.0").arg(CompatibilityLevel / 10);
}

QString TDbEngine::VersionText()
{
    return QStringLiteral("Embedded database engine for SQL Server 2016 (%1) on SQLite %2")
        .arg(ProductVersion(), QString::fromLatin1(sqlite3_libversion()));
}

QList<TDbSessionInfo> DbLiveSessions()
{
    std::lock_guard lock(Process().Lock);
    QList<TDbSessionInfo> result;
    for (TDbSessionData* s : Process().Sessions) {
        TDbSessionInfo info;
        info.Spid = s->Spid;
        info.DatabaseId = s->Engine->DatabaseId;
        info.DatabaseName = s->Engine->DatabaseName;
        info.HostName = s->HostName;
        std::lock_guard infoLock(s->InfoLock);
        info.ProgramName = s->ProgramName;
        info.LastStatement = s->LastStatement;
        result.append(info);
    }
    return result;
}

QList<QPair<QString, int>> DbLiveDatabases()
{
    std::lock_guard lock(Process().Lock);
    QList<QPair<QString, int>> result;
    for (TDbEngineShared* e : Process().Engines)
        result.append({e->DatabaseName, e->DatabaseId});
    return result;
}

// ---------------------------------------------------------------------------------------
// Physical connection

namespace {

void UpdateHook(void* arg, int op, const char* /*database*/, const char* table, sqlite3_int64 rowid)
{
    if (op != SQLITE_INSERT)
        return;
    auto* conn = static_cast<TDbConnection*>(arg);
    if (!conn->InsertSeen || conn->LastInsertTable != QLatin1StringView(table))
        conn->LastInsertTable = QString::fromUtf8(table);
    conn->LastInsertRowId = rowid;
    conn->InsertSeen = true;
}

}   // namespace

TDbConnection::TDbConnection(TDbEngineShared& engine) : FEngine(engine)
{
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    if (engine.CreateIfMissing || engine.Keeper)
        flags |= SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(engine.OpenName.toUtf8().constData(), &FDb, flags, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(FDb);
        FDb = nullptr;
        throw EDatabaseError(dbeConnectionFailure, QString::fromLatin1(SConnectionFailure), rc);
    }
    sqlite3_extended_result_codes(FDb, 1);
    sqlite3_busy_handler(
        FDb, [](void* conn, int tries) { return static_cast<TDbConnection*>(conn)->WaitForLock(tries); }, this);
    try {
        // Reading the journal mode reads the file's header: a file that is no database
        // fails here, as a connection failure.
        Exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        Exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    } catch (const EDatabaseError& e) {
        sqlite3_close_v2(FDb);
        FDb = nullptr;
        throw EDatabaseError(dbeConnectionFailure, QString::fromLatin1(SConnectionFailure), e.NativeCode());
    }
    RegisterServerFunctions(FDb, &Settings);
    DbRegisterConnectionFunctions(FDb, this);
    DbRegisterCatalogue(FDb, this);
    sqlite3_update_hook(FDb, &UpdateHook, this);
}

TDbConnection::~TDbConnection()
{
    ClearCache();
    if (FDb)
        sqlite3_close_v2(FDb);
}

void TDbConnection::Raise(int rc) const
{
    RaiseLibraryError(rc, QString::fromUtf8(sqlite3_errmsg(FDb)));
}

void TSqliteStmtFinalizer::operator()(sqlite3_stmt* stmt) const noexcept
{
    sqlite3_finalize(stmt);
}

void DbForEachRow(sqlite3* db, const char* sql, const QString& arg, const std::function<void(sqlite3_stmt*)>& row)
{
    DbForEachRow(db, QString::fromUtf8(sql), arg.isNull() ? QStringList() : QStringList{arg}, row);
}

void DbForEachRow(sqlite3* db, const QString& sql, const QStringList& args, const std::function<void(sqlite3_stmt*)>& row)
{
    sqlite3_stmt* raw = nullptr;
    const QByteArray text = sql.toUtf8();
    const int prepared = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &raw, nullptr);
    const TSqliteStmt stmt(raw);
    if (prepared != SQLITE_OK)
        RaiseLibraryError(prepared, QString::fromUtf8(sqlite3_errmsg(db)));
    for (int i = 0; i < args.size(); ++i) {
        const QByteArray a = args.at(i).toUtf8();
        const int bound = sqlite3_bind_text(stmt.get(), i + 1, a.constData(), int(a.size()), SQLITE_TRANSIENT);
        if (bound != SQLITE_OK)
            RaiseLibraryError(bound, QString::fromUtf8(sqlite3_errmsg(db)));
    }
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
        row(stmt.get());
    if (rc != SQLITE_DONE)
        RaiseLibraryError(rc, QString::fromUtf8(sqlite3_errmsg(db)));
}

QString DbColumnText(sqlite3_stmt* stmt, int column)
{
    const auto* t = static_cast<const char16_t*>(sqlite3_column_text16(stmt, column));
    return t ? QString::fromUtf16(t, sqlite3_column_bytes16(stmt, column) / int(sizeof(char16_t))) : QString();
}

void TDbConnection::Exec(const QString& sql)
{
    char* error = nullptr;
    const int rc = sqlite3_exec(FDb, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString message = error ? QString::fromUtf8(error) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(error);
        RaiseLibraryError(rc, message);
    }
}

TDbConnection::TPrepared TDbConnection::Prepare(const QString& text)
{
    TPrepared result;
    const auto it = FCache.find(text);
    const bool cached = it != FCache.end();
    if (cached && !sqlite3_stmt_busy(it->second.Stmt.get())) {
        result.Stmt = it->second.Stmt.get();
        result.Consumed = it->second.Consumed;
        return result;
    }
    sqlite3_stmt* raw = nullptr;
    const void* tail = nullptr;
    const auto* start = reinterpret_cast<const char16_t*>(text.utf16());
    const int rc = sqlite3_prepare16_v3(FDb, start, int(text.size() * sizeof(char16_t)),
                                        cached ? 0 : SQLITE_PREPARE_PERSISTENT, &raw, &tail);
    TSqliteStmt stmt(raw);
    if (rc != SQLITE_OK)
        Raise(rc);
    result.Consumed = tail ? int(static_cast<const char16_t*>(tail) - start) : int(text.size());
    result.Stmt = stmt.get();
    if (!stmt)
        return result;
    if (cached) {
        result.Owned = std::move(stmt);   // the cached one is running in an outer call
        return result;
    }
    if (FCache.size() >= 500)
        ClearCache();
    FCache.emplace(text, TCached{std::move(stmt), result.Consumed});
    return result;
}

void TDbConnection::ClearCache()
{
    FCache.clear();
    FIdentityTables.clear();
    FColumnTypes.clear();
}

std::shared_ptr<const TTsqlBatch> TDbConnection::Translate(const QString& sql)
{
    return FEngine.Translations.Get(sql, this);
}

const TDbConnection::TTableColumns& TDbConnection::TableColumns(const QString& table)
{
    const QString key = table.toLower();
    auto it = FColumnTypes.find(key);
    if (it == FColumnTypes.end()) {
        TTableColumns columns;
        DbForEachRow(FDb, "SELECT name, type FROM pragma_table_info(?1)", table, [&](sqlite3_stmt* stmt) {
            const QString column = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            columns.Names << column;
            columns.Types.insert(column.toLower(), QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))));
        });
        it = FColumnTypes.insert(key, columns);
    }
    return *it;
}

QString TDbConnection::ColumnType(const QString& table, const QString& column)
{
    return TableColumns(table).Types.value(column.toLower());
}

QStringList TDbConnection::Columns(const QString& table)
{
    return TableColumns(table).Names;
}

void TDbConnection::ApplyLockTimeOut(int milliseconds)
{
    FBusyTimeOut = milliseconds;
}

int TDbConnection::WaitForLock(int tries)
{
    // The library's own wait sleeps longer and longer between tries, up to 100 ms: a waiter
    // can then miss every short moment in which a writer that starts again at once (a run
    // of number draws of another process) leaves the lock free, and time out although the
    // lock was free again and again. Trying every millisecond hands the lock on, as the
    // server's lock queue does.
    if (FBusyTimeOut == 0 || FBusyTimeOut < -1)
        return 0;
    const auto now = std::chrono::steady_clock::now();
    if (tries == 0)
        FBusySince = now;
    else if (FBusyTimeOut > 0 && now - FBusySince >= std::chrono::milliseconds(FBusyTimeOut))
        return 0;
    sqlite3_sleep(1);
    return 1;
}

bool TDbConnection::TableHasIdentity(const QString& table)
{
    const QString key = table.toLower();
    const auto it = FIdentityTables.constFind(key);
    if (it != FIdentityTables.constEnd())
        return *it;
    // An identity column is a key column that aliases the row number: the table's only
    // key column, declared INTEGER.
    int keys = 0;
    bool integer = false;
    DbForEachRow(FDb, "SELECT type FROM pragma_table_info(?1) WHERE pk > 0", table, [&](sqlite3_stmt* stmt) {
        ++keys;
        integer = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)))
                      .compare(u"INTEGER", Qt::CaseInsensitive) == 0;
    });
    const bool identity = keys == 1 && integer;
    FIdentityTables.insert(key, identity);
    return identity;
}

// ---------------------------------------------------------------------------------------
// Statement text: session control and procedure calls

namespace {

TDbValue ConvertTo(const TDbValue& value, TDbDataType type)
{
    if (value.IsNull() || type == TDbDataType::dtUnknown || type == value.DataType())
        return value;
    try {
        switch (type) {
        case TDbDataType::dtInteger: return TDbValue::Integer(value.AsInteger());
        case TDbDataType::dtInt64: return TDbValue::Int64(value.AsInt64());
        case TDbDataType::dtFloat: return TDbValue::Float(value.AsFloat());
        case TDbDataType::dtCurrency: return TDbValue::Money(value.AsCurrency());
        case TDbDataType::dtBoolean: return TDbValue::Boolean(value.AsBoolean());
        case TDbDataType::dtString: return TDbValue::String(value.AsString());
        case TDbDataType::dtDateTime: return TDbValue::DateTime(value.AsDateTime());
        case TDbDataType::dtBlob: return TDbValue::Blob(value.AsBlob());
        default: return value;
        }
    } catch (const Exception& e) {
        throw EDatabaseError(dbeGeneral, e.Message());
    }
}

struct TProcArg {
    QString Name;             // for @Name = value, else empty
    TDbValue Value;
    QString OutputTarget;     // the name under which an OUTPUT value is handed back
    bool IsDefault = false;   // DEFAULT: the procedure's default
};

}   // namespace

// ---------------------------------------------------------------------------------------
// Session

TDbConnection& DbConnectionOf(TDbSession& ASession)
{
    ASession.D->CheckThread();
    return *ASession.D->Conn;
}

void TDbSessionData::CheckThread() const
{
    if (std::this_thread::get_id() != Thread)
        throw EDatabaseError(dbeGeneral, QStringLiteral("A database session is used by the thread that created it only"));
}

namespace {

// Runs batches for one session on its thread's connection.
class TBatchRunner {
public:
    TBatchRunner(TDbSessionData& s) : S(s), C(*s.Conn) {}

    TDbBatchResult Run(const QString& sql, TDbParams& params);
    TDbResultSet CallProcedure(const TDbProcedureDef& def, const QList<TProcArg>& args, TDbParams& outParams,
                               bool writeAllOutputs, int& returnValue, int& rowsAffected);

    // Transactions
    void Begin(const QString& name);
    void Commit();
    void Rollback();
    void Save(const QString& name);
    void RollbackTo(const QString& name);
    void Release(const QString& name);

private:
    TDbSessionData& S;
    TDbConnection& C;

    QStringList FLocalCursors;   // LOCAL cursors of the batch that runs, deallocated when it ends

    // A translated batch in a scope of its own: its table variables and local cursors end
    // with it.
    void RunProgram(const TTsqlBatch& program, TDbParams& params, TDbParams& vars, TDbBatchResult& batch);
    // The interpreter of a translated batch; false when RETURN ended it.
    bool RunNodes(const std::vector<TTsqlNode>& nodes, TDbParams& params, TDbParams& vars, TDbBatchResult& batch);
    // Dynamic SQL: EXEC(text) and sp_executesql run the text as a batch of its own, which
    // sees the caller's temporary tables but not its variables.
    void RunExecSql(const TTsqlNode& node, TDbParams& params, TDbParams& vars, TDbBatchResult& batch);
    void RunCursorNode(const TTsqlNode& node, TDbParams& params, TDbParams& vars, TDbBatchResult& batch);
    TDbValue ArgValue(const TTsqlExecArg& a, TDbParams& params, TDbParams& vars);
    // columnKinds: the kinds of the select's columns as the translation knows them, for the
    // expressions that carry no declared type (see TTsqlNode::ColumnKinds).
    void RunSql(const QString& sql, TDbParams& params, TDbParams& vars, TDbBatchResult& batch,
                const QList<TDbDataType>* columnKinds = nullptr);
    // The first value of the first row of a SELECT, Null when no row comes.
    TDbValue Evaluate(const QString& sql, TDbParams& params, TDbParams& vars);
    void RunExecNode(const TTsqlNode& node, TDbParams& params, TDbParams& vars, TDbBatchResult& batch);
    void InputBuffer(int spid, TDbBatchResult& batch);
    void RunStatement(sqlite3_stmt* stmt, TDbParams& params, const TDbParams* vars, TDbBatchResult& batch,
                      const QList<TDbDataType>* columnKinds = nullptr);
    // Runs statement while holding the database's write lock.
    template <typename F>
    void WithWriteLock(F&& statement);
    int OwnEntry(const char* action);
};

template <typename F>
void TBatchRunner::WithWriteLock(F&& statement)
{
    // An open transaction of this thread holds the write lock already (its outermost
    // level began with BEGIN IMMEDIATE).
    if (!C.Stack.isEmpty() || !sqlite3_get_autocommit(C.Db())) {
        statement();
        return;
    }
    // Otherwise the statement gets a transaction of its own, begun as Begin begins one,
    // so that a writer of another thread makes it wait for its lock time-out and another
    // thread cannot write until it has ended.
    C.ApplyLockTimeOut(S.LockTimeOut);
    C.Exec(QStringLiteral("BEGIN IMMEDIATE"));
    auto rollBack = [this] {
        if (sqlite3_get_autocommit(C.Db()))
            return;   // the library has ended it already
        try {
            C.Exec(QStringLiteral("ROLLBACK"));
        } catch (const EDatabaseError&) {
        }
    };
    try {
        statement();
        C.Exec(QStringLiteral("COMMIT"));
    } catch (...) {
        rollBack();
        throw;
    }
}

int TBatchRunner::OwnEntry(const char* action)
{
    for (int i = C.Stack.size() - 1; i >= 0; --i) {
        if (C.Stack[i].Session != &S)
            continue;
        if (i != C.Stack.size() - 1) {
            throw EDatabaseError(
                dbeTransactionOrder,
                QStringLiteral("Session %1 cannot %2 its transaction while the transaction of session %3, begun later "
                               "on the same thread, is still open")
                    .arg(S.Spid)
                    .arg(QString::fromLatin1(action))
                    .arg(C.Stack.last().Session->Spid));
        }
        return i;
    }
    throw EDatabaseError(dbeGeneral, QStringLiteral("Session %1 holds no transaction on its connection").arg(S.Spid));
}

void TBatchRunner::Begin(const QString& name)
{
    if (!S.LostReason.isEmpty())
        throw EDatabaseError(dbeGeneral, std::exchange(S.LostReason, QString()));
    if (S.TranCount > 0) {
        ++S.TranCount;
        return;
    }
    C.ApplyLockTimeOut(S.LockTimeOut);
    if (C.Stack.isEmpty()) {
        // Taking the write lock at the start makes a second writer wait here, for its
        // lock time-out, rather than fail in the middle of its work.
        C.Exec(QStringLiteral("BEGIN IMMEDIATE"));
        C.Stack.append({&S, QString()});
    } else {
        const QString sp = TransactionSavepoint(S.Spid);
        C.Exec(QStringLiteral("SAVEPOINT ") + Quoted(sp));
        C.Stack.append({&S, sp});
    }
    S.TranCount = 1;
    S.TranName = name;
    S.Savepoints.clear();
}

void TBatchRunner::Commit()
{
    if (!S.LostReason.isEmpty())
        throw EDatabaseError(dbeGeneral, std::exchange(S.LostReason, QString()));
    if (S.TranCount == 0)
        throw EDatabaseError(dbeCommitWithoutBegin,
                             QStringLiteral("The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION."));
    if (S.TranCount > 1) {
        --S.TranCount;
        return;
    }
    const int i = OwnEntry("commit");
    const QString sp = C.Stack[i].Savepoint;
    C.Exec(sp.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + Quoted(sp));
    C.Stack.removeAt(i);
    S.TranCount = 0;
    S.Savepoints.clear();
}

void TBatchRunner::Rollback()
{
    if (!S.LostReason.isEmpty() && S.TranCount == 0) {
        S.LostReason.clear();
        return;
    }
    if (S.TranCount == 0)
        throw EDatabaseError(dbeRollbackWithoutBegin,
                             QStringLiteral("The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION."));
    const int i = OwnEntry("roll back");
    const QString sp = C.Stack[i].Savepoint;
    if (sp.isEmpty())
        C.Exec(QStringLiteral("ROLLBACK"));
    else
        C.Exec(QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(Quoted(sp)));
    C.Stack.removeAt(i);
    S.TranCount = 0;
    S.Savepoints.clear();
}

void TBatchRunner::Save(const QString& name)
{
    if (S.TranCount == 0)
        throw EDatabaseError(dbeSaveWithoutTransaction,
                             QStringLiteral("Cannot issue SAVE TRANSACTION when there is no active transaction."));
    OwnEntry("save a point in");
    C.Exec(QStringLiteral("SAVEPOINT ") + Quoted(UserSavepoint(S.Spid, name)));
    S.Savepoints.append(name.toLower());
}

void TBatchRunner::RollbackTo(const QString& name)
{
    if (S.TranCount == 0)
        throw EDatabaseError(dbeRollbackWithoutBegin,
                             QStringLiteral("The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION."));
    const int at = S.Savepoints.lastIndexOf(name.toLower());
    if (at < 0) {
        // The name of the transaction itself rolls back all of it.
        if (!S.TranName.isEmpty() && S.TranName.compare(name, Qt::CaseInsensitive) == 0) {
            Rollback();
            return;
        }
        throw EDatabaseError(dbeNoSavepoint,
                             QStringLiteral("Cannot roll back %1. No transaction or savepoint of that name was found.").arg(name));
    }
    OwnEntry("roll back");
    // The savepoint stays, as on the server: it can be rolled back to again.
    C.Exec(QStringLiteral("ROLLBACK TO ") + Quoted(UserSavepoint(S.Spid, name)));
    S.Savepoints = S.Savepoints.mid(0, at + 1);
}

void TBatchRunner::Release(const QString& name)
{
    const int at = S.Savepoints.lastIndexOf(name.toLower());
    if (S.TranCount == 0 || at < 0)
        throw EDatabaseError(dbeNoSavepoint,
                             QStringLiteral("Cannot roll back %1. No transaction or savepoint of that name was found.").arg(name));
    OwnEntry("release a point in");
    C.Exec(QStringLiteral("RELEASE ") + Quoted(UserSavepoint(S.Spid, name)));
    S.Savepoints = S.Savepoints.mid(0, at);
}

void TBatchRunner::InputBuffer(int spid, TDbBatchResult& batch)
{
    TDbResultSet rs;
    rs.Columns = {{QStringLiteral("EventType"), {}, TDbDataType::dtString},
                  {QStringLiteral("Parameters"), {}, TDbDataType::dtInteger},
                  {QStringLiteral("EventInfo"), {}, TDbDataType::dtString}};
    for (const TDbSessionInfo& info : DbLiveSessions())
        if (info.Spid == spid)
            rs.Rows.append({TDbValue(QStringLiteral("Language Event")), TDbValue(0), TDbValue(info.LastStatement)});
    S.RowCount = rs.RowCount();
    batch.Result = std::move(rs);
}

// A variable the batch did not declare is taken from the statement's parameters, so that
// callers may pass @-named values as they pass :-named ones.
const TDbValue* FindVariable(const QString& name, const TDbParams& params, const TDbParams& vars)
{
    int i = vars.IndexOf(name);
    if (i >= 0)
        return &vars.Item(i).Value;
    i = params.IndexOf(name);
    return i >= 0 ? &params.Item(i).Value : nullptr;
}

void SetVariable(const QString& name, const TDbValue& value, TDbParams& params, TDbParams& vars)
{
    if (vars.IndexOf(name) >= 0)
        vars.Set(name, value);
    else
        params.Set(name, value, TDbParamDirection::pdInputOutput);
}

void TBatchRunner::RunExecNode(const TTsqlNode& node, TDbParams& params, TDbParams& vars, TDbBatchResult& batch)
{
    const auto def = DbFindProcedure(node.Name);
    if (!def)
        throw EDatabaseError(dbeUnknownProcedure, QStringLiteral("Could not find stored procedure '%1'.").arg(node.Name));
    QList<TProcArg> args;
    for (const TTsqlExecArg& a : node.Args) {
        TProcArg arg;
        arg.Name = a.Name;
        if (a.Kind == TTsqlExecArg::akDefault)
            arg.IsDefault = true;
        else
            arg.Value = ArgValue(a, params, vars);
        if (a.Output)
            arg.OutputTarget = a.Ref;
        args.append(arg);
    }
    TDbParams outputs;
    int returnValue = 0;
    int rows = 0;
    TDbResultSet rs = CallProcedure(*def, args, outputs, false, returnValue, rows);
    for (const TTsqlExecArg& a : node.Args) {
        if (!a.Output || outputs.IndexOf(a.Ref) < 0)
            continue;
        const TDbValue value = outputs.Value(a.Ref);
        if (a.Kind == TTsqlExecArg::akParam)
            params.Set(a.Ref, value, TDbParamDirection::pdInputOutput);
        else
            SetVariable(a.Ref, value, params, vars);
    }
    if (!node.ReturnTarget.isEmpty())
        SetVariable(node.ReturnTarget, TDbValue(returnValue), params, vars);
    batch.RowsAffected += rows;
    if (!node.InsertTarget.isEmpty()) {
        // INSERT INTO t EXEC: the procedure's rows go into the table.
        if (!rs.IsEmpty() && rs.RowCount() > 0) {
            QStringList marks;
            for (int c = 1; c <= rs.ColumnCount(); ++c)
                marks << QStringLiteral("?%1").arg(c);
            TDbParams rowParams;
            const QString insert = QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(node.InsertTarget, marks.join(u','));
            for (const auto& row : std::as_const(rs.Rows)) {
                rowParams.Clear();
                for (int c = 0; c < row.size(); ++c)
                    rowParams.Set(QStringLiteral("c%1").arg(c + 1), row[c]);
                TDbBatchResult scratch;
                RunSql(insert, rowParams, vars, scratch);
            }
            batch.RowsAffected += rs.RowCount();
        }
        S.RowCount = rs.RowCount();
        return;
    }
    if (!rs.IsEmpty()) {
        S.RowCount = rs.RowCount();
        batch.Result = std::move(rs);
    } else {
        S.RowCount = rows;
    }
}

TDbValue TBatchRunner::ArgValue(const TTsqlExecArg& a, TDbParams& params, TDbParams& vars)
{
    switch (a.Kind) {
    case TTsqlExecArg::akValue: return a.Value;
    case TTsqlExecArg::akExpression: return Evaluate(a.Ref, params, vars);
    case TTsqlExecArg::akParam: {
        const int i = params.IndexOf(a.Ref);
        return i >= 0 ? params.Item(i).Value : TDbValue();
    }
    case TTsqlExecArg::akVariable:
        if (const TDbValue* v = FindVariable(a.Ref, params, vars))
            return *v;
        return {};
    case TTsqlExecArg::akDefault: break;
    }
    return {};
}

void TBatchRunner::RunExecSql(const TTsqlNode& node, TDbParams& params, TDbParams& vars, TDbBatchResult& batch)
{
    QList<TDbValue> values;
    for (const TTsqlExecArg& a : node.Args)
        values << ArgValue(a, params, vars);
    if (values.value(0).IsNull())
        return;   // EXEC of a NULL text does nothing, as on the server
    const QString text = values[0].AsString();
    TDbParams innerVars;
    QList<TTsqlParameterDef> defs;
    if (values.size() >= 2 && !values[1].IsNull())
        defs = TsqlParameterDefinitions(values[1].AsString());
    QList<bool> given(defs.size(), false);
    QStringList outputs(defs.size());   // the caller's variable that receives each output
    for (int i = 2; i < node.Args.size(); ++i) {
        const TTsqlExecArg& a = node.Args[i];
        int d = i - 2;
        if (!a.Name.isEmpty()) {
            d = -1;
            for (int k = 0; k < defs.size(); ++k)
                if (defs[k].Name.compare(a.Name, Qt::CaseInsensitive) == 0)
                    d = k;
            if (d < 0)
                throw EDatabaseError(dbeGeneral, QStringLiteral("@%1 is not a parameter for procedure sp_executesql.").arg(a.Name));
        }
        if (d >= defs.size())
            throw EDatabaseError(dbeTooManyArguments,
                                 QStringLiteral("Procedure or function sp_executesql has too many arguments specified."));
        // The value takes the declared type, as an assignment converts it.
        TDbParams one;
        one.Set(QStringLiteral("v"), values[i]);
        TDbParams none;
        const TDbValue converted = Evaluate(QStringLiteral("SELECT SQLCAST(?1, '%1')").arg(QString(defs[d].Type).replace(u'\'', QStringLiteral("''"))), one, none);
        innerVars.Set(defs[d].Name, converted);
        given[d] = true;
        if (a.Output && defs[d].Output)
            outputs[d] = a.Ref;
    }
    for (int d = 0; d < defs.size(); ++d)
        if (!given[d])
            throw EDatabaseError(dbeMissingArgument,
                                 QStringLiteral("The parameterized query '(%1)' expects the parameter '@%2', which was not supplied.")
                                     .arg(values[1].AsString(), defs[d].Name));
    const std::shared_ptr<const TTsqlBatch> program = C.Translate(text);
    TDbParams innerParams;   // the caller's :parameters are not the text's
    RunProgram(*program, innerParams, innerVars, batch);
    for (int d = 0; d < defs.size(); ++d)
        if (!outputs[d].isEmpty())
            SetVariable(outputs[d], innerVars.Value(defs[d].Name), params, vars);
}

void TBatchRunner::RunCursorNode(const TTsqlNode& node, TDbParams& params, TDbParams& vars, TDbBatchResult& batch)
{
    switch (node.Kind) {
    case TTsqlNodeKind::nkDeclareCursor:
        DbDeclareCursor(S, node.Name, node.Sql, node.Number & cfScroll);
        if (node.Number & cfLocal)
            FLocalCursors << node.Name;
        break;
    case TTsqlNodeKind::nkOpenCursor: {
        const QString select = DbCursorToOpen(S, node.Name).Sql;
        TDbBatchResult rows;
        RunSql(select, params, vars, rows);
        DbOpenCursor(S, node.Name, std::move(rows.Result));
        break;
    }
    case TTsqlNodeKind::nkFetch: {
        const int n = node.Sql.isEmpty() ? 0 : Evaluate(node.Sql, params, vars).AsInteger();
        const QList<TDbValue>* row = DbFetchCursor(S, node.Name, TTsqlFetch(node.Number), n);
        const TDbCursor& cursor = S.Cursors[node.Name.toLower()];
        if (node.Targets.isEmpty()) {
            // A fetch without INTO returns the row.
            TDbResultSet rs;
            rs.Columns = cursor.Rows.Columns;
            if (row)
                rs.Rows.append(*row);
            batch.Result = std::move(rs);
            break;
        }
        if (node.Targets.size() != cursor.Rows.ColumnCount())
            throw EDatabaseError(dbeCursorIntoCount, QStringLiteral("Cursorfetch: The number of variables declared in the INTO "
                                                                    "list must match that of selected columns."));
        if (!row)
            break;
        // The values take the variables' declared types.
        TDbParams values;
        for (int c = 0; c < row->size(); ++c)
            values.Set(QStringLiteral("c%1").arg(c + 1), (*row)[c]);
        TDbBatchResult converted;
        RunSql(node.Convert, values, vars, converted);
        const QList<TDbValue>& assigned = converted.Result.Rows.value(0);
        for (int c = 0; c < node.Targets.size() && c < assigned.size(); ++c)
            SetVariable(node.Targets[c], assigned[c], params, vars);
        S.RowCount = 1;
        break;
    }
    case TTsqlNodeKind::nkCloseCursor: DbCloseCursor(S, node.Name); break;
    case TTsqlNodeKind::nkDeallocateCursor:
        DbDeallocateCursor(S, node.Name);
        FLocalCursors.removeAll(node.Name);
        break;
    default: break;
    }
}

TDbResultSet TBatchRunner::CallProcedure(const TDbProcedureDef& def, const QList<TProcArg>& args, TDbParams& outParams,
                                         bool writeAllOutputs, int& returnValue, int& rowsAffected)
{
    if (args.size() > def.Params.size())
        throw EDatabaseError(dbeTooManyArguments,
                             QStringLiteral("Procedure or function %1 has too many arguments specified.").arg(def.Name));
    TDbParams procParams;
    QList<QString> outputTargets(def.Params.size());
    for (int i = 0; i < def.Params.size(); ++i) {
        const TDbProcParamDef& p = def.Params[i];
        const TProcArg* given = nullptr;
        for (const TProcArg& a : args)
            if (!a.Name.isEmpty() && a.Name.compare(p.Name, Qt::CaseInsensitive) == 0)
                given = &a;
        if (!given && i < args.size() && args[i].Name.isEmpty())
            given = &args[i];
        if (given && given->IsDefault)
            given = nullptr;
        TDbValue value;
        if (given) {
            value = given->Value;
            outputTargets[i] = given->OutputTarget;
        } else if (p.Default) {
            value = *p.Default;
        } else if (p.Direction != TDbParamDirection::pdOutput) {
            throw EDatabaseError(dbeMissingArgument,
                                 QStringLiteral("Procedure or function '%1' expects parameter '@%2', which was not supplied.")
                                     .arg(def.Name, p.Name));
        }
        procParams.Set(p.Name, ConvertTo(value, p.DataType), p.Direction);
    }
    for (const TProcArg& a : args)
        if (!a.Name.isEmpty() && procParams.IndexOf(a.Name) < 0)
            throw EDatabaseError(dbeGeneral,
                                 QStringLiteral("@%1 is not a parameter for procedure %2.").arg(a.Name, def.Name));

    TDbCallContext ctx(*S.Owner, procParams);
    try {
        def.Routine(ctx);
    } catch (const EDatabaseError&) {
        throw;
    } catch (const Exception& e) {
        throw EDatabaseError(dbeGeneral, e.Message());
    } catch (const std::exception& e) {
        throw EDatabaseError(dbeGeneral, QString::fromUtf8(e.what()));
    }
    for (int i = 0; i < def.Params.size(); ++i) {
        const TDbProcParamDef& p = def.Params[i];
        if (p.Direction == TDbParamDirection::pdInput)
            continue;
        const TDbValue value = ConvertTo(procParams.Value(p.Name), p.DataType);
        if (writeAllOutputs)
            outParams.Set(p.Name, value, p.Direction);
        else if (!outputTargets[i].isEmpty())
            outParams.Set(outputTargets[i], value, TDbParamDirection::pdInputOutput);
    }
    returnValue = ctx.ReturnValue();
    rowsAffected = ctx.RowsAffected();
    return std::move(ctx.Result());
}

// The library's result code of the bind.
int BindValue(sqlite3_stmt* stmt, int index, const TDbValue& v)
{
    switch (v.DataType()) {
    case TDbDataType::dtNull:
    case TDbDataType::dtUnknown:
        return sqlite3_bind_null(stmt, index);
    case TDbDataType::dtInteger:
    case TDbDataType::dtInt64:
        return sqlite3_bind_int64(stmt, index, v.AsInt64());
    case TDbDataType::dtBoolean:
        return sqlite3_bind_int(stmt, index, v.AsBoolean() ? 1 : 0);
    case TDbDataType::dtFloat:
    case TDbDataType::dtDateTime:
        return sqlite3_bind_double(stmt, index, v.AsFloat());
    case TDbDataType::dtCurrency:
        return sqlite3_bind_double(stmt, index, v.AsCurrency().ToDouble());
    case TDbDataType::dtString: {
        const QString s = v.AsString();
        return sqlite3_bind_text16(stmt, index, s.utf16(), int(s.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
    }
    case TDbDataType::dtBlob: {
        const QByteArray b = v.AsBlob();
        return sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    }
    return SQLITE_MISUSE;
}

TDbValue ColumnValue(sqlite3_stmt* stmt, int col, TDbDataType declared)
{
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER: {
        const int64_t i = sqlite3_column_int64(stmt, col);
        switch (declared) {
        case TDbDataType::dtBoolean: return TDbValue::Boolean(i != 0);
        case TDbDataType::dtDateTime: return TDbValue::DateTime(TDateTime(double(i)));
        case TDbDataType::dtCurrency: return TDbValue::Money(Currency::FromRaw(i * Currency::Scale));
        case TDbDataType::dtFloat: return TDbValue::Float(double(i));
        case TDbDataType::dtInt64: return TDbValue::Int64(i);
        default: return (i >= INT_MIN && i <= INT_MAX) ? TDbValue::Integer(int(i)) : TDbValue::Int64(i);
        }
    }
    case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(stmt, col);
        switch (declared) {
        case TDbDataType::dtBoolean: return TDbValue::Boolean(d != 0);
        case TDbDataType::dtDateTime: return TDbValue::DateTime(TDateTime(d));
        case TDbDataType::dtCurrency: return TDbValue::Money(Currency(d));
        default: return TDbValue::Float(d);
        }
    }
    case SQLITE_TEXT: {
        const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(stmt, col));
        const int bytes = sqlite3_column_bytes16(stmt, col);
        return TDbValue::String(QString::fromUtf16(text, bytes / int(sizeof(char16_t))));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, col));
        const QByteArray bytes(data, sqlite3_column_bytes(stmt, col));
        if (declared == TDbDataType::dtString)
            return TDbValue::String(QString::fromUtf8(bytes));
        return TDbValue::Blob(bytes);
    }
    default:
        return TDbValue::Null();
    }
}

bool IsSchemaChange(sqlite3_stmt* stmt)
{
    const char* sql = sqlite3_sql(stmt);
    while (sql && *sql && (isspace(static_cast<unsigned char>(*sql)) || *sql == '('))
        ++sql;
    return sql && (strncasecmp(sql, "CREATE", 6) == 0 || strncasecmp(sql, "DROP", 4) == 0 || strncasecmp(sql, "ALTER", 5) == 0);
}

void TBatchRunner::RunStatement(sqlite3_stmt* stmt, TDbParams& params, const TDbParams* vars, TDbBatchResult& batch,
                                const QList<TDbDataType>* columnKinds)
{
    sqlite3* db = C.Db();
    // The statement ended its last run with a reset, which reported any failure then.
    sqlite3_reset(stmt);
    const int paramCount = sqlite3_bind_parameter_count(stmt);
    static const TDbParams noVariables;
    static const TDbValue null;
    for (int i = 1; i <= paramCount; ++i) {
        const char* pname = sqlite3_bind_parameter_name(stmt, i);
        const TDbValue* value = nullptr;
        if (pname && pname[0] == '@') {
            // A variable holds Null until it is set, as on the server.
            value = FindVariable(QString::fromUtf8(pname + 1), params, vars ? *vars : noVariables);
            if (!value)
                value = &null;
        } else if (pname && (pname[0] == ':' || pname[0] == '$')) {
            const int index = params.IndexOf(QString::fromUtf8(pname + 1));
            value = index >= 0 ? &params.Item(index).Value : nullptr;
        } else if (i <= params.Count()) {
            value = &params.Item(i - 1).Value;   // a positional parameter
        }
        // A parameter nobody set is a misspelt or forgotten name, never a silent Null: a
        // caller that means Null sets Null.
        if (!value)
            throw EDatabaseError(dbeParameterNotSet,
                                 QStringLiteral("No value given for parameter '%1'.")
                                     .arg(pname ? QString::fromUtf8(pname) : QString::number(i)));
        const int bound = BindValue(stmt, i, *value);
        if (bound != SQLITE_OK)
            C.Raise(bound);
    }
    const int64_t changesBefore = sqlite3_total_changes64(db);
    C.InsertSeen = false;
    const int columns = sqlite3_column_count(stmt);
    TDbResultSet rs;
    QList<TDbDataType> declared;
    if (columns > 0) {
        rs.Columns.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            TDbColumn col;
            col.Name = QString::fromUtf16(static_cast<const char16_t*>(sqlite3_column_name16(stmt, c)));
            col.DeclaredType = QString::fromUtf8(sqlite3_column_decltype(stmt, c));
            col.DataType = DbDataTypeOfDeclared(col.DeclaredType);
            // The library stores date-times, bits and money as numbers: an expression of
            // those kinds reads back as the server returns it when the translation knows it.
            if (col.DataType == TDbDataType::dtUnknown && columnKinds && columnKinds->size() == columns) {
                const TDbDataType kind = columnKinds->at(c);
                if (kind == TDbDataType::dtDateTime || kind == TDbDataType::dtBoolean || kind == TDbDataType::dtCurrency)
                    col.DataType = kind;
            }
            declared.append(col.DataType);
            rs.Columns.append(col);
        }
    }
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            if (columns > 0) {
                QList<TDbValue> row;
                row.reserve(columns);
                for (int c = 0; c < columns; ++c)
                    row.append(ColumnValue(stmt, c, declared[c]));
                rs.Rows.append(std::move(row));
            }
            continue;
        }
        if (rc == SQLITE_DONE)
            break;
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_reset(stmt);
        RaiseLibraryError(rc, message);
    }
    const bool readOnly = sqlite3_stmt_readonly(stmt);
    sqlite3_reset(stmt);
    if (C.InsertSeen && C.TableHasIdentity(C.LastInsertTable))
        S.Identity = C.LastInsertRowId;
    if (columns > 0) {
        // An expression column takes its kind from its first value.
        for (int c = 0; c < columns; ++c) {
            if (rs.Columns[c].DataType != TDbDataType::dtUnknown)
                continue;
            for (const auto& row : std::as_const(rs.Rows))
                if (!row[c].IsNull()) {
                    rs.Columns[c].DataType = row[c].DataType();
                    break;
                }
        }
        S.RowCount = rs.RowCount();
        batch.Result = std::move(rs);
    } else if (!readOnly) {
        const int changes = sqlite3_total_changes64(db) != changesBefore ? int(sqlite3_changes64(db)) : 0;
        batch.RowsAffected += changes;
        S.RowCount = changes;
        if (IsSchemaChange(stmt))
            C.ClearCache();
    } else {
        S.RowCount = 0;
    }
}

TDbBatchResult TBatchRunner::Run(const QString& sql, TDbParams& params)
{
    TDbBatchResult batch;
    const QString tag = StatementTag(sql);
    if (!tag.isEmpty()) {
        if (const auto handler = DbFindTagHandler(tag)) {
            TDbCallContext ctx(*S.Owner, params, sql);
            try {
                (*handler)(ctx);
            } catch (const EDatabaseError&) {
                throw;
            } catch (const Exception& e) {
                throw EDatabaseError(dbeGeneral, e.Message());
            } catch (const std::exception& e) {
                throw EDatabaseError(dbeGeneral, QString::fromUtf8(e.what()));
            }
            batch.Result = std::move(ctx.Result());
            batch.RowsAffected = ctx.RowsAffected();
            S.RowCount = batch.Result.IsEmpty() ? batch.RowsAffected : batch.Result.RowCount();
            return batch;
        }
    }
    const std::shared_ptr<const TTsqlBatch> program = C.Translate(sql);
    TDbParams vars;
    RunProgram(*program, params, vars, batch);
    return batch;
}

void TBatchRunner::RunProgram(const TTsqlBatch& program, TDbParams& params, TDbParams& vars, TDbBatchResult& batch)
{
    const QStringList outerCursors = std::exchange(FLocalCursors, {});
    auto endScope = [&] {
        for (const QString& table : program.TableVariables) {
            try {
                C.Exec(QStringLiteral("DROP TABLE IF EXISTS temp.") + Quoted(table));
            } catch (const EDatabaseError&) {
            }
        }
        for (const QString& cursor : std::as_const(FLocalCursors))
            S.Cursors.remove(cursor.toLower());
        FLocalCursors = outerCursors;
    };
    try {
        RunNodes(program.Nodes, params, vars, batch);
    } catch (...) {
        endScope();
        throw;
    }
    endScope();
}

void TBatchRunner::RunSql(const QString& sql, TDbParams& params, TDbParams& vars, TDbBatchResult& batch,
                          const QList<TDbDataType>* columnKinds)
{
    // The server's schema changes that the library has no statement for.
    if (DbRunSchemaChange(C, sql)) {
        S.RowCount = 0;
        return;
    }
    const TDbConnection::TPrepared prepared = C.Prepare(sql);
    if (prepared.Stmt)
        RunStatement(prepared.Stmt, params, &vars, batch, columnKinds);
}

TDbValue TBatchRunner::Evaluate(const QString& sql, TDbParams& params, TDbParams& vars)
{
    TDbBatchResult scratch;
    RunSql(sql, params, vars, scratch);
    const TDbResultSet& rs = scratch.Result;
    return rs.RowCount() > 0 && rs.ColumnCount() > 0 ? rs.Value(0, 0) : TDbValue::Null();
}

bool TBatchRunner::RunNodes(const std::vector<TTsqlNode>& nodes, TDbParams& params, TDbParams& vars, TDbBatchResult& batch)
{
    for (const TTsqlNode& node : nodes) {
        switch (node.Kind) {
        case TTsqlNodeKind::nkSql: {
            auto run = [&] {
                if (node.Targets.isEmpty()) {
                    RunSql(node.Sql, params, vars, batch, &node.ColumnKinds);
                } else {
                    // SELECT @x = ...: the variables take the values of the last row, which
                    // the rows before it may have built on (SetBatchVariable).
                    TDbBatchResult scratch;
                    C.AssignedVariables.clear();
                    RunSql(node.Sql, params, vars, scratch, &node.ColumnKinds);
                    C.AssignedVariables.clear();
                    const TDbResultSet& rs = scratch.Result;
                    if (rs.RowCount() > 0)
                        for (int c = 0; c < node.Targets.size() && c < rs.ColumnCount(); ++c)
                            SetVariable(node.Targets[c], rs.Rows.last()[c], params, vars);
                }
            };
            if (node.WriteLock)
                WithWriteLock(run);
            else
                run();
            break;
        }
        case TTsqlNodeKind::nkDeclare:
            vars.Set(node.Targets.value(0), node.Sql.isEmpty() ? TDbValue::Null() : Evaluate(node.Sql, params, vars));
            break;
        case TTsqlNodeKind::nkSet:
            SetVariable(node.Targets.value(0), Evaluate(node.Sql, params, vars), params, vars);
            S.RowCount = 1;
            break;
        case TTsqlNodeKind::nkIf: {
            const TDbValue v = Evaluate(node.Sql, params, vars);
            const bool yes = !v.IsNull() && v.AsInteger() != 0;
            if (!RunNodes(yes ? node.Then : node.Else, params, vars, batch))
                return false;
            break;
        }
        case TTsqlNodeKind::nkWhile:
            while (true) {
                const TDbValue v = Evaluate(node.Sql, params, vars);
                if (v.IsNull() || v.AsInteger() == 0)
                    break;
                if (!RunNodes(node.Then, params, vars, batch))
                    return false;
            }
            break;
        case TTsqlNodeKind::nkBlock:
            if (!RunNodes(node.Then, params, vars, batch))
                return false;
            break;
        case TTsqlNodeKind::nkBeginTran: Begin(node.Name); S.RowCount = 0; break;
        case TTsqlNodeKind::nkCommit: Commit(); S.RowCount = 0; break;
        case TTsqlNodeKind::nkRollback:
            if (node.Name.isEmpty())
                Rollback();
            else
                RollbackTo(node.Name);
            S.RowCount = 0;
            break;
        case TTsqlNodeKind::nkSave: Save(node.Name); S.RowCount = 0; break;
        case TTsqlNodeKind::nkRelease: Release(node.Name); S.RowCount = 0; break;
        case TTsqlNodeKind::nkLockTimeOut: {
            int ms = node.Number;
            if (!node.Sql.isEmpty()) {
                const TDbValue v = Evaluate(node.Sql, params, vars);
                ms = v.IsNull() ? -1 : v.AsInteger();
            }
            S.LockTimeOut = ms < 0 ? -1 : ms;
            C.ApplyLockTimeOut(S.LockTimeOut);
            S.RowCount = 0;
            break;
        }
        case TTsqlNodeKind::nkExec: RunExecNode(node, params, vars, batch); break;
        case TTsqlNodeKind::nkInputBuffer: InputBuffer(node.Number, batch); break;
        case TTsqlNodeKind::nkReturn: return false;
        case TTsqlNodeKind::nkRaiseError:
            if (node.Number >= 11)
                throw EDatabaseError(dbeGeneral, Evaluate(node.Sql, params, vars).AsString());
            break;
        case TTsqlNodeKind::nkNoOp: S.RowCount = 0; break;
        case TTsqlNodeKind::nkGo: vars.Clear(); break;
        case TTsqlNodeKind::nkDateFirst: {
            const int day = node.Sql.isEmpty() ? node.Number : Evaluate(node.Sql, params, vars).AsInteger();
            if (day < 1 || day > 7)
                throw EDatabaseError(dbeGeneral, QStringLiteral("SET DATEFIRST %1 is out of range.").arg(day));
            S.DateFirst = day;
            C.Settings.DateFirst = day;
            S.RowCount = 0;
            break;
        }
        case TTsqlNodeKind::nkDeclareCursor:
        case TTsqlNodeKind::nkOpenCursor:
        case TTsqlNodeKind::nkFetch:
        case TTsqlNodeKind::nkCloseCursor:
        case TTsqlNodeKind::nkDeallocateCursor: RunCursorNode(node, params, vars, batch); break;
        case TTsqlNodeKind::nkExecSql: RunExecSql(node, params, vars, batch); break;
        }
    }
    return true;
}

// Marks the session's statement as the one running on the shared connection.
class TCurrentSession {
public:
    TCurrentSession(TDbSessionData& s) : C(*s.Conn), FPrevious(C.Current)
    {
        C.Current = &s;
        C.ApplyLockTimeOut(s.LockTimeOut);
        C.Settings.DateFirst = s.DateFirst;
    }
    ~TCurrentSession()
    {
        C.Current = FPrevious;
        if (FPrevious) {
            C.ApplyLockTimeOut(FPrevious->LockTimeOut);
            C.Settings.DateFirst = FPrevious->DateFirst;
        }
    }

private:
    TDbConnection& C;
    TDbSessionData* FPrevious;
};

}   // namespace

TDbSession::TDbSession(std::unique_ptr<TDbSessionData> data) : D(std::move(data)) {}

TDbSession::~TDbSession()
{
    {
        std::lock_guard lock(Process().Lock);
        Process().Sessions.removeOne(D.get());
    }
    TDbConnection& c = *D->Conn;
    // A closed server connection rolls its transaction back. A transaction that other
    // sessions nested inside is rolled back with theirs; they hear of it at their commit.
    for (int i = 0; i < c.Stack.size(); ++i) {
        if (c.Stack[i].Session != D.get())
            continue;
        try {
            const QString sp = c.Stack[i].Savepoint;
            if (sp.isEmpty())
                c.Exec(QStringLiteral("ROLLBACK"));
            else
                c.Exec(QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(Quoted(sp)));
        } catch (const EDatabaseError&) {
        }
        for (int j = i + 1; j < c.Stack.size(); ++j) {
            TDbSessionData* inner = c.Stack[j].Session;
            inner->TranCount = 0;
            inner->Savepoints.clear();
            inner->LostReason = QStringLiteral("The transaction was rolled back because session %1, inside whose "
                                               "transaction it was begun, ended")
                                    .arg(D->Spid);
        }
        c.Stack = c.Stack.mid(0, i);
        break;
    }
    if (c.Current == D.get())
        c.Current = nullptr;
}

int TDbSession::SPID() const
{
    return D->Spid;
}

QString TDbSession::ProgramName() const
{
    std::lock_guard lock(D->InfoLock);
    return D->ProgramName;
}

void TDbSession::SetProgramName(const QString& name)
{
    std::lock_guard lock(D->InfoLock);
    D->ProgramName = name;
}

QString TDbSession::HostName() const
{
    return D->HostName;
}

QString TDbSession::DatabaseName() const
{
    return D->Engine->DatabaseName;
}

namespace {

template <typename F>
auto InSession(TDbSessionData& d, const QString& statement, F&& f)
{
    d.CheckThread();
    // A routine's own statements do not replace the statement that called it.
    const bool nested = d.Conn->Current == &d;
    if (!statement.isNull() && !nested) {
        std::lock_guard lock(d.InfoLock);
        d.LastStatement = statement;
    }
    TCurrentSession current(d);
    TBatchRunner runner(d);
    try {
        if constexpr (std::is_void_v<decltype(f(runner))>) {
            f(runner);
            d.LastError = 0;
        } else {
            auto result = f(runner);
            d.LastError = 0;
            return result;
        }
    } catch (const EDatabaseError& e) {
        d.LastError = e.Number();
        if (!d.Conn->Stack.isEmpty() && sqlite3_get_autocommit(d.Conn->Db())) {
            for (const auto& entry : std::as_const(d.Conn->Stack)) {
                entry.Session->TranCount = 0;
                entry.Session->Savepoints.clear();
                entry.Session->LostReason =
                    QStringLiteral("The transaction was rolled back by the database after an error; its work is lost");
            }
            d.Conn->Stack.clear();
        }
        throw;
    }
}

}   // namespace

void TDbSession::BeginTransaction(const QString& name)
{
    InSession(*D, QString(), [&](TBatchRunner& r) { r.Begin(name); });
}

void TDbSession::Commit()
{
    InSession(*D, QString(), [&](TBatchRunner& r) { r.Commit(); });
}

void TDbSession::Rollback()
{
    InSession(*D, QString(), [&](TBatchRunner& r) { r.Rollback(); });
}

void TDbSession::SaveTransaction(const QString& savepoint)
{
    InSession(*D, QString(), [&](TBatchRunner& r) { r.Save(savepoint); });
}

void TDbSession::RollbackTo(const QString& savepoint)
{
    InSession(*D, QString(), [&](TBatchRunner& r) { r.RollbackTo(savepoint); });
}

int TDbSession::TranCount() const
{
    return D->TranCount;
}

int TDbSession::LockTimeOut() const
{
    return D->LockTimeOut;
}

void TDbSession::SetLockTimeOut(int milliseconds)
{
    D->LockTimeOut = milliseconds < 0 ? -1 : milliseconds;
}

int64_t TDbSession::Identity() const
{
    return D->Identity;
}

int TDbSession::RowCount() const
{
    return D->RowCount;
}

int TDbSession::LastError() const
{
    return D->LastError;
}

QString TDbSession::LastStatement() const
{
    std::lock_guard lock(D->InfoLock);
    return D->LastStatement;
}

TDbBatchResult TDbSession::Run(const QString& sql, TDbParams* params)
{
    TDbParams none;
    TDbParams& p = params ? *params : none;
    return InSession(*D, sql, [&](TBatchRunner& r) { return r.Run(sql, p); });
}

TDbBatchResult TDbSession::Run(const QString& sql, const TDbParams& params)
{
    TDbParams copy = params;
    return Run(sql, &copy);
}

int TDbSession::Execute(const QString& sql, const TDbParams& params)
{
    return Run(sql, params).RowsAffected;
}

TDbResultSet TDbSession::Query(const QString& sql, const TDbParams& params)
{
    return Run(sql, params).Result;
}

QString TDbSession::TranslatedText(const QString& sql)
{
    D->CheckThread();
    return TsqlBatchText(*D->Conn->Translate(sql));
}

// ---------------------------------------------------------------------------------------
// Statement and stored procedure

TDbStatement::TDbStatement(TDbSession& session, const QString& sql) : FSession(session), FSQL(sql) {}

void TDbStatement::Execute()
{
    FResult = FSession.Run(FSQL, &FParams);
}

TDbStoredProc::TDbStoredProc(TDbSession& session, const QString& procedureName)
    : FSession(session), FName(procedureName)
{
}

TDbStoredProc& TDbStoredProc::SetParam(const QString& name, const TDbValue& value)
{
    FParams.Set(name, value);
    return *this;
}

void TDbStoredProc::Execute()
{
    const auto def = DbFindProcedure(FName);
    if (!def)
        throw EDatabaseError(dbeUnknownProcedure, QStringLiteral("Could not find stored procedure '%1'.").arg(FName));
    QList<TProcArg> args;
    for (int i = 0; i < FParams.Count(); ++i)
        args.append({FParams.Item(i).Name, FParams.Item(i).Value, QString(), false});
    TDbSessionData& d = *FSession.D;
    const QString statement = QStringLiteral("EXEC ") + def->Name;
    FResult = InSession(d, statement, [&](TBatchRunner& r) {
        int rows = 0;
        TDbResultSet rs = r.CallProcedure(*def, args, FParams, true, FReturnValue, rows);
        d.RowCount = rs.IsEmpty() ? rows : rs.RowCount();
        return rs;
    });
}

TDbValue TDbStoredProc::Output(const QString& name) const
{
    return FParams.Value(name);
}

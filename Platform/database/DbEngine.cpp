#include "Platform/database/DbEngine.h"
#include "Platform/database/DbDataStamp.h"

#include "Platform/database/DbError.h"
#include "Platform/database/DbInternal.h"
#include "Platform/database/DbLinkedServers.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/database/DbSchemaChange.h"
#include "Platform/database/DbTranslate.h"
#include "Platform/database/ServerFunctions.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringEncoder>
#include <QUrl>
#include <QVarLengthArray>
#include <QSysInfo>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <typeinfo>

namespace {

// Process-wide lists behind the process list and the database list of the catalogue.
struct TProcessState {
    std::mutex Lock;
    QList<TDbSessionData*> Sessions;
    QList<TDbEngineShared*> Engines;
    int NextSpid = 51;        // the server numbers user sessions above 50
    int NextDatabaseId = 5;   // and user databases from 5
    int NextMemoryId = 1;
    // sys.servers, in the order added.
    QStringList LinkedServers;
    // The files standing for other servers' databases, by lower-case "server\ndatabase".
    QHash<QString, QString> ServerDatabaseFiles;
};

QString ServerDatabaseKey(const QString& server, const QString& database)
{
    return server.toLower() + u'\n' + database.toLower();
}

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

bool IsSchemaChange(sqlite3_stmt* stmt)
{
    const char* sql = sqlite3_sql(stmt);
    while (sql && *sql && (isspace(static_cast<unsigned char>(*sql)) || *sql == '('))
        ++sql;
    return sql && (strncasecmp(sql, "CREATE", 6) == 0 || strncasecmp(sql, "DROP", 4) == 0 || strncasecmp(sql, "ALTER", 5) == 0);
}

// Whether a statement starts as a change of the schema does (ALTER, CREATE, DROP): a
// statement kept between runs runs such a text as a batch, where the server's changes
// that the library has no statement for are made.
bool StartsAsSchemaChange(const QString& sql)
{
    const QStringView text = QStringView(sql).trimmed();
    for (const QLatin1StringView word : {QLatin1StringView("ALTER"), QLatin1StringView("CREATE"), QLatin1StringView("DROP")})
        if (text.startsWith(word, Qt::CaseInsensitive) && (text.size() == word.size() || !text.at(word.size()).isLetterOrNumber()))
            return true;
    return false;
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

void DbSetServerDatabaseFile(const QString& server, const QString& database, const QString& fileName)
{
    std::lock_guard lock(Process().Lock);
    const QString key = ServerDatabaseKey(server, database);
    if (fileName.isEmpty())
        Process().ServerDatabaseFiles.remove(key);
    else
        Process().ServerDatabaseFiles.insert(key, QFileInfo(fileName).absoluteFilePath());
}

QString DbServerDatabaseFile(const QString& server, const QString& database)
{
    std::lock_guard lock(Process().Lock);
    return Process().ServerDatabaseFiles.value(ServerDatabaseKey(server, database));
}

bool DbIsLinkedServer(const QString& name)
{
    std::lock_guard lock(Process().Lock);
    return Process().LinkedServers.contains(name, Qt::CaseInsensitive);
}

QStringList DbLinkedServerNames()
{
    std::lock_guard lock(Process().Lock);
    return Process().LinkedServers;
}

bool DbAddLinkedServer(const QString& name)
{
    std::lock_guard lock(Process().Lock);
    if (Process().LinkedServers.contains(name, Qt::CaseInsensitive))
        return false;
    Process().LinkedServers << name;
    return true;
}

bool DbDropLinkedServer(const QString& name)
{
    std::lock_guard lock(Process().Lock);
    QStringList& servers = Process().LinkedServers;
    for (int i = 0; i < servers.size(); ++i)
        if (servers.at(i).compare(name, Qt::CaseInsensitive) == 0) {
            servers.removeAt(i);
            return true;
        }
    return false;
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
    // Mostly the table of the row before: its name is not copied again.
    if (conn->LastInsertTable != table)
        conn->LastInsertTable.assign(table);
    conn->LastInsertRowId = rowid;
    conn->InsertSeen = true;
}

}   // namespace

namespace {
std::atomic<uint64_t> ConnectionSerials{0};
}

TDbConnection::TDbConnection(TDbEngineShared& engine) : FEngine(engine), FSerial(++ConnectionSerials)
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
    FLockWait.Install(FDb);
    try {
        // Reading the journal mode reads the file's header: a file that is no database
        // fails here, as a connection failure. Another connection may hold the file for a
        // moment (the last one to close checkpoints and removes the log): the opening
        // waits for it as a new session's statements would, instead of failing.
        ApplyLockTimeOut(DbDefaultLockTimeOut);
        Exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        Exec(QStringLiteral("PRAGMA foreign_keys=ON"));
        ApplyLockTimeOut(TDbLockWait::NotApplied);
    } catch (const EDatabaseError& e) {
        sqlite3_close_v2(FDb);
        FDb = nullptr;
        throw EDatabaseError(dbeConnectionFailure, QString::fromLatin1(SConnectionFailure), e.NativeCode());
    }
    RegisterServerFunctions(FDb, &Settings);
    DbRegisterConnectionFunctions(FDb, this);
    DbRegisterCatalogue(FDb, this);
    LastInsertTable.reserve(64);
    sqlite3_update_hook(FDb, &UpdateHook, this);
}

TDbConnection::~TDbConnection()
{
    ClearCache();
    if (!FDb)
        return;
    RefreshStatistics();
    sqlite3_close_v2(FDb);
}

// The rows of each index that an analysis at close reads at most; the library's advice
// for the statistics it keeps at close.
constexpr int StatisticsRowsPerIndex = 400;

void TDbConnection::RefreshStatistics()
{
    // A database in memory goes with its engine; inside an open transaction the analysis
    // would be rolled back with it; a read-only file cannot keep statistics.
    if (FEngine.Keeper || !sqlite3_get_autocommit(FDb) || sqlite3_db_readonly(FDb, "main") != 0)
        return;
    // The library analyses only the tables whose statistics this connection's plans relied
    // on and that lack them or have grown 25 times since, each within a bounded number of
    // rows, so that a close stays quick. It never waits for another writer, and a failure
    // changes nothing: the statistics are only the planner's advice.
    ApplyLockTimeOut(0);
    const QByteArray sql = QByteArrayLiteral("PRAGMA analysis_limit=") + QByteArray::number(StatisticsRowsPerIndex) +
                           QByteArrayLiteral("; PRAGMA optimize");
    [[maybe_unused]] const int ignored = sqlite3_exec(FDb, sql.constData(), nullptr, nullptr, nullptr);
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

TDbStatementShape::TDbStatementShape(sqlite3_stmt* stmt)
{
    const int count = sqlite3_bind_parameter_count(stmt);
    Slots.resize(size_t(count));
    for (int i = 1; i <= count; ++i) {
        const char* name = sqlite3_bind_parameter_name(stmt, i);
        TSlot& slot = Slots[size_t(i - 1)];
        if (name && name[0] == '@')
            slot.Kind = TSlotKind::skVariable;
        else if (name && (name[0] == ':' || name[0] == '$'))
            slot.Kind = TSlotKind::skNamed;
        if (slot.Kind != TSlotKind::skPositional)
            slot.Name = QString::fromUtf8(name + 1);
    }
    ReadOnly = sqlite3_stmt_readonly(stmt);
    SchemaChange = IsSchemaChange(stmt);
    Refresh(stmt);
}

void TDbStatementShape::Refresh(sqlite3_stmt* stmt)
{
    Compilations = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
    const int count = sqlite3_column_count(stmt);
    KindsFor.clear();
    Kinded.clear();
    Columns.clear();
    Columns.reserve(count);
    for (int c = 0; c < count; ++c) {
        TDbColumn col;
        col.Name = QString::fromUtf16(static_cast<const char16_t*>(sqlite3_column_name16(stmt, c)));
        col.DeclaredType = QString::fromUtf8(sqlite3_column_decltype(stmt, c));
        col.DataType = DbDataTypeOfDeclared(col.DeclaredType);
        Columns.append(col);
    }
}

TDbConnection::TPrepared TDbConnection::Prepare(const QString& text)
{
    TPrepared result;
    const auto it = FCache.find(text);
    const bool cached = it != FCache.end();
    if (cached && !sqlite3_stmt_busy(it->second.Stmt.get())) {
        result.Stmt = it->second.Stmt.get();
        result.Shape = &it->second.Shape;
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
        // The cached one is running in an outer call.
        result.OwnedShape = std::make_unique<TDbStatementShape>(stmt.get());
        result.Shape = result.OwnedShape.get();
        result.Owned = std::move(stmt);
        return result;
    }
    if (FCache.size() >= 500)
        ClearCache();
    TDbStatementShape shape(stmt.get());
    const auto added = FCache.emplace(text, TCached{std::move(stmt), result.Consumed, std::move(shape)}).first;
    result.Shape = &added->second.Shape;
    return result;
}

void TDbConnection::ClearCache()
{
    FCache.clear();
    ++FCacheGeneration;
    FIdentityTables.clear();
    FIdentityTable.clear();
    FColumnTypes.clear();
}

std::shared_ptr<const TTsqlBatch> TDbConnection::Translate(const QString& sql)
{
    return FEngine.Translations.Get(sql, this);
}

std::shared_ptr<const TTsqlBatch> TDbConnection::Translate(const QString& sql, TDbParams& literals)
{
    return FEngine.Translations.GetParameterised(sql, this, literals);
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
        DbForEachRow(FDb, "SELECT 1 FROM pragma_table_list(?1) WHERE type = 'table' AND wr = 0", table,
                     [&](sqlite3_stmt*) { columns.RowId = true; });
        it = FColumnTypes.insert(key, columns);
    }
    return *it;
}

bool TDbConnection::IsLinkedServer(const QString& server)
{
    return DbIsLinkedServer(server);
}

void TDbConnection::OpenLinked(const QList<TTsqlLinkedTable>& linked)
{
    for (const TTsqlLinkedTable& l : linked) {
        if (!DbIsLinkedServer(l.Server))
            throw EDatabaseError(dbeUnknownLinkedServer, TsqlUnknownServerText(l.Server));
        const auto unavailable = [&](int rc) {
            return EDatabaseError(dbeLinkedServerUnavailable,
                                  QStringLiteral("Cannot initialize the data source object of OLE DB provider \"SQLNCLI11\" for "
                                                 "linked server \"%1\".")
                                      .arg(l.Server),
                                  rc);
        };
        const QString file = DbServerDatabaseFile(l.Server, l.Database);
        if (file.isEmpty())
            throw unavailable(SQLITE_CANTOPEN);
        // Read-only, so that a missing file is not made: it fails as an unreachable server. The
        // file is the disk's, whatever the library keeps this database in (an in-memory one
        // would lend its own to the file).
        const sqlite3_vfs* disk = sqlite3_vfs_find(nullptr);
        if (!disk)
            throw unavailable(SQLITE_CANTOPEN);
        const QString openName = QStringLiteral("file:") + QString::fromUtf8(QUrl::toPercentEncoding(file, "/")) +
                                 QStringLiteral("?mode=ro&vfs=") +
                                 QString::fromUtf8(QUrl::toPercentEncoding(QString::fromUtf8(disk->zName)));
        const auto open = FLinkedOpen.constFind(l.Schema);
        if (open != FLinkedOpen.constEnd() && *open == openName)
            continue;
        if (open != FLinkedOpen.constEnd()) {
            DbForEachRow(FDb, QStringLiteral("DETACH DATABASE ?1"), {l.Schema}, [](sqlite3_stmt*) {});
            FLinkedOpen.remove(l.Schema);
            ClearCache();
        }
        try {
            DbForEachRow(FDb, QStringLiteral("ATTACH DATABASE ?1 AS ?2"), {openName, l.Schema}, [](sqlite3_stmt*) {});
        } catch (const EDatabaseError& e) {
            const int primary = e.NativeCode() & 0xff;
            if (primary == SQLITE_CANTOPEN || primary == SQLITE_NOTADB)
                throw unavailable(e.NativeCode());
            throw;
        }
        FLinkedOpen.insert(l.Schema, openName);
    }
}

QString TDbConnection::ColumnType(const QString& table, const QString& column)
{
    return TableColumns(table).Types.value(column.toLower());
}

QStringList TDbConnection::Columns(const QString& table)
{
    return TableColumns(table).Names;
}

bool TDbConnection::HasRowId(const QString& table)
{
    return TableColumns(table).RowId;
}

void TDbConnection::ApplyLockTimeOut(int milliseconds)
{
    FLockWait.SetTimeOut(milliseconds);
}

bool TDbConnection::LookUpIdentity(const std::string& table)
{
    bool identity = false;
    if (const auto it = FIdentityTables.find(table); it != FIdentityTables.end()) {
        identity = it->second;
    } else {
        // An identity column is a key column that aliases the row number: the table's only
        // key column, declared INTEGER.
        int keys = 0;
        bool integer = false;
        DbForEachRow(FDb, "SELECT type FROM pragma_table_info(?1) WHERE pk > 0", QString::fromStdString(table),
                     [&](sqlite3_stmt* stmt) {
                         ++keys;
                         integer = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)))
                                       .compare(u"INTEGER", Qt::CaseInsensitive) == 0;
                     });
        identity = keys == 1 && integer;
        FIdentityTables.emplace(table, identity);
    }
    FIdentityTable = table;
    FIdentityAnswer = identity;
    return identity;
}

// ---------------------------------------------------------------------------------------
// Statement text: session control and procedure calls

namespace {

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

void FillRow(sqlite3_stmt* stmt, const TDbColumn* columns, int count, TDbValue* values);
void RefillRow(sqlite3_stmt* stmt, const TDbColumn* columns, int count, TDbValue* values);

// Where a batch's results go: its result sets to a sink, and the count of the rows its
// statements changed.
struct TBatchOutput {
    IDbRowSink& Sink;
    int RowsAffected = 0;
};

// Makes a result set of the rows it receives; a result set it makes again keeps its
// storage. A result of one row, as a point select run again gives, keeps that row for the
// first row to come, read in place, so that a run allocates nothing for it.
class TResultSetBuilder : public IDbRowSink {
public:
    explicit TResultSetBuilder(TDbResultSet& result) : FResult(result) {}
    void BeginResult(const QList<TDbColumn>& columns) override
    {
        if (!FResult.Columns.isSharedWith(columns))
            FResult.Columns = columns;
        FKept = FResult.Rows.size() == 1 && std::as_const(FResult.Rows)[0].size() == columns.size();
        if (!FKept)
            FResult.Rows.clear();
        FExpressions = std::any_of(columns.cbegin(), columns.cend(),
                                   [](const TDbColumn& c) { return c.DataType == TDbDataType::dtUnknown; });
        FHasResult = true;
    }
    void Row(const TDbRowReader& row) override
    {
        const int n = row.ColumnCount();
        TDbValue* values = TakeKept(n);
        if (!values)
            values = FResult.Rows.NewRow(n);
        for (int c = 0; c < n; ++c)
            values[c] = row.Value(c);
    }
    // The row of a running statement, each value made in its place (RunStatement).
    void StatementRow(sqlite3_stmt* stmt, const TDbColumn* columns, int count)
    {
        if (TDbValue* kept = TakeKept(count))
            RefillRow(stmt, columns, count, kept);
        else
            FillRow(stmt, columns, count, FResult.Rows.NewRow(count));
    }
    void EndResult() override
    {
        TakeKept(0);   // no row came: the last one goes
        if (FExpressions)
            FResult.TypeExpressionColumns();
    }
    void TakeResult(TDbResultSet&& result) override
    {
        FResult = std::move(result);
        FKept = false;
        FHasResult = true;
    }
    // Whether a result set came since the builder was made.
    bool HasResult() const { return FHasResult; }

private:
    // The kept row for a row of width values, once; nullptr when none is kept or the width
    // differs, and then the kept row is dropped.
    TDbValue* TakeKept(int width)
    {
        if (!FKept)
            return nullptr;
        FKept = false;
        if (width == FResult.ColumnCount())
            return FResult.Rows[0].begin();   // detaches the rows from a copy the caller holds
        FResult.Rows.clear();
        return nullptr;
    }

    TDbResultSet& FResult;
    bool FKept = false;   // the last result's one row waits to be read again
    bool FExpressions = false;
    bool FHasResult = false;
};

// A result set of its own and the output that fills it: for the statements whose rows
// the batch reads itself (SELECT @x = ..., conditions, values of variables).
struct TScratchOutput {
    TDbResultSet Result;
    TResultSetBuilder Builder{Result};
    TBatchOutput Output{Builder};
};

// Runs batches for one session on its thread's connection.
class TBatchRunner {
public:
    TBatchRunner(TDbSessionData& s) : S(s), C(*s.Conn) {}

    // Runs a batch, its result sets to sink; the rows changed.
    int Run(const QString& sql, TDbParams& params, IDbRowSink& sink);
    // Runs one compiled statement of the library's SQL. columnKinds: the kinds of the
    // select's columns as the translation knows them, for the expressions that carry no
    // declared type (see TTsqlNode::ColumnKinds). resolved, when given, holds for each
    // parameter slot the position of its value in params, -1 for none.
    void RunStatement(sqlite3_stmt* stmt, TDbStatementShape& shape, const TDbParams& params, const TDbParams* vars,
                      TBatchOutput& out, const QList<TDbDataType>* columnKinds = nullptr, const int* resolved = nullptr);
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
    void RunProgram(const TTsqlBatch& program, TDbParams& params, TDbParams& vars, TBatchOutput& out);
    // The interpreter of a translated batch; false when RETURN ended it.
    bool RunNodes(const std::vector<TTsqlNode>& nodes, TDbParams& params, TDbParams& vars, TBatchOutput& out);
    // Dynamic SQL: EXEC(text) and sp_executesql run the text as a batch of its own, which
    // sees the caller's temporary tables but not its variables.
    void RunExecSql(const TTsqlNode& node, TDbParams& params, TDbParams& vars, TBatchOutput& out);
    void RunCursorNode(const TTsqlNode& node, TDbParams& params, TDbParams& vars, TBatchOutput& out);
    TDbValue ArgValue(const TTsqlExecArg& a, TDbParams& params, TDbParams& vars);
    // columnKinds: as for RunStatement.
    void RunSql(const QString& sql, TDbParams& params, TDbParams& vars, TBatchOutput& out,
                const QList<TDbDataType>* columnKinds = nullptr);
    // The first value of the first row of a SELECT, Null when no row comes.
    TDbValue Evaluate(const QString& sql, TDbParams& params, TDbParams& vars);
    void RunExecNode(const TTsqlNode& node, TDbParams& params, TDbParams& vars, TBatchOutput& out);
    void InputBuffer(int spid, TBatchOutput& out);
    // The result set of a procedure or a handler, made whole.
    void Deliver(TDbResultSet&& rs, TBatchOutput& out);
    // Runs statement while holding the database's write lock.
    template <typename F>
    void WithWriteLock(F&& statement);
    int OwnEntry(const char* action);
    // A session whose transaction was ended underneath it may only read until it rolls back.
    void RefuseIfLost() const;
};

template <typename F>
void TBatchRunner::WithWriteLock(F&& statement)
{
    RefuseIfLost();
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

void TBatchRunner::RefuseIfLost() const
{
    if (!S.LostReason.isEmpty())
        throw EDatabaseError(dbeUncommittableTransaction,
                             QStringLiteral("The current transaction cannot be committed and cannot support operations "
                                            "that write to the log file. Roll back the transaction. (%1)")
                                 .arg(S.LostReason));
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
    RefuseIfLost();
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
    RefuseIfLost();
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
    // What the session still had was ended already; the rollback acknowledges it.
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

void TBatchRunner::Deliver(TDbResultSet&& rs, TBatchOutput& out)
{
    S.RowCount = rs.RowCount();
    out.Sink.TakeResult(std::move(rs));
}

void TBatchRunner::InputBuffer(int spid, TBatchOutput& out)
{
    TDbResultSet rs;
    rs.Columns = {{QStringLiteral("EventType"), {}, TDbDataType::dtString},
                  {QStringLiteral("Parameters"), {}, TDbDataType::dtInteger},
                  {QStringLiteral("EventInfo"), {}, TDbDataType::dtString}};
    for (const TDbSessionInfo& info : DbLiveSessions())
        if (info.Spid == spid)
            rs.Rows.append({TDbValue(QStringLiteral("Language Event")), TDbValue(0), TDbValue(info.LastStatement)});
    Deliver(std::move(rs), out);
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

void TBatchRunner::RunExecNode(const TTsqlNode& node, TDbParams& params, TDbParams& vars, TBatchOutput& out)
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
    out.RowsAffected += rows;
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
                TScratchOutput scratch;
                RunSql(insert, rowParams, vars, scratch.Output);
            }
            out.RowsAffected += rs.RowCount();
        }
        S.RowCount = rs.RowCount();
        return;
    }
    if (!rs.IsEmpty())
        Deliver(std::move(rs), out);
    else
        S.RowCount = rows;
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

void TBatchRunner::RunExecSql(const TTsqlNode& node, TDbParams& params, TDbParams& vars, TBatchOutput& out)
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
    RunProgram(*program, innerParams, innerVars, out);
    for (int d = 0; d < defs.size(); ++d)
        if (!outputs[d].isEmpty())
            SetVariable(outputs[d], innerVars.Value(defs[d].Name), params, vars);
}

void TBatchRunner::RunCursorNode(const TTsqlNode& node, TDbParams& params, TDbParams& vars, TBatchOutput& out)
{
    switch (node.Kind) {
    case TTsqlNodeKind::nkDeclareCursor:
        DbDeclareCursor(S, node.Name, node.Sql, node.Number & cfScroll);
        if (node.Number & cfLocal)
            FLocalCursors << node.Name;
        break;
    case TTsqlNodeKind::nkOpenCursor: {
        const QString select = DbCursorToOpen(S, node.Name).Sql;
        TScratchOutput rows;
        RunSql(select, params, vars, rows.Output);
        DbOpenCursor(S, node.Name, std::move(rows.Result));
        break;
    }
    case TTsqlNodeKind::nkFetch: {
        const int n = node.Sql.isEmpty() ? 0 : Evaluate(node.Sql, params, vars).AsInteger();
        const std::optional<TDbRows::TRow> row = DbFetchCursor(S, node.Name, TTsqlFetch(node.Number), n);
        const TDbCursor& cursor = S.Cursors[node.Name.toLower()];
        if (node.Targets.isEmpty()) {
            // A fetch without INTO returns the row.
            TDbResultSet rs;
            rs.Columns = cursor.Rows.Columns;
            if (row)
                rs.Rows.append(row->toList());
            Deliver(std::move(rs), out);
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
        TScratchOutput converted;
        RunSql(node.Convert, values, vars, converted.Output);
        const QList<TDbValue> assigned = converted.Result.Rows.value(0);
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

namespace {

// A called procedure inside a transaction runs under a savepoint of its own: when it raises,
// what it wrote is undone and the transaction goes on, as though it had not been called.
// Outside a transaction each of its statements stands alone, as on the server. The routine
// may itself end the transaction that held the point; the point is then gone with it.
class TProcedurePoint {
public:
    explicit TProcedurePoint(TDbConnection& AConnection) : FConnection(AConnection)
    {
        if (sqlite3_get_autocommit(FConnection.Db()))
            return;
        FName = QStringLiteral("proc_%1").arg(++Depth());
        FConnection.Exec(QStringLiteral("SAVEPOINT ") + Quoted(FName));
    }
    ~TProcedurePoint()
    {
        if (!FName.isEmpty())
            --Depth();
    }
    TProcedurePoint(const TProcedurePoint&) = delete;
    TProcedurePoint& operator=(const TProcedurePoint&) = delete;

    void Undo() { End(QStringLiteral("ROLLBACK TO %1; RELEASE %1")); }
    void Keep() { End(QStringLiteral("RELEASE %1")); }

private:
    void End(const QString& ASQL)
    {
        if (FName.isEmpty() || sqlite3_get_autocommit(FConnection.Db()))
            return;
        try {
            FConnection.Exec(ASQL.arg(Quoted(FName)));
        } catch (const EDatabaseError&) {
            // The routine ended the transaction that held the point, and a later one runs.
        }
    }
    // The points open on this thread's connection, so that nested calls name their own.
    static int& Depth()
    {
        thread_local int depth = 0;
        return depth;
    }

    TDbConnection& FConnection;
    QString FName;
};

}   // namespace

namespace {

// A procedure's parameters as a list of their names and directions, without values. A
// procedure is mostly called again and again, so each thread keeps the list of the
// procedure it made it for last (known by its definition's list of parameters).
TDbParams ProcedureParamNames(const TDbProcedureDef& def)
{
    thread_local QList<TDbProcParamDef> keptFor;
    thread_local TDbParams kept;
    if (keptFor.isEmpty() || !keptFor.isSharedWith(def.Params)) {
        TDbParams names;
        for (const TDbProcParamDef& p : def.Params)
            names.Set(p.Name, TDbValue(), p.Direction);
        kept = std::move(names);
        keptFor = def.Params;
    }
    return kept;
}

}   // namespace

TDbResultSet TBatchRunner::CallProcedure(const TDbProcedureDef& def, const QList<TProcArg>& args, TDbParams& outParams,
                                         bool writeAllOutputs, int& returnValue, int& rowsAffected)
{
    if (args.size() > def.Params.size())
        throw EDatabaseError(dbeTooManyArguments,
                             QStringLiteral("Procedure or function %1 has too many arguments specified.").arg(def.Name));
    // The parameters' list is made from the procedure's list of names, with its values set
    // by position; a procedure whose names would merge in a list by name (two in different
    // cases) sets them by name.
    const TDbParams named = ProcedureParamNames(def);
    const bool byPosition = named.Count() == def.Params.size();
    TDbParams procParams = byPosition ? named : TDbParams();
    QList<QString> outputTargets(def.Params.size());
    // The arguments that name a parameter: the others are checked for a name unknown.
    QVarLengthArray<bool, 16> matched(args.size());
    std::fill(matched.begin(), matched.end(), false);
    for (int i = 0; i < def.Params.size(); ++i) {
        const TDbProcParamDef& p = def.Params[i];
        const TProcArg* given = nullptr;
        // Names that differ in length never match (case folds one code unit to one).
        for (int k = 0; k < args.size(); ++k) {
            const TProcArg& a = args[k];
            if (a.Name.size() == p.Name.size() && !a.Name.isEmpty()
                && (a.Name.constData() == p.Name.constData() || DbSameLengthNamesMatch(a.Name, p.Name))) {
                given = &a;
                matched[k] = true;
            }
        }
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
        if (byPosition)
            procParams.ValueAt(i) = DbProcedureArgument(p, value);
        else
            procParams.Set(p.Name, DbProcedureArgument(p, value), p.Direction);
    }
    for (int k = 0; k < args.size(); ++k) {
        const TProcArg& a = args[k];
        if (!matched[k] && !a.Name.isEmpty() && procParams.IndexOf(a.Name) < 0)
            throw EDatabaseError(dbeGeneral,
                                 QStringLiteral("@%1 is not a parameter for procedure %2.").arg(a.Name, def.Name));
    }

    TDbCallContext ctx(*S.Owner, procParams);
    TProcedurePoint point(C);
    try {
        def.Routine(ctx);
    } catch (const EDatabaseError&) {
        point.Undo();
        throw;
    } catch (const Exception& e) {
        point.Undo();
        throw EDatabaseError(dbeGeneral, e.Message());
    } catch (const std::exception& e) {
        point.Undo();
        throw EDatabaseError(dbeGeneral, QString::fromUtf8(e.what()));
    }
    point.Keep();
    for (int i = 0; i < def.Params.size(); ++i) {
        const TDbProcParamDef& p = def.Params[i];
        if (p.Direction == TDbParamDirection::pdInput)
            continue;
        const TDbValue value = DbProcedureArgument(p, procParams.Value(p.Name));
        if (writeAllOutputs)
            outParams.Set(p.Name, value, p.Direction);
        else if (!outputTargets[i].isEmpty())
            outParams.Set(outputTargets[i], value, TDbParamDirection::pdInputOutput);
    }
    returnValue = ctx.ReturnValue();
    rowsAffected = ctx.RowsAffected();
    return std::move(ctx.Result());
}

// The longest UTF-8 a parameter slot keeps for its text (BindText): names, codes and notes
// of the program's statements are shorter; a longer text is not held after its statement.
constexpr qsizetype KeptTextBytes = 4096;

// A text bound as UTF-8, the database's own encoding, with one conversion and no copy. A
// short text is written into the slot's own buffer (kept), which the library reads in
// place: the next run binds the slot again before the library reads it, so nothing is
// allocated or freed for the text of a statement run again. A longer one goes in a buffer
// the library takes over. Either buffer has a byte more than the text can need, as the
// library binds Null for an empty text without one.
int BindText(sqlite3_stmt* stmt, int index, QStringView text, std::vector<char>& kept)
{
    QStringEncoder utf8(QStringEncoder::Utf8);
    const qsizetype room = utf8.requiredSpace(text.size()) + 1;
    if (room <= KeptTextBytes) {
        if (qsizetype(kept.size()) < room)
            kept.resize(size_t(room));
        const char* end = utf8.appendToBuffer(kept.data(), text);
        const int rc = sqlite3_bind_text64(stmt, index, kept.data(), sqlite3_uint64(end - kept.data()), SQLITE_STATIC,
                                           SQLITE_UTF8);
        // A failed bind leaves no binding to the buffer, which the next bind writes again or
        // frees; the failure itself is what the caller raises, whatever Null's bind answers.
        if (rc != SQLITE_OK) {
            [[maybe_unused]] const int cleared = sqlite3_bind_null(stmt, index);
        }
        return rc;
    }
    auto* buffer = static_cast<char*>(sqlite3_malloc64(sqlite3_uint64(room)));
    if (!buffer)
        return SQLITE_NOMEM;
    const char* end = utf8.appendToBuffer(buffer, text);
    return sqlite3_bind_text64(stmt, index, buffer, sqlite3_uint64(end - buffer), sqlite3_free, SQLITE_UTF8);
}

// The library's result code of the bind. Texts and bytes are copied, taken over by the
// library or kept in the slot (BindText), so the value may change once the call returns.
int BindValue(sqlite3_stmt* stmt, int index, const TDbValue& v, TDbStatementShape::TSlot& slot)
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
    case TDbDataType::dtString:
        return BindText(stmt, index, v.StringView(), slot.Text);
    case TDbDataType::dtBlob: {
        const QByteArray b = v.AsBlob();
        return sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    }
    return SQLITE_MISUSE;
}

// A column's value as the library stores it. Texts are read in the database's UTF-8,
// which the library hands over without converting. The column's value object is read
// directly: the engine's connections hold no mutex, so it needs none.
TDbStoredValue StoredValue(sqlite3_stmt* stmt, int col)
{
    sqlite3_value* v = sqlite3_column_value(stmt, col);
    TDbStoredValue stored;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        stored.Type = TDbDataType::dtInt64;
        stored.Int = sqlite3_value_int64(v);
        break;
    case SQLITE_FLOAT:
        stored.Type = TDbDataType::dtFloat;
        stored.Float = sqlite3_value_double(v);
        break;
    case SQLITE_TEXT:
        stored.Type = TDbDataType::dtString;
        stored.Data = reinterpret_cast<const char*>(sqlite3_value_text(v));
        stored.Size = sqlite3_value_bytes(v);
        break;
    case SQLITE_BLOB:
        stored.Type = TDbDataType::dtBlob;
        stored.Data = static_cast<const char*>(sqlite3_value_blob(v));
        stored.Size = sqlite3_value_bytes(v);
        break;
    default: break;
    }
    return stored;
}

// A text or bytes value of a column (ColumnValue), made apart so that a number's reading
// does not pay for the registers a text's needs.
[[gnu::noinline]] TDbValue DataValue(sqlite3_value* v, int type, TDbDataType declared)
{
    if (type == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return TDbValue::String(QString::fromUtf8(text, sqlite3_value_bytes(v)));
    }
    const auto* data = static_cast<const char*>(sqlite3_value_blob(v));
    const int size = sqlite3_value_bytes(v);
    if (declared == TDbDataType::dtString)
        return TDbValue::String(QString::fromUtf8(data, size));
    return TDbValue::Blob(QByteArray(data, size));
}

// Money the library stores as a number, as Currency(double) rounds it. Below 2^43 the
// product with 10000 differs from the exact one by at most half its last place (2^-11):
// when it lies within a quarter of a whole number, the exact product lies within less than
// a half of it, so that whole number is the exact rounding too. Stored amounts (at most
// four decimals) take this way without a call; any other value goes to Currency.
inline Currency StoredMoney(double d)
{
    const double scaled = d * double(Currency::Scale);
    if (std::fabs(scaled) < 0x1p43) {
        const auto whole = int64_t(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
        if (std::fabs(scaled - double(whole)) <= 0.25)
            return Currency::FromRaw(whole);
    }
    return Currency(d);
}

// The value as the engine types it (TDbRowReader::Value), read from the column's value
// object (of the library's type) without going through a TDbStoredValue, as every row of
// every result set is read; made in the row's loop.
[[gnu::always_inline]] inline TDbValue ValueOf(sqlite3_value* v, int type, TDbDataType declared)
{
    switch (type) {
    case SQLITE_INTEGER: {
        const int64_t i = sqlite3_value_int64(v);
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
        const double d = sqlite3_value_double(v);
        switch (declared) {
        case TDbDataType::dtBoolean: return TDbValue::Boolean(d != 0);
        case TDbDataType::dtDateTime: return TDbValue::DateTime(TDateTime(d));
        case TDbDataType::dtCurrency: return TDbValue::Money(StoredMoney(d));
        default: return TDbValue::Float(d);
        }
    }
    case SQLITE_TEXT:
    case SQLITE_BLOB: return DataValue(v, type, declared);
    default: return TDbValue::Null();
    }
}

// The value of a column of the statement's row, as ValueOf types it.
[[gnu::always_inline]] inline TDbValue ColumnValue(sqlite3_stmt* stmt, int col, TDbDataType declared)
{
    sqlite3_value* v = sqlite3_column_value(stmt, col);
    return ValueOf(v, sqlite3_value_type(v), declared);
}

// A row of a running statement into the slots of a new row, which hold Null: each value
// made in its slot, as ColumnValue gives it.
void FillRow(sqlite3_stmt* stmt, const TDbColumn* columns, int count, TDbValue* values)
{
    for (int c = 0; c < count; ++c) {
        TDbValue* slot = values + c;
        slot->~TDbValue();
        try {
            ::new (static_cast<void*>(slot)) TDbValue(ColumnValue(stmt, c, columns[c].DataType));
        } catch (...) {
            ::new (static_cast<void*>(slot)) TDbValue();
            throw;
        }
    }
}

// A text read into the string that slot holds, when nobody else holds that string and it
// has room: a kept row read again allocates nothing for its texts. Only an ASCII text is
// so read, each byte the character it stands for in UTF-8; false when the text was not read.
bool RefillText(sqlite3_value* v, TDbValue& slot)
{
    if (slot.DataType() != TDbDataType::dtString)
        return false;
    const auto* text = reinterpret_cast<const unsigned char*>(sqlite3_value_text(v));
    const int size = sqlite3_value_bytes(v);
    if (size == 0)
        return false;
    QString held = slot.AsString();
    slot = TDbValue();   // held is the only holder now, unless the caller kept a copy
    if (held.isDetached() && held.capacity() >= size) {
        held.resize(size);
        char16_t* out = reinterpret_cast<char16_t*>(held.data());
        unsigned char bits = 0;
        for (int i = 0; i < size; ++i) {
            bits |= text[i];
            out[i] = text[i];
        }
        if (bits < 0x80) {
            slot = TDbValue::String(std::move(held));
            return true;
        }
    }
    slot = TDbValue::String(QString::fromUtf8(reinterpret_cast<const char*>(text), size));
    return true;
}

// A row of a running statement into a row that holds the values of its last run, as
// FillRow fills a new one; a text takes the room of the text before it.
void RefillRow(sqlite3_stmt* stmt, const TDbColumn* columns, int count, TDbValue* values)
{
    for (int c = 0; c < count; ++c) {
        sqlite3_value* v = sqlite3_column_value(stmt, c);
        const int type = sqlite3_value_type(v);
        if (type == SQLITE_TEXT && RefillText(v, values[c]))
            continue;
        values[c] = ValueOf(v, type, columns[c].DataType);
    }
}

// The value a parameter slot binds; nullptr when nobody set it. A variable the batch did
// not declare holds Null until it is set, as on the server.
const TDbValue* SlotValue(const TDbStatementShape::TSlot& slot, int index, const TDbParams& params,
                          const TDbParams* vars)
{
    static const TDbParams noVariables;
    static const TDbValue null;
    switch (slot.Kind) {
    case TDbStatementShape::TSlotKind::skVariable: {
        const TDbValue* value = FindVariable(slot.Name, params, vars ? *vars : noVariables);
        return value ? value : &null;
    }
    case TDbStatementShape::TSlotKind::skNamed: {
        const int i = params.IndexOf(slot.Name);
        return i >= 0 ? &params.Item(i).Value : nullptr;
    }
    case TDbStatementShape::TSlotKind::skPositional:
        return index <= params.Count() ? &params.Item(index - 1).Value : nullptr;
    }
    return nullptr;
}

// Resets a statement when a run ends early, so that it holds no lock and runs again.
class TResetOnExit {
public:
    explicit TResetOnExit(sqlite3_stmt* stmt) : FStmt(stmt) {}
    ~TResetOnExit()
    {
        if (FStmt)
            sqlite3_reset(FStmt);
    }
    void Dismiss() { FStmt = nullptr; }

private:
    sqlite3_stmt* FStmt;
};

}   // namespace

TDbValue TDbRowReader::Value(int column) const
{
    if (FValues)
        return FValues[column];
    return ColumnValue(FStmt, column, FColumns[column].DataType);
}

TDbStoredValue TDbRowReader::Stored(int column) const
{
    if (!FStmt)
        return TDbStoredValue{TDbDataType::dtUnknown};
    return StoredValue(FStmt, column);
}

namespace {

void TBatchRunner::RunStatement(sqlite3_stmt* stmt, TDbStatementShape& shape, const TDbParams& params,
                                const TDbParams* vars, TBatchOutput& out, const QList<TDbDataType>* columnKinds,
                                const int* resolved)
{
    sqlite3* db = C.Db();
    if (!shape.ReadOnly)
        RefuseIfLost();
    // Every run ends with a reset (which reported any failure then), also one that fails:
    // the statement starts from the beginning here.
    TResetOnExit resetOnExit(stmt);
    const int slotCount = int(shape.Slots.size());
    for (int i = 1; i <= slotCount; ++i) {
        TDbStatementShape::TSlot& slot = shape.Slots[size_t(i - 1)];
        const TDbValue* value = nullptr;
        if (!resolved)
            value = SlotValue(slot, i, params, vars);
        else if (resolved[i - 1] >= 0)
            value = &params.Item(resolved[i - 1]).Value;
        else
            value = SlotValue(slot, i, params, nullptr);   // Null for a variable, nullptr else
        // A parameter nobody set is a misspelt or forgotten name, never a silent Null: a
        // caller that means Null sets Null.
        if (!value)
            throw EDatabaseError(dbeParameterNotSet,
                                 QStringLiteral("No value given for parameter '%1'.")
                                     .arg(slot.Kind == TDbStatementShape::TSlotKind::skPositional
                                              ? QString::number(i)
                                              : QString::fromUtf8(sqlite3_bind_parameter_name(stmt, i))));
        const int bound = BindValue(stmt, i, *value, slot);
        if (bound != SQLITE_OK)
            C.Raise(bound);
    }
    const int64_t changesBefore = shape.ReadOnly ? 0 : sqlite3_total_changes64(db);
    C.InsertSeen = false;
    int rc = sqlite3_step(stmt);
    // A change of the schema under the statement made the library compile it again.
    if (sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0) != shape.Compilations)
        shape.Refresh(stmt);
    const int columns = int(shape.Columns.size());
    int rows = 0;
    if (columns > 0) {
        // The library stores date-times, bits and money as numbers: an expression of those
        // kinds reads back as the server returns it when the translation knows it. The
        // shape keeps the columns so kinded for the kinds it was last asked with.
        const QList<TDbColumn>* described = &shape.Columns;
        if (columnKinds && columnKinds->size() == columns) {
            if (!shape.KindsFor.isSharedWith(*columnKinds)) {
                shape.Kinded.clear();
                for (int c = 0; c < columns; ++c) {
                    const TDbDataType kind = columnKinds->at(c);
                    if (shape.Columns.at(c).DataType == TDbDataType::dtUnknown
                        && (kind == TDbDataType::dtDateTime || kind == TDbDataType::dtBoolean
                            || kind == TDbDataType::dtCurrency)) {
                        if (shape.Kinded.isEmpty())
                            shape.Kinded = shape.Columns;
                        shape.Kinded[c].DataType = kind;
                    }
                }
                shape.KindsFor = *columnKinds;
            }
            if (!shape.Kinded.isEmpty())
                described = &shape.Kinded;
        }
        out.Sink.BeginResult(*described);
        // The engine's own result set reads each row straight from the statement; any
        // other sink through a reader.
        if (typeid(out.Sink) == typeid(TResultSetBuilder)) {
            auto& builder = static_cast<TResultSetBuilder&>(out.Sink);
            const TDbColumn* described0 = described->constData();
            for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
                builder.StatementRow(stmt, described0, columns);
                ++rows;
            }
        } else {
            const TDbRowReader reader(stmt, described->constData(), columns);
            for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
                out.Sink.Row(reader);
                ++rows;
            }
        }
    } else {
        while (rc == SQLITE_ROW)
            rc = sqlite3_step(stmt);
    }
    if (rc != SQLITE_DONE)
        RaiseLibraryError(rc, QString::fromUtf8(sqlite3_errmsg(db)));
    resetOnExit.Dismiss();
    sqlite3_reset(stmt);
    if (C.InsertSeen && C.TableHasIdentity(C.LastInsertTable))
        S.Identity = C.LastInsertRowId;
    if (columns > 0) {
        out.Sink.EndResult();
        S.RowCount = rows;
    } else if (!shape.ReadOnly) {
        const int changes = sqlite3_total_changes64(db) != changesBefore ? int(sqlite3_changes64(db)) : 0;
        out.RowsAffected += changes;
        S.RowCount = changes;
        if (shape.SchemaChange)
            C.ClearCache();   // frees stmt and shape
    } else {
        S.RowCount = 0;
    }
}

int TBatchRunner::Run(const QString& sql, TDbParams& params, IDbRowSink& sink)
{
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
            const int rows = ctx.RowsAffected();
            if (ctx.Result().IsEmpty()) {
                S.RowCount = rows;
            } else {
                TBatchOutput out{sink};
                Deliver(std::move(ctx.Result()), out);
            }
            return rows;
        }
    }
    // A select with no parameters of its own may run as a shared translation with its
    // literals bound as parameters.
    TDbParams literals;
    const std::shared_ptr<const TTsqlBatch> program = C.Translate(sql, literals);
    TDbParams vars;
    TBatchOutput out{sink};
    RunProgram(*program, literals.Count() > 0 ? literals : params, vars, out);
    return out.RowsAffected;
}

void TBatchRunner::RunProgram(const TTsqlBatch& program, TDbParams& params, TDbParams& vars, TBatchOutput& out)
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
        if (!program.Linked.isEmpty())
            C.OpenLinked(program.Linked);
        RunNodes(program.Nodes, params, vars, out);
    } catch (...) {
        endScope();
        throw;
    }
    endScope();
}

void TBatchRunner::RunSql(const QString& sql, TDbParams& params, TDbParams& vars, TBatchOutput& out,
                          const QList<TDbDataType>* columnKinds)
{
    // The server's schema changes that the library has no statement for.
    if (DbRunSchemaChange(C, sql)) {
        S.RowCount = 0;
        return;
    }
    TDbConnection::TPrepared prepared = C.Prepare(sql);
    if (prepared.Stmt)
        RunStatement(prepared.Stmt, *prepared.Shape, params, &vars, out, columnKinds);
}

TDbValue TBatchRunner::Evaluate(const QString& sql, TDbParams& params, TDbParams& vars)
{
    TScratchOutput scratch;
    RunSql(sql, params, vars, scratch.Output);
    const TDbResultSet& rs = scratch.Result;
    return rs.RowCount() > 0 && rs.ColumnCount() > 0 ? rs.Value(0, 0) : TDbValue::Null();
}

bool TBatchRunner::RunNodes(const std::vector<TTsqlNode>& nodes, TDbParams& params, TDbParams& vars, TBatchOutput& out)
{
    for (const TTsqlNode& node : nodes) {
        switch (node.Kind) {
        case TTsqlNodeKind::nkSql: {
            auto run = [&] {
                if (node.Targets.isEmpty()) {
                    RunSql(node.Sql, params, vars, out, &node.ColumnKinds);
                } else {
                    // SELECT @x = ...: the variables take the values of the last row, which
                    // the rows before it may have built on (SetBatchVariable).
                    TScratchOutput scratch;
                    C.AssignedVariables.clear();
                    RunSql(node.Sql, params, vars, scratch.Output, &node.ColumnKinds);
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
        case TTsqlNodeKind::nkTempIndex: {
            // Only for a table there is now (a cursor's select may run after its table is
            // made); @@ROWCOUNT stays the last statement's.
            bool exists = false;
            DbForEachRow(C.Db(), "SELECT 1 FROM temp.sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", node.Name,
                         [&](sqlite3_stmt*) { exists = true; });
            if (exists)
                C.Exec(node.Sql);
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
            if (!RunNodes(yes ? node.Then : node.Else, params, vars, out))
                return false;
            break;
        }
        case TTsqlNodeKind::nkWhile:
            while (true) {
                const TDbValue v = Evaluate(node.Sql, params, vars);
                if (v.IsNull() || v.AsInteger() == 0)
                    break;
                if (!RunNodes(node.Then, params, vars, out))
                    return false;
            }
            break;
        case TTsqlNodeKind::nkBlock:
            if (!RunNodes(node.Then, params, vars, out))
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
        case TTsqlNodeKind::nkExec: RunExecNode(node, params, vars, out); break;
        case TTsqlNodeKind::nkInputBuffer: InputBuffer(node.Number, out); break;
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
        case TTsqlNodeKind::nkDeallocateCursor: RunCursorNode(node, params, vars, out); break;
        case TTsqlNodeKind::nkExecSql: RunExecSql(node, params, vars, out); break;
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
    // Only this thread writes the statement, so it reads it without the lock; a statement
    // run again is the same text, in the same place.
    const bool same = d.LastStatement.size() == statement.size() && d.LastStatement.constData() == statement.constData();
    if (!statement.isNull() && !nested && !same) {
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

QString TDbSession::LostReason() const
{
    return D->LostReason;
}

bool TDbSession::InOtherSessionsTransaction() const
{
    D->CheckThread();
    for (const TDbConnection::TTranEntry& entry : std::as_const(D->Conn->Stack))
        if (entry.Session != D.get())
            return true;
    return false;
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
    TDbBatchResult batch;
    TResultSetBuilder builder(batch.Result);
    batch.RowsAffected = InSession(*D, sql, [&](TBatchRunner& r) { return r.Run(sql, p, builder); });
    return batch;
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

int TDbSession::Read(const QString& sql, const TDbParams& params, IDbRowSink& sink)
{
    TDbParams copy = params;
    return InSession(*D, sql, [&](TBatchRunner& r) { return r.Run(sql, copy, sink); });
}

QString TDbSession::TranslatedText(const QString& sql)
{
    D->CheckThread();
    return TsqlBatchText(*D->Conn->Translate(sql));
}

TDbDataStamp DbDataStamp(TDbSession& ASession)
{
    TDbConnection& c = DbConnectionOf(ASession);
    TDbDataStamp stamp;
    stamp.Connection = c.Serial();
    stamp.Changes = sqlite3_total_changes64(c.Db());
    // Each pragma reads the file's header afresh, so another connection's commit shows.
    DbForEachRow(c.Db(), "PRAGMA main.data_version", QString(), [&](sqlite3_stmt* s) { stamp.Version = sqlite3_column_int64(s, 0); });
    DbForEachRow(c.Db(), "PRAGMA main.schema_version", QString(), [&](sqlite3_stmt* s) { stamp.Schema = sqlite3_column_int64(s, 0); });
    return stamp;
}

// ---------------------------------------------------------------------------------------
// Statement and stored procedure

// What a statement keeps between runs: its translation and, for a text of one data
// statement, the compiled statement, its shape and where each slot's value is in Params.
struct TDbStatement::TPrepared {
    std::shared_ptr<const TTsqlBatch> Program;
    uint64_t HandlersVersion = 0;   // of the tag handlers, when the text was found to have none
    // A text of one data statement, without a tag handler, runs its compiled statement
    // straight; anything else runs as a batch.
    bool Direct = false;
    uint64_t Generation = 0;   // of the connection's compiled statements, for Stmt and Shape
    sqlite3_stmt* Stmt = nullptr;
    TDbStatementShape* Shape = nullptr;
    TDbStatementShape* ResolvedFor = nullptr;
    uint64_t NamesVersion = 0;
    std::vector<int> Resolved;   // per slot: the position of its value in Params, -1 for none
};

TDbStatement::TDbStatement(TDbSession& session, const QString& sql) : FSession(session), FSQL(sql) {}

TDbStatement::~TDbStatement() = default;

void TDbStatement::SetSQL(const QString& sql)
{
    FSQL = sql;
    FPrepared.reset();
}

int TDbStatement::ParamIndex(const QString& name)
{
    const int i = FParams.IndexOf(name);
    if (i >= 0)
        return i;
    FParams.Set(name, TDbValue::Null());
    return FParams.Count() - 1;
}

void TDbStatement::Execute()
{
    TDbSessionData& d = *FSession.D;
    FResult.RowsAffected = 0;
    // The result set is made again in the storage of the last one.
    TResultSetBuilder builder(FResult.Result);
    // A statement of no result set (an insert run again) finds both empty already.
    auto noResult = [&] {
        FResult.Result.Columns.clear();
        if (!FResult.Result.Rows.isEmpty())
            FResult.Result.Rows.clear();
    };
    try {
        FResult.RowsAffected = Run(d, builder);
    } catch (...) {
        noResult();
        throw;
    }
    if (!builder.HasResult())
        noResult();
}

int TDbStatement::Run(TDbSessionData& d, IDbRowSink& builder)
{
    return InSession(d, FSQL, [&](TBatchRunner& r) {
        if (!FPrepared)
            FPrepared = std::make_unique<TPrepared>();
        TPrepared& p = *FPrepared;
        TDbConnection& conn = *d.Conn;
        if (!p.Program || p.HandlersVersion != DbTagHandlersVersion()) {
            const QString tag = StatementTag(FSQL);
            p.Program.reset();
            p.Direct = false;
            p.Stmt = nullptr;
            if (!tag.isEmpty() && DbFindTagHandler(tag))
                return r.Run(FSQL, FParams, builder);
            p.Program = conn.Translate(FSQL);
            p.HandlersVersion = DbTagHandlersVersion();
            const TTsqlBatch& b = *p.Program;
            p.Direct = b.Nodes.size() == 1 && b.Nodes[0].Kind == TTsqlNodeKind::nkSql && b.Nodes[0].Targets.isEmpty()
                       && !b.Nodes[0].WriteLock && b.TableVariables.isEmpty() && b.Linked.isEmpty()
                       && !StartsAsSchemaChange(b.Nodes[0].Sql);
        }
        if (!p.Direct)
            return r.Run(FSQL, FParams, builder);
        if (!p.Stmt || p.Generation != conn.CacheGeneration() || sqlite3_stmt_busy(p.Stmt)) {
            const TDbConnection::TPrepared prepared = conn.Prepare(p.Program->Nodes[0].Sql);
            if (prepared.Owned)   // the kept statement runs in an outer call: run as a batch
                return r.Run(FSQL, FParams, builder);
            p.Stmt = prepared.Stmt;
            p.Shape = prepared.Shape;
            p.ResolvedFor = nullptr;
            p.Generation = conn.CacheGeneration();
            if (!p.Stmt)
                return 0;
        }
        if (p.ResolvedFor != p.Shape || p.NamesVersion != FParams.NamesVersion()) {
            const auto& shapeSlots = p.Shape->Slots;
            p.Resolved.assign(shapeSlots.size(), -1);
            for (size_t i = 0; i < shapeSlots.size(); ++i)
                p.Resolved[i] = shapeSlots[i].Kind == TDbStatementShape::TSlotKind::skPositional
                                    ? (int(i) < FParams.Count() ? int(i) : -1)
                                    : FParams.IndexOf(shapeSlots[i].Name);
            p.ResolvedFor = p.Shape;
            p.NamesVersion = FParams.NamesVersion();
        }
        TBatchOutput out{builder};
        r.RunStatement(p.Stmt, *p.Shape, FParams, nullptr, out, &p.Program->Nodes[0].ColumnKinds, p.Resolved.data());
        return out.RowsAffected;
    });
}

TDbStoredProc::TDbStoredProc(TDbSession& session, const QString& procedureName)
    : FSession(session), FName(procedureName)
{
}

TDbStoredProc::TDbStoredProc(TDbSession& session, const QString& procedureName, const TDbParams& arguments)
    : FSession(session), FName(procedureName), FArguments(&arguments)
{
}

TDbStoredProc& TDbStoredProc::SetParam(const QString& name, const TDbValue& value)
{
    if (FArguments != &FParams) {   // the caller's list is never changed
        FParams = *FArguments;
        FArguments = &FParams;
    }
    FParams.Set(name, value);
    return *this;
}

namespace {

// The text a call stands as in its session's last statement. A caller calls the same
// procedure again and again, so each thread keeps the text of the name it made it from
// last (found by the characters the name shares with the one kept).
QString ProcedureCallText(const QString& name)
{
    thread_local QString keptName, keptText;
    if (keptName.size() != name.size() || keptName.constData() != name.constData() || keptText.isEmpty()) {
        keptText = QStringLiteral("EXEC ") + name;
        keptName = name;
    }
    return keptText;
}

}   // namespace

void TDbStoredProc::Execute()
{
    const auto def = DbFindProcedure(FName);
    if (!def)
        throw EDatabaseError(dbeUnknownProcedure, QStringLiteral("Could not find stored procedure '%1'.").arg(FName));
    const TDbParams& arguments = *FArguments;
    QList<TProcArg> args;
    args.reserve(arguments.Count());
    for (int i = 0; i < arguments.Count(); ++i)
        args.append({arguments.Item(i).Name, arguments.Item(i).Value, QString(), false});
    TDbSessionData& d = *FSession.D;
    const QString statement = ProcedureCallText(def->Name);
    FOutputs.Clear();
    FOutputArgument.clear();
    // Where each output would have gone had it been set into the arguments by its name; also
    // for the outputs written before a failure.
    const auto placeOutputs = [&] {
        FOutputArgument.reserve(FOutputs.Count());
        for (int k = 0; k < FOutputs.Count(); ++k)
            FOutputArgument.append(arguments.IndexOf(std::as_const(FOutputs).Item(k).Name));
    };
    try {
        FResult = InSession(d, statement, [&](TBatchRunner& r) {
            int rows = 0;
            TDbResultSet rs = r.CallProcedure(*def, args, FOutputs, true, FReturnValue, rows);
            d.RowCount = rs.IsEmpty() ? rows : rs.RowCount();
            return rs;
        });
    } catch (...) {
        placeOutputs();
        throw;
    }
    placeOutputs();
}

TDbValue TDbStoredProc::Output(const QString& name) const
{
    // As one list of the arguments with the outputs set into it by name: an output that
    // answers an argument takes that argument's place (the last one so set wins), the
    // others follow the arguments.
    const int argument = FArguments->IndexOf(name);
    if (argument < 0)
        return FOutputs.Value(name);
    const TDbValue* value = &FArguments->Item(argument).Value;
    for (int k = 0; k < FOutputArgument.size(); ++k)
        if (FOutputArgument[k] == argument)
            value = &FOutputs.Item(k).Value;
    return *value;
}

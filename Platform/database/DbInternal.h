#pragma once
// Inner workings of the engine shared by its units; not for users of the engine.
#include "Platform/database/DbEngine.h"
#include "Platform/database/DbLockWait.h"
#include "Platform/database/SqliteHandle.h"
#include "Platform/database/ServerFunctions.h"
#include "Platform/database/TsqlTranslator.h"

#include <QHash>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class TDbConnection;

struct TDbMarkStore;

// Errors of the linked servers' system procedures, numbered and worded as the server's.
constexpr int dbeServerMissing = 15015;              // sp_dropserver: "The server '%s' does not exist. ..."
constexpr int dbeServerExists = 15028;               // sp_addlinkedserver: "The server '%s' already exists."
constexpr int dbeInvalidProcedureArgument = 15600;   // "An invalid parameter or option was specified for procedure '%s'."
// A listed linked server whose database cannot be reached (no file stands for it, or the file
// cannot be opened): the server's error for a linked server it cannot initialise, not a
// failure of the caller's own connection, which stays usable.
constexpr int dbeLinkedServerUnavailable = 7303;   // "Cannot initialize the data source object of ... linked server \"%s\"."

// Whether two names of the same length are the same without regard to case, as Qt's
// case-blind comparison finds: ASCII letters folded without a call (parameter and
// procedure names are matched so on every call).
bool DbSameLengthNamesMatch(QStringView a, QStringView b);

// Raises the engine's error for a library result code: busy and locked as the lock
// time-out (1222), a file that cannot be opened or is no database as a connection failure.
[[noreturn]] void RaiseLibraryError(int rc, const QString& message);

struct TDbEngineShared {
    QString FileName;       // as given
    QString OpenName;       // what the library opens
    QString DatabaseName;
    int DatabaseId = 0;
    bool CreateIfMissing = false;
    sqlite3* Keeper = nullptr;   // holds a database in memory while the engine lives

    std::mutex Lock;
    std::map<std::thread::id, std::weak_ptr<TDbConnection>> Connections;
    // Translations of the database's statements, shared by its connections.
    TTsqlCache Translations;
    // The database's high-water marks (DbMarks.h), made on first use.
    std::shared_ptr<TDbMarkStore> Marks;

    ~TDbEngineShared();
    // The physical connection of the calling thread, opened on first use.
    std::shared_ptr<TDbConnection> ConnectionOfThisThread();
};

// A cursor of a session: its select, and its rows once it is open (the select's rows as
// they were when it opened, walked by FETCH).
struct TDbCursor {
    QString Sql;
    bool Scroll = false;   // other fetches than NEXT allowed
    bool Open = false;
    TDbResultSet Rows;
    int Position = -1;     // the current row; -1 before the first, Rows.RowCount() after the last
};

// A new session waits for a lock without end, as the server's default LOCK_TIMEOUT of -1;
// opening a connection waits the same way.
constexpr int DbDefaultLockTimeOut = -1;

struct TDbSessionData {
    TDbSession* Owner = nullptr;
    std::shared_ptr<TDbEngineShared> Engine;
    std::shared_ptr<TDbConnection> Conn;
    std::thread::id Thread;
    int Spid = 0;
    QString HostName;

    // Read by other threads through the process list and the input buffer.
    mutable std::mutex InfoLock;
    QString ProgramName;
    QString LastStatement;

    int TranCount = 0;
    QString TranName;
    QStringList Savepoints;   // open savepoints of the transaction, innermost last
    QString LostReason;       // set when the transaction was undone from outside
    int LockTimeOut = DbDefaultLockTimeOut;
    int64_t Identity = 0;
    int RowCount = 0;
    int LastError = 0;
    int DateFirst = 7;        // SET DATEFIRST
    int FetchStatus = -1;     // @@FETCH_STATUS of the last FETCH
    QHash<QString, TDbCursor> Cursors;   // by lower-case name

    void CheckThread() const;
};

struct TDbSessionInfo {
    int Spid = 0;
    int DatabaseId = 0;
    QString DatabaseName;
    QString ProgramName;
    QString HostName;
    QString LastStatement;
};

// Every live session of the process, in order of session id.
QList<TDbSessionInfo> DbLiveSessions();
// Every live database of the process: name and id.
QList<QPair<QString, int>> DbLiveDatabases();

// What the engine learns of a compiled statement once and keeps with it: how each
// parameter slot finds its value, the result columns, and what running it may change.
struct TDbStatementShape {
    enum class TSlotKind { skVariable, skNamed, skPositional };
    struct TSlot {
        TSlotKind Kind = TSlotKind::skPositional;
        QString Name;   // without its '@', ':' or '$'
        // The UTF-8 of the short text bound to the slot last, which the library reads in
        // place (BindText): a text bound again is written here instead of into a buffer
        // allocated for each run. It lives as long as the compiled statement it is bound to
        // and is written only right before the slot is bound again.
        std::vector<char> Text;
    };
    std::vector<TSlot> Slots;   // slot i + 1
    QList<TDbColumn> Columns;   // names, declarations and the kinds they declare
    bool ReadOnly = true;
    bool SchemaChange = false;   // CREATE, DROP or ALTER
    int Compilations = 0;        // the library's count of recompilations when Columns were read
    // Columns with the kinds of expression columns that a translation knows (RunStatement),
    // made for the list of kinds KindsFor; empty when those kinds change no column.
    QList<TDbDataType> KindsFor;
    QList<TDbColumn> Kinded;

    explicit TDbStatementShape(sqlite3_stmt* stmt);
    // After the library compiled the statement again (the schema changed under it), the
    // columns are read again.
    void Refresh(sqlite3_stmt* stmt);
};

// The physical connection of one thread to one database.
class TDbConnection : public ITsqlCatalog {
public:
    TDbConnection(TDbEngineShared& engine);
    ~TDbConnection();
    TDbConnection(const TDbConnection&) = delete;
    TDbConnection& operator=(const TDbConnection&) = delete;

    sqlite3* Db() const { return FDb; }
    // Numbers the process's connections, so that a data stamp names one connection only.
    uint64_t Serial() const { return FSerial; }
    TDbEngineShared& Engine() { return FEngine; }

    // Runs a text of the library's own SQL; errors raise EDatabaseError.
    void Exec(const QString& sql);
    // Raises the engine's error for a library result code.
    [[noreturn]] void Raise(int rc) const;

    // The compiled form of the first statement of a text. The statement is kept for the
    // next call with the same text; while the kept one runs (a nested call) a fresh one is
    // compiled, which Owned finalizes when the caller is done with it.
    struct TPrepared {
        sqlite3_stmt* Stmt = nullptr;   // null for a text without a statement
        TDbStatementShape* Shape = nullptr;
        TSqliteStmt Owned;
        std::unique_ptr<TDbStatementShape> OwnedShape;
        int Consumed = 0;               // the statement's length in the text
    };
    TPrepared Prepare(const QString& text);
    // Forgets compiled statements, after a change of the schema.
    void ClearCache();
    // Changes with every ClearCache: a statement and shape that Prepare gave stay valid
    // while it is the same.
    uint64_t CacheGeneration() const { return FCacheGeneration; }
    // The translated batch, from the engine's cache.
    std::shared_ptr<const TTsqlBatch> Translate(const QString& sql);
    // The same, for a lone select possibly shared with selects that differ in their
    // literals: their values in literals then (TTsqlCache::GetParameterised).
    std::shared_ptr<const TTsqlBatch> Translate(const QString& sql, TDbParams& literals);
    // Declared column types for the translation, read from the database itself.
    QString ColumnType(const QString& table, const QString& column) override;
    QStringList Columns(const QString& table) override;
    bool HasRowId(const QString& table) override;
    bool IsLinkedServer(const QString& server) override;
    // Before a batch runs: each linked database it reads is checked (its server still
    // listed, else the server's error) and opened read-only under its schema from the file
    // standing for it (DbServerDatabaseFile), if not opened from that file already.
    void OpenLinked(const QList<TTsqlLinkedTable>& linked);

    // Milliseconds a statement waits for another connection's lock; -1 without end.
    void ApplyLockTimeOut(int milliseconds);

    // Transaction nesting of the thread's sessions.
    struct TTranEntry {
        TDbSessionData* Session;
        QString Savepoint;   // empty for the outermost, real transaction
    };
    QList<TTranEntry> Stack;
    // The session whose statement runs now (for @@ values and procedures), and its options
    // as the server functions read them.
    TDbSessionData* Current = nullptr;
    TServerSessionSettings Settings;
    // SELECT @x = ...: the values its rows have assigned so far (BatchVariable).
    QHash<QString, TDbValue> AssignedVariables;

    // Inserts seen by the update hook during the running statement. The hook runs for
    // every row inserted and allocates nothing: the name keeps its storage.
    std::string LastInsertTable;
    int64_t LastInsertRowId = 0;
    bool InsertSeen = false;
    // Whether the table (named as the update hook names it) has an identity column; the
    // answer is remembered per table. Every insert asks, mostly for the table asked last,
    // which is answered here without a call.
    bool TableHasIdentity(const std::string& table)
    {
        if (!table.empty() && table == FIdentityTable)
            return FIdentityAnswer;
        return LookUpIdentity(table);
    }

private:
    // At close: the planner's statistics brought up to date where they are missing or stale.
    void RefreshStatistics();
    // TableHasIdentity for a table other than the one asked last.
    bool LookUpIdentity(const std::string& table);

    TDbEngineShared& FEngine;
    sqlite3* FDb = nullptr;
    uint64_t FSerial = 0;
    TDbLockWait FLockWait;
    struct TCached {
        TSqliteStmt Stmt;
        int Consumed;
        TDbStatementShape Shape;
    };
    std::unordered_map<QString, TCached> FCache;
    struct TTableColumns {
        QStringList Names;               // in order, as declared
        QHash<QString, QString> Types;   // lower-case column -> declared type
        bool RowId = false;              // a plain table with row numbers
    };
    const TTableColumns& TableColumns(const QString& table);
    QHash<QString, TTableColumns> FColumnTypes;   // by lower-case table
    uint64_t FCacheGeneration = 1;
    QHash<QString, QString> FLinkedOpen;   // schema of a linked database -> the name it was opened by
    std::unordered_map<std::string, bool> FIdentityTables;
    // The last table asked, answered without a look-up.
    std::string FIdentityTable;
    bool FIdentityAnswer = false;
};

// sys.servers: the linked servers in the order added. The list is the process's, as a
// server's is its instance's: every database and connection sees it, and a reconnection
// keeps it. Names compare without letter case; Add and Drop give false when the server is
// listed already, respectively not listed.
bool DbIsLinkedServer(const QString& name);
QStringList DbLinkedServerNames();
bool DbAddLinkedServer(const QString& name);
bool DbDropLinkedServer(const QString& name);

// The file standing for a database of another server (DbSetServerDatabaseFile, in
// DbLinkedServers.h), empty when none does.
QString DbServerDatabaseFile(const QString& server, const QString& database);

// Runs one statement of the library's own SQL with text arguments for ?1, ?2 ... (or an
// optional one) and calls row for each row; every failure raises EDatabaseError.
void DbForEachRow(sqlite3* db, const char* sql, const QString& arg, const std::function<void(sqlite3_stmt*)>& row);
void DbForEachRow(sqlite3* db, const QString& sql, const QStringList& args, const std::function<void(sqlite3_stmt*)>& row);
QString DbColumnText(sqlite3_stmt* stmt, int column);
// The physical connection a session works on.
TDbConnection& DbConnectionOf(TDbSession& ASession);
// Runs AChange in one transaction of the session that never waits for another writer: false,
// with nothing changed, while another writer holds the database. Other failures raise.
bool DbChangeWithoutWaiting(TDbSession& ASession, const std::function<void()>& AChange);

// Cursors of a session (DbCursor.cpp), with the server's errors for misuse.
void DbDeclareCursor(TDbSessionData& s, const QString& name, const QString& sql, bool scroll);
// The cursor's select must be run by the caller; rows are what it returned.
const TDbCursor& DbCursorToOpen(TDbSessionData& s, const QString& name);
void DbOpenCursor(TDbSessionData& s, const QString& name, TDbResultSet rows);
// Moves the cursor and sets @@FETCH_STATUS; the row fetched, or none.
std::optional<TDbRows::TRow> DbFetchCursor(TDbSessionData& s, const QString& name, TTsqlFetch direction, int n);
void DbCloseCursor(TDbSessionData& s, const QString& name);
void DbDeallocateCursor(TDbSessionData& s, const QString& name);

// Registers the catalogue tables and the table-valued functions on a connection.
void DbRegisterCatalogue(sqlite3* db, TDbConnection* conn);
// Registers the @@ values and the registered scalar functions on a connection.
void DbRegisterConnectionFunctions(sqlite3* db, TDbConnection* conn);
// The catalogue id of a registered procedure or function, and of a table's constraint.
int DbRoutineObjectId(const QString& name);
int DbConstraintObjectId(const QString& name);
// Registers the procedures the engine ships with, and among them the server's system
// procedures of the catalogue.
void DbRegisterEngineProcedures();
void DbRegisterSystemProcedures();

#pragma once
// The embedded engine that stands in for the suite's database server.
//
// TDbEngine is one database (a file, or a private in-memory database). TDbSession is what
// the program sees as one server connection: its own transaction count, lock time-out,
// session id and @@ values. TDbStatement runs one text (a batch) with named parameters;
// TDbStoredProc calls a registered procedure by name.
//
// Two differences from the server follow from the embedded library allowing one writer
// per database:
//  1. All sessions of one thread share one physical connection. Their transactions nest
//     as savepoints in it: work that an inner session commits becomes durable only when
//     the outermost open transaction of that thread commits, and is lost when it rolls
//     back. Sessions of one thread see each other's uncommitted work; a session without
//     a transaction writes inside the thread's open transaction, if any.
//  2. A transaction must therefore end in nesting order. A session that commits or rolls
//     back while a transaction opened later by another session of its thread is still
//     open gets an EDatabaseError, and nothing is committed or rolled back.
//  3. A transaction can end underneath a session: the library rolls the whole connection
//     back after some errors (a full disk, a trigger's RAISE(ROLLBACK)), and the session
//     whose transaction encloses another one may roll back or close. The session whose
//     transaction was ended so is then lost (LostReason), as the server dooms a
//     transaction: it may read, but every write, BEGIN and COMMIT raises
//     dbeUncommittableTransaction until it rolls back, so that nothing it sends later is
//     committed outside the transaction its caller believes open.
// Sessions of other threads have their own physical connection and see committed data
// only (there is no dirty read); a writer waits for another thread's write transaction
// up to its lock time-out and then gets error 1222. A statement with an update or exclusive
// lock hint (UPDLOCK, XLOCK, TABLOCKX) on a table counts as a writer: it takes the write
// lock for its own run (or runs inside the thread's open transaction, which holds it).
#include "Platform/database/DbValue.h"

#include <QString>
#include <memory>

class TDbConnection;
class TDbSession;
struct TDbEngineShared;
struct TDbSessionData;

class TDbEngine {
public:
    // fileName ":memory:" makes a private in-memory database that lives as long as this
    // engine (or its last session). Without createIfMissing a missing file is a
    // connection failure (1200), as a server without the database would answer.
    // databaseName is what DB_NAME() and the catalogue show; by default the file's base
    // name without its extension.
    explicit TDbEngine(const QString& fileName, bool createIfMissing = false, const QString& databaseName = {});
    ~TDbEngine();
    TDbEngine(const TDbEngine&) = delete;
    TDbEngine& operator=(const TDbEngine&) = delete;

    // A new session, used on the calling thread only. The program name and the host name
    // are what the process list shows for it.
    std::unique_ptr<TDbSession> CreateSession(const QString& programName = {});

    QString FileName() const;
    QString DatabaseName() const;
    int DatabaseId() const;   // as the catalogue numbers databases (first is 5)

    // The engine speaks the T-SQL of one server release, which callers compare against:
    // compatibility level 130, the release of 2016, product version 13.0.
    static constexpr int CompatibilityLevel = 130;
    // SERVERPROPERTY('ProductVersion'): "13.0.0.0".
    static QString ProductVersion();
    // The text of @@VERSION: the server release it answers as, its product version and the
    // library it runs on.
    static QString VersionText();

private:
    std::shared_ptr<TDbEngineShared> FShared;
};

struct TDbBatchResult {
    TDbResultSet Result;    // the last result set of the batch, empty when none
    int RowsAffected = 0;   // rows changed by the batch's data statements together
};

class TDbSession {
public:
    ~TDbSession();   // rolls back an open transaction, as a closed server connection does
    TDbSession(const TDbSession&) = delete;
    TDbSession& operator=(const TDbSession&) = delete;

    int SPID() const;
    QString ProgramName() const;
    void SetProgramName(const QString& name);
    QString HostName() const;
    QString DatabaseName() const;

    // Transactions as the server counts them: BeginTransaction inside a transaction only
    // raises the count; Commit lowers it and commits at the outermost level; Rollback
    // undoes the whole transaction; savepoints roll back part of it.
    void BeginTransaction(const QString& name = {});
    void Commit();
    void Rollback();
    void SaveTransaction(const QString& savepoint);
    void RollbackTo(const QString& savepoint);
    int TranCount() const;   // @@TRANCOUNT
    bool InTransaction() const { return TranCount() > 0; }
    // Why the session's transaction was ended underneath it; empty when it was not, or
    // once the session has rolled back.
    QString LostReason() const;
    // Whether another session of this thread holds an open transaction: whatever this
    // session writes then becomes part of that transaction and goes with its rollback.
    bool InOtherSessionsTransaction() const;

    // Milliseconds a statement waits for another thread's lock; -1 waits without end
    // (the server's default), 0 does not wait.
    int LockTimeOut() const;
    void SetLockTimeOut(int milliseconds);

    int64_t Identity() const;        // @@IDENTITY: last identity value inserted, 0 when none
    int RowCount() const;            // @@ROWCOUNT of the last statement
    int LastError() const;           // @@ERROR: number of the last statement's error, 0 after success
    QString LastStatement() const;   // the last text sent, as the server's input buffer shows it

    // Runs a batch: a tagged statement goes to its registered handler, anything else is
    // translated and run statement by statement. Output values of procedure calls are
    // written back into params.
    TDbBatchResult Run(const QString& sql, TDbParams* params = nullptr);
    TDbBatchResult Run(const QString& sql, const TDbParams& params);
    // Rows affected by the batch.
    int Execute(const QString& sql, const TDbParams& params = {});
    // The batch's last result set.
    TDbResultSet Query(const QString& sql, const TDbParams& params = {});
    // Runs a batch and hands its result sets to sink row by row as the engine reads them,
    // without a result set in between (see IDbRowSink); the rows the batch changed.
    int Read(const QString& sql, const TDbParams& params, IDbRowSink& sink);
    // The batch as the engine translates it for this database (TsqlBatchText).
    QString TranslatedText(const QString& sql);

private:
    friend class TDbEngine;
    friend class TDbStatement;
    friend class TDbStoredProc;
    friend struct TDbSessionData;
    friend TDbConnection& DbConnectionOf(TDbSession& ASession);
    explicit TDbSession(std::unique_ptr<TDbSessionData> data);
    std::unique_ptr<TDbSessionData> D;
};

// A text with its parameters, run as often as needed. The statement keeps its translation
// and, for a text of one data statement, its compiled form and where each parameter's
// value lies, so that running it again costs binding and stepping only. Parameters are set
// by name, or by their position (ParamIndex) with the typed setters, which store the value
// as it is.
//
//     TDbStatement select(session, "SELECT Name FROM Customer WHERE CustomerNumber = :Number");
//     const int number = select.ParamIndex("Number");
//     for (int n : numbers) {
//         select.SetInteger(number, n).Execute();
//         ... select.Result() ...
//     }
class TDbStatement {
public:
    explicit TDbStatement(TDbSession& session, const QString& sql = {});
    ~TDbStatement();
    TDbStatement(const TDbStatement&) = delete;
    TDbStatement& operator=(const TDbStatement&) = delete;

    QString SQL() const { return FSQL; }
    void SetSQL(const QString& sql);
    TDbParams& Params() { return FParams; }
    TDbStatement& SetParam(const QString& name, const TDbValue& value)
    {
        FParams.Set(name, value);
        return *this;
    }
    TDbStatement& SetParam(const QString& name, TDbValue&& value)
    {
        FParams.Set(name, std::move(value));
        return *this;
    }
    // The position of a parameter in Params(), for the setters by position; a name not
    // set before is added, Null.
    int ParamIndex(const QString& name);
    TDbStatement& SetParam(int index, TDbValue value)
    {
        FParams.ValueAt(index) = std::move(value);
        return *this;
    }
    TDbStatement& SetNull(int index) { return SetParam(index, TDbValue::Null()); }
    TDbStatement& SetInteger(int index, int value) { return SetParam(index, TDbValue(value)); }
    TDbStatement& SetInt64(int index, int64_t value) { return SetParam(index, TDbValue::Int64(value)); }
    TDbStatement& SetFloat(int index, double value) { return SetParam(index, TDbValue(value)); }
    TDbStatement& SetCurrency(int index, Currency value) { return SetParam(index, TDbValue(value)); }
    TDbStatement& SetBoolean(int index, bool value) { return SetParam(index, TDbValue(value)); }
    TDbStatement& SetDateTime(int index, TDateTime value) { return SetParam(index, TDbValue(value)); }
    TDbStatement& SetString(int index, const QString& value) { return SetParam(index, TDbValue(value)); }
    TDbStatement& SetBlob(int index, const QByteArray& value) { return SetParam(index, TDbValue::Blob(value)); }

    // Runs the text; the result set and the row count replace the previous ones.
    void Execute();
    const TDbResultSet& Result() const { return FResult.Result; }
    int RowsAffected() const { return FResult.RowsAffected; }

private:
    struct TPrepared;
    int Run(TDbSessionData& d, IDbRowSink& sink);

    TDbSession& FSession;
    QString FSQL;
    TDbParams FParams;
    TDbBatchResult FResult;
    std::unique_ptr<TPrepared> FPrepared;
};

// Calls a registered stored procedure: set parameters by name, execute, read the output
// values, the result set and the return value. Parameters not set take their defaults.
class TDbStoredProc {
public:
    TDbStoredProc(TDbSession& session, const QString& procedureName);
    // A call of the caller's own list of arguments, which must outlive the call: a caller
    // that calls the procedure again and again keeps its list and replaces the values in
    // place, instead of setting every name into a new list. The call never changes it.
    TDbStoredProc(TDbSession& session, const QString& procedureName, const TDbParams& arguments);
    TDbStoredProc(const TDbStoredProc&) = delete;
    TDbStoredProc& operator=(const TDbStoredProc&) = delete;

    TDbStoredProc& SetParam(const QString& name, const TDbValue& value);
    void Execute();
    // The parameter's value after the call (its output for output parameters).
    TDbValue Output(const QString& name) const;
    const TDbResultSet& Result() const { return FResult; }
    int ReturnValue() const { return FReturnValue; }

private:
    TDbSession& FSession;
    QString FName;
    TDbParams FParams;
    // The arguments: FParams, or the caller's list.
    const TDbParams* FArguments = &FParams;
    // The call's output values, apart from the arguments, and for each the position of the
    // argument it answers (-1 for none): Output reads them as though each had been set into
    // the arguments by its name.
    TDbParams FOutputs;
    QList<int> FOutputArgument;
    TDbResultSet FResult;
    int FReturnValue = 0;
};

#pragma once
// The connection state: one open database connection with its transaction, as every data
// class, manager and worker sees it. The state's rules (transactions, nested savepoint
// levels, reconnects, lock time-out, the owning thread) live here; a connection to one kind
// of engine supplies only the primitive operations at the end of TDbState. CreateDbState
// picks the kind from the server name, so another engine is one more subclass.
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Object.h"
#include "Platform/rtl/StringList.h"

#include <QString>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

class TCustomIniFile;
class TDbSession;
class TDbState;
class TDbUser;
class TStateItem;

// The process-wide lock time-out in milliseconds that every state applies when it is
// handed out (2000 at start).
int DefaultLockTimeOut();
void SetDefaultLockTimeOut(int AMilliseconds);

// What a caller can do with a connection, whatever engine is behind it.
class IDbConnection {
public:
    virtual void SetConnected(bool Value) = 0;
    virtual bool GetConnected() const = 0;
    virtual void SetConnectString(const QString& Value) = 0;
    virtual QString GetConnectString() const = 0;
    virtual void SetParams(const TStrings& Value) = 0;
    virtual const TStrings& GetParams() const = 0;
    virtual TDateTime GetServerDateTime() = 0;
    virtual QString Title() const = 0;
    virtual void Cancel() = 0;
    virtual void Commit() = 0;
    virtual void Reconnect() = 0;
    virtual void RollBack() = 0;
    virtual void BeginTrans() = 0;
    virtual int Execute(const QString& SQL) = 0;
    virtual QString GetDatabaseName() const = 0;
    virtual QString GetServerName() const = 0;
    virtual bool InTransaction() = 0;
    virtual int TransactionCount() = 0;

protected:
    ~IDbConnection() = default;
};

// Savepoint levels inside the state's transaction; the strings are the open savepoint
// names, innermost last.
class TNestedTransaction : public TStringList {
public:
    virtual void BeginTran() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    virtual void Reset() = 0;
};

// Savepoints through T-SQL on the state: "Level0", "Level1", ...
class TSQLNestedTransaction : public TNestedTransaction {
public:
    explicit TSQLNestedTransaction(TDbState& AState) : FState(AState) {}
    TDbState& State() const { return FState; }
    void BeginTran() override;
    // The level's work stays in the enclosing transaction; no SQL runs.
    void Commit() override;
    void Rollback() override;
    void Reset() override { Clear(); }

private:
    TDbState& FState;
};

class TDbState : public TObject, public IDbConnection {
public:
    TDbState();
    ~TDbState() override;
    TDbState(const TDbState&) = delete;
    TDbState& operator=(const TDbState&) = delete;

    // Non-zero once a night audit withdrew reconnecting; every later reconnect or hand-out
    // raises EDateChangedException.
    TDateTime ReconnectWithdrawnSince() const { return FReconnectWithdrawnSince; }
    void SetReconnectWithdrawnSince(TDateTime Value) { FReconnectWithdrawnSince = Value; }
    bool Writeable() const { return FWriteable; }
    virtual void SetWriteable(bool Value) { FWriteable = Value; }
    TStateItem* PoolStateItem() const { return FPoolStateItem; }
    void SetPoolStateItem(TStateItem* Value) { FPoolStateItem = Value; }
    TDbUser* DbUser() const { return FDbUser; }
    void SetDbUser(TDbUser* Value) { FDbUser = Value; }
    // The lock time-out last sent; setting it sends "SET LOCK_TIMEOUT n".
    uint16_t LockTimeOut() const { return FLockTimeOut; }
    void SetLockTimeOut(uint16_t Value);
    bool UseSQLTranCount() const { return true; }

    bool Connected() const { return GetConnected(); }
    QString ConnectString() const { return GetConnectString(); }
    const TStrings& Params() const { return GetParams(); }
    int SPID();
    // The engine session a dataset runs on (for a state that serves every thread: the
    // calling thread's).
    TDbSession* SQLConnection();
    TNestedTransaction& NestedTran();

    // IDbConnection
    bool GetConnected() const override { return FConnected; }
    void SetConnected(bool Value) override;
    QString GetConnectString() const override;
    void SetConnectString(const QString& Value) override;
    const TStrings& GetParams() const override { return FParams; }
    // Copies the values as they are: brackets are part of a password.
    void SetParams(const TStrings& Value) override;
    TDateTime GetServerDateTime() override;
    QString Title() const override;
    void Cancel() override;
    void Commit() override;
    void Reconnect() override;
    void RollBack() override;
    void BeginTrans() override;
    int Execute(const QString& SQL) override;
    QString GetDatabaseName() const override;
    QString GetServerName() const override;
    bool InTransaction() override;
    int TransactionCount() override;

    bool IsAlive() { return TransactionCount() != -1; }
    // The caller's transaction was ended underneath it: the connection was lost, or the
    // engine ended it (an error that rolls the connection back, the rollback of an
    // enclosing transaction, a ROLLBACK sent in a batch). Until the caller ends that
    // transaction its later work runs in a new one that can only be rolled back: Commit
    // raises EBrokenConnectionException, RollBack undoes it and logs the loss.
    bool TransactionLost();
    // Whether the calling thread took the state's transaction and has not ended it, lost
    // or not.
    bool HoldsTransaction() { return Tran().Held; }
    // Whether another state's session on this thread holds an open transaction. The engine
    // keeps one transaction per thread, so what this state writes then, with or without a
    // transaction of its own, goes with that transaction's rollback.
    bool InOtherTransaction();
    void SetupConnection(const QString& AConnectionName, const TStrings& LParams, bool ReadOnly, int ALockTimeOut);
    // Run whenever the pool hands the state out.
    virtual void SetExplicitDefaults(bool SetDirtyRead);
    // A key of the connection file the state's user came from.
    QString GetServiceParam(const QString& SectionName, const QString& KeyName, const QString& DefaultValue) const;
    QString ConnectionName() const { return FConnectionName; }

    // A writeable state belongs to the thread that took it from the pool; any other thread
    // that uses it gets an EVelkadoException. The read-only state, and the one state of
    // single-user mode, serve every thread, each through its own session and with its own
    // transaction.
    void BindToCurrentThread();
    bool SharedByThreads() const { return FSharedByThreads; }
    void SetSharedByThreads(bool Value) { FSharedByThreads = Value; }
    // Hands the state back to AThread (the thread that started an asynchronous command).
    void BindToThread(std::thread::id AThread);
    std::thread::id OwnerThread() const { return FOwnerThread.load(); }
    // The calling thread is done with the state (a worker that ends): what the engine
    // keeps for that thread is released.
    virtual void ReleaseThreadSession() {}

protected:
    // Primitives of the engine behind the state. They run on the owning thread.
    virtual void DoConnect() = 0;
    virtual void DoDisconnect() = 0;
    virtual void DoBeginTransaction() = 0;
    virtual void DoCommit() = 0;
    virtual void DoRollback() = 0;
    virtual int DoExecute(const QString& SQL) = 0;
    virtual int DoTranCount() = 0;
    virtual int DoSPID() = 0;
    virtual TDateTime DoServerDateTime() = 0;
    virtual TDbSession* GetSQLConnection() = 0;
    // Why the engine ended the session's transaction underneath it; empty when it did not.
    virtual QString DoLostReason() = 0;
    virtual bool DoInOtherTransaction() = 0;
    // The state now belongs to another thread; a connection bound to threads follows.
    virtual void DoThreadChanged() {}
    void CheckThread(const char* AProcName) const;

private:
    // The transaction a thread holds on the state.
    struct TTransaction {
        bool Held = false;
        bool Lost = false;      // ended underneath while it was held
        bool StandIn = false;   // the lost transaction's stand-in was begun
        QString LostReason;
        std::thread::id Thread;   // whose session holds it
        std::unique_ptr<TSQLNestedTransaction> Nested;
    };
    TTransaction& Tran();
    // Marks a held transaction that the engine no longer holds as lost. Asked on the
    // thread whose session holds it only: another thread has a session of its own.
    void NoticeEndedTransaction(TTransaction& ATran);
    static void MarkLost(TTransaction& ATran, const QString& AReason);
    void Broadcast(int AMsg);
    void CheckReconnectWithdrawn();
    void EndTransaction();
    void EnsureStandIn();

    TDateTime FReconnectWithdrawnSince;
    bool FWriteable = true;
    TStateItem* FPoolStateItem = nullptr;
    TDbUser* FDbUser = nullptr;
    uint16_t FLockTimeOut = 0;
    bool FConnected = false;
    TTransaction FTran;
    bool FSharedByThreads = false;
    std::mutex FThreadTranLock;
    std::map<std::thread::id, TTransaction> FThreadTrans;
    int FSPID = 0;
    QString FConnectionName;
    TStringList FParams;
    std::atomic<std::thread::id> FOwnerThread;
};

// A new, unconnected state for the server a database user names. An empty server name or
// "embedded" is the embedded engine; any other raises, as no server engine is built in.
std::unique_ptr<TDbState> CreateDbState(const QString& AServerName);

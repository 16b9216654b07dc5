#pragma once
// TBaseQuery: the query every data class derives from. It runs on a named connection state,
// can open or execute on a worker thread, and classifies server errors for the retry rules
// of the data classes. TValidateDataSet is the list of validation errors that managers fill.
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/QueryDataSet.h"

#include <QHash>
#include <QObject>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

class TDbState;
class TDataSetProvider;
enum class TSQLObjectType;

enum class TAsynchronMode { amNone, amWait, amNoWait };

// The classification of an error whose connection state is no longer alive; not a number
// of the server.
constexpr int sqlConnectionLost = -1;

// Anything bound to a connection state.
class IState {
public:
    virtual TDbState* State() const = 0;
    virtual void SetState(TDbState* Value) = 0;

protected:
    ~IState() = default;
};

class TBaseQuery : public TSQLQuery, public IState {
public:
    using TNotifyEvent = std::function<void(TObject* Sender)>;

    enum class TFieldExistsSQLState { fessNotInCache, fessAlive, fessDead };

    // The process-wide answers of FieldExistsSQL: key "FIELD;TABLE" upper-cased, 1 or 0.
    class TFieldExistsSQLCache : public TObject {
    public:
        TFieldExistsSQLState Check(const QString& AKey) const;
        void Store(const QString& AKey, bool AExists);
        int Count() const { return int(Cache.size()); }

    private:
        QHash<QString, int> Cache;
    };

    // Without AState the read-only default state is bound.
    explicit TBaseQuery(TObject* AOwner = nullptr, TDbState* AState = nullptr);
    ~TBaseQuery() override;

    TDbState* State() const override { return FState; }
    void SetState(TDbState* Value) override;

    // Asynchronous commands. Every command ends on the thread that started it, once: the
    // flags are cleared and OnTerminate runs, whether it succeeded, failed or was
    // abandoned. The end is posted to that thread's event loop; a thread without one meets
    // it at its next call of InProgress, Aborted or an open, close or execute. The state is
    // the starting thread's again as soon as the worker is done.
    TNotifyEvent OnTerminate;
    TNotifyEvent OnBeforeWait;
    bool InProgress();
    bool Aborted();
    TAsynchronMode Asynchron() const { return FAsynchron; }
    // Raises while an asynchronous command runs.
    void SetAsynchron(TAsynchronMode Value);
    // A caller that waits stops waiting; the running command is not stopped.
    void AsynchronAbort() { FAborted = true; }
    bool ActiveExt() const { return FActiveExt; }
    void SetActiveExt(bool Value) { FActiveExt = Value; }
    bool GetMetadata() const { return FGetMetadata; }

    // Opening and executing go through the asynchronous rules; closing never does.
    void SetActive(bool Value) override;
    int ExecSQL(bool ExecDirect = false);

    // The message of the last asynchronous command that failed; empty after success.
    QString AsynchronError() const;

    bool GetIdentity(Variant& IdentityValue);
    bool GetRowCount(Variant& RowCount);
    // Sets the text that counts the object; the caller opens.
    void SelectSQLObjectExist(const QString& AObjectName, TSQLObjectType AObjectType);

    static bool FieldExistsSQL(const QString& AFieldName, const QString& ATableName);
    static TFieldExistsSQLCache& FieldExistsCache();
    // The server's number of an error (dbe… of Platform/database/DbError.h), or
    // sqlConnectionLost when the state's connection is dead. The engine's errors carry
    // their number; the text is read only for an error without one, by the server's
    // wording. 0 for an error of neither kind.
    static int GetSQLErrorCode(TDbState* AState, const std::exception& E);
    static int GetSQLErrorCode(TDbState* AState, const QString& ASqlMsg);

protected:
    // The session of the calling thread: the worker of an asynchronous open has its own.
    TDbSession* ReadSession() override;

private:
    void RunAsynchron(bool ADirect);
    // On the starting thread: runs the end of a finished command; a running one is first
    // waited for when AWait, else left alone. True when no command is left.
    bool EndAsynchron(bool AWait);
    void FinishWorker();
    bool OnWorkerThread() const;
    int DirectExecSQL();

    std::atomic<bool> FInProgress{false};
    std::atomic<bool> FAborted{false};
    TAsynchronMode FAsynchron = TAsynchronMode::amNone;
    TDbState* FState = nullptr;
    bool FActiveExt = false;
    bool FGetMetadata = false;
    mutable std::mutex FWorkerLock;
    QString FAsynchronError;
    std::exception_ptr FWorkerException;
    struct TWorker;
    std::unique_ptr<TWorker> FWorker;
    uint64_t FWorkerSerial = 0;
    // Lives on the starting thread; the end of a command is posted to it.
    std::unique_ptr<QObject> FReceiver;
};

// Validation errors: one row per data set, record and error code.
class TValidateDataSet : public TClientDataSet {
public:
    explicit TValidateDataSet(TObject* AOwner = nullptr);

    QString DataSetName() const;
    int RecordNo() const;
    int ErrorCode() const;
    QString Fields() const;

    void ErrorAdd(const QString& ADataSetName, int ARecordNo, int AErrorCode, const QString& AFields);
    bool ErrorExist(const QString& ADataSetName, int ARecordNo, int AErrorCode);
    bool ErrorsExist(const QString& ADataSetName, int ARecordNo);
    int ErrorDeleteAll(const QString& ADataSetName, int ARecordNo);
};

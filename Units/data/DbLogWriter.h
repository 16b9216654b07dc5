#pragma once
// The writer of the database log and the error reports: one thread with connection states
// of its own. On the embedded engine the sessions of one thread share one connection, so a
// row written on the caller's thread would vanish with the caller's rollback, and a worker
// thread could not use a state taken on another. Rows posted here are written in order,
// each in a transaction of its own, whatever the caller's transaction does afterwards.
//
// A write that meets a lock (another thread's write transaction) is tried again until the
// lock goes or LockWaitLimitMs has passed; any other failure ends it at once. Its outcome
// goes to the poster's callback on the writer thread: a row that cannot be written is the
// poster's to keep elsewhere. Posting never waits and never raises.
#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

class TDbState;

class TDbLogWriter {
public:
    // Writes one row on the state; raises when it cannot.
    using TWrite = std::function<void(TDbState* AState)>;
    // Told on the writer thread whether the row was written, and why not (at once, on the
    // poster's thread, when the queue refuses the row).
    using TDone = std::function<void(bool AWritten, const QString& AError)>;

    // The process's writer, made on first use.
    static TDbLogWriter& Shared();
    // Writes what is queued and ends the process's writer; the next Shared makes a new one.
    // Must run before the state pool goes.
    static void ReleaseShared();

    TDbLogWriter();
    // Writes what is queued (a locked row is not waited for) and ends the thread.
    ~TDbLogWriter();
    TDbLogWriter(const TDbLogWriter&) = delete;
    TDbLogWriter& operator=(const TDbLogWriter&) = delete;

    // Queues a write on a state taken from the pool under AStateName. Without
    // AInTransaction the work runs on the state without beginning a transaction: a read,
    // which waits for no other thread's write lock.
    void Post(const QString& AStateName, TWrite AWrite, TDone ADone, bool AInTransaction = true);
    // Waits until everything posted before the call is written or has failed; false when
    // ATimeoutMs (-1: no limit) ran out first.
    bool Flush(int ATimeoutMs = -1);

    static constexpr int LockWaitLimitMs = 30000;
    // How long a locked row is tried again: LockWaitLimitMs unless a test shortens it.
    int LockWaitMs() const { return FLockWaitMs.load(); }
    void SetLockWaitMs(int AMilliseconds) { FLockWaitMs.store(AMilliseconds); }
    static constexpr int LockRetryPauseMs = 50;
    // Beyond this many queued rows new ones fail at once rather than take all memory.
    static constexpr int MaxQueued = 100000;

private:
    struct TItem {
        QString StateName;
        TWrite Write;
        TDone Done;
        uint64_t Seq = 0;
        bool InTransaction = true;
    };

    void Execute();
    // Writes one row; false with the reason when it cannot.
    bool WriteItem(const TItem& AItem, QString& AError);
    static void Report(const TDone& ADone, bool AWritten, const QString& AError);

    std::mutex FLock;
    std::condition_variable FQueued;
    std::condition_variable FProgress;
    std::deque<TItem> FQueue;
    uint64_t FPostedSeq = 0;
    uint64_t FDoneSeq = 0;
    bool FStopping = false;
    std::atomic<int> FLockWaitMs{LockWaitLimitMs};
    std::set<TDbState*> FUsedStates;   // the writer thread's sessions in them go with it
    std::thread FThread;
};

namespace DbLogWriter {
class TUnitController {
public:
    static void Initialization() {}
    // Writes what is queued and ends the process's writer, before the state pool goes.
    static void Finalization() { TDbLogWriter::ReleaseShared(); }
};
}   // namespace DbLogWriter

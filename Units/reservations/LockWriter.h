#pragma once
// The lock writer: lock rows that must be committed at once, whatever the caller does
// afterwards, are written on a thread of its own with a connection state of its own. On the
// embedded engine the states of one thread share one transaction, so a state taken on the
// caller's thread would write inside the caller's open transaction, if any; and a holder of
// a lock must not keep a transaction open, which would keep every other writer waiting.
//
// Run waits until the work is done: the locks are taken (or refused) when it returns.
#include <QString>

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class TDbState;

class TLockWriter {
public:
    using TWork = std::function<void(TDbState* AState)>;

    // The process's writer, made on first use.
    static TLockWriter& Shared();
    // Ends the process's writer; before the state pool goes.
    static void ReleaseShared();

    TLockWriter();
    ~TLockWriter();
    TLockWriter(const TLockWriter&) = delete;
    TLockWriter& operator=(const TLockWriter&) = delete;

    // Runs AWork on the writer's thread, on a state in a short transaction of its own:
    // committed when AWork returns, rolled back when it raises; its exception (a lock
    // time-out of the transaction's start among them) is raised here again.
    void Run(const TWork& AWork);

    static inline const QString StateName = QStringLiteral("TLockWriter");

private:
    struct TJob {
        const TWork* Work = nullptr;
        std::exception_ptr Failure;
        bool Done = false;
    };

    void Execute();

    std::mutex FLock;
    std::condition_variable FQueued;
    std::condition_variable FDone;
    std::deque<TJob*> FQueue;
    bool FStopping = false;
    std::thread FThread;
};

namespace LockWriter {
class TUnitController {
public:
    static void Initialization() {}
    // Ends the process's writer, before the state pool goes.
    static void Finalization() { TLockWriter::ReleaseShared(); }
};
}   // namespace LockWriter

#include "Units/data/DbLogWriter.h"

#include "Platform/database/DbError.h"
#include "Platform/rtl/Exception.h"
#include "Units/data/BaseQuery.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"

#include <chrono>
#include <memory>

namespace {

std::mutex SharedLock;
std::unique_ptr<TDbLogWriter> SharedWriter;

bool IsLockConflict(const std::exception& E)
{
    const int code = TBaseQuery::GetSQLErrorCode(nullptr, E);
    return code == dbeLockTimeOut || code == dbeDeadlockVictim;
}

}   // namespace

TDbLogWriter& TDbLogWriter::Shared()
{
    std::lock_guard guard(SharedLock);
    if (!SharedWriter)
        SharedWriter = std::make_unique<TDbLogWriter>();
    return *SharedWriter;
}

void TDbLogWriter::ReleaseShared()
{
    std::unique_ptr<TDbLogWriter> writer;
    {
        std::lock_guard guard(SharedLock);
        writer = std::move(SharedWriter);
    }
}

TDbLogWriter::TDbLogWriter()
{
    FThread = std::thread([this] { Execute(); });
}

TDbLogWriter::~TDbLogWriter()
{
    {
        std::lock_guard guard(FLock);
        FStopping = true;
    }
    FQueued.notify_all();
    FThread.join();
}

void TDbLogWriter::Post(const QString& AStateName, TWrite AWrite, TDone ADone, bool AInTransaction)
{
    {
        std::lock_guard guard(FLock);
        if (!FStopping && FQueue.size() < size_t(MaxQueued)) {
            FQueue.push_back({AStateName, std::move(AWrite), std::move(ADone), ++FPostedSeq, AInTransaction});
            FQueued.notify_one();
            return;
        }
    }
    Report(ADone, false, QStringLiteral("The database log's queue is full"));
}

bool TDbLogWriter::Flush(int ATimeoutMs)
{
    std::unique_lock guard(FLock);
    const uint64_t target = FPostedSeq;
    const auto done = [&] { return FDoneSeq >= target; };
    if (ATimeoutMs < 0) {
        FProgress.wait(guard, done);
        return true;
    }
    return FProgress.wait_for(guard, std::chrono::milliseconds(ATimeoutMs), done);
}

void TDbLogWriter::Report(const TDone& ADone, bool AWritten, const QString& AError)
{
    if (!ADone)
        return;
    try {
        ADone(AWritten, AError);
    } catch (...) {
        // The poster's callback keeps the row elsewhere; its own failure ends there.
    }
}

bool TDbLogWriter::WriteItem(const TItem& AItem, QString& AError)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(LockWaitMs());
    for (;;) {
        TDbState* state = nullptr;
        try {
            state = TXState::Get(AItem.StateName, nullptr, AItem.InTransaction);
            {
                std::lock_guard guard(FLock);
                FUsedStates.insert(state);
            }
            AItem.Write(state);
            TXState::Drop(state, true);
            return true;
        } catch (const std::exception& e) {
            AError = ExceptionMessage(e);
            try {
                TXState::Drop(state, false);
            } catch (...) {
            }
            bool stopping = false;
            {
                std::lock_guard guard(FLock);
                stopping = FStopping;
            }
            if (!IsLockConflict(e) || stopping || std::chrono::steady_clock::now() >= deadline)
                return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(LockRetryPauseMs));
    }
}

void TDbLogWriter::Execute()
{
    for (;;) {
        TItem item;
        {
            std::unique_lock guard(FLock);
            FQueued.wait(guard, [this] { return FStopping || !FQueue.empty(); });
            if (FQueue.empty())
                break;
            item = std::move(FQueue.front());
            FQueue.pop_front();
        }
        QString error;
        const bool written = WriteItem(item, error);
        Report(item.Done, written, error);
        {
            std::lock_guard guard(FLock);
            FDoneSeq = item.Seq;
        }
        FProgress.notify_all();
    }
    // The sessions this thread opened in the pool's states end with it.
    std::set<TDbState*> used;
    {
        std::lock_guard guard(FLock);
        used.swap(FUsedStates);
    }
    for (TDbState* state : used)
        state->ReleaseThreadSession();
}

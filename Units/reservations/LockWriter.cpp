#include "Units/reservations/LockWriter.h"

#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/reservations/LockedReservationFX.h"

#include <set>

namespace {

std::mutex SharedLock;
std::unique_ptr<TLockWriter> SharedWriter;

}   // namespace

TLockWriter& TLockWriter::Shared()
{
    std::lock_guard guard(SharedLock);
    if (!SharedWriter)
        SharedWriter = std::make_unique<TLockWriter>();
    return *SharedWriter;
}

void TLockWriter::ReleaseShared()
{
    std::unique_ptr<TLockWriter> writer;
    {
        std::lock_guard guard(SharedLock);
        writer = std::move(SharedWriter);
    }
}

TLockWriter::TLockWriter()
{
    FThread = std::thread([this] { Execute(); });
}

TLockWriter::~TLockWriter()
{
    {
        std::lock_guard guard(FLock);
        FStopping = true;
    }
    FQueued.notify_all();
    FThread.join();
}

void TLockWriter::Run(const TWork& AWork)
{
    TJob job;
    job.Work = &AWork;
    std::unique_lock guard(FLock);
    FQueue.push_back(&job);
    FQueued.notify_one();
    FDone.wait(guard, [&] { return job.Done; });
    if (job.Failure)
        std::rethrow_exception(job.Failure);
}

void TLockWriter::Execute()
{
    std::set<TDbState*> used;
    for (;;) {
        TJob* job = nullptr;
        {
            std::unique_lock guard(FLock);
            FQueued.wait(guard, [this] { return FStopping || !FQueue.empty(); });
            if (FQueue.empty())
                break;
            job = FQueue.front();
            FQueue.pop_front();
        }
        std::exception_ptr failure;
        TDbState* state = nullptr;
        try {
            state = TXState::Get(StateName, nullptr, true);
            used.insert(state);
            (*job->Work)(state);
            TXState::Drop(state, true);
        } catch (...) {
            failure = std::current_exception();
            if (state) {
                try {
                    TXState::Drop(state, false);
                } catch (...) {
                }
            }
        }
        {
            std::lock_guard guard(FLock);
            job->Failure = failure;
            job->Done = true;
        }
        FDone.notify_all();
    }
    // What this thread opened goes with it: its look-up and its sessions in the states.
    LockedReservationFX::TUnitController::ReleaseThreadLookup();
    if (TXState::GetDefaultStateAssigned())
        used.insert(TXState::GetDefaultState());
    for (TDbState* state : used)
        state->ReleaseThreadSession();
}

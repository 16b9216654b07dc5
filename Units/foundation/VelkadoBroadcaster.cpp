#include "Units/foundation/VelkadoBroadcaster.h"

#include <mutex>

namespace {
// Senders run on worker threads too (a connection state that reconnects), so the first
// use must not make two broadcasters.
std::mutex BroadcasterLock;
TVelkadoBroadcaster* Broadcaster = nullptr;
bool Finalized = false;
} // namespace

TVelkadoBroadcaster* GetVelkadoBroadcaster()
{
    std::lock_guard<std::mutex> guard(BroadcasterLock);
    if (!Broadcaster && !Finalized)
        Broadcaster = new TVelkadoBroadcaster;
    return Broadcaster;
}

bool IsBroadcasterAvailable()
{
    std::lock_guard<std::mutex> guard(BroadcasterLock);
    return !Finalized;
}

TVelkadoObserver::TVelkadoObserver()
{
    AttachToBroadcaster();
}

void TVelkadoObserver::AttachToBroadcaster()
{
    if (TVelkadoBroadcaster* broadcaster = GetVelkadoBroadcaster())
        broadcaster->Attach(this);
}

namespace VelkadoBroadcaster {

void TUnitController::Initialization()
{
    std::lock_guard<std::mutex> guard(BroadcasterLock);
    Finalized = false;
}

void TUnitController::Finalization()
{
    TVelkadoBroadcaster* broadcaster = nullptr;
    {
        std::lock_guard<std::mutex> guard(BroadcasterLock);
        broadcaster = Broadcaster;
        Broadcaster = nullptr;
        Finalized = true;
    }
    // Leaves every observer detached; none is freed.
    delete broadcaster;
}

} // namespace VelkadoBroadcaster

#pragma once
// The process-wide broadcaster: one subject on which the connection states announce their
// life to observers that do not know them.
#include "Units/foundation/qxObserver.h"

// Messages of the connection states (the pointer form of Notify).
constexpr int bmStateReconnect = 40;     // a state reconnects; data: the state
constexpr int bmStateCreated = 41;       // the pool created a state; data: the new state
constexpr int bmStatePoolDestroyed = 42; // the pool ends; data: the pool

namespace VelkadoBroadcaster {
class TUnitController;
}

// One per process, from GetVelkadoBroadcaster; only the unit's finalization frees it.
class TVelkadoBroadcaster : public TqxSubject {
private:
    friend class VelkadoBroadcaster::TUnitController;
    friend TVelkadoBroadcaster* GetVelkadoBroadcaster();
    TVelkadoBroadcaster() = default;
    ~TVelkadoBroadcaster() override = default;
};

// The broadcaster, made on first use; nullptr once the unit is finalized.
TVelkadoBroadcaster* GetVelkadoBroadcaster();
// False once the unit is finalized; late senders test it before they send.
bool IsBroadcasterAvailable();

// An observer that attaches itself to the broadcaster when it is made. Descendants
// override Update and call the inherited one first.
class TVelkadoObserver : public TqxObserver {
public:
    TVelkadoObserver();

protected:
    void AttachToBroadcaster();
};

namespace VelkadoBroadcaster {
class TUnitController {
public:
    static void Initialization();
    // Frees the broadcaster; afterwards no broadcaster is made again.
    static void Finalization();
};
} // namespace VelkadoBroadcaster

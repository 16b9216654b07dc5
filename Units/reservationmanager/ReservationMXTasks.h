#pragma once
// The reservation manager's background tasks: work the caller does not wait for (the tablet
// and registration-card updates at check-in) runs on a thread pool of the manager's own.
// Each task takes a connection state of its own on its thread, commits it when the work
// returns, rolls it back and logs the failure with the operation and the reservation when the
// work raises, and gives the state back. The program waits for the tasks at shut-down, before
// the database connections close.
#include <QString>

#include <functional>

class TDbState;

namespace ReservationMXTasks {

using TWork = std::function<void(TDbState* AState)>;

// Queues AWork; AOperation, AReferenceNumber and AGuestNumber name it in the log.
void Start(const QString& AOperation, int AReferenceNumber, int AGuestNumber, TWork AWork);
// Blocks until every task started so far has ended.
void WaitForAll();

// The state name the tasks take their connection states under.
inline const QString StateName = QStringLiteral("TReservationMX.Tasks");

class TUnitController {
public:
    static void Initialization();
    // Waits for the running and queued tasks and ends the pool; before the state pool goes.
    static void Finalization();
};

}   // namespace ReservationMXTasks

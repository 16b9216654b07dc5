#pragma once
// The restriction update log: a new day-by-day restriction row arrives without the free rooms
// of its room type (RoomsAvailableRoomType). A run finds every such row, computes the
// availability of each day concerned once with the availability engine, writes the vacant
// rooms of the row's room type into the row and commits at the end; a failed run rolls all
// its rows back and is swallowed, so they wait for a later run. TrlrUpdateLogThread runs it on
// a worker thread with a connection state of its own; the restriction manager's UpdateLog
// starts it or runs it on the calling thread (RateLevelRoomTypeRestrictionXTabMX.h).
#include "Platform/rtl/Object.h"

#include <QString>
#include <QThread>

#include <functional>

class TBasicClient;

class TrlrUpdateLogThread : public QThread, public TObject {
public:
    // The connection state of the thread's run.
    static const QString StateName;   // "TrlrUpdateLogThread.Execute"

    // Makes the thread, which frees itself once its run has ended, and starts it.
    static void StartFreeOnTerminate();

protected:
    // The debug lines around the run, when the process log exists.
    void run() override;

private:
    TrlrUpdateLogThread() = default;
};

namespace RateLevelRestrictionUpdateLog {

// One run on the connection state of that name, taken with a transaction: a failure to take
// it passes on; any later failure rolls the run back and is swallowed.
void Run(const QString& AStateName);

// What tests watch of the runs; empty in the program. Set while no run goes on; each run
// takes a copy when it starts.
struct TSeam {
    std::function<void()> BeforeCalculate;   // before each availability calculation
    // After each calculation, with the engine's vacant-rooms rows, which it may change.
    std::function<void(TBasicClient& AVacantRooms)> AfterCalculate;
    std::function<void()> ThreadEnded;       // the thread's last act, after its last line
};
void SetSeam(TSeam ASeam);

}   // namespace RateLevelRestrictionUpdateLog

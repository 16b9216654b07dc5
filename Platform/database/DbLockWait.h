#pragma once
// How a connection waits for a lock that another connection holds: the engine's database
// connections and the number marks' connections wait the same way.
//
// The library's own wait sleeps longer and longer between tries, up to 100 ms: a waiter can
// then miss every short moment in which a writer that starts again at once (a run of number
// draws of another process) leaves the lock free, and time out although the lock was free
// again and again. Trying every millisecond hands the lock on, as the server's lock queue
// does. And a busy machine can stretch a queue of writers that each hold the lock briefly
// past any time-out: the time-out runs again from the start whenever another connection has
// committed meanwhile (the file's write-ahead log changed), so a waiter gives up only when
// the holders have stopped making progress, as a deadlock or a forgotten transaction does.
#include <chrono>
#include <cstdint>
#include <string>

struct sqlite3;

class TDbLockWait {
public:
    // Until a time-out is applied, a lock held elsewhere is not waited for.
    static constexpr int NotApplied = -2;

    // 0: no wait; -1: no end; above 0: the milliseconds; NotApplied: no wait.
    void SetTimeOut(int AMilliseconds) { FTimeOut = AMilliseconds; }
    int TimeOut() const { return FTimeOut; }
    // Makes this the busy handler of ADb; the object must outlive the connection's use.
    void Install(sqlite3* ADb);
    // The busy handler's answer for a lock still held after ATries tries: 1 to try again
    // (after a millisecond), 0 to give up.
    int Retry(int ATries);

private:
    // What the write-ahead log of the connection's file looks like now: size and change time.
    struct TStamp {
        int64_t Size = -1;
        int64_t ChangedNs = -1;
        bool operator==(const TStamp&) const = default;
    };
    TStamp LogStamp() const;

    sqlite3* FDb = nullptr;
    std::string FLogFile;   // empty for a database without a file
    int FTimeOut = NotApplied;
    std::chrono::steady_clock::time_point FSince;
    TStamp FSeen;
};

#pragma once
// Snapshots of the running processes, read from /proc.
#include <QDateTime>
#include <QList>
#include <QString>
#include <cstdint>

namespace os {

struct TProcessInfo {
    int64_t ProcessId = 0;
    int64_t ParentProcessId = 0;
    int Threads = 0;
    QString ExeFile;   // the executable's file name without its folder
};

// Every process visible in /proc, in ascending id order.
QList<TProcessInfo> ProcessSnapshot();
// One process; ProcessId 0 when there is none with that id.
TProcessInfo ProcessInfo(int64_t APid);
int64_t CurrentProcessId();
// When the process started (local time); invalid when it cannot be read.
QDateTime ProcessStartTime(int64_t APid);

}   // namespace os

#pragma once
// The stamp of the data a session sees: what a reader keeps beside rows it has read, to tell
// later whether they still stand without reading them again.
#include <cstdint>

class TDbSession;

// Two equal stamps of a session mean that nothing was written on its connection in between,
// no other connection committed to the file and its tables stayed as they were.
struct TDbDataStamp {
    uint64_t Connection = 0;   // the physical connection; never reused within the process
    int64_t Changes = -1;      // rows written through the connection since it opened
    int64_t Version = -1;      // the file's data version: others' commits
    int64_t Schema = -1;       // the file's schema version
    bool operator==(const TDbDataStamp&) const = default;
};

// The stamp of the data the session sees now.
TDbDataStamp DbDataStamp(TDbSession& ASession);

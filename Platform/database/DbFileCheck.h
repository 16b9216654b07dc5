#pragma once
// Whether a database file can be used, asked before a process first connects to it: a
// file that is missing, damaged or on a disk that takes no writes then gets its own answer
// naming the cause, before the engine writes anything to it (opening a session already
// sets the journal mode, and the first connection brings an older database up to date).
//
// The check reads the file and never writes it: that it exists and can be read, that it
// starts with the library's header, that it is as long as its header says (a truncated
// copy is not), and the library's quick check of every page; then whether its folder takes
// the writes the engine makes beside the file (the journal): a probe file of a few pages
// is written there and removed at once, so that a read-only folder and a full disk answer
// before any work of a user is lost. The quick check reads every page, as long as a copy of
// the file takes.
#include <QString>

enum class TDbFileProblem {
    fpNone,
    fpMissing,         // no such file
    fpNotReadable,     // the file cannot be opened for reading
    fpNotADatabase,    // its first bytes are no database header
    fpTruncated,       // shorter than the pages its header counts
    fpDamaged,         // the quick check found pages that do not hold together
    fpReadOnlyFile,    // the file itself may not be written
    fpReadOnlyFolder,  // its folder takes no new files
    fpNoRoom           // writing there fails for want of room (a full disk, a size limit)
};

struct TDbFileCheck {
    TDbFileProblem Problem = TDbFileProblem::fpNone;
    // What is wrong, worded to follow "The database file <name> ...": "does not exist",
    // "is damaged: ...".
    QString Cause;
    bool Ok() const { return Problem == TDbFileProblem::fpNone; }
    // "The database file <name> <cause>."
    QString Message(const QString& AFileName) const;
};

// The check of the file at AFileName (a path; ":memory:" and "file:" names pass unchecked).
TDbFileCheck DbCheckFile(const QString& AFileName);

#pragma once
// A file by which a running process announces itself: it exists under its name only while
// its owner holds an exclusive lock on it (flock), from before it appears to the end. A
// file whose lock anyone can take was left behind by a process that has ended, and only
// such a file is deleted by DeleteFileIfUnlocked. The operating system drops the lock when
// the owner ends in any way, a kill included.
#include <QByteArray>
#include <QString>

namespace os {

class TLockedFile {
public:
    TLockedFile() = default;
    ~TLockedFile() { Release(); }
    TLockedFile(const TLockedFile&) = delete;
    TLockedFile& operator=(const TLockedFile&) = delete;

    // Writes AContents under a temporary name beside AFileName, locks it and renames it
    // into place, so that the file is never seen whole and unlocked, nor half written.
    // False with AError set when it cannot; nothing is left behind then.
    bool Create(const QString& AFileName, const QByteArray& AContents, QString* AError = nullptr);
    // Takes the lock of the file as it stands; false when it is missing or another holder
    // has it.
    bool Lock(const QString& AFileName);
    // Gives the lock back; the file stays.
    void Release();
    // Deletes the file while the lock is still held, then gives the lock back.
    void ReleaseAndDelete();
    bool Locked() const { return FFd >= 0; }
    const QString& FileName() const { return FFileName; }

private:
    int FFd = -1;
    QString FFileName;
};

// Deletes the file when nobody holds its lock; false when it is held (or missing, or
// cannot be deleted).
bool DeleteFileIfUnlocked(const QString& AFileName);

// Whether a live owner holds the file's lock (the caller's own TLockedFile counts); false
// when the file is missing or nobody holds it.
bool FileLockHeld(const QString& AFileName);

}   // namespace os

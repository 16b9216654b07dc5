#pragma once
// Holds a file open with a write lock for the life of the object, as another program does
// that has the file open for writing. The lock belongs to this opening of the file (an
// open-file-description lock), so it conflicts with every other opening, those of this
// process included: one test plays both programs.
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

class THeldFile {
public:
    explicit THeldFile(const QString& AFileName)
        : FFd(::open(QFile::encodeName(AFileName).constData(), O_RDWR | O_CLOEXEC))
    {
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        FLocked = FFd >= 0 && ::fcntl(FFd, F_OFD_SETLK, &lock) == 0;
    }
    ~THeldFile() { Release(); }
    THeldFile(const THeldFile&) = delete;
    THeldFile& operator=(const THeldFile&) = delete;

    // Whether the file is open and locked; a test asserts it before relying on it.
    bool Locked() const { return FLocked; }
    void Release()
    {
        if (FFd >= 0)
            ::close(FFd);
        FFd = -1;
        FLocked = false;
    }

private:
    int FFd;
    bool FLocked = false;
};

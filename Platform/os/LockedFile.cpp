#include "Platform/os/LockedFile.h"

#include <QFile>
#include <QUuid>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

namespace {

QByteArray Native(const QString& AFileName)
{
    return QFile::encodeName(AFileName);
}

// Whether the open file is the one that the name stands for now.
bool IsCurrentFile(int AFd, const QByteArray& AName)
{
    struct stat open = {};
    struct stat named = {};
    return ::fstat(AFd, &open) == 0 && ::stat(AName.constData(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

bool WriteAll(int AFd, const QByteArray& AData)
{
    qsizetype done = 0;
    while (done < AData.size()) {
        const ssize_t n = ::write(AFd, AData.constData() + done, size_t(AData.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += n;
    }
    return ::fsync(AFd) == 0;
}

QString ErrorText(const QString& AFileName)
{
    return QStringLiteral("Unable to write to %1 (%2)").arg(AFileName, QString::fromLocal8Bit(std::strerror(errno)));
}

}   // namespace

bool TLockedFile::Create(const QString& AFileName, const QByteArray& AContents, QString* AError)
{
    Release();
    const QByteArray target = Native(AFileName);
    const QByteArray temporary =
        target + '.' + QUuid::createUuid().toByteArray(QUuid::Id128).left(12) + ".tmp";
    const int fd = ::open(temporary.constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (AError)
            *AError = ErrorText(AFileName);
        return false;
    }
    if (!WriteAll(fd, AContents) || ::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
        ::rename(temporary.constData(), target.constData()) != 0) {
        if (AError)
            *AError = ErrorText(AFileName);
        ::unlink(temporary.constData());
        ::close(fd);
        return false;
    }
    FFd = fd;
    FFileName = AFileName;
    return true;
}

bool TLockedFile::Lock(const QString& AFileName)
{
    if (FFd >= 0 && FFileName == AFileName)
        return true;
    Release();
    const QByteArray name = Native(AFileName);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A scan may have deleted the file between the open and the lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !IsCurrentFile(fd, name)) {
        ::close(fd);
        return false;
    }
    FFd = fd;
    FFileName = AFileName;
    return true;
}

void TLockedFile::Release()
{
    if (FFd >= 0)
        ::close(FFd);
    FFd = -1;
}

void TLockedFile::ReleaseAndDelete()
{
    if (FFd >= 0 && IsCurrentFile(FFd, Native(FFileName)))
        ::unlink(Native(FFileName).constData());
    Release();
}

bool DeleteFileIfUnlocked(const QString& AFileName)
{
    const QByteArray name = Native(AFileName);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool deleted =
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && IsCurrentFile(fd, name) && ::unlink(name.constData()) == 0;
    ::close(fd);
    return deleted;
}

bool FileLockHeld(const QString& AFileName)
{
    const QByteArray name = Native(AFileName);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A shared probe conflicts with the owner's exclusive lock only, and is let go at once.
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

}   // namespace os

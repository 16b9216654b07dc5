#pragma once
// Makes a folder unwritable for the test's lifetime: by its mode, and when the test runs
// with rights that ignore the mode, by the file system's immutable flag.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

class TReadOnlyFolder {
public:
    explicit TReadOnlyFolder(const QString& path) : FPath(QFile::encodeName(path))
    {
        ::chmod(FPath.constData(), 0555);
        if (Writable())
            SetImmutable(true);
        FActive = !Writable();
    }
    ~TReadOnlyFolder()
    {
        if (FImmutable)
            SetImmutable(false);
        ::chmod(FPath.constData(), 0755);
    }
    TReadOnlyFolder(const TReadOnlyFolder&) = delete;
    TReadOnlyFolder& operator=(const TReadOnlyFolder&) = delete;

    // False when the folder could not be made unwritable here.
    bool Active() const { return FActive; }

private:
    bool Writable() const
    {
        const QByteArray probe = FPath + "/.probe";
        const int fd = ::open(probe.constData(), O_CREAT | O_WRONLY, 0644);
        if (fd < 0)
            return false;
        ::close(fd);
        ::unlink(probe.constData());
        return true;
    }
    void SetImmutable(bool on)
    {
        const int fd = ::open(FPath.constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0)
                FImmutable = on;
        }
        ::close(fd);
    }

    QByteArray FPath;
    bool FImmutable = false;
    bool FActive = false;
};

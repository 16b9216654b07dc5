#include "Platform/os/Files.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

bool IsFileInUse(const QString& AFileName)
{
    if (!QFileInfo(AFileName).isFile())
        return false;
    const QByteArray native = QFile::encodeName(AFileName);
    const int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return true;
    struct flock probe = {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0;
    probe.l_len = 0;   // the whole file
    const bool locked = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

QString ChangeableByOthers(const QString& APath)
{
    struct stat facts = {};
    if (::stat(QFile::encodeName(APath).constData(), &facts) != 0) {
        const int error = errno;
        return QStringLiteral("\"%1\" cannot be read: %2").arg(APath, QString::fromLocal8Bit(std::strerror(error)));
    }
    if (facts.st_uid != 0 && facts.st_uid != ::geteuid())
        return QStringLiteral("\"%1\" belongs to another user").arg(APath);
    if ((facts.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return QStringLiteral("\"%1\" may be written by others than its owner").arg(APath);
    return QString();
}

}   // namespace os

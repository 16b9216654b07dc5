#include "Platform/os/SystemInfo.h"

#include "Platform/os/BuildRevision.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <pwd.h>
#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#ifndef VELKADO_VERSION
#define VELKADO_VERSION "0.0.0.0"
#endif
#ifndef VELKADO_BUILD_COMMENTS
#define VELKADO_BUILD_COMMENTS ""
#endif

namespace os {

QString UserName()
{
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

QString HostName()
{
    return QSysInfo::machineHostName();
}

QString TerminalOverride()
{
    return qEnvironmentVariable("VELKADO_TERMINAL").trimmed();
}

TProgramVersion ParseProgramVersion(const QString& AText)
{
    TProgramVersion v;
    const QStringList parts = AText.split(QLatin1Char('.'));
    uint16_t* fields[] = {&v.Major, &v.Minor, &v.Release, &v.Build};
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        *fields[i] = parts[i].toUShort();
    return v;
}

TProgramVersion ProgramVersion()
{
    return ParseProgramVersion(ProgramVersionText());
}

QString ProgramVersionText()
{
    return QStringLiteral(VELKADO_VERSION);
}

QString ProgramBuildComments()
{
    return QStringLiteral(VELKADO_BUILD_COMMENTS);
}

QString ProgramRevision()
{
    return QStringLiteral(VELKADO_REVISION);
}

bool PhysicalMemory(uint64_t& ATotal, uint64_t& AFree)
{
    struct sysinfo info {};
    if (::sysinfo(&info) != 0)
        return false;
    ATotal = uint64_t(info.totalram) * info.mem_unit;
    AFree = uint64_t(info.freeram) * info.mem_unit;
    return true;
}

bool DiskSpace(const QString& APath, uint64_t& ATotal, uint64_t& AFreeToCaller)
{
    struct statvfs fs {};
    if (APath.isEmpty() || ::statvfs(QFile::encodeName(APath).constData(), &fs) != 0)
        return false;
    ATotal = uint64_t(fs.f_blocks) * fs.f_frsize;
    AFreeToCaller = uint64_t(fs.f_bavail) * fs.f_frsize;
    return true;
}

QString ProcessorName()
{
    QFile f(QStringLiteral("/proc/cpuinfo"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QList<QByteArray> lines = f.readAll().split('\n');
    // x86 says "model name"; other processors name themselves under other keys.
    for (const char* key : {"model name", "Model", "cpu model", "Processor"})
        for (const QByteArray& line : lines) {
            const int colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed() == key)
                return QString::fromUtf8(line.mid(colon + 1).trimmed());
        }
    return QString();
}

QString OperatingSystemName()
{
    QString name = QSysInfo::prettyProductName();
    struct utsname uts {};
    if (::uname(&uts) == 0)
        name += QLatin1Char(' ') + QString::fromLocal8Bit(uts.release);
    return name;
}

uint64_t UptimeMs()
{
    QFile f(QStringLiteral("/proc/uptime"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray first = f.readAll().split(' ').value(0);
    bool ok = false;
    const double secs = first.toDouble(&ok);
    return ok && secs > 0 ? uint64_t(secs * 1000.0) : 0;
}

bool IsDebuggerAttached()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("TracerPid:"))
            return line.mid(10).trimmed().toLongLong() != 0;
    return false;
}

int ColorDepth()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QScreen* s = QGuiApplication::primaryScreen())
            return s->depth();
    return 24;
}

int LastErrorCode()
{
    return errno;
}

QString SystemErrorText(int ACode)
{
    return QString::fromLocal8Bit(std::strerror(ACode));
}

}   // namespace os

#include "Platform/os/SystemInfo.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <pwd.h>
#include <unistd.h>

#ifndef VELKADO_VERSION
#define VELKADO_VERSION "0.0.0.0"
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

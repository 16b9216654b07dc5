#include "Platform/os/ProcessSnapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <unistd.h>

namespace os {

static QByteArray ReadProcFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The fields of /proc/<pid>/stat after the command name, which may hold blanks and
// parentheses of its own: field 3 (state) is index 0.
static QList<QByteArray> StatFields(int64_t pid)
{
    const QByteArray stat = ReadProcFile(QStringLiteral("/proc/%1/stat").arg(pid));
    const int close = stat.lastIndexOf(')');
    if (close < 0)
        return {};
    return stat.mid(close + 2).split(' ');
}

static QString ExeName(int64_t pid)
{
    const QString base = QStringLiteral("/proc/%1/").arg(pid);
    const QString target = QFileInfo(base + QStringLiteral("exe")).symLinkTarget();
    if (!target.isEmpty())
        return QFileInfo(target).fileName();
    // Other users' executables cannot be resolved: use argv[0], then the short name.
    const QByteArray cmdline = ReadProcFile(base + QStringLiteral("cmdline"));
    const QByteArray argv0 = cmdline.left(cmdline.indexOf('\0'));
    if (!argv0.isEmpty())
        return QFileInfo(QString::fromLocal8Bit(argv0)).fileName();
    return QString::fromLocal8Bit(ReadProcFile(base + QStringLiteral("comm")).trimmed());
}

TProcessInfo ProcessInfo(int64_t APid)
{
    TProcessInfo info;
    const QList<QByteArray> f = StatFields(APid);
    if (f.size() < 18)
        return info;
    info.ProcessId = APid;
    info.ParentProcessId = f[1].toLongLong();
    info.Threads = f[17].toInt();
    info.ExeFile = ExeName(APid);
    return info;
}

QList<TProcessInfo> ProcessSnapshot()
{
    QList<int64_t> pids;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& e : entries) {
        bool ok = false;
        const int64_t pid = e.toLongLong(&ok);
        if (ok)
            pids.append(pid);
    }
    std::sort(pids.begin(), pids.end());
    QList<TProcessInfo> result;
    for (int64_t pid : pids) {
        TProcessInfo info = ProcessInfo(pid);
        if (info.ProcessId != 0)   // it may have ended meanwhile
            result.append(info);
    }
    return result;
}

int64_t CurrentProcessId()
{
    return ::getpid();
}

QDateTime ProcessStartTime(int64_t APid)
{
    const QList<QByteArray> f = StatFields(APid);
    if (f.size() < 20)
        return {};
    const double ticks = f[19].toDouble();   // field 22: start time in clock ticks after boot
    const long hz = ::sysconf(_SC_CLK_TCK);
    if (hz <= 0)
        return {};
    qint64 bootSecs = -1;
    for (const QByteArray& line : ReadProcFile(QStringLiteral("/proc/stat")).split('\n'))
        if (line.startsWith("btime "))
            bootSecs = line.mid(6).trimmed().toLongLong();
    if (bootSecs < 0)
        return {};
    const qint64 ms = bootSecs * 1000 + qint64(ticks * 1000.0 / double(hz));
    return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime();
}

}   // namespace os

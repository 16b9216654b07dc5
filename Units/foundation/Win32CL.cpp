#include "Units/foundation/Win32CL.h"

#include "Platform/os/Paths.h"
#include "Platform/os/ProcessSnapshot.h"
#include "Platform/os/SystemInfo.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/SystemClassComponent.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QUuid>
#include <QWindow>

QString TWin32CL::GetModuleName()
{
    return os::ExecutablePath();
}

TDateTime TWin32CL::GetApplicationStartTime(int64_t hProcess)
{
    const QDateTime started = os::ProcessStartTime(hProcess);
    return started.isValid() ? DateTimeFromQDateTime(started) : TDateTime(0);
}

int TWin32CL::GetColorDepth()
{
    return os::ColorDepth();
}

QString TWin32CL::UptimeText(uint64_t AMilliseconds)
{
    const uint64_t days = AMilliseconds / 86400000;
    uint64_t rest = AMilliseconds % 86400000;
    const uint64_t hours = rest / 3600000;
    rest %= 3600000;
    const uint64_t minutes = rest / 60000;
    rest %= 60000;
    const uint64_t seconds = rest / 1000;
    return QStringLiteral("%1 Days %2 Hours %3 Minutes %4 Seconds").arg(days).arg(hours).arg(minutes).arg(seconds);
}

QString TWin32CL::GetSystemUptime()
{
    return UptimeText(os::UptimeMs());
}

QString TWin32CL::GetUser()
{
    return os::UserName();
}

QString TWin32CL::GetCompName()
{
    return os::HostName();
}

bool TWin32CL::HasWriteAccess(const QString& APath)
{
    const QUuid guid = QUuid::createUuid();
    if (guid.isNull())
        return false;
    QString folder = QFileInfo(APath).path();
    if (APath.endsWith(QLatin1Char('/')))
        folder = APath;
    const QString name = QDir(folder).filePath(QString::number(guid.data1) + QStringLiteral(".tmp"));
    QFile probe(name);
    const bool written = probe.open(QIODevice::NewOnly | QIODevice::WriteOnly)
                         && probe.write("[Probe]\n") == 8 && probe.flush();
    probe.close();
    if (probe.exists() && written)
        probe.remove();
    return written;
}

bool TWin32CL::IsDebuggerAttached()
{
    return os::IsDebuggerAttached();
}

bool TWin32CL::SetEnvironmentVariable(const QString& AName, const QString& AValue, bool User)
{
    return qputenv(AName.toLocal8Bit().constData(), AValue.toLocal8Bit());
}

QString TWin32CL::GetTerminal(const QString& LoginTerminal, bool ALocalTerminalName)
{
    if (!LoginTerminal.isEmpty())
        return LoginTerminal;
    if (ALocalTerminalName) {
        const QString client = UpperCase(Trim(os::TerminalOverride()));
        if (!client.isEmpty() && client != QLatin1String("LOCALHOST"))
            return client;
    }
    const QString computer = UpperCase(Trim(os::HostName().left(15)));
    return computer.isEmpty() ? QStringLiteral("DEFAULT") : computer;
}

QString TWin32CL::ExpandEnvironmentVars(const QString& Str)
{
    static const QRegularExpression reference(QStringLiteral("%([^%=]+)%"));
    QString result;
    int last = 0;
    auto it = reference.globalMatch(Str);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        result += Str.mid(last, m.capturedStart() - last);
        const QByteArray name = m.captured(1).toLocal8Bit();
        result += qEnvironmentVariableIsSet(name.constData()) ? qEnvironmentVariable(name.constData())
                                                               : m.captured(0);
        last = m.capturedEnd();
    }
    return result + Str.mid(last);
}

TVersionNumber TWin32CL::GetFileVersion(const QString& AFileName)
{
    // Only the program itself carries a version: the one it was built with.
    TVersionNumber v;
    const QString own = QFileInfo(os::ExecutablePath()).canonicalFilePath();
    if (own.isEmpty() || QFileInfo(AFileName).canonicalFilePath() != own)
        return v;
    const os::TProgramVersion pv = os::ProgramVersion();
    v.V1 = pv.Major;
    v.V2 = pv.Minor;
    v.V3 = pv.Release;
    v.V4 = pv.Build;
    v.Comments = os::ProgramBuildComments();
    v.SubVersionRevision = os::ProgramRevision();
    return v;
}

QString TWin32CL::GetGlobalUniqueIdentifier()
{
    const QUuid guid = QUuid::createUuid();
    if (guid.isNull())
        return QString();
    return QString::fromLatin1(guid.toByteArray(QUuid::Id128)).toUpper().left(16);
}

TProcessEntry TWin32CL::ProcessEntryFromHandle(THandle AHandle)
{
    int64_t pid = 0;
    if (AHandle != 0) {
        // One of this program's own windows, else the id of an outside process.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            for (QWindow* w : QGuiApplication::allWindows())
                if (w->handle() && THandle(w->winId()) == AHandle)
                    pid = os::CurrentProcessId();
        if (pid == 0)
            pid = int64_t(AHandle);
    }
    TProcessEntry entry;
    const os::TProcessInfo info = pid > 0 ? os::ProcessInfo(pid) : os::TProcessInfo();
    entry.th32ProcessID = info.ProcessId;
    entry.th32ParentProcessID = info.ParentProcessId;
    entry.cntThreads = info.Threads;
    entry.szExeFile = info.ExeFile;
    return entry;
}

THandle TWin32CL::HandleFromExeFileName(const QString& AFileName)
{
    for (const os::TProcessInfo& p : os::ProcessSnapshot())
        if (SameText(p.ExeFile, AFileName))
            return THandle(p.ProcessId);
    return 0;
}

void TWin32CL::RaiseLastOSError(const QString& AClass, const QString& AProcedure, const QString& ADescription,
                                const QString& AMethod, const QString& ALib)
{
    const QString systemText = os::SystemErrorText(os::LastErrorCode());
    if (!AMethod.isEmpty() || !ALib.isEmpty())
        throw EVelkadoException::CreateFmt(AClass, AProcedure, QStringLiteral("%s: %s\rmethod %s in %s library."),
                                           {ADescription, systemText, AMethod, ALib});
    throw EVelkadoException::CreateFmt(AClass, AProcedure, QStringLiteral("%s: %s"), {ADescription, systemText});
}

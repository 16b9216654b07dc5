#include "Platform/os/Process.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace os {

QString ShellProgram()
{
    return QStringLiteral("/bin/sh");
}

int StartFailureCode(const QString& AProgram)
{
    QString path = AProgram;
    if (!AProgram.contains(QLatin1Char('/')))
        path = QStandardPaths::findExecutable(AProgram);
    if (path.isEmpty())
        return ENOENT;
    const QFileInfo info(path);
    if (!info.exists())
        return ENOENT;
    if (info.isDir() || !info.isExecutable())
        return EACCES;
    return EIO;
}

static void KillGroup(QProcess& p)
{
    const qint64 pid = p.processId();
    // The child leads its own process group, so this also ends what it started.
    if (pid > 0)
        ::kill(-pid_t(pid), SIGKILL);
    p.kill();
    p.waitForFinished(-1);
}

TProcessResult RunProcess(const QString& AProgram, const QStringList& AArguments,
                          const TProcessOptions& AOptions)
{
    TProcessResult r;
    QProcess p;
    p.setProgram(AProgram);
    p.setArguments(AArguments);
    if (!AOptions.WorkingDirectory.isEmpty())
        p.setWorkingDirectory(AOptions.WorkingDirectory);
    if (AOptions.CaptureOutput)
        p.setProcessChannelMode(QProcess::MergedChannels);
    else
        p.setProcessChannelMode(QProcess::ForwardedChannels);
    if (AOptions.ForwardInput)
        p.setInputChannelMode(QProcess::ForwardedInputChannel);
    p.setChildProcessModifier([] { ::setpgid(0, 0); });

    p.start();
    if (!p.waitForStarted(-1)) {
        r.State = TProcessState::psFailedToStart;
        r.ErrorCode = StartFailureCode(AProgram);
        r.ErrorText = p.errorString();
        return r;
    }
    if (!AOptions.ForwardInput)
        p.closeWriteChannel();

    QElapsedTimer clock;
    clock.start();
    const bool pump = AOptions.KeepEventsResponsive && QCoreApplication::instance();
    const int slice = pump ? 100 : 50;
    QByteArray out;
    while (!p.waitForFinished(slice)) {
        if (p.state() == QProcess::NotRunning)
            break;
        if (AOptions.CaptureOutput)
            out += p.readAllStandardOutput();
        if (pump)
            QCoreApplication::processEvents();
        if (AOptions.TimeoutMs >= 0 && clock.elapsed() >= AOptions.TimeoutMs) {
            KillGroup(p);
            r.State = TProcessState::psTimedOut;
            r.ErrorCode = ETIMEDOUT;
            r.ErrorText = QStringLiteral("Timed out after %1 ms").arg(AOptions.TimeoutMs);
            if (AOptions.CaptureOutput)
                r.Output = QString::fromLocal8Bit(out + p.readAllStandardOutput());
            return r;
        }
    }
    if (AOptions.CaptureOutput)
        r.Output = QString::fromLocal8Bit(out + p.readAllStandardOutput());
    if (p.exitStatus() == QProcess::CrashExit) {
        r.State = TProcessState::psCrashed;
        r.ErrorText = p.errorString();
        return r;
    }
    r.State = TProcessState::psFinished;
    r.ExitCode = p.exitCode();
    return r;
}

TProcessResult RunShellCommand(const QString& ACommandLine, const TProcessOptions& AOptions)
{
    return RunProcess(ShellProgram(), {QStringLiteral("-c"), ACommandLine}, AOptions);
}

bool StartDetached(const QString& AProgram, const QStringList& AArguments, const QString& AWorkingDirectory)
{
    return QProcess::startDetached(AProgram, AArguments, AWorkingDirectory);
}

}   // namespace os

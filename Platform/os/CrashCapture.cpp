#include "Platform/os/CrashCapture.h"

#include "Platform/os/ProcessSnapshot.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <mutex>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace os::crash {
namespace {

constexpr int FatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int SignalCount = int(std::size(FatalSignals));
constexpr int MaxFrames = 128;
constexpr size_t AlternateStackSize = 64 * 1024;
const QByteArray Magic = QByteArrayLiteral("VELKADO CRASH 1");
const QString PartSuffix = QStringLiteral(".part");
const QString CrashSuffix = QStringLiteral(".crash");

// What the handler reads, all made before the handlers are installed. Paths are plain
// character arrays: the handler must not touch anything that allocates.
struct TPrepared {
    int Fd = -1;
    char PartName[PATH_MAX] = {};
    char FolderPrefix[PATH_MAX] = {};   // "<folder>/"
    size_t FolderPrefixLength = 0;
    int64_t StartTime = 0;
};

TPrepared Prepared;
std::mutex InstallLock;   // Install, Uninstall and SetHeader; never taken by the handler
bool IsInstalled = false;
QString CurrentFolder;
struct sigaction Previous[SignalCount];
void* AlternateStack = nullptr;

// The header in use, and the one before it: a handler that began to write the older one
// just before it was replaced still reads valid memory.
std::atomic<const QByteArray*> CurrentHeader{nullptr};
const QByteArray* RetiredHeader = nullptr;

std::atomic<bool> HandlerEntered{false};

void WriteAll(int AFd, const char* AData, size_t ALength)
{
    while (ALength > 0) {
        const ssize_t n = ::write(AFd, AData, ALength);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        AData += n;
        ALength -= size_t(n);
    }
}

void WriteText(int AFd, const char* AText)
{
    WriteAll(AFd, AText, std::strlen(AText));
}

// Digits of a number into ABuffer (at least 24 characters), without a terminator; the
// length written.
size_t NumberText(char* ABuffer, uint64_t AValue, unsigned ABase)
{
    char reversed[24];
    size_t n = 0;
    do {
        const unsigned digit = unsigned(AValue % ABase);
        reversed[n++] = char(digit < 10 ? '0' + digit : 'a' + digit - 10);
        AValue /= ABase;
    } while (AValue != 0 && n < sizeof(reversed));
    for (size_t i = 0; i < n; ++i)
        ABuffer[i] = reversed[n - 1 - i];
    return n;
}

void WriteNumber(int AFd, uint64_t AValue, unsigned ABase = 10)
{
    char digits[24];
    WriteAll(AFd, digits, NumberText(digits, AValue, ABase));
}

bool HasAddress(int ASignal)
{
    return ASignal == SIGSEGV || ASignal == SIGBUS || ASignal == SIGILL || ASignal == SIGFPE;
}

void OnFatalSignal(int ASignal, siginfo_t* AInfo, void*)
{
    // One crash file per process: a second thread that crashes meanwhile waits for the
    // first to end the process.
    if (HandlerEntered.exchange(true)) {
        for (;;)
            ::pause();
    }
    const int fd = Prepared.Fd;
    if (fd >= 0) {
        const int64_t now = int64_t(::time(nullptr));
        WriteAll(fd, Magic.constData(), size_t(Magic.size()));
        WriteText(fd, "\nSignal: ");
        WriteNumber(fd, uint64_t(ASignal));
        WriteText(fd, "\nAddress: 0x");
        WriteNumber(fd, AInfo && HasAddress(ASignal) ? uint64_t(reinterpret_cast<uintptr_t>(AInfo->si_addr)) : 0, 16);
        WriteText(fd, "\nTime: ");
        WriteNumber(fd, uint64_t(now));
        WriteText(fd, "\nProcess: ");
        WriteNumber(fd, uint64_t(::getpid()));
        WriteText(fd, "\nStarted: ");
        WriteNumber(fd, uint64_t(Prepared.StartTime));
        WriteText(fd, "\nHeader:\n");
        if (const QByteArray* header = CurrentHeader.load()) {
            WriteAll(fd, header->constData(), size_t(header->size()));
            if (!header->endsWith('\n'))
                WriteText(fd, "\n");
        }
        WriteText(fd, "Stack:\n");
        void* frames[MaxFrames];
        const int count = ::backtrace(frames, MaxFrames);
        // Frame 0 is this handler.
        if (count > 1)
            ::backtrace_symbols_fd(frames + 1, count - 1, fd);
        WriteText(fd, "End\n");
        ::fsync(fd);
        ::close(fd);
        // "<folder>/<time>-<pid>.crash"
        char finalName[PATH_MAX + 64];
        size_t n = Prepared.FolderPrefixLength;
        std::memcpy(finalName, Prepared.FolderPrefix, n);
        n += NumberText(finalName + n, uint64_t(now), 10);
        finalName[n++] = '-';
        n += NumberText(finalName + n, uint64_t(::getpid()), 10);
        std::memcpy(finalName + n, ".crash", 7);
        ::rename(Prepared.PartName, finalName);
    }
    // End by the signal's own default action, so that the exit status (and a core dump,
    // where enabled) tells what happened.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(ASignal, &fallback, nullptr);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, ASignal);
    ::sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    ::raise(ASignal);
    ::_exit(128 + ASignal);
}

bool CopyPath(char* ATarget, const QByteArray& APath)
{
    if (size_t(APath.size()) >= PATH_MAX)
        return false;
    std::memcpy(ATarget, APath.constData(), size_t(APath.size()) + 1);
    return true;
}

void SetError(QString* AError, const QString& AText)
{
    if (AError)
        *AError = AText;
}

void UninstallLocked()
{
    if (!IsInstalled)
        return;
    for (int i = 0; i < SignalCount; ++i)
        ::sigaction(FatalSignals[i], &Previous[i], nullptr);
    if (Prepared.Fd >= 0) {
        ::close(Prepared.Fd);
        ::unlink(Prepared.PartName);
    }
    Prepared = TPrepared();
    CurrentFolder.clear();
    IsInstalled = false;
}

bool ProcessAlive(int64_t APid)
{
    return APid > 0 && (::kill(pid_t(APid), 0) == 0 || errno == EPERM);
}

}   // namespace

bool Install(const QString& AFolder, QString* AError)
{
    std::lock_guard guard(InstallLock);
    UninstallLocked();
    const QString folder = QDir::cleanPath(QDir(AFolder).absolutePath());
    if (AFolder.isEmpty() || !QDir().mkpath(folder)) {
        SetError(AError, QStringLiteral("The crash folder %1 cannot be made").arg(AFolder));
        return false;
    }
    TPrepared prepared;
    const QByteArray prefix = QFile::encodeName(folder + QLatin1Char('/'));
    const QByteArray part = QFile::encodeName(folder + QLatin1Char('/') + QString::number(::getpid()) + PartSuffix);
    if (!CopyPath(prepared.FolderPrefix, prefix) || !CopyPath(prepared.PartName, part)) {
        SetError(AError, QStringLiteral("The crash folder's name %1 is too long").arg(folder));
        return false;
    }
    prepared.FolderPrefixLength = size_t(prefix.size());
    const QDateTime started = ProcessStartTime(CurrentProcessId());
    prepared.StartTime = started.isValid() ? started.toSecsSinceEpoch() : 0;
    prepared.Fd = ::open(part.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (prepared.Fd < 0) {
        SetError(AError, QStringLiteral("The crash file %1 cannot be made: %2")
                             .arg(QFile::decodeName(part), QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    // The first call of backtrace loads the unwinder, which a signal handler must not do.
    void* warmUp[2];
    ::backtrace(warmUp, 2);
    // A stack overflow leaves no stack for the handler: it runs on a stack of its own.
    if (!AlternateStack)
        AlternateStack = std::malloc(AlternateStackSize);
    if (AlternateStack) {
        stack_t stack {};
        stack.ss_sp = AlternateStack;
        stack.ss_size = AlternateStackSize;
        ::sigaltstack(&stack, nullptr);
    }
    Prepared = prepared;
    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < SignalCount; ++i)
        ::sigaction(FatalSignals[i], &action, &Previous[i]);
    CurrentFolder = folder;
    IsInstalled = true;
    return true;
}

void Uninstall()
{
    std::lock_guard guard(InstallLock);
    UninstallLocked();
}

bool Installed()
{
    std::lock_guard guard(InstallLock);
    return IsInstalled;
}

QString Folder()
{
    std::lock_guard guard(InstallLock);
    return CurrentFolder;
}

void SetHeader(const QByteArray& AHeader)
{
    std::lock_guard guard(InstallLock);
    const QByteArray* previous = CurrentHeader.exchange(new QByteArray(AHeader));
    delete RetiredHeader;
    RetiredHeader = previous;
}

QByteArray Header()
{
    std::lock_guard guard(InstallLock);
    const QByteArray* header = CurrentHeader.load();
    return header ? *header : QByteArray();
}

void ReleaseAbort()
{
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(SIGABRT, &fallback, nullptr);
}

QStringList WaitingFiles(const QString& AFolder)
{
    QDir dir(AFolder);
    if (!dir.exists())
        return {};
    for (const QFileInfo& part : dir.entryInfoList({QStringLiteral("*") + PartSuffix}, QDir::Files)) {
        bool ok = false;
        const int64_t pid = part.completeBaseName().toLongLong(&ok);
        if (ok && pid != ::getpid() && !ProcessAlive(pid))
            QFile::remove(part.filePath());
    }
    struct TWaiting {
        int64_t Time;
        int64_t Pid;
        QString FileName;
    };
    std::vector<TWaiting> waiting;
    for (const QFileInfo& file : dir.entryInfoList({QStringLiteral("*") + CrashSuffix}, QDir::Files)) {
        const QStringList parts = file.completeBaseName().split(QLatin1Char('-'));
        waiting.push_back({parts.value(0).toLongLong(), parts.value(1).toLongLong(), file.filePath()});
    }
    std::sort(waiting.begin(), waiting.end(), [](const TWaiting& a, const TWaiting& b) {
        return std::tie(a.Time, a.Pid, a.FileName) < std::tie(b.Time, b.Pid, b.FileName);
    });
    QStringList result;
    for (const TWaiting& w : waiting)
        result << w.FileName;
    return result;
}

bool ReadCrashFile(const QString& AFileName, TCrashFile& AFile, QString* AError)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        SetError(AError, file.errorString());
        return false;
    }
    const QByteArray data = file.readAll();
    const int headerStart = data.indexOf("\nHeader:\n");
    const int stackStart = data.lastIndexOf("\nStack:\n");
    if (!data.startsWith(Magic + '\n') || headerStart < 0 || stackStart < headerStart ||
        !data.endsWith("\nEnd\n")) {
        SetError(AError, QStringLiteral("%1 is not a whole crash file").arg(AFileName));
        return false;
    }
    TCrashFile result;
    result.FileName = AFileName;
    for (const QByteArray& line : data.left(headerStart).split('\n')) {
        const int colon = line.indexOf(": ");
        if (colon < 0)
            continue;
        const QByteArray key = line.left(colon);
        const QByteArray value = line.mid(colon + 2);
        if (key == "Signal")
            result.Signal = value.toInt();
        else if (key == "Address")
            result.Address = value.mid(2).toULongLong(nullptr, 16);
        else if (key == "Time")
            result.Time = value.toLongLong();
        else if (key == "Process")
            result.ProcessId = value.toLongLong();
        else if (key == "Started")
            result.StartTime = value.toLongLong();
    }
    const int headerBegin = headerStart + int(qstrlen("\nHeader:\n"));
    result.Header = data.mid(headerBegin, stackStart + 1 - headerBegin);
    const QByteArray stack = data.mid(stackStart + int(qstrlen("\nStack:\n")));
    for (const QByteArray& line : stack.left(stack.size() - int(qstrlen("End\n"))).split('\n'))
        if (!line.isEmpty())
            result.Stack << QString::fromLocal8Bit(line);
    AFile = result;
    return true;
}

QString SignalName(int ASignal)
{
    const char* abbreviation = ::sigabbrev_np(ASignal);
    return abbreviation ? QStringLiteral("SIG") + QString::fromLatin1(abbreviation)
                        : QStringLiteral("signal %1").arg(ASignal);
}

QString SignalDescription(int ASignal)
{
    const char* description = ::sigdescr_np(ASignal);
    return description ? QString::fromLocal8Bit(description) : SignalName(ASignal);
}

}   // namespace os::crash

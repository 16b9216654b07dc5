#include "Platform/os/MaxInstance.h"

#include "Platform/os/Paths.h"
#include "Platform/os/SystemInfo.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QRegularExpression>
#include <QThread>
#include <QWindow>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

namespace os {

const QByteArray TMaxInstance::RaiseMessage = QByteArrayLiteral("raise");
const QByteArray TMaxInstance::CopyDataMessage = QByteArrayLiteral("copydata");

namespace {

constexpr int SlotPollMs = 10;
constexpr int RaiseConnectMs = 500;

std::atomic<bool> Terminated {false};
bool LoopRunning = false;

QPointer<QLocalServer>& Hook()
{
    static QPointer<QLocalServer> hook;
    return hook;
}

std::function<void()>& RaiseHandler()
{
    static std::function<void()> handler;
    return handler;
}

TMaxInstance::TCopyDataHandler& CopyDataHandler()
{
    static TMaxInstance::TCopyDataHandler handler;
    return handler;
}

void RaiseApplication()
{
    if (RaiseHandler()) {
        RaiseHandler()();
        return;
    }
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible() && window->windowState() != Qt::WindowMinimized)
            continue;
        if (window->windowState() & Qt::WindowMinimized)
            window->showNormal();
        window->raise();
        window->requestActivate();
        return;
    }
}

// One line of the hook: "raise", or "copydata", the request's kind and its bytes in base64.
void HookLine(const QByteArray& ALine)
{
    if (ALine == TMaxInstance::RaiseMessage) {
        RaiseApplication();
        return;
    }
    const QList<QByteArray> words = ALine.split(' ');
    if (words.size() != 3 || words.at(0) != TMaxInstance::CopyDataMessage || !CopyDataHandler())
        return;
    bool kindRead = false;
    const quint32 kind = words.at(1).toUInt(&kindRead);
    const auto decoded = QByteArray::fromBase64Encoding(words.at(2), QByteArray::AbortOnBase64DecodingErrors);
    if (kindRead && decoded)
        CopyDataHandler()(kind, *decoded);
}

// One hook for the process, whatever number of components come and go.
void InstallHook()
{
    if (Hook() || !QCoreApplication::instance())
        return;
    auto* server = new QLocalServer(QCoreApplication::instance());
    server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name =
        QStringLiteral("velkado-%1-%2").arg(UserName()).arg(QCoreApplication::applicationPid());
    QLocalServer::removeServer(name);
    if (!server->listen(name)) {
        delete server;
        return;
    }
    QObject::connect(server, &QLocalServer::newConnection, server, [server] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] {
                while (socket->canReadLine())
                    HookLine(socket->readLine().trimmed());
            });
        }
    });
    Hook() = server;
}

// File names take only letters, digits and a few marks; anything else becomes "_".
QString FileNamePart(const QString& AText)
{
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_.{}-]"));
    QString part = AText;
    return part.replace(unsafe, QStringLiteral("_"));
}

QString SlotPrefix(const QString& ASemName)
{
    return FileNamePart(ASemName) + '.' + FileNamePart(UserName()) + '.';
}

}   // namespace

TMaxInstance::TMaxInstance(TComponent* AOwner) : TComponent(AOwner)
{
    InstallHook();
}

TMaxInstance::~TMaxInstance()
{
    FreeSem();
}

QString TMaxInstance::SlotFolder()
{
    return ProgramDataFolder() + QStringLiteral("/Instances");
}

QString TMaxInstance::HookServerName()
{
    InstallHook();
    return Hook() ? Hook()->serverName() : QString();
}

void TMaxInstance::SetRaiseHandler(std::function<void()> AHandler)
{
    RaiseHandler() = std::move(AHandler);
}

namespace {
// Connects to the hook of that name. A hook's name lies in the shared temporary folder, where
// another user may listen under a name this user's module left free: only a peer that runs
// as this user counts as connected.
bool ConnectToHook(QLocalSocket& ASocket, const QString& AServerName)
{
    if (AServerName.isEmpty())
        return false;
    ASocket.connectToServer(AServerName);
    if (!ASocket.waitForConnected(RaiseConnectMs))
        return false;
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(int(ASocket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
        peer.uid != ::geteuid()) {
        ASocket.abort();
        return false;
    }
    return true;
}

bool SendLine(const QString& AServerName, const QByteArray& ALine)
{
    QLocalSocket socket;
    if (!ConnectToHook(socket, AServerName))
        return false;
    socket.write(ALine + '\n');
    const bool sent = socket.waitForBytesWritten(RaiseConnectMs);
    socket.disconnectFromServer();
    return sent;
}
}   // namespace

bool TMaxInstance::Answers(const QString& AServerName)
{
    QLocalSocket socket;
    const bool connected = ConnectToHook(socket, AServerName);
    socket.disconnectFromServer();
    return connected;
}

bool TMaxInstance::SendRaise(const QString& AServerName) { return SendLine(AServerName, RaiseMessage); }

void TMaxInstance::SetCopyDataHandler(TCopyDataHandler AHandler)
{
    CopyDataHandler() = std::move(AHandler);
}

bool TMaxInstance::SendCopyData(const QString& AServerName, quint32 AKind, const QByteArray& AData)
{
    return SendLine(AServerName, CopyDataMessage + ' ' + QByteArray::number(AKind) + ' ' + AData.toBase64());
}

void TMaxInstance::Fail(int AErrorCode)
{
    FErrorCode = uint32_t(AErrorCode);
    if (OnSemFailure)
        OnSemFailure(this);
    if (AutoKill)
        ApplicationTerminate();
}

bool TMaxInstance::TryTakeSlot()
{
    const QString prefix = SlotFolder() + '/' + SlotPrefix(SemName);
    for (int k = 0; k < MaxInstances; ++k) {
        const QString name = prefix + QString::number(k) + QStringLiteral(".lock");
        const int fd = ::open(QFile::encodeName(name).constData(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
        if (fd < 0) {
            FErrorCode = uint32_t(errno);
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK || error == EINTR)
                continue;
            FErrorCode = uint32_t(error);
            return false;
        }
        // Who holds the slot, for a later instance that wants to bring it forward.
        const QByteArray holder = HookServerName().toUtf8() + '\n' + Title.toUtf8() + '\n';
        if (::ftruncate(fd, 0) == 0 && ::write(fd, holder.constData(), size_t(holder.size())) < 0) {
            // The record is a courtesy: the held lock alone counts.
        }
        FSlotFd = fd;
        FSlotFileName = name;
        return true;
    }
    return false;
}

int TMaxInstance::GetSem()
{
    FreeSem();
    FErrorCode = 0;
    if (MaxInstances <= 0) {
        Fail(EINVAL);
        return WaitFailed;
    }
    if (!QDir().mkpath(SlotFolder())) {
        Fail(errno != 0 ? errno : EACCES);
        return WaitFailed;
    }
    const QDeadlineTimer deadline(TimeOut);
    for (;;) {
        if (TryTakeSlot())
            return WaitObject0;
        if (FErrorCode != 0) {
            Fail(int(FErrorCode));
            return WaitFailed;
        }
        if (deadline.hasExpired())
            break;
        QThread::msleep(uint32_t(std::min<qint64>(SlotPollMs, std::max<qint64>(1, deadline.remainingTime()))));
    }
    if (OnTooMany)
        OnTooMany(this);
    if (BringToFront)
        PostBringToFront();
    if (AutoKill)
        ApplicationTerminate();
    return WaitTimeout;
}

void TMaxInstance::PostBringToFront()
{
    const QDir folder(SlotFolder());
    const QStringList slotFiles =
        folder.entryList({SlotPrefix(SemName) + QStringLiteral("*.lock")}, QDir::Files, QDir::Name);
    for (const QString& slot : slotFiles) {
        const QString name = folder.filePath(slot);
        const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A slot whose lock can be taken has no holder.
        const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        ::close(fd);
        if (!held)
            continue;
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> lines = file.readAll().split('\n');
        if (lines.size() >= 2 && QString::fromUtf8(lines[1]) == Title && SendRaise(QString::fromUtf8(lines[0])))
            return;
    }
}

void TMaxInstance::FreeSem()
{
    if (FSlotFd < 0)
        return;
    if (::flock(FSlotFd, LOCK_UN) != 0)
        FErrorCode = uint32_t(errno);
    if (::close(FSlotFd) != 0 && FErrorCode == 0)
        FErrorCode = uint32_t(errno);
    FSlotFd = -1;
    FSlotFileName.clear();
}

void ApplicationTerminate()
{
    Terminated = true;
    if (LoopRunning && QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

int RunMessageLoop()
{
    if (Terminated)
        return 0;
    LoopRunning = true;
    const int result = QCoreApplication::exec();
    LoopRunning = false;
    return result;
}

bool ApplicationTerminated()
{
    return Terminated;
}

void ResetApplicationTerminated()
{
    Terminated = false;
}

}   // namespace os

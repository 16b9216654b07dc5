#include "Platform/os/MaxInstance.h"

#include "tests/support/ScopedEnv.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cerrno>
#include <memory>
#include <unistd.h>
#include <vector>

using namespace os;

namespace {

// Each component is a slot holder of its own, as another process would be: flock locks of
// two openings conflict within one process too.
class MaxInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FHome.isValid());
        ResetApplicationTerminated();
    }
    void TearDown() override
    {
        TMaxInstance::SetRaiseHandler({});
        ResetApplicationTerminated();
    }

    static std::unique_ptr<TMaxInstance> Instance(int AMax, const QString& ATitle = QStringLiteral("Reports\\Application"))
    {
        auto instance = std::make_unique<TMaxInstance>();
        instance->SemName = QStringLiteral("{TEST-MODULE}");
        instance->MaxInstances = AMax;
        instance->Title = ATitle;
        instance->TimeOut = 20;
        instance->AutoKill = false;
        // Only the test of bringing forward sends "raise": a late one would count in the next.
        instance->BringToFront = false;
        return instance;
    }

    // Lets the hook's local server read what was sent to it.
    static bool WaitFor(const std::function<bool()>& ADone)
    {
        QDeadlineTimer deadline(5000);
        while (!ADone() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return ADone();
    }

    QTemporaryDir FHome;
    TScopedEnv FEnv {"VELKADO_HOME", FHome.path()};
};

}   // namespace

TEST_F(MaxInstanceTest, ALimitOfTwoAdmitsTwoAndRefusesTheThirdUntilASlotIsFree)
{
    auto first = Instance(2);
    auto second = Instance(2);
    auto third = Instance(2);
    int tooMany = 0;
    third->OnTooMany = [&tooMany](TMaxInstance*) { ++tooMany; };

    EXPECT_EQ(first->GetSem(), TMaxInstance::WaitObject0);
    EXPECT_EQ(second->GetSem(), TMaxInstance::WaitObject0);
    EXPECT_NE(first->SlotFileName(), second->SlotFileName());
    EXPECT_EQ(third->GetSem(), TMaxInstance::WaitTimeout);
    EXPECT_FALSE(third->IsSemHeld());
    EXPECT_EQ(tooMany, 1);
    EXPECT_FALSE(ApplicationTerminated()) << "AutoKill off";

    second->FreeSem();
    EXPECT_EQ(third->GetSem(), TMaxInstance::WaitObject0);
    EXPECT_TRUE(third->IsSemHeld());
    // Slots are files per module and OS user in the data folder's Instances folder.
    EXPECT_TRUE(third->SlotFileName().startsWith(FHome.path() + QStringLiteral("/Instances/{TEST-MODULE}.")));
}

TEST_F(MaxInstanceTest, ACountOfZeroOrLessFailsAndAsksTheApplicationToEnd)
{
    for (int count : {0, -1}) {
        ResetApplicationTerminated();
        auto instance = Instance(count);
        instance->AutoKill = true;
        int failures = 0;
        instance->OnSemFailure = [&failures](TMaxInstance*) { ++failures; };
        EXPECT_EQ(instance->GetSem(), TMaxInstance::WaitFailed) << count;
        EXPECT_EQ(instance->GetErrorCode(), uint32_t(EINVAL));
        EXPECT_EQ(failures, 1);
        EXPECT_TRUE(ApplicationTerminated());
    }
}

TEST_F(MaxInstanceTest, ReachingTheLimitRaisesTheHolderOfTheSameTitleAndEnds)
{
    int raised = 0;
    TMaxInstance::SetRaiseHandler([&raised] { ++raised; });
    auto running = Instance(1);
    ASSERT_EQ(running->GetSem(), TMaxInstance::WaitObject0);
    ASSERT_FALSE(TMaxInstance::HookServerName().isEmpty());

    // Another title finds no window to bring forward.
    auto other = Instance(1, QStringLiteral("Options"));
    other->BringToFront = true;
    EXPECT_EQ(other->GetSem(), TMaxInstance::WaitTimeout);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(raised, 0);

    auto second = Instance(1);
    second->AutoKill = true;
    second->BringToFront = true;
    EXPECT_EQ(second->GetSem(), TMaxInstance::WaitTimeout);
    EXPECT_TRUE(ApplicationTerminated());
    EXPECT_TRUE(WaitFor([&raised] { return raised == 1; }));
}

TEST_F(MaxInstanceTest, TheHookIgnoresAnythingButRaise)
{
    int raised = 0;
    TMaxInstance::SetRaiseHandler([&raised] { ++raised; });
    const QString name = TMaxInstance::HookServerName();
    ASSERT_FALSE(name.isEmpty());
    QLocalSocket socket;
    socket.connectToServer(name);
    ASSERT_TRUE(socket.waitForConnected(1000));
    socket.write("close\nraise now\n");
    socket.flush();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_TRUE(TMaxInstance::SendRaise(name));
    EXPECT_TRUE(WaitFor([&raised] { return raised == 1; }));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(TMaxInstance::SendRaise(QStringLiteral("velkado-nobody-listens")));
}

TEST_F(MaxInstanceTest, RequestsReachTheHookWithTheirKindAndBytes)
{
    QList<QPair<quint32, QByteArray>> received;
    TMaxInstance::SetCopyDataHandler([&received](quint32 AKind, const QByteArray& AData) { received.append({AKind, AData}); });
    const QString name = TMaxInstance::HookServerName();
    ASSERT_TRUE(TMaxInstance::Answers(name));
    const QByteArray bytes("\0\x01\xff request\n", 11);
    EXPECT_TRUE(TMaxInstance::SendCopyData(name, 2, bytes));
    EXPECT_TRUE(WaitFor([&received] { return received.size() == 1; }));
    // Lines that are not whole requests are dropped.
    QLocalSocket socket;
    socket.connectToServer(name);
    ASSERT_TRUE(socket.waitForConnected(1000));
    socket.write("copydata 2\ncopydata x AAAA\ncopydata 3 !!!!\n");
    socket.flush();
    EXPECT_TRUE(TMaxInstance::SendCopyData(name, 7, QByteArray("last")));
    EXPECT_TRUE(WaitFor([&received] { return received.size() == 2; }));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    TMaxInstance::SetCopyDataHandler({});
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received.at(0), qMakePair(quint32(2), bytes));
    EXPECT_EQ(received.at(1), qMakePair(quint32(7), QByteArray("last")));
    EXPECT_FALSE(TMaxInstance::Answers(QStringLiteral("velkado-nobody-listens")));
    EXPECT_FALSE(TMaxInstance::Answers(QString()));
}

TEST_F(MaxInstanceTest, AHookOfAnotherUserIsNobodyListening)
{
    // Another user listening under a name in the shared temporary folder, as one could under
    // the name a module of this user left free.
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    const QString python = QStringLiteral("/usr/bin/python3");
    if (::geteuid() != 0 || setpriv.isEmpty() || !QFileInfo(python).isExecutable())
        GTEST_SKIP() << "needs root, setpriv and /usr/bin/python3 to listen as another user";
    QTemporaryDir shared;
    ASSERT_TRUE(shared.isValid());
    ASSERT_TRUE(QFile::setPermissions(shared.path(), QFileDevice::ReadOther | QFileDevice::WriteOther |
                                                         QFileDevice::ExeOther | QFileDevice::ReadOwner |
                                                         QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QString name = shared.filePath(QStringLiteral("velkado-hook"));
    const QString received = shared.filePath(QStringLiteral("received"));
    // Accepts every connection and appends what it reads.
    const QString listener = QStringLiteral(
        "import socket, sys\n"
        "s = socket.socket(socket.AF_UNIX)\n"
        "s.bind(sys.argv[1])\n"
        "s.listen(8)\n"
        "print('ready', flush=True)\n"
        "while True:\n"
        "    c, _ = s.accept()\n"
        "    data = c.recv(65536)\n"
        "    c.close()\n"
        "    with open(sys.argv[2], 'ab') as f:\n"
        "        f.write(data)\n");
    QProcess other;
    other.start(setpriv, {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                          python, QStringLiteral("-c"), listener, name, received});
    ASSERT_TRUE(other.waitForStarted());
    ASSERT_TRUE(other.waitForReadyRead(10000)) << other.readAllStandardError().toStdString();
    ASSERT_EQ(other.readLine().trimmed(), QByteArray("ready"));

    EXPECT_FALSE(TMaxInstance::Answers(name));
    EXPECT_FALSE(TMaxInstance::SendRaise(name));
    EXPECT_FALSE(TMaxInstance::SendCopyData(name, 2, QByteArray("queue row 17")));
    other.kill();
    other.waitForFinished();
    QFile got(received);
    EXPECT_TRUE(!got.open(QIODevice::ReadOnly) || got.readAll().isEmpty());
}

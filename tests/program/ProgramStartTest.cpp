// The built program, started as a user starts it: on the offscreen platform, with a data
// folder of its own that holds the small demo hotel, signing in from the command line with
// the password in VELKADO_PASSWORD.
#include "Platform/database/DbEngine.h"
#include "tools/demo/DemoFixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/file.h>
#include <functional>
#include <memory>

namespace {

constexpr int StartMs = 60000;

class ProgramStartTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { FDemo = std::make_unique<TDemoFixture>(TDemoFixture::Small()); }
    static void TearDownTestSuite() { FDemo.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(FHome.isValid());
        const QDir home(FHome.path());
        ASSERT_TRUE(QFile::copy(FDemo->FileName(), home.filePath(QStringLiteral("VelkadoDemo.db"))));
        QFile(home.filePath(QStringLiteral("VelkadoDemo.db"))).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile connection(home.filePath(QStringLiteral("UserID.sys")));
        ASSERT_TRUE(connection.open(QIODevice::WriteOnly));
        connection.write("[Database]\nServerName=embedded\nDatabaseName=VelkadoDemo.db\nPassWord=\n");
        for (const TDemoUser& user : FDemo->Result().Staff)
            if (user.UserIDCode == QLatin1String("RECEPTION"))
                FPassword = user.Password;
        ASSERT_FALSE(FPassword.isEmpty());
        // A user who never chose a language is asked first: these have chosen English.
        Execute(QStringLiteral("UPDATE Personel SET LanguageIDPrefered = 9"));
        FDepartment = Value(QStringLiteral("SELECT MIN(FK_Department) FROM PersonelDepartmentsXtab x JOIN Personel p "
                                           "ON p.UserIDNumber = x.UserIDNumber WHERE p.UserIDCode = 'RECEPTION'"));
    }

    void TearDown() override
    {
        for (auto& process : FProcesses)
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
    }

    QString Value(const QString& ASQL) const
    {
        TDbEngine engine(QDir(FHome.path()).filePath(QStringLiteral("VelkadoDemo.db")));
        const TDbResultSet rs = engine.CreateSession()->Query(ASQL);
        return rs.Rows.isEmpty() || rs.Rows.first().at(0).IsNull() ? QString() : rs.Rows.first().at(0).AsString();
    }

    void Execute(const QString& ASQL) const
    {
        TDbEngine engine(QDir(FHome.path()).filePath(QStringLiteral("VelkadoDemo.db")));
        engine.CreateSession()->Execute(ASQL);
    }

    // The program signing in as the receptionist; without switches it shows the login dialog.
    QProcess* Start(bool ASwitches = true)
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("VELKADO_HOME"), FHome.path());
        env.insert(QStringLiteral("VELKADO_PASSWORD"), FPassword);
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::MergedChannels);
        const QStringList switches = {QStringLiteral("/User:RECEPTION"), QStringLiteral("/Department:") + FDepartment,
                                      QStringLiteral("/Hotel:1")};
        process->start(QStringLiteral(VELKADO_PROGRAM), ASwitches ? switches : QStringList());
        EXPECT_TRUE(process->waitForStarted(StartMs));
        FProcesses.push_back(std::move(process));
        return FProcesses.back().get();
    }

    QStringList Files(const QString& AFolder) const
    {
        return QDir(QDir(FHome.path()).filePath(AFolder)).entryList(QDir::Files);
    }

    static bool WaitFor(const std::function<bool()>& ADone, int AMs = StartMs)
    {
        QDeadlineTimer deadline(AMs);
        while (!ADone() && !deadline.hasExpired())
            QThread::msleep(50);
        return ADone();
    }

    // Whether some slot of the module is held by a live process.
    bool SlotHeld() const
    {
        for (const QString& name : Files(QStringLiteral("Instances"))) {
            QFile file(QDir(FHome.path()).filePath(QStringLiteral("Instances/") + name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            // A running holder keeps the flock; a shared lock then fails.
            const int fd = file.handle();
            if (::flock(fd, LOCK_SH | LOCK_NB) != 0)
                return true;
            ::flock(fd, LOCK_UN);
        }
        return false;
    }

    static std::unique_ptr<TDemoFixture> FDemo;
    QTemporaryDir FHome;
    QString FPassword;
    QString FDepartment;
    std::vector<std::unique_ptr<QProcess>> FProcesses;
};

std::unique_ptr<TDemoFixture> ProgramStartTest::FDemo;

}   // namespace

TEST_F(ProgramStartTest, SignedInFromTheCommandLineItRunsOneInstanceAndEndsInOrderOnSigterm)
{
    QProcess* first = Start();
    ASSERT_TRUE(WaitFor([this] { return Files(QStringLiteral("Sessions")).size() == 1; }))
        << first->readAll().toStdString();
    EXPECT_TRUE(SlotHeld());

    // hsReportsInstance 1: the second ends at once and brings the first forward.
    QProcess* second = Start();
    ASSERT_TRUE(second->waitForFinished(StartMs));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_EQ(Files(QStringLiteral("Sessions")).size(), 1);
    const QString raised = QStringLiteral("SELECT COUNT(*) FROM VelkadoExecuterLog WHERE LogText LIKE "
                                          "'%Brought to the front by another instance%'");
    EXPECT_TRUE(WaitFor([&] { return Value(raised).toInt() >= 1; }));

    // A personnel session-log row of the running process, as its first pooled state of the
    // log writes it: the process deletes its rows when its pool ends.
    const QString pid = QString::number(first->processId());
    Execute(QStringLiteral("INSERT INTO PersonnelLogInfo (CreateDate, FK_UserIdNumber, pid, ProgramPart, spid, "
                           "TerminalName) SELECT CURRENT_TIMESTAMP, UserIDNumber, ") +
            pid + QStringLiteral(", 0, 1, '") + QSysInfo::machineHostName() +
            QStringLiteral("' FROM Personel WHERE UserIDCode = 'RECEPTION'"));
    const QString sessionRows = QStringLiteral("SELECT COUNT(*) FROM PersonnelLogInfo WHERE pid = ") + pid;
    EXPECT_EQ(Value(sessionRows), QStringLiteral("1"));

    ::kill(pid_t(first->processId()), SIGTERM);
    ASSERT_TRUE(first->waitForFinished(StartMs));
    EXPECT_EQ(first->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first->exitCode(), 0);
    EXPECT_TRUE(Files(QStringLiteral("Sessions")).isEmpty());
    EXPECT_FALSE(SlotHeld());
    // The data folder is not the program's: the database named relative to its connection
    // file is still found at the end, and the process's rows go.
    EXPECT_EQ(Value(sessionRows), QStringLiteral("0"));
    EXPECT_FALSE(first->readAll().contains("Error:"));

    // The log's start-up line holds no password, nor does any other line.
    const QString startUp = Value(QStringLiteral("SELECT LogText FROM VelkadoExecuterLog WHERE ProcedureName LIKE "
                                                 "'%AfterLanguageChangeUpdate App Start%' OR LogText LIKE '%App Start%'"));
    EXPECT_FALSE(startUp.isEmpty());
    EXPECT_FALSE(startUp.contains(FPassword));
    // It names the connection file the run uses: the one of its data folder.
    EXPECT_TRUE(startUp.contains(QDir(FHome.path()).filePath(QStringLiteral("UserID.sys")))) << startUp.toStdString();
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM VelkadoExecuterLog WHERE LogText LIKE '%") + FPassword +
                    QStringLiteral("%'")),
              QStringLiteral("0"));
}

TEST_F(ProgramStartTest, ANightAuditAtStartShowsOnlyItsMessageAndFreesTheSlot)
{
    Execute(QStringLiteral("UPDATE Terminals SET NightAuditRunning = 1"));
    QProcess* process = Start();
    // The message waits for OK; the slot is held meanwhile but no session is written.
    ASSERT_TRUE(WaitFor([this] { return SlotHeld(); }));
    QThread::msleep(500);
    EXPECT_TRUE(Files(QStringLiteral("Sessions")).isEmpty());
    ::kill(pid_t(process->processId()), SIGTERM);
    ASSERT_TRUE(process->waitForFinished(StartMs));
    EXPECT_FALSE(SlotHeld());
    EXPECT_TRUE(Files(QStringLiteral("Sessions")).isEmpty());
}

TEST_F(ProgramStartTest, ACancelledLoginTakesNoSlotAndWritesNoSession)
{
    QProcess* process = Start(false);
    // The login dialog waits; closing the program from outside is its Cancel.
    QThread::msleep(1500);
    EXPECT_FALSE(SlotHeld());
    EXPECT_TRUE(Files(QStringLiteral("Sessions")).isEmpty());
    ::kill(pid_t(process->processId()), SIGTERM);
    ASSERT_TRUE(process->waitForFinished(StartMs));
    EXPECT_FALSE(SlotHeld());
    EXPECT_TRUE(Files(QStringLiteral("Sessions")).isEmpty());
}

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
#include <sys/resource.h>
#include <unistd.h>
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
    // AChild runs in the started process before the program does.
    QProcess* Start(bool ASwitches = true, std::function<void()> AChild = {})
    {
        auto process = std::make_unique<QProcess>();
        if (AChild)
            process->setChildProcessModifier(AChild);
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

    QString DatabaseFile() const { return QDir(FHome.path()).filePath(QStringLiteral("VelkadoDemo.db")); }
    // The database file's bytes, empty when there is none.
    QByteArray DatabaseBytes() const
    {
        QFile file(DatabaseFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void WriteDatabaseBytes(const QByteArray& ABytes) const
    {
        QFile file(DatabaseFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(ABytes), ABytes.size());
    }
    // Reads what the process wrote until AText shows or it ends.
    static bool WaitForOutput(QProcess* AProcess, QByteArray& AOutput, const QByteArray& AText)
    {
        QDeadlineTimer deadline(StartMs);
        while (!AOutput.contains(AText) && !deadline.hasExpired() && AProcess->state() != QProcess::NotRunning) {
            AProcess->waitForReadyRead(100);
            AOutput += AProcess->readAll();
        }
        AOutput += AProcess->readAll();
        return AOutput.contains(AText);
    }
    // The program refusing its database: the message names the file and the cause, the file
    // stays as it was, and SIGTERM ends the program that waits on the message.
    void ExpectRefused(const QString& ACause, bool ASwitches = true, std::function<void()> AChild = {})
    {
        const QByteArray before = DatabaseBytes();
        const bool existed = QFile::exists(DatabaseFile());
        QProcess* process = Start(ASwitches, std::move(AChild));
        QByteArray output;
        const QByteArray message = QStringLiteral("VelkadoReports: The database file %1 %2").arg(DatabaseFile(), ACause).toUtf8();
        ASSERT_TRUE(WaitForOutput(process, output, message)) << output.toStdString();
        EXPECT_EQ(process->state(), QProcess::Running) << "the message waits for the user";
        ::kill(pid_t(process->processId()), SIGTERM);
        ASSERT_TRUE(process->waitForFinished(StartMs));
        EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process->exitCode(), 1);
        output += process->readAll();
        EXPECT_FALSE(output.contains("Connection failure")) << output.toStdString();
        EXPECT_EQ(QFile::exists(DatabaseFile()), existed);
        EXPECT_TRUE(DatabaseBytes() == before) << "the file was written";
        EXPECT_TRUE(Files(QStringLiteral("Sessions")).isEmpty());
        EXPECT_TRUE(Files(QStringLiteral("crash")).isEmpty());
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

// A database file that cannot be used: each its own message naming the file and the cause,
// on the command line's sign-in and before the login dialog, the file left as it was.
TEST_F(ProgramStartTest, AMissingOrDamagedDatabaseGetsAMessageNamingTheFileAndTheCause)
{
    const QByteArray good = DatabaseBytes();
    ASSERT_GT(good.size(), 64 * 1024);
    const struct {
        const char* Case;
        std::function<QByteArray(QByteArray)> Damage;   // the file's new bytes; empty: no file
        const char* Cause;
    } cases[] = {
        {"missing", [](QByteArray) { return QByteArray(); }, "does not exist."},
        {"random first bytes",
         [](QByteArray ABytes) {
             for (int i = 0; i < 4096; ++i)
                 ABytes[i] = char((i * 7919 + 13) % 251);
             return ABytes;
         },
         "is not a database: its first bytes are no database header."},
        {"truncated", [](QByteArray ABytes) { return ABytes.left(ABytes.size() * 2 / 5); }, "is truncated: it holds"},
        {"pages overwritten",
         [](QByteArray ABytes) {
             for (qsizetype i = ABytes.size() / 3; i < ABytes.size() / 3 + 16 * 4096; ++i)
                 ABytes[i] = char((i * 31 + 7) % 256);
             return ABytes;
         },
         "is damaged: "},
    };
    for (const auto& c : cases) {
        for (const bool switches : {true, false}) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(QLatin1String(c.Case), switches ? QStringLiteral("command line") : QStringLiteral("login dialog")).toStdString());
            QFile::remove(DatabaseFile());
            const QByteArray damaged = c.Damage(good);
            if (!damaged.isEmpty())
                WriteDatabaseBytes(damaged);
            ExpectRefused(QString::fromLatin1(c.Cause), switches);
        }
    }
}

// A folder the program may not write in and a disk without room answer before any work is
// lost. A non-root run meets the folder's mode as it is; a run as root takes the rights of
// nobody in the started program. The full disk is the kernel's file-size limit on the
// program (RLIMIT_FSIZE with SIGXFSZ ignored): a write past it fails as on a full disk.
TEST_F(ProgramStartTest, AReadOnlyFolderAndAFullDiskGetTheirOwnMessage)
{
    const uid_t nobody = 65534;
    const bool root = ::geteuid() == 0;
    const auto asNobody = [root, nobody] {
        if (root && (::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            ::_exit(99);
    };
    if (root)
        for (const QString& path : QDir(FHome.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            ASSERT_EQ(::chown(QFile::encodeName(QDir(FHome.path()).filePath(path)).constData(), nobody, nobody), 0);
    ASSERT_EQ(::chown(QFile::encodeName(FHome.path()).constData(), root ? nobody : ::geteuid(), root ? nobody : ::getegid()), 0);
    ASSERT_TRUE(QFile::setPermissions(FHome.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                       QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther));
    ExpectRefused(QStringLiteral("cannot be written: its folder %1 takes no new files (Permission denied).").arg(FHome.path()), true, asNobody);
    ASSERT_TRUE(QFile::setPermissions(FHome.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    ExpectRefused(QStringLiteral("cannot be written: its disk has no room left"), true, [asNobody] {
        asNobody();
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{32 * 1024, 32 * 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(98);
    });
}

// A database of an older schema: a table or a column the rows can take is made and the
// program starts; a column it cannot be given (one that may not be Null, without default)
// refuses the database, naming what it lacks, and leaves the file as it was.
TEST_F(ProgramStartTest, AnOlderSchemaIsBroughtUpToDateOrRefusedNamingWhatItLacks)
{
    const struct {
        const char* Case;
        const char* Change;
        const char* Made;
    } upgrades[] = {
        {"a dropped table", "DROP TABLE UISetting", "made: table UISetting."},
        {"a dropped column", "ALTER TABLE UISetting DROP COLUMN Type", "made: column UISetting.Type."},
    };
    for (const auto& c : upgrades) {
        SCOPED_TRACE(c.Case);
        Execute(QString::fromLatin1(c.Change));
        QProcess* process = Start();
        QByteArray output;
        ASSERT_TRUE(WaitForOutput(process, output, c.Made)) << output.toStdString();
        // The started process's own session file, named by its pid: signed in, its main window made.
        const QString own = QStringLiteral("+%1#").arg(process->processId());
        ASSERT_TRUE(WaitFor([this, &own] { return Files(QStringLiteral("Sessions")).filter(own).size() == 1; }))
            << output.toStdString() << Files(QStringLiteral("Sessions")).join(QLatin1Char(' ')).toStdString();
        ::kill(pid_t(process->processId()), SIGTERM);
        ASSERT_TRUE(process->waitForFinished(StartMs));
        output += process->readAll();
        EXPECT_EQ(process->exitCode(), 0) << output.toStdString();
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'UISetting' AND COLUMN_NAME = 'Type'")),
                  QStringLiteral("1"));
        EXPECT_FALSE(output.contains("no such table")) << output.toStdString();
        EXPECT_TRUE(Files(QStringLiteral("Sessions")).isEmpty());
    }
    // Without its Name the table's rows cannot be given one.
    Execute(QStringLiteral("SELECT ID, Setting, Type, UserIdNumber INTO UISettingOld FROM UISetting"));
    Execute(QStringLiteral("DROP TABLE UISetting"));
    Execute(QStringLiteral("EXEC sp_rename 'UISettingOld', 'UISetting'"));
    ExpectRefused(QStringLiteral("lacks what the program needs and cannot be given: column UISetting.Name."));
}

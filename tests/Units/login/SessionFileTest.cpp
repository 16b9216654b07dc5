// The session file: its name and contents, the lock that marks a live process, and the
// scans that delete left-over files and read those of other live sessions, with a second
// process that is killed.
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScopedEnv.h"

#include "Platform/os/ProcessSnapshot.h"
#include "Platform/rtl/IniFiles.h"
#include "Platform/rtl/StringList.h"
#include "Units/foundation/Win32CL.h"
#include "Units/login/SessionVelkado.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

class TSessionFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

    std::unique_ptr<TSessionVelkado> NewSession(const QString& AUser = QStringLiteral("ANNA"), bool ALock = true)
    {
        return std::make_unique<TSessionVelkado>(nullptr, TProgramPart::ppReports, QStringLiteral("FRONT-1"),
                                                 QStringLiteral("RDS-7"), AUser, ALock);
    }

    static QStringList Files() { return QDir(TSessionVelkado::SessionFolder()).entryList(QDir::Files, QDir::Name); }

    static QStringList Users(TSessionItem& AList)
    {
        QStringList users;
        for (AList.First(); !AList.Eof(); AList.Next())
            users << AList.Properties->UserID();
        users.sort();
        return users;
    }

    QTemporaryDir FDir;
    TScopedEnv FHome{"VELKADO_HOME", FDir.path()};
};

TEST_F(TSessionFileTest, TheFileNamesTheProcessAndHoldsTheSessionInOrder)
{
    std::unique_ptr<TSessionVelkado> session = NewSession();
    const TSessionAccess& data = *session->Data()->Properties;
    EXPECT_EQ(data.GUID().size(), 16);
    EXPECT_EQ(data.GUID(), data.GUID().toUpper());
    EXPECT_EQ(data.PID(), int(os::CurrentProcessId()));
    const QString expected = QStringLiteral("%1/Sessions/8-%2+%3#%4.session")
                                 .arg(FDir.path(), TWin32CL::GetUser())
                                 .arg(data.PID())
                                 .arg(data.GUID());
    EXPECT_EQ(session->FileName(), expected);
    EXPECT_EQ(data.FileName(), expected);
    EXPECT_TRUE(session->Locked());

    TStringList lines;
    lines.LoadFromFile(expected);
    QStringList keys;
    for (int i = 1; i < lines.Count(); ++i)
        keys << lines[i].section(QLatin1Char('='), 0, 0);
    EXPECT_EQ(lines[0], QStringLiteral("[session]"));
    EXPECT_EQ(keys.join(QLatin1Char(',')), QStringLiteral("ProgramPart,TerminalName,ApplicationName,UserID,WindowsUser,"
                                                          "GUID,PID,Started,TerminalServerName"));
    TMemIniFile ini(expected);
    EXPECT_EQ(ini.ReadString(QStringLiteral("session"), QStringLiteral("TerminalServerName"), {}), QStringLiteral("RDS-7"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("session"), QStringLiteral("UserID"), {}), QStringLiteral("ANNA"));

    // Another process cannot delete the file of a live session; its end deletes it.
    EXPECT_FALSE(os::DeleteFileIfUnlocked(expected));
    session.reset();
    EXPECT_FALSE(QFile::exists(expected));
    EXPECT_TRUE(Files().isEmpty());
}

TEST_F(TSessionFileTest, TheDefaultConstructorRaisesAndWritesNothing)
{
    try {
        TSessionVelkado session(nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TSessionVelkado.Create: Do NOT call default constructor! You need to pass "
                                              "login details as parameters!"));
    }
    EXPECT_TRUE(Files().isEmpty());
}

TEST_F(TSessionFileTest, ScansDeleteLeftOversAndReadLiveForeignSessionsButNeverTheirOwn)
{
    std::unique_ptr<TSessionVelkado> own = NewSession(QStringLiteral("OWN"));
    std::unique_ptr<TSessionVelkado> second = NewSession(QStringLiteral("SECOND"));
    std::unique_ptr<TSessionVelkado> third = NewSession(QStringLiteral("THIRD"));
    // A process that ended without cleaning up: its file is not locked.
    const QString leftOver = QDir(TSessionVelkado::SessionFolder()).filePath(QStringLiteral("1-bo+77#0123456789ABCDEF.session"));
    {
        QFile f(leftOver);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[other]\nx=1\n");
    }
    TSessionItem first;
    EXPECT_TRUE(TSessionVelkado::SessionActive(own.get(), &first, false));
    EXPECT_EQ(first.RecordCount(), 1);
    TSessionItem all;
    EXPECT_TRUE(TSessionVelkado::SessionActive(own.get(), &all, true));
    EXPECT_EQ(Users(all), (QStringList{QStringLiteral("SECOND"), QStringLiteral("THIRD")}));
    EXPECT_FALSE(QFile::exists(leftOver));
    EXPECT_EQ(Files().size(), 3);

    // The own file is skipped by its name's GUID in any case, even when it is not locked.
    // (A GUID of digits alone has no other case; the name then stays.)
    own->Release();
    const QString lowered = own->FileName().replace(own->Data()->Properties->GUID(),
                                                    own->Data()->Properties->GUID().toLower());
    if (lowered != own->FileName())
        ASSERT_TRUE(QFile::rename(own->FileName(), lowered));
    EXPECT_TRUE(TSessionVelkado::SessionsActive(own.get()));
    EXPECT_TRUE(QFile::exists(lowered));
    QFile::remove(lowered);

    // Lock writes a vanished file again.
    own->Lock();
    EXPECT_TRUE(own->Locked());
    EXPECT_TRUE(QFile::exists(own->FileName()));

    // By process id and by system user; the own session's file adds no record.
    TSessionItem byPid;
    EXPECT_TRUE(TSessionVelkado::SessionFromPID(own.get(), int(os::CurrentProcessId()), &byPid));
    EXPECT_EQ(Users(byPid), (QStringList{QStringLiteral("SECOND"), QStringLiteral("THIRD")}));
    TSessionItem none;
    EXPECT_FALSE(TSessionVelkado::SessionFromPID(own.get(), 999999999, &none));
    EXPECT_TRUE(none.IsEmpty());
    TSessionItem byUser;
    EXPECT_TRUE(TSessionVelkado::SessionFromWindowsUser(own.get(), TWin32CL::GetUser(), &byUser, TProgramPart::ppAll));
    EXPECT_EQ(byUser.RecordCount(), 2);
    TSessionItem otherModule;
    EXPECT_FALSE(TSessionVelkado::SessionFromWindowsUser(own.get(), TWin32CL::GetUser(), &otherModule,
                                                         TProgramPart::ppCashier));

    second.reset();
    third.reset();
    EXPECT_TRUE(TSessionVelkado::DeleteOrphantSessionFiles(own.get()));
    EXPECT_FALSE(TSessionVelkado::SessionsActive(own.get()));
}

TEST_F(TSessionFileTest, AFileWithoutItsSectionReadsAsTheDefaults)
{
    std::unique_ptr<TSessionVelkado> own = NewSession();
    const QString name = QStringLiteral("8-x+1#FEDCBA9876543210.session");
    {
        QFile f(QDir(TSessionVelkado::SessionFolder()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[something]\nPID=12\n");
    }
    TSessionItem list;
    ReadSessionFile(own.get(), name, &list);
    ASSERT_EQ(list.RecordCount(), 1);
    const TSessionAccess& data = *list.Properties;
    EXPECT_EQ(data.ProgramPart(), TProgramPart::ppAll);
    EXPECT_EQ(data.TerminalName(), QStringLiteral("N/A"));
    EXPECT_EQ(data.GUID(), QStringLiteral("N/A"));
    EXPECT_EQ(data.PID(), 0);
    EXPECT_EQ(data.Started().Value(), 0);
    EXPECT_EQ(data.FileName(), QDir(TSessionVelkado::SessionFolder()).filePath(name));
}

#ifdef SESSION_HOLDER_COMMAND
// Starts the holder and waits for its GUID line.
QString StartHolder(QProcess& AProcess)
{
    AProcess.start(QStringLiteral(SESSION_HOLDER_COMMAND), QStringList());
    if (!AProcess.waitForStarted(30000))
        return QString();
    while (!AProcess.canReadLine())
        if (!AProcess.waitForReadyRead(30000))
            return QString();
    return QString::fromLatin1(AProcess.readLine()).trimmed();
}

TEST_F(TSessionFileTest, AKilledProcessLeavesItsFileAndTheNextScanDeletesIt)
{
    QProcess killed;
    QProcess ending;
    const QString killedGuid = StartHolder(killed);
    const QString endingGuid = StartHolder(ending);
    ASSERT_EQ(killedGuid.size(), 16);
    ASSERT_EQ(endingGuid.size(), 16);
    std::unique_ptr<TSessionVelkado> own = NewSession();

    const auto guids = [](TSessionItem& AList) {
        QStringList result;
        for (AList.First(); !AList.Eof(); AList.Next())
            result << AList.Properties->GUID();
        result.sort();
        return result;
    };
    TSessionItem live;
    EXPECT_TRUE(TSessionVelkado::SessionActive(own.get(), &live, true));
    QStringList both{killedGuid, endingGuid};
    both.sort();
    EXPECT_EQ(guids(live), both);
    EXPECT_EQ(Files().size(), 3);

    killed.kill();   // SIGKILL: nothing of the process runs any more
    ASSERT_TRUE(killed.waitForFinished(30000));
    EXPECT_EQ(Files().size(), 3);
    TSessionItem after;
    EXPECT_TRUE(TSessionVelkado::SessionActive(own.get(), &after, true));
    EXPECT_EQ(guids(after), QStringList{endingGuid});
    EXPECT_EQ(Files().size(), 2);
    for (const QString& file : Files())
        EXPECT_FALSE(file.contains(killedGuid)) << file.toStdString();

    ending.closeWriteChannel();
    ASSERT_TRUE(ending.waitForFinished(30000));
    EXPECT_EQ(ending.exitCode(), 0);
    EXPECT_EQ(Files(), QStringList{QFileInfo(own->FileName()).fileName()});
    EXPECT_FALSE(TSessionVelkado::SessionsActive(own.get()));
}
#endif

}   // namespace

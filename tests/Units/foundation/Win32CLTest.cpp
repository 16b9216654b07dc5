#include "Units/foundation/Win32CL.h"
#include "tests/support/ScopedEnv.h"

#include "Platform/os/SystemInfo.h"
#include "Units/foundation/SystemClassComponent.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <unistd.h>

TEST(Win32CLTest, UptimeText)
{
    struct Case {
        uint64_t Ms;
        QString Expected;
    };
    const Case cases[] = {
        {0, "0 Days 0 Hours 0 Minutes 0 Seconds"},
        {86400000ull + 2 * 3600000ull + 3 * 60000ull + 4500ull, "1 Days 2 Hours 3 Minutes 4 Seconds"},
        {86399999ull, "0 Days 23 Hours 59 Minutes 59 Seconds"},
        {60ull * 86400000ull, "60 Days 0 Hours 0 Minutes 0 Seconds"},   // past the 32-bit tick count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Ms);
        EXPECT_EQ(TWin32CL::UptimeText(c.Ms), c.Expected);
    }
}

TEST(Win32CLTest, GetTerminal)
{
    const QString host = os::HostName().left(15).trimmed().toUpper();
    struct Case {
        const char* Name;
        QString Login;
        bool Local;
        QByteArray Override;
        QString Expected;
    };
    const Case cases[] = {
        {"login terminal wins", "desk 1", true, "client", "desk 1"},
        {"client name in upper case", "", true, "  client7 ", "CLIENT7"},
        {"client name only when asked", "", false, "client7", host},
        {"localhost is no client", "", true, "localhost", host},
        {"no client", "", true, QByteArray(), host},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TScopedEnv terminal("VELKADO_TERMINAL", c.Override);
        EXPECT_EQ(TWin32CL::GetTerminal(c.Login, c.Local), c.Expected.isEmpty() ? QStringLiteral("DEFAULT") : c.Expected);
    }
}

TEST(Win32CLTest, ExpandEnvironmentVars)
{
    TScopedEnv a("VELKADO_TEST_A", "alpha");
    TScopedEnv b("VELKADO_TEST_MISSING", QByteArray());
    struct Case {
        QString Input, Expected;
    };
    const Case cases[] = {
        {"%VELKADO_TEST_A%/x", "alpha/x"},
        {"%VELKADO_TEST_A%%VELKADO_TEST_A%", "alphaalpha"},
        {"%VELKADO_TEST_MISSING%/x", "%VELKADO_TEST_MISSING%/x"},
        {"100% sure", "100% sure"},
        {"$VELKADO_TEST_A", "$VELKADO_TEST_A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Input.toStdString());
        EXPECT_EQ(TWin32CL::ExpandEnvironmentVars(c.Input), c.Expected);
    }
}

TEST(Win32CLTest, SetEnvironmentVariableReachesThisProcess)
{
    TScopedEnv restore("VELKADO_TEST_SET", QByteArray());
    EXPECT_TRUE(TWin32CL::SetEnvironmentVariable(QStringLiteral("VELKADO_TEST_SET"), QStringLiteral("v1"), true));
    EXPECT_EQ(qEnvironmentVariable("VELKADO_TEST_SET"), QStringLiteral("v1"));
}

TEST(Win32CLTest, GlobalUniqueIdentifierIs16UpperHexDigits)
{
    const QString a = TWin32CL::GetGlobalUniqueIdentifier();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{16}$")).match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, TWin32CL::GetGlobalUniqueIdentifier());
}

TEST(Win32CLTest, HasWriteAccessLeavesNothingBehind)
{
    QTemporaryDir dir;
    EXPECT_TRUE(TWin32CL::HasWriteAccess(dir.filePath(QStringLiteral("settings.ini"))));
    EXPECT_TRUE(TWin32CL::HasWriteAccess(dir.path() + QLatin1Char('/')));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_FALSE(TWin32CL::HasWriteAccess(dir.filePath(QStringLiteral("missing/settings.ini"))));
}

TEST(Win32CLTest, ProcessLookUps)
{
    const QString exe = QFileInfo(TWin32CL::GetModuleName()).fileName();
    EXPECT_EQ(exe, QStringLiteral("test_units_foundation"));
    // A child of a name of our own, longer than the kernel's 15-character process name, so
    // that no other program (or one that ends while it is read) can answer for it.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = QStringLiteral("velkado-probe-%1").arg(::getpid());
    const QString path = dir.filePath(name);
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), path));
    QProcess child;
    child.start(path, {QStringLiteral("30")});
    ASSERT_TRUE(child.waitForStarted());
    const THandle handle = TWin32CL::HandleFromExeFileName(name.toUpper());
    EXPECT_EQ(handle, THandle(child.processId()));
    EXPECT_EQ(TWin32CL::ProcessEntryFromHandle(handle).szExeFile, name);
    child.kill();
    child.waitForFinished();

    const TProcessEntry self = TWin32CL::ProcessEntryFromHandle(THandle(::getpid()));
    EXPECT_EQ(self.th32ProcessID, ::getpid());
    EXPECT_EQ(self.th32ParentProcessID, ::getppid());
    EXPECT_EQ(self.szExeFile, exe);
    EXPECT_EQ(TWin32CL::ProcessEntryFromHandle(0).th32ProcessID, 0);
    EXPECT_EQ(TWin32CL::HandleFromExeFileName(QStringLiteral("velkado-no-such-program")), 0u);
}

TEST(Win32CLTest, ApplicationStartTime)
{
    const TDateTime started = TWin32CL::GetApplicationStartTime(::getpid());
    EXPECT_GT(started, 0.0);
    EXPECT_LE(started, Now() + OneSecond);
    EXPECT_EQ(TWin32CL::GetApplicationStartTime(-3), 0.0);
}

TEST(Win32CLTest, FileVersionIsTheBuildVersionForTheProgramOnly)
{
    const os::TProgramVersion built = os::ProgramVersion();
    const TVersionNumber own = TWin32CL::GetFileVersion(TWin32CL::GetModuleName());
    EXPECT_EQ(own.V1, built.Major);
    EXPECT_EQ(own.V2, built.Minor);
    EXPECT_EQ(own.V3, built.Release);
    EXPECT_EQ(own.V4, built.Build);
    const TVersionNumber other = TWin32CL::GetFileVersion(QStringLiteral("/bin/sh"));
    EXPECT_EQ(other.V1 + other.V2 + other.V3 + other.V4, 0);
    EXPECT_TRUE(other.Comments.isEmpty());
}

TEST(Win32CLTest, RaiseLastOSErrorNamesTheSystemError)
{
    const QString text = QString::fromLocal8Bit(std::strerror(ENOENT));
    struct Case {
        QString Method, Lib, Expected;
    };
    const Case cases[] = {
        {"", "", "TPrinter.Open: Opening failed: " + text},
        {"Open", "cups", "TPrinter.Open: Opening failed: " + text + "\rmethod Open in cups library."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Method.toStdString());
        errno = ENOENT;
        try {
            TWin32CL::RaiseLastOSError(QStringLiteral("TPrinter"), QStringLiteral("Open"), QStringLiteral("Opening failed"),
                                       c.Method, c.Lib);
            ADD_FAILURE() << "nothing raised";
        } catch (const EVelkadoException& e) {
            EXPECT_EQ(e.Message(), c.Expected);
        }
    }
}

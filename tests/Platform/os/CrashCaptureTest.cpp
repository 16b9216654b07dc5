// Crash capture: live call stacks named through the debugging information, crash files
// read back, their stacks named from the module files, and the waiting files of a folder.
#include "tests/support/QStringPrinter.h"

#include "Platform/os/CrashCapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

// Outside the anonymous namespace and not inlined, so that the stacks name them.
__attribute__((noinline)) QStringList CrashCaptureTestInnerFrame()
{
    QStringList stack = os::CurrentCallStack();
    asm volatile("");   // keeps the call from becoming a jump
    return stack;
}

__attribute__((noinline)) QStringList CrashCaptureTestOuterFrame()
{
    QStringList stack = CrashCaptureTestInnerFrame();
    asm volatile("");
    return stack;
}

namespace {

void WriteFile(const QString& AFileName, const QByteArray& AData)
{
    QFile f(AFileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(AData);
}

QByteArray CrashText(int ASignal, const QByteArray& AHeader, const QByteArray& AStack, bool AWhole = true)
{
    QByteArray text = "VELKADO CRASH 1\nSignal: " + QByteArray::number(ASignal) +
                      "\nAddress: 0x10\nTime: 1767225600\nProcess: 4242\nStarted: 1767225000\nHeader:\n" + AHeader +
                      "Stack:\n" + AStack;
    if (AWhole)
        text += "End\n";
    return text;
}

TEST(CrashCaptureTest, ALiveStackNamesItsFunctionsAndSourceLines)
{
    const QStringList stack = CrashCaptureTestOuterFrame();
    ASSERT_GE(stack.size(), 3);
    EXPECT_TRUE(stack.at(0).startsWith(QStringLiteral("#0 0x"))) << stack.at(0).toStdString();
    EXPECT_TRUE(stack.at(0).contains(QStringLiteral("CrashCaptureTestInnerFrame()"))) << stack.at(0).toStdString();
    EXPECT_TRUE(stack.at(0).contains(QStringLiteral("CrashCaptureTest.cpp:"))) << stack.at(0).toStdString();
    EXPECT_TRUE(stack.at(1).contains(QStringLiteral("CrashCaptureTestOuterFrame()"))) << stack.at(1).toStdString();
    EXPECT_TRUE(stack.at(1).contains(QStringLiteral("[test_platform_os]"))) << stack.at(1).toStdString();
}

TEST(CrashCaptureTest, AStackThatACrashLeftIsNamedFromTheModuleFile)
{
    // The frame as backtrace_symbols writes it for a function it cannot name: the module
    // and the offset from where the module was loaded.
    Dl_info info{};
    link_map* map = nullptr;
    void* function = reinterpret_cast<void*>(&CrashCaptureTestInnerFrame);
    ASSERT_NE(dladdr1(function, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP), 0);
    const uintptr_t offset = reinterpret_cast<uintptr_t>(function) - map->l_addr + 4;
    const QString module = QFile::decodeName(QByteArray(info.dli_fname));
    const QStringList raw = {
        QStringLiteral("%1(+0x%2) [0x%3]").arg(module).arg(offset, 0, 16).arg(reinterpret_cast<uintptr_t>(function) + 4, 0, 16),
        QStringLiteral("%1(_Z26CrashCaptureTestOuterFramev+0x8) [0x1234]").arg(module),
        QStringLiteral("no frame at all"),
        QStringLiteral("/no/such/module(+0x10) [0x10]"),
    };
    const QStringList named = os::SymbolisedCallStack(raw);
    ASSERT_EQ(named.size(), raw.size());
    EXPECT_TRUE(named.at(0).contains(QStringLiteral("CrashCaptureTestInnerFrame()"))) << named.at(0).toStdString();
    EXPECT_TRUE(named.at(0).contains(QStringLiteral("CrashCaptureTest.cpp:"))) << named.at(0).toStdString();
    EXPECT_TRUE(named.at(1).contains(QStringLiteral("CrashCaptureTestOuterFrame()"))) << named.at(1).toStdString();
    EXPECT_EQ(named.at(2), raw.at(2));
    EXPECT_EQ(named.at(3), raw.at(3));
}

TEST(CrashCaptureTest, CrashFilesAreReadWholeOrNotAtAll)
{
    QTemporaryDir dir;
    const QString whole = dir.filePath(QStringLiteral("whole.crash"));
    WriteFile(whole, CrashText(SIGSEGV, "Report line 1\nReport line 2\n", "prog(+0x10) [0x20]\nlibc.so.6(abort+0x1) [0x30]\n"));
    os::crash::TCrashFile crash;
    QString error;
    ASSERT_TRUE(os::crash::ReadCrashFile(whole, crash, &error)) << error.toStdString();
    EXPECT_EQ(crash.Signal, SIGSEGV);
    EXPECT_EQ(crash.Address, 0x10u);
    EXPECT_EQ(crash.Time, 1767225600);
    EXPECT_EQ(crash.ProcessId, 4242);
    EXPECT_EQ(crash.StartTime, 1767225000);
    EXPECT_EQ(crash.Header, QByteArray("Report line 1\nReport line 2\n"));
    EXPECT_EQ(crash.Stack, (QStringList{QStringLiteral("prog(+0x10) [0x20]"), QStringLiteral("libc.so.6(abort+0x1) [0x30]")}));

    const QString cut = dir.filePath(QStringLiteral("cut.crash"));
    WriteFile(cut, CrashText(SIGABRT, "Report\n", "prog(+0x10) [0x20]\n", false));
    EXPECT_FALSE(os::crash::ReadCrashFile(cut, crash, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("not a whole crash file")));
    const QString other = dir.filePath(QStringLiteral("other.crash"));
    WriteFile(other, "some other file\n");
    EXPECT_FALSE(os::crash::ReadCrashFile(other, crash, &error));
    EXPECT_EQ(os::crash::SignalName(SIGBUS), QStringLiteral("SIGBUS"));
}

TEST(CrashCaptureTest, WaitingFilesAreOldestFirstAndWhatTheDeadLeftUnfinishedGoes)
{
    QTemporaryDir dir;
    for (const char* name : {"1767225700-12.crash", "1767225600-99.crash", "1767225600-7.crash", "notes.txt"})
        WriteFile(dir.filePath(QString::fromLatin1(name)), "x");
    // A process id that no process has: its unfinished file is left over from a crash
    // that could not even be written.
    const QString dead = dir.filePath(QStringLiteral("2147483646.part"));
    const QString living = dir.filePath(QStringLiteral("%1.part").arg(::getppid()));
    WriteFile(dead, "");
    WriteFile(living, "");
    QStringList names;
    for (const QString& file : os::crash::WaitingFiles(dir.path()))
        names << QFileInfo(file).fileName();
    EXPECT_EQ(names, (QStringList{QStringLiteral("1767225600-7.crash"), QStringLiteral("1767225600-99.crash"),
                                  QStringLiteral("1767225700-12.crash")}));
    EXPECT_FALSE(QFile::exists(dead));
    EXPECT_TRUE(QFile::exists(living));
    EXPECT_TRUE(os::crash::WaitingFiles(dir.filePath(QStringLiteral("missing"))).isEmpty());
}

TEST(CrashCaptureTest, InstallingPreparesItsFileAndUninstallingRemovesIt)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("crash"));
    QString error;
    ASSERT_TRUE(os::crash::Install(folder, &error)) << error.toStdString();
    EXPECT_TRUE(os::crash::Installed());
    EXPECT_EQ(os::crash::Folder(), folder);
    const QString part = QDir(folder).filePath(QStringLiteral("%1.part").arg(::getpid()));
    EXPECT_TRUE(QFile::exists(part));
    // Its own unfinished file is never taken for a dead process's.
    EXPECT_TRUE(os::crash::WaitingFiles(folder).isEmpty());
    EXPECT_TRUE(QFile::exists(part));
    os::crash::Uninstall();
    EXPECT_FALSE(os::crash::Installed());
    EXPECT_FALSE(QFile::exists(part));

    WriteFile(dir.filePath(QStringLiteral("blocked")), "a file where the folder should be");
    EXPECT_FALSE(os::crash::Install(dir.filePath(QStringLiteral("blocked")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(os::crash::Installed());
}

}   // namespace

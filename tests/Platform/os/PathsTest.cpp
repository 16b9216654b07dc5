#include "Platform/os/Paths.h"
#include "tests/support/ScopedEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace os;

TEST(PathsTest, ExecutableIsThisTestProgram)
{
    EXPECT_EQ(QFileInfo(ExecutablePath()).fileName(), QStringLiteral("test_platform_os"));
    EXPECT_EQ(ExecutableFolder(), QFileInfo(ExecutablePath()).absolutePath());
}

TEST(PathsTest, DataFolderIsVelkadoHomeWhenSet)
{
    QTemporaryDir dir;
    TScopedEnv home("VELKADO_HOME", (dir.path() + QStringLiteral("/sub/../data/")).toLocal8Bit());
    EXPECT_EQ(ProgramDataFolder(), dir.path() + QStringLiteral("/data"));
}

TEST(PathsTest, DataFolderIsTheWritableExecutableFolderWithoutVelkadoHome)
{
    TScopedEnv home("VELKADO_HOME", QByteArray());
    ASSERT_TRUE(QFileInfo(ExecutableFolder()).isWritable());
    EXPECT_EQ(ProgramDataFolder(), ExecutableFolder());
}

TEST(PathsTest, EmptyVelkadoHomeCountsAsUnset)
{
    TScopedEnv home("VELKADO_HOME", QByteArray(""));
    EXPECT_EQ(ProgramDataFolder(), ExecutableFolder());
}

TEST(PathsTest, TempFolderEndsWithSeparator)
{
    EXPECT_TRUE(TempFolder().endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QFileInfo(TempFolder()).isDir());
}

TEST(PathsTest, SpecialFolders)
{
    struct Case {
        int Csidl;
        QString Expected;
    };
    const Case cases[] = {
        {csidl::Profile, QDir::homePath()},
        {csidl::Profile | 0x8000, QDir::homePath()},   // the create flag is not part of the number
        {csidl::Drives, QStringLiteral("/")},
        {0x7F, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Csidl);
        EXPECT_EQ(SpecialFolder(c.Csidl), c.Expected);
    }
}

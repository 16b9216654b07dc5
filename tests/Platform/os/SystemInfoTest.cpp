#include "Platform/os/Files.h"
#include "Platform/os/ProcessSnapshot.h"
#include "Platform/os/SystemInfo.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace os;

TEST(ProcessSnapshotTest, ThisProcessIsListedWithItsExecutableName)
{
    const int64_t self = CurrentProcessId();
    const QList<TProcessInfo> all = ProcessSnapshot();
    bool found = false;
    for (const TProcessInfo& p : all)
        if (p.ProcessId == self) {
            found = true;
            EXPECT_EQ(p.ExeFile, QStringLiteral("test_platform_os"));
            EXPECT_GE(p.Threads, 1);
            EXPECT_GT(p.ParentProcessId, 0);
        }
    EXPECT_TRUE(found);
}

TEST(ProcessSnapshotTest, UnknownProcessGivesAnEmptyEntry)
{
    EXPECT_EQ(ProcessInfo(-5).ProcessId, 0);
}

TEST(ProcessSnapshotTest, StartTimeLiesBetweenBootAndNow)
{
    const QDateTime started = ProcessStartTime(CurrentProcessId());
    ASSERT_TRUE(started.isValid());
    const QDateTime now = QDateTime::currentDateTime();
    EXPECT_LE(started, now.addSecs(1));
    EXPECT_GE(started, now.addMSecs(-qint64(UptimeMs()) - 1000));
}

TEST(SystemInfoTest, ProgramVersionMatchesItsText)
{
    const TProgramVersion v = ProgramVersion();
    EXPECT_EQ(QStringLiteral("%1.%2.%3.%4").arg(v.Major).arg(v.Minor).arg(v.Release).arg(v.Build),
              ProgramVersionText());
}

TEST(FilesTest, FileInUse)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    EXPECT_FALSE(IsFileInUse(file));   // missing
    QFile(file).open(QIODevice::WriteOnly);
    EXPECT_FALSE(IsFileInUse(file));
    EXPECT_FALSE(IsFileInUse(dir.path()));   // a folder is no file
}

#include "Platform/os/Files.h"
#include "Platform/os/ProcessSnapshot.h"
#include "Platform/os/SystemInfo.h"
#include "tests/support/HeldFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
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

TEST(SystemInfoTest, ProgramVersionIsReadFromItsText)
{
    struct TCase {
        const char* Text;
        TProgramVersion Expected;
    };
    const TCase cases[] = {
        {"12.3.45.6789", {12, 3, 45, 6789}},
        {"2.1", {2, 1, 0, 0}},
        {"x.1.2.3", {0, 1, 2, 3}},
        {"1.2.3.70000", {1, 2, 3, 0}},   // beyond a part's range
        {"", {0, 0, 0, 0}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const TProgramVersion v = ParseProgramVersion(QString::fromLatin1(c.Text));
        EXPECT_EQ(v.Major, c.Expected.Major);
        EXPECT_EQ(v.Minor, c.Expected.Minor);
        EXPECT_EQ(v.Release, c.Expected.Release);
        EXPECT_EQ(v.Build, c.Expected.Build);
    }
    // The build's own version has four parts.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(ProgramVersionText()).hasMatch())
        << ProgramVersionText().toStdString();
}

TEST(FilesTest, FileInUse)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    EXPECT_FALSE(IsFileInUse(file));   // missing
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    EXPECT_FALSE(IsFileInUse(file));
    EXPECT_FALSE(IsFileInUse(dir.path()));   // a folder is no file
    THeldFile held(file);
    ASSERT_TRUE(held.Locked());
    EXPECT_TRUE(IsFileInUse(file));
    held.Release();
    EXPECT_FALSE(IsFileInUse(file));
}

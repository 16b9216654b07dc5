#include "Platform/os/LockedFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace os;

namespace {

QString Contents(const QString& AFileName)
{
    QFile f(AFileName);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}   // namespace

// Each TLockedFile is an opening of its own, so one test plays owner and scanner.
TEST(LockedFileTest, OnlyAFileWhoseOwnerLetGoCanBeDeleted)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("a.session"));
    {
        TLockedFile owner;
        ASSERT_TRUE(owner.Create(name, "[session]\nPID=1\n"));
        EXPECT_TRUE(owner.Locked());
        EXPECT_EQ(Contents(name), QStringLiteral("[session]\nPID=1\n"));
        // Nothing but the file itself: the temporary name is gone.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.session")});
        EXPECT_FALSE(DeleteFileIfUnlocked(name));
        TLockedFile other;
        EXPECT_FALSE(other.Lock(name));
        EXPECT_TRUE(QFile::exists(name));

        owner.Release();
        EXPECT_TRUE(other.Lock(name));
        EXPECT_FALSE(owner.Lock(name));
        other.Release();
        ASSERT_TRUE(owner.Lock(name));
    }
    // The owner went without deleting: the file is left behind, and a scan deletes it.
    EXPECT_TRUE(QFile::exists(name));
    EXPECT_TRUE(DeleteFileIfUnlocked(name));
    EXPECT_FALSE(QFile::exists(name));
    EXPECT_FALSE(DeleteFileIfUnlocked(name));
    TLockedFile late;
    EXPECT_FALSE(late.Lock(name));

    TLockedFile owner;
    ASSERT_TRUE(owner.Create(name, "x"));
    owner.ReleaseAndDelete();
    EXPECT_FALSE(owner.Locked());
    EXPECT_FALSE(QFile::exists(name));

    QString error;
    EXPECT_FALSE(owner.Create(dir.filePath(QStringLiteral("missing/b.session")), "x", &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Unable to write to "))) << error.toStdString();
    EXPECT_FALSE(owner.Locked());
}

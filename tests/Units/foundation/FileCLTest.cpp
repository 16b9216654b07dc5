#include "Units/foundation/FileCL.h"

#include "Platform/rtl/StringList.h"
#include "tests/support/HeldFile.h"
#include "tests/support/ScopedEnv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

void Touch(const QString& name, const QByteArray& data = QByteArray())
{
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

QByteArray Read(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList Lines(const TStrings& list)
{
    QStringList out;
    for (int i = 0; i < list.Count(); ++i)
        out << list[i];
    return out;
}

}   // namespace

class FileCLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FRoot = FDir.path() + QLatin1Char('/');
        // The tree: a.txt, b.TXT, c.log, .hidden.txt, sub/d.txt, sub/deeper/e.txt, other/f.txt
        Touch(FRoot + QStringLiteral("a.txt"), "a");
        Touch(FRoot + QStringLiteral("b.TXT"), "b");
        Touch(FRoot + QStringLiteral("c.log"), "c");
        Touch(FRoot + QStringLiteral(".hidden.txt"));
        Touch(FRoot + QStringLiteral("sub/d.txt"));
        Touch(FRoot + QStringLiteral("sub/deeper/e.txt"));
        Touch(FRoot + QStringLiteral("other/f.txt"));
    }
    QTemporaryDir FDir;
    QString FRoot;
};

TEST_F(FileCLTest, FileSearchWalksSubFoldersAndCanStopAtTheFirst)
{
    struct Case {
        const char* Name;
        QString Mask;
        bool SubFolders, Break, Result;
        QStringList Expected;
    };
    const QString r = FDir.path();
    Touch(FRoot + QStringLiteral("noext"));
    const Case cases[] = {
        {"this level only", QStringLiteral("*.txt"), false, false, true,
         {r + "/.hidden.txt", r + "/a.txt", r + "/b.TXT"}},
        {"with subfolders, folder before its subfolders", QStringLiteral("*.txt"), true, false, true,
         {r + "/.hidden.txt", r + "/a.txt", r + "/b.TXT", r + "/other/f.txt", r + "/sub/d.txt", r + "/sub/deeper/e.txt"}},
        {"first match only", QStringLiteral("*.txt"), true, true, true, {r + "/.hidden.txt"}},
        {"first match in a subfolder", QStringLiteral("e.txt"), true, true, true, {r + "/sub/deeper/e.txt"}},
        {"nothing", QStringLiteral("*.pdf"), true, false, false, {}},
        {"star dot star matches names without a dot", QStringLiteral("*.*"), false, false, true,
         {r + "/.hidden.txt", r + "/a.txt", r + "/b.TXT", r + "/c.log", r + "/noext"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TStringList found;
        EXPECT_EQ(TFileCL::FileSearch(r, c.Mask, c.SubFolders, &found, c.Break), c.Result);
        EXPECT_EQ(Lines(found), c.Expected);
    }
}

TEST_F(FileCLTest, ScanFolderListsFilesOnlyAndAlwaysReturnsFalse)
{
    QDir().mkpath(FRoot + QStringLiteral("x.txt"));   // a folder that matches the mask
    TStringList hits;
    EXPECT_FALSE(TFileCL::ScanFolder(FDir.path(), QStringLiteral("*.txt"), &hits, true));
    EXPECT_EQ(Lines(hits), (QStringList{FRoot + ".hidden.txt", FRoot + "a.txt", FRoot + "b.TXT", FRoot + "other/f.txt",
                                        FRoot + "sub/d.txt", FRoot + "sub/deeper/e.txt"}));
    TStringList top;
    TFileCL::ScanFolder(FRoot, QStringLiteral("*.log"), &top, false);
    EXPECT_EQ(Lines(top), QStringList{FRoot + "c.log"});
}

TEST_F(FileCLTest, ProcessFilesRecursivelyDoesAFolderBeforeItsSubfolders)
{
    QStringList seen;
    TFileCL::ProcessFilesRecursively(FDir.path(), [&](const QString& f) { seen << f.mid(FRoot.size()); });
    EXPECT_EQ(seen, (QStringList{".hidden.txt", "a.txt", "b.TXT", "c.log", "other/f.txt", "sub/d.txt", "sub/deeper/e.txt"}));
}

TEST_F(FileCLTest, BuildFullPath)
{
    TScopedEnv home("VELKADO_HOME", FDir.path() + QStringLiteral("/home"));
    const QString h = FRoot + QStringLiteral("home/");
    const QString d = FRoot + QStringLiteral("default");
    struct Case {
        const char* Name;
        QString Default, Setup;
        QString Expected;
    };
    const Case cases[] = {
        {"relative setting goes into the data folder", {}, QStringLiteral("reports"), h + "reports/"},
        {"leading backslash is the data folder too", {}, QStringLiteral("\\out\\pdf"), h + "out/pdf/"},
        {"absolute path", {}, FRoot + QStringLiteral("abs/x"), FRoot + "abs/x/"},
        {"empty setting takes the default", d, {}, d + "/"},
        {"nothing at all", {}, {}, QString()},
        {"network share falls back to the default", d, QStringLiteral("\\\\server\\share\\out"), d + "/"},
        {"drive path falls back to the default", d, QStringLiteral("C:\\data"), d + "/"},
        {"drive path without default", {}, QStringLiteral("C:\\data"), QString()},
        {"folder that cannot be made falls back", d, FRoot + QStringLiteral("a.txt/sub"), d + "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString result = TFileCL::BuildFullPath(c.Default, c.Setup, false);
        EXPECT_EQ(result, c.Expected);
        if (!result.isEmpty()) {
            EXPECT_TRUE(QFileInfo(result).isDir());
        }
    }
    EXPECT_EQ(TFileCL::BuildFullPath(QString(), QStringLiteral("C:\\data"), true), QString());
}

TEST_F(FileCLTest, BuildFullPathWithExtension)
{
    TScopedEnv home("VELKADO_HOME", FDir.path() + QStringLiteral("/home"));
    const QString h = FRoot + QStringLiteral("home/");
    EXPECT_EQ(TFileCL::BuildFullPath(QString(), QStringLiteral("logs"), QStringLiteral("Reports\\2026")),
              h + "logs/Reports/2026/");
    EXPECT_TRUE(QFileInfo(h + "logs/Reports/2026").isDir());
    EXPECT_EQ(TFileCL::BuildFullPath(QString(), QStringLiteral("logs"), QString()), h + "logs/");
    Touch(h + QStringLiteral("logs/blocked"));   // a file where the extension should go
    EXPECT_EQ(TFileCL::BuildFullPath(QString(), QStringLiteral("logs"), QStringLiteral("blocked")), h + "logs/");
}

TEST(FileCLPathTest, ExtractFilePathStripDots)
{
    struct Case {
        QString Input, Expected;
    };
    const Case cases[] = {
        {"/a/b/../c/file.txt", "/a/c/"},
        {"/a/./b\\x/file", "/a/b/x/"},
        {"/a/././b/file", "/a/b/"},
        {"/a/b/c/../../d/file", "/a/d/"},
        {"/../x/file", "/x/"},
        {"/a/../../x/file", "/x/"},
        {"a/../b/file", "b/"},
        {"../../x/file", "../../x/"},
        {"C:\\a\\b\\..\\c\\file.txt", "C:/a/c/"},
        {"file.txt", ""},
        {"/a/b/", "/a/b/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Input.toStdString());
        EXPECT_EQ(TFileCL::ExtractFilePathStripDots(c.Input), c.Expected);
    }
}

TEST_F(FileCLTest, CopyFilesByMaskIntoAFolderOrOntoOneName)
{
    QDir().mkpath(FRoot + QStringLiteral("out"));
    QDir().mkpath(FRoot + QStringLiteral("y.txt"));   // folders are skipped
    EXPECT_TRUE(TFileCL::CopyFiles(FRoot + QStringLiteral("*.txt"), FRoot + QStringLiteral("out/"), false));
    EXPECT_EQ(QDir(FRoot + "out").entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{".hidden.txt", "a.txt", "b.TXT"}));
    // Existing targets fail without overwrite, and the others still go on.
    Touch(FRoot + QStringLiteral("out/a.txt"), "old");
    EXPECT_FALSE(TFileCL::CopyFiles(FRoot + QStringLiteral("*.txt"), FRoot + QStringLiteral("out/"), false));
    EXPECT_EQ(Read(FRoot + "out/a.txt"), QByteArray("old"));
    EXPECT_TRUE(TFileCL::CopyFiles(FRoot + QStringLiteral("a.txt"), FRoot + QStringLiteral("out/"), true));
    EXPECT_EQ(Read(FRoot + "out/a.txt"), QByteArray("a"));
    // Onto one name: the last match wins.
    EXPECT_TRUE(TFileCL::CopyFiles(FRoot + QStringLiteral("?.*"), FRoot + QStringLiteral("one"), true));
    EXPECT_EQ(Read(FRoot + "one"), QByteArray("c"));
}

TEST_F(FileCLTest, BracketsInAMaskAreOrdinaryCharacters)
{
    Touch(FRoot + QStringLiteral("x[1].txt"), "bracket");
    Touch(FRoot + QStringLiteral("x1.txt"), "plain");
    TStringList found;
    EXPECT_TRUE(TFileCL::FileSearch(FDir.path(), QStringLiteral("x[1].txt"), false, &found, false));
    EXPECT_EQ(Lines(found), QStringList{FRoot + "x[1].txt"});
    EXPECT_TRUE(TFileCL::CopyFiles(FRoot + QStringLiteral("x[1].*"), FRoot + QStringLiteral("copy"), false));
    EXPECT_EQ(Read(FRoot + "copy"), QByteArray("bracket"));
}

TEST_F(FileCLTest, MoveFilesDoesNotReplace)
{
    QDir().mkpath(FRoot + QStringLiteral("out"));
    Touch(FRoot + QStringLiteral("out/b.TXT"), "keep");
    EXPECT_FALSE(TFileCL::MoveFiles(FRoot + QStringLiteral("?.*"), FRoot + QStringLiteral("out/")));
    EXPECT_EQ(Read(FRoot + "out/a.txt"), QByteArray("a"));
    EXPECT_EQ(Read(FRoot + "out/b.TXT"), QByteArray("keep"));
    EXPECT_TRUE(QFileInfo::exists(FRoot + "b.TXT"));
    EXPECT_FALSE(QFileInfo::exists(FRoot + "a.txt"));
}

TEST_F(FileCLTest, MoveFolderCopiesIntoAnExistingFolderUnderAFreeName)
{
    QDir().mkpath(FRoot + QStringLiteral("target/sub"));
    EXPECT_TRUE(TFileCL::MoveFolder(FRoot + QStringLiteral("sub"), FRoot + QStringLiteral("target")));
    EXPECT_TRUE(QFileInfo::exists(FRoot + "target/sub - Copy/deeper/e.txt"));
    EXPECT_TRUE(QFileInfo::exists(FRoot + "sub/d.txt"));   // the source stays
    EXPECT_TRUE(TFileCL::MoveFolder(FRoot + QStringLiteral("sub"), FRoot + QStringLiteral("fresh")));
    EXPECT_TRUE(QFileInfo::exists(FRoot + "fresh/d.txt"));
    EXPECT_THROW(TFileCL::MoveFolder(FRoot + QStringLiteral("missing"), FRoot + QStringLiteral("x")), EAbort);
}

TEST_F(FileCLTest, RenameFiles)
{
    EXPECT_TRUE(TFileCL::RenameFiles(FRoot + QStringLiteral("a.txt"), QStringLiteral("z.txt")));
    EXPECT_EQ(Read(FRoot + "z.txt"), QByteArray("a"));
    EXPECT_FALSE(TFileCL::RenameFiles(FRoot + QStringLiteral("z.txt"), QStringLiteral("b.TXT")));
    EXPECT_EQ(Read(FRoot + "b.TXT"), QByteArray("b"));
    EXPECT_TRUE(TFileCL::RenameFiles(FRoot + QStringLiteral("sub"), FRoot + QStringLiteral("other/moved")));
    EXPECT_TRUE(QFileInfo::exists(FRoot + "other/moved/d.txt"));
}

TEST_F(FileCLTest, DeleteFolderWithoutUndo)
{
    EXPECT_TRUE(TFileCL::DeleteFolder(FRoot + QStringLiteral("sub"), false));
    EXPECT_FALSE(QFileInfo::exists(FRoot + "sub"));
    EXPECT_TRUE(TFileCL::DeleteFolder(FRoot + QStringLiteral("a.txt"), false));
    EXPECT_FALSE(TFileCL::DeleteFolder(FRoot + QStringLiteral("a.txt"), false));
    EXPECT_FALSE(TFileCL::DeleteFileToRecycleBin(FRoot + QStringLiteral("other")));   // not a file
}

TEST_F(FileCLTest, FileFacts)
{
    EXPECT_TRUE(TFileCL::FileExists(FRoot + QStringLiteral("a.txt")));
    EXPECT_FALSE(TFileCL::FileExists(FRoot + QStringLiteral("sub")));
    EXPECT_FALSE(TFileCL::FileExists(QString()));
    EXPECT_EQ(TFileCL::FileSize(FRoot + QStringLiteral("a.txt")), 1);
    EXPECT_EQ(TFileCL::FileSize(FRoot + QStringLiteral("c.*")), 1);
    EXPECT_EQ(TFileCL::FileSize(FRoot + QStringLiteral("none")), -1);
    EXPECT_EQ(TFileCL::FileSizeEx(FRoot + QStringLiteral("none")), -1);
    EXPECT_EQ(TFileCL::FileStamp(FRoot + QStringLiteral("none")), 0.0);
    EXPECT_FALSE(TFileCL::FileInUse(FRoot + QStringLiteral("none")));
    EXPECT_FALSE(TFileCL::FileInUse(FRoot + QStringLiteral("a.txt")));
    THeldFile held(FRoot + QStringLiteral("a.txt"));
    ASSERT_TRUE(held.Locked());
    EXPECT_TRUE(TFileCL::FileInUse(FRoot + QStringLiteral("a.txt")));
}

TEST_F(FileCLTest, FileAgeIsPackedLocalDateAndTime)
{
    const QString name = FRoot + QStringLiteral("a.txt");
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2026, 3, 15), QTime(14, 5, 9)), QFileDevice::FileModificationTime));
    f.close();
    const int expected = (((2026 - 1980) << 9 | 3 << 5 | 15) << 16) | (14 << 11 | 5 << 5 | 9 / 2);
    EXPECT_EQ(TFileCL::FileAge(name), expected);
    EXPECT_EQ(TFileCL::FileStamp(name), EncodeDateTime(2026, 3, 15, 14, 5, 9, 0));
    EXPECT_EQ(TFileCL::FileAge(FRoot + QStringLiteral("sub")), -1);
}

TEST(FileCLTimeTest, FileTimeToDateTime)
{
    struct Case {
        TFileTime Time;
        bool Ok;
        double Expected;
    };
    const Case cases[] = {
        {0, true, -109205.0},                          // 1 January 1601
        {94353120000000000LL, true, 0.0},              // 30 December 1899
        {94353120000000000LL + 216000000000LL, true, 0.25},
        {-1, false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Time);
        TDateTime dt = 123.0;
        EXPECT_EQ(TFileCL::FileTimeToDateTime(c.Time, dt), c.Ok);
        if (c.Ok) {
            EXPECT_DOUBLE_EQ(dt, c.Expected);
        }
    }
}

TEST_F(FileCLTest, GetFileTimesAreUtc)
{
    const QString name = FRoot + QStringLiteral("a.txt");
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2026, 3, 15), QTime(12, 0), QTimeZone::utc()), QFileDevice::FileModificationTime));
    f.close();
    TDateTime created, accessed, modified;
    ASSERT_TRUE(TFileCL::GetFileTimes(name, created, accessed, modified));
    EXPECT_NEAR(modified, EncodeDateTime(2026, 3, 15, 12, 0, 0, 0), OneMillisecond);
    EXPECT_FALSE(TFileCL::GetFileTimes(FRoot + QStringLiteral("none"), created, accessed, modified));
}

TEST_F(FileCLTest, GetTmpFileNameLeavesTheTmpFile)
{
    const QString name = TFileCL::GetTmpFileName(QStringLiteral(".txt"), FDir.path());
    const QFileInfo info(name);
    EXPECT_EQ(info.absolutePath(), FDir.path());
    EXPECT_TRUE(info.fileName().startsWith(QStringLiteral("vev")));
    EXPECT_TRUE(name.endsWith(QStringLiteral(".txt")));
    EXPECT_FALSE(info.exists());
    const QString tmp = name.left(name.size() - 4) + QStringLiteral(".tmp");
    EXPECT_TRUE(QFileInfo(tmp).isFile());
    EXPECT_EQ(QFileInfo(tmp).size(), 0);
    EXPECT_NE(TFileCL::GetTmpFileName(QStringLiteral(".txt"), FDir.path()), name);
    EXPECT_THROW(TFileCL::GetTmpFileName(QStringLiteral(".txt"), FRoot + QStringLiteral("missing")), Exception);
}

TEST_F(FileCLTest, SaveBytesToFileReplacesTheContents)
{
    const QString name = FRoot + QStringLiteral("a.txt");
    TFileCL::SaveBytesToFile(QByteArray("\x00\x01\x02", 3), name);
    EXPECT_EQ(Read(name), QByteArray("\x00\x01\x02", 3));
    TFileCL::SaveBytesToFile(QByteArray(), name);
    EXPECT_EQ(QFileInfo(name).size(), 0);
    EXPECT_THROW(TFileCL::SaveBytesToFile(QByteArray("x"), FRoot + QStringLiteral("missing/x")), EFCreateError);
}

TEST_F(FileCLTest, ProgramFoldersFollowTheDataFolderRule)
{
    TScopedEnv home("VELKADO_HOME", FDir.path());
    TFileCL::ResetCache();
    EXPECT_EQ(TFileCL::AppPath(), FDir.path());
    EXPECT_EQ(TFileCL::TempPathExeFiles(), FRoot + QStringLiteral("KWtemp/"));
    EXPECT_TRUE(QFileInfo(FRoot + QStringLiteral("KWtemp")).isDir());
    EXPECT_EQ(QFileInfo(TFileCL::ModuleFileName()).fileName(), QStringLiteral("test_units_foundation"));
    EXPECT_EQ(TFileCL::ModuleFilePath(), QFileInfo(TFileCL::ModuleFileName()).absolutePath() + QLatin1Char('/'));
    TFileCL::ResetCache();
}

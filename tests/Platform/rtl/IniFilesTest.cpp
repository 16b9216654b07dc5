#include "Platform/rtl/IniFiles.h"
#include "tests/support/StringListItems.h"

#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "tests/Platform/rtl/ReadOnlyFolder.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

const QByteArray Sample =
    "; connection\r\n"
    "[Database]\r\n"
    "ServerName = srv1 \r\n"
    "DatabaseName=db\r\n"
    " UserName= 'sa' \r\n"
    "Quoted=\"x y\"\r\n"
    "Half='x\r\n"
    "Empty=\r\n"
    "; ServerName=commented\r\n"
    "\r\n"
    "[online]\r\n"
    "ServerName=o1\r\n";

class IniFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FPath = FDir.filePath("UserID.sys");
    }
    QTemporaryDir FDir;
    QString FPath;
};

} // namespace

TEST_F(IniFilesTest, KeysAndSectionsAreFoundWithoutRegardToCase)
{
    WriteFile(FPath, Sample);
    TMemIniFile mem(FPath);
    TIniFile ini(FPath);
    struct Case {
        QString section;
        QString key;
        QString memValue;
        QString iniValue;   // the write-through form drops matching quotes
    };
    const Case cases[] = {
        {"database", "servername", "srv1", "srv1"},
        {"DATABASE", "DatabaseName", "db", "db"},
        {"Database", "USERNAME", "'sa'", "sa"},
        {"Database", "quoted", "\"x y\"", "x y"},
        {"Database", "Half", "'x", "'x"},
        {"Database", "Empty", "", ""},
        {"Database", "Missing", "def", "def"},
        {"Online", "SERVERNAME", "o1", "o1"},
        {"Nowhere", "ServerName", "def", "def"},
        {"Database", "; ServerName", "def", "def"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.section + "/" + c.key).toStdString());
        EXPECT_EQ(mem.ReadString(c.section, c.key, "def"), c.memValue);
        EXPECT_EQ(ini.ReadString(c.section, c.key, "def"), c.iniValue);
    }
}

TEST_F(IniFilesTest, TypedReadsFallBackToTheDefault)
{
    WriteFile(FPath,
              "[N]\nInt=42\nHex=$1F\nHex2=0x1F\nBad=12a\nNeg= -5\nBig=9000000000\nEmpty=\n"
              "B0=0\nB2=2\nBt=true\nF=abc\n");
    TMemIniFile ini(FPath);
    struct Case {
        QString key;
        int integer;   // default 7
        int64_t int64;   // default 7
        int boolean;   // default true: 1, default false: 0; -1 when it follows the default
    };
    const Case cases[] = {
        {"Int", 42, 42, 1},
        {"Hex", 31, 31, 1},
        {"Hex2", 31, 31, 1},
        {"Bad", 7, 7, -1},
        {"Neg", -5, -5, 1},
        {"Big", 7, 9000000000LL, -1},
        {"Empty", 7, 7, -1},
        {"Missing", 7, 7, -1},
        {"B0", 0, 0, 0},
        {"B2", 2, 2, 1},
        {"Bt", 7, 7, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        EXPECT_EQ(ini.ReadInteger("n", c.key, 7), c.integer);
        EXPECT_EQ(ini.ReadInt64("n", c.key, 7), c.int64);
        EXPECT_EQ(ini.ReadBool("n", c.key, true), c.boolean == -1 ? true : c.boolean == 1);
        EXPECT_EQ(ini.ReadBool("n", c.key, false), c.boolean == -1 ? false : c.boolean == 1);
    }
    EXPECT_EQ(ini.ReadFloat("N", "F", 2.5), 2.5);
    EXPECT_EQ(ini.ReadFloat("N", "Missing", 2.5), 2.5);
    EXPECT_EQ(double(ini.ReadDateTime("N", "F", TDateTime(3.0))), 3.0);
    EXPECT_EQ(double(ini.ReadDate("N", "Int", TDateTime(3.0))), 3.0);
}

TEST_F(IniFilesTest, TypedWritesReadBack)
{
    TMemIniFile ini(FPath);
    ini.WriteBool("S", "On", true);
    ini.WriteBool("S", "Off", false);
    ini.WriteInteger("S", "I", -12);
    ini.WriteInt64("S", "L", 9000000000LL);
    ini.WriteFloat("S", "F", 1234.5);
    const TDateTime moment = EncodeDateTime(2024, 2, 29, 13, 45, 10, 0);
    ini.WriteDateTime("S", "DT", moment);
    ini.WriteDate("S", "D", moment);
    ini.WriteTime("S", "T", moment);

    EXPECT_EQ(ini.ReadString("S", "On", ""), "1");
    EXPECT_EQ(ini.ReadString("S", "Off", ""), "0");
    EXPECT_TRUE(ini.ReadBool("S", "On", false));
    EXPECT_FALSE(ini.ReadBool("S", "Off", true));
    EXPECT_EQ(ini.ReadInteger("S", "I", 0), -12);
    EXPECT_EQ(ini.ReadInt64("S", "L", 0), 9000000000LL);
    EXPECT_EQ(ini.ReadFloat("S", "F", 0), 1234.5);
    EXPECT_EQ(ini.ReadString("S", "F", ""), FloatToStr(1234.5));
    EXPECT_NEAR(double(ini.ReadDateTime("S", "DT", 0)), double(moment), OneSecond / 2);
    EXPECT_EQ(double(ini.ReadDate("S", "D", 0)), double(DateOf(moment)));
    EXPECT_NEAR(double(ini.ReadTime("S", "T", 0)), double(TimeOf(moment)), OneSecond / 2);
}

TEST_F(IniFilesTest, MemIniFileWritesOnlyOnUpdateAndKeepsLayout)
{
    WriteFile(FPath, Sample);
    TMemIniFile ini(FPath);
    ini.WriteString("DATABASE", "servername", "srv2");   // existing key keeps its case
    ini.WriteString("Database", "New", "n");
    ini.WriteString("Extra", "K", "v");
    ini.DeleteKey("database", "quoted");
    EXPECT_EQ(ReadFile(FPath), Sample);
    ini.UpdateFile();
    EXPECT_EQ(ReadFile(FPath),
              "; connection\n"
              "[Database]\n"
              "ServerName=srv2\n"
              "DatabaseName=db\n"
              " UserName= 'sa' \n"
              "Half='x\n"
              "Empty=\n"
              "; ServerName=commented\n"
              "New=n\n"
              "\n"
              "[online]\n"
              "ServerName=o1\n"
              "\n"
              "[Extra]\n"
              "K=v\n");
    TMemIniFile again(FPath);
    EXPECT_EQ(again.ReadString("database", "SERVERNAME", ""), "srv2");
    EXPECT_EQ(again.ReadString("extra", "k", ""), "v");
}

TEST_F(IniFilesTest, SectionListsAndRemoval)
{
    for (int form = 0; form < 2; ++form) {
        SCOPED_TRACE(form == 0 ? "TMemIniFile" : "TIniFile");
        WriteFile(FPath, Sample);
        std::unique_ptr<TCustomIniFile> ini;
        if (form == 0)
            ini = std::make_unique<TMemIniFile>(FPath);
        else
            ini = std::make_unique<TIniFile>(FPath);
        TStringList list;
        list.Add("stale");
        ini->ReadSections(list);
        EXPECT_EQ(Items(list), (QStringList{"Database", "online"}));
        ini->ReadSection("DATABASE", list);
        EXPECT_EQ(Items(list), (QStringList{"ServerName", "DatabaseName", "UserName", "Quoted", "Half", "Empty"}));
        ini->ReadSectionValues("online", list);
        EXPECT_EQ(Items(list), QStringList{"ServerName=o1"});
        ini->ReadSection("none", list);
        EXPECT_EQ(list.Count(), 0);

        EXPECT_TRUE(ini->SectionExists("ONLINE"));
        EXPECT_FALSE(ini->SectionExists("none"));
        EXPECT_TRUE(ini->ValueExists("database", "EMPTY"));
        EXPECT_FALSE(ini->ValueExists("database", "none"));

        ini->EraseSection("ONLINE");
        ini->DeleteKey("Database", "username");
        EXPECT_FALSE(ini->SectionExists("online"));
        EXPECT_FALSE(ini->ValueExists("Database", "UserName"));
        EXPECT_EQ(ini->ReadString("online", "ServerName", "gone"), "gone");
        ini->UpdateFile();
        TMemIniFile reread(FPath);
        EXPECT_FALSE(reread.SectionExists("online"));
        EXPECT_EQ(reread.ReadString("Database", "UserName", "gone"), "gone");
        EXPECT_EQ(reread.ReadString("Database", "DatabaseName", ""), "db");
    }
}

TEST_F(IniFilesTest, IniFileWritesThroughAndSeesOtherWriters)
{
    TIniFile writer(FPath);
    TIniFile reader(FPath);
    EXPECT_EQ(reader.ReadString("B", "k", "none"), "none");
    writer.WriteString("B", "k", "1");
    writer.WriteString("a", "x", "2");
    writer.WriteString("b", "K", "3");
    writer.WriteInteger("A", "n", 5);
    EXPECT_EQ(ReadFile(FPath), "[B]\nk=3\n\n[a]\nx=2\nn=5\n");
    EXPECT_EQ(reader.ReadString("b", "K", "none"), "3");
    EXPECT_EQ(reader.ReadInteger("a", "N", 0), 5);

    WriteFile(FPath, "[B]\nk=changed outside\n");
    EXPECT_EQ(reader.ReadString("B", "k", ""), "changed outside");
    reader.WriteString("B", "other", "o");
    EXPECT_EQ(ReadFile(FPath), "[B]\nk=changed outside\nother=o\n");
}

TEST_F(IniFilesTest, MissingFileGivesDefaultsAndIsNotCreatedByReading)
{
    TMemIniFile mem(FPath);
    TIniFile ini(FPath);
    for (TCustomIniFile* file : {static_cast<TCustomIniFile*>(&mem), static_cast<TCustomIniFile*>(&ini)}) {
        SCOPED_TRACE(file->ClassName().toStdString());
        EXPECT_EQ(file->FileName(), FPath);
        EXPECT_EQ(file->ReadString("Database", "UserName", "SYSDBA"), "SYSDBA");
        EXPECT_EQ(file->ReadInteger("Database", "Port", 1433), 1433);
        EXPECT_TRUE(file->ReadBool("Database", "On", true));
        TStringList sections;
        file->ReadSections(sections);
        EXPECT_EQ(sections.Count(), 0);
        file->DeleteKey("Database", "UserName");
        file->EraseSection("Database");
    }
    EXPECT_FALSE(QFile::exists(FPath));
}

TEST_F(IniFilesTest, ByteOrderMarkAndLinesOutsideSectionsAreTolerated)
{
    WriteFile(FPath, "\xEF\xBB\xBF" "[S]\r\nName=Ærø\r\n");
    TMemIniFile mem(FPath);
    TIniFile ini(FPath);
    EXPECT_EQ(mem.ReadString("s", "name", ""), "Ærø");
    EXPECT_EQ(ini.ReadString("s", "name", ""), "Ærø");

    WriteFile(FPath, "Loose=1\n[S]\nno separator\n=anonymous\nK=v\n");
    TMemIniFile loose(FPath);
    TStringList keys;
    loose.ReadSection("S", keys);
    EXPECT_EQ(Items(keys), (QStringList{"", "K"}));
    EXPECT_EQ(loose.ReadString("S", "Loose", "none"), "none");
}

TEST_F(IniFilesTest, IniTextInMemory)
{
    TMemIniFile ini{QString()};
    TStringList text;
    text.SetText("[Form]\nLeft=10\nTop = 20\n");
    ini.SetStrings(text);
    EXPECT_EQ(ini.ReadInteger("form", "top", 0), 20);
    ini.WriteInteger("Form", "Width", 300);
    ini.GetStrings(text);
    EXPECT_EQ(text.Text(), "[Form]\nLeft=10\nTop = 20\nWidth=300\n");
    ini.Clear();
    ini.GetStrings(text);
    EXPECT_EQ(text.Count(), 0);
}

TEST_F(IniFilesTest, FailedWritesLeaveTheOldFile)
{
    const QByteArray old = "[Database]\nServerName=old\n";
    WriteFile(FPath, old);
    TIniFile ini(FPath);
    TMemIniFile mem(FPath);
    mem.WriteString("Database", "ServerName", "mem");
    {
        TReadOnlyFolder readOnly(FDir.path());
        if (!readOnly.Active())
            GTEST_SKIP() << "the folder cannot be made unwritable here";
        try {
            ini.WriteString("Database", "ServerName", "new");
            ADD_FAILURE() << "no exception";
        } catch (const EIniFileException& e) {
            EXPECT_EQ(e.Message(), "Unable to write to " + FPath);
        }
        EXPECT_EQ(ini.ReadString("Database", "ServerName", ""), "old");
        EXPECT_THROW(ini.EraseSection("Database"), EIniFileException);
        EXPECT_THROW(mem.UpdateFile(), EFCreateError);
        EXPECT_EQ(mem.ReadString("Database", "ServerName", ""), "mem");
    }
    EXPECT_EQ(ReadFile(FPath), old);
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"UserID.sys"});
}

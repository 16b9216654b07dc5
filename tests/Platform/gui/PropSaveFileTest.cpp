// The ini document's bytes are what the UISetting rows of earlier versions hold, so they
// are pinned here byte for byte: Windows-1252, CR LF, sections in order of first making.
#include "Platform/rtl/StringList.h"
#include "Platform/rtl/Variant.h"
#include "Platform/gui/PropSaveFile.h"
#include "tests/support/ScopedFormatSettings.h"
#include "tests/support/StringListItems.h"
#include "tests/support/TestFormatSettings.h"

#include <QFont>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct TRoundTrip {
    const char* Name;
    std::function<void(TPropSaveFile&)> Write;
    QByteArray Golden;
    // Reads the document written from Golden and checks what comes back.
    std::function<void(const TPropSaveFile&)> Check;
    // Whether the document read back writes the same bytes again.
    bool Stable = true;
};

}   // namespace

TEST(PropSaveFileTest, ValueFormsRoundTripThroughTheirGoldenBytes)
{
    const QString danish = QString::fromUtf8("æ ø å Æ Ø Å €");
    const TRoundTrip cases[] = {
        {"tab and blanks",
         [](TPropSaveFile& f) { f.WriteString("W.Edit1", "Text", "  a\tb  "); },
         QByteArray("[W.Edit1]\r\nText=  a_#9_b  \r\n\r\n"),
         // Blanks at the ends are lost on reading; the tab comes back.
         [](const TPropSaveFile& f) { EXPECT_EQ(f.ReadString("w.edit1", "TEXT", "x"), "a\tb"); },
         false},
        {"Windows-1252 letters",
         [&](TPropSaveFile& f) { f.WriteString("W", "Name", danish); },
         QByteArray("[W]\r\nName=\xE6 \xF8 \xE5 \xC6 \xD8 \xC5 \x80\r\n\r\n"),
         [&](const TPropSaveFile& f) { EXPECT_EQ(f.ReadString("W", "Name", ""), danish); }},
        {"a character the code page lacks",
         [](TPropSaveFile& f) { f.WriteString("W", "Name", QString::fromUtf8("Gr\u0151f")); },
         QByteArray("[W]\r\nName=Gr?f\r\n\r\n"),
         [](const TPropSaveFile& f) { EXPECT_EQ(f.ReadString("W", "Name", ""), "Gr?f"); }},
        {"empty memo",
         [](TPropSaveFile& f) { f.WriteLines("W.Memo1", {}); },
         QByteArray("[W.Memo1]\r\nItemsCount=0\r\n\r\n"),
         [](const TPropSaveFile& f) {
             QStringList lines{"old"};
             EXPECT_TRUE(f.ReadLines("W.Memo1", lines));
             EXPECT_TRUE(lines.isEmpty());
         }},
        {"list shrinking keeps the old items",
         [](TPropSaveFile& f) {
             f.WriteLines("L", {"one", "two", "three"});
             f.WriteLines("L", {"uno"});
         },
         QByteArray("[L]\r\nItemsCount=1\r\nItem0=uno\r\nItem1=two\r\nItem2=three\r\n\r\n"),
         [](const TPropSaveFile& f) {
             TStringList list;
             f.ReadStrings("L", list);
             EXPECT_EQ(Items(list), QStringList{"uno"});
         }},
        {"integers, Booleans and sections in order of making",
         [](TPropSaveFile& f) {
             f.WriteInteger("B", "Count", -42);
             f.WriteBool("A", "On", true);
             f.WriteBool("b", "Off", false);
         },
         QByteArray("[B]\r\nCount=-42\r\nOff=0\r\n\r\n[A]\r\nOn=1\r\n\r\n"),
         [](const TPropSaveFile& f) {
             EXPECT_EQ(f.ReadInteger("b", "count", 0), -42);
             EXPECT_TRUE(f.ReadBool("A", "On", false));
             EXPECT_FALSE(f.ReadBool("B", "Off", true));
         }},
        {"font",
         [](TPropSaveFile& f) {
             QFont font(QStringLiteral("Tahoma"));
             font.setPointSize(9);
             font.setBold(true);
             font.setUnderline(true);
             f.WriteFont("W.Font", font, 0x00694E44);
         },
         QByteArray("[W.Font]\r\nFontCharset=1\r\nFontColor=6901316\r\nFontName=Tahoma\r\nFontSize=9\r\nFontStyle=5\r\n\r\n"),
         [](const TPropSaveFile& f) {
             QFont font(QStringLiteral("Arial"));
             font.setItalic(true);
             TColor color = clBlack;
             f.ReadFont("W.Font", font, color);
             EXPECT_EQ(font.family(), "Tahoma");
             EXPECT_EQ(font.pointSize(), 9);
             EXPECT_TRUE(font.bold() && font.underline() && !font.italic() && !font.strikeOut());
             EXPECT_EQ(color, 0x00694E44);
         }},
        {"stream",
         [](TPropSaveFile& f) { f.WriteStream("W", "Layout", QByteArray("\x00\x01\xFFlayout", 9)); },
         QByteArray("[W]\r\nLayout=AAH/bGF5b3V0\r\n\r\n"),
         [](const TPropSaveFile& f) {
             QByteArray bytes;
             EXPECT_TRUE(f.ReadStream("W", "Layout", bytes));
             EXPECT_EQ(bytes, QByteArray("\x00\x01\xFFlayout", 9));
         }},
        {"section copy",
         [](TPropSaveFile& f) {
             f.WriteString("Vars", "Kept", "yes");
             TStringList lines;
             lines.Add("A=1:x=y");
             lines.Add("NoValue");
             f.WriteSectionValues("Vars", lines);
         },
         QByteArray("[Vars]\r\nKept=yes\r\nA=1:x=y\r\nNoValue=\r\n\r\n"),
         [](const TPropSaveFile& f) {
             TStringList lines;
             f.ReadSectionValues("Vars", lines);
             EXPECT_EQ(Items(lines), (QStringList{"Kept=yes", "A=1:x=y", "NoValue="}));
         }},
    };
    for (const TRoundTrip& c : cases) {
        SCOPED_TRACE(c.Name);
        TPropSaveFile written;
        c.Write(written);
        EXPECT_EQ(written.SaveToBytes(), c.Golden);
        TPropSaveFile read;
        read.LoadFromBytes(c.Golden);
        c.Check(read);
        if (c.Stable)
            EXPECT_EQ(read.SaveToBytes(), c.Golden);
    }
}

TEST(PropSaveFileTest, ReadingIsLenientAboutLayout)
{
    TPropSaveFile f;
    f.LoadFromBytes("Stray=before any section\n; comment\n  [ First ]  \r\n  Key  =  value with blanks  \n"
                    "Bare\n[second]\nx=1\n[FIRST]\nother=2\nKey=again\n");
    EXPECT_EQ(f.Sections(), (QStringList{"First", "second"}));
    EXPECT_EQ(f.Keys("first"), (QStringList{"Key", "Bare", "other"}));
    EXPECT_EQ(f.ReadString("First", "key", ""), "again");
    EXPECT_TRUE(f.ValueExists("First", "Bare"));
    EXPECT_EQ(f.ReadString("First", "Bare", "x"), "");
    EXPECT_FALSE(f.ValueExists("First", "Stray"));
    // Integers and Booleans that do not read give the default; any non-zero is true.
    f.LoadFromBytes("[S]\nN=abc\nB=7\nC=x\n");
    EXPECT_EQ(f.ReadInteger("S", "N", 5), 5);
    EXPECT_TRUE(f.ReadBool("S", "B", false));
    EXPECT_TRUE(f.ReadBool("S", "C", true));
}

TEST(PropSaveFileTest, NullRemovesTheKeyAndNumbersFollowTheFormatSettings)
{
    TScopedFormatSettings danish(DanishLikeSettings());
    TPropSaveFile f;
    f.WriteVariant("S", "Price", Variant(12.5));
    f.WriteVariant("S", "Count", Variant(3));
    f.WriteVariant("S", "Flag", Variant(true));
    EXPECT_EQ(f.SaveToBytes(), QByteArray("[S]\r\nPrice=12,5\r\nCount=3\r\nFlag=1\r\n\r\n"));
    EXPECT_DOUBLE_EQ(f.ReadFloat("S", "Price", 0), 12.5);
    f.WriteVariant("S", "Price", Variant::Null());
    EXPECT_FALSE(f.ValueExists("S", "Price"));
    f.EraseSection("s");
    EXPECT_FALSE(f.SectionExists("S"));
}

TEST(PropSaveFileTest, ADisabledDocumentNeitherReadsNorWrites)
{
    TPropSaveFile f;
    f.WriteString("S", "K", "v");
    f.SetDisabled(true);
    f.WriteString("S", "K", "changed");
    f.EraseSection("S");
    EXPECT_EQ(f.ReadString("S", "K", "default"), "default");
    f.SetDisabled(false);
    EXPECT_EQ(f.ReadString("S", "K", ""), "v");
}

TEST(PropSaveFileTest, TextFilesAndDocumentFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath("layout.txt");
    {
        TStringList lines;
        lines.Add("[Grid]");
        lines.Add("Column0=1,80");
        lines.SaveToFile(source);
    }
    TPropSaveFile f;
    f.WriteTextFile("W.Grid", source);
    const QString copy = dir.filePath("copy.txt");
    EXPECT_TRUE(f.ReadTextFile("W.Grid", copy));
    TStringList back;
    back.LoadFromFile(copy);
    EXPECT_EQ(Items(back), (QStringList{"[Grid]", "Column0=1,80"}));
    EXPECT_FALSE(f.ReadTextFile("Missing", dir.filePath("none.txt")));
    EXPECT_FALSE(QFile::exists(dir.filePath("none.txt")));

    const QString doc = dir.filePath("doc.ini");
    f.SaveToFile(doc);
    TPropSaveFile loaded;
    loaded.LoadFromFile(doc);
    EXPECT_EQ(loaded.SaveToBytes(), f.SaveToBytes());
    loaded.LoadFromFile(dir.filePath("missing.ini"));
    EXPECT_TRUE(loaded.Sections().isEmpty());
}

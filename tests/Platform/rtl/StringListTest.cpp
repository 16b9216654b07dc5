#include "Platform/rtl/StringList.h"
#include "tests/support/StringListItems.h"

#include "Platform/rtl/Exception.h"
#include "tests/Platform/rtl/ReadOnlyFolder.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

template <typename E, typename F>
QString MessageOf(F&& f)
{
    try {
        f();
    } catch (const E& e) {
        return e.Message();
    }
    return QStringLiteral("<no exception>");
}

// Counts live instances, to see who deletes attached objects.
class TCounted : public TObject {
public:
    explicit TCounted(int& alive) : FAlive(alive) { ++FAlive; }
    ~TCounted() override { --FAlive; }

private:
    int& FAlive;
};

} // namespace

TEST(StringListTest, CommaTextWriting)
{
    struct Case {
        QStringList items;
        QString text;
    };
    const Case cases[] = {
        {{}, ""},
        {{""}, "\"\""},
        {{"", ""}, ","},
        {{"a", "b"}, "a,b"},
        {{"a", "", "b"}, "a,,b"},
        {{"a b"}, "\"a b\""},
        {{"a,b", "c"}, "\"a,b\",c"},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {{"tab\there"}, "\"tab\there\""},
        {{QString("x") + QChar(1)}, QString("\"x") + QChar(1) + "\""},
        {{"semi;colon", "100,50"}, "semi;colon,\"100,50\""},
        {{"æøå"}, "æøå"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items.join('|').toStdString());
        TStringList list;
        Fill(list, c.items);
        EXPECT_EQ(list.CommaText(), c.text);
    }
}

TEST(StringListTest, CommaTextReading)
{
    struct Case {
        QString text;
        QStringList items;
    };
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"a,b", {"a", "b"}},
        {" a , b ", {"a", "b"}},
        {"a b", {"a", "b"}},
        {"\"a b\",c", {"a b", "c"}},
        {"\"a \"\"q\"\" b\"", {"a \"q\" b"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {",a", {"", "a"}},
        {"\"\"", {""}},
        {"\"ab\"cd,e", {"ab", "cd", "e"}},
        {"\"unterminated", {"unterminated"}},
        {"1,\"2,5\" ,3", {"1", "2,5", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        TStringList list;
        list.Add("old");
        list.SetCommaText(c.text);
        EXPECT_EQ(Items(list), c.items);
    }
}

TEST(StringListTest, CommaTextRoundTrips)
{
    const QStringList lists[] = {
        {},
        {""},
        {"", ""},
        {"a", "", "c"},
        {" lead", "trail ", "in side"},
        {"\"", "\"\"", "a\"b"},
        {",", ",,", "a,b"},
        {"line\r\nbreak", "tab\t"},
        {"x", ""},
    };
    for (const QStringList& items : lists) {
        SCOPED_TRACE(items.join('|').toStdString());
        TStringList source;
        Fill(source, items);
        TStringList copy;
        copy.SetCommaText(source.CommaText());
        EXPECT_EQ(Items(copy), items);
    }
}

TEST(StringListTest, DelimitedTextWithOwnDelimiterQuoteAndStrictness)
{
    struct Case {
        bool strict;
        QString text;
        QStringList items;
    };
    const Case reading[] = {
        {false, "a b;c", {"a", "b", "c"}},
        {true, "a b;c", {"a b", "c"}},
        {true, " a ;b", {" a ", "b"}},
        {true, "'x;y';z", {"x;y", "z"}},
        {true, "a;", {"a", ""}},
        {false, "'it''s' ; b", {"it's", "b"}},
    };
    for (const Case& c : reading) {
        SCOPED_TRACE(c.text.toStdString());
        TStringList list;
        list.SetDelimiter(';');
        list.SetQuoteChar('\'');
        list.SetStrictDelimiter(c.strict);
        list.SetDelimitedText(c.text);
        EXPECT_EQ(Items(list), c.items);
    }
    const Case writing[] = {
        {false, "'a b';c", {"a b", "c"}},
        {true, "a b;c", {"a b", "c"}},
        {true, "'x;y';'it''s'", {"x;y", "it's"}},
        {true, "a,b", {"a,b"}},
        {true, "''", {""}},
    };
    for (const Case& c : writing) {
        SCOPED_TRACE(c.text.toStdString());
        TStringList list;
        list.SetDelimiter(';');
        list.SetQuoteChar('\'');
        list.SetStrictDelimiter(c.strict);
        Fill(list, c.items);
        EXPECT_EQ(list.DelimitedText(), c.text);
    }
}

TEST(StringListTest, CommaTextIgnoresStrictDelimiterAndKeepsSettings)
{
    TStringList list;
    list.SetDelimiter(';');
    list.SetQuoteChar('\'');
    list.SetStrictDelimiter(true);
    list.SetCommaText("a b,\"c;d\"");
    EXPECT_EQ(Items(list), (QStringList{"a", "b", "c;d"}));
    EXPECT_EQ(list.CommaText(), "a,b,c;d");
    EXPECT_EQ(list.Delimiter(), QChar(';'));
    EXPECT_EQ(list.QuoteChar(), QChar('\''));
    EXPECT_TRUE(list.StrictDelimiter());
}

TEST(StringListTest, TextSplitsAtEveryLineBreakAndWritesLineBreak)
{
    struct Case {
        QString text;
        QStringList items;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\n\n", {"a", ""}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"\r\r", {"", ""}},
        {"\n\r\nx", {"", "", "x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        TStringList list;
        list.SetText(c.text);
        EXPECT_EQ(Items(list), c.items);
    }

    TStringList list;
    Fill(list, {"a", "", "b"});
    EXPECT_EQ(list.Text(), "a\n\nb\n");
    list.SetLineBreak("\r\n");
    EXPECT_EQ(list.Text(), "a\r\n\r\nb\r\n");
}

TEST(StringListTest, SortedListsByDuplicatesMode)
{
    struct Case {
        TDuplicates mode;
        bool caseSensitive;
        QStringList adds;
        QStringList expected;   // without case: "B" equals "b"
        int failingAdd;         // index into adds that raises, -1 for none
    };
    const Case cases[] = {
        {TDuplicates::dupIgnore, false, {"b", "a", "B", "c"}, {"a", "b", "c"}, -1},
        {TDuplicates::dupAccept, false, {"b", "a", "B", "c"}, {"a", "B", "b", "c"}, -1},
        {TDuplicates::dupError, false, {"b", "a", "B", "c"}, {"a", "b"}, 2},
        {TDuplicates::dupError, true, {"b", "a", "b"}, {"a", "b"}, 2},
        {TDuplicates::dupIgnore, false, {"10", "9", "1", "x", "X"}, {"1", "10", "9", "x"}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adds.join(',').toStdString() + " mode " + std::to_string(int(c.mode)));
        TStringList list;
        list.SetSorted(true);
        list.SetDuplicates(c.mode);
        list.SetCaseSensitive(c.caseSensitive);
        for (int i = 0; i < c.adds.size(); ++i) {
            if (i == c.failingAdd) {
                EXPECT_EQ(MessageOf<EStringListError>([&] { list.Add(c.adds[i]); }),
                          "String list does not allow duplicates");
                break;
            }
            list.Add(c.adds[i]);
        }
        EXPECT_EQ(Items(list), c.expected);
    }
}

TEST(StringListTest, SortedAddReturnsPositionAndIgnoredDuplicateKeepsFirstObject)
{
    TStringList list;
    list.SetSorted(true);
    EXPECT_EQ(list.Add("m"), 0);
    EXPECT_EQ(list.Add("z"), 1);
    EXPECT_EQ(list.Add("a"), 0);
    TObject first;
    TObject second;
    list.SetObjects(list.IndexOf("m"), &first);
    EXPECT_EQ(list.AddObject("M", &second), 1);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Objects(1), &first);

    int index = -1;
    EXPECT_TRUE(list.Find("Z", index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(list.Find("n", index));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(list.IndexOf("n"), -1);
}

TEST(StringListTest, SortedListRefusesPositionalChanges)
{
    TStringList list;
    Fill(list, {"c", "a", "b"});
    list.SetSorted(true);
    ASSERT_EQ(Items(list), (QStringList{"a", "b", "c"}));
    const std::function<void()> refused[] = {
        [&] { list.Insert(0, "x"); },
        [&] { list.SetStrings(0, "x"); },
        [&] { list.Move(0, 2); },
    };
    for (const auto& f : refused) {
        EXPECT_EQ(MessageOf<EStringListError>(f), "Operation not allowed on sorted list");
        EXPECT_EQ(Items(list), (QStringList{"a", "b", "c"}));
    }
}

TEST(StringListTest, SortingFollowsCaseSensitivity)
{
    TStringList list;
    Fill(list, {"b", "A", "c", "a"});
    list.Sort();
    // Without case "A" and "a" are equal: they keep their order.
    EXPECT_EQ(Items(list), (QStringList{"A", "a", "b", "c"}));
    EXPECT_EQ(list.IndexOf("B"), 2);
    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf("B"), -1);
    EXPECT_EQ(list.IndexOf("b"), 2);
}

TEST(StringListTest, CustomSortComparesByIndexAndIsStable)
{
    TStringList list;
    Fill(list, {"ccc", "a", "bb", "dd", "e"});
    list.CustomSort([](TStringList& l, int a, int b) { return int(l[a].size() - l[b].size()); });
    EXPECT_EQ(Items(list), (QStringList{"a", "e", "bb", "dd", "ccc"}));
}

TEST(StringListTest, NamesAndValues)
{
    TStringList list;
    Fill(list, {"a=1", "B=2", "c", "=x", "d=e=f", "b=3"});
    struct Case {
        int index;
        QString name;
        QString valueFromIndex;
    };
    const Case byIndex[] = {{0, "a", "1"}, {1, "B", "2"}, {2, "", ""}, {3, "", "x"}, {4, "d", "e=f"}};
    for (const Case& c : byIndex) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(list.Names(c.index), c.name);
        EXPECT_EQ(list.ValueFromIndex(c.index), c.valueFromIndex);
    }
    struct Lookup {
        QString name;
        int index;
        QString value;
    };
    const Lookup lookups[] = {{"b", 1, "2"}, {"D", 4, "e=f"}, {"c", -1, ""}, {"zz", -1, ""}, {"", 3, "x"}};
    for (const Lookup& c : lookups) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(list.IndexOfName(c.name), c.index);
        EXPECT_EQ(list.Values(c.name), c.value);
    }

    list.SetValues("A", "9");
    EXPECT_EQ(list[0], "A=9");
    list.SetValues("new", "x");
    EXPECT_EQ(list[list.Count() - 1], "new=x");
    list.SetValues("b", "");   // deletes the first "b"
    EXPECT_EQ(Items(list), (QStringList{"A=9", "c", "=x", "d=e=f", "b=3", "new=x"}));
    list.SetValueFromIndex(3, "g");
    EXPECT_EQ(list[3], "d=g");
    list.SetValueFromIndex(3, "");
    EXPECT_EQ(list.IndexOfName("d"), -1);
    list.SetValues("missing", "");
    EXPECT_EQ(list.Count(), 5);
}

TEST(StringListTest, NewValueInSortedListGoesToItsPlace)
{
    TStringList list;
    list.SetSorted(true);
    list.Add("b=2");
    list.SetValues("a", "1");
    list.SetValues("c", "3");
    EXPECT_EQ(Items(list), (QStringList{"a=1", "b=2", "c=3"}));
    EXPECT_THROW(list.SetValues("b", "9"), EStringListError);
    EXPECT_EQ(Items(list), (QStringList{"a=1", "b=2", "c=3"}));
    list.SetValues("B", "");
    EXPECT_EQ(Items(list), (QStringList{"a=1", "c=3"}));
}

TEST(StringListTest, OwnNameValueSeparator)
{
    TStringList list;
    list.SetNameValueSeparator(':');
    Fill(list, {"k:v", "x=y"});
    EXPECT_EQ(list.Values("K"), "v");
    EXPECT_EQ(list.Values("x"), "");
    list.SetValues("n", "1");
    EXPECT_EQ(list[2], "n:1");
}

TEST(StringListTest, IndexErrors)
{
    TStringList list;
    Fill(list, {"a", "b"});
    struct Case {
        const char* what;
        std::function<void()> call;
        QString message;
    };
    const Case cases[] = {
        {"Strings", [&] { list.Strings(2); }, "List index out of bounds (2)"},
        {"operator[]", [&] { list[-1]; }, "List index out of bounds (-1)"},
        {"SetStrings", [&] { list.SetStrings(5, "x"); }, "List index out of bounds (5)"},
        {"Objects", [&] { list.Objects(3); }, "List index out of bounds (3)"},
        {"SetObjects", [&] { list.SetObjects(-2, nullptr); }, "List index out of bounds (-2)"},
        {"Delete", [&] { list.Delete(2); }, "List index out of bounds (2)"},
        {"Insert", [&] { list.Insert(3, "x"); }, "List index out of bounds (3)"},
        {"Exchange", [&] { list.Exchange(0, 7); }, "List index out of bounds (7)"},
        {"Move", [&] { list.Move(0, 2); }, "List index out of bounds (2)"},
        {"Names", [&] { list.Names(9); }, "List index out of bounds (9)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MessageOf<EStringListError>(c.call), c.message);
        EXPECT_EQ(Items(list), (QStringList{"a", "b"}));
    }
    list.Insert(2, "c");   // at the end is allowed
    EXPECT_EQ(list[2], "c");
}

TEST(StringListTest, ObjectsFollowTheirItems)
{
    TObject o1, o2, o3;
    TStringList list;
    list.AddObject("one", &o1);
    list.AddObject("two", &o2);
    list.InsertObject(0, "three", &o3);
    EXPECT_EQ(list.IndexOfObject(&o1), 1);
    list.Exchange(0, 2);
    EXPECT_EQ(Items(list), (QStringList{"two", "one", "three"}));
    EXPECT_EQ(list.Objects(0), &o2);
    EXPECT_EQ(list.Objects(2), &o3);
    list.Move(2, 0);
    EXPECT_EQ(Items(list), (QStringList{"three", "two", "one"}));
    EXPECT_EQ(list.Objects(0), &o3);
    EXPECT_EQ(list.Objects(2), &o1);
    list.SetStrings(1, "TWO");
    EXPECT_EQ(list.Objects(1), &o2);
    EXPECT_EQ(list.IndexOfObject(nullptr), -1);
}

TEST(StringListTest, OwnedObjectsAreDeletedWithTheirItems)
{
    int alive = 0;
    {
        TStringList owning(true);
        TStringList borrowing;
        for (int i = 0; i < 4; ++i) {
            auto* object = new TCounted(alive);
            owning.AddObject(QString::number(i), object);
            borrowing.AddObject(QString::number(i), object);
        }
        borrowing.Delete(0);
        borrowing.Clear();
        EXPECT_EQ(alive, 4);
        owning.Delete(0);
        EXPECT_EQ(alive, 3);
        owning.Move(0, 1);   // moving keeps the object
        EXPECT_EQ(alive, 3);
        std::unique_ptr<TObject> handedBack(owning.Objects(0));
        owning.SetObjects(0, nullptr);   // now the caller's
        EXPECT_EQ(alive, 3);
        owning.Clear();
        EXPECT_EQ(alive, 1);
        owning.AddObject("x", new TCounted(alive));
        EXPECT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 0);
}

TEST(StringListTest, OnChangeFiresOncePerChangeOrUpdate)
{
    TStringList list;
    int changes = 0;
    list.OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, &list);
        ++changes;
    };
    list.Add("a");
    list.Add("b");
    list.Delete(0);
    EXPECT_EQ(changes, 3);
    changes = 0;
    list.BeginUpdate();
    list.BeginUpdate();
    list.SetCommaText("x,y,z");
    list.Exchange(0, 1);
    list.EndUpdate();
    EXPECT_EQ(changes, 0);
    list.EndUpdate();
    EXPECT_EQ(changes, 1);
}

TEST(StringListTest, AssignAddStringsAndEquals)
{
    TStringList source;
    source.SetSorted(true);
    source.SetDuplicates(TDuplicates::dupAccept);
    source.SetCaseSensitive(true);
    source.SetDelimiter(';');
    TObject object;
    source.AddObject("b", &object);
    source.Add("a");

    TStringList copy;
    copy.Add("old");
    copy.Assign(source);
    EXPECT_EQ(Items(copy), (QStringList{"a", "b"}));
    EXPECT_EQ(copy.Objects(1), &object);
    EXPECT_TRUE(copy.Sorted());
    EXPECT_TRUE(copy.CaseSensitive());
    EXPECT_EQ(copy.Duplicates(), TDuplicates::dupAccept);
    EXPECT_EQ(copy.Delimiter(), QChar(';'));
    EXPECT_TRUE(copy.Equals(source));

    TStringList other;
    Fill(other, {"a", "B"});
    EXPECT_FALSE(other.Equals(source));   // texts compare with case
    other.AddStrings(other);
    EXPECT_EQ(Items(other), (QStringList{"a", "B", "a", "B"}));
    EXPECT_FALSE(other.Equals(source));
}

TEST(StringListTest, FilesRoundTripAsUtf8)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("list.txt");
    TStringList list;
    Fill(list, {"Søren Ærø", "", "€ 10,00"});
    list.SaveToFile(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("S\xC3\xB8ren \xC3\x86r\xC3\xB8\n\n\xE2\x82\xAC 10,00\n"));
    file.close();

    TStringList read;
    read.LoadFromFile(path);
    EXPECT_EQ(Items(read), Items(list));
}

TEST(StringListTest, LoadHonoursByteOrderMarks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"utf8 bom", QByteArray("\xEF\xBB\xBF" "a\xC3\xB8\r\nb")},
        {"no bom", QByteArray("a\xC3\xB8\nb\n")},
        {"utf16le bom", QByteArray("\xFF\xFE" "a\0\xF8\0\n\0b\0", 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath("bom.txt");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        TStringList list;
        list.LoadFromFile(path);
        EXPECT_EQ(Items(list), (QStringList{"aø", "b"}));
    }
}

TEST(StringListTest, FileErrorsRaiseAndKeepTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TStringList list;
    EXPECT_THROW(list.LoadFromFile(dir.filePath("missing.txt")), EFOpenError);

    const QString path = dir.filePath("keep.txt");
    Fill(list, {"old"});
    list.SaveToFile(path);
    Fill(list, {"new"});
    {
        TReadOnlyFolder readOnly(dir.path());
        if (!readOnly.Active())
            GTEST_SKIP() << "the folder cannot be made unwritable here";
        EXPECT_THROW(list.SaveToFile(path), EFCreateError);
    }
    TStringList read;
    read.LoadFromFile(path);
    EXPECT_EQ(Items(read), QStringList{"old"});
}

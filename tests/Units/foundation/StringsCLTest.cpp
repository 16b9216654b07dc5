#include "Units/foundation/StringsCL.h"
#include "tests/support/StringListItems.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/StringList.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

TEST(StringsCLTest, GetNumbersExpandsNumberLists)
{
    struct Case {
        const char* Input;
        char Delimiter;
        char ContDelimiter;
        const char* Expected;
    };
    const Case cases[] = {
        {"101,103-105", ',', '-', "101,103,104,105"},
        {"1, 3,5-8", ',', '-', "1,3,5,6,7,8"},
        {"8-5", ',', '-', ""},                   // descending range adds nothing
        {"1;2", ',', '-', ""},                   // a character outside the allowed set
        {"1,x", ',', '-', ""},
        {"1,,3", ',', '-', "1"},                 // an empty element ends the list
        {",3", ',', '-', ""},
        {"5-8-9", ',', '-', "5,6,7,8,9"},        // what follows the second "-" is a number
        {"-5", ',', '-', ""},                    // no lower bound
        {"5-", ',', '-', ""},
        {"4-4", ',', '-', "4"},
        {"", ',', '-', ""},
        {"3,1,3", ',', '-', "3,1,3"},            // typed order and duplicates stay
        {"1,2,", ',', '-', "1,2"},
        {"007,010-011", ',', '-', "7,10,11"},    // read as integers, not passed through
        {"5 - 7", ',', '-', "5,6,7"},            // blanks around range bounds
        {"1 2,3", ',', '-', "3"},                // "1 2" is no integer
        {"1-2-3-4", ',', '-', "1,2"},            // "3-4" left over is no integer
        {"99999999999,4", ',', '-', "4"},        // beyond the integer range
        {"1;3:5", ';', ':', "1,3,4,5"},
        {"1,3-5", ';', ':', ""},                 // "," and "-" are not allowed then
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Input);
        EXPECT_EQ(TTStrings::GetNumbers(QString::fromLatin1(c.Input), QLatin1Char(c.Delimiter),
                                        QLatin1Char(c.ContDelimiter)),
                  QString::fromLatin1(c.Expected));
    }
}

TEST(StringsCLTest, GetNumbersStringListGivesAnOwnedListEvenWhenEmpty)
{
    const auto empty = TTStrings::GetNumbersStringList(QString(), QLatin1Char(','), QLatin1Char('-'));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Count(), 0);

    const auto refused = TTStrings::GetNumbersStringList(QStringLiteral("1;2"), QLatin1Char(','), QLatin1Char('-'));
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->Count(), 0);

    const auto list = TTStrings::GetNumbersStringList(QStringLiteral(" 9, 2-4"), QLatin1Char(','), QLatin1Char('-'));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Items(*list), (QStringList{"9", "2", "3", "4"}));
}

TEST(StringsCLTest, NumberListsAreCappedWithAnExceptionNamingTheRange)
{
    struct Case {
        const char* Input;
        char ContDelimiter;
        const char* NamedRange;   // "" when the text names no single range
    };
    const Case cases[] = {
        {"1-2000000000", '-', "1-2000000000"},
        {"1-50000,50001-100001", '-', "50001-100001"},
        {"0:2147483647", ':', "0:2147483647"},   // the count does not fit an int
        {"1-100000,7", '-', ""},                                      // singles count too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Input);
        const QString input = QString::fromLatin1(c.Input);
        const QChar cont = QLatin1Char(c.ContDelimiter);
        try {
            TTStrings::GetNumbers(input, QLatin1Char(','), cont);
            ADD_FAILURE() << "GetNumbers did not raise";
        } catch (const ENumberListTooLong& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(c.NamedRange))) << e.what();
            EXPECT_TRUE(e.Message().contains(QString::number(TTStrings::MaxNumbers))) << e.what();
        }
        EXPECT_THROW(TTStrings::GetNumbersStringList(input, QLatin1Char(','), cont), Exception);
    }
}

TEST(StringsCLTest, NumberListsUpToTheCapAreExpandedWhole)
{
    const auto list = TTStrings::GetNumbersStringList(QStringLiteral("1-99999,0"), QLatin1Char(','), QLatin1Char('-'));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), TTStrings::MaxNumbers);
    EXPECT_EQ(list->Strings(0), QStringLiteral("1"));
    EXPECT_EQ(list->Strings(99998), QStringLiteral("99999"));
    EXPECT_EQ(list->Strings(99999), QStringLiteral("0"));
}

TEST(StringsCLTest, ToCSVFramesTheWholeOnce)
{
    struct Case {
        const char* Name;
        QStringList Items;
        const char* Separator;
        const char* Prefix;
        const char* Suffix;
        const char* Expected;
    };
    const Case cases[] = {
        {"empty list with frame", {}, ", ", "(", ")", ""},
        {"two items", {"a", "b"}, ", ", "(", ")", "(a, b)"},
        {"one item", {"a"}, "],[", "", "", "a"},
        {"empty items kept", {"", "x", ""}, ",", "", "", ",x,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TStringList list;
        Fill(list, c.Items);
        EXPECT_EQ(TTStrings::ToCSV(list, QString::fromLatin1(c.Separator), QString::fromLatin1(c.Prefix),
                                   QString::fromLatin1(c.Suffix)),
                  QString::fromLatin1(c.Expected));
    }
}

TEST(StringsCLTest, TrimFamilyWorksInPlaceOnEveryItem)
{
    const QStringList input{QStringLiteral(" a\t"), QStringLiteral("\x01" "b "), QStringLiteral("c"), QString()};
    struct Case {
        const char* Name;
        void (*Trim)(TStrings&);
        QStringList Expected;
    };
    const Case cases[] = {
        {"both ends", &TTStrings::Trim, {"a", "b", "c", ""}},
        {"start", &TTStrings::TrimLeft, {"a\t", "b ", "c", ""}},
        {"end", &TTStrings::TrimRight, {" a", "\x01" "b", "c", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TStringList list;
        Fill(list, input);
        c.Trim(list);
        EXPECT_EQ(Items(list), c.Expected);
    }
}

TEST(StringsCLTest, StrInStrIsCaseSensitiveAndStopsAtCharacterZero)
{
    struct Case {
        QString Str;
        QString Comp;
        bool Expected;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("abc"), false},
        {QStringLiteral("a"), QString(), false},
        {QStringLiteral("b"), QStringLiteral("abc"), true},
        {QStringLiteral("B"), QStringLiteral("abc"), false},
        {QStringLiteral("abc"), QStringLiteral("abc"), true},
        {QStringLiteral("abcd"), QStringLiteral("abc"), false},
        {QStringLiteral("c"), QString::fromUtf16(u"ab\0c", 4), false},
        {QString::fromUtf16(u"b\0z", 3), QStringLiteral("abc"), true},
        {QString::fromUtf16(u"\0b", 2), QStringLiteral("abc"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.Str + QLatin1String(" in ") + c.Comp).toStdString());
        EXPECT_EQ(TTStrings::StrInStr(c.Str, c.Comp), c.Expected);
    }

    TStringList list;
    Fill(list, {"alpha", "beta"});
    EXPECT_TRUE(TTStrings::StrInStringList(QStringLiteral("et"), list));
    EXPECT_FALSE(TTStrings::StrInStringList(QStringLiteral("ET"), list));
    EXPECT_FALSE(TTStrings::StrInStringList(QString(), list));
}

TEST(StringsCLTest, StripLineDropsLinesFromEitherEnd)
{
    struct Case {
        const char* Value;
        int LineCount;
        bool DirectionFwd;
        const char* Expected;
    };
    const Case cases[] = {
        {"Line1\r\nLine2", 1, true, "Line2\r\n"},
        {"Line1\r\nLine2", 1, false, ""},                   // one more line backward
        {"Line1", 1, true, "Line1\r\n"},                    // not more lines than asked for
        {"Line1\nLine2\rLine3", 1, true, "Line2\r\nLine3\r\n"},
        {"A\r\nB\r\nC\r\nD", 2, true, "C\r\nD\r\n"},
        {"A\r\nB\r\nC\r\nD", 2, false, "A\r\n"},
        {"A\r\nB\r\nC", 0, false, "A\r\nB\r\n"},
        {"A\r\nB", 0, true, "A\r\nB\r\n"},
        {"A\r\nB", 5, true, "A\r\nB\r\n"},
        {"", 1, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value);
        SCOPED_TRACE(c.LineCount);
        EXPECT_EQ(TTStrings::StripLine(QString::fromLatin1(c.Value), c.LineCount, c.DirectionFwd),
                  QString::fromLatin1(c.Expected));
    }
}

TEST(StringsCLTest, PickListsCarryTheOrdinals)
{
    struct Entry {
        const char* Text;
        int Ordinal;
    };
    const std::vector<Entry> folioTypes{{"Sales", 1}, {"Invoice", 2}, {"Room", 3}, {"Table", 5}};
    const std::vector<Entry> paymentTypes{
        {"Ledger", 1},     {"Voucher", 2},           {"Cash", 3},
        {"CreditCard", 4}, {"Transfer", 5},          {"Currency", 6},
        {"Other", 7},      {"Cash+", 9},             {"Received deposit", 12},
        {"Gift Cert. Redeem", 15}, {"Velkado Payment Card", 18}, {"Acc. Receivable", 19},
        {"No credit", 20}, {"Bonus", 21}};
    struct Case {
        const char* Name;
        void (*Add)(TStrings&);
        const std::vector<Entry>* Expected;
    };
    const Case cases[] = {{"folio types", &TTStrings::AddFolioType, &folioTypes},
                          {"payment types", &TTStrings::AddPaymentType, &paymentTypes}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TStringList list;
        list.Add(QStringLiteral("stale"));
        c.Add(list);
        ASSERT_EQ(list.Count(), int(c.Expected->size()));
        for (int i = 0; i < list.Count(); ++i) {
            EXPECT_EQ(list.Strings(i), QString::fromLatin1((*c.Expected)[i].Text));
            EXPECT_EQ(TTStrings::ObjectToInt(list.Objects(i)), (*c.Expected)[i].Ordinal);
        }
    }
}

TEST(StringsCLTest, GetIdByNameDefFindsWithoutRegardToCase)
{
    TStringList list;
    TTStrings::AddPaymentType(list);
    struct Case {
        const char* Name;
        int Expected;
    };
    const Case cases[] = {{"cash", 3}, {"CASH+", 9}, {"Bonus", 21}, {"SMS", -1}, {"", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TTStrings::GetIdByNameDef(list, QString::fromLatin1(c.Name), -1), c.Expected);
    }
}

TEST(StringsCLTest, ExtractAppParmsTakesSwitchesWithoutTheirFirstCharacter)
{
    EXPECT_FALSE(TTStrings::ExtractAppParms(nullptr, {QStringLiteral("/auto")}));
    EXPECT_FALSE(TTStrings::ExtractAppParms(nullptr));

    struct Case {
        const char* Name;
        QStringList Arguments;
        bool Expected;
        QStringList Added;
    };
    const Case cases[] = {
        {"switch among words", {"report", "/auto"}, true, {"auto"}},
        {"no switch", {"report"}, false, {}},
        {"slash inside", {"abc/def", "/x"}, true, {"bc/def", "x"}},
        {"none", {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TStringList list;
        list.Add(QStringLiteral("kept"));
        EXPECT_EQ(TTStrings::ExtractAppParms(&list, c.Arguments), c.Expected);
        EXPECT_EQ(Items(list), QStringList{"kept"} + c.Added);
    }
}

class TCountedObject : public TObject {
public:
    explicit TCountedObject(int& destroyed) : FDestroyed(destroyed) {}
    ~TCountedObject() override { ++FDestroyed; }

private:
    int& FDestroyed;
};

TEST(StringsCLTest, FreeObjectsFreesEachObjectOnceAndKeepsTheTexts)
{
    for (const bool owns : {false, true}) {
        SCOPED_TRACE(owns ? "owning list" : "plain list");
        int destroyed = 0;
        {
            TStringList list(owns);
            list.AddObject(QStringLiteral("a"), new TCountedObject(destroyed));
            list.Add(QStringLiteral("b"));
            list.AddObject(QStringLiteral("c"), new TCountedObject(destroyed));
            TTStrings::FreeObjects(list);
            EXPECT_EQ(destroyed, 2);
            EXPECT_EQ(Items(list), (QStringList{"a", "b", "c"}));
            for (int i = 0; i < list.Count(); ++i)
                EXPECT_EQ(list.Objects(i), nullptr);
        }
        EXPECT_EQ(destroyed, 2);
    }
}

}   // namespace

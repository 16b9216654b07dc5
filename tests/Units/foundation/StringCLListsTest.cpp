// Tokens, fields, comma-separated lists and the numbered texts.
#include "Units/foundation/StringCL.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/Variant.h"

#include <gtest/gtest.h>

namespace {

TEST(StringCLListsTest, ResolveNextTokenEatsTheTextToken)
{
    QString s = QStringLiteral("a;;b");
    EXPECT_EQ(TString::ResolveNextToken(s, QLatin1Char(';')), QStringLiteral("a"));
    EXPECT_EQ(s, QStringLiteral(";b"));
    EXPECT_EQ(TString::ResolveNextToken(s, QLatin1Char(';')), QString());
    EXPECT_EQ(TString::ResolveNextToken(s, QLatin1Char(';')), QStringLiteral("b"));
    EXPECT_TRUE(s.isEmpty());
    EXPECT_EQ(TString::ResolveNextToken(s, QLatin1Char(';')), QString());
    EXPECT_TRUE(s.isEmpty());
}

TEST(StringCLListsTest, GetFieldCountsFromOneAndRepeatsTheLast)
{
    struct Case {
        const char* Text;
        int Index;
        const char* Expected;
    };
    const Case cases[] = {
        {"a;b;c", 1, "a"}, {"a;b;c", 2, "b"}, {"a;b;c", 3, "c"}, {"a;b;c", 5, "c"},
        {"a;b;c", 0, ""},  {"a;b;c", -1, ""}, {" a ; b ", 2, "b"}, {"a;;c", 2, ""},
        {"", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Text << " #" << c.Index);
        EXPECT_EQ(TString::GetField(QLatin1String(c.Text), c.Index, QLatin1Char(';')), QLatin1String(c.Expected));
    }
}

TEST(StringCLListsTest, ExplodeKeepsEmptyPartsAndImplodeJoins)
{
    EXPECT_EQ(TString::Explode(QStringLiteral("a,b,"), QLatin1Char(',')),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QString()}));
    EXPECT_EQ(TString::Explode(QStringLiteral(",,"), QLatin1Char(',')).size(), 3);
    EXPECT_TRUE(TString::Explode(QString(), QLatin1Char(',')).isEmpty());
    EXPECT_EQ(TString::Implode({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, QLatin1Char(',')),
              QStringLiteral("a,b,c"));
    EXPECT_EQ(TString::Implode({}, QLatin1Char(',')), QString());
}

TEST(StringCLListsTest, SplitIPAddressSplitsAtTheFirstColon)
{
    struct Case {
        const char* Value;
        const char* Host;
        const char* Port;
    };
    const Case cases[] = {{"host", "host", ""}, {"host:25", "host", "25"}, {"a:b:c", "a", "b:c"}, {":1", "", "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value);
        QString host = QStringLiteral("x"), port = QStringLiteral("y");
        TString::SplitIPAddress(host, port, QLatin1String(c.Value));
        EXPECT_EQ(host, QLatin1String(c.Host));
        EXPECT_EQ(port, QLatin1String(c.Port));
    }
}

TEST(StringCLListsTest, CommaTextsOfArrays)
{
    EXPECT_EQ(TString::ArrayToCSV(QStringLiteral(", "), QStringLiteral("'"), QStringLiteral("'"),
                                  {QStringLiteral("a"), QStringLiteral("b")}),
              QStringLiteral("'a', 'b'"));
    EXPECT_EQ(TString::ArrayToCSV(QStringLiteral(", "), QStringLiteral("'"), QStringLiteral("'"), {}), QString());
    EXPECT_EQ(TString::StringCSVToAnsiQuoted(QStringLiteral("o'neil, b"), QStringLiteral(",")),
              QStringLiteral("'o''neil','b'"));
    EXPECT_EQ(TString::StringCSVToAnsiQuoted(QStringLiteral("a; b|c"), QStringLiteral(";|")),
              QStringLiteral("'a','b','c'"));
    EXPECT_EQ(TString::StringCSVToAnsiQuoted(QString(), QStringLiteral(",")), QString());
    EXPECT_THROW(TString::StringCSVToAnsiQuoted(QStringLiteral("a,b") + QChar(0) + QStringLiteral("',c"), QStringLiteral(",")),
                 EConvertError);
    EXPECT_EQ(TString::VarArrayToCSV(QList<Variant>{Variant(1), Variant("b"), Variant::Null()}), QStringLiteral("1,b,"));
    EXPECT_EQ(TString::VarArrayToCSV(Variant(5)), QString());
}

TEST(StringCLListsTest, IntegerArraysToTextAndBack)
{
    EXPECT_EQ(TString::IntegerArrayToStr({1, 2, 3}), QStringLiteral("1, 2, 3"));
    EXPECT_EQ(TString::StrToIntegerArray(QStringLiteral("1, 2, 3")), (QList<int>{1, 2, 3}));
    EXPECT_EQ(TString::StrToIntegerArray(QStringLiteral("1, 2,3,")), (QList<int>{1, 2, 3}));
    EXPECT_TRUE(TString::StrToIntegerArray(QString()).isEmpty());
    EXPECT_THROW(TString::StrToIntegerArray(QStringLiteral("1,,2")), EConvertError);
    EXPECT_THROW(TString::StrToIntegerArray(QStringLiteral("1,x")), EConvertError);
}

enum class TPayType { ptCash, ptCreditCard, ptCheque, ptInvoice };

TEST(StringCLListsTest, SetsAsOrdinalsAndNames)
{
    const QStringList names{QStringLiteral("ptCash"), QStringLiteral("ptCreditCard"), QStringLiteral("ptCheque"),
                            QStringLiteral("ptInvoice")};
    const Set<TPayType> set{TPayType::ptInvoice, TPayType::ptCash, TPayType::ptCreditCard};
    EXPECT_EQ(TString::SetToCSV(set), QStringLiteral("0,1,3"));
    EXPECT_EQ(TString::SetToNamedCSV(names, Set<TPayType>{TPayType::ptCash, TPayType::ptCreditCard}),
              QStringLiteral("ptCash,ptCreditCard"));
    EXPECT_EQ(TString::SetToCSV(Set<TPayType>()), QString());
}

TEST(StringCLListsTest, ValidNumberCSVKeepsNonNegativeIntegers)
{
    struct Case {
        const char* Value;
        const char* Expected;
    };
    const Case cases[] = {{"1,x,-2,3", "1,3"}, {"1,,2", "1,2"}, {",5", "5"}, {"", ""}, {"0", "0"}, {"a,b", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(TString::ValidNumberCSV(QLatin1String(c.Value), QLatin1Char(',')), QLatin1String(c.Expected));
    }
}

TEST(StringCLListsTest, LookupsInLists)
{
    EXPECT_EQ(TString::PosCSV(QStringLiteral("b"), QStringLiteral(",a,b,c,"), 0, QStringLiteral(",")), 3);
    EXPECT_EQ(TString::PosCSV(QStringLiteral("B"), QStringLiteral(",a,b,c,"), 0, QStringLiteral(",")), 3);
    EXPECT_EQ(TString::PosCSV(QStringLiteral("a"), QStringLiteral("a,b"), 0, QStringLiteral(",")), 0);
    EXPECT_EQ(TString::PosCSV(QStringLiteral("x"), QString(), 7, QStringLiteral(",")), 7);
    EXPECT_TRUE(TString::IsElementInCommalist(QStringLiteral("B"), QStringLiteral("a,b,c")));
    EXPECT_TRUE(TString::IsElementInCommalist(QStringLiteral("x y"), QStringLiteral("a,\"x y\"")));
    EXPECT_FALSE(TString::IsElementInCommalist(QStringLiteral("d"), QStringLiteral("a,b,c")));
    EXPECT_TRUE(TString::IndexOf(QStringLiteral("abc"), {QStringLiteral("x"), QStringLiteral("ABC")}));
    EXPECT_FALSE(TString::IndexOf(QStringLiteral("abc"), {}));
    EXPECT_TRUE(TString::TextInString({QStringLiteral("ab"), QStringLiteral("CD")}, QStringLiteral("xxABcdxx")));
    EXPECT_FALSE(TString::TextInString({QStringLiteral("ab"), QStringLiteral("zz")}, QStringLiteral("xxABcdxx")));
    EXPECT_FALSE(TString::TextInString({QString()}, QStringLiteral("xx")));
    EXPECT_TRUE(TString::TextInString({}, QStringLiteral("xx")));
}

TEST(StringCLListsTest, PosTokenFindsTheFramedText)
{
    const QString str = QStringLiteral("a b c");
    EXPECT_EQ(TString::PosToken(QStringLiteral("b"), str, 0, 0, Variant(" "), Variant(" "), false), 2);
    EXPECT_EQ(TString::PosToken(QStringLiteral("b"), str, 0, 0, Variant::Null(), Variant::Null(), false), 3);
    const QString sql = QStringLiteral("x(b) y b,");
    const QList<Variant> starts{Variant(" "), Variant("(")};
    const QList<Variant> ends{Variant(","), Variant(")")};
    EXPECT_EQ(TString::PosToken(QStringLiteral("b"), sql, 2, 2, starts, ends, false), 2);   // smallest
    EXPECT_EQ(TString::PosToken(QStringLiteral("b"), sql, 2, 2, starts, ends, true), 7);    // first in order
    EXPECT_EQ(TString::PosToken(QStringLiteral("b"), sql, 1, 1, starts, ends, false), 7);   // counts limit
    EXPECT_EQ(TString::PosToken(QStringLiteral("z"), sql, 2, 2, starts, ends, false), 0);
}

TEST(StringCLListsTest, CountAndLastPosition)
{
    EXPECT_EQ(TString::CountPos(QStringLiteral("aa"), QStringLiteral("aaaa")), 2);
    EXPECT_EQ(TString::CountPos(QStringLiteral("aa"), QStringLiteral("aaa")), 1);
    EXPECT_EQ(TString::CountPos(QString(), QStringLiteral("aaa")), 0);
    EXPECT_EQ(TString::CountPos(QStringLiteral("x"), QStringLiteral("aaa")), 0);
    EXPECT_EQ(TString::LastPos(QStringLiteral("a"), QStringLiteral("banana")), 6);
    EXPECT_EQ(TString::LastPos(QStringLiteral("an"), QStringLiteral("banana")), 4);
    EXPECT_EQ(TString::LastPos(QStringLiteral("x"), QStringLiteral("banana")), 0);
}

TEST(StringCLListsTest, CharacterArrays)
{
    const QList<QChar> abc{QLatin1Char('A'), QLatin1Char('B'), QLatin1Char('C')};
    EXPECT_EQ(TString::Array2Int(abc, 1), 66 + 67 * 65536);
    EXPECT_EQ(TString::Array2Int(abc, 0), 0);
    EXPECT_EQ(TString::Array2Int({}, 0), 0);
    EXPECT_EQ(TString::Array2String(abc, 1), QStringLiteral("BC"));
    EXPECT_EQ(TString::Array2String(abc, 3), QString());
    EXPECT_EQ(TString::Array2String(abc, -1), QString());
}

TEST(StringCLListsTest, NumberTexts)
{
    struct Case {
        QString Actual;
        const char* Expected;
    };
    const Case cases[] = {
        {TString::FormatNumber(-5, 6), "0000-5"},
        {TString::FormatNumber(1234567, 3), "1234567"},
        {TString::FormatCompleteNumber(123, 2), "000123/002"},
        {TString::FormatCompleteNumber(12345, 1, false, QLatin1Char('/')), "012345/001"},
        {TString::FormatCompleteNumber(12345, 0, true, QLatin1Char('/')), "012345    "},
        {TString::FormatCompleteNumber(12345, 0, false, QLatin1Char('/')), "012345"},
        {TString::FormatCompleteNumber(1234567, 1000, false, QLatin1Char('/')), "1234567/1000"},
        {TString::LeadingZeros(3, 5), "005"},
        {TString::LeadingZeros(3, 12345), "345"},
        {TString::LeadingZeros(4, -5), "0005"},   // "-0005" cut to its last four
        {TString::LeadingZeros(5, QStringLiteral("12")), "00012"},
        {TString::LeadingZeros(3, QStringLiteral("a b")), "a0b"},
        {TString::LeadingZeros(2, QStringLiteral("a b")), " b"},
        {TString::LeftPadStr(QStringLiteral("12"), QLatin1Char('0'), 5), "00012"},
        {TString::LeftPadStr(QStringLiteral("123456"), QLatin1Char('0'), 5), "12345"},
        {TString::QXIntToStrNoZero(0), ""},
        {TString::QXIntToStrNoZero(-3), "-3"},
        {TString::VarToStrDef(Variant::Null(), QStringLiteral("d")), "d"},
        {TString::VarToStrDef(Variant(), QStringLiteral("d")), ""},
        {TString::VarToStrDef(Variant(12), QStringLiteral("d")), "12"},
        {TString::ModalResultToText(2), "mrCancel"},
        {TString::ModalResultToText(8), "mrAll"},
        {TString::ModalResultToText(0), "mrNotDefined=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expected);
        EXPECT_EQ(c.Actual, QLatin1String(c.Expected));
    }
}

TEST(StringCLListsTest, UnformatCompleteNumber)
{
    struct Case {
        const char* Text;
        bool Ok;
        int Reference;
        int Guest;
    };
    const Case cases[] = {
        {"012345/001", true, 12345, 1}, {"12345", true, 12345, 0},   {"12345/", false, 12345, -1},
        {"abc", false, -1, 0},          {" 12 / 3 ", true, 12, 3},   {"1/23456", true, 1, 2345},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        int reference = 99, guest = 99;
        EXPECT_EQ(TString::UnformatCompleteNumber(QLatin1String(c.Text), reference, guest), c.Ok);
        EXPECT_EQ(reference, c.Reference);
        EXPECT_EQ(guest, c.Guest);
    }
}

} // namespace

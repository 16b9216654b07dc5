#include "Platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

TEST(Trim, RemovesCodesUpToBlankAtTheEndsOnly)
{
    struct TCase {
        QString Text, Both, Left, Right;
    };
    const QString inner = QStringLiteral("a b");
    const TCase cases[] = {
        {QStringLiteral(" \t\r\na b\x01 "), inner, QStringLiteral("a b\x01 "), QStringLiteral(" \t\r\na b")},
        {QStringLiteral("\u00A0x\u00A0"), QStringLiteral("\u00A0x\u00A0"), QStringLiteral("\u00A0x\u00A0"),
         QStringLiteral("\u00A0x\u00A0")},   // a no-break space is not trimmed
        {QString(QChar(0)) + QStringLiteral("z"), QStringLiteral("z"), QStringLiteral("z"), QString(QChar(0)) + QStringLiteral("z")},
        {QStringLiteral("   "), QString(), QString(), QString()},
        {QString(), QString(), QString(), QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        EXPECT_EQ(Trim(c.Text), c.Both);
        EXPECT_EQ(TrimLeft(c.Text), c.Left);
        EXPECT_EQ(TrimRight(c.Text), c.Right);
    }
}

TEST(UpperCase, ChangesAsciiLettersOnly)
{
    EXPECT_EQ(UpperCase(QStringLiteral("abc æøå 1z")), QStringLiteral("ABC æøå 1Z"));
    EXPECT_EQ(LowerCase(QStringLiteral("ABC ÆØÅ 1Z")), QStringLiteral("abc ÆØÅ 1z"));
}

TEST(CompareText, AsciiCaseInsensitive)
{
    struct TCase {
        const char* A;
        const char* B;
        int Sign;
    };
    const TCase cases[] = {
        {"abc", "ABC", 0}, {"abc", "ABD", -1}, {"b", "A", 1}, {"ab", "abc", -1}, {"", "", 0},
        {"æ", "Æ", 1},   // outside ASCII the case counts
        {"a_", "aB", 1},   // letters compare upper-cased, so '_' sorts after them
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.A << " / " << c.B);
        const int r = CompareText(QString::fromUtf8(c.A), QString::fromUtf8(c.B));
        EXPECT_EQ((r > 0) - (r < 0), c.Sign);
        EXPECT_EQ(SameText(QString::fromUtf8(c.A), QString::fromUtf8(c.B)), c.Sign == 0);
    }
}

TEST(AnsiCompareText, LocaleAwareAndCaseInsensitive)
{
    EXPECT_TRUE(AnsiSameText(QStringLiteral("æøå"), QStringLiteral("ÆØÅ")));
    EXPECT_TRUE(AnsiSameText(QStringLiteral("Hotel"), QStringLiteral("hOTEL")));
    EXPECT_FALSE(AnsiSameText(QStringLiteral("Hotel"), QStringLiteral("Hostel")));
    EXPECT_LT(AnsiCompareText(QStringLiteral("a"), QStringLiteral("B")), 0);
    EXPECT_GT(AnsiCompareText(QStringLiteral("b"), QStringLiteral("A")), 0);
    EXPECT_EQ(AnsiCompareText(QStringLiteral("Ab"), QStringLiteral("aB")), 0);
}

TEST(AnsiCompareStr, LocaleAwareAndCaseSensitive)
{
    EXPECT_NE(AnsiCompareStr(QStringLiteral("a"), QStringLiteral("A")), 0);
    EXPECT_LT(AnsiCompareStr(QStringLiteral("a"), QStringLiteral("B")), 0);   // not code order
    EXPECT_LT(AnsiCompareStr(QStringLiteral("abc"), QStringLiteral("abd")), 0);
    EXPECT_EQ(AnsiCompareStr(QStringLiteral("abc"), QStringLiteral("abc")), 0);
}

TEST(QuotedStr, DoublesTheQuote)
{
    EXPECT_EQ(QuotedStr(QStringLiteral("o'neil")), QStringLiteral("'o''neil'"));
    EXPECT_EQ(QuotedStr(QString()), QStringLiteral("''"));
    EXPECT_EQ(QuotedStr(QStringLiteral("say \"hi\""), QLatin1Char('"')), QStringLiteral("\"say \"\"hi\"\"\""));
}

TEST(AnsiDequotedStr, ReversesQuotedStrAndLeavesOtherTextAlone)
{
    struct TCase {
        QString Text;
        QString Expected;
    };
    const TCase cases[] = {
        {QStringLiteral("'abc'"), QStringLiteral("abc")},
        {QStringLiteral("'o''neil'"), QStringLiteral("o'neil")},
        {QStringLiteral("abc"), QStringLiteral("abc")},
        {QStringLiteral("'abc"), QStringLiteral("'abc")},    // not closed
        {QStringLiteral("'ab'cd"), QStringLiteral("ab")},     // text after the closing quote is dropped
        {QStringLiteral("''"), QString()},
        {QString(), QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        EXPECT_EQ(AnsiDequotedStr(c.Text), c.Expected);
    }
    EXPECT_EQ(AnsiDequotedStr(QStringLiteral("\"a\"\"b\""), QLatin1Char('"')), QStringLiteral("a\"b"));
}

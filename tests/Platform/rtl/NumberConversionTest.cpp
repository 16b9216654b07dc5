#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "tests/support/TestFormatSettings.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

template <typename F>
QString ConvertErrorText(F&& f)
{
    try {
        f();
    } catch (const EConvertError& e) {
        return e.Message();
    }
    return QStringLiteral("<no EConvertError>");
}

}   // namespace

TEST(StrToInt, AcceptsWhatThePlatformAccepts)
{
    struct TCase {
        const char* Text;
        int Value;
    };
    const TCase cases[] = {
        {"123", 123},      {" 42", 42},          {"-17", -17},          {"+5", 5},
        {"007", 7},        {"$FF", 255},         {"0xFF", 255},         {"0XfF", 255},
        {"xA", 10},        {"-$10", -16},        {"$FFFFFFFF", -1},     {"$80000000", std::numeric_limits<int>::min()},
        {"2147483647", 2147483647},              {"-2147483648", std::numeric_limits<int>::min()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        int v = 0;
        EXPECT_TRUE(TryStrToInt(QString::fromUtf8(c.Text), v));
        EXPECT_EQ(v, c.Value);
        EXPECT_EQ(StrToInt(QString::fromUtf8(c.Text)), c.Value);
    }
}

TEST(StrToInt, RejectsEverythingElseWithThePlatformMessage)
{
    const char* bad[] = {"", " ", "12 ", "1 2", "1.5", "abc", "0x", "$", "1e3", "- 5", "2147483648",
                         "-2147483649", "$100000000", "١٢", "12abc", "+"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        const QString s = QString::fromUtf8(text);
        int v = 0;
        EXPECT_FALSE(TryStrToInt(s, v));
        EXPECT_EQ(StrToIntDef(s, -99), -99);
        EXPECT_EQ(ConvertErrorText([&] { StrToInt(s); }), QStringLiteral("'%1' is not a valid integer value").arg(s));
    }
}

TEST(StrToInt64, FullRange)
{
    EXPECT_EQ(StrToInt64(QStringLiteral("9223372036854775807")), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(StrToInt64(QStringLiteral("-9223372036854775808")), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(StrToInt64(QStringLiteral("3000000000")), 3000000000LL);
    EXPECT_EQ(StrToInt64(QStringLiteral("$FFFFFFFFFFFFFFFF")), -1);
    EXPECT_EQ(StrToInt64(QStringLiteral("$FFFFFFFF")), 4294967295LL);
    EXPECT_EQ(StrToInt64Def(QStringLiteral("9223372036854775808"), 5), 5);
    EXPECT_EQ(ConvertErrorText([] { StrToInt64(QStringLiteral("x1g")); }), QStringLiteral("'x1g' is not a valid integer value"));
}

TEST(IntToStr, DecimalAndHex)
{
    EXPECT_EQ(IntToStr(-5), QStringLiteral("-5"));
    EXPECT_EQ(IntToStr(std::numeric_limits<int64_t>::min()), QStringLiteral("-9223372036854775808"));
    EXPECT_EQ(IntToStr(std::numeric_limits<int64_t>::max()), QStringLiteral("9223372036854775807"));
    EXPECT_EQ(IntToStr(0), QStringLiteral("0"));
    EXPECT_EQ(IntToStr(1000000), QStringLiteral("1000000"));
    EXPECT_EQ(IntToStr(-10), QStringLiteral("-10"));
    EXPECT_EQ(IntToHex(255, 4), QStringLiteral("00FF"));
    EXPECT_EQ(IntToHex(0x1234ABCD, 2), QStringLiteral("1234ABCD"));
    EXPECT_EQ(IntToHex(-1, 2), QStringLiteral("FFFFFFFFFFFFFFFF"));
    EXPECT_EQ(BoolToStr(true), QStringLiteral("-1"));
    EXPECT_EQ(BoolToStr(false), QStringLiteral("0"));
    EXPECT_EQ(BoolToStr(true, true), QStringLiteral("True"));
    EXPECT_EQ(BoolToStr(false, true), QStringLiteral("False"));
}

TEST(StrToFloat, UsesTheDecimalSeparatorOnly)
{
    struct TCase {
        const char* Text;
        bool Danish;
        double Value;
    };
    const TCase good[] = {
        {"1.5", false, 1.5},     {" 1.5 ", false, 1.5},  {"-1.5e3", false, -1500}, {"1E-2", false, 0.01},
        {".5", false, 0.5},      {"5.", false, 5},       {"+2", false, 2},         {"0.1", false, 0.1},
        {"1,5", true, 1.5},      {"-0,25E+1", true, -2.5}, {"1e-400", false, 0},
        {"123456789012345678901234567890", false, 123456789012345678901234567890.0},
    };
    for (const TCase& c : good) {
        SCOPED_TRACE(c.Text);
        const TFormatSettings fs = c.Danish ? DanishLikeSettings() : UsSettings();
        EXPECT_EQ(StrToFloat(QString::fromUtf8(c.Text), fs), c.Value);
    }
    const TCase bad[] = {
        {"1,5", false, 0}, {"1,234.5", false, 0}, {"", false, 0}, {"abc", false, 0}, {"1e", false, 0},
        {"e5", false, 0},  {".", false, 0},       {"1.5", true, 0}, {"1.234,5", true, 0}, {"1e400", false, 0},
        {"1.5x", false, 0}, {"- 1", false, 0},
    };
    for (const TCase& c : bad) {
        SCOPED_TRACE(c.Text);
        const TFormatSettings fs = c.Danish ? DanishLikeSettings() : UsSettings();
        const QString s = QString::fromUtf8(c.Text);
        double v = 0;
        EXPECT_FALSE(TryStrToFloat(s, v, fs));
        EXPECT_EQ(StrToFloatDef(s, 7.5, fs), 7.5);
        EXPECT_EQ(ConvertErrorText([&] { StrToFloat(s, fs); }), QStringLiteral("'%1' is not a valid floating point value").arg(s));
    }
}

TEST(StrToCurr, ExactDecimalRoundedHalvesToEven)
{
    struct TCase {
        const char* Text;
        int64_t Raw;
    };
    const TCase cases[] = {
        {"1.5", 15000},
        {"1.23455", 12346},    // 12345.5 ten-thousandths: to even
        {"1.23445", 12344},
        {"1.234450001", 12345},
        {"-0.00005", 0},
        {"0.00015", 2},
        {"0.000049999", 0},
        {"1e3", 10000000},
        {"12.5E-1", 12500},
        {"0.00000000000001", 0},
        {"922337203685477.5807", std::numeric_limits<int64_t>::max()},
        {"-922337203685477.5808", std::numeric_limits<int64_t>::min()},
        {"000000000000000000000001", 10000},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(StrToCurr(QString::fromUtf8(c.Text), UsSettings()).Raw(), c.Raw);
    }
    EXPECT_EQ(StrToCurr(QStringLiteral("1234,56"), DanishLikeSettings()).Raw(), 12345600);
    EXPECT_EQ(StrToCurrDef(QStringLiteral("922337203685477.5808"), Currency(3), UsSettings()), Currency(3));
    EXPECT_EQ(StrToCurrDef(QStringLiteral("1e15"), Currency(3), UsSettings()), Currency(3));
    EXPECT_EQ(ConvertErrorText([] { StrToCurr(QStringLiteral("1.234,56"), UsSettings()); }),
              QStringLiteral("'1.234,56' is not a valid floating point value"));
}

TEST(StrToBool, NamesAndNumbers)
{
    struct TCase {
        const char* Text;
        bool Value;
    };
    const TCase cases[] = {
        {"True", true}, {"TRUE", true}, {"false", false}, {"False", false},
        {"0", false},   {"1", true},    {"-1", true},     {"2", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(StrToBool(QString::fromUtf8(c.Text)), c.Value);
    }
    EXPECT_TRUE(StrToBoolDef(QStringLiteral("yes"), true));
    EXPECT_FALSE(StrToBoolDef(QStringLiteral("yes"), false));
    EXPECT_EQ(ConvertErrorText([] { StrToBool(QStringLiteral("yes")); }), QStringLiteral("'yes' is not a valid boolean value"));
}

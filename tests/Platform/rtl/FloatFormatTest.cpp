#include "Platform/rtl/FormatMasks.h"
#include "Platform/rtl/SysUtils.h"
#include "tests/support/TestFormatSettings.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

struct TMaskCase {
    const char* Mask;
    double Value;
    const char* Expected;
};

void CheckMasks(const TMaskCase* cases, size_t count, const TFormatSettings& fs)
{
    for (size_t i = 0; i < count; ++i) {
        const TMaskCase& c = cases[i];
        SCOPED_TRACE(QStringLiteral("FormatFloat(\"%1\", %2)").arg(QString::fromUtf8(c.Mask)).arg(c.Value, 0, 'g', 17).toStdString());
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.Mask), c.Value, fs), QString::fromUtf8(c.Expected));
    }
}

}   // namespace

TEST(FormatFloat, PlatformReferenceTable)
{
    const TMaskCase cases[] = {
        {"", 1234, "1234"},           {"", -1234, "-1234"},          {"", 0.5, "0.5"},          {"", 0, "0"},
        {"0", 1234, "1234"},          {"0", -1234, "-1234"},         {"0", 0.5, "1"},           {"0", 0, "0"},
        {"0.00", 1234, "1234.00"},    {"0.00", -1234, "-1234.00"},   {"0.00", 0.5, "0.50"},     {"0.00", 0, "0.00"},
        {"#.##", 1234, "1234"},       {"#.##", -1234, "-1234"},      {"#.##", 0.5, ".5"},       {"#.##", 0, ""},
        {"#,##0.00", 1234, "1,234.00"}, {"#,##0.00", -1234, "-1,234.00"}, {"#,##0.00", 0.5, "0.50"}, {"#,##0.00", 0, "0.00"},
        {"#,##0.00;(#,##0.00)", 1234, "1,234.00"}, {"#,##0.00;(#,##0.00)", -1234, "(1,234.00)"},
        {"#,##0.00;(#,##0.00)", 0.5, "0.50"},      {"#,##0.00;(#,##0.00)", 0, "0.00"},
        {"#,##0.00;;Zero", 1234, "1,234.00"},      {"#,##0.00;;Zero", -1234, "-1,234.00"},
        {"#,##0.00;;Zero", 0.5, "0.50"},           {"#,##0.00;;Zero", 0, "Zero"},
        {"0.000E+00", 1234, "1.234E+03"}, {"0.000E+00", -1234, "-1.234E+03"},
        {"0.000E+00", 0.5, "5.000E-01"},  {"0.000E+00", 0, "0.000E+00"},
        {"#.###E-0", 1234, "1.234E3"},    {"#.###E-0", -1234, "-1.234E3"},
        {"#.###E-0", 0.5, "5E-1"},        {"#.###E-0", 0, "0E0"},
    };
    CheckMasks(cases, std::size(cases), UsSettings());
}

TEST(FormatFloat, GroupingDecimalsAndLiterals)
{
    const TMaskCase cases[] = {
        {"###,##0.00", 1234567.891, "1,234,567.89"},
        {"###,##0.00", 12.3, "12.30"},
        {"0.####", 1.5, "1.5"},
        {"0.####", 2.0, "2"},
        {"0.0#", 3.14159, "3.14"},
        {"#,##0", 999999.5, "1,000,000"},
        {"#,##0", 100, "100"},
        {"00000", 42, "00042"},
        {"0", 1234567, "1234567"},           // more digits than placeholders
        {".00", 12.5, "12.50"},              // no integral placeholder at all
        {"(###) ###-####", 5551234567.0, "(555) 123-4567"},
        {"0.00 'kr.'", 12.5, "12.50 kr."},
        {"\"#\"0", 7, "#7"},                  // quoted placeholder characters are literal
        {"\"$\"0.00", -5, "-$5.00"},          // the sign goes in front of everything
        {"0.00 x", -0.001, "0.00 x"},         // rounded to zero: no minus sign
        {",0.00;-,0.00", 1234.5, "1,234.50"},
        {",0.00;-,0.00", -1234.5, "-1,234.50"},
        {"0.00;(0.00);zero", 1.234, "1.23"},
        {"0.00;(0.00);zero", -1.5, "(1.50)"},
        {"0.00;(0.00);zero", 0, "zero"},
        {"0.00;(0.00);zero", -0.001, "zero"},  // rounds to zero: the zero section
        {"0.00;(0.00)", -0.001, "0.00"},       // ... or the positive one, never "-0.00"
        {"0.00;", -2.5, "-2.50"},              // empty negative section: positive one with '-'
        {"0.00E+00", 1234, "1.23E+03"},
        {"0.00E+00", 0.000123456, "1.23E-04"},
        {"0.00e-00", 1234, "1.23e03"},
        {"00.0E+0", 1234, "12.3E+2"},
        {"0E+0", 9.5, "1E+1"},
    };
    CheckMasks(cases, std::size(cases), UsSettings());
}

TEST(FormatFloat, UsesTheSeparatorsOfTheSettings)
{
    const TMaskCase cases[] = {
        {"###,##0.00", 1234567.891, "1.234.567,89"},
        {"#,##0.00;(#,##0.00)", -1234.5, "(1.234,50)"},
        {"0.0", 0.25, "0,3"},
        {"0.00E+00", 1234, "1,23E+03"},
        {"#,##0", 1234, "1.234"},
    };
    CheckMasks(cases, std::size(cases), DanishLikeSettings());
}

// The value is first written with 18 significant digits and that text is rounded:
// 2.675 is 2.67499999999999982.. and stays below the half, while 1.3085 is
// 1.30849999999999999645.. whose 18-digit text 1.30850000000000000 rounds up.
TEST(FormatFloat, RoundsTheEighteenDigitTextHalfAwayFromZero)
{
    const TMaskCase cases[] = {
        {"0.00", 2.675, "2.67"},
        {"0.000", 1.3085, "1.309"},
        {"0.00", 1.005, "1.00"},
        {"0.00", 0.125, "0.13"},
        {"0.00", -0.125, "-0.13"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0", 3.5, "4"},
        {"0.0", 0.05, "0.1"},
        {"0.00", 0.995, "0.99"},
        {"0.00", 9.995, "9.99"},
        {"0.00", 99.995, "100.00"},
    };
    CheckMasks(cases, std::size(cases), UsSettings());
}

TEST(FormatCurr, RoundsTheExactValue)
{
    const TFormatSettings us = UsSettings();
    EXPECT_EQ(FormatCurr(QStringLiteral("0.00"), Currency::FromRaw(26750), us), QStringLiteral("2.68"));
    EXPECT_EQ(FormatCurr(QStringLiteral("0.00"), Currency::FromRaw(-26750), us), QStringLiteral("-2.68"));
    EXPECT_EQ(FormatCurr(QStringLiteral("#,##0.00"), Currency::FromRaw(9223372036854775807LL), us),
              QStringLiteral("922,337,203,685,477.58"));
    EXPECT_EQ(FormatCurr(QStringLiteral("0.00;(0.00);nil"), Currency::FromRaw(-40), us), QStringLiteral("nil"));
    EXPECT_EQ(FormatCurr(QStringLiteral("###,##0.00"), Currency(1234567.89), DanishLikeSettings()), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(FormatCurr(QString(), Currency::FromRaw(12345), us), QStringLiteral("1.2345"));
}

TEST(FloatToStr, GeneralFormWithFifteenDigits)
{
    struct TCase {
        double Value;
        const char* Expected;
    };
    const TCase cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1.5, "1.5"},
        {-1.5, "-1.5"},
        {100, "100"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {1.5e-7, "1.5E-7"},
        {1e14, "100000000000000"},
        {1e15, "1E15"},
        {123456789012345678.0, "1.23456789012346E17"},
        {-2.5e300, "-2.5E300"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Expected);
        EXPECT_EQ(FloatToStr(c.Value, UsSettings()), QString::fromUtf8(c.Expected));
    }
    EXPECT_EQ(FloatToStr(1.5, DanishLikeSettings()), QStringLiteral("1,5"));
    EXPECT_EQ(FloatToStr(123456789012345678.0, DanishLikeSettings()), QStringLiteral("1,23456789012346E17"));
}

TEST(FloatToStrF, EachFormat)
{
    struct TCase {
        double Value;
        TFloatFormat Format;
        int Precision;
        int Digits;
        bool Danish;
        const char* Expected;
    };
    using F = TFloatFormat;
    const TCase cases[] = {
        {1234.5678, F::ffFixed, 15, 2, false, "1234.57"},
        {1234.5678, F::ffFixed, 15, 0, false, "1235"},
        {0.5, F::ffFixed, 15, 0, false, "1"},
        {-0.001, F::ffFixed, 15, 2, false, "0.00"},
        {2.675, F::ffFixed, 15, 2, false, "2.67"},
        {1234.5678, F::ffNumber, 15, 2, false, "1,234.57"},
        {1234.5678, F::ffNumber, 15, 2, true, "1.234,57"},
        {-1234567.5, F::ffNumber, 15, 1, false, "-1,234,567.5"},
        {1234.5, F::ffExponent, 4, 2, false, "1.235E+03"},
        {-0.00012, F::ffExponent, 3, 3, false, "-1.20E-004"},
        {0, F::ffExponent, 3, 2, false, "0.00E+00"},
        {1234.5, F::ffGeneral, 4, 0, false, "1235"},
        {12345, F::ffGeneral, 4, 0, false, "1.235E4"},
        {1234.5678, F::ffCurrency, 15, 2, false, "$1,234.57"},
        {-1234.5678, F::ffCurrency, 15, 2, false, "($1,234.57)"},
        {1234.5678, F::ffCurrency, 15, 2, true, "kr. 1.234,57"},
        {-1234.5678, F::ffCurrency, 15, 2, true, "kr. -1.234,57"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Expected);
        EXPECT_EQ(FloatToStrF(c.Value, c.Format, c.Precision, c.Digits, c.Danish ? DanishLikeSettings() : UsSettings()),
                  QString::fromUtf8(c.Expected));
    }
}

TEST(FloatToStrF, AllSixteenNegativeCurrencyFormats)
{
    const char* expected[16] = {"($1.50)", "-$1.50", "$-1.50", "$1.50-", "(1.50$)", "-1.50$", "1.50-$", "1.50$-",
                                "-1.50 $", "-$ 1.50", "1.50 $-", "$ 1.50-", "$ -1.50", "1.50- $", "($ 1.50)", "(1.50 $)"};
    TFormatSettings fs = UsSettings();
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        fs.NegCurrFormat = i;
        EXPECT_EQ(FloatToStrF(-1.5, TFloatFormat::ffCurrency, 15, 2, fs), QString::fromUtf8(expected[i]));
    }
    const char* positive[4] = {"$1.50", "1.50$", "$ 1.50", "1.50 $"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        fs.CurrencyFormat = i;
        EXPECT_EQ(FloatToStrF(1.5, TFloatFormat::ffCurrency, 15, 2, fs), QString::fromUtf8(positive[i]));
    }
}

TEST(CurrToStr, ExactValueWithUpToFourDecimals)
{
    struct TCase {
        int64_t Raw;
        const char* Expected;
    };
    const TCase cases[] = {
        {12345678, "1234.5678"},
        {20000, "2"},
        {-5000, "-0.5"},
        {1, "0.0001"},
        {0, "0"},
        {9223372036854775807LL, "922337203685477.5807"},
        {-9223372036854775807LL - 1, "-922337203685477.5808"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Expected);
        EXPECT_EQ(CurrToStr(Currency::FromRaw(c.Raw), UsSettings()), QString::fromUtf8(c.Expected));
    }
    EXPECT_EQ(CurrToStr(Currency::FromRaw(12345678), DanishLikeSettings()), QStringLiteral("1234,5678"));
}

TEST(CurrToStrF, RoundsHalvesAwayFromZero)
{
    const TFormatSettings us = UsSettings();
    EXPECT_EQ(CurrToStrF(Currency::FromRaw(26750), TFloatFormat::ffFixed, 2, us), QStringLiteral("2.68"));
    EXPECT_EQ(CurrToStrF(Currency::FromRaw(-26750), TFloatFormat::ffFixed, 2, us), QStringLiteral("-2.68"));
    EXPECT_EQ(CurrToStrF(Currency::FromRaw(-5), TFloatFormat::ffFixed, 2, us), QStringLiteral("0.00"));
    EXPECT_EQ(CurrToStrF(Currency(1234.5), TFloatFormat::ffNumber, 2, us), QStringLiteral("1,234.50"));
    EXPECT_EQ(CurrToStrF(Currency(-1234.5), TFloatFormat::ffCurrency, 2, DanishLikeSettings()), QStringLiteral("kr. -1.234,50"));
    EXPECT_EQ(CurrToStrF(Currency(7), TFloatFormat::ffFixed, 6, us), QStringLiteral("7.000000"));
}

// A mask read once writes each value as FormatFloat and FormatCurr do, whatever the values
// before it took (sections, rounding to zero, the general form) and under each settings.
TEST(FloatMask, ReadOnceWritesEachValueAsFormatFloat)
{
    const TFloatMask sections(QStringLiteral("#,##0.00;(#,##0.00);'nil'"));
    const TFormatSettings us = UsSettings();
    const TFormatSettings danish = DanishLikeSettings();
    const struct {
        double Value;
        const char* Us;
        const char* Danish;
    } values[] = {
        {1234.5, "1,234.50", "1.234,50"}, {-0.001, "nil", "nil"}, {-1234.5, "(1,234.50)", "(1.234,50)"},
        {0, "nil", "nil"},                {0.125, "0.13", "0,13"}, {1e19, "1E19", "1E19"},
        {-2.5, "(2.50)", "(2,50)"},
    };
    for (const auto& v : values) {
        SCOPED_TRACE(v.Value);
        EXPECT_EQ(sections.Format(v.Value, us), QString::fromUtf8(v.Us));
        EXPECT_EQ(sections.Format(v.Value, danish), QString::fromUtf8(v.Danish));
    }
    EXPECT_EQ(sections.Format(Currency::FromRaw(12345678), us), QStringLiteral("1,234.57"));
    EXPECT_EQ(sections.Format(Currency::FromRaw(-40), us), QStringLiteral("nil"));
    EXPECT_EQ(sections.Format(Currency::FromRaw(-26750), us), QStringLiteral("(2.68)"));
    EXPECT_EQ(sections.Format(Currency(), us), QStringLiteral("nil"));

    const TFloatMask scientific(QStringLiteral("0.00E+00"));
    EXPECT_EQ(scientific.Format(1234.0, us), QStringLiteral("1.23E+03"));
    EXPECT_EQ(scientific.Format(0.000123456, us), QStringLiteral("1.23E-04"));
    EXPECT_EQ(scientific.Format(0.0, us), QStringLiteral("0.00E+00"));
    EXPECT_EQ(scientific.Format(-9.999, us), QStringLiteral("-1.00E+01"));
}

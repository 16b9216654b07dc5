#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "tests/support/TestFormatSettings.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <limits>

namespace {

struct TFormatCase {
    const char* Fmt;
    TVarRecs Args;
    const char* Expected;
};

void CheckFormats(const std::vector<TFormatCase>& cases, const TFormatSettings& fs)
{
    for (const TFormatCase& c : cases) {
        SCOPED_TRACE(c.Fmt);
        try {
            EXPECT_EQ(Format(QString::fromUtf8(c.Fmt), c.Args, fs), QString::fromUtf8(c.Expected));
        } catch (const Exception& e) {
            ADD_FAILURE() << "raised: " << e.what();
        }
    }
}

}   // namespace

TEST(Format, IndexedAndSequentialArguments)
{
    CheckFormats({
                     {"%0:s on period: %1:s to %2:s", {"Departure", "01-03-2026", "31-03-2026"},
                      "Departure on period: 01-03-2026 to 31-03-2026"},
                     {"Page %0:s of %1:s", {"1", "3"}, "Page 1 of 3"},
                     {"%1:s %0:s", {"a", "b"}, "b a"},
                     {"%1:s %s", {"a", "b", "c"}, "b c"},   // an index moves the next position
                     {"%0:s-%0:s", {"x"}, "x-x"},
                     {"%s%%", {"50"}, "50%"},
                     {"100%%", {}, "100%"},
                     {"%s", {QChar(u'å')}, "å"},
                     {"%s|%s", {'c', QStringLiteral("ü")}, "c|ü"},
                     {"no specifiers", {1, 2}, "no specifiers"},
                 },
                 UsSettings());
}

TEST(Format, WidthPrecisionAndJustification)
{
    CheckFormats({
                     {"%8.3d", {5}, "     005"},
                     {"%.3d", {-5}, "-005"},
                     {"%-5s|", {"ab"}, "ab   |"},
                     {"%5s|", {"ab"}, "   ab|"},
                     {"%2s|", {"abcd"}, "abcd|"},   // width never cuts
                     {"%.2s|", {"abcd"}, "ab|"},    // precision does, for strings
                     {"%*d", {5, 42}, "   42"},
                     {"%-*d|", {4, 7}, "7   |"},
                     {"%*.*f", {8, 1, 3.14159}, "     3.1"},
                     {"%1:*d", {0, 3, 9}, "  9"},
                     {"%D", {12}, "12"},   // type letters in either case
                 },
                 UsSettings());
    // The largest width and precision allowed.
    EXPECT_EQ(Format(QStringLiteral("%4096s"), {"a"}, UsSettings()), QString(4095, u' ') + u'a');
    EXPECT_EQ(Format(QStringLiteral("%.4096d"), {7}, UsSettings()), QString(4095, u'0') + u'7');
}

TEST(Format, IntegerTypes)
{
    CheckFormats({
                     {"%d", {-42}, "-42"},
                     {"%d", {std::numeric_limits<int64_t>::min()}, "-9223372036854775808"},
                     {"%d", {std::numeric_limits<uint64_t>::max()}, "18446744073709551615"},
                     {"%u", {-1}, "4294967295"},   // a 32-bit argument is read as unsigned 32-bit
                     {"%x", {255}, "FF"},
                     {"%.4x", {255}, "00FF"},
                     {"%x", {-1}, "FFFFFFFF"},
                     {"%x", {(long long)-1}, "FFFFFFFFFFFFFFFF"},
                     {"%p", {reinterpret_cast<const void*>(uintptr_t(0x1234ABCD))},
                      sizeof(void*) == 8 ? "000000001234ABCD" : "1234ABCD"},
                 },
                 UsSettings());
}

TEST(Format, FloatTypesWithDoubleAndCurrency)
{
    CheckFormats({
                     {"%.2f", {3.14159}, "3.14"},
                     {"%.2f", {Currency(3.14159)}, "3.14"},
                     {"%f", {2.0}, "2.00"},
                     {"%.0f", {2.5}, "3"},
                     {"%.2f", {2.675}, "2.67"},                         // the double lies below the half
                     {"%.2f", {Currency::FromRaw(26750)}, "2.68"},      // the Currency is exactly the half
                     {"%e", {1234.5}, "1.23450000000000E+003"},
                     {"%.3e", {-1234.5}, "-1.23E+003"},
                     {"%g", {1234.5}, "1234.5"},
                     {"%g", {0.1}, "0.1"},
                     {"%n", {1234567.891}, "1,234,567.89"},
                     {"%.0n", {1234567.891}, "1,234,568"},
                     {"%m", {1234.5}, "$1,234.50"},
                     {"%m", {-1234.5}, "($1,234.50)"},
                     {"%.0m", {Currency(99.5)}, "$100"},
                     {"%10.2f|", {-1.5}, "     -1.50|"},
                 },
                 UsSettings());
}

TEST(Format, FloatTypesUnderDanishLikeSettings)
{
    TFormatSettings fs = DanishLikeSettings();
    CheckFormats({
                     {"%n", {1234567.891}, "1.234.567,89"},
                     {"%m", {1234.5}, "kr. 1.234,50"},
                     {"%m", {-1234.5}, "kr. -1.234,50"},
                     {"%m", {Currency(-0.5)}, "kr. -0,50"},
                     {"%.2f", {3.14159}, "3,14"},
                 },
                 fs);
    fs.CurrencyDecimals = 0;
    EXPECT_EQ(Format(QStringLiteral("%m"), {1234.5}, fs), QStringLiteral("kr. 1.235"));
}

TEST(Format, BadFormatsAndArgumentsRaiseConvertError)
{
    struct TBadCase {
        const char* Fmt;
        TVarRecs Args;
        const char* Message;
    };
    const std::vector<TBadCase> cases = {
        {"%d", {"abc"}, "Format '%d' invalid or incompatible with argument"},
        {"%d", {1.5}, "Format '%d' invalid or incompatible with argument"},
        {"%d", {true}, "Format '%d' invalid or incompatible with argument"},
        {"%s", {5}, "Format '%s' invalid or incompatible with argument"},
        {"%s", {2.5}, "Format '%s' invalid or incompatible with argument"},
        {"%f", {1}, "Format '%f' invalid or incompatible with argument"},
        {"%x", {Currency(1)}, "Format '%x' invalid or incompatible with argument"},
        {"%p", {1}, "Format '%p' invalid or incompatible with argument"},
        {"%*d", {"w", 1}, "Format '%*d' invalid or incompatible with argument"},
        {"%z", {1}, "Format '%z' invalid or incompatible with argument"},
        {"%Ť", {1}, "Format '%Ť' invalid or incompatible with argument"},   // not read as 'd'
        {"50%", {}, "Format '50%' invalid or incompatible with argument"},
        {"%5", {1}, "Format '%5' invalid or incompatible with argument"},
        {"%s and %s", {"a"}, "No argument for format '%s and %s'"},
        {"%3:s", {"a"}, "No argument for format '%3:s'"},
        {"%d", {}, "No argument for format '%d'"},
        // a width or precision beyond a few thousand once built the text before failing
        {"%1000000000d", {42}, "Format '%1000000000d' invalid or incompatible with argument"},
        {"%1111111111s", {"a"}, "Format '%1111111111s' invalid or incompatible with argument"},
        {"%.2000000000d", {42}, "Format '%.2000000000d' invalid or incompatible with argument"},
        {"%*d", {100000000, 42}, "Format '%*d' invalid or incompatible with argument"},
        {"%4097x", {1}, "Format '%4097x' invalid or incompatible with argument"},
        // every directive is checked before the text is built
        {"%4000d%z", {1, 2}, "Format '%4000d%z' invalid or incompatible with argument"},
        {"%4000d %s", {1}, "No argument for format '%4000d %s'"},
        // the message quotes at most 31 characters of the format
        {"A rather long format text with %d", {"x"}, "Format 'A rather long format text with ' invalid or incompatible with argument"},
    };
    for (const TBadCase& c : cases) {
        SCOPED_TRACE(c.Fmt);
        try {
            Format(QString::fromUtf8(c.Fmt), c.Args, UsSettings());
            ADD_FAILURE() << "no exception";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.Message));
        }
    }
}

TEST(Format, ExceptionCreateFmtFormatsItsMessage)
{
    const Exception e(QStringLiteral("Table '%s' has %d rows"), {"Rooms", 12});
    EXPECT_EQ(e.Message(), QStringLiteral("Table 'Rooms' has 12 rows"));
}

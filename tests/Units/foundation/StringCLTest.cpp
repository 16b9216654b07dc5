// Typed dates, times and amounts, under fixed format settings and a fixed clock.
#include "Units/foundation/StringCL.h"
#include "tests/support/ScopedFormatSettings.h"

#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class StringCLDates : public ::testing::Test {
protected:
    void SetUp() override
    {
        TFormatSettings& fs = FormatSettings();
        fs.DateSeparator = QLatin1Char('-');
        fs.ShortDateFormat = QStringLiteral("dd-mm-yyyy");
        fs.TimeSeparator = QLatin1Char(':');
        fs.ShortTimeFormat = QStringLiteral("hh:nn");
        fs.LongTimeFormat = QStringLiteral("hh:nn:ss");
        fs.DecimalSeparator = QLatin1Char(',');
        fs.ThousandSeparator = QLatin1Char('.');
        fs.TwoDigitYearCenturyWindow = 50;
    }
    static TDateTime Today() { return EncodeDate(2026, 3, 20); }

    TScopedFormatSettings FSettings;
    TFixedClock FClock{EncodeDateTime(2026, 3, 20, 10, 15, 0, 0)};
};

TEST_F(StringCLDates, TheFixedClockIsWhatNowDateAndTimeRead)
{
    EXPECT_EQ(Date(), Today());
    EXPECT_NEAR(Time(), EncodeTime(10, 15, 0, 0), 1e-9);
    {
        TFixedClock later(EncodeDateTime(2031, 7, 1, 8, 0, 0, 0));
        EXPECT_EQ(Date(), EncodeDate(2031, 7, 1));
    }
    EXPECT_EQ(Date(), Today());   // the guard put the previous clock back
    SetClock([] { return TDateTime(EncodeDate(2040, 1, 2)); });
    EXPECT_EQ(Date(), EncodeDate(2040, 1, 2));
    ResetClock();
    EXPECT_GT(YearOf(Now()), 2000);   // the machine's clock again
    SetClock([] { return TDateTime(EncodeDateTime(2026, 3, 20, 10, 15, 0, 0)); });
}

TEST_F(StringCLDates, QualifyDateCompletesShortTexts)
{
    struct Case {
        const char* Typed;
        const char* Expected;
    };
    const Case cases[] = {
        {"15", "15-03-2026"},
        {" 15 ", "15-03-2026"},
        {"31", "31-03-2026"},
        {"0", ""},
        {"32", ""},
        {"x", ""},
        {"1503", "15-03-2026"},
        {"150326", "15-03-2026"},
        {"20260315", "15-03-2026"},
        {"15032026", "15-03-2026"},   // year 1503, month 20 is not a date
        {"20121005", "05-10-2012"},   // the year-first reading wins
        {"15.03.2026", "15-03-2026"},
        {"2026/03/15", "15-03-2026"},
        {"15-03-2026", "15-03-2026"},
        {"1234567", ""},
        {"", ""},
        {"99999999", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        EXPECT_EQ(TString::QualifyDate(Today(), QString::fromUtf8(c.Typed), QString()), QLatin1String(c.Expected));
    }
}

TEST_F(StringCLDates, QualifyDateUsesTheGivenSystemDateAndResultFormat)
{
    // April has 30 days.
    EXPECT_EQ(TString::QualifyDate(EncodeDate(2026, 4, 2), QStringLiteral("31"), QString()), QString());
    EXPECT_EQ(TString::QualifyDate(EncodeDate(2026, 4, 2), QStringLiteral("30"), QString()), QStringLiteral("30-04-2026"));
    EXPECT_EQ(TString::QualifyDate(EncodeDate(2031, 1, 5), QStringLiteral("1503"), QString()), QStringLiteral("15-03-2031"));
    EXPECT_EQ(TString::QualifyDate(Today(), QStringLiteral("1503"), QStringLiteral("yyyymmdd")), QStringLiteral("20260315"));
    EXPECT_EQ(FormatSettings().ShortDateFormat, QStringLiteral("dd-mm-yyyy"));
}

// Each text read first on the fixture's day, then on a day years later: what the clock
// completes follows the clock, however often the same text was read before.
TEST_F(StringCLDates, ShortDatesTakeTheYearOfTheClock)
{
    struct Case {
        const char* Typed;
        TDateTime Today, Later;
    };
    const Case cases[] = {
        {"1503", EncodeDate(2026, 3, 15), EncodeDate(2031, 3, 15)},
        {"15", EncodeDate(2026, 3, 15), EncodeDate(2031, 6, 15)},
        {"15-03", EncodeDate(2026, 3, 15), EncodeDate(2031, 3, 15)},
        // The century window: 50 years before this year.
        {"15-03-77", EncodeDate(1977, 3, 15), EncodeDate(2077, 3, 15)},
        {"15-03-77 14:30", EncodeDateTime(1977, 3, 15, 14, 30, 0, 0), EncodeDateTime(2077, 3, 15, 14, 30, 0, 0)},
        {"15-03-2077", EncodeDate(2077, 3, 15), EncodeDate(2077, 3, 15)},
        {"20770315", EncodeDate(2077, 3, 15), EncodeDate(2077, 3, 15)},
        {"150377", EncodeDate(2077, 3, 15), EncodeDate(2077, 3, 15)},
    };
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases)
            EXPECT_EQ(TString::ToDateTime(QString::fromUtf8(c.Typed)), c.Today) << c.Typed;
    {
        TFixedClock nextYears(EncodeDateTime(2031, 6, 1, 12, 0, 0, 0));
        for (const Case& c : cases)
            EXPECT_EQ(TString::ToDateTime(QString::fromUtf8(c.Typed)), c.Later) << c.Typed;
    }
    // A completed date is read again as the short format writes it: with two-digit years the
    // century window decides again.
    FormatSettings().ShortDateFormat = QStringLiteral("dd-mm-yy");
    EXPECT_EQ(TString::ToDateTime(QStringLiteral("15-03-2077")), EncodeDate(1977, 3, 15));
    TFixedClock nextYears(EncodeDateTime(2031, 6, 1, 12, 0, 0, 0));
    EXPECT_EQ(TString::ToDateTime(QStringLiteral("15-03-2077")), EncodeDate(2077, 3, 15));
}

TEST_F(StringCLDates, QualifyYearWidensTwoDigitYears)
{
    struct Case {
        const char* Typed;
        const char* Expected;
    };
    const Case cases[] = {
        {"26", "2026"}, {"1", "2001"},  {"50", "2050"}, {"51", "1951"}, {"99", "1999"},
        {"1999", "1999"}, {"1000", "1000"}, {"9999", "9999"}, {"0", ""}, {"100", ""},
        {"999", ""},    {"10000", ""},  {"-5", ""},     {"abc", ""},    {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        EXPECT_EQ(TString::QualifyYear(QLatin1String(c.Typed)), QLatin1String(c.Expected));
    }
}

// Stored days are read by hand: every eight-digit text must read as Qt's parser reads it,
// what follows the eighth character is ignored, and anything else is no day.
TEST(StringCLStoredDays, DayOf8ReadsAsQtReadsEightDigits)
{
    for (const char* text : {"20250314", "20240229", "19991231", "00010101"}) {
        const QString day = QString::fromLatin1(text);
        ASSERT_TRUE(QDate::fromString(day, QStringLiteral("yyyyMMdd")).isValid()) << text;
        EXPECT_EQ(TString::DayOf8(day), QDate::fromString(day, QStringLiteral("yyyyMMdd"))) << text;
    }
    EXPECT_EQ(TString::DayOf8(QStringLiteral("20250314 10:00")), QDate(2025, 3, 14));
    for (const char* text : {"20250229", "20251301", "20250000", "2025031", "", "2025-03-14", "2025031x", "x0250314"})
        EXPECT_FALSE(TString::DayOf8(QString::fromLatin1(text)).isValid()) << text;
}

TEST_F(StringCLDates, QualifyTimeCompletesToHoursAndMinutes)
{
    struct Case {
        const char* Typed;
        const char* Expected;
    };
    const Case cases[] = {
        {"9", "09:00"},       {"0", "00:00"},     {"23", "23:00"},    {"24", ""},
        {"x", "00:00"},       {"930", "09:30"},   {"960", ""},        {"1430", "14:30"},
        {"14.30", "14:30"},   {"14,30", "14:30"}, {" 14:30 ", "14:30"}, {"2460", ""},
        {"143015", "14:30"},  {"14:30:15", "14:30"}, {"14.30.15", "14:30"}, {"1234567", ""},
        {"", ""},             {"9:30", "09:30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        EXPECT_EQ(TString::QualifyTime(QLatin1String(c.Typed)), QLatin1String(c.Expected));
    }
}

TEST_F(StringCLDates, QualifyTimeLeavesTheProcessFormatSettingsAlone)
{
    const QString typed[] = {QStringLiteral("14.30"), QStringLiteral("143015"), QStringLiteral("14:30:15"),
                             QStringLiteral("930")};
    for (const QString& t : typed)
        EXPECT_FALSE(TString::QualifyTime(t).isEmpty()) << qPrintable(t);
    EXPECT_EQ(FormatSettings().LongTimeFormat, QStringLiteral("hh:nn:ss"));
    EXPECT_EQ(FormatSettings().ShortTimeFormat, QStringLiteral("hh:nn"));
    EXPECT_GE(TString::ToTime(QStringLiteral("143015")), 0.0);
    EXPECT_EQ(FormatSettings().LongTimeFormat, QStringLiteral("hh:nn:ss"));
}

TEST_F(StringCLDates, QualifyTimeWritesTheCurrentTimeSeparator)
{
    FormatSettings().TimeSeparator = QLatin1Char('.');
    EXPECT_EQ(TString::QualifyTime(QStringLiteral("1430")), QStringLiteral("14.30"));
    EXPECT_EQ(TString::QualifyTime(QStringLiteral("14:30")), QStringLiteral("14.30"));
    EXPECT_NEAR(TString::ToTime(QStringLiteral("930")), EncodeTime(9, 30, 0, 0), 1e-9);
}

TEST_F(StringCLDates, QualifyDateTimeJoinsDateAndTime)
{
    EXPECT_EQ(TString::QualifyDateTime(QStringLiteral("15 1430")), QStringLiteral("15-03-2026 14:30"));
    EXPECT_EQ(TString::QualifyDateTime(QStringLiteral("15")), QStringLiteral("15-03-2026"));
    EXPECT_EQ(TString::QualifyDateTime(QStringLiteral("1503 9")), QStringLiteral("15-03-2026 09:00"));
}

TEST_F(StringCLDates, ToDateTimeAndToTimeGiveTheirNoValueMarkers)
{
    struct DateCase {
        const char* Typed;
        double Expected;
    };
    const DateCase dates[] = {
        {"", 0},
        {"abc", 0},
        {"32", 0},
        {"15", EncodeDate(2026, 3, 15)},
        {"15 1430", EncodeDateTime(2026, 3, 15, 14, 30, 0, 0)},
        {"20121005", EncodeDate(2012, 10, 5)},
        {"15-03-2026 14:30", EncodeDateTime(2026, 3, 15, 14, 30, 0, 0)},
    };
    for (const DateCase& c : dates) {
        SCOPED_TRACE(c.Typed);
        EXPECT_NEAR(TString::ToDateTime(QLatin1String(c.Typed)), c.Expected, 1e-9);
    }
    struct TimeCase {
        const char* Typed;
        double Expected;
    };
    const TimeCase times[] = {
        {"", -1}, {"24", -1}, {"abcdefg", -1}, {"0", 0}, {"930", EncodeTime(9, 30, 0, 0)},
        {"143015", EncodeTime(14, 30, 0, 0)},
    };
    for (const TimeCase& c : times) {
        SCOPED_TRACE(c.Typed);
        EXPECT_NEAR(TString::ToTime(QLatin1String(c.Typed)), c.Expected, 1e-9);
    }
}

TEST_F(StringCLDates, ToDateTimeReadsAgainUnderChangedFormatSettings)
{
    EXPECT_EQ(TString::ToDateTime(QStringLiteral("05-10-2012")), EncodeDate(2012, 10, 5));
    FormatSettings().ShortDateFormat = QStringLiteral("mm-dd-yyyy");
    EXPECT_EQ(TString::ToDateTime(QStringLiteral("05-10-2012")), EncodeDate(2012, 5, 10));
    FormatSettings().DateSeparator = QLatin1Char('/');
    FormatSettings().ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    EXPECT_EQ(TString::ToDateTime(QStringLiteral("05/10/2012 14:30")), EncodeDateTime(2012, 10, 5, 14, 30, 0, 0));
}

TEST_F(StringCLDates, Datetime2StrShowsMillisecondsAndOmitsMidnight)
{
    TFormatSettings user = TFormatSettings::Create();
    const TDateTime day = EncodeDate(2026, 3, 15);
    EXPECT_EQ(TString::Datetime2Str(day), FormatDateTime(user.ShortDateFormat, day, user));
    const QString withTime = TString::Datetime2Str(EncodeDateTime(2026, 3, 15, 14, 30, 15, 123));
    EXPECT_TRUE(withTime.startsWith(FormatDateTime(user.ShortDateFormat, day, user) + QLatin1Char(' '))) << qPrintable(withTime);
    EXPECT_TRUE(withTime.endsWith(QStringLiteral("15 123"))) << qPrintable(withTime);
}

TEST_F(StringCLDates, ToCurrKeepsOnlyDigitsSignAndDecimalSeparator)
{
    struct Case {
        QChar Decimal;
        const char* Text;
        double Default;
        double Expected;
    };
    const Case cases[] = {
        {QLatin1Char(','), "1.234,50", 0, 1234.5},
        {QLatin1Char(','), "kr 99,95", 0, 99.95},
        {QLatin1Char(','), "-12,5", 0, -12.5},
        {QLatin1Char('.'), "1.234,50", 0, 1.2345},
        {QLatin1Char(','), "", 7, 7},
        {QLatin1Char(','), "   ", 7, 7},
        {QLatin1Char(','), "12-3", 7, 7},
        {QLatin1Char(','), "abc", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        FormatSettings().DecimalSeparator = c.Decimal;
        EXPECT_EQ(TString::ToCurrDef(QLatin1String(c.Text), Currency(c.Default)), Currency(c.Expected));
    }
    FormatSettings().DecimalSeparator = QLatin1Char(',');
    EXPECT_EQ(TString::ToCurr(QStringLiteral("abc")), Currency(0));
}

TEST_F(StringCLDates, ToFloatDefFallsBackForEmptyAndBadText)
{
    EXPECT_DOUBLE_EQ(TString::ToFloatDef(QString(), 1.5), 1.5);
    EXPECT_DOUBLE_EQ(TString::ToFloatDef(QStringLiteral("2,5"), 0), 2.5);
    EXPECT_DOUBLE_EQ(TString::ToFloatDef(QStringLiteral("x"), 3), 3);
}

TEST_F(StringCLDates, ExtractCurrencyNumberAndCurrencyCodeSplitsAmountAndCode)
{
    struct Case {
        QString Text;
        double Value;
        const char* Code;
    };
    const Case cases[] = {
        {QStringLiteral("12") + QChar(0x00A0) + QStringLiteral("500,00 DKK"), 12500, "DKK"},
        {QStringLiteral("12 500,00 DKK"), 12, "500,00DKK"},
        {QStringLiteral(" 12 DKK"), 0, "12DKK"},   // the scan stops at the leading blank
        {QStringLiteral("99,95"), 99.95, ""},
        {QStringLiteral("EUR"), 0, "EUR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.Text));
        Currency value(5);
        QString code = QStringLiteral("old");
        TString::ExtractCurrencyNumberAndCurrencyCode(c.Text, value, code);
        EXPECT_EQ(value, Currency(c.Value));
        EXPECT_EQ(code, QLatin1String(c.Code));
    }
    Currency value(5);
    QString code = QStringLiteral("old");
    TString::ExtractCurrencyNumberAndCurrencyCode(QStringLiteral("  "), value, code);
    EXPECT_EQ(value, Currency(5));
    EXPECT_EQ(code, QStringLiteral("old"));
}

TEST_F(StringCLDates, PriceTextsFollowTheDecimalsWanted)
{
    EXPECT_EQ(TString::Decimals(0), QString());
    EXPECT_EQ(TString::Decimals(2), QStringLiteral(".00"));
    EXPECT_EQ(TString::FormatPrice(2, Currency(1234.5)), QStringLiteral("1.234,50"));
    EXPECT_EQ(TString::FormatPrice(0, Currency(1234)), QStringLiteral("1.234"));
    EXPECT_EQ(TString::FormatPriceSOAP(2, Currency(1234.5)), QStringLiteral("1234,50"));
    EXPECT_EQ(TString::FormatPriceSOAP(0, Currency(1234)), QStringLiteral("1.234"));
}

} // namespace

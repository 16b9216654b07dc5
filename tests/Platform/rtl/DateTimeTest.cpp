#include "Platform/rtl/DateTime.h"
#include "tests/support/ScopedFormatSettings.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScopedEnv.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <cmath>
#include <ctime>

namespace {

struct TYmd {
    int Year, Month, Day;
};

struct TFull {
    int Year, Month, Day, Hour, Min, Sec, MSec;
};

TFull Decoded(TDateTime v)
{
    TFull f{};
    DecodeDateTime(v, f.Year, f.Month, f.Day, f.Hour, f.Min, f.Sec, f.MSec);
    return f;
}

void ExpectDecodes(TDateTime v, const TFull& e)
{
    const TFull f = Decoded(v);
    EXPECT_EQ(f.Year, e.Year);
    EXPECT_EQ(f.Month, e.Month);
    EXPECT_EQ(f.Day, e.Day);
    EXPECT_EQ(f.Hour, e.Hour);
    EXPECT_EQ(f.Min, e.Min);
    EXPECT_EQ(f.Sec, e.Sec);
    EXPECT_EQ(f.MSec, e.MSec);
}

TDateTime At(const TFull& f) { return EncodeDateTime(f.Year, f.Month, f.Day, f.Hour, f.Min, f.Sec, f.MSec); }

}  // namespace

TEST(DateTime, DayNumbersMatchTheCalendar)
{
    const struct {
        double Value;
        TYmd Date;
    } cases[] = {
        {0, {1899, 12, 30}},      {1, {1899, 12, 31}},   {2, {1900, 1, 1}},       {-1, {1899, 12, 29}},
        {60, {1900, 2, 28}},      {61, {1900, 3, 1}},    {45000, {2023, 3, 15}},  {45351, {2024, 2, 29}},
        {-693593, {1, 1, 1}},     {2958465, {9999, 12, 31}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        int y, m, d;
        DecodeDate(c.Value, y, m, d);
        EXPECT_EQ(y, c.Date.Year);
        EXPECT_EQ(m, c.Date.Month);
        EXPECT_EQ(d, c.Date.Day);
        EXPECT_EQ(EncodeDate(c.Date.Year, c.Date.Month, c.Date.Day).Value(), c.Value);
    }
}

TEST(DateTime, NegativeValuesCountDaysBackAndKeepTheTimeAsFraction)
{
    EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0).Value(), -1.25);
    EXPECT_EQ(EncodeDateTime(1899, 12, 30, 18, 0, 0, 0).Value(), 0.75);
    ExpectDecodes(-1.25, {1899, 12, 29, 6, 0, 0, 0});
    ExpectDecodes(-0.25, {1899, 12, 30, 6, 0, 0, 0});   // the integral part 0 is the epoch day

    const TFull cases[] = {
        {1899, 12, 29, 23, 59, 59, 999}, {1899, 1, 1, 0, 0, 0, 1}, {1850, 6, 1, 12, 34, 56, 789},
        {1, 1, 1, 0, 0, 0, 0},           {1899, 12, 30, 0, 0, 0, 1}, {2023, 3, 15, 23, 59, 59, 999},
    };
    for (const TFull& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1-%2-%3").arg(c.Year).arg(c.Month).arg(c.Day).toStdString());
        ExpectDecodes(At(c), c);
    }
}

TEST(DateTime, DecodingRoundsToTheNearestMillisecond)
{
    const double almostMidnight = 45000.0 + 1.0 - 1e-10;
    ExpectDecodes(almostMidnight, {2023, 3, 16, 0, 0, 0, 0});
    EXPECT_EQ(DateOf(almostMidnight).Value(), 45001.0);
    EXPECT_EQ(TimeOf(almostMidnight).Value(), 0.0);
    ExpectDecodes(-1.0 - (1.0 - 1e-10), {1899, 12, 30, 0, 0, 0, 0});
    EXPECT_EQ(TimeOf(-1.25).Value(), 0.25);
}

TEST(DateTime, InvalidArgumentsRaiseConvertError)
{
    const TYmd badDates[] = {{2023, 2, 29}, {2024, 13, 1}, {2024, 0, 1}, {2024, 4, 31}, {0, 1, 1}, {10000, 1, 1}, {2024, 1, 0}};
    for (const TYmd& d : badDates) {
        SCOPED_TRACE(QStringLiteral("%1-%2-%3").arg(d.Year).arg(d.Month).arg(d.Day).toStdString());
        TDateTime untouched = 7.0;
        EXPECT_FALSE(TryEncodeDate(d.Year, d.Month, d.Day, untouched));
        EXPECT_EQ(untouched.Value(), 7.0);
        try {
            EncodeDate(d.Year, d.Month, d.Day);
            ADD_FAILURE() << "no exception";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Invalid argument to date encode"));
        }
    }

    const int badTimes[][4] = {{24, 0, 0, 1}, {25, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}};
    for (const auto& t : badTimes) {
        SCOPED_TRACE(t[0]);
        TDateTime r;
        EXPECT_FALSE(TryEncodeTime(t[0], t[1], t[2], t[3], r));
        EXPECT_THROW(EncodeTime(t[0], t[1], t[2], t[3]), EConvertError);
    }
    EXPECT_EQ(EncodeTime(24, 0, 0, 0).Value(), 1.0);

    TScopedFormatSettings settings;
    FormatSettings() = TFormatSettings::Create(1030);
    try {
        EncodeDateTime(2023, 2, 29, 10, 5, 0, 0);
        ADD_FAILURE() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'2023-2-29 10:5:0,0' is not a valid date and time"));
    }
}

TEST(DateTime, ValuesBeyondAnyDateDecodeAsNoDate)
{
    // 1.09047e155 once reached FormatDateTime from the fuzzer and overflowed the day count.
    for (const double v : {1.09047e155, -1e300, 1e11, HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        SCOPED_TRACE(v);
        ExpectDecodes(v, {0, 0, 0, 0, 0, 0, 0});
        EXPECT_EQ(DayOf(v), 0);
    }
    // Spans to them stay within the 64-bit millisecond count.
    EXPECT_GT(MilliSecondsBetween(-1e300, 1e300), 0);
}

TEST(DateTime, DayOfWeekCountsFromSundayAndIsoFromMonday)
{
    const struct {
        TYmd Date;
        int DayOfWeek, Iso;
    } cases[] = {
        {{1899, 12, 30}, 7, 6}, {{1899, 12, 29}, 6, 5}, {{1899, 12, 24}, 1, 7}, {{2023, 3, 15}, 4, 3},
        {{2024, 1, 1}, 2, 1},   {{2024, 3, 31}, 1, 7},  {{1, 1, 1}, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1-%2-%3").arg(c.Date.Year).arg(c.Date.Month).arg(c.Date.Day).toStdString());
        const TDateTime v = EncodeDateTime(c.Date.Year, c.Date.Month, c.Date.Day, 18, 0, 0, 0);
        EXPECT_EQ(DayOfWeek(v), c.DayOfWeek);
        EXPECT_EQ(DayOfTheWeek(v), c.Iso);
    }
}

TEST(DateTime, DayAndWeekOfTheYear)
{
    EXPECT_EQ(DayOfTheYear(EncodeDate(2024, 12, 31)), 366);
    EXPECT_EQ(DayOfTheYear(EncodeDate(2023, 3, 1)), 60);
    EXPECT_EQ(WeekOfTheYear(EncodeDate(2021, 1, 1)), 53);
    EXPECT_EQ(WeekOfTheYear(EncodeDate(2021, 1, 4)), 1);
    EXPECT_EQ(WeekOfTheYear(EncodeDate(2024, 12, 30)), 1);
}

TEST(DateTime, IncMonthClampsTheDayAndKeepsTheTime)
{
    const struct {
        TFull From;
        int Months;
        TFull To;
    } cases[] = {
        {{2024, 1, 31, 0, 0, 0, 0}, 1, {2024, 2, 29, 0, 0, 0, 0}},
        {{2024, 3, 31, 0, 0, 0, 0}, -1, {2024, 2, 29, 0, 0, 0, 0}},
        {{2023, 1, 31, 0, 0, 0, 0}, 1, {2023, 2, 28, 0, 0, 0, 0}},
        {{2023, 11, 15, 0, 0, 0, 0}, 3, {2024, 2, 15, 0, 0, 0, 0}},
        {{2023, 12, 31, 0, 0, 0, 0}, -12, {2022, 12, 31, 0, 0, 0, 0}},
        {{2023, 1, 10, 0, 0, 0, 0}, -13, {2021, 12, 10, 0, 0, 0, 0}},
        {{2024, 1, 31, 13, 45, 10, 250}, 1, {2024, 2, 29, 13, 45, 10, 250}},
        {{1899, 12, 29, 6, 0, 0, 0}, 1, {1900, 1, 29, 6, 0, 0, 0}},
        {{1900, 1, 15, 6, 0, 0, 0}, -1, {1899, 12, 15, 6, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1-%2-%3 %4").arg(c.From.Year).arg(c.From.Month).arg(c.From.Day).arg(c.Months).toStdString());
        ExpectDecodes(IncMonth(At(c.From), c.Months), c.To);
    }
    ExpectDecodes(IncYear(EncodeDate(2024, 2, 29)), {2025, 2, 28, 0, 0, 0, 0});
    EXPECT_EQ(IncMonth(EncodeDateTime(1900, 1, 15, 6, 0, 0, 0), -1).Value(), -15.25);
}

TEST(DateTime, IncrementsCrossTheEpochCorrectly)
{
    const struct {
        double From;
        TDateTime (*Step)(TDateTime);
        double To;
    } cases[] = {
        {0.25, [](TDateTime v) { return IncDay(v, -1); }, -1.25},
        {-1.25, [](TDateTime v) { return IncDay(v, 2); }, 1.25},
        {0.25, [](TDateTime v) { return IncHour(v, -12); }, -1.75},
        {-1.75, [](TDateTime v) { return IncHour(v, 12); }, 0.25},
        {-1.5, [](TDateTime v) { return IncMinute(v, 24 * 60); }, 0.5},
        {0.0, [](TDateTime v) { return IncMilliSecond(v, -1); }, -1.0 - (MSecsPerDay - 1) / MSecsPerDay},
        {45000.5, [](TDateTime v) { return IncWeek(v, 2); }, 45014.5},
        {45000.5, [](TDateTime v) { return IncSecond(v, 3600); }, 45000.5 + 1.0 / 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.From);
        EXPECT_DOUBLE_EQ(c.Step(c.From).Value(), c.To);
    }
}

TEST(DateTime, StartAndEndOfPeriods)
{
    const TDateTime mid = EncodeDateTime(2024, 2, 15, 10, 30, 0, 0);
    ExpectDecodes(StartOfTheMonth(mid), {2024, 2, 1, 0, 0, 0, 0});
    ExpectDecodes(EndOfTheMonth(mid), {2024, 2, 29, 23, 59, 59, 999});
    ExpectDecodes(EndOfTheMonth(EncodeDate(2023, 2, 3)), {2023, 2, 28, 23, 59, 59, 999});
    ExpectDecodes(EndOfAMonth(2023, 12), {2023, 12, 31, 23, 59, 59, 999});
    ExpectDecodes(StartOfTheYear(mid), {2024, 1, 1, 0, 0, 0, 0});
    ExpectDecodes(EndOfTheYear(mid), {2024, 12, 31, 23, 59, 59, 999});
    ExpectDecodes(StartOfTheDay(mid), {2024, 2, 15, 0, 0, 0, 0});
    ExpectDecodes(EndOfTheDay(mid), {2024, 2, 15, 23, 59, 59, 999});
    ExpectDecodes(EndOfTheDay(-1.25), {1899, 12, 29, 23, 59, 59, 999});
    ExpectDecodes(StartOfTheMonth(-1.25), {1899, 12, 1, 0, 0, 0, 0});
}

TEST(DateTime, SpansCountWholeUnits)
{
    const double twoDays = 45002.0;
    const struct {
        double A, B;
        int Days;
        int64_t Hours, Minutes, Seconds, MSecs;
    } cases[] = {
        {45002.0, 45000.0, 2, 48, 2880, 172800, 172800000},
        {45000.0, 45002.0, 2, 48, 2880, 172800, 172800000},
        {45000.0, 45001.5, 1, 36, 2160, 129600, 129600000},
        // a float artefact far below a millisecond is not a shortfall
        {twoDays - 1e-10, 45000.0, 2, 48, 2880, 172800, 172800000},
        // a real shortfall of two milliseconds is
        {twoDays - 2.0 / MSecsPerDay, 45000.0, 1, 47, 2879, 172799, 172799998},
        // 29 Dec 18:00 to 31 Dec 06:00 is 36 hours, not the 3 days of the raw values
        {-1.75, 1.25, 1, 36, 2160, 129600, 129600000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.A << " / " << c.B);
        EXPECT_EQ(DaysBetween(c.A, c.B), c.Days);
        EXPECT_EQ(HoursBetween(c.A, c.B), c.Hours);
        EXPECT_EQ(MinutesBetween(c.A, c.B), c.Minutes);
        EXPECT_EQ(SecondsBetween(c.A, c.B), c.Seconds);
        EXPECT_EQ(MilliSecondsBetween(c.A, c.B), c.MSecs);
    }
    // 0.1 added ten times is not exactly 1; the span still counts a whole day.
    double sum = 45000.0;
    for (int i = 0; i < 10; ++i)
        sum += 0.1;
    EXPECT_EQ(DaysBetween(sum, 45000.0), 1);
}

TEST(DateTime, Comparisons)
{
    const double noon = 45000.5;
    EXPECT_EQ(CompareDateTime(noon, noon + 1e-10), 0);
    EXPECT_EQ(CompareDateTime(noon, noon + OneMillisecond), -1);
    EXPECT_EQ(CompareDateTime(noon + OneSecond, noon), 1);
    EXPECT_EQ(CompareDateTime(-1.25, 0.25), -1);   // raw values would say so too
    EXPECT_EQ(CompareDateTime(-1.75, -1.25), 1);   // 18:00 is after 06:00 on the same day
    EXPECT_EQ(CompareDate(-1.75, -1.25), 0);
    EXPECT_EQ(CompareDate(45000.9, 45001.1), -1);
    EXPECT_TRUE(SameDate(45000.01, 45000.99));
    EXPECT_FALSE(SameDate(45000.99, 45001.0));
}

TEST(DateTime, QtConversionsAreMillisecondExact)
{
    EXPECT_EQ(DateTimeFromQDate(QDate(2023, 3, 15)).Value(), 45000.0);
    EXPECT_EQ(DateTimeFromQDate(QDate(1899, 12, 29)).Value(), -1.0);
    EXPECT_EQ(DateTimeFromQDateTime(QDateTime(QDate(2023, 3, 15), QTime(12, 0))).Value(), 45000.5);
    EXPECT_EQ(DateTimeFromQDateTime(QDateTime(QDate(1899, 12, 29), QTime(6, 0))).Value(), -1.25);
    EXPECT_EQ(DateTimeFromQTime(QTime(18, 0)).Value(), 0.75);
    EXPECT_EQ(DateTimeFromQDate(QDate()).Value(), 0.0);
    EXPECT_EQ(DateTimeFromQDateTime(QDateTime()).Value(), 0.0);
    EXPECT_EQ(DateTimeFromQTime(QTime()).Value(), 0.0);
    EXPECT_EQ(QDateFromDateTime(45000.75), QDate(2023, 3, 15));
    EXPECT_EQ(QTimeFromDateTime(-1.75), QTime(18, 0));

    const QDateTime moments[] = {
        QDateTime(QDate(2023, 3, 15), QTime(23, 59, 59, 999)), QDateTime(QDate(2023, 3, 15), QTime(0, 0, 0, 1)),
        QDateTime(QDate(1850, 6, 1), QTime(12, 34, 56, 789)),  QDateTime(QDate(1899, 12, 30), QTime(0, 0, 0, 1)),
        QDateTime(QDate(1899, 12, 29), QTime(23, 59, 59, 999)), QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)),
        QDateTime(QDate(1, 1, 1), QTime(0, 0)),                QDateTime(QDate(2024, 2, 29), QTime(7, 8, 9, 10)),
    };
    for (const QDateTime& m : moments) {
        SCOPED_TRACE(m.toString(Qt::ISODateWithMs).toStdString());
        const TDateTime v = DateTimeFromQDateTime(m);
        EXPECT_EQ(QDateTimeFromDateTime(v), m);
        EXPECT_EQ(QDateFromDateTime(v), m.date());
        EXPECT_EQ(QTimeFromDateTime(v), m.time());
        EXPECT_EQ(DateTimeFromQTime(m.time()).Value(), TimeOf(v).Value());
        EXPECT_EQ(DateTimeFromQDate(m.date()).Value(), DateOf(v).Value());
    }
}

TEST(DateTime, ClockGivesDateAndTimeParts)
{
    const TDateTime today = Date();
    EXPECT_EQ(today.Value(), std::trunc(today.Value()));
    EXPECT_GT(today.Value(), 45000.0);
    const TDateTime time = Time();
    EXPECT_GE(time.Value(), 0.0);
    EXPECT_LT(time.Value(), 1.0);
}

// The machine's clock reads the local time as Qt's conversion does, in zones with and
// without summer time and with a half-hour offset: each reading lies between two of Qt's.
TEST(DateTime, ClockReadsTheLocalTimeOfTheZone)
{
    for (const char* zone : {"UTC", "Europe/Copenhagen", "America/New_York", "Asia/Kolkata", "Australia/Lord_Howe"}) {
        SCOPED_TRACE(zone);
        {
            const TScopedEnv tz("TZ", zone);
            tzset();
            for (int i = 0; i < 3; ++i) {
                const double before = DateTimeFromQDateTime(QDateTime::currentDateTime()).Value();
                const double now = Now().Value();
                const double after = DateTimeFromQDateTime(QDateTime::currentDateTime()).Value();
                EXPECT_LE(before, now);
                EXPECT_LE(now, after);
            }
        }
        tzset();
    }
}

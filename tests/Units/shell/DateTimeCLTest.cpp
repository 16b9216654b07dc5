// The shared date operations: weekend texts, the n-th weekday of a month, weekday sets as
// text, rounding to the hour and the conversions that drop milliseconds.
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/Variant.h"
#include "Units/shell/DateTimeCL.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

TDateTime At(int AYear, int AMonth, int ADay, int AHour = 0, int AMinute = 0, int ASecond = 0, int AMSec = 0)
{
    return EncodeDateTime(AYear, AMonth, ADay, AHour, AMinute, ASecond, AMSec);
}

QString Text(TDateTime AValue)
{
    return QDateTimeFromDateTime(AValue).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

}   // namespace

TEST(DateTimeCLTest, IsWeekend)
{
    const TDateTime friday = At(2024, 3, 15), saturday = At(2024, 3, 16, 18), sunday = At(2024, 3, 17),
                    monday = At(2024, 3, 18);
    EXPECT_TRUE(TTDateTime::IsWeekend(saturday, ""));
    EXPECT_TRUE(TTDateTime::IsWeekend(sunday, ""));
    EXPECT_FALSE(TTDateTime::IsWeekend(friday, ""));
    EXPECT_TRUE(TTDateTime::IsWeekend(friday, "567"));
    EXPECT_FALSE(TTDateTime::IsWeekend(monday, "567"));
    EXPECT_TRUE(TTDateTime::IsWeekend(monday, "71"));
}

TEST(DateTimeCLTest, NthDayInMonth)
{
    const struct {
        uint16_t N, Weekday, Month, Year;
        QDate Expected;
    } cases[] = {
        {5, 1, 12, 2023, QDate(2023, 12, 25)},   // December 2023 has four Mondays: the last
        {1, 7, 10, 2023, QDate(2023, 10, 1)},    // the month starts on that Sunday
        {1, 1, 10, 2023, QDate(2023, 10, 2)},
        {4, 4, 11, 2023, QDate(2023, 11, 23)},
        {5, 5, 3, 2024, QDate(2024, 3, 29)},     // a fifth Friday the month has
        {5, 4, 2, 2024, QDate(2024, 2, 29)},     // leap day as the fifth Thursday
    };
    for (const auto& c : cases)
        EXPECT_EQ(QDateFromDateTime(TTDateTime::NthDayInMonth(c.N, c.Weekday, c.Month, c.Year)), c.Expected)
            << c.N << "/" << c.Weekday << "/" << c.Month;

    EXPECT_THROW(TTDateTime::NthDayInMonth(0, 1, 1, 2024), EConvertError);
    EXPECT_THROW(TTDateTime::NthDayInMonth(6, 1, 1, 2024), EConvertError);
    EXPECT_THROW(TTDateTime::NthDayInMonth(1, 0, 1, 2024), EConvertError);
    EXPECT_THROW(TTDateTime::NthDayInMonth(1, 8, 1, 2024), EConvertError);
    EXPECT_THROW(TTDateTime::NthDayInMonth(1, 1, 13, 2024), EConvertError);
}

TEST(DateTimeCLTest, TDaysToStr)
{
    EXPECT_EQ(TTDateTime::TDaysToStr({}), "");
    EXPECT_EQ(TTDateTime::TDaysToStr({TDay::dSaturday, TDay::dSunday}), "06");
    EXPECT_EQ(TTDateTime::TDaysToStr(TDays::Range(TDay::dSunday, TDay::dSaturday)), "0123456");
}

TEST(DateTimeCLTest, RoundTimeToHour)
{
    EXPECT_EQ(Text(TTDateTime::RoundTimeToHour(At(2024, 3, 5, 10, 29, 59))), "2024-03-05 10:00:00.000");
    EXPECT_EQ(Text(TTDateTime::RoundTimeToHour(At(2024, 3, 5, 10, 30))), "2024-03-05 11:00:00.000");
    EXPECT_EQ(Text(TTDateTime::RoundTimeToHour(At(2024, 3, 5, 0, 10))), "2024-03-05 00:00:00.000");
    // Past 23:30 the nearest whole hour is the next day's midnight.
    EXPECT_EQ(Text(TTDateTime::RoundTimeToHour(At(2024, 3, 5, 23, 45))), "2024-03-06 00:00:00.000");
    EXPECT_EQ(Text(TTDateTime::RoundTimeToHour(At(2024, 12, 31, 23, 30))), "2025-01-01 00:00:00.000");
}

TEST(DateTimeCLTest, DatesAndTimesApart)
{
    for (int day : {1, 15, 29})
        EXPECT_EQ(Text(TTDateTime::DateToEndOfMonth(At(2024, 2, day, 13, 14))), "2024-02-29 00:00:00.000");
    EXPECT_EQ(Text(TTDateTime::DateToEndOfMonth(At(2023, 12, 3))), "2023-12-31 00:00:00.000");
    EXPECT_EQ(Text(TTDateTime::ChangeTimeInDateTime(At(2024, 6, 1, 8, 0), At(1999, 1, 2, 17, 45, 12, 345))),
              "2024-06-01 17:45:12.345");
    EXPECT_EQ(TTDateTime::ExtractHours(At(2024, 6, 1, 17, 45)), 17);
    EXPECT_EQ(TTDateTime::ExtractMinutes(At(2024, 6, 1, 17, 45)), 45);
    EXPECT_EQ(Text(TTDateTime::DateTimeEx(At(2024, 6, 1, 17, 45, 12, 999))), "2024-06-01 17:45:12.000");
}

TEST(DateTimeCLTest, TimeStampsWithoutFractions)
{
    const TSQLTimeStamp stamp = TTDateTime::DateTimeToSQLTimeStampEx(At(2024, 6, 1, 17, 45, 12, 999));
    EXPECT_EQ(stamp, (TSQLTimeStamp{2024, 6, 1, 17, 45, 12, 0}));
    EXPECT_EQ(Text(TTDateTime::SQLTimeStampToDateTimeEx({2024, 6, 1, 17, 45, 12, 250})), "2024-06-01 17:45:12.000");
    EXPECT_THROW(TTDateTime::SQLTimeStampToDateTimeEx({2024, 13, 1, 0, 0, 0, 0}), EConvertError);
}

TEST(DateTimeCLTest, VarToDateTimeDef)
{
    const TDateTime fallback = At(2000, 1, 1);
    EXPECT_EQ(TTDateTime::VarToDateTimeDef(Variant::Null(), fallback), fallback);
    EXPECT_EQ(TTDateTime::VarToDateTimeDef(Variant(QStringLiteral("abc")), fallback), fallback);
    EXPECT_EQ(TTDateTime::VarToDateTimeDef(Variant(At(2024, 6, 1, 12)), fallback), At(2024, 6, 1, 12));
}

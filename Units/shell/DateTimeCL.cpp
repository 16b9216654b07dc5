#include "Units/shell/DateTimeCL.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/Variant.h"

namespace {

constexpr int DaysPerWeek = 7;
constexpr int MinutesRoundingUp = 30;
const QString DefaultWeekend = QStringLiteral("67");

}   // namespace

bool TTDateTime::IsWeekend(TDateTime ADateTime, const QString& ADaysInWeekend)
{
    const QString weekend = ADaysInWeekend.isEmpty() ? DefaultWeekend : ADaysInWeekend;
    return weekend.contains(QString::number(DayOfTheWeek(ADateTime)));
}

TDateTime TTDateTime::NthDayInMonth(uint16_t ANDay, uint16_t ADay, uint16_t AMonth, uint16_t AYear)
{
    if (ANDay < 1 || ANDay > 5 || ADay < 1 || ADay > DaysPerWeek)
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    const TDateTime first = EncodeDate(AYear, AMonth, 1);
    TDateTime day = first + (ADay - DayOfTheWeek(first) + DaysPerWeek) % DaysPerWeek + DaysPerWeek * (ANDay - 1);
    // A fifth weekday that the month lacks: its fourth, the last.
    if (day > EndOfAMonth(AYear, AMonth))
        day = day - DaysPerWeek;
    return day;
}

QString TTDateTime::TDaysToStr(const TDays& ADays)
{
    QString text;
    for (int day = int(TDay::dSunday); day <= int(TDay::dSaturday); ++day)
        if (ADays.Contains(TDay(day)))
            text += QString::number(day);
    return text;
}

TDateTime TTDateTime::RoundTimeToHour(TDateTime ADateTime)
{
    const int hour = HourOf(ADateTime) + (MinuteOf(ADateTime) >= MinutesRoundingUp ? 1 : 0);
    return DateOf(ADateTime) + hour / HoursPerDay;
}

TDateTime TTDateTime::DateToEndOfMonth(TDateTime AValue)
{
    return DateOf(EndOfTheMonth(AValue));
}

TDateTime TTDateTime::ChangeTimeInDateTime(TDateTime Dt, TDateTime Time)
{
    int hour = 0, minute = 0, second = 0, msec = 0;
    DecodeTime(Time, hour, minute, second, msec);
    int year = 0, month = 0, day = 0;
    DecodeDate(Dt, year, month, day);
    return EncodeDateTime(year, month, day, hour, minute, second, msec);
}

uint16_t TTDateTime::ExtractHours(TDateTime ADatetime)
{
    return uint16_t(HourOf(ADatetime));
}

uint16_t TTDateTime::ExtractMinutes(TDateTime ADatetime)
{
    return uint16_t(MinuteOf(ADatetime));
}

TDateTime TTDateTime::DateTimeEx(TDateTime DateTime)
{
    return IncMilliSecond(DateTime, -MilliSecondOf(DateTime));
}

TSQLTimeStamp TTDateTime::DateTimeToSQLTimeStampEx(TDateTime DateTime)
{
    TSQLTimeStamp stamp = DateTimeToSQLTimeStamp(DateTime);
    stamp.Fractions = 0;
    return stamp;
}

TDateTime TTDateTime::SQLTimeStampToDateTimeEx(const TSQLTimeStamp& DateTime)
{
    TSQLTimeStamp stamp = DateTime;
    stamp.Fractions = 0;
    return SQLTimeStampToDateTime(stamp);
}

TDateTime TTDateTime::VarToDateTimeDef(const Variant& ADateTime, TDateTime Default)
{
    if (ADateTime.IsNull())
        return Default;
    try {
        return VarToDateTime(ADateTime);
    } catch (const std::exception&) {
        return Default;
    }
}

#include "Platform/rtl/DateTime.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/FormatSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <utility>

// A TDateTime is worked on as a day number and a millisecond of that day. The day is the
// integral part (negative before the epoch), the millisecond the fraction's magnitude
// rounded to the nearest millisecond; a fraction that rounds to a whole day moves on to
// the next day. Arithmetic goes through a linear millisecond count, so a step across the
// epoch (where the stored fraction changes sign) comes out right.

namespace {

constexpr int64_t MSecsDay = 86400000;
// 30 December 1899; constant-initialised, so usable while other files' statics are built.
constexpr QDate Epoch = QDate::fromJulianDay(2415019);

struct TStamp {
    int64_t Day = 0;   // days since 30 December 1899
    int64_t MSec = 0;  // 0 .. MSecsDay-1
};

// Days beyond this (and a NaN) are held at it: they stay invalid dates, and their
// millisecond counts still fit in 64 bits.
constexpr double MaxStampDay = 1e10;

TStamp ToStamp(double value)
{
    if (!(std::fabs(value) < MaxStampDay))
        return {value < 0 ? -int64_t(MaxStampDay) : int64_t(MaxStampDay), 0};
    TStamp s;
    const double whole = std::trunc(value);
    s.Day = static_cast<int64_t>(whole);
    s.MSec = std::llround(std::fabs(value - whole) * MSecsPerDay);
    if (s.MSec >= MSecsDay) {
        ++s.Day;
        s.MSec = 0;
    }
    return s;
}

double FromStamp(int64_t day, int64_t msec)
{
    const double frac = static_cast<double>(msec) / MSecsPerDay;
    return day >= 0 ? static_cast<double>(day) + frac : static_cast<double>(day) - frac;
}

int64_t ToLinear(double value)
{
    const TStamp s = ToStamp(value);
    return s.Day * MSecsDay + s.MSec;
}

double FromLinear(int64_t ms)
{
    int64_t day = ms / MSecsDay;
    int64_t rest = ms % MSecsDay;
    if (rest < 0) {
        rest += MSecsDay;
        --day;
    }
    return FromStamp(day, rest);
}

bool ValidYear(int year) { return year >= 1 && year <= 9999; }

QDate DayToQDate(int64_t day)
{
    const QDate d = Epoch.addDays(day);
    return d.isValid() && ValidYear(d.year()) ? d : QDate();
}

[[noreturn]] void RaiseDateTimeError(int year, int month, int day, int hour, int min, int sec, int msec)
{
    const TFormatSettings& fs = FormatSettings();
    const QString text = QStringLiteral("%1%2%3%2%4 %5%6%7%6%8%9%10")
                             .arg(year)
                             .arg(fs.DateSeparator)
                             .arg(month)
                             .arg(day)
                             .arg(hour)
                             .arg(fs.TimeSeparator)
                             .arg(min)
                             .arg(sec)
                             .arg(fs.DecimalSeparator)
                             .arg(msec);
    throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
}

}  // namespace

bool IsLeapYear(int year)
{
    return (year % 4 == 0) && ((year % 100 != 0) || (year % 400 == 0));
}

int DaysInAMonth(int year, int month)
{
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

int DaysInAYear(int year) { return IsLeapYear(year) ? 366 : 365; }

bool TryEncodeDate(int year, int month, int day, TDateTime& result)
{
    if (!ValidYear(year) || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month))
        return false;
    result = static_cast<double>(Epoch.daysTo(QDate(year, month, day)));
    return true;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& result)
{
    // 24:00:00.000 is accepted as the end of the day (1.0), as the platform does.
    const bool inDay = hour >= 0 && hour < 24 && min >= 0 && min < 60 && sec >= 0 && sec < 60 && msec >= 0 && msec < 1000;
    const bool endOfDay = hour == 24 && min == 0 && sec == 0 && msec == 0;
    if (!inDay && !endOfDay)
        return false;
    const int64_t ms = ((int64_t(hour) * 60 + min) * 60 + sec) * 1000 + msec;
    result = static_cast<double>(ms) / MSecsPerDay;
    return true;
}

bool TryEncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec, TDateTime& result)
{
    TDateTime date;
    TDateTime time;
    if (!TryEncodeDate(year, month, day, date) || !TryEncodeTime(hour, min, sec, msec, time))
        return false;
    result = date.Value() >= 0 ? date.Value() + time.Value() : date.Value() - time.Value();
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime result;
    if (!TryEncodeDate(year, month, day, result))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return result;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec)
{
    TDateTime result;
    if (!TryEncodeTime(hour, min, sec, msec, result))
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return result;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec)
{
    TDateTime result;
    if (!TryEncodeDateTime(year, month, day, hour, min, sec, msec, result))
        RaiseDateTimeError(year, month, day, hour, min, sec, msec);
    return result;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day)
{
    const QDate d = DayToQDate(ToStamp(value).Day);
    if (!d.isValid()) {
        year = month = day = 0;
        return;
    }
    year = d.year();
    month = d.month();
    day = d.day();
}

void DecodeTime(TDateTime value, int& hour, int& min, int& sec, int& msec)
{
    int64_t ms = ToStamp(value).MSec;
    msec = static_cast<int>(ms % 1000);
    ms /= 1000;
    sec = static_cast<int>(ms % 60);
    ms /= 60;
    min = static_cast<int>(ms % 60);
    hour = static_cast<int>(ms / 60);
}

void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& min, int& sec, int& msec)
{
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, min, sec, msec);
}

// Both follow the millisecond rounding of the decoders, so a value a hair before
// midnight belongs to the next day everywhere.
TDateTime DateOf(TDateTime value) { return static_cast<double>(ToStamp(value).Day); }

TDateTime TimeOf(TDateTime value) { return static_cast<double>(ToStamp(value).MSec) / MSecsPerDay; }

int YearOf(TDateTime value)
{
    int y, m, d;
    DecodeDate(value, y, m, d);
    return y;
}

int MonthOf(TDateTime value)
{
    int y, m, d;
    DecodeDate(value, y, m, d);
    return m;
}

int DayOf(TDateTime value)
{
    int y, m, d;
    DecodeDate(value, y, m, d);
    return d;
}

int HourOf(TDateTime value)
{
    int h, n, s, z;
    DecodeTime(value, h, n, s, z);
    return h;
}

int MinuteOf(TDateTime value)
{
    int h, n, s, z;
    DecodeTime(value, h, n, s, z);
    return n;
}

int SecondOf(TDateTime value)
{
    int h, n, s, z;
    DecodeTime(value, h, n, s, z);
    return s;
}

int MilliSecondOf(TDateTime value)
{
    int h, n, s, z;
    DecodeTime(value, h, n, s, z);
    return z;
}

int DayOfTheWeek(TDateTime value)
{
    // Day 0 (30 December 1899) was a Saturday; computed on the day number so that it
    // also works outside QDate's year range checks.
    const int64_t day = ToStamp(value).Day;
    int64_t iso = (day + 5) % 7;   // 0 = Monday
    if (iso < 0)
        iso += 7;
    return static_cast<int>(iso) + 1;
}

int DayOfWeek(TDateTime value) { return DayOfTheWeek(value) % 7 + 1; }

int DayOfTheYear(TDateTime value)
{
    const QDate d = DayToQDate(ToStamp(value).Day);
    return d.isValid() ? d.dayOfYear() : 0;
}

int WeekOfTheYear(TDateTime value)
{
    const QDate d = DayToQDate(ToStamp(value).Day);
    return d.isValid() ? d.weekNumber() : 0;
}

TDateTime IncDay(TDateTime value, int days)
{
    const double sum = value.Value() + days;
    if (value.Value() >= 0 && sum >= 0)
        return sum;   // the stored form is linear here; keep the exact fraction
    const TStamp s = ToStamp(value);
    return FromStamp(s.Day + days, s.MSec);
}

TDateTime IncWeek(TDateTime value, int weeks) { return IncDay(value, weeks * 7); }

TDateTime IncMonth(TDateTime value, int months)
{
    const TStamp s = ToStamp(value);
    const QDate d = DayToQDate(s.Day);
    if (!d.isValid())
        return value;
    int64_t index = int64_t(d.year()) * 12 + (d.month() - 1) + months;
    const int year = static_cast<int>(index / 12);
    const int month = static_cast<int>(index % 12) + 1;
    if (!ValidYear(year))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    const int day = std::min(d.day(), DaysInAMonth(year, month));
    return FromStamp(Epoch.daysTo(QDate(year, month, day)), s.MSec);
}

TDateTime IncYear(TDateTime value, int years) { return IncMonth(value, years * 12); }

TDateTime IncMilliSecond(TDateTime value, int64_t msecs) { return FromLinear(ToLinear(value) + msecs); }

TDateTime IncSecond(TDateTime value, int64_t seconds) { return IncMilliSecond(value, seconds * 1000); }

TDateTime IncMinute(TDateTime value, int64_t minutes) { return IncMilliSecond(value, minutes * 60000); }

TDateTime IncHour(TDateTime value, int64_t hours) { return IncMilliSecond(value, hours * 3600000); }

TDateTime StartOfAMonth(int year, int month) { return EncodeDate(year, month, 1); }

TDateTime EndOfAMonth(int year, int month)
{
    return EncodeDateTime(year, month, DaysInAMonth(year, month), 23, 59, 59, 999);
}

TDateTime StartOfTheMonth(TDateTime value)
{
    int y, m, d;
    DecodeDate(value, y, m, d);
    return StartOfAMonth(y, m);
}

TDateTime EndOfTheMonth(TDateTime value)
{
    int y, m, d;
    DecodeDate(value, y, m, d);
    return EndOfAMonth(y, m);
}

TDateTime StartOfTheYear(TDateTime value) { return EncodeDate(YearOf(value), 1, 1); }

TDateTime EndOfTheYear(TDateTime value) { return EncodeDateTime(YearOf(value), 12, 31, 23, 59, 59, 999); }

TDateTime StartOfTheDay(TDateTime value) { return DateOf(value); }

TDateTime EndOfTheDay(TDateTime value) { return FromStamp(ToStamp(value).Day, MSecsDay - 1); }

// The spans are counted on whole milliseconds: each moment is first rounded to the
// nearest millisecond (the finest unit a TDateTime is meant to carry), then the
// difference is divided with truncation. A plain floating subtraction would turn two
// days computed as 45002.0 - 45000.000000000007 into 1.99999999999 and count one day;
// rounding each side removes such artefacts, while a real shortfall of a millisecond
// or more still counts as the smaller whole unit, as the platform counts.
int DaysBetween(TDateTime a, TDateTime b)
{
    return static_cast<int>(std::llabs(ToLinear(a) - ToLinear(b)) / MSecsDay);
}

int64_t HoursBetween(TDateTime a, TDateTime b) { return std::llabs(ToLinear(a) - ToLinear(b)) / 3600000; }

int64_t MinutesBetween(TDateTime a, TDateTime b) { return std::llabs(ToLinear(a) - ToLinear(b)) / 60000; }

int64_t SecondsBetween(TDateTime a, TDateTime b) { return std::llabs(ToLinear(a) - ToLinear(b)) / 1000; }

int64_t MilliSecondsBetween(TDateTime a, TDateTime b) { return std::llabs(ToLinear(a) - ToLinear(b)); }

bool SameDate(TDateTime a, TDateTime b) { return ToStamp(a).Day == ToStamp(b).Day; }

int CompareDate(TDateTime a, TDateTime b)
{
    const int64_t da = ToStamp(a).Day;
    const int64_t db = ToStamp(b).Day;
    return da < db ? -1 : (da > db ? 1 : 0);
}

int CompareDateTime(TDateTime a, TDateTime b)
{
    const int64_t la = ToLinear(a);
    const int64_t lb = ToLinear(b);
    return la < lb ? -1 : (la > lb ? 1 : 0);
}

namespace {

std::mutex ClockLock;
std::function<TDateTime()> CurrentClock;   // empty: the machine's clock

std::function<TDateTime()> SwapClock(std::function<TDateTime()> clock)
{
    std::lock_guard<std::mutex> guard(ClockLock);
    std::swap(CurrentClock, clock);
    return clock;
}

}

// The machine's local time through the C library's conversion, which keeps the zone it
// read first (or at the last tzset()). Qt's local time reads the zone file's state again
// on every call, a system call that every procedure call's two time stamps paid.
namespace {
TDateTime MachineNow()
{
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    const time_t seconds = time_t(ms / 1000);
    tm local{};
    if (ms < 0 || !localtime_r(&seconds, &local))
        return DateTimeFromQDateTime(QDateTime::currentDateTime());
    const QDate day(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    const int64_t msec = ((local.tm_hour * 60LL + local.tm_min) * 60 + std::min(local.tm_sec, 59)) * 1000 + ms % 1000;
    return FromStamp(Epoch.daysTo(day), msec);
}
}  // namespace

TDateTime Now()
{
    std::function<TDateTime()> clock;
    {
        std::lock_guard<std::mutex> guard(ClockLock);
        clock = CurrentClock;
    }
    if (clock)
        return clock();
    return MachineNow();
}

void SetClock(std::function<TDateTime()> clock) { SwapClock(std::move(clock)); }

void ResetClock() { SwapClock({}); }

TFixedClock::TFixedClock(TDateTime moment)
    : FPrevious(SwapClock([moment] { return moment; }))
{
}

TFixedClock::~TFixedClock() { SwapClock(std::move(FPrevious)); }

TDateTime Date() { return DateOf(Now()); }

TDateTime Time() { return TimeOf(Now()); }

TDateTime DateTimeFromQDate(const QDate& date)
{
    if (!date.isValid())
        return 0.0;
    return static_cast<double>(Epoch.daysTo(date));
}

TDateTime DateTimeFromQTime(const QTime& time)
{
    if (!time.isValid())
        return 0.0;
    return static_cast<double>(time.msecsSinceStartOfDay()) / MSecsPerDay;
}

TDateTime DateTimeFromQDateTime(const QDateTime& dt)
{
    if (!dt.isValid())
        return 0.0;
    const QDateTime local = dt.toLocalTime();
    return FromStamp(Epoch.daysTo(local.date()), local.time().msecsSinceStartOfDay());
}

QDate QDateFromDateTime(TDateTime value) { return Epoch.addDays(ToStamp(value).Day); }

QTime QTimeFromDateTime(TDateTime value)
{
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ToStamp(value).MSec));
}

QDateTime QDateTimeFromDateTime(TDateTime value)
{
    const TStamp s = ToStamp(value);
    return QDateTime(Epoch.addDays(s.Day), QTime::fromMSecsSinceStartOfDay(static_cast<int>(s.MSec)));
}

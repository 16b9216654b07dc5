#pragma once
// TDateTime: days since 30 December 1899 with the time of day as the fraction.
// For dates before the epoch the integral part counts back and the fraction is still
// the time of day (-1.25 is 29 December 1899 06:00), as the platform stores it.
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstdint>
#include <functional>

class TDateTime {
public:
    constexpr TDateTime() = default;
    constexpr TDateTime(double value) : FValue(value) {}
    constexpr operator double() const { return FValue; }
    constexpr double Value() const { return FValue; }

private:
    double FValue = 0.0;
};

constexpr double HoursPerDay = 24;
constexpr double MinsPerDay = 24 * 60;
constexpr double SecsPerDay = 24 * 60 * 60;
constexpr double MSecsPerDay = SecsPerDay * 1000;
constexpr double OneHour = 1.0 / HoursPerDay;
constexpr double OneMinute = 1.0 / MinsPerDay;
constexpr double OneSecond = 1.0 / SecsPerDay;
constexpr double OneMillisecond = 1.0 / MSecsPerDay;

// Day numbers 1 (Sunday) .. 7, and ISO 1 (Monday) .. 7.
constexpr int DaySunday = 1;
constexpr int DayMonday = 1;   // ISO numbering

bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);
int DaysInAYear(int year);

// Raise EConvertError on an invalid date or time, as the platform does.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int min, int sec, int msec);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec);
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& result);
bool TryEncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec, TDateTime& result);
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& min, int& sec, int& msec);
void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& min, int& sec, int& msec);

TDateTime DateOf(TDateTime value);   // the date, time 00:00
TDateTime TimeOf(TDateTime value);   // the time of day alone
int YearOf(TDateTime value);
int MonthOf(TDateTime value);
int DayOf(TDateTime value);
int HourOf(TDateTime value);
int MinuteOf(TDateTime value);
int SecondOf(TDateTime value);
int MilliSecondOf(TDateTime value);
int DayOfWeek(TDateTime value);      // 1 = Sunday .. 7 = Saturday
int DayOfTheWeek(TDateTime value);   // ISO: 1 = Monday .. 7 = Sunday
int DayOfTheYear(TDateTime value);   // 1 .. 366
int WeekOfTheYear(TDateTime value);  // ISO 8601 week number

TDateTime IncDay(TDateTime value, int days = 1);
TDateTime IncWeek(TDateTime value, int weeks = 1);
// Keeps the time; a day beyond the target month's end becomes its last day.
TDateTime IncMonth(TDateTime value, int months = 1);
TDateTime IncYear(TDateTime value, int years = 1);
TDateTime IncHour(TDateTime value, int64_t hours = 1);
TDateTime IncMinute(TDateTime value, int64_t minutes = 1);
TDateTime IncSecond(TDateTime value, int64_t seconds = 1);
TDateTime IncMilliSecond(TDateTime value, int64_t msecs = 1);

TDateTime StartOfTheMonth(TDateTime value);   // first day, 00:00:00.000
TDateTime EndOfTheMonth(TDateTime value);     // last day, 23:59:59.999
TDateTime StartOfTheYear(TDateTime value);
TDateTime EndOfTheYear(TDateTime value);
TDateTime StartOfTheDay(TDateTime value);
TDateTime EndOfTheDay(TDateTime value);
TDateTime StartOfAMonth(int year, int month);
TDateTime EndOfAMonth(int year, int month);

// Whole days between the two moments, as the platform counts (fractions dropped).
int DaysBetween(TDateTime a, TDateTime b);
int64_t HoursBetween(TDateTime a, TDateTime b);
int64_t MinutesBetween(TDateTime a, TDateTime b);
int64_t SecondsBetween(TDateTime a, TDateTime b);
int64_t MilliSecondsBetween(TDateTime a, TDateTime b);
bool SameDate(TDateTime a, TDateTime b);
int CompareDate(TDateTime a, TDateTime b);     // -1, 0, 1 on the date parts
int CompareDateTime(TDateTime a, TDateTime b); // -1, 0, 1 to the millisecond

// The current local date and time. All three read one process-wide clock, the
// machine's by default; tests replace it to fix "today".
TDateTime Now();
TDateTime Date();
TDateTime Time();

// Replaces the clock for the whole process (thread-safe); an empty function restores
// the machine's clock, as ResetClock does.
void SetClock(std::function<TDateTime()> clock);
void ResetClock();

// Fixes the clock at one moment while it lives and puts the previous clock back after.
class TFixedClock {
public:
    explicit TFixedClock(TDateTime moment);
    ~TFixedClock();
    TFixedClock(const TFixedClock&) = delete;
    TFixedClock& operator=(const TFixedClock&) = delete;

private:
    std::function<TDateTime()> FPrevious;
};

// Exact conversions; an invalid QDate/QDateTime gives 0.
TDateTime DateTimeFromQDate(const QDate& date);
TDateTime DateTimeFromQDateTime(const QDateTime& dt);
TDateTime DateTimeFromQTime(const QTime& time);
QDate QDateFromDateTime(TDateTime value);
QDateTime QDateTimeFromDateTime(TDateTime value);   // local time
QTime QTimeFromDateTime(TDateTime value);

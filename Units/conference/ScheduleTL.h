#pragma once
// The calendar types of hall-type opening schedules: which days a recurring event falls on
// and how it recurs, with the ordinals that the stored schedule events and their plain
// recurrence text use (RecurrenceInfoTranslated; ScheduleFX.h).
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Set.h"

#include <QString>

// Which day of a month (or year) a monthly or yearly recurrence takes, with its day number:
// the n-th day, the n-th of any day, weekday or weekend day, or the n-th given week day.
enum class TcxDayType {
    cxdtDay,
    cxdtEveryDay,
    cxdtWeekDay,
    cxdtWeekEndDay,
    cxdtSunday,
    cxdtMonday,
    cxdtTuesday,
    cxdtWednesday,
    cxdtThursday,
    cxdtFriday,
    cxdtSaturday,
};

enum class TcxRecurrence {
    cxreDaily,
    cxreWeekly,
    cxreMonthly,
    cxreYearly,
};

// The days of the week, Sunday first; a weekly recurrence falls on the days of its set.
enum class TDay {
    dSunday,
    dMonday,
    dTuesday,
    dWednesday,
    dThursday,
    dFriday,
    dSaturday,
};
using TDays = Set<TDay>;

// The recurrence of a schedule event in the plain text stored beside the scheduler's own
// record (Schedule.RecurrenceInfoTranslated): nine fields joined by "," without blanks:
// count, day number, day type, finish ("yyyymmdd"), the week days' digits ascending (0
// Sunday .. 6 Saturday, empty for none), periodicity, recurrence, start ("yyyymmdd"), year
// periodicity; the types as their ordinals. The hall-type schedule's procedure reads it back.
struct TScheduleRecurrence {
    int Count = 0;            // occurrences; 0 or below: up to Finish
    int DayNumber = 0;        // the day of the month, or which (1 to 4, 5 the last) of DayType
    TcxDayType DayType = TcxDayType::cxdtDay;
    TDateTime Finish;
    TDays OccurDays;
    int Periodicity = 0;      // every n days, weeks or months; the month of a yearly one
    TcxRecurrence Recurrence = TcxRecurrence::cxreDaily;
    TDateTime Start;
    int YearPeriodicity = 0;  // every n years

    QString Text() const;
    // False, leaving ARecurrence as it was, when the text is not of that form.
    static bool Parse(const QString& AText, TScheduleRecurrence& ARecurrence);
};

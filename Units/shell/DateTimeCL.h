#pragma once
// TTDateTime: date and time operations that several subsystems share: weekend tests for
// reports, the n-th weekday of a month for recurring automation patterns, a set of weekdays
// as text, and small conversions that drop milliseconds before values go to the database or
// are compared.
//
// Two weekday numberings occur and must not be mixed: ISO 1 Monday to 7 Sunday (IsWeekend,
// NthDayInMonth) and TDay, the scheduler's 0 Sunday to 6 Saturday (TDaysToStr).
#include "Platform/dataset/SQLTimeStamp.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Set.h"
#include "Units/foundation/BaseCL.h"

#include <QString>
#include <cstdint>

class Variant;

enum class TDay { dSunday, dMonday, dTuesday, dWednesday, dThursday, dFriday, dSaturday };
using TDays = Set<TDay>;

class TTDateTime : public TBaseCL {
public:
    // Whether the ISO weekday of ADateTime, as a digit, occurs in ADaysInWeekend ("567" is
    // Friday to Sunday); an empty text means Saturday and Sunday.
    static bool IsWeekend(TDateTime ADateTime, const QString& ADaysInWeekend);
    // The ANDay-th (1 to 5) ISO weekday ADay of the month; a fifth one that the month lacks
    // gives its last. Raises EConvertError for ANDay outside 1 to 5, a weekday outside 1 to 7
    // or an invalid month.
    static TDateTime NthDayInMonth(uint16_t ANDay, uint16_t ADay, uint16_t AMonth, uint16_t AYear);
    // The TDay ordinals of ADays in ascending order, without separators ("06").
    static QString TDaysToStr(const TDays& ADays);
    // The time rounded to a whole hour (minutes 30 and on round up; 23:30 becomes midnight
    // of the next day).
    static TDateTime RoundTimeToHour(TDateTime ADateTime);
    // The last day of AValue's month at midnight.
    static TDateTime DateToEndOfMonth(TDateTime AValue);
    // The date of Dt with the time of day of Time.
    static TDateTime ChangeTimeInDateTime(TDateTime Dt, TDateTime Time);
    static uint16_t ExtractHours(TDateTime ADatetime);
    static uint16_t ExtractMinutes(TDateTime ADatetime);
    // The same moment without its milliseconds.
    static TDateTime DateTimeEx(TDateTime DateTime);
    // The database time stamp of the moment, fractions 0.
    static TSQLTimeStamp DateTimeToSQLTimeStampEx(TDateTime DateTime);
    // The moment of the time stamp, its fractions ignored.
    static TDateTime SQLTimeStampToDateTimeEx(const TSQLTimeStamp& DateTime);
    // ADateTime as a date-time; Default when it is Null or no date-time. Never raises.
    static TDateTime VarToDateTimeDef(const Variant& ADateTime, TDateTime Default);
};

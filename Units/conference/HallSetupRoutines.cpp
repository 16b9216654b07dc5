#include "Units/conference/HallSetupRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/DateTime.h"
#include "Units/conference/ScheduleTL.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The occurrences of a day number: 1 to 4 the first to the fourth, this one the last.
constexpr int LastOfMonth = 5;
constexpr int DaysPerWeek = 7;

int DayNumber(TDateTime ADay)
{
    return static_cast<int>(std::floor(double(ADay)));
}

// Sunday 0 .. Saturday 6.
int WeekDay(TDateTime ADay)
{
    return DayOfWeek(ADay) - 1;
}

bool IsWeekend(TDateTime ADay)
{
    const int day = WeekDay(ADay);
    return day == static_cast<int>(TDay::dSunday) || day == static_cast<int>(TDay::dSaturday);
}

// Whether the day is one of the day type's days of its month.
bool IsOfDayType(TDateTime ADay, TcxDayType ADayType)
{
    switch (ADayType) {
    case TcxDayType::cxdtDay:
    case TcxDayType::cxdtEveryDay:
        return true;
    case TcxDayType::cxdtWeekDay:
        return !IsWeekend(ADay);
    case TcxDayType::cxdtWeekEndDay:
        return IsWeekend(ADay);
    default:
        return WeekDay(ADay) == static_cast<int>(ADayType) - static_cast<int>(TcxDayType::cxdtSunday);
    }
}

// The day of a monthly or yearly recurrence in its month: the DayNumber-th day (the last
// when the month is shorter), or the DayNumber-th (or last) day of the day type.
bool IsTheMonthsDay(TDateTime ADay, const TScheduleRecurrence& ARecurrence)
{
    int year = 0, month = 0, day = 0;
    DecodeDate(ADay, year, month, day);
    const int length = DaysInAMonth(year, month);
    if (ARecurrence.DayType == TcxDayType::cxdtDay)
        return day == std::min(std::max(ARecurrence.DayNumber, 1), length);
    QList<int> days;
    for (int d = 1; d <= length; ++d)
        if (IsOfDayType(EncodeDate(year, month, d), ARecurrence.DayType))
            days << d;
    if (days.isEmpty())
        return false;
    if (ARecurrence.DayNumber >= LastOfMonth)
        return day == days.last();
    return ARecurrence.DayNumber >= 1 && ARecurrence.DayNumber <= days.size() && day == days.at(ARecurrence.DayNumber - 1);
}

// Whether the pattern's rule, its count and finish aside, puts an occurrence on the day.
bool RuleFallsOn(TDateTime ADay, TDateTime AFirst, const TScheduleRecurrence& ARecurrence)
{
    const int every = std::max(ARecurrence.Periodicity, 1);
    switch (ARecurrence.Recurrence) {
    case TcxRecurrence::cxreDaily:
        if (ARecurrence.DayType == TcxDayType::cxdtWeekDay)
            return !IsWeekend(ADay);
        return (DayNumber(ADay) - DayNumber(AFirst)) % every == 0;
    case TcxRecurrence::cxreWeekly: {
        if (!ARecurrence.OccurDays.Contains(static_cast<TDay>(WeekDay(ADay))))
            return false;
        const int weeks = ((DayNumber(ADay) - WeekDay(ADay)) - (DayNumber(AFirst) - WeekDay(AFirst))) / DaysPerWeek;
        return weeks % every == 0;
    }
    case TcxRecurrence::cxreMonthly: {
        const int months = (YearOf(ADay) - YearOf(AFirst)) * 12 + MonthOf(ADay) - MonthOf(AFirst);
        return months % every == 0 && IsTheMonthsDay(ADay, ARecurrence);
    }
    case TcxRecurrence::cxreYearly:
        return MonthOf(ADay) == ARecurrence.Periodicity && (YearOf(ADay) - YearOf(AFirst)) % std::max(ARecurrence.YearPeriodicity, 1) == 0 &&
               IsTheMonthsDay(ADay, ARecurrence);
    }
    return false;
}

// Whether the recurring event has an occurrence on the day.
bool RecurrenceFallsOn(TDateTime ADay, TDateTime AEventStart, const TScheduleRecurrence& ARecurrence)
{
    const TDateTime first = double(ARecurrence.Start) > 0 ? DateOf(ARecurrence.Start) : DateOf(AEventStart);
    if (DayNumber(ADay) < DayNumber(first))
        return false;
    if (ARecurrence.Count <= 0)
        return (double(ARecurrence.Finish) <= 0 || DayNumber(ADay) <= DayNumber(ARecurrence.Finish)) && RuleFallsOn(ADay, first, ARecurrence);
    if (!RuleFallsOn(ADay, first, ARecurrence))
        return false;
    // The day is one of the first Count occurrences: fewer than Count before it.
    int before = 0;
    for (int day = DayNumber(first); day < DayNumber(ADay) && before < ARecurrence.Count; ++day)
        if (RuleFallsOn(TDateTime(day), first, ARecurrence))
            ++before;
    return before < ARecurrence.Count;
}

struct TSpan {
    TDateTime From, To;
};

// The event's time on the day, if it has one there.
std::optional<TSpan> EventOnDay(TDateTime ADay, const TDbValue& AStart, const TDbValue& AFinish, const TDbValue& ARecurrence)
{
    if (AStart.IsNull() || AFinish.IsNull())
        return std::nullopt;
    const TDateTime start = AStart.AsDateTime();
    const TDateTime finish = AFinish.AsDateTime();
    const TDateTime dayEnd = IncDay(ADay);
    const QString text = ARecurrence.IsNull() ? QString() : ARecurrence.AsString().trimmed();
    if (text.isEmpty()) {
        if (!(double(start) < double(dayEnd) && double(finish) > double(ADay)))
            return std::nullopt;
        // Like an occurrence of a recurring event, one that runs past midnight closes when it ends.
        return TSpan{TDateTime(std::max(double(start), double(ADay))), finish};
    }
    TScheduleRecurrence recurrence;
    if (!TScheduleRecurrence::Parse(text, recurrence))
        return std::nullopt;
    // The day's own occurrence, else one of the days before that runs into it (from midnight).
    const double length = std::max(0.0, double(finish) - double(start));
    const int daysBack = static_cast<int>(std::floor(double(TimeOf(start)) + length));
    for (int back = 0; back <= daysBack; ++back) {
        const TDateTime day(double(ADay) - back);
        if (!RecurrenceFallsOn(day, start, recurrence))
            continue;
        const double from = double(day) + double(TimeOf(start));
        if (back > 0 && from + length <= double(ADay))
            continue;
        return TSpan{TDateTime(std::max(from, double(ADay))), TDateTime(from + length)};
    }
    return std::nullopt;
}

void GetSchedulerExpressData(TDbCallContext& ACall)
{
    const TDbValue resource = ACall.Param(QStringLiteral("AResourceID"));
    const TDbValue moment = ACall.Param(QStringLiteral("ADateTime"));
    std::optional<TSpan> day;
    if (!resource.IsNull() && !moment.IsNull()) {
        const TDateTime date = DateOf(moment.AsDateTime());
        const TDbResultSet events = ACall.Session().Query(
            QStringLiteral("SELECT Start, Finish, RecurrenceInfoTranslated FROM Schedule WITH (NOLOCK) WHERE ResourceID = :Resource ORDER BY ScheduleId"),
            {{QStringLiteral("Resource"), resource}});
        for (const QList<TDbValue>& event : events.Rows) {
            const std::optional<TSpan> span = EventOnDay(date, event.at(0), event.at(1), event.at(2));
            if (!span)
                continue;
            if (!day)
                day = span;
            else
                day = TSpan{TDateTime(std::min(double(day->From), double(span->From))), TDateTime(std::max(double(day->To), double(span->To)))};
        }
    }
    ACall.SetOutput(QStringLiteral("AFound"), TDbValue(day.has_value()));
    ACall.SetOutput(QStringLiteral("AOpeningDateTime"), day ? TDbValue(day->From) : TDbValue());
    ACall.SetOutput(QStringLiteral("ACloseDateTime"), day ? TDbValue(day->To) : TDbValue());
}

// Mode 0 the linked types' names, 1 their keys.
enum { LinkNames = 0, LinkKeys = 1 };

TDbValue GetOnlineBookTypeLinks(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    if (AArgs.at(0).IsNull() || AArgs.at(1).IsNull())
        return TDbValue(QString());
    const int64_t mode = AArgs.at(1).AsInteger();
    if (mode != LinkNames && mode != LinkKeys)
        return TDbValue(QString());
    const TDbResultSet rows = ASession.Query(QStringLiteral("SELECT t.OnLineBookTypeNumber, t.Name FROM OnlineBookTypeXTab x WITH (NOLOCK) "
                                                            "INNER JOIN OnlineBookType t WITH (NOLOCK) ON t.OnLineBookTypeNumber = x.OnlineBookTypeLinkNumber "
                                                            "WHERE x.OnlineBookTypeNumber = :Type ORDER BY t.OnLineBookTypeNumber"),
                                             {{QStringLiteral("Type"), AArgs.at(0).AsInteger()}});
    QStringList items;
    for (const QList<TDbValue>& row : rows.Rows) {
        const TDbValue& value = row.at(mode == LinkKeys ? 0 : 1);
        items << (value.IsNull() ? QString() : value.AsString());
    }
    return TDbValue(items.join(mode == LinkKeys ? QStringLiteral(",") : QStringLiteral(", ")));
}

}   // namespace

namespace HallSetupRoutines {

void TUnitController::Initialization()
{
    DbRegisterProcedure({QStringLiteral("GetSchedulerExpressData"),
                         {DbIn(QStringLiteral("AResourceID"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("ADateTime"), TDbDataType::dtDateTime),
                          DbOut(QStringLiteral("AFound"), TDbDataType::dtBoolean),
                          DbOut(QStringLiteral("AOpeningDateTime"), TDbDataType::dtDateTime),
                          DbOut(QStringLiteral("ACloseDateTime"), TDbDataType::dtDateTime)},
                         &GetSchedulerExpressData});
    DbRegisterScalarFunction({QStringLiteral("GetOnlineBookTypeLinks"), 2, {}, false, &GetOnlineBookTypeLinks});
}

}   // namespace HallSetupRoutines

#pragma once
// The database objects of the hall set-up data and the hall-type opening schedules as the
// embedded engine runs them in place of the suite's server. Read only.
//
// - GetSchedulerExpressData(AResourceID, ADateTime) -> AFound, AOpeningDateTime,
//   ACloseDateTime: the Schedule events of the hall type AResourceID that fall on
//   ADateTime's day. An event without a plain recurrence text (RecurrenceInfoTranslated) is
//   single and falls on the days it overlaps, there from its start (or midnight) to its end.
//   A recurring one falls on the days its text puts an occurrence on, from its start date on
//   (up to its finish date, or its first Count occurrences when Count is above 0): daily
//   every Periodicity days (every weekday with day type cxdtWeekDay), weekly on its week
//   days of every Periodicity-th week (weeks begin on Sunday), monthly every Periodicity-th
//   month and yearly in month Periodicity of every YearPeriodicity-th year, on the
//   DayNumber-th day (cxdtDay) or the DayNumber-th (5: the last) day of the day type; an
//   occurrence keeps the event's start time and length. Either kind that runs past midnight
//   closes on the next day, and falls on that day too, from midnight. The answer is found
//   with the earliest start and the latest end of the day's occurrences, or not found with
//   both moments Null. A text that cannot be read puts no occurrence anywhere.
// - the scalar function dbo.GetOnlineBookTypeLinks(type, mode): the online booking types
//   that OnlineBookTypeXTab links to the type (OnlineBookTypeLinkNumber of its rows), by
//   key: mode 0 their names joined by ", ", mode 1 their keys joined by ","; empty when
//   there are none, for another mode and for a Null argument.

namespace HallSetupRoutines {

class TUnitController {
public:
    // Registers the procedure and the function; call before the first connection opens.
    static void Initialization();
    static void Finalization() {}
};

}   // namespace HallSetupRoutines

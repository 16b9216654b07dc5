#pragma once
// The types of recurring patterns: when something happens again and again (a job's
// schedule, the periods in which a ware rule holds). The period, the rules, the rule set and
// the pattern kind are stored as ordinals (tables RecurringPattern and RecurringRule, the
// rule set as a text of ordinals), so their ordinals are part of the database format. The
// texts of the rules, compare types, weekday numbers and pattern descriptions are those of
// the interface language in force when the program starts; a later change of language
// leaves them as they are. Declared at the bottom layer because the ware code and the
// arrangement engine read them below report automation.
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Set.h"

#include <QString>

#include <array>
#include <cstddef>
#include <initializer_list>

// How often a pattern recurs (column RecurringPeriod).
enum class TRecurringPeriod { rpNone, rpDaily, rpWeekly, rpMonthly, rpYearly, rpHourly, rpMinutes };
using TRecurringPeriodSet = Set<TRecurringPeriod>;
inline constexpr std::size_t RecurringPeriodCount = std::size_t(TRecurringPeriod::rpMinutes) + 1;

// The kinds of rule of a recurring pattern, stored as the ordinal in RuleType (tables
// Rules and RecurringRule).
enum class TRecurringRule {
    rtUnknown,
    rtPricePerTime,
    rtRequiredVelkado,
    rtRequiredOnline,
    rtNumberForSale,
    rtArrival,
    rtStay,
    rtDeparture,
    rtCollectArrival,
    rtCollectDeparture,
    rtAdult,
    rtChildren1,
    rtChildren2,
    rtPax,
    rtAddonPerAdult,
    rtAddonPerChildren1,
    rtAddonPerChildren2,
    rtOptional,
    rtCustomerSyncSchedule,
    rtCurrencySyncSchedule,
    rtMultiplyPax,
    rtOwnerCalculation,
    rtEconomyExportSchedule1,
    rtEconomyExportSchedule2,
    rtMaintenanceColorTodo,
    rtReportAutomationSchedule,
    rtOwnerPayment,
    rtLusaLongStay,
    rtOnlineWareOrder,
    rtTindrelTasks
};
inline constexpr std::size_t RecurringRuleCount = std::size_t(TRecurringRule::rtTindrelTasks) + 1;

// A set of rules; it holds ordinals 0 to 31 (bit n for ordinal n).
using TRecurringRuleSet = Set<TRecurringRule>;
inline constexpr int RecurringRuleSetBits = 32;

// What the pattern window asks for when a rule is picked: a number (value), a compare type
// and a number (compare), nothing but records "1" (flag), nothing and records nothing (none).
enum class TRecurringRuleValueKind { rvkNone, rvkValue, rvkCompare, rvkFlag };
TRecurringRuleValueKind RecurringRuleValueKind(TRecurringRule ARule);

// The kind of a pattern (column RecurringType).
enum class TRecurringType { rprtUnknown, rprtSecurityReports };

// The rule's name in the rule list, by ordinal; translated.
extern std::array<QString, RecurringRuleCount> RecurringRuleText;
// The compare types of column RuleCompareType: 0 "Unknown", 1 ">" to 6 "not ="; translated.
inline constexpr std::size_t RuleCompareTypeCount = 7;
extern std::array<QString, RuleCompareTypeCount> RuleCompareTypeText;
// The weekday numbers of column Every: 0 "First" to 4 "Last"; translated.
inline constexpr std::size_t RecurringWeekNoCount = 5;
extern std::array<QString, RecurringWeekNoCount> RecurringWeekNoText;
// The weekdays of column Weekday: 0 "Monday" to 6 "Sunday"; fixed English texts.
inline constexpr std::size_t RecurringWeekdayCount = 7;
extern const std::array<QString, RecurringWeekdayCount> RecurringWeekdayText;

// The texts that describe a pattern in lists, one per period and form, with the start and
// the end time ("From") or with the start time only ("At"); translated. Their placeholders
// are filled in order; a number between "%" and the letter is a minimum width.
enum class TRecurringPatternTextForm {
    rptfNone,
    rptfDaily,
    rptfWeekly,
    rptfMonthlyDay,
    rptfMonthlyWeekday,
    rptfYearlyDate,
    rptfYearlyWeekday,
    rptfHourly
};
inline constexpr std::size_t RecurringPatternTextFormCount = std::size_t(TRecurringPatternTextForm::rptfHourly) + 1;
extern std::array<QString, RecurringPatternTextFormCount> RecurringPatternFromText;
// An hourly pattern has no "At" text of its own: its entry is the "From" text.
extern std::array<QString, RecurringPatternTextFormCount> RecurringPatternAtText;

// Column Daypattern: one bit per weekday, bit n-1 for ISO weekday n (1 Monday to 7 Sunday).
enum TRecurringDayPatternBit : int {
    rdpMonday = 1,
    rdpTuesday = 2,
    rdpWednesday = 4,
    rdpThursday = 8,
    rdpFriday = 16,
    rdpSaturday = 32,
    rdpSunday = 64
};
// The bit of an ISO weekday (1 Monday to 7 Sunday); 0 for any other number.
int RecurringDayPatternBit(int AIsoWeekday);
// The day pattern of the ISO weekdays given.
int RecurringDayPattern(std::initializer_list<int> AIsoWeekdays);
// Whether the ISO weekday's bit is set in the day pattern.
bool RecurringDayPatternHas(int ADaypattern, int AIsoWeekday);

// The rule set as text: the ordinals of its members (0 to 31) ascending, joined by ",".
QString RecurringRuleSetToStr(const TRecurringRuleSet& ASet);
// A rule-set text read back element by element; elements outside 0 to 31 are left out, an
// empty text is the empty set, and an element that is not a whole number raises
// EConvertError.
TRecurringRuleSet StrToRecurringRuleSet(const QString& AText);

// One pattern in memory, as the pattern window hands it to the pattern manager and to the
// text of a pattern. Columns a period does not use hold 0.
struct TRecurringPatternRecord {
    int Id = 0;
    QString Name;
    QString StartTime;   // "hh:nn"
    QString EndTime;     // "hh:nn"
    // The first date of the range (for rpNone the date of the start).
    TDateTime StartRecurringDateTime;
    // The last date of the range, 0 when it does not end by date (for rpNone the date of the end).
    TDateTime EndRecurringDateTime;
    // The number of occurrences when the range ends after a count, else 0.
    int EndRecurringOccurence = 0;
    TRecurringPeriod RecurringPeriod = TRecurringPeriod::rpNone;
    // The period's step; rpDaily -1 is every weekday; rpYearly's date form: the day of the month.
    int Each = 0;
    int EachDay = 0;      // day of the month, monthly day form
    int Weekday = 0;      // 0 Monday to 6 Sunday
    int Every = 0;        // 0 First to 4 Last; -1 the date form of a yearly pattern
    int EachMonth = 0;    // 0 January to 11 December
    int Daypattern = 0;
    QString Value;
    QString RecurringRuleStr;   // the rules as a rule-set text
    TRecurringType RecurringType = TRecurringType::rprtUnknown;
};

namespace RecurringPatternTL {
class TUnitController {
public:
    // Loads the translated texts in the language in force; they are not reloaded later.
    static void Initialization();
    // Releases them.
    static void Finalization();
};
}   // namespace RecurringPatternTL

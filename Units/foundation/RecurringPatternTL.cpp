#include "Units/foundation/RecurringPatternTL.h"

#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/TranslationTL.h"

namespace {

bool Initialized = false;

const TResString RecurringRuleTextRes[RecurringRuleCount] = {
    {"RecurringRuleText.0", "Unknown"},
    {"RecurringRuleText.1", "Ware price"},
    {"RecurringRuleText.2", "Required Velkado"},
    {"RecurringRuleText.3", "Required Online"},
    {"RecurringRuleText.4", "Max number for sale"},
    {"RecurringRuleText.5", "Arrival"},
    {"RecurringRuleText.6", "Stay"},
    {"RecurringRuleText.7", "Departure"},
    {"RecurringRuleText.8", "Collect on arrival"},
    {"RecurringRuleText.9", "Collect on departure"},
    {"RecurringRuleText.10", "Adult"},
    {"RecurringRuleText.11", "Children1"},
    {"RecurringRuleText.12", "Children2"},
    {"RecurringRuleText.13", "Pax"},
    {"RecurringRuleText.14", "Addon per adult"},
    {"RecurringRuleText.15", "Addon per children1"},
    {"RecurringRuleText.16", "Addon per children2"},
    {"RecurringRuleText.17", "Optional"},
    {"RecurringRuleText.18", "Customer Sync. Schedule"},
    {"RecurringRuleText.19", "Currency Sync. Schedule"},
    {"RecurringRuleText.20", "Multiply with pax"},
    {"RecurringRuleText.21", "Owner Calculation"},
    {"RecurringRuleText.22", "Export Schedule 1"},
    {"RecurringRuleText.23", "Export Schedule 2"},
    {"RecurringRuleText.24", "Maintenance color todo"},
    {"RecurringRuleText.25", "Digital reports Schedule"},
    {"RecurringRuleText.26", "Owner payment"},
    {"RecurringRuleText.27", "Lusa Longstay"},
    {"RecurringRuleText.28", "Online ware orders"},
    {"RecurringRuleText.29", "Tindrel task"},
};

using K = TRecurringRuleValueKind;
constexpr TRecurringRuleValueKind RuleValueKinds[RecurringRuleCount] = {
    K::rvkNone,    K::rvkValue,   K::rvkFlag,    K::rvkFlag,  K::rvkValue, K::rvkFlag,  K::rvkFlag,  K::rvkFlag,
    K::rvkFlag,    K::rvkFlag,    K::rvkCompare, K::rvkCompare, K::rvkCompare, K::rvkCompare, K::rvkValue, K::rvkValue,
    K::rvkValue,   K::rvkNone,    K::rvkFlag,    K::rvkFlag,  K::rvkNone,  K::rvkNone,  K::rvkFlag,  K::rvkFlag,
    K::rvkNone,    K::rvkFlag,    K::rvkFlag,    K::rvkFlag,  K::rvkFlag,  K::rvkFlag,
};

const TResString RuleCompareTypeTextRes[RuleCompareTypeCount] = {
    {"RuleCompareTypeText.0", "Unknown"}, {"RuleCompareTypeText.1", ">"},  {"RuleCompareTypeText.2", ">="},
    {"RuleCompareTypeText.3", "<"},       {"RuleCompareTypeText.4", "<="}, {"RuleCompareTypeText.5", "="},
    {"RuleCompareTypeText.6", "not ="},
};

const TResString RecurringWeekNoTextRes[RecurringWeekNoCount] = {
    {"RecurringWeekNoText.0", "First"}, {"RecurringWeekNoText.1", "Second"}, {"RecurringWeekNoText.2", "Third"},
    {"RecurringWeekNoText.3", "Fourth"}, {"RecurringWeekNoText.4", "Last"},
};

const TResString RecurringPatternFromTextRes[RecurringPatternTextFormCount] = {
    {"RecurringPatternFromText.0", "From %0s to %1s one time"},
    {"RecurringPatternFromText.1", "From %0s to %1s daily every %2d day(s)"},
    {"RecurringPatternFromText.2", "From %0s to %1s every %2d week(s) on (%3s)"},
    {"RecurringPatternFromText.3", "From %0s to %1s on %2d. day each %3d month(s)"},
    {"RecurringPatternFromText.4", "From %0s to %1s on the %2s %3s each %4d month(s)"},
    {"RecurringPatternFromText.5", "From %0s to %1s every %2d. %3d"},
    {"RecurringPatternFromText.6", "From %0s to %1s on the %2s %3s in %4s"},
    {"RecurringPatternFromText.7", "From %0s to %1s every %2d hour(s) on (%3s)"},
};

const TResString RecurringPatternAtTextRes[RecurringPatternTextFormCount] = {
    {"RecurringPatternAtText.0", "At %0s one time"},
    {"RecurringPatternAtText.1", "At %0s daily every %2d day(s)"},
    {"RecurringPatternAtText.2", "At %0s every %2d week(s) on (%3s)"},
    {"RecurringPatternAtText.3", "At %0s on %2d. day each %3d month(s)"},
    {"RecurringPatternAtText.4", "At %0s on the %2s %3s each %4s month(s)"},
    {"RecurringPatternAtText.5", "At %0s every %2d. %3d"},
    {"RecurringPatternAtText.6", "At %0s on the %2s %3s in %4s"},
    // Hourly patterns always name their end: the "From" text under its own identifier.
    {"RecurringPatternFromText.7", "From %0s to %1s every %2d hour(s) on (%3s)"},
};

}   // namespace

std::array<QString, RecurringRuleCount> RecurringRuleText;
std::array<QString, RuleCompareTypeCount> RuleCompareTypeText;
std::array<QString, RecurringWeekNoCount> RecurringWeekNoText;
const std::array<QString, RecurringWeekdayCount> RecurringWeekdayText = {
    QStringLiteral("Monday"), QStringLiteral("Tuesday"),  QStringLiteral("Wednesday"), QStringLiteral("Thursday"),
    QStringLiteral("Friday"), QStringLiteral("Saturday"), QStringLiteral("Sunday")};
std::array<QString, RecurringPatternTextFormCount> RecurringPatternFromText;
std::array<QString, RecurringPatternTextFormCount> RecurringPatternAtText;

TRecurringRuleValueKind RecurringRuleValueKind(TRecurringRule ARule)
{
    const int ordinal = Ord(ARule);
    return ordinal >= 0 && ordinal < int(RecurringRuleCount) ? RuleValueKinds[ordinal] : TRecurringRuleValueKind::rvkNone;
}

int RecurringDayPatternBit(int AIsoWeekday)
{
    return AIsoWeekday >= 1 && AIsoWeekday <= 7 ? 1 << (AIsoWeekday - 1) : 0;
}

int RecurringDayPattern(std::initializer_list<int> AIsoWeekdays)
{
    int result = 0;
    for (const int weekday : AIsoWeekdays)
        result |= RecurringDayPatternBit(weekday);
    return result;
}

bool RecurringDayPatternHas(int ADaypattern, int AIsoWeekday)
{
    const int bit = RecurringDayPatternBit(AIsoWeekday);
    return bit != 0 && (ADaypattern & bit) != 0;
}

QString RecurringRuleSetToStr(const TRecurringRuleSet& ASet)
{
    return TString::SetToCSV(ASet);
}

TRecurringRuleSet StrToRecurringRuleSet(const QString& AText)
{
    TRecurringRuleSet result;
    for (const int64_t element : TIntegerList::Parse(AText).Items())
        if (element >= 0 && element < RecurringRuleSetBits)
            result.Include(static_cast<TRecurringRule>(element));
    return result;
}

namespace RecurringPatternTL {

void TUnitController::Initialization()
{
    if (Initialized)
        return;
    Initialized = true;
    LoadResStrings(RecurringRuleText, RecurringRuleTextRes);
    LoadResStrings(RuleCompareTypeText, RuleCompareTypeTextRes);
    LoadResStrings(RecurringWeekNoText, RecurringWeekNoTextRes);
    LoadResStrings(RecurringPatternFromText, RecurringPatternFromTextRes);
    LoadResStrings(RecurringPatternAtText, RecurringPatternAtTextRes);
}

void TUnitController::Finalization()
{
    if (!Initialized)
        return;
    Initialized = false;
    RecurringRuleText = {};
    RuleCompareTypeText = {};
    RecurringWeekNoText = {};
    RecurringPatternFromText = {};
    RecurringPatternAtText = {};
}

}   // namespace RecurringPatternTL

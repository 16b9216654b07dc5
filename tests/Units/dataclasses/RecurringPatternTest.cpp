// Recurring patterns on a small fixture: the pattern text of every period and form, the
// selects of patterns by rule and by ware, the count of pattern-ware links in a state, and
// the occurrence selects: with a rule's value, by period, the latest ticket price and the
// ware plan's statement.
#include "tests/Units/dataclasses/DataClassesTestSupport.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScopedFormatSettings.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/dataclasses/RecurringPatternFX.h"
#include "Units/dataclasses/RecurringPatternSpecifiedFX.h"
#include "Units/dataclasses/RecurringRuleFX.h"
#include "Units/startup/UnitTable.h"

#include <functional>

namespace {

using R = TRecurringRule;

// The fixture's wares and patterns.
enum { WareSauna = 61, WareSpa = 62, WareNoLinks = 63 };
enum { PatternWeekly = 1, PatternOpenEnd, PatternZeroEnd, PatternJune };

TDateTime At(int AMonth, int ADay, int AHour = 0) { return EncodeDateTime(2027, AMonth, ADay, AHour, 0, 0, 0); }

class TRecurringPatternTest : public TDataClassesTest {
protected:
    void SetUp() override
    {
        UnitTable::StartUnits(UnitTable::TLayer::DataClasses);
        TDataClassesTest::SetUp();
        for (const auto& [ware, name] : {std::pair{WareSauna, "Sauna ticket"}, {WareSpa, "Spa ticket"}, {WareNoLinks, "Towel"}})
            Insert(QStringLiteral("Ware"), {{QStringLiteral("WareNumber"), int(ware)}, {QStringLiteral("WareName"), QString::fromUtf8(name)},
                                            {QStringLiteral("Arrangement"), true}, {QStringLiteral("Payment"), 0},
                                            {QStringLiteral("SortNumber"), int(ware)}, {QStringLiteral("WareGroupNumber"), 1}});
        // A weekly pattern through 2027, one without end date, one whose end is 0, one in June.
        AddPattern(PatternWeekly, "Weekly", TRecurringPeriod::rpWeekly, At(1, 1), At(12, 31));
        AddPattern(PatternOpenEnd, "Open end", TRecurringPeriod::rpDaily, At(1, 1), TDbValue());
        AddPattern(PatternZeroEnd, "Zero end", TRecurringPeriod::rpDaily, At(1, 1), TDateTime(0));
        AddPattern(PatternJune, "June", TRecurringPeriod::rpNone, At(6, 1), At(6, 30));
        AddRule(PatternWeekly, R::rtNumberForSale, "8");
        AddRule(PatternWeekly, R::rtPricePerTime, "120");
        AddRule(PatternWeekly, R::rtAdult, "2", 2);
        AddRule(PatternOpenEnd, R::rtNumberForSale, "5");
        AddRule(PatternZeroEnd, R::rtPricePerTime, "99");
        AddRule(PatternJune, R::rtReportAutomationSchedule, "1");
        for (const auto& [pattern, ware] : {std::pair{PatternWeekly, WareSauna}, {PatternWeekly, WareSpa}, {PatternOpenEnd, WareSauna}})
            AddLink(pattern, ware);
        // The weekly pattern's occurrences: a morning, midnight after it, the day after, and a
        // deleted one; the open-ended pattern's later one.
        AddOccurrence(101, PatternWeekly, At(3, 1, 10), false);
        AddOccurrence(102, PatternWeekly, At(3, 2, 0), false);
        AddOccurrence(103, PatternWeekly, At(3, 3, 10), false);
        AddOccurrence(104, PatternWeekly, At(3, 4, 10), true);
        AddOccurrence(105, PatternOpenEnd, At(3, 4, 12), false);
    }

    void TearDown() override
    {
        UnitTable::StopUnits(UnitTable::TLayer::Settings, UnitTable::TLayer::DataClasses);
        TDataClassesTest::TearDown();
    }

    void Insert(const QString& ATable, const QList<std::pair<QString, TDbValue>>& AColumns) const
    {
        QStringList names, params;
        TDbParams values;
        for (const auto& [name, value] : AColumns) {
            names << name;
            params << QLatin1Char(':') + name;
            values.Set(name, value);
        }
        Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(ATable, names.join(u','), params.join(u',')), values);
    }
    void AddPattern(int AId, const char* AName, TRecurringPeriod APeriod, TDateTime AFrom, const TDbValue& ATo) const
    {
        Insert(QStringLiteral("RecurringPattern"),
               {{QStringLiteral("Id"), AId}, {QStringLiteral("Name"), QString::fromUtf8(AName)}, {QStringLiteral("StartTime"), QStringLiteral("08:00")},
                {QStringLiteral("EndTime"), QStringLiteral("10:00")}, {QStringLiteral("StartRecurringDateTime"), AFrom},
                {QStringLiteral("EndRecurringDateTime"), ATo}, {QStringLiteral("RecurringPeriod"), Ord(APeriod)}, {QStringLiteral("Each"), 1}});
    }
    // Written through the rule's data class, as the pattern manager writes rules.
    static void AddRule(int APattern, TRecurringRule ARule, const char* AValue, int ACompare = 0)
    {
        TDbState* state = TXState::Get(QStringLiteral("TRecurringPatternTest.AddRule"), nullptr, true);
        TRecurringRuleFX rule(nullptr, state);
        rule.Insert();
        rule.Properties->SetFK_RecurringPatternId(APattern);
        rule.Properties->SetRuleType(Ord(ARule));
        rule.Properties->SetRuleValue(QString::fromUtf8(AValue));
        rule.Properties->SetRuleCompareType(ACompare);
        EXPECT_EQ(rule.ExecSQL(), 1);
        TXState::Drop(state, true);
    }
    void AddLink(int APattern, int AWare) const
    {
        Insert(QStringLiteral("RecurringPatternWareXTab"), {{QStringLiteral("FK_RecurringPatternId"), APattern}, {QStringLiteral("FK_WareNumber"), AWare}});
    }
    void AddOccurrence(int AId, int APattern, TDateTime AStart, bool ADeleted) const
    {
        Insert(QStringLiteral("RecurringPatternSpecified"),
               {{QStringLiteral("Id"), AId}, {QStringLiteral("FK_RecurringPatternId"), APattern}, {QStringLiteral("StartDateTime"), AStart},
                {QStringLiteral("EndDateTime"), TDateTime(double(AStart) + 1.0 / 24)}, {QStringLiteral("Deleted"), ADeleted}});
    }

    // "column/column" of every row, sorted, joined by ",".
    static QString Rows(TExtQuery& AQuery, const QStringList& AColumns)
    {
        AQuery.Open();
        QStringList rows;
        for (AQuery.First(); !AQuery.Eof(); AQuery.Next()) {
            QStringList cells;
            for (const QString& column : AColumns)
                cells << (AQuery.FieldByName(column)->IsNull() ? QStringLiteral("null") : AQuery.FieldByName(column)->AsString());
            rows << cells.join(u'/');
        }
        rows.sort();
        return rows.join(u',');
    }
    // The statement's lines, without empty ones.
    static QStringList Lines(TExtQuery& AQuery)
    {
        QStringList lines = AQuery.SQL().Text().split(u'\n');
        lines.removeAll(QString());
        return lines;
    }
};

TRecurringPatternRecord Pattern(TRecurringPeriod APeriod, int AEach, const std::function<void(TRecurringPatternRecord&)>& ASet = {})
{
    TRecurringPatternRecord r;
    r.StartTime = QStringLiteral("08:00");
    r.EndTime = QStringLiteral("10:00");
    r.RecurringPeriod = APeriod;
    r.Each = AEach;
    if (ASet)
        ASet(r);
    return r;
}

TEST_F(TRecurringPatternTest, PatternTextsOfEveryPeriodAndForm)
{
    TScopedFormatSettings english(TFormatSettings::Invariant());
    using P = TRecurringPeriod;
    const auto days = [](int APattern) { return [=](TRecurringPatternRecord& r) { r.Daypattern = APattern; }; };
    const auto monthlyOn = [](int AEvery, int AWeekday) {
        return [=](TRecurringPatternRecord& r) {
            r.EachDay = 0;
            r.Every = AEvery;
            r.Weekday = AWeekday;
        };
    };
    const auto yearlyOn = [](int AEvery, int AWeekday, int AMonth) {
        return [=](TRecurringPatternRecord& r) {
            r.Every = AEvery;
            r.Weekday = AWeekday;
            r.EachMonth = AMonth;
        };
    };
    const struct {
        const char* Name;
        TRecurringPatternRecord Record;
        const char* From;   // ExactTime False
        const char* At;     // ExactTime True
    } cases[] = {
        {"one time", Pattern(P::rpNone, 0), "From 08:00 to 10:00 one time", "At 08:00 one time"},
        {"every 3 days", Pattern(P::rpDaily, 3), "From 08:00 to 10:00 daily every  3 day(s)", "At 08:00 daily every  3 day(s)"},
        {"every weekday", Pattern(P::rpDaily, -1), "From 08:00 to 10:00 daily every -1 day(s)", "At 08:00 daily every -1 day(s)"},
        {"every 2 weeks on Monday and Wednesday", Pattern(P::rpWeekly, 2, days(rdpMonday | rdpWednesday)),
         "From 08:00 to 10:00 every  2 week(s) on (Monday,Wednesday)", "At 08:00 every  2 week(s) on (Monday,Wednesday)"},
        {"weekly without weekdays", Pattern(P::rpWeekly, 1), "From 08:00 to 10:00 every  1 week(s) on (   )", "At 08:00 every  1 week(s) on (   )"},
        {"weekly on Sunday", Pattern(P::rpWeekly, 12, days(rdpSunday)), "From 08:00 to 10:00 every 12 week(s) on (Sunday)",
         "At 08:00 every 12 week(s) on (Sunday)"},
        {"monthly on the 15th every 2 months", Pattern(P::rpMonthly, 2, [](TRecurringPatternRecord& r) { r.EachDay = 15; }),
         "From 08:00 to 10:00 on 15. day each   2 month(s)", "At 08:00 on 15. day each   2 month(s)"},
        {"monthly on the last Friday", Pattern(P::rpMonthly, 1, monthlyOn(4, 4)), "From 08:00 to 10:00 on the Last Friday each    1 month(s)",
         "At 08:00 on the Last Friday each    1 month(s)"},
        {"monthly on the first Monday every 12 months", Pattern(P::rpMonthly, 12, monthlyOn(0, 0)),
         "From 08:00 to 10:00 on the First Monday each   12 month(s)", "At 08:00 on the First Monday each   12 month(s)"},
        {"yearly on 24 December", Pattern(P::rpYearly, 24, yearlyOn(-1, 0, 11)), "From 08:00 to 10:00 every 24.  12", "At 08:00 every 24.  12"},
        {"yearly on 5 March", Pattern(P::rpYearly, 5, yearlyOn(-1, 0, 2)), "From 08:00 to 10:00 every  5.   3", "At 08:00 every  5.   3"},
        {"yearly on the second Tuesday of May", Pattern(P::rpYearly, 0, yearlyOn(1, 1, 4)), "From 08:00 to 10:00 on the Second Tuesday in  May",
         "At 08:00 on the Second Tuesday in  May"},
        {"a weekday number outside the list", Pattern(P::rpYearly, 0, yearlyOn(7, 9, 12)), "From 08:00 to 10:00 on the        in     ",
         "At 08:00 on the        in     "},
        {"hourly names its end also for the exact time", Pattern(P::rpHourly, 4, days(rdpMonday | rdpSunday)),
         "From 08:00 to 10:00 every  4 hour(s) on (Monday,Sunday)", "From 08:00 to 10:00 every  4 hour(s) on (Monday,Sunday)"},
        {"minutes", Pattern(P::rpMinutes, 30, days(127)), "", ""},
        {"an unknown period", Pattern(static_cast<P>(9), 1), "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TRecurringPatternFX::GetPatternString(c.Record, false), QString::fromUtf8(c.From));
        EXPECT_EQ(TRecurringPatternFX::GetPatternString(c.Record, true), QString::fromUtf8(c.At));
    }
    // The day list and month names are the locale's.
    TFormatSettings local = TFormatSettings::Invariant();
    local.LongDayNames = {QStringLiteral("d0"), QStringLiteral("d1"), QStringLiteral("d2"), QStringLiteral("d3"),
                          QStringLiteral("d4"), QStringLiteral("d5"), QStringLiteral("d6")};
    local.LongMonthNames[4] = QStringLiteral("Maj");
    FormatSettings() = local;
    EXPECT_EQ(TRecurringPatternFX::GetPatternString(Pattern(P::rpWeekly, 2, days(rdpMonday | rdpWednesday | rdpSunday)), false),
              QStringLiteral("From 08:00 to 10:00 every  2 week(s) on (d1,d3,d0)"));
    EXPECT_EQ(TRecurringPatternFX::GetPatternString(Pattern(P::rpYearly, 0, yearlyOn(1, 1, 4)), true), QStringLiteral("At 08:00 on the Second Tuesday in  Maj"));
}

TEST_F(TRecurringPatternTest, APatternsTextByItsKey)
{
    TScopedFormatSettings english(TFormatSettings::Invariant());
    Execute(QStringLiteral("UPDATE RecurringPattern SET Each = 2, Daypattern = 5 WHERE Id = %1").arg(PatternWeekly));
    EXPECT_EQ(TRecurringPatternFX::GetPatternString(PatternWeekly, false), QStringLiteral("From 08:00 to 10:00 every  2 week(s) on (Monday,Wednesday)"));
    EXPECT_EQ(TRecurringPatternFX::GetPatternString(PatternJune, true), QStringLiteral("At 08:00 one time"));
    EXPECT_EQ(TRecurringPatternFX::GetPatternString(99, false), QString()) << "no such pattern";
}

TEST_F(TRecurringPatternTest, PatternsByRuleKeepToTheRuleAndTheRangeOfTheDay)
{
    const QStringList columns{QStringLiteral("FK_RecurringPatternId")};
    const struct {
        const char* Name;
        TRecurringRule Rule;
        TDateTime Day;
        const char* Patterns;
    } cases[] = {
        {"without a date every pattern of the rule", R::rtNumberForSale, TDateTime(0), "1,2"},
        {"a date leaves out the pattern without end date", R::rtNumberForSale, At(3, 1), "1"},
        {"and the one whose end is 0", R::rtPricePerTime, At(3, 1, 15), "1"},
        {"without a date", R::rtPricePerTime, TDateTime(-1), "1,3"},
        {"before the range", R::rtReportAutomationSchedule, At(5, 31, 23), ""},
        {"its first day", R::rtReportAutomationSchedule, At(6, 1, 12), "4"},
        {"its last day", R::rtReportAutomationSchedule, At(6, 30, 23), "4"},
        {"after it", R::rtReportAutomationSchedule, At(7, 1), ""},
        {"a rule no pattern carries", R::rtStay, TDateTime(0), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TRecurringPatternFX patterns(nullptr, TXState::GetDefaultState());
        patterns.SelectByRuleType(c.Rule, c.Day);
        EXPECT_EQ(Rows(patterns, columns), QString::fromUtf8(c.Patterns));
        EXPECT_EQ(patterns.SQL().Text().contains(QLatin1String("CONVERT(CHAR(8)")), double(c.Day) > 0);
    }
    TRecurringPatternFX patterns(nullptr, TXState::GetDefaultState());
    patterns.SelectByRuleType(R::rtNumberForSale, At(3, 1, 15));
    patterns.Open();
    EXPECT_EQ(Lines(patterns).mid(0, 4),
              QStringList({QStringLiteral("/*TRecurringPatternFX.SelectWithWareNumber*/SELECT rp.*, rr.FK_RecurringPatternId FROM RecurringPattern rp  WITH (NOLOCK)"),
                           QStringLiteral("INNER JOIN RecurringRule rr  WITH (NOLOCK) ON rr.FK_RecurringPatternId = rp.Id"), QStringLiteral("  AND RuleType = 4"),
                           QStringLiteral("AND CONVERT(CHAR(8), rp.StartRecurringDateTime, 112) <= '20270301' AND CONVERT(CHAR(8), "
                                          "rp.EndRecurringDateTime, 112) >= '20270301'")}));
    EXPECT_EQ(patterns.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Weekly")) << "the pattern's own columns";

    // Several rules: a pattern once per rule of the set it carries.
    const struct {
        const char* Name;
        TRecurringRuleSet Rules;
        TDateTime Day;
        const char* Patterns;
    } sets[] = {
        {"two rules", {R::rtNumberForSale, R::rtPricePerTime}, TDateTime(0), "1,1,2,3"},
        {"two rules on a day", {R::rtNumberForSale, R::rtPricePerTime}, At(3, 1), "1,1"},
        {"one rule", {R::rtReportAutomationSchedule}, TDateTime(0), "4"},
        {"three rules", {R::rtAdult, R::rtReportAutomationSchedule, R::rtNumberForSale}, TDateTime(0), "1,1,2,4"},
    };
    for (const auto& c : sets) {
        SCOPED_TRACE(c.Name);
        TRecurringPatternFX several(nullptr, TXState::GetDefaultState());
        several.SelectByRuleTypes(c.Rules, c.Day);
        EXPECT_EQ(Rows(several, columns), QString::fromUtf8(c.Patterns));
        EXPECT_TRUE(several.SQL().Text().startsWith(QLatin1String("/*TRecurringPatternFX.SelectByRuleTypes*/SELECT rp.*, rr.FK_RecurringPatternId")));
    }
}

TEST_F(TRecurringPatternTest, AWaresPatternsComeOncePerWareLinkAndRule)
{
    const QStringList columns{QStringLiteral("Id"), QStringLiteral("RuleType")};
    const struct {
        const char* Name;
        int Ware;
        TRecurringRule Rule;
        TDateTime Day;
        const char* Rows;   // pattern/rule
    } cases[] = {
        {"every ware and rule", 0, R::rtUnknown, TDateTime(0), "1/1,1/1,1/10,1/10,1/4,1/4,2/4"},
        {"one ware", WareSpa, R::rtUnknown, TDateTime(0), "1/1,1/10,1/4"},
        {"one ware and rule", WareSauna, R::rtNumberForSale, TDateTime(0), "1/4,2/4"},
        {"on a day", WareSauna, R::rtNumberForSale, At(3, 1), "1/4"},
        {"every ware on a day", -1, R::rtPricePerTime, At(3, 1), "1/1,1/1"},
        {"a ware without links", WareNoLinks, R::rtUnknown, TDateTime(0), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TRecurringPatternFX patterns(nullptr, TXState::GetDefaultState());
        patterns.SelectWithWareNumber(c.Ware, c.Rule, c.Day);
        EXPECT_EQ(Rows(patterns, columns), QString::fromUtf8(c.Rows));
        const QString sql = patterns.SQL().Text();
        EXPECT_EQ(sql.contains(QLatin1String("AND FK_WareNumber")), c.Ware > 0);
        EXPECT_EQ(sql.contains(QLatin1String("AND RuleType")), c.Rule != R::rtUnknown);
        EXPECT_TRUE(sql.startsWith(QLatin1String("/*TRecurringPatternFX.SelectWithWareNumber*/SELECT rp.*, rr.RuleType FROM RecurringPattern rp  WITH (NOLOCK)")));
    }
}

TEST_F(TRecurringPatternTest, PatternLinksAreCountedInTheGivenState)
{
    const struct {
        int Ware;
        int Count;
    } cases[] = {{WareSauna, 2}, {WareSpa, 1}, {0, 3}, {-5, 3}, {WareNoLinks, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(TRecurringPatternFX::PatternExists(TXState::GetDefaultState(), c.Ware), c.Count) << c.Ware;
    // A link not yet committed counts in its own state only.
    TDbState* state = TXState::Get(QStringLiteral("TRecurringPatternTest.Links"), nullptr, true);
    TExtSQLQuery link(nullptr, state);
    link.SQL().Add(QStringLiteral("INSERT INTO RecurringPatternWareXTab (FK_RecurringPatternId, FK_WareNumber) VALUES (%1, %2)").arg(PatternOpenEnd).arg(WareSpa));
    link.ExecSQL();
    EXPECT_EQ(TRecurringPatternFX::PatternExists(state, WareSpa), 2);
    TXState::Drop(state, false);
    EXPECT_EQ(TRecurringPatternFX::PatternExists(TXState::GetDefaultState(), WareSpa), 1);
    // A link to no pattern is not counted; more than a byte holds reads as 255, not as a wrapped count.
    AddLink(77, WareNoLinks);
    EXPECT_EQ(TRecurringPatternFX::PatternExists(nullptr, WareNoLinks), 0);
    QStringList patterns, links;
    for (int id = 1000; id < 1300; ++id) {
        patterns << QStringLiteral("(%1, 'Many', '08:00', '09:00', 0)").arg(id);
        links << QStringLiteral("(%1, %2)").arg(id).arg(WareNoLinks);
    }
    Execute(QStringLiteral("INSERT INTO RecurringPattern (Id, Name, StartTime, EndTime, RecurringPeriod) VALUES ") + patterns.join(u','));
    Execute(QStringLiteral("INSERT INTO RecurringPatternWareXTab (FK_RecurringPatternId, FK_WareNumber) VALUES ") + links.join(u','));
    EXPECT_EQ(TRecurringPatternFX::PatternExists(nullptr, WareNoLinks), 255);
    EXPECT_EQ(TRecurringPatternFX::PatternExists(nullptr, WareSauna), 2);
}

TEST_F(TRecurringPatternTest, APatternsOccurrencesWithOneRulesValue)
{
    const QStringList columns{QStringLiteral("Id"), QStringLiteral("RuleType"), QStringLiteral("Value"), QStringLiteral("RuleCompareType")};
    const struct {
        const char* Name;
        int Pattern;
        TRecurringRule Rule;
        const char* Rows;
    } cases[] = {
        {"a value rule", PatternWeekly, R::rtPricePerTime, "101/1/120/0,102/1/120/0,103/1/120/0,104/1/120/0"},
        {"a compare rule", PatternWeekly, R::rtAdult, "101/10/2/2,102/10/2/2,103/10/2/2,104/10/2/2"},
        {"a rule the pattern lacks", PatternWeekly, R::rtStay, "101/6/null/null,102/6/null/null,103/6/null/null,104/6/null/null"},
        {"another pattern", PatternOpenEnd, R::rtNumberForSale, "105/4/5/0"},
        {"a pattern without occurrences", PatternJune, R::rtReportAutomationSchedule, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TRecurringPatternSpecifiedFX occurrences(nullptr, TXState::GetDefaultState());
        occurrences.SelectWithRecurringId(c.Pattern, c.Rule);
        EXPECT_EQ(Rows(occurrences, columns), QString::fromUtf8(c.Rows));
    }
    TRecurringPatternSpecifiedFX lacking(nullptr, TXState::GetDefaultState());
    lacking.SelectWithRecurringId(PatternWeekly, R::rtStay);
    lacking.Open();
    EXPECT_EQ(lacking.FieldByName(QStringLiteral("Value"))->AsString(), QString());
    EXPECT_EQ(lacking.FieldByName(QStringLiteral("RuleCompareType"))->AsString(), QString());
    EXPECT_EQ(Lines(lacking).mid(0, 4),
              QStringList({QStringLiteral("/*TRecurringPatternSpecifiedFX.SelectWithRecurringId*/SELECT *, 6 AS RuleType, "),
                           QStringLiteral("(SELECT RuleValue FROM RecurringRule WITH (NOLOCK) WHERE RecurringRule.FK_RecurringPatternId = 1 AND RuleType = 6) AS Value,"),
                           QStringLiteral("(SELECT RuleCompareType FROM RecurringRule WITH (NOLOCK) WHERE RecurringRule.FK_RecurringPatternId = 1 AND RuleType = 6) "
                                          "AS RuleCompareType"),
                           QStringLiteral("FROM RecurringPatternSpecified  WITH (NOLOCK)")}));

    // By period: from midnight of the first day to midnight after the last, both included.
    const struct {
        const char* Name;
        TDateTime From, To;
        const char* Occurrences;
    } periods[] = {
        {"one day and the midnight after it", At(3, 1, 15), At(3, 1, 15), "101,102"},
        {"the next day", At(3, 2), At(3, 2), "102"},
        {"two days", At(3, 2), At(3, 3), "102,103"},
        {"the day before", At(2, 28), At(2, 28), ""},
    };
    for (const auto& p : periods) {
        SCOPED_TRACE(p.Name);
        TRecurringPatternSpecifiedFX occurrences(nullptr, TXState::GetDefaultState());
        occurrences.SelectWithRecurringId(PatternWeekly, R::rtPricePerTime, p.From, p.To);
        EXPECT_EQ(Rows(occurrences, {QStringLiteral("Id")}), QString::fromUtf8(p.Occurrences));
    }
}

TEST_F(TRecurringPatternTest, TheLastTicketFeeIsTheLatestUndeletedPriceBeforeTheDay)
{
    const QStringList columns{QStringLiteral("StartDateTime"), QStringLiteral("WareName"), QStringLiteral("Price")};
    const auto row = [](TDateTime AStart, const char* AWare) {
        return FormatDateTime(QStringLiteral("yyyymmdd hh:nn"), AStart) + QLatin1Char('/') + QString::fromUtf8(AWare) + QStringLiteral("/120");
    };
    const struct {
        const char* Name;
        int Ware;
        TDateTime Before;
        QString Row;
    } cases[] = {
        // The deleted occurrence of the 4th, and the open-ended pattern's, which has no price.
        {"after every occurrence", WareSauna, At(3, 5, 12), row(At(3, 3, 10), "Sauna ticket")},
        {"the day itself is left out", WareSauna, At(3, 3, 23), row(At(3, 2), "Sauna ticket")},
        {"another ware of the pattern", WareSpa, At(3, 3), row(At(3, 2), "Spa ticket")},
        {"before the first", WareSauna, At(3, 1, 23), QString()},
        {"a ware without a pattern", WareNoLinks, At(12, 1), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TRecurringPatternSpecifiedFX fee(nullptr, TXState::GetDefaultState());
        fee.SelectLastTicketFeeInfo(c.Ware, c.Before);
        fee.Open();
        if (c.Row.isEmpty()) {
            EXPECT_TRUE(fee.IsEmpty());
            continue;
        }
        ASSERT_EQ(fee.RecordCount(), 1);
        EXPECT_EQ(FormatDateTime(QStringLiteral("yyyymmdd hh:nn"), fee.FieldByName(QStringLiteral("StartDateTime"))->AsDateTime()) + QLatin1Char('/') +
                      fee.FieldByName(QStringLiteral("WareName"))->AsString() + QLatin1Char('/') +
                      QString::number(fee.FieldByName(QStringLiteral("Price"))->AsFloat()),
                  c.Row);
        EXPECT_TRUE(fee.SQL().Text().startsWith(QLatin1String("/*TRecurringPatternMX.GetTicketFeeInfo*/SELECT TOP 1")));
    }
}

TEST_F(TRecurringPatternTest, TheWarePlanStatementWithoutListsHasNoneOfTheConditionalLines)
{
    TRecurringPatternSpecifiedFX occurrences(nullptr, TXState::GetDefaultState());
    occurrences.SelectForWarePlanReport(At(3, 1, 9), At(3, 7, 9), QString(), QString(), QString(), QString(), QString(), QString(), {}, false,
                                        TWarePlanSearchType::wpstUnknown, QString());
    const QString end = QStringLiteral("DATEADD(millisecond, -3, RecurringPatternSpecified.EndDateTime)");
    const QStringList expected{
        QStringLiteral("/*TRecurringPatternMX.SelectForWarePlanReport*/SELECT Ware.WareNumber, Ware.WareName,"),
        QStringLiteral("RecurringPatternSpecified.StartDateTime, ") + end + QStringLiteral(" AS EndDateTime,"),
        QStringLiteral("WareGroups.SortNumber AS WareGroupSortNumber, Ware.SortNumber AS WareSortNumber, WareGroups.WareGroupNumber, WareGroups.Text AS WareGroupText,"),
        QStringLiteral("ISNULL(("),
        QStringLiteral("  SELECT SUM(ISNULL(a1.Pieces, 0))"),
        QStringLiteral("  FROM ArrangementLines a1 WITH (NOLOCK)"),
        QStringLiteral("  WHERE a1.ArrangementLineNumber IN ("),
        QStringLiteral("    SELECT DISTINCT ArrangementLines.ArrangementLineNumber"),
        QStringLiteral("    FROM ArrangementReservationsXtab WITH (NOLOCK)"),
        QStringLiteral("    INNER JOIN Reservations WITH (NOLOCK) ON ArrangementReservationsXtab.ReferenceNumber = Reservations.ReferenceNumber"),
        QStringLiteral("      AND ArrangementReservationsXtab.GuestNumber = Reservations.GuestNumber"),
        QStringLiteral("    INNER JOIN ArrangementLines WITH (NOLOCK) ON ArrangementReservationsXtab.ArrangementLineNumber = ArrangementLines.ArrangementLineNumber"),
        QStringLiteral("      AND ArrangementLines.WareNumber = Ware.WareNumber"),
        QStringLiteral("      AND ArrangementLines.[Date] >= '20270301'"),
        QStringLiteral("      AND ArrangementLines.[Date] <= '20270307'"),
        QStringLiteral("    INNER JOIN ReservationMain WITH (NOLOCK) ON RESERVATIONS.ReferenceNumber = ReservationMain.ReferenceNumber"),
        QStringLiteral("    WHERE 1=1"),
        QStringLiteral("    AND (CONVERT(DATETIME, ArrangementLines.Date, 112) + CONVERT(DATETIME, ArrangementLines.Time, 108) BETWEEN "
                       "RecurringPatternSpecified.StartDateTime AND ") + end + QStringLiteral(" OR"),
        QStringLiteral("    CONVERT(DATETIME, ArrangementLines.Date, 112) + CONVERT(DATETIME, ArrangementLines.DepartureTime, 108) BETWEEN "
                       "RecurringPatternSpecified.StartDateTime AND ") + end + QStringLiteral(")"),
        QStringLiteral(")), 0) AS Sold"),
        QStringLiteral("FROM RecurringPatternSpecified WITH (NOLOCK)"),
        QStringLiteral("INNER JOIN WareLinkGroup WITH (NOLOCK) ON WareLinkGroup.FK_RecurringPatternId = RecurringPatternSpecified.FK_RecurringPatternId"),
        QStringLiteral("INNER JOIN RecurringRule WITH (NOLOCK) ON RecurringPatternSpecified.FK_RecurringPatternID = RecurringRule.FK_RecurringPatternID"),
        QStringLiteral("  AND RecurringRule.RuleType = 4 -- Number for sale"),
        QStringLiteral("INNER JOIN RecurringPattern WITH (NOLOCK) ON RecurringPattern.Id = RecurringPatternSpecified.FK_RecurringPatternID"),
        QStringLiteral("INNER JOIN Ware WITH (NOLOCK) ON Ware.WareLinkNumber = WareLinkGroup.Id"),
        QStringLiteral("INNER JOIN WareGroups WITH (NOLOCK) ON Ware.WareGroupNumber = WareGroups.WareGroupNumber"),
        QStringLiteral("WHERE 1=1"),
        QStringLiteral("AND RecurringPatternSpecified.StartDateTime BETWEEN '20270301' AND '20270308'"),
        QStringLiteral("AND ISNULL(RecurringPatternSpecified.Deleted, 0) = 0"),
    };
    EXPECT_EQ(Lines(occurrences), expected);
    occurrences.Open();
    EXPECT_TRUE(occurrences.IsEmpty()) << "the fixture has no link groups";

    // A list that is not a list of numbers raises before any statement is built.
    TRecurringPatternSpecifiedFX injected(nullptr, TXState::GetDefaultState());
    EXPECT_THROW(injected.SelectForWarePlanReport(At(3, 1), At(3, 7), QString(), QString(), QString(), QString(), QStringLiteral("1) OR (1=1"), QString(),
                                                  {}, false, TWarePlanSearchType::wpstUnknown, QString()),
                 EConvertError);
    EXPECT_TRUE(injected.SQL().Text().trimmed().isEmpty());
}

}   // namespace

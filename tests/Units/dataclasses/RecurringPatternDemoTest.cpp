// Recurring patterns on the demo chain: the stored text of a pattern of every period, and the
// pattern and occurrence selects against plain counts for a past, today's and a coming
// period, across the deleted occurrence and patterns without end date.
#include "tests/Units/dataclasses/WareDemoTestSupport.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScopedFormatSettings.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/dataclasses/RecurringPatternFX.h"
#include "Units/dataclasses/RecurringPatternSpecifiedFX.h"

namespace {

using R = TRecurringRule;

class TRecurringPatternDemoTest : public TWareDemoTest {
protected:
    int Pattern(const char* AName) const
    {
        return Int(QStringLiteral("SELECT Id FROM RecurringPattern WHERE Name = '%1'").arg(QString::fromUtf8(AName)));
    }
    // The demo's today.
    static TDateTime Today() { return DateTimeFromQDate(TDemoFixture::DefaultToday()); }
    static TDateTime Day(int ADays) { return TDateTime(double(Today()) + ADays); }
    static int Count(TExtQuery& AQuery)
    {
        AQuery.Open();
        return AQuery.RecordCount();
    }
};

TEST_F(TRecurringPatternDemoTest, EveryPeriodHasItsText)
{
    TScopedFormatSettings english(TFormatSettings::Invariant());
    const struct {
        const char* Pattern;
        const char* Text;
    } cases[] = {
        {"Treatment capacity", "From 09:00 to 18:00 daily every  1 day(s)"},
        {"Morning reports", "From 06:00 to 07:00 daily every -1 day(s)"},
        {"Fortnightly export", "From 08:00 to 10:00 every  2 week(s) on (Monday,Wednesday)"},
        {"Owner payments", "From 07:00 to 08:00 on  1. day each   1 month(s)"},
        {"Export on the last Friday", "From 22:00 to 23:00 on the Last Friday each    1 month(s)"},
        {"Christmas lights", "From 16:00 to 23:00 every 24.  12"},
        {"Customer sync", "From 00:00 to 18:00 every  6 hour(s) on (Monday,Tuesday,Wednesday,Thursday,Friday,Saturday,Sunday)"},
        {"Currency sync", ""},
        {"Stock count", "From 09:00 to 17:00 one time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Pattern);
        const int pattern = Pattern(c.Pattern);
        ASSERT_GT(pattern, 0);
        EXPECT_EQ(TRecurringPatternFX::GetPatternString(pattern, false), QString::fromUtf8(c.Text));
    }
    EXPECT_EQ(TRecurringPatternFX::GetPatternString(Pattern("Morning reports"), true), QStringLiteral("At 06:00 daily every -1 day(s)"));
}

TEST_F(TRecurringPatternDemoTest, SelectsAgreeWithPlainCountsInThePastTodayAndToCome)
{
    const int treatments = Pattern("Treatment capacity");
    const int reports = Pattern("Morning reports");
    const int sync = Pattern("Customer sync");
    ASSERT_GT(treatments * reports * sync, 0);
    const struct {
        const char* Name;
        int From, To;
    } periods[] = {{"a past week", -7, -1}, {"today", 0, 0}, {"the coming week with the deleted occurrence", 1, 7}, {"after the pattern days", 20, 25}};
    for (const auto& p : periods) {
        SCOPED_TRACE(p.Name);
        TDbParams range;
        range.Set(QStringLiteral("F"), TDbValue(Day(p.From)));
        range.Set(QStringLiteral("T"), TDbValue(Day(p.To + 1)));
        for (const auto& [pattern, rule] : {std::pair{treatments, R::rtNumberForSale}, {reports, R::rtReportAutomationSchedule}, {sync, R::rtCustomerSyncSchedule}}) {
            TRecurringPatternSpecifiedFX occurrences(nullptr, TXState::GetDefaultState());
            occurrences.SelectWithRecurringId(pattern, rule, Day(p.From), Day(p.To));
            EXPECT_EQ(Count(occurrences), Query(QStringLiteral("SELECT COUNT(*) FROM RecurringPatternSpecified WHERE FK_RecurringPatternId = %1 "
                                                               "AND StartDateTime >= :F AND StartDateTime <= :T")
                                                    .arg(pattern),
                                                range)
                                              .Value(0, 0)
                                              .AsInteger())
                << pattern;
        }
        // The patterns of a rule whose range holds the first day: a range without end never does.
        TDbParams day;
        day.Set(QStringLiteral("D"), TDbValue(Day(p.From)));
        day.Set(QStringLiteral("N"), TDbValue(Day(p.From + 1)));
        for (const R rule : {R::rtNumberForSale, R::rtCustomerSyncSchedule, R::rtReportAutomationSchedule}) {
            TRecurringPatternFX patterns(nullptr, TXState::GetDefaultState());
            patterns.SelectByRuleType(rule, Day(p.From));
            EXPECT_EQ(Count(patterns), Query(QStringLiteral("SELECT COUNT(*) FROM RecurringPattern p JOIN RecurringRule r ON r.FK_RecurringPatternId = p.Id "
                                                            "AND r.RuleType = %1 WHERE p.StartRecurringDateTime < :N "
                                                            "AND p.EndRecurringDateTime >= :D")
                                                 .arg(Ord(rule)),
                                             day)
                                           .Value(0, 0)
                                           .AsInteger())
                << Ord(rule);
        }
    }
    // Every ware's patterns, once per link and rule.
    TRecurringPatternFX wares(nullptr, TXState::GetDefaultState());
    wares.SelectWithWareNumber(0, R::rtUnknown, TDateTime(0));
    const int links = Int(QStringLiteral("SELECT COUNT(*) FROM RecurringPatternWareXTab x JOIN RecurringPattern p ON p.Id = x.FK_RecurringPatternId "
                                         "JOIN RecurringRule r ON r.FK_RecurringPatternId = p.Id"));
    EXPECT_GT(links, 0);
    EXPECT_EQ(Count(wares), links);
    EXPECT_EQ(TRecurringPatternFX::PatternExists(nullptr, 0), Int(QStringLiteral("SELECT COUNT(*) FROM RecurringPatternWareXTab")));
    // The sauna's price before tomorrow: today's occurrence.
    TRecurringPatternSpecifiedFX fee(nullptr, TXState::GetDefaultState());
    fee.SelectLastTicketFeeInfo(WareNamed("Sauna ticket"), Day(1));
    fee.Open();
    ASSERT_EQ(fee.RecordCount(), 1);
    EXPECT_EQ(fee.FieldByName(QStringLiteral("Price"))->AsFloat(), 120.0);
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyymmdd hh:nn"), fee.FieldByName(QStringLiteral("StartDateTime"))->AsDateTime()),
              FormatDateTime(QStringLiteral("yyyymmdd"), Today()) + QStringLiteral(" 17:00"));
}

}   // namespace

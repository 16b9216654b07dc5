// The recurring-pattern types: each rule's text and value kind, the compare and weekday
// texts, the rule set's text read and written back, the day-pattern bits, and texts that
// keep the language of the start.
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/Exception.h"
#include "Units/foundation/RecurringPatternTL.h"
#include "Units/foundation/TranslationTL.h"

#include <gtest/gtest.h>

namespace {

class RecurringPatternTLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RecurringPatternTL::TUnitController::Finalization();
        TResourceStrings::Reset();
    }
    void TearDown() override
    {
        RecurringPatternTL::TUnitController::Finalization();
        TResourceStrings::Reset();
        RecurringPatternTL::TUnitController::Initialization();
    }
};

TEST_F(RecurringPatternTLTest, EachRuleHasItsTextAndValueKind)
{
    RecurringPatternTL::TUnitController::Initialization();
    using K = TRecurringRuleValueKind;
    const struct {
        TRecurringRule Rule;
        int Ordinal;
        const char* Text;
        K Kind;
    } rules[] = {
        {TRecurringRule::rtUnknown, 0, "Unknown", K::rvkNone},
        {TRecurringRule::rtPricePerTime, 1, "Ware price", K::rvkValue},
        {TRecurringRule::rtRequiredVelkado, 2, "Required Velkado", K::rvkFlag},
        {TRecurringRule::rtRequiredOnline, 3, "Required Online", K::rvkFlag},
        {TRecurringRule::rtNumberForSale, 4, "Max number for sale", K::rvkValue},
        {TRecurringRule::rtArrival, 5, "Arrival", K::rvkFlag},
        {TRecurringRule::rtStay, 6, "Stay", K::rvkFlag},
        {TRecurringRule::rtDeparture, 7, "Departure", K::rvkFlag},
        {TRecurringRule::rtCollectArrival, 8, "Collect on arrival", K::rvkFlag},
        {TRecurringRule::rtCollectDeparture, 9, "Collect on departure", K::rvkFlag},
        {TRecurringRule::rtAdult, 10, "Adult", K::rvkCompare},
        {TRecurringRule::rtChildren1, 11, "Children1", K::rvkCompare},
        {TRecurringRule::rtChildren2, 12, "Children2", K::rvkCompare},
        {TRecurringRule::rtPax, 13, "Pax", K::rvkCompare},
        {TRecurringRule::rtAddonPerAdult, 14, "Addon per adult", K::rvkValue},
        {TRecurringRule::rtAddonPerChildren1, 15, "Addon per children1", K::rvkValue},
        {TRecurringRule::rtAddonPerChildren2, 16, "Addon per children2", K::rvkValue},
        {TRecurringRule::rtOptional, 17, "Optional", K::rvkNone},
        {TRecurringRule::rtCustomerSyncSchedule, 18, "Customer Sync. Schedule", K::rvkFlag},
        {TRecurringRule::rtCurrencySyncSchedule, 19, "Currency Sync. Schedule", K::rvkFlag},
        {TRecurringRule::rtMultiplyPax, 20, "Multiply with pax", K::rvkNone},
        {TRecurringRule::rtOwnerCalculation, 21, "Owner Calculation", K::rvkNone},
        {TRecurringRule::rtEconomyExportSchedule1, 22, "Export Schedule 1", K::rvkFlag},
        {TRecurringRule::rtEconomyExportSchedule2, 23, "Export Schedule 2", K::rvkFlag},
        {TRecurringRule::rtMaintenanceColorTodo, 24, "Maintenance color todo", K::rvkNone},
        {TRecurringRule::rtReportAutomationSchedule, 25, "Digital reports Schedule", K::rvkFlag},
        {TRecurringRule::rtOwnerPayment, 26, "Owner payment", K::rvkFlag},
        {TRecurringRule::rtLusaLongStay, 27, "Lusa Longstay", K::rvkFlag},
        {TRecurringRule::rtOnlineWareOrder, 28, "Online ware orders", K::rvkFlag},
        {TRecurringRule::rtTindrelTasks, 29, "Tindrel task", K::rvkFlag},
    };
    ASSERT_EQ(std::size(rules), RecurringRuleCount);
    for (const auto& r : rules) {
        SCOPED_TRACE(r.Text);
        EXPECT_EQ(Ord(r.Rule), r.Ordinal);
        EXPECT_EQ(RecurringRuleText[std::size_t(r.Ordinal)], QString::fromUtf8(r.Text));
        EXPECT_EQ(RecurringRuleValueKind(r.Rule), r.Kind);
    }
    // An ordinal outside the list (a rule-set text may carry 30 or 31) asks for nothing.
    EXPECT_EQ(RecurringRuleValueKind(static_cast<TRecurringRule>(31)), K::rvkNone);
}

TEST_F(RecurringPatternTLTest, CompareWeekNumberAndWeekdayTextsAndTheStoredOrdinals)
{
    RecurringPatternTL::TUnitController::Initialization();
    const QStringList compare{QStringLiteral("Unknown"), QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<"),
                              QStringLiteral("<="),      QStringLiteral("="), QStringLiteral("not =")};
    EXPECT_EQ(QStringList(RuleCompareTypeText.begin(), RuleCompareTypeText.end()), compare);
    EXPECT_EQ(QStringList(RecurringWeekNoText.begin(), RecurringWeekNoText.end()).join(u','), QStringLiteral("First,Second,Third,Fourth,Last"));
    EXPECT_EQ(QStringList(RecurringWeekdayText.begin(), RecurringWeekdayText.end()).join(u','),
              QStringLiteral("Monday,Tuesday,Wednesday,Thursday,Friday,Saturday,Sunday"));
    const struct {
        int Ordinal, Expected;
    } ordinals[] = {{Ord(TRecurringPeriod::rpNone), 0},       {Ord(TRecurringPeriod::rpDaily), 1},   {Ord(TRecurringPeriod::rpWeekly), 2},
                    {Ord(TRecurringPeriod::rpMonthly), 3},    {Ord(TRecurringPeriod::rpYearly), 4},  {Ord(TRecurringPeriod::rpHourly), 5},
                    {Ord(TRecurringPeriod::rpMinutes), 6},    {Ord(TRecurringType::rprtUnknown), 0}, {Ord(TRecurringType::rprtSecurityReports), 1}};
    for (const auto& o : ordinals)
        EXPECT_EQ(o.Ordinal, o.Expected);
    EXPECT_EQ(TRecurringPeriodSet({TRecurringPeriod::rpNone, TRecurringPeriod::rpWeekly}).ToBits(), 5u) << "bit n for ordinal n";
}

TEST_F(RecurringPatternTLTest, ARuleSetIsItsOrdinalsAscendingAndReadsBackElementByElement)
{
    using R = TRecurringRule;
    EXPECT_EQ(RecurringRuleSetToStr({R::rtReportAutomationSchedule, R::rtPricePerTime, R::rtNumberForSale}), QStringLiteral("1,4,25"));
    EXPECT_EQ(RecurringRuleSetToStr({}), QString());
    const struct {
        const char* Text;
        const char* Read;   // the set read, written back
    } cases[] = {
        {"1,4,25", "1,4,25"},
        {"25,4,1", "1,4,25"},
        {"3,40", "3"},
        {"0", "0"},
        {" 2 , 0 ", "0,2"},
        {"30,31,32", "30,31"},
        {"-1,5", "5"},
        {"", ""},
        {"4,4", "4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(RecurringRuleSetToStr(StrToRecurringRuleSet(QString::fromUtf8(c.Text))), QString::fromUtf8(c.Read));
    }
    const TRecurringRuleSet read = StrToRecurringRuleSet(QStringLiteral("1,4,25"));
    EXPECT_TRUE(read.Contains(R::rtNumberForSale));
    EXPECT_EQ(read.Count(), 3u);
    for (const char* bad : {"1,x", "1,,2", "1;2"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(StrToRecurringRuleSet(QString::fromUtf8(bad)), EConvertError);
    }
}

TEST_F(RecurringPatternTLTest, TheDayPatternHasOneBitPerIsoWeekday)
{
    const struct {
        std::initializer_list<int> Weekdays;
        int Pattern;
    } cases[] = {
        {{1, 3}, 5}, {{1}, rdpMonday}, {{7}, rdpSunday}, {{1, 2, 3, 4, 5}, 31}, {{1, 2, 3, 4, 5, 6, 7}, 127}, {{}, 0}, {{0, 8}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecurringDayPattern(c.Weekdays), c.Pattern);
    EXPECT_EQ(rdpMonday | rdpWednesday, 5);
    EXPECT_TRUE(RecurringDayPatternHas(5, 3));
    EXPECT_FALSE(RecurringDayPatternHas(5, 2));
    EXPECT_FALSE(RecurringDayPatternHas(127, 8));
}

TEST_F(RecurringPatternTLTest, TheTextsKeepTheLanguageInForceAtTheStart)
{
    const QStringList ids{QStringLiteral("RecurringRuleText.25"), QStringLiteral("RuleCompareTypeText.6"), QStringLiteral("RecurringWeekNoText.4"),
                          QStringLiteral("RecurringPatternFromText.1"), QStringLiteral("RecurringPatternAtText.1")};
    QHash<QString, QString> texts;
    for (const QString& id : ids)
        texts.insert(id, QStringLiteral("qq:") + id);
    TResourceStrings::AddTexts(QStringLiteral("QQ"), texts);
    ASSERT_TRUE(TResourceStrings::SetLanguage(QStringLiteral("QQ")));
    RecurringPatternTL::TUnitController::Initialization();
    const auto expectMarked = [&] {
        EXPECT_EQ(RecurringRuleText[25], QStringLiteral("qq:RecurringRuleText.25"));
        EXPECT_EQ(RuleCompareTypeText[6], QStringLiteral("qq:RuleCompareTypeText.6"));
        EXPECT_EQ(RecurringWeekNoText[4], QStringLiteral("qq:RecurringWeekNoText.4"));
        EXPECT_EQ(RecurringPatternFromText[1], QStringLiteral("qq:RecurringPatternFromText.1"));
        EXPECT_EQ(RecurringPatternAtText[1], QStringLiteral("qq:RecurringPatternAtText.1"));
        // Untranslated texts stay English; the weekdays are fixed.
        EXPECT_EQ(RecurringRuleText[1], QStringLiteral("Ware price"));
        EXPECT_EQ(RecurringWeekdayText[0], QStringLiteral("Monday"));
    };
    expectMarked();
    // A later change of language leaves them as they were.
    ASSERT_TRUE(TResourceStrings::SetLanguage(QStringLiteral("EN")));
    TRessourceHandlerList::ChangeLanguage();
    expectMarked();
    // The hourly "At" entry is the "From" text.
    EXPECT_EQ(RecurringPatternAtText[std::size_t(TRecurringPatternTextForm::rptfHourly)],
              RecurringPatternFromText[std::size_t(TRecurringPatternTextForm::rptfHourly)]);
    RecurringPatternTL::TUnitController::Finalization();
    EXPECT_TRUE(RecurringRuleText[25].isEmpty()) << "released at the end";
}

}   // namespace

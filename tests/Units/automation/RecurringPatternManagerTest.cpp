// The recurring pattern manager: the expansion of every period into dated occurrences as
// tables of cases; saving a pattern with its ware link, rules and occurrences in a state, a
// failed save rolled back, deleting; the master-detail view of a ware's patterns.
#include "tests/Units/dataclasses/DataClassesTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/automation/RecurringPatternMX.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DBState.h"
#include "Units/dataclasses/RecurringPatternFX.h"
#include "Units/dataclasses/RecurringPatternSpecifiedFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/startup/UnitTable.h"

#include <QSet>

#include <algorithm>
#include <functional>

namespace {

using P = TRecurringPeriod;

struct TOccurrence {
    TDateTime Start;
    TDateTime End;
};

TDateTime Day(int AYear, int AMonth, int ADay, int AHour = 0, int AMinute = 0)
{
    return EncodeDateTime(AYear, AMonth, ADay, AHour, AMinute, 0, 0);
}

QString Text(TDateTime AValue)
{
    return FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), AValue);
}

TRecurringPatternRecord Pattern(P APeriod, TDateTime AFirst, TDateTime AEnd = TDateTime(0), int ACount = 0)
{
    TRecurringPatternRecord r;
    r.Name = QStringLiteral("Pattern");
    r.StartTime = QStringLiteral("09:00");
    r.EndTime = QStringLiteral("10:30");
    r.RecurringPeriod = APeriod;
    r.StartRecurringDateTime = AFirst;
    r.EndRecurringDateTime = AEnd;
    r.EndRecurringOccurence = ACount;
    r.Each = 1;
    return r;
}

QList<TOccurrence> Expand(const TRecurringPatternRecord& APattern, const QString& AWeekend = QString())
{
    QList<TOccurrence> result;
    TRecurringPatternMX::ExpandOccurrences(APattern, AWeekend, [&](TDateTime AStart, TDateTime AEnd) { result << TOccurrence{AStart, AEnd}; });
    return result;
}

QStringList Starts(const QList<TOccurrence>& AOccurrences)
{
    QStringList result;
    for (const TOccurrence& o : AOccurrences)
        result << Text(o.Start);
    return result;
}

// --- The expansion ------------------------------------------------------------------------

struct TCountCase {
    const char* Name;
    std::function<void(TRecurringPatternRecord&)> Shape;
    int Count;
};

TEST(RecurringPatternExpansion, EndAfterACountGivesThatManyForEveryPeriodButNone)
{
    const int all = RecurringDayPattern({1, 2, 3, 4, 5, 6, 7});
    const QList<TCountCase> cases{
        {"daily", [](TRecurringPatternRecord& r) { r.RecurringPeriod = P::rpDaily; r.Each = 3; }, 7},
        {"every weekday", [](TRecurringPatternRecord& r) { r.RecurringPeriod = P::rpDaily; r.Each = -1; }, 7},
        // Monday, Wednesday and Friday from a Wednesday: the count is reached mid-week.
        {"weekly mid-week", [](TRecurringPatternRecord& r) { r.RecurringPeriod = P::rpWeekly; r.Daypattern = RecurringDayPattern({1, 3, 5}); }, 4},
        {"monthly by day", [](TRecurringPatternRecord& r) { r.RecurringPeriod = P::rpMonthly; r.EachDay = 15; }, 5},
        {"monthly by weekday", [](TRecurringPatternRecord& r) { r.RecurringPeriod = P::rpMonthly; r.Every = 1; r.Weekday = 2; }, 5},
        {"yearly by date", [](TRecurringPatternRecord& r) { r.RecurringPeriod = P::rpYearly; r.Every = -1; r.Each = 10; r.EachMonth = 5; }, 3},
        {"yearly by weekday", [](TRecurringPatternRecord& r) { r.RecurringPeriod = P::rpYearly; r.Every = 4; r.Weekday = 0; r.EachMonth = 4; }, 3},
        // 09:00 to 10:30 every hour gives two slots a day: 3 ends in the middle of a day.
        {"hourly mid-day", [all](TRecurringPatternRecord& r) { r.RecurringPeriod = P::rpHourly; r.Daypattern = all; }, 3},
        {"minutes mid-day", [all](TRecurringPatternRecord& r) { r.RecurringPeriod = P::rpMinutes; r.Each = 15; r.Daypattern = all; }, 9},
    };
    for (const TCountCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRecurringPatternRecord r = Pattern(P::rpNone, Day(2027, 1, 6), TDateTime(0), c.Count);
        c.Shape(r);
        QList<TOccurrence> occurrences;
        ASSERT_NO_THROW(occurrences = Expand(r));
        ASSERT_EQ(occurrences.size(), c.Count);
        for (int i = 1; i < occurrences.size(); ++i)
            EXPECT_LT(occurrences[i - 1].Start, occurrences[i].Start) << "stored in the order made";
    }
    // One time: one occurrence from the first date's start to the end date's end.
    const QList<TOccurrence> once = Expand(Pattern(P::rpNone, Day(2027, 1, 6), Day(2027, 1, 10), 5));
    ASSERT_EQ(once.size(), 1);
    EXPECT_EQ(Text(once[0].Start), QStringLiteral("2027-01-06 09:00"));
    EXPECT_EQ(Text(once[0].End), QStringLiteral("2027-01-10 10:30"));
}

TEST(RecurringPatternExpansion, DailyEverySecondDayWithoutEndCoversFiveYears)
{
    TRecurringPatternRecord r = Pattern(P::rpDaily, Day(2027, 1, 4));   // a Monday
    r.Each = 2;
    const QList<TOccurrence> occurrences = Expand(r);
    ASSERT_EQ(occurrences.size(), 913);
    EXPECT_EQ(Starts(occurrences.mid(0, 4)),
              (QStringList{"2027-01-04 09:00", "2027-01-06 09:00", "2027-01-08 09:00", "2027-01-10 09:00"}));
    EXPECT_EQ(DateOf(occurrences.last().Start), IncDay(Day(2027, 1, 4), 1824));
    for (const TOccurrence& o : occurrences)
        ASSERT_EQ(Text(o.End), Text(o.Start).left(10) + QStringLiteral(" 10:30")) << "each ends on its own day";
}

TEST(RecurringPatternExpansion, EveryWeekdaySkipsTheSettingsWeekendDays)
{
    const struct {
        const char* Weekend;
        QList<int> Weekdays;   // ISO weekdays of one week's occurrences
    } cases[] = {{"", {1, 2, 3, 4, 5}}, {"5", {1, 2, 3, 4, 6, 7}}, {"67", {1, 2, 3, 4, 5}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Weekend);
        TRecurringPatternRecord r = Pattern(P::rpDaily, Day(2027, 1, 4), Day(2027, 1, 17));
        r.Each = -1;
        QList<int> weekdays;
        const QList<TOccurrence> occurrences = Expand(r, QString::fromLatin1(c.Weekend));
        for (const TOccurrence& o : occurrences)
            if (o.Start < Day(2027, 1, 11))
                weekdays << DayOfTheWeek(o.Start);
        EXPECT_EQ(weekdays, c.Weekdays);
        EXPECT_EQ(occurrences.size(), 2 * c.Weekdays.size());
    }
}

TEST(RecurringPatternExpansion, MonthlyDaysAndWeekdays)
{
    TRecurringPatternRecord day31 = Pattern(P::rpMonthly, Day(2024, 1, 31), TDateTime(0), 5);
    day31.EachDay = 31;
    EXPECT_EQ(Starts(Expand(day31)),
              (QStringList{"2024-01-31 09:00", "2024-02-29 09:00", "2024-03-31 09:00", "2024-04-30 09:00", "2024-05-31 09:00"}));

    // The last Friday: the fifth where the month has one, else the fourth.
    TRecurringPatternRecord lastFriday = Pattern(P::rpMonthly, Day(2027, 1, 1), TDateTime(0), 4);
    lastFriday.EachDay = 0;
    lastFriday.Every = 4;
    lastFriday.Weekday = 4;
    EXPECT_EQ(Starts(Expand(lastFriday)), (QStringList{"2027-01-29 09:00", "2027-02-26 09:00", "2027-03-26 09:00", "2027-04-30 09:00"}));

    // A day before the first date is no occurrence; every second month.
    TRecurringPatternRecord second = Pattern(P::rpMonthly, Day(2027, 1, 20), Day(2027, 6, 30));
    second.EachDay = 10;
    second.Each = 2;
    EXPECT_EQ(Starts(Expand(second)), (QStringList{"2027-03-10 09:00", "2027-05-10 09:00"}));
}

TEST(RecurringPatternExpansion, WeeklyByIsoWeeks)
{
    // Every second Monday from week 52 of a 52-week year goes on in week 1, then week 3.
    TRecurringPatternRecord newYear = Pattern(P::rpWeekly, Day(2027, 12, 27), TDateTime(0), 3);
    newYear.Each = 2;
    newYear.Daypattern = RecurringDayPattern({1});
    EXPECT_EQ(Starts(Expand(newYear)), (QStringList{"2027-12-27 09:00", "2028-01-03 09:00", "2028-01-17 09:00"}));

    // Monday and Wednesday from a Wednesday: that week's Monday is neither stored nor counted.
    TRecurringPatternRecord fromWednesday = Pattern(P::rpWeekly, Day(2027, 1, 6), TDateTime(0), 3);
    fromWednesday.Daypattern = RecurringDayPattern({1, 3});
    EXPECT_EQ(Starts(Expand(fromWednesday)), (QStringList{"2027-01-06 09:00", "2027-01-11 09:00", "2027-01-13 09:00"}));

    // 1 January 2021 lies in ISO week 53 of 2020: the pattern starts from that week.
    TRecurringPatternRecord week53 = Pattern(P::rpWeekly, Day(2021, 1, 1), Day(2021, 1, 20));
    week53.Daypattern = RecurringDayPattern({5});
    EXPECT_EQ(Starts(Expand(week53)), (QStringList{"2021-01-01 09:00", "2021-01-08 09:00", "2021-01-15 09:00"}));

    // With an end date, no day after it.
    TRecurringPatternRecord ended = Pattern(P::rpWeekly, Day(2027, 1, 4), Day(2027, 1, 13));
    ended.Daypattern = RecurringDayPattern({1, 5});
    EXPECT_EQ(Starts(Expand(ended)), (QStringList{"2027-01-04 09:00", "2027-01-08 09:00", "2027-01-11 09:00"}));

    // With a count and an end date: the count, or the days up to the end date when they are
    // fewer (the walk ends at the end date, without a date error).
    const struct {
        int Count;
        QStringList Starts;
    } bounded[] = {{2, {"2027-01-04 09:00", "2027-01-08 09:00"}},
                   {10, {"2027-01-04 09:00", "2027-01-08 09:00", "2027-01-11 09:00"}}};
    for (const auto& c : bounded) {
        SCOPED_TRACE(c.Count);
        TRecurringPatternRecord both = ended;
        both.EndRecurringOccurence = c.Count;
        EXPECT_EQ(Starts(Expand(both)), c.Starts);
    }
}

TEST(RecurringPatternExpansion, HourlyAndMinuteSlots)
{
    TRecurringPatternRecord hourly = Pattern(P::rpHourly, Day(2027, 1, 4), Day(2027, 1, 4));
    hourly.StartTime = QStringLiteral("08:00");
    hourly.EndTime = QStringLiteral("17:00");
    hourly.Each = 2;
    hourly.Daypattern = RecurringDayPattern({1});
    const QList<TOccurrence> hours = Expand(hourly);
    EXPECT_EQ(Starts(hours), (QStringList{"2027-01-04 08:00", "2027-01-04 10:00", "2027-01-04 12:00", "2027-01-04 14:00", "2027-01-04 16:00"}));
    for (const TOccurrence& o : hours)
        EXPECT_EQ(MinutesBetween(o.End, o.Start), 120);

    // Slots only on the pattern's weekdays; the last slot may pass the end time and midnight.
    TRecurringPatternRecord late = Pattern(P::rpMinutes, Day(2027, 1, 4), Day(2027, 1, 10));
    late.StartTime = QStringLiteral("23:00");
    late.EndTime = QStringLiteral("23:40");
    late.Each = 40;
    late.Daypattern = RecurringDayPattern({2, 7});
    const QList<TOccurrence> minutes = Expand(late);
    EXPECT_EQ(Starts(minutes), (QStringList{"2027-01-05 23:00", "2027-01-05 23:40", "2027-01-10 23:00", "2027-01-10 23:40"}));
    EXPECT_EQ(Text(minutes[1].End), QStringLiteral("2027-01-06 00:20"));

    // A whole day of minutes: 1,440 slots.
    TRecurringPatternRecord day = Pattern(P::rpMinutes, Day(2027, 1, 4), Day(2027, 1, 4));
    day.StartTime = QStringLiteral("00:00");
    day.EndTime = QStringLiteral("23:59");
    day.Daypattern = RecurringDayPattern({1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(Expand(day).size(), 1440);
}

TEST(RecurringPatternExpansion, YearlyDatesAndWeekdays)
{
    // The range test sees the cursor: 24 December is stored though it lies after the end.
    TRecurringPatternRecord christmas = Pattern(P::rpYearly, Day(2027, 1, 5), Day(2027, 12, 1));
    christmas.Every = -1;
    christmas.Each = 24;
    christmas.EachMonth = 11;
    EXPECT_EQ(Starts(Expand(christmas)), (QStringList{"2027-12-24 09:00"}));

    // The first Monday of September, three years.
    TRecurringPatternRecord firstMonday = Pattern(P::rpYearly, Day(2027, 1, 1), TDateTime(0), 3);
    firstMonday.Every = 0;
    firstMonday.Weekday = 0;
    firstMonday.EachMonth = 8;
    EXPECT_EQ(Starts(Expand(firstMonday)), (QStringList{"2027-09-06 09:00", "2028-09-04 09:00", "2029-09-03 09:00"}));

    // 29 February exists in 2024 only: the next year fails the date encoding.
    TRecurringPatternRecord leap = Pattern(P::rpYearly, Day(2024, 1, 1));
    leap.Every = -1;
    leap.Each = 29;
    leap.EachMonth = 1;
    EXPECT_THROW(Expand(leap), EConvertError);
}

TEST(RecurringPatternExpansion, PatternsThatWouldNeverEndAreRefused)
{
    TRecurringPatternRecord noDay = Pattern(P::rpWeekly, Day(2027, 1, 4), TDateTime(0), 3);
    EXPECT_THROW(Expand(noDay), EConvertError);
    TRecurringPatternRecord noStep = Pattern(P::rpMonthly, Day(2027, 1, 4), Day(2027, 3, 1));
    noStep.EachDay = 3;
    noStep.Each = 0;
    EXPECT_THROW(Expand(noStep), EConvertError);
    TRecurringPatternRecord allWeekend = Pattern(P::rpDaily, Day(2027, 1, 4), TDateTime(0), 3);
    allWeekend.Each = -1;
    EXPECT_THROW(Expand(allWeekend, QStringLiteral("1234567")), EConvertError);
    TRecurringPatternRecord noTime = Pattern(P::rpDaily, Day(2027, 1, 4), TDateTime(0), 3);
    noTime.StartTime = QStringLiteral("later");
    EXPECT_THROW(Expand(noTime), EConvertError);
}

// --- Saving, deleting and the master-detail view ---------------------------------------

class RecurringPatternManagerTest : public TDataClassesTest {
protected:
    static constexpr int Sauna = 61;
    static constexpr int Spa = 62;

    void SetUp() override
    {
        UnitTable::StartUnits(UnitTable::TLayer::DataClasses);
        TDataClassesTest::SetUp();
        Rules.FieldDefs().Add(QStringLiteral("Type"), TFieldType::ftInteger);
        Rules.FieldDefs().Add(QStringLiteral("Value"), TFieldType::ftString, 50);
        Rules.FieldDefs().Add(QStringLiteral("CompareType"), TFieldType::ftInteger);
        Rules.CreateDataSet();
    }

    void TearDown() override
    {
        UnitTable::StopUnits(UnitTable::TLayer::Settings, UnitTable::TLayer::DataClasses);
        TDataClassesTest::TearDown();
    }

    // Runs AWrite in a state of its own; commits when it returns, rolls back when it raises.
    void Write(const std::function<void(TDbState*)>& AWrite) const
    {
        TDbState* state = TXState::Get(QStringLiteral("RecurringPatternManagerTest.Write"), nullptr, true);
        try {
            AWrite(state);
            TXState::Drop(state, true);
        } catch (...) {
            TXState::Drop(state, false);
            throw;
        }
    }

    int Save(const TRecurringPatternRecord& APattern, int AWare)
    {
        int key = 0;
        Write([&](TDbState* AState) { TRecurringPatternMX::SaveRecurringPattern(AState, AWare, APattern, Rules, key); });
        return key;
    }

    void AddRule(TRecurringRule ARule, const QString& AValue, const Variant& ACompare)
    {
        Rules.AppendRecord({int(ARule), AValue, ACompare});
    }

    int Count(const QString& ASQL) const { return Query(ASQL).Value(0, 0).AsInteger(); }
    int Rows(const QString& ATable, int AKey) const
    {
        const QString column = ATable == QStringLiteral("RecurringPattern") ? QStringLiteral("Id") : QStringLiteral("FK_RecurringPatternId");
        return Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3").arg(ATable, column).arg(AKey));
    }

    static TRecurringPatternRecord Weekly()
    {
        TRecurringPatternRecord r = Pattern(P::rpWeekly, Day(2027, 1, 6), Day(2027, 1, 31));
        r.Name = QStringLiteral("Sauna evenings");
        r.StartTime = QStringLiteral("8:05");
        r.EndTime = QStringLiteral("21:00");
        r.Daypattern = RecurringDayPattern({1, 3});
        r.RecurringRuleStr = QStringLiteral("1,4");
        r.Value = QStringLiteral("not stored");
        return r;
    }

    TClientDataSet Rules;
};

const QStringList Tables{QStringLiteral("RecurringPattern"), QStringLiteral("RecurringRule"), QStringLiteral("RecurringPatternSpecified"),
                         QStringLiteral("RecurringPatternWareXTab"), QStringLiteral("ProductRecurringPatternXtab")};

TEST_F(RecurringPatternManagerTest, SavingWritesThePatternItsRulesOccurrencesAndWareLink)
{
    AddRule(TRecurringRule::rtPricePerTime, QStringLiteral("120"), 3);
    AddRule(TRecurringRule::rtNumberForSale, QStringLiteral("8"), Variant());
    const int key = Save(Weekly(), Sauna);
    ASSERT_GT(key, 0);

    const TDbResultSet p = Query(QStringLiteral("SELECT Name, StartTime, EndTime, RecurringPeriod, Daypattern, Each FROM RecurringPattern WHERE Id = %1").arg(key));
    ASSERT_EQ(p.RowCount(), 1);
    EXPECT_EQ(p.Value(0, 0).AsString(), QStringLiteral("Sauna evenings"));
    EXPECT_EQ(p.Value(0, 1).AsString(), QStringLiteral("08:05"));
    EXPECT_EQ(p.Value(0, 2).AsString(), QStringLiteral("21:00"));
    EXPECT_EQ(p.Value(0, 3).AsInteger(), int(P::rpWeekly));
    EXPECT_EQ(p.Value(0, 4).AsInteger(), RecurringDayPattern({1, 3}));

    const TDbResultSet rules = Query(QStringLiteral("SELECT RuleType, RuleValue, RuleCompareType FROM RecurringRule WHERE FK_RecurringPatternId = %1 ORDER BY Id").arg(key));
    ASSERT_EQ(rules.RowCount(), 2);
    EXPECT_EQ(rules.Value(0, 0).AsInteger(), int(TRecurringRule::rtPricePerTime));
    EXPECT_EQ(rules.Value(0, 1).AsString(), QStringLiteral("120"));
    EXPECT_EQ(rules.Value(0, 2).AsInteger(), 3);
    EXPECT_EQ(rules.Value(1, 0).AsInteger(), int(TRecurringRule::rtNumberForSale));
    EXPECT_EQ(rules.Value(1, 2).AsInteger(), 0) << "an empty compare type is stored as 0";

    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM RecurringPatternWareXTab WHERE FK_RecurringPatternId = %1 AND FK_WareNumber = %2").arg(key).arg(Sauna)), 1);

    // The occurrences, in the order made: Wednesday 6 January to Wednesday 27 January.
    const TDbResultSet o = Query(QStringLiteral("SELECT StartDateTime, EndDateTime, Deleted FROM RecurringPatternSpecified WHERE FK_RecurringPatternId = %1 ORDER BY Id").arg(key));
    QStringList stored;
    for (int row = 0; row < o.RowCount(); ++row) {
        stored << Text(o.Value(row, 0).AsDateTime()) + QLatin1Char('-') + Text(o.Value(row, 1).AsDateTime()).mid(11);
        EXPECT_FALSE(o.Value(row, 2).AsBoolean());
    }
    EXPECT_EQ(stored, (QStringList{"2027-01-06 08:05-21:00", "2027-01-11 08:05-21:00", "2027-01-13 08:05-21:00", "2027-01-18 08:05-21:00",
                                   "2027-01-20 08:05-21:00", "2027-01-25 08:05-21:00", "2027-01-27 08:05-21:00"}));
}

TEST_F(RecurringPatternManagerTest, TheWareLinkFollowsTheWareNumber)
{
    const struct {
        int Ware;
        int Links;
    } cases[] = {{-1, 0}, {0, 1}, {Spa, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Ware);
        const int key = Save(Weekly(), c.Ware);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM RecurringPatternWareXTab WHERE FK_RecurringPatternId = %1 AND FK_WareNumber = %2").arg(key).arg(c.Ware)), c.Links);
        EXPECT_EQ(Rows(QStringLiteral("RecurringPatternWareXTab"), key), c.Links);
    }
}

TEST_F(RecurringPatternManagerTest, AFailedSaveRolledBackLeavesNothing)
{
    AddRule(TRecurringRule::rtPricePerTime, QStringLiteral("120"), 1);
    TRecurringPatternRecord leap = Pattern(P::rpYearly, Day(2024, 1, 1));
    leap.Every = -1;
    leap.Each = 29;
    leap.EachMonth = 1;
    EXPECT_THROW(Save(leap, Sauna), EConvertError);
    for (const QString& table : Tables)
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ") + table), 0) << table.toStdString();
}

TEST_F(RecurringPatternManagerTest, TheWeekendComesFromTheHotelSetting)
{
    ASSERT_TRUE(THotelSetupTX::SetSetting(TSetting::hsDaysInWeekend, QStringLiteral("5"), 0));
    TRecurringPatternRecord weekdays = Pattern(P::rpDaily, Day(2027, 1, 4), Day(2027, 1, 10));
    weekdays.Each = -1;
    const int key = Save(weekdays, -1);
    EXPECT_EQ(Rows(QStringLiteral("RecurringPatternSpecified"), key), 6);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM RecurringPatternSpecified WHERE FK_RecurringPatternId = %1 AND StartDateTime >= '20270108' "
                                   "AND StartDateTime < '20270109'")
                        .arg(key)),
              0);
}

TEST_F(RecurringPatternManagerTest, DeletingRemovesThePatternAndWhatHangsOnIt)
{
    AddRule(TRecurringRule::rtPricePerTime, QStringLiteral("120"), 1);
    const int gone = Save(Weekly(), Sauna);
    const int kept = Save(Weekly(), Sauna);
    for (int key : {gone, kept})
        Execute(QStringLiteral("INSERT INTO ProductRecurringPatternXtab (FK_ProductNumber, FK_RecurringPatternId) VALUES (5, %1)").arg(key));
    for (int nothing : {0, -1}) {
        bool result = false;
        Write([&](TDbState* AState) { result = TRecurringPatternMX::DeleteRecurringPattern(AState, nothing); });
        EXPECT_TRUE(result);
    }
    for (const QString& table : Tables)
        ASSERT_GT(Rows(table, gone), 0) << table.toStdString();
    bool result = false;
    Write([&](TDbState* AState) { result = TRecurringPatternMX::DeleteRecurringPattern(AState, gone); });
    EXPECT_TRUE(result);
    for (const QString& table : Tables) {
        EXPECT_EQ(Rows(table, gone), 0) << table.toStdString();
        EXPECT_GT(Rows(table, kept), 0) << table.toStdString();
    }
}

TEST_F(RecurringPatternManagerTest, MasterAndDetail)
{
    AddRule(TRecurringRule::rtPricePerTime, QStringLiteral("120"), 1);
    AddRule(TRecurringRule::rtNumberForSale, QStringLiteral("8"), 2);
    const int first = Save(Weekly(), Sauna);
    Rules.EmptyDataSet();
    AddRule(TRecurringRule::rtRequiredVelkado, QStringLiteral("1"), Variant());
    TRecurringPatternRecord daily = Pattern(P::rpDaily, Day(2027, 2, 1), Day(2027, 2, 3));
    const int second = Save(daily, Sauna);
    Save(daily, Spa);

    TDbState* state = TXState::Get(QStringLiteral("RecurringPatternManagerTest.MasterAndDetail"), nullptr, true);
    {
        TRecurringPatternMX manager;
        ASSERT_TRUE(manager.RefreshData(state, Sauna));
        TBasicClient& master = *manager.GetMasterDataset();
        TBasicClient& detail = *manager.GetDetailDataset();
        // The master: one row per pattern of the ware and rule, with the rule's type.
        QList<std::pair<int, int>> rows;
        for (master.First(); !master.Eof(); master.Next())
            rows << std::pair{master.FieldByName(QStringLiteral("Id"))->AsInteger(), master.FieldByName(QStringLiteral("RuleType"))->AsInteger()};
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, (QList<std::pair<int, int>>{{first, int(TRecurringRule::rtPricePerTime)},
                                                    {first, int(TRecurringRule::rtNumberForSale)},
                                                    {second, int(TRecurringRule::rtRequiredVelkado)}}));

        // The detail holds the occurrences of the current pattern only; moving to another
        // pattern filters out the rows loaded for the first one.
        const auto shown = [&detail] {
            QList<int> keys;
            for (detail.First(); !detail.Eof(); detail.Next())
                keys << detail.FieldByName(QStringLiteral("FK_RecurringPatternId"))->AsInteger();
            return keys;
        };
        master.First();
        const int current = master.FieldByName(QStringLiteral("Id"))->AsInteger();
        const int other = current == first ? second : first;
        EXPECT_EQ(shown(), QList<int>(Rows(QStringLiteral("RecurringPatternSpecified"), current), current));
        ASSERT_TRUE(master.Locate(QStringLiteral("Id"), other));
        EXPECT_EQ(shown(), QList<int>());

        // Loaded for the current pattern and a rule: each occurrence with the rule's value.
        ASSERT_TRUE(manager.RefreshDetailDataSet(state, other, other == first ? TRecurringRule::rtNumberForSale : TRecurringRule::rtRequiredVelkado));
        TBasicClient& reloaded = *manager.GetDetailDataset();
        EXPECT_EQ(shown(), QList<int>(Rows(QStringLiteral("RecurringPatternSpecified"), other), other));
        reloaded.First();
        EXPECT_EQ(reloaded.FieldByName(QStringLiteral("Value"))->AsString(), other == first ? QStringLiteral("8") : QStringLiteral("1"));

        EXPECT_TRUE(manager.ValidateData());
        try {
            manager.ValidateRowData(reloaded);
            ADD_FAILURE() << "the detail is no dataset to validate";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("TRecurringPatternMX.ValidateRowData1: Unhandled dataset TRecurringPatternSpecifiedFX!"));
        }
        try {
            manager.ValidateRowData(Rules);
            ADD_FAILURE() << "a dataset of no data class is no dataset to validate";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("TRecurringPatternMX.ValidateRowData2: Unhandled dataset TClientDataSet!"));
        }
    }
    TXState::Drop(state, false);
}

}   // namespace

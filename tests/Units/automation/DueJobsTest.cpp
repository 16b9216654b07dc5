// The due-jobs query that a scheduler outside the program asks: one table of schedules,
// each with its own pattern, jobs and runs written through the program's own data
// classes, and the window it is asked for; month and year ends, leap days and the days
// the clocks change (the machine's zone set to one with summer time) among them.
#include "tests/Units/automation/ReportAutomationTestSupport.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/BasicClient.h"

#include <QMap>

#include <ctime>

namespace {

using RT = TReportAutomationRecurringType;

struct TDueRow {
    int RPSId = 0;
    TDateTime Start;
};

// The zone of a hotel with summer time, for the life of a scope.
class TZoneScope {
public:
    TZoneScope() { tzset(); }
    ~TZoneScope()
    {
        FEnv.reset();
        tzset();
    }

private:
    std::unique_ptr<TScopedEnv> FEnv = std::make_unique<TScopedEnv>("TZ", "Europe/Copenhagen");
};

class DueJobsTest : public TReportAutomationDbTest {
protected:
    // The due rows of the window, by job.
    QMap<int, TDueRow> Due(TDateTime AFrom, TDateTime ATo,
                           const TReportAutomationRecurringTypeSet& ATypes = {RT::rarptPattern, RT::rarptBeforeNightAudit,
                                                                              RT::rarptAfterNightAudit})
    {
        TReportAutomationFX fx;
        EXPECT_TRUE(fx.SelectForReportGenerateSchedule(ATypes));
        fx.ParamByName(QStringLiteral("FromDate")).SetAsSQLTimeStamp(AFrom);
        fx.ParamByName(QStringLiteral("ToDate")).SetAsSQLTimeStamp(ATo);
        TBasicClient* rows = fx.Client();
        rows->Open();
        QMap<int, TDueRow> result;
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const int job = rows->FieldByName(QStringLiteral("PK_ReportAutomationId"))->AsInteger();
            EXPECT_FALSE(result.contains(job)) << "a job is due once";
            EXPECT_TRUE(rows->FieldByName(QStringLiteral("Active"))->AsBoolean());
            result.insert(job, TDueRow{rows->FieldByName(QStringLiteral("RPSId"))->AsInteger(), rows->Fields(2)->AsDateTime()});
        }
        return result;
    }

    int PatternJob(int APattern, RT ASchedule = RT::rarptPattern, bool AActive = true)
    {
        TJob job;
        job.Pattern = APattern;
        job.Schedule = ASchedule;
        job.Active = AActive;
        return AddJob(job);
    }
};

TDateTime At(int AYear, int AMonth, int ADay, int AHour, int AMinute = 0, int ASecond = 0, int AMs = 0)
{
    return EncodeDateTime(AYear, AMonth, ADay, AHour, AMinute, ASecond, AMs);
}

// A whole day as a scheduler asks for it: midnight to the day's last moment the server keeps.
std::pair<TDateTime, TDateTime> Day(int AYear, int AMonth, int ADay)
{
    return {At(AYear, AMonth, ADay, 0), At(AYear, AMonth, ADay, 23, 59, 59, 997)};
}

TEST_F(DueJobsTest, EachScheduleIsDueForItsNewestUnservedOccurrenceInTheWindowOnly)
{
    TZoneScope zone;
    struct TCase {
        const char* Name;
        std::pair<TDateTime, TDateTime> Window;
        // Writes the case's pattern, jobs and runs; the rows expected of its jobs (a job
        // missing from the map is not due).
        std::function<std::pair<QList<int>, QMap<int, TDueRow>>()> Build;
    };
    const auto window = Day(2027, 1, 10);
    const TCase cases[] = {
        {"runs recorded for the second and fourth of five occurrences: the fifth is due", window,
         [&] {
             const int pattern = AddPattern();
             QList<int> o;
             for (int hour = 1; hour <= 5; ++hour)
                 o << AddOccurrence(pattern, At(2027, 1, 10, hour));
             const int job = PatternJob(pattern);
             AddRun(job, o[1]);
             AddRun(job, o[3]);
             return std::pair{QList<int>{job}, QMap<int, TDueRow>{{job, {o[4], At(2027, 1, 10, 5)}}}};
         }},
        {"the newest occurrence already run: nothing below it is due again", window,
         [&] {
             const int pattern = AddPattern();
             QList<int> o;
             for (int hour = 1; hour <= 3; ++hour)
                 o << AddOccurrence(pattern, At(2027, 1, 10, hour));
             const int job = PatternJob(pattern);
             AddRun(job, o[2]);
             return std::pair{QList<int>{job}, QMap<int, TDueRow>{}};
         }},
        {"no run at all: two due occurrences give one row, the higher Id and the later start", window,
         [&] {
             const int pattern = AddPattern();
             AddOccurrence(pattern, At(2027, 1, 10, 8));
             const int second = AddOccurrence(pattern, At(2027, 1, 10, 9, 30));
             const int job = PatternJob(pattern);
             return std::pair{QList<int>{job}, QMap<int, TDueRow>{{job, {second, At(2027, 1, 10, 9, 30)}}}};
         }},
        {"a run whose event-log row is missing does not count", window,
         [&] {
             const int pattern = AddPattern();
             AddOccurrence(pattern, At(2027, 1, 10, 8));
             const int second = AddOccurrence(pattern, At(2027, 1, 10, 9));
             const int job = PatternJob(pattern);
             AddRun(job, second);
             Execute(QStringLiteral("DELETE FROM LogVelkado WHERE LogNumber IN (SELECT FK_LogVelkadoId FROM "
                                      "ReportAutomationLog WHERE FK_ReportAutomationId = %1)")
                           .arg(job));
             return std::pair{QList<int>{job}, QMap<int, TDueRow>{{job, {second, At(2027, 1, 10, 9)}}}};
         }},
        {"a run by hand (-1) changes nothing", window,
         [&] {
             const int pattern = AddPattern();
             const int first = AddOccurrence(pattern, At(2027, 1, 10, 8));
             const int job = PatternJob(pattern);
             AddRun(job, -1);
             return std::pair{QList<int>{job}, QMap<int, TDueRow>{{job, {first, At(2027, 1, 10, 8)}}}};
         }},
        {"each job of a shared pattern counts its own runs", window,
         [&] {
             const int pattern = AddPattern();
             const int first = AddOccurrence(pattern, At(2027, 1, 10, 8));
             const int ran = PatternJob(pattern);
             const int fresh = PatternJob(pattern, RT::rarptAfterNightAudit);
             AddRun(ran, first);
             return std::pair{QList<int>{ran, fresh}, QMap<int, TDueRow>{{fresh, {first, At(2027, 1, 10, 8)}}}};
         }},
        {"a deleted occurrence is never due", window,
         [&] {
             const int pattern = AddPattern();
             AddOccurrence(pattern, At(2027, 1, 10, 8), true);
             AddOccurrence(pattern, At(2027, 1, 11, 8));
             const int job = PatternJob(pattern);
             return std::pair{QList<int>{job}, QMap<int, TDueRow>{}};
         }},
        {"an inactive job and a fire-warning job are never due", window,
         [&] {
             const int pattern = AddPattern();
             AddOccurrence(pattern, At(2027, 1, 10, 8));
             const int inactive = PatternJob(pattern, RT::rarptPattern, false);
             const int fire = PatternJob(pattern, RT::rarptFirewarningList);
             return std::pair{QList<int>{inactive, fire}, QMap<int, TDueRow>{}};
         }},
        {"both ends of the window belong to it", {At(2027, 1, 10, 6), At(2027, 1, 10, 7)},
         [&] {
             const int low = AddPattern();
             const int lowOccurrence = AddOccurrence(low, At(2027, 1, 10, 6));
             AddOccurrence(low, At(2027, 1, 10, 7, 0, 0, 3));
             const int high = AddPattern();
             AddOccurrence(high, At(2027, 1, 10, 5, 59, 59, 997));
             const int highOccurrence = AddOccurrence(high, At(2027, 1, 10, 7));
             const int lowJob = PatternJob(low);
             const int highJob = PatternJob(high);
             return std::pair{QList<int>{lowJob, highJob}, QMap<int, TDueRow>{{lowJob, {lowOccurrence, At(2027, 1, 10, 6)}},
                                                                                {highJob, {highOccurrence, At(2027, 1, 10, 7)}}}};
         }},
        {"the last moment of a month end is due, the next month's midnight is not", Day(2027, 1, 31),
         [&] {
             const int pattern = AddPattern();
             const int last = AddOccurrence(pattern, At(2027, 1, 31, 23, 59, 59));
             AddOccurrence(pattern, At(2027, 2, 1, 0));
             const int job = PatternJob(pattern);
             return std::pair{QList<int>{job}, QMap<int, TDueRow>{{job, {last, At(2027, 1, 31, 23, 59, 59)}}}};
         }},
        {"a year end", Day(2027, 12, 31),
         [&] {
             const int pattern = AddPattern();
             AddOccurrence(pattern, At(2027, 12, 30, 23, 30));
             const int last = AddOccurrence(pattern, At(2027, 12, 31, 23, 30));
             AddOccurrence(pattern, At(2028, 1, 1, 0));
             const int job = PatternJob(pattern);
             return std::pair{QList<int>{job}, QMap<int, TDueRow>{{job, {last, At(2027, 12, 31, 23, 30)}}}};
         }},
        {"a leap day: the days around it are not in its window", Day(2028, 2, 29),
         [&] {
             const int pattern = AddPattern();
             AddOccurrence(pattern, At(2028, 2, 28, 23));
             const int leap = AddOccurrence(pattern, At(2028, 2, 29, 12));
             AddOccurrence(pattern, At(2028, 3, 1, 0));
             const int job = PatternJob(pattern);
             return std::pair{QList<int>{job}, QMap<int, TDueRow>{{job, {leap, At(2028, 2, 29, 12)}}}};
         }},
        {"the end of February in a common year", Day(2027, 2, 28),
         [&] {
             const int pattern = AddPattern();
             const int last = AddOccurrence(pattern, At(2027, 2, 28, 22));
             AddOccurrence(pattern, At(2027, 3, 1, 1));
             const int job = PatternJob(pattern);
             return std::pair{QList<int>{job}, QMap<int, TDueRow>{{job, {last, At(2027, 2, 28, 22)}}}};
         }},
        {"the hour the clocks skip in spring keeps its wall time", {At(2027, 3, 28, 2), At(2027, 3, 28, 3)},
         [&] {
             const int pattern = AddPattern();
             const int skipped = AddOccurrence(pattern, At(2027, 3, 28, 2, 30));
             AddOccurrence(pattern, At(2027, 3, 28, 3, 30));
             const int job = PatternJob(pattern);
             return std::pair{QList<int>{job}, QMap<int, TDueRow>{{job, {skipped, At(2027, 3, 28, 2, 30)}}}};
         }},
        {"the hour the clocks repeat in autumn is one occurrence, at its wall time", {At(2027, 10, 31, 2), At(2027, 10, 31, 3)},
         [&] {
             const int pattern = AddPattern();
             AddOccurrence(pattern, At(2027, 10, 31, 1, 59));
             const int repeated = AddOccurrence(pattern, At(2027, 10, 31, 2, 30));
             const int job = PatternJob(pattern);
             return std::pair{QList<int>{job}, QMap<int, TDueRow>{{job, {repeated, At(2027, 10, 31, 2, 30)}}}};
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto [jobs, expected] = c.Build();
        const QMap<int, TDueRow> due = Due(c.Window.first, c.Window.second);
        for (int job : jobs) {
            SCOPED_TRACE(job);
            ASSERT_EQ(due.contains(job), expected.contains(job));
            if (!expected.contains(job))
                continue;
            EXPECT_EQ(due[job].RPSId, expected[job].RPSId);
            EXPECT_NEAR(double(due[job].Start), double(expected[job].Start), 1e-9);
        }
    }
}

TEST_F(DueJobsTest, RecordingTheDueOccurrenceEndsItAndALaterOneIsDueAgain)
{
    const int pattern = AddPattern();
    const int first = AddOccurrence(pattern, At(2027, 1, 10, 6));
    const int job = PatternJob(pattern);
    const auto [from, to] = Day(2027, 1, 10);
    ASSERT_EQ(Due(from, to).value(job).RPSId, first);
    AddRun(job, Due(from, to).value(job).RPSId);
    EXPECT_FALSE(Due(from, to).contains(job));
    const int second = AddOccurrence(pattern, At(2027, 1, 10, 18));
    EXPECT_EQ(Due(from, to).value(job).RPSId, second);
    // The run by hand recorded no occurrence.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReportAutomationLog WHERE FK_RecurringPatternSpecifiedId IS NULL")), 0);
    AddRun(job, -1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReportAutomationLog WHERE FK_RecurringPatternSpecifiedId IS NULL")), 1);
}

TEST_F(DueJobsTest, OnlyTheAskedScheduleTypesAreDueAndTheEmptySetAsksForNothing)
{
    const int pattern = AddPattern();
    AddOccurrence(pattern, At(2027, 1, 10, 6));
    const int before = PatternJob(pattern, RT::rarptBeforeNightAudit);
    const int after = PatternJob(pattern, RT::rarptAfterNightAudit);
    const auto [from, to] = Day(2027, 1, 10);
    EXPECT_EQ(Due(from, to, {RT::rarptBeforeNightAudit}).keys(), QList<int>{before});
    EXPECT_EQ(Due(from, to, {RT::rarptAfterNightAudit, RT::rarptSecurity}).keys(), QList<int>{after});

    TReportAutomationFX fx;
    EXPECT_FALSE(fx.SelectForReportGenerateSchedule({}));
    EXPECT_EQ(fx.SelectSQL().Count(), 0);
}

}   // namespace

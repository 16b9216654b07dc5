// The reports main window's "Digital Reports" and "Worklist" entries: the job list of the
// login hotel, one window for both, the access rights that disable each entry, and the
// calendar's range written into the job list's custom period.
#include "tests/Units/automation/ExecuterLogTestSupport.h"
#include "tests/Units/reportsmain/ReportsMainTestSupport.h"

#include "Platform/widgets/DBTableView.h"
#include "Units/automation/ReportAutomationCustomerXTabFX.h"
#include "Units/automation/ReportAutomationFX.h"
#include "Units/automation/ReportAutomationPattern.h"
#include "Units/automation/ReportAutomationXX.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/login/PersonelAccessFX.h"
#include "Units/reportsmain/ReportsMainWindow.h"
#include "Units/settings/InsertedRow.h"
#include "Units/shell/HolidayCalendar.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

class JobListMenuTest : public TExecuterLogDbTest {
protected:
    void TearDown() override
    {
        Main.reset();
        TExecuterLogDbTest::TearDown();
    }

    TReportsMain& Open() { return OpenReportsMain(Main); }

    void Deny(const char* AUser, int AFunction) const
    {
        Execute(S("INSERT INTO PersonelAccess (UserIdNumber, AreaNumber, AreaFunctionNumber, Access) VALUES (%1, %2, %3, %4)")
                    .arg(UserId(S(AUser)))
                    .arg(int(TProgramPart::ppReports))
                    .arg(AFunction)
                    .arg(int(TAccessLevel::alNoAccess)));
    }

    // A job of the reports kinds for the hotel, through the data classes.
    void AddJob(const QString& AName, int ACustomer) const
    {
        TDbState* state = TXState::Get(S("JobListMenuTest.AddJob"), nullptr, true);
        TReportAutomationFX fx(nullptr, state);
        fx.Insert();
        fx.Properties->SetName(AName);
        fx.Properties->SetBasedOnReport(int(TReportAutomationReportType::rartArrivalsRooms));
        fx.Properties->SetFK_DSLUserIdNumber(UserId(S(Manager)));
        fx.Properties->SetExportType(int(TReportAutomationExportType::raetPrint));
        fx.Properties->SetMailType(int(TReportAutomationMailType::ramtPDF));
        fx.Properties->SetScheduleType(int(TReportAutomationRecurringType::rarptPattern));
        fx.Properties->SetDateType(int(TReportAutomationDateType::radtToday));
        fx.Properties->SetActive(true);
        fx.Properties->SetAllowOverwriteExisting(false);
        fx.Properties->SetFK_RecurringPatternId(-1);
        fx.Properties->SetIsWorkList(false);
        const int job = ExecInsert(fx, S("AddJob"));
        TReportAutomationCustomerXTabFX link(nullptr, state);
        link.Insert();
        link.Properties->SetFK_ReportAutomationId(job);
        link.Properties->SetFK_CustomerNumber(ACustomer);
        link.ExecSQL(false, true);
        TXState::Drop(state, true);
    }

    std::unique_ptr<TReportsMain> Main;
};

TEST_F(JobListMenuTest, DigitalReportsListsTheLoginHotelsJobsAndTheRangeBecomesTheCustomPeriod)
{
    SignIn(S(Manager));
    const int home = GetLoginSMX().HotelCustomerNumber();
    AddHotel(90014, 14, S("Harbour Hotel"));
    AddJob(S("Home arrivals"), home);
    AddJob(S("Harbour arrivals"), 90014);
    TReportsMain& main = Open();
    ASSERT_TRUE(main.ReportAutomationAction()->isEnabled());
    main.ReportAutomationAction()->trigger();
    auto* jobs = qobject_cast<TReportAutoPatternFrm*>(main.ActiveChild());
    ASSERT_NE(jobs, nullptr);
    EXPECT_FALSE(jobs->WorkList());
    EXPECT_EQ(jobs->AutomationXX()->HotelCustomerNumber(), home);
    TDBTableView* view = jobs->JobView();
    ASSERT_EQ(view->model()->rowCount(), 1);
    EXPECT_EQ(view->model()->index(0, view->ColumnOfField(S("Name"))).data().toString(), S("Home arrivals"));
    EXPECT_EQ(jobs->parentWidget()->size(), main.MdiArea()->viewport()->size());
    EXPECT_FALSE(main.MonthCalendar()->MultiSelect());

    // Opened again as "Worklist": the same window, its range-taking calendar.
    main.WorkListAction()->trigger();
    EXPECT_EQ(main.MdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(main.ActiveChild(), jobs);
    EXPECT_FALSE(jobs->WorkList());
    THolidayCalendar* calendar = main.MonthCalendar();
    ASSERT_TRUE(calendar->MultiSelect());
    calendar->SetDate(EncodeDate(2026, 5, 4));
    calendar->SetEndDate(EncodeDate(2026, 5, 9));
    main.MonthCalendar1Click();
    EXPECT_EQ(QDateFromDateTime(jobs->FromDate()), QDate(2026, 5, 4));
    EXPECT_EQ(QDateFromDateTime(jobs->ToDate()), QDate(2026, 5, 9));
    // One day without a range leaves the period as it was.
    calendar->SetMultiSelect(false);
    calendar->SetDate(EncodeDate(2026, 6, 1));
    main.MonthCalendar1Click();
    EXPECT_EQ(QDateFromDateTime(jobs->FromDate()), QDate(2026, 5, 4));
}

TEST_F(JobListMenuTest, FunctionsFourteenAndEighteenOfTheReportsDisableTheirEntries)
{
    struct TCase {
        const char* Name;
        QList<int> Denied;
        bool DigitalReports, Worklist;
    };
    const TCase cases[] = {
        {"both rights", {}, true, true},
        {"no digital reports", {14}, false, true},
        {"no worklist", {18}, true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Main.reset();
        Execute(S("DELETE FROM PersonelAccess"));
        for (int function : c.Denied)
            Deny(Reception, function);
        // The rights are read again at the next question.
        TPersonelAccessFX::Shared()->LoadAccessForUser(-1);
        SignIn(S(Reception));
        TReportsMain& main = Open();
        EXPECT_EQ(main.ReportAutomationAction()->isEnabled(), c.DigitalReports);
        EXPECT_EQ(main.WorkListAction()->isEnabled(), c.Worklist);
    }
}

}   // namespace

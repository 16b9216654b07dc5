// The job model on a small fixture (three jobs of the listed kinds and one outside them, two
// hotels, a pattern of five occurrences, two FTP targets): the job list with its log, the
// hotels of a job, deleting a job, the two updates and the shared FTP targets.
#include "tests/Units/automation/ReportAutomationTestSupport.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/rtl/Exception.h"
#include "Units/automation/ReportAutomationLogFX.h"
#include "Units/automation/ReportAutomationXX.h"
#include "Units/data/BasicClient.h"
#include "Units/settings/LogVelkadoFX.h"

#include <QSet>

namespace {

using RK = TReportAutomationReportType;

class JobModelTest : public TReportAutomationDbTest {
protected:
    void SetUp() override
    {
        TReportAutomationDbTest::SetUp();
        if (HasFatalFailure())
            return;
        Pattern = AddPattern();
        for (int day = 1; day <= 5; ++day)
            Occurrences << AddOccurrence(Pattern, EncodeDateTime(2027, 1, day, 6, 0, 0, 0));
        OtherPattern = AddPattern(QStringLiteral("Other"));
        FTP1 = AddFTPTarget(QStringLiteral("Head office"), ProtectPassword(QStringLiteral("first secret")));
        FTP2 = AddFTPTarget(QStringLiteral("Archive"), ProtectPassword(QStringLiteral("second secret")));
        Debtor = AddJob({QStringLiteral("Debtors"), RK::rartDebtor, TReportAutomationRecurringType::rarptPattern, Pattern, true, false, User, 0,
                         {HotelA, HotelB}});
        Allotment = AddJob({QStringLiteral("Allotments"), RK::rartAllotment, TReportAutomationRecurringType::rarptPattern, Pattern, true, false,
                            User, 0, {HotelB}});
        Groups = AddJob({QStringLiteral("Groups"), RK::rartArrivalsGroups, TReportAutomationRecurringType::rarptFirewarningList, -1, true, true,
                         User + 1, 1, {HotelA}});
        // Outside the listed kinds; its job kind left empty.
        OwnerBalance = AddJob({QStringLiteral("Owners"), RK::rartDebtorOwnerBalance, TReportAutomationRecurringType::rarptPattern, OtherPattern,
                               false, false, User, -1, {HotelA}});
        Execute(QStringLiteral("UPDATE ReportAutomation SET FK_ReportAutomationFTPSetting = %1 WHERE PK_ReportAutomationId = %2")
                    .arg(FTP1)
                    .arg(Debtor));
        AddRun(Debtor, Occurrences[0], EncodeDateTime(2027, 1, 1, 6, 1, 0, 0), QStringLiteral("Debtors first"));
        AddRun(Debtor, -1, EncodeDateTime(2027, 1, 2, 9, 0, 0, 0), QStringLiteral("Debtors by hand"));
        AddRun(Groups, -1, EncodeDateTime(2027, 1, 3, 9, 0, 0, 0), QStringLiteral("Groups by hand"));
    }

    // The jobs of the open job list, by number.
    static QSet<int> Jobs(TDataSet& AList)
    {
        QSet<int> result;
        for (AList.First(); !AList.Eof(); AList.Next())
            result << AList.FieldByName(QStringLiteral("PK_ReportAutomationId"))->AsInteger();
        return result;
    }

    static QStringList Texts(TDataSet& ALog)
    {
        QStringList result;
        for (ALog.First(); !ALog.Eof(); ALog.Next())
            result << ALog.FieldByName(QStringLiteral("Text"))->AsString();
        result.sort();
        return result;
    }

    // Every row of the tables a delete may touch, as text.
    QString Snapshot() const
    {
        QStringList parts;
        for (const char* sql : {"SELECT PK_ReportAutomationId FROM ReportAutomation ORDER BY 1",
                                "SELECT FK_ReportAutomationId, FK_CustomerNumber FROM ReportAutomationCustomerXTab ORDER BY 1, 2",
                                "SELECT FK_ReportAutomationId, FK_LogVelkadoId FROM ReportAutomationLog ORDER BY 1, 2",
                                "SELECT LogNumber FROM LogVelkado ORDER BY 1", "SELECT Id FROM RecurringPattern ORDER BY 1",
                                "SELECT Id FROM RecurringPatternSpecified ORDER BY 1",
                                "SELECT PK_ReportAutomationFTPSettingId FROM ReportAutomationFTPSetting ORDER BY 1"})
            parts << CommittedRows(QString::fromLatin1(sql));
        return parts.join(QLatin1Char('|'));
    }

    int Pattern = 0;
    int OtherPattern = 0;
    QList<int> Occurrences;
    int FTP1 = 0;
    int FTP2 = 0;
    int Debtor = 0;
    int Allotment = 0;
    int Groups = 0;
    int OwnerBalance = 0;
};

const TReportAutomationReportTypeSet Listed{RK::rartDebtor, RK::rartAllotment, RK::rartArrivalsGroups};

TEST_F(JobModelTest, TheJobListHoldsTheKindsHotelAndWorkListAsked)
{
    const struct {
        const char* Name;
        TReportAutomationReportTypeSet Kinds;
        int Hotel;
        bool WorkList;
        QSet<int> Expected;
    } cases[] = {
        {"the three kinds, every hotel", Listed, 0, false, {Debtor, Allotment, Groups}},
        {"the three kinds, hotel A", Listed, HotelA, false, {Debtor, Groups}},
        {"the three kinds, hotel B", Listed, HotelB, false, {Debtor, Allotment}},
        {"the work list", Listed, 0, true, {Groups}},
        {"the work list of hotel B", Listed, HotelB, true, {}},
        {"no kinds: every kind", {}, 0, false, {Debtor, Allotment, Groups, OwnerBalance}},
        {"one kind outside the jobs", {RK::rartBudget}, 0, false, {}},
    };
    TReportAutomationXX xx;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        xx.SetRepAutSet(c.Kinds);
        xx.LoadData(c.Hotel, c.WorkList);
        EXPECT_EQ(Jobs(*xx.MX()->MasterDataset()), c.Expected);
        EXPECT_EQ(xx.HotelCustomerNumber(), c.Hotel);
        EXPECT_EQ(xx.OnlyWorklist(), c.WorkList);
    }
}

TEST_F(JobModelTest, TheJobListShowsKindNamesAndJobKindsAndNeverWritesThemBack)
{
    TReportAutomationXX xx;
    xx.LoadData(0, false);
    TBasicClient* list = xx.MX()->MasterDataset();
    ASSERT_TRUE(xx.MX()->ReportAutomationFX()->LocateX(QStringLiteral("PK_ReportAutomationId"), Variant(OwnerBalance)));
    EXPECT_EQ(list->FieldByName(QStringLiteral("BasedOnReport"))->AsString(), QStringLiteral("Owner balance"));
    EXPECT_EQ(list->FieldByName(QStringLiteral("ReportAutomationType"))->AsInteger(), 0);
    EXPECT_FALSE(list->FieldByName(QStringLiteral("ReportAutomationType"))->IsNull());
    EXPECT_EQ(list->FieldByName(QStringLiteral("HotelCustomerNumberCSV"))->AsString(), QString());
    EXPECT_FALSE(list->FieldByName(QStringLiteral("Selected"))->AsBoolean());
    ASSERT_TRUE(xx.MX()->ReportAutomationFX()->LocateX(QStringLiteral("PK_ReportAutomationId"), Variant(Groups)));
    EXPECT_EQ(list->FieldByName(QStringLiteral("BasedOnReport"))->AsString(), QStringLiteral("Arrival - Group"));
    EXPECT_EQ(list->FieldByName(QStringLiteral("ReportAutomationType"))->AsInteger(), 1);

    // Nothing is pending and nothing changes in the table when the list is applied.
    EXPECT_FALSE(xx.Modified());
    EXPECT_TRUE(xx.ApplyData());
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT BasedOnReport FROM ReportAutomation ORDER BY PK_ReportAutomationId")),
              QStringLiteral("0,5,100,1"));
    EXPECT_TRUE(xx.ValidateData());
}

TEST_F(JobModelTest, AfterAScrollTheLogShowsTheCurrentJobsRunsOnly)
{
    TReportAutomationXX xx;
    xx.LoadData(0, false);
    TReportAutomationMX* mx = xx.MX();
    TBasicClient* list = mx->MasterDataset();
    TBasicClient* log = mx->DetailDataset();
    // Loaded once, every run of every job; not filtered while the filter is off.
    EXPECT_EQ(log->RecordCount(), 3);
    EXPECT_FALSE(mx->DoRunAfterScroll());
    ASSERT_TRUE(mx->ReportAutomationFX()->LocateX(QStringLiteral("PK_ReportAutomationId"), Variant(Groups)));
    EXPECT_EQ(log->RecordCount(), 3);

    mx->SetDoRunAfterScroll(true);
    const struct {
        int Job;
        QStringList Texts;
    } cases[] = {
        {Debtor, {QStringLiteral("Debtors by hand"), QStringLiteral("Debtors first")}},
        {Groups, {QStringLiteral("Groups by hand")}},
        {Allotment, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Job);
        ASSERT_TRUE(mx->ReportAutomationFX()->LocateX(QStringLiteral("PK_ReportAutomationId"), Variant(c.Job)));
        EXPECT_EQ(log->Filter(), QStringLiteral("FK_ReportAutomationId=%1").arg(c.Job));
        EXPECT_TRUE(log->Filtered());
        EXPECT_EQ(Texts(*log), c.Texts);
    }
    EXPECT_EQ(log->ControlsDisabled(), false);

    // A refresh keeps the switch as it was and reuses the data classes.
    TReportAutomationFX* jobs = mx->ReportAutomationFX();
    xx.RefreshData();
    EXPECT_TRUE(mx->DoRunAfterScroll());
    EXPECT_EQ(mx->ReportAutomationFX(), jobs);
    (void)list;
}

TEST_F(JobModelTest, ARefreshThatFailsGivesTheScrollSwitchBack)
{
    TReportAutomationMX mx;
    mx.SetDoRunAfterScroll(true);
    Execute(QStringLiteral("DROP TABLE ReportAutomationLog"));
    TDbState* state = TXState::Get(QStringLiteral("JobModelTest.Refresh"));
    EXPECT_ANY_THROW(mx.RefreshData(state, Listed, 0, false));
    TXState::Drop(state, false);
    EXPECT_TRUE(mx.DoRunAfterScroll());
}

TEST_F(JobModelTest, TheHotelsOfAJob)
{
    EXPECT_EQ(TReportAutomationCustomerXTabFX::GetHotelCustomerNumberCSV(Debtor), QStringLiteral("1001,1002"));
    EXPECT_EQ(TReportAutomationCustomerXTabFX::GetHotelCustomerNumberCSV(Allotment), QStringLiteral("1002"));
    EXPECT_EQ(TReportAutomationCustomerXTabFX::GetHotelCustomerNumberCSV(OwnerBalance + 100), QString());
    const struct {
        int Job, Hotel;
        bool Linked;
    } cases[] = {{Debtor, HotelA, true}, {Debtor, HotelB, true}, {Allotment, HotelA, false}, {Allotment, HotelB, true}, {0, HotelA, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.Job).arg(c.Hotel).toStdString());
        EXPECT_EQ(TReportAutomationCustomerXTabFX::Exists(c.Job, c.Hotel), c.Linked);
    }
}

TEST_F(JobModelTest, DeletingAJobTakesItsTextsRunsAndHotelsAndLeavesPatternFTPAndOtherJobs)
{
    const int before = Count(QStringLiteral("SELECT COUNT(*) FROM LogVelkado"));
    // An event-log text of something else.
    Write<int>([](TDbState* AState) { return TLogVelkadoFX::Log(AState, EncodeDate(2027, 1, 1), User, QStringLiteral("setting changed")); });

    const QString untouched = Snapshot();
    for (int none : {0, -1}) {
        EXPECT_TRUE(Write<bool>([&](TDbState* AState) { return TReportAutomationMX::DeleteReportAutomation(AState, none); }));
        EXPECT_EQ(Snapshot(), untouched);
    }

    EXPECT_TRUE(Write<bool>([&](TDbState* AState) { return TReportAutomationMX::DeleteReportAutomation(AState, Debtor); }));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReportAutomation WHERE PK_ReportAutomationId = %1").arg(Debtor)), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReportAutomationCustomerXTab WHERE FK_ReportAutomationId = %1").arg(Debtor)), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReportAutomationLog WHERE FK_ReportAutomationId = %1").arg(Debtor)), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM LogVelkado WHERE Text LIKE 'Debtors%'")), 0);
    // The other jobs, their runs and hotels, the foreign text, the pattern and the targets stay.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM LogVelkado")), before + 1 - 2);
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT PK_ReportAutomationId FROM ReportAutomation ORDER BY 1")),
              QStringLiteral("%1,%2,%3").arg(Allotment).arg(Groups).arg(OwnerBalance));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReportAutomationCustomerXTab")), 3);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReportAutomationLog")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM RecurringPattern WHERE Id = %1").arg(Pattern)), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM RecurringPatternSpecified WHERE FK_RecurringPatternId = %1").arg(Pattern)), 5);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReportAutomationFTPSetting")), 2);
}

TEST_F(JobModelTest, ARunIsAnEventLogEntryLinkedToTheJob)
{
    const TDateTime when = EncodeDateTime(2027, 1, 4, 6, 0, 5, 0);
    AddRun(Allotment, Occurrences[3], when, QStringLiteral("Report Allotments generated"));
    const TDbResultSet rs = Query(QStringLiteral(
        "SELECT l.DateStamp, l.UserIdNumber, l.Text, r.FK_RecurringPatternSpecifiedId FROM ReportAutomationLog r "
        "INNER JOIN LogVelkado l ON l.LogNumber = r.FK_LogVelkadoId WHERE r.FK_ReportAutomationId = %1")
                                      .arg(Allotment));
    ASSERT_EQ(rs.RowCount(), 1);
    EXPECT_NEAR(double(rs.Value(0, 0).AsDateTime()), double(when), 1e-9);
    EXPECT_EQ(rs.Value(0, 1).AsInteger(), User);
    EXPECT_EQ(rs.Value(0, 2).AsString(), QStringLiteral("Report Allotments generated"));
    EXPECT_EQ(rs.Value(0, 3).AsInteger(), Occurrences[3]);

    // The log select reads it with its text, and an error reaches the caller.
    TReportAutomationLogFX log;
    log.SelectForReportAutomation();
    log.Client()->Open();
    EXPECT_EQ(log.Client()->RecordCount(), 4);
    Execute(QStringLiteral("DROP TABLE ReportAutomationLog"));
    EXPECT_ANY_THROW(AddRun(Allotment, -1));
}

TEST_F(JobModelTest, UpdateUserIdNumberMovesTheListedJobsOfTheOldUserAndRefusesAnythingButNumbers)
{
    const QString users = QStringLiteral("SELECT PK_ReportAutomationId, FK_DSLUserIdNumber FROM ReportAutomation ORDER BY 1");
    const QString before = CommittedRows(users);
    for (const char* hostile : {"1,2) OR (1=1", "1;DELETE FROM ReportAutomation", "x", "1,,2"}) {
        SCOPED_TRACE(hostile);
        EXPECT_THROW(Write<bool>([&](TDbState* AState) {
                         TReportAutomationFX::UpdateUserIdNumber(AState, User, 99, QString::fromLatin1(hostile));
                         return true;
                     }),
                     Exception);
        EXPECT_EQ(CommittedRows(users), before);
    }
    // Groups runs as another user: listed, but not moved.
    Write<bool>([&](TDbState* AState) {
        TReportAutomationFX::UpdateUserIdNumber(AState, User, 99, QStringLiteral("%1, %2").arg(Debtor).arg(Groups));
        return true;
    });
    EXPECT_EQ(CommittedRows(users), QStringLiteral("%1:99,%2:%5,%3:%6,%4:%5")
                                        .arg(Debtor)
                                        .arg(Allotment)
                                        .arg(Groups)
                                        .arg(OwnerBalance)
                                        .arg(User)
                                        .arg(User + 1));
}

TEST_F(JobModelTest, UpdateRecurringMovesEveryJobOfTheOldPattern)
{
    const int replacement = AddPattern(QStringLiteral("Replacement"));
    Write<bool>([&](TDbState* AState) {
        TReportAutomationFX::UpdateRecurring(AState, Pattern, replacement);
        return true;
    });
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT PK_ReportAutomationId, FK_RecurringPatternId FROM ReportAutomation ORDER BY 1")),
              QStringLiteral("%1:%5,%2:%5,%3:-1,%4:%6").arg(Debtor).arg(Allotment).arg(Groups).arg(OwnerBalance).arg(replacement).arg(OtherPattern));
}

TEST_F(JobModelTest, TheSharedFTPTargetsAreReadOnceAndFreedWithTheUnit)
{
    TReportAutomationFTPSettingFX* shared = TReportAutomationFTPSettingFX::Shared();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->Client()->RecordCount(), 2);
    AddFTPTarget(QStringLiteral("Later"), QString());
    EXPECT_EQ(TReportAutomationFTPSettingFX::Shared(), shared);
    EXPECT_EQ(shared->Client()->RecordCount(), 2);
    ASSERT_TRUE(shared->LocateX(QStringLiteral("PK_ReportAutomationFTPSettingId"), Variant(FTP2)));
    EXPECT_EQ(UnprotectPassword(shared->Properties->Password()), QStringLiteral("second secret"));

    ReportAutomationFTPSettingFX::TUnitController::Finalization();
    ReportAutomationFTPSettingFX::TUnitController::Initialization();
    EXPECT_EQ(TReportAutomationFTPSettingFX::Shared()->Client()->RecordCount(), 3);
}

}   // namespace

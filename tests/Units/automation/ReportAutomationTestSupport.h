#pragma once
// What the job model's tests share: a database of every table, empty, with two hotels, the
// job types' unit started, a data folder of its own (for the installation's key), and jobs,
// hotel links, recurring patterns, occurrences, runs and FTP targets written through the
// program's own data classes on a state that is committed at once.
#include "tests/Units/dataclasses/DataClassesTestSupport.h"
#include "tests/support/ScopedEnv.h"

#include "Platform/rtl/DateTime.h"
#include "Units/automation/FTPPassword.h"
#include "Units/automation/ReportAutomationCustomerXTabFX.h"
#include "Units/automation/ReportAutomationFTPSettingFX.h"
#include "Units/automation/ReportAutomationFX.h"
#include "Units/automation/ReportAutomationMX.h"
#include "Units/automation/ReportAutomationTL.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/dataclasses/RecurringPatternFX.h"
#include "Units/dataclasses/RecurringPatternSpecifiedFX.h"
#include "Units/settings/InsertedRow.h"

#include <QTemporaryDir>

#include <functional>

class TReportAutomationDbTest : public TDataClassesTest {
protected:
    static constexpr int HotelA = 1001;
    static constexpr int HotelB = 1002;
    static constexpr int User = 7;

    void SetUp() override
    {
        ASSERT_TRUE(FHome.isValid());
        TDataClassesTest::SetUp();
        ReportAutomationTL::TUnitController::Initialization();
        ReportAutomationFTPSettingFX::TUnitController::Initialization();
        for (int hotel : {HotelA, HotelB})
            Execute(QStringLiteral("INSERT INTO Customer (CustomerNumber, LastName) VALUES (%1, 'Hotel %1')").arg(hotel));
    }

    void TearDown() override
    {
        ReportAutomationFTPSettingFX::TUnitController::Finalization();
        TDataClassesTest::TearDown();
    }

    // Runs AWrite on a state of its own and commits.
    template <typename T>
    T Write(const std::function<T(TDbState*)>& AWrite) const
    {
        TDbState* state = TXState::Get(QStringLiteral("TReportAutomationDbTest.Write"), nullptr, true);
        try {
            T result = AWrite(state);
            TXState::Drop(state, true);
            return result;
        } catch (...) {
            TXState::Drop(state, false);
            throw;
        }
    }

    struct TJob {
        QString Name = QStringLiteral("Job");
        TReportAutomationReportType Kind = TReportAutomationReportType::rartDebtor;
        TReportAutomationRecurringType Schedule = TReportAutomationRecurringType::rarptPattern;
        int Pattern = -1;
        bool Active = true;
        bool WorkList = false;
        int UserIdNumber = User;
        int Kind2 = -1;   // ReportAutomationType; below 0 leaves it empty
        QList<int> Hotels;
    };

    // A job with its hotel links; its number.
    int AddJob(const TJob& AJob) const
    {
        return Write<int>([&](TDbState* AState) {
            TReportAutomationFX fx(nullptr, AState);
            fx.Insert();
            fx.Properties->SetName(AJob.Name);
            fx.Properties->SetBasedOnReport(int(AJob.Kind));
            fx.Properties->SetFK_DSLUserIdNumber(AJob.UserIdNumber);
            fx.Properties->SetExportType(int(TReportAutomationExportType::raetMail));
            fx.Properties->SetMailType(int(TReportAutomationMailType::ramtPDF));
            fx.Properties->SetScheduleType(int(AJob.Schedule));
            fx.Properties->SetFK_RecurringPatternId(AJob.Pattern);
            fx.Properties->SetDateType(int(TReportAutomationDateType::radtYesterDay));
            fx.Properties->SetActive(AJob.Active);
            fx.Properties->SetAllowOverwriteExisting(false);
            fx.Properties->SetIsWorkList(AJob.WorkList);
            if (AJob.Kind2 >= 0)
                fx.Properties->SetReportAutomationType(AJob.Kind2);
            const int job = ExecInsert(fx, QStringLiteral("AddJob"));
            for (int hotel : AJob.Hotels) {
                TReportAutomationCustomerXTabFX link(nullptr, AState);
                link.Insert();
                link.Properties->SetFK_ReportAutomationId(job);
                link.Properties->SetFK_CustomerNumber(hotel);
                link.ExecSQL(false, true);
            }
            return job;
        });
    }

    int AddPattern(const QString& AName = QStringLiteral("Pattern")) const
    {
        return Write<int>([&](TDbState* AState) {
            TRecurringPatternFX fx(nullptr, AState);
            fx.Insert();
            fx.Properties->SetName(AName);
            fx.Properties->SetStartTime(QStringLiteral("06:00"));
            fx.Properties->SetEndTime(QStringLiteral("07:00"));
            fx.Properties->SetRecurringPeriod(0);
            return ExecInsert(fx, QStringLiteral("AddPattern"));
        });
    }

    // An occurrence of the pattern that starts at AStart and lasts an hour; its Id.
    int AddOccurrence(int APattern, TDateTime AStart, bool ADeleted = false) const
    {
        return Write<int>([&](TDbState* AState) {
            TRecurringPatternSpecifiedFX fx(nullptr, AState);
            fx.Insert();
            fx.Properties->SetFK_RecurringPatternId(APattern);
            fx.Properties->SetStartDateTime(AStart);
            fx.Properties->SetEndDateTime(AStart + 1.0 / 24);
            fx.Properties->SetDeleted(ADeleted);
            return ExecInsert(fx, QStringLiteral("AddOccurrence"));
        });
    }

    // A run of the job, as the job list or the scheduler records it.
    void AddRun(int AJob, int ARPSId, TDateTime AWhen = EncodeDateTime(2027, 1, 1, 6, 0, 0, 0),
                const QString& AText = QStringLiteral("Report generated")) const
    {
        Write<bool>([&](TDbState* AState) {
            return TReportAutomationMX::CreateReportAutomationLog(AState, AJob, User, AText, AWhen, ARPSId);
        });
    }

    int AddFTPTarget(const QString& AName, const QString& AStoredPassword) const
    {
        return Write<int>([&](TDbState* AState) {
            TReportAutomationFTPSettingFX fx(nullptr, AState);
            fx.Insert();
            fx.Properties->SetName(AName);
            fx.Properties->SetHost(QStringLiteral("127.0.0.1"));
            fx.Properties->SetPort(QStringLiteral("2121"));
            fx.Properties->SetUserName(QStringLiteral("reports"));
            fx.Properties->SetPassword(AStoredPassword);
            return ExecInsert(fx, QStringLiteral("AddFTPTarget"));
        });
    }

    int Count(const QString& ASQL) const
    {
        const TDbResultSet rs = Query(ASQL);
        return rs.RowCount() == 0 ? -1 : rs.Value(0, 0).AsInteger();
    }

    QTemporaryDir FHome;
    TScopedEnv FEnv{"VELKADO_HOME", FHome.path()};
};

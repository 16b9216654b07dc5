#pragma once
// TReportAutomationFX: the data class of table ReportAutomation, one row per report-automation
// job (report kind, user, delivery, schedule, period). Its selects serve the job list, the
// report windows' job pickers and the due-jobs query that a scheduler outside the program
// asks; its two updates move jobs to another recurring pattern or another user.
#include "Units/automation/ReportAutomationTL.h"
#include "Units/tables/BaseReportAutomationFX.h"

#include <QString>

class TDbState;

class TReportAutomationFX : public TBaseReportAutomationFX {
public:
    using TBaseReportAutomationFX::TBaseReportAutomationFX;

    // Every column of the jobs linked to the hotel AHotelCustomerNumber; of all jobs for 0
    // or less.
    void SelectForHotel(int AHotelCustomerNumber);
    // Only active jobs (a where-line).
    void SelectOnlyActive();
    // Only the jobs of one schedule type (a where-line).
    void SelectOnlyScheduleType(TReportAutomationRecurringType AScheduleType);
    // The job list: BasedOnReport as text (the manager puts the kind's display name in its
    // place), ReportAutomationType with 0 for empty, and the working columns
    // HotelCustomerNumberCSV and Selected; the kinds of ARepAutSet (every kind for the empty
    // set), the hotel's jobs for AHotelCustomerNumber above 0, the work list's only when
    // AOnlyWorkList.
    void SelectForReportAutomationView(const TReportAutomationReportTypeSet& ARepAutSet, int AHotelCustomerNumber,
                                       bool AOnlyWorkList);
    // The due jobs: one row per active job of a schedule type in the set with an undeleted
    // occurrence of its pattern that starts from :FromDate to :ToDate (both included; the
    // caller sets them) and lies above the highest occurrence its log records. Columns
    // PK_ReportAutomationId, RPSId (the newest due occurrence), that occurrence's start (an
    // unnamed column) and Active. False for the empty set, which is due for nothing: the
    // select is then left empty and the caller opens nothing.
    bool SelectForReportGenerateSchedule(const TReportAutomationRecurringTypeSet& ARepAutomationRecurringTypeSet);

    // Every job of pattern AOldRecurringId goes to pattern ANewRecurringId, on AState.
    static void UpdateRecurring(TDbState* AState, int AOldRecurringId, int ANewRecurringId);
    // The jobs of AReportAutomationIdCSV (job numbers joined by commas) that run as user
    // AOldUserIdNumber run as ANewUserIdNumber, on AState. A list that holds anything but
    // whole numbers raises EConvertError before any statement; the empty list changes
    // nothing.
    static void UpdateUserIdNumber(TDbState* AState, int AOldUserIdNumber, int ANewUserIdNumber,
                                   const QString& AReportAutomationIdCSV);

    // The name of the job with the lowest number that uses the recurring pattern
    // ARecurringPatternId (FK_RecurringPatternId) or the FTP setting AFTPSettingId
    // (FK_ReportAutomationFTPSetting), read on the default state; false when no job does.
    static bool FirstJobWithPattern(int ARecurringPatternId, QString& AJobName);
    static bool FirstJobWithFTPSetting(int AFTPSettingId, QString& AJobName);
};

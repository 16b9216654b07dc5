#pragma once
// TReportAutomationMX: the manager of report-automation jobs. It loads the job list (with the
// kinds' display names) and every run of every job, and filters the runs to the current job
// as the list moves; it deletes a job with everything that hangs on it and records a run in
// the suite's event log and the job log.
#include "Platform/rtl/DateTime.h"
#include "Units/automation/ReportAutomationTL.h"
#include "Units/data/BaseMX.h"

#include <QString>

class TDataSet;
class TReportAutomationFX;
class TReportAutomationLogFX;

class TReportAutomationMX : public TBaseMX {
public:
    explicit TReportAutomationMX(TComponent* AOwner = nullptr) : TBaseMX(AOwner) {}

    // The job list and the log; nullptr before the first refresh. Owned by the manager.
    TReportAutomationFX* ReportAutomationFX() const { return FReportAutomationFX; }
    TReportAutomationLogFX* ReportAutomationLogFX() const { return FReportAutomationLogFX; }
    // Whether moving in the job list filters the log to the current job's runs.
    bool DoRunAfterScroll() const { return FDoRunAfterScroll; }
    void SetDoRunAfterScroll(bool Value) { FDoRunAfterScroll = Value; }

    using TBaseMX::RefreshData;
    // (Re)loads the job list of the kinds in RepAutSet (all kinds for the empty set), the
    // hotel's jobs for AHotelCustomerNumber above 0 and the work list's only when
    // AOnlyWorkList, with each kind's display name in BasedOnReport, and every row of the
    // log. The data classes are made on AState the first time and reopened later.
    // DoRunAfterScroll is off meanwhile and restored also when loading fails. True.
    bool RefreshData(TDbState* AState, const TReportAutomationReportTypeSet& RepAutSet, int AHotelCustomerNumber, bool AOnlyWorkList);
    void DiscardData() override {}
    bool ApplyData() override;
    TBasicClient* GetMasterDataset() override;
    TBasicClient* GetDetailDataset() override;
    bool GetModified() override { return false; }
    void ValidateRowData(TDataSet& DataSet) override { (void)DataSet; }
    bool ValidateData() override;

    // Deletes job AReportAutomationId on AState in one batch: its event-log texts, its log
    // rows, its hotels and the job; its recurring pattern and its FTP target stay. The
    // caller owns the transaction. Nothing for a number below 1. True.
    static bool DeleteReportAutomation(TDbState* AState, int AReportAutomationId);
    // Records a run on AState: the event-log entry (time, user, text), then its link to the
    // job, with the occurrence ARPSId only when it is above 0 (a run by hand or by the
    // fire-warning action passes -1). Errors reach the caller. True.
    static bool CreateReportAutomationLog(TDbState* AState, int AReportAutomationId, int AUserIdNumber, const QString& ALogText,
                                          TDateTime ADateTime, int ARPSId);

private:
    // The log filter of the job list's after-scroll event.
    void JobScrolled(TDataSet& AJobs);

    TReportAutomationFX* FReportAutomationFX = nullptr;
    TReportAutomationLogFX* FReportAutomationLogFX = nullptr;
    bool FDoRunAfterScroll = false;
};

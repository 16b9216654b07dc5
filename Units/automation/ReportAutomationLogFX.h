#pragma once
// TReportAutomationLogFX: the data class of table ReportAutomationLog, which links each run of
// a report-automation job to its entry in the suite's event log (LogVelkado) and, for a
// scheduled run, to the pattern occurrence it served.
#include "Units/tables/BaseReportAutomationLogFX.h"

class TReportAutomationLogFX : public TBaseReportAutomationLogFX {
public:
    using TBaseReportAutomationLogFX::TBaseReportAutomationLogFX;

    // Every run of every job with its event-log row (text, time, user).
    void SelectForReportAutomation();
};

#pragma once
// TReportAutomationCustomerXTabFX: the data class of table ReportAutomationCustomerXTab, the
// hotels a report-automation job runs for (one row per job and hotel customer number).
#include "Units/tables/BaseReportAutomationCustomerXTabFX.h"

#include <QString>

class TReportAutomationCustomerXTabFX : public TBaseReportAutomationCustomerXTabFX {
public:
    using TBaseReportAutomationCustomerXTabFX::TBaseReportAutomationCustomerXTabFX;

    // Whether job AReportAutomationId runs for the hotel ACustomerNumber; on the default state.
    static bool Exists(int AReportAutomationId, int ACustomerNumber);
    // The hotel customer numbers of the job joined by "," without blanks, in the select's
    // order; empty for a job without hotels. On the default state.
    static QString GetHotelCustomerNumberCSV(int AReportAutomationId);
};

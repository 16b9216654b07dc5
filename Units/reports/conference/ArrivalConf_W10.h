#pragma once
// TArrivalConfForm ("Arrivals - Conference"): the hall bookings that arrive in a period, one
// line per hall booking grouped by arrival day (or week) and course, in portrait or
// landscape, as the conference lists print them (ConferenceListForm.h).
#include "Units/automation/ReportAutomationTL.h"
#include "Units/reports/conference/ConferenceListForm.h"

class TArrivalConfForm : public TConferenceListForm {
    Q_OBJECT
public:

    TArrivalConfForm(QWidget* AOwner, const QString& AReportName);

    TppReport* PrepareNew() override;
    QString TitleText() const override;
    QString SubjectText() const override;

protected:
    TQueryType ListQueryType() const override { return TQueryType::qtArrivalDate; }
    QString DateField() const override { return QStringLiteral("ShownArrivalDate"); }
    void ApplyStatusMode(TPeriodMode AMode) override;
    QString ProgressWord() const override;
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartArrivalsHalls); }
};

#pragma once
// TConfDepartureForm ("Departure - Conference"): the hall bookings that depart in a period,
// one line per hall booking grouped by departure day and course, in portrait or landscape,
// as the conference lists print them (ConferenceListForm.h).
#include "Units/automation/ReportAutomationTL.h"
#include "Units/reports/conference/ConferenceListForm.h"

class TConfDepartureForm : public TConferenceListForm {
    Q_OBJECT
public:

    TConfDepartureForm(QWidget* AOwner, const QString& AReportName);

    TppReport* PrepareNew() override;
    QString TitleText() const override;
    QString SubjectText() const override;
    QString SortIndex() const override;

protected:
    TQueryType ListQueryType() const override { return TQueryType::qtDepartureDate; }
    QString DateField() const override { return QStringLiteral("ShownDepartureDate"); }
    void ApplyStatusMode(TPeriodMode AMode) override;
    QString ProgressWord() const override;
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartDepartureHalls); }
};

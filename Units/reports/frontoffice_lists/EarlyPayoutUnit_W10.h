#pragma once
// TEarlyPayout: the guests who left before their booked departure ("Departures - Early") or
// stayed on past it ("Departures - Prolonged"), one window class for both kinds. It decides
// nothing itself: it lists the StatisticLeads rows of its kind recorded in the period, with
// the room, room type, status, guest, the recorded moment, rooms and persons. The hotel list
// works as a single choice; no hotel checked lists every hotel.
#include "Units/foundation/ReportTL.h"
#include "Units/reportframework/ADIListsStandardMDI_W10.h"
#include "Units/statistics/StatisticLeadsTL.h"

#include <QString>
#include <memory>

class TStatisticLeadsFX;
class TppDBPipeline;
class TppGroup;
class TppReport;

class TEarlyPayout : public TADIListsStandardMDIForm_W10 {
    Q_OBJECT
public:
    // The period modes of the status toggles: the from date against the system date.
    enum TPeriodMode : unsigned char { pmNone = 0, pmEqual = 1, pmEarlier = 2, pmLater = 3 };

    // AReportType is srtEarly or srtProlonged; it is kept before the form's creation runs,
    // which reads it.
    TEarlyPayout(QWidget* AOwner, TSubReportType AReportType, const QString& AReportName);
    ~TEarlyPayout() override;

    TSubReportType ReportType() const { return FReportType; }
    TStatisticLeadsType LeadsType() const;

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void bbtnDefaultStatusClick() override;

    // The hotel of the list: the one checked, -1 (all) when none or several are.
    int ChosenHotel() const;
    // The whole ORDER BY clause of the chosen sort.
    QString OrderBy() const;
    QString TitleText() const;
    QString SubjectText() const;
    bool OverrideAttr() const { return FOverrideAttr; }
    unsigned char LastMode() const { return FLastMode; }

    TStatisticLeadsFX* StatisticLeads() const { return FStatisticLeadsFX.get(); }
    TppReport* ppReportEarly() const { return FReport.get(); }

protected:
    void Creating() override;
    int ReportAutomationReportType() const override { return 0; }

private:
    void ApplyStatusMode();
    void OpenLeadsList();
    void SetupExtraLines();
    void BuildLayout();   // EarlyPayoutLayout.cpp

    TSubReportType FReportType;
    std::unique_ptr<TStatisticLeadsFX> FStatisticLeadsFX;
    unsigned char FLastMode = pmNone;
    bool FOverrideAttr = false;
    std::unique_ptr<TppDBPipeline> FPipeline;
    std::unique_ptr<TppReport> FReport;
    TppGroup* FDayGroup = nullptr;
    // The recorded date of the page being printed, and of the list's first row.
    TDateTime FPageDay = 0, FFirstDay = 0;
};

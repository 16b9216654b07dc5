#pragma once
// TLeadTimeReport: "Lead time", the average days between booking and arrival of the
// reservations of a period, per month, week or day and, inside each, per segment, purpose
// of stay, point of sale, guest type or country. The database computes the figures
// (LeadTimeReport through TReservationFX::SelectForLeadTimeReport); the window gathers the
// criteria, binds the rows to a layout built in code and prints them.
#include "Units/automation/ReportAutomationTL.h"
#include "Units/reportframework/ADIListsStandardMDI_W10.h"
#include "Units/reservations/LeadTimeRoutines.h"

#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;
class TCheckedComboBox;
class TCheckListBox;
class TppDBPipeline;
class TppDBText;
class TppGroup;
class TppReport;
class TReservationFX;

class TLeadTimeReport : public TADIListsStandardMDIForm_W10 {
    Q_OBJECT
public:
    // The routine's period groups and groupings.
    using TTotalKind = LeadTimeRoutines::TLeadTimeTotal;
    using TGroupKind = LeadTimeRoutines::TLeadTimeGroup;

    TLeadTimeReport(QWidget* AOwner, const QString& AReportName);
    ~TLeadTimeReport() override;

    TppReport* PrepareNew() override;
    void bbtnDefaultStatusClick() override;

    // What a run reads and prints.
    TTotalKind TotalKind() const;
    TGroupKind GroupKind() const;
    TReservationFX* ResFX() const { return FResFX.get(); }
    TppReport* ppReportLeadTime() const { return FReport.get(); }
    QString CountryText() const;
    // A period group's heading as printed, from its ShowPeriod text.
    QString PeriodText(const QString& AShowPeriod) const;
    // The checked numbers of a list, comma-separated; empty when none is checked.
    static QString CheckedCSV(const TCheckListBox& AList);
    QString CheckedCountriesCSV() const;

    void OpenLeadTimeData();
    void rbTotalMonthClick();

    // --- criteria controls
    QWidget *pnlSegment, *pnlPurpose, *pnlPOS, *pnlGuestType;
    TCheckListBox *cbSegment, *cbPurpose, *cbPOS, *cbGuestType;
    QLabel *lblSegment, *lblPurpose, *lblPOS, *lblGuestType;
    TCheckedComboBox* cxccbCountry;
    QRadioButton *rbTotalMonth, *rbTotalWeek, *rbTotalDay;
    QRadioButton *rbGroupBySegment, *rbGroupByPurpose, *rbGroupByPOS, *rbGroupByGuestType, *rbGroupByCountry;
    QRadioButton *rbPerArrivalDate, *rbPerCreateDate;

    // The window's own criteria keys, after the base's.
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;

protected:
    void Creating() override;
    void SetFormComponents() override;
    void showEvent(QShowEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartLeadTime); }

private:
    void FillLists();
    QString GroupByCaption() const;
    void ApplyGroupOptions();
    void BuildLayout();

    std::unique_ptr<TReservationFX> FResFX;
    std::unique_ptr<TppDBPipeline> FPipeline;
    std::unique_ptr<TppReport> FReport;
    TppGroup* FPeriodGroup = nullptr;
    TppDBText* FLeadDays = nullptr;
    bool FFirstShow = true;
};

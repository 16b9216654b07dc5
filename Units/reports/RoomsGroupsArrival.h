#pragma once
// TGroupListForm: the group reservations arriving in a period ("Arrivals - Groups"), one
// block per reservation of at least the rooms threshold with its room lines by room type:
// guest, country, stay, days, rooms, persons, product, company and whether a name list exists,
// with the reservation's main note above and its notes below. The rows come from the group
// list engine; "Page per day" starts each arrival date on a page of its own.
#include "Units/automation/ReportAutomationTL.h"
#include "Units/reportframework/ADIListsStandardMDI_W10.h"

#include <QString>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class TGroupsList;
class TppDBPipeline;
class TppReport;

class TGroupListForm : public TADIListsStandardMDIForm_W10 {
    Q_OBJECT
public:
    static constexpr int MaxRooms = 99;

    TGroupListForm(QWidget* AOwner, const QString& AReportName);
    ~TGroupListForm() override;

    TppReport* PrepareNew() override;
    // The base's, then the statuses of the new from date.
    void SetFromDate(TDateTime AValue) override;

    TGroupsList* QueryReservations() const { return FList.get(); }
    TppReport* ppReport1() const { return FReport.get(); }

    // The statuses a from date checks against the system date.
    void ApplyStatusPreset();
    // The index fields for the chosen sort.
    QString SortIndex() const;
    // The title of the current page.
    QString TitleText() const;
    QString SubjectText() const;
    // Whether the page footer prints for the output.
    bool FooterVisible() const;

    QSpinBox* speNumRooms;
    QLabel* lblSerialNumber;
    QLineEdit* edSerialNumber;
    QCheckBox *cbShowCountryCode, *cbShowMainNote;
    QRadioButton* rbSortReference;

    // The reset to defaults.
    void SetFormComponents() override;

protected:
    void Creating() override;
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartArrivalsGroups); }

private:
    void CopyCriteria();
    void BuildLayout();   // RoomsGroupsArrivalLayout.cpp
    void ApplyLayoutOptions();

    std::unique_ptr<TGroupsList> FList;
    std::unique_ptr<TppDBPipeline> FPipeline;
    std::unique_ptr<TppReport> FReport;
    // The arrival date of the page being printed, and of the list's first row.
    QString FPageDay, FFirstDay;
};

#pragma once
// TWareOverview ("Arrangement - Wareplan"): how many pieces of each ware the arrangements of
// the chosen reservations hold, column by column over the period by day, ISO week or month,
// in blocks of 14 columns with a total per row; rows are wares grouped by ware group or by
// department. The ware plan engine (TArrangementUtilsMX::SelectForArrangementWarePlan) fills
// the rows; the window holds the criteria (the shared ware lists of ArrangementWareLists.h)
// and the layout (ArrOverviewLayout.cpp), built once in code.
#include "Platform/rtl/DateTime.h"
#include "Units/automation/ReportAutomationTL.h"
#include "Units/conference/ArrangementTL.h"
#include "Units/reportframework/StandardReportUnit_W10.h"

#include <QString>
#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class TArrangementWareLists;
class TCheckListBox;
class TCheckedComboBox;
class TClientDataSet;
class TDepartmentsCheckListBox;
class TRadioGroup;
class TppReport;
class TsHotelCheckListBox;

class TWareOverview : public TStandardReportModulForm_W10 {
    Q_OBJECT
public:
    // The columns of one block, and the distances of the layout's columns (mm).
    static constexpr int BlockColumns = 14;
    static constexpr double FirstColumnLeft = 47;
    static constexpr double ColumnStep = 10;
    static constexpr double NameLeftWithNumber = 6.085;

    TWareOverview(QWidget* AOwner, const QString& AReportName);
    ~TWareOverview() override;

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void SetHotelNumberCSV(const QString& AValue) override;
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartWareplan); }

    // --- the criteria of a run
    // The selection record the window hands the ware plan.
    TArrangementWarePlanData SelectionData() const;
    // The status codes in the plan's order (Confirmed, Tentativ, Provisional, ...).
    QString StatusKeyCSV() const;
    // The reference edit as whole numbers, comma-separated.
    QString ReferenceNumberCSV() const;
    TGroupByType GroupBy() const;
    bool UseTime() const { return FUseTime; }
    const QString& WareTypes() const { return FWareTypes; }
    TClientDataSet* FinalReportList() const { return FFinalReportList.get(); }

    // --- texts the layout prints
    // The heading of column AColumn of block ABlock: empty past the period.
    QString ColumnHeading(int AColumn, int ABlock) const;
    QString TypeCriteriaText() const;
    QString PeriodText() const;
    QString GroupByText() const;
    QString GroupCaption() const;
    // The sum of the row's 14 columns.
    int RowTotal() const;
    TppReport* ppReport1() const;
    // Where the layout's ware-name heading and field start (mm).
    double NameLeft() const;

    // --- handlers the tests reach
    void bbtnDefaultStatusClick();
    void HotelsChanged();
    void SortClick();

    // --- the criteria controls
    QWidget *HotelPanel, *PanelDepartment, *pnlWareGroup, *pnlWare, *pnlFiltersOther, *pnlTime;
    TsHotelCheckListBox* rcblHotel;
    QPushButton *btnHotelsAll, *btnHotelsNone;
    TDepartmentsCheckListBox* rcblDepartments;
    QPushButton *btnDepartmentsAll, *btnDepartmentsNone;
    TCheckListBox *rcblWareGroups, *rcblWare;
    QPushButton *btnWareGroupsAll, *btnWareGroupsNone, *spdbtnWareGroupsABC, *spdbtnWareGroupsNo;
    QPushButton *btnWareAll, *btnWareNone, *spdbtnWareABC, *spdbtnWareNo;
    QCheckBox *cbSingle, *cbGroups, *cbWalkIn, *cbConference, *cbMeetings, *cbDayRoom, *cbOther1, *cbOther2;
    QPushButton *bbtnSelectAllTypes, *bbtnDeselectAllTypes;
    QLabel* lblWareType;
    TCheckedComboBox* cxcbWareType;
    QLineEdit* ReferenceNumber_Mask;
    TRadioGroup* rgRefSearchType;
    QTimeEdit *teFromTime, *teToTime;
    QCheckBox *cbTentativ, *cbProvisional, *cbConfirmed, *cbGuaranteed, *cbInHouse, *cbOutOfHouse, *cbXCancelled, *cbNoShow,
        *cbWaitingList;
    QPushButton *bbtnSelectAllStatus, *bbtnDefaultStatus, *bbtnDeselectAllStatus;
    QCheckBox *cbIncludeLinesWithOutDepartment, *LinesOnShhets, *cbShowWareNumbers, *cbShowWareLinkGroup,
        *cbShowWareLinkGrpInSeparateSection;
    QRadioButton *rbSortWareGroups, *rbSortDepartments;
    TRadioGroup *rgPerDepartmentType, *rgGroupBy;
    QPushButton* sbPagePer;
    QPushButton *bbtnToday, *bbtnTomorrow;
    QLabel *lblFromDate, *lblToDate;

protected:
    void Creating() override;
    void SetFormComponents() override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void IncludeControl(QWidget* AControl, bool& AInclude) override;
    void closeEvent(QCloseEvent* AEvent) override;

private:
    struct TLayout;
    void BuildControls();
    void ConnectHandlers();
    std::array<QCheckBox*, 8> TypeToggles() const;
    void ShowProgress();
    // The department and ware-link switches: "Departments" only without either.
    void SwitchesChanged();
    // ArrOverviewLayout.cpp
    void BuildLayout();
    void ConfigureLayout();

    std::unique_ptr<TClientDataSet> FFinalReportList;
    std::unique_ptr<TLayout> FLayout;
    TArrangementWareLists* FWareLists = nullptr;
    QString FWareTypes;
    bool FUseTime = false;
    bool FLoading = false;
};

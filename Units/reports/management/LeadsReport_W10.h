#pragma once
// TLeadsReportFrm: "Statistics - Leads", the daily key figures of up to twelve days in one
// of three modes (rooms, halls, housekeeping). The figures are computed by TLeadsComponent
// into a record set with a row per figure; this window adds a group of columns per day to
// its landscape layout at every build (LeadsReportLayout.cpp) and prints the rows as the
// component left them. A computation that fails is told, and no report is returned, so that
// missing figures never print as empty cells.
#include "Units/automation/ReportAutomationTL.h"
#include "Units/reportframework/StandardReportUnit_W10.h"

#include <QString>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class TCheckListBox;
class TClientDataSet;
class TLeadsComponent;
class TppComponent;
class TppContainer;
class TppDBPipeline;
class TppReport;
class TsHotelCheckListBox;

class TLeadsReportFrm : public TStandardReportModulForm_W10 {
    Q_OBJECT
public:
    // A period covers at most this many days; halls at most HallDays.
    static constexpr int MaxDays = 12;
    static constexpr int HallDays = 10;

    TLeadsReportFrm(QWidget* AOwner, const QString& AReportName);
    ~TLeadsReportFrm() override;

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    // Caps the period at MaxDays and tells the main window when it did.
    void SetToDate(TDateTime AValue) override;
    void SetHotelNumberCSV(const QString& AValue) override;

    // --- what a build leaves
    TLeadsComponent* LeadsComponent() const { return FLeadsComp.get(); }
    TClientDataSet* Leads() const { return cdsLeads.get(); }
    TppReport* ppReportLeads() const { return FReport.get(); }
    // The components created for the day columns of the last build.
    const std::vector<TppComponent*>& DayColumns() const { return ReportObj; }
    // The component made on first use, so that a caller may set it up before a build.
    TLeadsComponent& EnsureLeadsComponent();

    // --- texts the layout prints
    QString TitleText() const;
    QString Criteria1Text() const;
    QString Criteria2Text() const;
    QString Criteria3Text() const;
    QString Criteria4Text() const;
    QString Criteria5Text() const;

    // --- buttons and toggles
    void btnHotelsAllClick(bool AAll);
    void rcblHotelClickCheck();
    void btnRoomTypesAllClick(bool AAll);
    void cbHouseKeepingClick();
    void cbShowRoomsClick();

    // --- criteria controls
    QWidget *HotelPanel, *pnlRoomType;
    TsHotelCheckListBox* rcblHotel;
    QPushButton *btnHotelsAll, *btnHotelsNone, *btnRoomTypesAll, *btnRoomTypesNone;
    TCheckListBox* RoomTypeList;
    QCheckBox *cbShowBeds, *cbShowRooms, *CheckBoxOwnerReservation1, *cbRooms, *cbHalls, *cbHouseKeeping,
        *cbIncludeInsale, *cbIncludeProvision;
    QLabel *lblFromDate, *lblToDate;

    // The reset to defaults.
    void SetFormComponents() override;

protected:
    void Creating() override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void showEvent(QShowEvent* AEvent) override;
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartReportLeads); }

private:
    void CreateControls();
    void ApplyInsaleRule();
    void UpdateRoomInRoomToggles();
    void SetupLeadsComponent();
    void ShowLeadsSplash();
    void CopyCriteria();
    bool RunCalculation();
    void CloseLeadsSplash();
    bool BuildLeadsReport();

    // --- the layout (LeadsReportLayout.cpp)
    void CreateLayout();
    void BuildDayColumns();
    void FreeDayColumns();
    void AddDayLabel(const QString& ACaption, double ALeft, double ATop, double AWidth);
    void AddDayDBText(const QString& AField, double ALeft, double AWidth, const QString& ADisplayFormat, bool ARoomsText);
    void RoomsDayGetText(QString& AText) const;

    std::unique_ptr<TClientDataSet> cdsLeads;
    std::unique_ptr<TLeadsComponent> FLeadsComp;
    std::unique_ptr<TppDBPipeline> ppDBPipeline1;
    std::unique_ptr<TppReport> FReport;
    // The components of the day columns, with the band that holds each.
    std::vector<TppComponent*> ReportObj;
    std::vector<std::pair<TppContainer*, TppComponent*>> FDayOwners;
    QString FMasterRoomName, FSubRoomName;
    bool FEnableRoomInRoom = false;
    bool FPipelineBound = false;
};

#pragma once
// TOccupencyReportForm: "Occupancy", the occupancy of the checked hotels as days by months:
// one row per day of the month and the availability engine's summary rows, one column per
// month for a calendar year or twelve months running on from the from date's month, and a
// total. The engine computes the plan (PopulateOccupancyPlan); the window picks the period,
// hotels, room types and options, binds the plan to a layout built in code and formats,
// marks and separates its rows while printing.
#include "Platform/rtl/DateTime.h"
#include "Units/automation/ReportAutomationTL.h"
#include "Units/reportframework/StandardReportUnit_W10.h"

#include <QString>
#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TAvailabilityComponent;
class TCheckListBox;
class TppDBPipeline;
class TppDBText;
class TppLabel;
class TppLine;
class TppReport;
class TsHotelCheckListBox;

class TOccupencyReportForm : public TStandardReportModulForm_W10 {
    Q_OBJECT
public:
    static constexpr int Months = 12;

    TOccupencyReportForm(QWidget* AOwner, const QString& AReportName);
    ~TOccupencyReportForm() override;

    TppReport* PrepareNew() override;
    // The period is always adjusted (a calendar year, or twelve months from the from
    // date's month) and pushed back through the date callbacks.
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void SetHotelNumberCSV(const QString& AValue) override;

    // --- the build
    // False when the availability calculation failed: its message was shown.
    bool BuildOccupancyPlan();
    void ApplyRoomBedFilter();
    void SetMonthColumns();
    // The calendar month column i (1 to 12) shows.
    int MonthOfColumn(int AColumn) const;

    // --- what a build leaves
    TAvailabilityComponent* AvailComp() const { return FAvailComp.get(); }
    TppReport* OccupancyReportTotalYear() const { return FReport.get(); }
    int Year() const { return FYear; }
    QString Formula() const { return FFormula; }
    QString DayRoomText() const { return FDayRoomText; }
    QString DaysMarked() const { return FDaysMarked; }

    // --- texts the layout prints
    QString TitleText() const;
    QString Criteria1Text() const;
    QString Criteria2Text() const;
    QString Criteria3Text() const;
    QString CriteriaCourseText() const;
    QString DaysMarkedText() const;
    // A month text (AField "C1" to "C12") or the total (AField "TotalUnits") of the plan's
    // current row as printed, and whether it prints bold; the row's separator shown.
    struct TCellText {
        QString Text;
        bool Bold = false;
    };
    TCellText CellText(const QString& AField, const QString& AText) const;
    bool SeparatorVisible() const;

    // --- buttons and toggles
    void rcblHotelClickCheck();
    void UpdateRoomInRoomCaptions();
    void rbSoldRoomsClick();
    void cbShowRoomsClick();

    // --- criteria controls
    QWidget *HotelPanel, *pnlRoomTypes;
    TsHotelCheckListBox* rcblHotel;
    TCheckListBox *RoomTypeList, *clbMarkDays;
    QPushButton *btnHotelsAll, *btnHotelsNone, *btnRoomTypesAll, *btnRoomTypesNone;
    QRadioButton *rbVacentRooms, *rbSoldRooms;
    QCheckBox *cbIncludeAllotment, *CheckBoxOwnerReservation1, *cbShowRooms, *cbShowBeds, *cbIncludeOccupied,
        *cbIncludeMainCourseReservation, *cbContinuouslyMonths;
    QLabel *lblFromDate, *lblToDate;

    // The window's own criteria keys; a file without the window's section changes nothing.
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;

protected:
    void Creating() override;
    void SetFormComponents() override;
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartOccupancy); }

private:
    void CreateControls();
    void CreateLayout();   // OccupencyReportLayout.cpp
    bool MainCourseShown() const;

    std::unique_ptr<TAvailabilityComponent> FAvailComp;
    std::unique_ptr<TppDBPipeline> FPipeline;
    std::unique_ptr<TppReport> FReport;
    std::array<TppLabel*, Months + 1> FHeadings{};
    std::array<TppDBText*, Months + 1> FMonthTexts{};
    TppLine* FSeparator = nullptr;
    int FYear = 0;
    bool FEnableRoomInRoom = false;
    QString FMasterRoomName, FSubRoomName;
    QString FFormula;
    QString FDayRoomText;
    QString FDaysMarked;
};

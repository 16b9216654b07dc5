#pragma once
// TBookingStatusForm: "Statistics - Booking status", one window for two reports chosen when
// it is made. Booking status prints per day the sold, vacant, out-of-order, out-for-service,
// allotment and guest figures with a column per room type; occupancy percent prints per day
// and room type the occupancy beside the same calendar dates one year earlier. Each
// preparation rebuilds an in-memory day table from the availability procedure and the
// allotment tables (BookingStatusTable.cpp) and prints it through one of three layouts built
// in code (BookingStatusLayouts.cpp), whose room-type columns are made anew for every build.
#include "Units/foundation/ReportTL.h"
#include "Units/reportframework/StandardReportUnit_W10.h"

#include <QString>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TCheckListBox;
class TClientDataSet;
class TppComponent;
class TppDBPipeline;
class TppGroup;
class TppReport;
class TRoomBookingStatusFX;
class TsHotelCheckListBox;

class TBookingStatusForm : public TStandardReportModulForm_W10 {
    Q_OBJECT
public:
    // Room types taken into one build at most, per kind.
    static constexpr int MaxBookingStatusRoomTypes = 15;
    static constexpr int MaxOccupancyRoomTypes = 9;

    // The kind is kept before the creation runs, so that the creation already sees it.
    TBookingStatusForm(QWidget* AOwner, TSubReportType AReportType, const QString& AReportName);
    ~TBookingStatusForm() override;

    TSubReportType SubReportType() const { return fSubReportType; }
    bool IsBookingStatus() const { return fSubReportType == TSubReportType::bsBookingStatus; }

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void SetHotelNumberCSV(const QString& AValue) override;

    // --- what a build leaves (the day table and its inputs)
    TClientDataSet* DayTable() const { return ClientDataSet.get(); }
    QString RoomTypesTaken() const { return fRoomTypes; }
    int NumberOfFreeRooms() const { return fNumberOfFreeRooms; }
    // The components made at run time for the room-type, out-of-order and out-for-service
    // columns of the last build.
    const std::vector<TppComponent*>& RunTimeComponents() const { return ReportObj; }
    TppReport* Layout(const QString& AName) const;

    // --- buttons and toggles
    void RoomTypesAllOrNone(bool AAll);
    void HotelsAllOrNone(bool AAll);
    void SortToggleClick();
    void rcblHotelClickCheck();
    void UpdateRoomInRoomCaptions();
    void cbShowRoomsClick();

    // --- texts the layouts print
    QString TitleText() const;
    QString Criteria1Text() const;
    QString Criteria2Text() const;
    QString OnlyDatesCriteriaText() const;
    QString OwnerCriteriaText() const;
    QString RoomInRoomCriteriaText() const;
    QString DaysMarkedText() const;
    QString DaysExcludedText() const;
    QString ExplainOccPercentText() const;
    QString GroupText(const QString& AGroupBy) const;
    // A percentage of step 9 of the current row, "0.00"; empty when the rule computes none.
    QString DayPercentExclAllotment() const;
    QString DayPercentInclAllotment() const;
    QString DayPercentLastYear() const;
    // Group or grand percentage of booking status from the sums of a group.
    struct TSums {
        double SoldExcl = 0, VacantExcl = 0, Sold = 0, Vacant = 0, Allotment = 0, OutOfOrder = 0, OutForService = 0;
        double SoldLastYear = 0, VacantLastYear = 0, OutOfOrderLastYear = 0, OutForServiceLastYear = 0;
    };
    QString GroupPercent(const TSums& ASums, bool AInclAllotment) const;
    QString OccupancyGroupPercent(const TSums& ASums, bool ALastYear) const;
    // Whether the current row's weekday is marked (its texts print bold).
    bool DayMarked() const;

    // --- criteria controls
    QSpinBox* speNumRooms;
    QLabel *lblNumRooms, *lblFromDate, *lblToDate;
    TCheckListBox *clbExcludeDays, *clbMarkDays, *RoomTypeList;
    QPushButton *btnRoomTypeAll, *btnRoomTypeNone, *btnHotelsAll, *btnHotelsNone, *spbtnPagePer, *btnToday, *btnTomorrow;
    QWidget* HotelPanel;
    TsHotelCheckListBox* rcblHotel;
    QCheckBox *cbShowRooms, *cbShowBeds, *cbAllotmentReduceVacant, *cbShowNumberOfRooms, *rbShowAllotmentPart,
        *cbOnlyShowDate, *CheckBoxOwnerReservation1;
    QRadioButton *rbSoldRooms, *rbVacantRooms, *rbSpecifiedPerMonth, *rbSpecifiedPerWeek, *rbTotalMonth, *rbTotalWeek;

protected:
    void Creating() override;
    void SetFormComponents() override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;
    int ReportAutomationReportType() const override;

private:
    struct TLayouts;

    // --- the window (BookingStatusForm.cpp)
    void CreateControls();
    bool MonthGrouping() const;
    bool OwnerToggleShown() const;
    TReportOwnerReservation OwnerState() const;
    bool VacantColumnsShown() const;

    // --- the day table (BookingStatusTable.cpp)
    void BuildDayTable();
    void ReadOccupancySettings();
    void BuildDayTableFields();
    // Walks the checked room types up to the kind's limit; returns the next column position.
    int TakeRoomTypes();
    bool OnlyDates() const;
    void InsertDayRows();
    void InsertDayRow(const QDate& ADay);
    void AddCurrentYear(int AHotelNumber, const QString& ARoomTypes);
    void AddLastYear(int AHotelNumber, const QString& ARoomTypes);
    void AddAllotments();
    void SplitAllotment();
    void ComputeRoomTypePercents();
    bool IsDayIncluded(const QDate& ADay) const;
    // The sold figure of an availability row under the allotment toggle.
    int SoldFigure(int ASold, int AFreeAllotment) const;
    QList<int> CheckedRoomTypes() const;

    // --- the layouts (BookingStatusLayouts.cpp)
    void CreateLayouts();
    void CreateLandscapeLayout();
    void CreateOnlyDatesLayout();
    void CreateOccupancyLayout();
    void FreeRunTimeComponents();
    void AddRoomTypeColumns(int ARoomTypeNumber, const QString& AText, int APosition);
    void AddOutOfOrderColumns(int APosition);
    void ApplyLayoutVisibility();
    void HeaderBeforePrint(TppReport& AReport, bool AOccupancy);

    const TSubReportType fSubReportType;
    std::unique_ptr<TRoomBookingStatusFX> AvailabilityFX;
    std::unique_ptr<TClientDataSet> ClientDataSet;
    std::unique_ptr<TppDBPipeline> ppDBPipelineBookingStatus;
    std::vector<TppComponent*> ReportObj;
    std::unique_ptr<TLayouts> FLayouts;
    QString fRoomTypes;
    int fNumberOfFreeRooms = 0;
    bool FOccPercentDependsOnOOO = false, FOccPercentDependsOnOFS = false, FDecreaseVacantRooms = false;
    QString FDaysExcluded, FDaysMarked;
    bool FEnableRoomInRoom = false;
    bool FPipelineBound = false;
};

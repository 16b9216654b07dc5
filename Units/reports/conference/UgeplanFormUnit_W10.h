#pragma once
// TUgePlan: "Arrivals - Weekplan", the plan of the coming days: every hall line of the
// matching reservations day by day (a row per reservation, day and hall) and, when asked,
// a row per reservation and day for its booked rooms, grouped by day with the weekday, the
// day's sales note and the week number. The rows are built in memory (FinalList) from the
// hall select and the room-line selects; a line counts on a day by the booking-day rule
// (a departure before the hotel day's start belongs to the day before).
//
// The run is in UgeplanRun.cpp and the landscape layout, built in code, in UgeplanLayout.cpp.
#include "Platform/rtl/DateTime.h"
#include "Units/automation/ReportAutomationTL.h"
#include "Units/foundation/ReportTL.h"
#include "Units/reportframework/StandardReportUnit_W10.h"

#include <QString>
#include <array>
#include <memory>

class QCheckBox;
class QDate;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TCheckedComboBox;
class TClientDataSet;
class TDataSet;
class THallFX;
class TReservationRoomLineFX;
class TsHotelCheckListBox;

class TUgePlan : public TStandardReportModulForm_W10 {
    Q_OBJECT
public:
    // The header's criteria texts cut each caption to this length.
    static constexpr int CriteriaCaptionLength = 10;
    // The size (pax) spin edits' upper bound.
    static constexpr int MaxPaxValue = 99999;

    TUgePlan(QWidget* AOwner, const QString& AReportName);
    ~TUgePlan() override;

    // --- the base's operations
    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void SetHotelNumberCSV(const QString& AValue) override;
    // The defaults (ResetCriteria).
    void SetFormComponents() override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartWeekPlan); }

    // --- criteria values of a run
    // The checked statuses in the plan's order (3, 4, 1, 0, 2, 5, 6, 7, 8), ", " between.
    QString GetStatusCSV() const;
    // The checked types, Single 0 to Other 2 7, ", " between.
    QString GetTypeCSV() const;
    TShowForDateType DateType() const;
    TReportOwnerReservation OwnerState() const;

    // --- the run (UgeplanRun.cpp)
    void PrepareOutput();
    // Whether a row of the selects with these dates ("yyyymmdd" or date values already
    // turned into days) and departure time counts on ADay, with the booking day starting
    // at ADayStart ("hh:nn").
    static bool CountsOnDay(const QDate& AArrival, const QDate& ADeparture, const QString& ADepartureTime, const QDate& ADay,
                            const QString& ADayStart);
    // The time-span text of a line on ADay: ">" or a blank, the start, "-", the end, ">" or
    // nothing; AUseLineTimes false puts the day start in place of both line times.
    static QString HallArrivalTimeText(const QDate& AArrival, const QString& AArrivalTime, const QDate& ADeparture,
                                       const QString& ADepartureTime, const QDate& ADay, const QString& ADayStart, bool AUseLineTimes,
                                       bool AHourMinute);
    // "hh:nn" with AHourMinute, else the hour without a leading zero.
    static QString FormatHallTime(const QString& ATime, bool AHourMinute);
    struct TDayBookingInfo {
        int Rooms = 0;
        int Adults = 0;
        int Children = 0;
        QString ArrivalTime;
        QString Products;
    };
    enum class TInfoMode { Hall, Room };
    TDayBookingInfo GetDayBookingInfo(int AReferenceNumber, const QDate& ADay, TInfoMode AMode);
    TClientDataSet* FinalListData() const { return FinalList.get(); }
    // What the last run handed the selects.
    QString RunHallNumbers() const { return FHallNumbers; }
    QString RunCustomerNumbers() const { return FCustomerNumbers; }
    QString RunHallTypes() const { return FHallTypes; }

    // --- texts the layout prints (UgeplanLayout.cpp)
    TppReport* ppUgePlanReport() const;
    QString TypeCriteriaText() const;
    QString StatusCriteriaText() const;
    QString TitleText() const;
    QString DateTypeText() const;
    QString OwnerCriteriaText() const;
    // The weekday of a "yyyymmdd" day, first letter upper case.
    static QString WeekdayText(const QString& ADay);
    // "Week no: %s" with the ISO 8601 week of a "yyyymmdd" day.
    static QString WeekText(const QString& ADay);
    QString SalesNoteOf(const QString& ADay) const;

    // --- handlers
    void bbtnSelectAllTypesClick(bool AAll);
    void bbtnSelectAllStatusClick(bool AAll);
    void bbtnDefaultStatusClick();
    void rbShowPerArrivalDateClick();
    void cbCreatedAfterDateClick();
    void btnHotelsAllClick(bool AAll);

    // --- criteria controls
    // Filter
    QWidget* HotelPanel;
    TsHotelCheckListBox* rcblHotel;
    QPushButton *btnHotelsAll, *btnHotelDefault;
    QCheckBox *cbSingle, *cbGroups, *cbWalkIn, *cbConference, *cbMeetings, *cbDayRoom, *cbOther1, *cbOther2;
    QPushButton *bbtnSelectAllTypes, *bbtnDeselectAllTypes;
    QLabel* lblRessourceType;
    TCheckedComboBox* cxcbHallRessourceType;
    QLineEdit *edHallType, *edHallNumber, *edCustomerNumber;
    QSpinBox *spedMinPax, *spedMaxPax;
    QCheckBox *cbIncludeWithoutHalls, *cbShowHallsWithoutBookedType, *cbIncludeOutOfOrder, *CheckBoxOwnerReservation1,
        *cbIncludeDayReservations;
    // Display
    QCheckBox *cbShowCountryCode, *cbShowHallHourMinute, *cbShowCreateDate;
    QPushButton* sbPagePerDay;
    QLabel* extraLinesLabel;
    QSpinBox* SpinEdit1;
    QRadioButton *rbShowPerArrivalDate, *rbShowPerCreateDate, *rbShowPerCancelDate;
    QGroupBox* gbBetween;
    QCheckBox *cbCreatedAfterDate, *cbModifiedAfterDate, *cbCancelledAfterDate;
    QDateEdit *dtpCreateModDateFrom, *dtpCreateModDateTo;
    // Sort by
    QRadioButton *rbSortByArrName, *rbSortByRef, *rbSortByHallName, *rbSortByProductName, *rbSortByTime;
    // Status
    QCheckBox *cbConfirmed, *cbProvisional, *cbGuaranteed, *cbWaitingList, *cbTentativ, *cbInHouse, *cbOutOfHouse, *cbXCancelled,
        *cbNoShow;
    QPushButton *bbtnSelectAllStatus, *bbtnDeselectAllStatus, *bbtnDefaultStatus;
    // Period
    QLabel *lblFrom, *lblTo;
    QPushButton *sBitBtn1, *sBitBtn2;

protected:
    void Creating() override;
    void showEvent(QShowEvent* AEvent) override;

private:
    struct TLayout;
    void CreateControls();
    void CreateFinalList();
    std::array<QCheckBox*, 8> TypeToggles() const;
    // In the order of the status ordinals, Confirmed 0 to No-Show 8.
    std::array<QCheckBox*, 9> StatusToggles() const;
    void ShowProgress();
    // --- the run (UgeplanRun.cpp)
    void SelectHallLines();
    void SelectRoomLines();
    // AAdd runs for each row of ARows and each day it counts on, by the date mode.
    void WalkRows(TDataSet& ARows, const std::function<void(const QDate&)>& AAdd);
    void BuildHallRows();
    void AddHallRow(const QDate& ADay);
    void BuildRoomRows();
    void AddRoomRow(const QDate& ADay);
    bool FindRow(int AReference, const QString& ADay, int AHall) const;
    void FillCommon(TDataSet& ARow, const QString& ADay);
    // --- the layout (UgeplanLayout.cpp)
    void CreateLayout();
    void PrepareLayout();

    std::unique_ptr<TClientDataSet> FinalList;
    std::unique_ptr<TReservationRoomLineFX> RoomQuery;
    std::unique_ptr<THallFX> ListQuery;
    std::unique_ptr<TReservationRoomLineFX> ListQueryRooms;
    std::unique_ptr<TLayout> FLayout;
    QString HotelNumbers, Types, Statuses;
    TShowForDateType FDateType = TShowForDateType::sfdtArrivalDate;
    QString FHallNumbers, FCustomerNumbers, FHallTypes, FDayStart;
};

#pragma once
// TFoodPlan: "Arrangement - F&B Plan", the kitchen's plan of one calendar week (Monday to
// Sunday): for every reservation and guest, the pieces of up to five chosen ware link
// groups (breakfast, lunch, dinner...) on each of the seven days, read from the arrangement
// lines. Reservations of the types not chosen add up in one row "Other guests" that prints
// in the summary. The plan fills one landscape page of 40 rows when it fits. The layout
// (ArrFoodPlanLayout.cpp) is built once in code; its 35 day-group slots are rebound to the
// chosen groups at every preparation.
#include "Units/automation/ReportAutomationTL.h"
#include "Units/reportframework/StandardReportUnit_W10.h"

#include <QString>
#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TArrangementLineFX;
class TCheckListBox;
class TClientDataSet;
class TppDBCalc;
class TppDBText;
class TppLabel;
class TppReport;
class TsHotelCheckListBox;

class TFoodPlan : public TStandardReportModulForm_W10 {
    Q_OBJECT
public:
    static constexpr int MaxWareLinkGroups = 5;
    static constexpr int DaysInWeek = 7;
    static constexpr int Slots = MaxWareLinkGroups * DaysInWeek;
    // The 40 detail rows of one page and the row "Other guests".
    static constexpr int PageRows = 41;
    static constexpr int ExcelColSpacing = 5000;
    // The kinds of plan rows (field SortTab).
    enum TSortTab { stGuest = 1, stFiller = 2, stOtherGuests = 3 };

    TFoodPlan(QWidget* AOwner, const QString& AReportName);
    ~TFoodPlan() override;

    TppReport* PrepareNew() override;
    // Any date selects its ISO week, Monday 00:00 to Sunday 23:59:59.999; the main window's
    // calendar follows.
    void SetFromDate(TDateTime AValue) override;
    // The week holding the date, as SetFromDate.
    void SetToDate(TDateTime AValue) override;
    void SetHotelNumberCSV(const QString& AValue) override;
    // "All" types, "Default" statuses, sort by arrangement name, this week (see SetFromDate),
    // no rooms.
    void SetFormComponents() override;
    // "WareLinkGroup": the identifiers of the checked ware link groups.
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;

    // --- the criteria as the selects take them
    // Codes of the checked statuses, Confirmed 0 to No-Show 8; empty when none is checked.
    QString StatusCSV() const;
    // The internal numbers of the rooms typed in the room edit; empty for no room filter.
    QString GetRoomNumberCSV() const;
    // The identifiers of the checked ware link groups in list order.
    QList<int> CheckedWareLinkGroups() const;

    // --- the build
    void SelectFBLines();
    void PrepareDataSet();
    void BuildPlan();
    TClientDataSet* Data() const { return cds.get(); }
    TArrangementLineFX* Lines() const { return ArrangementLineFX.get(); }
    TppReport* ppReportArrFoodPlan() const;
    // The layout's slot components, index (g-1)*7 + d for group slot g and day d (1-based).
    TppDBText* DetailField(int AIndex) const { return Fdbt[std::size_t(AIndex - 1)]; }
    TppDBCalc* FooterSum(int AIndex) const { return Fcalc[std::size_t(AIndex - 1)]; }
    TppDBText* SummaryField(int AIndex) const { return Fdbt2[std::size_t(AIndex - 1)]; }
    // Column heading i (11 to 45): group slot g on day d is 10 + g + 5*(d-1).
    TppLabel* Heading(int AIndex) const { return Flbl[std::size_t(AIndex - FirstHeading)]; }
    static int SlotIndex(int AGroupSlot, int ADay) { return (AGroupSlot - 1) * DaysInWeek + ADay; }
    static int HeadingIndex(int AGroupSlot, int ADay) { return 10 + AGroupSlot + MaxWareLinkGroups * (ADay - 1); }
    static QString DayGroupField(int ADay, int AGroupId);

    // --- texts the layout prints
    QString TitleText() const;
    QString TypeCriteriaText() const;
    QString StatusCriteriaText() const;
    // "dd", the date separator, "MM" of day ADay (1 to 7) of the week.
    QString DayCaption(int ADay) const;

    // --- handlers
    void clbWareLinkClickCheck(int AIndex);
    void btnWareAllClick();
    void btnWareNoneClick();
    void btnRoomsAllClick();
    void SelectTypes(bool AAll);
    void SelectHallTypes();
    enum class TStatusChoice { scAll, scDefault, scNone };
    void SelectStatus(TStatusChoice AChoice);

    // --- criteria controls
    TCheckListBox* clbWareLink;
    QLabel* lblWareLink;
    QPushButton *btnWareAll, *btnWareNone;
    QLabel* lbRoomNumber;
    QLineEdit* edRoomNumber;
    QPushButton *btnRoomsAll, *btnRoomsNone;
    QWidget* HotelPanel;
    TsHotelCheckListBox* rcblHotel;
    QPushButton *bbtnHotelsAll, *bbtnHotelsNone;
    QCheckBox *cbSingle, *cbGroups, *cbWalkIn, *cbConference, *cbMeetings, *cbDayRoom, *cbOther1, *cbOther2;
    QPushButton *bbtnSelectAllTypes, *bbtnDeselectAllTypes, *bbtnhallTypes;
    QCheckBox *cbConfirmed, *cbProvisional, *cbGuaranteed, *cbWaitingList, *cbTentativ, *cbInHouse, *cbOutOfHouse, *cbXCancelled,
        *cbNoShow;
    QPushButton *bbtnSelectAllStatus, *bbtnDefaultStatus, *bbtnDeselectAllStatus;
    QRadioButton *rbSortByArrName, *rbSortByArrivalDate, *rbSortByReference;
    QLabel *lblFromDate, *lblToDate, *lblWeek;

protected:
    void Creating() override;
    void showEvent(QShowEvent* AEvent) override;
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartFB); }

private:
    static constexpr int FirstHeading = 11;
    struct TLayout;
    void CreateControls();
    void FillWareLinkGroups();
    void ShowProgress();
    QList<QCheckBox*> TypeToggles() const;
    // The name a new row shows, by hsNameAtHallPlan, from the reservation's addresses.
    QString ReservationName(int AReferenceNumber) const;
    // Only the guest and filler rows list; the summary reads "Other guests" without it.
    void FilterListedRows();
    // --- the layout (ArrFoodPlanLayout.cpp)
    void CreateLayout();
    void BindPipeline(TClientDataSet* AData);
    void BeforeHeader();
    void BeforeSummary();

    std::unique_ptr<TClientDataSet> cds;
    std::unique_ptr<TArrangementLineFX> ArrangementLineFX;
    std::unique_ptr<TLayout> FLayout;
    QString FAllRoomsString;
    std::array<TppDBText*, Slots> Fdbt{};
    std::array<TppDBCalc*, Slots> Fcalc{};
    std::array<TppDBText*, Slots> Fdbt2{};
    std::array<TppLabel*, Slots> Flbl{};
    int FNameRule = 0;
};

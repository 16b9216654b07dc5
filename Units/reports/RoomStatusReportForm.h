#pragma once
// TRoomStatusReportForm: the housekeeping report window. One class serves four reports,
// chosen by its style when the window is made: the room status list (rRoomStatus) and the
// three cleaning lists (rRoomClean detail, rRoomCleanX, rRoomCleanSimple). For one report
// date (the from-date) it lists the rooms of the checked hotels with their morning and
// evening sales status, their cleaning status (the stored one on the system date, a
// predicted one on other days) and their notes; the cleaning lists add who stays, leaves and
// arrives, departure dates, products, extra beds, linen changes and the next arrival.
//
// The window builds an in-memory room list (RoomStatusReportFormList.cpp) and prints it through one
// of four layouts (RoomStatusReportFormLayouts.cpp). Criteria are kept per user; the status lists
// and the room types are stored as their unchecked values, so that statuses and room types
// that are new since the criteria were saved start checked.
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Pipeline.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/RoomTL.h"
#include "Units/reportframework/StandardReportUnit_W10.h"

#include <QList>
#include <QString>
#include <memory>

class QLabel;
class QPushButton;
class QSpinBox;
class QGroupBox;
class TCheckListBox;
class TExtQuery;
class TField;
class TppDBCalc;
class TppDBMemo;
class TppDBText;
class TppGroup;
class TppLabel;
class TppLine;
class TppMemo;
class TppRegion;
class TppReport;
class TReservationRoomLineFX;
class TSlideToggle;
class TsHotelCheckListBox;

class TRoomStatusReportForm : public TStandardReportModulForm_W10 {
    Q_OBJECT
    // The reports main window sets the style through this property.
    Q_PROPERTY(int Style READ StyleOrdinal WRITE SetStyleOrdinal)
public:
    TRoomStatusReportForm(QWidget* AOwner, TSubReportType AReportType, const QString& AReportName);
    ~TRoomStatusReportForm() override;

    TSubReportType Style() const { return FStyle; }
    void SetStyle(TSubReportType AStyle);
    bool IsCleaningStyle() const { return FStyle != TSubReportType::rRoomStatus; }
    bool IsDetailStyle() const { return FStyle == TSubReportType::rRoomClean || FStyle == TSubReportType::rRoomCleanX; }

    void SetHotelNumberCSV(const QString& AValue) override;
    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;

    // "Today" and "Tomorrow": the from-date, the main window's period events and the label.
    void bbtnTodayClick();
    void bbtnTomorrowClick();
    // "Show beds" and "Show rooms" for the hotels' room-in-room choice.
    void UpdateRoomBedToggles();

    // --- the criteria controls, for the main window and tests
    TsHotelCheckListBox* rcblHotel() const { return FHotels; }
    TCheckListBox* rsrCleaningStatus() const { return FCleaningStatus; }
    TCheckListBox* SalesStatusMorning() const { return FMorning; }
    TCheckListBox* SalesStatusEvening() const { return FEvening; }
    TCheckListBox* RoomTypeList() const { return FRoomTypes; }
    TCheckListBox* rsrExtraBeds() const { return FExtraBeds; }
    QSpinBox* BeginRoomNr() const { return FBeginRoomNr; }
    QSpinBox* EndRoomNr() const { return FEndRoomNr; }
    QPushButton* btnHotelAll() const { return FHotelAll; }
    QPushButton* btnHotelsNone() const { return FHotelsNone; }
    QLabel* lblFromDate() const { return FFromDateLabel; }
    TSlideToggle* Toggle(const QString& AName) const;

    // --- what the layouts print (RoomStatusReportFormLayouts.cpp)
    TClientDataSet& List() { return FList; }
    TppReport* Layout(TSubReportType AStyle) const;
    QString TitleText() const;
    QString CleaningCriteriaText() const;
    QString MorningCriteriaText() const;
    QString EveningCriteriaText() const;
    QString RoomTypeTotalText() const;
    QString CleaningTotalText() const;
    QString GroupText() const;
    // The notes memo of the current row.
    QStringList NotesMemoLines();
    // Of the room whose printed number changed: the next arrival and the last departure.
    void GetNextArrival(int ARoomID);
    QString GetLastDeparture(int ARoomID);
    // The next arrival of the room last looked up: its date ("yyyymmdd", empty for none) and
    // its persons (0 adults, 1 and 2 the children's groups).
    QString NextArrivalDate() const { return DateString; }
    int NextArrivalPersons(int AGroup) const;
    // The heading of the cleaning column under "Cleaning": "Status Now" on the system date.
    QString CleaningHeading() const { return FCleaningHeading; }

protected:
    void Creating() override;
    void SetFormComponents() override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;
    int ReportAutomationReportType() const override;

private:
    int StyleOrdinal() const { return int(FStyle); }
    void SetStyleOrdinal(int AValue) { SetStyle(TSubReportType(AValue)); }

    // --- the window (RoomStatusReportForm.cpp)
    void CreateControls();
    void ArrangeForStyle();
    void rcblHotelClick();
    void rcblHotelClickCheck();
    void HotelsAllOrNone(bool AAll);
    void SetAllChecked(TCheckListBox* AList, bool AChecked);
    void ShowFromDate();
    void SetPeriodButtonDate(TDateTime ADate);
    TReportOwnerReservation OwnerReservation() const;

    // --- the room list (RoomStatusReportFormList.cpp)
    void DefineListFields();
    void OpenSalesStatusQuery();
    void BuildRoomList();
    static void FillSummary(QList<int>& AArray, int AValue);

    // --- the layouts (RoomStatusReportFormLayouts.cpp)
    void CreateLayouts();
    void CreateStatusLayout();
    void CreateCleaningLayout();
    void CreateCleaningXLayout();
    void CreateSimpleLayout();
    void ApplySortAndLayout();
    QString PageText(TppReport* AReport) const;
    QString RoomNumberText(const QString& APrinted, int ARoomID);
    void ShowNotesMemo(int ALayout, bool AShown);
    // Before a row of the detail (0) or X (1) layout: notes memo and next-arrival columns.
    void DetailBeforeGenerate(int ALayout);

    TSubReportType FStyle;

    // --- criteria controls
    TsHotelCheckListBox* FHotels = nullptr;
    QWidget* FHotelPanel = nullptr;
    QPushButton* FHotelAll = nullptr;
    QPushButton* FHotelsNone = nullptr;
    TCheckListBox* FCleaningStatus = nullptr;
    TCheckListBox* FMorning = nullptr;
    TCheckListBox* FEvening = nullptr;
    TCheckListBox* FRoomTypes = nullptr;
    TCheckListBox* FExtraBeds = nullptr;
    QSpinBox* FBeginRoomNr = nullptr;
    QSpinBox* FEndRoomNr = nullptr;
    QGroupBox* FMorningBox = nullptr;
    QGroupBox* FEveningBox = nullptr;
    QWidget* FNotesButtons = nullptr;
    QWidget* FGroupingPanel = nullptr;
    QLabel* FFromDateLabel = nullptr;
    QList<TSlideToggle*> FToggles;

    // --- the list and its build
    TClientDataSet FList;
    TppDBPipeline FPipeline;
    std::unique_ptr<TExtQuery> FSalesStatus;
    TClientDataSet FLines;
    QList<int> RoomTypeSummary;
    QList<int> CleaningSummary;
    TSalesStatus Morning = TSalesStatus::ssAvailable;
    TSalesStatus Evening = TSalesStatus::ssAvailable;
    int FMaxRoomNumber = 0;
    QString FNote1Header, FNote2Header, FNote3Header;
    QString FMasterRoomName, FSubRoomName;
    bool FEnableRoomInRoom = false;
    QString FGroupIdFieldName;
    QString FCleaningHeading;

    // --- look-ups while printing
    QString lastRoom;
    QString DateString;
    int Adults = 0, Children1 = 0, Children2 = 0;
    QString FLastDeparture;
    std::unique_ptr<TReservationRoomLineFX> NextArrivalQuery;
    std::unique_ptr<TReservationRoomLineFX> PrevDepartureQuery;

    // --- the four layouts and the components the display toggles change
    std::unique_ptr<TppReport> ppReportStatus, ppReportCleaning, ppReportCleaningX, ppReportCleaningSimple;
    TppGroup* FGroup[3] = {};
    struct TLayoutParts;
    std::unique_ptr<TLayoutParts> FParts;
};

namespace RoomStatusReport {
// The resource texts of the window.
QString StatusText(TSalesStatus AStatus);
QString CleaningText(TCleaningStatus AStatus);
// A date column as "yyyymmdd" and a time column as "hh:nn"; empty when null.
QString Day8(const TField* AField);
QString Time5(const TField* AField);
}   // namespace RoomStatusReport

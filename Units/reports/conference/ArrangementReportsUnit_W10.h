#pragma once
// TArrangementReports: the window of the arrangement reports, the printed lists of the
// arrangement lines of a period (meals, breaks, equipment and other dated ware lines of
// reservations) with the rooms, halls, notes and firm data of their reservations. One window
// class serves four kinds (ware/time, arrival time, reservation/firm/time and firm/day): the
// kind, given when the window is made, decides which criteria the window shows and how its
// display toggles stack; the hotel, department, ware-group, ware and staff lists follow each
// other's checks, and the user's criteria come back through the window settings.
//
// The controls are made in ArrangementReportsControls.cpp and a run's datasets are filled in
// ArrangementReportsRun.cpp, the list layouts in ArrangementReportsLayouts.cpp; this unit's .cpp
// holds the kind's arrangement, the lists, the click handlers and the stored criteria.
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/ReportTL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/reportframework/StandardReportUnit_W10.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <memory>
#include <vector>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimeEdit;
class TBookmark;
class TArrangementFirms;
class TArrangementHallsList;
class TArrangementQuery;
class TArrangementRoomsList;
class TArrangementWareLists;
class TppBand;
struct TFullFirmData;
class TCheckListBox;
class TCheckedComboBox;
class TClientDataSet;
class TDataSet;
class TDepartmentsCheckListBox;
class TFollowUPFX;
class TReservationFX;
class TsHotelCheckListBox;

// The deposits of one reservation, as the deposit columns print them.
struct TDepositEntry {
    double Wanted = 0;
    double Paid = 0;
    double Diff = 0;
};

class TArrangementReports : public TStandardReportModulForm_W10 {
    Q_OBJECT
    // The main window sets the kind through it right after making the window.
    Q_PROPERTY(int ReportType READ ReportTypeValue WRITE SetReportTypeValue)
public:
    // The stacking of the display toggles: the first one's top, the gap between two, the
    // gap where the kind's list has a bar, and the gap above the panels that follow.
    static constexpr int StackTop = 57;
    static constexpr int StackGap = 4;
    static constexpr int StackBarGap = 20;
    static constexpr int StackPanelGap = 8;
    static constexpr int StackLeft = 8;
    // The length to which the status and type criteria texts cut each caption.
    static constexpr int StatusCaptionLength = 11;
    static constexpr int TypeCaptionLength = 10;
    // The Enter key that starts a preview from the reference field.
    static constexpr int EnterKey = 13;

    TArrangementReports(QWidget* AOwner, TSubReportType AKind, const QString& AReportName);
    ~TArrangementReports() override;

    // --- the kind
    TSubReportType ReportType() const { return FReportType; }
    // Stores the kind and arranges the criteria controls for it.
    void SetReportType(TSubReportType AValue);
    int ReportTypeValue() const { return int(FReportType); }
    void SetReportTypeValue(int AValue) { SetReportType(TSubReportType(AValue)); }
    bool UseTime() const { return FUseTime; }
    // The display toggles of a kind from the top, a null entry where the kind's list has a
    // bar; empty for the kinds without a layout.
    static QList<const char*> StackedToggleNames(TSubReportType AKind);

    // --- the base's operations
    TppReport* PrepareNew() override;
    void SetHotelNumberCSV(const QString& AValue) override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    // The defaults, and the window's own keys (the base's settings operations).
    void SetFormComponents() override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;
    int ReportAutomationReportType() const override;

    // --- the lists
    // The ware-group, ware and ware-type lists (ArrangementWareLists.h) do the work of these.
    // The ware groups of the checked hotels: AMode 0 by text, 1 by sort number; AToggled
    // the ware-type item just toggled, -1 for none. Every group comes checked.
    void LoadWareGroups(int AMode, int AToggled);
    // The wares of the checked ware groups, all checked.
    void LoadWares();
    // The staff (the deactivated too while "Del" is down), all checked with ACheckAll.
    void LoadStaffList(bool ACheckAll);
    // A hotel check: the departments, the ware groups and their wares of the checked hotels.
    void HotelsChanged();
    QString FWareTypes;

    // --- the criteria values of a run
    TReservationTypeSet GetReservationTypeSet() const;
    QString GetStatusCSV() const;
    QString GetStatusCriteriaText() const;
    QString GetTypeCriteriaText() const;
    QString GetDepartmentText() const;
    QString CheckedHotels() const;
    // The checked ware groups, " -1" when none is checked.
    QString GetCheckedObjectsOrNone() const;

    // --- the run (ArrangementReportsRun.cpp)
    // A typed reference split at its first "/": the firm/day rule (no slash: guest 0, a part
    // that is no number: 0) or, for the list kinds, guest -1 without a slash and reference
    // -1 with guest 0 for an empty text.
    struct TReference {
        int Reference = 0;
        int Guest = 0;
    };
    static TReference SplitReference(const QString& AText, bool AFirmDay);
    // The order of the arrangement lines for the kind and its sort toggles.
    QString ArrLinesIndex() const;
    // The order of the firms of a firm/day run for one reservation.
    QString FirmListIndex() const;
    // The name of the layout the kind and its options choose.
    QString ChosenLayoutName() const;
    // The window's VAT factor with "Calculate with VATFactor", else 1.
    double RunVATFactor() const;
    // The lines, firms, rooms and halls of the run into their datasets.
    void PrepareOutput();
    int RunRowCount() const { return FRowCount; }

    // --- the layouts (ArrangementReportsLayouts.cpp)
    struct TLayouts;
    TLayouts& Layouts() const;
    // A layout by its name, null for none.
    TppReport* Layout(const QString& AName) const;
    // The options of a run applied to the list layout AName.
    void ConfigureListLayout(const QString& AName);
    // The printed row's field as text, empty without the field.
    QString RowText(const char* AField) const;
    QString ListTitleText() const;
    // The reference, with "/" and the guest for name-list reservations.
    QString ReferenceText() const;
    // A staff name shortened for the arrival-time hall column.
    static QString StaffName(const QString& AName);
    // The hall column's text with the staff hall, by kind.
    QString HallText(const QString& AText) const;
    // A reservation's deposits, read once per run.
    TDepositEntry DepositOf(const QString& AReference);
    int DepositReads() const { return FDepositReads; }
    // A reservation's head data for its headers (a guest row's own for AGuest above 0, else
    // the booking's), read once per reservation and guest in a run: a header prints once per
    // day of the reservation in each of the report's passes.
    const TFullFirmData& FullFirmDataOf(int AReference, int AGuest);
    // The booking rows' head data of these reservations read in a few selects and kept for
    // the run (see TArrangementFirms::GetFullData).
    void ReadHeadDataOf(const QList<int>& AReferences, bool AWithFollowUps);
    int FullFirmDataReads() const { return FFullFirmDataReads; }
    // The head data of the run's reservations read before its report runs: of the list's
    // lines without the creating user and the changes, which the list's headers do not print;
    // of the firm/day list's firms with them.
    void ReadHeadData();
    void ReadFirmHeadData();
    // A day's room turnover of a reservation, looked up once per staff group.
    double RoomTurnoverOf(int AReference, const QString& ADate, int AStatus);
    double RoomTurnoverTotal() const;
    struct TDayNotes {
        QString SalesNote;
        QString ActivityNote;
        int Colour = 0xFFFFFF;
    };
    TDayNotes DayNotesOf(const QString& ADate) const;
    // The header's criteria lines: types, statuses, departments, VAT note.
    QString LayoutCriteriaLine(int ALine) const;
    void DetailNotes(TppBand& ADetail);
    QStringList RoomCountLines(int AReference) const;

    // --- the firm/day kind (ArrangementReportsFirmDay.cpp)
    // The rooms per night of a firm's room lines into ADays: a line counts as arrival on its
    // arrival night (not for line 0 or guest -1) and as stay on the nights after it, up to
    // the night before its departure; with AWithinPeriod only the period's nights. With ARows
    // only those rows of ARooms are read (a firm's, found once per run), else all of them.
    static void FillRoomDays(TDataSet& ARooms, TDateTime AFromDate, TDateTime AToDate, bool AWithinPeriod, TClientDataSet& ADays,
                             const std::vector<TBookmark>* ARows = nullptr);
    // The rooms per day of an arrangement-per-day run before its first firm: every day of
    // each stay keyed by its short date, a line counting whenever its line number is not 0.
    static void FillPerDayRoomDays(TDataSet& ARooms, TClientDataSet& ADays);
    // A row per hall line and day from its arrival to its departure, both included, into ADays.
    static void FillHallDays(TDataSet& AHalls, TClientDataSet& ADays);
    // What a firm header prints of the firm's data; the reference's "/guest" comes from
    // the run, so it is not here.
    struct TFirmHeaderTexts {
        QString NameLine, ContactCaption, Contact, Arrival, Departure, Status;
        QString CreatedBy, Created, Change1By, Change1, Change2By, Change2;
    };
    static TFirmHeaderTexts FirmHeaderTexts(const TFullFirmData& AFirm, bool AShowEmail);
    // The title of a firm's day ("yyyymmdd"), with "Include Pax and Rooms in header" (and
    // AWithRoomsAndPax) the rooms sold that day in the reservation's hotel and their persons.
    QString FirmDayTitle(const QString& ADate, int AReferenceNumber, bool AWithRoomsAndPax = true) const;
    // The order of a firm's lines in its firm/day section.
    QString FirmLinesIndex() const;
    // The created/modified/cancelled criterion under a firm/day list, empty without one.
    QString CreatedModifiedCancelledText() const;
    // The options of a run applied to the firm/day layout AName.
    void ConfigureFirmDayLayout(const QString& AName);
    // The three families of the firm/day kind: a page per firm, a page per firm and day
    // ("Arrangement per day"), and a title per day and firm (day/firm).
    enum class TFirmDayFamily { FirmDay, PerDay, DayFirm };
    TFirmDayFamily ChosenFirmDayFamily() const;
    // A firm's lines, rooms per day and halls made ready before its section prints.
    void PrepareFirmSection();
    // Firm/day over the period: each firm's rows of the lines, rooms and halls, found once per run.
    void CollectFirmRows();
    // The firm header's data of the printed firm, and which of its rows show.
    void ReadFirmHeader(TppBand& AHeader);
    // The start of a firm/day or arrangement-per-day run's first pass: the lines in firm
    // order, the room and hall lists read anew for every reservation.
    void StartFirmDayFirstPass(bool APerDay);

    // --- the click handlers that the tests and the main window reach
    void bbtnDefaultStatusClick();
    void cbShowPriceClick();
    void cbShowDepositClick();
    void cbReduceNumberOfFieldsClick();
    void cbIncludeWaregroupsClick();
    void cbShowHallClick();
    void cbShowPLUClick();
    void cbArrTimeTechnicClick();
    void CreatedModifiedCancelledClick();
    void sbPPDayClick();
    void FirmDaySortClick();
    void UpdatePagePerDayCaption();
    void ArrTimeSortClick();
    // The key-down rule of the reference field (Enter previews first).
    void ReferenceKeyDown(int AKey);

    // --- the criteria controls (object names are the stored sections' names)
    // Filter
    QWidget* HotelPanel;
    TsHotelCheckListBox* clHotelList;
    QPushButton *btnHotelsAll, *btnHotelsNone;
    QWidget* PanelDepartment;
    TDepartmentsCheckListBox* clDepartment;
    QPushButton *btnDepartmentsAll, *btnDepartmentsNone;
    QWidget* pnlWareGroup;
    TCheckListBox* clWareGroup;
    QPushButton *btnWareGroupsAll, *btnWareGroupsNone, *spdbtnWareGroupsABC, *spdbtnWareGroupsNo;
    QWidget* pnlWare;
    TCheckListBox* clWare;
    QPushButton *btnWareAll, *btnWareNone, *spdbtnWareABC, *spdbtnWareNo;
    QCheckBox *cbSingle, *cbGroups, *cbWalkIn, *cbConference, *cbMeetings, *cbDayRoom, *cbOther1, *cbOther2;
    QPushButton *bbtnSelectAllTypes, *bbtnDeselectAllTypes;
    QLabel* lblWareType;
    TCheckedComboBox* cxcbWareType;
    QLabel *lblReferenceNumber, *lblReferenceNumberHint;
    QLineEdit* ReferenceNumber_Mask;
    QLabel* lblPriority;
    TCheckedComboBox* cbPriority;
    QLabel* lblHallresource;
    TCheckedComboBox* cxcbHallRessourceType;
    QLabel *lblHallNumber, *lblHallNumberHint;
    QLineEdit* editHallNumber;
    QWidget* PanelUser;
    TCheckListBox* rzclUser;
    QPushButton *spedIncludeDeletedUser, *bbtnUserAllChecked, *bbtnUserNoneChecked;
    QLabel* lblSize;
    QSpinBox *spedMinPax, *spedMaxPax;
    // Display
    QWidget* pnlDisplayToggles;
    QCheckBox *cbIncludeWaregroups, *cbShowArrivalDeparture, *cbShowRoom, *cbShowHall, *cbShowSalesNote, *cbShowResNotes,
        *cbShowArrangementNotes, *cbIncludeNotes, *cbShowPrice, *cbExtendedNameInfo, *cbShowPLU, *cbShowDeposit, *cbShowSalesRecepNote,
        *cbIncludeWithOutDepartment, *cbIncludeResType, *cbIncludeTableNote, *cbShowHallName, *cbShowNameListRes, *cbShowTableSetup,
        *cbRoomCountAndTurnover, *cbCalcWithVATFactor, *cbIncludePaxAndRooms, *cbArrTimeTechnic, *cbShowArrangementName,
        *cbShowHallNumber, *cbShowPlaceText, *cbShowHallName1, *cbReduceNumberOfFields;
    QWidget* pnlPrintOrientation;
    QRadioButton *rbPortrait, *rblandscape;
    QWidget* pnlPagePer;
    QPushButton *sbPagePer, *sbPagePerDay, *sbPPDay, *sbAllArrangement;
    QLabel* lblExtraLines;
    QSpinBox* SpinEditExtraLines;
    QGroupBox* gbDataType2;
    QCheckBox *cbCreatedAfterDate, *cbModifiedAfterDate, *cbCancelledAfterDate;
    QDateEdit *dtpCreateModDateFrom, *dtpCreateModDateTo;
    // Sort by
    QWidget* WareGrpTimePanel;
    QRadioButton *rbSortTime, *rbSortAlpha, *rbSortNumber, *rbSortTimeWareNumber, *rbWareGrpTimeCourse;
    QWidget* FirmDaySortPanerl;
    QRadioButton *rbSortByDayFirm, *rbSortByFirmDay, *rbFirmDayShowMainCourse, *rbSortByFirmDayDate;
    QWidget* pnlResFirmTime;
    QRadioButton *rbHallnumber, *rbAlphabetical, *rbSortByStaff, *rbResFirmTimeArrDateSort, *rbResFirmTimeSortByMainCourse;
    QWidget* pnlArrLinesSort;
    QRadioButton *rbArrLinesWareGrpNumber, *rbArrLinesSortByTime, *rbLastNameArrtime;
    QCheckBox* cbArrLinesSortByPriority;
    QWidget* pnlArrTime;
    QRadioButton *rbArrTimeHallTime, *rbArrTimeTime, *cbTimeRef, *rbArrTimeHallDateTime, *cbStaffTime, *rbMainCourseRef,
        *rbArrTimeSortByRef, *rbMainCourseRefTime;
    QWidget* pnlWareGrpTimeSort;
    QRadioButton *rbFirstName, *rbLastName;
    // Status
    QCheckBox *cbTentativ, *cbProvisional, *cbConfirmed, *cbGuaranteed, *cbInHouse, *cbOutOfHouse, *cbXCancelled, *cbNoShow,
        *cbWaitingList;
    QPushButton *bbtnSelectAllStatus, *bbtnDefaultStatus, *bbtnDeselectAllStatus;
    // Period
    QLabel *lblFromDate, *lblToDate;
    QPushButton *bbtnToday, *bbtnTomorrow;
    QWidget* pnlTime;
    QTimeEdit *teFromTime, *teToTime;

    // --- the window's run state (Parts of the preparation read and replace them)
    std::unique_ptr<TArrangementQuery> ArrTable;
    std::unique_ptr<TArrangementFirms> ArrFirm;
    std::unique_ptr<TArrangementFirms> FirmList;
    std::unique_ptr<TArrangementRoomsList> RoomList;
    std::unique_ptr<TArrangementHallsList> HallList;
    std::unique_ptr<TClientDataSet> FirmDataMemTable, RoomListMemTable, HallListMemTable;
    std::unique_ptr<TReservationFX> RoomCountFX;
    std::unique_ptr<TClientDataSet> RoomTurnoverCL;
    std::unique_ptr<TFollowUPFX> DepositQuery;
    // Reference number text to its deposits.
    std::map<QString, TDepositEntry> DepositList;
    int FReferencenumber = 0;
    int FGuestNumber = 0;
    bool fFirstPass = false;
    bool fSecondPass = false;
    bool showPreview = true;
    QString PriorityStr;
    int FSelectHotelNumber = 0;

protected:
    void Creating() override;
    void AfterConstruction() override;
    void IncludeControl(QWidget* AControl, bool& AInclude) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void BuildControls();   // ArrangementReportsControls.cpp
    void ConnectHandlers();
    void CreateMemTables();
    void ArrangeCriteriaControls();
    void StackDisplayToggles();
    std::array<QCheckBox*, 8> TypeToggles() const;
    std::array<QCheckBox*, 9> StatusToggles() const;
    QCheckBox* DisplayToggle(const char* AName) const;
    // The ware-type combo's items: the ware types but "Charge power" (AAll), or only Ware,
    // Resource and Person; Ware alone checked.
    void FillWareTypes(bool AAll);
    // The criteria every run hands the line query, and the time span with the time setting.
    void SetQueryCriteria(TArrangementQuery& AQuery) const;
    void SetTimeCriteria(TArrangementQuery& AQuery) const;
    void PrepareFirmDayReference();
    void PrepareFirmDayPeriod();
    void PrepareLists();
    void CreateRoomAndHallLists(int AReference);
    void BuildLayouts();
    void BuildWareTimeLayout();
    void BuildArrTimeLayout(bool ALandscape);
    void BuildResFirmTimeLayout(bool ALandscape);
    void BuildFirmDayLayout(TFirmDayFamily AFamily, bool ALandscape);   // ArrangementReportsFirmDayLayouts.cpp
    std::unique_ptr<TLayouts> FLayouts;
    // Owned by the window as its child.
    TArrangementWareLists* FWareLists = nullptr;
    int FDepositReads = 0;
    int FFullFirmDataReads = 0;
    int FRowCount = 0;
    // A reload of a check list without its check handlers running.
    bool FLoading = false;
    bool KindHasLists() const;

    TSubReportType FReportType = TSubReportType::artNoReport;
    bool FUseTime = false;
};

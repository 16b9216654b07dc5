#pragma once
// TNamelistReport: the name lists of the reservations of a period. One window class serves
// five report types: the guests by reservation without prices (Standard), with days, split
// bill, payment and price (WithPrice), address labels (Etiket), name tags (ER) and, for
// hotels that run courses in their halls, the course lists (nlHall): sign-in sheets,
// presence and certificate lists, OPITO, GWO and WINDA lists, and the WINDA course file.
// Each run builds a new list (or, for the GWO course list, a new course plan) and picks the
// layout of the chosen type and hall report; an empty result is said instead of printed.
#include "Units/foundation/ReportTL.h"
#include "Units/reportframework/ReportTL.h"
#include "Units/reportframework/StandardReportUnit_W10.h"
#include "Units/lists/ArrangementTable.h"
#include "Units/lists/HeadLines.h"
#include "Units/reports/ReportFormParts.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class TCheckedComboBox;
class TCourseSearchPlanMX;
class TppDBCalc;
class TMemQueryTable;
class TDataSet;
class TppBand;
class TppDBPipeline;
class TppLabel;
class TppProducer;
class TppReport;
class TsHotelCheckListBox;
class TTemplateFX;

class TNamelistReport : public TStandardReportModulForm_W10 {
    Q_OBJECT
    // The main window tells the windows of this class apart by it.
    Q_PROPERTY(int ReportType READ ReportTypeValue WRITE SetReportTypeValue)
public:
    // The names of the layouts the choice table picks from.
    static const QStringList LayoutNames;
    // The settings keys of what the settings framework does not keep by itself.
    static const QString ReferenceKey, RoomsFromKey, RoomsToKey, PPDayKey, ResourceTypeKey, OwnerStateKey, ProjectCodeKey;
    // The template rows of the name tags.
    static const QString NameTagTemplate;
    // "RoomsFrom" when the stored section lacks it.
    static inline const QString DefaultRoomsFrom = QStringLiteral("10");
    static constexpr int MaxRoomsFrom = 99;
    static constexpr int MaxRoomsTo = 9999;
    // The spreadsheet column spacing of the GWO course list and of the certificate lists.
    static constexpr int GWOCoursesColumnSpacing = 230000;
    static constexpr int CertificateColumnSpacing = 23000;
    // Where the hall layouts' extra-lines label and spin box sit against the hall panel.
    static constexpr int ExtraLinesBelowHallPanel = 20;
    static constexpr int ExtraLinesSpinAboveLabel = 3;
    static constexpr int HallPanelLeft = 16;

    TNamelistReport(QWidget* AOwner, TSubReportType AReportType, const QString& AReportName);
    ~TNamelistReport() override;

    TSubReportType ReportType() const { return FReportType; }
    void SetReportType(TSubReportType AValue);
    int ReportTypeValue() const { return int(FReportType); }
    void SetReportTypeValue(int AValue) { SetReportType(TSubReportType(AValue)); }

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void SetHotelNumberCSV(const QString& AValue) override;
    void SetProductNames(const QString& AValue) override;

    // "-1" and the codes of the checked statuses (Confirmed 0, Tentativ 4, Provisional 1,
    // Guaranteed 2, WaitingList 3, In-House 5, Out of House 6, X-Cancelled 7, No-Show 8).
    QString GetStatusCSV() const;
    // "-1" and the codes of the checked types (Single 0, Groups 1, Dayroom 5, Conference 3,
    // Meetings 4, WalkIn 2, and the shown other types 6 and 7).
    QString GetTypeCSV() const;
    // The criteria of the window written into a new list.
    void SetCriteria(TMemQueryTable& AList);
    // Whether the hotel produces its courses itself (the signed-in hotel's setting).
    static bool InternalCourseProduction();

    // The hall report choice and the sort choice (every toggle of each group calls these).
    void rbPhysicalHealtyListClick(QRadioButton* ASender);
    void rbtn_Sort_AlfaClick();
    void btnTypesAllClick(bool AAll);
    void btnStatusAllClick(bool AAll);
    void btnStatusDefaultClick();

    // The list, the course plan and the name-tag templates of the last run (null before).
    TMemQueryTable* NameList() const { return FList.get(); }
    // The current row's persons as the layouts' sums take them: once per stay on the room
    // name list (a named guest on a line of its head counts 0).
    int PersonsOnce() const;
    TCourseSearchPlanMX* CourseSearchPlan() const { return FCourseSearchPlanMX.get(); }
    TTemplateFX* Templates() const { return FTemplateFX.get(); }
    bool UserSelectedNameList() const { return FUserSelectedNameList; }
    // A layout by its name; null for a name that is none.
    TppReport* Layout(const QString& AName) const;
    // The caption of a layout's title line; empty for a layout without one.
    QString LayoutTitle(const QString& AName) const;
    // The dataset the last run handed to the layouts.
    TDataSet* ReportDataSet() const;
    // The price format of the with-price layout's total column, set by each run.
    QString TotalPriceFormat() const { return FTotalPriceFormat; }
    // Whether the hall layouts print the date of birth, and their page break, of the last run.
    bool ShowDateOfBirth() const { return FShowDateOfBirth; }
    bool ShowOPITODateOfBirth() const { return FShowOPITODateOfBirth; }
    bool ShowCourseSiteDateOfBirth() const { return FShowCourseSiteDateOfBirth; }
    bool NewPagePerGroup() const { return FNewPagePerGroup; }

    // Fills the reservation head on a group header for the current row (NameListFormTexts.cpp).
    void FillHead(TppBand& ABand, bool AHall);
    // The head data of the reservation whose group header prints now.
    const TFullFirmData& FullFirmData() const { return FFullFirmData; }
    // The window whose layout that is (the texts' handlers find their criteria by it); null
    // for another report.
    static TNamelistReport* OwnerOf(const TppReport* AReport);
    // The computed texts and the head fillers, by the names that layouts, the stored
    // "NameTag" template among them, bind to; called once at start-up and at the end.
    static void RegisterTexts();
    static void UnregisterTexts();
    // The device name of the text-file export, whose file takes no header.
    static inline const QString TextFileDevice = QStringLiteral("ReportTextFile");
    // After the print dialog of the course-site list 2: the output component's handler, then
    // the header band hidden for the text file.
    static void CourseSiteList2PrintDialogClose(TppProducer& ASender);
    // An identity number as the lists print it: ten characters or more lose their last four
    // unless the hotel is in "GB".
    static QString IdentityText(const QString& AValue, const QString& AHotelCountryCode);
    // The first letter of the status's display name (0 for what is no number).
    static QString StatusLetterText(const QString& AStatus);

    // The WINDA file of the list: the header and one line per passed GWO attendee.
    QStringList WINDALines();
    // Writes the WINDA file the user chooses (nothing on cancel) and opens it.
    void ExportWINDAFile();

    // What the WINDA file asks: the question, the file, and what opens the written file.
    using TSaveRequest = ReportFormParts::TSaveRequest;
    using TQuestion = std::function<bool(QWidget* AParent, const QString& AText)>;
    using TSaveDialog = std::function<QString(QWidget* AParent, const TSaveRequest& ARequest)>;
    using TFileOpener = std::function<void(const QString& AFileName)>;
    // Replace the message box, the QFileDialog and the desktop's opener (tests); an empty
    // function restores the default.
    static void SetQuestion(TQuestion AQuestion);
    static void SetSaveDialog(TSaveDialog ADialog);
    static void SetFileOpener(TFileOpener AOpener);
    TSaveRequest WINDASaveRequest() const;

    // --- criteria controls
    QWidget* HotelPanel;
    TsHotelCheckListBox* clHotelList;
    QPushButton *btnHotelsAll, *btnHotelsNone;
    QCheckBox *cbSingle, *cbGroups, *cbWalkIn, *cbConference, *cbMeetings, *cbDayRoom, *cbOther1, *cbOther2;
    QPushButton *btnTypesAll, *btnTypesNone;
    QLabel* lblRooms;
    QLineEdit *meRoomsFrom, *meRoomsTo;
    QLineEdit* ReferenceNumber_Mask;
    QLineEdit* edProductName;
    QPushButton* btnSearchProduct;
    QLabel* lblCustomerNumber;
    QLineEdit* edCustomerNumber;
    QLabel* lblHallRessourceType;
    TCheckedComboBox* cxcbHallRessourceType;
    TCheckedComboBox* clbProjectCode;
    QCheckBox *cbTentativ, *cbProvisional, *cbConfirmed, *cbGuaranteed, *cbInHouse, *cbOutOfHouse, *cbXCancelled, *cbNoShow,
        *cbWaitingList;
    QPushButton *btnStatusAll, *btnStatusDefault, *btnStatusNone;
    QLabel* lblExtraLines;
    QSpinBox* SpinEditExtraLines;
    QToolButton* sbPPDay;
    QCheckBox* CheckBoxOwnerReservation1;
    QCheckBox *cbIncludeHallNameList, *cbShowRoomName, *cbOneGuestReservations, *cbCalcWithVATFactor;
    QCheckBox *cbReceptionNote, *cbArrangementNotes, *cbSalesNotes, *cbPerDay, *cbNewFullName;
    QWidget* pnlHallReports;
    QRadioButton *rbPhysicalHealtyList, *rbHallNameList, *rbPhysicalHealtyListNew, *rbSignIn,
        *rbPhysicalHealtyListWithSocialSecurity, *rbSignInDelegate, *rbSignInNorway, *rbCourseProgramme, *rbOPITO,
        *rbCourseSiteList2, *rbHallNameList2, *rbHallNameList3, *rbSignInBrazil, *rbCertificate, *rbSanctions,
        *rbSanctionsExcludeText, *rbGWOCources, *rbGWODelegates, *rbSanctionsExcludeTextInclComp, *rbSignInVehicle, *rbWINDA;
    QCheckBox* cbIncludeEmptyIATA;
    QRadioButton *rbtn_Sort_Alfa, *rbSortByNameCompany, *rbtn_Sort_Product, *rbtn_Sort_Date, *rbtn_Sort_Ref,
        *rbtn_Sort_RoomNumber, *rbSortExpireDate, *rbGroupByHotel, *rbSortBySector, *rbSortByRoomType;
    QWidget* pnlPaperSize;
    QRadioButton *rbPaperSizeA4, *rbPaperSizeA5;
    QLabel *lblFromDate, *lblToDate;
    QPushButton *bbtnToday, *bbtnTomorrow;

    // The reset to defaults, and the stored criteria the settings framework does not keep.
    void SetFormComponents() override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;

    // The 21 hall report toggles in the order of the panel.
    QList<QRadioButton*> HallReportToggles() const;
    QList<QRadioButton*> SortToggles() const;
    QList<QCheckBox*> StatusToggles() const;
    QList<QCheckBox*> TypeToggles() const;

protected:
    void Creating() override;
    void AfterConstruction() override;
    void showEvent(QShowEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;

private:
    void BuildFilters();
    void BuildStatus();
    void BuildDisplay();
    void BuildSortBy();
    void BuildPeriod();
    void BuildLayouts();   // NameListFormLayouts.cpp
    void BuildNameTag();
    void BuildHallLayouts();   // NameListFormHallLayouts.cpp
    void PrepareHallLayout(TppReport& AReport);
    // The settings of the chosen layout made before each run (NameListFormLayouts.cpp).
    void PrepareLayout(TppReport& AReport);
    // FormShow: the reference field focused, the VAT toggle by type, three sorts disabled.
    void FormShow();
    bool CourseFormatChecked() const;
    bool CertificateChecked() const;
    // The hall report toggles checked whose layouts share the physical layout's rules.
    bool PhysicalGroupChecked() const;
    void MergeHallNameList();
    void ApplySortOrder();
    // The layout of the choice table, with its filter on the list; null when a filtered
    // list holds no row.
    TppReport* ChooseLayout();
    TppReport* UseLayout(const char* AName, const QString& AFilter, const QString& ASubject);
    void ShowNoData();
    void ShowPeriod();

    TSubReportType FReportType = TSubReportType::Standard;
    std::unique_ptr<TTemplateFX> FTemplateFX;
    bool FUserSelectedNameList = false;
    std::unique_ptr<TCourseSearchPlanMX> FCourseSearchPlanMX;
    std::unique_ptr<TMemQueryTable> FList;
    // Persons once per stay over the room name list (none for the hall and course lists):
    // the sums that SumPersonsOnce marks leave out a named guest on a line of its head.
    std::unique_ptr<THeadLines> FHeads;
    void SumPersonsOnce(TppDBCalc& ASum);
    std::unique_ptr<TppDBPipeline> pplReservations;
    QHBoxLayout* FExtraLinesRow = nullptr;
    QLabel* FRoomsDash = nullptr;
    std::map<QString, std::unique_ptr<TppReport>> FLayouts;
    std::map<QString, QString> FTitles;
    QString FTotalPriceFormat;
    bool FShowDateOfBirth = false, FShowOPITODateOfBirth = false, FShowCourseSiteDateOfBirth = false;
    bool FNewPagePerGroup = false;
    bool FGWOCourses = false;
    TFullFirmData FFullFirmData;
    // The heads read in this run, by reference number: a two-pass report prints each head
    // twice, and both passes show what the run read.
    std::map<int, TFullFirmData> FHeadData;
    bool FNameTagFromTemplate = false;
    static void SetOwner(const TppReport* AReport, TNamelistReport* AOwner);
};

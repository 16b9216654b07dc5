#pragma once
// TADIListsStandardMDIForm_W10: the base of the list reports about reservations and their
// guests (arrivals, in-house, departures, conference lists, registration cards, ...). It
// carries the criteria they share, arranged in the five criteria panels: reservation types
// and statuses as toggles with their code lists, the period with Today and Tomorrow, the
// arrivals-before time, the sort order, display options, the hotel list, the hall criteria
// of hall reports and the spreadsheet format.
#include "Units/foundation/ReportTL.h"
#include "Units/reportframework/ReportCriteriaPanels.h"
#include "Units/reportframework/StandardReportUnit_W10.h"

#include <QList>
#include <functional>
#include <memory>

class QCheckBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;
class TppDBPipeline;
class TppReport;
class TsHotelCheckListBox;

class TADIListsStandardMDIForm_W10 : public TqxhReportMDIForm_W10 {
    Q_OBJECT
public:
    TADIListsStandardMDIForm_W10(QWidget* AOwner, const QString& AReportName);

    TReportCriteriaPanels* Criteria() const { return FCriteria; }

    // "-1," and the codes of the checked types; "-1, " and the codes of the checked statuses.
    QString GetTypeCSV() const;
    QString GetStatusCSV() const;
    virtual QString GetTypeText() const;
    virtual QString GetStatusText() const;
    // The export file's header: the 74 quoted column names, without the personal ones when
    // hsExportExcludeGDPRFields is on.
    static QString HeaderForExportFile();
    static QStringList ExportColumns(bool AExcludeGDPR);
    // Whether column AIndex (from 0) of the export file holds personal data.
    static bool ExportColumnIsPersonal(int AIndex);

    bool HallReport() const { return fHallReport; }
    void SetHallReport(bool AValue);
    bool ArrangeSlideToogles() const { return FArrangeSlideToogles; }
    bool EnableRoomInRoom() const { return FEnableRoomInRoom; }

    TUpdateDateEvent OnUpdateToDate, OnUpdateFromDate;
    std::function<void(QObject* Sender)> OnUpdateDateText;

    TppReport* PrepareNew() override;
    // A hotel list handed in (not empty) ticks exactly its hotels.
    void SetHotelNumberCSV(const QString& AValue) override;
    // Comma list of the checked hotels.
    QString CheckedHotelNumbers() const;
    // The checked hotels followed by ",-1" (only "-1" when none is checked): a procedure's
    // hotel list, never empty.
    QString CheckedHotelNumbersWithDummy() const;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    virtual void ShowPanelsForMenuButton(TUsageType AUsage, QLabel* AImage);
    void UpdatePeriodCaptions();
    // Tells the main window's calendar the period and refreshes the period captions.
    void NotifyPeriodChanged();

    void bbtnTodayClick() { TodayPlus(0); }
    void bbtnTomorrowClick() { TodayPlus(1); }
    void bbtnSelectAllTypesClick(bool AAll);
    void bbtnSelectAllStatusClick(bool AAll);
    // The "Default" status button: a window may have defaults of its own.
    virtual void bbtnDefaultStatusClick();
    // The three-state owner toggle's state (ReportOwnerToggle.h).
    TReportOwnerReservation OwnerReservationState() const;
    void SetOwnerReservationState(TReportOwnerReservation AState);

    // The controls (the derived windows read their criteria from them).
    QCheckBox *cbMeetings, *cbGroups, *cbDayRoom, *cbWalkIn, *cbConference, *cbOther1, *cbOther2, *cbSingle;
    QCheckBox *cbTentativ, *cbProvisional, *cbConfirmed, *cbGuaranteed, *cbInHouse, *cbOutOfHouse, *cbXCancelled,
        *cbNoShow, *cbWaitingList;
    QCheckBox *CheckBoxOwnerReservation1, *cbReceptionNote, *cbArrangementNotes, *cbSalesNotes, *cbCalcWithVATFactor,
        *cbShowRoomName, *sbPagePerDay;
    QRadioButton *rbExcelFormatOld, *rbExcelFormatNew;
    QRadioButton *rbtn_Sort_Alfa, *rbtn_Sort_GrpAlpha, *rbtn_Sort_Date, *rbtn_Sort_Ref, *rbtn_Sort_RoomNumber,
        *rbtn_Group_HRes;
    QSpinBox* SpinEditExtraLines;
    QLabel* lblExtraLines;
    QLineEdit *editHallNumber, *editHallType, *meArrivalsBefore;
    QLabel *lblFrom, *lblTo;
    QWidget* pnlHallCriteria;
    QWidget* HotelPanel;
    TsHotelCheckListBox* rcblHotel;

protected:
    void Creating() override;
    void AfterConstruction() override;
    void SetFormComponents() override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    // The automation button of a derived window: the set-up of its report type.
    virtual int ReportAutomationReportType() const { return 0; }
    // The progress window of an output, when there is one: "Building <report> report...".
    void ShowProgress(const QString& AReport, const QString& ACurrentItem = QString());
    void CloseProgress();
    // No row qualified: the progress closed and the message shown over the window.
    void ShowNoReservations();
    // A list layout made: A4 portrait, the title at the left of the header and the hotel
    // list's names and the system information at the right; the page footer's rule and
    // page count, shown or not.
    static constexpr double LayoutMargin = 10;
    std::unique_ptr<TppReport> NewListLayout(const QString& AName, TppDBPipeline* APipeline, double AFontSize,
                                             std::function<QString()> ATitle);
    static void AddPageFooter(TppReport& AReport, double ARowHeight, bool AVisible);
    // Hides the display toggles of notes and the VAT factor, page per day and the extra lines.
    void HideNotesAndPageControls();
    // Hides the arrivals-before time with its caption (its stored value still reads).
    void HideArrivalsBefore();
    // The filter panel's rows, and a caption with an edit added before its closing stretch.
    QVBoxLayout* FilterLayout() const;
    QLineEdit* AddFilterEdit(const char* AName, const QString& ACaption);
    // A number-list edit under its caption with "A" (btnRoomsAll) and "N" (btnRoomsNone,
    // which clears the edit) under it; the caller connects "A".
    QLineEdit* AddRoomNumberEdit(const char* AName, const QString& ACaption, QPushButton*& AAll, QPushButton*& ANone);
    // A row of ALayout (in AOwner) with the product-name edit "ProductNames" and its
    // "Search" button "sbbtnProdSearch", which looks the product up.
    QLineEdit* AddProductSearchRow(QWidget* AOwner, QFormLayout* ALayout, const QString& ACaption, QPushButton*& ASearch);
    // Under the hall criteria of the filter panel: a panel with the product row and the
    // customer-number edit "CustomerNumbers" (number lists, hint "(10,15)"); its layout
    // takes further rows.
    struct TProductCustomerEdits {
        QWidget* Panel = nullptr;
        QFormLayout* Layout = nullptr;
        QLineEdit *ProductNames = nullptr, *CustomerNumbers = nullptr;
        QPushButton* Search = nullptr;
    };
    TProductCustomerEdits AddProductAndCustomerEdits(const QString& AProductCaption, const QString& ACustomerCaption);
    // Off for a window that places controls of its own among the criteria toggles.
    void SetArrangeSlideToogles(bool AValue) { FArrangeSlideToogles = AValue; }

private:
    void TodayPlus(int ADays);
    QList<QCheckBox*> TypeToggles() const;
    QList<QCheckBox*> StatusToggles() const;

    TReportCriteriaPanels* FCriteria;
    bool fHallReport = false;
    bool FArrangeSlideToogles = true;
    bool FEnableRoomInRoom = false;
    bool FirstShow = true;
    bool FirstAutomationShow = true;
};

#pragma once
// TNCCForm: the reservation log of a period, one row per log entry of the chosen kinds
// (created, changed with check-ins and check-outs, cancelled): who logged it when, the
// reservation's guest, company, stay, product, pax, rooms and price, with totals per kind of
// entry. The rows come from the room list in its log variant; a portrait and a landscape
// layout share the bands, grouped by log date and, on request, by user.
#include "Units/automation/ReportAutomationTL.h"
#include "Units/reportframework/ADIListsStandardMDI_W10.h"

#include <memory>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TCheckListBox;
class TMemQueryTable;
class TppDBPipeline;
class TppGroup;
class TppLabel;
class TppDBText;
class TppRegion;
class TppReport;

class TNCCForm : public TADIListsStandardMDIForm_W10 {
    Q_OBJECT
public:
    // The spreadsheet's column spacing of these layouts.
    static constexpr int ExcelColumnSpacing = 19000;
    // The log entry kinds of the list (LogType).
    enum TLogKind { lkCreated = 1, lkChanged = 2, lkCancelled = 3, lkCheckInOut = 4 };

    // One total block: reservations, rooms, pax, nights and price.
    struct TTotals {
        int Res = 0, Room = 0, Pax = 0, Nights = 0;
        double Price = 0;
    };

    TNCCForm(QWidget* AOwner, const QString& AReportName);
    ~TNCCForm() override;

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void SetHotelNumberCSV(const QString& AValue) override;

    TMemQueryTable* List() const { return FList.get(); }
    TppReport* ppReportNCCBookings() const { return FPortrait.get(); }
    TppReport* ppReportNCCBookingsL() const { return FLandscape.get(); }
    // The blocks of the last preparation.
    const TTotals& NewTotals() const { return FNew; }
    const TTotals& CancelledTotals() const { return FCancelled; }
    const TTotals& ChangedTotals() const { return FChanged; }

    // The list's index fields for the chosen sort and "Page per day".
    QString SortIndex() const;
    // "Reservation logs for " and the period or the row's log date.
    QString GroupTitle() const;
    QString ActionsText() const;
    // The checked staff's numbers, comma-separated.
    QString CheckedUsersCSV() const;
    // Reads the staff (deactivated ones too with "Del"), every one checked when ACheckAll.
    void LoadStaff(bool ACheckAll);
    void CheckStaff(bool AAll);
    // The sort toggles enable "Total per User ID" for "User ID" alone.
    void SortChanged();
    // "Total per User ID" in force.
    bool TotalPerUser() const;
    // The window's settings: the base's, the checked staff and the two arrival dates.
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void SetFormComponents() override;

    // Criteria controls.
    QSpinBox* spedNumberOfRooms;
    QLineEdit* CustomerNumbers;
    TCheckListBox* clbStaff;
    QPushButton *btnStaffDel, *btnStaffAll, *btnStaffNone;
    QCheckBox* cbCompareToArrivalDate;
    QDateEdit *dtpArrivalFrom, *dtpArrivalTo;
    QRadioButton *rbNew, *rbChanged, *rbCancelled, *rbAll, *rbNewCancelled;
    QCheckBox *cbShowLog, *cbOnlyMainRes;
    QCheckBox *cbPaxRooms, *cbPaxHalls, *cbPaxTables;
    QCheckBox *cbWithRooms, *cbWithHalls, *cbWithTables;
    QCheckBox *cbShowCustomerNumber, *cbShowStaff, *cbShowHistStatus, *cbShowCurStatus, *cbShowCountry, *cbTotalPerUser;
    QRadioButton *rbPortrait, *rbLandscape;
    QRadioButton *rbSortStatus, *rbSortTime, *rbSortUser;

protected:
    void Creating() override;
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartNewChanged); }
    void closeEvent(QCloseEvent* AEvent) override;

private:
    // The components of one layout that the set-up and the events change.
    struct TLayout {
        TppReport* Report = nullptr;
        TppGroup *DateGroup = nullptr, *UserGroup = nullptr;
        TppLabel *CompanyHeading1 = nullptr, *CompanyHeading2 = nullptr, *ProductHeading = nullptr, *GuestTypeHeading = nullptr;
        TppDBText *Product = nullptr, *User = nullptr, *GuestType = nullptr;
        TppRegion* LogRegion = nullptr;
        TppRegion* TotalBlocks[3] = {};
    };

    void CopyCriteria();
    void ComputeTotals();
    std::unique_ptr<TppReport> BuildLayout(bool ALandscape, TLayout& ALayout);   // NCCFormLayout.cpp
    void SetupLayout(TLayout& ALayout);
    QString FieldText(const char* AName) const;
    QString StatusText() const;
    QString CompanyText() const;
    QString NotesText() const;
    bool SpreadsheetHeadersOnFirstPageOnly() const;

    std::unique_ptr<TMemQueryTable> FList;
    std::unique_ptr<TppDBPipeline> FPipeline;
    std::unique_ptr<TppReport> FPortrait, FLandscape;
    TLayout FPortraitParts, FLandscapeParts;
    TTotals FNew, FCancelled, FChanged;
};

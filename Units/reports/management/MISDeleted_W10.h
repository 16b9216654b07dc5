#pragma once
// TMISDeleted: "CXL Value", the turnover lost with the cancelled and no-show reservations of
// a period, one line per reservation guest with its five MIS turnovers (rooms, day meetings,
// halls, restaurant, other), its company, agency or agent and optionally its turn-away note.
// The rows come from the database procedure MISDeletedReport; the window sorts them, groups
// them by reservation (or by turn-away note or reason) and totals them. The layout
// (MISDeletedLayout.cpp) is built once in code.
#include "Units/automation/ReportAutomationTL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/reportframework/StandardReportUnit_W10.h"

#include <QString>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TBasicClient;
class TCheckListBox;
class TCheckedComboBox;
class TMISTableFX;
class TppReport;
class TsHotelCheckListBox;

class TMISDeleted : public TStandardReportModulForm_W10 {
    Q_OBJECT
public:
    // Criteria texts cut the status captions to this length.
    static constexpr int StatusCaptionLength = 11;

    TMISDeleted(QWidget* AOwner, const QString& AReportName);
    ~TMISDeleted() override;

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void SetHotelNumberCSV(const QString& AValue) override;
    void ShowPanelsForMenuButton(TUsageType AUsage, QLabel* AImage) override;
    // The defaults of the criteria.
    void SetFormComponents() override;
    // The checked countries and segments under "Country" and "Segment".
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;

    // --- what a build reads and leaves
    TReservationStatusSet StatusSet() const;
    // The index fields of the checked sort toggle; empty when none is checked.
    QString SortIndex() const;
    QString CheckedCountriesCSV() const;
    QString CheckedSegmentsCSV() const;
    TBasicClient* Rows() const;
    TppReport* ppReportMISDeleted() const;

    // --- texts the layout prints
    QString TitleText() const;
    QString Criteria1Text() const;
    QString Criteria2Text() const;
    QString Criteria3Text() const;
    static QString ReferenceText(int AReference, int AGuest);
    // The company, else the agency, else the agent.
    static QString AdditionalName(const QString& ACompany, const QString& AAgency, const QString& AAgent);
    QString AdditionalNameText() const;
    // A date as printed: blank when it is zero or before.
    static QString DayText(TDateTime ADay);
    // A date of the current row as printed; blank when empty.
    QString DateText(const QString& AField) const;

    // --- handlers
    void btnMonthClick();
    void btnYearClick();
    void btnSegmentAllClick(bool AAll);
    void btnCountryAllClick(bool AAll);
    void bbAccountNumberClearClick();
    void rbSortByReferenceClick();

    // --- criteria controls
    QWidget *HotelPanel, *pnlSegment;
    TsHotelCheckListBox* rcblHotel;
    TCheckListBox* cbSegment;
    TCheckedComboBox* cxccbCountry;
    QLineEdit* edRefNumber;
    QLabel* lblSegment;
    QPushButton *btnHotelsAll, *btnHotelsNone, *btnSegmentAll, *btnSegmentNone, *btnCountryAll, *btnCountryNone,
        *bbAccountNumberClear, *btnMonth, *btnYear;
    QCheckBox *cbExcludeRefNumbers, *cbVat, *cbPackage, *cbIncludeFolioAmount, *cbShowTotals, *cbIncludeProvision,
        *cbTurnawayNote, *cbXCancelled, *cbNoShow;
    QRadioButton *rbShowPerCancelDate, *rbShowPerArrivalDate;
    QRadioButton *rbSortByReference, *rbSortByArrival, *rbSortByCancelDate, *rbSortByTurnoverRooms, *rbSortByTurnoverDaymeeting,
        *rbSortByTurnoverHalls, *rbSortByTurnoverOther, *rbSortByTurnoverRestaurant, *rbSortByFirstName, *rbSortByLastName,
        *rbSortByTurnawayNote, *rbSortByTurnawayReason;
    QLabel *lblSelectedFrom, *lblFrom, *lblSelectedTo, *lblTo, *lblPeriodInfo;

protected:
    void Creating() override;
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartMISDeleted); }

private:
    struct TLayout;
    void CreateControls();
    void FillCountries();
    void FillSegments();
    void LoadData();
    void ShowProgress();
    // --- the layout (MISDeletedLayout.cpp)
    void CreateLayout();
    void BindLayout();

    std::unique_ptr<TMISTableFX> FMIS;
    std::unique_ptr<TLayout> FLayout;
};

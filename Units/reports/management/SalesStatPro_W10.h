#pragma once
// TSalesStatProFrm: "Pick up", the pick-up statistic. Turnover of rooms, day meetings,
// halls, tables and extras with the reservations or room nights and the day-meeting guests,
// per day, month or week or in total, for the report period (period 1) beside a comparison
// period (period 2) with their difference, optionally per segment or point of sale. The
// database gives one row per reservation and day for each period (ReportSalesStatPro
// through TReservationFX::SelectForReportSalesStatPro); the window merges both into one
// in-memory pick-up table keyed by day and group (SalesStatPro_W10.cpp) and prints it
// through a layout built in code (SalesStatProLayout.cpp).
#include "Platform/rtl/Currency.h"
#include "Units/automation/ReportAutomationTL.h"
#include "Units/reportframework/ADIListsStandardMDI_W10.h"

#include <QDate>
#include <array>
#include <memory>

class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class TCheckListBox;
class TCheckedComboBox;
class TClientDataSet;
class TppDBCalc;
class TppDBPipeline;
class TppDBText;
class TppGroup;
class TppLabel;
class TppComponent;
class TppLine;
class TppVariable;
class TppReport;
class TReservationFX;

class TSalesStatProFrm : public TADIListsStandardMDIForm_W10 {
    Q_OBJECT
public:
    // The group of a row with "Only total".
    static constexpr int OnlyTotalGroup = -1;

    TSalesStatProFrm(QWidget* AOwner, const QString& AReportName);
    ~TSalesStatProFrm() override;

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void bbtnDefaultStatusClick() override;
    void ShowPanelsForMenuButton(TUsageType AUsage, QLabel* AImage) override;
    void SetDefaultCriteria() { SetFormComponents(); }

    // --- what a build leaves and reads
    TClientDataSet* PickUpTable() const { return FclDataSet.get(); }
    TppReport* ppReportProSalesStat() const { return FReport.get(); }
    // The comparison period of the last build (or of the criteria now, before any).
    QDate CompareFrom() const;
    QDate CompareTo() const;
    // The VAT factor a run passes to the routine: the hotel's with "Calculate with VATFactor".
    Currency RunVATFactor() const;
    // The day of a period-2 row in period 1's year (29 February to 28 February).
    static QDate MapOntoYear(const QDate& ADay, int AYear);
    // The same month and day in year AYear; AKeep when the day cannot be formed.
    static QDate SameDayInYear(const QDate& ADay, int AYear, const QDate& AKeep);
    // A whole amount in thousands, ties to the even thousand.
    static Currency InThousands(Currency AValue);
    // The last averages computed while printing, per period.
    Currency F1ADR() const { return FADR[0]; }
    Currency F2ADR() const { return FADR[1]; }
    QString CheckedCSV(const TCheckListBox& AList) const;
    QString PeriodCaption(int APeriod) const;
    QString CountryText() const;
    QString ZipCodeText() const;
    QString GroupHeading(int AGroupBy) const;
    QString GroupTotal(int AGroupBy) const;

    // --- toggles
    void rbSamePeriodEarlierYearClick();
    void rbSpecifiedPerMonthClick();

    // --- criteria controls
    TCheckedComboBox *clbCampaignType, *cxccbCountry;
    QLineEdit *edZipCodeFrom, *edZipCodeTo;
    TCheckListBox *clbExcludeDays, *cbSegment, *cbPOS;
    QLabel *lblSegment, *lblPOS, *lblAverageNote;
    QWidget *pnlSegment, *pnlPOS, *pnlCompareYear, *pnlCompareDate;
    QRadioButton *rbSamePeriodEarlierYear, *rbCustomPeriod;
    QSpinBox* spedYear;
    QDateEdit *dtpDateStart, *dtpDateEnd;
    QRadioButton *rbShowPerArrivalDate, *rbShowPerCreateDate, *rbShownNumberOfRoomsNights, *rbShowNumberOfRooms, *stShowExtra,
        *cbShowADR;
    QCheckBox *cbIncludeEmptyDate, *cbShowOnlyTotalColumn;
    QRadioButton *rbSpecifiedPerMonth, *rbSpecifiedPerWeek, *rbTotalMonth, *rbTotalWeek, *rbShowOnlyTotal;
    QRadioButton *rbNoGrouping, *rbGroupBySegment, *rbGroupByPOS;

    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;

protected:
    void Creating() override;
    void SetFormComponents() override;
    void showEvent(QShowEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartStatProTurnover); }

private:
    // The seven columns of each period.
    static constexpr int ColumnCount = 7;
    // Every component ConfigureLayout sets, per period and column where it has one.
    struct TLayout {
        TppGroup* Outer = nullptr;
        TppGroup* Inner = nullptr;
        TppLine* InnerLine = nullptr;
        TppLabel* Captions[2][ColumnCount][2] = {};
        // The detail text and the sums of the inner group, the outer group and the summary.
        TppDBText* Texts[2][ColumnCount] = {};
        std::array<TppDBCalc*, 3> Calcs[2][ColumnCount] = {};
        // The averages of the extra column in the inner group, the outer group and the summary.
        std::array<TppVariable*, 3> Averages[2] = {};
        TppVariable* Differences[ColumnCount] = {};
        TppLabel* DifferenceAverage = nullptr;
    };
    enum class TGrouping { None, Segment, POS };

    // --- the pick-up table (SalesStatPro_W10.cpp)
    void StartBuild();
    void CreatePickUpTable();
    void InsertEmptyDates();
    void InsertRow(const QDate& ADay, int ANumber, const QString& AName, int ASort);
    void OpenPeriod(const QDate& AFrom, const QDate& ATo);
    void MergePeriod(int APeriod, const QDate& AFrom, const QDate& ATo);
    bool IsOwnerRowIncluded(int ALink, int ACustomer) const;
    int GroupByOf(const QDate& ADay) const;
    TGrouping Grouping() const;
    void RoundToThousands();
    void FillLists();
    void UpdateAverageNote(TUsageType AUsage);

    // --- the layout (SalesStatProLayout.cpp)
    void BuildLayout();
    void ConfigureLayout();

    std::unique_ptr<TReservationFX> FResFX;
    std::unique_ptr<TClientDataSet> FclDataSet;
    std::unique_ptr<TppDBPipeline> FPipeline;
    std::unique_ptr<TppReport> FReport;
    std::unique_ptr<TLayout> FLayout;
    QDate FdtFromCompare, FdtToCompare;
    Currency FADR[2];
    bool FSummaryADR[2] = {false, false};
    QString FDaysExcluded;
    bool FFirstShow = true;
};

#pragma once
// TfrmWeeklyStat: "Key Figure", eight key figures of the checked hotels for four periods side
// by side - the chosen period, the same dates a year earlier, the year up to the to date and
// the same part of the year before - each pair with its variance: occupancy, ADR, RevPar,
// complimentary rooms, rooms out of order and the total revenue. Turnover comes from the
// database procedure KeyFigureReport, occupancy and out-of-order rooms from the
// availability engine. The layout (WeeklyStatLayout.cpp) is built once in code.
#include "Platform/rtl/Currency.h"
#include "Units/automation/ReportAutomationTL.h"
#include "Units/reportframework/StandardReportUnit_W10.h"

#include <QString>
#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TClientDataSet;
class TppReport;
class TsHotelCheckListBox;

class TfrmWeeklyStat : public TStandardReportModulForm_W10 {
    Q_OBJECT
public:
    // The rows in print order ("RecordType").
    enum TRecordType {
        krOccupancy = 1,
        krADR,
        krRevPar,
        krComplimentaryRooms,
        krComplimentaryFB,
        krOutOfOrder,
        krAdvertising,
        krTotalRevenue,
        RecordTypeCount = krTotalRevenue
    };
    // The four periods, in the order of their columns.
    enum TPeriod { pMonthToDate, pSameMonthLastYear, pYearToDate, pLastYear, PeriodCount };

    TfrmWeeklyStat(QWidget* AOwner, const QString& AReportName);
    ~TfrmWeeklyStat() override;

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void SetHotelNumberCSV(const QString& AValue) override;
    void SetProductNames(const QString& AValue) override;
    void SetFormComponents() override;

    // --- the build
    void BuildData();
    TClientDataSet* Data() const { return FData.get(); }
    TppReport* ppReportWeeklyStat() const;
    // A period's first and last day.
    TDateTime PeriodFrom(TPeriod APeriod) const;
    TDateTime PeriodTo(TPeriod APeriod) const;
    int NumberOfRooms() const { return FNumberOfRooms; }

    // --- texts the layout prints
    QString Criteria1Text() const;
    QString Criteria2Text() const;
    QString Criteria3Text() const;
    QString Criteria4Text() const;
    // A value cell of the current row as printed.
    QString CellText(double AValue) const;

    // --- handlers
    void btnTodayClick(int ADays);
    void cbBudgetClick();

    // --- criteria controls
    QWidget* HotelPanel;
    TsHotelCheckListBox* rcblHotel;
    QPushButton *btnHotelsAll, *btnHotelsNone, *sbbtnProdSearch, *btnToday, *btnTomorrow;
    QLineEdit* edProductNames;
    QCheckBox *cbVat, *cbPackage, *cbIncludeProvision, *cbIncludeCorrections, *cbBudget;
    QLabel *lblFrom, *lblTo;

protected:
    void Creating() override;
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartKeyFigure); }
    // No settings of its own beyond its controls'.
    void PropSaveMain1SaveProperties(TPropSaveFile&, const QString&) override {}
    void PropSaveMain1ReadProperties(TPropSaveFile&, const QString&) override {}

private:
    struct TLayout;
    using TValues = std::array<double, PeriodCount>;
    void CreateControls();
    void ShowProgress();
    void PrepareDataSet();
    void AddRow(TRecordType AType, const QString& AText, const TValues& AValues);
    void DerivePeriods();
    // --- the layout (WeeklyStatLayout.cpp)
    void CreateLayout();
    void BindLayout();

    std::unique_ptr<TClientDataSet> FData;
    std::unique_ptr<TLayout> FLayout;
    QString FHotelNumberCSV, FHotelCustomerNumberCSV, FProductNumberCSV;
    int FNumberOfRooms = 0;
    std::array<TDateTime, PeriodCount> FFrom{}, FTo{};
};

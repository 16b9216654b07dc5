#pragma once
// TInhousePaxDayFrm ("Inhouse - Pax/Day"): the persons in house on each date of a period,
// split into adults, children of the two kinds and their total, with a subtotal per month or
// ISO week, or the subtotals alone. The database routine InhouseAfterNation gives the rows per
// guest and night; the window adds them up per date, keeps or leaves out owner stays and
// groups the dates.
#include "Units/reportframework/ADIListsStandardMDI_W10.h"

#include <memory>

class QRadioButton;
class TClientDataSet;
class TDataSet;
class TppDBPipeline;
class TppGroup;
class TppReport;
class TReservationFX;

class TInhousePaxDayFrm : public TADIListsStandardMDIForm_W10 {
    Q_OBJECT
public:
    TInhousePaxDayFrm(QWidget* AOwner, const QString& AReportName);
    ~TInhousePaxDayFrm() override;

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    // In-House alone.
    void bbtnDefaultStatusClick() override;

    // Whether a routine row of owner link ALink and customer ACustomer is counted under the
    // owner toggle's state (every row while the toggle is hidden).
    bool IsOwnerChoiceMet(int ALink, int ACustomer) const;
    bool MonthChoice() const;
    // The group's caption of a GroupBy value under the grouping chosen.
    QString GroupName(const QString& AGroupBy) const;
    QString TitleText() const;

    TClientDataSet* clDataSet() const { return FclDataSet.get(); }
    TReservationFX* ResFX() const { return FResFX.get(); }
    TppReport* ppReportPaxDay() const { return FReport.get(); }
    bool OverrideAttr() const { return FOverrideAttr; }
    unsigned char LastMode() const { return FLastMode; }

    QCheckBox* cbShowEmptyDate;
    QRadioButton *rbSpecifiedPerMonth, *rbSpecifiedPerWeek, *rbTotalMonth, *rbTotalWeek;

protected:
    void Creating() override;
    void SetFormComponents() override;
    void showEvent(QShowEvent* AEvent) override;

private:
    void GroupingClick();
    void ShowPaxProgress();
    void PrepareDataSet();
    void OpenPaxSelect();
    void FillDays();
    void SetupPaxLayout();
    void FinishRun();
    int GroupOf(const QDate& ADay) const;
    void BuildLayout();   // InhousePaxDayLayout.cpp

    std::unique_ptr<TReservationFX> FResFX;
    std::unique_ptr<TClientDataSet> FclDataSet;
    unsigned char FLastMode = 0;
    bool FOverrideAttr = false;
    std::unique_ptr<TppDBPipeline> FPipeline;
    std::unique_ptr<TppReport> FReport;
    TppGroup* FGroup = nullptr;
};

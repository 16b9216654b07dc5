#pragma once
// THallPaxReport: "Statistics - Hall/Pax", the persons in conference halls and day meetings
// on each date of one calendar year, as a grid of 31 days by 12 months with a total per day
// and per month, from the MIS table's booked and actual persons. The user chooses which of
// adults and the two kinds of children count and which hall types take part; weekends may
// print in bold. The layout (HallPaxLayout.cpp) is built once in code.
#include "Units/reportframework/StandardReportUnit_W10.h"

#include <QString>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class TCheckListBox;
class TClientDataSet;
class TppReport;
class TsHotelCheckListBox;

class THallPaxReport : public TStandardReportModulForm_W10 {
    Q_OBJECT
public:
    static constexpr int Days = 31;
    static constexpr int Months = 12;

    THallPaxReport(QWidget* AOwner, const QString& AReportName);
    ~THallPaxReport() override;

    TppReport* PrepareNew() override;
    // Any date selects its whole year.
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void SetHotelNumberCSV(const QString& AValue) override;
    // Every hall type checked; the base's defaults do not apply here.
    void SetFormComponents() override;
    // "HallType": the hall types left unchecked, so that a new type starts checked.
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;

    // --- the build
    void BuildData();
    TClientDataSet* Data() const { return FCL.get(); }
    TppReport* ppReportHallPax() const;
    int Year() const { return FYear; }
    // Whether the build ran the select (not without a hall type checked).
    bool SelectRan() const { return FSelectRan; }

    // --- texts the layout prints
    QString Criteria1Text() const;
    // Whether the cell of month AMonth on day ADay prints in bold.
    bool BoldCell(int AMonth, int ADay) const;

    // --- criteria controls
    QWidget* HotelPanel;
    TsHotelCheckListBox* rcblHotel;
    TCheckListBox* clbHallTypes;
    QPushButton *btnHotelsAll, *btnHotelsNone, *btnHallTypesAll, *btnHallTypesNone;
    QCheckBox *cbAdult, *cbChildren1, *cbChildren2, *cbMarkWeekend;
    QLabel* lblYear;

protected:
    void Creating() override;
    void showEvent(QShowEvent* AEvent) override;

private:
    struct TLayout;
    void CreateControls();
    void FillHallTypes();
    void ShowProgress();
    void PrepareDataSet();
    void Fill();
    // --- the layout (HallPaxLayout.cpp)
    void CreateLayout();
    void BindLayout();

    std::unique_ptr<TClientDataSet> FCL;
    std::unique_ptr<TLayout> FLayout;
    unsigned short FYear = 0;
    bool FSelectRan = false;
    QString FDaysInWeekend;
};

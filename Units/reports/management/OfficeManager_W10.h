#pragma once
// TOfficeManagerReport: "Statistics - Meeting Manager", the meeting-room business of one
// calendar year month by month for the checked hotels: the MIS turnover of halls and day
// meetings, the seats available, free and booked, the occupied halls, the average prices per
// hall and per seat and the seat and hall occupancy, for all segments together or per segment.
// The turnover and the booked seats and halls come from two procedures and are folded into a
// month table, which fills a report table of nine measure rows per segment group. The layout
// (OfficeManagerLayout.cpp) is built once in code.
#include "Units/automation/ReportAutomationTL.h"
#include "Units/reportframework/StandardReportUnit_W10.h"

#include <QString>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TCheckListBox;
class TClientDataSet;
class TppReport;
class TsHotelCheckListBox;

class TOfficeManagerReport : public TStandardReportModulForm_W10 {
    Q_OBJECT
public:
    static constexpr int Months = 12;
    // The measures, the report rows' OrderId.
    enum TMeasure {
        omMISTurnover = 0,
        omMaxPaxAvailable = 1,
        omMaxPaxFree = 2,
        omPaxBooked = 3,
        omOccupiedHalls = 5,
        omAveragePerHall = 6,
        omAveragePerMaxPax = 8,
        omPersonOccupancy = 9,
        omHallOccupancy = 11
    };
    static constexpr int MeasureCount = 9;

    TOfficeManagerReport(QWidget* AOwner, const QString& AReportName);
    ~TOfficeManagerReport() override;

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    TDateTime GetFromDate() const override { return FPeriodFrom; }
    TDateTime GetToDate() const override { return FPeriodTo; }
    void SetHotelNumberCSV(const QString& AValue) override;
    void SetFormComponents() override;

    // --- the build (the steps of PrepareNew after the base's)
    void CreateTables();
    void BuildMeetingManagerTable();

    // --- what a build leaves
    int Year() const { return FYear; }
    int NoOfHalls() const { return FNoOfHalls; }
    int NoOfWorkStations() const { return FNoOfWorkStations; }
    TClientDataSet* ReportTable() const { return cds.get(); }
    TClientDataSet* MonthTable() const { return ftmpcds.get(); }
    TppReport* ppOfficeManagerReport() const;

    // --- texts the layout prints
    QString TitleText() const;
    QString Criteria1Text() const;
    QString Criteria2Text() const;
    // A month value of the current report row as printed.
    QString MonthText(const QString& AText) const;

    void btnHotelsAllClick(bool AAll);
    void btnSegmentAllClick(bool AAll);

    // --- criteria controls
    QWidget *HotelPanel, *pnlSegment;
    TsHotelCheckListBox* rcblHotel;
    TCheckListBox* cbSegment;
    QLabel *lblSegment, *lblYear;
    QPushButton *btnHotelsAll, *btnHotelsNone, *btnSegmentAll, *btnSegmentNone;
    QCheckBox *cbVat, *cbPackage, *cbOOO, *cbIncludeProvision;
    QRadioButton *rbNoGrouping, *rbGroupBySegment;

protected:
    void Creating() override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartMeetingManager); }

private:
    struct TLayout;
    void CreateControls();
    void FillSegments();
    void StepProgress();
    void AddMeasureRows();
    void AddMISTurnover();
    void AddHallLines();
    void FillMonthColumns();
    // The month-table row of a month and segment, inserted with zeros when missing; in edit.
    void EditMonthRow(int AMonth, int ASegment);
    // The report row of a measure and segment, inserted when missing; in edit.
    void EditReportRow(TMeasure AMeasure, int ASegment);
    static QString SegmentName(int ASegment);
    // --- the layout (OfficeManagerLayout.cpp)
    void CreateLayout();
    void BindReportTable();
    void SetGroupHeaderVisible(bool AVisible);
    void BeforeHeaderPrint();

    std::unique_ptr<TClientDataSet> cds, ftmpcds;
    std::unique_ptr<TLayout> FLayout;
    int FYear = 0;
    TDateTime FPeriodFrom, FPeriodTo;
    QString FHotelNumberStr, FSegmentCSV;
    int FNoOfHalls = 0, FNoOfWorkStations = 0;
};

#pragma once
// TMISMonth: "MIS Month", the management information of twelve calendar months from the
// month of the run date (the window's from date) for the checked hotels and segments. Each
// build reads the MIS month procedures three times (the current period, the same twelve
// months a year earlier as the data stands now, and as it stood on the run date a year
// earlier), folds the total rows into 28 rows of eight figures and four occupancy rows (the
// latter from the availability engine) and the segment rows into a turnover and a room-night
// dataset with three rows per segment. The layout (MISMonthLayout.cpp) is built once in code.
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Units/automation/ReportAutomationTL.h"
#include "Units/reportframework/StandardReportUnit_W10.h"

#include <QString>
#include <array>
#include <memory>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class TCheckListBox;
class TClientDataSet;
class TMISTableFX;
class TppDBPipeline;
class TppReport;
class TppSubReport;
class TsHotelCheckListBox;

class TMISMonth : public TStandardReportModulForm_W10 {
    Q_OBJECT
public:
    // The rows of the totals: eight figures of three rows (current, same date last period,
    // last period), then the four occupancy rows.
    static constexpr int FigureCount = 8;
    static constexpr int RowsPerFigure = 3;
    static constexpr int OccupancyRow = FigureCount * RowsPerFigure;   // 24 "Occ%"
    static constexpr int TotalRows = OccupancyRow + 4;
    static constexpr int Months = 12;
    // The figures in row order.
    enum TFigure { fTurnover, fRoomNights, fGuestNights, fOOO, fTurnoverPerPax, fCapacity, fRevPar, fADR };
    // The period a row or a load belongs to (the segment rows' "FieldType").
    enum TPeriodKind { pkCurrent = 0, pkSameDateLastPeriod = 1, pkLastPeriod = 2 };

    TMISMonth(QWidget* AOwner, const QString& AReportName);
    ~TMISMonth() override;

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetHotelNumberCSV(const QString& AValue) override;
    void ShowPanelsForMenuButton(TUsageType AUsage, QLabel* AImage) override;
    // The reset to defaults.
    void SetFormComponents() override;

    // --- the build
    void BuildData();
    // The totals' row of a figure and period.
    static int RowOf(TFigure AFigure, TPeriodKind APeriod);

    // --- what a build leaves
    TClientDataSet* TotalCL() const { return FTotalCL.get(); }
    TClientDataSet* PerSegmentTOCL() const { return FPerSegmentTOCL.get(); }
    TClientDataSet* PerSegmentRNCL() const { return FPerSegmentRNCL.get(); }
    TppReport* ppReportMISMonth() const;
    TppSubReport* ppSubReportTO() const;
    TppSubReport* ppSubReportRoomNights() const;
    TDateTime CurPeriodStart() const { return FCurPeriodStart; }
    TDateTime CurPeriodEnd() const { return FCurPeriodEnd; }
    TDateTime LastPeriodStart() const { return FLastPeriodStart; }
    TDateTime LastPeriodEnd() const { return FLastPeriodEnd; }
    TDateTime RunDateYear() const { return FRunDateYear; }
    TDateTime RunDateLastYear() const { return FRunDateLastYear; }
    QString Formula() const { return FFormula; }
    // The calendar month column i (1 to 12) shows, and its heading ("2025-03").
    int MonthOfColumn(int AColumn) const;
    QString MonthHeading(int AColumn) const;

    // --- texts the layout prints
    QString TitleText() const;
    QString Criteria1Text() const;
    QString Criteria2Text() const;
    QString Criteria4Text() const;
    QString Criteria5Text() const;
    QString Criteria6Text() const;
    // A month or total cell of the totals' current row as printed (AText the field's text).
    QString CellText(const QString& AText, bool ATotal) const;

    // --- buttons and toggles
    void btnHotelsAllClick(bool AAll);
    void btnSegmentAllClick(bool AAll);
    void cbADRClick();
    void cbShowRoomsClick();
    void rcblHotelClickCheck();

    // --- criteria controls
    QWidget *HotelPanel, *pnlSegment;
    TsHotelCheckListBox* rcblHotel;
    TCheckListBox* cbSegment;
    QLabel* lblSegment;
    QPushButton *btnHotelsAll, *btnHotelsNone, *btnSegmentAll, *btnSegmentNone;
    QCheckBox *cbVat, *cbPackage, *cbIncludeAllotment, *cbShowRooms, *cbShowBeds, *cbIncludeOccupied, *cbUseBaseDate,
        *cbIncludeCorrections, *cbADR;
    QDateEdit* dtpBaseDate;
    QLabel *lblSelectedFrom, *lblFrom, *lblPeriodInfo;

protected:
    void Creating() override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartMISMonth); }

private:
    struct TLayout;
    void CreateControls();
    void FillSegments();
    QString CheckedSegmentsCSV() const;
    bool UseBaseDate() const;
    TDateTime BaseDate() const;
    void PrepareDataSets();
    void AddSegmentRows(int ASegment, const QString& AText, int ASortNumber);
    void LoadPeriod(bool ACurrentPeriod, bool ASameDate);
    void LoadTotals(TPeriodKind APeriod);
    void LoadSegments(TPeriodKind APeriod);
    void LoadOccupancy(bool ACurrentPeriod, TDateTime AStart, TDateTime AEnd);
    void SetRatioTotals();
    // The turnover and count of a ratio row's period ("Turnover Guest night", "RevPar", "ADR").
    bool RatioParts(int ASortOrder, Currency& ATurnover, int& ACount) const;
    void ShowProgress();
    // --- the layout (MISMonthLayout.cpp)
    void CreateLayout();
    void BindMonthColumns();
    bool SpreadsheetData() const;
    void HeaderBeforePrint();

    std::unique_ptr<TMISTableFX> FMIS;
    std::unique_ptr<TClientDataSet> FTotalCL, FPerSegmentTOCL, FPerSegmentRNCL;
    std::unique_ptr<TLayout> FLayout;
    TDateTime FCurPeriodStart, FCurPeriodEnd, FLastPeriodStart, FLastPeriodEnd;
    TDateTime FRunDateYear, FRunDateLastYear;
    bool FEnableRoomInRoom = false;
    QString FMasterRoomName, FSubRoomName;
    QString FFormula;
    // The yearly totals of each period (TPeriodKind order), kept for the ratio totals.
    std::array<Currency, 3> FTurnover{};
    std::array<int, 3> FRoomNights{}, FGuestNights{}, FOOO{}, FCapacity{};
};

#pragma once
// THotelManagerForm: "Statistics - HotelManager", the key figures of one run date for the
// checked hotels over five periods (the day, the month and the year to date, the rest of
// the month and of the year). CollectFigures runs the three procedures (segments from the
// MIS table, the key-figure line, rooms per booked type for the checked section kinds),
// overwrites the key-figure line's occupancy and out-of-order figures with the
// availability engine's, counts the occupied units of hostel segment lines, builds the
// room-type sections in memory and works out the captions; the derived figures the layout
// prints are HotelManagerFigures'. The window's criteria are its own; its layout
// (HotelManagerLayout.cpp) is built once in code and reads the figures through its handlers.
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Units/automation/ReportAutomationTL.h"
#include "Units/foundation/ReportTL.h"
#include "Units/reportframework/StandardReportUnit_W10.h"
#include "Units/reports/management/HotelManagerFigures.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TAvailabilityComponent;
class TCheckListBox;
class TClientDataSet;
class TMISTableFX;
class TppDBPipeline;
class TppReport;
class TReservationFX;
class TsHotelCheckListBox;

class THotelManagerForm : public TStandardReportModulForm_W10 {
    Q_OBJECT
public:
    // The room-type section kinds (the object of each section list item).
    enum TSectionKind { skArriving = 1, skWalkin, skNoShow, skRoomsDay, skUpgraded, skEarlyDep };
    static constexpr int SectionKinds = 6;

    THotelManagerForm(QWidget* AOwner, const QString& AReportName);
    ~THotelManagerForm() override;

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void SetHotelNumberCSV(const QString& AValue) override;

    // --- the build
    void CollectFigures();
    void LoadAdditions();
    void ApplyAvailabilityFigures();
    void CreateRoomTypeSectionSets();
    // Called after each procedure, each filled section and at the end of CollectFigures.
    std::function<void()> OnProgressStep;

    // --- what a build leaves
    TReservationFX* ResFX() const { return FResFX.get(); }
    TMISTableFX* MISFX() const { return FMISFX.get(); }
    // The section of a kind (1-6); null before the first build.
    TClientDataSet* SectionSet(int AKind) const;
    static QString SectionHeading(int AKind);
    TDateTime RunDate() const { return FRunDate; }
    QString HotelNumberStr() const { return FHotelNumberStr; }
    Currency Turnover() const { return FTurnover; }
    int WorkHours() const { return FWorkHours; }
    bool EnableRoomInRoom() const { return FEnableRoomInRoom; }
    int NumberOfUnits() const { return FNumberOfUnits; }
    int NumberOfRooms() const { return FNumberOfRooms; }
    int NumberOfBeds() const { return FNumberOfBeds; }
    int MonthToDay() const { return FMonthToDay; }
    int YearToDay() const { return FYearToDay; }
    int DaysLeftInMonth() const { return FDaysLeftInMonth; }
    int DaysLeftInYear() const { return FDaysLeftInYear; }
    int Occupied(int APeriod) const { return FOccupied[std::size_t(APeriod)]; }
    QString FormulaTotal() const { return FFormulaTotal; }
    QString FormulaRooms() const { return FFormulaRooms; }
    QString FormulaBeds() const { return FFormulaBeds; }
    // The standard block's RevPar caption of a period and the turnover-per-hour caption.
    QString RevParCaption(int APeriod) const { return FRevParCaptions[std::size_t(APeriod)]; }
    QString TurnoverPerHourCaption() const { return FTurnoverPerHourCaption; }
    // The days a period's RevPar of the room/bed block divides by (1 for the day).
    int PeriodDays(int APeriod) const;
    TReportOwnerReservation OwnerState() const;

    // --- the layout and the texts its handlers print
    TppReport* Layout() const;
    void SetDisplayFormats();
    QString ReportForText() const;
    QString Criteria1Text() const;
    QString Criteria2Text() const;
    QString Criteria3Text() const;
    QString AdditionalInfoText() const;
    // Whether the room/bed block prints rather than the standard one.
    bool RoomBedBlockShown() const;
    const HotelManagerFigures::TSegmentTotals& SegmentTotals() const { return FTotals; }

    // --- buttons
    void HotelsAllOrNone(bool AAll);
    void SectionsAllOrNone(bool AAll);

    // --- criteria controls
    QWidget *HotelPanel, *pnlRoomTypes;
    TsHotelCheckListBox* rcblHotel;
    TCheckListBox* cbIncludeRoomPerTypeType;
    QPushButton *btnHotelsAll, *btnHotelsNone, *btnSectionsAll, *btnSectionsNone;
    QCheckBox *CheckBoxOwnerReservation1, *cbVat, *cbPackage, *cbKredit, *cbOOO, *cbInclNUL, *cbInclEmpty, *cbPerRoomBed,
        *cbIncludeProvision;
    QGroupBox* gbAdditional;
    QLineEdit *edTurnover, *edWorkHours;
    QLabel *lblSelectedFrom, *lblRunDate;
    // The note on when MIS is calculated, shown with the Period page alone.
    QLabel* lblMISNote;

    void ShowPanelsForMenuButton(TUsageType AUsage, QLabel* AImage) override;

protected:
    void Creating() override;
    void SetFormComponents() override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartHotelManager); }

private:
    struct TLayout;
    void CreateControls();
    // --- the layout (HotelManagerLayout.cpp)
    void CreateLayout();
    void CreateSegmentPart(double ATop);
    void CreateStandardBlock(double ATop);
    void CreateRoomBedBlock(double ATop);
    void CreateSections(double ATop);
    void BindPipelines();
    // The key-figure line's text of a field as the layout prints it (unformatted).
    QString LineText(const QString& AField) const;
    int LineInteger(const QString& AField) const;
    void Step();
    void rcblHotelClickCheck();
    void FillSection(int AKind);
    // One period step of the availability: the seven columns and the occupied count.
    struct TPeriodColumns;
    void CalcPeriod(TAvailabilityComponent& AEngine, const TPeriodColumns& AColumns, TDateTime AFrom, TDateTime ATo,
                    bool ACalculate, bool AToday);
    int SumOccupiedUnits(TAvailabilityComponent& AEngine) const;
    void ApplyOccupiedToSegments();
    void MakeCaptions();

    std::unique_ptr<TReservationFX> FResFX;
    std::unique_ptr<TMISTableFX> FMISFX;
    std::array<std::unique_ptr<TClientDataSet>, SectionKinds> FSections;
    TDateTime FRunDate;
    Currency FTurnover;
    int FWorkHours = 0;
    bool FEnableRoomInRoom = false;
    int FNumberOfUnits = 0, FNumberOfRooms = 0, FNumberOfBeds = 0;
    int FMonthToDay = 0, FYearToDay = 0, FDaysLeftInMonth = 0, FDaysLeftInYear = 0;
    TDateTime FFirstOfMonth, FFirstOfYear;
    QString FHotelNumberStr;
    QString FFormulaTotal, FFormulaRooms, FFormulaBeds;
    std::array<int, HotelManagerFigures::HotelManagerPeriods> FOccupied{};
    std::array<QString, HotelManagerFigures::HotelManagerPeriods> FRevParCaptions;
    QString FTurnoverPerHourCaption;
    HotelManagerFigures::TSegmentTotals FTotals;
    std::unique_ptr<TLayout> FLayout;
};

#pragma once
// TOccupancyHallForm ("Statistics - Occupancy halls"): how much the halls (and the other
// resources kept as halls) were used in a period. The hall list of the period, one row per
// hall line and day, becomes two tables: the day table (per day and count type, internal or
// external by the reservation's segment: each hall's booked hours, or reservations, split
// into weekdays and weekend days) and the period table (per day period, or per hour of the
// day: booked amount, possible hours and occupancy of each hall). Three counting modes decide
// what a line adds: the real time it covers, its started hours, or its reservations.
//
// The window (criteria, stored settings, the run) is OccupancyHall_W10.cpp; the tables are
// filled in OccupancyHallTables.cpp, the report is OccupancyHallLayout.cpp and the
// semicolon text file OccupancyHallExport.cpp.
#include "Platform/dataset/DataSet.h"
#include "Platform/rtl/DateTime.h"
#include "Units/automation/ReportAutomationTL.h"
#include "Units/reportframework/ADIListsStandardMDI_W10.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class TCheckListBox;
class TCheckedComboBox;
class TClientDataSet;
class TDataSet;
class TMemQueryTable;
class TppDBPipeline;
class TppReport;
class QDate;

class TOccupancyHallForm : public TADIListsStandardMDIForm_W10 {
    Q_OBJECT
public:
    // The hall-column limit with and without "Occ. % for day".
    static constexpr int HallColumnsWithDayPercent = 21;
    static constexpr int HallColumnsWithoutDayPercent = 22;
    // The day's hours that "Day start" and "Day end" may name.
    static constexpr int HoursPerDay = 24;

    TOccupancyHallForm(QWidget* AOwner, const QString& AReportName);
    ~TOccupancyHallForm() override;

    // --- shared by every window of the class
    // The hall-column limit of the last run (21 with "Occ. % for day", else 22).
    static int MaxHallColumns();
    // The texts of the four day periods: "Period0" .. "Period3" until a window is made,
    // then their time ranges.
    static const std::array<QString, 4>& PeriodTypeTexts();

    // The run: the tables filled, then the report, or with the text file (the file output
    // answered Yes) the file written and no report.
    TppReport* PrepareNew() override;
    // The from-date without the base's own operation; the to-date with it.
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    // In-House, Out of House, WaitingList, Tentativ, Provisional, Guaranteed, Confirmed.
    void bbtnDefaultStatusClick() override;
    void btnSegmentsAllClick(bool AAll);

    // --- the run's parts (OccupancyHallTables.cpp)
    // The hall columns and both tables, empty.
    void CreateDataSets();
    // Both tables filled from the hall list.
    void CalculateOccupancy();
    // The part of ADay that a hall line covers: whole started hours in "All hours", else a
    // fraction of a day (negative when a one-day line ends before it starts).
    double GetHoursOfDay(const QString& AArrivalDate, const QString& ADepartureDate, const QString& AArrivalTime,
                         const QString& ADepartureTime, TDateTime ADay) const;
    // The same inside a window of the day: day period 0 to 3, or with AOwnWindow the
    // window of "Day start" and "Day end"; 1 for any part in "Number of Res.".
    double GetHoursInWindow(const QString& AArrivalDate, const QString& ADepartureDate, const QString& AArrivalTime,
                            const QString& ADepartureTime, TDateTime ADay, int APeriod, bool AOwnWindow) const;
    // The group key ("2024", "20243", "202411", ISO week "20251") and number of a day.
    void GetGroupBy(TDateTime ADate, QString& AKey, int& ANumber) const;
    // Every combined hall taken out of the hall keys.
    static void RemoveCollectHalls(QStringList& AHalls);
    // The keys of the halls a combined hall stands for, added to AHalls.
    static void AddCollectedHalls(QStringList& AHalls, int ACollectHall);

    // --- the report (OccupancyHallLayout.cpp)
    // The day counts a text divides by.
    enum class TDayRole { All, Weekday, Weekend };
    // The report of the last run; nullptr before one.
    TppReport* OccupancyReport() const;
    // Makes the report anew over the filled tables, a column per hall key.
    void BuildHallColumns();
    // The Number of the hall with that key; empty when the halls do not know it.
    static QString HallCaption(const QString& AKey);
    // The texts the report works out while it prints.
    QString TitleText() const;
    QString ExplainText() const;
    QString GroupCaption(int ANumber) const;
    QString WithHours(const QString& AText) const;
    QString DayOccupancyText(double ATotal) const;
    QString PeriodOccupancyText(double AHours, double APossible, const QString& AText) const;
    QString WholeDayPercentText(double ASum, TDayRole ARole, bool AAllHalls) const;
    QString AverageText(double ASum, TDayRole ARole) const;
    QString TotalPercentText(double ASum, int ADays) const;
    int DayCount(TDayRole ARole) const;
    // The days of the year, month or ISO week of ADay inside the report period.
    int GetNumberOfDaysInGroup(TDayRole ARole, const QDate& ADay) const;

    // --- the text file (OccupancyHallExport.cpp)
    // The dialog gives the chosen file, or an empty text when the user cancels; the opener
    // opens the written file. Tests replace them; an empty function restores the default.
    using TSaveDialog = std::function<QString(QWidget* AParent, const QString& AFolder, const QString& AFileName)>;
    using TFileOpener = std::function<void(const QString& AFileName)>;
    static void SetSaveDialog(TSaveDialog ADialog);
    static void SetFileOpener(TFileOpener AOpener);
    QString GetCSVHeader() const;
    QString GetCSVLine() const;
    QString GetCSVOccupancyLine() const;
    // The lines asked for, saved and opened; false when nothing was written.
    bool WriteTextFile();

    // --- what a run leaves, for the layout and its tests
    TMemQueryTable* List() const { return mqtReservations.get(); }
    TClientDataSet* DayTable() const { return clDataSet.get(); }
    TClientDataSet* PeriodTable() const { return cdsOccupancy.get(); }
    TppDBPipeline* ReservationsPipeline() const { return pplReservations.get(); }
    TppDBPipeline* OccupancyPipeline() const { return pplOccupancy.get(); }
    // The hall keys of the run under way (empty between runs).
    const QStringList& HallStringList() const { return FHallStringList; }
    bool IncludeExtInfo() const { return FIncludeExtInfo; }
    int NumberOfDays() const { return FNumberOfDays; }
    int NumberOfDaysWeekday() const { return FNumberOfDaysWeekday; }
    int NumberOfDaysWeekend() const { return FNumberOfDaysWeekend; }
    int NumberOfHalls() const { return FNumberOfHalls; }
    int NumberOfHoursPerDay() const { return FNumberOfHoursPerDay; }
    int NumberOfHoursOwn() const { return FNumberOfHoursOwn; }
    // Whole hours of day period 0 to 3.
    int NumberOfHoursInPeriod(int APeriod) const { return FNumberOfHoursP[std::size_t(APeriod)]; }
    QString SelectedInternSegmentsCSV() const { return fSelectedInternSegmentsCSV; }

    // --- the criteria
    QLineEdit* edCustomerNumber;
    QLabel* lblRessourceType;
    TCheckedComboBox* cxcbHallRessourceType;
    QSpinBox *spedDayStart, *spedDayEnd;
    TCheckListBox* clSegment;
    QCheckBox *cbEmptyHalls, *cbShowOccPercent, *cbDoNotShowCollectHall, *cbIncludeEmptyDays, *cbOccupancyPerHour,
        *cbCourseMainReservation, *cbShowPeriodPart, *rbShowOnlyTotals;
    QRadioButton *rbAllHours, *rbRealHour, *rbNumberOfReservations;
    QRadioButton *rbTotalYear, *rbTotalMonth, *rbTotalWeek, *rbSpecified;

    // The reset state, and the window's own stored keys ("HallRessourceType" while the
    // resource types show, "Segemnt", "CourseMainReservationState") besides the base's.
    void SetFormComponents() override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;

protected:
    void Creating() override;
    void IncludeControl(QWidget* AControl, bool& AInclude) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartOccupancyHall); }

private:
    // The run's steps.
    void SetDayCounts();
    // False (with the message shown) when "Day end" is not after "Day start" while either
    // is set; raises the time library's error for an hour of 24 or more.
    bool CheckOwnDay();
    void BuildReport();
    void LoadData();
    void SetQueryCriteria();
    void FreeHallList() { FHallStringList.clear(); }
    static void SetMaxHallColumns(int AValue);
    // The period windows, their hours and texts from the hotel settings.
    void SetDayPeriods();
    // The run values at the start of CalculateOccupancy.
    void SetRunValues();
    void AddEmptyDays();
    // One hall list row as the counting reads it.
    struct TLine {
        QString DateStamp, ArrivalDate, DepartureDate, ArrivalTime, DepartureTime;
        TDateTime Day;
        int NumberOfRooms = 0;
        int PointOfSaleNumber = 0;
        QString CountType;
        QString DayKind;
    };
    // A hall's columns in the two tables for one kind of day, found once per run: its hours,
    // the sums it adds to (the hall's, the hall's of the day kind, the total and the total of
    // the day kind), and in the period table its possible hours, occupancy and the total
    // possible hours; no hours field where a table has no column of the hall.
    struct THallFields {
        TField* DayHours = nullptr;
        std::array<TField*, 4> DaySums{};
        TField* PeriodHours = nullptr;
        std::array<TField*, 4> PeriodSums{};
        TField* Possible = nullptr;
        TField* Occupancy = nullptr;
        TField* TotalPossible = nullptr;
    };
    THallFields HallFields(const QString& AHall, const QString& ADayKind);
    void AddLine(const TLine& ALine, const QString& AHall);
    void AddDayAmount(const TLine& ALine, const THallFields& AFields, double AAmount);
    void AddHourRows(const TLine& ALine, const QString& AHall);
    void AddPeriodRows(const TLine& ALine, const THallFields& AFields);
    // Adds AAmount to the fields of a row in edit: integers (raising on overflow) or floats.
    void AddTo(TDataSet& ATable, const QStringList& AFields, double AAmount) const;
    void AddTo(std::initializer_list<TField*> AFields, double AAmount) const;
    void AddTo(const std::array<TField*, 4>& AFields, double AAmount) const;
    // The window of day period 0 to 3, 24:00 being 1.0.
    void PeriodWindow(int APeriod, double& AStart, double& AEnd) const;
    bool RealHour() const;
    bool AllHours() const;
    bool NumberOfReservations() const;
    QString PointOfSaleName(int APointOfSale) const;
    // The keys of a day table row (day, count type and, in the text file run, point of sale)
    // and of a period table row (period or hour and, in the text file run, point of sale).
    QString DayRowKey(const QString& ADateStamp, const QString& ACountType, int APointOfSale) const;
    QString PeriodRowKey(int APeriod, int APointOfSale) const;
    // The rows already in the two tables by their keys, the first of a key kept.
    void KeepTableRows();
    // Moves to the row of AKey; false when the table has none.
    static bool GotoRow(TDataSet& ATable, const QHash<QString, TBookmark>& ARows, const QString& AKey);

    std::unique_ptr<TMemQueryTable> mqtReservations;
    std::unique_ptr<TClientDataSet> clDataSet;
    std::unique_ptr<TClientDataSet> cdsOccupancy;
    std::unique_ptr<TppDBPipeline> pplReservations;
    std::unique_ptr<TppDBPipeline> pplOccupancy;
    QString fSelectedInternSegmentsCSV;
    QSet<int> FInternSegments;
    // The day and period tables' rows by their keys, by which a line finds its rows without a
    // search of the table.
    QHash<QString, TBookmark> FDayRows, FPeriodRows;
    // The halls' columns by hall and day kind.
    QHash<QString, THallFields> FHallFields;
    QStringList FHallStringList;
    // The window's own controls that the settings do not keep.
    QSet<QWidget*> FNotStored;
    int FNumberOfDays = 0, FNumberOfDaysWeekday = 0, FNumberOfDaysWeekend = 0;
    double dtPeriod1Start = 0, dtPeriod2Start = 0, dtPeriod3Start = 0;
    double dtDayStarts = 0, dtDayEnds = 1;
    double dtPeriodOwnStart = 0, dtPeriodOwnEnd = 0;
    std::array<int, 4> FNumberOfHoursP{};
    int FNumberOfHoursOwn = 0;
    int FNumberOfHalls = 0;
    int FNumberOfHoursPerDay = HoursPerDay;
    bool FIncludeExtInfo = false;
    QString FDaysInWeekend;
    bool HoursMode() const;
    struct TLayout;
    // Shared so that the window's end frees it where the layout is not known.
    std::shared_ptr<TLayout> FLayout;
};

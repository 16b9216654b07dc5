#pragma once
// The restaurant's table bookings of a period as an hour grid: one block per date, one line
// per table, one column per hour of the restaurant day ("Day start" to "Day end"), and in
// each hour cell the guest with the booking's reference number and persons.
// TArrivalTableNewFrm ("Arrivals - Tables") lists the bookings arriving in the period and
// totals the persons per hour; TInhouseTableNewFrm1 ("Inhouse - Tables") those in house,
// without totals. Both run the hall list limited to table bookings (their statuses matched
// against each line's table status), fold its rows into the grid clTables and build the hour
// columns of the layout at every run. TTableHourListForm holds what the two share; FInhouse
// is where they differ.
#include "Units/reportframework/ADIListsStandardMDI_W10.h"

#include <memory>
#include <utility>
#include <vector>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TCheckedComboBox;
class TClientDataSet;
class TMemQueryTable;
class TppComponent;
class TppContainer;
class TppDBMemo;
class TppGroup;
class TppLabel;
class TppMemo;

class TTableHourListForm : public TADIListsStandardMDIForm_W10 {
    Q_OBJECT
public:
    // Stored settings besides the base's: the checked seating numbers (both windows) and the
    // checked resource types (each window under its own key).
    static const QString SeatingKey, ArrivalResourceTypeKey, InhouseResourceTypeKey;
    // The hours of the day, and the grid's triples of hour fields (0 to 24; 24 stays empty).
    static constexpr int HoursPerDay = 24;
    static constexpr int HourFields = 25;
    static constexpr int DefaultDayStart = 9, DefaultDayEnd = 22;

    ~TTableHourListForm() override;

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void SetProductNames(const QString& AValue) override;
    // The stored criteria of the window's own.
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;

    bool Inhouse() const { return FInhouse; }
    TMemQueryTable* MemQueryTable1() const { return FList.get(); }
    TClientDataSet* clTables() const { return FTables.get(); }
    TppReport* Report() const { return FReport.get(); }
    const std::vector<TppComponent*>& ReportObj() const { return FReportObj; }
    int NumberOfHoursPerDay() const { return FNumberOfHoursPerDay; }
    unsigned char LastMode() const { return FLastMode; }
    bool OverrideAttr() const { return FOverrideAttr; }

    // The title of the page being printed, and the e-mail subject of the run.
    QString TitleText() const;
    QString SubjectText() const;
    // "Seating: " and the checked seatings' names while the seating panel shows; else empty.
    QString SeatingText() const;
    QString CheckedSeatingCSV() const;
    // The column width of the hour area for FNumberOfHoursPerDay columns, and the left edge
    // of column AIndex.
    double HourColumnWidth() const;
    double HourColumnLeft(int AIndex) const;

    QLabel* lblRessourceType;
    TCheckedComboBox* cxcbHallRessourceType;
    QLineEdit *CustomerNumbers, *ProductNames;
    QPushButton* sbbtnProdSearch;
    QSpinBox *spedDayStart, *spedDayEnd;
    QWidget* pnlSeating;
    TCheckedComboBox* cxccbSeating;
    QPushButton *btnSeatingAll, *btnSeatingNone;

protected:
    TTableHourListForm(QWidget* AOwner, const QString& AReportName, bool AInhouse);
    void Creating() override;
    void SetFormComponents() override;
    // Escape closes the window.
    void keyPressEvent(QKeyEvent* AEvent) override;

private:
    void FillSeatings();
    // pnlSeating shows while "Table" or "Table Schedule" is checked and there is a choice.
    void UpdateSeatingPanel();
    void PrepareOutput();
    void RunList();
    void SetListCriteria();
    void BuildTablesDataSet();
    void BuildHourColumns();
    void AddHourColumn(int AHour, int AColumn);
    void FreeHourColumns();
    void BuildLayout();   // TableHourListsLayout.cpp
    QString ResourceTypeKey() const;

    const bool FInhouse;
    unsigned char FLastMode = 0;
    bool FOverrideAttr = false;
    std::unique_ptr<TMemQueryTable> FList;
    std::unique_ptr<TClientDataSet> FTables;
    std::unique_ptr<TppDBPipeline> FPipeline;
    std::unique_ptr<TppReport> FReport;
    // The run's hour components and the bands that own them, freed before the next run.
    std::vector<TppComponent*> FReportObj;
    std::vector<std::pair<TppContainer*, TppComponent*>> FReportObjOwners;
    int FNumberOfHoursPerDay = HoursPerDay;
    QLabel *FHallNumberLabel = nullptr, *FHallTypeLabel = nullptr;
    // Layout parts the run adjusts.
    TppLabel* FHourCaption = nullptr;
    TppMemo* FExtraLines = nullptr;
    TppGroup* FDateGroup = nullptr;
    // The grid date of the page being printed, and of the grid's first line.
    TDateTime FPageDay = 0, FFirstDay = 0;
};

class TArrivalTableNewFrm : public TTableHourListForm {
    Q_OBJECT
public:
    TArrivalTableNewFrm(QWidget* AOwner, const QString& AReportName);
};

class TInhouseTableNewFrm1 : public TTableHourListForm {
    Q_OBJECT
public:
    TInhouseTableNewFrm1(QWidget* AOwner, const QString& AReportName);
    // This window's "Default" statuses: in house only.
    void bbtnDefaultStatusClick() override;
};

#pragma once
// TInhouseAfterNationForm ("Inhouse - Pax/Nat"): the guests in house per day and country
// group. The database routine InhouseAfterNation gives the rows per guest and night; the
// window keeps those of the owner choice and the checked country groups and adds their persons
// into a table made per run: one row per day, one column per country group in the order the
// groups first occur, then the other checked groups, and the day's total. At most
// MaxCountryColumns columns print; every counted guest is in the total. Guests whose address
// has no country group count in the column "None" whenever any group is checked, so that the
// total holds every guest in house.
#include "Units/reportframework/ADIListsStandardMDI_W10.h"

#include <QStringList>
#include <memory>

class QPushButton;
class TCheckedComboBox;
class TClientDataSet;
class TDataSet;
class TppDBCalc;
class TppDBText;
class TppGroup;
class TppLabel;
class TReservationFX;

class TInhouseAfterNationForm : public TADIListsStandardMDIForm_W10 {
    Q_OBJECT
public:
    static constexpr int MaxCountryColumns = 15;
    // The field of the guests without a country group, and of the day's total.
    static const QString NoGroupField;
    static const QString TotalField;
    // The stored key of the checked country groups.
    static const QString CountryKey;

    TInhouseAfterNationForm(QWidget* AOwner, const QString& AReportName);
    ~TInhouseAfterNationForm() override;

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    // Re-applies the period's statuses, also after a change by hand.
    void bbtnDefaultStatusClick() override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;

    // Whether a routine row of owner link ALink and customer ACustomer is counted under the
    // owner toggle's state (every row while the toggle is hidden).
    bool OwnerTestPasses(int ALink, int ACustomer) const;
    QString TitleText() const;
    // The type list the last run sent to the routine.
    QString LastTypeList() const { return FLastTypeList; }

    TClientDataSet* MemTable() const { return FMemTable.get(); }
    const QStringList& SelectedCountries() const { return FSelectedCountries; }
    TppReport* ppReport2() const { return FReport.get(); }
    bool OverrideAttr() const { return FOverrideAttr; }
    unsigned char LastMode() const { return FLastMode; }

    TCheckedComboBox* cxccbCountry;

protected:
    void Creating() override;
    void SetFormComponents() override;
    void showEvent(QShowEvent* AEvent) override;

private:
    void FillCountries();
    void ApplyStatusMode();
    void CountRun();
    void DefineMemTable(TDataSet& ARows);
    void SetupColumns();
    void BuildLayout();   // InhouseAfterNationLayout.cpp

    std::unique_ptr<TReservationFX> FQuery;
    std::unique_ptr<TClientDataSet> FMemTable;
    QStringList FSelectedCountries;
    QString FLastTypeList;
    unsigned char FLastMode = 0;
    bool FOverrideAttr = false;
    // Set while the period's mode sets the toggles: the Default button then sets In-House alone.
    bool FApplyingMode = false;
    std::unique_ptr<TppDBPipeline> FPipeline;
    std::unique_ptr<TppReport> FReport;
    TppGroup* FGroup = nullptr;
    TppDBText* FDateText = nullptr;
    // The country column slots, left to right.
    TppLabel* FCaptions[MaxCountryColumns] = {};
    TppDBText* FCells[MaxCountryColumns] = {};
    TppDBCalc* FSums[MaxCountryColumns] = {};
};

#pragma once
// TResourcesReport ("Namelist - Resources"): the planning grid of the hall resources (halls,
// instructors and other bookable resources) of a period: one row per day grouped by ISO
// week, one column per hall (at most 14), and in each cell the description of the product
// booked in that hall on that day. The halls come from the hall criteria (typed numbers and
// ranges, hall types, or else the checked hotels' halls); the in-house hall list of the
// period fills the grid, and the hall columns of the layout are made at every run.
#include "Units/reportframework/ADIListsStandardMDI_W10.h"

#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

class QLabel;
class TCheckedComboBox;
class TClientDataSet;
class TMemQueryTable;
class TppComponent;
class TppContainer;
class TppGroup;
class TppLine;

class TResourcesReport : public TADIListsStandardMDIForm_W10 {
    Q_OBJECT
public:
    // The window's only stored criterion: the checked resource types.
    static const QString ResourceTypeKey;
    static constexpr int MaxHallColumns = 14;
    // The grid's columns in millimetres: the date at the left edge, then the halls.
    static constexpr double DateColumnWidth = 7;
    static constexpr double HallColumnPitch = 20;
    static constexpr double HallCellWidth = 19;
    static constexpr double HallCellIndent = 0.5;
    static constexpr double RuleWeight = 0.75;
    static constexpr double RuleOverhang = 0.015;
    static constexpr double HeaderHeight = 22.225;

    TResourcesReport(QWidget* AOwner, const QString& AReportName);
    ~TResourcesReport() override;

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    // The stored criteria of the window's own.
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;

    TMemQueryTable* mqtReservations() const { return FList.get(); }
    TClientDataSet* HallsDataSet() const { return FHallsDataSet.get(); }
    TppReport* ReportResources() const { return FReport.get(); }
    // The shown numbers of the hall columns of the last run, left to right.
    const QList<int>& HallColumns() const { return FHallColumns; }
    const std::vector<TppComponent*>& ReportObj() const { return FReportObj; }
    QString TitleText() const;
    unsigned char LastMode() const { return FLastMode; }

    QLabel* lblRessourceType;
    TCheckedComboBox* cxcbHallRessourceType;

protected:
    void Creating() override;
    void SetFormComponents() override;

private:
    void CheckDefaultResourceTypes();
    void StartProgressBox();
    void BuildHallColumns();
    // The hall column of hall ANumber named AName, the next one to the right.
    void AddHallColumn(int ANumber, const QString& AName);
    void AddClosingRule();
    // A hall number into the chosen list, as six digits; false when the list is full.
    bool ChooseHall(int ANumber);
    void CreateHallDataSet();
    void RunResourceList();
    void SetResourceCriteria();
    void FillHallGrid();
    void FreeHallList();
    void FreeColumns();
    void BuildLayout();   // ResourcesLayout.cpp

    unsigned char FLastMode = 0;
    bool FOverrideAttr = false;
    std::unique_ptr<TMemQueryTable> FList;
    std::unique_ptr<TClientDataSet> FHallsDataSet;
    std::unique_ptr<TppDBPipeline> FPipeline;
    std::unique_ptr<TppReport> FReport;
    // The chosen halls' shown numbers, six digits each, sorted and without duplicates.
    QStringList FHallStringList;
    QList<int> FHallColumns;
    // The run's column components and the bands that own them, freed before the next run.
    std::vector<TppComponent*> FReportObj;
    std::vector<std::pair<TppContainer*, TppComponent*>> FReportObjOwners;
    TppGroup* FWeekGroup = nullptr;
    TppLine *FWeekRule = nullptr, *FDetailRule = nullptr;
};

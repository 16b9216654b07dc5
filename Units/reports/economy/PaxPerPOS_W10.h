#pragma once
// TPaxPOS: "Pax per POS", for every day of a period and every point of sale the hall
// reservations and the internal and external persons they bring, with a total per week and a
// grand total. It runs the hall list in in-house mode with one row per booking day, adds the
// rows up per day and point of sale (a reservation counts once a day, at the first point of
// sale met; its persons on every row) and prints them. The layout (PaxPerPOSLayout.cpp) is
// built once in code.
#include "Units/reportframework/ADIListsStandardMDI_W10.h"

#include <QString>
#include <memory>

class QLineEdit;
class TCheckListBox;
class TCheckedComboBox;
class TClientDataSet;
class TMemQueryTable;
class TppDBPipeline;
class TppGroup;
class TppMemo;
class TppLine;
class TppReport;

class TPaxPOS : public TADIListsStandardMDIForm_W10 {
    Q_OBJECT
public:
    static const QString ResourceTypeKey;   // "HallRessourceType"
    static const QString POSKey;            // "POS"

    TPaxPOS(QWidget* AOwner, const QString& AReportName);
    ~TPaxPOS() override;

    TppReport* PrepareNew() override;
    // The from-date as given, without the base's rules.
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void bbtnDefaultStatusClick() override;
    void SetFormComponents() override;
    // Only this window's two keys: the resource types (when shown) and the points of sale.
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;

    // --- the build
    // The criteria as they reach the list, without running it.
    void SetListCriteria();
    // The per-day rows from the list's rows; false when the list found nothing.
    bool BuildData();
    TMemQueryTable* List() const { return FList.get(); }
    TClientDataSet* Data() const { return FData.get(); }
    TppReport* ReportPaxPOS() const { return FReport.get(); }
    QString CheckedPOSCSV() const;

    // --- texts the layout prints
    QString TitleText() const;

    QLineEdit* edCustomerNumber;
    TCheckedComboBox* cxcbHallRessourceType;
    QLabel *lblRessourceType, *lblPointOfSale;
    TCheckListBox* clPOS;
    QPushButton *btnPOSAll, *btnPOSNone;
    QCheckBox* cbIncludeEmptyDays;

protected:
    void Creating() override;

private:
    void CheckDefaultResourceTypes();
    void PrepareDataSet();
    void AddEmptyDays();
    void SetUpLayout();
    void BuildLayout();   // PaxPerPOSLayout.cpp

    std::unique_ptr<TMemQueryTable> FList;
    std::unique_ptr<TClientDataSet> FData;
    std::unique_ptr<TppDBPipeline> FPipeline;
    std::unique_ptr<TppReport> FReport;
    TppGroup* FWeekGroup = nullptr;
    TppMemo* FExtraLines = nullptr;
    TppLine* FLine = nullptr;
};

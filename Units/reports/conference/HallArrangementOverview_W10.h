#pragma once
// THallArrangementOverviewFrom ("Arrangement - Hall/Arrangement overview"): day by day and
// reservation by reservation, the halls the reservation holds that day and under each hall
// the arrangement lines served in it (an AV column for one chosen ware group), with a block
// "Arrangement without hall" for the reservation's lines of the day that belong to no hall.
// The hall list of TMemQueryTable gives the halls, TArrangementQuery the lines; the criteria
// share the arrangement windows' ware lists (ArrangementWareLists.h).
//
// The window (criteria, statuses, settings, the run) is HallArrangementOverview_W10.cpp; the
// layout, built once in code, is HallArrangementOverviewLayout.cpp.
#include "Platform/dataset/DataSet.h"
#include "Platform/rtl/DateTime.h"
#include "Units/automation/ReportAutomationTL.h"
#include "Units/reportframework/ADIListsStandardMDI_W10.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class TArrangementQuery;
class TArrangementWareLists;
class TCheckListBox;
class TCheckedComboBox;
class TClientDataSet;
class TMemQueryTable;
class TppDBPipeline;
class TppReport;

class THallArrangementOverviewFrom : public TADIListsStandardMDIForm_W10 {
    Q_OBJECT
public:
    // The period cases of the statuses: from today, from a past day, from a future day.
    static constexpr int ModeToday = 1;
    static constexpr int ModePast = 2;
    static constexpr int ModeFuture = 3;
    // The line numbers of the row "Arrangement without hall", as the query gives lines
    // without a hall.
    static constexpr int NoHallLine = -1;

    THallArrangementOverviewFrom(QWidget* AOwner, const QString& AReportName);
    ~THallArrangementOverviewFrom() override;

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void SetHotelNumberCSV(const QString& AValue) override;
    void SetProductNames(const QString& AValue) override;
    // Confirmed, Provisional, Guaranteed, WaitingList, Tentativ and In-House.
    void bbtnDefaultStatusClick() override;
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartHallArrangementOverview); }

    // --- what a run made, and the texts the layout prints
    TClientDataSet* HallRows() const { return FHallcds.get(); }
    TArrangementQuery* ArrQuery() const { return FArrQuery.get(); }
    TMemQueryTable* List() const { return mqtReservations.get(); }
    TppReport* ppReportHallArrangementOverview() const;
    int AVWareGroupNumber() const { return FAVWareGroupNumber; }
    bool UseTime() const { return FUseTime; }
    bool OverrideAttr() const { return FOverrideAttr; }
    int LastMode() const { return FLastMode; }
    QString AVCriteriaText() const;
    // The arrangement lines of the current row: its hall line, reservation and day.
    QString LineFilter() const;
    // The hotels' ware groups in the order of the button that is down, then the wares.
    void HotelsChanged();

    // --- the criteria controls
    QLineEdit *ProductNames, *CustomerNumbers;
    QPushButton* sbbtnProdSearch;
    QLabel *lblRessourceType, *lblWareType;
    TCheckedComboBox *cxcbHallRessourceType, *cxcbWareType;
    QWidget* pnlTime;
    QTimeEdit *teFromTime, *teToTime;
    TCheckListBox *clWareGroup, *clWare;
    QPushButton *btnWareGroupsAll, *btnWareGroupsNone, *spdbtnWareGroupsABC, *spdbtnWareGroupsNo;
    QPushButton *btnWareAll, *btnWareNone, *spdbtnWareABC, *spdbtnWareNo;
    QComboBox* cbWareGroupAV;
    QRadioButton *rbtnSortHallNumber, *rbtnSortHallName, *rbtnSortHallType;
    QCheckBox *cbIncludeTableNote, *cbShowArrangementLineNote, *cbShowOnlyWithArrangement;

protected:
    void Creating() override;
    void SetFormComponents() override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;

private:
    struct TLayout;
    // The lines of a hall row: its reservation's hall line (NoHallLine for the lines of no
    // hall), the reservation and the day ("yyyymmdd").
    struct TLineKey {
        int Line = 0;
        int Reference = 0;
        QString Day;
        bool operator==(const TLineKey&) const = default;
    };
    friend size_t qHash(const TLineKey& AKey, size_t ASeed) { return qHashMulti(ASeed, AKey.Line, AKey.Reference, AKey.Day); }
    // The current hall row's key, as LineFilter selects its lines.
    TLineKey RowLineKey() const;
    // The query's rows by the key of the hall row they print under, in the query's order; read
    // once per run, so that each hall row finds its lines without a pass over the query.
    void IndexLines();

    void BuildControls();
    void ApplyPeriodStatuses();
    void SetListCriteria();
    void FillHallRows();
    void SetQueryCriteria();
    // HallArrangementOverviewLayout.cpp
    void BuildLayout();
    void ConfigureLayout();

    std::unique_ptr<TArrangementQuery> FArrQuery;
    std::unique_ptr<TClientDataSet> FHallcds;
    std::unique_ptr<TMemQueryTable> mqtReservations;
    std::unique_ptr<TppDBPipeline> ppDBPipeline1, ppDBPipeline2;
    std::unique_ptr<TLayout> FLayout;
    // The hall rows' and the lines' fields the layout reads for every row, found once per open
    // of their fields rather than by name for each band printed.
    std::unique_ptr<TFieldLookup> FRowFields, FLineFields;
    QHash<TLineKey, std::vector<TBookmark>> FLinesByRow;
    TArrangementWareLists* FWareLists = nullptr;
    QString FWareTypes;
    bool FUseTime = false;
    int FAVWareGroupNumber = -1;
    bool FOverrideAttr = false;
    int FLastMode = 0;
};

#pragma once
// TReportAutoPatternFrm: the MDI child that lists the report-automation jobs of one hotel
// (or of all) with the runs of the focused job beside them. "Digital Reports" lists the jobs
// of the report kinds whose program parts are checked; "Worklist" lists the work list's
// jobs, prints them or previews them as PDF, for the main calendar's period when asked. A
// user with the right to use report automation creates, edits and deletes jobs through the
// set-up window; every user of the window runs the jobs he marks in column "Run" through
// the report generator, one after the other, each successful run written to the job log.
//
// The grid reads its rows by moving the job list's cursor, so the runs follow the focused
// row, not the cursor: the manager's log filter is switched on only while the window moves
// the list to that row.
#include "Platform/rtl/DateTime.h"
#include "Units/automation/ReportAutomationTL.h"
#include "Units/foundation/SystemTL.h"
#include "Units/shell/FormChildBase.h"

#include <QList>
#include <QString>

#include <memory>
#include <utility>

class QAction;
class QCheckBox;
class QMenu;
class QPushButton;
class QStyledItemDelegate;
class TCheckedComboBox;
class TClientDataSet;
class TCustomerFX;
class TDBGrid;
class TDBTableView;
class TDataSet;
class TPersonnelFX;
class TReportAutomationXX;

class TReportAutoPatternFrm : public TFormChild {
    Q_OBJECT
public:
    // The log panel keeps this width; the job panel takes the rest.
    static constexpr int LogPanelWidth = 350;
    // The gap between the controls of the top line.
    static constexpr int TopLineGap = 6;
    // The tag of the "Digital Export" program-part item.
    static constexpr int DigitalExportTag = 99;
    // The area functions whose access enables each program part's item.
    static constexpr int MarketingFunction = 33;
    static constexpr int CashierFunction = 34;
    static constexpr int ManagementFunction = 24;
    static constexpr int ReportsFunction = 14;
    // The fields of the four code lists.
    static const QString IDField;
    static const QString NameField;
    // The named state of a run's log entry.
    static const QString GenerateStateName;

    explicit TReportAutoPatternFrm(QWidget* AOwner = nullptr);
    ~TReportAutoPatternFrm() override;

    // Binds the unit (a TReportAutomationXX) and builds the grids.
    void SetXX(TBaseXX* AValue) override;
    TReportAutomationXX* AutomationXX() const;
    bool WorkList() const;
    TAccessLevel Access() const { return fal; }
    const TReportAutomationReportTypeSet& RepAutSet() const { return FRepAutSet; }
    // The custom period of the work list; the main window's calendar writes it.
    TDateTime FromDate() const { return FFromDate; }
    TDateTime ToDate() const { return FToDate; }
    void SetFromDate(TDateTime AValue) { FFromDate = AValue; }
    void SetToDate(TDateTime AValue) { FToDate = AValue; }

    TDBTableView* JobView() const;
    TDBTableView* LogView() const;
    TClientDataSet* ExportTypeList() const { return FCLExportType.get(); }
    TClientDataSet* FileFormatList() const { return FCLFileFormat.get(); }
    TClientDataSet* ScheduleTypeList() const { return FCLScheduleType.get(); }
    TClientDataSet* DateTypeList() const { return FCLDateType.get(); }
    // The hotels of the "Hotels" column's items, in their order: customer number and name.
    const QList<std::pair<int, QString>>& HotelItems() const { return FHotelItems; }

    // --- handlers
    void HotelBoxChange(QComboBox* Sender) override;
    void cxccbProgramPartPropertiesCloseUp();
    void bbInsertClick();
    // Edit, the grid's double click and the menu's Edit: every selected job in turn.
    void bbEditClick();
    void bbDeleteClick();
    // Run (or, in the work list, Print) and Preview.
    void btnRunClick(bool APreview);
    // The set-up window for job AId (-1: a new one) in the unit's state; true when saved.
    bool EditReportAutomation(int AId);
    // Every job row's "Hotels" value from the job's hotel links.
    void UpdateHotelColumn();
    // The shown texts of the columns "FTP Settings", "Schedule name" and "Hotels".
    static QString FTPSettingText(const QString& AValue);
    static QString RecurringPatternText(const QString& AValue);
    QString HotelsText(const QString& AValue) const;

    TCheckedComboBox* cxccbProgramPart;
    QPushButton* btnRun;
    QPushButton* btnPreview;
    QCheckBox* cbCustomPeriod;
    QWidget* Panel1;
    QWidget* pnlLog;
    QMenu* PopupMenuMainGrid;
    QAction* miEdit;
    QAction* miDelete;

protected:
    // Binds the data and builds the grids; also after every saved edit.
    void RefreshChild() override;
    // Lays out the top line and the two panels.
    void resizeEvent(QResizeEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    // The report kinds of the checked program parts.
    TReportAutomationReportTypeSet CheckedKinds() const;
    void AddProgramPart(const QString& AText, int ATag, bool AEnabled, bool AChecked);
    void FillCodeList(TClientDataSet& AList, int AFirst, int ALast, const QString* ANames);
    void BuildJobGrid();
    void BuildLogGrid();
    // Both grids over the reloaded lists, the "Hotels" column filled, the runs of the first
    // job shown.
    void ShowLists();
    // The log filtered to the focused job's runs.
    void ShowRunsOfFocusedJob();
    // The job numbers of the selected rows, or of the focused one.
    QList<int> SelectedJobs() const;
    int FocusedJob() const;
    bool MayEdit() const;
    // One job run, its success written to the job log; whether it succeeded.
    bool GenerateReport(int AId, const QString& AName, bool APreview);
    void PlaceTopLine();
    // The set-up widths of the shown columns kept, then the columns fitted to the grid's
    // width in their proportions.
    void KeepColumnWidths(TDBTableView* AView, QList<std::pair<int, int>>& AWidths);
    static void FitColumns(TDBTableView* AView, const QList<std::pair<int, int>>& AWidths);

    std::unique_ptr<TPersonnelFX> FPersonnelFX;
    std::unique_ptr<TClientDataSet> FCLExportType;
    std::unique_ptr<TClientDataSet> FCLFileFormat;
    std::unique_ptr<TClientDataSet> FCLScheduleType;
    std::unique_ptr<TClientDataSet> FCLDateType;
    TReportAutomationReportTypeSet FRepAutSet;
    std::unique_ptr<TCustomerFX> FCustomerFX;
    QList<std::pair<int, QString>> FHotelItems;
    QList<std::pair<int, int>> FJobWidths;
    QList<std::pair<int, int>> FLogWidths;
    TAccessLevel fal = TAccessLevel::alNoAccess;
    TDateTime FToDate;
    TDateTime FFromDate;
    TDBGrid* FJobGrid;
    TDBGrid* FLogGrid;
    QStyledItemDelegate* FFTPDelegate;
    QStyledItemDelegate* FPatternDelegate;
    QStyledItemDelegate* FHotelsDelegate;
    QStyledItemDelegate* FCheckDelegate;
    QStyledItemDelegate* FRunDelegate;
    // Set once the hotel box is filled: its change reloads the list from then on.
    bool FHotelBoxBound = false;
};

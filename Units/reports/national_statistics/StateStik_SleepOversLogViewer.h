#pragma once
// TLogViewerFrm: the MDI child "Log Viewer" that the statistics window's "View log" opens: one
// hotel's submission-log rows of one kind of delivery (Danish statistics office, hostel
// association or Norwegian portal), newest first, with the user, the period and whether the
// delivery succeeded. For hostel association rows a right panel shows what the report held:
// its figures, its accommodations and its arrivals, a third of the panel each. For Norwegian
// rows "Check log" of the list's pop-up menu asks the portal for the current state of the
// first selected row's receipt. Read only.
#include "Units/shell/FormChildBase.h"

#include <memory>

class QAction;
class QMenu;
class QStyledItemDelegate;
class TClientDataSet;
class TDBGrid;
class TDBTableView;
class TDataSet;
class TDKStatSubmitLogXX;
class TNOStatIntegrationService;
class TValidateDataSet;

class TLogViewerFrm : public TFormChild {
    Q_OBJECT
public:
    static constexpr const char* ClassName = "TLogViewerFrm";
    // The list's column widths and the places of its columns.
    static constexpr int DateWidth = 80;
    static constexpr int UserWidth = 100;
    static constexpr int NarrowWidth = 50;

    explicit TLogViewerFrm(QWidget* AOwner = nullptr);
    ~TLogViewerFrm() override;

    // Binds the unit (a TDKStatSubmitLogXX) and sets the grids up for its kind of log.
    void SetXX(TBaseXX* AValue) override;
    TDKStatSubmitLogXX* GetDKStatSubmitLogXX() const;
    // The viewer never reports invalid data.
    bool HandleInvalidData(TDataSet* ADataSet, TValidateDataSet* AErrorDataSet);
    // Nothing to do: the rows are read when bound and when the hotel changes.
    void Refresh() {}

    // The unit takes the chosen hotel and reads its rows; the portal client of an earlier
    // receipt lookup goes with the hotel it was made for.
    void HotelBoxChange(QComboBox* Sender) override;
    // The right panel split: the detail and accommodation grids a third of its height each
    // (rounded), the arrival grid the rest.
    void FormResize();
    // The receipt lookup of the first selected row; nothing without a selection.
    void Checklog1Click();
    // The text a month column shows: the month's name in the interface language, empty
    // outside 1 to 12.
    static QString MonthText(const QString& AMonth);

    TDBTableView* cxGridListDBTableView1() const;
    TDBTableView* cxGridDetailDBTableView1() const;
    TDBTableView* cxGridAccommondationDBTableView1() const;
    TDBTableView* cxGridArrivalDBTableView1() const;
    QWidget *pnlList, *pnlRight;
    TDBGrid *cxGridList, *cxGridDetail, *cxGridAccoommondation, *cxGridArrival;
    QMenu* PopupMenu1;
    QAction* Checklog1;
    // The portal client of the receipt lookups; nullptr before the first.
    TNOStatIntegrationService* NOStatService() const { return FNOStat.get(); }

protected:
    // The screen binding: the right panel by the log kind, the datasets, the grids.
    void RefreshChild() override;
    void resizeEvent(QResizeEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    // The grids bound to the unit's datasets again and set up; the list's first row shown.
    void BindGrids();
    void SetupListView();
    void SetupDetailViews();
    // The manager's current log row follows the list's current row.
    void ListRowChanged();
    // The switch of the grids' editing: off also colours the window as the info background.
    void SetGridEditing(bool AEnable);

    TDKStatSubmitLogXX* FXXTyped = nullptr;
    // The rows the list shows: a second cursor on the manager's log rows, so that drawing the
    // list never moves the manager's current row.
    std::unique_ptr<TClientDataSet> FListRows;
    std::unique_ptr<TNOStatIntegrationService> FNOStat;
    QStyledItemDelegate *FMonthDelegate, *FSuccessDelegate;
    // The hotel box is filled before its change handler is connected.
    bool FHotelBoxConnected = false;
};

#pragma once
// TfrmBaseSearchResult: the base of every search result window, an MDI child that shows
// the rows the search manager found in a grid, lets the user choose the columns (the
// column chooser of the header's menu) and hands the chosen rows to the open events the
// criteria window received from its caller. It works on the criteria window's editing unit
// and never frees it. Concrete result windows supply their columns from a table of column
// definitions (FormatColumns calling FormatColumn per entry).
//
// The grid's layout is kept with the user's window settings; "VisibleColumns" and the
// "VisibleColumn<i>" sections name the shown columns' fields, which the manager reads to
// select only those columns before a result window exists.
#include "Units/search/SearchTL.h"
#include "Units/shell/FormChildBase.h"

#include <QPointer>

class QLabel;
class QMenu;
class TBaseSearchXX;
class TDBGrid;
class TDBTableView;
class TBooleanPanel;
class TSearchRowsModel;
class THotelCheckedComboBox;

class TfrmBaseSearchResult : public TTformBasePlan {
    Q_OBJECT
public:
    // A column of the grid. A grouped column (GroupIndex 0 or more) gathers the rows into
    // group rows by its values and leaves the body of the grid.
    struct TResultColumn {
        QString Name;
        QString FieldName;
        QString Caption;
        bool Visible = false;
        bool InChooser = true;
        int Tag = 0;
        int Width = 0;
        TSortOrder SortOrder = TSortOrder::sortNone;
        bool LockedWidth = false;
        int GroupIndex = -1;
    };

    // The tag of a lookup column.
    static constexpr int LookupColumnTag = 777;
    static const QString ViewName;   // "cxGridResultDBTableView1"

    explicit TfrmBaseSearchResult(QObject* AOwner);
    ~TfrmBaseSearchResult() override;

    // Every open result window, oldest first.
    static QList<TfrmBaseSearchResult*> Instances();
    // The first result window owned by AOwner; nullptr when none.
    static TfrmBaseSearchResult* Existing(QObject* AOwner);

    QObject* Owner() const { return FOwner; }
    TSearchMode SearchMode() const { return FSearchMode; }
    TBaseSearchXX* XX() const { return FSearchXX; }
    virtual void SetXX(TBaseSearchXX* Value);
    TRecentlyUsedObjectTypes ObjectType() const;
    bool AlwaysCloseForms() const { return FAlwaysCloseForms; }
    void SetAlwaysCloseForms(bool Value) { FAlwaysCloseForms = Value; }

    TOpenObjectEvent OpenObjectEvent;
    TOpenObjectExtEvent OpenObjectExtEvent;
    TOpenObjectMultiSelEvent OpenObjectMultiSelEvent;
    TOpenObjectEvent CopyObjectEvent;
    TNewObjectEvent NewObjectEvent;
    TOpenObjectEvent DeleteObjectEvent;
    TNotifyEvent CloseCriteriaFormEvent;

    // Runs the search again with the columns in view; true when rows were found.
    bool RefreshData(bool AGotoFirst);
    void SetMultiSelect(bool AValue);
    // The support login sees how long the search took in the caption.
    void SetTimeSpent(TDateTime ATimeSpent);
    // Hands the current row (or the chosen rows) to the open events; closes when due.
    virtual void OpenSelected();
    // Shows or hides a column as the column chooser does; a field the rows lack runs the
    // search again.
    void ShowColumn(const QString& AName, bool AVisible);
    // Groups by a column (AGroupIndex -1 ungroups).
    void SetColumnGroupIndex(const QString& AName, int AGroupIndex);
    // The name the layout is stored under: the window's name without an instance suffix.
    QString StorageName() const;

    // The grid's view: the rows of Model(), grouped by the grouped columns.
    TDBTableView* Grid() const { return FGrid; }
    TSearchRowsModel* Model() const { return FModel; }
    const QList<TResultColumn>& Columns() const { return FColumns; }
    const TResultColumn* Column(const QString& AName) const;
    // The columns the chooser offers.
    QStringList ChooserColumns() const;
    QMenu* ColumnChooser() const { return FChooser; }
    TBooleanPanel* BooleanPanel() const { return FBooleanPanel; }

    // --- the footer and typing in the grid
    // The footer counts the rows under the column of that field; empty: no count.
    void SetFooterSummaryCount(const QString& AFieldName);
    QLabel* FooterCount() const { return FFooterCount; }
    // Typing in the grid moves to the first row (in view order) whose text in that field's
    // column begins with what was typed, letter case aside; a key that matches no row starts
    // the text again. Empty: off.
    void SetIncrementalSearchField(const QString& AFieldName);
    QString IncrementalSearchText() const { return FIncrementalText; }

protected:
    void AfterConstruction() override;
    virtual void FormatColumns(bool AKeepLayout) = 0;
    virtual void AfterOpen() {}
    // Adds or updates the column of a definition; raises for a definition without field
    // name, or a lookup definition without its key.
    void FormatColumn(const TColumnProperty& AColumn, bool AVisible, bool AHidden, int AIndex, bool AKeepLayout);
    void SetFormComponents() override;
    void ReadProperties(TPropSaveFile& AFile, const QString& ASection) override;
    void SaveProperties(TPropSaveFile& AFile, const QString& ASection) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void UpdateFooter();
    // The row of the incremental text; false when none matches.
    bool FindIncremental(const QString& AText);
    // The model's columns, the view's hidden sections and its grouping from FColumns.
    void ApplyColumns();
    // The grouping the user chose in the header's menu, into FColumns.
    void GroupingChanged();
    // The record of a row of the view; -1 for a group row.
    int RecordOf(const QModelIndex& ARow) const;
    // The column shown first; -1 when none is.
    int FirstShownColumn() const;
    // What the group rows' indent takes of the first column shown: it comes on top of that
    // column's own width.
    int GroupIndent() const;
    bool FieldInRows(const TResultColumn& AColumn) const;
    QString VisibleFieldList();
    void ShowChooser(const QPoint& APos);
    int ColumnIndex(const QString& AName) const;
    bool KeyValues(int& AKey1, int& AKey2);

    QPointer<QObject> FOwner;
    TBaseSearchXX* FSearchXX = nullptr;
    QString FCaption;
    TSearchMode FSearchMode = TSearchMode::smSearch;
    bool FAlwaysCloseForms = false;
    bool FMultiSelect = false;
    QList<TResultColumn> FColumns;
    TDBGrid* FGridControl;
    TDBTableView* FGrid;
    TSearchRowsModel* FModel;
    QMenu* FChooser;
    QPointer<QMenu> FGroupingMenu;
    // Set while ApplyColumns gives the view its grouping.
    bool FApplyingGrouping = false;
    TBooleanPanel* FBooleanPanel;
    THotelCheckedComboBox* FHotelCheckedComboBox1;
    QLabel* FFooterCount;
    QString FFooterField;
    QString FIncrementalField;
    QString FIncrementalText;
};

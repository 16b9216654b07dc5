#pragma once
// A data grid over a dataset: a table model whose rows are the dataset's records and whose
// columns are bound to its fields by name, and a view with column captions, widths and
// visibility (hidden columns are also kept out of the column chooser), row selection,
// editing through the fields (read-only fields stay read-only), grouping by columns into
// group rows that expand and collapse, and footer summaries of columns (sum, count,
// average, minimum, maximum) over every record. The banded view adds bands: captions over
// runs of columns in a second header row. TDBGrid puts a view and its footer together.
// Header, band and footer cells can be drawn by a handler of the owner (its look: borders,
// frames), and the grid lines take a colour of their own.
//
// Rows are counted as the view shows them: group rows and the records of expanded groups,
// top to bottom. Records are counted in the dataset's order, whatever the grouping.
#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QString>
#include <QTreeView>
#include <QWidget>
#include <functional>
#include <map>
#include <set>
#include <vector>

class QMenu;
class TDataSet;
class TField;
class TGroupingProxyModel;
class Variant;

class TDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataSetModel(TDataSet* ADataSet, QObject* AParent = nullptr);
    TDataSet* DataSet() const { return FDataSet; }
    // Reads the dataset's records and fields again; every field gets its column back.
    void Refresh();
    TField* FieldOfColumn(int AColumn) const;
    int ColumnOfField(const QString& AFieldName) const;
    // Frees a column; the field stays in the dataset.
    void RemoveColumn(int AColumn);
    // The column shows (and sorts and groups by) the AListField of the lookup's row whose
    // AKeyField equals the cell's value; it is still edited as that value. Blank where no
    // row matches. A null lookup takes it off. The lookup outlives the model.
    void SetColumnLookup(int AColumn, TDataSet* ALookup, const QString& AKeyField, const QString& AListField);
    // The lookup's AListField for a key; empty when no row matches.
    QString LookupText(int AColumn, const Variant& AKey) const;

    int rowCount(const QModelIndex& AParent = {}) const override;
    int columnCount(const QModelIndex& AParent = {}) const override;
    QVariant data(const QModelIndex& AIndex, int ARole) const override;
    bool setData(const QModelIndex& AIndex, const QVariant& AValue, int ARole) override;
    Qt::ItemFlags flags(const QModelIndex& AIndex) const override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole) const override;
    bool setHeaderData(int ASection, Qt::Orientation AOrientation, const QVariant& AValue, int ARole) override;

private:
    struct TColumn {
        int FieldIndex = -1;
        QString Caption;
        Qt::Alignment HeaderAlignment;
        TDataSet* Lookup = nullptr;
        QString LookupKey, LookupList;
    };
    // Moves the dataset to a row; the cursor is left there (the grid's focused record).
    bool GotoRow(int ARow) const;

    TDataSet* FDataSet;
    int FRows = 0;
    std::vector<TColumn> FColumns;
};

// A header, band or footer cell as the view is about to draw it. A custom drawing handler
// may change it (take its borders off, say) and leave the drawing to the view, or draw the
// cell itself and set Done.
struct TGridCellDraw {
    QRect Bounds;
    QString Text;
    Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QColor Color;   // the background
    QColor TextColor;
    QFont Font;
    bool MultiLine = false;
    bool Borders = true;
    bool Done = false;
};
using TGridCellDrawEvent = std::function<void(QPainter& APainter, TGridCellDraw& ACell)>;

// The grid's painter: a cell's background and its text (no borders).
void DrawGridCellContent(QPainter& APainter, const TGridCellDraw& ACell);

enum class TSummaryKind { skSum, skCount, skAverage, skMin, skMax };

struct TFooterSummaryItem {
    QString FieldName;
    TSummaryKind Kind = TSummaryKind::skSum;
    QString Format;   // a FormatFloat mask; empty: as the number prints
};

class TDBTableView : public QTreeView {
    Q_OBJECT
public:
    explicit TDBTableView(QWidget* AParent = nullptr);
    // edit(index) stays callable beside the override below.
    using QAbstractItemView::edit;
    void SetDataSet(TDataSet* ADataSet);
    // Rows from a table model of the owner's (its columns its own) instead of a dataset's
    // fields; the view does not own it. Footer summaries need a dataset and stay empty.
    void SetSourceModel(QAbstractItemModel* AModel);
    // The dataset's model; nullptr over an owner's model.
    TDataSetModel* DataModel() const { return FModel; }
    TGroupingProxyModel* GroupModel() const { return FGroups; }

    // The column bound to a field; -1 when there is none.
    int ColumnOfField(const QString& AFieldName) const;
    // Kept out of the column chooser as well as hidden.
    bool ColumnHidden(int AColumn) const;
    void SetColumnHidden(int AColumn, bool AHidden);
    bool ColumnEditable(int AColumn) const;
    void SetColumnEditable(int AColumn, bool AEditable);
    // The column edited with a drop-down of the lookup's rows (their AListField shown, their
    // AKeyField written) and shown as the chosen row's AListField, the drop-down button
    // drawn on every cell. A null lookup takes it off.
    void SetColumnLookup(int AColumn, TDataSet* ALookup, const QString& AKeyField, const QString& AListField);
    // The records ordered by these columns (inside their groups), the first first.
    void SetSortColumns(const std::vector<std::pair<int, Qt::SortOrder>>& AColumns);
    // Whether the user may group by the column.
    bool ColumnGrouping(int AColumn) const;
    void SetColumnGrouping(int AColumn, bool AAllowed);
    // Frees every column bound to a nested dataset field.
    void RemoveDataSetColumns();

    // --- grouping
    // The column's place among the grouped columns; -1 when not grouped. Setting -1 ungroups
    // it; a place beyond the last appends it.
    int ColumnGroupIndex(int AColumn) const;
    void SetColumnGroupIndex(int AColumn, int AGroupIndex);
    int GroupingCount() const;
    bool IsGroupRow(const QModelIndex& AIndex) const;
    // 0 for the outermost group rows (and every record of an ungrouped view).
    int RowLevel(const QModelIndex& AIndex) const;
    // The rows in view, top to bottom (column 0).
    QModelIndexList VisibleRows() const;
    // The index of a row among VisibleRows(); -1 when it is not in view.
    int VisibleRowIndex(const QModelIndex& AIndex) const;
    // The record of a row; -1 for a group row.
    int RecordIndex(const QModelIndex& AIndex) const;
    // The row of a record (in view or inside a collapsed group).
    QModelIndex RecordRow(int ARecordIndex, int AColumn = 0) const;
    void FullExpand();
    void FullCollapse();
    // The header's menu for a column: grouping by it (where the column allows it), taking it
    // out of the grouping, expanding and collapsing every group. The caller owns the menu.
    QMenu* HeaderMenu(int AColumn);
    // Selects the row among VisibleRows() (and only it).
    void selectRow(int ARow);
    int SelectedRowCount() const;

    // --- footer
    const std::vector<TFooterSummaryItem>& FooterSummary() const { return FSummary; }
    void AddFooterSummaryItem(const TFooterSummaryItem& AItem);
    void ClearFooterSummary();
    // The footer value of a summary item over every record.
    QVariant SummaryValue(int AIndex) const;
    // The value as the footer shows it (with the item's format).
    QString SummaryText(int AIndex) const;

    // --- look
    // Lines between rows and columns in this colour; none while it is invalid.
    QColor GridLineColor() const { return FGridLineColor; }
    void SetGridLineColor(const QColor& AColor);
    // Custom drawing of the column headers' cells and the footer's cells.
    TGridCellDrawEvent OnCustomDrawColumnHeader;
    TGridCellDrawEvent OnCustomDrawFooterCell;

signals:
    void FooterSummaryChanged();
    // The grouped columns changed (by the program or the header's menu).
    void GroupingChanged();

protected:
    // A derived view with its own header sets it before the data.
    void SetHeader(QHeaderView* AHeader);
    // A column made read-only opens no editor.
    bool edit(const QModelIndex& AIndex, EditTrigger ATrigger, QEvent* AEvent) override;
    void drawRow(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override;

private:
    void ApplyGrouping(std::vector<int> AColumns);
    void RestoreExpanded();
    // A row's bottom line and, for a record, the lines right of its cells.
    void DrawGridLines(QPainter& APainter, const QRect& ARow, bool ACells) const;
    bool ValidColumn(int AColumn) const { return AColumn >= 0 && FSource && AColumn < FSource->columnCount(); }
    // The grouping over a new source; the old models go.
    void UseSource(QAbstractItemModel* ASource, TDataSetModel* AOwnModel);

    TDataSetModel* FModel = nullptr;
    QAbstractItemModel* FSource = nullptr;
    TGroupingProxyModel* FGroups = nullptr;
    std::vector<TFooterSummaryItem> FSummary;
    std::set<int> FHiddenInChooser;
    std::set<int> FReadOnlyColumns;
    std::set<int> FNoGrouping;
    std::map<int, QAbstractItemDelegate*> FLookupDelegates;
    // The expanded groups by their values from the outermost down, kept over a reload.
    std::set<QStringList> FExpanded;
    bool FRestoring = false;
    int FKeptRecord = -1, FKeptColumn = -1;
    QColor FGridLineColor;
};

// The column header of a data grid: its sections drawn by the view's header handler when
// it has one.
class TGridHeaderView : public QHeaderView {
    Q_OBJECT
public:
    explicit TGridHeaderView(QWidget* AParent = nullptr);

protected:
    void paintSection(QPainter* APainter, const QRect& ARect, int ALogicalIndex) const override;
    // The cell of a section as the header would draw it.
    TGridCellDraw SectionCell(const QRect& ARect, int ALogicalIndex) const;
    // The view the header stands on; nullptr before it is set on one.
    const TDBTableView* View() const;
};

// A header of two rows: the bands' captions above the columns' own.
class TBandedHeaderView : public TGridHeaderView {
    Q_OBJECT
public:
    explicit TBandedHeaderView(QWidget* AParent = nullptr);
    std::vector<QString> Bands;
    // How each band's caption stands in its cell.
    std::vector<Qt::Alignment> BandAlignments;
    // The band of a column; -1 when it stands in none.
    std::vector<int> ColumnBands;
    // Custom drawing of the bands' cells.
    TGridCellDrawEvent OnCustomDrawBandHeader;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void paintSection(QPainter* APainter, const QRect& ARect, int ALogicalIndex) const override;
};

class TDBBandedTableView : public TDBTableView {
    Q_OBJECT
public:
    explicit TDBBandedTableView(QWidget* AParent = nullptr);
    int AddBand(const QString& ACaption);
    int BandCount() const { return int(FHeader->Bands.size()); }
    QString BandCaption(int ABand) const;
    // -1 takes the column out of every band.
    void SetColumnBand(int AColumn, int ABand);
    int ColumnBand(int AColumn) const;
    // A band's caption is centred until told otherwise.
    Qt::Alignment BandAlignment(int ABand) const;
    void SetBandAlignment(int ABand, Qt::Alignment AAlignment);
    const TGridCellDrawEvent& OnCustomDrawBandHeader() const { return FHeader->OnCustomDrawBandHeader; }
    void SetOnCustomDrawBandHeader(TGridCellDrawEvent AHandler);

private:
    TBandedHeaderView* FHeader;
};

// The footer under a view: each summary item's text in its field's column, following the
// columns as they are sized, moved, hidden and scrolled.
class TDBGridFooter : public QWidget {
    Q_OBJECT
public:
    explicit TDBGridFooter(TDBTableView* AView, QWidget* AParent = nullptr);
    // The summary texts in the columns now shown, left to right: (column, text).
    std::vector<std::pair<int, QString>> Cells() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* AEvent) override;

private:
    TDBTableView* FView;
};

// A grid: a (banded) view with its footer, shown while the view has summary items.
class TDBGrid : public QWidget {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget* AParent = nullptr, bool ABanded = false);
    TDBTableView* View() const { return FView; }
    TDBGridFooter* Footer() const { return FFooter; }

private:
    TDBTableView* FView;
    TDBGridFooter* FFooter;
};

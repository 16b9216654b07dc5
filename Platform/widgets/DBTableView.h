#pragma once
// A data grid over a dataset: a table model whose rows are the dataset's records and whose
// columns are bound to its fields by name, and a view with column captions, widths and
// visibility (hidden columns are also kept out of the column chooser), row selection,
// editing through the fields (read-only fields stay read-only) and footer summaries of
// columns (sum, count, average, minimum, maximum) over every row.
#include <QAbstractTableModel>
#include <QTableView>
#include <QString>
#include <vector>

class QLabel;
class QHBoxLayout;
class TDataSet;
class TField;

class TDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataSetModel(TDataSet* ADataSet, QObject* AParent = nullptr);
    TDataSet* DataSet() const { return FDataSet; }
    // Reads the dataset's records and fields again.
    void Refresh();
    TField* FieldOfColumn(int AColumn) const;
    int ColumnOfField(const QString& AFieldName) const;

    int rowCount(const QModelIndex& AParent = {}) const override;
    int columnCount(const QModelIndex& AParent = {}) const override;
    QVariant data(const QModelIndex& AIndex, int ARole) const override;
    bool setData(const QModelIndex& AIndex, const QVariant& AValue, int ARole) override;
    Qt::ItemFlags flags(const QModelIndex& AIndex) const override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole) const override;
    bool setHeaderData(int ASection, Qt::Orientation AOrientation, const QVariant& AValue, int ARole) override;

private:
    // Moves the dataset to a row; the cursor is left there (the grid's focused record).
    bool GotoRow(int ARow) const;

    TDataSet* FDataSet;
    int FRows = 0;
    std::vector<QString> FCaptions;
    std::vector<Qt::Alignment> FHeaderAlignments;
};

enum class TSummaryKind { skSum, skCount, skAverage, skMin, skMax };

struct TFooterSummaryItem {
    QString FieldName;
    TSummaryKind Kind = TSummaryKind::skSum;
    QString Format;   // a FormatFloat mask; empty: as the number prints
};

class TDBTableView : public QTableView {
    Q_OBJECT
public:
    explicit TDBTableView(QWidget* AParent = nullptr);
    void SetDataSet(TDataSet* ADataSet);
    TDataSetModel* DataModel() const { return FModel; }

    // The column bound to a field; -1 when there is none.
    int ColumnOfField(const QString& AFieldName) const;
    // Kept out of the column chooser as well as hidden.
    bool ColumnHidden(int AColumn) const;
    void SetColumnHidden(int AColumn, bool AHidden);
    bool ColumnEditable(int AColumn) const;
    void SetColumnEditable(int AColumn, bool AEditable);
    bool ColumnGrouping(int AColumn) const;
    void SetColumnGrouping(int AColumn, bool AAllowed);

    std::vector<TFooterSummaryItem>& FooterSummary() { return FSummary; }
    // The footer value of a summary item (over every row).
    QVariant SummaryValue(int AIndex) const;
    int SelectedRowCount() const;

private:
    TDataSetModel* FModel = nullptr;
    std::vector<TFooterSummaryItem> FSummary;
    std::vector<bool> FHiddenInChooser;
    std::vector<bool> FReadOnlyColumns;
    std::vector<bool> FNoGrouping;
};

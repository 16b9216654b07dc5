#pragma once
// TDataSetModel: a table model over a dataset for a QTableView: one model column per
// column the owner names (by field name; a name the dataset lacks shows empty cells), one
// row per record. The rows are read when the model is reset (after the dataset was opened
// again), so that scrolling the view never moves the dataset's cursor; SyncCursor moves the
// cursor to a view row when the owner needs the record itself.
#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

class TDataSet;

class TDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataSetModel(QObject* AParent = nullptr);

    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* ADataSet);
    // The field each model column shows, and its header caption.
    void SetColumns(const QStringList& AFieldNames, const QStringList& ACaptions);
    QStringList FieldNames() const { return FFieldNames; }
    // Reads the records again.
    void Reload();
    // Moves the dataset to the record of a view row; false without one.
    bool SyncCursor(int ARow) const;

    int rowCount(const QModelIndex& AParent = {}) const override;
    int columnCount(const QModelIndex& AParent = {}) const override;
    QVariant data(const QModelIndex& AIndex, int ARole = Qt::DisplayRole) const override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole = Qt::DisplayRole) const override;

private:
    void ReadRows();

    TDataSet* FDataSet = nullptr;
    QStringList FFieldNames;
    QStringList FCaptions;
    QVector<QStringList> FRows;
    QVector<bool> FNumeric;
};

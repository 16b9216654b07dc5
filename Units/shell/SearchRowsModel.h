#pragma once
// TSearchRowsModel: the result grid's table model over the search manager's rows: one
// model column per column the result window defines (by field name; a field the rows lack
// until the search runs again with it shows empty cells), one row per record. The rows are
// read when the model is reset (after the rows were opened again), so that scrolling the
// view never moves the dataset's cursor; SyncCursor moves the cursor to a view row when the
// window needs the record itself.
#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>
#include <functional>

class TDataSet;

class TSearchRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TSearchRowsModel(QObject* AParent = nullptr);

    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* ADataSet);
    // The field each model column shows, and its header caption.
    void SetColumns(const QStringList& AFieldNames, const QStringList& ACaptions);
    QStringList FieldNames() const { return FFieldNames; }
    // Reads the records again.
    void Reload();
    // How a column shows a field's text (a stored date text as a date, say); read with the
    // records.
    using TTextFormat = std::function<QString(const QString& AFieldName, const QString& AText)>;
    void SetTextFormat(TTextFormat AFormat) { FTextFormat = std::move(AFormat); }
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
    TTextFormat FTextFormat;
};

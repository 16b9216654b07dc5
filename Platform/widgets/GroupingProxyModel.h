#pragma once
// TGroupingProxyModel: a flat table shown as a tree of group rows. Grouped by one or more
// columns, the rows are sorted by those columns' values (stable, so records keep their
// order inside a group) and every run of equal values becomes a group row whose children
// are the groups of the next column or, below the last, the records. Without grouped
// columns it is the flat table. Sort columns order the records (inside their group) by
// their values, each ascending or descending; without them records keep the source order. Group rows carry "Caption : value" in every column, so a
// view that spans the first column shows the text whichever column is first on screen.
#include <QAbstractProxyModel>
#include <QStringList>
#include <memory>
#include <vector>

class TGroupingProxyModel : public QAbstractProxyModel {
    Q_OBJECT
public:
    // The source's sort value of a cell (numbers as numbers); DisplayRole when it gives none.
    static constexpr int SortValueRole = Qt::UserRole + 0x40;

    explicit TGroupingProxyModel(QObject* AParent = nullptr);
    ~TGroupingProxyModel() override;

    void setSourceModel(QAbstractItemModel* ASourceModel) override;

    // The source columns grouped by, outermost first.
    const std::vector<int>& GroupColumns() const { return FGroupColumns; }
    void SetGroupColumns(std::vector<int> AColumns);

    struct TSortColumn {
        int Column = -1;
        Qt::SortOrder Order = Qt::AscendingOrder;
    };
    // The source columns the records are sorted by, the first first.
    const std::vector<TSortColumn>& SortColumns() const { return FSortColumns; }
    void SetSortColumns(std::vector<TSortColumn> AColumns);

    bool IsGroupRow(const QModelIndex& AIndex) const;
    // 0 for the outermost groups and the records of an ungrouped table.
    int RowLevel(const QModelIndex& AIndex) const;
    // The source row of a record; -1 for a group row.
    int SourceRow(const QModelIndex& AIndex) const;
    // The groups' values from the outermost down to the row; empty for a record.
    QStringList GroupPath(const QModelIndex& AIndex) const;

    QModelIndex mapToSource(const QModelIndex& AProxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& ASourceIndex) const override;
    QModelIndex index(int ARow, int AColumn, const QModelIndex& AParent = {}) const override;
    QModelIndex parent(const QModelIndex& AChild) const override;
    int rowCount(const QModelIndex& AParent = {}) const override;
    int columnCount(const QModelIndex& AParent = {}) const override;
    bool hasChildren(const QModelIndex& AParent = {}) const override;
    QVariant data(const QModelIndex& AIndex, int ARole) const override;
    Qt::ItemFlags flags(const QModelIndex& AIndex) const override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole) const override;

private:
    struct TNode;
    TNode* NodeOf(const QModelIndex& AIndex) const;
    void Rebuild();
    void SourceDataChanged(const QModelIndex& ATopLeft, const QModelIndex& ABottomRight, const QList<int>& ARoles);

    // Whether an edit of the column moves rows: it is grouped or sorted by.
    bool Orders(int AColumn) const;

    std::vector<int> FGroupColumns;
    std::vector<TSortColumn> FSortColumns;
    std::unique_ptr<TNode> FRoot;
    std::vector<TNode*> FNodeOfSourceRow;
    std::vector<QMetaObject::Connection> FConnections;
};

#include "Platform/widgets/GroupingProxyModel.h"

#include <algorithm>
#include <numeric>

struct TGroupingProxyModel::TNode {
    TNode* Parent = nullptr;
    int Row = 0;
    int Level = 0;
    int SourceRow = -1;   // -1: a group row
    QString Text;         // a group row's "Caption : value"
    QString Value;        // a group row's value as shown
    std::vector<std::unique_ptr<TNode>> Children;
};

namespace {

// Null first, numbers by value, text without regard to case.
int CompareValues(const QVariant& A, const QVariant& B)
{
    if (!A.isValid() || !B.isValid())
        return int(A.isValid()) - int(B.isValid());
    bool numA = false, numB = false;
    const double a = A.toDouble(&numA), b = B.toDouble(&numB);
    if (numA && numB && A.typeId() != QMetaType::QString && B.typeId() != QMetaType::QString)
        return a < b ? -1 : (a > b ? 1 : 0);
    return A.toString().compare(B.toString(), Qt::CaseInsensitive);
}

}   // namespace

TGroupingProxyModel::TGroupingProxyModel(QObject* AParent)
    : QAbstractProxyModel(AParent), FRoot(std::make_unique<TNode>())
{
}

TGroupingProxyModel::~TGroupingProxyModel() = default;

void TGroupingProxyModel::setSourceModel(QAbstractItemModel* ASourceModel)
{
    beginResetModel();
    for (const auto& c : FConnections)
        disconnect(c);
    FConnections.clear();
    QAbstractProxyModel::setSourceModel(ASourceModel);
    FGroupColumns.clear();
    FSortColumns.clear();
    if (ASourceModel) {
        // Any change of shape regroups; a plain edit only does when it touches a grouped column.
        const auto regroup = [this] {
            beginResetModel();
            Rebuild();
            endResetModel();
        };
        FConnections = {
            connect(ASourceModel, &QAbstractItemModel::modelReset, this, regroup),
            connect(ASourceModel, &QAbstractItemModel::layoutChanged, this, regroup),
            connect(ASourceModel, &QAbstractItemModel::rowsInserted, this, regroup),
            connect(ASourceModel, &QAbstractItemModel::rowsRemoved, this, regroup),
            connect(ASourceModel, &QAbstractItemModel::columnsInserted, this, regroup),
            connect(ASourceModel, &QAbstractItemModel::columnsRemoved, this, regroup),
            connect(ASourceModel, &QAbstractItemModel::dataChanged, this, &TGroupingProxyModel::SourceDataChanged),
            connect(ASourceModel, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged),
        };
    }
    Rebuild();
    endResetModel();
}

void TGroupingProxyModel::SetGroupColumns(std::vector<int> AColumns)
{
    beginResetModel();
    FGroupColumns = std::move(AColumns);
    Rebuild();
    endResetModel();
}

void TGroupingProxyModel::SetSortColumns(std::vector<TSortColumn> AColumns)
{
    beginResetModel();
    FSortColumns = std::move(AColumns);
    Rebuild();
    endResetModel();
}

bool TGroupingProxyModel::Orders(int AColumn) const
{
    return std::find(FGroupColumns.begin(), FGroupColumns.end(), AColumn) != FGroupColumns.end()
           || std::any_of(FSortColumns.begin(), FSortColumns.end(), [AColumn](const TSortColumn& A) { return A.Column == AColumn; });
}

void TGroupingProxyModel::Rebuild()
{
    FRoot = std::make_unique<TNode>();
    FNodeOfSourceRow.clear();
    QAbstractItemModel* source = sourceModel();
    if (!source)
        return;
    const int rows = source->rowCount();
    const int columns = source->columnCount();
    FGroupColumns.erase(std::remove_if(FGroupColumns.begin(), FGroupColumns.end(),
                                       [columns](int c) { return c < 0 || c >= columns; }),
                        FGroupColumns.end());
    FSortColumns.erase(std::remove_if(FSortColumns.begin(), FSortColumns.end(),
                                      [columns](const TSortColumn& A) { return A.Column < 0 || A.Column >= columns; }),
                       FSortColumns.end());
    const std::size_t levels = FGroupColumns.size();
    // The keys of a row: the grouped columns' values, then the sort columns'.
    std::vector<int> keyColumns = FGroupColumns;
    std::vector<bool> descending(levels, false);
    for (const TSortColumn& sort : FSortColumns) {
        keyColumns.push_back(sort.Column);
        descending.push_back(sort.Order == Qt::DescendingOrder);
    }
    const std::size_t keyCount = keyColumns.size();

    // Every row's keys, read once.
    std::vector<std::vector<QVariant>> keys(static_cast<std::size_t>(rows), std::vector<QVariant>(keyCount));
    for (int r = 0; r < rows; ++r)
        for (std::size_t l = 0; l < keyCount; ++l) {
            const QModelIndex cell = source->index(r, keyColumns[l]);
            QVariant v = source->data(cell, SortValueRole);
            keys[std::size_t(r)][l] = v.isValid() || source->data(cell, Qt::DisplayRole).toString().isEmpty()
                                          ? v
                                          : source->data(cell, Qt::DisplayRole);
        }
    std::vector<int> order(static_cast<std::size_t>(rows));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (std::size_t l = 0; l < keyCount; ++l)
            if (const int c = CompareValues(keys[std::size_t(a)][l], keys[std::size_t(b)][l]))
                return descending[l] ? c > 0 : c < 0;
        return false;
    });

    FNodeOfSourceRow.assign(std::size_t(rows), nullptr);
    // Builds the children of a node from the rows order[from, to) at a level.
    const auto build = [&](auto&& self, TNode* AParent, std::size_t from, std::size_t to, std::size_t level) -> void {
        if (level == levels) {
            for (std::size_t i = from; i < to; ++i) {
                auto node = std::make_unique<TNode>();
                node->Parent = AParent;
                node->Row = int(AParent->Children.size());
                node->Level = int(level);
                node->SourceRow = order[i];
                FNodeOfSourceRow[std::size_t(order[i])] = node.get();
                AParent->Children.push_back(std::move(node));
            }
            return;
        }
        const int column = FGroupColumns[level];
        const QString caption = source->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        std::size_t i = from;
        while (i < to) {
            std::size_t j = i + 1;
            while (j < to && CompareValues(keys[std::size_t(order[i])][level], keys[std::size_t(order[j])][level]) == 0)
                ++j;
            auto group = std::make_unique<TNode>();
            group->Parent = AParent;
            group->Row = int(AParent->Children.size());
            group->Level = int(level);
            group->Value = source->data(source->index(order[i], column), Qt::DisplayRole).toString();
            group->Text = caption + QStringLiteral(" : ") + group->Value;
            self(self, group.get(), i, j, level + 1);
            AParent->Children.push_back(std::move(group));
            i = j;
        }
    };
    build(build, FRoot.get(), 0, std::size_t(rows), 0);
}

void TGroupingProxyModel::SourceDataChanged(const QModelIndex& ATopLeft, const QModelIndex& ABottomRight,
                                            const QList<int>& ARoles)
{
    for (int column = ATopLeft.column(); column <= ABottomRight.column(); ++column)
        if (Orders(column)) {
            beginResetModel();
            Rebuild();
            endResetModel();
            return;
        }
    for (int r = ATopLeft.row(); r <= ABottomRight.row(); ++r) {
        const QModelIndex left = mapFromSource(sourceModel()->index(r, ATopLeft.column()));
        if (left.isValid())
            emit dataChanged(left, left.siblingAtColumn(ABottomRight.column()), ARoles);
    }
}

TGroupingProxyModel::TNode* TGroupingProxyModel::NodeOf(const QModelIndex& AIndex) const
{
    if (!AIndex.isValid())
        return FRoot.get();
    auto* parent = static_cast<TNode*>(AIndex.internalPointer());
    return parent->Children[std::size_t(AIndex.row())].get();
}

bool TGroupingProxyModel::IsGroupRow(const QModelIndex& AIndex) const
{
    return AIndex.isValid() && AIndex.model() == this && NodeOf(AIndex)->SourceRow < 0;
}

int TGroupingProxyModel::RowLevel(const QModelIndex& AIndex) const
{
    return AIndex.isValid() && AIndex.model() == this ? NodeOf(AIndex)->Level : 0;
}

int TGroupingProxyModel::SourceRow(const QModelIndex& AIndex) const
{
    return AIndex.isValid() && AIndex.model() == this ? NodeOf(AIndex)->SourceRow : -1;
}

QStringList TGroupingProxyModel::GroupPath(const QModelIndex& AIndex) const
{
    QStringList path;
    if (!IsGroupRow(AIndex))
        return path;
    for (const TNode* n = NodeOf(AIndex); n && n != FRoot.get(); n = n->Parent)
        path.prepend(n->Value);
    return path;
}

QModelIndex TGroupingProxyModel::mapToSource(const QModelIndex& AProxyIndex) const
{
    const int row = SourceRow(AProxyIndex);
    return row < 0 || !sourceModel() ? QModelIndex() : sourceModel()->index(row, AProxyIndex.column());
}

QModelIndex TGroupingProxyModel::mapFromSource(const QModelIndex& ASourceIndex) const
{
    if (!ASourceIndex.isValid() || std::size_t(ASourceIndex.row()) >= FNodeOfSourceRow.size())
        return {};
    const TNode* node = FNodeOfSourceRow[std::size_t(ASourceIndex.row())];
    return node ? createIndex(node->Row, ASourceIndex.column(), node->Parent) : QModelIndex();
}

QModelIndex TGroupingProxyModel::index(int ARow, int AColumn, const QModelIndex& AParent) const
{
    TNode* parent = NodeOf(AParent);
    if (ARow < 0 || std::size_t(ARow) >= parent->Children.size() || AColumn < 0 || AColumn >= columnCount())
        return {};
    return createIndex(ARow, AColumn, parent);
}

QModelIndex TGroupingProxyModel::parent(const QModelIndex& AChild) const
{
    if (!AChild.isValid())
        return {};
    auto* parent = static_cast<TNode*>(AChild.internalPointer());
    return parent == FRoot.get() ? QModelIndex() : createIndex(parent->Row, 0, parent->Parent);
}

int TGroupingProxyModel::rowCount(const QModelIndex& AParent) const
{
    if (AParent.isValid() && AParent.column() != 0)
        return 0;
    return int(NodeOf(AParent)->Children.size());
}

int TGroupingProxyModel::columnCount(const QModelIndex&) const
{
    return sourceModel() ? sourceModel()->columnCount() : 0;
}

bool TGroupingProxyModel::hasChildren(const QModelIndex& AParent) const
{
    return rowCount(AParent) > 0;
}

QVariant TGroupingProxyModel::data(const QModelIndex& AIndex, int ARole) const
{
    if (!AIndex.isValid())
        return {};
    const TNode* node = NodeOf(AIndex);
    if (node->SourceRow >= 0)
        return sourceModel()->data(mapToSource(AIndex), ARole);
    switch (ARole) {
    case Qt::DisplayRole:
        return node->Text;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

Qt::ItemFlags TGroupingProxyModel::flags(const QModelIndex& AIndex) const
{
    if (!AIndex.isValid())
        return Qt::NoItemFlags;
    if (IsGroupRow(AIndex))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return sourceModel()->flags(mapToSource(AIndex));
}

QVariant TGroupingProxyModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const
{
    return sourceModel() ? sourceModel()->headerData(ASection, AOrientation, ARole) : QVariant();
}

#include "Platform/widgets/DBTableView.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/GroupingProxyModel.h"
#include "Platform/widgets/LookupComboDelegate.h"

#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <QStyleOptionHeader>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <map>
#include <memory>

namespace {

bool NumericField(const TField* AField)
{
    switch (AField->DataType()) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd:
    case TFieldType::ftLargeint:
    case TFieldType::ftAutoInc:
        return true;
    default:
        return false;
    }
}

bool OrderedByNumber(const TField* AField)
{
    switch (AField->DataType()) {
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
    case TFieldType::ftTimeStamp:
    case TFieldType::ftBoolean:
        return true;
    default:
        return NumericField(AField);
    }
}

// The text of a drawn cell keeps this far from its left and right edges.
constexpr int CellTextPadding = 4;

// A cell drawn by the view after its handler had its say: content, then its borders.
void DrawCellWithFrame(QPainter& APainter, const TGridCellDraw& ACell, const QColor& AFrame)
{
    DrawGridCellContent(APainter, ACell);
    if (!ACell.Borders)
        return;
    APainter.save();
    APainter.setPen(AFrame);
    APainter.setBrush(Qt::NoBrush);
    APainter.drawRect(ACell.Bounds.adjusted(0, 0, -1, -1));
    APainter.restore();
}

// Column numbers above a freed column move one down.
void ShiftAfterRemoval(std::set<int>& AColumns, int ARemoved)
{
    std::set<int> shifted;
    for (int c : AColumns)
        if (c != ARemoved)
            shifted.insert(c > ARemoved ? c - 1 : c);
    AColumns.swap(shifted);
}

}   // namespace

void DrawGridCellContent(QPainter& APainter, const TGridCellDraw& ACell)
{
    APainter.save();
    if (ACell.Color.isValid())
        APainter.fillRect(ACell.Bounds, ACell.Color);
    if (ACell.TextColor.isValid())
        APainter.setPen(ACell.TextColor);
    APainter.setFont(ACell.Font);
    const int flags = int(ACell.Alignment) | (ACell.MultiLine ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine));
    APainter.drawText(ACell.Bounds.adjusted(CellTextPadding, 0, -CellTextPadding, 0), flags, ACell.Text);
    APainter.restore();
}

TDataSetModel::TDataSetModel(TDataSet* ADataSet, QObject* AParent) : QAbstractTableModel(AParent), FDataSet(ADataSet)
{
    Refresh();
}

void TDataSetModel::Refresh()
{
    beginResetModel();
    FRows = FDataSet && FDataSet->Active() ? FDataSet->RecordCount() : 0;
    const int fields = FDataSet ? FDataSet->FieldCount() : 0;
    FColumns.assign(std::size_t(fields), TColumn());
    for (int c = 0; c < fields; ++c) {
        TColumn& column = FColumns[std::size_t(c)];
        column.FieldIndex = c;
        column.Caption = FDataSet->Fields(c)->FieldName();
        column.HeaderAlignment = NumericField(FDataSet->Fields(c)) ? Qt::AlignRight | Qt::AlignVCenter
                                                                    : Qt::AlignLeft | Qt::AlignVCenter;
    }
    endResetModel();
}

TField* TDataSetModel::FieldOfColumn(int AColumn) const
{
    if (!FDataSet || AColumn < 0 || std::size_t(AColumn) >= FColumns.size())
        return nullptr;
    const int field = FColumns[std::size_t(AColumn)].FieldIndex;
    return field < FDataSet->FieldCount() ? FDataSet->Fields(field) : nullptr;
}

int TDataSetModel::ColumnOfField(const QString& AFieldName) const
{
    for (int c = 0; c < int(FColumns.size()); ++c)
        if (const TField* field = FieldOfColumn(c); field && field->FieldName().compare(AFieldName, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void TDataSetModel::SetColumnLookup(int AColumn, TDataSet* ALookup, const QString& AKeyField, const QString& AListField)
{
    if (AColumn < 0 || std::size_t(AColumn) >= FColumns.size())
        return;
    TColumn& column = FColumns[std::size_t(AColumn)];
    column.Lookup = ALookup;
    column.LookupKey = ALookup ? AKeyField : QString();
    column.LookupList = ALookup ? AListField : QString();
    if (FRows > 0)
        emit dataChanged(index(0, AColumn), index(FRows - 1, AColumn));
}

QString TDataSetModel::LookupText(int AColumn, const Variant& AKey) const
{
    if (AColumn < 0 || std::size_t(AColumn) >= FColumns.size())
        return {};
    const TColumn& column = FColumns[std::size_t(AColumn)];
    if (!column.Lookup || !column.Lookup->Active() || AKey.IsNull())
        return {};
    const Variant found = column.Lookup->Lookup(column.LookupKey, AKey, column.LookupList);
    return found.IsNull() ? QString() : found.AsString();
}

void TDataSetModel::RemoveColumn(int AColumn)
{
    if (AColumn < 0 || std::size_t(AColumn) >= FColumns.size())
        return;
    beginRemoveColumns({}, AColumn, AColumn);
    FColumns.erase(FColumns.begin() + AColumn);
    endRemoveColumns();
}

int TDataSetModel::rowCount(const QModelIndex& AParent) const
{
    return AParent.isValid() ? 0 : FRows;
}

int TDataSetModel::columnCount(const QModelIndex& AParent) const
{
    return AParent.isValid() ? 0 : int(FColumns.size());
}

bool TDataSetModel::GotoRow(int ARow) const
{
    if (!FDataSet || !FDataSet->Active() || ARow < 0 || ARow >= FRows)
        return false;
    if (FDataSet->RecNo() != ARow + 1)
        FDataSet->SetRecNo(ARow + 1);
    return true;
}

QVariant TDataSetModel::data(const QModelIndex& AIndex, int ARole) const
{
    TField* field = FieldOfColumn(AIndex.column());
    if (!field || !GotoRow(AIndex.row()))
        return {};
    const TColumn& column = FColumns[std::size_t(AIndex.column())];
    // A lookup's text reads as text, whatever the key's type.
    if (column.Lookup && ARole == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (column.Lookup && (ARole == Qt::DisplayRole || ARole == TGroupingProxyModel::SortValueRole)) {
        if (field->IsNull())
            return ARole == Qt::DisplayRole ? QVariant(QString()) : QVariant();
        return LookupText(AIndex.column(), field->AsVariant());
    }
    switch (ARole) {
    case Qt::DisplayRole:
        return field->DisplayText();
    case Qt::EditRole:
        return field->Text();
    case Qt::TextAlignmentRole:
        return int(NumericField(field) ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    case TGroupingProxyModel::SortValueRole:
        if (field->IsNull())
            return {};
        return OrderedByNumber(field) ? QVariant(field->AsFloat()) : QVariant(field->AsString());
    default:
        return {};
    }
}

bool TDataSetModel::setData(const QModelIndex& AIndex, const QVariant& AValue, int ARole)
{
    TField* field = FieldOfColumn(AIndex.column());
    if (ARole != Qt::EditRole || !field || field->ReadOnly() || !GotoRow(AIndex.row()))
        return false;
    FDataSet->Edit();
    field->SetAsString(AValue.toString());
    FDataSet->Post();
    emit dataChanged(AIndex, AIndex);
    return true;
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex& AIndex) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(AIndex);
    const TField* field = FieldOfColumn(AIndex.column());
    if (field && !field->ReadOnly())
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant TDataSetModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const
{
    if (AOrientation != Qt::Horizontal || ASection < 0 || std::size_t(ASection) >= FColumns.size())
        return QAbstractTableModel::headerData(ASection, AOrientation, ARole);
    if (ARole == Qt::DisplayRole)
        return FColumns[std::size_t(ASection)].Caption;
    if (ARole == Qt::TextAlignmentRole)
        return int(FColumns[std::size_t(ASection)].HeaderAlignment);
    return {};
}

bool TDataSetModel::setHeaderData(int ASection, Qt::Orientation AOrientation, const QVariant& AValue, int ARole)
{
    if (AOrientation != Qt::Horizontal || ASection < 0 || std::size_t(ASection) >= FColumns.size())
        return false;
    if (ARole == Qt::DisplayRole || ARole == Qt::EditRole)
        FColumns[std::size_t(ASection)].Caption = AValue.toString();
    else if (ARole == Qt::TextAlignmentRole)
        FColumns[std::size_t(ASection)].HeaderAlignment = Qt::Alignment(AValue.toInt());
    else
        return false;
    emit headerDataChanged(AOrientation, ASection, ASection);
    return true;
}

TDBTableView::TDBTableView(QWidget* AParent) : QTreeView(AParent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setTabKeyNavigation(true);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setRootIsDecorated(false);
    SetHeader(new TGridHeaderView(this));
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& AIndex) {
        if (FGroups)
            FExpanded.insert(FGroups->GroupPath(AIndex));
    });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& AIndex) {
        if (FGroups && !FRestoring)
            FExpanded.erase(FGroups->GroupPath(AIndex));
    });
}

void TDBTableView::SetHeader(QHeaderView* AHeader)
{
    if (AHeader != header())
        setHeader(AHeader);
    AHeader->setSectionsMovable(true);
    AHeader->setStretchLastSection(false);
    AHeader->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(AHeader, &QWidget::customContextMenuRequested, this, [this, AHeader](const QPoint& APos) {
        std::unique_ptr<QMenu> menu(HeaderMenu(AHeader->logicalIndexAt(APos)));
        menu->exec(AHeader->mapToGlobal(APos));
    });
    // The records' indent and the group rows' buttons stay in the column shown first.
    setTreePosition(-1);
}

void TDBTableView::SetDataSet(TDataSet* ADataSet)
{
    UseSource(nullptr, new TDataSetModel(ADataSet, this));
}

void TDBTableView::SetSourceModel(QAbstractItemModel* AModel)
{
    UseSource(AModel, nullptr);
}

void TDBTableView::UseSource(QAbstractItemModel* ASource, TDataSetModel* AOwnModel)
{
    if (FSource)
        disconnect(FSource, nullptr, this, nullptr);
    auto* oldModel = FModel;
    auto* oldGroups = FGroups;
    FModel = AOwnModel;
    FSource = AOwnModel ? AOwnModel : ASource;
    FGroups = new TGroupingProxyModel(this);
    FGroups->setSourceModel(FSource);
    setModel(FGroups);
    delete oldGroups;
    delete oldModel;
    FHiddenInChooser.clear();
    FReadOnlyColumns.clear();
    FNoGrouping.clear();
    FExpanded.clear();
    for (const auto& [column, delegate] : FLookupDelegates) {
        setItemDelegateForColumn(column, nullptr);
        delete delegate;
    }
    FLookupDelegates.clear();
    connect(FGroups, &QAbstractItemModel::modelReset, this, &TDBTableView::RestoreExpanded);
    // A regrouping or resorting (an edit of a grouped or sorted column among them) keeps the
    // focused record focused wherever it moved.
    connect(FGroups, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        FKeptRecord = RecordIndex(currentIndex());
        FKeptColumn = currentIndex().column();
    });
    connect(FGroups, &QAbstractItemModel::modelReset, this, [this] {
        if (FKeptRecord >= 0)
            if (const QModelIndex row = RecordRow(FKeptRecord, std::max(0, FKeptColumn)); row.isValid())
                setCurrentIndex(row);
        FKeptRecord = -1;
    });
    if (FSource) {
        connect(FSource, &QAbstractItemModel::modelReset, this, &TDBTableView::FooterSummaryChanged);
        connect(FSource, &QAbstractItemModel::dataChanged, this, &TDBTableView::FooterSummaryChanged);
        connect(FSource, &QAbstractItemModel::columnsRemoved, this, &TDBTableView::FooterSummaryChanged);
    }
    emit FooterSummaryChanged();
}

int TDBTableView::ColumnOfField(const QString& AFieldName) const
{
    return FModel ? FModel->ColumnOfField(AFieldName) : -1;
}

bool TDBTableView::ColumnHidden(int AColumn) const
{
    return FHiddenInChooser.count(AColumn) > 0;
}

void TDBTableView::SetColumnHidden(int AColumn, bool AHidden)
{
    if (!ValidColumn(AColumn))
        return;
    if (AHidden)
        FHiddenInChooser.insert(AColumn);
    else
        FHiddenInChooser.erase(AColumn);
}

bool TDBTableView::ColumnEditable(int AColumn) const
{
    const TField* field = FModel ? FModel->FieldOfColumn(AColumn) : nullptr;
    return field && !field->ReadOnly() && FReadOnlyColumns.count(AColumn) == 0;
}

void TDBTableView::SetColumnEditable(int AColumn, bool AEditable)
{
    if (!ValidColumn(AColumn))
        return;
    if (AEditable)
        FReadOnlyColumns.erase(AColumn);
    else
        FReadOnlyColumns.insert(AColumn);
}

bool TDBTableView::edit(const QModelIndex& AIndex, EditTrigger ATrigger, QEvent* AEvent)
{
    if (AIndex.isValid() && FModel && !ColumnEditable(AIndex.column()))
        return false;
    return QTreeView::edit(AIndex, ATrigger, AEvent);
}

void TDBTableView::SetColumnLookup(int AColumn, TDataSet* ALookup, const QString& AKeyField, const QString& AListField)
{
    if (!FModel || !ValidColumn(AColumn))
        return;
    FModel->SetColumnLookup(AColumn, ALookup, AKeyField, AListField);
    if (const auto it = FLookupDelegates.find(AColumn); it != FLookupDelegates.end()) {
        setItemDelegateForColumn(AColumn, nullptr);
        delete it->second;
        FLookupDelegates.erase(it);
    }
    if (!ALookup)
        return;
    auto* delegate = new TLookupComboDelegate(ALookup, AKeyField, AListField, this);
    FLookupDelegates[AColumn] = delegate;
    setItemDelegateForColumn(AColumn, delegate);
}

void TDBTableView::SetSortColumns(const std::vector<std::pair<int, Qt::SortOrder>>& AColumns)
{
    if (!FGroups)
        return;
    std::vector<TGroupingProxyModel::TSortColumn> columns;
    for (const auto& [column, order] : AColumns)
        if (ValidColumn(column))
            columns.push_back({column, order});
    FGroups->SetSortColumns(columns);
    header()->setSortIndicatorShown(!columns.empty());
    if (!columns.empty())
        header()->setSortIndicator(columns.front().Column, columns.front().Order);
}

bool TDBTableView::ColumnGrouping(int AColumn) const
{
    return ValidColumn(AColumn) && FNoGrouping.count(AColumn) == 0;
}

void TDBTableView::SetColumnGrouping(int AColumn, bool AAllowed)
{
    if (!ValidColumn(AColumn))
        return;
    if (AAllowed)
        FNoGrouping.erase(AColumn);
    else
        FNoGrouping.insert(AColumn);
}

void TDBTableView::RemoveDataSetColumns()
{
    if (!FModel)
        return;
    for (int c = FModel->columnCount() - 1; c >= 0; --c) {
        const TField* field = FModel->FieldOfColumn(c);
        if (!field || field->DataType() != TFieldType::ftDataSet)
            continue;
        std::vector<int> grouped;
        for (int g : FGroups->GroupColumns())
            if (g != c)
                grouped.push_back(g > c ? g - 1 : g);
        FModel->RemoveColumn(c);
        ShiftAfterRemoval(FHiddenInChooser, c);
        ShiftAfterRemoval(FReadOnlyColumns, c);
        ShiftAfterRemoval(FNoGrouping, c);
        if (grouped != FGroups->GroupColumns())
            ApplyGrouping(std::move(grouped));
    }
}

int TDBTableView::ColumnGroupIndex(int AColumn) const
{
    if (!FGroups)
        return -1;
    const auto& columns = FGroups->GroupColumns();
    const auto at = std::find(columns.begin(), columns.end(), AColumn);
    return at == columns.end() ? -1 : int(at - columns.begin());
}

void TDBTableView::SetColumnGroupIndex(int AColumn, int AGroupIndex)
{
    if (!ValidColumn(AColumn))
        return;
    std::vector<int> columns = FGroups->GroupColumns();
    columns.erase(std::remove(columns.begin(), columns.end(), AColumn), columns.end());
    if (AGroupIndex >= 0)
        columns.insert(columns.begin() + std::min<std::size_t>(std::size_t(AGroupIndex), columns.size()), AColumn);
    ApplyGrouping(std::move(columns));
}

void TDBTableView::ApplyGrouping(std::vector<int> AColumns)
{
    FExpanded.clear();
    FGroups->SetGroupColumns(std::move(AColumns));
    setRootIsDecorated(GroupingCount() > 0);
    emit GroupingChanged();
}

int TDBTableView::GroupingCount() const
{
    return FGroups ? int(FGroups->GroupColumns().size()) : 0;
}

void TDBTableView::RestoreExpanded()
{
    FRestoring = true;
    const auto walk = [this](auto&& self, const QModelIndex& AParent) -> void {
        for (int r = 0; r < FGroups->rowCount(AParent); ++r) {
            const QModelIndex row = FGroups->index(r, 0, AParent);
            if (!FGroups->IsGroupRow(row))
                return;
            if (FExpanded.count(FGroups->GroupPath(row)))
                expand(row);
            self(self, row);
        }
    };
    walk(walk, QModelIndex());
    FRestoring = false;
}

void TDBTableView::SetGridLineColor(const QColor& AColor)
{
    FGridLineColor = AColor;
    viewport()->update();
}

void TDBTableView::drawRow(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const
{
    if (!IsGroupRow(AIndex)) {
        QTreeView::drawRow(APainter, AOption, AIndex);
        DrawGridLines(*APainter, AOption.rect, true);
        return;
    }
    // A group row is one cell across every column shown, whatever their order.
    int first = -1, last = -1;
    for (int v = 0; v < header()->count(); ++v) {
        const int logical = header()->logicalIndex(v);
        if (header()->isSectionHidden(logical))
            continue;
        if (first < 0)
            first = logical;
        last = logical;
    }
    if (first < 0)
        return;
    const int left = columnViewportPosition(first);
    QStyleOptionViewItem option = AOption;
    option.rect = QRect(left, AOption.rect.y(), columnViewportPosition(last) + columnWidth(last) - left, AOption.rect.height());
    const bool selected = selectionModel() && selectionModel()->isRowSelected(AIndex.row(), AIndex.parent());
    if (selected)
        option.state |= QStyle::State_Selected;
    option.viewItemPosition = QStyleOptionViewItem::OnlyOne;
    style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, APainter, this);
    style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, APainter, this);

    QStyleOption branch;
    branch.initFrom(this);
    branch.rect = QRect(left + RowLevel(AIndex) * indentation(), option.rect.y(), indentation(), option.rect.height());
    branch.state = QStyle::State_Item | QStyle::State_Children | (isExpanded(AIndex) ? QStyle::State_Open : QStyle::State_None);
    style()->drawPrimitive(QStyle::PE_IndicatorBranch, &branch, APainter, this);

    const QRect text = option.rect.adjusted(branch.rect.right() - left + 4, 0, -4, 0);
    APainter->save();
    APainter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    APainter->drawText(text, int(Qt::AlignLeft | Qt::AlignVCenter), AIndex.data(Qt::DisplayRole).toString());
    APainter->restore();
    if (currentIndex().isValid() && currentIndex().siblingAtColumn(0) == AIndex.siblingAtColumn(0) && hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = option.rect;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, APainter, this);
    }
    DrawGridLines(*APainter, option.rect, false);
}

void TDBTableView::DrawGridLines(QPainter& APainter, const QRect& ARow, bool ACells) const
{
    if (!FGridLineColor.isValid())
        return;
    int right = ARow.left();
    APainter.save();
    APainter.setPen(FGridLineColor);
    for (int v = 0; v < header()->count(); ++v) {
        const int logical = header()->logicalIndex(v);
        if (header()->isSectionHidden(logical))
            continue;
        const int edge = columnViewportPosition(logical) + columnWidth(logical) - 1;
        right = std::max(right, edge);
        if (ACells)
            APainter.drawLine(edge, ARow.top(), edge, ARow.bottom());
    }
    APainter.drawLine(ARow.left(), ARow.bottom(), ACells ? right : ARow.right(), ARow.bottom());
    APainter.restore();
}

bool TDBTableView::IsGroupRow(const QModelIndex& AIndex) const
{
    return FGroups && FGroups->IsGroupRow(AIndex);
}

int TDBTableView::RowLevel(const QModelIndex& AIndex) const
{
    return FGroups ? FGroups->RowLevel(AIndex) : 0;
}

QModelIndexList TDBTableView::VisibleRows() const
{
    QModelIndexList rows;
    if (!FGroups)
        return rows;
    const auto walk = [&](auto&& self, const QModelIndex& AParent) -> void {
        for (int r = 0; r < FGroups->rowCount(AParent); ++r) {
            const QModelIndex row = FGroups->index(r, 0, AParent);
            rows.append(row);
            if (FGroups->IsGroupRow(row) && isExpanded(row))
                self(self, row);
        }
    };
    walk(walk, QModelIndex());
    return rows;
}

int TDBTableView::VisibleRowIndex(const QModelIndex& AIndex) const
{
    return AIndex.isValid() ? int(VisibleRows().indexOf(AIndex.siblingAtColumn(0))) : -1;
}

int TDBTableView::RecordIndex(const QModelIndex& AIndex) const
{
    return FGroups ? FGroups->SourceRow(AIndex) : -1;
}

QModelIndex TDBTableView::RecordRow(int ARecordIndex, int AColumn) const
{
    return FSource ? FGroups->mapFromSource(FSource->index(ARecordIndex, AColumn)) : QModelIndex();
}

void TDBTableView::FullExpand()
{
    expandAll();
}

void TDBTableView::FullCollapse()
{
    collapseAll();
}

QMenu* TDBTableView::HeaderMenu(int AColumn)
{
    auto* menu = new QMenu(this);
    QAction* group = menu->addAction(tr("Group by this column"), this, [this, AColumn] {
        SetColumnGroupIndex(AColumn, GroupingCount());
    });
    group->setEnabled(ColumnGrouping(AColumn) && ColumnGroupIndex(AColumn) < 0);
    QAction* ungroup = menu->addAction(tr("Remove from grouping"), this, [this, AColumn] { SetColumnGroupIndex(AColumn, -1); });
    ungroup->setEnabled(ColumnGroupIndex(AColumn) >= 0);
    menu->addSeparator();
    menu->addAction(tr("Full expand"), this, &TDBTableView::FullExpand)->setEnabled(GroupingCount() > 0);
    menu->addAction(tr("Full collapse"), this, &TDBTableView::FullCollapse)->setEnabled(GroupingCount() > 0);
    return menu;
}

void TDBTableView::selectRow(int ARow)
{
    const QModelIndexList rows = VisibleRows();
    if (ARow < 0 || ARow >= rows.size())
        return;
    selectionModel()->setCurrentIndex(rows[ARow], QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int TDBTableView::SelectedRowCount() const
{
    return selectionModel() ? int(selectionModel()->selectedRows().size()) : 0;
}

void TDBTableView::AddFooterSummaryItem(const TFooterSummaryItem& AItem)
{
    FSummary.push_back(AItem);
    emit FooterSummaryChanged();
}

void TDBTableView::ClearFooterSummary()
{
    FSummary.clear();
    emit FooterSummaryChanged();
}

QVariant TDBTableView::SummaryValue(int AIndex) const
{
    if (!FModel || AIndex < 0 || std::size_t(AIndex) >= FSummary.size())
        return {};
    const TFooterSummaryItem& item = FSummary[std::size_t(AIndex)];
    TDataSet* d = FModel->DataSet();
    TField* field = FModel->FieldOfColumn(FModel->ColumnOfField(item.FieldName));
    if (!d || !d->Active() || !field)
        return {};
    double sum = 0, lo = std::numeric_limits<double>::max(), hi = std::numeric_limits<double>::lowest();
    int count = 0;
    const TBookmark mark = d->GetBookmark();
    for (d->First(); !d->Eof(); d->Next()) {
        if (field->IsNull())
            continue;
        const double v = NumericField(field) ? field->AsFloat() : 0;
        sum += v;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        ++count;
    }
    d->GotoBookmark(mark);
    switch (item.Kind) {
    case TSummaryKind::skSum: return sum;
    case TSummaryKind::skCount: return count;
    case TSummaryKind::skAverage: return count ? QVariant(sum / count) : QVariant();
    case TSummaryKind::skMin: return count ? QVariant(lo) : QVariant();
    case TSummaryKind::skMax: return count ? QVariant(hi) : QVariant();
    }
    return {};
}

QString TDBTableView::SummaryText(int AIndex) const
{
    const QVariant value = SummaryValue(AIndex);
    if (!value.isValid())
        return {};
    const QString& format = FSummary[std::size_t(AIndex)].Format;
    if (!format.isEmpty())
        return FormatFloat(format, value.toDouble());
    return value.typeId() == QMetaType::Int ? QString::number(value.toInt()) : QString::number(value.toDouble(), 'g', 15);
}

TGridHeaderView::TGridHeaderView(QWidget* AParent) : QHeaderView(Qt::Horizontal, AParent)
{
    // As a tree view's own header.
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

const TDBTableView* TGridHeaderView::View() const
{
    return qobject_cast<const TDBTableView*>(parentWidget());
}

TGridCellDraw TGridHeaderView::SectionCell(const QRect& ARect, int ALogicalIndex) const
{
    TGridCellDraw cell;
    cell.Bounds = ARect;
    cell.Alignment = defaultAlignment();
    if (model()) {
        cell.Text = model()->headerData(ALogicalIndex, orientation(), Qt::DisplayRole).toString();
        const QVariant alignment = model()->headerData(ALogicalIndex, orientation(), Qt::TextAlignmentRole);
        if (alignment.isValid())
            cell.Alignment = Qt::Alignment(alignment.toInt());
    }
    cell.Color = palette().color(QPalette::Button);
    cell.TextColor = palette().color(QPalette::ButtonText);
    cell.Font = font();
    return cell;
}

void TGridHeaderView::paintSection(QPainter* APainter, const QRect& ARect, int ALogicalIndex) const
{
    const TDBTableView* view = View();
    if (!view || !view->OnCustomDrawColumnHeader) {
        QHeaderView::paintSection(APainter, ARect, ALogicalIndex);
        return;
    }
    TGridCellDraw cell = SectionCell(ARect, ALogicalIndex);
    view->OnCustomDrawColumnHeader(*APainter, cell);
    if (!cell.Done)
        DrawCellWithFrame(*APainter, cell, palette().color(QPalette::Mid));
}

TBandedHeaderView::TBandedHeaderView(QWidget* AParent) : TGridHeaderView(AParent) {}

QSize TBandedHeaderView::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    if (!Bands.empty())
        size.setHeight(size.height() * 2);
    return size;
}

void TBandedHeaderView::paintSection(QPainter* APainter, const QRect& ARect, int ALogicalIndex) const
{
    if (Bands.empty())
        TGridHeaderView::paintSection(APainter, ARect, ALogicalIndex);
    else
        TGridHeaderView::paintSection(APainter, ARect.adjusted(0, ARect.height() / 2, 0, 0), ALogicalIndex);
}

void TBandedHeaderView::paintEvent(QPaintEvent* AEvent)
{
    QHeaderView::paintEvent(AEvent);
    if (Bands.empty())
        return;
    QPainter painter(viewport());
    const int height = viewport()->height() / 2;
    const auto bandOf = [this](int ALogical) {
        return std::size_t(ALogical) < ColumnBands.size() ? ColumnBands[std::size_t(ALogical)] : -1;
    };
    // One cell per run of neighbouring columns of the same band.
    int visual = 0;
    while (visual < count()) {
        const int first = logicalIndex(visual);
        if (isSectionHidden(first)) {
            ++visual;
            continue;
        }
        const int band = bandOf(first);
        int last = first;
        int next = visual + 1;
        for (; next < count(); ++next) {
            const int logical = logicalIndex(next);
            if (isSectionHidden(logical))
                continue;
            if (bandOf(logical) != band)
                break;
            last = logical;
        }
        const int left = sectionViewportPosition(first);
        const int right = sectionViewportPosition(last) + sectionSize(last);
        TGridCellDraw cell;
        cell.Bounds = QRect(std::min(left, right), 0, std::abs(right - left), height);
        cell.Alignment = Qt::AlignCenter;
        if (band >= 0 && std::size_t(band) < Bands.size()) {
            cell.Text = Bands[std::size_t(band)];
            if (std::size_t(band) < BandAlignments.size())
                cell.Alignment = BandAlignments[std::size_t(band)];
        }
        visual = next;
        if (OnCustomDrawBandHeader) {
            cell.Color = palette().color(QPalette::Button);
            cell.TextColor = palette().color(QPalette::ButtonText);
            cell.Font = font();
            OnCustomDrawBandHeader(painter, cell);
            if (!cell.Done)
                DrawCellWithFrame(painter, cell, palette().color(QPalette::Mid));
            continue;
        }
        QStyleOptionHeader option;
        option.initFrom(this);
        option.orientation = Qt::Horizontal;
        option.position = QStyleOptionHeader::Middle;
        option.textAlignment = cell.Alignment;
        option.rect = cell.Bounds;
        option.text = cell.Text;
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    }
}

TDBBandedTableView::TDBBandedTableView(QWidget* AParent) : TDBTableView(AParent), FHeader(new TBandedHeaderView(this))
{
    SetHeader(FHeader);
}

int TDBBandedTableView::AddBand(const QString& ACaption)
{
    FHeader->Bands.push_back(ACaption);
    FHeader->BandAlignments.push_back(Qt::AlignCenter);
    FHeader->updateGeometry();
    updateGeometries();
    FHeader->viewport()->update();
    return BandCount() - 1;
}

QString TDBBandedTableView::BandCaption(int ABand) const
{
    return ABand >= 0 && ABand < BandCount() ? FHeader->Bands[std::size_t(ABand)] : QString();
}

void TDBBandedTableView::SetColumnBand(int AColumn, int ABand)
{
    if (AColumn < 0 || ABand >= BandCount())
        return;
    if (FHeader->ColumnBands.size() <= std::size_t(AColumn))
        FHeader->ColumnBands.resize(std::size_t(AColumn) + 1, -1);
    FHeader->ColumnBands[std::size_t(AColumn)] = ABand < 0 ? -1 : ABand;
    FHeader->viewport()->update();
}

int TDBBandedTableView::ColumnBand(int AColumn) const
{
    return AColumn >= 0 && std::size_t(AColumn) < FHeader->ColumnBands.size() ? FHeader->ColumnBands[std::size_t(AColumn)]
                                                                              : -1;
}

Qt::Alignment TDBBandedTableView::BandAlignment(int ABand) const
{
    return ABand >= 0 && ABand < BandCount() ? FHeader->BandAlignments[std::size_t(ABand)] : Qt::Alignment(Qt::AlignCenter);
}

void TDBBandedTableView::SetBandAlignment(int ABand, Qt::Alignment AAlignment)
{
    if (ABand < 0 || ABand >= BandCount())
        return;
    if (!(AAlignment & Qt::AlignVertical_Mask))
        AAlignment |= Qt::AlignVCenter;
    FHeader->BandAlignments[std::size_t(ABand)] = AAlignment;
    FHeader->viewport()->update();
}

void TDBBandedTableView::SetOnCustomDrawBandHeader(TGridCellDrawEvent AHandler)
{
    FHeader->OnCustomDrawBandHeader = std::move(AHandler);
    FHeader->viewport()->update();
}

TDBGridFooter::TDBGridFooter(TDBTableView* AView, QWidget* AParent) : QWidget(AParent), FView(AView)
{
    const auto repaint = [this] { update(); };
    QHeaderView* header = AView->header();
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(AView->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    connect(AView, &TDBTableView::FooterSummaryChanged, this, [this] {
        updateGeometry();
        update();
    });
}

std::vector<std::pair<int, QString>> TDBGridFooter::Cells() const
{
    std::vector<std::pair<int, QString>> cells;
    for (int i = 0; i < int(FView->FooterSummary().size()); ++i) {
        const int column = FView->ColumnOfField(FView->FooterSummary()[std::size_t(i)].FieldName);
        if (column >= 0 && !FView->isColumnHidden(column))
            cells.emplace_back(column, FView->SummaryText(i));
    }
    std::stable_sort(cells.begin(), cells.end(), [this](const auto& A, const auto& B) {
        return FView->header()->visualIndex(A.first) < FView->header()->visualIndex(B.first);
    });
    return cells;
}

QSize TDBGridFooter::sizeHint() const
{
    // Several items of one column stand one under another.
    std::map<int, int> perColumn;
    int lines = 1;
    for (const auto& cell : Cells())
        lines = std::max(lines, ++perColumn[cell.first]);
    return {0, lines * (fontMetrics().height() + 4) + 4};
}

void TDBGridFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().mid().color());
    painter.drawLine(rect().topLeft(), rect().topRight());
    painter.setPen(palette().windowText().color());
    const int origin = mapFromGlobal(FView->viewport()->mapToGlobal(QPoint(0, 0))).x();
    const int lineHeight = fontMetrics().height() + 4;
    QHeaderView* header = FView->header();
    std::map<int, int> perColumn;
    for (const auto& [column, text] : Cells()) {
        const int line = perColumn[column]++;
        const QRect cell(origin + header->sectionViewportPosition(column), 2 + line * lineHeight, header->sectionSize(column),
                         lineHeight);
        const QVariant alignment = FView->model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole);
        TGridCellDraw draw;
        draw.Bounds = cell;
        draw.Text = text;
        draw.Alignment = alignment.isValid() ? (Qt::Alignment(alignment.toInt()) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter
                                             : Qt::AlignLeft | Qt::AlignVCenter;
        draw.Color = palette().color(QPalette::Window);
        draw.TextColor = palette().color(QPalette::WindowText);
        draw.Font = font();
        if (FView->OnCustomDrawFooterCell)
            FView->OnCustomDrawFooterCell(painter, draw);
        if (!draw.Done)
            DrawCellWithFrame(painter, draw, palette().color(QPalette::Mid));
    }
}

TDBGrid::TDBGrid(QWidget* AParent, bool ABanded)
    : QWidget(AParent),
      FView(ABanded ? new TDBBandedTableView(this) : new TDBTableView(this)),
      FFooter(new TDBGridFooter(FView, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FView);
    layout->addWidget(FFooter);
    FFooter->setVisible(false);
    // Not through the grid: a view's open editor commits while the grid's window closes, when
    // only its QWidget part is left.
    TDBTableView* view = FView;
    TDBGridFooter* footer = FFooter;
    connect(FView, &TDBTableView::FooterSummaryChanged, FFooter,
            [view, footer] { footer->setVisible(!view->FooterSummary().empty()); });
}

#include "Platform/widgets/DBTableView.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/dataset/Field.h"

#include <QHeaderView>
#include <algorithm>
#include <limits>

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

}   // namespace

TDataSetModel::TDataSetModel(TDataSet* ADataSet, QObject* AParent) : QAbstractTableModel(AParent), FDataSet(ADataSet)
{
    Refresh();
}

void TDataSetModel::Refresh()
{
    beginResetModel();
    FRows = FDataSet && FDataSet->Active() ? FDataSet->RecordCount() : 0;
    const int columns = FDataSet ? FDataSet->FieldCount() : 0;
    FCaptions.assign(std::size_t(columns), QString());
    FHeaderAlignments.assign(std::size_t(columns), Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = 0; c < columns; ++c) {
        FCaptions[std::size_t(c)] = FDataSet->Fields(c)->FieldName();
        if (NumericField(FDataSet->Fields(c)))
            FHeaderAlignments[std::size_t(c)] = Qt::AlignRight | Qt::AlignVCenter;
    }
    endResetModel();
}

TField* TDataSetModel::FieldOfColumn(int AColumn) const
{
    return FDataSet && AColumn >= 0 && AColumn < FDataSet->FieldCount() ? FDataSet->Fields(AColumn) : nullptr;
}

int TDataSetModel::ColumnOfField(const QString& AFieldName) const
{
    if (!FDataSet)
        return -1;
    for (int c = 0; c < FDataSet->FieldCount(); ++c)
        if (FDataSet->Fields(c)->FieldName().compare(AFieldName, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int TDataSetModel::rowCount(const QModelIndex& AParent) const
{
    return AParent.isValid() ? 0 : FRows;
}

int TDataSetModel::columnCount(const QModelIndex& AParent) const
{
    return AParent.isValid() ? 0 : int(FCaptions.size());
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
    switch (ARole) {
    case Qt::DisplayRole:
        return field->DisplayText();
    case Qt::EditRole:
        return field->Text();
    case Qt::TextAlignmentRole:
        return int(NumericField(field) ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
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
    if (AOrientation != Qt::Horizontal || ASection < 0 || ASection >= int(FCaptions.size()))
        return QAbstractTableModel::headerData(ASection, AOrientation, ARole);
    if (ARole == Qt::DisplayRole)
        return FCaptions[std::size_t(ASection)];
    if (ARole == Qt::TextAlignmentRole)
        return int(FHeaderAlignments[std::size_t(ASection)]);
    return {};
}

bool TDataSetModel::setHeaderData(int ASection, Qt::Orientation AOrientation, const QVariant& AValue, int ARole)
{
    if (AOrientation != Qt::Horizontal || ASection < 0 || ASection >= int(FCaptions.size()))
        return false;
    if (ARole == Qt::DisplayRole || ARole == Qt::EditRole)
        FCaptions[std::size_t(ASection)] = AValue.toString();
    else if (ARole == Qt::TextAlignmentRole)
        FHeaderAlignments[std::size_t(ASection)] = Qt::Alignment(AValue.toInt());
    else
        return false;
    emit headerDataChanged(AOrientation, ASection, ASection);
    return true;
}

TDBTableView::TDBTableView(QWidget* AParent) : QTableView(AParent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setTabKeyNavigation(true);
    horizontalHeader()->setSectionsMovable(true);
}

void TDBTableView::SetDataSet(TDataSet* ADataSet)
{
    delete FModel;
    FModel = new TDataSetModel(ADataSet, this);
    setModel(FModel);
    const std::size_t n = std::size_t(FModel->columnCount());
    FHiddenInChooser.assign(n, false);
    FReadOnlyColumns.assign(n, false);
    FNoGrouping.assign(n, false);
}

int TDBTableView::ColumnOfField(const QString& AFieldName) const
{
    return FModel ? FModel->ColumnOfField(AFieldName) : -1;
}

bool TDBTableView::ColumnHidden(int AColumn) const
{
    return AColumn >= 0 && std::size_t(AColumn) < FHiddenInChooser.size() && FHiddenInChooser[std::size_t(AColumn)];
}

void TDBTableView::SetColumnHidden(int AColumn, bool AHidden)
{
    if (AColumn >= 0 && std::size_t(AColumn) < FHiddenInChooser.size())
        FHiddenInChooser[std::size_t(AColumn)] = AHidden;
}

bool TDBTableView::ColumnEditable(int AColumn) const
{
    const TField* field = FModel ? FModel->FieldOfColumn(AColumn) : nullptr;
    return field && !field->ReadOnly() && !FReadOnlyColumns[std::size_t(AColumn)];
}

void TDBTableView::SetColumnEditable(int AColumn, bool AEditable)
{
    if (AColumn >= 0 && std::size_t(AColumn) < FReadOnlyColumns.size())
        FReadOnlyColumns[std::size_t(AColumn)] = !AEditable;
}

bool TDBTableView::ColumnGrouping(int AColumn) const
{
    return AColumn >= 0 && std::size_t(AColumn) < FNoGrouping.size() && !FNoGrouping[std::size_t(AColumn)];
}

void TDBTableView::SetColumnGrouping(int AColumn, bool AAllowed)
{
    if (AColumn >= 0 && std::size_t(AColumn) < FNoGrouping.size())
        FNoGrouping[std::size_t(AColumn)] = !AAllowed;
}

QVariant TDBTableView::SummaryValue(int AIndex) const
{
    if (!FModel || AIndex < 0 || std::size_t(AIndex) >= FSummary.size())
        return {};
    const TFooterSummaryItem& item = FSummary[std::size_t(AIndex)];
    TDataSet* d = FModel->DataSet();
    const int column = FModel->ColumnOfField(item.FieldName);
    if (!d || !d->Active() || column < 0)
        return {};
    TField* field = d->Fields(column);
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

int TDBTableView::SelectedRowCount() const
{
    return selectionModel() ? int(selectionModel()->selectedRows().size()) : 0;
}

#include "Units/shell/SearchRowsModel.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/dataset/Field.h"

namespace {

bool IsNumeric(TFieldType AType)
{
    switch (AType) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftAutoInc:
    case TFieldType::ftLargeint:
        return true;
    default:
        return false;
    }
}

}   // namespace

TSearchRowsModel::TSearchRowsModel(QObject* AParent) : QAbstractTableModel(AParent) {}

void TSearchRowsModel::SetDataSet(TDataSet* ADataSet)
{
    FDataSet = ADataSet;
    Reload();
}

void TSearchRowsModel::SetColumns(const QStringList& AFieldNames, const QStringList& ACaptions)
{
    FFieldNames = AFieldNames;
    FCaptions = ACaptions;
    Reload();
}

void TSearchRowsModel::Reload()
{
    beginResetModel();
    ReadRows();
    endResetModel();
}

void TSearchRowsModel::ReadRows()
{
    FRows.clear();
    FNumeric = QVector<bool>(FFieldNames.size(), false);
    if (!FDataSet || !FDataSet->Active())
        return;
    QVector<TField*> fields(FFieldNames.size(), nullptr);
    for (int c = 0; c < FFieldNames.size(); ++c) {
        fields[c] = FDataSet->FindField(FFieldNames.at(c));
        FNumeric[c] = fields[c] && IsNumeric(fields[c]->DataType());
    }
    const int current = FDataSet->RecNo();
    for (FDataSet->First(); !FDataSet->Eof(); FDataSet->Next()) {
        QStringList row;
        row.reserve(fields.size());
        for (int c = 0; c < fields.size(); ++c) {
            const QString text = fields.at(c) ? fields.at(c)->DisplayText() : QString();
            row << (FTextFormat && fields.at(c) ? FTextFormat(FFieldNames.at(c), text) : text);
        }
        FRows << row;
    }
    if (current > 0 && current <= FDataSet->RecordCount())
        FDataSet->SetRecNo(current);
    else if (!FDataSet->IsEmpty())
        FDataSet->First();
}

bool TSearchRowsModel::SyncCursor(int ARow) const
{
    if (!FDataSet || !FDataSet->Active() || ARow < 0 || ARow >= FDataSet->RecordCount())
        return false;
    FDataSet->SetRecNo(ARow + 1);
    return true;
}

int TSearchRowsModel::rowCount(const QModelIndex& AParent) const
{
    return AParent.isValid() ? 0 : int(FRows.size());
}

int TSearchRowsModel::columnCount(const QModelIndex& AParent) const
{
    return AParent.isValid() ? 0 : int(FFieldNames.size());
}

QVariant TSearchRowsModel::data(const QModelIndex& AIndex, int ARole) const
{
    if (!AIndex.isValid() || AIndex.row() >= FRows.size() || AIndex.column() >= FFieldNames.size())
        return {};
    if (ARole == Qt::DisplayRole)
        return FRows.at(AIndex.row()).at(AIndex.column());
    if (ARole == Qt::TextAlignmentRole && FNumeric.value(AIndex.column()))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TSearchRowsModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const
{
    if (AOrientation == Qt::Horizontal && ARole == Qt::DisplayRole && ASection >= 0 && ASection < FCaptions.size())
        return FCaptions.at(ASection);
    if (AOrientation == Qt::Vertical && ARole == Qt::DisplayRole)
        return ASection + 1;
    return {};
}

#include "Platform/widgets/LookupComboDelegate.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/dataset/Field.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>

namespace {

// The drop-down button's place at the right of a cell: as wide as the cell is high.
QRect ButtonRect(const QRect& ACell)
{
    const int width = std::min(ACell.height(), ACell.width() / 2);
    return QRect(ACell.right() - width + 1, ACell.top(), width, ACell.height());
}

}   // namespace

TLookupComboDelegate::TLookupComboDelegate(TDataSet* ALookup, QString AKeyField, QString AListField, QObject* AParent)
    : QStyledItemDelegate(AParent), FLookup(ALookup), FKeyField(std::move(AKeyField)), FListField(std::move(AListField))
{
}

QList<std::pair<QString, QString>> TLookupComboDelegate::Items() const
{
    QList<std::pair<QString, QString>> items;
    if (!FLookup || !FLookup->Active())
        return items;
    const TField* key = FLookup->FindField(FKeyField);
    const TField* list = FLookup->FindField(FListField);
    if (!key || !list)
        return items;
    // Others share the lookup: its row is put back.
    const int row = FLookup->RecNo();
    for (FLookup->First(); !FLookup->Eof(); FLookup->Next())
        items.append({list->AsString(), key->AsString()});
    if (row > 0)
        FLookup->SetRecNo(row);
    return items;
}

QWidget* TLookupComboDelegate::createEditor(QWidget* AParent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* combo = new QComboBox(AParent);
    combo->setObjectName(QStringLiteral("LookupComboEditor"));
    for (const auto& [text, key] : Items())
        combo->addItem(text, key);
    // The list as wide as its longest entry, however narrow the column.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->view()->setMinimumWidth(combo->view()->sizeHintForColumn(0) + combo->view()->verticalScrollBar()->sizeHint().width());
    return combo;
}

void TLookupComboDelegate::setEditorData(QWidget* AEditor, const QModelIndex& AIndex) const
{
    auto* combo = qobject_cast<QComboBox*>(AEditor);
    if (!combo)
        return;
    combo->setCurrentIndex(combo->findData(AIndex.data(Qt::EditRole).toString()));
}

void TLookupComboDelegate::setModelData(QWidget* AEditor, QAbstractItemModel* AModel, const QModelIndex& AIndex) const
{
    auto* combo = qobject_cast<QComboBox*>(AEditor);
    // Nothing chosen keeps the cell as it was.
    if (!combo || combo->currentIndex() < 0)
        return;
    const QString key = combo->currentData().toString();
    if (key != AIndex.data(Qt::EditRole).toString())
        AModel->setData(AIndex, key, Qt::EditRole);
}

void TLookupComboDelegate::updateEditorGeometry(QWidget* AEditor, const QStyleOptionViewItem& AOption, const QModelIndex&) const
{
    AEditor->setGeometry(AOption.rect);
}

void TLookupComboDelegate::paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const
{
    const QRect button = ButtonRect(AOption.rect);
    QStyleOptionViewItem text(AOption);
    text.rect.setRight(button.left() - 1);
    QStyledItemDelegate::paint(APainter, text, AIndex);
    QStyleOptionViewItem cell(AOption);
    initStyleOption(&cell, AIndex);
    QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    QStyleOptionButton frame;
    frame.rect = button;
    frame.state = AOption.state & QStyle::State_Enabled;
    frame.palette = AOption.palette;
    style->drawPrimitive(QStyle::PE_PanelButtonTool, &frame, APainter, cell.widget);
    QStyleOption arrow;
    arrow.rect = button.adjusted(3, 3, -3, -3);
    arrow.state = frame.state;
    arrow.palette = AOption.palette;
    style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, APainter, cell.widget);
}

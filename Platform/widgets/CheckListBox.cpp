#include "Platform/widgets/CheckListBox.h"

namespace {

// Where an entry keeps its object and the check state last reported.
constexpr int ObjectRole = Qt::UserRole;
constexpr int ReportedStateRole = Qt::UserRole + 1;

}   // namespace

TCheckListBox::TCheckListBox(QWidget* AParent) : QListWidget(AParent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* AItem) {
        const int state = int(AItem->checkState());
        if (AItem->data(ReportedStateRole).toInt() == state)
            return;
        AItem->setData(ReportedStateRole, state);
        emit CheckStateChanged(row(AItem));
        if (!FSettingState && OnClickCheck)
            OnClickCheck(*this, row(AItem));
    });
}

int TCheckListBox::AddItem(const QString& AText, int AObject)
{
    auto* item = new QListWidgetItem(AText);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setData(ObjectRole, AObject);
    item->setData(ReportedStateRole, int(Qt::Unchecked));
    item->setCheckState(Qt::Unchecked);
    addItem(item);
    return count() - 1;
}

QString TCheckListBox::Items(int AIndex) const
{
    return item(AIndex)->text();
}

int TCheckListBox::Objects(int AIndex) const
{
    return item(AIndex)->data(ObjectRole).toInt();
}

void TCheckListBox::SetObjects(int AIndex, int AObject)
{
    item(AIndex)->setData(ObjectRole, AObject);
}

int TCheckListBox::IndexOfObject(int AObject) const
{
    for (int i = 0; i < count(); ++i)
        if (Objects(i) == AObject)
            return i;
    return -1;
}

bool TCheckListBox::Checked(int AIndex) const
{
    return item(AIndex)->checkState() == Qt::Checked;
}

void TCheckListBox::SetChecked(int AIndex, bool AChecked)
{
    SetState(AIndex, AChecked ? Qt::Checked : Qt::Unchecked);
}

Qt::CheckState TCheckListBox::State(int AIndex) const
{
    return item(AIndex)->checkState();
}

void TCheckListBox::SetState(int AIndex, Qt::CheckState AState)
{
    const bool wasSetting = FSettingState;
    FSettingState = true;
    item(AIndex)->setCheckState(AState);
    FSettingState = wasSetting;
}

bool TCheckListBox::ItemEnabled(int AIndex) const
{
    return item(AIndex)->flags().testFlag(Qt::ItemIsEnabled);
}

void TCheckListBox::SetItemEnabled(int AIndex, bool AEnabled)
{
    QListWidgetItem* entry = item(AIndex);
    entry->setFlags(entry->flags().setFlag(Qt::ItemIsEnabled, AEnabled));
}

void TCheckListBox::SetColumns(int AColumns)
{
    FColumns = AColumns;
    const bool several = AColumns > 1;
    setFlow(QListView::TopToBottom);
    setWrapping(several);
    setResizeMode(several ? QListView::Adjust : QListView::Fixed);
}

int TCheckListBox::ItemHeight() const
{
    const int hint = sizeHintForRow(0);
    return hint > 0 ? hint : fontMetrics().height() + 2;
}

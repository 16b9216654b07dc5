#include "Platform/widgets/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

TRadioGroup::TRadioGroup(QWidget* AParent)
    : QGroupBox(AParent), FGroup(new QButtonGroup(this)), FLayout(new QGridLayout(this))
{
    FGroup->setExclusive(true);
    connect(FGroup, &QButtonGroup::idToggled, this, [this](int AId, bool AChecked) {
        if (!AChecked)
            return;
        emit ItemIndexChanged(AId);
        if (OnClick)
            OnClick(*this);
    });
}

void TRadioGroup::SetItems(const QStringList& AItems)
{
    qDeleteAll(FButtons);
    FButtons.clear();
    FItems = AItems;
    for (int i = 0; i < FItems.size(); ++i) {
        auto* button = new QRadioButton(FItems.at(i), this);
        FGroup->addButton(button, i);
        FButtons << button;
    }
    Arrange();
}

int TRadioGroup::ItemIndex() const
{
    return FGroup->checkedId();
}

void TRadioGroup::SetItemIndex(int AIndex)
{
    if (AIndex >= 0 && AIndex < FButtons.size()) {
        FButtons.at(AIndex)->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; the choice is cleared around it.
    if (QAbstractButton* checked = FGroup->checkedButton()) {
        FGroup->setExclusive(false);
        checked->setChecked(false);
        FGroup->setExclusive(true);
    }
}

void TRadioGroup::SetColumns(int AColumns)
{
    FColumns = qMax(1, AColumns);
    Arrange();
}

void TRadioGroup::Arrange()
{
    const int rows = (int(FButtons.size()) + FColumns - 1) / FColumns;
    for (int i = 0; i < FButtons.size(); ++i)
        FLayout->addWidget(FButtons.at(i), rows ? i % rows : 0, rows ? i / rows : 0);
}

#include "Units/gui/sComboBoxCL.h"

#include <QComboBox>
#include <QSignalBlocker>

QString TsComboBoxCL::WareLinkGroup = QStringLiteral("WareLinkGroup");

void TsComboBoxCL::SetItemIndex(QComboBox* ACombobox, int AItemIndex, bool ACallOnChange)
{
    if (!ACombobox || AItemIndex < 0 || AItemIndex >= ACombobox->count())
        return;
    {
        const QSignalBlocker blocker(ACombobox);
        ACombobox->setCurrentIndex(AItemIndex);
    }
    if (ACallOnChange)
        emit ACombobox->currentIndexChanged(AItemIndex);
}

void TsComboBoxCL::SetItemIndexOfObject(QComboBox* ACombobox, int AObject, bool ACallOnChange)
{
    if (ACombobox)
        SetItemIndex(ACombobox, ACombobox->findData(AObject), ACallOnChange);
}

void TsComboBoxCL::ChangeIndexOfObject(QComboBox* ACombobox, int NewValue)
{
    const int index = ACombobox->findData(NewValue);
    ACombobox->setCurrentIndex(index >= 0 ? index : 0);
}

int TsComboBoxCL::CheckForMinusOne(const QComboBox* Sender)
{
    return Sender->currentIndex() < 0 ? -1 : Object(Sender, Sender->currentIndex());
}

void TsComboBoxCL::ClearComboBox(QComboBox* ACombobox)
{
    ACombobox->clear();
}

int TsComboBoxCL::Object(const QComboBox* ACombobox, int AIndex)
{
    return ACombobox->itemData(AIndex).toInt();
}

namespace sComboBoxCL {

void TUnitController::Initialization()
{
    TsComboBoxCL::WareLinkGroup = QStringLiteral("WareLinkGroup");
}

void TUnitController::Finalization()
{
    TsComboBoxCL::WareLinkGroup.clear();
}

}   // namespace sComboBoxCL

#include "Units/shell/sCheckListBoxCL.h"

#include "Platform/widgets/CheckListBox.h"

#include <QStringList>

void TsCheckListBoxCL::SetCheckedObjects(TCheckListBox* ACheckListBox, const QString& ACheckedObjectStr, bool AChecked)
{
    SetAllChecked(ACheckListBox, !AChecked);
    const QStringList codes = ACheckedObjectStr.split(QLatin1Char(','));
    for (int i = 0; i < ACheckListBox->Count(); ++i)
        if (codes.contains(QString::number(ACheckListBox->Objects(i))))
            ACheckListBox->SetChecked(i, AChecked);
}

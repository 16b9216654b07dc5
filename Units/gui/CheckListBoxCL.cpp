#include "Units/gui/CheckListBoxCL.h"

#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"

namespace {

const QString All = QStringLiteral("All");
const QString Several = QStringLiteral("Several");

QList<int> InState(const TCheckListBox* ABox, bool AChecked, bool AOnlyEnabled = false)
{
    QList<int> indexes;
    if (ABox)
        for (int i = 0; i < ABox->Count(); ++i)
            if (ABox->Checked(i) == AChecked && (!AOnlyEnabled || ABox->ItemEnabled(i)))
                indexes << i;
    return indexes;
}

// The key characters of the matching entries (entry i has the key at position i + 1).
QStringList Keys(const TCheckListBox* AList, const QString& ACharKeys, bool AChecked)
{
    QStringList keys;
    for (int i : InState(AList, AChecked))
        if (i < ACharKeys.size())
            keys << QString(ACharKeys.at(i));
    return keys;
}

}   // namespace

int TCheckListBoxCL::GetCheckedCount(const TCheckListBox* ACheckListBox, bool AChecked)
{
    return int(InState(ACheckListBox, AChecked).size());
}

bool TCheckListBoxCL::GetAllChecked(const TCheckListBox* ACheckListBox)
{
    const int checked = GetCheckedCount(ACheckListBox, true);
    return checked == 0 || (ACheckListBox && checked == ACheckListBox->Count());
}

bool TCheckListBoxCL::GetAnyChecked(const TCheckListBox* ACheckListBox)
{
    return GetCheckedCount(ACheckListBox, true) > 0;
}

bool TCheckListBoxCL::IsAllItemsChecked(const TCheckListBox* ACheckListBox)
{
    return !ACheckListBox || GetCheckedCount(ACheckListBox, true) == ACheckListBox->Count();
}

bool TCheckListBoxCL::HasCheckedItems(const TCheckListBox* ACheckListBox, bool AChecked)
{
    return ACheckListBox && GetCheckedCount(ACheckListBox, AChecked) > 0;
}

QString TCheckListBoxCL::GetCheckedString(const TCheckListBox* ACheckListBox, bool AChecked, bool AReturnOnlyEnabledItems)
{
    QStringList texts;
    for (int i : InState(ACheckListBox, AChecked, AReturnOnlyEnabledItems))
        texts << ACheckListBox->Items(i);
    return texts.join(QStringLiteral(", "));
}

QString TCheckListBoxCL::GetCheckedObjects(const TCheckListBox* ACheckListBox, bool AChecked)
{
    QStringList objects;
    for (int i : InState(ACheckListBox, AChecked))
        objects << QString::number(ACheckListBox->Objects(i));
    return objects.join(QLatin1Char(','));
}

std::unique_ptr<TStringList> TCheckListBoxCL::GetCheckedItems(const TCheckListBox* ACheckListBox, bool AChecked)
{
    auto list = std::make_unique<TStringList>();
    for (int i : InState(ACheckListBox, AChecked)) {
        const int at = list->Add(ACheckListBox->Items(i));
        list->SetObjects(at, reinterpret_cast<TObject*>(static_cast<intptr_t>(ACheckListBox->Objects(i))));
    }
    return list;
}

void TCheckListBoxCL::SetAllChecked(TCheckListBox* ACheckListBox, bool AChecked)
{
    for (int i = 0; i < ACheckListBox->Count(); ++i)
        ACheckListBox->SetChecked(i, AChecked);
}

void TCheckListBoxCL::SetCheckedObjects(TCheckListBox* ACheckListBox, const QString& ACheckedObjectStr, bool AChecked,
                                        bool ACharKey)
{
    SetAllChecked(ACheckListBox, !AChecked);
    if (ACheckedObjectStr.isEmpty())
        return;
    for (const QString& element : ACheckedObjectStr.split(QLatin1Char(','))) {
        int value = 0;
        if (ACharKey) {
            if (element.isEmpty())
                continue;
            value = element.at(0).unicode() & 0xFF;
        } else {
            value = StrToIntDef(Trim(element), 0);
        }
        const int index = ACheckListBox->IndexOfObject(value);
        if (index >= 0)
            ACheckListBox->SetChecked(index, AChecked);
    }
}

QString TCheckListBoxCL::MakeShortText(const TCheckListBox* Sender, int Textlen)
{
    QStringList texts;
    for (int i : InState(Sender, true))
        texts << (Textlen == -1 ? Sender->Items(i) : Sender->Items(i).left(Textlen));
    return texts.join(QStringLiteral(", "));
}

bool TCheckListBoxCL::GetCheckedItemsCharKey(const TCheckListBox* AList, const QString& ACharKeys, TStrings& AItems,
                                             bool AChecked)
{
    return GetCheckedItemsCharKeyWithQuote(AList, ACharKeys, AItems, false, AChecked);
}

bool TCheckListBoxCL::GetCheckedItemsCharKey(const TCheckListBox* AList, const QString& ACharKeys, QString& AValue,
                                             bool AChecked)
{
    return GetCheckedItemsCharKeyWithQuote(AList, ACharKeys, AValue, false, AChecked);
}

bool TCheckListBoxCL::GetCheckedItemsCharKeyWithQuote(const TCheckListBox* AList, const QString& ACharKeys,
                                                      TStrings& AItems, bool AddQuote, bool AChecked)
{
    AItems.Clear();
    for (const QString& key : Keys(AList, ACharKeys, AChecked))
        AItems.Add(AddQuote ? QLatin1Char('\'') + key + QStringLiteral("',") : key);
    if (AddQuote && AItems.Count() > 0) {
        const int last = AItems.Count() - 1;
        AItems.SetStrings(last, AItems.Strings(last).chopped(1));
    }
    return AItems.Count() > 0;
}

bool TCheckListBoxCL::GetCheckedItemsCharKeyWithQuote(const TCheckListBox* AList, const QString& ACharKeys,
                                                      QString& AValue, bool AddQuote, bool AChecked)
{
    const QStringList keys = Keys(AList, ACharKeys, AChecked);
    if (!AddQuote) {
        AValue = keys.join(QString());
        return !AValue.isEmpty();
    }
    if (keys.isEmpty()) {
        AValue.clear();
        return false;
    }
    AValue = QLatin1Char('\'') + keys.join(QStringLiteral("','")) + QLatin1Char('\'');
    return true;
}

QString TCheckListBoxCL::GetStatusCriteria(const TCheckListBox* AList)
{
    if (!AList)
        return QString();
    const QList<int> checked = InState(AList, true);
    if (checked.size() == 1)
        return AList->Items(checked.first());
    return checked.size() == AList->Count() ? All : Several;
}

QString TCheckListBoxCL::GetStatusCriteriaCharKey(const TCheckListBox* AList, const QString& Keys)
{
    if (!AList)
        return QString();
    const QList<int> checked = InState(AList, true);
    if (checked.size() == 1) {
        const int position = checked.first() < Keys.size() ? int(Keys.indexOf(Keys.at(checked.first()))) : -1;
        return position >= 0 && position < AList->Count() ? AList->Items(position) : QString();
    }
    return checked.size() == AList->Count() ? All : Several;
}

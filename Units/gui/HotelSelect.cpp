#include "Units/gui/HotelSelect.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/Exception.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/customers/CheckedHotelsClientDataset.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/CheckListBoxCL.h"

#include <QScopedValueRollback>

THotelSelect::THotelSelect(QObject* AOwner) : THotelSelect(AOwner, "THotelSelect", false) {}

THotelSelect::THotelSelect(QObject* AOwner, const char* AClassName, bool AExactNumbers)
    : THotelSelection(AOwner, AClassName, AExactNumbers)
{
}

template <typename TWrite>
void THotelSelect::WriteList(TWrite AWrite)
{
    const QScopedValueRollback<bool> writing(FWritingList, true);
    AWrite();
}

void THotelSelect::SetCheckListBox(TCheckListBox* Value)
{
    if (FCheckListBox)
        QObject::disconnect(FCheckListBox, &TCheckListBox::CheckStateChanged, this, nullptr);
    FCheckListBox = Value;
    if (FCheckListBox)
        QObject::connect(FCheckListBox, &TCheckListBox::CheckStateChanged, this, [this](int AIndex) { TakeTick(AIndex); });
}

void THotelSelect::TakeTick(int AIndex)
{
    if (FWritingList || !CheckedHotelsAssigned() || AIndex < 0 || AIndex >= FCheckListBox->Count())
        return;
    TClientDataSet* hotels = CheckedHotels();
    if (!hotels->Locate(TCheckedHotelsClientDataset::HotelNumberField, FCheckListBox->Objects(AIndex)))
        return;
    const bool checked = FCheckListBox->Checked(AIndex);
    if ((hotels->FieldByName(TCheckedHotelsClientDataset::CheckedField)->AsInteger() == 1) == checked)
        return;
    SetRowChecked(checked);
    ++FUnreportedChanges;
}

TCheckListBox* THotelSelect::CheckListBox() const
{
    if (!FCheckListBox)
        throw Exception(QString::fromLatin1(ClassName()) + QStringLiteral(".GetCheckListBox: CheckListBox not set!"));
    return FCheckListBox;
}

void THotelSelect::SetCheckedHotels(TClientDataSet* Value)
{
    if (FCheckListBox && Value && (!CheckedHotelsAssigned() || CheckedHotels()->RecordCount() != Value->RecordCount()))
        WriteList([&] {
            FCheckListBox->Clear();
            for (Value->First(); !Value->Eof(); Value->Next()) {
                const int index =
                    FCheckListBox->AddItem(Value->FieldByName(TCheckedHotelsClientDataset::NameField)->AsString(),
                                           Value->FieldByName(TCheckedHotelsClientDataset::HotelNumberField)->AsInteger());
                FCheckListBox->SetChecked(index, Value->FieldByName(TCheckedHotelsClientDataset::CheckedField)->AsInteger() > 0);
            }
        });
    THotelSelection::SetCheckedHotels(Value);
    const bool several = Value && Value->RecordCount() > 1;
    if (auto* combo = qobject_cast<TCheckedComboBox*>(parent())) {
        combo->UpdateHeaderText();
        combo->setVisible(several && !combo->isHidden());
    } else if (auto* list = qobject_cast<TCheckListBox*>(parent())) {
        list->setVisible(several && !list->isHidden());
    }
}

void THotelSelect::HotelChosen(int AHotelNumber, bool AChecked)
{
    const int index = CheckListBox()->IndexOfObject(AHotelNumber);
    if (index >= 0)
        WriteList([&] { FCheckListBox->SetChecked(index, AChecked); });
}

void THotelSelect::HotelMerged(int AHotelNumber)
{
    if (!FCheckListBox)
        return;
    const int index = FCheckListBox->IndexOfObject(AHotelNumber);
    if (index >= 0)
        WriteList([&] { FCheckListBox->SetChecked(index, true); });
}

int THotelSelect::CheckedCount() const
{
    return TCheckListBoxCL::GetCheckedCount(FCheckListBox, true);
}

bool THotelSelect::AllHotelsChecked() const
{
    return TCheckListBoxCL::GetAllChecked(FCheckListBox);
}

void THotelSelect::SetAllHotelsChecked(bool Value)
{
    THotelSelection::SetAllHotelsChecked(Value);
    if (FCheckListBox)
        WriteList([&] { TCheckListBoxCL::SetAllChecked(FCheckListBox, Value); });
    UpdateOwnerText();
}

void THotelSelect::InternalHotelChanged(QObject* Sender)
{
    TCheckListBox* list = CheckListBox();
    int changed = FUnreportedChanges;
    FUnreportedChanges = 0;
    if (CheckedHotelsAssigned()) {
        TClientDataSet* hotels = CheckedHotels();
        for (int i = 0; i < list->Count(); ++i) {
            if (!hotels->Locate(TCheckedHotelsClientDataset::HotelNumberField, list->Objects(i)))
                continue;
            if ((hotels->FieldByName(TCheckedHotelsClientDataset::CheckedField)->AsInteger() == 1) == list->Checked(i))
                continue;
            SetRowChecked(list->Checked(i));
            ++changed;
        }
    }
    if (changed > 0 && SelectionChanged)
        SelectionChanged(Sender);
    if (OrgChangedEvent)
        OrgChangedEvent(Sender);
}

void THotelSelect::UpdateOwnerText()
{
    if (auto* combo = qobject_cast<TCheckedComboBox*>(parent()))
        combo->UpdateHeaderText();
}

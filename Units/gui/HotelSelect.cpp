#include "Units/gui/HotelSelect.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/Exception.h"
#include "Units/customers/CheckedHotelsClientDataset.h"
#include "Units/customers/CustomerFX.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/CheckListBoxCL.h"
#include "Units/settings/HotelSetupTX.h"
#include "Platform/widgets/CheckListBox.h"

namespace {

int SharedHotelNumberLocal = 0;

const QString& HotelNumberField()
{
    return TCheckedHotelsClientDataset::HotelNumberField;
}

const QString& CheckedField()
{
    return TCheckedHotelsClientDataset::CheckedField;
}

// The whole numbers of a comma-separated list, as texts.
QStringList Numbers(const QString& AList)
{
    QStringList numbers;
    for (const QString& element : AList.split(QLatin1Char(',')))
        numbers << element.trimmed();
    return numbers;
}

}   // namespace

THotelSelect::THotelSelect(QObject* AOwner) : THotelSelect(AOwner, "THotelSelect", false) {}

THotelSelect::THotelSelect(QObject* AOwner, const char* AClassName, bool AExactNumbers)
    : QObject(AOwner), FClassName(AClassName), FExactNumbers(AExactNumbers)
{
}

TClientDataSet* THotelSelect::CheckedHotels() const
{
    if (!FCheckedHotels)
        throw Exception(QString::fromLatin1(FClassName) + QStringLiteral(".GetCheckedHotels: CheckedHotels not set!"));
    return FCheckedHotels;
}

TCheckListBox* THotelSelect::CheckListBox() const
{
    if (!FCheckListBox)
        throw Exception(QString::fromLatin1(FClassName) + QStringLiteral(".GetCheckListBox: CheckListBox not set!"));
    return FCheckListBox;
}

void THotelSelect::SetCheckedHotels(TClientDataSet* Value)
{
    if (FCheckListBox && Value && (!FCheckedHotels || FCheckedHotels->RecordCount() != Value->RecordCount())) {
        FCheckListBox->Clear();
        for (Value->First(); !Value->Eof(); Value->Next()) {
            const int index = FCheckListBox->AddItem(Value->FieldByName(TCheckedHotelsClientDataset::NameField)->AsString(),
                                                     Value->FieldByName(HotelNumberField())->AsInteger());
            FCheckListBox->SetChecked(index, Value->FieldByName(CheckedField())->AsInteger() > 0);
        }
    }
    FCheckedHotels = Value;
    const bool several = Value && Value->RecordCount() > 1;
    if (auto* combo = qobject_cast<TCheckedComboBox*>(parent())) {
        combo->UpdateHeaderText();
        combo->setVisible(several && !combo->isHidden());
    } else if (auto* list = qobject_cast<TCheckListBox*>(parent())) {
        list->setVisible(several && !list->isHidden());
    }
}

QString THotelSelect::HotelNumbersSelected() const
{
    QStringList numbers;
    if (FCheckedHotels)
        for (FCheckedHotels->First(); !FCheckedHotels->Eof(); FCheckedHotels->Next())
            if (FCheckedHotels->FieldByName(CheckedField())->AsInteger() == 1)
                numbers << FCheckedHotels->FieldByName(HotelNumberField())->AsString();
    return numbers.join(QLatin1Char(','));
}

void THotelSelect::SetRowChecked(bool AChecked)
{
    FCheckedHotels->Edit();
    FCheckedHotels->FieldByName(CheckedField())->SetAsInteger(AChecked ? 1 : 0);
    FCheckedHotels->Post();
}

void THotelSelect::SetHotelNumbersSelected(const QString& Value)
{
    if (Value.isEmpty())
        return;
    const QStringList chosen = FExactNumbers ? Value.split(QLatin1Char(',')) : Numbers(Value);
    TClientDataSet* hotels = CheckedHotels();
    for (hotels->First(); !hotels->Eof(); hotels->Next()) {
        const int hotel = hotels->FieldByName(HotelNumberField())->AsInteger();
        const bool checked = chosen.contains(QString::number(hotel));
        if ((hotels->FieldByName(CheckedField())->AsInteger() == 1) == checked)
            continue;
        SetRowChecked(checked);
        const int index = CheckListBox()->IndexOfObject(hotel);
        if (index >= 0)
            FCheckListBox->SetChecked(index, checked);
    }
}

QString THotelSelect::HotelNumbersSelectedCom() const
{
    const QString selected = HotelNumbersSelected();
    if (Numbers(selected).contains(QString::number(SharedHotelNumberLocal)))
        return QStringLiteral("-1, ") + selected;
    return selected;
}

QString THotelSelect::HotelCustomerNumbersSelected() const
{
    return TCustomerFX::GetCustomerNumbersFromHotelNumbers(HotelNumbersSelected());
}

bool THotelSelect::RoomInRoomEnabled()
{
    FRoomInRoomHoteCustomerNumber = 0;
    const QString customers = HotelCustomerNumbersSelected();
    if (customers.isEmpty())
        return false;
    for (const QString& element : customers.split(QLatin1Char(','))) {
        const int customer = element.trimmed().toInt();
        if (THotelSetupTX::SettingBool(TSetting::hsEnableRoomInRoom, customer)) {
            FRoomInRoomHoteCustomerNumber = customer;
            return true;
        }
    }
    return false;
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
    if (FCheckedHotels)
        for (FCheckedHotels->First(); !FCheckedHotels->Eof(); FCheckedHotels->Next())
            if ((FCheckedHotels->FieldByName(CheckedField())->AsInteger() == 1) != Value)
                SetRowChecked(Value);
    if (FCheckListBox)
        TCheckListBoxCL::SetAllChecked(FCheckListBox, Value);
    UpdateOwnerText();
}

void THotelSelect::InternalHotelChanged(QObject* Sender)
{
    TCheckListBox* list = CheckListBox();
    int changed = 0;
    if (FCheckedHotels)
        for (int i = 0; i < list->Count(); ++i) {
            if (!FCheckedHotels->Locate(HotelNumberField(), list->Objects(i)))
                continue;
            if ((FCheckedHotels->FieldByName(CheckedField())->AsInteger() == 1) == list->Checked(i))
                continue;
            SetRowChecked(list->Checked(i));
            ++changed;
        }
    if (changed > 0 && SelectionChanged)
        SelectionChanged(Sender);
    if (OrgChangedEvent)
        OrgChangedEvent(Sender);
}

void THotelSelect::MergeCheckedHotels(TClientDataSet* AClientDataset)
{
    if (!AClientDataset || !FCheckedHotels)
        throw Exception(QString::fromLatin1(FClassName) + QStringLiteral(".MergeCheckedHotels: CheckedHotels not set!"));
    for (AClientDataset->First(); !AClientDataset->Eof(); AClientDataset->Next()) {
        const int checked = AClientDataset->FieldByName(CheckedField())->AsInteger();
        if (checked <= 0)
            continue;
        const int hotel = AClientDataset->FieldByName(HotelNumberField())->AsInteger();
        if (!FCheckedHotels->Locate(HotelNumberField(), hotel))
            continue;
        if (FCheckedHotels->FieldByName(CheckedField())->AsInteger() != checked) {
            FCheckedHotels->Edit();
            FCheckedHotels->FieldByName(CheckedField())->SetAsInteger(checked);
            FCheckedHotels->Post();
        }
        if (FCheckListBox) {
            const int index = FCheckListBox->IndexOfObject(hotel);
            if (index >= 0)
                FCheckListBox->SetChecked(index, true);
        }
    }
    UpdateOwnerText();
}

void THotelSelect::Assign(TClientDataSet* Source)
{
    TClientDataSet* hotels = CheckedHotels();
    const bool wereDisabled = hotels->ControlsDisabled();
    hotels->DisableControls();
    for (hotels->First(); !hotels->Eof(); hotels->Next()) {
        const Variant value = Source->Lookup(HotelNumberField(), hotels->FieldByName(HotelNumberField())->AsInteger(),
                                             CheckedField());
        if (value.IsNull() || value.IsEmpty())
            continue;
        if (hotels->FieldByName(CheckedField())->AsInteger() != value.AsInteger()) {
            hotels->Edit();
            hotels->FieldByName(CheckedField())->SetAsInteger(value.AsInteger());
            hotels->Post();
        }
    }
    if (!wereDisabled)
        hotels->EnableControls();
}

void THotelSelect::UpdateOwnerText()
{
    if (auto* combo = qobject_cast<TCheckedComboBox*>(parent()))
        combo->UpdateHeaderText();
}

void THotelSelect::SetHotelNumberLocal(int AHotelNumber)
{
    SharedHotelNumberLocal = AHotelNumber;
}

int THotelSelect::HotelNumberLocal()
{
    return SharedHotelNumberLocal;
}

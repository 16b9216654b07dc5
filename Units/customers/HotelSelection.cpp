#include "Units/customers/HotelSelection.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/Exception.h"
#include "Units/customers/CheckedHotelsClientDataset.h"
#include "Units/customers/CustomerFX.h"
#include "Units/settings/HotelSetupTX.h"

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

THotelSelection::THotelSelection(QObject* AOwner) : THotelSelection(AOwner, "THotelSelection", false) {}

THotelSelection::THotelSelection(QObject* AOwner, const char* AClassName, bool AExactNumbers)
    : QObject(AOwner), FClassName(AClassName), FExactNumbers(AExactNumbers)
{
}

TClientDataSet* THotelSelection::CheckedHotels() const
{
    if (!FCheckedHotels)
        throw Exception(QString::fromLatin1(FClassName) + QStringLiteral(".GetCheckedHotels: CheckedHotels not set!"));
    return FCheckedHotels;
}

QString THotelSelection::HotelNumbersSelected() const
{
    QStringList numbers;
    if (FCheckedHotels)
        for (FCheckedHotels->First(); !FCheckedHotels->Eof(); FCheckedHotels->Next())
            if (FCheckedHotels->FieldByName(CheckedField())->AsInteger() == 1)
                numbers << FCheckedHotels->FieldByName(HotelNumberField())->AsString();
    return numbers.join(QLatin1Char(','));
}

void THotelSelection::SetRowChecked(bool AChecked)
{
    FCheckedHotels->Edit();
    FCheckedHotels->FieldByName(CheckedField())->SetAsInteger(AChecked ? 1 : 0);
    FCheckedHotels->Post();
}

void THotelSelection::SetHotelNumbersSelected(const QString& Value)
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
        HotelChosen(hotel, checked);
    }
}

QString THotelSelection::HotelNumbersSelectedCom() const
{
    const QString selected = HotelNumbersSelected();
    if (Numbers(selected).contains(QString::number(SharedHotelNumberLocal)))
        return QStringLiteral("-1, ") + selected;
    return selected;
}

QString THotelSelection::HotelCustomerNumbersSelected() const
{
    return TCustomerFX::GetCustomerNumbersFromHotelNumbers(HotelNumbersSelected());
}

bool THotelSelection::RoomInRoomEnabled()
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

void THotelSelection::SetAllHotelsChecked(bool Value)
{
    if (FCheckedHotels)
        for (FCheckedHotels->First(); !FCheckedHotels->Eof(); FCheckedHotels->Next())
            if ((FCheckedHotels->FieldByName(CheckedField())->AsInteger() == 1) != Value)
                SetRowChecked(Value);
}

void THotelSelection::MergeCheckedHotels(TClientDataSet* AClientDataset)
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
        HotelMerged(hotel);
    }
    ChoiceMerged();
}

void THotelSelection::Assign(TClientDataSet* Source)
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

void THotelSelection::SetHotelNumberLocal(int AHotelNumber)
{
    SharedHotelNumberLocal = AHotelNumber;
}

int THotelSelection::HotelNumberLocal()
{
    return SharedHotelNumberLocal;
}

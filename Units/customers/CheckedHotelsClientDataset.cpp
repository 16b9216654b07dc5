#include "Units/customers/CheckedHotelsClientDataset.h"

#include "Units/schema/VelkadoFX.h"

const QString TCheckedHotelsClientDataset::HotelNumberField = QStringLiteral("HotelNumber");
const QString TCheckedHotelsClientDataset::CustomerNumberField = QStringLiteral("CustomerNumber");
const QString TCheckedHotelsClientDataset::NameField = QStringLiteral("Name");
const QString TCheckedHotelsClientDataset::CheckedField = QStringLiteral("Checked");

TCheckedHotelsClientDataset::TCheckedHotelsClientDataset(TComponent* AOwner)
{
    if (AOwner)
        AOwner->InsertComponent(this);
    FieldDefs().Add(HotelNumberField, TFieldType::ftInteger);
    FieldDefs().Add(CustomerNumberField, TFieldType::ftInteger);
    FieldDefs().Add(NameField, TFieldType::ftString,
                    VelkadoDef->Customer()->GetItem(VelkadoDef->Customer()->LASTNAME())->FieldSize);
    FieldDefs().Add(CheckedField, TFieldType::ftInteger);
    CreateDataSet();
}

#pragma once
// TCheckedHotelsClientDataset: the in-memory hotel list of the hotel pickers, one row per
// hotel with its number, customer number, name and whether it is checked.
#include "Platform/dataset/ClientDataSet.h"

class TCheckedHotelsClientDataset : public TClientDataSet {
public:
    static const QString HotelNumberField;      // integer
    static const QString CustomerNumberField;   // integer
    static const QString NameField;             // text as wide as Customer.LASTNAME
    static const QString CheckedField;          // integer: 1 checked, 0 not

    // Owned by AOwner when given; created empty and open.
    explicit TCheckedHotelsClientDataset(TComponent* AOwner = nullptr);
};

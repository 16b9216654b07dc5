#pragma once
// THotelSetup_DefaultValuesFX: the data class of table HotelSetup_DefaultValues, the copy of
// every setting's number, search key and default that the database (and its function
// GetHotelSetupKeyValue) reads.
#include "Units/tables/BaseHotelSetup_DefaultValuesFX.h"

class THotelSetup_DefaultValuesFX : public TBaseHotelSetup_DefaultValuesFX {
public:
    explicit THotelSetup_DefaultValuesFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);

    // The defaults of settings that have no HotelSetup row, matched against the parameter
    // SearchKey (at most 28 characters are used).
    void SelectPrepared();
    void SetSearchText(const QString& AText);
    // Makes the table equal to the settings table (every member but the first, keyed by
    // its name without "hs"), in one transaction; when it already is, nothing is written.
    static void StoreDefaultValues();
};

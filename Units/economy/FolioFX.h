#pragma once
// TFolioFX: the data class of table Folios, the bill accounts that postings are made on.
// The reports read a reservation row's balance here.
#include "Platform/rtl/Currency.h"
#include "Units/tables/BaseFoliosFX.h"

class TFolioFX : public TBaseFoliosFX {
public:
    using TBaseFoliosFX::TBaseFoliosFX;

    // The sum of the balances of the reservation row's folios (dbo.GetFolioBalance), 0 for
    // a row without folios. True when the select gave its row, which an aggregate always
    // does.
    static bool GetBalance(Currency& AAmount, int AReferenceNumber, int AGuestNumber);
};

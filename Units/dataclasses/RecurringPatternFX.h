#pragma once
// TRecurringPatternFX: the data class of table RecurringPattern, the recurring patterns whose
// occurrences say when a ware rule holds. Here the arrangement engine reads through it the
// wares a product's patterns prescribe in a stay, with their prices.
#include "Platform/rtl/DateTime.h"
#include "Units/tables/BaseRecurringPatternFX.h"

class TRecurringPatternFX : public TBaseRecurringPatternFX {
public:
    using TBaseRecurringPatternFX::TBaseRecurringPatternFX;

    // Prepares (the caller opens) the database's RecurringPatternProductWare: one row per
    // occurrence in the period of a pattern that rules a ware of the product, with ADatetime,
    // WareNumber, WareName, WareNote and Price.
    void SelectRecurringPatternProductWare(TDateTime AStartDateTime, TDateTime AEndDateTime, int AProductNumber, int ACountryNumber,
                                           int ARoomTypeNumber);
};

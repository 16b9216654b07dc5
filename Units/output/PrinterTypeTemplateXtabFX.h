#pragma once
// TPrinterTypeTemplateXtabFX: the data class of table PrinterTypeTemplateXtab, the default
// template of a printer type in each hotel.
#include "Units/tables/BasePrinterTypeTemplateXtabFX.h"

class TPrinterTypeTemplateXtabFX : public TBasePrinterTypeTemplateXtabFX {
public:
    using TBasePrinterTypeTemplateXtabFX::TBasePrinterTypeTemplateXtabFX;

    // The template of the printer type (its key) in the hotel (its customer number), among
    // the open rows; 0 when there is none.
    int GetTemplateBy(int AKindPk, int ACustomerHotelPk);
    // The printer type (its key) that the template is linked to in the hotel; 0 when none.
    int GetKindById(int ATemplateId, int ACustomerHotelPk);

private:
    int LookupInteger(const QString& AKeyField, int AKey, int ACustomerHotelPk, const QString& AResultField);
};

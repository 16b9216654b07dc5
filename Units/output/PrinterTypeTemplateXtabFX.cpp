#include "Units/output/PrinterTypeTemplateXtabFX.h"

int TPrinterTypeTemplateXtabFX::LookupInteger(const QString& AKeyField, int AKey, int ACustomerHotelPk,
                                              const QString& AResultField)
{
    TDataSet* rows = ActiveDataset();
    if (!rows->Active())
        return 0;
    const Variant value = rows->Lookup(AKeyField + QLatin1Char(';') + VelkadoDef->PrinterTypeTemplateXtab()->FkCustomerHotel(),
                                       QList<Variant>{Variant(AKey), Variant(ACustomerHotelPk)}, AResultField);
    return value.IsNull() || value.IsEmpty() ? 0 : value.AsInteger();
}

int TPrinterTypeTemplateXtabFX::GetTemplateBy(int AKindPk, int ACustomerHotelPk)
{
    return LookupInteger(VelkadoDef->PrinterTypeTemplateXtab()->PrinterTypeNumber(), AKindPk, ACustomerHotelPk,
                         VelkadoDef->PrinterTypeTemplateXtab()->TemplateNumber());
}

int TPrinterTypeTemplateXtabFX::GetKindById(int ATemplateId, int ACustomerHotelPk)
{
    return LookupInteger(VelkadoDef->PrinterTypeTemplateXtab()->TemplateNumber(), ATemplateId, ACustomerHotelPk,
                         VelkadoDef->PrinterTypeTemplateXtab()->PrinterTypeNumber());
}

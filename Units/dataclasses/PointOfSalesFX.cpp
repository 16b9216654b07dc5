#include "Units/dataclasses/PointOfSalesFX.h"

#include "Units/data/BaseX.h"

TPointOfSalesFX::TPointOfSalesFX(TObject* AOwner, TDbState* AState)
    : TProductBaseFX(AOwner, AState), FProperties(std::make_unique<TPointOfSalesAccess>(this)), Properties(FProperties.get())
{
    SetTableDef(VelkadoDef->PointOfSales());
    TableDef()->GetItem(VelkadoDef->PointOfSales()->SortNumber())->SortNumber = 1;
}

TPointOfSalesFX::~TPointOfSalesFX() = default;

int TPointOfSalesFX::GetNumberFromText(const QString& AText)
{
    // The constructor's condition leaves the deleted ones out and lets a live point of sale
    // without a mark (NULL) through; a filter MarkAsDeleted = 0 would drop it.
    TPointOfSalesFX fx(nullptr, TXState::GetDefaultState());
    fx.Properties->SetText(AText);
    fx.Open();
    return fx.IsEmpty() ? -1 : fx.Properties->Number();
}

#pragma once
// TPointOfSalesFX: the data class of table PointOfSales, the numbered sales outlets that
// customers, product types and segments name. Deleted points of sale are left out unless a
// select asks for them; the default select orders by SortNumber.
#include "Units/dataclasses/ProductBaseFX.h"
#include "Units/tables/BasePointOfSalesFX.h"

#include <QString>
#include <memory>

class TPointOfSalesFX : public TProductBaseFX {
public:
    explicit TPointOfSalesFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);
    ~TPointOfSalesFX() override;

    // The Number of the first live point of sale whose Text equals AText; -1 when none.
    static int GetNumberFromText(const QString& AText);

private:
    std::unique_ptr<TPointOfSalesAccess> FProperties;

public:
    TPointOfSalesAccess* const Properties;
};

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
    // The points of sale in the database, deleted ones only when asked.
    static int RecordCount(bool AIncludeMarkAsDeleted);
    // Every point of sale, deleted ones too, by sort number; read on first use and kept
    // until the unit ends. Callers walk it, never free or reopen it.
    static TPointOfSalesFX* Shared();

private:
    std::unique_ptr<TPointOfSalesAccess> FProperties;

public:
    TPointOfSalesAccess* const Properties;
};

namespace PointOfSalesFX {
class TUnitController {
public:
    // Start and end without the shared instance.
    static void Initialization();
    static void Finalization();
};
}   // namespace PointOfSalesFX

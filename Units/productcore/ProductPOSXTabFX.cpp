#include "Units/productcore/ProductPOSXTabFX.h"

namespace {

const QString PointOfSaleNumber = QStringLiteral("PointOfSaleNumber");

}   // namespace

void TProductPOSXTabFX::SelectForConditionReport()
{
    SelectCodeTexts(QStringLiteral("TProductPOSXTabFX"), QStringLiteral("ProductPOSXtab"), PointOfSaleNumber,
                    QStringLiteral("PointOfSales"));
}

std::unique_ptr<TProductPOSXTabFX> TProductPOSXTabFX::SharedProduct(int AProductNumber)
{
    return ProductLinks<TProductPOSXTabFX>(AProductNumber);
}

bool TProductPOSXTabFX::Exists(TDbState* AState, int AProductNumber, int APOSNumber)
{
    return PairExists(AState, AProductNumber, PointOfSaleNumber, APOSNumber);
}

int TProductPOSXTabFX::Get(int AProductNumber)
{
    return FirstLink(AProductNumber, PointOfSaleNumber);
}

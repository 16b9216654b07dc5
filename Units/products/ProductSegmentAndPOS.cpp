#include "Units/products/ProductMX.h"

#include "Units/tables/BaseProductPOSXtabFX.h"
#include "Units/tables/BaseProductSegmentsXTabFX.h"

void TProductMX::GetSegmentAndPOS(int AProductNumber, int& ASegment, int& APOS)
{
    ASegment = 0;
    APOS = 0;
    TBaseProductSegmentsXTabFX segments;
    segments.Properties->SetProductNumber(AProductNumber);
    segments.SetOrderBySQL(QStringLiteral("ORDER BY SegmentNumber"));
    segments.Open();
    if (!segments.IsEmpty())
        ASegment = segments.Properties->SegmentNumber();
    TBaseProductPOSXtabFX points;
    points.Properties->SetProductNumber(AProductNumber);
    points.SetOrderBySQL(QStringLiteral("ORDER BY PointOfSaleNumber"));
    points.Open();
    if (!points.IsEmpty())
        APOS = points.Properties->PointOfSaleNumber();
}

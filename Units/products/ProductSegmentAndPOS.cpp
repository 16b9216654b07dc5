#include "Units/products/ProductMX.h"

#include "Units/productcore/ProductPOSXTabFX.h"
#include "Units/productcore/ProductSegmentsXTabFX.h"

void TProductMX::GetSegmentAndPOS(int AProductNumber, int& ASegment, int& APOS)
{
    ASegment = TProductSegmentsXTabFX::Get(AProductNumber);
    APOS = TProductPOSXTabFX::Get(AProductNumber);
}

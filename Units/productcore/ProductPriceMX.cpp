#include "Units/productcore/ProductPriceMX.h"

#include "Units/productcore/ProductPriceFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/productcore/ProductExtendedFX.h"

bool TProductPriceMX::CheckForZeroPrice(int AProductNumber, TDateTime AStartDate, TDateTime AEndDate, int ARoomType,
                                        int AAdults)
{
    if (!THotelSetupTX::SettingBool(TSetting::hsNoDaysWithZeroPrice) ||
        TProductExtendedFX::GetAllowZeroPrice(AProductNumber))
        return false;
    return TProductPriceFX::ZeroPriceInPeriod(AProductNumber, AStartDate, AEndDate, ARoomType, AAdults);
}

#include "Units/statistics/HotelManagerAdditionalMX.h"

#include "Units/data/BasicClient.h"
#include "Units/statistics/HotelManagerAdditionalFX.h"

bool THotelManagerAdditionalMX::RefreshData(TDbState* AState)
{
    if (FHotelManagerAdditionalFX) {
        FHotelManagerAdditionalFX->Client()->Close();
        FHotelManagerAdditionalFX->Reset();
    } else {
        FHotelManagerAdditionalFX = new THotelManagerAdditionalFX(this, AState);
    }
    FHotelManagerAdditionalFX->Client()->Open();
    return true;
}

bool THotelManagerAdditionalMX::ApplyData()
{
    if (!FHotelManagerAdditionalFX)
        return false;
    try {
        return FHotelManagerAdditionalFX->Client()->ExtApplyUpdates();
    } catch (const std::exception&) {
        // The editing unit's save decides what the user sees of a failed apply.
        return false;
    }
}

TBasicClient* THotelManagerAdditionalMX::GetDetailDataset()
{
    return FHotelManagerAdditionalFX ? FHotelManagerAdditionalFX->Client() : nullptr;
}

bool THotelManagerAdditionalMX::ValidateData()
{
    return ValidateChangedRows(FHotelManagerAdditionalFX);
}

#include "Units/conference/ArrangementTL.h"

void InitGenerateArrangementParams(TGenerateArrangementParams& AParams)
{
    const int hotelCustomerNumber = AParams.HotelCustomerNumber;
    AParams = TGenerateArrangementParams{};
    AParams.HotelCustomerNumber = hotelCustomerNumber;
    AParams.RecreateArrangement = true;
}

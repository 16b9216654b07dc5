#include "Units/statistics/HotelManagerAdditionalXX.h"

#include "Units/statistics/HotelManagerAdditionalMX.h"

THotelManagerAdditionalXX::THotelManagerAdditionalXX(TComponent* AOwner)
    : TBaseXX(AOwner, false), FMX(new THotelManagerAdditionalMX(this))
{
}

void THotelManagerAdditionalXX::SetHandleInvalidData(THandleInvalidData Value)
{
    FMX->HandleInvalidData = Value;
    TBaseXX::SetHandleInvalidData(std::move(Value));
}

bool THotelManagerAdditionalXX::RefreshData()
{
    const bool result = FMX->RefreshData(State());
    if (!result)
        SetEditable(false);
    return result;
}

bool THotelManagerAdditionalXX::ApplyData()
{
    return Editable() && FMX->ApplyUpdates();
}

bool THotelManagerAdditionalXX::GetModified()
{
    return Editable() && FMX->Modified();
}

bool THotelManagerAdditionalXX::ValidateData()
{
    return Editable() && FMX->ValidateData();
}

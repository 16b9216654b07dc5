#include "Units/statistics/DKStatSubmitLogXX.h"

#include "Units/statistics/DKStatSubmitLogMX.h"

TDKStatSubmitLogXX::TDKStatSubmitLogXX(TComponent* AOwner) : TBaseXX(AOwner, false), FMX(new TDKStatSubmitLogMX(this)) {}

void TDKStatSubmitLogXX::LoadData(int AHotelCustomerNumber, TDKStatLogType ALogType)
{
    FHotelCustomerNumber = AHotelCustomerNumber;
    FLogType = ALogType;
    RefreshData();
}

void TDKStatSubmitLogXX::SetHandleInvalidData(THandleInvalidData Value)
{
    FMX->HandleInvalidData = Value;
    TBaseXX::SetHandleInvalidData(std::move(Value));
}

bool TDKStatSubmitLogXX::RefreshData()
{
    const bool result = FMX->RefreshData(State(), FHotelCustomerNumber, FLogType);
    if (!result)
        SetEditable(false);
    return result;
}

bool TDKStatSubmitLogXX::ApplyData()
{
    return Editable() && FMX->ApplyUpdates();
}

bool TDKStatSubmitLogXX::ValidateData()
{
    return Editable() && FMX->ValidateData();
}

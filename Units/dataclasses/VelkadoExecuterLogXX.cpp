#include "Units/dataclasses/VelkadoExecuterLogXX.h"

#include "Units/dataclasses/VelkadoExecuterLogMX.h"

TVelkadoExecuterLogXX::TVelkadoExecuterLogXX(TComponent* AOwner)
    : TBaseXX(AOwner, false), FMX(new TVelkadoExecuterLogMX(this))
{
}

void TVelkadoExecuterLogXX::LoadData(TDateTime AFromDate, TDateTime AToDate)
{
    FFromDate = AFromDate;
    FToDate = AToDate;
    RefreshData();
}

void TVelkadoExecuterLogXX::SetHandleInvalidData(THandleInvalidData Value)
{
    FMX->HandleInvalidData = Value;
    TBaseXX::SetHandleInvalidData(std::move(Value));
}

bool TVelkadoExecuterLogXX::RefreshData()
{
    const bool result = FMX->RefreshData(State(), FFromDate, FToDate);
    if (!result)
        SetEditable(false);
    return result;
}

bool TVelkadoExecuterLogXX::ApplyData()
{
    return Editable() && FMX->ApplyUpdates();
}

bool TVelkadoExecuterLogXX::GetModified()
{
    return Editable() && FMX->Modified();
}

bool TVelkadoExecuterLogXX::ValidateData()
{
    return Editable() && FMX->ValidateData();
}

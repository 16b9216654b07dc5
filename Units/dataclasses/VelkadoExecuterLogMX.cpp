#include "Units/dataclasses/VelkadoExecuterLogMX.h"

#include "Units/data/BasicClient.h"
#include "Units/dataclasses/VelkadoExecuterLogFX.h"

bool TVelkadoExecuterLogMX::RefreshData(TDbState* AState, TDateTime AFromDate, TDateTime AToDate)
{
    if (FVelkadoExecuterLogFX) {
        FVelkadoExecuterLogFX->Client()->Close();
        FVelkadoExecuterLogFX->Reset();
    } else {
        FVelkadoExecuterLogFX = new TVelkadoExecuterLogFX(this, AState);
    }
    FVelkadoExecuterLogFX->SelectByDate(AFromDate, AToDate);
    FVelkadoExecuterLogFX->Client()->Open();
    return true;
}

bool TVelkadoExecuterLogMX::ApplyData()
{
    return FVelkadoExecuterLogFX && FVelkadoExecuterLogFX->Client()->ExtApplyUpdates();
}

TBasicClient* TVelkadoExecuterLogMX::GetDetailDataset()
{
    return FVelkadoExecuterLogFX ? FVelkadoExecuterLogFX->Client() : nullptr;
}

bool TVelkadoExecuterLogMX::ValidateData()
{
    return ValidateChangedRows(FVelkadoExecuterLogFX);
}

#pragma once
// TVelkadoExecuterLogMX: the manager of the executer log's one data class, which shows the
// log rows of a period.
#include "Platform/rtl/DateTime.h"
#include "Units/data/BaseMX.h"

class TVelkadoExecuterLogFX;

class TVelkadoExecuterLogMX : public TBaseMX {
public:
    explicit TVelkadoExecuterLogMX(TComponent* AOwner = nullptr) : TBaseMX(AOwner) {}

    // The data class; nullptr before the first refresh. Owned by the manager.
    TVelkadoExecuterLogFX* VelkadoExecuterLogFX() const { return FVelkadoExecuterLogFX; }

    using TBaseMX::RefreshData;
    // Selects and opens the log rows of the period; the data class is made on AState the
    // first time and closed and reset on later calls.
    bool RefreshData(TDbState* AState, TDateTime AFromDate, TDateTime AToDate);
    bool ApplyData() override;
    void DiscardData() override {}
    TBasicClient* GetMasterDataset() override { return nullptr; }
    TBasicClient* GetDetailDataset() override;
    bool ValidateData() override;

private:
    TVelkadoExecuterLogFX* FVelkadoExecuterLogFX = nullptr;
};

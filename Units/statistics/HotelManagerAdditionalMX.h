#pragma once
// THotelManagerAdditionalMX: the manager of the hotel manager's additions: every row of
// table HotelManagerAdditional in one data class, which the additions editor edits. The
// table has no row rules.
#include "Units/data/BaseMX.h"

class THotelManagerAdditionalFX;

class THotelManagerAdditionalMX : public TBaseMX {
public:
    explicit THotelManagerAdditionalMX(TComponent* AOwner = nullptr) : TBaseMX(AOwner) {}

    // The data class; nullptr before the first refresh. Owned by the manager.
    THotelManagerAdditionalFX* HotelManagerAdditionalFX() const { return FHotelManagerAdditionalFX; }

    using TBaseMX::RefreshData;
    // Opens every row: the data class is made on AState the first time, closed and reset
    // on later calls, which drops changes that were not applied.
    bool RefreshData(TDbState* AState);
    // False before the first refresh and when applying fails.
    bool ApplyData() override;
    void DiscardData() override {}
    TBasicClient* GetMasterDataset() override { return nullptr; }
    TBasicClient* GetDetailDataset() override;
    // Walks the rows only when there are unapplied changes.
    bool ValidateData() override;
    void ValidateRowData(TDataSet& DataSet) override { (void)DataSet; }

private:
    THotelManagerAdditionalFX* FHotelManagerAdditionalFX = nullptr;
};

#pragma once
// THotelManagerAdditionalXX: the editing unit of the hotel manager's additions, which the
// main window's "Hotel Manager" entry makes and the additions editor saves through. An
// editing unit whose refresh failed stays read-only.
#include "Units/data/BaseXX.h"

class THotelManagerAdditionalMX;

class THotelManagerAdditionalXX : public TBaseXX {
public:
    // Without a transaction of its own until a save; the manager is owned by the unit.
    explicit THotelManagerAdditionalXX(TComponent* AOwner = nullptr);

    THotelManagerAdditionalMX* MX() const { return FMX; }

    // Reloads every row.
    void LoadData() { RefreshData(); }

    void SetHandleInvalidData(THandleInvalidData Value) override;
    bool RefreshData() override;
    bool ApplyData() override;
    bool GetModified() override;
    bool ValidateData() override;
    void DiscardData() override {}

private:
    THotelManagerAdditionalMX* FMX = nullptr;
};

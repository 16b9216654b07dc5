#pragma once
// TVelkadoExecuterLogXX: the editing unit of the executer-log window; it shows the log
// rows of a period.
#include "Platform/rtl/DateTime.h"
#include "Units/data/BaseXX.h"

class TVelkadoExecuterLogMX;

class TVelkadoExecuterLogXX : public TBaseXX {
public:
    // Without a transaction; the manager is owned by the unit.
    explicit TVelkadoExecuterLogXX(TComponent* AOwner = nullptr);

    TVelkadoExecuterLogMX* MX() const { return FMX; }
    TDateTime FromDate() const { return FFromDate; }
    TDateTime ToDate() const { return FToDate; }

    // Stores the period and refreshes.
    void LoadData(TDateTime AFromDate, TDateTime AToDate);

    void SetHandleInvalidData(THandleInvalidData Value) override;
    bool RefreshData() override;
    bool ApplyData() override;
    bool GetModified() override;
    bool ValidateData() override;
    void DiscardData() override {}

private:
    TVelkadoExecuterLogMX* FMX = nullptr;
    TDateTime FFromDate;
    TDateTime FToDate;
};

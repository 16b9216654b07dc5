#pragma once
// TDKStatSubmitLogXX: the editing unit of the submission-log viewer; it holds the hotel and
// the kind of delivery whose log rows the viewer shows, and its manager. Read only: there is
// never anything to save.
#include "Units/data/BaseXX.h"
#include "Units/foundation/ReportTL.h"

class TDKStatSubmitLogMX;

class TDKStatSubmitLogXX : public TBaseXX {
public:
    // Without a transaction; the manager is owned by the unit.
    explicit TDKStatSubmitLogXX(TComponent* AOwner = nullptr);

    TDKStatSubmitLogMX* MX() const { return FMX; }
    int HotelCustomerNumber() const { return FHotelCustomerNumber; }
    void SetHotelCustomerNumber(int AValue) { FHotelCustomerNumber = AValue; }
    TDKStatLogType LogType() const { return FLogType; }
    void SetLogType(TDKStatLogType AValue) { FLogType = AValue; }

    // Stores both and refreshes.
    void LoadData(int AHotelCustomerNumber, TDKStatLogType ALogType);

    // Passed on to the manager as well.
    void SetHandleInvalidData(THandleInvalidData Value) override;
    // A refresh that fails makes the unit not editable.
    bool RefreshData() override;
    bool ApplyData() override;
    bool GetModified() override { return false; }
    bool ValidateData() override;
    void DiscardData() override {}

private:
    TDKStatSubmitLogMX* FMX = nullptr;
    int FHotelCustomerNumber = 0;
    TDKStatLogType FLogType = TDKStatLogType::DKsltDKStat;
};

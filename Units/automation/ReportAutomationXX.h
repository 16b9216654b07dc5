#pragma once
// TReportAutomationXX: the editing unit of the automation job list. It lists the jobs of a
// set of report kinds, of one hotel or all, optionally of the work list only, with their
// runs, through its manager.
#include "Units/automation/ReportAutomationTL.h"
#include "Units/data/BaseXX.h"

class TReportAutomationMX;

class TReportAutomationXX : public TBaseXX {
public:
    // Without a transaction; the manager is owned by the unit. No kinds, not the work list.
    explicit TReportAutomationXX(TComponent* AOwner = nullptr);

    TReportAutomationMX* MX() const { return FReportAutomationMX; }
    int HotelCustomerNumber() const { return FHotelCustomerNumber; }
    void SetHotelCustomerNumber(int Value) { FHotelCustomerNumber = Value; }
    bool OnlyWorklist() const { return FOnlyWorkList; }
    // The report kinds to list; the job list window writes them before refreshing.
    const TReportAutomationReportTypeSet& RepAutSet() const { return FRepAutSet; }
    void SetRepAutSet(const TReportAutomationReportTypeSet& Value) { FRepAutSet = Value; }

    // Stores the hotel and the work-list choice, then refreshes.
    void LoadData(int AHotelCustomerNumber, bool AOnlyWorkList);

    void SetHandleInvalidData(THandleInvalidData Value) override;
    bool ApplyData() override;
    bool GetModified() override;
    // The manager's refresh; when it fails the unit is no longer editable.
    bool RefreshData() override;
    void DiscardData() override {}
    bool ValidateData() override;

private:
    TReportAutomationMX* FReportAutomationMX = nullptr;
    TReportAutomationReportTypeSet FRepAutSet;
    int FHotelCustomerNumber = 0;
    bool FOnlyWorkList = false;
};

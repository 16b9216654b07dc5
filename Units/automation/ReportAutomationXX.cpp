#include "Units/automation/ReportAutomationXX.h"

#include "Units/automation/ReportAutomationMX.h"

TReportAutomationXX::TReportAutomationXX(TComponent* AOwner)
    : TBaseXX(AOwner, false), FReportAutomationMX(new TReportAutomationMX(this))
{
}

void TReportAutomationXX::LoadData(int AHotelCustomerNumber, bool AOnlyWorkList)
{
    FHotelCustomerNumber = AHotelCustomerNumber;
    FOnlyWorkList = AOnlyWorkList;
    RefreshData();
}

void TReportAutomationXX::SetHandleInvalidData(THandleInvalidData Value)
{
    FReportAutomationMX->HandleInvalidData = Value;
    TBaseXX::SetHandleInvalidData(std::move(Value));
}

bool TReportAutomationXX::RefreshData()
{
    const bool result = FReportAutomationMX->RefreshData(State(), FRepAutSet, FHotelCustomerNumber, FOnlyWorkList);
    if (!result)
        SetEditable(false);
    return result;
}

bool TReportAutomationXX::ApplyData()
{
    return Editable() && FReportAutomationMX->ApplyUpdates();
}

bool TReportAutomationXX::GetModified()
{
    return Editable() && FReportAutomationMX->Modified();
}

bool TReportAutomationXX::ValidateData()
{
    return Editable() && FReportAutomationMX->ValidateData();
}

#include "Units/followups/CustomerFollowUpXTab.h"

bool TCustomerFollowUpXTab::SelectCustomerSpecific(int ACustNumber)
{
    return Active() && LocateX(VelkadoDef->CustomerXTABFollowUP()->CustomerNumber(), Variant(ACustNumber));
}

bool TCustomerFollowUpXTab::SelectFollowUpSpecific(int AFollowUpNumber)
{
    return Active() && LocateX(VelkadoDef->CustomerXTABFollowUP()->FollowupNumber(), Variant(AFollowUpNumber));
}

#include "Units/followups/PersonelFollowUpXTabFX.h"

#include "Units/data/BasicClient.h"

bool TPersonelFollowUpXTabFX::UserAllowedThisFollowUp(int AUserID, int AFollowUpNumber)
{
    if (Client()->Active()) {
        Client()->First();
    } else {
        Properties->SetFollowUpNumber(AFollowUpNumber);
        Client()->Open();
    }
    if (AUserID < 1 || AFollowUpNumber < 1)
        return false;
    return !LocateX(VelkadoDef->PersonalFollowUpXTab()->UserIDNumber(), Variant(AUserID));
}

#pragma once
// TPersonelFollowUpXTabFX: the staff members who have a follow-up on their to-do list
// (table PersonalFollowUpXTab).
#include "Units/tables/BasePersonalFollowUpXTabFX.h"

class TPersonelFollowUpXTabFX : public TBasePersonalFollowUpXTabFX {
public:
    using TBasePersonalFollowUpXTabFX::TBasePersonalFollowUpXTabFX;

    // True exactly when AUserID is not among the staff of follow-up AFollowUpNumber; False
    // for a user or follow-up number below 1. The first call opens the client dataset on
    // the follow-up's staff; while it stays open, later calls search those rows again.
    bool UserAllowedThisFollowUp(int AUserID, int AFollowUpNumber);
};

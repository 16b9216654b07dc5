#pragma once
// TGDPRApproveCustomerXTabFX: the customers' answers to the consent types (table
// GDPRApproveCustomerXTab), one row per customer and consent type with the latest consent
// and rejection, who recorded each and when. A consent is in force while DateApprove is
// later than DateReject, an empty date counting as the earliest: recording a consent
// empties the rejection, recording a rejection keeps the approval date.
#include "Units/foundation/GDPRTL.h"
#include "Units/tables/BaseGDPRApproveCustomerXTabFX.h"

#include <QString>

class TDbState;

class TGDPRApproveCustomerXTabFX : public TBaseGDPRApproveCustomerXTabFX {
public:
    using TBaseGDPRApproveCustomerXTabFX::TBaseGDPRApproveCustomerXTabFX;

    // Whether the customer's consent to the first consent type of that kind is in force,
    // read under aState; false when the kind has no consent type or the customer no answer.
    static bool IsConsented(TDbState* aState, int aCustomerNumber, TGDPRApproveType aGDPRApproveType);
    // IsConsented for the newsletter.
    static bool NewsLetterConsented(TDbState* aState, int aCustomerNumber);
    // Whether the customer has a consent in force to an offered consent type of one of the
    // kinds (of any kind for the empty set).
    static bool ActiveConsentExists(int aCustomerNumber, TGDPRApproveTypeSet AGDPRApproveTypes);
    // The count behind ActiveConsentExists (column ConsentCount); the caller opens.
    void SelectActiveConsent(int aCustomerNumber, TGDPRApproveTypeSet AGDPRApproveTypes);
    // Records the signed-in user's consent (AValue true) or rejection of the customer to
    // the consent type at this moment, under the data class's state, and writes it to the
    // customer event log with AGDPRText. A first answer that is a rejection is written with
    // equal dates, which is no consent.
    void Save(int AGDPRApproveID, int ACustomerNumber, bool AValue, const QString& AGDPRText);
    // Empties the rejection of the customer's answer to the consent type under aState.
    static void ClearRejection(TDbState* aState, int aGDPRApproveID, int aCustomerNumber);
};

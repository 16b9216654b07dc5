#pragma once
// TGDPRApproveFX: the data class of table GDPRApprove, the kinds of consent a customer can
// give. The login manager asks it whether a user has a database login of his own, which
// the per-user consent mode of the suite gives every member of staff.
//
// A consent type says what a consent covers (GDPRApprovalType), whether it is offered
// (Enable), whether sending data of that kind needs the customer's own consent
// (EnableForSendDataCheck) or the general terms cover it (IncludedInCommonTerms), and for
// a newsletter consent which newsletter it is.
#include "Units/foundation/CustomerTL.h"
#include "Units/tables/BaseGDPRApproveFX.h"

#include <QString>

class TGDPRApproveFX : public TBaseGDPRApproveFX {
public:
    using TBaseGDPRApproveFX::TBaseGDPRApproveFX;

    // Whether the per-user consent mode is on (the database setting "GDPRPerUserEnabled")
    // and the database has an SQL user named AUserIdCode.
    static bool DbUserExists(const QString& AUserIdCode);

    // --- selects; the caller opens
    // Every consent type.
    void SelectForSetup();
    // The consent types that are offered.
    void SelectEnabled();
    // The consent types offered to the customer (enabled and not covered by the general
    // terms: Id 1 and 2 for a contact person, every one for a guest, Id 1 for any other
    // kind of customer), each with CONSENT (whether the customer's consent is in force),
    // ConsentedBy and RejectedBy (the user codes of who recorded them) and the columns of
    // the customer's answer, empty where there is none.
    void SelectForCustomer(int aCustomerNumber, TChosenType aCustomerType);
    // The newsletter consent types with NewsLetterConsent (the customer's consent in
    // force), IncludedInCommonTerms and the newsletter's Name and Id (NewsletterId).
    void SelectForCustomerNewsLetter(int ACustomerNumber);

    // --- the database's per-user consent mode
    // Gives every member of staff his database login ("GDPRAddMissingDbUser") under AState.
    static void GDPRAddMissingDbUser(TDbState* AState);
    // Switches the server's audit of personal data on or off ("GDPRAuditEnableDisable")
    // under AState (the default state without one). A failure is logged and reported
    // silently, never raised: the switch must not stop the caller.
    static void GDPRSetAuditEnable(TDbState* AState, bool AEnable);

private:
    // The FROM of the consent types GA with the customer's answers GAX (left-joined).
    void AddAnswersOf(int ACustomerNumber);
};

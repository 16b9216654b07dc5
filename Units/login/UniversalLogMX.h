#pragma once
// TUniversalLogMX: the customer event log. Changes that matter for a customer's history and
// for data protection (created, altered, deleted, restored, linked, turnover moved, GDPR
// mail sent, consent given or withdrawn) are written as short dated entries of table
// UniversalLog, attached to the customer by Link. Every operation writes under the caller's
// connection state, so the caller's commit or rollback decides whether the entries stay.
// The texts are stored data, read by the suite's customer windows: they are not translated.
#include "Units/tables/BaseUniversalLogFX.h"

#include <QString>

class TDbState;

class TUniversalLogFX : public TBaseUniversalLogFX {
public:
    using TBaseUniversalLogFX::TBaseUniversalLogFX;
};

// The kinds of entry (column SubType). Stored data: never renumber.
enum class TUniversalLogSubType {
    ulstCustomerCreated = 1,
    ulstCustomerAltered = 2,
    ulstCustomerDeleted = 3,
    ulstCustomerLinkedBase = 4,
    ulstCustomerLinkedTarget = 5,
    ulstCustomerUnlinked = 6,
    ulstContactPersonLinkedBase = 10,
    ulstContactPersonLinkedTarget = 11,
    ulstContactPersonUnlinkedTarget = 12,
    ulstContactPersonUnlinkedBase = 13,
    ulstCustomerRestored = 15,
    ulstGDPRMailSend = 16,
    ulstGDPRLinkActivated = 17,
    ulstGDPRConsent = 18,
    ulstGDPRRejection = 19,
};

class TUniversalLogMX {
public:
    // Each takes the state it writes under and the name of the user who caused the event.
    // The pairs are written in a fixed order: the target's entry first for the two links,
    // the base's first for the unlinks and the turnover transfer.
    static void Basics(TDbState* aState, const QString& aUser, const QString& aModule, int aCustomer, bool aNew);
    static void CustomerDeleted(TDbState* aState, const QString& aUser, int aCustomer);
    static void CustomerRestored(TDbState* aState, const QString& aUser, int aCustomer);
    static void CustomerLinked(TDbState* aState, const QString& aUser, int aBase, int aTarget, const QString& aBaseName,
                               const QString& aTargetName);
    static void CustomerUnlinked(TDbState* aState, const QString& aUser, int aBase, int aTarget,
                                 const QString& aBaseName, const QString& aTargetName);
    static void ContactPersonLinked(TDbState* aState, const QString& aUser, int aBase, int aTarget,
                                    const QString& aBaseName, const QString& aTargetName);
    static void ContactPersonUnlinked(TDbState* aState, const QString& aUser, int aBase, int aTarget,
                                      const QString& aBaseName, const QString& aTargetName);
    static void TurnoverTransferred(TDbState* aState, const QString& aUser, int aBase, int aTarget);
    static void GDPRMailSend(TDbState* aState, const QString& aUser, const QString& aMailAddress, int aCustomer);
    static void GDPRLinkActivated(TDbState* aState, const QString& aUser, int aCustomer, const QString& aText);
    static void GDPRConsent(TDbState* aState, const QString& aUser, int aCustomer, const QString& aText);
    static void GDPRRejection(TDbState* aState, const QString& aUser, int aCustomer, const QString& aText);

    // Writes one entry; aDate is "yyyymmdd", aTime "hh:mm". Number is given by the database.
    static void SaveLog(TDbState* aState, const QString& aUser, const QString& aDate, const QString& aTime,
                        const QString& aDescription, const QString& aText, int aSubType, int aLink);

private:
    // One entry stamped with the system date and the time now.
    static void SaveNow(TDbState* aState, const QString& aUser, const QString& aDescription, const QString& aText,
                        TUniversalLogSubType aSubType, int aLink);
};

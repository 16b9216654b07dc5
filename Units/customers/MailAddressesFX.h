#pragma once
// TMailAddressesFX: the data class of table MailAddresses, a customer's e-mail addresses,
// one row per customer and kind (TMailAddressType). It answers the address of a kind with
// the default address as fallback, finds customers by address, writes one kind or the
// eight ordinary kinds at once, and completes a person's address list from the customer
// and from the attention person.
#include "Units/foundation/CustomerTL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/tables/BaseMailAddressesFX.h"

#include <QString>

class TClientDataSet;
class TDbState;

class TMailAddressesFX : public TBaseMailAddressesFX {
public:
    using TBaseMailAddressesFX::TBaseMailAddressesFX;

    // The fields of a person's address list that DecorateMail completes.
    static const QString MailAddressTypeField;       // integer
    static const QString MailAddressTypeTextField;   // text: the kind's display name
    static const QString ImportedField;              // Boolean: taken from stored addresses
    static const QString MailAddressField;           // text
    static const QString OldValueField;              // text: the stored address it was taken from

    // The customer's address of that kind, else the default address, else empty.
    static QString GetMailAddress(int aCustomerNumber, TMailAddressType aMailAddressType);
    // The address of the kind the hotel setting hsEmailTypeBonusSystem names.
    static QString GetBonusSystemMail(int LCustomerNumber);
    // The first customer whose default address it is; -1 when none.
    static int GetCustomerNumberFromEmailAddress(const QString& aEMailAddress);
    static bool CheckEmailAddressExists(const QString& aEMailAddress);
    static int GetCustomerNumberFromEmailAddressForGuestType(const QString& aEMailAddress, TAddressType aGuestType);
    static bool CheckEmailAddressExistsForGuestType(const QString& aEMailAddress, TAddressType aGuestType);
    // The live guest that owns the default address, among guests whose segment's outside
    // accommodation type is "E", "F" or that of segment aSegment; -1 when none.
    static int GetGuest(TDbState* aState, const QString& aEMailAddress, int aSegment);
    // The kinds 0 to 8 whose ordinals are items of the list; other items are ignored.
    static TMailAddressTypeSet CSV2MailAddressType(const QString& aValue);

    // Writes, deletes (an empty aContents) or inserts the one address, on aState.
    static void Save(TDbState* aState, int aCustomerNumber, TMailAddressType aMailAddressType, const QString& aContents);
    // One row per ordinary kind with aContents, on aState.
    static void InsertAll(TDbState* aState, int aCustomerNumber, const QString& aContents);
    // InsertAll for a customer number of 0 or more.
    static void InsertKardemo(TDbState* aState, int aCustomerNumber, const QString& aContents);
    // For a customer number of 0 or more, sets every existing ordinary kind to aContents.
    static void UpdateKardemo(TDbState* aState, int aCustomerNumber, const QString& aContents);
    // Completes aClient, a person's address list, from the stored addresses of the
    // customer and of the attention person: the kinds aSetting lists come first from the
    // customer, the others first from the attention person. Only the kinds of
    // AMailTypeSet when it is not empty, and those are refreshed even when the user typed
    // them. Rows the user typed survive otherwise.
    static void DecorateMail(TClientDataSet* aClient, int aAttentionNumber, int aCustomerNumber, const QString& aSetting,
                             const QString& aMailOld, TMailAddressTypeSet AMailTypeSet);

    // --- selects; the caller opens
    // The default addresses of live customers of those kinds with their company, as a
    // pick list with a Selected column; an empty set selects nothing.
    void SelectForVelkadoEmail(TChosenTypeSet ACustomerTypes);
    // The domains of the default addresses of customers of those kinds, each once; an
    // empty set means the hotels (kind 7).
    void SelectForValidMailDomains(TChosenTypeSet ACustomerTypes);
    void SelectForOTASync(const QString& aEMailAddress, TAddressType aGuestType);
    bool LocateMailType(TMailAddressType aValue);
};

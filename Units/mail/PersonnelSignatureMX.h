#pragma once
// TPersonnelSignatureMX: which signature a user's mail gets, and the operations with which
// set-up windows create, copy, assign and delete signatures. A mail of one kind and body
// format takes the user's signature of that kind and format, else the user's signature of
// that format with the lowest kind, else none.
#include "Platform/rtl/Component.h"
#include "Units/mail/MailTL.h"

#include <QString>
#include <memory>

class TDbState;
class TClientDataSet;

class TPersonnelSignatureMX : public TComponent {
public:
    using TComponent::TComponent;

    static QString GetSignature(int AUserIDNumber, int AFormat, TMailType AMailType);
    // 0 when the user has none of that format.
    static int GetSignatureID(int AUserIDNumber, int AFormat, TMailType AMailType);
    // The first signature of the user with that text type, whatever its kind; the second
    // reads on AState.
    static QString GetSignature(int AUserIDNumber, int AFormat);
    static QString GetSignature(TDbState* AState, int AUserIDNumber, int AFormat);
    static QString GetSignatureWithID(int ASignatureID);
    // A new in-memory dataset, owned by the caller: SignatureID, SignatureType and
    // SignatureTitle of each signature of the user with that text type.
    static std::unique_ptr<TClientDataSet> GetSignaturesDataset(int AUserIDNumber, int AFormat);
    static bool HasMultipleSignatures(int AUserIDNumber, int AFormat);

    // --- writes on the caller's state, whose transaction the caller owns
    // A new signature linked to the user; its identity.
    static int AddSignature(TDbState* AState, int AUserIDNumber, int AFormat, int AType, const QString& ATitle,
                            const QString& AValue);
    // ASignatureID below 1 adds one; otherwise the text, kind and title are replaced (the
    // text type stays).
    static void SetSignature(TDbState* AState, int ASignatureID, int AUserIDNumber, int AFormat, int AType,
                             const QString& ATitle, const QString& AValue);
    // Removes the user's link and, when no user is left, the signature.
    static void DeleteSignature(TDbState* AState, int AUserIDNumber, int ASignatureID);
    static void DeleteSignatureFromAllUsers(TDbState* AState, int ASignatureID);
    static bool SignatureHasMultipleUsers(TDbState* AState, int ASignatureID);

    // --- each in a transaction of its own
    // Links the signature to every ordinary user; existing links stay.
    static void AssignSignatureToAllUsers(int ASignatureID);
    // Gives every other ordinary user a copy of the signature of their own.
    static void CopySignatureToAllUserIndividually(int ASignatureID, int AUserIDNumber);

    // No user is linked to the signature (read on the default connection).
    static bool CanDeleteSignature(int ASignatureID);
};

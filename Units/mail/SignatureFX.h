#pragma once
// TSignatureFX: the data class of table Signature, the mail signatures of the staff: a text
// (plain or HTML, by SignatureTextType, the value of hsMAPIFormat it is meant for), the mail
// kind it belongs to (SignatureType, a TMailType ordinal) and a title. Users are linked to
// signatures in PersonnelSignatureXtab.
#include "Units/tables/BaseSignatureFX.h"

#include <QString>

class TDbState;

class TSignatureFX : public TBaseSignatureFX {
public:
    using TBaseSignatureFX::TBaseSignatureFX;

    // Writes on the caller's state, whose transaction the caller owns. The new identity.
    static int AddSignature(TDbState* AState, int AFormat, int AType, const QString& ATitle, const QString& AValue);
    // A copy with the same text, text type and kind, titled "Copy of " and the old title;
    // raises when there is no such signature.
    static int CopySignature(TDbState* AState, int ASignatureID);
    static void RemoveSignature(TDbState* AState, int ASignatureID);
    static void UpdateSignature(TDbState* AState, int ASignatureID, const QString& AValue);

    // The signatures linked to the user with SignatureTextType ASignatureType; the caller
    // opens.
    void SelectForSignatureList(int AUserIDNumber, int ASignatureType);
};

#pragma once
// TPersonnelSignatureXtabFX: the links between users and their mail signatures (table
// PersonnelSignatureXtab). The class operations write with one statement on the caller's
// state, whose transaction the caller owns.
#include "Units/tables/BasePersonnelSignatureXtabFX.h"

class TDbState;

class TPersonnelSignatureXtabFX : public TBasePersonnelSignatureXtabFX {
public:
    using TBasePersonnelSignatureXtabFX::TBasePersonnelSignatureXtabFX;

    static bool Exists(TDbState* AState, int AUserIDNumber, int ASignatureID);
    // Links the user to the signature unless the link exists.
    static void Add(TDbState* AState, int AUserIDNumber, int ASignatureID);
    static void Remove(TDbState* AState, int AUserIDNumber, int ASignatureID);
};

#include "Units/mail/PersonnelSignatureXtabFX.h"

bool TPersonnelSignatureXtabFX::Exists(TDbState* AState, int AUserIDNumber, int ASignatureID)
{
    TPersonnelSignatureXtabFX fx(nullptr, AState);
    fx.Properties->SetFK_UserIDNumber(AUserIDNumber);
    fx.Properties->SetFK_SignatureID(ASignatureID);
    fx.Open();
    return !fx.IsEmpty();
}

void TPersonnelSignatureXtabFX::Add(TDbState* AState, int AUserIDNumber, int ASignatureID)
{
    if (Exists(AState, AUserIDNumber, ASignatureID))
        return;
    TPersonnelSignatureXtabFX fx(nullptr, AState);
    fx.Insert();
    fx.Properties->SetFK_UserIDNumber(AUserIDNumber);
    fx.Properties->SetFK_SignatureID(ASignatureID);
    fx.ExecSQL();
}

void TPersonnelSignatureXtabFX::Remove(TDbState* AState, int AUserIDNumber, int ASignatureID)
{
    TPersonnelSignatureXtabFX fx(nullptr, AState);
    fx.Properties->SetFK_UserIDNumber(AUserIDNumber);
    fx.Properties->SetFK_SignatureID(ASignatureID);
    fx.Delete();
    fx.ExecSQL();
}

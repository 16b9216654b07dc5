#include "Units/mail/MailXchangeXtabFX.h"

void TMailXchangeXtabFX::Add(TDbState* AState, int AMailXchangeID, int AMailXchangeAttachID)
{
    TMailXchangeXtabFX fx(nullptr, AState);
    fx.Insert();
    fx.Properties->SetMailXchangeID(AMailXchangeID);
    fx.Properties->SetMailXchangeAttachmentID(AMailXchangeAttachID);
    fx.ExecSQL();
}

void TMailXchangeXtabFX::DeleteFileID(TDbState* AState, int AAttachmentID)
{
    TMailXchangeXtabFX fx(nullptr, AState);
    fx.Properties->SetMailXchangeAttachmentID(AAttachmentID);
    fx.Delete();
    fx.ExecSQL();
}

#pragma once
// TMailXchangeXtabFX: the data class of table MailXchangeXtab, the links between queued
// mails and their stored files. The class operations write on the caller's state, whose
// transaction the caller owns.
#include "Units/tables/BaseMailXchangeXtabFX.h"

class TDbState;

class TMailXchangeXtabFX : public TBaseMailXchangeXtabFX {
public:
    using TBaseMailXchangeXtabFX::TBaseMailXchangeXtabFX;

    static void Add(TDbState* AState, int AMailXchangeID, int AMailXchangeAttachID);
    // Deletes the links of one stored file.
    static void DeleteFileID(TDbState* AState, int AAttachmentID);
};

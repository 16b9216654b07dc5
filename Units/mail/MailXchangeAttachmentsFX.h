#pragma once
// TMailXchangeAttachmentsFX: the data class of table MailXchangeAttachments, the files of
// the queued mails as bytes under their bare file names; MailXchangeXtab links them to
// their mails. The class operations work on the caller's state, whose transaction the
// caller owns.
#include "Units/tables/BaseMailXchangeAttachmentsFX.h"

#include <QString>

class TDbState;

class TMailXchangeAttachmentsFX : public TBaseMailXchangeAttachmentsFX {
public:
    using TBaseMailXchangeAttachmentsFX::TBaseMailXchangeAttachmentsFX;

    // Stores the file (double quotes in the name are dropped); the new identity, or 0 when
    // there is no such file.
    static int Add(TDbState* AState, const QString& AFilename);
    // The mail AId has a stored file of exactly that name.
    static bool Exists(TDbState* AState, int AId, const QString& AFilename);
    // Writes the mail's stored file of that name as APath + AFilename (a separator is put
    // between them when APath lacks one); false when the mail has no such file.
    static bool SaveAttachmentFile(TDbState* AState, int AId, const QString& APath, const QString& AFilename);
    // Deletes the attachment row; whether there was one.
    static bool DeleteAttachmentFile(TDbState* AState, int AAttachmentID);

    // The attachment rows of the mail; the caller opens.
    void SelectForAttachments(int AMailXChangeID);
    // Those of the mail with that file name.
    void SelectForAttachmentsFilename(int AMailXChangeID, const QString& AFilename);
};

#pragma once
// TMailXchangeMX: the mail queue that the suite's mail module reads. A module does not send
// such a mail itself: it queues the mail with its files and tells the mail module the row's
// identity. Every operation takes a connection state of its own, named after itself, with a
// transaction: committed when it returns, rolled back when it raises (the error goes on).
#include "Units/data/BaseMX.h"
#include "Units/mail/MailTL.h"

#include <QString>

class TClientDataSet;

class TMailXchangeMX : public TBaseMX {
public:
    using TBaseMX::TBaseMX;

    // Queues the mail with every file of its comma-separated attachment list (double quotes
    // dropped). An entry whose name the mail already holds is stored once; a listed file that
    // does not exist is left out. The mail's identity.
    static int Add(const TVelkadoMailParams& AMailParams);
    // Stores one more file for the mail; the stored file's identity, 0 when there is no such
    // file.
    static int AddAttachmentFile(int AId, const QString& AAttachmentFilename);
    // The mail with its stored files and their links.
    static void Delete(int AId);
    // Removes the mail's stored files of that bare name with their links.
    static bool DeleteAttachmentFile(int AId, const QString& AAttachmentFilename);
    // The mail's stored files (every column of MailXchangeAttachments) copied into
    // AClientDataset, when given; its fields are made from the select's.
    static void GetAttachments(int AID, TClientDataSet* AClientDataset);
    // Creates APath with its missing parents and writes the mail's stored file there.
    static bool SaveAttachmentFile(int AId, const QString& APath, const QString& AFilename);

    // The manager keeps no data of its own.
    bool ApplyData() override { return true; }
    void DiscardData() override {}
    TBasicClient* GetMasterDataset() override { return nullptr; }
};

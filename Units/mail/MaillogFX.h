#pragma once
// TMaillogFX: the data class of table Maillog, one row per attempt to send a mail by SMTP
// or the web service: addresses, subject, body, attachments, the server parameters used,
// the outcome ("SUCCESS" or "FAILED") and the error text, the user who sent it and the mail
// kind. No password ever reaches a row. It also gives the log viewer's select, the body of
// one row and the clean-up, which the database's procedure MailLogCleanup does.
#include "Units/mail/MailTL.h"
#include "Units/tables/BaseMaillogFX.h"

#include <QString>

class TDbState;

// One row as a transport fills it.
struct TMaillogRecord {
    QString BCCAddress;
    QString Body;
    QString CCAddress;
    QString ErrorMessage;
    QString FromAddress;
    QString Result;
    QString Subject;
    QString ToAddress;
    int UserIDNumber = 0;   // not used: the row takes the signed-in user
    QString AttachmentFiles;
    QString SMTPPassword;   // never filled; the row's password column is always written empty
    int SMTPPort = 0;
    QString SMTPServer;
    int SMTPTLSSSLMode = 0;
    bool SMTPUseAuthentication = false;
    bool SMTPUseEHLO = false;
    QString SMTPUsername;
    bool SMTPUseSASL = false;
    TMailType MailType = TMailType::mltUnknown;
};

class TMaillogFX : public TBaseMaillogFX {
public:
    using TBaseMaillogFX::TBaseMaillogFX;

    static const QString ResultSuccess;   // "SUCCESS"
    static const QString ResultFailed;    // "FAILED"

    // Inserts the row on the caller's state, for the signed-in user; the caller commits.
    static void Add(TDbState* AState, const TMaillogRecord& AMaillog);
    // Writes the row in a connection state of its own named AStateName and commits it; on
    // a failure the state is rolled back and the exception raised again.
    static void AddInOwnState(const QString& AStateName, const TMaillogRecord& AMaillog);
    // Runs the database's clean-up on AState; nothing without a state. Always true.
    static bool Cleanup(TDbState* AState);
    // The body of the row; empty when there is no such row.
    static QString GetMailBody(int AMailLogID);

    // The log viewer's rows, newest first, with the sender's user code; the body only when
    // asked for, the password column never. The caller opens.
    void SelectForMailLog(bool ASelectMailBody);
};

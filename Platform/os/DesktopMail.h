#pragma once
// The desktop's mail program: a mail handed to the user's mail client through xdg-email,
// which opens the client's message window with the mail filled in for the user to send.
// The mail travels as one percent-encoded mailto: address (RFC 6068) and one --attach per
// file, as an argument list: no shell ever sees a text of the mail.
#include <QString>
#include <QStringList>

namespace os {

struct TDesktopMail {
    QStringList To;            // plain addresses "local@domain"
    QStringList Bcc;
    QString Subject;
    QString Body;
    QStringList Attachments;   // absolute paths
};

enum class TDesktopMailResult {
    dmShown,           // the mail program took the mail
    dmNoMailProgram,   // no xdg-email, no desktop session, or no mail program set up
    dmFailed           // xdg-email refused the mail or could not run
};

// "mailto:a@b,c@d?bcc=e@f&subject=...&body=..."; every text percent-encoded as UTF-8, line
// breaks of the body kept as they are.
QString MailtoAddress(const TDesktopMail& AMail);
// The arguments of xdg-email for the mail.
QStringList DesktopMailArguments(const TDesktopMail& AMail);

// Opens the mail program's message window; ADetail says what went wrong otherwise. Some mail
// programs keep xdg-email running until they close: a launcher still running after the
// wait (DesktopMailWait) counts as shown and is left to run.
TDesktopMailResult ComposeDesktopMail(const TDesktopMail& AMail, QString& ADetail);

// How long ComposeDesktopMail waits for xdg-email to end, in milliseconds.
int DesktopMailWait();
void SetDesktopMailWait(int AMilliseconds);

}   // namespace os

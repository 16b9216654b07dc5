#pragma once
// Pieces of a mail that the sender's routes and the e-mailer build alike.
#include "Platform/net/MailMessage.h"
#include "Units/mail/MailTL.h"
#include "Units/mail/MaillogFX.h"

#include <QStringList>

namespace mail {

// "text/plain; charset=UTF-8" for unspecified and plain text, "text/html; ..." for HTML,
// "text/rtf; ..." for rich text.
QString BodyContentType(TRwMAPIBodyFormat AFormat);
// The file as an attachment under its own name, typed by its extension.
TMailPart FileAttachment(const QString& AFileName);
// The entries of a comma-separated attachment list as written (quotes kept, not trimmed),
// up to the first empty one: two commas in a row end the list.
QStringList AttachmentEntries(const QString& AList);
// A mail-log row of the mail: its texts, addresses, attachment list and kind.
TMaillogRecord LogRecordOf(const TVelkadoMailParams& AMail);

}   // namespace mail

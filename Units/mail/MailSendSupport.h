#pragma once
// Pieces of a mail that the sender's routes and the e-mailer build alike.
#include "Platform/net/MailMessage.h"
#include "Units/mail/MailTL.h"

namespace mail {

// "text/plain; charset=UTF-8" for unspecified and plain text, "text/html; ..." for HTML,
// "text/rtf; ..." for rich text.
QString BodyContentType(TRwMAPIBodyFormat AFormat);
// The file as an attachment under its own name, typed by its extension.
TMailPart FileAttachment(const QString& AFileName);

}   // namespace mail

// The desktop route of TMailSender: hsMAPIType 0 and 1 hand the mail to the user's mail
// program, which shows it in its message window for the user to send. Recipients, subject
// and body come from guest data, so every recipient must be a plain address and the mail
// reaches the program only as one encoded mailto: address.
#include "Units/mail/MailSend.h"

#include "Platform/net/Curl.h"
#include "Platform/net/MailMessage.h"
#include "Platform/os/DesktopMail.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/TranslationTL.h"
#include "Units/mail/MailCommon.h"
#include "Units/mail/MailHandOver.h"
#include "Units/mail/MailSendSupport.h"

#include <QFileInfo>

namespace {

const TResString NoDesktopMailRes{"TMailSender.SNoDesktopMailProgram",
                                  "This computer has no desktop mail program; choose SMTP as the mail type (hsMAPIType 2)."};
const TResString DesktopNeedsWindowRes{"TMailSender.SDesktopMailNeedsWindow",
                                       "The desktop mail program sends only from its own message window; mail with the "
                                       "message window shown, or choose SMTP as the mail type (hsMAPIType 2)."};
const TResString DesktopCannotSaveRes{"TMailSender.SDesktopMailCannotSave",
                                      "The desktop mail program cannot save a mail in a folder without sending it; choose "
                                      "SMTP as the mail type (hsMAPIType 2)."};
const TResString DesktopPlainTextRes{"TMailSender.SDesktopMailPlainText",
                                     "The desktop mail program takes a plain-text body only; choose SMTP as the mail type "
                                     "(hsMAPIType 2) for an HTML or rich-text body."};
const TResString DesktopFailedRes{"TMailSender.SDesktopMailFailed", "The desktop mail program did not take the mail: %s"};
const TResString NoAddressRes{"TMailSender.SNoMailAddress", "\"%s\" is no mail address."};

// The plain addresses of a recipient list; raises on an entry that is no address, holds a
// line break or could be read as an option.
QStringList PlainAddresses(const QString& AList)
{
    QStringList addresses;
    for (const TMailAddress& address : mail::ParseAddressList(AList)) {
        if (address.Address.startsWith(QLatin1Char('-')))
            throw ENetError(Format(TResourceStrings::Load(NoAddressRes), {address.Address}),
                            TNetErrorKind::nekRefused);
        addresses << address.Address;
    }
    return addresses;
}

}   // namespace

bool TMailSender::SendDesktopMail(QString& AErrorMsg, bool AExtended)
{
    AErrorMsg.clear();
    if (!FShowDialog) {
        AErrorMsg = TResourceStrings::Load(DesktopNeedsWindowRes);
        return false;
    }
    if (AExtended && FSaveItemIn != SaveItemInSend) {
        AErrorMsg = TResourceStrings::Load(DesktopCannotSaveRes);
        return false;
    }
    if (AExtended && (FTextFormat == TRwMAPIBodyFormat::fmtHTML || FTextFormat == TRwMAPIBodyFormat::fmtRichText)) {
        AErrorMsg = TResourceStrings::Load(DesktopPlainTextRes);
        return false;
    }
    try {
        os::TDesktopMail mail;
        mail.To = PlainAddresses(FToAddress);
        mail.Bcc = PlainAddresses(FBccToAddress);
        mail.Subject = FSubject;
        mail.Body = FBody;
        QStringList files;
        for (const QString& entry : mail::AttachmentEntries(FAttachmentFileName))
            files << QFileInfo(TString::StripQuotationMarks(entry)).absoluteFilePath();
        mail.Attachments = mail::CopyForDesktopMail(files);
        QString detail;
        switch (os::ComposeDesktopMail(mail, detail)) {
        case os::TDesktopMailResult::dmShown:
            return true;
        case os::TDesktopMailResult::dmNoMailProgram:
            AErrorMsg = TResourceStrings::Load(NoDesktopMailRes);
            break;
        case os::TDesktopMailResult::dmFailed:
            AErrorMsg = Format(TResourceStrings::Load(DesktopFailedRes), {detail});
            break;
        }
        mail::LogLine(TLogEntryType::letError, QStringLiteral("TMailSender.SendDesktopMail"), AErrorMsg + QStringLiteral(" (") + detail + u')');
    } catch (const std::exception& e) {
        AErrorMsg = ExceptionMessage(e);
    }
    return false;
}

#include "Units/mail/MailSend.h"

#include "Platform/net/SmtpClient.h"
#include "Units/foundation/FileCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/TranslationTL.h"
#include "Units/login/LoginSMX.h"
#include "Units/mail/MailCommon.h"
#include "Units/mail/MailInstallation.h"
#include "Units/mail/MailSendSupport.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/settings/MailServer.h"

namespace {

const TResString AttachmentMissingRes{"TMailSender.SAttachmentNotExists", "Error sending mail. Attachment does not exists!"};
// hsMAPIType: the transports.
constexpr int MapiTypeSimple = 0, MapiTypeExtended = 1, MapiTypeSMTP = 2;
// The plain route's port: the SMTP client's default.
constexpr int IndyPort = 25;
int IndyPortForTests = 0;
const QString IndyMethod;   // its log lines carry no method name

}   // namespace

TMailSenderWindowHooks& TMailSender::WindowHooks()
{
    static TMailSenderWindowHooks hooks;
    return hooks;
}

TMailSender::TMailSender(TComponent* AOwner, QObject* AParentWindow) : TComponent(AOwner), FParentWindow(AParentWindow) {}

TMailSender::TMailSender(TComponent* AOwner, QObject* AParentWindow, bool) : TMailSender(AOwner, AParentWindow) {}

void TMailSender::SetWindowHooks(TMailSenderWindowHooks AHooks)
{
    WindowHooks() = std::move(AHooks);
}

QObject* TMailSender::MainWindow()
{
    const TMailSenderWindowHooks& hooks = WindowHooks();
    return hooks.MainWindow ? hooks.MainWindow() : nullptr;
}

void TMailSender::BringParentToFront() const
{
    const TMailSenderWindowHooks& hooks = WindowHooks();
    if (FParentWindow && hooks.BringToFront)
        hooks.BringToFront(FParentWindow);
}

bool TMailSender::SendEmail(QString& AErrorMsg, TMailType aMailType)
{
    struct TRaiseParent {
        const TMailSender& Sender;
        ~TRaiseParent() { Sender.BringParentToFront(); }
    } raiseParent{*this};
    if (!AttachmentsExist()) {
        AErrorMsg = TResourceStrings::Load(AttachmentMissingRes);
        return false;
    }
    switch (THotelSetupTX::SettingInt(TSetting::hsMAPIType, GetLoginSMX().HotelCustomerNumber())) {
    case MapiTypeSimple:
        return SendDesktopMail(AErrorMsg, false);
    case MapiTypeExtended:
        return SendDesktopMail(AErrorMsg, true);
    case MapiTypeSMTP:
        // With the message window asked for, a mail the caller could not address goes to the
        // user first, as the desktop mail program's window would.
        if (FShowDialog && FToAddress.trimmed().isEmpty() && WindowHooks().EditMail &&
            !WindowHooks().EditMail(*this))
            return false;
        return SendSMTPMail(AErrorMsg, aMailType, true, TRwMAPIBodyFormat::fmtPlainText);
    default:
        return false;
    }
}

bool TMailSender::AttachmentsExist() const
{
    for (const QString& entry : mail::AttachmentEntries(FAttachmentFileName))
        if (!TFileCL::FileExists(TString::StripQuotationMarks(entry)))
            return false;
    return true;
}

TVelkadoMailParams TMailSender::MailParams(TMailType AMailType) const
{
    TVelkadoMailParams params;
    params.FromAddress = FFromAddress;
    params.FromName = FFromName;
    params.ToAddress = FToAddress;
    params.CCAddress = FCcToAddress;
    params.BCCAddress = FBccToAddress;
    params.Body = FBody;
    params.Subject = FSubject;
    params.AttachmentFilenames = FAttachmentFileName;
    params.MailType = AMailType;
    return params;
}

void TMailSender::SetIndyPortForTests(int APort)
{
    IndyPortForTests = APort;
}

void TMailSender::SetupServerAuth(bool Gui)
{
    const TMailServerAuth auth = Gui ? GetMailServer().Gui() : GetMailServer().NoGui();
    FHost = auth.Host;
    FUseAuthentication = auth.UseAuthentication;
    FUserId = auth.UserId;
    FPassword = auth.Password;
    FClientTlsMode = static_cast<TclClientTlsMode>(auth.ClientTlsMode);
    FFromName = auth.FromName;
}

QString TMailSender::HTMLEncode(const QString& plaintext)
{
    QString result = plaintext.toHtmlEscaped();
    result.replace(QLatin1String("\n"), QLatin1String("\n<br/>"));
    return result;
}

bool TMailSender::SendIndyEmail(QString&)
{
    TMailMessage message;
    message.From = {FFromName, FFromAddress.trimmed()};
    message.To = mail::ParseAddressList(FToAddress);
    if (!FBccToAddress.isEmpty())
        message.Bcc = mail::ParseAddressList(FBccToAddress);
    message.Subject = FSubject;
    message.Body = FBody;
    message.BodyContentType = mail::BodyContentType(FTextFormat);
    for (const QString& entry : mail::AttachmentEntries(FAttachmentFileName))
        if (TFileCL::FileExists(entry))
            message.Attachments << mail::FileAttachment(entry);

    TSmtpServer server;
    server.Host = FHost;
    server.Port = IndyPortForTests > 0 ? IndyPortForTests : IndyPort;
    server.TlsOptions = mail::TlsOptions();
    if (FUseAuthentication) {
        server.UserName = FUserId;
        server.Password = FPassword;
    }
    if (TSmtpClient::RefusesPlainLogin(server))
        throw ENetError(QStringLiteral("The error report's mail server %1 takes no TLS on port %2, so its login would cross the "
                                       "network in the clear; use a mail server on this computer or switch the login off.")
                            .arg(FHost)
                            .arg(server.Port),
                        TNetErrorKind::nekRefused);
    TSmtpClient client;
    client.OnStage = [](TNetStage AStage) {
        if (AStage == TNetStage::nsConnected) {
            mail::LogLine(TLogEntryType::letInfo, IndyMethod, QStringLiteral("TMailSender.SendIndyEmail After connect"));
            mail::LogLine(TLogEntryType::letInfo, IndyMethod, QStringLiteral("TMailSender.SendIndyEmail Going to send mail"));
        }
    };
    mail::LogLine(TLogEntryType::letInfo, IndyMethod, QStringLiteral("TMailSender.SendIndyEmail before connect"));
    try {
        client.Send(server, message.From.Address, message);
    } catch (const ENetError& e) {
        if (e.Kind() != TNetErrorKind::nekLoginDenied)
            throw ENetError(net::MaskSecrets(e.Message(), {FPassword}), e.Kind(), e.CurlCode());
        mail::LogLine(TLogEntryType::letInfo, IndyMethod, QStringLiteral("TMailSender.SendIndyEmail Result: False due to UseAuthentication"));
        return false;
    }
    mail::LogLine(TLogEntryType::letInfo, IndyMethod, QStringLiteral("TMailSender.SendIndyEmail Mail is send"));
    return true;
}

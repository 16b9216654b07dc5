#include "Units/mail/VelkadoEmailerCL.h"

#include "Platform/net/SmtpClient.h"
#include "Units/foundation/qxObserver.h"
#include "Units/mail/MailInstallation.h"

#include <QFileInfo>

namespace {

const QString AttachmentType = QStringLiteral("application/octet-stream");
constexpr int EmailerTimeoutMs = 60000;

TVelkadoEmailerStatus StatusOf(TNetStage AStage)
{
    switch (AStage) {
    case TNetStage::nsResolving:
        return TVelkadoEmailerStatus::pesResolving;
    case TNetStage::nsConnecting:
        return TVelkadoEmailerStatus::pesConnecting;
    case TNetStage::nsConnected:
        return TVelkadoEmailerStatus::pesConnected;
    case TNetStage::nsTransferring:
        return TVelkadoEmailerStatus::pesStatusText;
    case TNetStage::nsDisconnecting:
        return TVelkadoEmailerStatus::pesDisconnecting;
    case TNetStage::nsDisconnected:
        return TVelkadoEmailerStatus::pesDisconnected;
    }
    return TVelkadoEmailerStatus::pesStatusText;
}

}   // namespace

TVelkadoEmailerCL::TVelkadoEmailerCL(TComponent* AOwner)
    : TComponent(AOwner), FCallback(std::make_unique<TqxSubject>()), FHost(mail::DefaultMailHost())
{
    FObserver = FCallback->CreateAttached([this](TqxObserver*, int AMsg, void*) {
        FLastStatus = static_cast<TVelkadoEmailerStatus>(AMsg);
        DoCallback(FLastStatus);
    });
    SetShowProgress(true);
}

TVelkadoEmailerCL::~TVelkadoEmailerCL()
{
    FProgressForm.reset();
    FObserver.reset();
    FCallback.reset();
}

TVelkadoEmailerWindowHooks& TVelkadoEmailerCL::WindowHooks()
{
    static TVelkadoEmailerWindowHooks hooks;
    return hooks;
}

void TVelkadoEmailerCL::SetWindowHooks(TVelkadoEmailerWindowHooks AHooks)
{
    WindowHooks() = std::move(AHooks);
}

void TVelkadoEmailerCL::DoCallback(TVelkadoEmailerStatus Status)
{
    if (OnCallback)
        OnCallback(this, Status);
}

TVelkadoEmailerCL::TProgressFormPtr TVelkadoEmailerCL::CreateProgressForm()
{
    const TVelkadoEmailerWindowHooks& hooks = WindowHooks();
    if (!hooks.CreateProgress || !hooks.FreeProgress)
        return TProgressFormPtr(nullptr, [](TVelkadoEmailerProgressForm*) {});
    // The form goes with the hook it came with, whatever hooks are installed later.
    return TProgressFormPtr(hooks.CreateProgress(*this), hooks.FreeProgress);
}

void TVelkadoEmailerCL::HideProgressForm()
{
    const TVelkadoEmailerWindowHooks& hooks = WindowHooks();
    if (FProgressForm && hooks.HideProgress)
        hooks.HideProgress(FProgressForm.get());
}

void TVelkadoEmailerCL::SetShowProgress(bool Value)
{
    FShowProgress = Value;
    if (Value && !FProgressForm)
        FProgressForm = CreateProgressForm();
    else if (!Value)
        FProgressForm.reset();
}

void TVelkadoEmailerCL::Notify(TVelkadoEmailerStatus AStatus)
{
    FCallback->Notify(static_cast<int>(AStatus), this);
}

TMailPart& TVelkadoEmailerCL::AddPart(TMailPart APart)
{
    APart.ContentType = AttachmentType;
    FParts.push_back(std::make_unique<TMailPart>(std::move(APart)));
    return *FParts.back();
}

TMailPart& TVelkadoEmailerCL::AttachFile(const QString& AFileName)
{
    const QFileInfo info(AFileName);
    return AddPart(TMailPart{info.fileName(), info.absoluteFilePath(), {}, {}});
}

TMailPart& TVelkadoEmailerCL::AttachStream(const QByteArray& AStream, const QString& AFileName)
{
    return AddPart(TMailPart{AFileName, {}, AStream, {}});
}

TMailPart& TVelkadoEmailerCL::AttachText(const QString& AText, const QString& AFileName)
{
    return AddPart(TMailPart{AFileName, {}, AText.toUtf8(), {}});
}

void TVelkadoEmailerCL::RemovePart(const TMailPart* APart)
{
    std::erase_if(FParts, [APart](const std::unique_ptr<TMailPart>& p) { return p.get() == APart; });
}

bool TVelkadoEmailerCL::Send(const QString& AHost, int APort)
{
    if (!AHost.isEmpty())
        FHost = AHost;
    if (APort != -1)
        FPort = quint16(APort);
    if (FShowEditor) {
        // Without an editor the user cannot send it.
        const TVelkadoEmailerWindowHooks& hooks = WindowHooks();
        if (!hooks.Edit || !hooks.Edit(*this))
            return false;
    }

    TSmtpServer server;
    server.Host = FHost;
    server.Port = FPort;
    server.Tls = FTLS ? TSmtpTls::stStartTlsRequired : TSmtpTls::stNone;
    server.TimeoutMs = EmailerTimeoutMs;
    server.TlsOptions = mail::TlsOptions();
    if (FUseAuthentication) {
        server.UserName = FUserName;
        server.Password = FPassword;
    }
    if (TSmtpClient::RefusesPlainLogin(server))
        throw ENetError(QStringLiteral("The e-mailer's login to %1 would cross the network in the clear; switch its TLS on.").arg(FHost),
                        TNetErrorKind::nekRefused);
    TMailMessage message;
    message.From = FFrom;
    message.To = FRecipients;
    message.Bcc = FBccList;
    message.Subject = FSubject;
    message.Body = FBody.join(QStringLiteral("\r\n"));
    for (const std::unique_ptr<TMailPart>& part : FParts)
        message.Attachments << *part;

    TSmtpClient client;
    client.OnStage = [this](TNetStage AStage) { Notify(StatusOf(AStage)); };
    Notify(TVelkadoEmailerStatus::pesBegin);
    try {
        client.Send(server, FFrom.Address, message);
    } catch (const ENetError& e) {
        // The window must not stay up over a failed transmission.
        HideProgressForm();
        throw ENetError(net::MaskSecrets(e.Message(), {FPassword}), e.Kind(), e.CurlCode());
    } catch (...) {
        HideProgressForm();
        throw;
    }
    Notify(TVelkadoEmailerStatus::pesEnd);
    return FLastStatus == TVelkadoEmailerStatus::pesEnd;
}

bool TVelkadoEmailerCL::QuickSend(const QString& ASubject, const QString& AMessage, const QString& AMailFrom,
                                  const QString& ARcptTo, bool AShowProgress, bool AShowEditor, const QString& AHost, int APort)
{
    TVelkadoEmailerCL emailer;
    emailer.SetSubject(ASubject);
    emailer.Body() = {AMessage};
    emailer.SetFrom(mail::ParseAddress(AMailFrom));
    emailer.Recipients() = {mail::ParseAddress(ARcptTo)};
    emailer.SetShowProgress(AShowProgress);
    emailer.SetShowEditor(AShowEditor);
    return emailer.Send(AHost, APort);
}

#include "Platform/net/SmtpClient.h"

#include <QSysInfo>
#include <curl/curl.h>
#include <exception>

namespace {

class TCurlMime {
public:
    explicit TCurlMime(CURL* AHandle) : FMime(curl_mime_init(AHandle))
    {
        if (!FMime)
            throw ENetError(QStringLiteral("Out of memory building a mail."));
    }
    ~TCurlMime() { curl_mime_free(FMime); }
    TCurlMime(const TCurlMime&) = delete;
    TCurlMime& operator=(const TCurlMime&) = delete;

    curl_mime* Get() const { return FMime; }
    curl_mimepart* AddPart()
    {
        curl_mimepart* part = curl_mime_addpart(FMime);
        if (!part)
            throw ENetError(QStringLiteral("Out of memory building a mail."));
        return part;
    }

private:
    curl_mime* FMime;
};

// Reports the stages to the client's listener from libcurl's callbacks, which must not let
// an exception pass: the first one is kept, the transfer aborted, and the exception raised
// again after it.
class TStageReporter {
public:
    explicit TStageReporter(const std::function<void(TNetStage)>& AOnStage) : FOnStage(AOnStage) {}

    // Reports every stage after the last one up to AStage; false when the listener failed.
    bool Advance(TNetStage AStage)
    {
        if (FFailure)
            return false;
        try {
            while (FReached < int(AStage)) {
                ++FReached;
                if (FOnStage)
                    FOnStage(TNetStage(FReached));
            }
        } catch (...) {
            FFailure = std::current_exception();
            return false;
        }
        return true;
    }
    bool Reached(TNetStage AStage) const { return FReached >= int(AStage); }
    void RethrowFailure() const
    {
        if (FFailure)
            std::rethrow_exception(FFailure);
    }

    static int OnResolverStart(void*, void*, void* AThis)
    {
        return static_cast<TStageReporter*>(AThis)->Advance(TNetStage::nsResolving) ? 0 : 1;
    }
    static int OnSocket(void* AThis, curl_socket_t, curlsocktype)
    {
        return static_cast<TStageReporter*>(AThis)->Advance(TNetStage::nsConnecting) ? CURL_SOCKOPT_OK
                                                                                      : CURL_SOCKOPT_ERROR;
    }
    static int OnPrerequest(void* AThis, char*, char*, int, int)
    {
        return static_cast<TStageReporter*>(AThis)->Advance(TNetStage::nsConnected) ? CURL_PREREQFUNC_OK
                                                                                     : CURL_PREREQFUNC_ABORT;
    }
    static int OnProgress(void* AThis, curl_off_t, curl_off_t, curl_off_t, curl_off_t AUploaded)
    {
        auto* self = static_cast<TStageReporter*>(AThis);
        if (AUploaded > 0 && !self->Reached(TNetStage::nsTransferring))
            return self->Advance(TNetStage::nsTransferring) ? 0 : 1;
        return self->FFailure ? 1 : 0;
    }

private:
    const std::function<void(TNetStage)>& FOnStage;
    int FReached = -1;
    std::exception_ptr FFailure;
};

void SetText(CURL* AHandle, CURLoption AOption, const QByteArray& AValue, const char* AName)
{
    net::CheckCurl(curl_easy_setopt(AHandle, AOption, AValue.constData()), AName);
}

void BuildMime(CURL* AHandle, TCurlMime& AMime, const TMailMessage& AMessage)
{
    const auto check = [](CURLcode ACode, const char* AWhat) { net::CheckCurl(ACode, AWhat); };
    if (!AMessage.BodyContentType.isEmpty()) {
        curl_mimepart* body = AMime.AddPart();
        const QByteArray text = AMessage.Body.toUtf8();
        check(curl_mime_data(body, text.constData(), size_t(text.size())), "curl_mime_data");
        check(curl_mime_type(body, AMessage.BodyContentType.toLatin1().constData()), "curl_mime_type");
        check(curl_mime_encoder(body, "base64"), "curl_mime_encoder");
    }
    for (const TMailPart& attachment : AMessage.Attachments) {
        net::CheckNoLineBreak(attachment.FileName, QStringLiteral("The attachment's name"));
        curl_mimepart* part = AMime.AddPart();
        if (!attachment.FilePath.isEmpty())
            check(curl_mime_filedata(part, attachment.FilePath.toLocal8Bit().constData()), "curl_mime_filedata");
        else
            check(curl_mime_data(part, attachment.Data.constData(), size_t(attachment.Data.size())), "curl_mime_data");
        check(curl_mime_filename(part, attachment.FileName.toUtf8().constData()), "curl_mime_filename");
        const QString type = attachment.ContentType.isEmpty() ? QStringLiteral("application/octet-stream") : attachment.ContentType;
        check(curl_mime_type(part, type.toLatin1().constData()), "curl_mime_type");
        check(curl_mime_encoder(part, "base64"), "curl_mime_encoder");
    }
    check(curl_easy_setopt(AHandle, CURLOPT_MIMEPOST, AMime.Get()), "CURLOPT_MIMEPOST");
}

}   // namespace

bool TSmtpClient::RefusesPlainLogin(const TSmtpServer& AServer)
{
    return !AServer.UserName.isEmpty() && AServer.Tls == TSmtpTls::stNone && !net::IsLoopbackHost(AServer.Host);
}

TSmtpTls TSmtpClient::EffectiveTls(const TSmtpServer& AServer)
{
    if (!AServer.UserName.isEmpty() && AServer.Tls == TSmtpTls::stStartTlsIfOffered)
        return TSmtpTls::stStartTlsRequired;
    return AServer.Tls;
}

void TSmtpClient::Send(const TSmtpServer& AServer, const QString& AEnvelopeFrom, const TMailMessage& AMessage)
{
    net::CheckNoLineBreak(AServer.Host, QStringLiteral("The server's name"));
    if (AServer.Host.trimmed().isEmpty())
        throw ENetError(QStringLiteral("No mail server is set."), TNetErrorKind::nekRefused);
    if (RefusesPlainLogin(AServer))
        throw ENetError(QStringLiteral("A login to %1 needs TLS; the password would cross the network in the clear.")
                            .arg(AServer.Host),
                        TNetErrorKind::nekRefused);
    const QList<QByteArray> headerLines = AMessage.Headers();
    const QStringList recipients = AMessage.Recipients();
    if (recipients.isEmpty())
        throw ENetError(QStringLiteral("The mail has no recipient."), TNetErrorKind::nekRefused);
    net::CheckNoLineBreak(AEnvelopeFrom, QStringLiteral("The sender"));
    if (!mail::IsValidAddress(AEnvelopeFrom.trimmed()))
        throw ENetError(QStringLiteral("\"%1\" is no mail address.").arg(AEnvelopeFrom), TNetErrorKind::nekRefused);

    const TSmtpTls tls = EffectiveTls(AServer);
    net::TCurlEasy curl;
    CURL* h = curl.Handle();
    curl.ApplyTls(AServer.TlsOptions, OnVerifyServer);
    const QString scheme = tls == TSmtpTls::stImplicit ? QStringLiteral("smtps") : QStringLiteral("smtp");
    // The URL's path is the name the client greets with.
    const QString url = QStringLiteral("%1://%2:%3/%4")
                            .arg(scheme, net::UrlHost(AServer.Host))
                            .arg(AServer.Port)
                            .arg(net::UrlSegment(QSysInfo::machineHostName()));
    SetText(h, CURLOPT_URL, url.toUtf8(), "CURLOPT_URL");
    long useSsl = CURLUSESSL_NONE;
    if (tls == TSmtpTls::stStartTlsIfOffered)
        useSsl = CURLUSESSL_TRY;
    else if (tls == TSmtpTls::stStartTlsRequired || tls == TSmtpTls::stImplicit)
        useSsl = CURLUSESSL_ALL;
    net::CheckCurl(curl_easy_setopt(h, CURLOPT_USE_SSL, useSsl), "CURLOPT_USE_SSL");
    const QByteArray user = AServer.UserName.toUtf8();
    const QByteArray password = AServer.Password.toUtf8();
    if (!AServer.UserName.isEmpty()) {
        SetText(h, CURLOPT_USERNAME, user, "CURLOPT_USERNAME");
        SetText(h, CURLOPT_PASSWORD, password, "CURLOPT_PASSWORD");
    }
    const long seconds = std::max(1L, long((AServer.TimeoutMs + 999) / 1000));
    net::CheckCurl(curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(AServer.TimeoutMs)), "CURLOPT_CONNECTTIMEOUT_MS");
    net::CheckCurl(curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds), "CURLOPT_SERVER_RESPONSE_TIMEOUT");
    net::CheckCurl(curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L), "CURLOPT_LOW_SPEED_LIMIT");
    net::CheckCurl(curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, seconds), "CURLOPT_LOW_SPEED_TIME");

    SetText(h, CURLOPT_MAIL_FROM, ('<' + mail::EnvelopeAddress(AEnvelopeFrom.trimmed()) + '>').toUtf8(), "CURLOPT_MAIL_FROM");
    net::TCurlList rcpt;
    for (const QString& recipient : recipients)
        rcpt.Append(('<' + recipient + '>').toUtf8());
    net::CheckCurl(curl_easy_setopt(h, CURLOPT_MAIL_RCPT, rcpt.Get()), "CURLOPT_MAIL_RCPT");
    net::TCurlList headers;
    for (const QByteArray& line : headerLines)
        headers.Append(line);
    net::CheckCurl(curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.Get()), "CURLOPT_HTTPHEADER");
    TCurlMime mime(h);
    // libcurl keeps pointers to the mail and the lists until the handle ends.
    const struct TCloseFirst {
        net::TCurlEasy& Curl;
        ~TCloseFirst() { Curl.Close(); }
    } closeFirst{curl};
    BuildMime(h, mime, AMessage);

    TStageReporter stages(OnStage);
    net::CheckCurl(curl_easy_setopt(h, CURLOPT_RESOLVER_START_FUNCTION, &TStageReporter::OnResolverStart), "CURLOPT_RESOLVER_START_FUNCTION");
    net::CheckCurl(curl_easy_setopt(h, CURLOPT_RESOLVER_START_DATA, &stages), "CURLOPT_RESOLVER_START_DATA");
    net::CheckCurl(curl_easy_setopt(h, CURLOPT_SOCKOPTFUNCTION, &TStageReporter::OnSocket), "CURLOPT_SOCKOPTFUNCTION");
    net::CheckCurl(curl_easy_setopt(h, CURLOPT_SOCKOPTDATA, &stages), "CURLOPT_SOCKOPTDATA");
    net::CheckCurl(curl_easy_setopt(h, CURLOPT_PREREQFUNCTION, &TStageReporter::OnPrerequest), "CURLOPT_PREREQFUNCTION");
    net::CheckCurl(curl_easy_setopt(h, CURLOPT_PREREQDATA, &stages), "CURLOPT_PREREQDATA");
    net::CheckCurl(curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &TStageReporter::OnProgress), "CURLOPT_XFERINFOFUNCTION");
    net::CheckCurl(curl_easy_setopt(h, CURLOPT_XFERINFODATA, &stages), "CURLOPT_XFERINFODATA");
    net::CheckCurl(curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L), "CURLOPT_NOPROGRESS");

    std::exception_ptr failure;
    try {
        curl.Perform(QString());
    } catch (...) {
        failure = std::current_exception();
    }
    // The client says QUIT and closes here.
    const bool connected = stages.Reached(TNetStage::nsConnected);
    if (connected)
        stages.Advance(TNetStage::nsDisconnecting);
    curl.Close();
    if (connected)
        stages.Advance(TNetStage::nsDisconnected);
    stages.RethrowFailure();
    if (failure)
        std::rethrow_exception(failure);
}

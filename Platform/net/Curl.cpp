#include "Platform/net/Curl.h"

#include <QFile>
#include <QHostAddress>
#include <QUrl>
#include <curl/curl.h>
#include <mutex>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace {

void GlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw ENetError(QStringLiteral("The network library could not be initialised."));
    });
}

QByteArray ReadCaFile(const QString& AFileName, bool ARequired)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (ARequired)
            throw ENetError(QStringLiteral("The CA file \"%1\" cannot be read: %2").arg(AFileName, file.errorString()),
                            TNetErrorKind::nekTls);
        return QByteArray();
    }
    return file.readAll();
}

// The listener of the handshake running on this thread: OpenSSL's verify callback has no
// user data of its own, and a handshake runs inside one perform on one thread.
thread_local const TVerifyListener* CurrentVerifyListener = nullptr;

// Reports the chain's result at the server's own certificate, or the first failure, and
// keeps the verifier's verdict.
int ReportVerification(int APreverifyOk, X509_STORE_CTX* AContext)
{
    if (CurrentVerifyListener && *CurrentVerifyListener && (!APreverifyOk || X509_STORE_CTX_get_error_depth(AContext) == 0)) {
        const int code = X509_STORE_CTX_get_error(AContext);
        try {
            (*CurrentVerifyListener)(QString::fromUtf8(X509_verify_cert_error_string(code)), code);
        } catch (...) {
            // A listener's failure must not change the handshake.
        }
    }
    return APreverifyOk;
}

}   // namespace

namespace net {

bool IsLoopbackHost(const QString& AHost)
{
    QString host = AHost.trimmed();
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}

QString UrlHost(const QString& AHost)
{
    const QString host = AHost.trimmed();
    QHostAddress address;
    if (!host.startsWith(QLatin1Char('[')) && address.setAddress(host) && address.protocol() == QAbstractSocket::IPv6Protocol)
        return QLatin1Char('[') + host + QLatin1Char(']');
    return host;
}

QString UrlSegment(const QString& ASegment)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(ASegment));
}

QString MaskSecrets(QString AText, const QList<QString>& ASecrets)
{
    for (const QString& secret : ASecrets)
        if (!secret.isEmpty())
            AText.replace(secret, QStringLiteral("******"));
    return AText;
}

void CheckNoLineBreak(const QString& AText, const QString& AWhat)
{
    for (QChar c : AText)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0))
            throw ENetError(QStringLiteral("%1 holds a line break: \"%2\"").arg(AWhat, AText.simplified()),
                            TNetErrorKind::nekRefused);
}

void CheckCurl(int ACode, const char* AWhat)
{
    if (ACode != CURLE_OK)
        throw ENetError(QStringLiteral("%1: %2").arg(QLatin1String(AWhat), QString::fromUtf8(curl_easy_strerror(CURLcode(ACode)))),
                        TNetErrorKind::nekOther, ACode);
}

TNetErrorKind KindOf(int ACurlCode)
{
    switch (CURLcode(ACurlCode)) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return TNetErrorKind::nekConnect;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return TNetErrorKind::nekTls;
    case CURLE_LOGIN_DENIED:
        return TNetErrorKind::nekLoginDenied;
    case CURLE_OPERATION_TIMEDOUT:
        return TNetErrorKind::nekTimeout;
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_UPLOAD_FAILED:
    case CURLE_QUOTE_ERROR:
    case CURLE_HTTP_RETURNED_ERROR:
        return TNetErrorKind::nekPeer;
    default:
        return TNetErrorKind::nekOther;
    }
}

// ---------------------------------------------------------------------------------------
TCurlEasy::TCurlEasy()
{
    GlobalInit();
    FHandle = curl_easy_init();
    if (!FHandle)
        throw ENetError(QStringLiteral("The network library could not make a transfer."));
    FErrorBuffer = std::make_unique<char[]>(CURL_ERROR_SIZE);
    CheckCurl(curl_easy_setopt(FHandle, CURLOPT_ERRORBUFFER, FErrorBuffer.get()), "CURLOPT_ERRORBUFFER");
    CheckCurl(curl_easy_setopt(FHandle, CURLOPT_NOSIGNAL, 1L), "CURLOPT_NOSIGNAL");
    // Only the protocols the program speaks, also after a redirect.
    CheckCurl(curl_easy_setopt(FHandle, CURLOPT_PROTOCOLS_STR, "smtp,smtps,https,ftp"), "CURLOPT_PROTOCOLS_STR");
    CheckCurl(curl_easy_setopt(FHandle, CURLOPT_REDIR_PROTOCOLS_STR, "https"), "CURLOPT_REDIR_PROTOCOLS_STR");
}

TCurlEasy::~TCurlEasy()
{
    Close();
}

void TCurlEasy::Close()
{
    if (FHandle) {
        curl_easy_cleanup(FHandle);
        FHandle = nullptr;
    }
}

QString TCurlEasy::ErrorText(int ACode) const
{
    const QString detail = FErrorBuffer ? QString::fromUtf8(FErrorBuffer.get()).trimmed() : QString();
    return detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(CURLcode(ACode))) : detail;
}

int TCurlEasy::OnSslContext(CURL*, void* AContext, void* AThis)
{
    auto* self = static_cast<TCurlEasy*>(AThis);
    if (self->FVerifyListener)
        SSL_CTX_set_verify(static_cast<SSL_CTX*>(AContext), SSL_VERIFY_PEER, &ReportVerification);
    return CURLE_OK;
}

void TCurlEasy::ApplyTls(const TTlsOptions& AOptions, TVerifyListener AListener)
{
    FVerifyListener = std::move(AListener);
    if (FVerifyListener) {
        CheckCurl(curl_easy_setopt(FHandle, CURLOPT_SSL_CTX_FUNCTION, &TCurlEasy::OnSslContext), "CURLOPT_SSL_CTX_FUNCTION");
        CheckCurl(curl_easy_setopt(FHandle, CURLOPT_SSL_CTX_DATA, this), "CURLOPT_SSL_CTX_DATA");
    }
    CheckCurl(curl_easy_setopt(FHandle, CURLOPT_SSL_VERIFYPEER, 1L), "CURLOPT_SSL_VERIFYPEER");
    CheckCurl(curl_easy_setopt(FHandle, CURLOPT_SSL_VERIFYHOST, 2L), "CURLOPT_SSL_VERIFYHOST");
    CheckCurl(curl_easy_setopt(FHandle, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2)), "CURLOPT_SSLVERSION");
    if (AOptions.ExtraCaFile.trimmed().isEmpty())
        return;
    // The extra file joins the system's bundle: a blob replaces the bundle file, so both go in.
    char* systemBundle = nullptr;
    QByteArray blob;
    if (curl_easy_getinfo(FHandle, CURLINFO_CAINFO, &systemBundle) == CURLE_OK && systemBundle)
        blob = ReadCaFile(QString::fromLocal8Bit(systemBundle), false);
    blob += '\n';
    blob += ReadCaFile(AOptions.ExtraCaFile.trimmed(), true);
    FCaBlob = blob;
    curl_blob caBlob{FCaBlob.data(), size_t(FCaBlob.size()), CURL_BLOB_NOCOPY};
    CheckCurl(curl_easy_setopt(FHandle, CURLOPT_CAINFO_BLOB, &caBlob), "CURLOPT_CAINFO_BLOB");
}

void TCurlEasy::Perform(const QString& AWhat)
{
    FErrorBuffer[0] = 0;
    const TVerifyListener* previous = CurrentVerifyListener;
    CurrentVerifyListener = &FVerifyListener;
    const CURLcode code = curl_easy_perform(FHandle);
    CurrentVerifyListener = previous;
    if (code == CURLE_OK)
        return;
    const QString text = ErrorText(code);
    throw ENetError(AWhat.isEmpty() ? text : QStringLiteral("%1: %2").arg(AWhat, text), KindOf(code), code);
}

// ---------------------------------------------------------------------------------------
TCurlList::~TCurlList()
{
    curl_slist_free_all(FList);
}

void TCurlList::Append(const QByteArray& AItem)
{
    curl_slist* next = curl_slist_append(FList, AItem.constData());
    if (!next)
        throw ENetError(QStringLiteral("Out of memory building a request."));
    FList = next;
}

}   // namespace net

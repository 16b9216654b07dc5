#include "Platform/net/HttpsClient.h"

#include <QUrl>
#include <curl/curl.h>

namespace {

constexpr qsizetype MaxResponseBytes = 16 * 1024 * 1024;

size_t Collect(char* AData, size_t ASize, size_t ACount, void* ABody)
{
    auto* body = static_cast<QByteArray*>(ABody);
    const size_t bytes = ASize * ACount;
    if (body->size() + qsizetype(bytes) > MaxResponseBytes)
        return 0;   // libcurl ends the transfer with a write error
    body->append(AData, qsizetype(bytes));
    return bytes;
}

bool IsScheme(const QUrl& AUrl, const char* AScheme)
{
    return AUrl.scheme().compare(QLatin1String(AScheme), Qt::CaseInsensitive) == 0;
}

THttpResponse Exchange(net::THttpMethod AMethod, const QUrl& AUrl, const THttpRequest& ARequest)
{
    using namespace net;
    TCurlEasy curl;
    CURL* h = curl.Handle();
    curl.ApplyTls(ARequest.TlsOptions);
    // Only the address's own scheme: a plain address never upgrades or falls back elsewhere.
    CheckCurl(curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, IsScheme(AUrl, "https") ? "https" : "http"), "CURLOPT_PROTOCOLS_STR");
    const QByteArray address = AUrl.toEncoded();
    CheckCurl(curl_easy_setopt(h, CURLOPT_URL, address.constData()), "CURLOPT_URL");
    const bool post = AMethod == net::THttpMethod::hmPost;
    if (post) {
        CheckCurl(curl_easy_setopt(h, CURLOPT_POST, 1L), "CURLOPT_POST");
        CheckCurl(curl_easy_setopt(h, CURLOPT_POSTFIELDS, ARequest.Body.constData()), "CURLOPT_POSTFIELDS");
        CheckCurl(curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(ARequest.Body.size())), "CURLOPT_POSTFIELDSIZE_LARGE");
    } else {
        CheckCurl(curl_easy_setopt(h, CURLOPT_HTTPGET, 1L), "CURLOPT_HTTPGET");
    }
    TCurlList headers;
    for (const QByteArray& line : ARequest.Headers) {
        CheckNoLineBreak(QString::fromLatin1(line), QStringLiteral("A request header"));
        headers.Append(line);
    }
    // No "Expect: 100-continue" round trip.
    headers.Append("Expect:");
    CheckCurl(curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.Get()), "CURLOPT_HTTPHEADER");
    CheckCurl(curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(ARequest.TimeoutMs)), "CURLOPT_TIMEOUT_MS");
    if (ARequest.ConnectTimeoutMs > 0)
        CheckCurl(curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(ARequest.ConnectTimeoutMs)), "CURLOPT_CONNECTTIMEOUT_MS");
    THttpResponse response;
    CheckCurl(curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Collect), "CURLOPT_WRITEFUNCTION");
    CheckCurl(curl_easy_setopt(h, CURLOPT_WRITEDATA, &response.Body), "CURLOPT_WRITEDATA");
    // The query stays out of the message: it may carry an access code.
    curl.Perform(QStringLiteral("%1 %2").arg(post ? QStringLiteral("POST") : QStringLiteral("GET"),
                                             AUrl.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)));
    long status = 0;
    CheckCurl(curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status), "CURLINFO_RESPONSE_CODE");
    char* type = nullptr;
    CheckCurl(curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &type), "CURLINFO_CONTENT_TYPE");
    response.Status = int(status);
    response.ContentType = type ? QByteArray(type) : QByteArray();
    return response;
}

}   // namespace

namespace net {

THttpResponse HttpsPost(const THttpRequest& ARequest)
{
    const QUrl url(ARequest.Url.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || !IsScheme(url, "https") || url.host().isEmpty())
        throw ENetError(QStringLiteral("\"%1\" is no https address.").arg(ARequest.Url), TNetErrorKind::nekRefused);
    return Exchange(THttpMethod::hmPost, url, ARequest);
}

THttpResponse HttpExchange(THttpMethod AMethod, const THttpRequest& ARequest)
{
    const QUrl url(ARequest.Url.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || !(IsScheme(url, "https") || IsScheme(url, "http")) || url.host().isEmpty())
        throw ENetError(QStringLiteral("\"%1\" is no http or https address.").arg(url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)),
                        TNetErrorKind::nekRefused);
    return Exchange(AMethod, url, ARequest);
}

QByteArray FormBody(const QList<QPair<QString, QString>>& AFields)
{
    QByteArray body;
    for (const auto& field : AFields) {
        if (field.second.isEmpty())
            continue;
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(field.first) + '=' + QUrl::toPercentEncoding(field.second);
    }
    return body;
}

}   // namespace net

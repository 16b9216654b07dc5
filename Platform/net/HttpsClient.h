#pragma once
// HTTP requests on libcurl, for the web services the program calls (an OAuth 2 token
// endpoint, a SOAP service, the online-payment service). HttpsPost takes only https
// addresses: its requests carry passwords, client secrets and tokens. HttpExchange also takes
// a plain http address, for a service whose address setting chooses whether TLS is used;
// over https the server's certificate is checked the same way. Redirects are not followed.
#include "Platform/net/Curl.h"

#include <QList>

struct THttpRequest {
    QString Url;
    QByteArray Body;
    // Whole header lines ("Content-Type: text/xml; charset=utf-8").
    QList<QByteArray> Headers;
    // For the whole exchange.
    int TimeoutMs = 60000;
    // For making the connection, the TLS handshake included; 0 leaves libcurl's own.
    int ConnectTimeoutMs = 0;
    TTlsOptions TlsOptions;
};

struct THttpResponse {
    int Status = 0;
    QByteArray ContentType;
    QByteArray Body;
};

namespace net {

// The answer whatever its status; raises ENetError when the address is not https, when no
// answer came (connection, TLS, time-out) and when the answer exceeds 16 MB.
THttpResponse HttpsPost(const THttpRequest& ARequest);

enum class THttpMethod { hmGet, hmPost };
// The same for a GET (the body is not sent) or a POST, to an http or https address; raises
// ENetError for any other address and for the failures above.
THttpResponse HttpExchange(THttpMethod AMethod, const THttpRequest& ARequest);

// Fields as application/x-www-form-urlencoded ("a=1&b=x%20y"), for a request's body or an
// address's query; fields with an empty value are left out.
QByteArray FormBody(const QList<QPair<QString, QString>>& AFields);

}   // namespace net

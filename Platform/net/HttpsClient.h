#pragma once
// One HTTPS POST on libcurl, for the web services the program calls (an OAuth 2 token
// endpoint, a SOAP service). Only https addresses are taken: the requests carry passwords,
// client secrets and tokens. Redirects are not followed.
#include "Platform/net/Curl.h"

#include <QList>

struct THttpRequest {
    QString Url;
    QByteArray Body;
    // Whole header lines ("Content-Type: text/xml; charset=utf-8").
    QList<QByteArray> Headers;
    // For the whole exchange.
    int TimeoutMs = 60000;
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

// Fields as application/x-www-form-urlencoded ("a=1&b=x%20y"), for a request's body or an
// address's query; fields with an empty value are left out.
QByteArray FormBody(const QList<QPair<QString, QString>>& AFields);

}   // namespace net

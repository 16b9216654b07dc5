#pragma once
// The HTTP caller of the SOAP runtime, one per bound service: where its calls go, their
// time-outs and TLS rules, and the hooks that see each request before it is sent (and may
// rewrite it) and each answer after it came. It posts through Platform/net's HTTP exchange,
// so TLS is checked as every client of the program checks it; nothing turns the checks off.
//
// The address is either given (SetUrl) or read from a service description (SetDescription):
// then the first call fetches the description and takes the address of the named service's
// port, which later calls reuse. Binding a service does not touch the network.
#include "Platform/net/Curl.h"
#include "Platform/net/HttpsClient.h"

#include <QString>
#include <functional>

namespace soap {

// The time-outs while none is set.
inline constexpr int DefaultConnectTimeoutMs = 15000;
inline constexpr int DefaultReceiveTimeoutMs = 120000;

class TSoapHttpCaller {
public:
    // The request text before it is sent; the hook may change it. AMethodName is the
    // operation's.
    using TBeforeExecute = std::function<void(const QString& AMethodName, QString& ARequest)>;
    // The whole answer as it came (UTF-8 decoded); the runtime reads it afterwards all the same.
    using TAfterExecute = std::function<void(const QString& AMethodName, const QString& AResponse)>;

    QString Url() const { return FUrl; }
    void SetUrl(const QString& AUrl);
    // Calls go to the address of the port APort of the service AService that the description
    // at ADescriptionUrl names.
    void SetDescription(const QString& ADescriptionUrl, const QString& AService, const QString& APort);
    QString DescriptionUrl() const { return FDescriptionUrl; }

    // In milliseconds; 0 for the defaults above. The receive time-out bounds the whole
    // exchange of one call.
    int ConnectTimeout() const { return FConnectTimeoutMs > 0 ? FConnectTimeoutMs : DefaultConnectTimeoutMs; }
    void SetConnectTimeout(int AMs) { FConnectTimeoutMs = AMs; }
    int ReceiveTimeout() const { return FReceiveTimeoutMs > 0 ? FReceiveTimeoutMs : DefaultReceiveTimeoutMs; }
    void SetReceiveTimeout(int AMs) { FReceiveTimeoutMs = AMs; }

    const TTlsOptions& TlsOptions() const { return FTlsOptions; }
    void SetTlsOptions(const TTlsOptions& AOptions) { FTlsOptions = AOptions; }
    // Refuses any address but https (a service whose calls carry passwords).
    bool HttpsOnly() const { return FHttpsOnly; }
    void SetHttpsOnly(bool AValue) { FHttpsOnly = AValue; }

    TBeforeExecute OnBeforeExecute;
    TAfterExecute OnAfterExecute;

    // Posts the request with its SOAP action as UTF-8 text/xml, the hooks around it, and
    // returns the answer whatever its HTTP status. Raises ESoapTransportError when no answer
    // came or the address is refused, ESoapError when the description cannot be read.
    THttpResponse Execute(const QString& AMethodName, const QString& ASoapAction, QString ARequest);

private:
    QString Address();
    THttpRequest Request(const QString& AUrl) const;
    THttpResponse Exchange(net::THttpMethod AMethod, const THttpRequest& ARequest) const;

    QString FUrl;
    QString FDescriptionUrl;
    QString FService;
    QString FPort;
    int FConnectTimeoutMs = 0;
    int FReceiveTimeoutMs = 0;
    TTlsOptions FTlsOptions;
    bool FHttpsOnly = false;
};

}   // namespace soap

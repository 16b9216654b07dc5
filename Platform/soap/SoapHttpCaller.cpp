#include "Platform/soap/SoapHttpCaller.h"

#include "Platform/soap/ServiceDescription.h"
#include "Platform/soap/SoapErrors.h"

#include <QUrl>

namespace soap {

namespace {

constexpr int HttpOk = 200;

QString Shown(const QString& AUrl)
{
    return QUrl(AUrl.trimmed()).toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
}

}   // namespace

void TSoapHttpCaller::SetUrl(const QString& AUrl)
{
    FUrl = AUrl.trimmed();
    FDescriptionUrl.clear();
}

void TSoapHttpCaller::SetDescription(const QString& ADescriptionUrl, const QString& AService, const QString& APort)
{
    FDescriptionUrl = ADescriptionUrl.trimmed();
    FService = AService;
    FPort = APort;
    FUrl.clear();
}

THttpRequest TSoapHttpCaller::Request(const QString& AUrl) const
{
    if (FHttpsOnly && !AUrl.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        throw ESoapTransportError(QStringLiteral("\"%1\" is no https address: the service is called over TLS only.").arg(Shown(AUrl)),
                                  TNetErrorKind::nekRefused);
    THttpRequest request;
    request.Url = AUrl;
    request.TimeoutMs = ReceiveTimeout();
    request.ConnectTimeoutMs = ConnectTimeout();
    request.TlsOptions = FTlsOptions;
    return request;
}

THttpResponse TSoapHttpCaller::Exchange(net::THttpMethod AMethod, const THttpRequest& ARequest) const
{
    try {
        return net::HttpExchange(AMethod, ARequest);
    } catch (const ENetError& e) {
        throw ESoapTransportError(e.Message(), e.Kind());
    }
}

QString TSoapHttpCaller::Address()
{
    if (!FUrl.isEmpty())
        return FUrl;
    if (FDescriptionUrl.isEmpty())
        throw ESoapTransportError(QStringLiteral("The service has no address."), TNetErrorKind::nekRefused);
    const THttpResponse description = Exchange(net::THttpMethod::hmGet, Request(FDescriptionUrl));
    if (description.Status != HttpOk)
        throw ESoapTransportError(QStringLiteral("The service description at %1 answered with HTTP status %2.")
                                      .arg(Shown(FDescriptionUrl))
                                      .arg(description.Status),
                                  TNetErrorKind::nekPeer, description.Status);
    FUrl = PortAddress(description.Body, FService, FPort);
    return FUrl;
}

THttpResponse TSoapHttpCaller::Execute(const QString& AMethodName, const QString& ASoapAction, QString ARequest)
{
    if (ASoapAction.contains(QLatin1Char('"')) || ASoapAction.contains(QLatin1Char('\r')) || ASoapAction.contains(QLatin1Char('\n')) ||
        ASoapAction.contains(QChar(0)))
        throw ESoapError(QStringLiteral("The SOAP action \"%1\" cannot stand in a header.").arg(ASoapAction.simplified()));
    THttpRequest request = Request(Address());
    if (OnBeforeExecute)
        OnBeforeExecute(AMethodName, ARequest);
    request.Body = ARequest.toUtf8();
    request.Headers = {QByteArrayLiteral("Content-Type: text/xml; charset=utf-8"),
                       QByteArrayLiteral("SOAPAction: \"") + ASoapAction.toUtf8() + '"'};
    const THttpResponse response = Exchange(net::THttpMethod::hmPost, request);
    if (OnAfterExecute)
        OnAfterExecute(AMethodName, QString::fromUtf8(response.Body));
    return response;
}

}   // namespace soap

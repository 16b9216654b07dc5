#pragma once
// The service proxy of an HTNG-style SOAP service, on the SOAP runtime's HTTP caller: it posts
// an envelope built by an HTNG dispatcher as it stands and gives the answer's text, so that a
// dispatcher's DoSend sends its own envelope. The caller's address, time-outs, TLS rules and
// hooks are set by whoever binds the proxy.
#include "Platform/soap/SoapCall.h"
#include "Platform/soap/SoapHttpCaller.h"

#include <QString>

#include <memory>

class IHTNGSoapService : public soap::IInvokable {
public:
    // The answer's text as the UTF-8 decoding gives it (a byte-order mark stays). Raises
    // ESendException when no answer came or the service answered an HTTP error without SOAP
    // fault; a SOAP fault raises ERemotableException with the fault's code, text and detail.
    virtual QString Post(const QString& ASoapAction, const QString& AEnvelope) = 0;
};

// AHttpCaller: null for a caller of the proxy's own, bound to AAddress.
std::unique_ptr<IHTNGSoapService> CreateHTNGSoapService(const QString& AAddress,
                                                        std::shared_ptr<soap::TSoapHttpCaller> AHttpCaller = {});

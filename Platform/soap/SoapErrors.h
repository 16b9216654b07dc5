#pragma once
// The SOAP runtime's own errors: an answer it cannot read, a value it cannot write, a
// description without the port asked for (ESoapError), and a call that got no SOAP answer
// at all (ESoapTransportError: no connection, TLS refused, time-out, an HTTP error without a
// SOAP envelope). A SOAP fault the service answers with is no runtime error: it raises
// ERemotableException (Remotable.h).
#include "Platform/net/Curl.h"
#include "Platform/rtl/Exception.h"

VELKADO_DECLARE_EXCEPTION(ESoapError, Exception);

class ESoapTransportError : public ESoapError {
public:
    ESoapTransportError(const QString& AMessage, TNetErrorKind AKind, int AHttpStatus = 0)
        : ESoapError(AMessage), FKind(AKind), FHttpStatus(AHttpStatus)
    {
    }
    TNetErrorKind Kind() const { return FKind; }
    // The status of an HTTP answer that held no SOAP envelope; 0 when no answer came.
    int HttpStatus() const { return FHttpStatus; }

private:
    TNetErrorKind FKind;
    int FHttpStatus;
};

#pragma once
// A small DNS client over UDP: asks one name server for the mail exchanges (MX records) of
// a domain, as the mail-domain check needs it. The answer must come from the server asked,
// carry the question's id and parse within its bounds.
#include "Platform/net/Curl.h"

#include <QStringList>

struct TDnsServer {
    // An address or a host name.
    QString Host;
    quint16 Port = 53;
    int TimeoutMs = 5000;
};

namespace net {

// Appends the mail exchanges of ADomain to AExchanges as the answer is read. Raises
// ENetError when the server cannot be reached or does not answer in time, when it answers
// with an error (an unknown domain among them), and when the answer breaks off; what was
// read before stays in AExchanges.
void QueryMx(const TDnsServer& AServer, const QString& ADomain, QStringList& AExchanges);

}   // namespace net

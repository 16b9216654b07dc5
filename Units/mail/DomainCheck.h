#pragma once
// TDomainCheck: whether a mail address's domain can receive mail, by asking the hotel's DNS
// server (hsDefaultDNSServer) for the domain's mail exchanges, and the hotel's security-copy
// address of a kind of document, used only when its domain passes. With hsValidateDomain off
// every address passes. The question blocks the caller for up to five seconds.
#include "Platform/rtl/Component.h"

#include <QString>

enum class TDocumentType;

class TDomainCheck : public TComponent {
public:
    using TComponent::TComponent;

    static constexpr quint16 DnsPort = 53;
    static constexpr int DnsTimeoutMs = 5000;

    // The first address of a ";"-separated list decides.
    static bool DomainIsValid(const QString& aMailAddress);
    // Whether the DNS server names at least one mail exchange of the domain; DNS failures
    // count as none (unless one was read before the failure).
    static bool MailDomainIsValid(const QString& AMailAddress);
    // The copy address of the document kind for the hotel, or empty.
    static QString SecurityMail(TDocumentType aDocumentType, int AHotelCustomerNumber);

    // Tests ask a DNS server on another port; 0 puts DnsPort back.
    static void SetDnsPortForTests(quint16 APort);
};

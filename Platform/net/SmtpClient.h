#pragma once
// The SMTP client on libcurl: one message to one server, plain, with STARTTLS or over
// implicit TLS. libcurl greets with EHLO (HELO when the server does not know EHLO), takes the
// strongest SASL mechanism the server offers and builds the MIME message (Base64 parts).
//
// Credentials never cross the network in the clear: with a user name a connection that is
// not TLS is refused unless the server is this machine, and STARTTLS "when offered" becomes
// STARTTLS required.
#include "Platform/net/Curl.h"
#include "Platform/net/MailMessage.h"

#include <functional>

enum class TSmtpTls {
    stNone,               // plain
    stStartTlsIfOffered,  // STARTTLS when the server offers it
    stStartTlsRequired,   // STARTTLS, or no mail
    stImplicit            // TLS from the first byte (smtps)
};

// The stages of one transfer, in order.
enum class TNetStage { nsResolving, nsConnecting, nsConnected, nsTransferring, nsDisconnecting, nsDisconnected };

struct TSmtpServer {
    QString Host;
    int Port = 25;
    TSmtpTls Tls = TSmtpTls::stNone;
    QString UserName;
    QString Password;
    // Connecting, each server answer and each stall of the transfer may take this long.
    int TimeoutMs = 60000;
    TTlsOptions TlsOptions;
};

class TSmtpClient {
public:
    // Whether a login to AServer would go over a connection that is not TLS to another
    // machine (which Send refuses).
    static bool RefusesPlainLogin(const TSmtpServer& AServer);
    // The TLS mode used: with a user name, "when offered" is required.
    static TSmtpTls EffectiveTls(const TSmtpServer& AServer);

    // Sends AMessage from AEnvelopeFrom to its recipients. Raises ENetError: nekRefused
    // before any connection for a bad address or a plain login, nekLoginDenied when the
    // server refuses the credentials, other kinds for connection, TLS and server failures.
    void Send(const TSmtpServer& AServer, const QString& AEnvelopeFrom, const TMailMessage& AMessage);

    // Told of each stage; once connected, nsDisconnecting and nsDisconnected follow also
    // after a failure.
    std::function<void(TNetStage)> OnStage;
    // Hears the verification of the server's certificate on a TLS connection.
    TVerifyListener OnVerifyServer;
};

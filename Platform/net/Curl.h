#pragma once
// What every network client of the program shares on libcurl: the owned easy handle, the
// failure that a transfer raises, and the TLS rules. TLS is never relaxed: the peer's
// certificate chain and host name are checked on every TLS connection, TLS 1.2 is the
// oldest version spoken, and an installation may trust one extra CA file besides the
// system's store (a private mail server's own CA).
#include "Platform/rtl/Exception.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

typedef void CURL;
struct curl_slist;

// Why a transfer failed, as far as a caller branches on it.
enum class TNetErrorKind {
    nekOther,
    nekRefused,       // a rule of ours refused before any connection (bad address, no TLS for a login)
    nekConnect,       // the host could not be resolved or reached
    nekTls,           // the TLS handshake failed or the peer's certificate did not pass
    nekLoginDenied,   // the server refused the credentials
    nekTimeout,
    nekPeer           // the server answered with an error
};

class ENetError : public Exception {
public:
    ENetError(const QString& AMessage, TNetErrorKind AKind = TNetErrorKind::nekOther, int ACurlCode = 0)
        : Exception(AMessage), FKind(AKind), FCurlCode(ACurlCode)
    {
    }
    TNetErrorKind Kind() const { return FKind; }
    int CurlCode() const { return FCurlCode; }

private:
    TNetErrorKind FKind;
    int FCurlCode;
};

struct TTlsOptions {
    // A PEM file of further trusted CA certificates; empty for the system's store alone.
    QString ExtraCaFile;
};

// Told of the verification of a server's certificate chain: the verifier's text ("ok" or
// why not) and its code (0 for ok). It only listens; the verdict stays the verifier's.
using TVerifyListener = std::function<void(const QString& AStatusText, int AStatusCode)>;

namespace net {

// Whether AHost is this machine by name or address ("localhost", 127.0.0.0/8, ::1). Names
// are not resolved: a name that merely resolves to a loopback address does not count.
bool IsLoopbackHost(const QString& AHost);

// A host name as a URL's authority holds it: IPv6 addresses bracketed.
QString UrlHost(const QString& AHost);

// Percent-encodes one path segment of a URL (everything but unreserved characters).
QString UrlSegment(const QString& ASegment);

// AText with every non-empty secret replaced by "******": error texts that leave a client
// never carry a password, client secret or token.
QString MaskSecrets(QString AText, const QList<QString>& ASecrets);

// Refuses a text that would break out of a protocol line or header (CR, LF or NUL).
void CheckNoLineBreak(const QString& AText, const QString& AWhat);

class TCurlEasy {
public:
    TCurlEasy();
    ~TCurlEasy();
    TCurlEasy(const TCurlEasy&) = delete;
    TCurlEasy& operator=(const TCurlEasy&) = delete;

    CURL* Handle() const { return FHandle; }
    // The message of the last failed perform, as libcurl's error buffer tells it.
    QString ErrorText(int ACode) const;
    // Sets the TLS rules: verification on, TLS 1.2 at least, the system store plus the
    // extra CA file. Raises when the extra file cannot be read.
    // AListener, when set, hears the chain's verification of each handshake.
    void ApplyTls(const TTlsOptions& AOptions, TVerifyListener AListener = {});
    // Runs the transfer; raises ENetError with the kind and message of a failure.
    void Perform(const QString& AWhat);
    // Ends the connection now (an SMTP client says QUIT here).
    void Close();

private:
    CURL* FHandle = nullptr;
    std::unique_ptr<char[]> FErrorBuffer;
    QByteArray FCaBlob;
    TVerifyListener FVerifyListener;
    static int OnSslContext(CURL*, void* AContext, void* AThis);
};

// An owned curl_slist.
class TCurlList {
public:
    TCurlList() = default;
    ~TCurlList();
    TCurlList(const TCurlList&) = delete;
    TCurlList& operator=(const TCurlList&) = delete;
    void Append(const QByteArray& AItem);
    curl_slist* Get() const { return FList; }

private:
    curl_slist* FList = nullptr;
};

// Checks the return code of a curl_easy_setopt (and similar) call.
void CheckCurl(int ACode, const char* AWhat);

// The kind of a libcurl result code.
TNetErrorKind KindOf(int ACurlCode);

}   // namespace net

#pragma once
// A session with a mail server's web service (Exchange Web Services over HTTPS, SOAP): an
// OAuth 2 token, then a message saved in the drafts folder, its file attachments, and the
// send. The password grant and client credentials ask the token endpoint alone; the implicit
// and authorisation-code grants let the user sign in in the desktop's web browser
// (BrowserSignIn.h), the code then traded for the token with its PKCE verifier. With client
// credentials the session acts for the mailbox it is given (impersonation). Secrets never
// appear in an error text.
#include "Platform/net/BrowserSignIn.h"
#include "Platform/net/Curl.h"
#include "Platform/net/HttpsClient.h"

#include <functional>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The OAuth 2 grants by their stored ordinals.
enum class TOAuthGrantType { gtImplicit, gtAuthorizationCode, gtPassword, gtClientCredentials };

struct TEwsSettings {
    QString ServiceUrl;
    TOAuthGrantType GrantType = TOAuthGrantType::gtPassword;
    QString ClientId;
    QString ClientSecret;
    QString RedirectUri;
    QString AuthEndpoint;
    QString TokenEndpoint;
    QString Scope;
    // The password grant's credentials.
    QString UserName;
    QString Password;
    // The mailbox the session sends from: the signed-in user's, or with client credentials
    // the one it acts for.
    QString Mailbox;
    // For each request.
    int TimeoutMs = 60000;
    TTlsOptions TlsOptions;
    // The browser sign-in's wait for the user, and where a caller learns that it has begun
    // (to offer to cancel it).
    int SignInWaitMs = net::BrowserSignInWait();
    std::function<void(TBrowserSignIn&)> OnSignInWaiting;
};

struct TEwsItemId {
    QString Id;
    QString ChangeKey;
};

class TEwsSession {
public:
    explicit TEwsSession(TEwsSettings ASettings);

    // Obtains the token, with the implicit and authorisation-code grants after the user's
    // sign-in in the web browser. Raises ENetError: nekRefused for an unknown grant or a
    // setting that is missing or unfit, nekLoginDenied when the endpoint or the sign-in
    // refuses, other kinds for transport failures, a sign-in's time-out or its cancelling.
    void Activate();
    bool Active() const { return !FToken.isEmpty(); }

    // The server's version as its last answer told it ("Exchange 15.20.7.1"); empty before.
    QString ServerDescription() const { return FServerDescription; }
    // The mailbox the session works in.
    QString DefaultStoreName() const;

    // A message saved in the drafts folder; ABodyIsHtml chooses the body type.
    TEwsItemId CreateDraft(const QString& ASubject, const QString& ABody, bool ABodyIsHtml, const QStringList& ATo);
    // Adds the file's bytes as an attachment; the item's new change key.
    TEwsItemId AddFileAttachment(const TEwsItemId& AItem, const QString& AName, const QByteArray& AContent);
    // Sends the message and keeps a copy in the sent items.
    void Send(const TEwsItemId& AItem);

private:
    // Posts one operation's body and returns its ResponseMessage element's inner XML;
    // raises with the service's text when it answers with an error.
    QByteArray Call(const QString& AOperation, const QByteArray& ABody);
    // Posts with the session's time-out and TLS rules; a failure's text never carries a secret.
    THttpResponse Post(THttpRequest ARequest) const;
    QString Masked(QString AText) const;

    TEwsSettings FSettings;
    QString FToken;
    // The authorisation code and its verifier while they are traded for the token.
    QStringList FSignInSecrets;
    QString FServerDescription;
};

#pragma once
// The interactive OAuth 2 sign-ins of a desktop program, the implicit and the authorisation-
// code grant: the desktop's web browser (xdg-open, the address as one argument, no shell)
// shows the authorisation server's sign-in page, and the server's redirect comes back to a
// listener of this program on 127.0.0.1, on a free port (a loopback redirect, which servers
// accept on any port). An answer counts only with the state this sign-in sent, so no other
// page can slip its answer in; the authorisation code is bound to this sign-in by PKCE
// (S256). Waiting for the user is bounded and can be cancelled. No code, verifier or token
// appears in an error text.
#include "Platform/net/Curl.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

namespace net {

// How long a sign-in waits for the browser's answer, in milliseconds: five minutes.
int BrowserSignInWait();
// Below 0: the default again.
void SetBrowserSignInWait(int AMilliseconds);

}   // namespace net

enum class TBrowserGrant { bgImplicit, bgAuthorizationCode };

struct TBrowserSignInRequest {
    TBrowserGrant Grant = TBrowserGrant::bgAuthorizationCode;
    // The authorisation endpoint, https.
    QString AuthEndpoint;
    QString ClientId;
    // http://127.0.0.1 or http://localhost with an optional path; its port, if any, is
    // replaced by the listener's.
    QString RedirectUri;
    QString Scope;
    int WaitMs = net::BrowserSignInWait();
};

struct TBrowserSignInAnswer {
    // The implicit grant's token.
    QString AccessToken;
    // The authorisation-code grant's code and the verifier that proves it in the token request.
    QString Code;
    QString CodeVerifier;
    // The redirect address as sent, with the listener's port; the token request repeats it.
    QString RedirectUri;
};

class TBrowserSignIn {
public:
    explicit TBrowserSignIn(TBrowserSignInRequest ARequest);
    ~TBrowserSignIn();
    TBrowserSignIn(const TBrowserSignIn&) = delete;
    TBrowserSignIn& operator=(const TBrowserSignIn&) = delete;

    // Called on Run's thread once the browser has been started and the wait begins: where a
    // caller offers the user to cancel.
    std::function<void(TBrowserSignIn&)> OnWaiting;

    // Opens the sign-in page in the browser and waits, keeping the application's events
    // flowing, for the redirect. Raises ENetError: nekRefused for a setting it cannot use or a
    // browser that cannot be started, nekLoginDenied when the server answers with an error,
    // nekTimeout when the wait ends unanswered, nekOther when cancelled.
    TBrowserSignInAnswer Run();
    // Ends the wait of Run (or lets it not begin); from any thread.
    void Cancel();

    // The sign-in page's address as given to the browser; empty before Run.
    QUrl AuthorizationUrl() const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> F;
};

// The sign-in in the desktop's web browser against the fake authorisation server: what the
// browser is given, the code or token that comes back to the loopback listener, answers of
// other pages ignored, a refusal, a browser that cannot start, a cancelled or unanswered
// wait, and redirect or sign-in addresses that cannot be used.
#include "tests/support/FakeBrowser.h"
#include "tests/support/NetPeers.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/net/BrowserSignIn.h"

#include <QCryptographicHash>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <thread>

namespace {

const TTestCertificates& Certs()
{
    return TTestCertificates::Shared();
}

// The parameters the fake server received from the browser, as Python read them.
QJsonObject AuthorizeQuery(const TNetPeer& APeer)
{
    for (const QJsonObject& request : APeer.JsonLines(QStringLiteral("requests.jsonl")))
        if (request[QStringLiteral("path")].toString() == QLatin1String("/authorize"))
            return request[QStringLiteral("query")].toObject();
    return {};
}

}   // namespace

class BrowserSignInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!Certs().Made())
            GTEST_SKIP() << Certs().Error().toStdString();
    }
    std::unique_ptr<TNetPeer> Server(const QStringList& AMore = {})
    {
        auto peer = std::make_unique<TNetPeer>(QStringLiteral("https"),
                                               TTestCertificates::PeerOptions(Certs().GoodCert(), Certs().GoodKey()) + AMore);
        EXPECT_TRUE(peer->Started()) << peer->Error().toStdString();
        return peer;
    }
    static TBrowserSignInRequest Request(const TNetPeer& APeer, TBrowserGrant AGrant)
    {
        TBrowserSignInRequest request;
        request.Grant = AGrant;
        request.AuthEndpoint = QStringLiteral("https://localhost:%1/authorize").arg(APeer.Port());
        request.ClientId = QStringLiteral("velkado-app");
        request.RedirectUri = QStringLiteral("http://localhost:9/velkado/signin");
        request.Scope = QStringLiteral("https://outlook.office365.com/EWS.AccessAsUser.All offline_access");
        return request;
    }
    static ENetError Failure(TBrowserSignIn& ASignIn)
    {
        try {
            ASignIn.Run();
        } catch (const ENetError& e) {
            return e;
        }
        ADD_FAILURE() << "the sign-in succeeded";
        return ENetError(QString());
    }
};

TEST_F(BrowserSignInTest, TheCodeComesBackWithItsStateAndVerifier)
{
    auto server = Server();
    TFakeBrowser browser(Certs().CaFile());
    TBrowserSignIn signIn(Request(*server, TBrowserGrant::bgAuthorizationCode));
    int waits = 0;
    signIn.OnWaiting = [&](TBrowserSignIn&) { ++waits; };
    const TBrowserSignInAnswer answer = signIn.Run();
    EXPECT_EQ(waits, 1);

    // The browser got the page's address as its one argument.
    EXPECT_EQ(browser.Arguments(), QStringList{signIn.AuthorizationUrl().toString(QUrl::FullyEncoded)});
    const QJsonObject query = AuthorizeQuery(*server);
    EXPECT_EQ(query[QStringLiteral("response_type")].toString(), QStringLiteral("code"));
    EXPECT_EQ(query[QStringLiteral("client_id")].toString(), QStringLiteral("velkado-app"));
    EXPECT_EQ(query[QStringLiteral("scope")].toString(),
              QStringLiteral("https://outlook.office365.com/EWS.AccessAsUser.All offline_access"));
    // The listener's free port replaces the one set; the path stays.
    const QUrl redirect(query[QStringLiteral("redirect_uri")].toString());
    EXPECT_EQ(redirect.host(), QStringLiteral("localhost"));
    EXPECT_NE(redirect.port(), 9);
    EXPECT_EQ(redirect.path(), QStringLiteral("/velkado/signin"));
    EXPECT_EQ(answer.RedirectUri, query[QStringLiteral("redirect_uri")].toString());
    EXPECT_GE(query[QStringLiteral("state")].toString().size(), 43);
    EXPECT_EQ(query[QStringLiteral("code_challenge_method")].toString(), QStringLiteral("S256"));
    EXPECT_GE(answer.CodeVerifier.size(), 43);
    EXPECT_EQ(query[QStringLiteral("code_challenge")].toString(),
              QString::fromLatin1(QCryptographicHash::hash(answer.CodeVerifier.toLatin1(), QCryptographicHash::Sha256)
                                      .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)));
    EXPECT_TRUE(answer.Code.startsWith(QLatin1String("code-"))) << answer.Code.toStdString();
    EXPECT_TRUE(answer.AccessToken.isEmpty());
    ASSERT_TRUE(browser.WaitUntilEnded(1));
    const QList<QJsonObject> visits = browser.Visits();
    ASSERT_EQ(visits.size(), 2);
    EXPECT_EQ(visits[1][QStringLiteral("status")].toInt(), 200);
    EXPECT_TRUE(visits[1][QStringLiteral("page")].toString().contains(QLatin1String("The sign-in is complete.")));

    // A second sign-in has a state and verifier of its own.
    TBrowserSignIn again(Request(*server, TBrowserGrant::bgAuthorizationCode));
    const TBrowserSignInAnswer second = again.Run();
    EXPECT_NE(second.CodeVerifier, answer.CodeVerifier);
    EXPECT_NE(QUrlQuery(again.AuthorizationUrl()).queryItemValue(QStringLiteral("state")),
              QUrlQuery(signIn.AuthorizationUrl()).queryItemValue(QStringLiteral("state")));
}

TEST_F(BrowserSignInTest, TheImplicitTokenComesBackFromTheFragment)
{
    auto server = Server();
    TFakeBrowser browser(Certs().CaFile());
    TBrowserSignInRequest request = Request(*server, TBrowserGrant::bgImplicit);
    request.RedirectUri = QStringLiteral("http://127.0.0.1");
    TBrowserSignIn signIn(request);
    const TBrowserSignInAnswer answer = signIn.Run();
    EXPECT_EQ(answer.AccessToken, QStringLiteral("token-of-the-fake"));
    const QJsonObject query = AuthorizeQuery(*server);
    EXPECT_EQ(query[QStringLiteral("response_type")].toString(), QStringLiteral("token"));
    EXPECT_FALSE(query.contains(QStringLiteral("code_challenge")));
    EXPECT_TRUE(query[QStringLiteral("redirect_uri")].toString().startsWith(QLatin1String("http://127.0.0.1:")));
    // The fragment never reaches a server: the listener's page sends it on.
    ASSERT_TRUE(browser.WaitUntilEnded(1));
    const QList<QJsonObject> visits = browser.Visits();
    ASSERT_EQ(visits.size(), 3);
    EXPECT_TRUE(visits[1][QStringLiteral("page")].toString().contains(QLatin1String("location.hash")));
    EXPECT_EQ(visits[2][QStringLiteral("method")].toString(), QStringLiteral("POST"));
    EXPECT_TRUE(visits[2][QStringLiteral("page")].toString().contains(QLatin1String("The sign-in is complete.")));
}

TEST_F(BrowserSignInTest, AnAnswerWithAnotherStateIsIgnored)
{
    auto server = Server();
    TFakeBrowser browser(Certs().CaFile(), TFakeBrowser::TMode::fbForge);
    for (TBrowserGrant grant : {TBrowserGrant::bgAuthorizationCode, TBrowserGrant::bgImplicit}) {
        SCOPED_TRACE(static_cast<int>(grant));
        TBrowserSignIn signIn(Request(*server, grant));
        const TBrowserSignInAnswer answer = signIn.Run();
        EXPECT_NE(answer.Code, QStringLiteral("forged-code"));
        EXPECT_NE(answer.AccessToken, QStringLiteral("forged-token"));
        EXPECT_FALSE((answer.Code + answer.AccessToken).isEmpty());
    }
    ASSERT_TRUE(browser.WaitUntilEnded(2));
    const QList<QJsonObject> visits = browser.Visits();
    ASSERT_EQ(visits.size(), 7);
    for (int forged : {1, 4}) {
        EXPECT_TRUE(visits[forged][QStringLiteral("url")].toString().contains(QLatin1String("forged-state")));
        EXPECT_EQ(visits[forged][QStringLiteral("status")].toInt(), 400);
    }
}

TEST_F(BrowserSignInTest, RefusalsFailuresAndWaitsThatEnd)
{
    auto server = Server();
    // The user declines at the server.
    {
        auto declining = Server({QStringLiteral("--authorize-deny")});
        TFakeBrowser browser(Certs().CaFile());
        TBrowserSignIn signIn(Request(*declining, TBrowserGrant::bgAuthorizationCode));
        const ENetError e = Failure(signIn);
        EXPECT_EQ(e.Kind(), TNetErrorKind::nekLoginDenied);
        EXPECT_EQ(e.Message(), QStringLiteral("The sign-in was refused: access_denied (The user declined the sign-in.)"));
        EXPECT_TRUE(browser.WaitUntilEnded(1));
    }
    // No browser to show the page.
    {
        TFakeBrowser browser(Certs().CaFile(), TFakeBrowser::TMode::fbFail);
        TBrowserSignIn signIn(Request(*server, TBrowserGrant::bgImplicit));
        const ENetError e = Failure(signIn);
        EXPECT_EQ(e.Kind(), TNetErrorKind::nekRefused);
        EXPECT_EQ(e.Message(), QStringLiteral("The web browser for the sign-in could not be started: xdg-open ended with code 4: "
                                              "no web browser is set up"));
        EXPECT_TRUE(browser.WaitUntilEnded(1));
    }
    // The user never answers: cancelled on the sign-in's thread, from another thread, or
    // before it begins; or the wait's bound has passed.
    TFakeBrowser browser(Certs().CaFile(), TFakeBrowser::TMode::fbIdle);
    {
        TBrowserSignIn signIn(Request(*server, TBrowserGrant::bgAuthorizationCode));
        signIn.OnWaiting = [](TBrowserSignIn& AWaiting) { AWaiting.Cancel(); };
        EXPECT_EQ(Failure(signIn).Message(), QStringLiteral("The sign-in in the web browser was cancelled."));
    }
    {
        TBrowserSignIn signIn(Request(*server, TBrowserGrant::bgAuthorizationCode));
        std::thread other;
        signIn.OnWaiting = [&](TBrowserSignIn& AWaiting) { other = std::thread([&AWaiting] { AWaiting.Cancel(); }); };
        const ENetError e = Failure(signIn);
        other.join();
        EXPECT_EQ(e.Kind(), TNetErrorKind::nekOther);
        EXPECT_EQ(e.Message(), QStringLiteral("The sign-in in the web browser was cancelled."));
    }
    {
        TBrowserSignIn signIn(Request(*server, TBrowserGrant::bgAuthorizationCode));
        signIn.Cancel();
        EXPECT_EQ(Failure(signIn).Kind(), TNetErrorKind::nekOther);
        // No browser was started.
        EXPECT_TRUE(signIn.AuthorizationUrl().isEmpty());
    }
    {
        TBrowserSignInRequest request = Request(*server, TBrowserGrant::bgImplicit);
        request.WaitMs = 0;
        TBrowserSignIn signIn(request);
        const ENetError e = Failure(signIn);
        EXPECT_EQ(e.Kind(), TNetErrorKind::nekTimeout);
        EXPECT_EQ(e.Message(), QStringLiteral("The sign-in in the web browser did not finish within 0 seconds."));
    }
    EXPECT_TRUE(browser.WaitUntilEnded(3));
    EXPECT_EQ(net::BrowserSignInWait(), 5 * 60 * 1000);
}

TEST_F(BrowserSignInTest, AddressesThatCannotBeUsedAreRefusedBeforeTheBrowser)
{
    auto server = Server();
    TFakeBrowser browser(Certs().CaFile());
    const QString page = QStringLiteral("https://localhost:%1/authorize").arg(server->Port());
    const QString back = QStringLiteral("http://127.0.0.1/signin");
    const struct {
        const char* Name;
        QString AuthEndpoint, RedirectUri;
    } cases[] = {
        {"a redirect to another host", page, QStringLiteral("https://login.example.test/nativeclient")},
        {"a redirect to another computer", page, QStringLiteral("http://192.0.2.7/signin")},
        {"a redirect with a user", page, QStringLiteral("http://anna@127.0.0.1/signin")},
        {"no redirect", page, QString()},
        {"a sign-in page without TLS", QStringLiteral("http://localhost/authorize"), back},
        {"no sign-in page", QString(), back},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TBrowserSignInRequest request = Request(*server, TBrowserGrant::bgAuthorizationCode);
        request.AuthEndpoint = c.AuthEndpoint;
        request.RedirectUri = c.RedirectUri;
        TBrowserSignIn signIn(request);
        EXPECT_EQ(Failure(signIn).Kind(), TNetErrorKind::nekRefused);
    }
    EXPECT_TRUE(browser.Arguments().isEmpty());
    // Without xdg-open.
    QTemporaryDir empty;
    TScopedEnv path("PATH", empty.path());
    TBrowserSignIn signIn(Request(*server, TBrowserGrant::bgAuthorizationCode));
    EXPECT_EQ(Failure(signIn).Message(),
              QStringLiteral("The web browser for the sign-in cannot be started: xdg-open is not installed."));
}

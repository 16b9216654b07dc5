// The DNS, FTP and HTTP(S) clients against their peers: answers read, errors told apart, TLS
// checked wherever an address asks for it.
#include "tests/support/NetPeers.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/net/DnsClient.h"
#include "Platform/net/FtpClient.h"
#include "Platform/net/HttpsClient.h"

#include <QDir>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const TTestCertificates& Certs()
{
    return TTestCertificates::Shared();
}

TDnsServer Dns(const TNetPeer& APeer, int ATimeoutMs = 5000)
{
    return TDnsServer{QStringLiteral("127.0.0.1"), quint16(APeer.Port()), ATimeoutMs};
}

}   // namespace

TEST(DnsClientTest, MailExchangesOfADomain)
{
    TNetPeer peer(QStringLiteral("dns"), {QStringLiteral("--mx"), QStringLiteral("hotel.test=mx1.hotel.test"),
                                          QStringLiteral("--mx"), QStringLiteral("hotel.test=mx2.mail.example"),
                                          QStringLiteral("--known"), QStringLiteral("nomail.test")});
    ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
    QStringList exchanges;
    net::QueryMx(Dns(peer), QStringLiteral("Hotel.Test"), exchanges);
    EXPECT_EQ(exchanges, (QStringList{QStringLiteral("mx1.hotel.test"), QStringLiteral("mx2.mail.example")}));

    exchanges.clear();
    net::QueryMx(Dns(peer), QStringLiteral("nomail.test"), exchanges);
    EXPECT_TRUE(exchanges.isEmpty());

    try {
        net::QueryMx(Dns(peer), QStringLiteral("unknown.test"), exchanges);
        ADD_FAILURE() << "an unknown domain answered";
    } catch (const ENetError& e) {
        EXPECT_EQ(e.Kind(), TNetErrorKind::nekPeer);
    }
    EXPECT_THROW(net::QueryMx(Dns(peer), QStringLiteral("bad..name"), exchanges), ENetError);
    EXPECT_EQ(peer.Lines(QStringLiteral("queries.log")),
              (QStringList{QStringLiteral("hotel.test MX"), QStringLiteral("nomail.test MX"), QStringLiteral("unknown.test MX")}));
}

TEST(DnsClientTest, ASilentServerTimesOut)
{
    TNetPeer peer(QStringLiteral("dns"), {QStringLiteral("--silent")});
    ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
    QStringList exchanges;
    try {
        net::QueryMx(Dns(peer, 300), QStringLiteral("hotel.test"), exchanges);
        ADD_FAILURE() << "answered";
    } catch (const ENetError& e) {
        EXPECT_EQ(e.Kind(), TNetErrorKind::nekTimeout);
    }
    EXPECT_EQ(peer.Lines(QStringLiteral("queries.log")).size(), 1);
}

TEST(FtpClientTest, UploadOverExplicitTlsOnly)
{
    if (!Certs().Made())
        GTEST_SKIP() << Certs().Error().toStdString();
    QTemporaryDir local;
    const QString source = local.filePath(QStringLiteral("front.jpg"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(70000, 'j'));
    file.close();
    const QStringList login{QStringLiteral("--user"), QStringLiteral("pics"), QStringLiteral("--password"), QStringLiteral("pw-2")};

    TNetPeer tls(QStringLiteral("ftp"), QStringList{QStringLiteral("--tls"), QStringLiteral("explicit")} + login +
                                            TTestCertificates::PeerOptions(Certs().GoodCert(), Certs().GoodKey()));
    ASSERT_TRUE(tls.Started()) << tls.Error().toStdString();
    TFtpServer server{QStringLiteral("127.0.0.1"), tls.Port(), QStringLiteral("pics"), QStringLiteral("pw-2"), 10000,
                      {Certs().CaFile()}};
    net::FtpsUpload(server, {QStringLiteral("Sea View"), QStringLiteral("Hotelpictures")}, QStringLiteral("front 1.jpg"), source);
    EXPECT_EQ(tls.File(QStringLiteral("root/Sea View/Hotelpictures/front 1.jpg")), QByteArray(70000, 'j'));
    // Again into the folders that exist now.
    net::FtpsUpload(server, {QStringLiteral("Sea View"), QStringLiteral("Hotelpictures")}, QStringLiteral("front 2.jpg"), source);
    EXPECT_EQ(tls.File(QStringLiteral("root/Sea View/Hotelpictures/front 2.jpg")).size(), 70000);

    for (const QString& bad : {QStringLiteral("../up.jpg"), QStringLiteral(".."), QStringLiteral("a\rb.jpg"), QString()})
        EXPECT_THROW(net::FtpsUpload(server, {QStringLiteral("x")}, bad, source), ENetError) << bad.toStdString();
    EXPECT_THROW(net::FtpsUpload(server, {QStringLiteral("x")}, QStringLiteral("missing.jpg"), local.filePath(QStringLiteral("none"))),
                 EFtpUploadError);
    server.Password = QStringLiteral("wrong");
    try {
        net::FtpsUpload(server, {QStringLiteral("x")}, QStringLiteral("y.jpg"), source);
        ADD_FAILURE() << "signed in with a wrong password";
    } catch (const EFtpUploadError&) {
        ADD_FAILURE() << "a refused login counts as an upload failure";
    } catch (const ENetError& e) {
        EXPECT_EQ(e.Kind(), TNetErrorKind::nekLoginDenied) << e.Message().toStdString();
    }

    TNetPeer plain(QStringLiteral("ftp"), QStringList{QStringLiteral("--tls"), QStringLiteral("none")} + login);
    ASSERT_TRUE(plain.Started()) << plain.Error().toStdString();
    server.Port = plain.Port();
    server.Password = QStringLiteral("pw-2");
    try {
        net::FtpsUpload(server, {QStringLiteral("Sea View")}, QStringLiteral("front.jpg"), source);
        ADD_FAILURE() << "uploaded without TLS";
    } catch (const ENetError& e) {
        EXPECT_EQ(e.Kind(), TNetErrorKind::nekTls) << e.Message().toStdString();
    }
    EXPECT_FALSE(QDir(plain.Folder() + QStringLiteral("/root/Sea View")).exists());
}

TEST(HttpsClientTest, PostsOnlyOverCheckedTls)
{
    if (!Certs().Made())
        GTEST_SKIP() << Certs().Error().toStdString();
    for (const QString& url : {QStringLiteral("http://127.0.0.1/token"), QStringLiteral("ftp://127.0.0.1/token"),
                               QStringLiteral("https:///token"), QStringLiteral("not a url")}) {
        THttpRequest request;
        request.Url = url;
        try {
            net::HttpsPost(request);
            ADD_FAILURE() << url.toStdString();
        } catch (const ENetError& e) {
            EXPECT_EQ(e.Kind(), TNetErrorKind::nekRefused) << url.toStdString();
        }
    }
    TNetPeer peer(QStringLiteral("https"), TTestCertificates::PeerOptions(Certs().GoodCert(), Certs().GoodKey()));
    ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
    THttpRequest request;
    request.Url = QStringLiteral("https://localhost:%1/token").arg(peer.Port());
    request.Body = "grant_type=client_credentials&client_id=app";
    request.Headers = {"Content-Type: application/x-www-form-urlencoded"};
    request.TimeoutMs = 10000;
    request.TlsOptions.ExtraCaFile = Certs().CaFile();
    const THttpResponse response = net::HttpsPost(request);
    EXPECT_EQ(response.Status, 200);
    EXPECT_EQ(response.ContentType, QByteArray("application/json"));
    EXPECT_EQ(QJsonDocument::fromJson(response.Body)[QStringLiteral("token_type")].toString(), QStringLiteral("Bearer"));
    const QList<QJsonObject> received = peer.JsonLines(QStringLiteral("requests.jsonl"));
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0][QStringLiteral("form")][QStringLiteral("client_id")].toString(), QStringLiteral("app"));

    request.TlsOptions.ExtraCaFile.clear();
    try {
        net::HttpsPost(request);
        ADD_FAILURE() << "an unknown CA was trusted";
    } catch (const ENetError& e) {
        EXPECT_EQ(e.Kind(), TNetErrorKind::nekTls);
    }
    request.TlsOptions.ExtraCaFile = QStringLiteral("/nonexistent/ca.pem");
    EXPECT_THROW(net::HttpsPost(request), ENetError);
}

TEST(HttpsClientTest, AnExchangeTakesHttpOrCheckedHttpsAndReadsErrorAnswers)
{
    if (!Certs().Made())
        GTEST_SKIP() << Certs().Error().toStdString();
    // Plain http only to this machine: another's address is refused before anything is sent
    // (a name that resolves nowhere would otherwise fail in the lookup).
    for (const QString& url : {QStringLiteral("ftp://127.0.0.1/x"), QStringLiteral("file:///etc/passwd"), QStringLiteral("http:///x"),
                               QStringLiteral("not a url"), QStringLiteral("http://payments.example.invalid/GetPaymentInformation?AccessToken=code-1"),
                               QStringLiteral("http://10.255.255.1:8080/PaymentFunction"), QStringLiteral("http://localhost.example.invalid/x"),
                               QStringLiteral("http://[2001:db8::1]/x")}) {
        THttpRequest request;
        request.Url = url;
        try {
            net::HttpExchange(net::THttpMethod::hmGet, request);
            ADD_FAILURE() << url.toStdString();
        } catch (const ENetError& e) {
            EXPECT_EQ(e.Kind(), TNetErrorKind::nekRefused) << url.toStdString();
            EXPECT_FALSE(e.Message().contains(QStringLiteral("code-1"))) << url.toStdString();
        }
    }
    const QStringList service{QStringLiteral("--password"), QStringLiteral("code-1"), QStringLiteral("--user"), QStringLiteral("key")};
    TNetPeer plain(QStringLiteral("payment"), service);
    ASSERT_TRUE(plain.Started()) << plain.Error().toStdString();
    TNetPeer tls(QStringLiteral("payment"), service + TTestCertificates::PeerOptions(Certs().GoodCert(), Certs().GoodKey()));
    ASSERT_TRUE(tls.Started()) << tls.Error().toStdString();

    struct TCase {
        const char* Name;
        net::THttpMethod Method;
        QString Url;
        QByteArray Body;
        QString CaFile;
        int Status;   // 0: raises
        TNetErrorKind Kind;
    };
    const QString plainBase = QStringLiteral("http://localhost:%1/").arg(plain.Port());
    const QString tlsBase = QStringLiteral("https://localhost:%1/").arg(tls.Port());
    const QByteArray cancel = R"({"AccessToken":"code-1","Function":"CANCEL","PaymentId":"P"})";
    const std::vector<TCase> cases{
        {"plain GET", net::THttpMethod::hmGet, plainBase + QStringLiteral("GetPaymentInformation?AccessToken=code-1&PaymentId=P"), "ignored",
         QString(), 200, TNetErrorKind::nekOther},
        {"plain GET, an error status is an answer", net::THttpMethod::hmGet,
         plainBase + QStringLiteral("GetPaymentInformation?AccessToken=wrong&PaymentId=P"), QByteArray(), QString(), 401, TNetErrorKind::nekOther},
        {"plain POST", net::THttpMethod::hmPost, plainBase + QStringLiteral("PaymentFunction"), cancel, QString(), 200, TNetErrorKind::nekOther},
        {"https POST, trusted", net::THttpMethod::hmPost, tlsBase + QStringLiteral("PaymentFunction"), cancel, Certs().CaFile(), 200,
         TNetErrorKind::nekOther},
        {"https GET, unknown CA", net::THttpMethod::hmGet, tlsBase + QStringLiteral("GetPaymentInformation?AccessToken=code-1"), QByteArray(),
         QString(), 0, TNetErrorKind::nekTls},
        {"https address, plain server", net::THttpMethod::hmGet, QStringLiteral("https://localhost:%1/GetPaymentInformation").arg(plain.Port()),
         QByteArray(), Certs().CaFile(), 0, TNetErrorKind::nekTls},
    };
    for (const TCase& c : cases) {
        THttpRequest request;
        request.Url = c.Url;
        request.Body = c.Body;
        request.Headers = {"Content-Type: application/json; charset=utf-8"};
        request.TimeoutMs = 10000;
        request.TlsOptions.ExtraCaFile = c.CaFile;
        if (c.Status == 0) {
            try {
                net::HttpExchange(c.Method, request);
                ADD_FAILURE() << c.Name;
            } catch (const ENetError& e) {
                EXPECT_EQ(e.Kind(), c.Kind) << c.Name << ": " << e.Message().toStdString();
                // The query may carry an access code: the message leaves it out.
                EXPECT_FALSE(e.Message().contains(QStringLiteral("code-1"))) << c.Name;
            }
            continue;
        }
        const THttpResponse response = net::HttpExchange(c.Method, request);
        EXPECT_EQ(response.Status, c.Status) << c.Name;
        EXPECT_EQ(response.ContentType, QByteArray("application/json")) << c.Name;
        EXPECT_TRUE(QJsonDocument::fromJson(response.Body).isObject()) << c.Name << ": " << response.Body.toStdString();
    }
    // What the servers received: a GET without a body, a POST with its body whole.
    const QList<QJsonObject> received = plain.JsonLines(QStringLiteral("requests.jsonl"));
    ASSERT_EQ(received.size(), 3);
    EXPECT_EQ(received[0][QStringLiteral("method")].toString(), QStringLiteral("GET"));
    EXPECT_EQ(received[0][QStringLiteral("rawquery")].toString(), QStringLiteral("AccessToken=code-1&PaymentId=P"));
    EXPECT_EQ(received[0][QStringLiteral("body")].toString(), QString());
    EXPECT_EQ(received[2][QStringLiteral("method")].toString(), QStringLiteral("POST"));
    EXPECT_EQ(received[2][QStringLiteral("body")].toString().toUtf8(), cancel);
    EXPECT_EQ(tls.JsonLines(QStringLiteral("requests.jsonl")).size(), 1);
}

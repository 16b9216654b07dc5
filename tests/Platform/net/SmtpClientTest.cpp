// The SMTP client against aiosmtpd: the TLS modes, certificate and host-name checks, logins
// that never go out in the clear, the stages of a transfer, and the message as Python's
// e-mail parser reads it back.
#include "tests/support/NetPeers.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/net/SmtpClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const TTestCertificates& Certs()
{
    return TTestCertificates::Shared();
}

// A peer with the test's good certificate.
QStringList SmtpOptions(const QString& ATls, const QStringList& AMore = {})
{
    return QStringList{QStringLiteral("--tls"), ATls} + TTestCertificates::PeerOptions(Certs().GoodCert(), Certs().GoodKey()) +
           AMore;
}

TMailMessage SimpleMessage()
{
    TMailMessage message;
    message.From = {QStringLiteral("Front Desk"), QStringLiteral("desk@hotel.test")};
    message.To = {{QString(), QStringLiteral("guest@example.test")}};
    message.Subject = QStringLiteral("Your stay");
    message.Body = QStringLiteral("Welcome.");
    return message;
}

TSmtpServer Server(const TNetPeer& APeer, TSmtpTls ATls)
{
    TSmtpServer server;
    server.Host = QStringLiteral("127.0.0.1");
    server.Port = APeer.Port();
    server.Tls = ATls;
    server.TimeoutMs = 10000;
    server.TlsOptions.ExtraCaFile = Certs().CaFile();
    return server;
}

QJsonObject Envelope(const TNetPeer& APeer, int AIndex = 1)
{
    return QJsonDocument::fromJson(APeer.File(QStringLiteral("mail-%1.json").arg(AIndex))).object();
}

class SmtpClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!Certs().Made())
            GTEST_SKIP() << Certs().Error().toStdString();
    }
};

struct TTlsCase {
    const char* Name;
    const char* PeerTls;
    TSmtpTls ClientTls;
    bool Sent;
    bool OverTls;
};

}   // namespace

TEST_F(SmtpClientTest, TlsModesAgainstWhatTheServerOffers)
{
    const TTlsCase cases[] = {
        {"plain to plain", "none", TSmtpTls::stNone, true, false},
        {"when offered, not offered", "none", TSmtpTls::stStartTlsIfOffered, true, false},
        {"when offered, offered", "starttls", TSmtpTls::stStartTlsIfOffered, true, true},
        {"required, offered", "starttls", TSmtpTls::stStartTlsRequired, true, true},
        {"required, not offered", "none", TSmtpTls::stStartTlsRequired, false, false},
        {"implicit", "implicit", TSmtpTls::stImplicit, true, true},
    };
    for (const TTlsCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TNetPeer peer(QStringLiteral("smtp"), SmtpOptions(QLatin1String(c.PeerTls)));
        ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
        TSmtpClient client;
        bool sent = true;
        try {
            client.Send(Server(peer, c.ClientTls), QStringLiteral("desk@hotel.test"), SimpleMessage());
        } catch (const ENetError&) {
            sent = false;
        }
        EXPECT_EQ(sent, c.Sent);
        EXPECT_EQ(!peer.File(QStringLiteral("mail-1.eml")).isEmpty(), c.Sent);
        if (c.Sent)
            EXPECT_EQ(Envelope(peer)[QStringLiteral("tls")].toBool(), c.OverTls);
    }
}

TEST_F(SmtpClientTest, CertificateChainAndHostNameAreChecked)
{
    struct TCase {
        const char* Name;
        QString Cert, Key;
        QString Host;
        QString CaFile;
        bool Sent;
        bool ChainVerified;   // what the verifier tells the listener; the host name is checked after it
    } cases[] = {
        {"trusted, by address", Certs().GoodCert(), Certs().GoodKey(), QStringLiteral("127.0.0.1"), Certs().CaFile(), true, true},
        {"trusted, by name", Certs().GoodCert(), Certs().GoodKey(), QStringLiteral("localhost"), Certs().CaFile(), true, true},
        {"no extra CA", Certs().GoodCert(), Certs().GoodKey(), QStringLiteral("127.0.0.1"), QString(), false, false},
        {"self-signed", Certs().UntrustedCert(), Certs().UntrustedKey(), QStringLiteral("127.0.0.1"), Certs().CaFile(), false, false},
        {"other host name", Certs().WrongHostCert(), Certs().WrongHostKey(), QStringLiteral("127.0.0.1"), Certs().CaFile(), false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TNetPeer peer(QStringLiteral("smtp"), QStringList{QStringLiteral("--tls"), QStringLiteral("implicit")} +
                                                  TTestCertificates::PeerOptions(c.Cert, c.Key));
        ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
        TSmtpServer server = Server(peer, TSmtpTls::stImplicit);
        server.Host = c.Host;
        server.TlsOptions.ExtraCaFile = c.CaFile;
        TSmtpClient client;
        QStringList verifications;
        client.OnVerifyServer = [&](const QString& AText, int ACode) { verifications << QStringLiteral("%1 %2").arg(ACode).arg(AText); };
        try {
            client.Send(server, QStringLiteral("desk@hotel.test"), SimpleMessage());
            EXPECT_TRUE(c.Sent);
        } catch (const ENetError& e) {
            EXPECT_FALSE(c.Sent) << e.Message().toStdString();
            EXPECT_EQ(e.Kind(), TNetErrorKind::nekTls) << e.Message().toStdString();
        }
        EXPECT_EQ(!peer.File(QStringLiteral("mail-1.eml")).isEmpty(), c.Sent);
        ASSERT_EQ(verifications.size(), 1) << verifications.join(u'|').toStdString();
        EXPECT_EQ(verifications[0] == QLatin1String("0 ok"), c.ChainVerified) << verifications[0].toStdString();
    }
}

TEST_F(SmtpClientTest, ALoginNeverCrossesAPlainConnection)
{
    // The server would take AUTH without TLS; the client must not offer it.
    TNetPeer plain(QStringLiteral("smtp"), SmtpOptions(QStringLiteral("none"), {QStringLiteral("--user"), QStringLiteral("desk"),
                                                                                QStringLiteral("--password"), QStringLiteral("pw-1"),
                                                                                QStringLiteral("--auth-require-tls"), QStringLiteral("no")}));
    ASSERT_TRUE(plain.Started()) << plain.Error().toStdString();
    TSmtpServer server = Server(plain, TSmtpTls::stStartTlsIfOffered);
    server.UserName = QStringLiteral("desk");
    server.Password = QStringLiteral("pw-1");
    TSmtpClient client;
    try {
        client.Send(server, QStringLiteral("desk@hotel.test"), SimpleMessage());
        ADD_FAILURE() << "sent without TLS";
    } catch (const ENetError& e) {
        EXPECT_EQ(e.Kind(), TNetErrorKind::nekTls) << e.Message().toStdString();
    }
    for (const QString& command : plain.Lines(QStringLiteral("commands.log")))
        EXPECT_FALSE(command.startsWith(QLatin1String("AUTH"))) << command.toStdString();

    // Without TLS to another machine: refused before any connection.
    TSmtpServer remote = server;
    remote.Host = QStringLiteral("mail.example.invalid");
    remote.Tls = TSmtpTls::stNone;
    EXPECT_TRUE(TSmtpClient::RefusesPlainLogin(remote));
    try {
        client.Send(remote, QStringLiteral("desk@hotel.test"), SimpleMessage());
        ADD_FAILURE() << "sent";
    } catch (const ENetError& e) {
        EXPECT_EQ(e.Kind(), TNetErrorKind::nekRefused);
    }
    // This machine's own relay may take a plain login.
    EXPECT_FALSE(TSmtpClient::RefusesPlainLogin(server));
}

TEST_F(SmtpClientTest, LoginOverStartTls)
{
    const QStringList auth{QStringLiteral("--user"), QStringLiteral("desk"), QStringLiteral("--password"), QStringLiteral("pw-1")};
    TNetPeer peer(QStringLiteral("smtp"), SmtpOptions(QStringLiteral("starttls"), auth));
    ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
    TSmtpServer server = Server(peer, TSmtpTls::stStartTlsIfOffered);
    server.UserName = QStringLiteral("desk");
    server.Password = QStringLiteral("wrong");
    TSmtpClient client;
    try {
        client.Send(server, QStringLiteral("desk@hotel.test"), SimpleMessage());
        ADD_FAILURE() << "a wrong password was taken";
    } catch (const ENetError& e) {
        EXPECT_EQ(e.Kind(), TNetErrorKind::nekLoginDenied) << e.Message().toStdString();
        EXPECT_FALSE(e.Message().contains(QLatin1String("wrong")));
    }
    server.Password = QStringLiteral("pw-1");
    client.Send(server, QStringLiteral("desk@hotel.test"), SimpleMessage());
    const QStringList commands = peer.Lines(QStringLiteral("commands.log"));
    const int startTls = int(commands.lastIndexOf(QStringLiteral("STARTTLS")));
    const int login = int(commands.lastIndexOf(QRegularExpression(QStringLiteral("^AUTH-RESULT .* ok$"))));
    EXPECT_GE(startTls, 0);
    EXPECT_GT(login, startTls);
    EXPECT_EQ(Envelope(peer)[QStringLiteral("login")].toString(), QStringLiteral("desk"));
}

TEST_F(SmtpClientTest, StagesOfATransfer)
{
    TNetPeer peer(QStringLiteral("smtp"), SmtpOptions(QStringLiteral("starttls")));
    ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
    QList<TNetStage> stages;
    TSmtpClient client;
    client.OnStage = [&](TNetStage AStage) { stages << AStage; };
    client.Send(Server(peer, TSmtpTls::stStartTlsRequired), QStringLiteral("desk@hotel.test"), SimpleMessage());
    EXPECT_EQ(stages, (QList<TNetStage>{TNetStage::nsResolving, TNetStage::nsConnecting, TNetStage::nsConnected,
                                        TNetStage::nsTransferring, TNetStage::nsDisconnecting, TNetStage::nsDisconnected}));

    // Nobody listens: the stages stop at connecting, and the failure is a connection's.
    const int port = peer.Port();
    peer.Stop();
    stages.clear();
    TSmtpServer gone = Server(peer, TSmtpTls::stNone);
    gone.Port = port;
    try {
        client.Send(gone, QStringLiteral("desk@hotel.test"), SimpleMessage());
        ADD_FAILURE() << "sent to nobody";
    } catch (const ENetError& e) {
        EXPECT_EQ(e.Kind(), TNetErrorKind::nekConnect) << e.Message().toStdString();
    }
    EXPECT_EQ(stages, (QList<TNetStage>{TNetStage::nsResolving, TNetStage::nsConnecting}));

    // A listener that fails ends the transfer with its own exception.
    TNetPeer second(QStringLiteral("smtp"), SmtpOptions(QStringLiteral("none")));
    ASSERT_TRUE(second.Started()) << second.Error().toStdString();
    client.OnStage = [](TNetStage AStage) {
        if (AStage == TNetStage::nsConnected)
            throw Exception(QStringLiteral("cancelled"));
    };
    try {
        client.Send(Server(second, TSmtpTls::stNone), QStringLiteral("desk@hotel.test"), SimpleMessage());
        ADD_FAILURE() << "sent";
    } catch (const ENetError& e) {
        ADD_FAILURE() << e.Message().toStdString();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("cancelled"));
    }
    EXPECT_TRUE(second.File(QStringLiteral("mail-1.eml")).isEmpty());
}

TEST_F(SmtpClientTest, TheMessageAsAMailProgramReadsIt)
{
    TNetPeer peer(QStringLiteral("smtp"), SmtpOptions(QStringLiteral("starttls")));
    ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
    QTemporaryDir folder;
    QByteArray binary;
    for (int i = 0; i < 3000; ++i)
        binary.append(char(i * 7 % 256));
    QFile file(folder.filePath(QStringLiteral("report.pdf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(binary);
    file.close();

    TMailMessage message;
    message.From = {QStringLiteral("Hotel Ærø, Front Desk"), QStringLiteral("desk@hotel.test")};
    message.ReplyTo = {{QString(), QStringLiteral("desk@hotel.test")}};
    message.To = mail::ParseAddressList(QStringLiteral("\"Smith, Anna\" <anna@example.test>; bo@example.test"));
    message.Cc = {{QStringLiteral("Åse Ødegård"), QStringLiteral("aase@example.test")}};
    message.Bcc = {{QString(), QStringLiteral("archive@hotel.test")}};
    message.Subject = QStringLiteral("Bekræftelse – værelse 12 på Ærø, velkommen tilbage igen til endnu et ophold 🌊");
    message.Body = QStringLiteral("<p>Kære gæst</p>");
    message.BodyContentType = QStringLiteral("text/html; charset=UTF-8");
    message.Attachments = {{QStringLiteral("report.pdf"), file.fileName(), {}, QStringLiteral("application/pdf")},
                           {QStringLiteral("notes.txt"), QString(), QByteArray("line one\r\nline two"), QString()}};
    TSmtpClient client;
    client.Send(Server(peer, TSmtpTls::stStartTlsRequired), QStringLiteral("desk@hotel.test"), message);

    const QJsonObject envelope = Envelope(peer);
    EXPECT_EQ(envelope[QStringLiteral("mail_from")].toString(), QStringLiteral("desk@hotel.test"));
    QStringList recipients;
    for (const QJsonValue& r : envelope[QStringLiteral("rcpt_tos")].toArray())
        recipients << r.toString();
    EXPECT_EQ(recipients, (QStringList{QStringLiteral("anna@example.test"), QStringLiteral("bo@example.test"),
                                       QStringLiteral("aase@example.test"), QStringLiteral("archive@hotel.test")}));

    const QByteArray raw = peer.File(QStringLiteral("mail-1.eml"));
    const QJsonObject mail = ReadMail(raw);
    ASSERT_FALSE(mail.isEmpty()) << raw.toStdString();
    const QJsonObject headers = mail[QStringLiteral("headers")].toObject();
    EXPECT_EQ(headers[QStringLiteral("Subject")].toString(), message.Subject);
    EXPECT_EQ(headers[QStringLiteral("From")].toString(), QStringLiteral("\"Hotel Ærø, Front Desk\" <desk@hotel.test>"));
    EXPECT_EQ(headers[QStringLiteral("To")].toString(), QStringLiteral("\"Smith, Anna\" <anna@example.test>, bo@example.test"));
    EXPECT_EQ(headers[QStringLiteral("Cc")].toString(), QStringLiteral("Åse Ødegård <aase@example.test>"));
    EXPECT_EQ(headers[QStringLiteral("Reply-To")].toString(), QStringLiteral("desk@hotel.test"));
    EXPECT_FALSE(headers.contains(QStringLiteral("Bcc")));
    EXPECT_FALSE(raw.contains("archive@"));
    EXPECT_TRUE(headers.contains(QStringLiteral("Date")));
    EXPECT_TRUE(headers[QStringLiteral("Message-ID")].toString().endsWith(QLatin1String("@hotel.test>")));
    // Every header line is ASCII and short enough for any server.
    for (const QByteArray& line : raw.left(raw.indexOf("\r\n\r\n")).split('\n')) {
        for (char c : line)
            EXPECT_GE(uchar(c), 9) << line.toStdString();
        EXPECT_LE(line.size(), 998);
    }

    const QJsonArray parts = mail[QStringLiteral("parts")].toArray();
    ASSERT_EQ(parts.size(), 3);
    const QJsonObject body = parts[0].toObject();
    EXPECT_EQ(body[QStringLiteral("content_type")].toString(), QStringLiteral("text/html"));
    EXPECT_EQ(body[QStringLiteral("charset")].toString(), QStringLiteral("utf-8"));
    EXPECT_EQ(body[QStringLiteral("encoding")].toString(), QStringLiteral("base64"));
    EXPECT_EQ(body[QStringLiteral("text")].toString(), message.Body);
    const QJsonObject pdf = parts[1].toObject();
    EXPECT_EQ(pdf[QStringLiteral("filename")].toString(), QStringLiteral("report.pdf"));
    EXPECT_EQ(pdf[QStringLiteral("disposition")].toString(), QStringLiteral("attachment"));
    EXPECT_EQ(pdf[QStringLiteral("content_type")].toString(), QStringLiteral("application/pdf"));
    EXPECT_EQ(QByteArray::fromBase64(pdf[QStringLiteral("base64")].toString().toLatin1()), binary);
    const QJsonObject notes = parts[2].toObject();
    EXPECT_EQ(notes[QStringLiteral("content_type")].toString(), QStringLiteral("application/octet-stream"));
    EXPECT_EQ(QByteArray::fromBase64(notes[QStringLiteral("base64")].toString().toLatin1()), QByteArray("line one\r\nline two"));
}

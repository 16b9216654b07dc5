// The mail sender's web-service route against an HTTPS fake of the authorisation server and
// the SOAP service: which credentials each grant sends (the browser grants through a fake
// web browser), copies that are logged but not sent, attachments, and the mail-log row of
// every attempt, a refused sign-in included.
#include "tests/Units/mail/MailSenderTestSupport.h"
#include "tests/support/FakeBrowser.h"

#include "Units/mail/MailSend.h"

#include <gtest/gtest.h>

namespace {

const QString AnnaLogin = QStringLiteral("anna@sea-view.test");
const QString AnnaPassword = QStringLiteral("pw-anna-secret");
const QString ClientSecret = QStringLiteral("client-secret-42");

QList<QJsonObject> Operations(const TNetPeer& APeer, const QString& AOperation)
{
    QList<QJsonObject> result;
    for (const QJsonObject& request : APeer.JsonLines(QStringLiteral("requests.jsonl")))
        if (request[QStringLiteral("operation")].toString() == AOperation)
            result << request;
    return result;
}

QJsonObject TokenForm(const TNetPeer& APeer)
{
    for (const QJsonObject& request : APeer.JsonLines(QStringLiteral("requests.jsonl")))
        if (request[QStringLiteral("path")].toString() == QLatin1String("/token"))
            return request[QStringLiteral("form")].toObject();
    return {};
}

}   // namespace

class MailSenderWebServiceTest : public TMailSenderTest {
protected:
    void UseService(const TNetPeer& APeer, int AGrantType)
    {
        const QString base = QStringLiteral("https://localhost:%1").arg(APeer.Port());
        Set(TSetting::hsMAPIType, QStringLiteral("2"));
        Set(TSetting::hsEmailExchangeWSEnabled, QStringLiteral("1"));
        Set(TSetting::hsEmailExchangeWSOAuth2ServiceURLNonGUI, base + QStringLiteral("/ews/exchange.asmx"));
        Set(TSetting::hsEmailExchangeWSOAuth2TokenEndpointNonGUI, base + QStringLiteral("/token"));
        Set(TSetting::hsEmailExchangeWSOAuth2AuthEndpointNonGUI, base + QStringLiteral("/authorize"));
        Set(TSetting::hsEmailExchangeWSOAuth2RedirectURINonGUI, QStringLiteral("http://localhost/velkado"));
        Set(TSetting::hsEmailExchangeWSOAuth2GrantTypeNonGUI, QString::number(AGrantType));
        Set(TSetting::hsEmailExchangeWSOAuth2ApplicationClientIDNonGUI, QStringLiteral("velkado-app"));
        Set(TSetting::hsEmailExchangeWSOAuth2ClientSecretNonGUI, ClientSecret);
        Set(TSetting::hsEmailExchangeWSOAuth2ScopeNonGUI, QStringLiteral("https://outlook.office365.com/.default"));
        Set(TSetting::hsEmailExchangeWSOAuth2SendTimeOutNonGUI, QStringLiteral("10"));
        Set(TSetting::hsUserId, HotelUser);
        Set(TSetting::hsPassword, HotelPassword);
    }
    void GiveAnnaAnOffice365Login()
    {
        Execute(QStringLiteral("UPDATE Personel SET EmailOffice365LoginUsername = :U, EmailOffice365LoginPassword = :P "
                               "WHERE UserIDNumber = :I"),
                {{QStringLiteral("U"), AnnaLogin}, {QStringLiteral("P"), AnnaPassword}, {QStringLiteral("I"), Receptionist}});
    }
    std::unique_ptr<TMailSender> Mail(const QString& AAttachments = {})
    {
        auto sender = std::make_unique<TMailSender>(nullptr, nullptr);
        sender->SetFromAddress(QStringLiteral("desk@sea-view.test"));
        sender->SetToAddress(QStringLiteral("guest@example.test"));
        sender->SetCcToAddress(QStringLiteral("copy@example.test"));
        sender->SetSubject(QStringLiteral("Your confirmation"));
        sender->SetBody(QStringLiteral("Welcome & see you"));
        sender->SetAttachmentFileName(AAttachments);
        return sender;
    }
    TNetPeer Fake(const QStringList& AMore = {})
    {
        return TNetPeer(QStringLiteral("https"), TTestCertificates::PeerOptions(Certs().GoodCert(), Certs().GoodKey()) + AMore);
    }
};

TEST_F(MailSenderWebServiceTest, ThePasswordGrantAndTheMail)
{
    TNetPeer fake = Fake();
    ASSERT_TRUE(fake.Started()) << fake.Error().toStdString();
    UseService(fake, 2);
    QTemporaryDir folder;
    const QString file = WriteFile(folder, QStringLiteral("invoice 7.pdf"), "%PDF invoice");
    TLogScope log;

    // Without an Office 365 login of the user's own: the hotel's.
    QString error;
    ASSERT_TRUE(Mail(u'"' + file + u'"')->SendEmail(error, TMailType::mltConfirmation)) << error.toStdString();
    QJsonObject form = TokenForm(fake);
    EXPECT_EQ(form[QStringLiteral("grant_type")].toString(), QStringLiteral("password"));
    EXPECT_EQ(form[QStringLiteral("username")].toString(), HotelUser);
    EXPECT_EQ(form[QStringLiteral("password")].toString(), HotelPassword);
    EXPECT_EQ(form[QStringLiteral("client_id")].toString(), QStringLiteral("velkado-app"));

    // The draft goes to the recipient only; the copy recipient is logged, not sent.
    const QList<QJsonObject> created = Operations(fake, QStringLiteral("CreateItem"));
    ASSERT_EQ(created.size(), 1);
    const QString draft = created[0][QStringLiteral("body")].toString();
    EXPECT_TRUE(draft.contains(QLatin1String("guest@example.test")));
    EXPECT_FALSE(draft.contains(QLatin1String("copy@example.test")));
    EXPECT_TRUE(draft.contains(QLatin1String("Id=\"drafts\"")));
    EXPECT_TRUE(draft.contains(QLatin1String("Welcome &amp; see you")));
    const QList<QJsonObject> attached = Operations(fake, QStringLiteral("CreateAttachment"));
    ASSERT_EQ(attached.size(), 1);
    EXPECT_TRUE(attached[0][QStringLiteral("body")].toString().contains(QString::fromLatin1(QByteArray("%PDF invoice").toBase64())));
    EXPECT_TRUE(attached[0][QStringLiteral("body")].toString().contains(QLatin1String("<t:Name>invoice 7.pdf</t:Name>")));
    EXPECT_EQ(Operations(fake, QStringLiteral("SendItem")).size(), 1);

    const QStringList row = LastRow();
    EXPECT_EQ(row[0], QStringLiteral("SUCCESS"));
    // No server, port or flags for the web service.
    EXPECT_EQ(row.mid(2, 7), (QStringList{QString(), QStringLiteral("0"), QString(), QString(), QStringLiteral("0"),
                                          QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ(row[12], QStringLiteral("0"));
    EXPECT_EQ(row[14], QStringLiteral("copy@example.test"));
    EXPECT_TRUE(log.Log.Contains(QStringLiteral("Successfully logged on.")));

    // With one: the user's own.
    GiveAnnaAnOffice365Login();
    ASSERT_TRUE(Mail()->SendEmail(error, TMailType::mltConfirmation)) << error.toStdString();
    QList<QJsonObject> tokens;
    for (const QJsonObject& request : fake.JsonLines(QStringLiteral("requests.jsonl")))
        if (request[QStringLiteral("path")].toString() == QLatin1String("/token"))
            tokens << request[QStringLiteral("form")].toObject();
    ASSERT_EQ(tokens.size(), 2);
    EXPECT_EQ(tokens[1][QStringLiteral("username")].toString(), AnnaLogin);
    EXPECT_EQ(tokens[1][QStringLiteral("password")].toString(), AnnaPassword);
    for (const QString& secret : {HotelPassword, AnnaPassword, ClientSecret})
        EXPECT_FALSE(AnyRowHolds(secret)) << secret.toStdString();
    for (const auto& entry : log.Log.Entries)
        for (const QString& secret : {HotelPassword, AnnaPassword, ClientSecret})
            EXPECT_FALSE(entry.Text.contains(secret)) << entry.Text.toStdString();
}

TEST_F(MailSenderWebServiceTest, ClientCredentialsSendNoUser)
{
    TNetPeer fake = Fake();
    ASSERT_TRUE(fake.Started()) << fake.Error().toStdString();
    UseService(fake, 3);
    GiveAnnaAnOffice365Login();
    QString error;
    ASSERT_TRUE(Mail()->SendSMTPMail(error, TMailType::mltAutoReport, false, TRwMAPIBodyFormat::fmtPlainText)) << error.toStdString();
    const QJsonObject form = TokenForm(fake);
    EXPECT_EQ(form[QStringLiteral("grant_type")].toString(), QStringLiteral("client_credentials"));
    EXPECT_EQ(form[QStringLiteral("client_secret")].toString(), ClientSecret);
    EXPECT_FALSE(form.contains(QStringLiteral("username")));
    EXPECT_FALSE(form.contains(QStringLiteral("password")));
    // The service acts for the sender's mailbox.
    EXPECT_TRUE(Operations(fake, QStringLiteral("CreateItem"))[0][QStringLiteral("body")].toString().contains(
        QLatin1String("<t:SmtpAddress>desk@sea-view.test</t:SmtpAddress>")));
}

TEST_F(MailSenderWebServiceTest, FailuresLeaveAFailedRow)
{
    // A refused sign-in: its row, then the error for the caller.
    {
        TNetPeer fake = Fake({QStringLiteral("--token-refuse")});
        ASSERT_TRUE(fake.Started()) << fake.Error().toStdString();
        UseService(fake, 2);
        QString error;
        try {
            Mail()->SendEmail(error, TMailType::mltConfirmation);
            ADD_FAILURE() << "a refused sign-in passed";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String("The fake refuses the sign-in."))) << e.Message().toStdString();
            EXPECT_FALSE(e.Message().contains(HotelPassword));
        }
        EXPECT_EQ(LastRow()[0], QStringLiteral("FAILED"));
        EXPECT_TRUE(LastRow()[1].contains(QLatin1String("The fake refuses the sign-in.")));
        EXPECT_TRUE(Operations(fake, QStringLiteral("CreateItem")).isEmpty());
    }
    // A grant type that is not known: the same, before any request.
    {
        TNetPeer fake = Fake();
        ASSERT_TRUE(fake.Started()) << fake.Error().toStdString();
        UseService(fake, 7);
        QString error;
        EXPECT_THROW(Mail()->SendEmail(error, TMailType::mltConfirmation), Exception);
        EXPECT_EQ(LastRow()[0], QStringLiteral("FAILED"));
        EXPECT_TRUE(fake.JsonLines(QStringLiteral("requests.jsonl")).isEmpty());
    }
    // A failure after the sign-in: the row keeps what the service said, the caller gets False.
    {
        TNetPeer fake = Fake({QStringLiteral("--soap-fail"), QStringLiteral("SendItem")});
        ASSERT_TRUE(fake.Started()) << fake.Error().toStdString();
        UseService(fake, 2);
        QString error;
        EXPECT_FALSE(Mail()->SendEmail(error, TMailType::mltConfirmation));
        EXPECT_TRUE(error.contains(QLatin1String("The fake refuses SendItem."))) << error.toStdString();
        const QStringList row = LastRow();
        EXPECT_EQ(row[0], QStringLiteral("FAILED"));
        EXPECT_TRUE(row[1].startsWith(QLatin1String("TVelkadoMailCX.SendMailEWS: Successfully logged on. Exchange version: "
                                                    "Exchange 15.20.7.1Default store: desk")))
            << row[1].toStdString();
        EXPECT_TRUE(row[1].endsWith(error)) << row[1].toStdString();
    }
    EXPECT_EQ(MailLogRows(), 3);
}

TEST_F(MailSenderWebServiceTest, TheBrowserGrantsSignInThroughTheWebBrowser)
{
    TNetPeer fake = Fake();
    ASSERT_TRUE(fake.Started()) << fake.Error().toStdString();
    TFakeBrowser browser(Certs().CaFile());
    TLogScope log;
    QStringList secrets{ClientSecret, QStringLiteral("token-of-the-fake")};

    // The implicit grant: the token comes with the browser's redirect, no token request.
    UseService(fake, 0);
    QString error;
    ASSERT_TRUE(Mail()->SendEmail(error, TMailType::mltConfirmation)) << error.toStdString();
    EXPECT_TRUE(TokenForm(fake).isEmpty());
    ASSERT_EQ(Operations(fake, QStringLiteral("SendItem")).size(), 1);
    EXPECT_EQ(Operations(fake, QStringLiteral("SendItem"))[0][QStringLiteral("authorization")].toString(),
              QStringLiteral("Bearer token-of-the-fake"));
    EXPECT_EQ(LastRow()[0], QStringLiteral("SUCCESS"));

    // The authorisation code: traded at the token endpoint with its verifier (the fake
    // refuses a code without the verifier of its challenge) and the same redirect address.
    UseService(fake, 1);
    ASSERT_TRUE(Mail()->SendSMTPMail(error, TMailType::mltReport, true, TRwMAPIBodyFormat::fmtPlainText)) << error.toStdString();
    const QJsonObject form = TokenForm(fake);
    EXPECT_EQ(form[QStringLiteral("grant_type")].toString(), QStringLiteral("authorization_code"));
    EXPECT_EQ(form[QStringLiteral("client_secret")].toString(), ClientSecret);
    EXPECT_FALSE(form.contains(QStringLiteral("username")));
    QString redirect;
    for (const QJsonObject& request : fake.JsonLines(QStringLiteral("requests.jsonl")))
        if (request[QStringLiteral("path")].toString() == QLatin1String("/authorize"))
            redirect = request[QStringLiteral("query")][QStringLiteral("redirect_uri")].toString();
    EXPECT_TRUE(redirect.startsWith(QLatin1String("http://localhost:"))) << redirect.toStdString();
    EXPECT_EQ(form[QStringLiteral("redirect_uri")].toString(), redirect);
    EXPECT_EQ(Operations(fake, QStringLiteral("SendItem")).size(), 2);
    EXPECT_EQ(LastRow()[0], QStringLiteral("SUCCESS"));
    EXPECT_EQ(MailLogRows(), 2);
    secrets << form[QStringLiteral("code")].toString() << form[QStringLiteral("code_verifier")].toString();

    // Declined in the browser: a failed row, and the refusal for the caller.
    TNetPeer declining = Fake({QStringLiteral("--authorize-deny")});
    ASSERT_TRUE(declining.Started()) << declining.Error().toStdString();
    UseService(declining, 1);
    try {
        Mail()->SendEmail(error, TMailType::mltConfirmation);
        ADD_FAILURE() << "a declined sign-in passed";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("The sign-in was refused: access_denied (The user declined the sign-in.)"));
    }
    EXPECT_EQ(LastRow()[0], QStringLiteral("FAILED"));
    EXPECT_TRUE(TokenForm(declining).isEmpty());
    EXPECT_TRUE(browser.WaitUntilEnded(3));

    for (const QString& secret : secrets) {
        ASSERT_FALSE(secret.isEmpty());
        EXPECT_FALSE(AnyRowHolds(secret)) << secret.toStdString();
        for (const auto& entry : log.Log.Entries)
            EXPECT_FALSE(entry.Text.contains(secret)) << entry.Text.toStdString();
    }
}

// The mail sender: the transport choice and its edge cases, and the SMTP route against
// aiosmtpd with the test CA: attachments and their notes, the mail-log row of every
// attempt without a password, failures with their dialog, TLS checks, logins that never go
// out in the clear, Office 365, the NonGUI set and the body formats.
#include "tests/Units/mail/MailSenderTestSupport.h"

#include "Units/mail/MailSend.h"
#include "Units/mailwindows/MailSenderWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QJsonArray>
#include <QLineEdit>
#include <QTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class MailSenderTest : public TMailSenderTest {};

TEST_F(MailSenderTest, TheTransportChoice)
{
    QTemporaryDir folder;
    const QString present = WriteFile(folder, QStringLiteral("present.pdf"), "pdf");
    const QString missing = folder.filePath(QStringLiteral("missing.pdf"));
    const QString DesktopNeedsWindow = QStringLiteral("The desktop mail program sends only from its own message window; mail "
                                                      "with the message window shown, or choose SMTP as the mail type "
                                                      "(hsMAPIType 2).");
    struct TCase {
        const char* Name;
        QString MapiType;
        QString Attachments;
        bool Result;
        QString ErrorText;   // what the caller's "untouched" becomes
    } cases[] = {
        {"type 3 leaves the text", QStringLiteral("3"), present, false, QStringLiteral("untouched")},
        {"no attachment is present too", QStringLiteral("3"), QString(), false, QStringLiteral("untouched")},
        {"second attachment missing", QStringLiteral("3"), present + u',' + missing, false,
         QStringLiteral("Error sending mail. Attachment does not exists!")},
        {"quotes are no part of the name", QStringLiteral("3"), u'"' + present + u'"', false, QStringLiteral("untouched")},
        {"a quoted missing file", QStringLiteral("3"), u'"' + missing + u'"', false,
         QStringLiteral("Error sending mail. Attachment does not exists!")},
        {"simple desktop mail without its window", QStringLiteral("0"), present, false, DesktopNeedsWindow},
        {"extended desktop mail without its window", QStringLiteral("1"), QString(), false, DesktopNeedsWindow},
        {"desktop mail with a missing file", QStringLiteral("0"), missing, false,
         QStringLiteral("Error sending mail. Attachment does not exists!")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Set(TSetting::hsMAPIType, c.MapiType);
        TMailSender sender(nullptr, nullptr);
        sender.SetToAddress(QStringLiteral("guest@example.test"));
        sender.SetAttachmentFileName(c.Attachments);
        QString error = QStringLiteral("untouched");
        EXPECT_EQ(sender.SendEmail(error, TMailType::mltReport), c.Result);
        EXPECT_EQ(error, c.ErrorText);
    }
    EXPECT_EQ(MailLogRows(), 0);
}

TEST_F(MailSenderTest, HTMLEncode)
{
    const struct {
        QString Plain, Html;
    } cases[] = {
        {QStringLiteral("a<b\nc"), QStringLiteral("a&lt;b\n<br/>c")},
        {QStringLiteral("Fish & \"chips\" > 2"), QStringLiteral("Fish &amp; &quot;chips&quot; &gt; 2")},
        {QStringLiteral("\n\n"), QStringLiteral("\n<br/>\n<br/>")},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TMailSender::HTMLEncode(c.Plain), c.Html);
}

TEST_F(MailSenderTest, AttachmentsNotesAndTheLogRowOfASuccess)
{
    TNetPeer peer(QStringLiteral("smtp"), SmtpPeerOptions(QStringLiteral("starttls"), true));
    ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
    UseServer(peer, TclClientTlsMode::ctAutomatic);
    UseHotelLogin();
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("first.pdf"));
    const QString present = WriteFile(folder, QStringLiteral("second.pdf"), "%PDF-1.4 second");
    TLogScope log;
    TMailSender sender(nullptr, nullptr);
    sender.SetToAddress(QStringLiteral("guest@example.test"));
    sender.SetSubject(QStringLiteral("Your invoice"));
    sender.SetBody(QStringLiteral("Please find it attached."));
    sender.SetAttachmentFileName(missing + QStringLiteral(",\"") + present + u'"');
    QString error;
    // SendEmail would refuse the missing file before any transport; the route itself notes it.
    ASSERT_TRUE(sender.SendSMTPMail(error, TMailType::mltBill, true, TRwMAPIBodyFormat::fmtPlainText)) << error.toStdString();
    EXPECT_EQ(error, QStringLiteral("Filename: ") + missing +
                         QStringLiteral(" do not exists.\n\rFile is NOT sent, but the remainder of the mail IS sent"));

    const QJsonObject mail = ReadMail(peer.File(QStringLiteral("mail-1.eml")));
    const QJsonArray parts = mail[QStringLiteral("parts")].toArray();
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0][QStringLiteral("content_type")].toString(), QStringLiteral("text/plain"));
    EXPECT_EQ(parts[0][QStringLiteral("text")].toString(), QStringLiteral("Please find it attached."));
    EXPECT_EQ(parts[1][QStringLiteral("filename")].toString(), QStringLiteral("second.pdf"));
    EXPECT_EQ(QByteArray::fromBase64(parts[1][QStringLiteral("base64")].toString().toLatin1()), QByteArray("%PDF-1.4 second"));
    EXPECT_EQ(mail[QStringLiteral("headers")][QStringLiteral("From")].toString(), QStringLiteral("desk@sea-view.test"));
    EXPECT_TRUE(Envelope(peer)[QStringLiteral("tls")].toBool());
    EXPECT_EQ(Envelope(peer)[QStringLiteral("login")].toString(), HotelUser);

    const QStringList row = LastRow();
    EXPECT_EQ(row, (QStringList{QStringLiteral("SUCCESS"), QString(), QStringLiteral("127.0.0.1"), QString::number(peer.Port()),
                                HotelUser, QString(), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"),
                                missing + QStringLiteral(",\"") + present + u'"', QStringLiteral("desk@sea-view.test"),
                                QStringLiteral("guest@example.test"), QStringLiteral("1"), QStringLiteral("3"), QString()}));
    EXPECT_EQ(MailLogRows(), 1);
    EXPECT_FALSE(AnyRowHolds(HotelPassword));
    // The certificate's verification is logged on the interactive route.
    EXPECT_TRUE(log.Log.Contains(QStringLiteral("ok")));
    for (const auto& entry : log.Log.Entries)
        EXPECT_FALSE(entry.Text.contains(HotelPassword)) << entry.Text.toStdString();
}

TEST_F(MailSenderTest, AStoppedServerGivesAFailedRowAndTheDialog)
{
    TNetPeer peer(QStringLiteral("smtp"), SmtpPeerOptions(QStringLiteral("starttls")));
    ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
    UseServer(peer, TclClientTlsMode::ctExplicit);
    peer.Stop();
    TLogScope log;
    TModalCloser closer;
    TMailSender sender(nullptr, nullptr);
    sender.SetToAddress(QStringLiteral("guest@example.test"));
    sender.SetSubject(QStringLiteral("Nobody listens"));
    QString error;
    EXPECT_FALSE(sender.SendEmail(error, TMailType::mltGeneral));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_EQ(closer.Texts().size(), 1);
    EXPECT_EQ(closer.Texts()[0], QStringLiteral("Error when sending e-mail:\r\n") + error);
    const QStringList row = LastRow();
    EXPECT_EQ(row[0], QStringLiteral("FAILED"));
    EXPECT_EQ(row[1], error);
    EXPECT_TRUE(log.Log.Contains(error));
}

TEST_F(MailSenderTest, TlsIsChecked)
{
    struct TCase {
        const char* Name;
        QString Cert, Key;
        bool Sent;
    } cases[] = {
        {"trusted", Certs().GoodCert(), Certs().GoodKey(), true},
        {"untrusted", Certs().UntrustedCert(), Certs().UntrustedKey(), false},
        {"wrong host name", Certs().WrongHostCert(), Certs().WrongHostKey(), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TNetPeer peer(QStringLiteral("smtp"), QStringList{QStringLiteral("--tls"), QStringLiteral("starttls")} +
                                                  TTestCertificates::PeerOptions(c.Cert, c.Key));
        ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
        UseServer(peer, TclClientTlsMode::ctExplicit, true);
        TMailSender sender(nullptr, nullptr);
        sender.SetToAddress(QStringLiteral("guest@example.test"));
        QString error;
        EXPECT_EQ(sender.SendSMTPMail(error, TMailType::mltAutoReport, false, TRwMAPIBodyFormat::fmtPlainText), c.Sent) << error.toStdString();
        EXPECT_EQ(!peer.File(QStringLiteral("mail-1.eml")).isEmpty(), c.Sent);
        EXPECT_EQ(LastRow()[0], c.Sent ? QStringLiteral("SUCCESS") : QStringLiteral("FAILED"));
    }
}

TEST_F(MailSenderTest, ALoginNeverGoesOutInTheClear)
{
    // The server would take AUTH without TLS and offers no STARTTLS.
    TNetPeer peer(QStringLiteral("smtp"), SmtpPeerOptions(QStringLiteral("none"), true, false));
    ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
    UseHotelLogin();
    struct TCase {
        const char* Name;
        TclClientTlsMode Mode;
        QString Host;
        QString ErrorPart;
    } cases[] = {
        {"automatic needs STARTTLS", TclClientTlsMode::ctAutomatic, QStringLiteral("127.0.0.1"), QString()},
        {"none to another machine", TclClientTlsMode::ctNone, QStringLiteral("smtp.example.invalid"), QStringLiteral("hsEMailTLS")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        UseServer(peer, c.Mode);
        Set(TSetting::hsHost, c.Host);
        TModalCloser closer;
        TMailSender sender(nullptr, nullptr);
        sender.SetToAddress(QStringLiteral("guest@example.test"));
        QString error;
        EXPECT_FALSE(sender.SendEmail(error, TMailType::mltGeneral));
        EXPECT_TRUE(error.contains(c.ErrorPart)) << error.toStdString();
        EXPECT_EQ(LastRow()[0], QStringLiteral("FAILED"));
    }
    for (const QString& command : peer.Lines(QStringLiteral("commands.log")))
        EXPECT_FALSE(command.startsWith(QLatin1String("AUTH"))) << command.toStdString();
    EXPECT_TRUE(peer.File(QStringLiteral("mail-1.eml")).isEmpty());
    // This machine's own relay may take the login without TLS.
    UseServer(peer, TclClientTlsMode::ctNone);
    QString error;
    TMailSender sender(nullptr, nullptr);
    sender.SetToAddress(QStringLiteral("guest@example.test"));
    EXPECT_TRUE(sender.SendEmail(error, TMailType::mltGeneral)) << error.toStdString();
    EXPECT_EQ(Envelope(peer)[QStringLiteral("login")].toString(), HotelUser);
}

TEST_F(MailSenderTest, Office365UsesTheSubmissionPortWithStartTls)
{
    TNetPeer peer(QStringLiteral("smtp"), SmtpPeerOptions(QStringLiteral("starttls")));
    ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
    UseServer(peer, TclClientTlsMode::ctNone);
    Set(TSetting::hsEMailUseEHLO, QStringLiteral("1"));
    Set(TSetting::hsEmailUseSASL, QStringLiteral("1"));
    Set(TSetting::hsEmailServerIsOffice365, QStringLiteral("1"));
    Set(TSetting::hsEmailFrom, QStringLiteral("Sea View Desk <desk@sea-view.test>"), Hotel);
    TModalCloser closer;
    TMailSender sender(nullptr, nullptr);
    sender.SetToAddress(QStringLiteral("guest@example.test"));
    QString error;
    sender.SendEmail(error, TMailType::mltGeneral);
    // Port, TLS mode, EHLO and SASL as the route used them.
    const QStringList row = LastRow();
    EXPECT_EQ(row[3], QStringLiteral("587"));
    EXPECT_EQ(row[8], QStringLiteral("3"));
    EXPECT_EQ(row[6] + row[7], QStringLiteral("00"));
    EXPECT_EQ(row[10], QStringLiteral("Sea View Desk <desk@sea-view.test>"));
}

TEST_F(MailSenderTest, TheNonGuiSet)
{
    TNetPeer peer(QStringLiteral("smtp"), SmtpPeerOptions(QStringLiteral("starttls"), true));
    ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
    // The interactive set points elsewhere; the unattended one at the peer.
    Set(TSetting::hsHost, QStringLiteral("smtp.example.invalid"));
    Set(TSetting::hsHostNonGUI, QStringLiteral("127.0.0.1"));
    Set(TSetting::hsSMTPPortNonGUI, QString::number(peer.Port()));
    Set(TSetting::hsEMailTLSNonGUI, QString::number(int(TclClientTlsMode::ctExplicit)));
    Set(TSetting::hsEmailFrom, QStringLiteral("desk@sea-view.test"));
    Set(TSetting::hsEmailFromNonGUI, QStringLiteral("robot@sea-view.test"));
    Set(TSetting::hsEmailFromNonGUI, QStringLiteral("robot@other-hotel.test"), OtherHotel);
    Set(TSetting::hsUserIdNonGUI, HotelUser);
    Set(TSetting::hsPasswordNonGUI, HotelPassword);

    // Without the authentication switch no login, whatever UserId says: the server refuses.
    TMailSender anonymous(nullptr, nullptr);
    anonymous.SetToAddress(QStringLiteral("guest@example.test"));
    anonymous.SetUserId(HotelUser);
    anonymous.SetPassword(HotelPassword);
    QString error;
    EXPECT_FALSE(anonymous.SendSMTPMail(error, TMailType::mltAutoReport, false, TRwMAPIBodyFormat::fmtPlainText));
    EXPECT_EQ(LastRow()[4], QString());
    for (const QString& command : peer.Lines(QStringLiteral("commands.log")))
        EXPECT_FALSE(command.startsWith(QLatin1String("AUTH"))) << command.toStdString();

    Set(TSetting::hsAuthenticationNonGUI, QStringLiteral("1"));
    struct TCase {
        int HotelCustomerNumber;
        QString From;
    } cases[] = {{0, QStringLiteral("robot@sea-view.test")}, {OtherHotel, QStringLiteral("robot@other-hotel.test")}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.HotelCustomerNumber);
        TMailSender sender(nullptr, nullptr);
        sender.SetToAddress(QStringLiteral("guest@example.test"));
        sender.SetHotelCustomerNumber(c.HotelCustomerNumber);
        error.clear();
        EXPECT_TRUE(sender.SendSMTPMail(error, TMailType::mltAutoReport, false, TRwMAPIBodyFormat::fmtPlainText)) << error.toStdString();
        EXPECT_EQ(LastRow()[10], c.From);
        EXPECT_EQ(LastRow()[2], QStringLiteral("127.0.0.1"));
    }
    // The sender's own host wins over the settings.
    TMailSender own(nullptr, nullptr);
    own.SetToAddress(QStringLiteral("guest@example.test"));
    own.SetHost(QStringLiteral("localhost"));
    EXPECT_TRUE(own.SendSMTPMail(error, TMailType::mltAutoReport, false, TRwMAPIBodyFormat::fmtPlainText)) << error.toStdString();
    EXPECT_EQ(LastRow()[2], QStringLiteral("localhost"));
    EXPECT_FALSE(AnyRowHolds(HotelPassword));
}

TEST_F(MailSenderTest, BodyFormats)
{
    TNetPeer peer(QStringLiteral("smtp"), SmtpPeerOptions(QStringLiteral("starttls")));
    ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
    UseServer(peer, TclClientTlsMode::ctExplicit, true);
    struct TCase {
        const char* Name;
        QString MapiFormat;
        TRwMAPIBodyFormat Format;
        QString Body;
        QString ContentType;
        QString Sent;
    } cases[] = {
        {"plain", QStringLiteral("0"), TRwMAPIBodyFormat::fmtPlainText, QStringLiteral("a<b\nc"), QStringLiteral("text/plain"),
         QStringLiteral("a<b\nc")},
        {"plain as HTML", QStringLiteral("1"), TRwMAPIBodyFormat::fmtPlainText, QStringLiteral("a<b\nc"),
         QStringLiteral("text/html"), QStringLiteral("a&lt;b\n<br/>c")},
        {"plain holding html", QStringLiteral("1"), TRwMAPIBodyFormat::fmtPlainText, QStringLiteral("<html>x</html>"),
         QStringLiteral("text/html"), QStringLiteral("<html>x</html>")},
        {"HTML from the caller", QStringLiteral("2"), TRwMAPIBodyFormat::fmtHTML, QStringLiteral("<p>x</p>"),
         QStringLiteral("text/html"), QStringLiteral("<p>x</p>")},
    };
    int mail = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Set(TSetting::hsMAPIFormat, c.MapiFormat);
        TMailSender sender(nullptr, nullptr);
        sender.SetToAddress(QStringLiteral("guest@example.test"));
        sender.SetBody(c.Body);
        QString error;
        ASSERT_TRUE(sender.SendSMTPMail(error, TMailType::mltGeneral, false, c.Format)) << error.toStdString();
        const QJsonObject part = ReadMail(peer.File(QStringLiteral("mail-%1.eml").arg(++mail)))[QStringLiteral("parts")][0].toObject();
        EXPECT_EQ(part[QStringLiteral("content_type")].toString(), c.ContentType);
        EXPECT_EQ(part[QStringLiteral("charset")].toString(), QStringLiteral("utf-8"));
        EXPECT_EQ(part[QStringLiteral("encoding")].toString(), QStringLiteral("base64"));
        EXPECT_EQ(part[QStringLiteral("text")].toString(), c.Sent);
    }
}

TEST_F(MailSenderTest, RefusedAddressesAndTexts)
{
    TNetPeer peer(QStringLiteral("smtp"), SmtpPeerOptions(QStringLiteral("starttls")));
    ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
    UseServer(peer, TclClientTlsMode::ctExplicit, true);
    // No sender or recipient: refused before the server and the log.
    Set(TSetting::hsEmailFromNonGUI, QString());
    TMailSender empty(nullptr, nullptr);
    empty.SetToAddress(QStringLiteral("guest@example.test"));
    QString error = QStringLiteral("x");
    EXPECT_FALSE(empty.SendSMTPMail(error, TMailType::mltGeneral, false, TRwMAPIBodyFormat::fmtPlainText));
    EXPECT_EQ(error, QStringLiteral("Both To and From address must be filled in\r\nTo address is \"guest@example.test\"\r\n"
                                    "From address is: \"\""));
    EXPECT_EQ(MailLogRows(), 0);

    Set(TSetting::hsEmailFromNonGUI, QStringLiteral("robot@sea-view.test"));
    const struct {
        const char* Name;
        QString To, Subject, FromName;
    } cases[] = {
        {"subject with a line break", QStringLiteral("guest@example.test"), QStringLiteral("Hi\r\nBcc: evil@x.test"), QString()},
        {"recipient with a line break", QStringLiteral("guest@example.test\r\nRCPT TO:<evil@x.test>"), QStringLiteral("Hi"), QString()},
        {"name with a line break", QStringLiteral("guest@example.test"), QStringLiteral("Hi"), QStringLiteral("Desk\nX-Evil: 1")},
        {"no address", QStringLiteral("guest at example"), QStringLiteral("Hi"), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TMailSender sender(nullptr, nullptr);
        sender.SetToAddress(c.To);
        sender.SetSubject(c.Subject);
        sender.SetFromName(c.FromName);
        EXPECT_FALSE(sender.SendSMTPMail(error, TMailType::mltGeneral, false, TRwMAPIBodyFormat::fmtPlainText));
        EXPECT_EQ(LastRow()[0], QStringLiteral("FAILED"));
    }
    EXPECT_TRUE(peer.File(QStringLiteral("mail-1.eml")).isEmpty());
    EXPECT_TRUE(peer.Lines(QStringLiteral("commands.log")).isEmpty());
}

TEST_F(MailSenderTest, TheErrorReportsPlainRoute)
{
    TNetPeer peer(QStringLiteral("smtp"), SmtpPeerOptions(QStringLiteral("none"), true, false));
    ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
    TMailSender::SetIndyPortForTests(peer.Port());
    struct TPortBack {
        ~TPortBack() { TMailSender::SetIndyPortForTests(0); }
    } portBack;
    QTemporaryDir folder;
    const QString present = WriteFile(folder, QStringLiteral("errorlog.txt"), "the log");
    const auto prepared = [&](const QString& AHost, const QString& APassword) {
        auto sender = std::make_unique<TMailSender>(nullptr, nullptr);
        sender->SetHost(AHost);
        sender->SetFromName(QStringLiteral("Front desk"));
        sender->SetFromAddress(QStringLiteral("desk@sea-view.test"));
        sender->SetToAddress(QStringLiteral("support@velkado.test"));
        sender->SetBccToAddress(QStringLiteral("archive@sea-view.test"));
        sender->SetSubject(QStringLiteral("Error log"));
        sender->SetBody(QStringLiteral("<p>See the log</p>"));
        sender->SetTextFormat(TRwMAPIBodyFormat::fmtHTML);
        sender->SetAttachmentFileName(present + u',' + folder.filePath(QStringLiteral("gone.txt")));
        sender->SetUseAuthentication(true);
        sender->SetUserId(HotelUser);
        sender->SetPassword(APassword);
        return sender;
    };
    TLogScope log;
    QString error = QStringLiteral("untouched");

    // Sent with the login; the missing file is left out without a note, no mail-log row.
    ASSERT_TRUE(prepared(QStringLiteral("127.0.0.1"), HotelPassword)->SendIndyEmail(error));
    EXPECT_EQ(error, QStringLiteral("untouched"));
    EXPECT_EQ(Envelope(peer)[QStringLiteral("login")].toString(), HotelUser);
    EXPECT_EQ(Envelope(peer)[QStringLiteral("rcpt_tos")].toArray().size(), 2);
    const QJsonObject mail = ReadMail(peer.File(QStringLiteral("mail-1.eml")));
    EXPECT_FALSE(mail[QStringLiteral("headers")].toObject().contains(QStringLiteral("Bcc")));
    const QJsonArray parts = mail[QStringLiteral("parts")].toArray();
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0][QStringLiteral("content_type")].toString(), QStringLiteral("text/html"));
    EXPECT_EQ(parts[1][QStringLiteral("filename")].toString(), QStringLiteral("errorlog.txt"));
    EXPECT_EQ(MailLogRows(), 0);
    EXPECT_TRUE(log.Log.Contains(QStringLiteral("TMailSender.SendIndyEmail Mail is send")));

    // A refused login is False, not an exception.
    EXPECT_FALSE(prepared(QStringLiteral("127.0.0.1"), QStringLiteral("wrong"))->SendIndyEmail(error));
    EXPECT_TRUE(log.Log.Contains(QStringLiteral("TMailSender.SendIndyEmail Result: False due to UseAuthentication")));

    // A login to another machine without TLS, and a server that is gone, raise.
    try {
        prepared(QStringLiteral("smtp.example.invalid"), HotelPassword)->SendIndyEmail(error);
        ADD_FAILURE() << "sent";
    } catch (const ENetError& e) {
        EXPECT_EQ(e.Kind(), TNetErrorKind::nekRefused);
        EXPECT_FALSE(e.Message().contains(HotelPassword));
    }
    const int port = peer.Port();
    peer.Stop();
    TMailSender::SetIndyPortForTests(port);
    EXPECT_THROW(prepared(QStringLiteral("127.0.0.1"), HotelPassword)->SendIndyEmail(error), ENetError);
    EXPECT_EQ(error, QStringLiteral("untouched"));
    for (const auto& entry : log.Log.Entries)
        EXPECT_FALSE(entry.Text.contains(HotelPassword)) << entry.Text.toStdString();
}

// An interactive SMTP mail without a recipient goes to the mail editor first (the window
// layer's hook): what the user gives there is sent, with the attachment; cancelled, nothing
// is sent. A mail with its recipient goes without the editor.
TEST_F(MailSenderTest, AMailWithoutRecipientAsksForOneInTheEditor)
{
    TNetPeer peer(QStringLiteral("smtp"), {});
    ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
    UseServer(peer, TclClientTlsMode::ctNone);
    MailSenderWindows::TUnitController::Initialization();
    struct TUninstall {
        ~TUninstall() { MailSenderWindows::TUnitController::Finalization(); }
    } uninstall;
    QTemporaryDir folder;
    const QString report = WriteFile(folder, QStringLiteral("Occupancy12.pdf"), "%PDF-1.4 report");
    int editors = 0;
    QString recipient;
    QStringList boxes;
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* editor = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!editor || editor->objectName() != QStringLiteral("VelkadoEmailerEditorForm"))
            return;
        ++editors;
        for (const QCheckBox* box : editor->findChildren<QCheckBox*>())
            boxes << box->text();
        const QList<QLineEdit*> edits = editor->findChildren<QLineEdit*>();
        ASSERT_GE(edits.size(), 2);
        EXPECT_TRUE(edits.at(0)->text().contains(QStringLiteral("desk@sea-view.test"))) << edits.at(0)->text().toStdString();
        if (recipient.isEmpty()) {
            editor->reject();
            return;
        }
        edits.at(1)->setText(recipient);
        editor->accept();
    });
    watcher.start();
    const auto send = [&](const QString& ATo) {
        TMailSender sender(nullptr, nullptr);
        sender.SetToAddress(ATo);
        sender.SetSubject(QStringLiteral("Occupancy report"));
        sender.SetAttachmentFileName(report);
        sender.SetShowDialog(true);
        QString error;
        return sender.SendEmail(error, TMailType::mltReport);
    };
    // Cancelled: not sent.
    EXPECT_FALSE(send(QString()));
    EXPECT_EQ(editors, 1);
    EXPECT_TRUE(peer.File(QStringLiteral("mail-1.eml")).isEmpty());
    // Given in the editor: sent to that address with the report.
    recipient = QStringLiteral("manager@example.org");
    EXPECT_TRUE(send(QString()));
    EXPECT_EQ(editors, 2);
    EXPECT_EQ(boxes.count(QStringLiteral("Occupancy12.pdf")), 2);
    const QJsonObject mail = ReadMail(peer.File(QStringLiteral("mail-1.eml")));
    EXPECT_EQ(mail[QStringLiteral("headers")][QStringLiteral("To")].toString(), recipient);
    EXPECT_EQ(mail[QStringLiteral("headers")][QStringLiteral("Subject")].toString(), QStringLiteral("Occupancy report"));
    bool attached = false;
    for (const QJsonValue& part : mail[QStringLiteral("parts")].toArray())
        attached |= part[QStringLiteral("filename")].toString() == QStringLiteral("Occupancy12.pdf") &&
                    QByteArray::fromBase64(part[QStringLiteral("base64")].toString().toLatin1()) == "%PDF-1.4 report";
    EXPECT_TRUE(attached) << QJsonDocument(mail).toJson().toStdString();
    // A mail that has its recipient: no editor.
    EXPECT_TRUE(send(QStringLiteral("guest@example.test")));
    EXPECT_EQ(editors, 2);
    EXPECT_FALSE(peer.File(QStringLiteral("mail-2.eml")).isEmpty());
    watcher.stop();
}

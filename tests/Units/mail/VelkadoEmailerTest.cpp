// The e-mailer against aiosmtpd: every state from pesBegin to pesEnd with and without the
// progress window, the editor (unchecking an attachment drops it, Cancel sends nothing),
// and logins that need TLS.
#include "tests/Units/mail/MailSenderTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Units/foundation/qxObserver.h"
#include "Units/mail/VelkadoEmailerCL.h"
#include "Units/mailwindows/VelkadoEmailerForms.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using S = TVelkadoEmailerStatus;

// Runs AWork on the editor once it is shown modally.
class TEditorDriver {
public:
    explicit TEditorDriver(std::function<void(TVelkadoEmailerEditorForm&)> AWork) : FWork(std::move(AWork))
    {
        FTimer.setInterval(10);
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            if (auto* editor = qobject_cast<TVelkadoEmailerEditorForm*>(QApplication::activeModalWidget())) {
                FTimer.stop();
                FWork(*editor);
            }
        });
        FTimer.start();
    }

private:
    QTimer FTimer;
    std::function<void(TVelkadoEmailerEditorForm&)> FWork;
};

}   // namespace

class VelkadoEmailerTest : public TMailSenderTest {
protected:
    void Prepare(TVelkadoEmailerCL& AEmailer, const TNetPeer& APeer)
    {
        AEmailer.SetHost(QStringLiteral("127.0.0.1"));
        AEmailer.SetPort(quint16(APeer.Port()));
        AEmailer.SetFrom({QStringLiteral("Velkado Reports"), QStringLiteral("reports@sea-view.test")});
        AEmailer.Recipients() << TMailAddress{QString(), QStringLiteral("support@velkado.test")};
        AEmailer.SetSubject(QStringLiteral("Error report"));
        AEmailer.Body() << QStringLiteral("Line one") << QStringLiteral("Line two");
    }
};

TEST_F(VelkadoEmailerTest, EveryStateWithoutTheProgressWindow)
{
    TNetPeer peer(QStringLiteral("smtp"), SmtpPeerOptions(QStringLiteral("none")));
    ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
    TVelkadoEmailerCL emailer;
    EXPECT_EQ(emailer.Port(), 26);
    EXPECT_TRUE(emailer.ShowEditor());
    ASSERT_NE(emailer.ProgressForm(), nullptr);
    emailer.SetShowProgress(false);
    EXPECT_EQ(emailer.ProgressForm(), nullptr);
    emailer.SetShowEditor(false);
    Prepare(emailer, peer);
    QTemporaryDir folder;
    emailer.AttachFile(WriteFile(folder, QStringLiteral("screen.jpg"), QByteArray(2000, 'j')));
    emailer.AttachStream(QByteArray("\x01\x02\x03", 3), QStringLiteral("data.bin"));
    emailer.AttachText(QStringLiteral("<html>report</html>"), QStringLiteral("report.html"));
    QList<S> statuses;
    emailer.OnCallback = [&](TVelkadoEmailerCL* ASender, S AStatus) {
        EXPECT_EQ(ASender, &emailer);
        statuses << AStatus;
    };
    // An empty host and port -1 keep the component's.
    ASSERT_TRUE(emailer.Send(QString(), -1));
    EXPECT_EQ(statuses, (QList<S>{S::pesBegin, S::pesResolving, S::pesConnecting, S::pesConnected, S::pesStatusText,
                                  S::pesDisconnecting, S::pesDisconnected, S::pesEnd}));
    EXPECT_EQ(emailer.LastStatus(), S::pesEnd);

    const QJsonObject mail = ReadMail(peer.File(QStringLiteral("mail-1.eml")));
    EXPECT_EQ(mail[QStringLiteral("headers")][QStringLiteral("Subject")].toString(), QStringLiteral("Error report"));
    const QJsonArray parts = mail[QStringLiteral("parts")].toArray();
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0][QStringLiteral("text")].toString(), QStringLiteral("Line one\r\nLine two"));
    const struct {
        QString Name;
        QByteArray Bytes;
    } attachments[] = {{QStringLiteral("screen.jpg"), QByteArray(2000, 'j')},
                       {QStringLiteral("data.bin"), QByteArray("\x01\x02\x03", 3)},
                       {QStringLiteral("report.html"), QByteArray("<html>report</html>")}};
    for (int i = 0; i < 3; ++i) {
        const QJsonObject part = parts[i + 1].toObject();
        EXPECT_EQ(part[QStringLiteral("filename")].toString(), attachments[i].Name);
        EXPECT_EQ(part[QStringLiteral("content_type")].toString(), QStringLiteral("application/octet-stream"));
        EXPECT_EQ(part[QStringLiteral("encoding")].toString(), QStringLiteral("base64"));
        EXPECT_EQ(QByteArray::fromBase64(part[QStringLiteral("base64")].toString().toLatin1()), attachments[i].Bytes);
    }

    // QuickSend: one mail to one recipient, without windows.
    EXPECT_TRUE(TVelkadoEmailerCL::QuickSend(QStringLiteral("Quick"), QStringLiteral("Body"), QStringLiteral("reports@sea-view.test"),
                                             QStringLiteral("support@velkado.test"), false, false, QStringLiteral("127.0.0.1"),
                                             peer.Port()));
    const QJsonObject quick = ReadMail(peer.File(QStringLiteral("mail-2.eml")));
    EXPECT_EQ(quick[QStringLiteral("headers")][QStringLiteral("Subject")].toString(), QStringLiteral("Quick"));
    EXPECT_EQ(quick[QStringLiteral("parts")][0][QStringLiteral("text")].toString(), QStringLiteral("Body"));
}

TEST_F(VelkadoEmailerTest, TheProgressWindowFollowsTheStates)
{
    TNetPeer peer(QStringLiteral("smtp"), SmtpPeerOptions(QStringLiteral("starttls")));
    ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
    TVelkadoEmailerCL emailer;
    emailer.SetShowEditor(false);
    Prepare(emailer, peer);
    emailer.SetTLS(true);
    QStringList seen;
    emailer.OnCallback = [&](TVelkadoEmailerCL*, S AStatus) {
        TVelkadoEmailerProgressForm* form = emailer.ProgressForm();
        seen << QStringLiteral("%1:%2").arg(form->isVisible()).arg(form->StatusText());
        if (AStatus == S::pesConnected)
            SaveScreenshot(form->grab().toImage(), QStringLiteral("VelkadoEmailerProgressForm"));
    };
    ASSERT_TRUE(emailer.Send(QString(), -1));
    // The component's observer hears a state before the window's does.
    EXPECT_EQ(seen.first(), QStringLiteral("0:"));
    EXPECT_TRUE(seen.contains(QStringLiteral("1:Connecting to Sever")));
    EXPECT_TRUE(seen.contains(QStringLiteral("1:Transfering message")));
    EXPECT_FALSE(emailer.ProgressForm()->isVisible());
    EXPECT_EQ(emailer.ProgressForm()->StatusText(), QStringLiteral("Ending transmission"));
    EXPECT_TRUE(Envelope(peer)[QStringLiteral("tls")].toBool());

    // A failure raises and leaves no window up.
    const int port = peer.Port();
    peer.Stop();
    EXPECT_THROW(emailer.Send(QString(), port), ENetError);
    EXPECT_FALSE(emailer.ProgressForm()->isVisible());
}

TEST_F(VelkadoEmailerTest, TheEditor)
{
    TNetPeer peer(QStringLiteral("smtp"), SmtpPeerOptions(QStringLiteral("none")));
    ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
    const auto prepared = [&](TVelkadoEmailerCL& AEmailer) {
        AEmailer.SetShowProgress(false);
        Prepare(AEmailer, peer);
        AEmailer.AttachText(QStringLiteral("keep"), QStringLiteral("keep.txt"));
        AEmailer.AttachText(QStringLiteral("drop"), QStringLiteral("drop.txt"));
    };
    // Cancel: nothing is sent, the server never hears of it.
    {
        TVelkadoEmailerCL emailer;
        prepared(emailer);
        TEditorDriver driver([](TVelkadoEmailerEditorForm& AEditor) { AEditor.reject(); });
        EXPECT_FALSE(emailer.Send(QString(), -1));
        EXPECT_TRUE(peer.Lines(QStringLiteral("commands.log")).isEmpty());
    }
    // Send: the editor's texts go, the unchecked attachment does not.
    TVelkadoEmailerCL emailer;
    prepared(emailer);
    QStringList shown;
    TEditorDriver driver([&](TVelkadoEmailerEditorForm& AEditor) {
        SaveScreenshot(AEditor.grab().toImage(), QStringLiteral("VelkadoEmailerEditorForm"));
        EXPECT_EQ(AEditor.windowTitle(), QStringLiteral("Velkado Email Editor"));
        shown << AEditor.MailFromEdit()->text() << AEditor.RecipientsEdit()->text();
        for (QCheckBox* box : AEditor.AttachmentBoxes()) {
            shown << box->text();
            EXPECT_TRUE(box->isChecked());
        }
        AEditor.AttachmentBoxes()[1]->setChecked(false);
        AEditor.SubjectEdit()->setText(QStringLiteral("Error report, edited"));
        AEditor.RecipientsEdit()->setText(QStringLiteral("Support <support@velkado.test>, dev@velkado.test"));
        AEditor.accept();
    });
    ASSERT_TRUE(emailer.Send(QString(), -1));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Velkado Reports <reports@sea-view.test>"), QStringLiteral("support@velkado.test"),
                                  QStringLiteral("keep.txt"), QStringLiteral("drop.txt")}));
    ASSERT_EQ(emailer.MessageParts().size(), 1u);
    const QJsonObject mail = ReadMail(peer.File(QStringLiteral("mail-1.eml")));
    EXPECT_EQ(mail[QStringLiteral("headers")][QStringLiteral("Subject")].toString(), QStringLiteral("Error report, edited"));
    EXPECT_EQ(Envelope(peer)[QStringLiteral("rcpt_tos")].toArray().size(), 2);
    const QJsonArray parts = mail[QStringLiteral("parts")].toArray();
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[1][QStringLiteral("filename")].toString(), QStringLiteral("keep.txt"));
}

TEST_F(VelkadoEmailerTest, LoginsNeedTls)
{
    TNetPeer peer(QStringLiteral("smtp"), SmtpPeerOptions(QStringLiteral("starttls"), true));
    ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
    TVelkadoEmailerCL emailer;
    emailer.SetShowEditor(false);
    emailer.SetShowProgress(false);
    Prepare(emailer, peer);
    emailer.SetUseAuthentication(true);
    emailer.SetUserName(HotelUser);
    emailer.SetPassword(HotelPassword);
    emailer.SetTLS(true);
    ASSERT_TRUE(emailer.Send(QString(), -1));
    EXPECT_EQ(Envelope(peer)[QStringLiteral("login")].toString(), HotelUser);
    // Without TLS to another machine: refused before any connection.
    emailer.SetTLS(false);
    try {
        emailer.Send(QStringLiteral("smtp.example.invalid"), -1);
        ADD_FAILURE() << "sent";
    } catch (const ENetError& e) {
        EXPECT_EQ(e.Kind(), TNetErrorKind::nekRefused);
        EXPECT_FALSE(e.Message().contains(HotelPassword));
    }
    // The installation names the default host.
    TScopedEnv host("VELKADO_MAIL_HOST", "mail.sea-view.test");
    EXPECT_EQ(TVelkadoEmailerCL().Host(), QStringLiteral("mail.sea-view.test"));
}

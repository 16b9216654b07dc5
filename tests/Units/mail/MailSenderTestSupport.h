#pragma once
// The mail tests that send: the test CA trusted as the installation's extra CA file, the
// hotel's SMTP settings pointed at a peer, the mail-log rows read back, and modal dialogs
// closed as they come up.
#include "tests/Units/mail/MailTestSupport.h"
#include "tests/support/CaptureLog.h"
#include "tests/support/NetPeers.h"
#include "tests/support/ScopedEnv.h"

#include "Platform/net/Curl.h"
#include "Units/mail/MailTL.h"

#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

// Closes every modal message box that comes up while it lives, keeping its text.
class TModalCloser {
public:
    TModalCloser()
    {
        FTimer.setInterval(10);
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                FTexts << box->text();
                box->done(QMessageBox::Ok);
            }
        });
        FTimer.start();
    }
    const QStringList& Texts() const { return FTexts; }

private:
    QTimer FTimer;
    QStringList FTexts;
};

class TMailSenderTest : public TMailTest {
protected:
    // A hotel customer number other than the demo's hotel.
    static constexpr int OtherHotel = 7;
    inline static const QString HotelUser = QStringLiteral("desk");
    inline static const QString HotelPassword = QStringLiteral("pw-hotel-secret");

    static const TTestCertificates& Certs() { return TTestCertificates::Shared(); }

    void SetUp() override
    {
        TMailTest::SetUp();
        if (!Certs().Made())
            GTEST_SKIP() << Certs().Error().toStdString();
        FCaFile = std::make_unique<TScopedEnv>("VELKADO_CA_FILE", Certs().CaFile());
    }
    void TearDown() override
    {
        FCaFile.reset();
        TMailTest::TearDown();
    }

    // An SMTP peer with the good certificate; with AAuth it takes the hotel's login only.
    static QStringList SmtpPeerOptions(const QString& ATls, bool AAuth = false, bool AAuthRequiresTls = true)
    {
        QStringList options = QStringList{QStringLiteral("--tls"), ATls} +
                              TTestCertificates::PeerOptions(Certs().GoodCert(), Certs().GoodKey());
        if (AAuth)
            options << QStringLiteral("--user") << HotelUser << QStringLiteral("--password") << HotelPassword;
        options << QStringLiteral("--auth-require-tls") << (AAuthRequiresTls ? QStringLiteral("yes") : QStringLiteral("no"));
        return options;
    }

    // SMTP sending at APeer for the interactive set (and, with ANonGui, the unattended one).
    void UseServer(const TNetPeer& APeer, TclClientTlsMode AMode, bool ANonGui = false)
    {
        const QString port = QString::number(APeer.Port());
        const QString mode = QString::number(int(AMode));
        Set(TSetting::hsMAPIType, QStringLiteral("2"));
        Set(TSetting::hsHost, QStringLiteral("127.0.0.1"));
        Set(TSetting::hsSMTPPort, port);
        Set(TSetting::hsEMailTLS, mode);
        Set(TSetting::hsEMailUseEHLO, QStringLiteral("1"));
        Set(TSetting::hsEmailUseSASL, QStringLiteral("0"));
        Set(TSetting::hsEmailFrom, QStringLiteral("desk@sea-view.test"));
        if (!ANonGui)
            return;
        Set(TSetting::hsHostNonGUI, QStringLiteral("127.0.0.1"));
        Set(TSetting::hsSMTPPortNonGUI, port);
        Set(TSetting::hsEMailTLSNonGUI, mode);
        Set(TSetting::hsEmailFromNonGUI, QStringLiteral("robot@sea-view.test"));
    }

    // The interactive set logs in with the hotel's own login.
    void UseHotelLogin()
    {
        Set(TSetting::hsAuthentication, QStringLiteral("1"));
        Set(TSetting::hsUserId, HotelUser);
        Set(TSetting::hsPassword, HotelPassword);
    }

    int MailLogRows() const { return Query(QStringLiteral("SELECT COUNT(*) FROM Maillog")).Value(0, 0).AsInteger(); }

    // The newest row: Result, ErrorMessage, SMTPServer, SMTPPort, SMTPUsername, SMTPPassword,
    // SMTPUseEHLO, SMTPUseSASL, SMTPTLSSSLMode, AttachmentFiles, FromAddress, ToAddress,
    // SMTPUseAuthentication, MailType, CCAddress.
    QStringList LastRow() const
    {
        const TDbResultSet rs = Query(QStringLiteral(
            "SELECT TOP 1 Result, ErrorMessage, SMTPServer, SMTPPort, SMTPUsername, ISNULL(SMTPPassword, ''), SMTPUseEHLO, "
            "SMTPUseSASL, SMTPTLSSSLMode, AttachmentFiles, FromAddress, ToAddress, SMTPUseAuthentication, MailType, CCAddress "
            "FROM Maillog ORDER BY MaillogID DESC"));
        QStringList row;
        for (int c = 0; c < 15; ++c)
            row << (rs.RowCount() ? rs.Value(0, c).AsString() : QString());
        return row;
    }

    // Whether any column of any mail-log row holds the text.
    bool AnyRowHolds(const QString& AText) const
    {
        for (const auto& row : Query(QStringLiteral("SELECT * FROM Maillog")).Rows)
            for (const TDbValue& value : row)
                if (!value.IsNull() && value.AsString().contains(AText))
                    return true;
        return false;
    }

    static QJsonObject Envelope(const TNetPeer& APeer, int AIndex = 1)
    {
        return QJsonDocument::fromJson(APeer.File(QStringLiteral("mail-%1.json").arg(AIndex))).object();
    }

private:
    std::unique_ptr<TScopedEnv> FCaFile;
};

// The mail settings and service mails: sender name and address, the SMTP login, line
// breaks, valid domains, the payment-capture and status-bar mails, the mail window's
// messages, and picture uploads over FTP with TLS.
#include "tests/Units/mail/MailSenderTestSupport.h"
#include "tests/support/SupportLoginFile.h"

#include "Platform/rtl/StringList.h"
#include "Units/foundation/StringCL.h"
#include "Units/customers/CustomerFX.h"
#include "Units/mail/MailCL.h"

#include <QJsonArray>
#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>
#include <gtest/gtest.h>

class MailSettingsTest : public TMailSenderTest {
protected:
    void GiveReceptionistMail()
    {
        Execute(QStringLiteral("UPDATE Personel SET EMailHotel = ' anna@sea-view.test ', EmailPassword = 'pw-anna-hotel', "
                               "EmailOffice365LoginUsername = 'anna@o365.test', EmailOffice365LoginPassword = 'pw-anna-o365' "
                               "WHERE UserIDNumber = %1")
                    .arg(Receptionist));
    }
    QString HotelName() const
    {
        return Query(QStringLiteral("SELECT LASTNAME FROM Customer WHERE CustomerNumber = %1").arg(Hotel)).Value(0, 0).AsString();
    }
    QString HotelMail() const
    {
        return Query(QStringLiteral("SELECT MailAddress FROM MailAddresses WHERE CustomerNumber = %1 AND MailAddressType = 0").arg(Hotel))
            .Value(0, 0)
            .AsString();
    }
    QString StaffName() const
    {
        const TDbResultSet rs =
            Query(QStringLiteral("SELECT FirstName, LastName FROM Personel WHERE UserIDNumber = %1").arg(Receptionist));
        return rs.Value(0, 0).AsString() + u' ' + rs.Value(0, 1).AsString();
    }
};

TEST_F(MailSettingsTest, LineBreaks)
{
    const struct {
        int Format;
        QString LineBreak;
    } cases[] = {{0, QStringLiteral("\r\n")}, {1, QStringLiteral("<br>")}, {2, QStringLiteral("\r\n")}, {3, QString()}, {-1, QString()}};
    for (const auto& c : cases)
        EXPECT_EQ(TMailCL::GetMailLinebreakCharacters(c.Format), c.LineBreak) << c.Format;
}

TEST_F(MailSettingsTest, SenderAndLogin)
{
    GiveReceptionistMail();
    Set(TSetting::hsUserId, HotelUser);
    Set(TSetting::hsPassword, HotelPassword);
    Set(TSetting::hsEMail, QStringLiteral("info@hotel.test"));
    Set(TSetting::hsHotelName, QStringLiteral("The Hotel"));
    struct TCase {
        const char* Name;
        bool StaffAddress, StaffName, Office365, Authentication;
        QString From, FromName, User, Password;
    } cases[] = {
        {"the hotel's", false, false, false, true, HotelMail(), HotelName(), HotelUser, HotelPassword},
        {"no authentication", false, false, false, false, HotelMail(), HotelName(), QString(), QString()},
        {"the staff's own", true, true, false, true, QStringLiteral("anna@sea-view.test"), StaffName(),
         QStringLiteral(" anna@sea-view.test "), QStringLiteral("pw-anna-hotel")},
        {"the staff's Office 365 login", true, false, true, false, QStringLiteral("anna@sea-view.test"), HotelName(),
         QStringLiteral("anna@o365.test"), QStringLiteral("pw-anna-o365")},
        {"the staff's, no authentication", true, false, false, false, QStringLiteral("anna@sea-view.test"), HotelName(), QString(),
         QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Set(TSetting::hsEmailUseStaffFromAddressIfExists, c.StaffAddress ? QStringLiteral("1") : QStringLiteral("0"));
        Set(TSetting::hsEmailUseStaffFirstLastNameAsFromName, c.StaffName ? QStringLiteral("1") : QStringLiteral("0"));
        Set(TSetting::hsEmailServerIsOffice365, c.Office365 ? QStringLiteral("1") : QStringLiteral("0"));
        Set(TSetting::hsAuthentication, c.Authentication ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(TMailCL::GetMailFromAddress(Hotel), c.From);
        EXPECT_EQ(TMailCL::GetMailFromName(Hotel), c.FromName);
        EXPECT_EQ(TMailCL::GetMailLoginUsername(Receptionist), c.User);
        EXPECT_EQ(TMailCL::GetMailLoginPassword(Receptionist), c.Password);
    }
    // The support login never mails under a staff member's address or name.
    {
        const QString supportPassword = QStringLiteral("X7Y8Z9W0");
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        TScopedEnv env("VELKADO_HOME", home.path());
        TScopedSupportLogin support(home.path(), QStringLiteral("HELPDESK"), supportPassword);
        const int department = Query(QStringLiteral("SELECT MIN(FK_Department) FROM PersonelDepartmentsXtab WHERE UserIDNumber = %1")
                                         .arg(Receptionist))
                                   .Value(0, 0)
                                   .AsInteger();
        Set(TSetting::hsEmailUseStaffFromAddressIfExists, QStringLiteral("1"));
        Set(TSetting::hsEmailUseStaffFirstLastNameAsFromName, QStringLiteral("1"));
        SignOut();
        ASSERT_EQ(GetLoginSMX().Login(TSelectorAreaFunctions::afExecReports, QStringLiteral("HELPDESK"), supportPassword, department,
                                      Hotel, 0, false),
                  TLoginError::erNone);
        ASSERT_TRUE(GetLoginSMX().IsMasterLogin());
        EXPECT_EQ(TMailCL::GetMailFromAddress(Hotel), HotelMail());
        EXPECT_EQ(TMailCL::GetMailFromName(Hotel), HotelName());
        SignOut();
        SignIn(Receptionist);
    }
    // Falling back: a customer without mail address and name gives the settings.
    Set(TSetting::hsEmailUseStaffFromAddressIfExists, QStringLiteral("0"));
    Set(TSetting::hsEmailUseStaffFirstLastNameAsFromName, QStringLiteral("0"));
    EXPECT_EQ(TMailCL::GetMailFromAddress(-5), QStringLiteral("info@hotel.test"));
    EXPECT_EQ(TMailCL::GetMailFromName(-5), QStringLiteral("The Hotel"));
    // Nobody signed in: no staff login.
    Set(TSetting::hsEmailUseStaffFromAddressIfExists, QStringLiteral("1"));
    SignOut();
    EXPECT_EQ(TMailCL::GetMailLoginUsername(Receptionist), QString());
}

TEST_F(MailSettingsTest, ValidDomainsAndSignature)
{
    std::unique_ptr<TStringList> domains;
    TMailCL::GetValidMailDomains(domains);
    ASSERT_TRUE(domains);
    EXPECT_EQ(domains->Count(), 1);
    EXPECT_EQ(domains->Strings(0), HotelMail().section(u'@', 1));
    Execute(QStringLiteral("INSERT INTO Signature (Signature, SignatureTextType, SignatureTitle, SignatureType) "
                           "VALUES ('<i>Anna</i>', 1, 'HTML', 5)"));
    Execute(QStringLiteral("INSERT INTO PersonnelSignatureXtab (FK_SignatureID, FK_UserIDNumber) VALUES (1, %1)").arg(Receptionist));
    Set(TSetting::hsMAPIFormat, QStringLiteral("0"));
    EXPECT_EQ(TMailCL::GetMailSignature(Receptionist, TMailType::mltReport), QString());
    Set(TSetting::hsMAPIFormat, QStringLiteral("1"));
    EXPECT_EQ(TMailCL::GetMailSignature(Receptionist, TMailType::mltReport), QStringLiteral("<i>Anna</i>"));
}

TEST_F(MailSettingsTest, ServiceMails)
{
    TNetPeer peer(QStringLiteral("smtp"), SmtpPeerOptions(QStringLiteral("starttls")));
    ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
    UseServer(peer, TclClientTlsMode::ctExplicit, true);
    TLogScope log;
    // No recipient for the hotel: nothing sent, nothing logged.
    TMailCL::SendCaptureFailMail(1001, 2, Hotel, 17, QStringLiteral("Card declined"));
    EXPECT_TRUE(peer.File(QStringLiteral("mail-1.eml")).isEmpty());
    EXPECT_TRUE(log.Log.Entries.empty());
    EXPECT_EQ(MailLogRows(), 0);

    Set(TSetting::hsMailToCheckout, QStringLiteral("checkout@sea-view.test"), Hotel);
    TMailCL::SendCaptureFailMail(1001, 2, Hotel, 17, QStringLiteral("Card declined"));
    const QJsonObject capture = ReadMail(peer.File(QStringLiteral("mail-1.eml")));
    EXPECT_EQ(capture[QStringLiteral("headers")][QStringLiteral("Subject")].toString(),
              QStringLiteral("Digital capture payment notification"));
    EXPECT_EQ(capture[QStringLiteral("headers")][QStringLiteral("To")].toString(), QStringLiteral("checkout@sea-view.test"));
    EXPECT_EQ(capture[QStringLiteral("parts")][0][QStringLiteral("text")].toString(),
              QStringLiteral("On hotel %1 at capture payment of reservation with reference 1001/2 \r\n\r\n"
                             "following problem occured: 17 - Card declined")
                  .arg(HotelName()));
    EXPECT_EQ(LastRow()[13], QString::number(int(TMailType::mltCapturePaymentError)));

    // The status bar's panels and the default printer, to the support address.
    Set(TSetting::hsLicenseHWDebugEmailAddress, QStringLiteral("support@velkado.test"));
    QStatusBar bar;
    new QLabel(QStringLiteral("User: RECEPTION"), &bar);
    new QLabel(QStringLiteral("Hotel: 1"), &bar);
    TMailCL::SendStatusBarInfoMail(Hotel, &bar);
    const QJsonObject info = ReadMail(peer.File(QStringLiteral("mail-2.eml")));
    EXPECT_EQ(info[QStringLiteral("headers")][QStringLiteral("Subject")].toString(), QStringLiteral("Velkado login information"));
    EXPECT_EQ(info[QStringLiteral("headers")][QStringLiteral("To")].toString(), QStringLiteral("support@velkado.test"));
    EXPECT_TRUE(info[QStringLiteral("parts")][0][QStringLiteral("text")].toString().startsWith(
        QStringLiteral("User: RECEPTION\r\nHotel: 1\r\nWindows Default Printer: ")));

    // A failing capture mail is logged, never raised.
    peer.Stop();
    log.Log.Entries.clear();
    EXPECT_NO_THROW(TMailCL::SendCaptureFailMail(1001, 2, Hotel, 17, QStringLiteral("Card declined")));
    EXPECT_EQ(LastRow()[0], QStringLiteral("FAILED"));
    EXPECT_TRUE(log.Log.Contains(LastRow()[1]));
}

TEST_F(MailSettingsTest, TheCaptureMailKeepsPerCentSignsOfItsTexts)
{
    TNetPeer peer(QStringLiteral("smtp"), SmtpPeerOptions(QStringLiteral("starttls")));
    ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
    UseServer(peer, TclClientTlsMode::ctExplicit, true);
    Set(TSetting::hsMailToCheckout, QStringLiteral("checkout@sea-view.test"), Hotel);
    Execute(QStringLiteral("UPDATE Customer SET LASTNAME = 'Sea %5 View' WHERE CustomerNumber = %1").arg(Hotel));
    TCustomerFX::ResetSharedHotels();
    TMailCL::SendCaptureFailMail(1001, 2, Hotel, 17, QStringLiteral("Limit %1 of 100% reached"));
    EXPECT_EQ(ReadMail(peer.File(QStringLiteral("mail-1.eml")))[QStringLiteral("parts")][0][QStringLiteral("text")].toString(),
              QStringLiteral("On hotel Sea %5 View at capture payment of reservation with reference 1001/2 \r\n\r\n"
                             "following problem occured: 17 - Limit %1 of 100% reached"));
}

TEST_F(MailSettingsTest, MailWindowMessages)
{
    QSignalSpy spy(&TVelkadomailAppMessages::Instance(), &TVelkadomailAppMessages::MailAppMessage);
    TMailCL::SendCreateDestroyFormMessage(TVelkadomailAppMessageSet::pmMailCreate);
    TMailCL::SendCreateDestroyFormMessage(TVelkadomailAppMessageSet::pmMailClose);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[0][0].value<TVelkadomailAppMessageSet>(), TVelkadomailAppMessageSet::pmMailCreate);
    EXPECT_EQ(spy[1][0].value<TVelkadomailAppMessageSet>(), TVelkadomailAppMessageSet::pmMailClose);
}

TEST_F(MailSettingsTest, PictureUploads)
{
    Execute(QStringLiteral("UPDATE Customer SET LASTNAME = 'Sea View' WHERE CustomerNumber = %1").arg(Hotel));
    TCustomerFX::ResetSharedHotels();
    QTemporaryDir folder;
    const QString picture = WriteFile(folder, QStringLiteral("local.jpg"), QByteArray(5000, 'p'));
    const QStringList login{QStringLiteral("--user"), QStringLiteral("pics"), QStringLiteral("--password"), QStringLiteral("pw-pics")};
    TNetPeer ftp(QStringLiteral("ftp"), QStringList{QStringLiteral("--tls"), QStringLiteral("explicit")} + login +
                                            TTestCertificates::PeerOptions(Certs().GoodCert(), Certs().GoodKey()));
    ASSERT_TRUE(ftp.Started()) << ftp.Error().toStdString();
    TScopedEnv host("VELKADO_PICTURES_HOST", "127.0.0.1");
    TScopedEnv port("VELKADO_PICTURES_PORT", QByteArray::number(ftp.Port()));
    TScopedEnv user("VELKADO_PICTURES_USER", "pics");
    TScopedEnv password("VELKADO_PICTURES_PASSWORD", "pw-pics");

    QString error;
    EXPECT_EQ(TMailCL::UploadImageGetURL(picture, QStringLiteral("C:\\pictures\\front door.jpg"), TOnlineImageType::oitHotel, error),
              QStringLiteral("https://127.0.0.1/pictures/Sea_View/Hotelpictures/front%20door.jpg"));
    EXPECT_EQ(error, QString());
    EXPECT_EQ(ftp.File(QStringLiteral("root/Sea_View/Hotelpictures/front door.jpg")), QByteArray(5000, 'p'));

    // A target named with a path of either kind, or of both, is stored under its last part.
    const struct {
        QString Target, Name;
    } targets[] = {{QStringLiteral("/home/anna/Pictures/pool.jpg"), QStringLiteral("pool.jpg")},
                   {QStringLiteral("C:\\pictures/2024\\bar.jpg"), QStringLiteral("bar.jpg")},
                   {QStringLiteral("../up.jpg"), QStringLiteral("up.jpg")}};
    for (const auto& t : targets) {
        EXPECT_EQ(TMailCL::UploadImageGetURL(picture, t.Target, TOnlineImageType::oitHotel, error),
                  QStringLiteral("https://127.0.0.1/pictures/Sea_View/Hotelpictures/") + t.Name)
            << t.Target.toStdString();
        EXPECT_EQ(ftp.File(QStringLiteral("root/Sea_View/Hotelpictures/") + t.Name), QByteArray(5000, 'p')) << t.Target.toStdString();
    }
    EXPECT_EQ(error, QString());
    // No file name at the end of the path.
    for (const QString& bad : {QStringLiteral("sub/"), QStringLiteral("C:\\pictures\\.."), QStringLiteral("bad\nname.jpg")})
        EXPECT_THROW(TMailCL::UploadImageGetURL(picture, bad, TOnlineImageType::oitRoomType, error), Exception) << bad.toStdString();

    // A refused file: no address, the reason in the message.
    TNetPeer readOnly(QStringLiteral("ftp"), QStringList{QStringLiteral("--tls"), QStringLiteral("explicit"), QStringLiteral("--perm"),
                                                         QStringLiteral("elrm")} +
                                                 login + TTestCertificates::PeerOptions(Certs().GoodCert(), Certs().GoodKey()));
    ASSERT_TRUE(readOnly.Started()) << readOnly.Error().toStdString();
    TScopedEnv readOnlyPort("VELKADO_PICTURES_PORT", QByteArray::number(readOnly.Port()));
    EXPECT_EQ(TMailCL::UploadImageGetURL(picture, QStringLiteral("front.jpg"), TOnlineImageType::oitHotel, error), QString());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(error.contains(QLatin1String("pw-pics")));

    // A server without TLS is refused before anything is sent.
    TNetPeer plain(QStringLiteral("ftp"), QStringList{QStringLiteral("--tls"), QStringLiteral("none")} + login);
    ASSERT_TRUE(plain.Started()) << plain.Error().toStdString();
    TScopedEnv plainPort("VELKADO_PICTURES_PORT", QByteArray::number(plain.Port()));
    EXPECT_THROW(TMailCL::UploadImageGetURL(picture, QStringLiteral("front.jpg"), TOnlineImageType::oitHotel, error), ENetError);
    EXPECT_FALSE(QDir(plain.Folder() + QStringLiteral("/root/Sea_View")).exists());
}

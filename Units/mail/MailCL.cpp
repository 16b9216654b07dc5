#include "Units/mail/MailCL.h"

#include "Platform/net/FtpClient.h"
#include "Platform/rtl/StringList.h"
#include "Units/data/BasicClient.h"
#include "Units/customers/CustomerFX.h"
#include "Units/customers/MailAddressesFX.h"
#include "Units/login/LoginSMX.h"
#include "Units/login/PersonnelFX.h"
#include "Units/mail/MailCommon.h"
#include "Units/mail/MailInstallation.h"
#include "Units/mail/MailSend.h"
#include "Units/mail/PersonnelSignatureMX.h"
#include "Units/settings/HotelSetupTX.h"

#include <QLabel>
#include <QPrinterInfo>
#include <QStatusBar>
#include <algorithm>
#include <optional>

namespace {

const QString CaptureFailMethod = QStringLiteral("TCommonSchedulerTask.SendCaptureFailMail");
constexpr int BodyFormatPlain = 0, BodyFormatHtml = 1, BodyFormatPlainToo = 2;
constexpr int PictureServerTimeoutMs = 60000;

// The signed-in user's number when the staff's own mail settings apply: someone is signed
// in, and not with the support login.
std::optional<int> StaffUser()
{
    TLoginSMX& login = GetLoginSMX();
    if (!login.SignedIn() || login.IsMasterLogin())
        return std::nullopt;
    return login.UserIDNumber();
}

int LoginHotel()
{
    return GetLoginSMX().HotelCustomerNumber();
}

// The SMTP login of the signed-in user: the staff's own (Office 365 login, or hotel mail
// address and password) or the hotel's.
// Nobody signed in: no hotel to read the settings of, and no login.
QString MailLogin(bool APassword)
{
    TLoginSMX& login = GetLoginSMX();
    if (!login.SignedIn())
        return QString();
    const int hotel = login.HotelCustomerNumber();
    if (THotelSetupTX::SettingBool(TSetting::hsEmailUseStaffFromAddressIfExists, hotel)) {
        const int user = login.UserIDNumber();
        if (THotelSetupTX::SettingBool(TSetting::hsEmailServerIsOffice365, hotel))
            return APassword ? TPersonnelFX::GetPersonnelEmailOffice365LoginPassword(user)
                             : TPersonnelFX::GetPersonnelEmailOffice365Loginusername(user);
        if (THotelSetupTX::SettingBool(TSetting::hsAuthentication, hotel))
            return APassword ? TPersonnelFX::GetPersonnelHotelEmailPassword(user)
                             : TPersonnelFX::GetPersonnelHotelEmailAddress(user);
        return QString();
    }
    if (!THotelSetupTX::SettingBool(TSetting::hsAuthentication, hotel))
        return QString();
    return THotelSetupTX::Setting(APassword ? TSetting::hsPassword : TSetting::hsUserId, hotel);
}

QString HotelNameOfCustomer(int AHotelCustomerNumber)
{
    const Variant name = TCustomerFX::SharedHotels()->Client()->Lookup(
        VelkadoDef->Customer()->CustomerNumber(), Variant(AHotelCustomerNumber), VelkadoDef->Customer()->LASTNAME());
    return name.IsNull() || name.IsEmpty() ? QString() : name.AsString();
}

}   // namespace

QString TMailCL::GetMailFromAddress(int AHotelCustomerNumber)
{
    QString result;
    if (const std::optional<int> user = StaffUser();
        user && THotelSetupTX::SettingBool(TSetting::hsEmailUseStaffFromAddressIfExists, LoginHotel()))
        result = TPersonnelFX::GetPersonnelHotelEmailAddress(*user).trimmed();
    if (result.isEmpty())
        result = TMailAddressesFX::GetMailAddress(AHotelCustomerNumber, TMailAddressType::maDefaultMail);
    if (result.isEmpty())
        result = THotelSetupTX::Setting(TSetting::hsEMail, LoginHotel());
    return result;
}

QString TMailCL::GetMailFromName(int AHotelCustomerNumber)
{
    QString result;
    if (const std::optional<int> user = StaffUser();
        user && THotelSetupTX::SettingBool(TSetting::hsEmailUseStaffFirstLastNameAsFromName, LoginHotel()))
        result = TPersonnelFX::GetPersonnelFullNameFromLogin(*user).trimmed();
    if (result.isEmpty())
        result = TCustomerFX::GetLastName(AHotelCustomerNumber);
    if (result.isEmpty())
        result = THotelSetupTX::Setting(TSetting::hsHotelName, LoginHotel());
    return result;
}

void TMailCL::SetMailFromNameAndAddress(int AHotelCustomerNumber, QString& AFromName, QString& AFromAddress)
{
    AFromName = GetMailFromName(AHotelCustomerNumber);
    AFromAddress = GetMailFromAddress(AHotelCustomerNumber);
}

QString TMailCL::GetMailLoginUsername(int)
{
    return MailLogin(false);
}

QString TMailCL::GetMailLoginPassword(int)
{
    return MailLogin(true);
}

QString TMailCL::GetMailSignature(int AUserIDNumber, TMailType AMailtype)
{
    return TPersonnelSignatureMX::GetSignature(AUserIDNumber, THotelSetupTX::SettingInt(TSetting::hsMAPIFormat, LoginHotel()),
                                               AMailtype);
}

QString TMailCL::GetMailLinebreakCharacters(int ABodyFormat)
{
    switch (ABodyFormat) {
    case BodyFormatPlain:
    case BodyFormatPlainToo:
        return QStringLiteral("\r\n");
    case BodyFormatHtml:
        return QStringLiteral("<br>");
    default:
        return QString();
    }
}

void TMailCL::GetValidMailDomains(std::unique_ptr<TStringList>& ADomainList)
{
    if (!ADomainList)
        ADomainList = std::make_unique<TStringList>();
    ADomainList->Clear();
    TMailAddressesFX fx;
    fx.SelectForValidMailDomains({});
    fx.Open();
    for (fx.First(); !fx.Eof(); fx.Next()) {
        const QString domain = fx.Fields(0)->AsString();
        if (ADomainList->IndexOf(domain) < 0)
            ADomainList->Add(domain);
    }
}

void TMailCL::SendCaptureFailMail(int AReferenceNumber, int AGuestNumber, int AHcn, int AErrorCode, const QString& AErrorText)
{
    QString errorMsg;
    try {
        const QString recipient = THotelSetupTX::Setting(TSetting::hsMailToCheckout, AHcn);
        // One substitution for all five: a chained arg would read a per cent sign of the hotel's
        // name or of the error text as a further place to fill.
        const QString body = QStringLiteral("On hotel %1 at capture payment of reservation with reference %2/%3 \r\n\r\n"
                                            "following problem occured: %4 - %5")
                                 .arg(HotelNameOfCustomer(AHcn), QString::number(AReferenceNumber), QString::number(AGuestNumber),
                                      QString::number(AErrorCode), AErrorText);
        if (recipient.isEmpty())
            return;
        TMailSender sender(nullptr, nullptr);
        sender.SetSubject(QStringLiteral("Digital capture payment notification"));
        sender.SetBody(body);
        sender.SetToAddress(recipient);
        sender.SetFromAddress(GetMailFromAddress(AHcn));
        sender.SendSMTPMail(errorMsg, TMailType::mltCapturePaymentError, false, TRwMAPIBodyFormat::fmtPlainText);
        if (!errorMsg.isEmpty())
            mail::LogLine(TLogEntryType::letError, CaptureFailMethod, errorMsg);
    } catch (const std::exception& e) {
        if (TAbstractLogBase* log = ProcessLog())
            log->Add(TLogEntryType::letError, CaptureFailMethod, QString(), QStringLiteral("ErrorMsg;ExcMsg"),
                     TConstArray{TLogValue(errorMsg), TLogValue(ExceptionMessage(e))}, TParamPrintStyle::ppsBasic);
    }
}

void TMailCL::SendStatusBarInfoMail(int AHotelCustomerNumber, QStatusBar* AStatusBar)
{
    const QString lineBreak = GetMailLinebreakCharacters(THotelSetupTX::SettingInt(TSetting::hsMAPIFormat, LoginHotel()));
    QStringList panels;
    if (AStatusBar)
        for (const QLabel* panel : AStatusBar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            panels << panel->text();
    TMailSender sender(nullptr, nullptr);
    sender.SetFromName(GetMailFromName(AHotelCustomerNumber));
    sender.SetFromAddress(GetMailFromAddress(AHotelCustomerNumber));
    sender.SetToAddress(THotelSetupTX::Setting(TSetting::hsLicenseHWDebugEmailAddress, LoginHotel()));
    sender.SetSubject(QStringLiteral("Velkado login information"));
    sender.SetBody(panels.join(lineBreak) + lineBreak + QStringLiteral("Windows Default Printer: ") +
                   QPrinterInfo::defaultPrinterName());
    QString errorMsg;
    sender.SendSMTPMail(errorMsg, TMailType::mltGeneral, true, TRwMAPIBodyFormat::fmtPlainText);
}

void TMailCL::SendCreateDestroyFormMessage(TVelkadomailAppMessageSet AValue)
{
    emit TVelkadomailAppMessages::Instance().MailAppMessage(AValue);
}

QString TMailCL::UploadImageGetURL(const QString& ASrcFilename, const QString& ATargetFilename, TOnlineImageType AMailImageType,
                                   QString& AErrMessage)
{
    // The target may be named with a path of either kind.
    const QString fileName = ATargetFilename.mid(
        std::max(ATargetFilename.lastIndexOf(QLatin1Char('\\')), ATargetFilename.lastIndexOf(QLatin1Char('/'))) + 1);
    if (!net::IsPlainPathSegment(fileName))
        throw EArgumentException(QStringLiteral("TMailCL.UploadImageGetURL: \"%1\" is no plain file name.").arg(ATargetFilename));
    const mail::TPictureServer picture = mail::PictureServer();
    if (picture.Host.isEmpty())
        throw ENetError(QStringLiteral("The picture server is not set up (VELKADO_PICTURES_HOST, or Host in [Pictures] of %1).")
                            .arg(QStringLiteral("VelkadoDb.ini")),
                        TNetErrorKind::nekRefused);
    const QString hotelFolder =
        TCustomerFX::GetHotelNameFromHotelNumber(GetLoginSMX().HotelNumber()).replace(QLatin1Char(' '), QLatin1Char('_'));
    const QStringList folder{hotelFolder, OnlineImageFolders[static_cast<size_t>(AMailImageType)]};
    QString url = QStringLiteral("https://%1/pictures/%2/%3").arg(net::UrlHost(picture.Host), net::UrlSegment(folder[0]),
                                                                   net::UrlSegment(folder[1]));
    const TFtpServer server{picture.Host, picture.Port, picture.User, picture.Password, PictureServerTimeoutMs, mail::TlsOptions()};
    try {
        net::FtpsUpload(server, folder, fileName, ASrcFilename);
        url += QLatin1Char('/') + net::UrlSegment(fileName);
    } catch (const EFtpUploadError& e) {
        url.clear();
        AErrMessage = net::MaskSecrets(e.Message(), {picture.Password});
    }
    return url;
}

TVelkadomailAppMessages& TVelkadomailAppMessages::Instance()
{
    static TVelkadomailAppMessages hub;
    return hub;
}

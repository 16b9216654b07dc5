// TMailSender's SMTP route.
#include "Units/mail/MailSend.h"

#include "Platform/net/SmtpClient.h"
#include "Units/foundation/FileCL.h"
#include "Units/foundation/MadExceptDebugHandler.h"
#include "Units/foundation/StringCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/login/PersonnelFX.h"
#include "Units/mail/MailCL.h"
#include "Units/mail/MailCommon.h"
#include "Units/mail/MailInstallation.h"
#include "Units/mail/MailSendSupport.h"
#include "Units/mail/MaillogFX.h"
#include "Units/settings/HotelSetupKL.h"
#include "Units/settings/HotelSetupTX.h"

namespace {

const QString SendMethod = QStringLiteral("TMailSender.SendSMTPMail");
const QString MaillogStateName = QStringLiteral("TMailSender.SendSMTPMail - Maillog");
// hsMAPIFormat: the body's format.
constexpr int MapiFormatPlain = 0, MapiFormatHtml = 1, MapiFormatPlainToo = 2;
// Office 365 takes mail on the submission port with STARTTLS.
constexpr int Office365Port = 587;
constexpr int SmtpTimeoutMs = 60000;

TSmtpTls SmtpTls(TclClientTlsMode AMode)
{
    switch (AMode) {
    case TclClientTlsMode::ctAutomatic:
        return TSmtpTls::stStartTlsIfOffered;
    case TclClientTlsMode::ctImplicit:
        return TSmtpTls::stImplicit;
    case TclClientTlsMode::ctExplicit:
        return TSmtpTls::stStartTlsRequired;
    default:
        return TSmtpTls::stNone;
    }
}

// The server of one route with the log record's view of it.
struct TRoute {
    TSmtpServer Server;
    TclClientTlsMode TlsMode = TclClientTlsMode::ctNone;
    TSetting TlsSetting = TSetting::hsEMailTLS;
    bool UseAuthentication = false;
    bool UseEHLO = false;
    bool UseSASL = false;
};

TRoute GuiRoute(int AHotel, int AUserIDNumber, bool AOffice365)
{
    TRoute route;
    route.Server.Host = THotelSetupTX::Setting(TSetting::hsHost, AHotel).trimmed();
    route.Server.Port = THotelSetupTX::SettingInt(TSetting::hsSMTPPort, AHotel);
    route.Server.UserName = TMailCL::GetMailLoginUsername(AUserIDNumber);
    route.Server.Password = TMailCL::GetMailLoginPassword(AUserIDNumber);
    route.UseAuthentication = THotelSetupTX::SettingBool(TSetting::hsAuthentication, AHotel);
    if (AOffice365) {
        route.Server.Port = Office365Port;
        route.TlsMode = TclClientTlsMode::ctExplicit;
    } else {
        route.UseEHLO = THotelSetupTX::SettingBool(TSetting::hsEMailUseEHLO, AHotel);
        route.UseSASL = THotelSetupTX::SettingBool(TSetting::hsEmailUseSASL, AHotel);
        route.TlsMode = static_cast<TclClientTlsMode>(THotelSetupTX::SettingInt(TSetting::hsEMailTLS, AHotel));
    }
    return route;
}

TRoute NonGuiRoute(int AHotel, const QString& AHost, const QString& AUserId, const QString& APassword)
{
    TRoute route;
    route.TlsSetting = TSetting::hsEMailTLSNonGUI;
    route.Server.Host = AHost.trimmed();
    if (route.Server.Host.isEmpty())
        route.Server.Host = THotelSetupTX::Setting(TSetting::hsHostNonGUI, AHotel).trimmed();
    if (route.Server.Host.isEmpty())
        route.Server.Host = THotelSetupTX::Setting(TSetting::hsHost, AHotel).trimmed();
    route.Server.Port = THotelSetupTX::SettingInt(TSetting::hsSMTPPortNonGUI, AHotel);
    route.UseAuthentication = THotelSetupTX::SettingBool(TSetting::hsAuthenticationNonGUI, AHotel);
    if (route.UseAuthentication) {
        route.Server.UserName = !AUserId.isEmpty() ? AUserId : THotelSetupTX::Setting(TSetting::hsUserIdNonGUI, AHotel);
        route.Server.Password = !APassword.isEmpty() ? APassword : THotelSetupTX::Setting(TSetting::hsPasswordNonGUI, AHotel);
    }
    route.UseEHLO = THotelSetupTX::SettingBool(TSetting::hsEMailUseEHLONonGUI, AHotel);
    route.UseSASL = THotelSetupTX::SettingBool(TSetting::hsEmailUseSASLNonGUI, AHotel);
    route.TlsMode = static_cast<TclClientTlsMode>(THotelSetupTX::SettingInt(TSetting::hsEMailTLSNonGUI, AHotel));
    return route;
}

// The note of a missing attachment, after what AErrorMessage holds.
void AddMissingNote(QString& AErrorMessage, const QString& AFileName)
{
    if (!AErrorMessage.isEmpty())
        AErrorMessage += QStringLiteral("\n\r");
    AErrorMessage += QStringLiteral("Filename: ") + AFileName + QStringLiteral(" do not exists.\n\r") +
                     QStringLiteral("File is NOT sent, but the remainder of the mail IS sent");
}

}   // namespace

bool TMailSender::SendSMTPMail(QString& aErrorMessage, TMailType aMailType, bool aUseGUI, TRwMAPIBodyFormat aRwMAPIBodyFormat)
{
    aErrorMessage.clear();
    TLoginSMX& login = GetLoginSMX();
    const int loginHotel = login.HotelCustomerNumber();
    const int senderHotel = FHotelCustomerNumber >= 1 ? FHotelCustomerNumber : loginHotel;
    const int mapiFormat = THotelSetupTX::SettingInt(TSetting::hsMAPIFormat, loginHotel);
    if (aRwMAPIBodyFormat == TRwMAPIBodyFormat::fmtPlainText && mapiFormat == MapiFormatHtml &&
        !FBody.contains(QLatin1String("html")))
        FBody = HTMLEncode(FBody);
    const bool htmlBody = aRwMAPIBodyFormat == TRwMAPIBodyFormat::fmtHTML || mapiFormat == MapiFormatHtml;

    if (THotelSetupTX::SettingBool(TSetting::hsEmailExchangeWSEnabled, loginHotel)) {
        TVelkadoMailParams params = MailParams(aMailType);
        params.LoginHotelCustomerNumber = loginHotel;
        params.LoginUserIDNumber = login.UserIDNumber();
        SendExchangeWSMail(params, htmlBody);
        aErrorMessage = params.ErrorMessage;
        return aErrorMessage.isEmpty();
    }

    const bool office365 = THotelSetupTX::SettingBool(TSetting::hsEmailServerIsOffice365, loginHotel);
    if (FFromAddress.trimmed().isEmpty())
        FFromAddress = THotelSetupTX::Setting(aUseGUI ? TSetting::hsEmailFrom : TSetting::hsEmailFromNonGUI, senderHotel);
    if (aUseGUI && THotelSetupTX::SettingBool(TSetting::hsEmailUseStaffFromAddressIfExists, loginHotel)) {
        const int user = login.UserIDNumber();
        const QString staff = office365 ? TPersonnelFX::GetPersonnelEmailOffice365Loginusername(user)
                                        : TPersonnelFX::GetPersonnelHotelEmailAddress(user);
        if (!staff.isEmpty())
            FFromAddress = staff;
    }
    if (FFromAddress.trimmed().isEmpty() || FToAddress.trimmed().isEmpty()) {
        if (!aErrorMessage.isEmpty())
            aErrorMessage += QStringLiteral("\r\n");
        aErrorMessage += QStringLiteral("Both To and From address must be filled in\r\nTo address is \"") + FToAddress +
                         QStringLiteral("\"\r\nFrom address is: \"") + FFromAddress + QLatin1Char('"');
        return false;
    }

    TMaillogRecord record = mail::LogRecordOf(MailParams(aMailType));

    TMailMessage message;
    for (const QString& entry : mail::AttachmentEntries(FAttachmentFileName)) {
        const QString fileName = TString::StripQuotationMarks(entry);
        if (TFileCL::FileExists(fileName))
            message.Attachments << mail::FileAttachment(fileName);
        else
            AddMissingNote(aErrorMessage, fileName);
    }
    if (aRwMAPIBodyFormat == TRwMAPIBodyFormat::fmtHTML || mapiFormat == MapiFormatHtml)
        message.BodyContentType = mail::BodyContentType(TRwMAPIBodyFormat::fmtHTML);
    else if (mapiFormat == MapiFormatPlain || mapiFormat == MapiFormatPlainToo)
        message.BodyContentType = mail::BodyContentType(TRwMAPIBodyFormat::fmtPlainText);
    else
        message.BodyContentType.clear();
    message.Body = FBody;
    message.Subject = FSubject;

    const TRoute route = aUseGUI ? GuiRoute(loginHotel, login.UserIDNumber(), office365)
                                 : NonGuiRoute(loginHotel, FHost, FUserId, FPassword);
    TSmtpServer server = route.Server;
    server.Tls = SmtpTls(route.TlsMode);
    server.TimeoutMs = SmtpTimeoutMs;
    server.TlsOptions = mail::TlsOptions();
    record.SMTPServer = server.Host;
    record.SMTPPort = server.Port;
    record.SMTPUsername = server.UserName;
    record.SMTPUseAuthentication = route.UseAuthentication;
    record.SMTPUseEHLO = route.UseEHLO;
    record.SMTPUseSASL = route.UseSASL;
    record.SMTPTLSSSLMode = static_cast<int>(route.TlsMode);

    const QString notes = aErrorMessage;
    try {
        if (office365) {
            message.From = mail::ParseAddress(FFromAddress);
        } else {
            message.From = {FFromName, FFromAddress.trimmed()};
            message.ReplyTo = {{QString(), FFromAddress.trimmed()}};
        }
        message.To = mail::ParseAddressList(FToAddress);
        message.Cc = mail::ParseAddressList(FCcToAddress);
        message.Bcc = mail::ParseAddressList(FBccToAddress);
        if (TSmtpClient::RefusesPlainLogin(server))
            throw ENetError(QStringLiteral("The login to the mail server %1 would cross the network without TLS. Set %2 to TLS "
                                           "(automatic, implicit or explicit), or send through a mail server on this computer.")
                                .arg(server.Host, SettingName(route.TlsSetting)),
                            TNetErrorKind::nekRefused);
        TSmtpClient client;
        if (aUseGUI)
            client.OnVerifyServer = [this](const QString& AText, int ACode) {
                bool verified = ACode == 0;
                clSmtpVerifyServer(AText, ACode, verified);
            };
        client.Send(server, message.From.Address, message);
        record.Result = TMaillogFX::ResultSuccess;
        aErrorMessage = notes;
    } catch (const std::exception& e) {
        aErrorMessage = net::MaskSecrets(ExceptionMessage(e), {server.Password});
        record.Result = TMaillogFX::ResultFailed;
        record.ErrorMessage = aErrorMessage;
        mail::LogLine(TLogEntryType::letError, SendMethod, aErrorMessage);
        TMadExceptDebugHandler::InvokeSilently(Exception(aErrorMessage));
        if (aUseGUI && WindowHooks().ShowError)
            WindowHooks().ShowError(QStringLiteral("Error when sending e-mail:\r\n") + aErrorMessage);
    }
    TMaillogFX::AddInOwnState(MaillogStateName, record);
    return record.Result == TMaillogFX::ResultSuccess;
}

void TMailSender::clSmtpVerifyServer(const QString& AStatusText, int, bool&)
{
    if (!AStatusText.trimmed().isEmpty())
        mail::LogLine(TLogEntryType::letInfo, QStringLiteral("TMailSender.clSmtpVerifyServer"), AStatusText);
}

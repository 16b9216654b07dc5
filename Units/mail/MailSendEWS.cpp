// TMailSender's web-service route: the mail server's web service with an OAuth 2 token,
// always with the NonGUI settings.
#include "Units/mail/MailSend.h"

#include "Platform/net/ExchangeWebService.h"
#include "Platform/net/MailMessage.h"
#include "Units/foundation/MadExceptDebugHandler.h"
#include "Units/foundation/StringCL.h"
#include "Units/login/PersonnelFX.h"
#include "Units/mail/MailCommon.h"
#include "Units/mail/MailInstallation.h"
#include "Units/mail/MailSendSupport.h"
#include "Units/mail/MaillogFX.h"
#include "Units/settings/HotelSetupTX.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString EwsMethod = QStringLiteral("TVelkadoMailCX.SendMailEWS");
const QString MaillogStateName = QStringLiteral("TMailSender.SendExchangeWSMail");
constexpr int MSecsPerSecond = 1000;

QByteArray ReadAttachment(const QString& AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("The attachment \"%1\" cannot be read: %2").arg(AFileName, file.errorString()));
    return file.readAll();
}

}   // namespace

void TMailSender::SendExchangeWSMail(TVelkadoMailParams& AParams, bool ABodyIsHtml)
{
    const int hotel = AParams.LoginHotelCustomerNumber;
    if (!THotelSetupTX::SettingBool(TSetting::hsEmailExchangeWSEnabled, hotel))
        return;
    QString kept;
    TEwsSettings settings;
    settings.TimeoutMs = THotelSetupTX::SettingInt(TSetting::hsEmailExchangeWSOAuth2SendTimeOutNonGUI, hotel) * MSecsPerSecond;
    settings.ServiceUrl = THotelSetupTX::Setting(TSetting::hsEmailExchangeWSOAuth2ServiceURLNonGUI, hotel).trimmed();
    settings.GrantType = static_cast<TOAuthGrantType>(THotelSetupTX::SettingInt(TSetting::hsEmailExchangeWSOAuth2GrantTypeNonGUI, hotel));
    settings.ClientId = THotelSetupTX::Setting(TSetting::hsEmailExchangeWSOAuth2ApplicationClientIDNonGUI, hotel);
    settings.ClientSecret = THotelSetupTX::Setting(TSetting::hsEmailExchangeWSOAuth2ClientSecretNonGUI, hotel);
    settings.RedirectUri = THotelSetupTX::Setting(TSetting::hsEmailExchangeWSOAuth2RedirectURINonGUI, hotel);
    settings.AuthEndpoint = THotelSetupTX::Setting(TSetting::hsEmailExchangeWSOAuth2AuthEndpointNonGUI, hotel);
    settings.TokenEndpoint = THotelSetupTX::Setting(TSetting::hsEmailExchangeWSOAuth2TokenEndpointNonGUI, hotel).trimmed();
    settings.Scope = THotelSetupTX::Setting(TSetting::hsEmailExchangeWSOAuth2ScopeNonGUI, hotel);
    settings.Mailbox = AParams.FromAddress.trimmed();
    settings.TlsOptions = mail::TlsOptions();
    if (settings.GrantType == TOAuthGrantType::gtPassword) {
        settings.UserName = TPersonnelFX::GetPersonnelEmailOffice365Loginusername(AParams.LoginUserIDNumber);
        if (settings.UserName.isEmpty())
            settings.UserName = THotelSetupTX::Setting(TSetting::hsUserId, hotel);
        settings.Password = TPersonnelFX::GetPersonnelEmailOffice365LoginPassword(AParams.LoginUserIDNumber);
        if (settings.Password.isEmpty())
            settings.Password = THotelSetupTX::Setting(TSetting::hsPassword, hotel);
        settings.Mailbox = settings.UserName;
    }

    TMaillogRecord record = mail::LogRecordOf(AParams);

    TEwsSession session(settings);
    try {
        session.Activate();
    } catch (const std::exception& e) {
        // The failed sign-in is an attempt too; its row is written before the error goes on.
        record.Result = TMaillogFX::ResultFailed;
        record.ErrorMessage = ExceptionMessage(e);
        try {
            TMaillogFX::AddInOwnState(MaillogStateName, record);
        } catch (const std::exception& logFailure) {
            mail::LogLine(TLogEntryType::letError, MaillogStateName, ExceptionMessage(logFailure));
        }
        throw;
    }
    try {
        QStringList to;
        for (const TMailAddress& address : mail::ParseAddressList(AParams.ToAddress))
            to << mail::EnvelopeAddress(address.Address);
        TEwsItemId item = session.CreateDraft(AParams.Subject, AParams.Body, ABodyIsHtml, to);
        kept = QStringLiteral("%1: Successfully logged on. Exchange version: %2Default store: %3")
                   .arg(EwsMethod, session.ServerDescription(), session.DefaultStoreName());
        mail::LogLine(TLogEntryType::letInfo, EwsMethod,
                      QStringLiteral("Successfully logged on.\r\nExchange version: %1\r\nDefault store: %2")
                          .arg(session.ServerDescription(), session.DefaultStoreName()));
        for (const QString& entry : mail::AttachmentEntries(AParams.AttachmentFilenames)) {
            const QString fileName = TString::StripQuotationMarks(entry);
            item = session.AddFileAttachment(item, QFileInfo(fileName).fileName(), ReadAttachment(fileName));
        }
        session.Send(item);
        record.Result = TMaillogFX::ResultSuccess;
        AParams.ErrorMessage.clear();
    } catch (const std::exception& e) {
        AParams.ErrorMessage = ExceptionMessage(e);
        record.Result = TMaillogFX::ResultFailed;
        record.ErrorMessage = kept + QStringLiteral("\r\n") + AParams.ErrorMessage;
        TMadExceptDebugHandler::InvokeSilently(e, kept);
    }
    TMaillogFX::AddInOwnState(MaillogStateName, record);
}

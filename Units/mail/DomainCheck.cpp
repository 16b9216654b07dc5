#include "Units/mail/DomainCheck.h"

#include "Platform/net/DnsClient.h"
#include "Units/login/LoginSMX.h"
#include "Units/output/OutputTL.h"
#include "Units/settings/HotelSetupTX.h"

#include <atomic>
#include <optional>

namespace {

std::atomic<quint16> DnsPortOverride{0};

struct TCopySettings {
    TSetting Switch;
    TSetting Address;
};

std::optional<TCopySettings> CopySettingsOf(TDocumentType AType)
{
    switch (AType) {
    case TDocumentType::dtLetter:
        return TCopySettings{TSetting::hsCopyNewsLetters, TSetting::hsCopyNewsLettersAddress};
    case TDocumentType::dtConfirmation:
        return TCopySettings{TSetting::hsCopyConfirmations, TSetting::hsCopyConfirmationsAddress};
    case TDocumentType::dtOwnerSettlement:
        return TCopySettings{TSetting::hsCopyOwnerSettlements, TSetting::hsCopyOwnerSettlementsAddress};
    case TDocumentType::dtInvoice:
    case TDocumentType::dtRoom:
        return TCopySettings{TSetting::hsCopyInvoices, TSetting::hsCopyInvoicesAddress};
    case TDocumentType::dtConfirmationOnline:
        return TCopySettings{TSetting::hsOnlineCopyConfirmations, TSetting::hsOnlineCopyConfirmationsAddress};
    default:
        return std::nullopt;
    }
}

QString Normalised(const QString& AList)
{
    QString text = AList.trimmed();
    while (text.contains(QLatin1String(" ;")))
        text.replace(QLatin1String(" ;"), QLatin1String(";"));
    text.replace(QLatin1String("; "), QLatin1String(";"));
    text.replace(QLatin1String(";;"), QLatin1String(";"));
    return text;
}

}   // namespace

bool TDomainCheck::DomainIsValid(const QString& aMailAddress)
{
    const int hotel = GetLoginSMX().HotelCustomerNumber();
    if (!THotelSetupTX::SettingBool(TSetting::hsValidateDomain, hotel))
        return true;
    if (aMailAddress.isEmpty())
        return false;
    const QString first = Normalised(aMailAddress).section(QLatin1Char(';'), 0, 0);
    const int at = first.indexOf(QLatin1Char('@'));
    if (at < 0)
        return false;
    const QString domain = first.mid(at + 1);
    return domain.contains(QLatin1Char('.')) && MailDomainIsValid(domain);
}

bool TDomainCheck::MailDomainIsValid(const QString& AMailAddress)
{
    const quint16 port = DnsPortOverride.load();
    const TDnsServer server{THotelSetupTX::Setting(TSetting::hsDefaultDNSServer, GetLoginSMX().HotelCustomerNumber()).trimmed(),
                            port ? port : DnsPort, DnsTimeoutMs};
    QStringList exchanges;
    try {
        if (!server.Host.isEmpty())
            net::QueryMx(server, AMailAddress, exchanges);
    } catch (const ENetError&) {
        // What was read before the failure counts.
    }
    return !exchanges.isEmpty();
}

QString TDomainCheck::SecurityMail(TDocumentType aDocumentType, int AHotelCustomerNumber)
{
    const std::optional<TCopySettings> copy = CopySettingsOf(aDocumentType);
    if (!copy || !THotelSetupTX::SettingBool(copy->Switch, AHotelCustomerNumber))
        return QString();
    const QString address = THotelSetupTX::Setting(copy->Address, AHotelCustomerNumber);
    return DomainIsValid(address) ? address : QString();
}

void TDomainCheck::SetDnsPortForTests(quint16 APort)
{
    DnsPortOverride.store(APort);
}

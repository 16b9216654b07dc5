#include "Units/settings/MailServer.h"

#include "Units/data/Context.h"
#include "Units/settings/HotelSetupTX.h"

#include <memory>

namespace {

const QString MailServerComponentName = QStringLiteral("THotelSetupTX_MailServerAuth");

// The settings of one set, in the order of TMailServerAuth's fields.
struct TMailServerSettings {
    TSetting Host, UseAuthentication, UserId, Password, FromName, ClientTlsMode, UseEHLO, UseSASL;
};

const TMailServerSettings GuiSettings{TSetting::hsHost,        TSetting::hsAuthentication, TSetting::hsUserId,
                                      TSetting::hsPassword,    TSetting::hsEmailFrom,      TSetting::hsEMailTLS,
                                      TSetting::hsEMailUseEHLO, TSetting::hsEmailUseSASL};
const TMailServerSettings NoGuiSettings{TSetting::hsHostNonGUI,        TSetting::hsAuthenticationNonGUI,
                                        TSetting::hsUserIdNonGUI,      TSetting::hsPasswordNonGUI,
                                        TSetting::hsEmailFromNonGUI,   TSetting::hsEMailTLSNonGUI,
                                        TSetting::hsEMailUseEHLONonGUI, TSetting::hsEmailUseSASLNonGUI};

// Every field but the host, which the caller has read.
void ReadRest(const TMailServerSettings& ASettings, TMailServerAuth& AAuth)
{
    AAuth.UseAuthentication = THotelSetupTX::SettingBool(ASettings.UseAuthentication);
    AAuth.UserId = THotelSetupTX::Setting(ASettings.UserId);
    AAuth.Password = THotelSetupTX::Setting(ASettings.Password);
    AAuth.ClientTlsMode = THotelSetupTX::SettingInt(ASettings.ClientTlsMode);
    AAuth.UseEHLO = THotelSetupTX::SettingBool(ASettings.UseEHLO);
    AAuth.UseSASL = THotelSetupTX::SettingBool(ASettings.UseSASL);
    const QString from = THotelSetupTX::Setting(ASettings.FromName);
    if (!from.isEmpty())
        AAuth.FromName = from;
}

}   // namespace

TMailServerAuth TMailServer::Gui()
{
    std::lock_guard guard(FLock);
    if (!FLoadedGui) {
        FGui.Host = THotelSetupTX::Setting(GuiSettings.Host);
        ReadRest(GuiSettings, FGui);
        FLoadedGui = true;
    }
    return FGui;
}

TMailServerAuth TMailServer::NoGui()
{
    {
        std::lock_guard guard(FLock);
        if (!FLoadedNoGui) {
            FNoGui.Host = THotelSetupTX::Setting(NoGuiSettings.Host);
            FHostNoGuiExist = !FNoGui.Host.isEmpty();
            if (FHostNoGuiExist)
                ReadRest(NoGuiSettings, FNoGui);
            FLoadedNoGui = true;
        }
        if (FHostNoGuiExist)
            return FNoGui;
    }
    return Gui();
}

TMailServer& GetMailServer()
{
    static std::mutex lock;
    std::lock_guard guard(lock);
    if (auto* existing = dynamic_cast<TMailServer*>(Nexus().FindComponent(MailServerComponentName)))
        return *existing;
    auto created = std::make_unique<TMailServer>();
    created->SetName(MailServerComponentName);
    return static_cast<TMailServer&>(*Nexus().InsertComponent(MailServerComponentName, std::move(created)));
}

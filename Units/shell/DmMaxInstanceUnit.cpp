#include "Units/shell/DmMaxInstanceUnit.h"

#include "Platform/os/Registry.h"
#include "Units/data/SystemMX.h"
#include "Units/login/LoginSMX.h"
#include "Units/settings/HotelSetupTX.h"

#include <array>

const QString TDmMaxInstance::ApplicationSubKey = QStringLiteral("Reports\\Application");
const QString TDmMaxInstance::ReportsSubKey = QStringLiteral("Reports");

namespace {

TDmMaxInstance* SharedModule = nullptr;

// The default (unnamed) value of a subkey holds a handle.
const QString DefaultValue;

QString ReadHandle(const QString& ASubKey)
{
    return os::TRegistry().ReadString(TDmMaxInstance::TerminalKey() + '\\' + ASubKey, DefaultValue);
}

void WriteHandle(const QString& ASubKey, const QString& AHandle)
{
    os::TRegistry().WriteString(TDmMaxInstance::TerminalKey() + '\\' + ASubKey, DefaultValue, AHandle);
}

}   // namespace

TDmMaxInstance::TDmMaxInstance(TComponent* AOwner)
    : TComponent(AOwner), FMaxInstance(std::make_unique<os::TMaxInstance>())
{
    SharedModule = this;
    FMaxInstance->SemName = TSystemMX::GetUniqueModuleID(TProgramPart::ppReports);
    FMaxInstance->OnTooMany = [this](os::TMaxInstance*) { TooManyInstances(); };
    FMaxInstance->Title = ApplicationSubKey;
    FMaxInstance->MaxInstances = THotelSetupTX::SettingInt(TSetting::hsReportsInstance, 0);
    FMaxInstance->BringToFront = true;
    if (FMaxInstance->GetSem() == os::TMaxInstance::WaitObject0)
        WriteHandle(ApplicationSubKey, os::TMaxInstance::HookServerName());
}

TDmMaxInstance::~TDmMaxInstance()
{
    FMaxInstance->FreeSem();
    if (SharedModule == this)
        SharedModule = nullptr;
}

TDmMaxInstance* TDmMaxInstance::Shared()
{
    return SharedModule;
}

QString TDmMaxInstance::TerminalKey()
{
    return QStringLiteral("Software\\Velkado\\") + GetLoginSMX().Terminal();
}

void TDmMaxInstance::TooManyInstances()
{
    FTooMany = true;
    os::TMaxInstance::SendRaise(ReadHandle(FTitle.isEmpty() ? FMaxInstance->Title : FTitle));
}

void TDmMaxInstance::WriteHandleToRegistry(const QString& ATitle, const QString& AMainFormHandle)
{
    if (ATitle.isEmpty() || (ATitle == FTitle && AMainFormHandle == FHandleMainForm))
        return;
    WriteHandle(ReportsSubKey, AMainFormHandle);
    WriteHandle(ATitle, AMainFormHandle);
    FTitle = ATitle;
    FHandleMainForm = AMainFormHandle;
}

QString TDmMaxInstance::ModuleName(TProgramPart AProgramPart)
{
    static const std::array<const char*, 20> names = {
        "Marketing", "Reception", "Cashier", "Import", "Options", "Management", "All",
        "Component", "Reports", "Interface", "Selector", "WebUpdate", "NightAudit", "SQLMonitor",
        "Unknown", "PDA", "VelkadoNALoader", "VelkadoOTA", "OnlineService", "VelkadoMail"};
    const auto index = std::size_t(AProgramPart);
    return index < names.size() ? QString::fromLatin1(names[index]) : QStringLiteral("Unknown");
}

int TDmMaxInstance::InstanceCount(TProgramPart AProgramPart)
{
    switch (AProgramPart) {
    case TProgramPart::ppMarketing: return THotelSetupTX::SettingInt(TSetting::hsMarketingInstance, 0);
    case TProgramPart::ppReception: return THotelSetupTX::SettingInt(TSetting::hsReceptionInstance, 0);
    case TProgramPart::ppCashier: return THotelSetupTX::SettingInt(TSetting::hsCashierInstance, 0);
    case TProgramPart::ppManagement: return THotelSetupTX::SettingInt(TSetting::hsManagementInstance, 0);
    case TProgramPart::ppReports: return THotelSetupTX::SettingInt(TSetting::hsReportsInstance, 0);
    default: return 1;
    }
}

bool TDmMaxInstance::FindModule(QString& Handle, TProgramPart AProgramPart)
{
    bool found = false;
    {
        os::TMaxInstance probe;
        probe.Title = ModuleName(AProgramPart);
        probe.AutoKill = false;
        probe.SemName = TSystemMX::GetUniqueModuleID(AProgramPart);
        probe.MaxInstances = InstanceCount(AProgramPart);
        found = probe.GetSem() != os::TMaxInstance::WaitObject0;
        probe.FreeSem();
    }
    Handle = found && !GetLoginSMX().Terminal().isEmpty() ? ReadHandle(ModuleName(AProgramPart)) : QString();
    return found;
}

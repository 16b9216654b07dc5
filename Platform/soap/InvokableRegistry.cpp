#include "Platform/soap/InvokableRegistry.h"

namespace soap {

TInvokableRegistry& TInvokableRegistry::Instance()
{
    static TInvokableRegistry registry;
    return registry;
}

void TInvokableRegistry::RegisterInterface(const TInvokableInfo& AInfo)
{
    UnRegisterInterface(AInfo.Name);
    FInterfaces.append(AInfo);
}

void TInvokableRegistry::UnRegisterInterface(const QString& AName)
{
    FInterfaces.removeIf([&](const TInvokableInfo& AInfo) { return AInfo.Name == AName; });
}

std::optional<TInvokableInfo> TInvokableRegistry::Find(const QString& AName) const
{
    for (const TInvokableInfo& info : FInterfaces)
        if (info.Name == AName)
            return info;
    return std::nullopt;
}

}   // namespace soap

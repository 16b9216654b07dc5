#include "Units/economy/CashBoxFX.h"

#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"

#include <memory>

const QString TCashBoxFX::SharedName = QStringLiteral("TCashBoxFX_Shared");

TCashBoxFX* TCashBoxFX::Shared()
{
    if (auto* shared = dynamic_cast<TCashBoxFX*>(Nexus().FindComponent(SharedName)))
        return shared;
    auto created = std::make_unique<TCashBoxFX>();
    created->SetName(SharedName);
    created->Client()->Open();
    return static_cast<TCashBoxFX*>(Nexus().InsertComponent(SharedName, std::move(created)));
}

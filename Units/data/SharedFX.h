#pragma once
// A shared list: one data class of the process, found on the nexus by name, or made on the
// read-only default state, prepared, opened and put there on first use. It lives until the
// nexus goes.
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"

#include <functional>
#include <memory>

// APrepare sets the select of a new list before its client dataset opens.
template <typename T>
T* SharedFX(const QString& AName, const std::function<void(T&)>& APrepare = {})
{
    if (auto* found = dynamic_cast<T*>(Nexus().FindComponent(AName)))
        return found;
    auto fx = std::make_unique<T>(nullptr, TXState::GetDefaultState());
    fx->SetName(AName);
    if (APrepare)
        APrepare(*fx);
    fx->Client()->Open();
    return static_cast<T*>(Nexus().InsertComponent(AName, std::move(fx)));
}

// Reads the shared list of that name again when it exists.
template <typename T>
void ReloadSharedFX(const QString& AName)
{
    if (auto* shared = dynamic_cast<T*>(Nexus().FindComponent(AName))) {
        shared->Client()->Close();
        shared->Client()->Open();
    }
}

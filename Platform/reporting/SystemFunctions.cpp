#include "Platform/reporting/SystemFunctions.h"

#include <map>

namespace {

// By lower-case name: the name as registered and the class.
std::map<QString, std::pair<QString, TppSystemFunctionClass>>& Registry()
{
    static std::map<QString, std::pair<QString, TppSystemFunctionClass>> registry;
    return registry;
}

}   // namespace

namespace ppSystemFunctions {

void Register(const QString& AName, TppSystemFunctionClass AClass)
{
    Registry()[AName.toLower()] = {AName, std::move(AClass)};
}

void Unregister(const QString& AName)
{
    Registry().erase(AName.toLower());
}

QStringList Names()
{
    QStringList names;
    for (const auto& [key, entry] : Registry())
        names << entry.first;
    return names;
}

std::unique_ptr<TppSystemFunction> Create(const QString& AName)
{
    const auto it = Registry().find(AName.toLower());
    return it == Registry().end() ? nullptr : it->second.second();
}

}   // namespace ppSystemFunctions

#pragma once
// The report engine's registry of functions for layout scripts: each function is a class
// with its declaration (shown to layout authors) and an Execute that reads its parameters by
// position and writes its result into the last one. Layouts here bind their events by name
// and carry no scripts, so nothing of the program calls these functions; the registry keeps
// them for layouts that do.
#include "Platform/rtl/Variant.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TppDBPipeline;

// One parameter: a value, or a data pipeline.
struct TppFunctionArg {
    Variant Value;
    TppDBPipeline* Pipeline = nullptr;
};
using TppFunctionArgs = std::vector<TppFunctionArg>;

class TppSystemFunction {
public:
    virtual ~TppSystemFunction() = default;
    // The group the function is listed under.
    virtual QString Category() const = 0;
    virtual QString GetSignature() const = 0;
    virtual void ExecuteFunction(TppFunctionArgs& AParams) = 0;
};

using TppSystemFunctionClass = std::function<std::unique_ptr<TppSystemFunction>()>;

namespace ppSystemFunctions {
// Adds or replaces a function by name (case-insensitive).
void Register(const QString& AName, TppSystemFunctionClass AClass);
void Unregister(const QString& AName);
QStringList Names();
// Null for a name that is not registered.
std::unique_ptr<TppSystemFunction> Create(const QString& AName);
}   // namespace ppSystemFunctions

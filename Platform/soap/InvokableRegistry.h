#pragma once
// The SOAP runtime's registry of invokable interfaces: what a service interface declares of
// itself for the runtime (its name and GUID, the namespace of its messages, their encoding,
// the default SOAP action and the style). A unit registers its interfaces at start-up by an
// explicit call and takes them away at shut-down; proxies and tools look them up by name.
#include <QList>
#include <QString>

#include <optional>

namespace soap {

enum class TSoapStyle { ssDocument, ssRpc };

struct TInvokableInfo {
    QString Name;
    QString Guid;
    QString Namespace;
    QString Encoding;
    QString DefaultSoapAction;
    TSoapStyle Style = TSoapStyle::ssDocument;
};

class TInvokableRegistry {
public:
    // The process's registry; used by the main thread at start-up and shut-down.
    static TInvokableRegistry& Instance();

    // A second registration of a name replaces the first.
    void RegisterInterface(const TInvokableInfo& AInfo);
    void UnRegisterInterface(const QString& AName);
    std::optional<TInvokableInfo> Find(const QString& AName) const;

private:
    QList<TInvokableInfo> FInterfaces;
};

}   // namespace soap

#include "Units/data/Context.h"

#include "Units/data/Poolable.h"
#include "Units/foundation/SystemClassComponent.h"

namespace {

std::mutex GNexusLock;
// Freed only by the unit's finalization, never by a static destructor: the connections it
// holds must close before the engine's own process-wide records go.
TNexus* GNexus = nullptr;
bool GNexusDestroyed = false;

}   // namespace

TNexus::TNexus() = default;

TNexus::~TNexus()
{
    // Last registered first: later components may use earlier ones.
    while (!FComponents.empty())
        FComponents.pop_back();
}

TObject* TNexus::FindComponent(const QString& AName) const
{
    std::lock_guard guard(FLock);
    for (const auto& [name, component] : FComponents)
        if (name.compare(AName, Qt::CaseInsensitive) == 0)
            return component.get();
    return nullptr;
}

TObject* TNexus::InsertComponent(const QString& AName, std::unique_ptr<TObject> AComponent)
{
    std::lock_guard guard(FLock);
    for (const auto& entry : FComponents)
        if (entry.first.compare(AName, Qt::CaseInsensitive) == 0)
            throw Exception(QStringLiteral("A component named %1 already exists").arg(AName));
    FComponents.emplace_back(AName, std::move(AComponent));
    return FComponents.back().second.get();
}

std::unique_ptr<TObject> TNexus::RemoveComponent(const QString& AName)
{
    std::lock_guard guard(FLock);
    for (auto entry = FComponents.begin(); entry != FComponents.end(); ++entry)
        if (entry->first.compare(AName, Qt::CaseInsensitive) == 0) {
            std::unique_ptr<TObject> result = std::move(entry->second);
            FComponents.erase(entry);
            return result;
        }
    return nullptr;
}

// ---------------------------------------------------------------------------------------
TPool::TPool() = default;

TPool::~TPool()
{
    // Last created first.
    while (!FList.empty())
        FList.pop_back();
}

std::unique_ptr<TPoolableCollection> TPool::RemoveCollection(TPoolableCollection* Value)
{
    std::lock_guard guard(FLock);
    for (auto it = FList.begin(); it != FList.end(); ++it)
        if (it->get() == Value) {
            std::unique_ptr<TPoolableCollection> taken = std::move(*it);
            FList.erase(it);
            return taken;
        }
    return nullptr;
}

void TPool::Return(TPoolableItem* AItem)
{
    if (!AItem)
        return;
    TPoolableCollection* owner = nullptr;
    {
        std::lock_guard guard(FLock);
        for (const auto& c : FList)
            if (c->IndexOf(AItem) >= 0)
                owner = c.get();
    }
    if (owner)
        owner->Return(AItem);
}

int TPool::Count() const
{
    std::lock_guard guard(FLock);
    return int(FList.size());
}

// ---------------------------------------------------------------------------------------
TNexus& Nexus()
{
    std::lock_guard guard(GNexusLock);
    if (GNexusDestroyed)
        throw EVelkadoException(QStringLiteral("Context"), QStringLiteral("InitNexus_"),
                                QStringLiteral("Singleton Nexus is by design after destruction inaccessible. Use it "
                                               "before or postpone destruction."));
    if (!GNexus)
        GNexus = new TNexus;
    return *GNexus;
}

TPool& GetPool()
{
    static std::mutex lock;
    std::lock_guard guard(lock);
    TNexus& nexus = Nexus();
    if (TObject* existing = nexus.FindComponent(QStringLiteral("TPool_Singleton")))
        return static_cast<TPool&>(*existing);
    return static_cast<TPool&>(*nexus.InsertComponent(QStringLiteral("TPool_Singleton"), std::make_unique<TPool>()));
}

void Context::TUnitController::Initialization()
{
    std::lock_guard guard(GNexusLock);
    GNexusDestroyed = false;
}

void Context::TUnitController::Finalization()
{
    TNexus* nexus = nullptr;
    {
        std::lock_guard guard(GNexusLock);
        nexus = GNexus;
        GNexus = nullptr;
        GNexusDestroyed = true;
    }
    delete nexus;
}

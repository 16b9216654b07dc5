#pragma once
// The nexus: the one owner of the process's long-lived shared objects, found by name. The
// pool of collections ("TPool_Singleton") lives under it.
#include "Platform/rtl/Object.h"

#include <QString>
#include <memory>
#include <mutex>
#include <vector>

class TPoolableCollection;
class TPoolableItem;

class TNexus : public TObject {
public:
    TNexus();
    ~TNexus() override;

    // The owned object registered under AName, or null.
    TObject* FindComponent(const QString& AName) const;
    // Takes AComponent under AName; a name already taken raises.
    TObject* InsertComponent(const QString& AName, std::unique_ptr<TObject> AComponent);
    // Hands the component registered under AName back to the caller; null when none.
    std::unique_ptr<TObject> RemoveComponent(const QString& AName);

private:
    mutable std::mutex FLock;
    std::vector<std::pair<QString, std::unique_ptr<TObject>>> FComponents;
};

// A plain object hung on the nexus under a name; the object goes with the component.
class TObjectComponent : public TObject {
public:
    explicit TObjectComponent(std::unique_ptr<TObject> AItem = nullptr) : FItem(std::move(AItem)) {}
    TObject* Item() const { return FItem.get(); }
    void SetItem(std::unique_ptr<TObject> Value) { FItem = std::move(Value); }

private:
    std::unique_ptr<TObject> FItem;
};

// The collections of pooled things, one per kind, in creation order; it owns them.
class TPool : public TObject {
public:
    TPool();
    ~TPool() override;

    // The collection of that kind, created on first use.
    template <typename T>
    T& GetCollection()
    {
        std::lock_guard guard(FLock);
        for (const auto& c : FList)
            if (T* found = dynamic_cast<T*>(c.get()))
                return *found;
        FList.push_back(std::make_unique<T>());
        return static_cast<T&>(*FList.back());
    }
    // Takes a collection out of the list without freeing it.
    std::unique_ptr<TPoolableCollection> RemoveCollection(TPoolableCollection* Value);
    // Finds the collection that holds AItem and gives the item back to it.
    void Return(TPoolableItem* AItem);
    int Count() const;

private:
    mutable std::mutex FLock;
    std::vector<std::unique_ptr<TPoolableCollection>> FList;
};

// The nexus, made on first use. After it was destroyed every call raises.
TNexus& Nexus();
// The nexus's pool, made and named "TPool_Singleton" on first use.
TPool& GetPool();

namespace Context {
class TUnitController {
public:
    // Allows a nexus to be made again (after a Finalization).
    static void Initialization();
    // Frees the nexus with everything it owns; afterwards Nexus() raises until the next
    // Initialization.
    static void Finalization();
};
}   // namespace Context

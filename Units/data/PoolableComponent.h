#pragma once
// The pool's collection of shared data classes and managers (at most 50), found again by
// instance name, class, server and connection, and TXE5Fix, through which a data class or
// manager of one class is pooled in it.
#include "Units/data/BaseMX.h"
#include "Units/data/BaseQuery.h"
#include "Units/data/BaseX.h"
#include "Units/data/Context.h"
#include "Units/data/DBState.h"
#include "Units/data/Poolable.h"
#include "Units/foundation/SystemClassComponent.h"

#include <functional>
#include <type_traits>

class TComponentItem : public TPoolableItem {
public:
    // The item does not own AComponent.
    TComponentItem(std::unique_ptr<TPoolMeta> APoolMeta, TObject* AComponent)
        : TPoolableItem(std::move(APoolMeta)), FComponent(AComponent)
    {
    }
    TObject* Component() const { return FComponent; }

private:
    TObject* FComponent;
};

class TComponentCollection : public TPoolableCollection {
public:
    TComponentCollection() : TPoolableCollection(50) {}

    // Gives back the last item that holds AComponent; nothing when none does.
    void Drop(TObject* AComponent);
    static std::unique_ptr<TPoolMeta> CreateMetaRange(const QString& ARangeName, const QString& AClassName,
                                                      TDbState* AState);
    static std::unique_ptr<TPoolMeta> CreateMetaSingleton(const QString& AInstanceName, const QString& AClassName,
                                                          TDbState* AState, bool AShared);
    // "InstanceName" and "ClassName", and with a state its "HostName" and "ConnectionId".
    static void SetComponentParams(TPoolMeta& AMeta, const QString& AInstanceName, TDbState* AState,
                                   const QString& AClassName);
};

TComponentCollection& GetComponentCollection();

// Pools data classes and managers of class T (derived from TBaseQuery or TBaseMX) in a
// component collection. The usual shared instance of a class:
//
//     TCountryFX* fx = TXE5Fix<TCountryFX>::Shared(QStringLiteral("TCountryFX.Shared"), [](TDbState* AState) {
//         auto made = std::make_unique<TCountryFX>(nullptr, AState);
//         ...                                      // configured once
//         return made;
//     });
template <typename T>
class TXE5Fix {
public:
    // The pooled instance of that name on AState, or null. A singleton asked for on the
    // default state is asked for as a shared one; it stays free for the next request.
    static T* Get(TComponentCollection& ACollection, const QString& AInstanceName, bool ASingleton, TDbState* AState)
    {
        CheckClass(ACollection, "Get");
        const bool shared = AState && TXState::GetDefaultStateAssigned() && AState == TXState::GetDefaultState();
        std::unique_ptr<TPoolMeta> meta =
            ASingleton ? TComponentCollection::CreateMetaSingleton(AInstanceName, ClassNameOf(typeid(T)), AState, shared)
                       : TComponentCollection::CreateMetaRange(AInstanceName, ClassNameOf(typeid(T)), AState);
        TPoolableItem* item = ACollection.Get(meta);
        if (!item)
            return nullptr;
        if (ASingleton)
            item->PoolMeta().SetInUse(false, QString());
        return dynamic_cast<T*>(static_cast<TComponentItem*>(item)->Component());
    }

    // Pools AComponent on its own state (a data class's or a manager's); a singleton is
    // free at once. The collection does not own it.
    static void Put(TComponentCollection& ACollection, const QString& AInstanceName, T* AComponent, bool ASingleton,
                    bool AShared)
    {
        TObject* object = GetObject(AComponent);
        TDbState* state = nullptr;
        if (auto* query = dynamic_cast<TBaseQuery*>(object))
            state = query->State();
        else if (auto* manager = dynamic_cast<TBaseMX*>(object))
            state = manager->State();
        else
            throw EVelkadoException(ACollection.ClassName(), QStringLiteral("Put"), NotSupportedText());
        std::unique_ptr<TPoolMeta> meta =
            ASingleton ? TComponentCollection::CreateMetaSingleton(AInstanceName, ClassNameOf(typeid(T)), state, AShared)
                       : TComponentCollection::CreateMetaRange(AInstanceName, ClassNameOf(typeid(T)), state);
        TPoolableItem* item = ACollection.Add(std::make_unique<TComponentItem>(std::move(meta), object));
        if (ASingleton)
            item->PoolMeta().SetInUse(false, QString());
    }

    static TObject* GetObject(T* AValue)
    {
        if (!AValue)
            throw Exception(QStringLiteral("TXE5Fix.GetObject - expecting object"));
        return AValue;
    }

    // The instance of that name on the default state: the pooled one, or one that AMake
    // makes on first use, which the nexus owns until the process ends.
    static T* Shared(const QString& AInstanceName, const std::function<std::unique_ptr<T>(TDbState* AState)>& AMake)
    {
        TComponentCollection& collection = GetComponentCollection();
        TDbState* state = TXState::GetDefaultState();
        if (T* found = Get(collection, AInstanceName, true, state))
            return found;
        std::unique_ptr<T> made = AMake(state);
        T* result = made.get();
        Nexus().InsertComponent(AInstanceName + QStringLiteral("@") + QString::number(state->SPID()), std::move(made));
        Put(collection, AInstanceName, result, true, false);
        return result;
    }

private:
    static QString NotSupportedText()
    {
        return QStringLiteral("Currently only TBaseMX and TBaseQuery or any derived classes supported!");
    }
    static void CheckClass(const TComponentCollection& ACollection, const char* AProcName)
    {
        if constexpr (!std::is_base_of_v<TBaseQuery, T> && !std::is_base_of_v<TBaseMX, T>)
            throw EVelkadoException(ACollection.ClassName(), QString::fromLatin1(AProcName), NotSupportedText());
    }
};

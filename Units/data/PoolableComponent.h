#pragma once
// The pool's collection of shared data classes and managers (at most 50), found again by
// instance name, class, server and connection.
#include "Units/data/Poolable.h"

class TDbState;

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

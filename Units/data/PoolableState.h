#pragma once
// The process-wide pool of named connection states: at most 30 connections, requests and
// returns serialised by one lock, every state connected until the process ends.
#include "Units/data/Poolable.h"

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class TDbState;
class TDbUser;
class TDbUserCollection;
enum class TPoolType;

// Only daptDbx makes a connection (over the configured engine).
enum class TDbAccessProviderType { daptDbx, daptAdo };

class TStateItem : public TPoolableItem {
public:
    // Checks the description against the current database user, then makes the state.
    // The caller adds the item to the collection.
    TStateItem(class TStateCollection& Collection, std::unique_ptr<TPoolMeta> APoolMeta);
    ~TStateItem() override;
    TDbState* DbState() const { return FDbState.get(); }
    // The item's description no longer matches the current database user.
    bool DBUserChanged() const;

private:
    class TStateCollection& FStates;
    std::unique_ptr<TDbState> FDbState;
};

class TStateCollection : public TPoolableCollection {
public:
    TStateCollection();
    ~TStateCollection() override;

    static constexpr int StateCapacity = 30;

    TDbUserCollection* DBUserList() const { return FDBUserList.get(); }
    bool SingleUserMode() const { return FSingleUserMode; }
    void SetSingleUserMode(bool Value) { FSingleUserMode = Value; }
    void SetOnDefaultStateConnect(std::function<void(TDbState*)> Value) { FOnDefaultStateConnect = std::move(Value); }

    // The default state: read-only and shared by every thread ("ReadOnlyState").
    TDbState* Get(TDbAccessProviderType AProvider, bool WithPut);
    // A named state (a range entry) or, with AReserved, a reserved one (a non-shared
    // singleton), owned by the calling thread until it is returned.
    TDbState* Get(const QString& AName, bool AReserved, TDbAccessProviderType AProvider);
    // A state for a caller's own description: its parameters become the current user.
    TDbState* Get(std::unique_ptr<TPoolMeta> AItemMeta, TDbAccessProviderType AProvider, bool ANotify);
    // Descriptions for that Get.
    static std::unique_ptr<TPoolMeta> Read(const QString& AServerName, const QString& ADatabaseName,
                                           const QString& AUser_Name, const QString& APassword);
    static std::unique_ptr<TPoolMeta> Reserve(const QString& AInstanceName, const QString& AServerName,
                                              const QString& ADatabaseName, const QString& AUser_Name,
                                              const QString& APassword);
    static std::unique_ptr<TPoolMeta> Write(const QString& AUsedByName, const QString& AServerName,
                                            const QString& ADatabaseName, const QString& AUser_Name,
                                            const QString& APassword);
    bool DefaultStateAssigned() const { return FDefaultState.load() != nullptr; }

    void Return(TDbState* AState);
    using TPoolableCollection::Return;

    // The list of database users, with the connection file's entry when it is empty.
    void Init();
    void Init(TPoolType APoolType, const QString& ConnectionString);
    // Makes the open connections log in with the signed-in user's own database login.
    void UpdateSystemUser(const QString& AUserName);

private:
    friend class TStateItem;
    void PrepareMeta(TPoolMeta& AMeta, TDbAccessProviderType AProvider) const;
    void EnsureConnected(TDbState& AState, bool SetDirtyRead);
    TDbState* CreateState(std::unique_ptr<TPoolMeta> AMeta);
    void Broadcast(int AMsg, void* AData);

    std::unique_ptr<TDbUserCollection> FDBUserList;
    bool FSingleUserMode = false;
    std::recursive_mutex FLock;
    std::function<void(TDbState*)> FOnDefaultStateConnect;
    std::atomic<TDbState*> FDefaultState{nullptr};
};

QString DbAccessProviderName(TDbAccessProviderType AProvider);
TStateCollection& GetStateCollection();

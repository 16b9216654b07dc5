#include "Units/data/PoolableState.h"

#include "Units/data/Context.h"
#include "Units/data/DBState.h"
#include "Units/data/DbUser.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/SystemClassComponent.h"
#include "Units/foundation/VelkadoBroadcaster.h"

namespace {

const QString SHostName = QStringLiteral("HostName");
const QString SDatabase = QStringLiteral("Database");
const QString SProvider = QStringLiteral("DbAccessProvider");
const QString SReadOnlyState = QStringLiteral("ReadOnlyState");

void SetConnectionParams(TPoolMeta& AMeta, const QString& AServerName, const QString& ADatabaseName,
                         const QString& AUser_Name, const QString& APassword)
{
    AMeta.Params().SetValues(SHostName, AServerName);
    AMeta.Params().SetValues(SDatabase, ADatabaseName);
    AMeta.Params().SetValues(QStringLiteral("User_Name"), AUser_Name);
    AMeta.Params().SetValues(QStringLiteral("Password"), APassword);
}

}   // namespace

QString DbAccessProviderName(TDbAccessProviderType AProvider)
{
    return AProvider == TDbAccessProviderType::daptDbx ? QStringLiteral("Dbx") : QStringLiteral("Ado");
}

TStateCollection& GetStateCollection()
{
    return GetPool().GetCollection<TStateCollection>();
}

// ---------------------------------------------------------------------------------------
TStateItem::TStateItem(TStateCollection& Collection, std::unique_ptr<TPoolMeta> APoolMeta)
    : TPoolableItem(std::move(APoolMeta)), FStates(Collection)
{
    const TStringList& params = PoolMeta().Params();
    TDbUser* user = Collection.DBUserList() ? Collection.DBUserList()->CurrentDbUser() : nullptr;
    if (user && params.IndexOfName(SHostName) >= 0 && params.IndexOfName(SDatabase) >= 0 &&
        (params.Values(SHostName) != user->Params().Values(SHostName) ||
         params.Values(SDatabase) != user->Params().Values(SDatabase)))
        throw EVelkadoException::CreateFmt(
            QStringLiteral("TStateItem"), QStringLiteral("Create"),
            QStringLiteral("DbUser at current index does not mach metadata (Meta: Host=%s; Db=%s; DbUser: Index=%d; "
                           "Host=%s; Db=%s)"),
            {params.Values(SHostName), params.Values(SDatabase), Collection.DBUserList()->Index(),
             user->Params().Values(SHostName), user->Params().Values(SDatabase)});
    if (params.Values(SProvider) != DbAccessProviderName(TDbAccessProviderType::daptDbx))
        throw EVelkadoException(QStringLiteral("TStateItem"), QStringLiteral("Create"),
                                QStringLiteral("Database access provider '%1' is not supported.")
                                    .arg(params.Values(SProvider)));

    TStringList copy;
    copy.Assign(params);
    copy.Delete(copy.IndexOfName(SProvider));
    FDbState = CreateDbState(TString::StripBrackets(copy.Values(SHostName)));
    FDbState->SetPoolStateItem(this);
    FDbState->SetDbUser(user);
    FDbState->SetupConnection(QString::number(Collection.Count()), copy,
                              PoolMeta().InstanceName() == SReadOnlyState, DefaultLockTimeOut());
}

TStateItem::~TStateItem() = default;

bool TStateItem::DBUserChanged() const
{
    const TDbUserCollection* users = FStates.DBUserList();
    return users && users->IndexOfDbUser(PoolMeta().Params()) != users->Index();
}

// ---------------------------------------------------------------------------------------
TStateCollection::TStateCollection() : TPoolableCollection(StateCapacity) {}

TStateCollection::~TStateCollection()
{
    Broadcast(bmStatePoolDestroyed, this);
}

void TStateCollection::Broadcast(int AMsg, void* AData)
{
    if (IsBroadcasterAvailable())
        if (TVelkadoBroadcaster* broadcaster = GetVelkadoBroadcaster())
            broadcaster->Notify(AMsg, AData);
}

void TStateCollection::Init()
{
    std::lock_guard guard(FLock);
    if (!FDBUserList)
        FDBUserList = std::make_unique<TDbUserCollection>();
    if (FDBUserList->Count() == 0)
        TDbUserSys::Create(*FDBUserList, QString(), QString(), TPoolType::ptNormal);
}

void TStateCollection::Init(TPoolType /*APoolType*/, const QString& ConnectionString)
{
    std::lock_guard guard(FLock);
    if (!FDBUserList)
        FDBUserList = std::make_unique<TDbUserCollection>();
    TStringList params;
    params.SetStrictDelimiter(true);
    params.SetDelimiter(QLatin1Char(';'));
    params.SetDelimitedText(ConnectionString);
    FDBUserList->Sync(params);
}

void TStateCollection::PrepareMeta(TPoolMeta& AMeta, TDbAccessProviderType AProvider) const
{
    if (!FDBUserList || FDBUserList->Count() == 0)
        return;
    TDbUser* user = FDBUserList->CurrentDbUser();
    if (user && AMeta.Params().IndexOfName(SHostName) < 0)
        AMeta.Params().AddStrings(user->Params());
    AMeta.Params().SetValues(SProvider, DbAccessProviderName(AProvider));
}

void TStateCollection::EnsureConnected(TDbState& AState, bool SetDirtyRead)
{
    if (AState.Connected() && AState.TransactionCount() < 0)
        AState.SetConnected(false);
    if (!AState.Connected())
        AState.SetConnected(true);
    AState.SetExplicitDefaults(SetDirtyRead);
}

TDbState* TStateCollection::CreateState(std::unique_ptr<TPoolMeta> AMeta)
{
    std::unique_ptr<TPoolableItem> item = std::make_unique<TStateItem>(*this, std::move(AMeta));
    return static_cast<TStateItem*>(Add(std::move(item)))->DbState();
}

TDbState* TStateCollection::Get(TDbAccessProviderType AProvider, bool WithPut)
{
    if (TDbState* cached = FDefaultState.load())
        return cached;
    std::lock_guard guard(FLock);
    if (TDbState* cached = FDefaultState.load())
        return cached;
    Init();
    std::unique_ptr<TPoolMeta> meta;
    if (FSingleUserMode) {
        const TDbUser* user = FDBUserList->CurrentDbUser();
        meta = TPoolMetaFactory::Singleton(QStringLiteral("SingleUserMode_") + (user ? user->DatabaseName() : QString()),
                                           true);
    } else {
        meta = TPoolMetaFactory::Singleton(SReadOnlyState, true);
    }
    PrepareMeta(*meta, AProvider);
    TDbState* state = nullptr;
    bool fromPool = false;
    if (TPoolableItem* found = TPoolableCollection::Get(meta)) {
        state = static_cast<TStateItem*>(found)->DbState();
        fromPool = true;
    } else if (WithPut) {
        state = CreateState(std::move(meta));
    }
    if (!state)
        return nullptr;
    // The one state of single-user mode serves every thread, as the read-only one does.
    if (FSingleUserMode)
        state->SetSharedByThreads(true);
    if (!state->Connected()) {
        state->SetConnected(true);
        state->SetExplicitDefaults(fromPool);
        if (FOnDefaultStateConnect)
            FOnDefaultStateConnect(state);
    }
    FDefaultState.store(state);
    return state;
}

TDbState* TStateCollection::Get(const QString& AName, bool AReserved, TDbAccessProviderType AProvider)
{
    std::lock_guard guard(FLock);
    const int countBefore = Count();
    Init();
    if (FSingleUserMode)
        return Get(AProvider, true);
    std::unique_ptr<TPoolMeta> meta;
    if (AReserved)
        meta = TPoolMetaFactory::Singleton(AName, false);
    else
        meta = TPoolMetaFactory::Range(AName, 0, true, 30, 60);
    PrepareMeta(*meta, AProvider);
    if (TPoolableItem* found = TPoolableCollection::Get(meta)) {
        TDbState* state = static_cast<TStateItem*>(found)->DbState();
        state->BindToCurrentThread();
        try {
            EnsureConnected(*state, true);
        } catch (...) {
            TPoolableCollection::Return(found);
            throw;
        }
        return state;
    }
    TDbState* state = CreateState(std::move(meta));
    state->BindToCurrentThread();
    try {
        EnsureConnected(*state, false);
    } catch (...) {
        TPoolableCollection::Return(state->PoolStateItem());
        throw;
    }
    if (state->Connected() && Count() > countBefore &&
        state->GetDatabaseName().toUpper() != QStringLiteral("MSDB") && AName != QStringLiteral("SingleUserMode"))
        Broadcast(bmStateCreated, state);
    return state;
}

TDbState* TStateCollection::Get(std::unique_ptr<TPoolMeta> AItemMeta, TDbAccessProviderType AProvider, bool ANotify)
{
    std::lock_guard guard(FLock);
    const int countBefore = Count();
    if (!FDBUserList)
        FDBUserList = std::make_unique<TDbUserCollection>();
    FDBUserList->Sync(AItemMeta->Params());
    AItemMeta->Params().SetValues(SProvider, DbAccessProviderName(AProvider));
    if (TPoolableItem* found = TPoolableCollection::Get(AItemMeta)) {
        TDbState* state = static_cast<TStateItem*>(found)->DbState();
        state->BindToCurrentThread();
        EnsureConnected(*state, true);
        return state;
    }
    TDbState* state = CreateState(std::move(AItemMeta));
    state->BindToCurrentThread();
    EnsureConnected(*state, false);
    if (ANotify && state->Connected() && Count() > countBefore &&
        state->GetDatabaseName().toUpper() != QStringLiteral("MSDB"))
        Broadcast(bmStateCreated, state);
    return state;
}

std::unique_ptr<TPoolMeta> TStateCollection::Read(const QString& AServerName, const QString& ADatabaseName,
                                                  const QString& AUser_Name, const QString& APassword)
{
    std::unique_ptr<TPoolMeta> meta = TPoolMetaFactory::Singleton(QStringLiteral("ReadOnly"), true);
    SetConnectionParams(*meta, AServerName, ADatabaseName, AUser_Name, APassword);
    return meta;
}

std::unique_ptr<TPoolMeta> TStateCollection::Reserve(const QString& AInstanceName, const QString& AServerName,
                                                     const QString& ADatabaseName, const QString& AUser_Name,
                                                     const QString& APassword)
{
    std::unique_ptr<TPoolMeta> meta = TPoolMetaFactory::Singleton(AInstanceName, false);
    SetConnectionParams(*meta, AServerName, ADatabaseName, AUser_Name, APassword);
    return meta;
}

std::unique_ptr<TPoolMeta> TStateCollection::Write(const QString& AUsedByName, const QString& AServerName,
                                                   const QString& ADatabaseName, const QString& AUser_Name,
                                                   const QString& APassword)
{
    std::unique_ptr<TPoolMeta> meta = TPoolMetaFactory::Range(AUsedByName, 0, false, 0, 0);
    SetConnectionParams(*meta, AServerName, ADatabaseName, AUser_Name, APassword);
    return meta;
}

void TStateCollection::Return(TDbState* AState)
{
    if (!AState)
        return;
    if (AState->InTransaction() && AState->TransactionCount() > 0)
        throw EVelkadoException(ClassName(), QStringLiteral("Return"),
                                QStringLiteral("You cannot drop a state (") + AState->Title() +
                                    QStringLiteral(") which is in a transaction!"));
    std::lock_guard guard(FLock);
    TPoolableCollection::Return(AState->PoolStateItem());
}

void TStateCollection::UpdateSystemUser(const QString& AUserName)
{
    std::lock_guard guard(FLock);
    if (AUserName.isEmpty() || Count() > 2 || !FDBUserList)
        return;
    TDbUser* user = FDBUserList->CurrentDbUser();
    if (!user || user->Params().Values(QStringLiteral("User_Name")) == AUserName)
        return;
    user->Params().SetValues(QStringLiteral("User_Name"), AUserName);
    user->Params().SetValues(QStringLiteral("Password"), TDbCredentials::NamedLoginPassword());
    for (int i = 0; i < Count(); ++i) {
        auto* item = static_cast<TStateItem*>(Items(i));
        TDbState* state = item->DbState();
        const bool wasConnected = state->Connected();
        state->SetConnected(false);
        TStringList& params = item->PoolMeta().Params();
        const QString provider = params.Values(SProvider);
        params.Assign(user->Params());
        params.SetValues(SProvider, provider);
        state->SetParams(user->Params());
        if (wasConnected)
            state->SetConnected(true);
    }
}

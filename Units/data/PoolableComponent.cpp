#include "Units/data/PoolableComponent.h"

#include "Units/data/Context.h"
#include "Units/data/DBState.h"

void TComponentCollection::Drop(TObject* AComponent)
{
    for (int i = Count() - 1; i >= 0; --i) {
        auto* item = dynamic_cast<TComponentItem*>(Items(i));
        if (item && item->Component() == AComponent) {
            Return(item);
            return;
        }
    }
}

std::unique_ptr<TPoolMeta> TComponentCollection::CreateMetaRange(const QString& ARangeName, const QString& AClassName,
                                                                 TDbState* AState)
{
    std::unique_ptr<TPoolMeta> meta = TPoolMetaFactory::Range(ARangeName, 0, false, 0, 0);
    SetComponentParams(*meta, ARangeName, AState, AClassName);
    return meta;
}

std::unique_ptr<TPoolMeta> TComponentCollection::CreateMetaSingleton(const QString& AInstanceName,
                                                                     const QString& AClassName, TDbState* AState,
                                                                     bool AShared)
{
    std::unique_ptr<TPoolMeta> meta = TPoolMetaFactory::Singleton(AInstanceName, AShared);
    SetComponentParams(*meta, AInstanceName, AState, AClassName);
    return meta;
}

void TComponentCollection::SetComponentParams(TPoolMeta& AMeta, const QString& AInstanceName, TDbState* AState,
                                              const QString& AClassName)
{
    AMeta.Params().SetValues(QStringLiteral("InstanceName"), AInstanceName);
    AMeta.Params().SetValues(QStringLiteral("ClassName"), AClassName);
    if (AState) {
        AMeta.Params().SetValues(QStringLiteral("HostName"), AState->GetServerName());
        AMeta.Params().SetValues(QStringLiteral("ConnectionId"), QString::number(AState->SPID()));
    }
}

TComponentCollection& GetComponentCollection()
{
    return GetPool().GetCollection<TComponentCollection>();
}

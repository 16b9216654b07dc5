#include "Units/data/Poolable.h"

#include "Units/foundation/SystemClassComponent.h"

TPoolMeta::~TPoolMeta() = default;

bool TPoolMeta::IsCompatible(const TPoolMeta& Other) const
{
    return InstanceName() != Other.InstanceName() || IsRange() == Other.IsRange();
}

bool TPoolMeta::Equals(const TPoolMeta& Other) const
{
    if (!FParams.Equals(Other.Params()))
        return false;
    if (Other.IsSharedSingleton() || !FInUse)
        return true;
    if (Other.IsSingleton())
        throw EPoolRangeError(
            QStringLiteral("%s.Equals Reserved item is in use: PoolItemMetaClass = %s\rNew Item: InstanceName=%s\rPool "
                           "Item located: InstanceName=%s; InUse=%d"),
            {ClassName(), Other.ClassName(), Other.InstanceName(), InstanceName(), int(FInUse)});
    return false;
}

void TPoolMeta::SetInUse(bool AInUse, const QString& AInstanceName)
{
    const bool was = FInUse;
    if (!IsSharedSingleton())
        FInUse = AInUse;
    if ((FInstanceName.isEmpty() && !AInstanceName.isEmpty()) || (!IsSingleton() && AInUse && !AInstanceName.isEmpty())) {
        FInstanceNameOld = FInstanceName;
        FInstanceName = AInstanceName;
    }
    if (FInUse != was)
        SetStateChanged(Now());
    if (IsRange() && !FInUse)
        FInstanceName += QLatin1Char('/');
}

bool TPoolMetaSingleton::Equals(const TPoolMeta& Other) const
{
    if (!Other.IsSingleton() || Other.InstanceName() != InstanceName())
        return false;
    return TPoolMeta::Equals(Other);
}

bool TPoolMetaRange::Equals(const TPoolMeta& Other) const
{
    if (!Other.IsRange())
        return false;
    return TPoolMeta::Equals(Other);
}

TPoolMetaRange::TRangeEvent TPoolMetaRange::DefaultRangeMaxCountEvent;
TPoolMetaRange::TRangeEvent TPoolMetaRange::DefaultRangeMaxPeriodExpireEvent;
TPoolMetaRange::TRangeEvent TPoolMetaRange::DefaultRangeMinPeriodKeepEvent;

void TPoolMetaRange::SetStateChanged(TDateTime Time)
{
    TPoolMeta::SetStateChanged(Time);
    if (FRecyclable && OnRangeMinPeriodKeepEvent)
        OnRangeMinPeriodKeepEvent(*this);
}

// ---------------------------------------------------------------------------------------
std::unique_ptr<TPoolMetaRange> TPoolMetaFactory::Range(const QString& ARangeName, int AMaxCount, bool ARecyclable,
                                                        int AMinPeriodKeep, int AMaxPeriodExpire)
{
    const QString cls = QStringLiteral("TPoolMetaFactory");
    const QString proc = QStringLiteral("Range");
    if (AMaxCount == 1 || AMaxCount < 0)
        throw EVelkadoException(cls, proc, QStringLiteral("Range can be 0 or >1. For one instance use Singleton."));
    if ((AMinPeriodKeep > 0 || AMaxPeriodExpire > 0) && !ARecyclable)
        throw EVelkadoException(cls, proc, QStringLiteral("Periods can only be used with Recyclable."));
    if (AMaxPeriodExpire > 0 && AMinPeriodKeep >= AMaxPeriodExpire)
        throw EVelkadoException(
            cls, proc,
            QStringLiteral("Expired items can not be defined with value less then minimum period to keep value."));
    auto meta = std::unique_ptr<TPoolMetaRange>(new TPoolMetaRange);
    meta->FMaxCount = AMaxCount;
    meta->FRecyclable = ARecyclable;
    meta->FMinPeriodKeep = AMinPeriodKeep;
    meta->FMaxPeriodExpire = AMaxPeriodExpire;
    meta->SetInUse(true, ARangeName);
    meta->OnRangeMaxCountEvent = TPoolMetaRange::DefaultRangeMaxCountEvent;
    meta->OnRangeMaxPeriodExpireEvent = TPoolMetaRange::DefaultRangeMaxPeriodExpireEvent;
    meta->OnRangeMinPeriodKeepEvent = TPoolMetaRange::DefaultRangeMinPeriodKeepEvent;
    return meta;
}

std::unique_ptr<TPoolMetaSingleton> TPoolMetaFactory::Singleton(const QString& AInstanceName, bool AShared)
{
    if (AInstanceName.isEmpty())
        throw EVelkadoException(QStringLiteral("TPoolMetaFactory"), QStringLiteral("Singleton"),
                                QStringLiteral("Singleton items have to be marked with a unique identifier name."));
    auto meta = std::unique_ptr<TPoolMetaSingleton>(new TPoolMetaSingleton);
    meta->FShared = AShared;
    meta->SetInUse(true, AInstanceName);
    return meta;
}

// ---------------------------------------------------------------------------------------
TPoolableItem::TPoolableItem(std::unique_ptr<TPoolMeta> APoolMeta) : FPoolMeta(std::move(APoolMeta)) {}

TPoolableItem::~TPoolableItem() = default;

// ---------------------------------------------------------------------------------------
TPoolableCollection::TPoolableCollection(int ACapacity) : FCapacity(ACapacity) {}

TPoolableCollection::~TPoolableCollection()
{
    while (!FItems.empty())
        FItems.pop_back();
}

int TPoolableCollection::IndexOfMeta(const TPoolMeta& AMeta) const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->PoolMeta().Equals(AMeta))
            return i;
    return -1;
}

bool TPoolableCollection::CanAdd(const TPoolMeta& AMeta) const
{
    if (!AMeta.IsExclusive())
        return true;
    for (const auto& item : FItems)
        if (!AMeta.IsCompatible(item->PoolMeta()))
            return false;
    return true;
}

TPoolableItem* TPoolableCollection::Get(std::unique_ptr<TPoolMeta>& AMeta)
{
    try {
        if (!AMeta->IsValid()) {
            AMeta.reset();
            throw EVelkadoException(ClassName(), QStringLiteral("Get"),
                                    QStringLiteral("Invalid Pool Meta Data! Validation failed"));
        }
        const int found = IndexOfMeta(*AMeta);
        if (found >= 0) {
            TPoolableItem* item = Items(found);
            item->PoolMeta().SetInUse(true, AMeta->InstanceName());
            AMeta.reset();
            return item;
        }
        if (!FUnlimitedCapacity && Count() >= FCapacity) {
            const QString metaClass = AMeta->ClassName();
            const QString name = AMeta->InstanceName();
            AMeta.reset();
            throw EPoolRangeError(QStringLiteral("%s.Get: Capacity range overflow: Capacity = %d. by PoolMetaClass = "
                                                 "'%s' and item '%s'.\rItems in pool collection: %s."),
                                  {ClassName(), FCapacity, metaClass, name, CollectItemNamesAsCSV()});
        }
        return nullptr;
    } catch (Exception& e) {
        AMeta.reset();
        e.SetMessage(QStringLiteral("TPoolableCollection.Get: ") + e.Message());
        throw;
    }
}

TPoolableItem* TPoolableCollection::Add(std::unique_ptr<TPoolableItem> AItem)
{
    if (!CanAdd(AItem->PoolMeta()))
        throw EPoolRangeError(QStringLiteral("%s.Get.BeforeCreateCheck Reserved item in use: PoolItemMetaClass = '%s'"),
                              {AItem->ClassName(), AItem->PoolMeta().ClassName()});
    AItem->FCollection = this;
    FItems.push_back(std::move(AItem));
    return FItems.back().get();
}

void TPoolableCollection::Return(TPoolableItem* AItem)
{
    if (AItem)
        AItem->PoolMeta().SetInUse(false, QString());
}

int TPoolableCollection::IndexOf(const TPoolableItem* AItem) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i) == AItem)
            return i;
    return -1;
}

QString TPoolableCollection::CollectItemNamesAsCSV() const
{
    QStringList names;
    for (const auto& item : FItems)
        names << item->InstanceName();
    return names.join(QStringLiteral(", "));
}

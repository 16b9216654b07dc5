#pragma once
// The generic pool: collections of entries found again by a description (TPoolMeta). An
// entry is a named singleton (shared by any number of users, or reserved for one) or a
// member of a range of interchangeable items, and is in use or free. Entries are never
// removed while the process runs; a returned entry waits, free, for the next request
// whose description matches.
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/Object.h"
#include "Platform/rtl/StringList.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

// A pool's capacity or reservation was exceeded.
VELKADO_DECLARE_EXCEPTION(EPoolRangeError, Exception);

class TPoolMeta : public TObject {
public:
    ~TPoolMeta() override;

    bool InUse() const { return FInUse; }
    TDateTime StateChanged() const { return FStateChanged; }
    QString InstanceNameOld() const { return FInstanceNameOld; }
    QString InstanceName() const { return FInstanceName; }
    TStringList& Params() { return FParams; }
    const TStringList& Params() const { return FParams; }

    virtual bool IsRange() const { return false; }
    virtual bool IsSingleton() const { return false; }
    virtual bool IsSharedSingleton() const { return false; }

    // A range and a non-range of the same name cannot live in one collection.
    virtual bool IsCompatible(const TPoolMeta& Other) const;
    // Whether this pooled description can serve the requested one.
    virtual bool Equals(const TPoolMeta& Other) const;
    virtual bool IsExclusive() const = 0;
    virtual bool IsValid() const = 0;
    virtual void SetStateChanged(TDateTime Time) { FStateChanged = Time; }
    virtual void SetInUse(bool AInUse, const QString& AInstanceName);

protected:
    TPoolMeta() = default;

private:
    bool FInUse = false;
    TDateTime FStateChanged;
    QString FInstanceNameOld;
    QString FInstanceName;
    TStringList FParams;
};

class TPoolMetaSingleton : public TPoolMeta {
public:
    bool Shared() const { return FShared; }
    bool IsSingleton() const override { return true; }
    bool IsSharedSingleton() const override { return FShared; }
    bool Equals(const TPoolMeta& Other) const override;
    bool IsExclusive() const override { return !FShared; }
    bool IsValid() const override { return !InstanceName().isEmpty(); }

private:
    friend class TPoolMetaFactory;
    bool FShared = false;
};

// Counts and periods are kept and checked but limit and expire nothing; the three events
// tell whoever watches a range (the process-wide defaults are empty).
class TPoolMetaRange : public TPoolMeta {
public:
    using TRangeEvent = std::function<void(TPoolMetaRange& AMeta)>;
    // What a new range takes when the factory is given no event; empty at start.
    static TRangeEvent DefaultRangeMaxCountEvent;
    static TRangeEvent DefaultRangeMaxPeriodExpireEvent;
    static TRangeEvent DefaultRangeMinPeriodKeepEvent;

    TRangeEvent OnRangeMaxCountEvent;
    TRangeEvent OnRangeMaxPeriodExpireEvent;
    // Called whenever a recyclable range's in-use flag changes.
    TRangeEvent OnRangeMinPeriodKeepEvent;

    int MaxCount() const { return FMaxCount; }
    bool Recyclable() const { return FRecyclable; }
    int MinPeriodKeep() const { return FMinPeriodKeep; }
    int MaxPeriodExpire() const { return FMaxPeriodExpire; }
    bool IsRange() const override { return true; }
    bool Equals(const TPoolMeta& Other) const override;
    bool IsExclusive() const override { return true; }
    bool IsValid() const override { return true; }
    void SetStateChanged(TDateTime Time) override;

private:
    friend class TPoolMetaFactory;
    int FMaxCount = 0;
    bool FRecyclable = false;
    int FMinPeriodKeep = 0;
    int FMaxPeriodExpire = 0;
};

class TPoolMetaFactory {
public:
    static std::unique_ptr<TPoolMetaRange> Range(const QString& ARangeName, int AMaxCount, bool ARecyclable,
                                                 int AMinPeriodKeep, int AMaxPeriodExpire);
    static std::unique_ptr<TPoolMetaSingleton> Singleton(const QString& AInstanceName, bool AShared);
};

class TPoolableCollection;

class TPoolableItem : public TObject {
public:
    explicit TPoolableItem(std::unique_ptr<TPoolMeta> APoolMeta);
    ~TPoolableItem() override;
    TPoolMeta& PoolMeta() const { return *FPoolMeta; }
    QString InstanceName() const { return FPoolMeta->InstanceName(); }
    TPoolableCollection* Collection() const { return FCollection; }

private:
    friend class TPoolableCollection;
    std::unique_ptr<TPoolMeta> FPoolMeta;
    TPoolableCollection* FCollection = nullptr;
};

class TPoolableCollection : public TObject {
public:
    explicit TPoolableCollection(int ACapacity);
    ~TPoolableCollection() override;

    int Count() const { return int(FItems.size()); }
    TPoolableItem* Items(int I) const { return FItems.at(std::size_t(I)).get(); }
    int Capacity() const { return FCapacity; }
    bool UnlimitedCapacity() const { return FUnlimitedCapacity; }
    void SetUnlimitedCapacity(bool Value) { FUnlimitedCapacity = Value; }

    virtual int IndexOfMeta(const TPoolMeta& AMeta) const;
    virtual bool CanAdd(const TPoolMeta& AMeta) const;
    // The matching item, now in use under the requested name (AMeta is freed); or null
    // when there is room for a new one, leaving AMeta to the caller, who creates the item.
    // A full collection raises the capacity error and frees AMeta.
    virtual TPoolableItem* Get(std::unique_ptr<TPoolMeta>& AMeta);
    // Adds an item with its description; raises the reserved-item error when the
    // description cannot live beside the others.
    TPoolableItem* Add(std::unique_ptr<TPoolableItem> AItem);
    virtual void Return(TPoolableItem* AItem);
    int IndexOf(const TPoolableItem* AItem) const;
    // The items' instance names in order, joined with ", ".
    QString CollectItemNamesAsCSV() const;

private:
    int FCapacity;
    bool FUnlimitedCapacity = false;
    std::vector<std::unique_ptr<TPoolableItem>> FItems;
};

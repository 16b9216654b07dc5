#pragma once
// The platform's object list: an ordered list of object pointers that, when it owns its
// items, frees an item when it is deleted from the list and every item when the list is
// cleared or freed.
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/Object.h"

#include <QList>
#include <QString>

template <typename T>
class TObjectList : public TObject {
public:
    explicit TObjectList(bool ownsObjects = true) : FOwnsObjects(ownsObjects) {}
    TObjectList(const TObjectList&) = delete;
    TObjectList& operator=(const TObjectList&) = delete;
    ~TObjectList() override { Clear(); }

    int Count() const { return int(FItems.size()); }
    T* Items(int index) { CheckIndex(index); return FItems[index]; }
    const T* Items(int index) const { CheckIndex(index); return FItems[index]; }
    T* operator[](int index) { return Items(index); }
    const T* operator[](int index) const { return Items(index); }

    // Appends the item (taken over when the list owns its items) and returns its index.
    int AddObject(T* item) { FItems.append(item); return Count() - 1; }
    int IndexOf(const T* item) const { return int(FItems.indexOf(const_cast<T*>(item))); }
    // Removes the item at the index; an owned item is freed.
    void Delete(int index)
    {
        CheckIndex(index);
        T* item = FItems.takeAt(index);
        if (FOwnsObjects)
            delete item;
    }
    // Removes the item at the index without freeing it and hands it to the caller.
    T* Extract(int index)
    {
        CheckIndex(index);
        return FItems.takeAt(index);
    }
    void Clear()
    {
        // Taken out first so that a destructor never sees a half-cleared list.
        QList<T*> items;
        items.swap(FItems);
        if (FOwnsObjects)
            qDeleteAll(items);
    }

    bool OwnsObjects() const { return FOwnsObjects; }
    void SetOwnsObjects(bool value) { FOwnsObjects = value; }

    auto begin() const { return FItems.cbegin(); }
    auto end() const { return FItems.cend(); }

private:
    void CheckIndex(int index) const
    {
        if (index < 0 || index >= Count())
            throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    }

    QList<T*> FItems;
    bool FOwnsObjects;
};

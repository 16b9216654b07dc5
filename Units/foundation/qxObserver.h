#pragma once
// A small subject/observer mechanism: a subject sends an integer message with a pointer,
// or with a caller and typed values, to its observers in the order they were attached.
#include "Platform/rtl/Object.h"
#include "Platform/rtl/Value.h"

#include <QList>
#include <functional>
#include <memory>
#include <vector>

class TqxObserver;
class TqxSubject;

using TqxUpdateNotifyEvent = std::function<void(TqxObserver* Sender, int Msg, void* Data)>;
using TqxCallNotifyEvent =
    std::function<void(TqxObserver* Sender, int Msg, TObject* Caller, const QList<TValue>& Data)>;

class TqxObserver : public TObject {
public:
    TqxObserver() = default;
    TqxObserver(const TqxObserver&) = delete;
    TqxObserver& operator=(const TqxObserver&) = delete;
    ~TqxObserver() override;

    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    bool IsUpdating() const { return FUpdateCount > 0; }

    TqxSubject* Subject() const { return FSubject; }
    void SetSubject(TqxSubject* Value);

    const TqxUpdateNotifyEvent& OnUpdate() const { return FOnUpdate; }
    void SetOnUpdate(TqxUpdateNotifyEvent Value) { FOnUpdate = std::move(Value); }
    const TqxCallNotifyEvent& OnCall() const { return FOnCall; }
    void SetOnCall(TqxCallNotifyEvent Value) { FOnCall = std::move(Value); }

    // Descendants call the inherited operation first, then react to the messages they know.
    virtual void Update(int Msg, void* Data);
    // Not silenced by the update counter.
    virtual void Call(int Msg, TObject* Caller, const QList<TValue>& Data);

private:
    friend class TqxSubject;
    int FUpdateCount = 0;
    TqxSubject* FSubject = nullptr;
    TqxUpdateNotifyEvent FOnUpdate;
    TqxCallNotifyEvent FOnCall;
};

// Does not own its observers; an observer detaches itself when it is destroyed.
class TqxSubject : public TObject {
public:
    TqxSubject() = default;
    TqxSubject(const TqxSubject&) = delete;
    TqxSubject& operator=(const TqxSubject&) = delete;
    ~TqxSubject() override;

    void Attach(TqxObserver* AObserver);
    void Detach(TqxObserver* AObserver);
    // A plain observer with the one callback, attached; the caller owns it.
    std::unique_ptr<TqxObserver> CreateAttached(TqxUpdateNotifyEvent AOnUpdate);
    std::unique_ptr<TqxObserver> CreateAttached(TqxCallNotifyEvent AOnCall);
    void Clear();

    // Update, then Call with Data as one typed value, for each observer. A failure gets the
    // subject's class name and the observer's index added to its message and is raised again.
    void Notify(int Msg, void* Data);
    void Notify(int Msg, TObject* Caller, const QList<TValue>& Data);

    bool HasObserver(TqxObserver* AObserver) const { return FList.contains(AObserver); }
    int Count() const { return int(FList.size()); }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    TqxObserver* GetItem(int I) const { return FList.at(I); }
    // Replaces the entry; no observer's Subject changes.
    void SetItem(int I, TqxObserver* Value) { FList[I] = Value; }

private:
    QList<TqxObserver*> FList;
    bool FEnabled = true;
};

// An owning list of observers for holders that keep several themselves.
class TqxObservers : public TObject {
public:
    int Add(std::unique_ptr<TqxObserver> AObserver);
    // Removes the first occurrence and frees it.
    void Remove(TqxObserver* AObserver);
    int Count() const { return int(FItems.size()); }
    TqxObserver* GetItem(int I) const { return FItems.at(std::size_t(I)).get(); }

private:
    std::vector<std::unique_ptr<TqxObserver>> FItems;
};

#include "Units/foundation/qxObserver.h"

#include "Platform/rtl/Exception.h"

#include <algorithm>

TqxObserver::~TqxObserver()
{
    SetSubject(nullptr);
}

void TqxObserver::EndUpdate()
{
    if (FUpdateCount > 0)
        --FUpdateCount;
}

void TqxObserver::SetSubject(TqxSubject* Value)
{
    if (FSubject)
        FSubject->Detach(this);
    if (Value)
        Value->Attach(this);
}

void TqxObserver::Update(int Msg, void* Data)
{
    if (FOnUpdate && !IsUpdating())
        FOnUpdate(this, Msg, Data);
}

void TqxObserver::Call(int Msg, TObject* Caller, const QList<TValue>& Data)
{
    if (FOnCall)
        FOnCall(this, Msg, Caller, Data);
}

TqxSubject::~TqxSubject()
{
    Clear();
}

void TqxSubject::Attach(TqxObserver* AObserver)
{
    if (!AObserver || FList.contains(AObserver))
        return;
    FList.append(AObserver);
    AObserver->FSubject = this;
}

void TqxSubject::Detach(TqxObserver* AObserver)
{
    if (!AObserver)
        return;
    FList.removeOne(AObserver);
    AObserver->FSubject = nullptr;
}

std::unique_ptr<TqxObserver> TqxSubject::CreateAttached(TqxUpdateNotifyEvent AOnUpdate)
{
    auto observer = std::make_unique<TqxObserver>();
    observer->SetOnUpdate(std::move(AOnUpdate));
    Attach(observer.get());
    return observer;
}

std::unique_ptr<TqxObserver> TqxSubject::CreateAttached(TqxCallNotifyEvent AOnCall)
{
    auto observer = std::make_unique<TqxObserver>();
    observer->SetOnCall(std::move(AOnCall));
    Attach(observer.get());
    return observer;
}

void TqxSubject::Clear()
{
    while (!FList.isEmpty())
        Detach(FList.last());
}

void TqxSubject::Notify(int Msg, void* Data)
{
    // Without observers there is nothing to tell (nor a list of values to make per call).
    if (!FEnabled || Count() == 0)
        return;
    const QList<TValue> values{Data ? TValue::FromPointer(Data) : TValue()};
    // The count is taken once, so observers attached meanwhile wait for the next
    // notification; one that detaches meanwhile shortens the walk instead of overrunning it.
    const int count = Count();
    for (int i = 0; i < count && i < Count(); ++i) {
        TqxObserver* observer = FList.at(i);
        try {
            observer->Update(Msg, Data);
            observer->Call(Msg, nullptr, values);
        } catch (Exception& e) {
            e.SetMessage(e.Message() + QLatin1Char('\r') + ClassName() + QLatin1String(".Notify: ")
                         + QString::number(i));
            throw;
        }
    }
}

void TqxSubject::Notify(int Msg, TObject* Caller, const QList<TValue>& Data)
{
    if (!FEnabled)
        return;
    const int count = Count();
    for (int i = 0; i < count && i < Count(); ++i)
        FList.at(i)->Call(Msg, Caller, Data);
}

int TqxObservers::Add(std::unique_ptr<TqxObserver> AObserver)
{
    FItems.push_back(std::move(AObserver));
    return int(FItems.size()) - 1;
}

void TqxObservers::Remove(TqxObserver* AObserver)
{
    auto it = std::find_if(FItems.begin(), FItems.end(),
                           [AObserver](const std::unique_ptr<TqxObserver>& o) { return o.get() == AObserver; });
    if (it != FItems.end())
        FItems.erase(it);
}

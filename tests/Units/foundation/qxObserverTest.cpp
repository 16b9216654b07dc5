#include "Units/foundation/SystemClassComponent.h"
#include "Units/foundation/qxObserver.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Records every callback of an observer as "name:update:msg" or "name:call:msg".
struct TRecorder {
    QStringList Log;
    std::unique_ptr<TqxObserver> Make(const QString& name)
    {
        auto o = std::make_unique<TqxObserver>();
        o->SetOnUpdate([this, name](TqxObserver*, int msg, void*) { Log << name + ":update:" + QString::number(msg); });
        o->SetOnCall([this, name](TqxObserver*, int msg, TObject*, const QList<TValue>&) {
            Log << name + ":call:" + QString::number(msg);
        });
        return o;
    }
};

TEST(qxObserverTest, DisabledSubjectNotifiesNobody)
{
    TRecorder r;
    TqxSubject subject;
    auto a = r.Make("a");
    subject.Attach(a.get());
    subject.SetEnabled(false);
    subject.Notify(1, nullptr);
    subject.Notify(2, nullptr, {});
    EXPECT_TRUE(r.Log.isEmpty());
}

TEST(qxObserverTest, UpdatingObserverStillGetsOnCallFromBothForms)
{
    TRecorder r;
    TqxSubject subject;
    auto a = r.Make("a");
    subject.Attach(a.get());
    a->BeginUpdate();
    subject.Notify(1, nullptr);
    subject.Notify(2, nullptr, {TValue(Variant(7))});
    a->EndUpdate();
    subject.Notify(3, nullptr);
    EXPECT_EQ(r.Log, QStringList({"a:call:1", "a:call:2", "a:update:3", "a:call:3"}));
}

TEST(qxObserverTest, EndUpdateNeverGoesBelowZero)
{
    TqxObserver o;
    o.EndUpdate();
    o.BeginUpdate();
    EXPECT_TRUE(o.IsUpdating());
    o.EndUpdate();
    EXPECT_FALSE(o.IsUpdating());
}

TEST(qxObserverTest, AttachDetachAndSubjectLinks)
{
    TqxSubject s1, s2;
    TqxObserver o;
    s1.Attach(&o);
    s1.Attach(&o);
    EXPECT_EQ(s1.Count(), 1);
    EXPECT_TRUE(s1.HasObserver(&o));
    EXPECT_EQ(o.Subject(), &s1);

    o.SetSubject(&s2);   // moves: detached from s1 first
    EXPECT_FALSE(s1.HasObserver(&o));
    EXPECT_TRUE(s2.HasObserver(&o));
    EXPECT_EQ(o.Subject(), &s2);

    s2.Detach(&o);
    EXPECT_FALSE(s2.HasObserver(&o));
    EXPECT_EQ(o.Subject(), nullptr);

    {
        TqxObserver shortLived;
        s1.Attach(&shortLived);
        EXPECT_EQ(s1.Count(), 1);
    }
    EXPECT_EQ(s1.Count(), 0);   // a destroyed observer detaches itself
}

TEST(qxObserverTest, PointerFormPassesDataToBothCallbacks)
{
    struct Case {
        const char* Name;
        void* Data;
    };
    int target = 0;
    const Case cases[] = {{"none", nullptr}, {"pointer", &target}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TqxSubject subject;
        void* updated = reinterpret_cast<void*>(1);
        QList<TValue> called;
        auto o = subject.CreateAttached(TqxUpdateNotifyEvent([&](TqxObserver*, int, void* d) { updated = d; }));
        o->SetOnCall([&](TqxObserver*, int, TObject* caller, const QList<TValue>& d) {
            EXPECT_EQ(caller, nullptr);
            called = d;
        });
        subject.Notify(5, c.Data);
        EXPECT_EQ(updated, c.Data);
        ASSERT_EQ(called.size(), 1);
        EXPECT_EQ(called[0].IsEmpty(), c.Data == nullptr);
        if (c.Data) {
            EXPECT_EQ(called[0].AsPointer(), c.Data);
        }
    }
}

TEST(qxObserverTest, TypedFormPassesCallerAndValues)
{
    TqxSubject subject;
    TObject caller;
    TObject* seenCaller = nullptr;
    QList<TValue> seen;
    auto o = subject.CreateAttached(TqxCallNotifyEvent([&](TqxObserver*, int, TObject* c, const QList<TValue>& d) {
        seenCaller = c;
        seen = d;
    }));
    subject.Notify(9, &caller, {TValue(&caller), TValue()});
    EXPECT_EQ(seenCaller, &caller);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0].AsObject(), &caller);
    EXPECT_TRUE(seen[1].IsEmpty());
}

TEST(qxObserverTest, OrderOfAttachmentAndLateAttachedObserverWaits)
{
    TRecorder r;
    TqxSubject subject;
    auto a = r.Make("a");
    auto b = r.Make("b");
    auto late = r.Make("late");
    b->SetOnUpdate([&](TqxObserver*, int msg, void*) {
        r.Log << "b:update:" + QString::number(msg);
        subject.Attach(late.get());
    });
    subject.Attach(a.get());
    subject.Attach(b.get());
    subject.Notify(1, nullptr);
    EXPECT_EQ(r.Log, QStringList({"a:update:1", "a:call:1", "b:update:1", "b:call:1"}));
    r.Log.clear();
    subject.Notify(2, nullptr, {});
    EXPECT_EQ(r.Log, QStringList({"a:call:2", "b:call:2", "late:call:2"}));
}

TEST(qxObserverTest, FailingObserverGetsSubjectAndIndexInMessage)
{
    TRecorder r;
    TqxSubject subject;
    auto a = r.Make("a");
    auto failing = r.Make("failing");
    failing->SetOnUpdate([](TqxObserver*, int, void*) { throw EVelkadoException::Create("", "", "boom"); });
    auto c = r.Make("c");
    subject.Attach(a.get());
    subject.Attach(failing.get());
    subject.Attach(c.get());

    try {
        subject.Notify(1, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const EVelkadoException& e) {   // the same exception type comes back
        EXPECT_EQ(e.Message(), "boom\rTqxSubject.Notify: 1");
    }
    EXPECT_EQ(r.Log, QStringList({"a:update:1", "a:call:1"}));

    // The typed form lets the exception pass unchanged.
    failing->SetOnCall([](TqxObserver*, int, TObject*, const QList<TValue>&) {
        throw EVelkadoException::Create("", "", "boom");
    });
    try {
        subject.Notify(2, nullptr, {});
        ADD_FAILURE() << "no exception";
    } catch (const EVelkadoException& e) {
        EXPECT_EQ(e.Message(), "boom");
    }
}

TEST(qxObserverTest, DestroyedSubjectReleasesButDoesNotFreeObservers)
{
    TqxObserver o1, o2;
    {
        TqxSubject subject;
        subject.Attach(&o1);
        subject.Attach(&o2);
    }
    EXPECT_EQ(o1.Subject(), nullptr);
    EXPECT_EQ(o2.Subject(), nullptr);
}

TEST(qxObserverTest, ObserversListOwnsAndFreesItsEntries)
{
    struct TCounted : TqxObserver {
        explicit TCounted(int& alive) : FAlive(alive) { ++FAlive; }
        ~TCounted() override { --FAlive; }
        int& FAlive;
    };
    int alive = 0;
    {
        TqxObservers list;
        auto first = std::make_unique<TCounted>(alive);
        TqxObserver* firstPtr = first.get();
        EXPECT_EQ(list.Add(std::move(first)), 0);
        EXPECT_EQ(list.Add(std::make_unique<TCounted>(alive)), 1);
        EXPECT_EQ(alive, 2);
        list.Remove(firstPtr);
        EXPECT_EQ(alive, 1);
        EXPECT_EQ(list.Count(), 1);
    }
    EXPECT_EQ(alive, 0);
}

} // namespace

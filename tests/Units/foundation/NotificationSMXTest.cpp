#include "Units/foundation/NotificationSMX.h"
#include "tests/support/CaptureLog.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/Exception.h"
#include "Units/foundation/FileLog.h"
#include "Units/foundation/ProcessLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace {

struct TCall {
    QString Name;
    TObject* Sender;
    TNotificationType Event;
    void* Data;
};

class TRecorder : public INotifySubscriber {
public:
    TRecorder(QString AName, std::vector<TCall>& ACalls) : Name(std::move(AName)), Calls(ACalls) {}

    TNotificationSet GetNotifications() const override { return FSet; }
    void SetNotifications(const TNotificationSet& Value) override { FSet = Value; }
    void NotifyHandler(TObject* Sender, TNotificationType NotifyEvent, void* CustomData, bool& Handled) override
    {
        Calls.push_back({Name, Sender, NotifyEvent, CustomData});
        if (OnNotify)
            OnNotify();
        Handled = SetHandled;
    }

    QString Name;
    std::vector<TCall>& Calls;
    bool SetHandled = false;
    std::function<void()> OnNotify;

private:
    TNotificationSet FSet;
};

class TLoginWatcher : public TRecorder {
public:
    using TRecorder::TRecorder;
};

QStringList Names(const std::vector<TCall>& calls)
{
    QStringList names;
    for (const TCall& c : calls)
        names << c.Name;
    return names;
}

const TNotificationSet LoginOnly{TNotificationType::ntLogin};

} // namespace

TEST(NotificationTypeTest, OrdinalsAndNamesAreTheSuiteWide)
{
    const struct {
        TNotificationType Type;
        int Ord;
        const char* Name;
    } cases[] = {
        {TNotificationType::ntLogin, 0, "ntLogin"},
        {TNotificationType::ntNightAuditStarted, 5, "ntNightAuditStarted"},
        {TNotificationType::ntCardReadStart, 6, "ntCardReadStart"},
        {TNotificationType::ntCardReadError, 9, "ntCardReadError"},
        {TNotificationType::ntZtOTAInterfaceRunning, 15, "ntZtOTAInterfaceRunning"},
        {TNotificationType::ntArrangementNotAvailable, 23, "ntArrangementNotAvailable"},
        {TNotificationType::ntRatesPlanAlignBands, 29, "ntRatesPlanAlignBands"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(int(c.Type), c.Ord);
        EXPECT_EQ(NotificationTypeName(c.Type), QString::fromLatin1(c.Name));
    }
    EXPECT_EQ(NotificationTypeName(TNotificationType(NotificationTypeCount)), QString());
}

TEST(NotificationSMXTest, DeliversToEverySubscriberThatAskedMostRecentFirst)
{
    std::vector<TCall> calls;
    TRecorder a(QStringLiteral("a"), calls), b(QStringLiteral("b"), calls), c(QStringLiteral("c"), calls);
    TNotificationSMX& smx = GetNotificationSMX();
    smx.Add(&a, LoginOnly);
    smx.Add(&b, TNotificationSet{TNotificationType::ntLogout});
    smx.Add(&c, TNotificationSet{TNotificationType::ntLogin, TNotificationType::ntLogout});

    TObject sender;
    int data = 7;
    smx.DoNotify(&sender, TNotificationType::ntLogin, &data);
    EXPECT_EQ(Names(calls), (QStringList{"c", "a"}));
    for (const TCall& call : calls) {
        EXPECT_EQ(call.Sender, &sender);
        EXPECT_EQ(call.Event, TNotificationType::ntLogin);
        EXPECT_EQ(call.Data, &data);
    }

    calls.clear();
    smx.DoNotify(nullptr, TNotificationType::ntUserChange, nullptr);
    EXPECT_TRUE(calls.empty());
}

TEST(NotificationSMXTest, HandledStopsTheDelivery)
{
    std::vector<TCall> calls;
    TRecorder lower(QStringLiteral("lower"), calls), upper(QStringLiteral("upper"), calls);
    GetNotificationSMX().Add(&lower, LoginOnly);
    GetNotificationSMX().Add(&upper, LoginOnly);
    upper.SetHandled = true;
    GetNotificationSMX().DoNotify(nullptr, TNotificationType::ntLogin, nullptr);
    EXPECT_EQ(Names(calls), QStringList{"upper"});
}

TEST(NotificationSMXTest, AddingAgainMovesToTheEndWithTheNewSet)
{
    std::vector<TCall> calls;
    TRecorder a(QStringLiteral("a"), calls), b(QStringLiteral("b"), calls);
    TNotificationSMX& smx = GetNotificationSMX();
    const int base = smx.Count();
    EXPECT_EQ(smx.Add(&a, LoginOnly), base);
    EXPECT_EQ(smx.Add(&b, LoginOnly), base + 1);
    EXPECT_EQ(smx.Add(&a, TNotificationSet{TNotificationType::ntLogout}), base + 1);
    EXPECT_EQ(smx.Count(), base + 2);
    EXPECT_EQ(smx.Items(base + 1), &a);
    EXPECT_EQ(smx.DebugSubscriber(base + 1), QStringLiteral("TRecorder"));
    EXPECT_TRUE(a.GetNotifications().Contains(TNotificationType::ntLogout));
    EXPECT_FALSE(a.GetNotifications().Contains(TNotificationType::ntLogin));
    EXPECT_EQ(smx.Add(nullptr, LoginOnly), -1);
    EXPECT_EQ(smx.Count(), base + 2);
    EXPECT_EQ(smx.Remove(&a), base + 1);
    EXPECT_EQ(smx.Remove(&a), -1);
}

TEST(NotificationSMXTest, ThrowingSubscriberIsLoggedAndKeepsItsSubscription)
{
    const struct {
        const char* Name;
        std::function<void()> Throw;
        const char* Message;
    } cases[] = {
        {"suite exception", [] { throw Exception(QStringLiteral("handler broke")); }, "handler broke"},
        {"standard exception", [] { throw std::runtime_error("out of range"); }, "out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TLogScope scope;
        std::vector<TCall> calls;
        TRecorder lower(QStringLiteral("lower"), calls);
        TLoginWatcher broken(QStringLiteral("broken"), calls);
        TRecorder upper(QStringLiteral("upper"), calls);
        TNotificationSMX& smx = GetNotificationSMX();
        smx.Add(&lower, LoginOnly);
        smx.Add(&broken, LoginOnly);
        smx.Add(&upper, LoginOnly);
        broken.OnNotify = c.Throw;

        EXPECT_NO_THROW(smx.DoNotify(nullptr, TNotificationType::ntLogin, nullptr));
        EXPECT_EQ(Names(calls), (QStringList{"upper", "broken", "lower"}));
        ASSERT_EQ(scope.Log.Entries.size(), 1u);
        const TCaptureLog::TEntry& e = scope.Log.Entries.front();
        EXPECT_EQ(e.Type, TLogEntryType::letError);
        EXPECT_EQ(e.Text, QStringLiteral("TNotificationSMX.DoNotify Exception"));
        EXPECT_EQ(e.Names, (QStringList{"SubscriberClassName", "NotifyEvent", "Exception"}));
        // String values are rendered quoted.
        EXPECT_EQ(e.Values.join(u'|'),
                  QStringLiteral("\"TLoginWatcher\"|\"ntLogin\"|\"%1\"").arg(QString::fromLatin1(c.Message)));

        // Still subscribed: the next notification reaches it again.
        calls.clear();
        broken.OnNotify = nullptr;
        smx.DoNotify(nullptr, TNotificationType::ntLogin, nullptr);
        EXPECT_EQ(Names(calls), (QStringList{"upper", "broken", "lower"}));
    }
}

TEST(NotificationSMXTest, ThrowingSubscriberWithoutALogDoesNotReachTheSender)
{
    ASSERT_EQ(ProcessLog(), nullptr);
    std::vector<TCall> calls;
    TRecorder broken(QStringLiteral("broken"), calls);
    GetNotificationSMX().Add(&broken, LoginOnly);
    broken.OnNotify = [] { throw Exception(QStringLiteral("no log yet")); };
    EXPECT_NO_THROW(GetNotificationSMX().DoNotify(nullptr, TNotificationType::ntLogin, nullptr));
}

TEST(NotificationSMXTest, SubscribersChangedDuringTheWalk)
{
    std::vector<TCall> calls;
    TRecorder lower(QStringLiteral("lower"), calls), upper(QStringLiteral("upper"), calls);
    auto late = std::make_unique<TRecorder>(QStringLiteral("late"), calls);
    TNotificationSMX& smx = GetNotificationSMX();
    smx.Add(&lower, LoginOnly);
    smx.Add(&upper, LoginOnly);
    // The upper handler drops the lower subscriber and subscribes a new one.
    upper.OnNotify = [&] {
        smx.Remove(&lower);
        smx.Add(late.get(), LoginOnly);
    };
    smx.DoNotify(nullptr, TNotificationType::ntLogin, nullptr);
    EXPECT_EQ(Names(calls), QStringList{"upper"});

    calls.clear();
    upper.OnNotify = nullptr;
    smx.DoNotify(nullptr, TNotificationType::ntLogin, nullptr);
    EXPECT_EQ(Names(calls), (QStringList{"late", "upper"}));
}

TEST(NotificationSMXTest, DestroyedSubscriberIsNoLongerCalled)
{
    std::vector<TCall> calls;
    TNotificationSMX& smx = GetNotificationSMX();
    const int before = smx.Count();
    {
        TRecorder shortLived(QStringLiteral("gone"), calls);
        smx.Add(&shortLived, LoginOnly);
        EXPECT_EQ(smx.Count(), before + 1);
    }
    EXPECT_EQ(smx.Count(), before);
    smx.DoNotify(nullptr, TNotificationType::ntLogin, nullptr);
    EXPECT_TRUE(calls.empty());
}

TEST(NotificationSMXTest, TheManagerIsOneAndCannotBeFreedByCallers)
{
    static_assert(!std::is_destructible_v<TNotificationSMX>);
    static_assert(!std::is_default_constructible_v<TNotificationSMX>);
    static_assert(!std::is_copy_constructible_v<TNotificationSMX>);

    std::vector<TCall> calls;
    TRecorder a(QStringLiteral("a"), calls);
    TNotificationSMX& smx = GetNotificationSMX();
    smx.Add(&a, LoginOnly);
    EXPECT_EQ(&TNotificationSMX::Create(), &smx);
    try {
        smx.Free();
        FAIL() << "Free did not raise";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("TNotificationSMX: Don't Free the TNotificationSMX Singleton. It'll be Freed automatically!"));
    }
    EXPECT_EQ(&GetNotificationSMX(), &smx);
    smx.DoNotify(nullptr, TNotificationType::ntLogin, nullptr);
    EXPECT_EQ(Names(calls), QStringList{"a"});
}

TEST(NotificationSMXTest, FinalizationFreesTheManager)
{
    std::vector<TCall> calls;
    TRecorder survivor(QStringLiteral("survivor"), calls);
    GetNotificationSMX().Add(&survivor, LoginOnly);
    NotificationSMX::TUnitController::Finalization();
    NotificationSMX::TUnitController::Initialization();
    // A new, empty manager; the subscriber outliving the old one is not called.
    TNotificationSMX& fresh = GetNotificationSMX();
    EXPECT_EQ(fresh.Count(), 0);
    fresh.DoNotify(nullptr, TNotificationType::ntLogin, nullptr);
    EXPECT_TRUE(calls.empty());
}

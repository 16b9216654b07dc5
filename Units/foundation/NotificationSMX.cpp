#include "Units/foundation/NotificationSMX.h"

#include "Platform/rtl/Exception.h"
#include "Units/foundation/ProcessLog.h"

#include <algorithm>
#include <array>
#include <exception>

namespace {
TNotificationSMX* Manager = nullptr;
bool Finalizing = false;

const std::array<const char*, NotificationTypeCount> TypeNames = {
    "ntLogin", "ntLogout", "ntUserChange", "ntLoginFailed", "ntLanguageChanged", "ntNightAuditStarted",
    "ntCardReadStart", "ntCardReadCancel", "ntCardReadDone", "ntCardReadError", "ntKeyCreated",
    "ntProjectChange", "ntProjectChangeFolioOnly", "ntProjectChangeEntireApplication",
    "ntProjectChangeCancel", "ntZtOTAInterfaceRunning", "ntZtOTAInterfaceError", "ntReservationClosePlan",
    "ntReservationClose", "ntBasePriceClose", "ntUpdateMaxCount", "ntProgress", "ntLoadingChange",
    "ntArrangementNotAvailable", "ntMultiPurposePlanLoad", "ntRatesPlanLoad", "ntRatesPlanCanSelect",
    "ntRatesPlanSelect", "ntRatesPlanBindPriceColumns", "ntRatesPlanAlignBands"};
} // namespace

QString NotificationTypeName(TNotificationType AType)
{
    const int ord = int(AType);
    if (ord < 0 || ord >= NotificationTypeCount)
        return QString();
    return QString::fromLatin1(TypeNames[std::size_t(ord)]);
}

INotifySubscriber::~INotifySubscriber()
{
    if (Manager)
        while (Manager->Remove(this) >= 0) {
        }
}

TNotificationSMX& GetNotificationSMX()
{
    if (!Manager)
        Manager = new TNotificationSMX;
    return *Manager;
}

TNotificationSMX& TNotificationSMX::Create()
{
    return GetNotificationSMX();
}

void TNotificationSMX::Free()
{
    if (!Finalizing)
        throw Exception(
            QStringLiteral("TNotificationSMX: Don't Free the TNotificationSMX Singleton. It'll be Freed automatically!"));
    if (Manager == this)
        Manager = nullptr;
    delete this;
}

int TNotificationSMX::Add(INotifySubscriber* ASubscriber, const TNotificationSet& Notifications)
{
    if (!ASubscriber)
        return -1;
    int result = -1;
    try {
        ASubscriber->SetNotifications(Notifications);
        Remove(ASubscriber);
        FItems.push_back(TEntry{ASubscriber, ClassNameOf(typeid(*ASubscriber))});
        result = Count() - 1;
    } catch (const std::exception&) {
        // A subscriber that cannot take its set is not subscribed.
    }
    return result;
}

int TNotificationSMX::Remove(INotifySubscriber* AObject)
{
    return RemoveItem(AObject, TDirection::FromBeginning);
}

int TNotificationSMX::RemoveItem(INotifySubscriber* AObject, TDirection ADirection)
{
    const int count = Count();
    for (int n = 0; n < count; ++n) {
        const int i = ADirection == TDirection::FromBeginning ? n : count - 1 - n;
        if (FItems[std::size_t(i)].Subscriber == AObject) {
            FItems.erase(FItems.begin() + i);
            return i;
        }
    }
    return -1;
}

void TNotificationSMX::DoNotify(TObject* Sender, TNotificationType NotifyEvent, void* CustomData)
{
    // Handlers may subscribe or unsubscribe while the walk runs: walk a copy, and skip an
    // entry that is no longer subscribed when its turn comes.
    const std::vector<TEntry> entries = FItems;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        INotifySubscriber* subscriber = it->Subscriber;
        const bool subscribed = std::any_of(FItems.begin(), FItems.end(),
                                            [subscriber](const TEntry& e) { return e.Subscriber == subscriber; });
        if (!subscriber || !subscribed)
            continue;
        QString failure;
        bool failed = false;
        bool handled = false;
        try {
            if (!subscriber->GetNotifications().Contains(NotifyEvent))
                continue;
            subscriber->NotifyHandler(Sender, NotifyEvent, CustomData, handled);
        } catch (const Exception& e) {
            failed = true;
            failure = e.Message();
        } catch (const std::exception& e) {
            failed = true;
            failure = QString::fromUtf8(e.what());
        }
        if (failed) {
            // One broken handler must neither stop the others nor lose its subscription
            // for the rest of the run (the main window's updates, for one).
            ProcessLogError(ClassName() + QStringLiteral(".DoNotify Exception"),
                            QStringLiteral("SubscriberClassName;NotifyEvent;Exception"),
                            TConstArray{it->ClassName, NotificationTypeName(NotifyEvent), failure},
                            TParamPrintStyle::ppsBasic2);
            continue;
        }
        if (handled)
            break;
    }
}

namespace NotificationSMX {

void TUnitController::Initialization()
{
    Finalizing = false;
}

void TUnitController::Finalization()
{
    Finalizing = true;
    if (Manager)
        Manager->Free();
    Manager = nullptr;
}

} // namespace NotificationSMX
